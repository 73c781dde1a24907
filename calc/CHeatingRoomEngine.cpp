// Heating loads of a room: the detailed type on the winter design day (6) and the monthly (7) and
// daily (8) types, which run the same element passes once per month or per day of the year.
#include "calc/ArraySums.h"
#include "calc/CCalculate_OutsideWall.h"
#include "calc/CCalculate_Room.h"
#include "calc/ResultByType.h"
#include "calc/SHeatingRun.h"
#include "climate/CLIB_WeatherParameter.h"
#include "model/CBasementWall.h"
#include "model/CBlindStorey.h"
#include "model/CBuilding.h"
#include "model/CBuildingRotation.h"
#include "model/CCeiling.h"
#include "model/CDefaultValue.h"
#include "model/CFacingSides.h"
#include "model/CFloor.h"
#include "model/CGapWall.h"
#include "model/CGlassCurtainWall.h"
#include "model/CGlassRoof.h"
#include "model/CGround.h"
#include "model/CNodeData.h"
#include "model/COutsideDoor.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/CProjectData.h"
#include "model/CProjectionFloor.h"
#include "model/CRoom.h"
#include "model/TInitalizationManage.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using ACEnvelope::StartElement;
using Run = CHeatingRoomEngine::SHeatingRun;

namespace {

constexpr int kHours = Run::Hours;
constexpr int kMonths = 12;
constexpr int kDays = CLIB_WeatherParameter::YearDays;
constexpr int kDryBulbColumn = 3;
constexpr int kGlassCurtainWallKind = CGlassCurtainWall::TypeCode;
// The equipment is sized this share above the room total where the household is metered: a total
// of 1000 gives a capacity of 1100.
constexpr double kHouseholdMeteringShare = 0.1;

// The number of 24-hour steps a design type runs, and so the number of result records it fills.
// Types other than 7 and 8 run a single step.
int StepCount(int designType)
{
    switch (designType) {
    case 7:
        return kMonths;
    case 8:
        return kDays;
    default:
        return 1;
    }
}

// The outdoor temperature of every hour of every step: the winter design day, twelve monthly
// design days, or the 365 days of the project's hourly weather.
void BuildProfiles(CCalcLibraryBase& library, int designType, std::vector<float>& profiles)
{
    CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    // Sizes the vector for this design type and clears what another one left: 24 values for type
    // 6, 288 for type 7 and 8760 for type 8.
    profiles.assign(static_cast<size_t>(StepCount(designType)) * kHours, 0.0f);
    switch (designType) {
    case 6:
        library.GetTWN(static_cast<float>(weather.SummerTemperatueRange),
                       static_cast<float>(weather.WinterHeatingDesignDrybulbTemperature), profiles.data());
        break;
    case 7:
        library.GetDB12_Heating(static_cast<float>(weather.SummerAirConditioningDesignDrybulbTemperature),
                                static_cast<float>(weather.SummerTemperatueRange),
                                static_cast<float>(weather.WinterHeatingDesignDrybulbTemperature),
                                profiles.data());
        break;
    case 8:
        weather.Load8760hData();
        // The user has just been told that the year is missing; a year of 0 ℃ would pass for a
        // result.
        if (!weather.HourlyDataLoaded)
            throw Exception(QStringLiteral("缺少全年气象参数"));
        // Hour h of day d lands at d * 24 + h, both counted from 0, which is the layout the steps
        // are read in later: hour 50 of the year is hour 2 of day 2.
        for (int hour = 0; hour < kDays * kHours; ++hour)
            profiles[static_cast<size_t>(hour)] = weather.HourlyData[hour][kDryBulbColumn];
        break;
    default:
        break;
    }
}

} // namespace

// Collects one azimuth for each outside wall that has a window and one for each glass curtain
// wall, and leaves it to CFacingSides to turn them into sides. A wall counts once however many
// windows it has, and a wall without windows does not count.
std::vector<CFacingSides::Side> CHeatingRoomEngine::WindowSides(CCalculate_Manager& manager,
                                                                CCalculate_Room& room)
{
    std::vector<std::optional<double>> facings;
    for (const auto& wall : room.OutsideWalls)
        if (!wall->Windows.empty()) {
            const COutsideWall& element = StartElement<COutsideWall>(manager, *wall->Wall);
            facings.push_back(CBuildingRotation::Azimuth(element.Direction, element.Direction_Angle));
        }
    for (const auto& entry : room.Elements(kGlassCurtainWallKind)) {
        const CGlassCurtainWall& curtain = StartElement<CGlassCurtainWall>(manager, *entry);
        facings.push_back(CBuildingRotation::Azimuth(curtain.Direction, curtain.Direction_Angle));
    }
    return CFacingSides::Of(facings);
}

namespace {

// The area of the outside doors, windows and curtain walls of the room, by which the library
// shares the room's air among them in the air-change estimate of cold-air infiltration.
double RoomOpeningArea(CCalculate_Manager& manager, const Run& run)
{
    double area = 0;
    for (const auto& wall : run.Room.OutsideWalls) {
        for (const auto& entry : wall->Doors) {
            const COutsideDoor& door = StartElement<COutsideDoor>(manager, *entry);
            // SelectArea gives the area of one piece, so the quantity multiplies it: an area of 2
            // with a quantity of 3 adds 6.
            area += CCalculate_Manager::SelectArea(door.IsLWInputArea, door.Length, door.Height, door.Area,
                                                   run.RoomArea) *
                    door.Quantity;
        }
        for (const auto& entry : wall->Windows) {
            const COutsideWindow& window = StartElement<COutsideWindow>(manager, *entry);
            area += CCalculate_Manager::SelectArea(window.IsLWInputArea, window.Length, window.Height,
                                                   window.Area, run.RoomArea) *
                    window.Quantity;
        }
    }
    for (const auto& entry : run.Room.Elements(kGlassCurtainWallKind)) {
        const CGlassCurtainWall& curtain = StartElement<CGlassCurtainWall>(manager, *entry);
        // A curtain wall is added once, with no quantity, unlike the doors and windows above.
        area += CCalculate_Manager::SelectArea(curtain.IsLWInputArea, curtain.Length, curtain.Height,
                                               curtain.Area, run.RoomArea);
    }
    return area;
}

// The pending steps of the elements, then the totals of every step: the envelope transmission,
// the room total with the infiltration and other loads, and the heating equipment capacity, one
// record after the other while it is at hand. The records come reset, so arrays no pass added to
// (not in filled) are +0 and left out of the sums, which they would not change.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void AddStepsAndTotals(CCalculate_Result_IsHeatingLoadStepCalculation* records, int steps,
                       const std::vector<Run::SPendingSteps>& pending, bool householdMetering, uint64_t filled)
{
    // The order of this list is also the order of the float additions into Envelope, so moving an
    // entry can change the last digits of the results. An array missing here does not reach the
    // envelope or, through it, the room total.
    static constexpr int kEnvelopeParts[] = {
        Run::OutsideWall, Run::OutsideWindow,    Run::OutsideDoor, Run::InsideWall, Run::InsideWindow,
        Run::InsideDoor,  Run::Ceiling,          Run::Floor,       Run::Roof,       Run::SkyWindow,
        Run::BlindStorey, Run::GlassCurtainWall, Run::GlassRoof,   Run::Ground,     Run::ProjectionFloor,
        Run::GapWall,     Run::BasementWall};
    // Bit n of the mask stands for array n of a record, as Add and AddSteps set it. The mask has
    // 64 bits, so array numbers must stay below 64.
    const auto isFilled = [filled](int array) { return (filled >> array & 1u) != 0; };
    int parts[std::size(kEnvelopeParts)];
    int partCount = 0;
    for (int part : kEnvelopeParts)
        if (isFilled(part))
            parts[partCount++] = part;
    // Envelope needs no test of its bit: it is summed in the loop below before the total reads it,
    // and the passes need not have marked it.
    int roomParts[3] = {Run::Envelope};
    int roomPartCount = 1;
    for (int part : {static_cast<int>(Run::Others), static_cast<int>(Run::Infiltration)})
        if (isFilled(part))
            roomParts[roomPartCount++] = part;
    const double factor = 1.0 + (householdMetering ? kHouseholdMeteringShare : 0.0);
    for (int step = 0; step < steps; ++step) {
        float(*h)[kHours] = records[step].Hourly;
        // The values of a pending element hold its steps end to end, 24 floats each, so step 2
        // starts at index 48.
        const size_t first = static_cast<size_t>(step) * kHours;
        // The pending values must go in before the envelope is summed, since they fill the very
        // arrays it is summed from. An array that occurs several times in the list receives each
        // of its entries.
        for (const Run::SPendingSteps& element : pending)
            AddDay(h[element.Array], element.Values + first);
        // Summed in this order, each step rounded to float.
        for (int i = 0; i < partCount; ++i)
            AddDay(h[Run::Envelope], h[parts[i]]);
        // Total takes the finished Envelope, then Others and Infiltration where they are filled.
        // Run before the envelope loop, it would miss the transmission.
        for (int i = 0; i < roomPartCount; ++i)
            AddDay(h[Run::Total], h[roomParts[i]]);
        // Times 1 in double and back is the float itself.
        if (householdMetering) {
            // The product is formed in double and rounded once to float. It reads Total while that
            // still includes the heat exchanged between dwellings.
            for (int hour = 0; hour < kHours; ++hour)
                h[Run::EquipmentCapacity][hour] = static_cast<float>(factor * h[Run::Total][hour]);
        } else {
            std::copy(h[Run::Total], h[Run::Total] + kHours, h[Run::EquipmentCapacity]);
        }
    }
}

// The heat exchanged between dwellings (户间传热, Q6) is named apart from the room's load: the
// total, the envelope and the partitions' own arrays keep the load without it (Q总), arrays 25..32
// hold it, so that every record, a room's or a sum's, reads Q总 in array 0 and Q总 + Q6 in arrays
// 0 and 25 together. The equipment is sized with it (Qg).
void TakeOutHeatBetweenDwellings(CCalculate_Result_IsHeatingLoadStepCalculation& record)
{
    // Each pair names the array that is reduced and the array subtracted from it. With a Total of
    // 1000 and an ExchangeAll of 150, Total keeps 850 and ExchangeAll stays 150, so the second
    // pair can use it again. EquipmentCapacity is not in the list and keeps its 1000. Running this
    // twice on a record would subtract the exchange twice.
    static constexpr int pairs[][2] = {{Run::Total, Run::ExchangeAll},
                                       {Run::Envelope, Run::ExchangeAll},
                                       {Run::InsideWall, Run::ExchangeInsideWallsOnly},
                                       {Run::InsideWallWithOpenings, Run::ExchangeInsideWallsAgain},
                                       {Run::InsideWindow, Run::ExchangeInsideWindows},
                                       {Run::InsideDoor, Run::ExchangeInsideDoors},
                                       {Run::Ceiling, Run::ExchangeCeilings},
                                       {Run::Floor, Run::ExchangeFloors}};
    for (const auto& pair : pairs)
        for (int hour = 0; hour < kHours; ++hour)
            record.Hourly[pair[0]][hour] -= record.Hourly[pair[1]][hour];
}

} // namespace

// Gives null for an entry that has no node, so a caller must be ready for that.
CTreeItem* HeatingPass::ItemOf(const CBaseData& entry)
{
    return entry.Node ? entry.Node->TreeItem() : nullptr;
}

// Reads the inputs of the room and the weather once, mostly as floats, so that the element passes
// take them from the run. The context must already have its room, and room.Result must point to at
// least Steps heating records, because the cast does not check it.
CHeatingRoomEngine::SHeatingRun::SHeatingRun(CCalculate_Manager& manager, RoomCalcContext& context,
                                             CCalculate_Room& room, int designType)
    : Manager(manager), Context(context), Room(room), Library(manager.CalcLibrary())
{
    // Only the winter design day is detailed. This flag later decides whether ApplyPlus scales,
    // whether Detail reports, and whether steps outside the heating season are cleared.
    Detailed = designType == 6;
    Steps = StepCount(designType);
    Records = static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(room.Result);

    const CRoom& element = *context.Room;
    Tn = static_cast<float>(element.WinterHeatingTemperature);
    // Whatever nonzero value the room holds is brought to 1.
    Industry = element.IsIndustryBuilding != 0 ? 1 : 0;
    Height = static_cast<float>(element.Height);
    Gradient = static_cast<float>(element.TemperatureGradient);
    RoomArea = static_cast<float>(element.Area);
    PartitionType = element.PartitionType;

    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    Elevation = static_cast<float>(manager.StoreyElevation());
    WindSpeed = static_cast<float>(weather.WinterWindSpeed);
    Latitude = static_cast<float>(weather.Latitude);
    SummerDryBulb = static_cast<float>(weather.SummerAirConditioningDesignDrybulbTemperature);
    // A room calculated without a building in its context gets a silo temperature of 0.
    SiloTemperature = context.Building ? static_cast<float>(context.Building->SiloTemperature) : 0.0f;
}

// Looks the defaults up at the first call and keeps them for the rest of the run, so a room that
// never asks costs no lookups. A default changed during the run is not picked up.
const CHeatingRoomEngine::SHeatingRun::SOrientation& CHeatingRoomEngine::SHeatingRun::Orientation()
{
    if (!m_orientation) {
        const auto real = [](const char* name) {
            return static_cast<float>(CDefaultValue::Real(QLatin1String(name)));
        };
        m_orientation =
            SOrientation{real("HeatingLoadCoefficient_North"), real("HeatingLoadCoefficient_East"),
                         real("HeatingLoadCoefficient_SouthEast"), real("HeatingLoadCoefficient_South"),
                         real("HeatingLoadWindPlus")};
    }
    return *m_orientation;
}

// Returns the same values as Orientation, but first makes sure the library has been given the four
// direction coefficients, once per run. The fifth value, HeatingLoadWindPlus, is not passed on, so
// the caller takes it from the returned struct.
const CHeatingRoomEngine::SHeatingRun::SOrientation& CHeatingRoomEngine::SHeatingRun::RoofOrientation()
{
    const SOrientation& o = Orientation();
    if (!m_roofOrientationSet) {
        Library.SetOrientationCoefficients(o.North, o.East, o.SouthEast, o.South);
        m_roofOrientationSet = true;
    }
    return o;
}

// Adds one day to a record at once and marks the array as filled. Without the mark,
// AddStepsAndTotals would leave the array out of its sums although the record holds values.
void CHeatingRoomEngine::SHeatingRun::Add(int step, int array, const float* values)
{
    static_assert(Hours == 24);
    Filled |= uint64_t{1} << array;
    AddDay(Records[step].Hourly[array], values);
}

// Adds the same values to several arrays for all steps, so values must hold Steps * 24 floats.
// With more than one step only the pointer is queued, and AddStepsAndTotals reads it after the
// last pass: the memory must stay alive and unchanged until then. KeepOwn makes a copy that does.
void CHeatingRoomEngine::SHeatingRun::AddSteps(std::initializer_list<int> arrays, const float* values)
{
    for (int array : arrays) {
        Filled |= uint64_t{1} << array;
        // The design day's record is at hand whenever it is added to.
        if (Steps == 1)
            AddDay(Records[0].Hourly[array], values);
        else
            Pending.push_back({array, values});
    }
}

// Copies values into memory the run owns, for use with AddSteps. Earlier pointers stay valid when
// more copies are added: a growing vector moves the owning pointers, not the float blocks they
// point to.
const float* CHeatingRoomEngine::SHeatingRun::KeepOwn(const float* values, size_t count)
{
    OwnSteps.push_back(std::make_unique_for_overwrite<float[]>(count));
    std::copy(values, values + count, OwnSteps.back().get());
    return OwnSteps.back().get();
}

// Gives the 24 wall losses of one step, step 3 starting at index 72 of WallLoss. Without a wall it
// gives a shared day of zeros, so the caller can read 24 values either way. The last parameter is
// not used.
const float* CHeatingRoomEngine::SHeatingRun::StepArg(HeatingStep::WallLoss wall, int step, float*) const
{
    static const float noWall[Hours] = {};
    return wall.OfWall ? WallLoss + static_cast<size_t>(step) * Hours : noWall;
}

void CHeatingRoomEngine::SHeatingRun::AddKey(HeatingStep::WallLoss wall)
{
    // The wall's steps are whatever its own key gave.
    Key.push_back(wall.OfWall ? 1u : 0u);
    if (!wall.OfWall)
        return;
    // The length goes in front of the wall's key so that its end can be told from whatever is
    // added next. A WallKey of 5 words adds 7 words in all: the flag 1, the length 5 and the words
    // themselves; no wall adds a single 0.
    Key.push_back(static_cast<uint32_t>(WallKey.size()));
    Key.insert(Key.end(), WallKey.begin(), WallKey.end());
}

void CHeatingRoomEngine::SHeatingRun::AddBytes(const void* bytes, size_t size)
{
    const size_t first = Key.size();
    // Rounds the size up to whole 32-bit words and fills them with zeros, so the spare bytes of
    // the last word are the same for equal input. For example, 6 bytes take 2 words, the last 2
    // bytes staying 0.
    Key.resize(first + (size + sizeof(uint32_t) - 1) / sizeof(uint32_t), 0u);
    std::memcpy(Key.data() + first, bytes, size);
}

// Passes the check on to the manager together with its current building and storey, and throws
// when either is missing. A caller that does not need the minimum resistance may pass a null rMin.
void CHeatingRoomEngine::SHeatingRun::CheckResistance(int kind,
                                                      const CCalculate_Manager::CheckSubject& subject,
                                                      double k, double d, const QString& name, float* rMin)
{
    const CCalculate_Building* building = Manager.CurrentBuilding();
    const CCalculate_Storey* storey = Manager.CurrentStorey();
    if (!building || !storey)
        throw Exception(QStringLiteral("计算没有当前楼层"));
    // Here place stands in for a null rMin, and r takes an output that goes no further.
    float place = 0, r = 0;
    Manager.CheckMinResistance(kind, *building, *storey, Room, subject, k, d, rMin ? *rMin : place, r, name);
}

// Scales a day of values in place by the room's plus factor, on the winter design day only and
// only when the plus is on: 500 with a factor of 1.2 becomes 600. Each call multiplies again, so
// the same values must pass through it once.
void CHeatingRoomEngine::SHeatingRun::ApplyPlus(float* values) const
{
    if (!Detailed || !Context.HeatPlusOn)
        return;
    for (int hour = 0; hour < Hours; ++hour)
        values[hour] = static_cast<float>(values[hour] * Context.HeatPlusFactor);
}

bool CHeatingRoomEngine::SHeatingRun::WantsDetail() const
{
    const CElementDetailCallback* callback = Context.DetailCallback;
    // Both tests are needed: the pointer may be null, and the callback it points to may be empty.
    return Detailed && callback && *callback;
}

// Reports one element to the caller's callback. DetailRates and DetailBlocks of the context must
// already hold that element's values. The loads and extra values go out as given, so a plus on
// them has to be applied before the call.
void CHeatingRoomEngine::SHeatingRun::Detail(CElementBase* element, double area, const float* loads,
                                             const float* extra, bool scaleBlocks, const float* parentValue)
{
    if (!WantsDetail())
        return;
    // Scales the first four blocks in the context itself, so scaleBlocks must be false for blocks
    // that already carry the plus.
    if (scaleBlocks)
        for (int row = 0; row < 4; ++row)
            ApplyPlus(Context.DetailBlocks[row]);
    // Without a parent value, entry 6 keeps what the context already holds.
    if (parentValue)
        Context.DetailRates[6] = *parentValue;
    // The callback's own copies: the values may be a step the run still reads.
    float loadCopy[Hours], extraCopy[Hours];
    std::copy(loads, loads + Hours, loadCopy);
    std::copy(extra, extra + Hours, extraCopy);
    // Taken out and set back to 0 before the callback runs, so that the value goes with this
    // element and is not reported again with the next one.
    const int infiltration = Context.DetailInfiltration;
    Context.DetailInfiltration = 0;
    (*Context.DetailCallback)(element, Context.DetailRates, Context.DetailBlocks, loadCopy, extraCopy,
                              infiltration, area);
}

CHeatingRoomEngine::CHeatingRoomEngine(CCalculate_Manager& manager) : m_manager(manager) {}

// Defined here, where CHeatingStepMemo is a complete type, as destroying m_heatingMemo requires.
CHeatingRoomEngine::~CHeatingRoomEngine() = default;

// Works on the manager the engine was built with; the one passed in is not used. RunRoomFrame
// supplies the context and calls the lambda, which refers to room and must therefore not be kept
// beyond this call.
bool CHeatingRoomEngine::CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room,
                                            const CElementDetailCallback& detail)
{
    return m_manager.RunRoomFrame(
        room, detail, [this, &room](RoomCalcContext& context) { CalculateHeatingLoads(context, room); });
}

// True only when the setting reads as a whole number other than 0. With blanks around it, 1 still
// counts; 0, 1.5 or a word gives false, and so does a missing TInitalizationManage.
bool CHeatingRoomEngine::InfiltrationByAirChanges()
{
    if (!TInitalizationManage::Exists())
        return false;
    bool whole = false;
    const int value = TInitalizationManage::Current().GetInitValue(QStringLiteral("IsDWLEstimation")).trimmed().toInt(&whole);
    return whole && value != 0;
}

// Turns the Roman grade into an index from 0 to 4, so III gives 2. The match is exact: lower case,
// added blanks or an unknown grade give -1, which a caller must test before using the result as an
// index.
int CHeatingRoomEngine::HeatingTightnessGrade(const QString& grade)
{
    static const char* const grades[] = {"I", "II", "III", "IV", "V"};
    for (int index = 0; index < 5; ++index)
        if (grade == QLatin1String(grades[index]))
            return index;
    return -1;
}

// Prepares the profiles and the memo, lets the passes fill the arrays or queue their steps, and
// then closes the records. The closing order matters: sums first, then the exchange between
// dwellings, the season, and the unit last.
void CHeatingRoomEngine::CalculateHeatingLoads(RoomCalcContext& context, CCalculate_Room& room)
{
    const int designType = CurrentDesignType();
    SHeatingRun run(m_manager, context, room, designType);
    // The outdoor profiles are the run's: every room has the same.
    if (m_heatingProfileType != designType || m_heatingProfileLibrary != &run.Library) {
        // Marks the stored profiles as unusable while they are rebuilt. If BuildProfiles throws,
        // as it does without hourly weather, the next room builds them again instead of taking a
        // year of zeros.
        m_heatingProfileType = -1;
        BuildProfiles(run.Library, designType, m_heatingProfiles);
        m_heatingProfileType = designType;
        m_heatingProfileLibrary = &run.Library;
    }
    if (designType == 8 && m_manager.ChecksInputs())
        m_manager.InputCheck().CheckHourlyWeather();
    // Taken after the rebuild, because assigning the vector may move its storage.
    run.Profiles = m_heatingProfiles.data();
    if (!m_heatingMemo)
        m_heatingMemo = std::make_unique<CHeatingStepMemo>();
    // The memo is kept from room to room, so it is told the library, profiles and step count of
    // this run before a pass can use it.
    m_heatingMemo->Prepare(run.Library, run.Profiles, run.Steps);
    run.Memo = m_heatingMemo.get();
    run.SidesWithWindows = static_cast<int32_t>(WindowSides(m_manager, room).size());
    run.OpeningArea = static_cast<float>(RoomOpeningArea(m_manager, run));
    // Set anew for each room and before the passes, because the library shares the room's air
    // among the openings by this area.
    run.Library.SetRoomOpeningArea(run.OpeningArea);

    // With this flag set, the floor, ground and projection floor passes are skipped, so those
    // elements add nothing to the load. The ceilings and basement walls are still calculated.
    const bool floorHeating = context.Room->IsHeating_Flood_Solar != 0;
    CalculateHeatingOutsideWalls(run);
    CalculateHeatingInsideWalls(run);
    CalculateHeatingSlabs(run, CCeiling::TypeCode);
    if (!floorHeating)
        CalculateHeatingSlabs(run, CFloor::TypeCode);
    CalculateHeatingRoofs(run);
    CalculateHeatingElements(run, CBlindStorey::TypeCode);
    CalculateHeatingGlassCurtainWalls(run);
    CalculateHeatingElements(run, CGlassRoof::TypeCode);
    if (!floorHeating)
        CalculateHeatingElements(run, CGround::TypeCode);
    CalculateHeatingElements(run, CBasementWall::TypeCode);
    if (!floorHeating)
        CalculateHeatingElements(run, CProjectionFloor::TypeCode);
    CalculateHeatingElements(run, CGapWall::TypeCode);
    CalculateHeatingOtherLoads(run);

    const bool householdMetering = context.Room->IsHouseholdMetering != 0;
    // Must follow the last pass, since the queued steps reach the records only here, and must run
    // once, since it adds to Envelope and Total instead of setting them.
    AddStepsAndTotals(run.Records, run.Steps, run.Pending, householdMetering, run.Filled);
    // Follows the totals, so that EquipmentCapacity has already been taken from the sum with the
    // exchange in it. A room with no such exchange skips the subtraction.
    if (run.Filled >> SHeatingRun::ExchangeAll & 1u)
        for (int step = 0; step < run.Steps; ++step)
            TakeOutHeatBetweenDwellings(run.Records[step]);
    // A month or day outside the heating season is not heated: it carries no heating load.
    if (!run.Detailed)
        for (int step = 0; step < run.Steps; ++step)
            if (!m_manager.Seasons().ContainsStep(CSeasonBounds::Heating, step, run.Steps))
                run.Records[step].Reset();
    // Without a project the unit is 0 and the records stay as calculated. The conversion comes
    // after all sums and subtractions, so these work in one unit throughout.
    const int unit = CProjectData::Exists() ? CProjectData::Current().Unit : 0;
    if (unit != 0)
        for (int step = 0; step < run.Steps; ++step)
            run.Records[step].ConvertToKcal(unit);
    // The three summed arrays are written without passing through Add or AddSteps, so their bits
    // are added here. The mask holds for all records of the room together: an array may be marked
    // although a step outside the season was reset.
    SetResultFilledArrays(room.Result, run.Filled | uint64_t{1} << SHeatingRun::Envelope |
                                           uint64_t{1} << SHeatingRun::Total |
                                           uint64_t{1} << SHeatingRun::EquipmentCapacity);
}
