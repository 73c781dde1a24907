#pragma once
#include "model/CInvalidValue.h"
#include "model/CRoomOutlines.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class CElementBase;
class CEnvelopeElement;
class CRoom;

// The limits that tie one stored value to another, beside the ranges of single columns
// (CFieldRanges): a room's floor and height, a people density or an outdoor-air supply read in its
// unit, a power per m² of the room's floor and the powers of a room's sources of one kind together,
// the design weather values against one another, the openings of a wall against the wall, an
// envelope element against its room's floor or sides and the room's outside walls together against
// its sides. The editors, the batch editor, the library import and the run hold values to the same
// rules.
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
    // A crowd packed body to body holds about 10 persons per m² of floor.
    static constexpr double MaxPersonsPerArea = 10;

    // The room's floor (entered, or length × width) and, with readsHeight, its height; its people
    // density and outdoor air in their units.
    static std::optional<CInvalidValue> RoomRefusal(const CRoom& room, EStage stage, bool readsHeight);
    // A room use's people density and outdoor air in their units (a use has no floor: a count of
    // persons or a volume per room is held to the column's bounds alone), and its diners per m² with
    // the persons per m² together, as a room holds its diners with its persons.
    static std::optional<CInvalidValue> UseRefusal(int peopleUnit, double people, int airUnit, double air,
                                                   double dinersPerArea);
    // A room use's equipment powers (electric, heating and electronic), each in the unit its column
    // gives (0 W, 1 W per m² of floor), as valueOf reads the columns ("ElectricEquipmentPower",
    // "ElecPowerUnit", ...): per m², counted as the heat a room makes of them (the motors of a new
    // electric equipment element, with their machines in the room, at its efficiency), each and
    // together within CFieldRanges' "EquipmentPerArea", as the room is held (a use has no floor to
    // hold a power in W to).
    static std::optional<CInvalidValue> UsePowersRefusal(const std::function<double(const char* column)>& valueOf);
    // The summer and winter design values tied to one another; NaN where a value is not given.
    struct SDesignWeather
    {
        double SummerDryBulb;
        double SummerWetBulb;
        double SummerDailyMean;
        double WinterHeatingDryBulb;
        double WinterAirConditioningDryBulb;
        double SummerRange; // K, the mean daily range of the summer design day

        // The values found by their weather columns ("SummerAirConditioningDesignDrybulbTemperature",
        // ...), each as valueOf gives it (NaN for a value not given).
        static SDesignWeather FromColumns(const std::function<double(const char* column)>& valueOf);
    };
    // The wet bulb and the day's mean never above the design dry bulb they belong to (a mean above
    // it would make the daily range negative); the winter air-conditioning design temperature, not
    // guaranteed on one day a year, never above the heating one, not guaranteed on five. The design
    // day peaks at the dry bulb 0.52 ranges above its mean (the hourly coefficients of GB 50736,
    // which also derives the range from the two so): a range more than twice or less than half the
    // one the dry bulb and the mean give (and 2 K off it), or a dry bulb and a mean that give a range
    // beyond any place's, is refused.
    static std::optional<CInvalidValue> WeatherRefusal(const SDesignWeather& weather);
    // Possible but unusual: a range more than 0.5 K off the one the dry bulb and the mean give (more
    // than their rounding to 0.1 makes; a dry bulb raised for safety). A single value beyond the
    // usual is CFieldRanges'.
    static QStringList WeatherUnusual(const SDesignWeather& weather);

    // A sloped roof over a room as the walls under it see it: the way it faces, degrees clockwise
    // from north (none where not given), how far it reaches in from its eave and how high it rises
    // over that, m.
    struct SRoofFace
    {
        std::optional<double> Azimuth;
        double Depth = 0;
        double Rise = 0;
    };
    // What a room offers its elements: its floor, m², its height, m, to which a wall's own height is
    // held, and the height its walls may cover, m: up to its storey's (walls measured floor to
    // floor), never beyond twice its own; 0 where not known or not entered yet.
    struct SRoomSpace
    {
        double Floor = 0;
        double Height = 0;
        double WallReach = 0;
        // The room's sides, m, where its size is entered as length and width; 0 where it is entered
        // by its area, which a room of any shape (an L, a corridor) may have.
        double Length = 0;
        double Width = 0;
        // The persons its density gives the room's floor; the diners at its tables are held with them.
        double Persons = 0;
        // Of a room entered by its area and traced from a drawing (CRoomOutlines), with the area it
        // was traced with: the outline's perimeter, m, its corners and its edges; 0 otherwise.
        double OutlinePerimeter = 0;
        int OutlineCorners = 0;
        std::vector<CRoomOutlines::SEdge> OutlineEdges;
        // The most the room's sloped roofs may rise above its walls, m, up to the next 0.1 m: the
        // walls under them (a gable end, a shed's high wall) reach that much higher. 0 without a
        // sloped roof.
        double RoofRise = 0;
        // The sloped roofs that make that rise.
        std::vector<SRoofFace> RoofFaces;
        // Of a room entered by its area and never traced, its roofs and their rise as they stand over
        // a square of its floor, to which its walls are doubted; those above stand over the narrowest
        // room of its floor, to which they are refused. Empty and 0 for any other room.
        double SquareRoofRise = 0;
        std::vector<SRoofFace> SquareRoofFaces;
    };
    // The space of the room that is the element or lies above its tree node, under the room's
    // active roofs as its tree node holds them; zeros without one.
    static SRoomSpace SpaceOf(const CElementBase& element);
    // The space under the sloped roofs among the elements (RoofRise): each roof rising its own depth
    // times the tangent of its slope (entered by its sizes, its longer side's plan; by its area, its
    // plan over the room's narrowest breadth; never beyond the longest line of the plan), those
    // facing one way stacked (a mansard), those facing apart meeting (a gable), no higher than a
    // room can be; of a room entered by its area and never traced, also over a square of its floor
    // (SquareRoofRise).
    static SRoomSpace UnderRoofs(SRoomSpace room, const std::vector<const CElementBase*>& elements);
    // An internal load's heat per m² of floor, entered so or for the element over its room's floor,
    // as the run makes heat of it (a motor's power over its efficiency, a ballast in the room, a
    // fuel's vapour, a water surface's evaporation as CWaterSurfaceHeat counts it), within
    // CFieldRanges' "EquipmentPerArea" ("LightingPerArea" for lamps, "PowerPerArea" for the other
    // loads); a motor's efficiency, where its location reads it, not below what motors have; diners
    // with the room's persons no more than a crowd on the floor and a water surface no larger than
    // the floor. An envelope
    // element no larger than its room can hold: a wall no higher than twice the room (its storey
    // aside) and the rise of the room's sloped roofs above it (RoofRise: a gable end), no longer than the walls round the room and, facing one way, than the room's longest
    // side (a wall entered by its area at least that area over twice the room's height long), no
    // larger than the walls round it up to their reach and that rise; each side taken up to 2 m longer
    // (walls are measured to their outer faces, and thick ones at a corner add their thickness at
    // each end). The walls round a room entered by its area are those of the outline traced for it,
    // a wall no longer than the outline's edges can take it turned along one of them; untraced,
    // those of a strip 0.5 m wide, the narrowest room (a corridor may be entered so), facing one way
    // its long side. A slab or a roof's plan no larger than 1.5 times the floor, or than the floor
    // to the outer faces of walls 0.5 m thick, which a small room's slab reaches; of a room entered
    // by its area, twice the floor; a roof sloping less than 90° (a roof at 90° is a wall) and
    // rising over the room, its side view over the room's breadth across its facing (of no facing
    // given, over the longest line of the plan), no higher than a room can be; a glass roof, and the
    // skylights of a roof, no steeper than 60° (the run gives them the sun of a horizontal surface:
    // steeper, they are a curtain wall and the windows of a wall). An outside or curtain wall facing "0-水平" lies flat: it is held as
    // a slab is, and entered by its sizes it lies within the room's plan, its sides 2 m longer.
    // What needs the room is held to it only where the room's size is entered.
    static std::optional<CInvalidValue> ElementRefusal(const CElementBase& element, const SRoomSpace& room);
    // The elements of one room together (openings and inactive elements are the caller's to leave
    // out): the heat of its equipment (heating, electric and electronic equipment, fuel burnt, water
    // evaporating), of its lamps, and the gains and the losses of its other loads, each kind per m²
    // of floor within the bound of ElementRefusal; its diners together with its persons and its
    // water surfaces as each is held; its outside and curtain walls seen from every way no longer
    // than the room's sides are across it (CWallFacings: the length and width turned along one of
    // the walls, or the traced outline's edges; a room of no known shape its longest side each
    // way), its outside walls (curtain, gap and basement walls included, horizontal ones not) no
    // larger together than its sides (as ElementRefusal takes them), each under the rise of its
    // sloped roofs; the flat parts above it (the plans of its roofs, its ceilings and attics, its
    // horizontal walls) together, and those below it together, no larger than a slab of it; its roofs
    // of 60° and more, which rise above its walls as walls stand round it, no higher than a room can
    // be: seen from any way, those facing it and those facing away from it side by side over the
    // room's breadth across it (its sides or outline's edges, turned along one of the roofs, each
    // 2 m longer); those whose facing is not given side by side over the longest line of its plan;
    // all of them over half the way round it.
    static std::optional<CInvalidValue> RoomElementsRefusal(const std::vector<const CElementBase*>& elements,
                                                            const SRoomSpace& room);
    // Possible but unusual: a wall higher than its room (and the rise of its roofs), or entered by its area larger than a wall
    // as high as the room holds along its side (a wall so entered is refused only beyond twice the
    // room's height, as one entered by its sizes); a wall facing across every faced sloped roof (a
    // gable end) beyond the roofs' section over it; in a room entered by its area and not traced, a
    // wall its floor as a square, under its roofs as they stand over the square, would not hold.
    static QStringList ElementUnusual(const CElementBase& element, const SRoomSpace& room);
    // Possible but unusual: a kind of heat of the room above the usual per m² of floor (equipment
    // above 100 W/m²), the value named; its outside walls seen from one way longer than the room's
    // side only where those entered by their area are as high as the room; its walls
    // together (inside walls too) larger than its sides (an untraced room entered by its area taken
    // as a square, its outside walls also as ElementUnusual takes them).
    static QStringList RoomElementsUnusual(const std::vector<const CElementBase*>& elements, const SRoomSpace& room);
    // Windows and doors of a wall (or skylights of a roof) are no larger together than it:
    // "<openings>面积之和的值“<sum>”无效，大于<holder>的面积<area>m²".
    static std::optional<CInvalidValue> OpeningsRefusal(const QString& holder, double holderArea, double openingsArea);
    // The area an opening takes of what holds it: its sized area times its quantity.
    static double OpeningArea(const CEnvelopeElement& opening);

    // Possible but unusual: people or outdoor air beyond the standards' tables, a room higher than
    // its storey (a hall through several storeys is one).
    static QStringList RoomUnusual(const CRoom& room);
    // A summer room warmer than the outdoor design dry bulb (a cool climate) cools nothing through
    // its envelope; a heated room colder than the outdoor heating design temperature is not heated.
    static QStringList RoomAgainstWeather(const CRoom& room, double summerDryBulb, double winterHeatingDryBulb);
};
