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
    QHash<QString, QValueAxis*> axes;
    QStringList present;
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        present << axis->property(kUnitProperty).toString();
        axes.insert(present.back(), static_cast<QValueAxis*>(axis));
    }
    if (present == units)
        return axes;
    axes.clear();
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        for (QAbstractSeries* series : chart.series())
            if (series->attachedAxes().contains(axis))
                series->detachAxis(axis);
        chart.removeAxis(axis);
        delete axis;
    }
    for (const QString& unit : units) {
        auto* axis = new QValueAxis(&chart);
        axis->setProperty(kUnitProperty, unit);
        const QString quantity = unit == kMoistureUnit  ? QStringLiteral("湿负荷")
                                 : unit == kAirFlowUnit ? QStringLiteral("风量")
                                                        : QStringLiteral("负荷");
        axis->setTitleText(QStringLiteral("%1(%2)").arg(quantity, unit));
        // Localized labels need a precision: "%d" would show none.
        axis->setLabelFormat(QStringLiteral("%.0f"));
        chart.addAxis(axis, axes.isEmpty() ? Qt::AlignLeft : Qt::AlignRight);
        axes.insert(unit, axis);
    }
    return axes;
}
