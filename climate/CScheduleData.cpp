/*
 * Loads, merges and writes a schedule: one Schedule row whose WeekSchedule_n columns hold, month
 * by month, the ID of a WeekSchedule row with the ten day schedule names. Both tables pass through
 * the one DataSet, so loading takes two steps: read the Schedule row, then open WeekSchedule on
 * the same DataSet and call LoadWeekSchedules. ShownType and ShownNames remember the values last
 * read or written; Save compares against them to tell what was changed here from what another
 * program wrote. Writes to the two tables share a savepoint.
 */
#include "climate/CScheduleData.h"

#include "library/CHvacData.h"
#include "library/CTypedRecordValues.h"
#include "model/CProjectData.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"

#include <QSqlDatabase>

namespace {
// Months count from 1 here, but from 0 in WeekIDs, DayNames and CellKey.
QString WeekColumn(int month)
{
    return QStringLiteral("WeekSchedule_%1").arg(month);
}

// A name never set is written as "" rather than null, so that "=" finds it like any other text.
QString Text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// Both indices count from 0 and are padded to two digits, because Caption cuts the key at fixed
// positions. Month 6, day 2 gives "M06_02", which Caption reads back as 7月星期一.
QString CellKey(int month, int day)
{
    return QStringLiteral("M%1_%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

// Flattens the type and every cell into key and text pairs, the form in which CTypedRecordValues
// compares three states of the schedule.
CHvacData Bag(int type, const std::array<std::array<QString, CScheduleData::DayTypes>, CScheduleData::Months>& names)
{
    CHvacData bag;
    bag.Values.insert(QStringLiteral("ScheduleType"), QString::number(type));
    for (int month = 0; month < CScheduleData::Months; ++month)
        for (int day = 0; day < CScheduleData::DayTypes; ++day)
            bag.Values.insert(CellKey(month, day), Text(names[month][day]));
    return bag;
}

// "7月星期一" of a cell, "时间表类型" of the type.
QString Caption(const QString& key)
{
    if (!key.startsWith(QLatin1Char('M')))
        return QStringLiteral("时间表类型");
    return QStringLiteral("%1月%2").arg(key.mid(1, 2).toInt() + 1).arg(CScheduleData::DayCaptions().value(key.mid(4).toInt()));
}
} // namespace

// The position in this list is the day index of DayNames and of DayCaptions, so the lists must
// keep the same order: index 2 is DaySchedule_Monday here and 星期一 there.
const QStringList& CScheduleData::DayColumns()
{
    static const QStringList columns{
        QStringLiteral("DaySchedule_DesignDay"), QStringLiteral("DaySchedule_WinterDesignDay"),
        QStringLiteral("DaySchedule_Monday"),    QStringLiteral("DaySchedule_Tuesday"),
        QStringLiteral("DaySchedule_Wednesday"), QStringLiteral("DaySchedule_Thursday"),
        QStringLiteral("DaySchedule_Friday"),    QStringLiteral("DaySchedule_Saturday"),
        QStringLiteral("DaySchedule_Sunday"),    QStringLiteral("DaySchedule_Holiday")};
    return columns;
}

const QStringList& CScheduleData::DayCaptions()
{
    static const QStringList captions{QStringLiteral("冬夏设计日"), QStringLiteral("逐月设计日"),
                                      QStringLiteral("星期一"),     QStringLiteral("星期二"),
                                      QStringLiteral("星期三"),     QStringLiteral("星期四"),
                                      QStringLiteral("星期五"),     QStringLiteral("星期六"),
                                      QStringLiteral("星期日"),     QStringLiteral("节假日")};
    return captions;
}

// With a project open the schedules come from the project, otherwise from the system data. The
// choice is made on each call, so a reference kept across opening or closing a project may name
// the other source.
CDbQuery& CScheduleData::CurrentQuery()
{
    const bool projectOpen = CProjectData::Host() && !CProjectData::Host()->ProjectFilePath().isEmpty();
    return projectOpen ? TDM_Project::Current().Schedule : TDM_SysParam::Current().Schedule;
}

// An empty name runs no select and reads the row DataSet already stands on; TakeWrittenElsewhere
// relies on this after selecting by ID.
bool CScheduleData::LoadByName(const QString& name)
{
    // -1 (a failed select, already shown) is treated as "no such row".
    if (!name.isEmpty() &&
        CTool::OpenQuery(*DataSet,
                         CSQLStatement("select * from Schedule where Name= ? COLLATE NOCASE ", {name})) <= 0)
        return false;
    ReadCurrentRow();
    return true;
}

void CScheduleData::ReadCurrentRow()
{
    ScheduleType = DataSet->AsInt(QStringLiteral("ScheduleType"));
    Name = DataSet->AsString(QStringLiteral("Name"));
    ID = DataSet->AsInt(QStringLiteral("ID"));
    for (int month = 1; month <= Months; ++month)
        WeekIDs[month - 1] = DataSet->AsInt(WeekColumn(month));
    // The day names are not read here, so ShownNames stays as it was until LoadWeekSchedules runs.
    ShownType = ScheduleType;
}

// DataSet must already hold the WeekSchedule rows, and WeekIDs must come from the Schedule row
// read before. Each month is searched from the first row, so the rows may be in any order and
// several months may share one.
void CScheduleData::LoadWeekSchedules()
{
    const QStringList& columns = DayColumns();
    for (int month = 0; month < Months; ++month) {
        // A locate that finds nothing leaves the data set where it was.
        const int before = DataSet->RecNo();
        bool found = false;
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
            if (DataSet->AsInt(QStringLiteral("ID")) == WeekIDs[month]) {
                found = true;
                break;
            }
        }
        WeekFound[month] = found;
        // A month without its row keeps the names it had, and WeekFound tells the caller so.
        if (!found) {
            DataSet->MoveTo(before);
            continue;
        }
        for (int day = 0; day < DayTypes; ++day)
            DayNames[month][day] = DataSet->AsString(columns[day]);
    }
    ShownNames = DayNames;
}

// Merges three states: the values last read or written, those now in the object, and those in the
// file. False makes Save give up before it writes. DataSet is left on WeekSchedule, so the
// Schedule row has to be selected again afterwards.
bool CScheduleData::TakeWrittenElsewhere()
{
    const QString record = QStringLiteral("时间表“%1”").arg(Name);
    if (!CTypedRecordValues::OthersLanded(QSqlDatabase::database(DataSet->ConnectionName(), false).databaseName(),
                                          record))
        return false;
    CScheduleData inFile;
    inFile.DataSet = DataSet;
    if (CTool::OpenQuery(*DataSet, CSQLStatement("select * from Schedule where ID= ? ", {ID})) <= 0)
        return false;
    inFile.LoadByName(QString());
    // Preset with the names last shown, so that a month whose week row is not found counts as
    // unchanged in the file.
    inFile.DayNames = ShownNames;
    CTool::OpenQuery(*DataSet, CSQLStatement("select * from WeekSchedule "));
    inFile.LoadWeekSchedules();
    const CHvacData onShow = Bag(ScheduleType, DayNames);
    CTypedRecordValues typed(Bag(ShownType, ShownNames), onShow, Bag(inFile.ScheduleType, inFile.DayNames));
    typed.Settle(record, Caption);
    const CHvacData toWrite = typed.ToWrite();
    // Save writes the type and every cell, not just the changed ones. A key absent from toWrite
    // therefore takes the file's value, or the write would put the old one back.
    if (!toWrite.Values.contains(QStringLiteral("ScheduleType")))
        ScheduleType = inFile.ScheduleType;
    for (int month = 0; month < Months; ++month)
        for (int day = 0; day < DayTypes; ++day)
            if (!toWrite.Values.contains(CellKey(month, day)))
                DayNames[month][day] = inFile.DayNames[month][day];
    return true;
}

// Only whether key is empty matters, not its text. With a key the row is merged and found by ID;
// with an empty one the row DataSet stands on is edited without a merge.
bool CScheduleData::Save(const QString& key)
{
    if (!key.isEmpty() && !TakeWrittenElsewhere())
        return false;
    CSavepoint savepoint(DataSet->ConnectionName());
    if (!key.isEmpty() &&
        CTool::OpenQuery(*DataSet, CSQLStatement("select * from Schedule where ID= ? ", {ID})) <= 0)
        return false;
    DataSet->Edit();
    DataSet->SetFieldValue(QStringLiteral("ScheduleType"), ScheduleType);
    DataSet->SetFieldValue(QStringLiteral("Name"), Text(Name));
    DataSet->Post();

    QStringList sets;
    for (const QString& column : DayColumns())
        sets << column + QStringLiteral("=?");
    const QString update =
        QStringLiteral("Update WeekSchedule set %1 where ID= ? ").arg(sets.join(QLatin1Char(',')));
    for (int month = 0; month < Months; ++month) {
        QVariantList values;
        for (const QString& name : DayNames[month])
            values << Text(name);
        // The ID goes last, after the ten names, because the values are bound in the order of the
        // question marks.
        values << WeekIDs[month];
        ExecQueryGuarded(*DataSet, CSQLStatement(update, values));
    }
    savepoint.Commit();
    // The written values become the base for the next merge, but only after the commit, so a
    // failed save still compares with the earlier state.
    ShownType = ScheduleType;
    ShownNames = DayNames;
    return true;
}

// The week rows go in first, because the Schedule row stores their IDs. A blank name is refused
// before anything is written.
bool CScheduleData::Insert()
{
    if (Name.trimmed().isEmpty())
        return false;
    CSavepoint savepoint(DataSet->ConnectionName());
    std::array<int, Months> weekIds{};
    const QStringList& columns = DayColumns();
    // Selects on ID -1 to get the columns of the table for Append rather than rows to read.
    OpenQueryGuarded(*DataSet, CSQLStatement("select * from WeekSchedule where ID=-1 "));
    for (int month = 0; month < Months; ++month) {
        DataSet->Append();
        for (int day = 0; day < DayTypes; ++day)
            DataSet->SetFieldValue(columns[day], Text(DayNames[month][day]));
        DataSet->Post();
        // The ID is read back after Post and kept in a local list until everything is committed.
        weekIds[month] = DataSet->AsInt(QStringLiteral("ID"));
    }
    OpenQueryGuarded(*DataSet, CSQLStatement("select * from Schedule where Name= ? ", {QStringLiteral("")}));
    DataSet->Append();
    DataSet->SetFieldValue(QStringLiteral("ScheduleType"), ScheduleType);
    DataSet->SetFieldValue(QStringLiteral("Name"), Name);
    for (int month = 1; month <= Months; ++month)
        DataSet->SetFieldValue(WeekColumn(month), weekIds[month - 1]);
    DataSet->Post();
    const int id = DataSet->AsInt(QStringLiteral("ID"));
    savepoint.Commit();
    // Taken over only once written, so that a failed insert leaves the object as it was.
    WeekIDs = weekIds;
    ID = id;
    ShownType = ScheduleType;
    ShownNames = DayNames;
    return true;
}

void CScheduleData::Delete()
{
    // Builds one condition per month, "ID= ? or ID = ? ...", with the IDs bound in the same order.
    // The object keeps its IDs afterwards, although their rows are gone.
    QString text = QStringLiteral("delete from WeekSchedule where ID= ?");
    QVariantList ids{WeekIDs[0]};
    for (int month = 1; month < Months; ++month) {
        text += QStringLiteral(" or ID = ? ");
        ids << WeekIDs[month];
    }
    CSavepoint savepoint(DataSet->ConnectionName());
    ExecQueryGuarded(*DataSet, CSQLStatement(text, ids));
    ExecQueryGuarded(*DataSet, CSQLStatement("delete from Schedule where ID = ?", {ID}));
    savepoint.Commit();
}

// Copies the content but not Name, ID, WeekIDs or the Shown values. A later Save thus writes to
// this schedule's own rows, and the merge sees the copied values as changes made here.
void CScheduleData::Assign(const CScheduleData& other)
{
    ScheduleType = other.ScheduleType;
    DayNames = other.DayNames;
}
