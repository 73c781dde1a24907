#include "report/forms/CUnitValueAxes.h"

#include "model/CProjectData.h"

#include <QAbstractSeries>
#include <QChart>
#include <QValueAxis>
#include <algorithm>

namespace {
const QString kMoistureUnit = QStringLiteral("g/h");
const QString kAirFlowUnit = QStringLiteral("m³/h");
const char* const kUnitProperty = "unit";
} // namespace

QString CUnitValueAxes::UnitOf(const QString& name)
{
    // Some moisture curves carry no unit in their name; every moisture load is in g/h. A unit may
    // be followed by a note ("夏季新风量(m^3/h)(稳态计算值)").
    if (name.contains(QStringLiteral("(g/h)")) || name.endsWith(QStringLiteral("湿负荷")))
        return kMoistureUnit;
    if (NamesItsUnit(name))
        return kAirFlowUnit;
    // Room records hold kcal/h in a kcal/h project.
    return CProjectData::Exists() && CProjectData::Current().Unit != 0 ? QStringLiteral("kcal/h")
                                                                       : QStringLiteral("W");
}

bool CUnitValueAxes::NamesItsUnit(const QString& name)
{
    return name.contains(QStringLiteral("(g/h)")) || name.contains(QStringLiteral("(m^3/h)")) ||
           name.contains(QStringLiteral("(m³/h)"));
}

QStringList CUnitValueAxes::UnitsOf(const QStringList& names)
{
    QStringList units;
    for (const QString& name : names)
        if (const QString unit = UnitOf(name); !units.contains(unit))
            units << unit;
    const auto rank = [](const QString& unit) { return unit == kMoistureUnit ? 1 : unit == kAirFlowUnit ? 2 : 0; };
    std::stable_sort(units.begin(), units.end(),
                     [&rank](const QString& a, const QString& b) { return rank(a) < rank(b); });
    return units;
}

QHash<QString, QValueAxis*> CUnitValueAxes::Arrange(QChart& chart, const QStringList& units)
{
    // The chart lays out each side's axes in the order they were added, the first innermost.
    QHash<QString, QValueAxis*> present;
    QStringList right;
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        const QString unit = axis->property(kUnitProperty).toString();
        present.insert(unit, static_cast<QValueAxis*>(axis));
        if (axis->alignment() == Qt::AlignRight && units.indexOf(unit) > 0)
            right << unit;
    }
    // The axes on the right stay as far as they stand in the units' order; the others are made
    // anew outside them, so that the chart reads the same however the units came to be chosen.
    qsizetype keptRight = 0;
    while (keptRight < right.size() && right[keptRight] == units[keptRight + 1])
        ++keptRight;
    QHash<QString, QValueAxis*> axes;
    for (qsizetype i = 0; i < units.size(); ++i) {
        const QString& unit = units[i];
        QValueAxis* axis = present.value(unit);
        if (axis && (i == 0 ? axis->alignment() != Qt::AlignLeft : i > keptRight)) {
            // The chart deletes an axis's drawing only later and hides no more of it than its
            // line; its labels and title, hidden now, never stand beside those of the new axis.
            // The axis itself goes: its old drawing would follow it were it shown again.
            axis->setVisible(false);
            chart.removeAxis(axis);
            delete axis;
            axis = nullptr;
        }
        if (!axis) {
            axis = new QValueAxis(&chart);
            axis->setProperty(kUnitProperty, unit);
            const QString quantity = unit == kMoistureUnit  ? QStringLiteral("湿负荷")
                                     : unit == kAirFlowUnit ? QStringLiteral("风量")
                                                            : QStringLiteral("负荷");
            axis->setTitleText(QStringLiteral("%1(%2)").arg(quantity, unit));
            // Localized labels need a precision: "%d" would show none.
            axis->setLabelFormat(QStringLiteral("%.0f"));
            chart.addAxis(axis, i == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
        axis->setVisible(true);
        axes.insert(unit, axis);
    }
    for (auto it = present.cbegin(); it != present.cend(); ++it)
        if (!axes.contains(it.key()))
            it.value()->setVisible(false);
    return axes;
}

void CUnitValueAxes::Attach(QAbstractSeries& series, QValueAxis& axis)
{
    for (QAbstractAxis* other : series.attachedAxes())
        if (other != &axis && other->orientation() == Qt::Vertical)
            series.detachAxis(other);
    if (!series.attachedAxes().contains(&axis))
        series.attachAxis(&axis);
}
