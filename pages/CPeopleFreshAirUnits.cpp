/*
 * Converts between what the page's boxes say and two plain figures, the number of people and the
 * air volume in m^3/h. To change a unit, the caller first works out the figure with the old unit,
 * then asks for the text in the new one. Supply per person depends on the people count, so the
 * density members must be filled before it is converted.
 */
#include "pages/CPeopleFreshAirUnits.h"

#include "model/NameTables.h"

#include <cmath>

namespace {
QString Trimmed(double value)
{
    return FormatFloatTrimmed(QStringLiteral("0.000"), value);
}

QString Quotient(double numerator, double denominator)
{
    return denominator != 0 ? Trimmed(numerator / denominator) : QStringLiteral("0");
}
} // namespace

double CPeopleFreshAirUnits::PeopleCount(int densityUnit) const
{
    switch (densityUnit) {
    case 0:
        return Area * Density;
    case 1:
        // 100 m^2 at 4 m^2 per person gives 25 people.
        return Density != 0 ? Area / Density : 0;
    case 2:
        return DensityText;
    default:
        return 0;
    }
}

double CPeopleFreshAirUnits::FreshAirVolume(int supplyUnit, int densityUnit) const
{
    switch (supplyUnit) {
    case 0:
        // With 50 m^2 and 0.1 people per m^2, a supply of 30 per person gives 30 * 5 = 150 m^3/h.
        return Supply * PeopleCount(densityUnit);
    case 1:
        return Supply * Area;
    case 2:
        return Supply;
    case 3:
        return Supply * Area * Height;
    default:
        return -1;
    }
}

QString CPeopleFreshAirUnits::DensityTextFor(int densityUnit, double people) const
{
    switch (densityUnit) {
    case 0:
        return Quotient(people, Area);
    case 1:
        return Quotient(Area, people);
    case 2: {
        // Raising the count to 1 keeps the truncation below from turning 0.4 people into none; 2.7
        // becomes 2.
        if (people > 0 && people < 1)
            people = 1;
        const double whole = std::trunc(people);
        // An infinite or undefined count is written as "0".
        return std::isfinite(whole) && whole != 0 ? QString::number(whole, 'f', 0) : QStringLiteral("0");
    }
    default:
        return {};
    }
}

QString CPeopleFreshAirUnits::SupplyTextFor(int supplyUnit, double volume, int densityUnit) const
{
    switch (supplyUnit) {
    case 0:
        return Quotient(volume, PeopleCount(densityUnit));
    case 1:
        return Quotient(volume, Area);
    case 2:
        return Trimmed(volume);
    case 3:
        // 150 m^3/h in a room of 50 m^2 and 3 m height is 150 / 150 = 1 change per hour.
        return Quotient(volume, Area * Height);
    default:
        return {};
    }
}

QString CPeopleFreshAirUnits::FreshAirCaption(double volume)
{
    return QStringLiteral("新风量(m^3/h):") + QString::number(volume, 'f', 2);
}
