#include "report/CHLDReport.h"

#include "calc/CAdjacentRoomStates.h"
#include "calc/CCalMsgOutput.h"
#include "calc/CCalcLibraryBase.h"
#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CHeatingRoomEngine.h"
#include "calc/CStackCoefficient.h"
#include "calc/LoadFigureNotes.h"
#include "calc/ResultAccumulation.h"
#include "calc/ResultByType.h"
#include "calc/RoomDesignState.h"
#include "climate/CLIB_WeatherParameter.h"
#include "model/CBuilding.h"
#include "model/CFacingSides.h"
#include "model/CInsideWall.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CMaterialParamNameList.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CProgramFolder.h"
#include "report/CAdjacentRoomCells.h"
#include "report/CCalculationBook.h"
#include "report/LoadStatisticsRow.h"
#include "report/engine/CQORReport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kHours = 24;
constexpr float kKcalPerW = 0.8598452f;
constexpr int kProjectKind = 99;
constexpr int kOtherLoads = 28;

// Columns of the row.
constexpr int kSourceName = 3, kLong = 4, kWide = 5, kArea = 6, kFirstParameter = 7, kFirstPeak = 12;
constexpr int kQTotal = 17, kQg = 19;
constexpr int kRoomData = 20, kRoomBase = 26, kStoreyArea = 42, kStoreyBase = 43, kBuildingArea = 59,
              kBuildingBase = 60, kProjectText = 76, kProjectArea = 77, kProjectBase = 78, kAreaIndex = 94,
              kDeltaT = 95;

QString Fixed2(double value)
{
    return QString::asprintf("%.2f", value);
}

// "冷风渗透：l=13.20 m，L₀=1.37 m³/(m·h)，m=1.25，L=21.00 m³/h，气密性III级，C_r=1.00（开敞空间）", C_r
// followed by where it comes from, the room's partitions (none when the room is not known).
QString CrackText(const float* crack, const CElementBase* element)
{
    static const char* const grades[] = {"I", "II", "III", "IV", "V"};
    const int grade = static_cast<int>(crack[4]);
    const auto* room = element && element->Node
                           ? dynamic_cast<const CRoom*>(element->Node->AncestorElement(CRoom::TypeCode))
                           : nullptr;
    const QString source = room ? CStackCoefficient::Source(room->PartitionType) : QString();
    return QStringLiteral("\n冷风渗透：l=%1 m，L₀=%2 m³/(m·h)，m=%3，L=%4 m³/h，气密性%5级，C_r=%6")
               .arg(Fixed2(crack[0]), Fixed2(crack[1]), Fixed2(crack[2]), Fixed2(crack[3]),
                    grade >= 0 && grade <= 4 ? QString::fromLatin1(grades[grade]) : QStringLiteral("-"),
                    Fixed2(crack[5])) +
           (source.isEmpty() ? QString() : QStringLiteral("（%1）").arg(source));
}

int IntAttribute(const CElementBase& element, const char* name)
{
    return static_cast<int>(element.GetAttribute(QString::fromLatin1(name)).toDouble());
}

// The angle of the roof that holds a skylight, where the roof faces the direction the skylight was
// taken with; 0 otherwise.
double RoofAngle(const CElementBase& skylight, int direction)
{
    const CElementBase* roof = skylight.Node ? skylight.Node->AncestorElement(CRoof::TypeCode) : nullptr;
    if (!roof || IntAttribute(*roof, "Direction") != direction)
        return 0;
    return roof->GetAttribute(QStringLiteral("Direction_Angle")).toDouble();
}

// Rows of the hour table after Q1 to Q5 (rows 0 to 4).
constexpr int kRowQTotal = 5, kRowQ6 = 6, kRowQg = 7;

// An element's hours into its room's sums. A partition whose heat is exchanged between dwellings
// adds its loss to Q6 and Qg alone: its Q1 to Q4 make that Q6, and a room's Q1 + … + Q5 is its Q总.
void AddElement(CHLDReport::HourTable& sums, const CHLDReport::HourTable& table, bool betweenDwellings)
{
    for (int row = betweenDwellings ? kRowQTotal : 0; row < CHLDReport::HourRows; ++row)
        for (int hour = 0; hour < kHours; ++hour)
            sums[row][hour] += table[row][hour];
}

// A room's sums into a storey's, building's or the project's by the rule of every sum of rooms: an
// hour the room gains adds nothing, so that one room's surplus heats no other.
void AddRoom(CHLDReport::HourTable& sums, const CHLDReport::HourTable& room)
{
    static constexpr EHeatingRow rows[CHLDReport::HourRows] = {
        EHeatingRow::Load, EHeatingRow::Load, EHeatingRow::Load,     EHeatingRow::Load,
        EHeatingRow::Load, EHeatingRow::Load, EHeatingRow::Exchange, EHeatingRow::WithExchange};
    AddHeatingRoomHours(sums, room, rows, kRowQTotal, kRowQ6);
}

void Clear(CHLDReport::HourTable& table)
{
    std::memset(table, 0, sizeof table);
}

// Inside walls with their doors and windows, floor slabs and floors: what passes them is
// exchanged with the adjacent room.
bool Partition(int kind)
{
    return kind == 13 || kind == 14 || kind == 15 || kind == 16 || kind == 21;
}

// Whether the loss of a partition is heat exchanged between dwellings (户间传热): the wall's, slab's
// or floor's own option, an opening's the wall's, which the run passes in p[6].
bool BetweenDwellings(int kind, const CElementBase& element, const float* p)
{
    return (kind == 14 || kind == 15 ? static_cast<int>(p[6]) : IntAttribute(element, "TransHeat_Between")) == 1;
}

// K to as many decimals as it has, up to four and at least two, so that Q1 = α·K·F·Δt checks to the
// hundredths the other factors print.
QString KText(double k)
{
    QString text = QString::number(k, 'f', 4);
    while (text.endsWith(QLatin1Char('0')) && text.size() - text.indexOf(QLatin1Char('.')) > 3)
        text.chop(1);
    return text;
}

// The height addition Xg of a room of that height, percent, as the notes state it: 2 % a metre
// above 4 m, at most 15 %; an industrial room's height comes as 0.
double HeightAdditionPercent(double height)
{
    return std::clamp((height - 4.0) * 2.0, 0.0, 15.0);
}

// The temperature difference the basic loss Q1 = α·K·F·Δt was taken with, "%.2f"; empty where one
// of the factors is 0.
QString DeltaTText(double q1, const float* p, double area)
{
    const double product = static_cast<double>(p[2]) * static_cast<double>(p[1]) * area;
    return std::fabs(product) > 1e-9 ? Fixed2(q1 / product) : QString();
}

bool WallLike(int kind)
{
    return kind == 9 || kind == 10 || kind == 11 || kind == 12 || kind == 13 || kind == 24;
}

// People in the room (whole part) and its outdoor air (m³/h) by the room's input types; 0 where
// the input type or its condition gives none.
int PeopleCount(const CRoom& room)
{
    switch (room.InputTypeofPeopleDensity) {
    case 0: return static_cast<int>(room.PeopleDensity * room.Area);
    case 1: return room.PeopleDensity > 0 ? static_cast<int>(room.Area / room.PeopleDensity) : 0;
    case 2: return room.Area > 0 ? static_cast<int>(room.PeopleDensity) : 0;
    default: return 0;
    }
}

float OutdoorAir(const CRoom& room)
{
    switch (room.InputTypeofOutsideAirSupply) {
    case 0: return static_cast<float>(room.OutsideAirSupply * room.PeopleDensity * room.Area);
    case 1: return static_cast<float>(room.OutsideAirSupply * room.Area);
    case 2: return static_cast<float>(room.OutsideAirSupply);
    case 3: return static_cast<float>(room.OutsideAirSupply * room.Area * room.Height);
    default: return 0;
    }
}

template <typename T> T* ElementOf(const CBaseData& entry)
{
    return dynamic_cast<T*>(entry.GetElement());
}
} // namespace

const QStringList& CHLDReport::FieldNames()
{
    static const QStringList names = [] {
        QStringList list = {QStringLiteral("BuildingName"), QStringLiteral("FloorName"), QStringLiteral("RoomName"),
                            QStringLiteral("SourceName"),   QStringLiteral("Long"),      QStringLiteral("Wide"),
                            QStringLiteral("Area"),         QStringLiteral("K"),         QStringLiteral("α"),
                            QStringLiteral("Xch"),          QStringLiteral("Xf"),        QStringLiteral("Xm")};
        const QStringList peaks = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("总"), QStringLiteral("6"), QStringLiteral("g")};
        const auto addPeaks = [&](const QString& prefix) {
            for (const QString& suffix : peaks)
                list << prefix + suffix;
        };
        addPeaks(QStringLiteral("Q"));
        list << QStringLiteral("OutsideTemperature") << QStringLiteral("InsidTemperature")
             << QStringLiteral("RoomDempness") << QStringLiteral("PeopleNumber") << QStringLiteral("NewWind")
             << QStringLiteral("RArea");
        addPeaks(QStringLiteral("RoomQ"));
        addPeaks(QStringLiteral("AreaQ"));
        list << QStringLiteral("FArea");
        addPeaks(QStringLiteral("FloorQ"));
        addPeaks(QStringLiteral("FAreaQ"));
        list << QStringLiteral("BArea");
        addPeaks(QStringLiteral("BQ"));
        addPeaks(QStringLiteral("BAQ"));
        list << QStringLiteral("Toal") << QStringLiteral("ToalA");
        addPeaks(QStringLiteral("Toal"));
        addPeaks(QStringLiteral("ToalA"));
        list << QStringLiteral("AreaIndex") << QStringLiteral("DeltaT");
        return list;
    }();
    return names;
}

std::unique_ptr<CHeatingLoadBookBase> CHeatingLoadBookBase::Create()
{
    return Maker() ? Maker()() : std::make_unique<CHLDReport>();
}

CHLDReport::CHLDReport() : m_report(std::make_unique<CQORReport>()) {}

CHLDReport::~CHLDReport() = default;

float CHLDReport::PeakOf24(const float* values)
{
    float peak = 0;
    for (int hour = 0; hour < kHours; ++hour)
        if (std::fabs(values[hour]) > std::fabs(peak))
            peak = values[hour];
    return peak;
}

std::array<float, CHLDReport::HourRows> CHLDReport::LevelPeaks(const HourTable& sums, bool kcal)
{
    std::array<float, HourRows> peaks{};
    for (int row = 0; row < HourRows; ++row) {
        float peak = sums[row][0];
        for (int hour = 1; hour < kHours; ++hour)
            if (std::fabs(sums[row][hour]) >= std::fabs(peak))
                peak = sums[row][hour];
        peaks[static_cast<size_t>(row)] = kcal ? peak * kKcalPerW : peak;
    }
    return peaks;
}

void CHLDReport::WriteSummary(CRptRecord& row, const HourTable& sums, int base, double x, bool incomplete) const
{
    // A sum that misses a room would divide a part of the load by the whole area.
    const bool perArea = x != 0 && !incomplete;
    const std::array<float, HourRows> peaks = LevelPeaks(sums, m_kcal);
    for (int r = 0; r < HourRows; ++r) {
        const QString peak = Fixed2(peaks[static_cast<size_t>(r)]);
        row.Texts[static_cast<size_t>(base + r)] = peak;
        row.Texts[static_cast<size_t>(kFirstPeak + r)] = peak;
        if (perArea)
            row.Texts[static_cast<size_t>(base + HourRows + r)] = Fixed2(peaks[static_cast<size_t>(r)] / x);
    }
    row.Texts[kArea] = Fixed2(x);
    // The whole load per m², as the load summary's heating index takes it.
    row.Texts[kAreaIndex] = perArea ? Fixed2(peaks[kQg - kFirstPeak] / x) : QString();
}

void CHLDReport::WriteRoomData(CRptRecord& row, const CElementBase& element) const
{
    const double outdoor =
        CLIB_WeatherParameter::Exists() ? CLIB_WeatherParameter::Current().WinterHeatingDesignDrybulbTemperature : 0;
    row.Texts[kRoomData] = QString::number(outdoor);
    row.Texts[kRoomData + 1] = element.GetAttribute(QStringLiteral("WinterHeatingTemperature"));
    row.Texts[kRoomData + 2] = element.GetAttribute(QStringLiteral("WinterHeatingRH"));
    if (const auto* room = dynamic_cast<const CRoom*>(&element)) {
        row.Texts[kRoomData + 3] = QString::number(PeopleCount(*room));
        row.Texts[kRoomData + 4] = QString::number(OutdoorAir(*room));
    }
    row.Texts[kRoomData + 5] = element.GetAttribute(QStringLiteral("Area"));
}

void CHLDReport::WriteRow(CElementBase* element, const float* p, HourTable& table, const float* a,
                          const float* b, double x, int kind, const float* crack, bool byAirChanges)
{
    // Δt from the basic loss as the run left it, before its hundredths are cut.
    const double basicLoss = PeakOf24(table[0]);
    // Two decimals cut toward zero, the small lift away from zero carrying 2.999999 over to 3 and a
    // loss of -100 staying -100.00.
    for (auto& row : table)
        for (float& value : row)
            value = static_cast<float>(
                std::trunc((static_cast<double>(value) + std::copysign(0.000005, static_cast<double>(value))) * 100) *
                0.01);

    const bool summary = kind == 1 || kind == 2 || kind == 3 || kind == kProjectKind;
    CRptRecord scratch;
    CRptRecord* row = &scratch;
    if (summary || RoomSelected) {
        // A level's sums take a row of their own under the rows they sum, in the group of the
        // last room printed; what only an element has is left blank there.
        row = AddRow(kind == 1 || kind == 2 || kind == kProjectKind);
        if (summary)
            for (int column : {kLong, kWide, 7, 8, 9, 10, 11, kDeltaT})
                row->Texts[static_cast<size_t>(column)].clear();
    }
    auto& texts = row->Texts;

    if (!summary && element) {
        m_elementState = 3;
        bool betweenDwellings = false;
        for (int hour = 0; hour < kHours; ++hour) {
            table[4][hour] = b[hour];
            table[7][hour] = a[hour] + b[hour];
        }
        if (kind == kOtherLoads) {
            for (int column = kFirstParameter; column <= 18; ++column)
                texts[static_cast<size_t>(column)] = QStringLiteral("0");
            texts[kDeltaT].clear();
            for (int r = 0; r <= 6; ++r)
                std::fill(table[r], table[r] + kHours, 0.0f);
            std::copy(a, a + kHours, table[5]);
            std::copy(a, a + kHours, table[7]);
            texts[kQTotal] = Fixed2(PeakOf24(a));
            texts[kQg] = Fixed2(PeakOf24(a));
        } else {
            texts[kSourceName] = element->Name;
            // An element entered by its area, or taking the room's, has no size to print: its 0 would
            // read as a length.
            const QString wide =
                element->GetAttribute(WallLike(kind) ? QStringLiteral("Height") : QStringLiteral("Width"));
            const QString length = element->GetAttribute(QStringLiteral("Length"));
            const QString mode = element->GetAttribute(QStringLiteral("IsLWInputArea"));
            const bool bySize = mode.isEmpty() ? length.toDouble() != 0 || wide.toDouble() != 0 : mode.toInt() == 0;
            texts[kWide] = bySize ? wide : QString();
            texts[kLong] = bySize ? length : QString();
            // The area the loss was computed on: the stored "Area" is 0 or gross for an element
            // entered by length and height.
            texts[kArea] = Fixed2(x);
            if (Partition(kind)) {
                // Q1 to Q4 as for any element, so that Q1 = α·K·F·Δt checks and the additions show;
                // their sum is Q6 where it is heat between dwellings, which the building's total
                // leaves out, Q总 otherwise (a loss to an unheated space or at a typed difference).
                betweenDwellings = BetweenDwellings(kind, *element, p);
                std::fill(table[5], table[5] + kHours, 0.0f);
                std::fill(table[6], table[6] + kHours, 0.0f);
                std::copy(a, a + kHours, table[betweenDwellings ? 6 : 5]);
                texts[kSourceName] += BeyondText(kind, *element);
            } else {
                for (int hour = 0; hour < kHours; ++hour) {
                    table[5][hour] = a[hour] + b[hour];
                    table[6][hour] = 0;
                }
            }
            texts[kFirstParameter] = KText(p[1]);
            for (int i = 2; i <= 5; ++i)
                texts[static_cast<size_t>(kFirstParameter + i - 1)] = Fixed2(p[i]);
            texts[kDeltaT] = DeltaTText(basicLoss, p, x);
            for (int r = 0; r < HourRows; ++r)
                texts[static_cast<size_t>(kFirstPeak + r)] = Fixed2(PeakOf24(table[r]));
        }
        AddElement(m_roomSums, table, betweenDwellings);
    }
    Clear(table);

    // The facing as the envelope page shows it, its angle too: "\n[东南偏28°]".
    const auto addDirection = [&] {
        const QString facing = CFacingSides::Name(m_direction, m_angle);
        if (!facing.isEmpty())
            texts[kSourceName] += QStringLiteral("\n[%1]").arg(facing);
    };
    switch (kind) {
    case 1:
        texts[kSourceName] = BuildingLabel + LoadFigureNotes::IncompleteMark(m_buildingIncomplete);
        texts[kBuildingArea] = Fixed2(x);
        WriteSummary(*row, m_buildingSums, kBuildingBase, x, m_buildingIncomplete);
        break;
    case 2:
        texts[kSourceName] = StoreyLabel + LoadFigureNotes::IncompleteMark(m_storeyIncomplete);
        texts[kStoreyArea] = Fixed2(x);
        WriteSummary(*row, m_storeySums, kStoreyBase, x, m_storeyIncomplete);
        break;
    case 3:
        m_elementState = -1;
        texts[kSourceName] = RoomLabel.section(QLatin1Char('\n'), 0, 0) + QStringLiteral("合计");
        if (element)
            WriteRoomData(*row, *element);
        WriteSummary(*row, m_roomSums, kRoomBase, x, false);
        break;
    case 9:
    case 17:
        m_direction = IntAttribute(*element, "Direction");
        m_angle = element->GetAttribute(QStringLiteral("Direction_Angle")).toDouble();
        addDirection();
        break;
    case 10:
    case 11:
        addDirection();
        break;
    case 18:
        m_direction = static_cast<int>(p[6]);
        m_angle = element ? RoofAngle(*element, m_direction) : 0;
        addDirection();
        break;
    case kOtherLoads:
        texts[kSourceName] = QStringLiteral("其他");
        break;
    case kProjectKind:
        texts[kProjectText] = QStringLiteral("大楼汇总") + LoadFigureNotes::IncompleteMark(!m_failedRooms.isEmpty());
        texts[kSourceName] = texts[kProjectText];
        texts[kProjectArea] = Fixed2(x);
        WriteSummary(*row, m_projectSums, kProjectBase, x, !m_failedRooms.isEmpty());
        break;
    default:
        break;
    }
    // Q5 is worked out from these: the book gives them, not only the result.
    if (crack && !summary)
        texts[kSourceName] += CrackText(crack, element);
    else if (byAirChanges && !summary)
        texts[kSourceName] += AirChangesText();
}

QString CHLDReport::AirChangesText()
{
    if (m_airChanges.isEmpty() && m_manager && m_room) {
        const std::vector<CFacingSides::Side> sides = CHeatingRoomEngine::WindowSides(*m_manager, *m_room);
        QStringList names;
        for (const CFacingSides::Side& side : sides)
            names << CFacingSides::Name(side);
        const float n = m_manager->CalcLibrary().GetHL_AirChanges(static_cast<int32_t>(sides.size()));
        // A room of doors alone is taken as one of windows on one side.
        m_airChanges = QStringLiteral("\n冷风渗透：换气次数n=%1次/h，").arg(Fixed2(n)) +
                       (sides.empty() ? QStringLiteral("房间无外窗或玻璃幕墙，按一面计")
                                      : QStringLiteral("房间有外窗或玻璃幕墙的朝向%1面（%2；%3）")
                                            .arg(sides.size())
                                            .arg(names.join(QStringLiteral("、")), CFacingSides::Rule()));
    }
    return m_airChanges;
}

QString CHLDReport::BeyondText(int kind, const CElementBase& element) const
{
    if (!m_beyond)
        return {};
    // An inside door or window takes the option of its wall.
    const bool opening = kind == 14 || kind == 15;
    const CElementBase* carrier =
        opening ? (element.Node ? element.Node->AncestorElement(CInsideWall::TypeCode) : nullptr) : &element;
    if (!carrier)
        return {};
    const auto* room =
        element.Node ? dynamic_cast<const CRoom*>(element.Node->AncestorElement(CRoom::TypeCode)) : nullptr;
    if (!room)
        return {};
    const QString text = m_beyond->HeatingStatusText(*carrier, room->ID);
    if (text.isEmpty())
        return {};
    return QStringLiteral("\n") +
           (text.startsWith(QStringLiteral("邻室")) ? text : QStringLiteral("邻室：") + text) +
           NeighboursAdditionText(*carrier, *room);
}

QString CHLDReport::NeighboursAdditionText(const CElementBase& carrier, const CRoom& room) const
{
    if (!m_manager || room.IsIndustryBuilding != 0)
        return {};
    CAdjacentRoomStates& rooms = m_manager->AdjacentRooms();
    const int kind = carrier.Type();
    const int heated = CNeighbourRoom::HeatedRoomStatus(kind);
    const int roomId = rooms.BeyondId(carrier, room.ID);
    const CNeighbourRoom* beyond = rooms.Room(roomId);
    // A warmer room that does not name this one back gives nothing: the run counts no heat there.
    if (!beyond || rooms.HeatingStatus(carrier, room.ID) != heated || rooms.OneSidedGain(kind, roomId, room.ID) ||
        !(beyond->WinterHeatingTemperature > room.WinterHeatingTemperature))
        return {};
    // The run's own rule: the heat a warmer heated room gives takes that room's additions, its
    // height addition among them. Only where the two sides are alike is it that room's loss.
    const float height = rooms.HeatingHeight(kind, heated, roomId, static_cast<float>(room.WinterHeatingTemperature),
                                             static_cast<float>(beyond->WinterHeatingTemperature), false,
                                             static_cast<float>(room.Height));
    return QStringLiteral("；得热的附加按该邻室的失热计，Q4按其高度附加率Xg=%1%")
        .arg(QString::number(HeightAdditionPercent(height), 'f', 1));
}

void CHLDReport::AddNotes()
{
    const double outdoor =
        CLIB_WeatherParameter::Exists() ? CLIB_WeatherParameter::Current().WinterHeatingDesignDrybulbTemperature : 0;
    const QString intermittent = TInitalizationManage::Exists()
                                     ? TInitalizationManage::Current().GetInitValue(QStringLiteral("IntermittentHeating_LoadRate"))
                                     : QString();
    m_report->AddReportNote(
        QStringLiteral("供暖室外计算温度 t_wn = %1℃（全天）；各房间的室内计算温度 t_n 见其标题。Q4 中间歇附加率 Xj = %2%，"
                       "高度附加率 Xg 为房间高度超过4m的部分每米2%（至多15%，工业建筑不计）。")
            .arg(QString::number(outdoor), QString::number(intermittent.toDouble())));
    m_report->AddReportNote(QStringLiteral(
        "面积为计算所用面积：外墙为扣除其上门窗后的净面积；按面积输入的元素不列长、宽。合计、小计、总计和汇总行的") +
                            IndexAreaNote(6, false));
    m_report->AddReportNote(QStringLiteral("房间合计行的Q1～Q5不含户间传热的部分，Q1 + Q2 + Q3 + Q4 + "
                                           "Q5与“其他”之和为Q总，其Q6为该房间的户间传热，Qg = Q总 + Q6；"
                                           "小计、总计和汇总行逐时计入各房间需热时的负荷，一个房间的得热不抵消"
                                           "其他房间的失热：其Q总计入该时刻Q总为负的房间，Qg计入该时刻Q总 + Q6"
                                           "为负的房间，其Q6为户间传热计入需热房间的部分，即Qg - Q总（房间不计"
                                           "户间传热时得热的时刻只计其Q总 + Q6中的失热），故Qg = Q总 + Q6。"));
    m_report->AddReportNote(QStringLiteral("两采暖房间之间的内墙、楼板、地板及其内门窗：得热一侧的附加按失热房间"
                                           "计，其Q4按失热房间的高度附加率Xg计算，该行注明所取的Xg；两侧构件的"
                                           "面积和传热系数相同时，两房间交换的热量相等、符号相反。"));
    const bool byAirChanges = CHeatingRoomEngine::InfiltrationByAirChanges();
    m_report->AddReportNote(
        byAirChanges
            ? QStringLiteral("Q5 按换气次数法：L = n_k·V，由房间的各外门窗按面积分摊；n_k 按房间有外窗或玻璃幕墙的面数取，"
                             "%1（一段弧形墙转过不超过%2°为一面，直角转角和六边形平面的转角（转过%2°）两侧为两面，无论描绘的折线多细），所计的各面列于"
                             "各外门窗名称之下；Q5 = 0.28·c_p·ρ_w·L·(t_wn - t_n)。")
                  .arg(CFacingSides::Rule(), QString::number(CFacingSides::SideSpan))
            : QStringLiteral("Q5 按缝隙法（GB 50736附录F）：L = L₀·l·m^b，L₀ = α₁·(ρ_w·v₀²/2)^b，Q5 = 0.28·c_p·ρ_w·L·(t_wn - t_n)；"
                             "各外门窗的缝隙长度 l、L₀、m、渗透风量 L、气密性等级和热压系数 C_r 列于其名称之下；"
                             "C_r 按房间的内部隔断情况取值（见其后括号），内部隔断情况为“定制”的房间取参数初始化中的热压系数Cr。"));
}

CRptRecord* CHLDReport::AddRow(bool levelSum)
{
    CRptRecord& row = *m_rows.emplace_back(std::make_unique<CRptRecord>());
    row.Texts[0] = BuildingLabel;
    row.Texts[1] = StoreyLabel;
    // Under the heading of a room the book leaves out, a storey's sums would read as that room's.
    if (!levelSum)
        m_printedRoomLabel = RoomLabel;
    row.Texts[2] = m_printedRoomLabel;
    row.Texts[kAreaIndex].clear();
    return &row;
}

CRptRecord& CHLDReport::AddTextRow(const QString& text)
{
    // Its figures would read as the room's loads.
    CRptRecord& row = *AddRow();
    for (int column = kSourceName; column <= kQg; ++column)
        row.Texts[static_cast<size_t>(column)].clear();
    row.Texts[kDeltaT].clear();
    row.Texts[kSourceName] = text;
    return row;
}

void CHLDReport::AddRoomLeftOut(const CRoom& room)
{
    // The run writes no element of the room: without a row its heading, which says why, would not
    // be printed, and the room would be missing from the book.
    AddTextRow(RoomLabel.section(QLatin1Char('\n'), 0, 0) + QStringLiteral("：不计负荷")).Texts[kArea] =
        Fixed2(room.FloorArea());
}

void CHLDReport::AddFailedRoom(const QString& caption)
{
    m_failedRooms << caption;
    AddTextRow(QStringLiteral("计算失败，汇总不完整"));
    // Every level the room belongs to prints its sum, marked: without the room's row it would
    // pass for whole.
    m_storeyIncomplete = m_buildingIncomplete = true;
    m_storeyState = 2;
    m_buildingState = 1;
    m_projectState = 99;
}

QStringList CHLDReport::IncompleteReasons() const
{
    if (m_failedRooms.isEmpty())
        return {};
    QString reason = QStringLiteral("采暖负荷计算书不完整：%1个房间计算失败（%2），其负荷未计入所在楼层的小计、建筑的总计"
                                    "和大楼汇总，这些行标有“(不完整)”")
                         .arg(m_failedRooms.size())
                         .arg(m_failedRooms.join(QStringLiteral("、")));
    if (m_stopped)
        reason += QStringLiteral("；计算在此中止，其后的房间没有计算");
    return {reason + QStringLiteral("。")};
}

CQORReport* CHLDReport::BuildReport(CCalculate_Manager& manager)
{
    if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
        progress->SetCalcMessage(QStringLiteral("正在处理热负荷计算书"));
    m_kcal = CProjectData::Exists() && CProjectData::Current().Unit != 0;
    m_beyond = std::make_unique<CAdjacentRoomCells>(manager, CurrentDesignType());
    m_manager = &manager;
    const QString path = CProgramFolder::Resolve(QStringLiteral("lib\\Report\\HLOutput.grf"));
    if (!CCalculationBook::TemplateReadable(path))
        return nullptr;
    m_report->LoadReportTemplate(path);
    for (const QString& name : FieldNames())
        m_report->AddReportField(name);
    m_report->m_PageBreakFlag = false;
    m_report->m_Landscape = true;

    Clear(m_projectSums);
    float totalArea = 0;
    CElementBase* lastBuilding = nullptr;
    float p[7]{};
    HourTable zero{};
    float none[kHours]{};
    const CElementDetailCallback rowWriter = [this](CElementBase* element, float* rates, float(*blocks)[24],
                                                    float* loads, float* extra, int flag, double factor) {
        WriteRow(element, rates, *reinterpret_cast<HourTable*>(blocks), loads, extra, factor,
                 element ? element->Type() : -1, flag == 1 ? rates + 7 : nullptr, flag == 2);
    };
    bool stopped = false;
    const QHash<int, QString> uses = CMaterialParamNameList::Exists()
                                         ? CMaterialParamNameList::Current().NamesById(CLIB_RoomOccupation::Kind)
                                         : QHash<int, QString>();
    for (const auto& building : manager.Buildings()) {
        if (stopped)
            break;
        m_buildingState = 0;
        m_buildingIncomplete = false;
        manager.SetCurrentBuilding(building.get());
        manager.ComputeElementArea(building->Entry);
        BuildingLabel = building->Entry.Caption + QStringLiteral("总计");
        Clear(m_buildingSums);
        CBuilding* buildingElement = ElementOf<CBuilding>(building->Entry);
        for (const auto& storey : building->Storeys) {
            if (stopped)
                break;
            m_storeyState = 0;
            m_storeyIncomplete = false;
            manager.SetCurrentStorey(storey.get());
            manager.ComputeElementArea(storey->Entry);
            const CCalculateHostBase* host = CCalculateHostBase::GetCurrent();
            manager.SetStoreyElevation(host && storey->Entry.Node ? host->GetElevation(*storey->Entry.Node) : 0.0);
            StoreyLabel = storey->Entry.Caption + QLatin1Char('/') + building->Entry.Caption + QStringLiteral("小计");
            Clear(m_storeySums);
            for (const auto& room : storey->Rooms) {
                m_elementState = -1;
                manager.SetCurrentRoom(room.get());
                manager.ComputeElementArea(room->Entry);
                CRoom* roomElement = ElementOf<CRoom>(room->Entry);
                const QString use = roomElement ? uses.value(roomElement->RoomUse) : QString();
                // The storey tells apart rooms of one name on several storeys; the room's own design
                // temperature heads its rows, or that it is not heated, which is why it has none.
                QString design;
                const bool designed = roomElement && RoomDesignedFor(*roomElement, CurrentDesignType());
                if (roomElement)
                    design = designed ? QStringLiteral("  室内计算温度 t_n = %1℃")
                                            .arg(QString::number(roomElement->WinterHeatingTemperature))
                                      : QStringLiteral("  ") + NotDesignedRoomNote(CurrentDesignType());
                RoomLabel = storey->Entry.Caption + QLatin1Char('/') + room->Entry.Caption + QStringLiteral("\n[") + use +
                            QLatin1Char(']') + design;
                Clear(m_roomSums);
                RoomSelected = roomElement && roomElement->bOutputHL != 0;
                m_room = room.get();
                m_airChanges.clear();
                if (!manager.CalculateRoomLoads(*room, rowWriter)) {
                    // Also a stop of the user: what was summed so far is kept and marked incomplete.
                    // A room held back by a value it cannot use lets the others go on.
                    AddFailedRoom(room->Entry.Caption);
                    if (CCalMsgOutput::IsCurrentStopped()) {
                        stopped = m_stopped = true;
                        break;
                    }
                    room->Clear();
                    if (room->Entry.Node)
                        room->Entry.Node->ReleaseElements(true, true);
                    continue;
                }
                for (HourTable* level : {&m_storeySums, &m_buildingSums, &m_projectSums})
                    AddRoom(*level, m_roomSums);
                if (RoomSelected && roomElement && !designed)
                    AddRoomLeftOut(*roomElement);
                if (RoomSelected && m_elementState == 3) {
                    WriteRow(roomElement, p, zero, none, none, roomElement->Area, 3);
                    m_storeyState = 2;
                    m_buildingState = 1;
                    m_projectState = 99;
                }
                room->Clear();
                if (room->Entry.Node)
                    room->Entry.Node->ReleaseElements(true, true);
            }
            if (m_storeyState == 2)
                WriteRow(storey->Entry.GetElement(), p, zero, none, none,
                         ElementOf<CStorey>(storey->Entry) ? ElementOf<CStorey>(storey->Entry)->GetIndexArea(-1) : 0,
                         2);
        }
        const double buildingArea = buildingElement ? buildingElement->GetIndexArea(-1) : 0.0;
        if (m_buildingState == 1)
            WriteRow(buildingElement, p, zero, none, none, buildingArea, 1);
        m_buildingState = -1;
        totalArea += static_cast<float>(buildingArea);
        lastBuilding = buildingElement;
    }
    m_room = nullptr;
    // The head of the book says first whether it is whole.
    for (const QString& reason : IncompleteReasons())
        m_report->AddReportNote(reason);
    AddNotes();
    if (m_projectState == 99) {
        WriteRow(lastBuilding, p, zero, none, none, totalArea, kProjectKind);
        Clear(m_projectSums);
        FillReport();
    }
    return m_report.get();
}

void CHLDReport::FillReport()
{
    for (int row = 0; row < RowCount(); ++row)
        for (int column = 0; column < CRptRecord::FieldCount; ++column)
            m_report->SetReportCell(row, column, m_rows[static_cast<size_t>(row)]->Texts[static_cast<size_t>(column)]);
    m_report->PreviewReport();
}
