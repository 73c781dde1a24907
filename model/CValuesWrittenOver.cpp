/*
 * Tells in words what an element's values would change from and to if another element's values
 * were written over them. Both elements are read into column and value pairs, the columns that
 * stay with the element are dropped, and each remaining pair is turned into display text and
 * compared as text. A difference becomes one line of caption, old value and new value, with the
 * unit once at the end. A room's size columns are not told one by one but give way to a single
 * line for its floor area. Captions and switches are looked up first in the tables here, then in
 * the field ranges.
 */
#include "model/CValuesWrittenOver.h"

#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CFieldRanges.h"
#include "model/CRoom.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"

#include <QHash>
#include <QSet>

namespace {
// What stays with the element, or what the user does not see as a value of it.
const QSet<QString>& Kept()
{
    static const QSet<QString> kept{
        QStringLiteral("Name"),       QStringLiteral("X0"),
        QStringLiteral("Y0"),         QStringLiteral("Z0"),
        QStringLiteral("X"),          QStringLiteral("Y"),
        QStringLiteral("Z"),          QStringLiteral("RoomKey"),
        QStringLiteral("MadeFromKey"), QStringLiteral("OutsideAirSystemName"),
        QStringLiteral("PrimaryAirSystemName"), QStringLiteral("StoreyGroupName"),
        QStringLiteral("Comfort"),    QStringLiteral("UseSize"),
    };
    return kept;
}

// A room's sizes, which its floor area stands for.
const QSet<QString>& Sizes()
{
    static const QSet<QString> sizes{QStringLiteral("IsLWInputArea"), QStringLiteral("Length"),
                                     QStringLiteral("Width"), QStringLiteral("Area")};
    return sizes;
}

// The captions the range table does not hold, as the pages show the values.
const QHash<QString, QString>& Captions()
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("Status"), QStringLiteral("状态")},
        {QStringLiteral("RoomUse"), QStringLiteral("房间用途")},
        {QStringLiteral("StoreyUse"), QStringLiteral("楼层用途")},
        {QStringLiteral("ScheduleName"), QStringLiteral("新风时间表")},
        {QStringLiteral("IsACStorey"), QStringLiteral("空调层")},
        {QStringLiteral("IsHeatingStorey"), QStringLiteral("采暖层")},
        {QStringLiteral("IsWinter_Heat_Transfer"), QStringLiteral("考虑冬季内墙传热")},
        {QStringLiteral("IsOutputIndoorParameter"), QStringLiteral("输出室内参数")},
        {QStringLiteral("IsOutputLoadCalculationParameter"), QStringLiteral("输出负荷计算参数")},
        {QStringLiteral("IsOutputLoadStatisticsData"), QStringLiteral("输出负荷统计")},
        {QStringLiteral("IsOutputLoadHourlyData"), QStringLiteral("输出逐时负荷")},
        {QStringLiteral("bOutputHL"), QStringLiteral("输出采暖负荷")},
        {QStringLiteral("HIsOutputLoadStatisticsData"), QStringLiteral("输出采暖负荷统计")},
        {QStringLiteral("HIsOutputLoadHourlyData"), QStringLiteral("输出采暖逐时负荷")},
        {QStringLiteral("Noise"), QStringLiteral("噪声标准")},
        {QStringLiteral("MaximumAirVelocity"), QStringLiteral("室内最大风速")},
        {QStringLiteral("TemperatureVariation"), QStringLiteral("空调温度波动范围")},
        {QStringLiteral("TemperatureVariation_Heating"), QStringLiteral("采暖温度波动范围")},
        {QStringLiteral("RHVariation"), QStringLiteral("空调湿度波动范围")},
        {QStringLiteral("RHVariation_Heating"), QStringLiteral("采暖湿度波动范围")},
        {QStringLiteral("Fan_Time"), QStringLiteral("风机时间表")},
        {QStringLiteral("Maintenance_Time"), QStringLiteral("湿量时间表")},
        {QStringLiteral("figure_area"), QStringLiteral("体形系数的建筑外表面积")},
        {QStringLiteral("figure_cubage"), QStringLiteral("体形系数的建筑体积")},
        {QStringLiteral("figure_coff"), QStringLiteral("建筑体形系数")},
    };
    return captions;
}

// Switches the range table does not hold.
const QSet<QString>& Switches()
{
    static const QSet<QString> switches{
        QStringLiteral("IsACStorey"),
        QStringLiteral("IsHeatingStorey"),
        QStringLiteral("IsWinter_Heat_Transfer"),
        QStringLiteral("IsOutputIndoorParameter"),
        QStringLiteral("IsOutputLoadCalculationParameter"),
        QStringLiteral("IsOutputLoadStatisticsData"),
        QStringLiteral("IsOutputLoadHourlyData"),
        QStringLiteral("bOutputHL"),
        QStringLiteral("HIsOutputLoadStatisticsData"),
        QStringLiteral("HIsOutputLoadHourlyData"),
    };
    return switches;
}

// The unit is appended directly to the value, so it carries its own leading space except for the
// percent sign. A column of no listed unit gives an empty string, which callers can append without
// a test. The floor area of a room is not covered here, since FloorArea writes its own m².
QString Unit(const QString& column)
{
    if (column == QLatin1String("StoreyHeight") || column == QLatin1String("Height"))
        return QStringLiteral(" m");
    if (column == QLatin1String("StoreyArea"))
        return QStringLiteral(" m²");
    static const QSet<QString> temperatures{
        QStringLiteral("SummerACTemperature"), QStringLiteral("WinterACTemperature"),
        QStringLiteral("WinterHeatingTemperature"), QStringLiteral("TemperatureVariation"),
        QStringLiteral("TemperatureVariation_Heating"), QStringLiteral("NewWind_Temp_St"),
        QStringLiteral("NewWind_Temp_Wt"), QStringLiteral("WindFanTemRise"), QStringLiteral("WindPipeTemRise")};
    if (temperatures.contains(column))
        return QStringLiteral(" ℃");
    static const QSet<QString> humidities{
        QStringLiteral("SummerACRH"), QStringLiteral("WinterACRH"), QStringLiteral("WinterHeatingRH"),
        QStringLiteral("RHVariation"), QStringLiteral("RHVariation_Heating"), QStringLiteral("NewWind_Humidity_Sh"),
        QStringLiteral("NewWind_Humidity_Wh"), QStringLiteral("FenCengAir")};
    if (humidities.contains(column))
        return QStringLiteral("%");
    return QString();
}

// Rounds to two decimals and strips trailing zeros: 3.50 becomes "3.5" and 100.00 becomes "100".
// The loop ends once the point itself is chopped, which keeps the zeros of a whole number; without
// that test 100 would shrink to "1". A small negative such as -0.001 prints as "-0.00", is cut to
// "-0" and is shown as "0".
QString Number(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// A table name can't be bound as an SQL parameter, so it is put into the text and must come from a
// literal in the code, as in ValueText; the ID is bound. An ID with no name is shown as itself,
// for example "(ID 7)", so two such IDs still read differently.
QString UseName(const QString& table, const QVariant& id)
{
    const QString name = TDM_Project::Current().QueryString(
        {QStringLiteral("select Name from %1 where ID = ?").arg(table), {id.toInt()}});
    return name.isEmpty() ? QStringLiteral("(ID %1)").arg(id.toInt()) : name;
}

// The order of the tests matters: columns with their own wording come first, then coded choices,
// then switches, then text, and whatever is left is printed as a number. Moving the number case up
// would show codes and switches as bare digits.
QString ValueText(const QString& column, const QVariant& value)
{
    if (column == QLatin1String("RoomUse"))
        return UseName(QStringLiteral("RoomOccupation"), value);
    if (column == QLatin1String("StoreyUse"))
        return UseName(QStringLiteral("StoreyOccupation"), value);
    if (column == QLatin1String("Status"))
        return value.toInt() != 0 ? QStringLiteral("启用") : QStringLiteral("禁用");
    if (const QStringList choices = RoomChoiceNames(column); !choices.isEmpty()) {
        const int code = value.toInt();
        // A code outside the list of choices is shown as its number instead of indexing past the
        // end.
        return code >= 0 && code < choices.size() ? choices.at(code) : QString::number(code);
    }
    const SFieldRange* range = CFieldRanges::Find(column);
    // A whole-number range of exactly 0 to 1 also marks a switch, so such a column needs no entry
    // in Switches. Any nonzero value then reads as yes.
    const bool flag = Switches().contains(column) || (range && range->Whole && range->Min == 0 && range->Max == 1);
    if (flag)
        return value.toInt() != 0 ? QStringLiteral("是") : QStringLiteral("否");
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty() ? QStringLiteral("无") : value.toString();
    return Number(value.toDouble());
}

QString Caption(const QString& column, const QString& table)
{
    const auto own = Captions().constFind(column);
    return own != Captions().constEnd() ? *own : CFieldRanges::CaptionOf(column, table);
}

QString Change(const QString& caption, const QString& from, const QString& to)
{
    return QStringLiteral("%1 %2 → %3").arg(caption, from, to);
}

// Returns an empty string both when either element is not a room and when the areas read the same.
// The comparison is made on the rounded texts, so 20.001 and 20.004 both give "20" and no change
// is told.
QString FloorArea(const CElementBase& target, const CElementBase& source)
{
    const auto* room = dynamic_cast<const CRoom*>(&target);
    const auto* other = dynamic_cast<const CRoom*>(&source);
    if (!room || !other)
        return QString();
    const QString from = Number(room->FloorArea());
    const QString to = Number(other->FloorArea());
    return from == to ? QString() : Change(QStringLiteral("面积"), from, to + QStringLiteral(" m²"));
}

// ExchangeAttrs is not const, hence the cast. The exact value is taken where an attribute has one,
// otherwise its ordinary value. Names and values are copied into the list, which therefore
// outlives the local attrs.
QList<std::pair<QString, QVariant>> Values(const CElementBase& element)
{
    CEleAttrs attrs;
    const_cast<CElementBase&>(element).ExchangeAttrs(attrs);
    QList<std::pair<QString, QVariant>> values;
    for (const CEleAttr* attr : attrs.Attributes())
        values.append({attr->Name, attr->Exact.isValid() ? attr->Exact : QVariant(attr->Value)});
    return values;
}
} // namespace

// Elements of different types give an empty list, the same result as no differences. The lines
// follow the order of the target's columns, and a column the source lacks is skipped.
QStringList CValuesWrittenOver::Of(const CElementBase& target, const CElementBase& source)
{
    if (target.Type() != source.Type())
        return {};
    const QList<std::pair<QString, QVariant>> own = Values(target);
    QHash<QString, QVariant> theirs;
    for (const auto& [column, value] : Values(source))
        theirs.insert(column, value);
    const QString table = target.TableName();
    QStringList changes;
    bool areaTold = false;
    for (const auto& [column, value] : own) {
        if (Kept().contains(column) || !theirs.contains(column))
            continue;
        if (target.Type() == CRoom::TypeCode && Sizes().contains(column)) {
            if (!areaTold)
                if (const QString area = FloorArea(target, source); !area.isEmpty())
                    changes << area;
            // Set even when the area is unchanged, so the other size columns neither repeat the
            // line nor work the area out again.
            areaTold = true;
            continue;
        }
        const QString from = ValueText(column, value);
        const QString to = ValueText(column, theirs.value(column));
        // Compared as shown, so a difference lost in rounding is not reported as "3.5 → 3.5".
        if (from != to)
            changes << Change(Caption(column, table), from, to + Unit(column));
    }
    return changes;
}

// A shorter account than Of, limited to floor area and room use. Uses are compared by ID here, so
// two uses of the same name still count as a change, whereas Of compares their names.
QStringList CValuesWrittenOver::PlanAndUse(const CElementBase& target, const CElementBase& source)
{
    QStringList changes;
    if (const QString area = FloorArea(target, source); !area.isEmpty())
        changes << area;
    const QVariant use = EleAttrsReadColumn(target, QStringLiteral("RoomUse"));
    const QVariant theirs = EleAttrsReadColumn(source, QStringLiteral("RoomUse"));
    // An element without the column yields an invalid value; without these checks toInt would turn
    // it into 0 and report a false change.
    if (use.isValid() && theirs.isValid() && use.toInt() != theirs.toInt())
        changes << Change(Caption(QStringLiteral("RoomUse"), QString()), ValueText(QStringLiteral("RoomUse"), use),
                          ValueText(QStringLiteral("RoomUse"), theirs));
    return changes;
}

QString CValuesWrittenOver::ColumnCaption(const CElementBase& element, const QString& column)
{
    return Caption(column, element.TableName());
}

// Formats a single value with the same wording and unit as the new value in a change line.
QString CValuesWrittenOver::ColumnValue(const QString& column, const QVariant& value)
{
    return ValueText(column, value) + Unit(column);
}
