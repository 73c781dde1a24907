#pragma once
#include <QStringList>
#include <optional>
#include <utility>

class CBuilding;

// Turning a building clockwise. Its outside walls, glass curtain walls, glass roofs and roofs that
// sit directly in one of its rooms face a new azimuth, 45 x octant + Direction_Angle degrees
// clockwise from north, the octant counted from north (octant 0) and the direction codes those of
// the envelope pages (1 south ... 8 south-east). Horizontal elements (direction 0) stay as they are;
// one whose direction or angle is not given (NULL) is skipped and named.
// Angles are kept as given, fractions too, to a millionth of a degree (what turning in binary
// fractions adds beyond that is not the user's).
class CBuildingRotation
{
public:
    struct SFacing
    {
        int Direction; // 1..8
        double Angle;  // 0 to below 45
    };
    // The azimuth a facing points to, degrees clockwise from north: 45 x octant + angle; none for a
    // direction outside 1..8 or an angle that is not a number.
    static std::optional<double> Azimuth(int direction, double angle);
    // The direction (1..8) and the angle within its octant of an azimuth, any number of degrees.
    static std::pair<int, double> FacingOfAzimuth(double azimuth);
    // The facing after turning by turn degrees; none for a direction outside 1..8, an angle that
    // is negative or not a number, or a turn that is not a number.
    static std::optional<SFacing> Turn(int direction, double angle, double turn);
    // The building's own angle after turning: 0 to below 360 (a stored angle that is not a number
    // counts as 0).
    static double TurnedBuildingAngle(double angle, double turn);

    struct SResult
    {
        int Turned = 0;
        // Tree paths (captions joined with "~") of the elements left as they were because their
        // stored direction or angle has no place in the turn.
        QStringList Skipped;
    };
    // Turns the building's elements and its own angle in one transaction (nested in an enclosing
    // one): the rows first; once committed the building object takes the new angle and the loaded
    // element objects below it are given back, so they are read anew. A turn of zero or below, or
    // not a number, raises "禁止输入负数或为零"; a failing statement raises the query messages of
    // TDM_Project; nothing is changed then, neither a row nor an object. A building without tree
    // node (a template of a bulk dialog) is not turned.
    static SResult Rotate(CBuilding& building, double turn);
};
