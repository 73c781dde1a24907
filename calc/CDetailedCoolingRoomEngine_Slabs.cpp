// Detailed air-conditioning loads of floor slabs, floors, attics, glass roofs, ground slabs, basement
// walls, projection floors, gap walls, inside walls with their openings and roofs with their
// skylights.
#include "calc/ACEnvelopeArgs.h"
#include "calc/ArraySums.h"
#include "calc/CCalcLibraryBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/CConductionResponses.h"
#include "calc/CDetailedCoolingRoomEngine.h"
#include "library/CLibraryRecords.h"
#include "model/CBasementWall.h"
#include "model/CBlindStorey.h"
#include "model/CCeiling.h"
#include "model/CFloor.h"
#include "model/CGapWall.h"
#include "model/CGlassRoof.h"
#include "model/CGround.h"
#include "model/CInsideDoor.h"
#include "model/CInsideWall.h"
#include "model/CInsideWindow.h"
#include "model/CProjectionFloor.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CSkyWindow.h"

#include <cmath>

using namespace ACEnvelope;

namespace {

// Library kind codes of the constructions.
constexpr int kInsideWallKind = 1;
// The kind code and the record type in RecordOf's template argument are given separately, so the
// calls themselves do not tie them together. Whoever adds or changes a kind has to keep the code,
// the CLIB type and the element class in step by hand.
constexpr int kCeilingKind = 2;
constexpr int kFloorKind = 3;
constexpr int kRoofKind = 4;
constexpr int kBlindStoreyKind = 5;
constexpr int kGlassRoofKind = 9;
constexpr int kInsideWindowKind = 10;
constexpr int kInsideDoorKind = 11;
constexpr int kSkyWindowKind = 12;
constexpr int kGroundKind = 13;
constexpr int kProjectionFloorKind = 14;
constexpr int kGapWallKind = 15;
constexpr int kBasementWallKind = 19;

// Result arrays of these passes.
enum : int
{
    // The values are row indices into result.Hourly, so they are part of the layout of the result
    // and cannot be renumbered here alone. The load rows come in pairs, the cooling row on an even
    // number and its heating row on the next one, as 52 and 53.
    InsideWallWithOpeningsCool = 52,
    InsideWallWithOpeningsHeat = 53,
    InsideWindowCool = 62,
    InsideWindowHeat = 63,
    InsideDoorCool = 64,
    InsideDoorHeat = 65,
    // The rows with "With" in their name are totals over a whole assembly: this pair collects the
    // opaque roof and its skylights, as the pair at 52 and 53 collects the inside wall, its doors
    // and its windows. Adding them to the rows of their parts would count those loads twice.
    RoofWithSkylightsCool = 66,
    RoofWithSkylightsHeat = 67,
    // The skylight pair holds conduction plus solar gain; the two pairs that follow hold the same
    // load split into those shares.
    SkylightCool = 68,
    SkylightHeat = 69,
    SkylightConductionCool = 70,
    SkylightConductionHeat = 71,
    SkylightSolarCool = 72,
    SkylightSolarHeat = 73,
    CeilingCool = 74,
    CeilingHeat = 75,
    GlassRoofCool = 76,
    GlassRoofHeat = 77,
    FloorCool = 78,
    FloorHeat = 79,
    ProjectionFloorCool = 80,
    ProjectionFloorHeat = 81,
    BlindStoreyCool = 82,
    BlindStoreyHeat = 83,
    InsideWallCool = 86,
    InsideWallHeat = 87,
    RoofCool = 88,
    RoofHeat = 89,
    GapWallCool = 92,
    GapWallHeat = 93,
    // The solar pair runs the other way round from the load pairs, with winter on the even number
    // and summer on the odd one. Stepping from a cooling row to its heating row by adding one does
    // not work here. Glass roofs and skylights both add to these rows.
    WinterSolar = 94,
    SummerSolar = 95,
    GlassRoofConductionCool = 98,
    GlassRoofConductionHeat = 99,
    GlassRoofSolarCool = 100,
    GlassRoofSolarHeat = 101,
    GroundCool = 102,
    GroundHeat = 103,
    BasementWallCool = 104,
    BasementWallHeat = 105,
};

// Used for turning a roof's obliquity from degrees into radians.
constexpr double kPi = 3.1415926;

// Summer and winter values of a layered construction.
struct SLayered
{
    // Indexed by ACSeason. The initialisers below put the summer value first, so they rely on
    // Summer being 0 and Winter being 1.
    float K[2];
    // One decrement serves both seasons, unlike K and Kesi.
    float Beta;
    float Kesi[2];
};

// Takes all values straight from the library record, narrowed to the floats the calculation
// functions work with. It serves the elements that border on another room, that is slabs, floors
// and inside walls; elements exposed to the outdoor wave go through ExposedOf instead.
SLayered LayeredOf(const CLIB_LayeredConstruction& record)
{
    return {{static_cast<float>(record.K_S), static_cast<float>(record.K_W)},
            static_cast<float>(record.Beta),
            {static_cast<float>(record.Kesi_S), static_cast<float>(record.Kesi_W)}};
}

// An element exposed to the outdoor wave: the record's K with the decrement and lag of its
// construction's response (CConductionResponses).
SLayered ExposedOf(CCalculate_Manager& manager, int id, const CLIB_LayeredConstruction& record)
{
    // Only the decrement and the two lags come from the response. K still comes from the record,
    // so both sources have to describe the same construction, which is why the id and the record
    // are passed together.
    const CConductionResponses::SResponse r = manager.ConductionResponses().Of(id, record);
    return {{static_cast<float>(record.K_S), static_cast<float>(record.K_W)}, r.Beta, {r.Lag[0], r.Lag[1]}};
}

// Conduction of a glass roof or skylight (no orientation correction).
void GlazingConduction(CCalcLibraryBase& library, const ACDesignConditions& c, ACSeason s, int32_t roomType,
                       double k, double area, float* out)
{
    // Both argument blocks are built for the same season. Mixing a summer block with a winter tail
    // would compile just as well, since the blocks are unpacked into plain values in the call.
    const OuterBlock o = Outer(c, s);
    const OutdoorTail t = Tail(c, s);
    library.GetCL_OutEnclose_Window(o.Latitude, o.Twg, o.Twk, o.TwgDay, o.Peak, o.SummerRoom, o.Room,
                                    roomType, static_cast<float>(k), static_cast<float>(area),
                                    c.SteadyFlag(s), out, t.Height, t.Elevation, t.WinterWind, t.SummerWind,
                                    t.Month);
}

// Solar gain through a glass roof or skylight.
void GlazingSolar(CCalcLibraryBase& library, const ACDesignConditions& c, const RoomCalcContext& context,
                  ACSeason s, int32_t roomType, int32_t direction, double directionAngle, double k,
                  double solarFactor, double area, float* out)
{
    // The season reaches the library through the steady flag, the winter flag and the month, and
    // all three have to come from the same s. The solar factor passed in already includes the
    // element's shading.
    library.GetCL_SkyWindow_Solar_Angle(
        c.Latitude, c.Longitude, c.SummerDryBulb, roomType, direction, static_cast<float>(k),
        static_cast<float>(solarFactor), static_cast<float>(area), c.SteadyFlag(s),
        ACDesignConditions::WinterFlag(s), context.WinterGainFactor, ACDesignConditions::Month(s), SolarDay,
        c.GroundGrade, c.TimeZone, out, directionAngle);
}

// An attic or roof for one season.
void RoofCall(CCalcLibraryBase& library, const ACDesignConditions& c, ACSeason s, const SLayered& layers,
              double area, int32_t color, float* out)
{
    // K and Kesi are picked by season from the layers, while Beta is common to both. The area is
    // used as given, so a caller that needs a projected area has to reduce it beforehand, as the
    // roof pass does.
    const OuterBlock o = Outer(c, s);
    const OutdoorTail t = Tail(c, s);
    // The season is set on the library object by a call of its own and not as an argument of the
    // roof function. It therefore has to precede the calculation each time, otherwise the roof
    // would be calculated under whatever season was set last.
    library.SetStepSeason(ACDesignConditions::WinterFlag(s));
    library.GetCL_OutEnclose_Roof(o.Latitude, o.Twg, o.Twk, o.TwgDay, o.Peak, o.SummerRoom, o.Room,
                                  layers.K[s], layers.Beta, layers.Kesi[s], static_cast<float>(area), color,
                                  c.SteadyFlag(s), out, t.Height, t.Elevation, t.WinterWind, t.SummerWind,
                                  t.Month);
}

} // namespace

namespace {

// Floor slabs and floors: the same function and columns, their own arrays. The winter side is
// calculated only when the element counts winter heat transfer.
template <typename TRecord>
void CalculateAdjacentSlabs(CCalculate_Manager& manager, RoomCalcContext& context,
                            const ACDesignConditions& c, CCalculate_Room& room,
                            CCalculate_Result_IsACLoadCalculation& result, int listKind, int libraryKind,
                            int coolArray, int heatArray)
{
    // The slab helper works element by element: read the slab and its record, settle the area,
    // calculate each season against the room beyond, apply the season factors and add the pair to
    // the result. Nothing is carried over from one slab to the next except what has been added to
    // the rows.
    CCalcLibraryBase& library = manager.CalcLibrary();
    for (const auto& entry : room.Elements(listKind)) {
        // Cleared for every slab, so that a season skipped below adds zeros and not the load of
        // the slab before.
        float out[2][Hours]{};
        const CAdjacentRoomSlab& slab = StartElement<CAdjacentRoomSlab>(manager, *entry);
        const auto* record = RecordOf<TRecord>(manager, libraryKind, *entry, slab.material_id);
        // A slab without a library record has no K to calculate with and is left out; the
        // remaining slabs of the room are still processed.
        if (!record)
            continue;
        const SLayered layers = LayeredOf(*record);
        const double area = CCalculate_Manager::ACElementArea(context, slab.IsLWInputArea, slab.Length,
                                                              slab.Width, slab.Area);
        for (const ACSeason s : {Summer, Winter}) {
            // Skipping leaves out[Winter] at zero. The slab still goes through AddACSeasonPair
            // below, with a winter side that contributes nothing.
            if (s == Winter && slab.bWinter_Heat_Transfer == 0)
                continue;
            const InnerBlock i = Inner(c, s);
            // The state beyond the slab depends on the season, so it is asked for inside the loop.
            // The element path is handed over as a callable and is therefore put together only if
            // Cooling calls it.
            const auto beyond = manager.AdjacentRooms().Cooling(slab, *context.Room, s == Summer,
                                                                [&] { return manager.ElementPath(slab); });
            // The answer about the room beyond enters in two places, the status before the steady
            // flag and the temperature difference after the output array. The slab's own
            // coefficient comes last.
            library.GetCL_InEnclose_Floor_v2005(
                i.Latitude, i.Twg, i.Mean, i.Twk, i.TwgDay, i.Peak, i.SummerRoom, i.Room, layers.K[s],
                layers.Beta, layers.Kesi[s], static_cast<float>(area), beyond.Status, c.SteadyFlag(s), out[s],
                beyond.Delta, static_cast<float>(slab.Coefficient_Value));
            // The factors have to be applied before the values are added to the room's rows. Once
            // added, a slab's share can no longer be told from that of the others.
            CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, out[s]);
        }
        CDetailedCoolingRoomEngine::AddACSeasonPair(context, result.Hourly[coolArray], out[Summer],
                                                    result.Hourly[heatArray], out[Winter]);
    }
}

// Ground slabs and basement walls: a constant load against the ground-side temperature.
template <typename TElement, typename TRecord>
void CalculateGroundContacts(CCalculate_Manager& manager, RoomCalcContext& context,
                             const ACDesignConditions& c, CCalculate_Room& room,
                             CCalculate_Result_IsACLoadCalculation& result, int listKind, int libraryKind,
                             bool mixWithOutdoor, int coolArray, int heatArray)
{
    // Follows the same steps as the slab helper, but looks up no room beyond: the other side is
    // described by a single temperature per season.
    CCalcLibraryBase& library = manager.CalcLibrary();
    for (const auto& entry : room.Elements(listKind)) {
        float out[2][Hours]{};
        const TElement& element = StartElement<TElement>(manager, *entry);
        const auto* record = RecordOf<TRecord>(manager, libraryKind, *entry, element.material_id);
        if (!record)
            continue;
        const double area = CCalculate_Manager::ACElementArea(context, element.IsLWInputArea, element.Length,
                                                              element.Width, element.Area);
        for (const ACSeason s : {Summer, Winter}) {
            // With a ground temperature of 18 and an outdoor temperature of 34, a ground slab is
            // calculated against (18 + 34) * 0.5 = 26 and a basement wall against 18. The outdoor
            // value has no effect when mixWithOutdoor is false.
            const float outdoor = s == Summer ? c.SummerDryBulb : c.WinterDryBulb;
            // A ground slab sees the mean of the ground and the outdoor air; a basement wall the ground.
            const float groundSide =
                mixWithOutdoor ? (c.GroundTemperature[s] + outdoor) * 0.5f : c.GroundTemperature[s];
            // K is the only property taken from the construction. There is no decrement and no
            // lag, because no daily wave is followed through the element.
            const float k = static_cast<float>(s == Summer ? record->K_S : record->K_W);
            // One flag selects both the ground-side temperature above and the library function
            // here, so the two cannot get out of step.
            if (mixWithOutdoor)
                library.GetCL_Ground(c.RoomTemperature[s], groundSide, k, static_cast<float>(area),
                                     ACDesignConditions::Month(s), out[s]);
            else
                library.GetCL_BasementWall(c.RoomTemperature[s], groundSide, k, static_cast<float>(area),
                                           ACDesignConditions::Month(s), out[s]);
            // Applied to either branch alike, and before the values join the room's rows.
            CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, out[s]);
        }
        CDetailedCoolingRoomEngine::AddACSeasonPair(context, result.Hourly[coolArray], out[Summer],
                                                    result.Hourly[heatArray], out[Winter]);
    }
}

} // namespace

// Differs from CalculateACFloors only in the arguments it hands to the shared slab helper. The
// record type, type code, library kind and two result rows must all belong to the same kind of
// element.
void CDetailedCoolingRoomEngine::CalculateACCeilings(RoomCalcContext& context,
                                                     const ACDesignConditions& conditions,
                                                     CCalculate_Room& room,
                                                     CCalculate_Result_IsACLoadCalculation& result)
{
    CalculateAdjacentSlabs<CLIB_Ceiling>(m_manager, context, conditions, room, result, CCeiling::TypeCode,
                                         kCeilingKind, CeilingCool, CeilingHeat);
}

// A change to the way floors are calculated belongs in the shared helper and then affects the
// floor slabs of CalculateACCeilings as well.
void CDetailedCoolingRoomEngine::CalculateACFloors(RoomCalcContext& context,
                                                   const ACDesignConditions& conditions,
                                                   CCalculate_Room& room,
                                                   CCalculate_Result_IsACLoadCalculation& result)
{
    CalculateAdjacentSlabs<CLIB_Floor>(m_manager, context, conditions, room, result, CFloor::TypeCode,
                                       kFloorKind, FloorCool, FloorHeat);
}

// Treats an attic as a roof: it uses the response-based layers and the same RoofCall as
// CalculateACRoofs, without openings and without projecting the area. Winter is calculated for
// every attic that has a record, as no winter switch of the element is consulted.
void CDetailedCoolingRoomEngine::CalculateACBlindStoreys(RoomCalcContext& context,
                                                         const ACDesignConditions& conditions,
                                                         CCalculate_Room& room,
                                                         CCalculate_Result_IsACLoadCalculation& result)
{
    CCalcLibraryBase& library = m_manager.CalcLibrary();
    for (const auto& entry : room.Elements(CBlindStorey::TypeCode)) {
        float out[2][Hours]{};
        const CBlindStorey& attic = StartElement<CBlindStorey>(m_manager, *entry);
        const auto* record =
            RecordOf<CLIB_BlindStorey>(m_manager, kBlindStoreyKind, *entry, attic.material_id);
        if (!record)
            continue;
        // The decrement and lag follow from the construction's response and not from the Beta and
        // Kesi of the record, because the attic is exposed to the outdoor wave.
        const SLayered layers = ExposedOf(m_manager, attic.material_id, *record);
        const double area = CCalculate_Manager::ACElementArea(context, attic.IsLWInputArea, attic.Length,
                                                              attic.Width, attic.Area);
        for (const ACSeason s : {Summer, Winter}) {
            // RoofCall sets the library's season itself, so the summer and winter calls may follow
            // each other directly.
            RoofCall(library, conditions, s, layers, area, attic.Color, out[s]);
            CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, out[s]);
        }
        AddACSeasonPair(context, result.Hourly[BlindStoreyCool], out[Summer], result.Hourly[BlindStoreyHeat],
                        out[Winter]);
    }
}

// Calculates conduction and solar gain into separate arrays and joins them only at the end,
// because the result keeps the total as well as both shares. The season switches of the context
// decide which rows are written.
void CDetailedCoolingRoomEngine::CalculateACGlassRoofs(RoomCalcContext& context,
                                                       const ACDesignConditions& conditions,
                                                       CCalculate_Room& room,
                                                       CCalculate_Result_IsACLoadCalculation& result)
{
    CCalcLibraryBase& library = m_manager.CalcLibrary();
    const int32_t roomType = context.Room->RoomType;
    float(*r)[Hours] = result.Hourly;
    for (const auto& entry : room.Elements(CGlassRoof::TypeCode)) {
        // All four arrays start at zero for each glass roof. The summer solar array stays that way
        // when the room has no summer cooling, since its calculation is then skipped.
        float cond[2][Hours]{}, sol[2][Hours]{};
        float both[Hours];
        const CGlassRoof& glassRoof = StartElement<CGlassRoof>(m_manager, *entry);
        const auto* record =
            RecordOf<CLIB_GlassRoof>(m_manager, kGlassRoofKind, *entry, glassRoof.material_id);
        if (!record)
            continue;
        const double area = CCalculate_Manager::ACElementArea(
            context, glassRoof.IsLWInputArea, glassRoof.Length, glassRoof.Width, glassRoof.Area);
        // The glazing's solar factor is scaled by the shading of this particular roof: a g of 0.6
        // with a Shield of 0.5 gives 0.3. Conduction does not use it.
        const double solarFactor = record->g * glassRoof.Shield;
        const double k[2] = {record->K_S, record->K_W};

        // Conduction is calculated for both seasons whatever the context asks for; the switches
        // further down keep an unwanted season out of the result.
        for (const ACSeason s : {Summer, Winter}) {
            GlazingConduction(library, conditions, s, roomType, k[s], area, cond[s]);
            CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, cond[s]);
        }
        // The solar calculation for summer is run only when its result will be used. The same
        // condition guards the summer rows below.
        if (context.SummerCooling) {
            GlazingSolar(library, conditions, context, Summer, roomType, glassRoof.Direction,
                         glassRoof.Direction_Angle, k[Summer], solarFactor, area, sol[Summer]);
            CDetailedCoolingRoomEngine::ApplySeasonFactors(context, Summer, sol[Summer]);
        }
        // Runs without regard to WinterAC, which is tested only when the rows are written.
        GlazingSolar(library, conditions, context, Winter, roomType, glassRoof.Direction,
                     glassRoof.Direction_Angle, k[Winter], solarFactor, area, sol[Winter]);
        CDetailedCoolingRoomEngine::ApplySeasonFactors(context, Winter, sol[Winter]);
        // Has to come before the winter sums. The same array goes into the total, the common solar
        // row and the glass roof's solar row, so a switch applied later would leave them
        // inconsistent.
        ApplyACWinterSolarSwitch(conditions, sol[Winter]);

        // For an hour with a conduction of 120 and a solar gain of 300, the total row grows by
        // 420, the conduction row by 120, and both the common and the glass roof's solar row by
        // 300.
        if (context.SummerCooling) {
            Sum(cond[Summer], sol[Summer], both);
            AddArray(r[GlassRoofCool], both, Hours, false);
            AddArray(r[SummerSolar], sol[Summer], Hours, false);
            AddArray(r[GlassRoofConductionCool], cond[Summer], Hours, false);
            AddArray(r[GlassRoofSolarCool], sol[Summer], Hours, false);
        }
        // Mirrors the summer block with the winter arrays; without winter air conditioning none of
        // the winter rows is touched.
        if (context.WinterAC) {
            Sum(cond[Winter], sol[Winter], both);
            AddArray(r[GlassRoofHeat], both, Hours, false);
            AddArray(r[WinterSolar], sol[Winter], Hours, false);
            AddArray(r[GlassRoofConductionHeat], cond[Winter], Hours, false);
            AddArray(r[GlassRoofSolarHeat], sol[Winter], Hours, false);
        }
    }
}

// Passes true for the mixing flag, which selects the mean of ground and outdoor temperature
// together with GetCL_Ground.
void CDetailedCoolingRoomEngine::CalculateACGrounds(RoomCalcContext& context,
                                                    const ACDesignConditions& conditions,
                                                    CCalculate_Room& room,
                                                    CCalculate_Result_IsACLoadCalculation& result)
{
    CalculateGroundContacts<CGround, CLIB_Ground>(m_manager, context, conditions, room, result,
                                                  CGround::TypeCode, kGroundKind, true, GroundCool,
                                                  GroundHeat);
}

// Passes false for the mixing flag, so the wall is calculated against the ground temperature alone
// with GetCL_BasementWall. The helper reads Length and Width of its element, which makes Width the
// second dimension of this wall, whereas inside walls and gap walls use Height.
void CDetailedCoolingRoomEngine::CalculateACBasementWalls(RoomCalcContext& context,
                                                          const ACDesignConditions& conditions,
                                                          CCalculate_Room& room,
                                                          CCalculate_Result_IsACLoadCalculation& result)
{
    CalculateGroundContacts<CBasementWall, CLIB_BasementWall>(m_manager, context, conditions, room, result,
                                                              CBasementWall::TypeCode, kBasementWallKind,
                                                              false, BasementWallCool, BasementWallHeat);
}

// Stands between a slab and a roof: it takes the inner argument block like the slabs, but the
// response-based layers and the outdoor tail like the roofs. No room beyond is looked up.
void CDetailedCoolingRoomEngine::CalculateACProjectionFloors(RoomCalcContext& context,
                                                             const ACDesignConditions& conditions,
                                                             CCalculate_Room& room,
                                                             CCalculate_Result_IsACLoadCalculation& result)
{
    CCalcLibraryBase& library = m_manager.CalcLibrary();
    for (const auto& entry : room.Elements(CProjectionFloor::TypeCode)) {
        float out[2][Hours]{};
        const CProjectionFloor& floor = StartElement<CProjectionFloor>(m_manager, *entry);
        const auto* record =
            RecordOf<CLIB_ProjectionFloor>(m_manager, kProjectionFloorKind, *entry, floor.material_id);
        if (!record)
            continue;
        // As for attics, the element id is passed along so that the response belongs to this
        // construction.
        const SLayered layers = ExposedOf(m_manager, floor.material_id, *record);
        const double area = CCalculate_Manager::ACElementArea(context, floor.IsLWInputArea, floor.Length,
                                                              floor.Width, floor.Area);
        for (const ACSeason s : {Summer, Winter}) {
            const InnerBlock i = Inner(conditions, s);
            // The tail supplies height, elevation, wind and month, which the slabs between rooms
            // do without.
            const OutdoorTail t = Tail(conditions, s);
            library.GetCL_ProjectionFloor(i.Latitude, i.Twg, i.Mean, i.Twk, i.TwgDay, i.Peak, i.SummerRoom,
                                          i.Room, layers.K[s], layers.Beta, layers.Kesi[s],
                                          static_cast<float>(area), conditions.SteadyFlag(s), out[s],
                                          t.Height, t.Elevation, t.WinterWind, t.SummerWind, t.Month);
            // Scaling comes before adding here too, so that the factors act on this floor only.
            CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, out[s]);
        }
        AddACSeasonPair(context, result.Hourly[ProjectionFloorCool], out[Summer],
                        result.Hourly[ProjectionFloorHeat], out[Winter]);
    }
}

// Uses the inner argument block without an outdoor tail and without a room beyond. The type of the
// gap wall is passed to the library function, so differences between types are settled there and
// not in this loop.
void CDetailedCoolingRoomEngine::CalculateACGapWalls(RoomCalcContext& context,
                                                     const ACDesignConditions& conditions,
                                                     CCalculate_Room& room,
                                                     CCalculate_Result_IsACLoadCalculation& result)
{
    CCalcLibraryBase& library = m_manager.CalcLibrary();
    for (const auto& entry : room.Elements(CGapWall::TypeCode)) {
        float out[2][Hours]{};
        const CGapWall& gapWall = StartElement<CGapWall>(m_manager, *entry);
        const auto* record = RecordOf<CLIB_GapWall>(m_manager, kGapWallKind, *entry, gapWall.material_id);
        if (!record)
            continue;
        // The second dimension is the height, as this element stands upright.
        const double area = CCalculate_Manager::ACElementArea(context, gapWall.IsLWInputArea, gapWall.Length,
                                                              gapWall.Height, gapWall.Area);
        const SLayered layers = ExposedOf(m_manager, gapWall.material_id, *record);
        // Both seasons are still calculated although the construction values stay the same: the
        // argument block, the steady flag and the season factors differ between the two passes.
        for (const ACSeason s : {Summer, Winter}) {
            const InnerBlock i = Inner(conditions, s);
            // A gap wall takes its summer construction values in both seasons.
            library.GetCL_GapWall(i.Latitude, i.Twg, i.Mean, i.Twk, i.TwgDay, i.Peak, i.SummerRoom, i.Room,
                                  layers.K[Summer], layers.Beta, layers.Kesi[Summer],
                                  static_cast<float>(area), gapWall.GapWallType, conditions.SteadyFlag(s),
                                  out[s]);
            CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, out[s]);
        }
        AddACSeasonPair(context, result.Hourly[GapWallCool], out[Summer], result.Hourly[GapWallHeat],
                        out[Winter]);
    }
}

namespace {

// One inside door or window: its area joins the wall's openings, its loads the wall's totals.
template <typename TElement, typename TRecord>
void CalculateInsideOpenings(CCalculate_Manager& manager, RoomCalcContext& context,
                             const ACDesignConditions& c, const CInsideWall& wall,
                             const CBaseDataList& entries, int libraryKind, float (*out)[Hours],
                             double& openingArea, int coolArray, int heatArray,
                             CCalculate_Result_IsACLoadCalculation& result)
{
    // Called once for the doors and once for the windows of a wall. It adds to openingArea without
    // resetting it, so the caller has to start each wall at zero and run both calls before it
    // calculates the wall itself.
    CCalcLibraryBase& library = manager.CalcLibrary();
    const int32_t roomType = context.Room->RoomType;
    for (const auto& entry : entries) {
        const TElement& opening = StartElement<TElement>(manager, *entry);
        const auto* record = RecordOf<TRecord>(manager, libraryKind, *entry, opening.material_id);
        // The arrays are shared by the wall's openings: one without its record adds nothing, and in
        // particular not the previous opening's loads once more.
        if (!record)
            continue;
        // The area covers all identical pieces of the entry: a window of 1.2 with a Quantity of 2
        // counts as 2.4, both for its own load and for the area taken off the wall.
        const double area = CCalculate_Manager::ACElementArea(context, opening.IsLWInputArea, opening.Length,
                                                              opening.Width, opening.Area) *
                            opening.Quantity;
        // Reached only by openings with a record. One without a record neither adds a load nor
        // reduces the wall's area, so that part is calculated as wall.
        openingArea += area;
        for (const ACSeason s : {Summer, Winter}) {
            // Winter heat transfer is decided by the wall and applies to its openings too. The
            // array outlives this opening, so the winter side is set to zero explicitly before the
            // pair is added below.
            if (s == Winter && !wall.Winter_Heat_Transfer) {
                Zero(out[Winter]);
                continue;
            }
            const InnerBlock i = Inner(c, s);
            // The room beyond is looked up for the wall and not for the opening: a door or window
            // leads to the same room as the wall it sits in.
            const auto beyond = manager.AdjacentRooms().Cooling(wall, *context.Room, s == Summer,
                                                                [&] { return manager.ElementPath(wall); });
            // K and the area belong to the opening, while the status, the temperature difference
            // and the coefficient come from the wall.
            library.GetCL_InEnclose_Window_v2005(
                i.Latitude, i.Twg, i.Mean, i.Twk, i.TwgDay, i.Peak, i.SummerRoom, i.Room, roomType, beyond.Status,
                static_cast<float>(s == Summer ? record->K_S : record->K_W), static_cast<float>(area),
                c.SteadyFlag(s), out[s], beyond.Delta, static_cast<float>(wall.Coefficient));
            CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, out[s]);
        }
        // Each opening is added twice, first to the rows of its own kind and then to the rows for
        // inside walls with openings. CalculateACInsideWalls later adds the opaque part to the
        // latter.
        CDetailedCoolingRoomEngine::AddACSeasonPair(context, result.Hourly[coolArray], out[Summer],
                                                    result.Hourly[heatArray], out[Winter]);
        CDetailedCoolingRoomEngine::AddACSeasonPair(context, result.Hourly[InsideWallWithOpeningsCool],
                                                    out[Summer], result.Hourly[InsideWallWithOpeningsHeat],
                                                    out[Winter]);
    }
}

} // namespace

// Works on each wall as an assembly: doors first, then windows, then the opaque remainder. The
// order matters because the wall's net area is known only after both kinds of openings have been
// summed.
void CDetailedCoolingRoomEngine::CalculateACInsideWalls(RoomCalcContext& context,
                                                        const ACDesignConditions& conditions,
                                                        CCalculate_Room& room,
                                                        CCalculate_Result_IsACLoadCalculation& result)
{
    CCalcLibraryBase& library = m_manager.CalcLibrary();
    for (const auto& insideWall : room.InsideWalls) {
        // The door and window arrays are lent to the opening helper and reused there from one
        // opening to the next, while the wall's own array is written just once per season.
        float wallOut[2][Hours]{}, doorOut[2][Hours]{}, windowOut[2][Hours]{};
        double openingArea = 0;

        const CInsideWall& wall = StartElement<CInsideWall>(m_manager, *insideWall->Wall);
        // The record is fetched here but tested only after the openings. A wall without a record
        // therefore still contributes the loads of its doors and windows.
        const auto* record =
            RecordOf<CLIB_InsideWall>(m_manager, kInsideWallKind, *insideWall->Wall, wall.material_id);

        CalculateInsideOpenings<CInsideDoor, CLIB_InsideDoor>(
            m_manager, context, conditions, wall, insideWall->Doors, kInsideDoorKind, doorOut, openingArea,
            InsideDoorCool, InsideDoorHeat, result);
        CalculateInsideOpenings<CInsideWindow, CLIB_InsideWindow>(
            m_manager, context, conditions, wall, insideWall->Windows, kInsideWindowKind, windowOut,
            openingArea, InsideWindowCool, InsideWindowHeat, result);
        if (!record)
            continue;
        const SLayered layers = LayeredOf(*record);
        // For a wall of 12 with a door of 1.8 and two windows of 1.2, openingArea is 1.8 + 2.4 =
        // 4.2. ACNetArea receives the 12 and the 4.2, so the openings are not calculated a second
        // time as wall.
        const double area = CCalculate_Manager::ACNetArea(
            context,
            CCalculate_Manager::ACElementArea(context, wall.IsLWInputArea, wall.Length, wall.Height,
                                              wall.Area),
            openingArea);
        for (const ACSeason s : {Summer, Winter}) {
            // Leaves the winter array at the zeros it was created with, in line with the zero
            // winter load of this wall's openings.
            if (s == Winter && !wall.Winter_Heat_Transfer)
                continue;
            const InnerBlock i = Inner(conditions, s);
            const auto beyond = m_manager.AdjacentRooms().Cooling(wall, *context.Room, s == Summer,
                                                                  [&] { return m_manager.ElementPath(wall); });
            library.GetCL_InEnclose_Wall_v2005(
                i.Latitude, i.Twg, i.Mean, i.Twk, i.TwgDay, i.Peak, i.SummerRoom, i.Room, layers.K[s],
                layers.Beta, layers.Kesi[s], static_cast<float>(area), beyond.Status, conditions.SteadyFlag(s),
                wallOut[s], beyond.Delta, static_cast<float>(wall.Coefficient));
            CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, wallOut[s]);
        }
        // The opaque part alone goes into the inside wall rows; the next call adds it to the rows
        // that already hold the openings, which completes the total of the assembly.
        AddACSeasonPair(context, result.Hourly[InsideWallCool], wallOut[Summer],
                        result.Hourly[InsideWallHeat], wallOut[Winter]);
        AddACSeasonPair(context, result.Hourly[InsideWallWithOpeningsCool], wallOut[Summer],
                        result.Hourly[InsideWallWithOpeningsHeat], wallOut[Winter]);
    }
}

// Built like the inside walls, with the openings before the opaque part, but a skylight is
// calculated like a glass roof, with conduction and solar gain kept apart.
void CDetailedCoolingRoomEngine::CalculateACRoofs(RoomCalcContext& context,
                                                  const ACDesignConditions& conditions, CCalculate_Room& room,
                                                  CCalculate_Result_IsACLoadCalculation& result)
{
    CCalcLibraryBase& library = m_manager.CalcLibrary();
    const int32_t roomType = context.Room->RoomType;
    float(*r)[Hours] = result.Hourly;
    for (const auto& calcRoof : room.Roofs) {
        // The conduction and solar arrays serve all skylights of the roof in turn. They hold valid
        // values only between the calculation for one skylight and the additions that follow it.
        float roofOut[2][Hours]{}, cond[2][Hours]{}, sol[2][Hours]{};
        float both[Hours];
        double openingArea = 0;

        const CRoof& roof = StartElement<CRoof>(m_manager, *calcRoof->Roof);
        // Tested only after the skylights, so a roof without a record still delivers their loads.
        const auto* record = RecordOf<CLIB_Roof>(m_manager, kRoofKind, *calcRoof->Roof, roof.material_id);

        for (const auto& entry : calcRoof->SkyWindows) {
            const CSkyWindow& skylight = StartElement<CSkyWindow>(m_manager, *entry);
            const auto* glass =
                RecordOf<CLIB_SkyWindow>(m_manager, kSkyWindowKind, *entry, skylight.material_id);
            // The skylight arrays are shared by the roof's skylights (see the inside openings).
            if (!glass)
                continue;
            const double area =
                CCalculate_Manager::ACElementArea(context, skylight.IsLWInputArea, skylight.Length,
                                                  skylight.Width, skylight.Area) *
                skylight.Quantity;
            // Counted only for skylights with a record, in the same way as the openings of an
            // inside wall.
            openingArea += area;
            const double k[2] = {glass->K_S, glass->K_W};
            const double solarFactor = glass->g * skylight.Shield;

            // The area passed on is the full area of the glazing with its quantity; the projection
            // onto the horizontal further down concerns the opaque roof only.
            for (const ACSeason s : {Summer, Winter}) {
                GlazingConduction(library, conditions, s, roomType, k[s], area, cond[s]);
                CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, cond[s]);
            }
            // A skylight faces the way its roof does.
            for (const ACSeason s : {Summer, Winter}) {
                // Solar gain is calculated for both seasons here, unlike for glass roofs, where
                // summer is skipped without summer cooling. What reaches the result still depends
                // on the two switches below.
                GlazingSolar(library, conditions, context, s, roomType, roof.Direction, roof.Direction_Angle,
                             k[s], solarFactor, area, sol[s]);
                CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, sol[s]);
            }
            // Comes ahead of the additions because the winter solar array feeds the common solar
            // row, the skylight's solar row and both totals.
            ApplyACWinterSolarSwitch(conditions, sol[Winter]);

            // The sum of conduction and solar gain goes to the skylight total and to the roof
            // assembly, and each share also goes to a row of its own.
            if (context.SummerCooling) {
                Sum(cond[Summer], sol[Summer], both);
                AddArray(r[SkylightCool], both, Hours, false);
                AddArray(r[RoofWithSkylightsCool], both, Hours, false);
                AddArray(r[SummerSolar], sol[Summer], Hours, false);
                AddArray(r[SkylightSolarCool], sol[Summer], Hours, false);
                AddArray(r[SkylightConductionCool], cond[Summer], Hours, false);
            }
            // The array both is overwritten with the winter sum, which is possible because the
            // summer additions are finished by now.
            if (context.WinterAC) {
                AddArray(r[WinterSolar], sol[Winter], Hours, false);
                Sum(cond[Winter], sol[Winter], both);
                AddArray(r[SkylightHeat], both, Hours, false);
                AddArray(r[RoofWithSkylightsHeat], both, Hours, false);
                AddArray(r[SkylightSolarHeat], sol[Winter], Hours, false);
                AddArray(r[SkylightConductionHeat], cond[Winter], Hours, false);
            }
        }

        // From here on only the opaque roof is calculated, and for that its construction is
        // needed.
        if (!record)
            continue;
        const SLayered layers = ExposedOf(m_manager, roof.material_id, *record);
        // The library takes the roof's area projected onto the horizontal.
        const double area = CCalculate_Manager::ACNetArea(
                                context,
                                CCalculate_Manager::ACElementArea(context, roof.IsLWInputArea, roof.Length,
                                                                  roof.Width, roof.Area),
                                openingArea) *
                            std::cos(roof.Obliquity * kPi / 180);
        // The area is already projected and is the same for both seasons; only the argument
        // blocks, K, the lag and the factors change.
        for (const ACSeason s : {Summer, Winter}) {
            RoofCall(library, conditions, s, layers, area, roof.Color, roofOut[s]);
            CDetailedCoolingRoomEngine::ApplySeasonFactors(context, s, roofOut[s]);
        }
        // Completes the assembly rows, to which the skylights have been added above. The call
        // after it records the opaque roof by itself.
        AddACSeasonPair(context, r[RoofWithSkylightsCool], roofOut[Summer], r[RoofWithSkylightsHeat],
                        roofOut[Winter]);
        AddACSeasonPair(context, r[RoofCool], roofOut[Summer], r[RoofHeat], roofOut[Winter]);
    }
}
