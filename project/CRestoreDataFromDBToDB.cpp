/*
 * Copies rows of a table from a source query to a destination query, matching them by a key
 * without regard to letter case and by the columns both sides have. A matching row is edited in
 * place and an unmatched one is appended. CopyTable does this for a whole table, CopyRecord for
 * one row, and CopySchedule for named schedules followed by the day schedules they use. The
 * queries are either lent by the caller or owned together with their connections. CopyTable opens
 * owned connections itself; the other two need them open beforehand.
 */
#include "project/CRestoreDataFromDBToDB.h"

#include "climate/CScheduleData.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/core/SqlName.h"

#include <QHash>
#include <atomic>

namespace {

QString NextConnectionName()
{
    // Connection names must differ between objects that live at the same time, and one object may
    // take two. The counter is atomic, so objects created on different threads still get different
    // names.
    static std::atomic<int> counter{0};
    return QStringLiteral("RestoreDataFromDBToDB_%1").arg(++counter);
}

// The source's columns that the destination also has, in the source's order.
QStringList CommonColumns(const CDbQuery& source, const CDbQuery& destination)
{
    QStringList columns;
    for (const QString& name : source.FieldNames())
        if (destination.HasField(name))
            columns << name;
    return columns;
}

// Destination record numbers by key, without regard to letter case; the first row wins.
QHash<QString, int> RowsByKey(CDbQuery& query, const QString& keyField)
{
    // Record numbers are positions in the result now open, so the map is of use only until the
    // destination query is opened again. With "Wall" and "WALL" both present, the key "wall" leads
    // to whichever comes first.
    QHash<QString, int> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString key = query.AsString(keyField).toLower();
        if (!rows.contains(key))
            rows.insert(key, query.RecNo());
    }
    return rows;
}

// Puts the destination into edit mode on the row of the key, or appends one; true when located.
bool EditOrAppend(CDbQuery& destination, QHash<QString, int>& rows, const QString& key)
{
    const auto found = rows.constFind(key.toLower());
    if (found != rows.constEnd()) {
        destination.MoveTo(found.value());
        destination.Edit();
        return true;
    }
    // The new row is not yet in rows here, because it has no final place before Post. A caller
    // that goes on to further rows has to add it afterwards.
    destination.Append();
    return false;
}

void CopyColumns(const CDbQuery& source, CDbQuery& destination, const QStringList& columns,
                 const QStringList& skipped)
{
    for (const QString& column : columns)
        if (!skipped.contains(column))
            destination.SetFieldValue(column, source.FieldByName(column));
}

} // namespace

// With both pointers null, construction succeeds only if the object owns both queries; otherwise
// the check at the end of the other constructor throws.
CRestoreDataFromDBToDB::CRestoreDataFromDBToDB() : CRestoreDataFromDBToDB(nullptr, nullptr, -1) {}

CRestoreDataFromDBToDB::CRestoreDataFromDBToDB(CDbQuery* source, CDbQuery* destination, int mode) : Mode(mode)
{
    if (OwnsSource()) {
        m_sourceConnection = std::make_unique<CDbConnection>(NextConnectionName());
        m_ownedSource = std::make_unique<CDbQuery>(*m_sourceConnection);
        m_source = m_ownedSource.get();
    } else {
        m_source = source;
    }
    if (OwnsDestination()) {
        m_destinationConnection = std::make_unique<CDbConnection>(NextConnectionName());
        m_ownedDestination = std::make_unique<CDbQuery>(*m_destinationConnection);
        m_destination = m_ownedDestination.get();
    } else {
        m_destination = destination;
    }
    if (!m_source || !m_destination)
        throw Exception(QStringLiteral("复制数据缺少查询对象"));
}

CRestoreDataFromDBToDB::~CRestoreDataFromDBToDB()
{
    // The queries go before the connections they run on.
    m_ownedSource.reset();
    m_ownedDestination.reset();
    if (m_sourceConnection)
        m_sourceConnection->Close();
    if (m_destinationConnection)
        m_destinationConnection->Close();
}

void CRestoreDataFromDBToDB::OpenConnections()
{
    // Lent queries are left alone: they run on whatever connection their owner gave them.
    if (OwnsSource())
        m_sourceConnection->Open(SourcePath);
    if (OwnsDestination())
        m_destinationConnection->Open(DestinationPath);
}

void CRestoreDataFromDBToDB::CopyTable()
{
    // A table name cannot be bound as a parameter, so it is quoted into the text.
    const CSQLStatement select(QStringLiteral("select * from %1 ").arg(QuoteSqlName(TableName)));
    OpenConnections();
    OpenQueryGuarded(*m_source, select);
    OpenQueryGuarded(*m_destination, select);

    const QStringList columns = CommonColumns(*m_source, *m_destination);
    QHash<QString, int> rows = RowsByKey(*m_destination, KeyField);
    CProgressScope progress(m_source->RecordCount(), ProgressTitle);
    // All rows or none: a table restored in part is neither the defaults nor what the user had.
    CSavepoint unit(m_destination->ConnectionName());
    for (m_source->First(); !m_source->Eof(); m_source->Next()) {
        const QString key = m_source->AsString(KeyField);
        const bool located = EditOrAppend(*m_destination, rows, key);
        progress.Step(1);
        // On a matched row the key column is left out, so the destination keeps its own spelling:
        // a source "wall" updates the row "WALL" without renaming it. An appended row takes every
        // common column, the key included.
        CopyColumns(*m_source, *m_destination, columns, located ? QStringList{KeyField} : QStringList{});
        // Posted before its number is read, the new row can then be found through rows. A second
        // source row with the same key therefore updates it instead of adding another, and the
        // last one's values stand.
        m_destination->Post();
        if (!located)
            rows.insert(key.toLower(), m_destination->RecNo());
    }
    // An exception in the loop leaves before this line, so the rows already posted are not
    // committed.
    unit.Commit();
}

// Returns the key of the row copied in place of the one asked for. The result is empty when the
// wanted row was found, and also when the source table has no rows and nothing was copied.
QString CRestoreDataFromDBToDB::CopyRecord(const QString& keyField, const QString& value)
{
    QString result;
    OpenQueryGuarded(*m_destination,
                     CSQLStatement(QStringLiteral("select * from %1 ").arg(QuoteSqlName(TableName))));

    // Text that reads as a whole number is looked up by ID, other text by the key field: "12"
    // selects where ID = 12, while "A12" is compared with keyField.
    bool isId = false;
    const int id = value.toInt(&isId);
    const CSQLStatement chosen =
        value != QStringLiteral("新风") && isId
            ? CSQLStatement(QStringLiteral("select * from %1 where ID = ?").arg(QuoteSqlName(TableName)),
                            {id})
            : CSQLStatement(QStringLiteral("select * from %1 where %2 = ?")
                                .arg(QuoteSqlName(TableName), QuoteSqlName(keyField)),
                            {value});
    OpenQueryGuarded(*m_source, chosen);
    // Without a match the whole source table is opened, and its first row is the one copied.
    const bool fallBack = m_source->RecordCount() == 0;
    if (fallBack)
        OpenQueryGuarded(*m_source,
                         CSQLStatement(QStringLiteral("select * from %1 ").arg(QuoteSqlName(TableName))));

    const QStringList columns = CommonColumns(*m_source, *m_destination);
    m_source->First();
    if (m_source->Eof())
        return result;
    // Taken from the row and not from value, which may have been an ID or have matched nothing.
    const QString key = m_source->AsString(keyField);
    if (fallBack)
        result = key;

    QHash<QString, int> rows = RowsByKey(*m_destination, keyField);
    const bool located = EditOrAppend(*m_destination, rows, key);
    // The source's ID is never copied: a matched row keeps its own, and an appended one does not
    // bring a number that may already be taken in the destination.
    QStringList skipped{QStringLiteral("ID")};
    if (located)
        skipped << keyField;
    CopyColumns(*m_source, *m_destination, columns, skipped);
    m_destination->Post();
    return result;
}

void CRestoreDataFromDBToDB::CopySchedule(const QStringList& names)
{
    QStringList dayNames;
    CScheduleData source;
    CScheduleData destination;
    for (const QString& name : names) {
        CTool::Current().StepProgress(1);
        // Set again for every name, because the insert branch below points source at the
        // destination query; without this the next name would be looked up in the wrong database.
        source.DataSet = m_source;
        destination.DataSet = m_destination;
        if (!source.LoadByName(name))
            continue;
        // This reuses the query the schedule was just loaded through, so LoadByName has to be
        // finished before the week schedules are opened.
        OpenQueryGuarded(*m_source, CSQLStatement(QStringLiteral("select * from WeekSchedule ")));
        source.LoadWeekSchedules();

        OpenQueryGuarded(
            *m_destination,
            CSQLStatement(QStringLiteral("select * from Schedule where Name = ? collate nocase"), {name}));
        if (m_destination->RecordCount() > 0) {
            m_destination->First();
            destination.LoadByName(QString());
            destination.Assign(source);
            destination.Save(QString());
        } else {
            source.DataSet = m_destination;
            if (!source.Insert())
                throw Exception(QStringLiteral("无法复制时间表“%1”").arg(name));
        }

        // Day schedules are gathered over all names and copied once after the loop, since several
        // schedules may share one. The list tells "Day" from "day", but CopyRecord matches both to
        // the same destination row.
        for (const auto& month : source.DayNames)
            for (const QString& day : month)
                if (!day.isEmpty() && !dayNames.contains(day))
                    dayNames << day;
    }

    // CopyRecord reads the table from TableName, so it is switched here. Both members keep these
    // values after the call, and a caller that goes on to another table has to set them again.
    TableName = QStringLiteral("DaySchedule");
    KeyField = QStringLiteral("DayScheduleName");
    for (const QString& day : dayNames)
        CopyRecord(KeyField, day);
}
