#pragma once
#include <QString>

// The number of people and the fresh-air volume of a room as its page shows them, and the same
// figures re-expressed when the user picks another unit, so that a unit change keeps the people
// and the air and only changes how they are written.
//
// People density units: 0 "人/m^2", 1 "m^2/人", 2 "人". Fresh-air supply units: 0 "m^3/p.h",
// 1 "m^3/h.m^2", 2 "m^3/h", 3 "次/h". A division by a zero area, count or volume gives "0"; the
// converted texts keep at most three decimals without trailing zeros.
class CPeopleFreshAirUnits
{
public:
    double Area = 0;        // m^2, the area box read as a number
    double Height = 0;      // m
    double Density = 0;     // the density box as a typed number
    double DensityText = 0; // the density box's text read as a number (the "人" unit reads this)
    double Supply = 0;      // the supply box's text read as a number

    // Number of people for the density unit; 0 for a unit outside 0..2.
    double PeopleCount(int densityUnit) const;
    // m^3/h for the supply unit, the people counted in the density unit; -1 for a unit outside 0..3.
    double FreshAirVolume(int supplyUnit, int densityUnit) const;

    // The density text that states the people in the unit: in "人" a whole number, at least one
    // person when there is any fraction of one. Empty for an unknown unit.
    QString DensityTextFor(int densityUnit, double people) const;
    // The supply text that states the volume (m^3/h) in the unit, the people counted in the density
    // unit. Empty for an unknown unit.
    QString SupplyTextFor(int supplyUnit, double volume, int densityUnit) const;

    // "新风量(m^3/h):" with the volume in two decimals.
    static QString FreshAirCaption(double volume);
};
