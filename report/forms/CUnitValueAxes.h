#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class QAbstractSeries;
class QChart;
class QValueAxis;

// The value axes of a load chart, one per unit of its curves, so that heat, moisture and air flow
// are each read against a scale of their own: the first unit on the left, the others on the
// right, each axis titled with its quantity and unit ("负荷(W)", "湿负荷(g/h)", "风量(m³/h)").
class CUnitValueAxes
{
public:
    // The unit of a curve by its name: "g/h" for moisture ("…(g/h)", "…湿负荷"), "m³/h" for air
    // flows ("…(m^3/h)", also with a note after it), else the heat unit of the project ("W", or
    // "kcal/h").
    static QString UnitOf(const QString& name);
    // Whether the name carries its unit ("…(g/h)", "…(m^3/h)…"); a heat load's never does.
    static bool NamesItsUnit(const QString& name);
    // The distinct units of the names: heat first, then moisture, then air flow.
    static QStringList UnitsOf(const QStringList& names);
    // Shows the chart's value axes of the units in that order and returns the axis of each; the
    // axes of other units are hidden. The chart keeps one axis per unit for its life, made when
    // the unit is first asked for, so that its series stay attached to it; an axis that has to
    // change sides is made anew, and its series are left to be attached to the new one.
    static QHash<QString, QValueAxis*> Arrange(QChart& chart, const QStringList& units);
    // Puts the series on that value axis alone: a series on two would tie their ranges together.
    static void Attach(QAbstractSeries& series, QValueAxis& axis);
};
