// The element passes of the monthly and daily air-conditioning types: the elements of the detailed
// calculation, each called once per step (a month's design day or a day of the year) with the
// step's climate, into the step's record.
#include "calc/ACStepArgs.h"
#include "calc/ArraySums.h"
#include "calc/CCalcLibraryBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/CConductionResponses.h"
#include "calc/CElementSchedule.h"
#include "calc/CHeatedHour.h"
#include "calc/COutdoorAirBand.h"
#include "calc/SeriesStatistics.h"
#include "climate/CLIB_WeatherParameter.h"
#include "library/CLibraryRecords.h"
#include "model/CBasementWall.h"
#include "model/CBlindStorey.h"
#include "model/CCeiling.h"
#include "model/CDefaultValue.h"
#include "model/CElectricEquipment.h"
#include "model/CElectronicEquipment.h"
#include "model/CEvaporating.h"
#include "model/CFloor.h"
#include "model/CFood.h"
#include "model/CGapWall.h"
#include "model/CGlassCurtainWall.h"
#include "model/CGlassRoof.h"
#include "model/CGround.h"
#include "model/CHeatingEquipment.h"
#include "model/CInfiltration.h"
#include "model/CInsideDoor.h"
#include "model/CInsideWall.h"
#include "model/CInsideWindow.h"
#include "model/CLighting.h"
#include "model/COutsideDoor.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/CPeople.h"
#include "model/CProjectionFloor.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CSkyWindow.h"

#include <algorithm>
#include <cmath>

using namespace ACEnvelope;
using ACStep = CStepCoolingRoomEngine::ACStep;
using ACStepPass = CStepCoolingRoomEngine::ACStepPass;
using StepRecord = CCalculate_Result_IsACLoadStepCalculation;

namespace {

// Element type codes of the internal-load lists.
constexpr int kHeatingEquipmentType = 6;
// These codes pick the lists that CCalculate_Room::Elements returns for the internal loads, while
// the envelope passes use the TypeCode of the model class. A wrong code would hand StartElement
// entries of another class than the one it is asked for, so the code and the template argument in
// each pass have to be changed together.
constexpr int kElectronicEquipmentType = 7;
constexpr int kElectricEquipmentType = 8;
constexpr int kFoodType = 25;
constexpr int kEvaporatingType = 26;
constexpr int kInfiltrationType = 27;

// Library kind codes of the constructions.
constexpr int kOutsideWallKind = 0;
// The kind code and the record type are given to RecordOf side by side, and nothing in the call
// ties one to the other. Inside doors and inside windows share the record type CLIB_InsideOpening
// and differ by kind alone, so for them the code is the only thing that separates the two.
constexpr int kInsideWallKind = 1;
constexpr int kCeilingKind = 2;
constexpr int kFloorKind = 3;
constexpr int kRoofKind = 4;
constexpr int kBlindStoreyKind = 5;
constexpr int kOutsideWindowKind = 6;
constexpr int kOutsideDoorKind = 7;
constexpr int kGlassCurtainWallKind = 8;
constexpr int kGlassRoofKind = 9;
constexpr int kInsideWindowKind = 10;
constexpr int kInsideDoorKind = 11;
constexpr int kSkyWindowKind = 12;
constexpr int kGroundKind = 13;
constexpr int kProjectionFloorKind = 14;
constexpr int kGapWallKind = 15;
constexpr int kBasementWallKind = 19;

// Arrays of the step record.
enum : int
{
    // Row numbers in StepRecord::Hourly, each row holding 24 hourly values. Rows 12 and 13 are the
    // two that MergeACDailyPasses rewrites under its own constants, so renumbering them here means
    // renumbering them there. Row 48 and the rows below 12 are not filled by the element passes.
    FreshAirTotal = 12,
    FreshAirSensible = 13,
    PeopleTotal = 17,
    PeopleSensible = 18,
    PeopleMoisture = 19,
    LightingLoad = 20,
    HeatingEquipmentLoad = 21,
    HeatingEquipmentMoisture = 22,
    ElectronicLoad = 23,
    ElectricLoad = 24,
    ElectricMoisture = 25,
    FoodLoad = 26,
    FoodMoisture = 27,
    WaterLoad = 28,
    WaterMoisture = 29,
    InfiltrationLoad = 30,
    InfiltrationMoisture = 31,
    // A combined row: the wall's own load plus the loads of its doors and windows, each of which
    // also goes into a row of its own. With a wall of 100, a door of 20 and a window of 80 this
    // row gains 200, while rows 45, 35 and 34 gain 100, 20 and 80. Adding the combined row to the
    // single ones would count everything twice.
    OutsideWallWithOpenings = 32,
    InsideWallWithOpenings = 33,
    OutsideWindowLoad = 34,
    OutsideDoorLoad = 35,
    InsideWindowLoad = 36,
    InsideDoorLoad = 37,
    // Combined like the wall rows: each skylight goes here and into SkylightLoad, each roof here
    // and into RoofLoad.
    RoofWithSkylights = 38,
    SkylightLoad = 39,
    CeilingLoad = 40,
    GlassRoofLoad = 41,
    FloorLoad = 42,
    ProjectionFloorLoad = 43,
    BlindStoreyLoad = 44,
    OutsideWallLoad = 45,
    InsideWallLoad = 46,
    RoofLoad = 47,
    GapWallLoad = 49,
    // The solar part alone of outside doors, windows, curtain walls, glass roofs and skylights.
    // The same amount is already inside the row of the element itself, so this row is a breakdown
    // and not a further load.
    SolarLoad = 50,
    // The hourly outdoor airflow, not a load: OutdoorAir adds it without the pass's plus factor,
    // unlike the two outdoor air loads.
    FreshAirVolume = 51,
    GroundLoad = 52,
    BasementWallLoad = 53,
    CurtainWallLoad = 54,
};

constexpr double kPi = 3.1415926;

// Model fields and library records hold doubles while the calculation routines take floats. The
// explicit cast is also what lets these values stand in the braced initialisers below, where an
// implicit double to float conversion would not compile.
float Narrow(double value)
{
    return static_cast<float>(value);
}

// The season column of the step: summer or winter value.
float Season(const ACStep& s, double summer, double winter)
{
    // The columns follow SummerColumns and not the Winter flag, which steers the gains and the sun
    // instead; the two are separate fields of a step and must not be swapped. With a K_S of 0.5
    // and a K_W of 0.6, a step with SummerColumns set gets 0.5 and any other step 0.6.
    return Narrow(s.SummerColumns ? summer : winter);
}

// Adding, not assigning, is what lets several elements of one kind share a row: two ceilings of 50
// and 70 at an hour leave 120 there. It also means that whatever a row held before the pass stays
// in the result.
void Add(float* destination, const float* values)
{
    AddArray(destination, values, Hours, false);
}

// The shading and size of an opening as the solar function takes them.
struct SSolarOpening
{
    int32_t ShieldType = 0;
    int32_t AirSupplyType = 0;
    int32_t InsideShieldMaterials = 0;
    // The six positions are handed to the solar functions one by one as Shade[0] to Shade[5], so
    // the order is part of the call and has to match SolarOpeningOf.
    float Shade[6]{}; // B, H, l, m, f, g of the outside shading
    int32_t Quantity = 0;
};

// Narrows the model's shading sizes into the order Shade expects. A default SOutsideShield
// together with a quantity of 0 stands for an opening that has neither, as CurtainWalls passes it.
SSolarOpening SolarOpeningOf(int shieldType, int airSupplyType, int insideShieldMaterials,
                             const SOutsideShield& shield, int quantity)
{
    return {shieldType,
            airSupplyType,
            insideShieldMaterials,
            {Narrow(shield.B), Narrow(shield.H), Narrow(shield.l), Narrow(shield.m), Narrow(shield.f),
             Narrow(shield.g)},
            quantity};
}

// An outside opening (door, window, curtain wall) as its three calls see it.
struct SOutsideOpening
{
    // Both seasonal values are kept because one opening is run through every step of the pass;
    // OutsideOpening chooses between them anew for each step.
    double KS = 0, KW = 0; // the record's K_S, K_W
    float SolarFactor = 0;
    // The area of all pieces together. For doors and windows the quantity is already multiplied
    // in, so Solar.Quantity must not be applied to it again: three windows of 2 m² give an area of
    // 6 and a quantity of 3.
    float Area = 0;
    SSolarOpening Solar;
    int32_t Direction = 0; // of the wall (doors, windows) or of the curtain wall
    double Angle = 0;
};

// A glass roof or skylight: conduction and a solar gain taken as horizontal.
struct SRoofGlazing
{
    // Carries no shading sizes and no quantity, since the skylight solar functions take neither. A
    // skylight's quantity is already in Area, and the Shield factor of the model is already in
    // SolarFactor.
    double KS = 0, KW = 0;
    float SolarFactor = 0;
    float Area = 0;
    int32_t Direction = 0;
    double Angle = 0;
};

// The day schedules of one schedule name over a pass, each month and day type looked up once: a
// daily pass asks for the same dozens of days 365 times.
class CStepSchedule
{
public:
    // The manager is held by reference and must outlive this object; the schedule is copied. Each
    // pass creates one of these per element, outside the step loop, because a new object starts
    // with nothing looked up.
    CStepSchedule(CCalculate_Manager& manager, const CElementSchedule& schedule) : m_manager(manager), m_schedule(schedule) {}

    // Returns 24 hourly values that belong to this object, so the pointer must not be kept beyond
    // it. A day is fetched at its first request and served from the table afterwards: a year with
    // seven day types needs at most 12 × 7 = 84 lookups for 365 steps.
    const float* Of(const ACStep& s)
    {
        // A month or day type out of range is a programming error, which the lookup raises.
        if (s.Month < 1 || s.Month > kMonths || s.DayType < 1 || s.DayType > kDayTypes) {
            // Slot 0 serves only as a place to write to here. Should the lookup return, the slot
            // no longer holds January with day type 1, so it is marked unfilled and that day is
            // fetched again when it is next asked for.
            m_manager.GetDaySchedule(m_schedule, s.Month, s.DayType, m_values[0]);
            m_filled[0] = false;
            return m_values[0];
        }
        // Months and day types both count from 1. March (3) with day type 9 gives 2 × 10 + 9 - 1 =
        // 28; the highest pair, 12 and 10, gives 119, the last slot. The range check above is what
        // keeps the index inside the table.
        const int index = (s.Month - 1) * kDayTypes + s.DayType - 1;
        if (!m_filled[index]) {
            m_manager.GetDaySchedule(m_schedule, s.Month, s.DayType, m_values[index]);
            m_filled[index] = true;
        }
        return m_values[index];
    }

private:
    static constexpr int kMonths = 12;
    static constexpr int kDayTypes = 10;
    CCalculate_Manager& m_manager;
    // Held by value because the callers pass the temporary that CElementSchedule::Of or OutdoorAir
    // returns; a reference would dangle as soon as the constructor had finished.
    const CElementSchedule m_schedule;
    float m_values[kMonths * kDayTypes][Hours];
    bool m_filled[kMonths * kDayTypes]{};
};

// One pass of the room's elements over the steps of a monthly or daily calculation.
class CStepElementPass
{
public:
    // Keeps references to the context and the pass and a bare pointer to the records, and owns
    // none of them, so all three must stay alive until Run returns. The context's Room is
    // dereferenced here and must not be null.
    CStepElementPass(CCalculate_Manager& manager, const RoomCalcContext& context, const ACStepPass& pass,
                     StepRecord* records)
        : m_manager(manager), m_library(manager.CalcLibrary()), m_context(context), m_room(*context.Room),
          m_pass(pass), m_records(records)
    {
    }

    void Run(CCalculate_Room& room);

private:
    int Steps() const { return static_cast<int>(m_pass.Steps.size()); }
    const ACStep& Step(int i) const { return m_pass.Steps[static_cast<size_t>(i)]; }
    // Gives the rows of step i, so that Record(i)[CeilingLoad] is an array of 24 floats. The index
    // is not checked: the caller's array needs at least as many records as the pass has steps.
    float (*Record(int i) const)[Hours] { return m_records[i].Hourly; }
    // The pass's plus factor on an output, in place.
    void Plus(float* values) const
    {
        // Works in place, so each output may pass through it just once: 100 with a factor of 1.1
        // becomes 110, and a second call would make it 121. OutsideRoof, RoofGlazing and
        // OutsideOpening apply it themselves, and their callers only add the result. A factor of
        // exactly 1 is skipped.
        if (m_pass.PlusFactor != 1.0)
            for (int h = 0; h < Hours; ++h)
                values[h] = Narrow(values[h] * m_pass.PlusFactor);
    }
    // The area of a single piece. Passes whose element has a Quantity multiply by it themselves,
    // before the area is narrowed and before it joins the area of the openings.
    double Area(int areaType, double length, double widthOrHeight, double area) const
    {
        return CCalculate_Manager::ACElementArea(m_context, areaType, length, widthOrHeight, area);
    }

    void Slabs(CCalculate_Room& room, int listKind, int libraryKind, int array);
    void BlindStoreys(CCalculate_Room& room);
    void GlassRoofs(CCalculate_Room& room);
    void Grounds(CCalculate_Room& room);
    void BasementWalls(CCalculate_Room& room);
    void ProjectionFloors(CCalculate_Room& room);
    void GapWalls(CCalculate_Room& room);
    void OutdoorAir();
    void People(CCalculate_Room& room);
    void Lighting(CCalculate_Room& room);
    void HeatingEquipment(CCalculate_Room& room);
    void ElectricEquipment(CCalculate_Room& room);
    void ElectronicEquipment(CCalculate_Room& room);
    void Food(CCalculate_Room& room);
    void Evaporating(CCalculate_Room& room);
    void Infiltration(CCalculate_Room& room);
    void OutsideWalls(CCalculate_Room& room);
    // Inside doors or windows of the wall, with the wall's neighbour status, difference and
    // coefficient; their areas join openingArea.
    template <typename TElement>
    void InsideOpenings(const CInsideWall& wall, const CBaseDataList& entries, int libraryKind, int array,
                        double& openingArea);
    void InsideWalls(CCalculate_Room& room);
    void Roofs(CCalculate_Room& room);
    void CurtainWalls(CCalculate_Room& room);

    // Conduction (A) and solar gain (B) of an outside opening for one step, B zeroed when the step
    // leaves the sun out; both with the plus factor.
    void OutsideOpening(const SOutsideOpening& o, const ACStep& s, float* a, float* b) const;
    // An outside door's or window's steps into its array, its wall with openings and the solar load.
    void AddOutsideOpening(const SOutsideOpening& o, int array);
    // The same for a glass roof or skylight.
    void RoofGlazing(const SRoofGlazing& g, const ACStep& s, float* a, float* b) const;
    // The decrement and lag of an element exposed to the outdoor wave.
    CConductionResponses::SResponse Response(int id, const CLIB_LayeredConstruction& record) const
    {
        // The response has one Beta for the whole year and two lags, Lag[0] for the summer column
        // and Lag[1] for the winter one. Callers fetch it once per element, before the step loop,
        // since it does not depend on the step. Ceilings, floors and inside walls do not use it
        // but take Beta and Kesi from their record.
        return m_manager.ConductionResponses().Of(id, record);
    }
    void OutsideRoof(const CLIB_LayeredConstruction& record, const CConductionResponses::SResponse& response,
                     double area, int32_t color, const ACStep& s, float* out) const;
    // A winter step counts the moisture of people, equipment and food times the winter gain
    // coefficient, as the library counts their heat: both or neither.
    void WinterMoisture(const ACStep& s, float* moisture) const
    {
        // Meant only for moisture routines that are not given the season themselves. Evaporating
        // hands the season and the factor to its library call and must therefore not come through
        // here, or the factor would act twice. Other steps keep their moisture as it is.
        if (s.Winter == 1)
            m_context.ScaleWinterMoisture(moisture);
    }
    // Tells the library the season of the step whose walls, roofs and openings follow: a month or
    // day the pass treats as summer keeps the sun on them, however cool its air.
    void EnterSeason(const ACStep& s) const
    {
        // The season is library state that outlasts a call, so it is sent only when it changes:
        // steps with Winter 1, 1, 0, 0, 1 cause three calls. This holds only as long as nothing
        // else sets the library's season while the pass runs, for the remembered value would then
        // be out of date and the call wrongly skipped.
        if (s.Winter == m_season)
            return;
        m_library.SetStepSeason(s.Winter);
        m_season = s.Winter;
    }

    // From here on the members are borrowed; the pass computes into the caller's records and keeps
    // no results of its own. m_season is mutable because the const helpers OutsideRoof and
    // OutsideOpening have to update it.
    CCalculate_Manager& m_manager;
    CCalcLibraryBase& m_library;
    const RoomCalcContext& m_context;
    const CRoom& m_room;
    const ACStepPass& m_pass;
    StepRecord* m_records;
    // The season last handed to the library; none yet.
    mutable int32_t m_season = -2;
};

// Each pass loops over its elements outside and over the steps inside, so the model entry, library
// record, area and schedule are found once per element and only the climate changes in the inner
// loop. An element without a library record is left out and the rest of the room goes on.
void CStepElementPass::Run(CCalculate_Room& room)
{
    Slabs(room, CCeiling::TypeCode, kCeilingKind, CeilingLoad);
    Slabs(room, CFloor::TypeCode, kFloorKind, FloorLoad);
    BlindStoreys(room);
    GlassRoofs(room);
    Grounds(room);
    BasementWalls(room);
    ProjectionFloors(room);
    GapWalls(room);
    People(room);
    Lighting(room);
    HeatingEquipment(room);
    ElectricEquipment(room);
    ElectronicEquipment(room);
    Food(room);
    Evaporating(room);
    // When the context switches infiltration off, rows 30 and 31 get nothing from this pass.
    if (m_context.CalcInfiltration)
        Infiltration(room);
    OutsideWalls(room);
    InsideWalls(room);
    Roofs(room);
    CurtainWalls(room);
    // Last: whether the room is heated at an hour, which decides how its outdoor air is treated, is
    // the sign of the indoor load every other element makes.
    OutdoorAir();
}

// Serves ceilings and floors alike, as both are slabs towards an adjacent room: the list, the
// library kind and the target row are the only differences, and the three arguments must belong
// together. The heat flow depends on what lies beyond, which is asked for at every step because
// the answer can change with the season column.
void CStepElementPass::Slabs(CCalculate_Room& room, int listKind, int libraryKind, int array)
{
    for (const auto& entry : room.Elements(listKind)) {
        const CAdjacentRoomSlab& slab = StartElement<CAdjacentRoomSlab>(m_manager, *entry);
        const auto* record =
            RecordOf<CLIB_LayeredConstruction>(m_manager, libraryKind, *entry, slab.material_id);
        if (!record)
            continue;
        const float area = Narrow(Area(slab.IsLWInputArea, slab.Length, slab.Width, slab.Area));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const InnerBlock b = ACStepArgs::Inner(m_pass, s);
            float out[Hours]{};
            // The element path is handed over as a callable instead of a ready value, so it need
            // not be built for each step unless the lookup asks for it. Status and Delta come from
            // the same answer and go into the same library call; taking them from different steps
            // would mix two seasons.
            const auto beyond = m_manager.AdjacentRooms().Cooling(
                slab, m_room, s.SummerColumns, [&] { return m_manager.ElementPath(slab); });
            m_library.GetCL_InEnclose_Floor_v2005(
                b.Latitude, b.Twg, b.Mean, b.Twk, b.TwgDay, b.Peak, b.SummerRoom, b.Room,
                Season(s, record->K_S, record->K_W), Narrow(record->Beta),
                Season(s, record->Kesi_S, record->Kesi_W), area, beyond.Status, m_pass.Steady, out,
                beyond.Delta, Narrow(slab.Coefficient_Value));
            Plus(out);
            Add(Record(i)[array], out);
        }
    }
}

// Shared by roofs and blind storeys, which differ in record, area and target row. The season has
// to reach the library before the call, since the call itself carries no winter flag. The result
// already includes the plus factor when it returns.
void CStepElementPass::OutsideRoof(const CLIB_LayeredConstruction& record,
                                   const CConductionResponses::SResponse& response, double area,
                                   int32_t color, const ACStep& s, float* out) const
{
    const OuterBlock o = ACStepArgs::Outer(m_pass, s);
    const OutdoorTail t = ACStepArgs::Tail(m_pass, s);
    EnterSeason(s);
    m_library.GetCL_OutEnclose_Roof(
        o.Latitude, o.Twg, o.Twk, o.TwgDay, o.Peak, o.SummerRoom, o.Room, Season(s, record.K_S, record.K_W),
        response.Beta, Season(s, response.Lag[0], response.Lag[1]), Narrow(area), color, m_pass.Steady, out,
        t.Height, t.Elevation, t.WinterWind, t.SummerWind, t.Month);
    Plus(out);
}

// Goes the way of a roof exposed to the outdoor climate, with the response of its own
// construction, but lands in a single row. The area is not projected for a slope as it is in
// Roofs.
void CStepElementPass::BlindStoreys(CCalculate_Room& room)
{
    for (const auto& entry : room.Elements(CBlindStorey::TypeCode)) {
        const CBlindStorey& attic = StartElement<CBlindStorey>(m_manager, *entry);
        const auto* record =
            RecordOf<CLIB_BlindStorey>(m_manager, kBlindStoreyKind, *entry, attic.material_id);
        if (!record)
            continue;
        const double area = Area(attic.IsLWInputArea, attic.Length, attic.Width, attic.Area);
        const CConductionResponses::SResponse response = Response(attic.material_id, *record);
        for (int i = 0; i < Steps(); ++i) {
            float out[Hours]{};
            OutsideRoof(*record, response, area, attic.Color, Step(i), out);
            Add(Record(i)[BlindStoreyLoad], out);
        }
    }
}

// Fills a with conduction and b with the solar gain of one step, both with the plus factor. They
// are kept apart because the caller needs the sum for the element's row and b alone for the solar
// row.
void CStepElementPass::RoofGlazing(const SRoofGlazing& g, const ACStep& s, float* a, float* b) const
{
    const OuterBlock o = ACStepArgs::Outer(m_pass, s);
    const OutdoorTail t = ACStepArgs::Tail(m_pass, s);
    const float k = Season(s, g.KS, g.KW);
    const int32_t roomType = m_room.RoomType;
    m_library.GetCL_OutEnclose_Window(o.Latitude, o.Twg, o.Twk, o.TwgDay, o.Peak, o.SummerRoom, o.Room,
                                      roomType, k, g.Area, m_pass.Steady, a, t.Height, t.Elevation,
                                      t.WinterWind, t.SummerWind, t.Month);
    // A step that brings its own hourly radiation (Global) is calculated from that and its mean; a
    // step without it uses the solar function that needs only place, month and day. The pointer is
    // therefore the switch between the two, and null is a valid value.
    if (s.Global)
        m_library.GetCL_SkyWindow_Solar_Daily_Angle(
            m_pass.Latitude, m_pass.Longitude, m_pass.SummerDryBulb, roomType, g.Direction, k, g.SolarFactor,
            g.Area, m_pass.Steady, s.Winter, m_context.WinterGainFactor, s.Month, s.SolarDay,
            m_pass.GroundGrade, m_pass.TimeZone, b, s.Global, s.GlobalMean, g.Angle);
    else
        m_library.GetCL_SkyWindow_Solar_Angle(m_pass.Latitude, m_pass.Longitude, m_pass.SummerDryBulb,
                                              roomType, g.Direction, k, g.SolarFactor, g.Area, m_pass.Steady,
                                              s.Winter, m_context.WinterGainFactor, s.Month, s.SolarDay,
                                              m_pass.GroundGrade, m_pass.TimeZone, b, g.Angle);
    // Clearing b after the call removes the sun from the element's row and from the solar row at
    // once, while the conduction in a stays.
    if (s.ZeroSolar)
        Zero(b);
    Plus(a);
    Plus(b);
}

void CStepElementPass::GlassRoofs(CCalculate_Room& room)
{
    for (const auto& entry : room.Elements(CGlassRoof::TypeCode)) {
        const CGlassRoof& glassRoof = StartElement<CGlassRoof>(m_manager, *entry);
        const auto* record =
            RecordOf<CLIB_GlassRoof>(m_manager, kGlassRoofKind, *entry, glassRoof.material_id);
        if (!record)
            continue;
        const SRoofGlazing g{
            record->K_S,
            record->K_W,
            Narrow(record->g * glassRoof.Shield),
            Narrow(Area(glassRoof.IsLWInputArea, glassRoof.Length, glassRoof.Width, glassRoof.Area)),
            glassRoof.Direction,
            glassRoof.Direction_Angle};
        for (int i = 0; i < Steps(); ++i) {
            // An hour with 200 of conduction and 300 of sun puts 500 into GlassRoofLoad and 300
            // into SolarLoad. The array for the sum needs no initial values because Sum writes it
            // before it is read.
            float a[Hours]{}, b[Hours]{}, both[Hours];
            RoofGlazing(g, Step(i), a, b);
            Sum(a, b, both);
            Add(Record(i)[GlassRoofLoad], both);
            Add(Record(i)[SolarLoad], b);
        }
    }
}

void CStepElementPass::Grounds(CCalculate_Room& room)
{
    for (const auto& entry : room.Elements(CGround::TypeCode)) {
        const CGround& ground = StartElement<CGround>(m_manager, *entry);
        const auto* record = RecordOf<CLIB_Ground>(m_manager, kGroundKind, *entry, ground.material_id);
        if (!record)
            continue;
        const float area = Narrow(Area(ground.IsLWInputArea, ground.Length, ground.Width, ground.Area));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            // The slab sees the mean of the ground and the outdoor air at the day's hour furthest
            // from 0 ℃ (the coldest of a frosty day, the warmest of a warm one), as the method says.
            const int hour = std::max(0, FindPeakIndex(s.GroundDryBulb, Hours, 0));
            // With ground at 12 ℃ and a day between -8 and 3 ℃ the furthest hour is the one at -8,
            // so the slab sees (12 - 8) / 2 = 2 ℃. The index is held at 0 or above so that a
            // search returning a negative index cannot read in front of the array.
            const float groundSide = (s.GroundTemperature + s.GroundDryBulb[hour]) * 0.5f;
            float out[Hours]{};
            m_library.GetCL_Ground(s.IndoorTemp, groundSide, Season(s, record->K_S, record->K_W), area,
                                   s.Month, out);
            Plus(out);
            Add(Record(i)[GroundLoad], out);
        }
    }
}

// Unlike the floor on the ground, the wall is set against the ground temperature alone, without a
// share of outdoor air. Indoor and ground side are one value each per step; the 24 hours of the
// output come from the library.
void CStepElementPass::BasementWalls(CCalculate_Room& room)
{
    for (const auto& entry : room.Elements(CBasementWall::TypeCode)) {
        const CBasementWall& wall = StartElement<CBasementWall>(m_manager, *entry);
        const auto* record =
            RecordOf<CLIB_BasementWall>(m_manager, kBasementWallKind, *entry, wall.material_id);
        if (!record)
            continue;
        const float area = Narrow(Area(wall.IsLWInputArea, wall.Length, wall.Width, wall.Area));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            float out[Hours]{};
            m_library.GetCL_BasementWall(s.IndoorTemp, s.GroundTemperature,
                                         Season(s, record->K_S, record->K_W), area, s.Month, out);
            Plus(out);
            Add(Record(i)[BasementWallLoad], out);
        }
    }
}

// Combines the inner climate block that slabs use with the outdoor tail of height, elevation and
// wind, and takes Beta and lag from the conduction response as the exposed elements do. Changing
// it to match either group alone would drop part of what its library call needs.
void CStepElementPass::ProjectionFloors(CCalculate_Room& room)
{
    for (const auto& entry : room.Elements(CProjectionFloor::TypeCode)) {
        const CProjectionFloor& floor = StartElement<CProjectionFloor>(m_manager, *entry);
        const auto* record =
            RecordOf<CLIB_ProjectionFloor>(m_manager, kProjectionFloorKind, *entry, floor.material_id);
        if (!record)
            continue;
        const float area = Narrow(Area(floor.IsLWInputArea, floor.Length, floor.Width, floor.Area));
        const CConductionResponses::SResponse response = Response(floor.material_id, *record);
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const InnerBlock b = ACStepArgs::Inner(m_pass, s);
            const OutdoorTail t = ACStepArgs::Tail(m_pass, s);
            float out[Hours]{};
            m_library.GetCL_ProjectionFloor(b.Latitude, b.Twg, b.Mean, b.Twk, b.TwgDay, b.Peak, b.SummerRoom,
                                            b.Room, Season(s, record->K_S, record->K_W), response.Beta,
                                            Season(s, response.Lag[0], response.Lag[1]), area, m_pass.Steady,
                                            out, t.Height, t.Elevation, t.WinterWind, t.SummerWind, t.Month);
            Plus(out);
            Add(Record(i)[ProjectionFloorLoad], out);
        }
    }
}

// Takes the inner climate block without the outdoor tail, yet with the conduction response of an
// exposed element. GapWallType goes to the library unchanged, and no neighbouring room is looked
// up.
void CStepElementPass::GapWalls(CCalculate_Room& room)
{
    for (const auto& entry : room.Elements(CGapWall::TypeCode)) {
        const CGapWall& gapWall = StartElement<CGapWall>(m_manager, *entry);
        const auto* record = RecordOf<CLIB_GapWall>(m_manager, kGapWallKind, *entry, gapWall.material_id);
        if (!record)
            continue;
        const float area = Narrow(Area(gapWall.IsLWInputArea, gapWall.Length, gapWall.Height, gapWall.Area));
        const CConductionResponses::SResponse response = Response(gapWall.material_id, *record);
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const InnerBlock b = ACStepArgs::Inner(m_pass, s);
            float out[Hours]{};
            m_library.GetCL_GapWall(b.Latitude, b.Twg, b.Mean, b.Twk, b.TwgDay, b.Peak, b.SummerRoom, b.Room,
                                    Season(s, record->K_S, record->K_W), response.Beta,
                                    Season(s, response.Lag[0], response.Lag[1]), area, gapWall.GapWallType,
                                    m_pass.Steady, out);
            Plus(out);
            Add(Record(i)[GapWallLoad], out);
        }
    }
}

// Reads what the other passes have left in the record to learn at which hours the room is heated,
// then treats the outdoor air for each step. Called earlier, it would judge the hours on an
// incomplete room load, and a heated hour could be taken for a cooled one or the reverse.
void CStepElementPass::OutdoorAir()
{
    // A room with its own supply states brings its air to them rather than to its design states,
    // all year, as the detailed type does.
    const bool ownSupply = m_room.NewWind_Type != 0;
    // All four states switch together on NewWind_Type, so a supply temperature is never paired
    // with a design humidity.
    const float winterTemp = Narrow(ownSupply ? m_room.NewWind_Temp_Wt : m_room.WinterACTemperature);
    const float winterRH = Narrow(ownSupply ? m_room.NewWind_Humidity_Wh : m_room.WinterACRH);
    const float summerTemp = Narrow(ownSupply ? m_room.NewWind_Temp_St : m_room.SummerACTemperature);
    const float summerRH = Narrow(ownSupply ? m_room.NewWind_Humidity_Sh : m_room.SummerACRH);
    CStepSchedule schedules(m_manager, CElementSchedule::OutdoorAir(m_room));
    for (int i = 0; i < Steps(); ++i) {
        const ACStep& s = Step(i);
        const float* schedule = schedules.Of(s);
        float(*r)[Hours] = Record(i);
        // The room's hours as its loads stand; its air is a heated room's only where its heating
        // counts.
        const CHeatedHour::Hours roomHeated = m_records[i].HeatedHoursOf(s.Heated);
        // Two sets on purpose: this one selects the air treatment and is empty when the step's
        // heating does not count, whereas roomHeated is still needed below for the latent load to
        // be spared.
        const COutdoorAirBand::HeatedHours heated = s.Heated ? roomHeated : COutdoorAirBand::HeatedHours();
        float volume[Hours]{}, total[Hours]{}, sensible[Hours]{}, moisture[Hours]{};
        // Treats the step's outdoor air to one indoor state and writes the loads where the caller
        // says. Everything but the target state is the same for each call, so two results for one
        // step differ by that state alone and can be combined hour by hour.
        const auto treatTo = [&](float temp, float rh, float* totalOut, float* sensibleOut) {
            m_library.GetCL_FreshAir_D(m_context.OutdoorAirVolume, s.Pressure, temp, rh, s.DryBulb, s.WetBulb,
                                       schedule, volume, totalOut, sensibleOut, moisture);
        };
        // Beside the winter state, the state the air is otherwise taken to: the summer one in the
        // band and for a room with its own supply states, else the step's.
        const bool summer = s.AirBand || ownSupply;
        const float otherTemp = summer ? summerTemp : s.IndoorTemp;
        const float otherRH = summer ? summerRH : s.IndoorRH;
        // Two treatments are needed only when the air may stay between the states or when at least
        // one hour is heated. In the remaining case a single treatment to the other state is
        // enough, which spares a library call on those steps.
        if (s.AirBand || heated.any()) {
            float otherTotal[Hours]{}, otherSensible[Hours]{};
            treatTo(winterTemp, winterRH, total, sensible);
            treatTo(otherTemp, otherRH, otherTotal, otherSensible);
            // On entry total and sensible hold the air brought to the winter state; on return they
            // hold the outcome for the step, which the lines below carry on with. The order of the
            // two pairs therefore matters.
            COutdoorAirBand::Treat(total, sensible, otherTotal, otherSensible, heated, s.AirBand,
                                   s.FreshAirSensibleOnly);
        } else {
            treatTo(otherTemp, otherRH, total, sensible);
        }
        // The room's rows already carry the plus factor, so the air has to get it before its load
        // is set against the room's spare latent load; otherwise the two would be on different
        // scales. The volume is left as it is.
        Plus(total);
        Plus(sensible);
        float latent[Hours];
        // The room's spare latent load is taken from the record before this step's air is added to
        // it. SpareHumidifying then works on total and sensible in place, so it must come ahead of
        // the three additions.
        m_records[i].SpareLatent(roomHeated, latent);
        CHeatedHour::SpareHumidifying(total, sensible, latent);
        // For a step that counts sensible load only, the total row gets the sensible values too,
        // so rows 12 and 13 gain the same and no latent part can be derived from their difference.
        Add(r[FreshAirTotal], s.FreshAirSensibleOnly ? sensible : total);
        Add(r[FreshAirSensible], sensible);
        Add(r[FreshAirVolume], volume);
    }
}

void CStepElementPass::People(CCalculate_Room& room)
{
    const float area = Narrow(m_room.Area);
    // Each people element takes its share of the room's persons, with its own work and schedule.
    const float persons = Narrow(m_context.PersonsPerArea * room.PeopleFraction());
    for (const auto& entry : room.People) {
        const CPeople& people = StartElement<CPeople>(m_manager, *entry);
        const float cluster = Narrow(people.PeopleClassifyCoeffient);
        CStepSchedule schedules(m_manager, CElementSchedule::Of(people));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const float* schedule = schedules.Of(s);
            float total[Hours]{}, sensible[Hours]{}, moisture[Hours]{};
            // The heat call is given the winter flag and the gain factor, the moisture call is
            // not; that is why the moisture goes through WinterMoisture afterwards. The step's
            // indoor temperature enters both, so the winter and the summer pass of the daily type
            // can give different values for the same day.
            m_library.GetCL_Person(area, persons, m_room.RoomType, s.IndoorTemp, people.LaborType, cluster,
                                   m_pass.Steady, s.Winter, m_context.WinterGainFactor, schedule, total, sensible);
            m_library.GetDL_Person(area, persons, s.IndoorTemp, people.LaborType, cluster, schedule, moisture);
            WinterMoisture(s, moisture);
            Plus(total);
            Plus(sensible);
            Plus(moisture);
            float(*r)[Hours] = Record(i);
            Add(r[PeopleTotal], total);
            Add(r[PeopleSensible], sensible);
            Add(r[PeopleMoisture], moisture);
        }
    }
}

// Lighting gives heat only, so there is no moisture row to fill. The winter flag and the gain
// factor go into the library call and must not be applied to the output again.
void CStepElementPass::Lighting(CCalculate_Room& room)
{
    for (const auto& entry : room.Lighting) {
        const CLighting& lighting = StartElement<CLighting>(m_manager, *entry);
        CStepSchedule schedules(m_manager, CElementSchedule::Of(lighting));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const float* schedule = schedules.Of(s);
            float out[Hours]{};
            m_library.GetCL_Light(
                m_room.RoomType, Narrow(lighting.LampPower), Narrow(lighting.ExposedFluorescencePower_Outside),
                Narrow(lighting.ExposedFluorescencePower_Inside), Narrow(lighting.ConcealedFluorescencePower),
                Narrow(lighting.SimultaneousUseCoefficient), lighting.LampshadeType, m_pass.Steady, s.Winter,
                m_context.WinterGainFactor, schedule, out);
            Plus(out);
            Add(Record(i)[LightingLoad], out);
        }
    }
}

void CStepElementPass::HeatingEquipment(CCalculate_Room& room)
{
    const float roomArea = Narrow(m_room.Area);
    for (const auto& entry : room.Elements(kHeatingEquipmentType)) {
        const CHeatingEquipment& equipment = StartElement<CHeatingEquipment>(m_manager, *entry);
        // GetPower is given the room's area and is asked once per element, as neither the power
        // nor the area changes from step to step; the hourly course comes from the schedule.
        const float power = Narrow(equipment.GetPower(roomArea));
        CStepSchedule schedules(m_manager, CElementSchedule::Of(equipment));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const float* schedule = schedules.Of(s);
            float out[Hours]{}, moisture[Hours]{};
            m_library.GetCL_HeatingEquipment(
                m_room.RoomType, power, Narrow(equipment.SimultaneousUseCoefficient),
                Narrow(equipment.UsageCoefficient), Narrow(equipment.LoadCoefficient),
                Narrow(equipment.VentilationCoefficient), m_pass.Steady, s.Winter, m_context.WinterGainFactor,
                schedule, out);
            // HumidityLoad is entered on its own and does not follow from the power, so equipment
            // with no power can still give off moisture. The same library routine serves electric
            // equipment.
            m_library.GetDL_Equipment(m_room.RoomType, Narrow(equipment.HumidityLoad), schedule, moisture);
            WinterMoisture(s, moisture);
            Plus(out);
            Plus(moisture);
            Add(Record(i)[HeatingEquipmentLoad], out);
            Add(Record(i)[HeatingEquipmentMoisture], moisture);
        }
    }
}

void CStepElementPass::ElectricEquipment(CCalculate_Room& room)
{
    const float roomArea = Narrow(m_room.Area);
    for (const auto& entry : room.Elements(kElectricEquipmentType)) {
        const CElectricEquipment& equipment = StartElement<CElectricEquipment>(m_manager, *entry);
        const float power = Narrow(equipment.GetPower(roomArea));
        // The library takes one use factor, so three model coefficients are multiplied into it:
        // 0.8, 0.9 and 0.5 give 0.36. The input power coefficient and the motor efficiency are
        // separate arguments and must stay out of this product.
        const float use = Narrow(equipment.SimultaneousUseCoefficient * equipment.LoadMultiple_Move *
                                 equipment.InputPowerMultiple_Move);
        CStepSchedule schedules(m_manager, CElementSchedule::Of(equipment));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const float* schedule = schedules.Of(s);
            float out[Hours]{}, moisture[Hours]{};
            m_library.GetCL_ElectricEquipment(
                m_room.RoomType, power, use, Narrow(equipment.InputPowerCoefficient),
                Narrow(equipment.ElectromotorEfficient), equipment.EquipmentLocation, m_pass.Steady, s.Winter,
                m_context.WinterGainFactor, schedule, out);
            m_library.GetDL_Equipment(m_room.RoomType, Narrow(equipment.HumidityLoad), schedule, moisture);
            WinterMoisture(s, moisture);
            Plus(out);
            Plus(moisture);
            Add(Record(i)[ElectricLoad], out);
            Add(Record(i)[ElectricMoisture], moisture);
        }
    }
}

// EleCatMethod selects how the heat is found, but each method ends in the same row,
// ElectronicLoad, and none gives moisture. A method outside 0 to 3 leaves the output at zero, so
// the element then adds nothing and raises no error.
void CStepElementPass::ElectronicEquipment(CCalculate_Room& room)
{
    const float roomArea = Narrow(m_room.Area);
    const int32_t roomType = m_room.RoomType;
    for (const auto& entry : room.Elements(kElectronicEquipmentType)) {
        const CElectronicEquipment& equipment = StartElement<CElectronicEquipment>(m_manager, *entry);
        const float power = Narrow(equipment.GetPower(roomArea));
        CStepSchedule schedules(m_manager, CElementSchedule::Of(equipment));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const float* schedule = schedules.Of(s);
            const float coef = m_context.WinterGainFactor;
            float out[Hours]{};
            switch (equipment.EleCatMethod) {
            case 0:
                m_library.GetCL_ElectronicEquipment(
                    roomType, power, Narrow(equipment.NormalSimUseCoefficient),
                    Narrow(equipment.NormalUsageCoefficient), Narrow(equipment.NormalLoadCoefficient),
                    m_pass.Steady, s.Winter, coef, schedule, out);
                break;
            case 1:
                // This method borrows the routine for electric equipment with a fixed motor
                // efficiency, but the result still belongs to ElectronicLoad and not to
                // ElectricLoad.
                m_library.GetCL_ElectricEquipment(roomType, power,
                                                  Narrow(equipment.SimultaneousUseCoefficient),
                                                  Narrow(equipment.UsageCoefficient),
                                                  Narrow(CElectronicEquipment::MotorEfficiency), 1,
                                                  m_pass.Steady, s.Winter, coef, schedule, out);
                break;
            case 2: {
                // The profile of a nominal appliance, scaled so that its peak is the heat release entered.
                m_library.GetCL_ElectronicEquipment(roomType, 100.0f, 1.0f, 0.8f, 0.5f, m_pass.Steady,
                                                    s.Winter, coef, schedule, out);
                // A unit other than 0 means the release is entered per floor area: 15 on 40 m²
                // gives 600, the same as entering 600 for the whole room with unit 0.
                const double heatRelease = equipment.HeatReleaseUnit != 0
                                               ? equipment.HeatRelease * m_room.Area
                                               : equipment.HeatRelease;
                const float peak = CCalculate_Manager::FindAbsPeak24(out);
                // A release of 600 over a profile peak of 30 gives a factor of 20, which lifts the
                // peak hour to 600 and the other hours in proportion. A profile that is zero all
                // day, such as that of an empty schedule, gets factor 0 instead of a division by
                // zero.
                double factor = peak != 0 ? heatRelease / peak : 0.0;
                // Dividing by the profile's own peak cancels any constant the library has
                // multiplied into it, the winter coefficient included, so it is applied again
                // here. With a coefficient of 0.5 the factor of 20 becomes 10 and the winter peak
                // 300.
                if (s.Winter == 1)
                    factor *= coef;
                for (float& value : out)
                    value = Narrow(value * factor);
                break;
            }
            case 3:
                // The density is turned into a power for the whole room, and the three
                // coefficients are 1 so that nothing reduces it further: 20 on 50 m² is calculated
                // as 1000.
                m_library.GetCL_ElectronicEquipment(roomType, Narrow(m_room.Area * equipment.PowerDensity),
                                                    1.0f, 1.0f, 1.0f, m_pass.Steady, s.Winter, coef, schedule,
                                                    out);
                break;
            default:
                break;
            }
            Plus(out);
            Add(Record(i)[ElectronicLoad], out);
        }
    }
}

// Works from the number of people entered on the food element itself, not from the room's persons
// per area, so changing the room's occupancy leaves this load alone. Heat and moisture use the
// same number, classification coefficient and schedule.
void CStepElementPass::Food(CCalculate_Room& room)
{
    for (const auto& entry : room.Elements(kFoodType)) {
        const CFood& food = StartElement<CFood>(m_manager, *entry);
        const float cluster = Narrow(food.PeopleClassifyCoeffient);
        CStepSchedule schedules(m_manager, CElementSchedule::Of(food));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const float* schedule = schedules.Of(s);
            float out[Hours]{}, moisture[Hours]{};
            m_library.GetCL_Addition_Food(food.PeopleQuantity, cluster, m_pass.Steady, s.Winter,
                                          m_context.WinterGainFactor, schedule, out);
            m_library.GetDL_Addition_Food(food.PeopleQuantity, cluster, schedule, moisture);
            WinterMoisture(s, moisture);
            Plus(out);
            Plus(moisture);
            Add(Record(i)[FoodLoad], out);
            Add(Record(i)[FoodMoisture], moisture);
        }
    }
}

// Evaporation depends on the room air as well as on the water, so the indoor temperature, the
// humidity and the pressure of the step go into both calls, while surface and water temperature
// hold for all steps.
void CStepElementPass::Evaporating(CCalculate_Room& room)
{
    for (const auto& entry : room.Elements(kEvaporatingType)) {
        const CEvaporating& water = StartElement<CEvaporating>(m_manager, *entry);
        const float surface = Narrow(water.SurfaceArea);
        const float temperature = Narrow(water.WaterTemperature);
        CStepSchedule schedules(m_manager, CElementSchedule::Of(water));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const float* schedule = schedules.Of(s);
            float out[Hours]{}, moisture[Hours]{};
            m_library.GetCL_Addition_Vapor_Precision(surface, temperature, m_pass.Steady, s.Winter,
                                                     m_context.WinterGainFactor, schedule, out, s.IndoorTemp,
                                                     s.IndoorRH, s.Pressure);
            // This moisture routine is given the winter flag and the gain factor itself, so there
            // is no WinterMoisture call after it as there is for people, equipment and food.
            m_library.GetDL_Addition_Vapor_Precision(surface, temperature, s.Winter,
                                                     m_context.WinterGainFactor, schedule, moisture,
                                                     s.IndoorTemp, s.IndoorRH, s.Pressure);
            Plus(out);
            Plus(moisture);
            Add(Record(i)[WaterLoad], out);
            Add(Record(i)[WaterMoisture], moisture);
        }
    }
}

// The load comes from the difference between the step's indoor state and its hourly outdoor dry
// and wet bulb. It is no internal gain, so neither the winter flag nor the winter gain factor
// enters, and the load may turn negative when the outdoor air is colder than the room.
void CStepElementPass::Infiltration(CCalculate_Room& room)
{
    const float area = Narrow(m_room.Area);
    const float height = Narrow(m_room.Height);
    for (const auto& entry : room.Elements(kInfiltrationType)) {
        const CInfiltration& infiltration = StartElement<CInfiltration>(m_manager, *entry);
        const float passages = static_cast<float>(infiltration.PeopleQUantity);
        CStepSchedule schedules(m_manager, CElementSchedule::Of(infiltration));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const float* schedule = schedules.Of(s);
            float out[Hours]{}, spare[Hours]{}, moisture[Hours]{};
            m_library.GetCL_Addition_Infiltration_N(area, height, s.Pressure, s.IndoorTemp, s.IndoorRH,
                                                    s.DryBulb, s.WetBulb, passages, infiltration.DoorType,
                                                    schedule, out, spare, Narrow(infiltration.n_data));
            m_library.GetDL_Addition_Infiltration(area, height, s.Pressure, s.IndoorTemp, s.IndoorRH,
                                                  s.DryBulb, s.WetBulb, passages, infiltration.DoorType,
                                                  schedule, moisture);
            // The library gives kg/h; the record keeps g/h.
            for (float& value : moisture)
                value *= 1000.0f;
            // The conversion above concerns the moisture only: 0.5 kg/h becomes 500 g/h, while the
            // load keeps the library's unit. The plus factor then applies to both.
            Plus(out);
            Plus(moisture);
            Add(Record(i)[InfiltrationLoad], out);
            Add(Record(i)[InfiltrationMoisture], moisture);
        }
    }
}

// Doors, windows and curtain walls share this path; what sets them apart is in the SOutsideOpening
// they fill. The outputs must arrive as separate arrays of 24 hours, since a and b are combined
// only by the caller.
void CStepElementPass::OutsideOpening(const SOutsideOpening& o, const ACStep& s, float* a, float* b) const
{
    const OuterBlock ob = ACStepArgs::Outer(m_pass, s);
    const OutdoorTail t = ACStepArgs::Tail(m_pass, s);
    const float k = Season(s, o.KS, o.KW);
    const int32_t roomType = m_room.RoomType;
    // The four orientation coefficients in the order PassOf loads them: north, east, south-east,
    // south. They are passed by position, so the order there and here must agree.
    const float* c = m_pass.OrientationCoef;
    EnterSeason(s);
    m_library.GetCL_OutEnclose_Window(ob.Latitude, ob.Twg, ob.Twk, ob.TwgDay, ob.Peak, ob.SummerRoom, ob.Room,
                                      roomType, k, o.Area, m_pass.Steady, a, t.Height, t.Elevation,
                                      t.WinterWind, t.SummerWind, t.Month);
    m_library.GetCL_OutEnclose_Window_2014_Angle(ob.Latitude, ob.Twg, ob.Twk, ob.TwgDay, ob.Peak,
                                                 ob.SummerRoom, ob.Room, roomType, k, o.Area, m_pass.Steady,
                                                 a, t.Height, t.Elevation, t.WinterWind, t.SummerWind,
                                                 t.Month, o.Direction, c[0], c[1], c[2], c[3], o.Angle);
    const SSolarOpening& sol = o.Solar;
    // As with roof glazing, a step with hourly radiation of its own uses the daily function and
    // any other step the one that works from month and day. The two argument lists are the same up
    // to the output, so a change to one shading or area argument has to be made in both branches.
    if (s.Global)
        m_library.GetCL_OutEnclose_Solar_Daily_Angle(
            m_pass.Latitude, m_pass.Longitude, m_pass.SummerDryBulb, roomType, o.Direction, k, o.SolarFactor,
            sol.ShieldType, sol.AirSupplyType, sol.InsideShieldMaterials, o.Area, m_pass.Steady, s.Winter,
            m_context.WinterGainFactor, s.Month, s.SolarDay, m_pass.GroundGrade, m_pass.TimeZone,
            sol.Shade[0], sol.Shade[1], sol.Shade[2], sol.Shade[3], sol.Shade[4], sol.Shade[5], sol.Quantity,
            b, s.Global, s.GlobalMean, o.Angle);
    else
        m_library.GetCL_OutEnclose_Solar_Angle(
            m_pass.Latitude, m_pass.Longitude, m_pass.SummerDryBulb, roomType, o.Direction, k, o.SolarFactor,
            sol.ShieldType, sol.AirSupplyType, sol.InsideShieldMaterials, o.Area, m_pass.Steady, s.Winter,
            m_context.WinterGainFactor, s.Month, s.SolarDay, m_pass.GroundGrade, m_pass.TimeZone,
            sol.Shade[0], sol.Shade[1], sol.Shade[2], sol.Shade[3], sol.Shade[4], sol.Shade[5], sol.Quantity,
            b, o.Angle);
    // Leaves the conduction untouched; with b cleared, the opening's row, the wall's combined row
    // and the solar row all go without sun for this step.
    if (s.ZeroSolar)
        Zero(b);
    Plus(a);
    Plus(b);
}

// One opening feeds three rows: its own, the wall with openings, and the solar part. Curtain walls
// do not come through here because they belong to no outside wall and would otherwise appear in
// its combined row.
void CStepElementPass::AddOutsideOpening(const SOutsideOpening& o, int array)
{
    for (int i = 0; i < Steps(); ++i) {
        float a[Hours]{}, b[Hours]{}, both[Hours];
        OutsideOpening(o, Step(i), a, b);
        Sum(a, b, both);
        Add(Record(i)[array], both);
        Add(Record(i)[OutsideWallWithOpenings], both);
        Add(Record(i)[SolarLoad], b);
    }
}

// Doors and windows come before their wall because its net area needs the sum of theirs. They take
// direction and angle from the wall, which is why they are handled inside its loop and not as
// separate lists.
void CStepElementPass::OutsideWalls(CCalculate_Room& room)
{
    for (const auto& outsideWall : room.OutsideWalls) {
        const COutsideWall& wall = StartElement<COutsideWall>(m_manager, *outsideWall->Wall);
        double openingArea = 0;

        for (const auto& doorEntry : outsideWall->Doors) {
            const COutsideDoor& door = StartElement<COutsideDoor>(m_manager, *doorEntry);
            const auto* record =
                RecordOf<CLIB_OutsideDoor>(m_manager, kOutsideDoorKind, *doorEntry, door.material_id);
            if (!record)
                continue;
            const double area = Area(door.IsLWInputArea, door.Length, door.Height, door.Area) * door.Quantity;
            // Reached only for a door that has a library record. A door left out for want of one
            // is not deducted from the wall either, so its area stays with the wall.
            openingArea += area;
            const SOutsideOpening o{record->K_S,
                                    record->K_W,
                                    Narrow(record->g),
                                    Narrow(area),
                                    SolarOpeningOf(door.ShieldType, door.AirSupplyType,
                                                   door.InsideShieldMaterials, door.OutsideShield,
                                                   door.Quantity),
                                    wall.Direction,
                                    wall.Direction_Angle};
            AddOutsideOpening(o, OutsideDoorLoad);
        }

        for (const auto& windowEntry : outsideWall->Windows) {
            const COutsideWindow& window = StartElement<COutsideWindow>(m_manager, *windowEntry);
            const auto* record =
                RecordOf<CLIB_OutsideWindow>(m_manager, kOutsideWindowKind, *windowEntry, window.material_id);
            if (!record)
                continue;
            const double area =
                Area(window.IsLWInputArea, window.Length, window.Height, window.Area) * window.Quantity;
            openingArea += area;
            // The window's shading and correction factors act on its solar gain as in the detailed
            // calculation.
            const SOutsideOpening o{record->K_S,
                                    record->K_W,
                                    Narrow(record->SolarFactor(window.HasInteriorShade())),
                                    Narrow(area),
                                    SolarOpeningOf(window.ShieldType, window.AirSupplyType,
                                                   window.InsideShieldMaterials, window.OutsideShield,
                                                   window.Quantity),
                                    wall.Direction,
                                    wall.Direction_Angle};
            AddOutsideOpening(o, OutsideWindowLoad);
        }

        const auto* record =
            RecordOf<CLIB_OutsideWall>(m_manager, kOutsideWallKind, *outsideWall->Wall, wall.material_id);
        // The openings have already been added at this point, so a wall without a record loses its
        // own load but keeps that of its doors and windows in the combined row.
        if (!record)
            continue;
        // For a wall of 30 m² with one door of 2 m² and two windows of 3 m², the gross 30 and the
        // opening area 2 + 2 × 3 = 8 go to ACNetArea, which also receives the context.
        const float area = Narrow(CCalculate_Manager::ACNetArea(
            m_context, Area(wall.IsLWInputArea, wall.Length, wall.Height, wall.Area), openingArea));
        const float* c = m_pass.OrientationCoef;
        const CConductionResponses::SResponse response = Response(wall.material_id, *record);
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const OuterBlock o = ACStepArgs::Outer(m_pass, s);
            const OutdoorTail t = ACStepArgs::Tail(m_pass, s);
            float out[Hours]{};
            EnterSeason(s);
            m_library.GetCL_OutEnclose_Wall_v2005_Angle(
                o.Latitude, o.Twg, o.Twk, o.TwgDay, o.Peak, o.SummerRoom, o.Room, wall.Direction,
                Season(s, record->K_S, record->K_W), response.Beta,
                Season(s, response.Lag[0], response.Lag[1]), area, m_pass.Steady, out, t.Height, t.Elevation,
                t.WinterWind, t.SummerWind, t.Month, c[0], c[1], c[2], c[3], wall.Direction_Angle);
            Plus(out);
            Add(Record(i)[OutsideWallLoad], out);
            Add(Record(i)[OutsideWallWithOpenings], out);
        }
    }
}

// A template because inside doors and windows are different model classes with the same fields and
// one record type. The neighbouring room is looked up through the wall, as an opening leads to the
// same room as the wall it sits in.
template <typename TElement>
void CStepElementPass::InsideOpenings(const CInsideWall& wall, const CBaseDataList& entries, int libraryKind,
                                      int array, double& openingArea)
{
    for (const auto& entry : entries) {
        const TElement& opening = StartElement<TElement>(m_manager, *entry);
        const auto* record =
            RecordOf<CLIB_InsideOpening>(m_manager, libraryKind, *entry, opening.material_id);
        if (!record)
            continue;
        const double area =
            Area(opening.IsLWInputArea, opening.Length, opening.Width, opening.Area) * opening.Quantity;
        // The caller's sum is added to, not set: InsideWalls passes the same variable for the
        // doors and then for the windows and needs the total of both.
        openingArea += area;
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const InnerBlock b = ACStepArgs::Inner(m_pass, s);
            float out[Hours]{};
            const auto beyond = m_manager.AdjacentRooms().Cooling(wall, m_room, s.SummerColumns,
                                                                  [&] { return m_manager.ElementPath(wall); });
            m_library.GetCL_InEnclose_Window_v2005(
                b.Latitude, b.Twg, b.Mean, b.Twk, b.TwgDay, b.Peak, b.SummerRoom, b.Room, m_room.RoomType,
                beyond.Status, Season(s, record->K_S, record->K_W), Narrow(area), m_pass.Steady, out,
                beyond.Delta, Narrow(wall.Coefficient));
            Plus(out);
            Add(Record(i)[array], out);
            Add(Record(i)[InsideWallWithOpenings], out);
        }
    }
}

// Follows the order of the outside walls, openings first and then the net wall, but without sun.
// Beta and Kesi come from the record, since the construction does not face the outdoor wave.
void CStepElementPass::InsideWalls(CCalculate_Room& room)
{
    for (const auto& insideWall : room.InsideWalls) {
        const CInsideWall& wall = StartElement<CInsideWall>(m_manager, *insideWall->Wall);
        double openingArea = 0;

        InsideOpenings<CInsideDoor>(wall, insideWall->Doors, kInsideDoorKind, InsideDoorLoad, openingArea);
        InsideOpenings<CInsideWindow>(wall, insideWall->Windows, kInsideWindowKind, InsideWindowLoad,
                                      openingArea);

        const auto* record =
            RecordOf<CLIB_InsideWall>(m_manager, kInsideWallKind, *insideWall->Wall, wall.material_id);
        if (!record)
            continue;
        const float area = Narrow(CCalculate_Manager::ACNetArea(
            m_context, Area(wall.IsLWInputArea, wall.Length, wall.Height, wall.Area), openingArea));
        for (int i = 0; i < Steps(); ++i) {
            const ACStep& s = Step(i);
            const InnerBlock b = ACStepArgs::Inner(m_pass, s);
            float out[Hours]{};
            const auto beyond = m_manager.AdjacentRooms().Cooling(wall, m_room, s.SummerColumns,
                                                                  [&] { return m_manager.ElementPath(wall); });
            m_library.GetCL_InEnclose_Wall_v2005(
                b.Latitude, b.Twg, b.Mean, b.Twk, b.TwgDay, b.Peak, b.SummerRoom, b.Room,
                Season(s, record->K_S, record->K_W), Narrow(record->Beta),
                Season(s, record->Kesi_S, record->Kesi_W), area, beyond.Status, m_pass.Steady, out, beyond.Delta,
                Narrow(wall.Coefficient));
            Plus(out);
            Add(Record(i)[InsideWallLoad], out);
            Add(Record(i)[InsideWallWithOpenings], out);
        }
    }
}

// Skylights are calculated first so that their area can be taken into account for the roof. The
// net area is found on the slope and only then projected: a net 80 m² at 60° becomes 80 × cos 60°
// = 40 m². Obliquity is in degrees, and a flat roof at 0° keeps its full area.
void CStepElementPass::Roofs(CCalculate_Room& room)
{
    for (const auto& calcRoof : room.Roofs) {
        const CRoof& roof = StartElement<CRoof>(m_manager, *calcRoof->Roof);
        double openingArea = 0;

        for (const auto& entry : calcRoof->SkyWindows) {
            const CSkyWindow& skylight = StartElement<CSkyWindow>(m_manager, *entry);
            const auto* glass =
                RecordOf<CLIB_SkyWindow>(m_manager, kSkyWindowKind, *entry, skylight.material_id);
            if (!glass)
                continue;
            // The skylight keeps the area it has on the slope; the projection below applies to the
            // opaque roof alone.
            const double area = Area(skylight.IsLWInputArea, skylight.Length, skylight.Width, skylight.Area) *
                                skylight.Quantity;
            openingArea += area;
            // A skylight faces the way its roof does.
            const SRoofGlazing g{glass->K_S,   glass->K_W,     Narrow(glass->g * skylight.Shield),
                                 Narrow(area), roof.Direction, roof.Direction_Angle};
            for (int i = 0; i < Steps(); ++i) {
                float a[Hours]{}, b[Hours]{}, both[Hours];
                RoofGlazing(g, Step(i), a, b);
                Sum(a, b, both);
                Add(Record(i)[SkylightLoad], both);
                Add(Record(i)[RoofWithSkylights], both);
                Add(Record(i)[SolarLoad], b);
            }
        }

        const auto* record = RecordOf<CLIB_Roof>(m_manager, kRoofKind, *calcRoof->Roof, roof.material_id);
        if (!record)
            continue;
        // The library takes the roof's area projected onto the horizontal.
        const double area =
            CCalculate_Manager::ACNetArea(
                m_context, Area(roof.IsLWInputArea, roof.Length, roof.Width, roof.Area), openingArea) *
            std::cos(roof.Obliquity * kPi / 180);
        const CConductionResponses::SResponse response = Response(roof.material_id, *record);
        for (int i = 0; i < Steps(); ++i) {
            float out[Hours]{};
            // The output returns with the plus factor already in it, so it is added straight to
            // the combined row and to the roof's own.
            OutsideRoof(*record, response, area, roof.Color, Step(i), out);
            Add(Record(i)[RoofWithSkylights], out);
            Add(Record(i)[RoofLoad], out);
        }
    }
}

// A curtain wall stands by itself: its direction and angle are its own, it reduces no wall's area,
// and it goes into its own row and the solar row only.
void CStepElementPass::CurtainWalls(CCalculate_Room& room)
{
    for (const auto& entry : room.Elements(CGlassCurtainWall::TypeCode)) {
        const CGlassCurtainWall& curtain = StartElement<CGlassCurtainWall>(m_manager, *entry);
        const auto* record =
            RecordOf<CLIB_GlassCurtainWall>(m_manager, kGlassCurtainWallKind, *entry, curtain.material_id);
        if (!record)
            continue;
        // A curtain wall has no outside shading and no quantity.
        const SOutsideOpening o{
            record->K_S,
            record->K_W,
            Narrow(record->g),
            Narrow(Area(curtain.IsLWInputArea, curtain.Length, curtain.Height, curtain.Area)),
            SolarOpeningOf(curtain.ShieldType, curtain.AirSupplyType, curtain.InsideShieldMaterials, {}, 0),
            curtain.Direction,
            curtain.Direction_Angle};
        for (int i = 0; i < Steps(); ++i) {
            float a[Hours]{}, b[Hours]{}, both[Hours];
            OutsideOpening(o, Step(i), a, b);
            Sum(a, b, both);
            Add(Record(i)[CurtainWallLoad], both);
            Add(Record(i)[SolarLoad], b);
        }
    }
}

} // namespace

// Collects what stays the same for all steps: the place, the design temperatures and winds, the
// room's height and the storey's elevation. Steps, Steady and PlusFactor are not set here, so the
// caller has to see to them before running the pass. The values are copied from the current
// weather, and a later change of it does not reach a pass already built.
CStepCoolingRoomEngine::ACStepPass ACStepArgs::PassOf(const RoomCalcContext& context, double storeyElevation)
{
    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    const CRoom& room = *context.Room;
    ACStepPass pass;
    pass.Latitude = Narrow(weather.Latitude);
    pass.Longitude = Narrow(weather.Longitude);
    pass.SummerDryBulb = Narrow(weather.SummerAirConditioningDesignDrybulbTemperature);
    pass.WinterDryBulb = Narrow(weather.WinterAirConditioningDesignDrybulbTemperature);
    pass.SummerRoom = Narrow(room.SummerACTemperature);
    pass.Height = Narrow(room.Height);
    pass.Elevation = Narrow(storeyElevation);
    pass.WinterWindSpeed = Narrow(weather.WinterWindSpeed);
    pass.SummerWindSpeed = Narrow(weather.SummerWindSpeed);
    pass.GroundGrade = weather.GroundGrade;
    pass.TimeZone = Narrow(weather.TimeZone);
    // The position in this list becomes the index in OrientationCoef, which the wall and window
    // calls read as c[0] to c[3]. Reordering the keys would give each direction another one's
    // coefficient without any error.
    static const char* const orientationKeys[4] = {
        "HeatingLoadCoefficient_North", "HeatingLoadCoefficient_East", "HeatingLoadCoefficient_SouthEast",
        "HeatingLoadCoefficient_South"};
    for (int i = 0; i < 4; ++i)
        pass.OrientationCoef[i] = Narrow(CDefaultValue::Real(QLatin1String(orientationKeys[i])));
    return pass;
}

void CStepCoolingRoomEngine::CalculateACStepElements(const RoomCalcContext& context, CCalculate_Room& room,
                                                     const ACStepPass& pass,
                                                     CCalculate_Result_IsACLoadStepCalculation* records)
{
    // The element pass lives for this one statement, so its remembered season and its schedules
    // start afresh on each call. The caller provides one record per step, in the order of
    // pass.Steps, and forms the sums from the filled rows afterwards.
    CStepElementPass(m_manager, context, pass, records).Run(room);
}
