#pragma once
#include "model/CInvalidValue.h"

#include <QString>
#include <QStringList>
#include <optional>

class CEnvelopeElement;
class CRoom;

// The limits that tie one stored value to another, beside the ranges of single columns
// (CFieldRanges): a room's floor and height, a people density or an outdoor-air supply read in its
// unit, the design wet bulb against the dry bulb, the openings of a wall against the wall. The
// editors, the batch editor, the library import and the run hold values to the same rules.
//
// A refusal is a CInvalidValue without subject, naming the value and why it cannot be; a warning
// (Unusual) names a value that is possible but lies beyond the standards' tables.
class CValueRules
{
public:
    // Where the values are checked: an editor keeps a size of 0, which means "not entered yet";
    // the run refuses it, as it cannot calculate a room without floor.
    enum class EStage
    {
        Editor,
        Run
    };

    // Smallest floor a room is calculated on, m²: a shaft-sized space or less is no room, and
    // the indexes divide by the floor.
    static constexpr double MinRoomArea = 0.5;
    // Lowest room height, m, where the design type reads the room's volume.
    static constexpr double MinRoomHeight = 1.0;

    // The room's floor (entered, or length × width) and, with readsHeight, its height; its people
    // density and outdoor air in their units.
    static std::optional<CInvalidValue> RoomRefusal(const CRoom& room, EStage stage, bool readsHeight);
    // A room use's people density and outdoor air in their units (a use has no floor: a count of
    // persons or a volume per room is held to the column's bounds alone).
    static std::optional<CInvalidValue> UseRefusal(int peopleUnit, double people, int airUnit, double air);
    // The design wet bulb is never above the dry bulb it belongs to.
    static std::optional<CInvalidValue> WeatherRefusal(double dryBulb, double wetBulb);
    // Windows and doors of a wall (or skylights of a roof) are no larger together than it:
    // "<openings>面积之和的值“<sum>”无效，大于<holder>的面积<area>m²".
    static std::optional<CInvalidValue> OpeningsRefusal(const QString& holder, double holderArea, double openingsArea);
    // The area an opening takes of what holds it: its sized area times its quantity.
    static double OpeningArea(const CEnvelopeElement& opening);

    // Possible but unusual: people or outdoor air beyond the standards' tables.
    static QStringList RoomUnusual(const CRoom& room);
    // A summer room warmer than the outdoor design dry bulb (a cool climate) cools nothing through
    // its envelope; a heated room colder than the outdoor heating design temperature is not heated.
    static QStringList RoomAgainstWeather(const CRoom& room, double summerDryBulb, double winterHeatingDryBulb);
};
