// Heating losses of the inside walls with their doors and windows, floor slabs, floors, roofs with
// their skylights, attics, glass roofs, ground, basement walls, projection floors and gap walls,
// and the room's other heat consumptions and emissions.
#include "calc/ArraySums.h"
#include "calc/CCalculate_InsideWall.h"
#include "calc/CCalculate_Roof.h"
#include "calc/CCalculate_Room.h"
#include "calc/SHeatingRun.h"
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
#include "model/COthers.h"
#include "model/CProjectionFloor.h"
#include "model/CRoof.h"
#include "model/CSkyWindow.h"

using ACEnvelope::StartElement;
using HeatingPass::ItemOf;
using HeatingPass::RequireRecord;
using Run = CHeatingRoomEngine::SHeatingRun;

namespace {

constexpr int kHours = Run::Hours;
// Any value that is no array index would do; RunElement compares with it before adding to the
// exchange arrays.
constexpr int kNoArray = -1;
constexpr int kOthersKind = 28;

// Library kinds of the constructions.
constexpr int kInsideWallLibrary = 1;
constexpr int kCeilingLibrary = 2;
constexpr int kFloorLibrary = 3;
constexpr int kRoofLibrary = 4;
constexpr int kBlindStoreyLibrary = 5;
constexpr int kGlassRoofLibrary = 9;
constexpr int kInsideWindowLibrary = 10;
constexpr int kInsideDoorLibrary = 11;
constexpr int kSkyWindowLibrary = 12;
constexpr int kGroundLibrary = 13;
constexpr int kProjectionFloorLibrary = 14;
constexpr int kGapWallLibrary = 15;
// Library kinds and element kinds are separate numberings: 19 is the basement wall construction
// here, while element kind 19 is the attic and the basement wall is element kind 29.
constexpr int kBasementWallLibrary = 19;

const float* LastStep(const Run& run, const float* values)
{
    // For twelve steps of 24 hours this skips 11 * 24 = 264 values; for one step it returns the
    // start. There must be at least one step.
    return values + static_cast<size_t>(run.Steps - 1) * kHours;
}

// The element's steps (StepValues) into the kind's array, and into the arrays of heat exchanged
// between dwellings (exchangeArray, kNoArray for none); then the callback with the last step.
void RunElement(Run& run, CElementBase& element, double area, const float* values, int array,
                int exchangeArray)
{
    // ExchangeAll gathers the exchanged heat of every kind, exchangeArray that of this kind alone.
    // The heat is added to the kind's own array in both cases.
    if (exchangeArray != kNoArray)
        run.AddSteps({array, Run::ExchangeAll, exchangeArray}, values);
    else
        run.AddSteps({array}, values);
    run.Detail(&element, area, LastStep(run, values), run.Context.DetailExtra);
}

// The area of a kind sized by length and width (second = Width) or length and height.
template <typename T> double AreaOf(const Run& run, const T& element, double second)
{
    // Area of a single piece; callers with a quantity multiply it themselves.
    return CCalculate_Manager::SelectArea(element.IsLWInputArea, element.Length, second, element.Area,
                                          run.RoomArea);
}

} // namespace

// The status decides the outcome: a typed difference is only checked, a heated room may be turned
// into a typed difference of 0 K, and any other status passes through unchanged. Inside walls,
// slabs and floors all come through here, so they follow the same rule.
CHeatingRoomEngine::SBeyondTaken CHeatingRoomEngine::TakeBeyond(const SHeatingRun& run, int kind,
                                                               const CElementBase& element, double typed)
{
    CAdjacentRoomStates& rooms = m_manager.AdjacentRooms();
    // Handed over as a callable, so the path text is put together only when it is asked for.
    const auto path = [&] { return m_manager.ElementPath(element); };
    // toInt gives 0 for an id that is no number.
    const int ownRoomId = run.Room.Entry.Id.toInt();
    SBeyondTaken taken{rooms.HeatingStatus(element, ownRoomId, path), rooms.BeyondId(element, ownRoomId),
                       static_cast<float>(typed)};
    // The check can warn, but the typed value is used as entered either way.
    if (taken.Status == CNeighbourRoom::TypedDifferenceStatus(kind))
        rooms.CheckTypedHeatingDifference(kind, taken.RoomId, ownRoomId, typed, path);
    else if (taken.Status == CNeighbourRoom::HeatedRoomStatus(kind)) {
        rooms.CheckNamedBack(kind, taken.RoomId, ownRoomId, path);
        // With this room at 18 and a room beyond at 22 that does not name it back, 4 K of gain
        // would appear here with no matching loss there. Status and difference are replaced
        // together, because the difference counts only under the typed status; the room id is kept
        // for the height lookup that follows.
        if (rooms.OneSidedGain(kind, taken.RoomId, ownRoomId))
            taken = {CNeighbourRoom::TypedDifferenceStatus(kind), taken.RoomId, 0.0f};
    }
    return taken;
}

void CHeatingRoomEngine::CalculateHeatingInsideWalls(SHeatingRun& run)
{
    for (const auto& insideWall : run.Room.InsideWalls) {
        // Summed up by the opening lambda below and taken off the wall at the end, which is why
        // the doors and windows are calculated before their wall. It starts again at 0 for each
        // wall.
        double openingArea = 0;

        const CBaseData& wallEntry = *insideWall->Wall;
        CInsideWall& wall = StartElement<CInsideWall>(m_manager, wallEntry);
        const auto& record =
            RequireRecord<CLIB_InsideWall>(m_manager, kInsideWallLibrary, wallEntry, wall.material_id);
        double adjacentTemperature = 0.0;
        // The wall's record has been required before this point, so a missing construction raises
        // even for a wall that would be skipped. Skipping here leaves out its doors and windows
        // too, as they have no temperature beyond to work with.
        if (!m_manager.GetAdjacentRoom(CInsideWall::TypeCode, m_manager.CurrentBuilding(),
                                       m_manager.CurrentStorey(), &wall, ItemOf(wallEntry),
                                       adjacentTemperature))
            continue;
        const float adjacent = static_cast<float>(adjacentTemperature);
        // Kept in a variable of the loop body because the callback for each opening receives its
        // address.
        const float transHeat = static_cast<float>(wall.TransHeat_Between);
        // What passes the wall and its openings is heat between dwellings when the wall says so.
        const bool betweenDwellings = wall.TransHeat_Between != 0;
        // Taken once for the wall and all its openings, so they share one status and a warning is
        // not repeated for each opening. Typed is the neighbour minus this room: a room at 20
        // beside one at 15 gives -5, which the openings receive as it is and the wall with its
        // sign turned, as 5.
        const SBeyondTaken beyond = TakeBeyond(run, CInsideWall::TypeCode, wall, wall.Temperature_Range);
        const int32_t status = beyond.Status;
        // Uses the status after TakeBeyond, so a one-sided gain is treated as a typed difference
        // here as well.
        const float height = m_manager.AdjacentRooms().HeatingHeight(CInsideWall::TypeCode, status, beyond.RoomId,
                                                                     run.Tn, adjacent, run.Industry != 0, run.Height);

        // Doors first, then windows.
        auto opening = [&](CElementBase& element, double area, double k, int array, int exchangeArray) {
            // Must count every opening, since the wall's net area is worked out from this sum.
            openingArea += area;
            const float* values = run.StepValues(
                &CCalcLibraryBase::GetHL_IndoorWindow_v2012, static_cast<float>(area), static_cast<float>(k),
                run.Tn, HeatingStep::Profile{}, static_cast<int32_t>(run.Context.StoreyCount),
                status, adjacent, run.Industry, height,
                run.Gradient, HeatingStep::Output<0>{}, beyond.Typed);
            // An opening counts twice on purpose: under its own kind, and in the total of the wall
            // with everything in it.
            run.AddSteps({array, SHeatingRun::InsideWallWithOpenings}, values);
            // The inside-wall exchange arrays take openings and wall together; exchangeArray keeps
            // doors and windows apart.
            if (betweenDwellings)
                run.AddSteps({SHeatingRun::ExchangeAll, SHeatingRun::ExchangeInsideWalls,
                              SHeatingRun::ExchangeInsideWallsAgain, exchangeArray},
                             values);
            run.Detail(&element, area, LastStep(run, values), run.Context.DetailExtra, true, &transHeat);
        };
        for (const auto& entry : insideWall->Doors) {
            CInsideDoor& door = StartElement<CInsideDoor>(m_manager, *entry);
            const auto& doorRecord =
                RequireRecord<CLIB_InsideDoor>(m_manager, kInsideDoorLibrary, *entry, door.material_id);
            // The quantity is applied to the area before the call, so losses and net wall area
            // both cover all pieces: two doors of 1.8 count as 3.6.
            opening(door, AreaOf(run, door, door.Width) * door.Quantity, doorRecord.K_W,
                    SHeatingRun::InsideDoor, SHeatingRun::ExchangeInsideDoors);
        }
        for (const auto& entry : insideWall->Windows) {
            CInsideWindow& window = StartElement<CInsideWindow>(m_manager, *entry);
            const auto& windowRecord =
                RequireRecord<CLIB_InsideWindow>(m_manager, kInsideWindowLibrary, *entry, window.material_id);
            opening(window, AreaOf(run, window, window.Width) * window.Quantity, windowRecord.K_W,
                    SHeatingRun::InsideWindow, SHeatingRun::ExchangeInsideWindows);
        }

        // Goes through ACNetArea with the run's context, unlike an outside wall, which subtracts
        // its openings directly and cuts off at 0.
        const double area =
            CCalculate_Manager::ACNetArea(run.Context, AreaOf(run, wall, wall.Height), openingArea);
        run.CheckResistance(CInsideWall::TypeCode, {&wall, nullptr, wallEntry.Node}, record.K_W, record.D, record.Name);
        // The wall takes this room minus the neighbour, the opposite of its openings.
        const float* values = run.StepValues(
            &CCalcLibraryBase::GetHL_IndoorWall_v2012, static_cast<float>(area),
            static_cast<float>(record.K_W), run.Tn, HeatingStep::Profile{},
            static_cast<int32_t>(run.Context.StoreyCount),
            status, adjacent, run.Industry, height,
            run.Gradient, HeatingStep::Output<0>{}, -beyond.Typed);
        // Completes the total that the openings have already been adding to.
        run.AddSteps({SHeatingRun::InsideWall, SHeatingRun::InsideWallWithOpenings}, values);
        // Same three shared arrays as for the openings, but the last one holds the bare wall, so
        // wall, doors and windows can still be told apart.
        if (betweenDwellings)
            run.AddSteps({SHeatingRun::ExchangeAll, SHeatingRun::ExchangeInsideWalls,
                          SHeatingRun::ExchangeInsideWallsAgain, SHeatingRun::ExchangeInsideWallsOnly},
                         values);
        run.Detail(&wall, area, LastStep(run, values), run.Context.DetailExtra);
    }
}

// Ceiling and floor follow the same steps; the kind only selects the record type, library function
// and result arrays. Both are read through their common base, CAdjacentRoomSlab.
void CHeatingRoomEngine::CalculateHeatingSlabs(SHeatingRun& run, int kind)
{
    // Every other kind is handled as a floor, so callers may pass only the two kinds named in the
    // header.
    const bool ceiling = kind == CCeiling::TypeCode;
    for (const auto& entry : run.Room.Elements(kind)) {
        CAdjacentRoomSlab& slab = StartElement<CAdjacentRoomSlab>(m_manager, *entry);
        // The cast gives both branches a common type: the two record classes are unrelated to each
        // other, and the conditional would not compile without it. The reference binds to the
        // library's record itself, so no copy is made.
        const CLIB_LayeredConstruction& record =
            ceiling ? static_cast<const CLIB_LayeredConstruction&>(
                          RequireRecord<CLIB_Ceiling>(m_manager, kCeilingLibrary, *entry, slab.material_id))
                    : RequireRecord<CLIB_Floor>(m_manager, kFloorLibrary, *entry, slab.material_id);
        const double k = record.K_W;
        const double area = AreaOf(run, slab, slab.Width);
        double adjacentTemperature = 0.0;
        // Comes after the record lookup and before the resistance check: a missing construction
        // raises even for a slab without its adjacent room, but such a slab gets no check and no
        // loss.
        if (!m_manager.GetAdjacentRoom(kind, m_manager.CurrentBuilding(), m_manager.CurrentStorey(), &slab,
                                       ItemOf(*entry), adjacentTemperature))
            continue;
        run.CheckResistance(kind, {&slab, nullptr, entry->Node}, record.K_W, record.D, record.Name);
        const SBeyondTaken beyond = TakeBeyond(run, kind, slab, slab.Temperature_Range);
        const int32_t status = beyond.Status;
        // Asked with the status TakeBeyond settled on, as for inside walls, and not with the one
        // entered on the slab.
        const float height =
            m_manager.AdjacentRooms().HeatingHeight(kind, status, beyond.RoomId, run.Tn,
                                                    static_cast<float>(adjacentTemperature), run.Industry != 0,
                                                    run.Height);
        // Both functions have the same signature, which lets one call below serve them. A
        // parameter added to one of them alone would break this.
        const auto function =
            ceiling ? &CCalcLibraryBase::GetHL_Ceiling_v2012 : &CCalcLibraryBase::GetHL_Floor_v2012;
        // A slab that is not marked as lying between dwellings gets kNoArray, and RunElement then
        // adds its heat to the ceiling or floor array only.
        const int exchange = slab.TransHeat_Between == 0 ? kNoArray
                             : ceiling                   ? SHeatingRun::ExchangeCeilings
                                                         : SHeatingRun::ExchangeFloors;
        // The typed difference keeps its sign here, neighbour minus this room, as for the openings
        // of an inside wall and unlike the wall itself.
        const float* values =
            run.StepValues(function, static_cast<float>(area), static_cast<float>(k), run.Tn,
                           HeatingStep::Profile{}, status,
                           static_cast<float>(adjacentTemperature), run.Industry, height, run.Gradient,
                           HeatingStep::Output<0>{}, beyond.Typed);
        RunElement(run, slab, area, values, ceiling ? SHeatingRun::Ceiling : SHeatingRun::Floor, exchange);
    }
}

void CHeatingRoomEngine::CalculateHeatingRoofs(SHeatingRun& run)
{
    // The skylights come first, because the roof's net area needs the sum of theirs.
    for (const auto& roofEntry : run.Room.Roofs) {
        CRoof& roof = StartElement<CRoof>(m_manager, *roofEntry->Roof);
        const auto& record =
            RequireRecord<CLIB_Roof>(m_manager, kRoofLibrary, *roofEntry->Roof, roof.material_id);
        // A variable of the loop body, since the callback of each skylight receives its address.
        const float direction = static_cast<float>(roof.Direction);
        double skyWindowArea = 0;

        for (const auto& entry : roofEntry->SkyWindows) {
            CSkyWindow& sky = StartElement<CSkyWindow>(m_manager, *entry);
            const auto& skyRecord =
                RequireRecord<CLIB_SkyWindow>(m_manager, kSkyWindowLibrary, *entry, sky.material_id);
            // Area of all pieces, used both for the loss and for the part cut out of the roof.
            const double area = AreaOf(run, sky, sky.Width) * sky.Quantity;
            skyWindowArea += area;
            const Run::SOrientation& o = run.RoofOrientation();
            // A skylight lies in its roof, so direction, tilt and direction angle are the roof's.
            // The four orientation terms are not parameters of this library function, which is why
            // they are given in the braced list.
            const float* values = run.StepValuesOf(
                run.Scratch, {o.North, o.East, o.SouthEast, o.South}, [](float*) {},
                &CCalcLibraryBase::GetHL_Skylight_Angle_v2012, static_cast<float>(area),
                static_cast<float>(skyRecord.K_W), run.Tn, HeatingStep::Profile{},
                static_cast<int32_t>(roof.Direction), static_cast<float>(roof.Obliquity), run.Industry,
                run.Height, run.Gradient, run.Elevation, run.WindSpeed, HeatingStep::Output<0>{},
                roof.Direction_Angle);
            // The values lie in run.Scratch, which the next skylight or the roof itself
            // overwrites, so they have to be added and shown before the next call.
            run.AddSteps({SHeatingRun::SkyWindow, SHeatingRun::RoofWithSkyWindows}, values);
            run.Detail(&sky, area, LastStep(run, values), run.Context.DetailExtra, true, &direction);
        }

        // The gross area is length by width, or the entered area, less the skylights as ACNetArea
        // decides from the context.
        const double area =
            CCalculate_Manager::ACNetArea(run.Context, AreaOf(run, roof, roof.Width), skyWindowArea);
        run.CheckResistance(CRoof::TypeCode, {&roof, nullptr, roofEntry->Roof->Node}, record.K_W, record.D, record.Name);
        const Run::SOrientation& o = run.RoofOrientation();
        // The roof function takes direction and tilt before the indoor temperature, the skylight
        // function after the outdoor profile. Numbers convert into each other silently, so mind
        // the order when copying a call.
        const float* values = run.StepValuesOf(
            run.Scratch, {o.North, o.East, o.SouthEast, o.South}, [](float*) {},
            &CCalcLibraryBase::GetHL_Roof_Angle_v2012, static_cast<float>(area),
            static_cast<float>(record.K_W), static_cast<int32_t>(roof.Direction),
            static_cast<float>(roof.Obliquity), run.Tn, HeatingStep::Profile{}, run.Industry, run.Height,
            run.Gradient, run.Elevation, run.WindSpeed, HeatingStep::Output<0>{}, roof.Direction_Angle);
        // RoofWithSkyWindows already holds the skylights of this roof; the roof's own part
        // completes it.
        run.AddSteps({SHeatingRun::RoofWithSkyWindows, SHeatingRun::Roof}, values);
        run.Detail(&roof, area, LastStep(run, values), run.Context.DetailExtra);
    }
}

// Each case follows the same path: start the element, require its record, work out the area, then
// pass the steps to RunElement. The cases differ in record type, in the resistance check and in
// which site values the library function takes. None of these kinds exchanges heat between
// dwellings, so all pass kNoArray.
void CHeatingRoomEngine::CalculateHeatingElements(SHeatingRun& run, int kind)
{
    using HeatingStep::Output;
    using HeatingStep::Profile;
    for (const auto& entry : run.Room.Elements(kind)) {
        switch (kind) {
        // An attic gets elevation and wind speed but no direction or tilt, so the orientation
        // terms are not involved.
        case CBlindStorey::TypeCode: {
            CBlindStorey& attic = StartElement<CBlindStorey>(m_manager, *entry);
            const auto& record =
                RequireRecord<CLIB_BlindStorey>(m_manager, kBlindStoreyLibrary, *entry, attic.material_id);
            const double area = AreaOf(run, attic, attic.Width);
            run.CheckResistance(kind, {&attic, nullptr, entry->Node}, record.K_W, record.D, record.Name);
            RunElement(run, attic, area,
                       run.StepValues(&CCalcLibraryBase::GetHL_BlindStory_v2012, static_cast<float>(area),
                                      static_cast<float>(record.K_W), run.Tn, Profile{}, run.Industry,
                                      run.Height, run.Gradient, run.Elevation, run.WindSpeed, Output<0>{}),
                       SHeatingRun::BlindStorey, kNoArray);
            break;
        }
        // Calculated with the skylight function, but with its own direction and tilt, as no roof
        // stands around it. It has no resistance check, so only the K value is taken from the
        // record.
        case CGlassRoof::TypeCode: {
            CGlassRoof& glass = StartElement<CGlassRoof>(m_manager, *entry);
            const double k =
                RequireRecord<CLIB_GlassRoof>(m_manager, kGlassRoofLibrary, *entry, glass.material_id).K_W;
            const double area = AreaOf(run, glass, glass.Width);
            // Given in the braced list for the same reason as with skylights: the function has no
            // parameters for them.
            const Run::SOrientation& o = run.RoofOrientation();
            RunElement(run, glass, area,
                       run.StepValuesOf(
                           run.Scratch, {o.North, o.East, o.SouthEast, o.South}, [](float*) {},
                           &CCalcLibraryBase::GetHL_Skylight_Angle_v2012, static_cast<float>(area),
                           static_cast<float>(k), run.Tn, Profile{}, static_cast<int32_t>(glass.Direction),
                           static_cast<float>(glass.Obliquity), run.Industry, run.Height, run.Gradient,
                           run.Elevation, run.WindSpeed, Output<0>{}, glass.Direction_Angle),
                       SHeatingRun::GlassRoof, kNoArray);
            break;
        }
        case CGround::TypeCode: {
            CGround& ground = StartElement<CGround>(m_manager, *entry);
            const auto& record =
                RequireRecord<CLIB_Ground>(m_manager, kGroundLibrary, *entry, ground.material_id);
            const double area = AreaOf(run, ground, ground.Width);
            // For ground the record itself is handed to the check, with 0 for the K value and
            // thermal inertia that the other kinds pass.
            run.CheckResistance(kind, {nullptr, &record, entry->Node}, 0.0, 0.0, record.Name);
            // The ground function takes neither elevation nor wind speed.
            RunElement(run, ground, area,
                       run.StepValues(&CCalcLibraryBase::GetHL_Ground_v2012, static_cast<float>(area),
                                      static_cast<float>(record.K_W), run.Tn, Profile{}, run.Industry,
                                      run.Height, run.Gradient, Output<0>{}),
                       SHeatingRun::Ground, kNoArray);
            break;
        }
        case CBasementWall::TypeCode: {
            CBasementWall& wall = StartElement<CBasementWall>(m_manager, *entry);
            const auto& record =
                RequireRecord<CLIB_BasementWall>(m_manager, kBasementWallLibrary, *entry, wall.material_id);
            // Sized by length and width although it is a wall; the gap wall below uses its height.
            const double area = AreaOf(run, wall, wall.Width);
            // Checked like ground, through the record instead of a K value.
            run.CheckResistance(kind, {nullptr, &record, entry->Node}, 0.0, 0.0, record.Name);
            RunElement(run, wall, area,
                       run.StepValues(&CCalcLibraryBase::GetHL_BasementWall_v2012, static_cast<float>(area),
                                      static_cast<float>(record.K_W), run.Tn, Profile{}, run.Industry,
                                      run.Height, run.Gradient, Output<0>{}),
                       SHeatingRun::BasementWall, kNoArray);
            break;
        }
        case CProjectionFloor::TypeCode: {
            CProjectionFloor& floor = StartElement<CProjectionFloor>(m_manager, *entry);
            const auto& record = RequireRecord<CLIB_ProjectionFloor>(m_manager, kProjectionFloorLibrary,
                                                                     *entry, floor.material_id);
            const double area = AreaOf(run, floor, floor.Width);
            run.CheckResistance(kind, {&floor, nullptr, entry->Node}, record.K_W, record.D, record.Name);
            // Takes elevation and wind speed as the attic does, which sets it apart from the slabs
            // with a room beneath them.
            RunElement(run, floor, area,
                       run.StepValues(&CCalcLibraryBase::GetHL_OutFloor_v2012, static_cast<float>(area),
                                      static_cast<float>(record.K_W), run.Tn, Profile{}, run.Industry,
                                      run.Height, run.Gradient, run.Elevation, run.WindSpeed, Output<0>{}),
                       SHeatingRun::ProjectionFloor, kNoArray);
            break;
        }
        case CGapWall::TypeCode: {
            CGapWall& gap = StartElement<CGapWall>(m_manager, *entry);
            const auto& record =
                RequireRecord<CLIB_GapWall>(m_manager, kGapWallLibrary, *entry, gap.material_id);
            // The only kind in this switch sized by its height.
            const double area = AreaOf(run, gap, gap.Height);
            run.CheckResistance(kind, {&gap, nullptr, entry->Node}, record.K_W, record.D, record.Name);
            // The gap wall type follows the output marker, because the library function has it as
            // its last parameter, behind the result array.
            RunElement(run, gap, area,
                       run.StepValues(&CCalcLibraryBase::GetHL_FengWall_v2012, static_cast<float>(area),
                                      static_cast<float>(record.K_W), run.Tn, Profile{}, run.Industry,
                                      run.Height, run.Gradient, Output<0>{},
                                      static_cast<int32_t>(gap.GapWallType)),
                       SHeatingRun::GapWall, kNoArray);
            break;
        }
        // A kind without a case ends the pass at its first element, with nothing added.
        default:
            return;
        }
    }
}

void CHeatingRoomEngine::CalculateHeatingOtherLoads(SHeatingRun& run)
{
    // The element's schedule is not used: its loads count at every hour.
    static const float allDay[kHours] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // An element's heat consumptions and emissions are combined by the library into one set of
    // hourly values.
    for (const auto& entry : run.Room.Elements(kOthersKind)) {
        float out[kHours] = {};
        COthers& others = StartElement<COthers>(m_manager, *entry);
        auto f = [](double value) { return static_cast<float>(value); };
        // Nothing passed to the library depends on the step, so each day or month is given the
        // same inputs.
        for (int step = 0; step < run.Steps; ++step) {
            // Eight pairs of value and hourly schedule, the four consumptions before the four
            // emissions. They are matched by position only, so a swapped pair would compile
            // unnoticed.
            run.Library.GetHL_Others(
                f(others.HeatConsumption_Water), allDay, f(others.HeatConsumption_ColdObject), allDay,
                f(others.HeatConsumption_Ventilation), allDay, f(others.HeatConsumption_Other), allDay,
                f(others.HeatEmission_Equipment), allDay, f(others.HeatEmission_HotDuct), allDay,
                f(others.HeatEmission_HotObject), allDay, f(others.HeatEmission_Other), allDay, out);
            // Called here by hand, because this load does not go through StepValues. It changes
            // the array in place and so has to come before Add.
            run.ApplyPlus(out);
            run.Add(step, SHeatingRun::Others, out);
        }
        // The library writes no detail for these loads: the callback sees what the element before left.
        run.Detail(&others, 0.0, out, run.Context.DetailExtra, false);
    }
}
