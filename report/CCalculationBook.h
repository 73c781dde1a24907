#pragma once
#include "calc/CConductionResponses.h"
#include "model/CRegistry.h"
#include "platform/core/CMyList.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CAdjacentRoomCells;
class CBaseData;
class CCalculate_Manager;
class CCalculate_Room;
class CCalculate_Storey;
class CElementBase;
class CRoom;
struct SBookDetailColumn;
struct SBookDetailTable;
class CHeatingLoadBookBase;
class CHourlyLoadTable;
class CLIB_LayeredConstruction;
class COutputParams;
class CQORReport;

// The load calculation book of one calculate-and-output run: a main report ("lib\Report\main.grf")
// with the cover and every section whose output option is ticked for the current design type hung
// below it, in a fixed order, numbered "一、", "二、" ... over the sections present. The book owns
// every report it makes (ReportList, DetailReportList) until it is destroyed; it reads the
// calculation structure of the manager, which must be built and outlive the book.
//
// Needs, while it assembles: the output options (COutputParams), the project parameters, data
// modules, default values and name lists of the open project, the project weather, and a
// progress reporter (CCalMsgOutput) whose stop flag it honours after every section.
class CCalculationBook
{
public:
    explicit CCalculationBook(CCalculate_Manager& manager);
    ~CCalculationBook();
    CCalculationBook(const CCalculationBook&) = delete;
    CCalculationBook& operator=(const CCalculationBook&) = delete;

    // Lays the book out and returns its main report. A stop returns the sections built so far;
    // a failure in a section adds "系统发生异常，请与我们联系,谢谢!!!" to the error category, shows
    // the failure and returns the book as built until then. A book that is not whole (a failure,
    // rooms held back) says so in notes on its cover. A template of the book that is missing
    // or unreadable is named in one message and no book is made: null.
    CQORReport* OutputCalculationBook();
    // The message panel's error line of a failed assembly (the message itself is shown apart).
    static QString FailureLine();

    // Section builders: each asks its own option and returns null when it is not ticked; the
    // report returned is owned by ReportList. The cover is always built and takes no number.
    CQORReport* BuildCoverSection();
    CQORReport* BuildProjectInfoSection();
    CQORReport* BuildWeatherSection();
    CQORReport* BuildIndoorDesignSection();
    CQORReport* BuildEnvelopeSection();
    CQORReport* BuildFormulaSection();

    // The detailed input tables: one report per ticked kind that received rows, in DetailReportList
    // (emptied first); nothing at all when option 80 is not ticked.
    void BuildDetailedInputTables();
    // Why the detailed input tables gave no report: no room chosen for them, or nothing ticked
    // that the chosen rooms hold.
    QString EmptyDetailNote() const;
    // The load statistics table of the design type (option 192), calculating the rooms whose own,
    // storey's or building's statistics flag is on; null when not ticked or stopped. By system
    // (rooms named by their path, then each building's total) when the project chooses that and
    // has air systems, otherwise by storey, with a note when by system was chosen. A monthly or
    // daily table with no month or day chosen holds the note saying so.
    CQORReport* BuildLoadStatisticsSection();
    // The hourly load tables (option 310) of the flagged buildings, storeys and rooms; null when
    // not ticked or stopped. With no month or day chosen for the monthly and daily types, the
    // section holds the note saying so.
    CQORReport* BuildHourlyLoadSection();
    // The closing sections; each null when its option is not ticked or it has nothing to print.
    CQORReport* BuildConditionAnalysisSection();
    CQORReport* BuildStoreyGroupSection();
    CQORReport* BuildReturnAirSystemSection();
    CQORReport* BuildFreshAirSystemSection();
    CQORReport* BuildRemarksSection();

    // The rows of one construction at EncloseRowCounter, which advances by the rows written:
    // summer and winter for the cooling design types, winter alone for heating. A K of 0 gives a
    // thermal resistance of 0.
    // used: the decrement factor and lags the loads took in place of the record's β and ξ (the
    // periodic response of the layers), printed in their columns; null prints the record's.
    void AddEnvelopeRows(const QString& kindText, const CLIB_LayeredConstruction& record, CQORReport& report,
                         const CConductionResponses::SResponse* used = nullptr);
    void AddGlazingRows(const QString& kindText, const QString& name, float summerK, float winterK,
                        CQORReport& report);
    // Ground and basement-wall rows; basement walls print D as well.
    void AddGroundRows(const QString& kindText, const QString& name, double deta, double summerK,
                       double winterK, const double* d, CQORReport& report);

    // The heating-load calculation book of the manager's calculation, filled and previewed; null
    // while the program has none (CHeatingLoadBookBase).
    static std::unique_ptr<CHeatingLoadBookBase> BuildHeatingLoadBook(CCalculate_Manager& manager);

    // True when the template file can be read; otherwise says so in one message naming the file.
    static bool TemplateReadable(const QString& path);

    // "%s、%s": the numeral of SectionCounter and the caption; SectionCounter then moves on.
    QString NumberedTitle(const QString& caption);
    // Behind the title of a section of loads when rooms of the run were held back by values they
    // cannot use; empty otherwise.
    QString IncompleteNote() const;
    // After a book whose assembly failed (the sections before the failure kept): says that it is
    // not whole and why; empty otherwise.
    QString FailureNote() const;
    // Why the book is not whole, one sentence each, as its cover says it (the refused rooms by
    // name); empty for a whole book.
    QStringList IncompleteReasons() const;

    int SectionCounter = 0;
    CMyList<CQORReport> ReportList{true};
    CMyList<CQORReport> DetailReportList{true};
    CQORReport* BookReport = nullptr;
    int EncloseRowCounter = 0;
    // Field names of the envelope table that rows have written through their options.
    QStringList UsedFieldNames;

private:
    // Notes on the cover of a book that is not whole: why, as the file itself must say it.
    void MarkIncompleteAtHead();
    // A report of the book from the template under the program folder (none for an empty path),
    // printed landscape when the section key of the "Landscape" settings reads 1.
    CQORReport* NewSectionReport(const char* templatePath, const char* landscapeKey);
    CQORReport* NewReport(const char* templatePath);
    // The template's path under the program folder; a file that is missing or cannot be read
    // raises, and the book is then not made (OutputCalculationBook).
    QString TemplatePath(const QString& relativePath);
    // The subtitle page that opens entries 6 and 8.
    CQORReport* BuildSubtitlePage(const QString& caption);
    // The steps of the design type that get rows or tables (step index, date text of the label):
    // step 0 without a date for the single-record types, the flagged months (months, January
    // first) of the monthly types, the flagged days (days, 1 January first) of the daily types.
    static std::vector<std::pair<int, QString>> ChosenSteps(int designType, const std::array<int, 12>& months,
                                                            const std::array<int, 365>& days);
    // Whether a room of the structure belongs to a return-air or fresh-air system.
    bool ProjectHasAirSystem() const;
    // The note of a monthly or daily table for which no month (day) is chosen under the part
    // ("统计数据", "逐时数据") of the output options: where to choose one, and which month (day)
    // holds the run's largest loads.
    QString NoStepChosenNote(int designType, const QString& part);
    // Beside the daily type's loads: how each room's hour counts (COperatingHourLoads::RuleNote),
    // and which rooms of the structure count only their operating scheme's hours; empty for other
    // design types.
    QString DailyPlantNote() const;
    // "七月" (step 6 of a monthly type) or "七月十八日" (day 198 of a daily type).
    static QString StepName(int designType, int step);
    // "本次计算全部房间的最大冷负荷出现在…，最大热负荷出现在…。": the step of the largest cooling
    // and heating loads of every room of the project summed; worked out once per book (the rooms
    // are calculated for it), empty for a single-record type, without rooms or after a stop.
    QString PeakStepsText();
    // The rooms of a storey or building a section asked for: a node whose rooms were all held
    // back by values they cannot use has no load to print (its zeros would read as computed).
    struct SRoomTally
    {
        int Calculated = 0;
        int Refused = 0;
        void Count(bool calculated) { ++(calculated ? Calculated : Refused); }
        bool NothingCalculated() const { return Refused > 0 && Calculated == 0; }
    };
    // Makes the storey current with its elevation, as the room calculation expects.
    void EnterStatisticsStorey(CCalculate_Storey& storey);
    // "building~storey~room" of a room's rows, NotDesignedRoomNote after it for a room the design
    // type does not calculate (its design values and elements are listed, its loads are zero).
    static QString RoomPath(const CBaseData& building, const CBaseData& storey, const CBaseData& room);
    // The room's caption, the note after it as RoomPath puts it.
    static QString RoomCaption(const CBaseData& room);
    // A section done with a room of a monthly or daily type: its 12 or 365 records go back to the
    // pool and its loaded elements are dropped, while its lists of elements stay for the next
    // section that calculates it.
    static void ReleaseRoomLoads(CCalculate_Room& room);
    // The rooms of the structure with their air system of the room column, as the two system
    // sections list them.
    CQORReport* BuildAirSystemSection(bool primary);
    // Design type 3: the table "大楼汇总" of the summed hourly-flagged buildings, when there are two
    // or more (true then).
    bool WriteHourlySummary(CHourlyLoadTable& table);
    // Detailed input tables: the tables of one call with their row counters.
    struct SDetailOpen;
    struct SDetailTables;
    void WriteDetailRows(SDetailTables& tables, CCalculate_Room& room, const CRoom& element,
                         const QString& path);
    // A people row with the share of the room's persons the element takes (CPeopleShare).
    void WritePeopleRow(SDetailOpen& table, const CBaseData& entry, const CRoom& room, const QString& path,
                        double share);
    void WriteLightingRow(SDetailOpen& table, const CBaseData& entry, const QString& path);
    void WriteDetailRow(SDetailOpen& table, const SBookDetailTable& kind, const CBaseData& entry,
                        const QString& owner);
    // The space beyond a partition's row (inside wall, floor slab, floor): what the run took there.
    void WriteAdjacentCells(SDetailOpen& table, const SBookDetailTable& kind, int row, CAdjacentRoomCells& beyond,
                            const CBaseData& entry, const CRoom& room);
    // The cell of the column at index of the row.
    void WriteDetailCell(SDetailOpen& table, int row, int index, const SBookDetailColumn& column,
                         const CBaseData& entry, const CElementBase& element);
    // Begin and end columns of a people or lighting row, from the element's schedule.
    void WriteHourColumns(CQORReport& report, int row, const CElementBase& element, int beginOption,
                          int endOption, int beginColumn);
    // The first and last hour the schedule is on during the design day of the design type; false,
    // leaving them as they were, where that day does not resolve to hours (CRunSchedules: no week
    // row, no day schedule, an hour that is no percentage), which the run refuses.
    bool ScheduleHours(const QString& name, int& begin, int& end);
    // The schedule's largest factor on that day (0.80: a design value enters the loads at most at
    // 80 %); none where the day does not resolve to hours.
    std::optional<double> SchedulePeak(const QString& name);
    // The cell of a schedule's factor, or "—" where it has none.
    static void SetScheduleCell(CQORReport& report, int row, int column, std::optional<double> value);
    static constexpr int kScheduleDesignDay = 1;
    // The name of the construction record the calculation reads for the envelope element of the
    // entry (by its material_id, through the run's material cache), so that a name left behind by
    // a bulk edit or a library rename is never printed; stored, the element's own copy, when the
    // library has no such record (the cache reports that).
    QString ConstructionName(const CBaseData& entry, const QString& stored);
    // "System Error ID:%d Did not handle" in the error category, once per option and book.
    void ReportUnhandledOption(int option);
    // Adds a section built by an ordinary entry; false when the run was stopped.
    bool AddSection(CQORReport* report);
    void Assemble();
    // True for the cooling design types 0 to 5.
    static bool CoolingDesignType();
    // The main line of the progress window, when there is one.
    static void Progress(const QString& text);
    // Whether the options 68 to 78 of the envelope table's eleven columns are ticked.
    static constexpr int kEnvelopeColumns = 11;
    std::array<bool, kEnvelopeColumns> EnvelopeColumns();
    // Cell writers that mark the envelope field used.
    void EnvelopeCell(CQORReport& report, int row, int column, const QString& text, bool declare);
    void EnvelopeValue(CQORReport& report, int row, int column, double value, bool declare);

    CCalculate_Manager& m_manager;
    COutputParams& m_options;
    CRegistry m_landscape;
    bool m_firstSection = true;
    QSet<int> m_reportedErrorIds;
    QString m_missingTemplate; // the template whose absence stopped the book
    std::optional<QString> m_failure; // what ended the assembly early
    int m_detailRooms = 0;     // rooms chosen for the detailed input tables
    bool m_peakStepsKnown = false;
    QString m_peakSteps;
};
