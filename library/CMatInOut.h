#pragma once
#include "library/CLibRecord.h"
#include "model/CInvalidValue.h"
#include "model/CValueRules.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class CConfirmedRows;
class CDbQuery;
class CSameNameRecord;

// What an import did with the records of a file.
struct SLibImportReport
{
    // Of the records stored (a name met several times counts once): those that made a new row,
    // beside one of their name too, and those written over a row of their name.
    int Added = 0;
    int Replaced = 0;
    int Kept = 0;           // records whose name's row stayed as it was: kept by the user, or alike
    QStringList Skipped;    // the records left out, each with why
    QStringList Duplicates; // names met several times among the ticked records, the last one stored
    QStringList Renamed;    // "<name> → <name taken>" of each record stored beside a row of its name
    // The records kept that hold edits the dialogs around made and nobody confirmed, each with the
    // values the file holds and those the edits give, which are what stays; and those dialogs.
    QStringList KeptUnconfirmed;
    QStringList KeptWhere;
    int Imported() const { return Added + Replaced; }
    // "已导入<n>条记录到<target>：新增<a>条，覆盖<r>条，保留原有<k>条。", then which values the records kept
    // hold where the dialogs around edited them, the records stored under another name, the records
    // left out and the names met twice.
    QString Text(const QString& target) const;
};

// The content of one library exchange file: the library index, the five header texts, the column
// captions in file order and the records. Every text is stored as a masked string (length, key,
// bytes XOR the key's low byte) in GBK; integers are 32-bit little-endian.
//
// Reading treats the file as unsafe input: every length and count is checked against the bytes
// left, so a damaged, truncated or foreign file is refused as a whole ("文件格式不正确", or
// "无法处理库文件格式" for a newer version or an unknown library) and the object stays empty. Texts
// are read by CFileTextDecoder (GBK, or UTF-8 or UTF-16 where the texts show it); texts the file's
// code does not read, of another code than the rest of the file, or with control characters,
// refuse it, each named. Blanks around a text are dropped: names that differ by them are one name.
class CMatInOut
{
public:
    static constexpr int MaxLayers = 10;

    CMatInOut();

    void Init(const QString& sourceName, int libraryIndex, int recordCount);
    // Writes the rows of the open data set whose flag (0-based by row) is set, with the columns of
    // the library's column set found among its fields. The file is written beside and moved into
    // place. Returns the number of records written, or -1 with the reason in error when nothing was
    // written: a text of those rows that would not read back from the file's GBK (a sign GBK
    // lacks, a control character: CFileTextDecoder::ReadsBack; the record and the text named; or
    // texts the file of them would read otherwise: CFileTextEncoder; no file is made), or a write
    // that failed (the old file stays whole). Constructions written
    // without a heat-transfer coefficient (K 0) are named afterwards.
    int WriteFile(const QString& path, CDbQuery& dataSet, const QByteArray& flags, const QString& tableName,
                  QString& error);
    // Clears, then reads the file. False after showing why when it cannot be read (also when it is
    // no regular file or larger than any library) or is refused.
    bool LoadFile(const QString& path);
    // Reads one file's bytes; false after showing why it was refused, the object then empty.
    bool ReadFile(const QByteArray& bytes);
    void Clear();

    int GetRecordCount() const { return static_cast<int>(m_records.size()); }
    // "City" for the weather library, "Name" otherwise, found through the column's caption; empty
    // when the file has no such column.
    QString GetRecordName(int position) const;
    // The kind code of the library index, -1 for none.
    int GetLibraryKind() const;
    int LibraryIndex() const { return m_libraryIndex; }
    const QStringList& Captions() const { return m_captions; }
    const QStringList& HeaderTexts() const { return m_headerTexts; }
    const CLibRecord& Record(int position) const { return m_records.at(position); }
    // The record's value under the caption; empty when the file has no such column.
    QString Value(int position, const QString& caption) const;
    bool HasCaption(const QString& caption) const { return m_captionMap.contains(caption); }

    // Merges the ticked named records (flags paired with the records of a list name, in file
    // order) into the table on the query's connection: weather by library name and city, uses by
    // name, constructions by name and category; an existing row is updated by its ID. A layered
    // construction's layers take their types from their values (a layer without thickness at
    // either face is a surface air layer); its thermal values come from ComputeWallParameters,
    // whose layer checks refuse it, and are refused outside their columns' ranges.
    // All in one transaction: a failure raises Exception and leaves the table as it was. A number
    // cell of any record that is no finite number in its field's range refuses the whole file.
    // A record without a name (other than a layer following its construction) and a construction
    // without its heat-transfer coefficient are left out; of the ticked records that share a name
    // (by library name and city, by name, or by name and category), each writes over the one before.
    // A record that meets a row of its name the table held before, and would change it, is the
    // user's to decide (CSameNameRecord, "系统", the record named): written over it, added beside
    // it under a free name, or left out, which Enter and a closed choice take.
    // The report counts and names both; plain constructions imported with a heat-transfer
    // coefficient of 0 are named afterwards.
    SLibImportReport ImportRecords(CDbQuery& query, const QByteArray& flags, const QString& tableName);
    // The values of the last import that are possible but unusual ("库文件的记录“<name>”中<caption>的值
    // <value>不常见…"), for the warnings.
    const QStringList& UnusualValues() const { return m_unusual; }
    // Of the file read, where a text reads in another code too, the line for the user naming the
    // code taken and every one of those texts (CFileTextDecoder::ReadingNote); empty otherwise.
    const QString& ReadingNote() const { return m_readingNote; }

    // The masking key of each text written: 1..999 at random unless a test sets its own source.
    std::function<int()> KeySource;

private:
    // The texts of a file as read, before their encoding is judged.
    struct SRawTexts
    {
        QList<QByteArray> Headers;
        QList<QByteArray> Captions;
        std::vector<QList<QByteArray>> Values; // by record
    };

    void AppendText(QByteArray& out, const QString& text);
    // Takes the texts in the file's encoding (CFileTextDecoder), without blanks around them;
    // refuses the file naming every text it cannot read (a record by its position and name).
    bool TakeTexts(const SRawTexts& raw);
    bool Refuse(const QString& message);

    // Writes the record under the name: its own, or a free one beside a row of its own name.
    void ImportRecord(CDbQuery& query, int record, const QString& table, const QString& name);
    void ImportUse(CDbQuery& query, int record, const QString& table, const QString& name);
    void ImportLayeredConstruction(CDbQuery& query, int record, const QString& table, const QString& name);
    // Whether the records are layered constructions, each followed by its further layers.
    bool IsLayered() const;
    // The position of the record's last layer (the record's own where no layers follow it).
    int LastLayer(int record) const;
    // The key under which the import finds the record's row, folded: two records of one key are
    // one row. With a name, the key the record would have under it.
    QString ImportKey(int record) const;
    QString ImportKey(int record, const QString& name) const;
    // The ID of the row the record, under the name, is found by (its key's); 0 when none.
    int FindRow(CDbQuery& query, int record, const QString& table, const QString& name) const;
    // The category a construction record is stored under.
    QString Category(int record) const;
    // Where the record meets the row of its name that the table held before the import: the name it
    // is written under (its own over the row, a free one beside it), or none where the row stays
    // (the record would not change the row as the file holds it, or the user keeps it). The row is
    // compared as the file holds it, not as an editor's unconfirmed edit left it (confirmed): an edit
    // that 取消 gives up would otherwise decide what the import keeps. The question is asked through
    // the import's asker, with the answer for the rest offered while more records follow. A free name
    // is none of the keys given (those of the records the import brings under their own names).
    QString NameBesideHeldRow(CDbQuery& query, int record, const QString& table, int held,
                              CSameNameRecord& asker, bool moreFollow, const QSet<QString>& taken,
                              const CConfirmedRows& confirmed);
    // The record's name as the question shows it: a weather station with its library.
    QString ShownName(int record) const;
    // True when the record made a new row.
    bool Merge(CDbQuery& query, int record, const QString& table, const QString& name);
    // Whether the import's target table stores the column as a number.
    bool IsNumericColumn(const QString& key) const;
    // Raises, naming the record and the column, for a number cell of a named record that is no
    // finite number or lies outside its field's range (CFieldRanges), or that breaks a rule tying
    // it to another value of its record (CValueRules: a use's people and outdoor air in their
    // units, a city's wet bulb above its dry bulb); layers are refused with their construction.
    void CheckNumbers();
    std::optional<CInvalidValue> RuleRefusal(int record) const;
    // The number in the record's cell of the column; NaN where the file has no such cell or leaves
    // it empty.
    double CellNumber(int record, const char* column) const;
    // The design values of a weather record tied to one another.
    CValueRules::SDesignWeather DesignWeather(int record) const;
    // The unit code of a room use's value in the record; where the file gives none, the unit such
    // a file means.
    int UseUnit(int record, const char* column) const;

    QString m_sourceName;
    int m_recordCount = 0;
    int m_libraryIndex = -1;
    QHash<QString, int> m_captionMap;
    QStringList m_captions;
    std::vector<CLibRecord> m_records;
    QStringList m_headerTexts;
    QHash<QString, QString> m_columnTypes; // of the import's target table, by folded name
    QStringList m_unusual;
    QString m_readingNote;
};
