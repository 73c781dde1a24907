#include "climate/CDayScheduleData.h"

#include "library/CHvacData.h"
#include "library/CTypedRecordValues.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <QSqlDatabase>

namespace {
const char* const SelectByName = "select * from DaySchedule where DayScheduleName= ? COLLATE NOCASE ";

CHvacData Bag(const std::array<float, CDayScheduleData::Hours>& values)
{
    CHvacData bag;
    for (int hour = 0; hour < CDayScheduleData::Hours; ++hour)
        bag.Values.insert(CDayScheduleData::ValueColumn(hour), QString::number(static_cast<double>(values[hour])));
    return bag;
}

// "9:00～10:00" of "Value_9".
QString HourCaption(const QString& column)
{
    const int hour = column.section(QLatin1Char('_'), 1).toInt();
    return QStringLiteral("%1:00～%2:00").arg(hour).arg(hour + 1);
}
} // namespace

QString CDayScheduleData::ValueColumn(int hour)
{
    return QStringLiteral("Value_%1").arg(hour);
}

bool CDayScheduleData::Load(const QString& name)
{
    // -1 (a failed select, already shown) is treated as "no such row": nothing to read.
    if (!name.isEmpty() && CTool::OpenQuery(*DataSet, CSQLStatement(SelectByName, {name})) <= 0)
        return false;
    ReadCurrentRow();
    return true;
}

void CDayScheduleData::ReadCurrentRow()
{
    Name = DataSet->AsString(QStringLiteral("DayScheduleName"));
    for (int hour = 0; hour < Hours; ++hour)
        Values[hour] = static_cast<float>(DataSet->AsDouble(ValueColumn(hour)));
    Shown = Values;
}

bool CDayScheduleData::Save(const QString& key)
{
    if (key.isEmpty()) {
        DataSet->SetFieldValue(QStringLiteral("DayScheduleName"), Name.isNull() ? QStringLiteral("") : Name);
        for (int hour = 0; hour < Hours; ++hour)
            DataSet->SetFieldValue(ValueColumn(hour), static_cast<double>(Values[hour]));
        Shown = Values;
        return true;
    }
    const CHvacData shown = Bag(Shown);
    const CHvacData onShow = Bag(Values);
    if (Name == key && !CTypedRecordValues(shown, onShow, shown).AnyTyped())
        return CTool::OpenQuery(*DataSet, CSQLStatement(SelectByName, {key})) > 0;
    const QString record = QStringLiteral("日时间表“%1”").arg(key);
    if (!CTypedRecordValues::OthersLanded(QSqlDatabase::database(DataSet->ConnectionName(), false).databaseName(),
                                          record))
        return false;
    if (CTool::OpenQuery(*DataSet, CSQLStatement(SelectByName, {key})) <= 0)
        return false;
    std::array<float, Hours> inFile{};
    for (int hour = 0; hour < Hours; ++hour)
        inFile[hour] = static_cast<float>(DataSet->AsDouble(ValueColumn(hour)));
    CTypedRecordValues typed(shown, onShow, Bag(inFile));
    typed.Settle(record, HourCaption);
    const CHvacData toWrite = typed.ToWrite();
    DataSet->Edit();
    DataSet->SetFieldValue(QStringLiteral("DayScheduleName"), Name.isNull() ? QStringLiteral("") : Name);
    // An hour not written takes the file's value as stored, one written keeps every digit typed.
    for (int hour = 0; hour < Hours; ++hour) {
        if (toWrite.Values.contains(ValueColumn(hour)))
            DataSet->SetFieldValue(ValueColumn(hour), static_cast<double>(Values[hour]));
        else
            Values[hour] = inFile[hour];
    }
    DataSet->Post();
    Shown = Values;
    return true;
}
