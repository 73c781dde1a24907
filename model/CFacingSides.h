#pragma once
#include <QString>
#include <optional>
#include <vector>

// The sides of a room that the facings of its elements stand for, facings as azimuths in degrees
// clockwise from north (any number of turns), none for a horizontal element.
//
// A side is a group of facings that all lie within SideSpan degrees of one another, none turning
// SideSpan degrees or more from the next (such a turn is a corner; it is taken from the farthest
// facing one way with the one to the farthest one way with the next, so that a facade in pieces
// meets the next at its corner however its pieces round), and the sides are as few as
// such groups can be: a straight side traced in pieces, a splay, a bay or a curve of up to SideSpan
// degrees is one side however finely it was traced; two facades meeting at a corner of a hexagonal
// plan, SideSpan degrees apart, and the faces of a rectangular room, 90 degrees apart, are always
// apart; a quarter round from one face to the next is two sides, each half within the span with room
// to spare, and so is any curve up to twice the span. The grouping depends only on the set of
// facings, not on the order they are listed in. Horizontal elements are one side of their own.
class CFacingSides
{
public:
    // The widest turn between two facings of one side, the turn at a corner beside them less.
    static constexpr double SideSpan = 60;
    // Facings closer than this are one way: typed or turned facings round, are cut to whole
    // degrees, or are written across a direction code's edge (南 +0° and 东南 +44.8°).
    static constexpr double OneWay = 2;
    // The distinct facings of one side, clockwise from its first (0 to 360°); {none} for the
    // horizontal side.
    using Side = std::vector<std::optional<double>>;

    // Whether two facings are one way (OneWay).
    static bool Same(double a, double b);
    // The sides, in compass order of their first facings from north, the horizontal last.
    static std::vector<Side> Of(const std::vector<std::optional<double>>& facings);
    // "南", "东南偏44.8°", "水平" (the angle to six decimals at most, its trailing zeros left off).
    static QString Name(const std::optional<double>& facing);
    // A facing as typed on the envelope pages, by its direction code (0 horizontal, 1 south …
    // 8 south-east) and the angle beside it: "东南偏28°" for 8-东南 and 28, "水平" for 0 whatever
    // its angle; empty for a code outside 0..8.
    static QString Name(int direction, double angle);
    // A side by its first and last facings clockwise: "南", "东南偏44.8°～南偏12°".
    static QString Name(const Side& side);
    // The rule by which facings make a side, for the reader of a count:
    // "朝向彼此相差不超过60°且相邻朝向相差小于60°的算一面".
    static QString Rule();
};
