#pragma once
#include <QString>
#include <optional>
#include <vector>

// The sides of a room that the facings of its elements stand for, facings as azimuths in degrees
// clockwise from north (any number of turns), none for a horizontal element. Facings less than
// Apart degrees from the next round the compass are one side: the pieces of one straight side of a
// traced plan come out a whole degree apart where their angles round either way, and one way may be
// typed in two direction codes across their edge (南 +0° and 东南 +44.8°). Sides stand much further
// apart than that, so a run of facings so close is one side however long it is. Horizontal
// elements are one side of their own.
class CFacingSides
{
public:
    static constexpr double Apart = 2;
    // The distinct facings of one side, in compass order from north (0 to 360°); {none} for the
    // horizontal side.
    using Side = std::vector<std::optional<double>>;

    // Whether two facings are one side.
    static bool Same(double a, double b);
    // The sides, in compass order from north, the horizontal last.
    static std::vector<Side> Of(const std::vector<std::optional<double>>& facings);
    // "南", "东南偏44.8°", "水平" (the angle to six decimals at most, its trailing zeros left off).
    static QString Name(const std::optional<double>& facing);
    // A side by its facings: "南/东南偏44.8°".
    static QString Name(const Side& side);
};
