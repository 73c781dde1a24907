#pragma once
#include "calc/CRunTimeSchemeSourceBase.h"
#include "calc/RunTimeSys.h"
#include "model/CRoomSchemesBase.h"
#include "platform/core/CCurrent.h"
#include "platform/core/CGuessedTexts.h"
#include "platform/core/CTextCode.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>
#include <memory>
#include <vector>

class CCalculate_Manager;
class CNodeData;
class CRoomLoadEngineBase;

// The operating schemes of the open project. One exists for the whole run, registered as the
// current manager and as the scheme source of the daily calculation; the project lifecycle empties
// it and fills it from "<project>.run" at every load of the project parameters and writes it back
// at every save. Dialogs change the schemes in memory only; the tree's edits carry a room's place
// when its node changes (CRoomSchemesBase).
//
// Two lists of equal length: the schemes and their names. AddScheme and RenameScheme keep name i
// equal to the Name of scheme i; a file stores both, and lookups by name use the list.
//
// The scheme file: little-endian int32 scheme count, then per scheme its record (RunTimeSys):
//   int32 byte count + GBK name; 8,760 flag bytes (0/1, day after day, hours 0-23);
//   int32 room count + that many int32 node ids; 365 x 4 float32 (day d of the series 0-3);
// followed by int32 byte count + GBK list name. Bytes after the last scheme are ignored.
class CRunTimeMgr : public CCurrent<CRunTimeMgr>, public CRunTimeSchemeSourceBase, public CRoomSchemesBase
{
public:
    static constexpr const char* SlotName = "CRunTimeMgr";
    using CCurrent<CRunTimeMgr>::Current;
    using CCurrent<CRunTimeMgr>::Exists;

    // Where an operating hour adds into the result series: its month, its day or its hour of the
    // year.
    enum ESummaryKind { ByMonth = 0, ByDay = 1, ByHour = 2 };
    // The CSV summary's header: each column with its unit. By month or day a column sums its
    // hours (Wh, g, m^3; kcal in a kcal/h project); by hour it holds the hour's value (W, g/h,
    // m^3/h; kcal/h).
    static QString CsvHeader(int kind, bool kcal);
    // The file the summary is saved as for the name chosen: its extension replaced by ".CSV"
    // (appended when it has none); a ".csv" of any letter case stays as typed, since on this
    // system "a.csv" and "a.CSV" are two files.
    static QString CsvPath(const QString& chosen);

    CRunTimeMgr();
    ~CRunTimeMgr() override;
    CRunTimeMgr(const CRunTimeMgr&) = delete;
    CRunTimeMgr& operator=(const CRunTimeMgr&) = delete;

    int Count() const { return static_cast<int>(m_schemes.size()); }
    // The scheme whose list name is exactly the name (the first one); null when none is.
    RunTimeSys* GetScheme(const QString& name) const;
    // Null for an index outside 0..Count()-1.
    RunTimeSys* SchemeAt(int index) const;
    QString ListName(int index) const { return m_names.value(index); }
    // The first scheme, in list order, that lists the room's node id; null when none does.
    RunTimeSys* FindSchemeOfRoom(int nodeId) const;
    // Whether a scheme other than except is listed under the name, letter case ignored.
    bool HasName(const QString& name, const RunTimeSys* except = nullptr) const;

    // Appends the scheme under the name and takes it. A name already listed (letter case ignored)
    // is refused with "使用了相同的模式名称"; the scheme then stays with the caller.
    bool AddScheme(const QString& name, std::unique_ptr<RunTimeSys>& scheme);
    // Nothing for a name that is not listed.
    void DeleteScheme(const QString& name);
    void RenameScheme(const QString& oldName, const QString& newName);
    void Clear();

    // Appends the schemes of the file. A file that cannot be read, or that is truncated or
    // damaged, empties the schemes and tells the user ("运行模式读取错误"); so does, with the reason
    // after the text, a file holding a sum that is no finite number, two schemes of one name
    // (letter case ignored), a name it cannot read (names are read by CFileTextDecoder: GBK,
    // UTF-8 or UTF-16; a control character refuses it)
    // or, while a project is open, a room id that is no room of the project.
    // False then. A file of fewer than 4 bytes holds no scheme.
    bool LoadSchemeFile(const QString& path);
    // Of the file read last, where a name was read in another code than the others or reads in
    // another code too, the line for the user naming the code taken and those names
    // (CFileTextDecoder::ReadingNote); empty otherwise.
    const QString& ReadingNote() const { return m_guessed.Note(); }
    // The user has been shown the reading note: the names read by a guess and left as read are
    // written as the user saw them from now on (till then in the bytes they were read from).
    void ReadingNoteShown() { m_guessed.Shown(); }
    // The tree node ids of the rooms (enabled or not) of the open project; none without one.
    static std::optional<QSet<int>> ProjectRoomIds();
    // Drops from every scheme the ids that are not among the rooms (rooms deleted since).
    void KeepRooms(const QSet<int>& roomIds);
    // Writes every scheme (none: the count 0) beside the file and moves it into place, so that a
    // failed write keeps the previous file; raises Exception naming the file on failure. Written
    // after a file whose names were named when read (ReadingNote), once the user was shown the
    // note, it returns the line for the user saying in which code they now stand, once; empty
    // otherwise (also while the names read by a guess keep their bytes, and with them the note).
    QString SaveSchemeFile(const QString& path);
    // The names in GBK, or all in UTF-8 when one would not read back from GBK, a name read by a
    // guess the user has not been shown in the bytes it was read from (CFileTextEncoder, code and
    // keptGuesses saying which); raises Exception naming the names that read back from no code.
    QByteArray SchemeFileBytes(CTextCode* code = nullptr, bool* keptGuesses = nullptr) const;
    // The schemes as the user sets them (names, list names, hours and rooms), to tell whether an
    // edit changed them; not the sums of their last calculation.
    QByteArray PlanState() const;

    // The scheme whose plan the room runs by: while the scheme mode is on the current scheme when
    // it lists the room (a room in two schemes is calculated with the one being calculated), else
    // the first scheme that lists it; null when none does.
    const RunTimeSys* SchemeOfRoom(int roomNodeId) const;
    // The flags of SchemeOfRoom, whether or not the scheme mode is on.
    const unsigned char* SchemeFlagsOfRoom(int roomNodeId) const override;

    // --- Calculation (CRunTimeMgr_Calculation.cpp). They need the current result pool, the
    // project tree and the current calculation host, which holds the scheme mode and the current
    // scheme name.
    // Calculates every scheme and writes them all into the CSV file (CCsvFile): per scheme its
    // name, CsvHeader of the kind and one row per month, day or operating hour; after them a note
    // of how the loads are counted (COperatingHourLoads::RuleNote). Then says "成功导出" and
    // opens the file. False, with no file written, when a scheme failed or the user stopped the run. Raises
    // when the file cannot be written.
    bool ExportSchemeCsv(const QString& path, int kind);
    // True when every scheme was calculated.
    bool CalculateAllSchemes(int kind);
    // Sums the daily loads of the scheme's rooms, as their plant meets them
    // (COperatingHourLoads::PlantDays), over its operating hours into its series (signed as the
    // books print them: heating below 0). A room id that names no node fails with "计算错误。";
    // ids of other nodes are skipped; a room that failed or was stopped fails without a message.
    // The nodes of the tree by node id.
    bool CalculateScheme(RunTimeSys& scheme, CCalculate_Manager& manager, int kind,
                         const QHash<int, CNodeData*>& nodes);
    // The rows of the scheme's series: 12 months, 365 days or one per operating hour.
    static void WriteSchemeRows(QStringList& lines, const RunTimeSys& scheme, int kind);

    // The room engine of the calculations in place of the manager's own (not owned).
    void SetRoomEngine(CRoomLoadEngineBase* engine) { m_roomEngine = engine; }

protected:
    int SchemeCount() const override { return Count(); }
    QString SchemeName(int index) const override { return m_schemes[static_cast<size_t>(index)]->Name; }
    QList<int>& SchemeRooms(int index) override { return m_schemes[static_cast<size_t>(index)]->RoomIds; }

private:
    // Why the schemes loaded from position first on cannot be kept; empty when they can.
    QString CheckLoadedSchemes(int first, const std::optional<QSet<int>>& roomIds) const;

    std::vector<std::unique_ptr<RunTimeSys>> m_schemes;
    QStringList m_names;
    CGuessedTexts m_guessed;
    CRoomLoadEngineBase* m_roomEngine = nullptr;
};
