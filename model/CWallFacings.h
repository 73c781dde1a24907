#pragma once
#include <optional>
#include <vector>

// Walls by the way they face, against the sides of the room they stand round (its length and
// width, or the edges of the outline traced for it). Seen from one way, the walls facing within a
// right angle of it cover at most the room's breadth across it: each counts its length times the
// cosine of the angle between, so a facing split by a hair of angle adds up as one. A convex room
// of those sides holds its walls so seen from every way at once (the walls' and the sides'
// projections are the support functions of two convex figures, the one inside the other), the
// room turned so that one of its walls lies along one of its sides.
class CWallFacings
{
public:
    struct SRun
    {
        double Azimuth; // degrees clockwise from north, of the outer face
        double Length;  // m
    };

    // The walls seen from the azimuth: Σ length × cos(angle between) over the walls facing within a
    // right angle of it.
    static double Across(const std::vector<SRun>& runs, double azimuth);

    // The way the walls stand out of the sides, in the turn of the sides that leaves them least
    // beyond: the walls' azimuth, their projection, and the sides' azimuth and projection.
    struct SMisfit
    {
        double WallAzimuth;
        double Walls;
        double SideAzimuth;
        double Sides;
    };
    // None where in some turn of the sides (one of the walls along one of the sides) every way sees
    // no more walls than sides.
    static std::optional<SMisfit> Misfit(const std::vector<SRun>& walls, const std::vector<SRun>& sides);
};
