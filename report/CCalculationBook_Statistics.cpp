// The load statistics section of the calculation book: the peak loads of the rooms, storeys and
// buildings (or of the air systems) of the project under the current design type.
#include "report/CCalculationBook.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Building.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CCalculate_System_Manage.h"
#include "calc/CIndexArea.h"
#include "calc/COperatingHourLoads.h"
#include "calc/LoadFigureNotes.h"
#include "calc/ResultAccumulation.h"
#include "calc/ResultByType.h"
#include "calc/ResultHolder.h"
#include "calc/SeriesStatistics.h"
#include "model/CBuilding.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CMaterialParamNameList.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/NameTables.h"
#include "platform/core/Exception.h"
#include "report/COutputParams.h"
#include "report/LoadStatisticsRow.h"
#include "report/engine/CQORReport.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kDetailedType = 3;
// Zero-based index of the first day of each month in a 365-day year, the same count that the day
// steps use: index 31 is the first of February. There is no 29 February.
constexpr int kMonthFirstDay[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const QString kNoAirSystemNote =
    QStringLiteral("工程中没有定义空调系统（没有房间属于回风系统或新风系统），负荷按楼层统计。");
// The rooms of no air system, listed after the systems as one of them would be.
const QString kNoSystemRooms = CCalculate_System_Manage::NoSystemName();
const QString kNoSystemRoomsNote =
    QStringLiteral("不属于任何空调系统（回风系统或新风系统）的房间列在各系统之后，合计为“%1”一行；"
                   "它们的负荷不计入任何系统，计入所在大楼的合计。")
        .arg(kNoSystemRooms);

// Splits the design types in two: 6 and above read the heating fields of an element and of the
// project, the lower ones the cooling fields. Among them 4 and 7 run by month and 5 and 8 by day.
bool HeatingDesignType(int designType)
{
    return designType >= 6;
}

// The statistics flag of an element for the design type.
template <typename Element> bool StatisticsFlag(const Element* element, int designType)
{
    // A null element counts as not flagged, so callers can pass the result of a failed
    // dynamic_cast without a test of their own.
    if (!element)
        return false;
    // An element keeps one flag for heating and one for the other types. Any nonzero value is on.
    return (HeatingDesignType(designType) ? element->HIsOutputLoadStatisticsData
                                          : element->IsOutputLoadStatisticsData) != 0;
}

// A result record the section owns (the project total), freed on every exit.
class COwnedResult
{
public:
    // The record's layout follows the design type and is held as void*, so whoever casts Get()
    // must choose the structure from the same type that was given here.
    explicit COwnedResult(int designType) { AllocResultByType(m_result, designType); }
    ~COwnedResult() { FreeResultByType(m_result); }
    // Copying is barred because two owners of one pointer would free the record twice.
    COwnedResult(const COwnedResult&) = delete;
    COwnedResult& operator=(const COwnedResult&) = delete;
    void* Get() const { return m_result; }

private:
    void* m_result = nullptr;
};

// A month choice with every flag set, for the monthly tables by system, which print all twelve
// months whatever the user has ticked.
std::array<int, 12> AllMonths()
{
    std::array<int, 12> months{};
    months.fill(1);
    return months;
}
} // namespace

// Lists the steps to print as pairs of record index and date text. Monthly types take the ticked
// months and daily types the ticked days. With January and March ticked, type 4 gives steps 0 and
// 2. The other types get one step 0 with an empty date, so the row loops run exactly once for
// them. An empty list is therefore possible only for monthly and daily types.
std::vector<std::pair<int, QString>> CCalculationBook::ChosenSteps(int designType, const std::array<int, 12>& months,
                                                                 const std::array<int, 365>& days)
{
    std::vector<std::pair<int, QString>> steps;
    if (designType == 4 || designType == 7) {
        for (int m = 0; m < 12; ++m)
            if (months[static_cast<size_t>(m)])
                steps.emplace_back(m, StepName(designType, m));
    } else if (designType == 5 || designType == 8) {
        for (int day = 0; day < 365; ++day)
            if (days[static_cast<size_t>(day)])
                steps.emplace_back(day, StepName(designType, day));
    } else {
        steps.emplace_back(0, QString());
    }
    return steps;
}

// One room naming a return air or outside air system is enough. Without any, a table grouped by
// system would have no system to list, and the section falls back to storeys.
bool CCalculationBook::ProjectHasAirSystem() const
{
    for (const auto& building : m_manager.Buildings())
        for (const auto& storey : building->Storeys)
            for (const auto& room : storey->Rooms)
                if (const auto* element = dynamic_cast<CRoom*>(room->Entry.GetElement()))
                    if (!element->PrimaryAirSystemName.isEmpty() || !element->OutsideAirSystemName.isEmpty())
                        return true;
    return false;
}

// Tells the user which choice is missing and adds where the peaks lie, as help in choosing. That
// last part goes through PeakStepsText, which may calculate every room of the project the first
// time it is asked.
QString CCalculationBook::NoStepChosenNote(int designType, const QString& part)
{
    const bool daily = designType == 5 || designType == 8;
    const QString step = daily ? QStringLiteral("日期") : QStringLiteral("月份");
    return QStringLiteral("没有选择输出%1的%2：请在“输出”对话框的“%1”中选择%2。").arg(part, step) + PeakStepsText();
}

QString CCalculationBook::DailyPlantNote() const
{
    // The note exists for the daily type 5 alone. The empty string is the sign for the caller to
    // add nothing.
    if (CurrentDesignType() != 5)
        return QString();
    COperatingHourLoads hours(m_manager.Seasons());
    // Each room is registered by its node id, -1 where it has no node, because the plan text is
    // drawn from the operating hours of the rooms that are actually in the project.
    for (const auto& building : m_manager.Buildings())
        for (const auto& storey : building->Storeys)
            for (const auto& room : storey->Rooms)
                hours.AddRoom(room->Entry.Node ? room->Entry.Node->NodeId() : -1);
    return QStringLiteral("表中") + COperatingHourLoads::RuleNote() + hours.PlanNote();
}

QString CCalculationBook::StepName(int designType, int step)
{
    if (designType == 4 || designType == 7)
        return ChineseNumeral(step + 1) + QStringLiteral("月");
    // Finds the last month that starts on or before the step. Step 59 passes 31 and 59 but not 90,
    // so month is 2 and the day is 59 - 59 + 1 = 1: the first of March. The bound of 11 stops
    // month + 1 from running past the twelve entries in December.
    int month = 0;
    while (month < 11 && step >= kMonthFirstDay[month + 1])
        ++month;
    return ChineseNumeral(month + 1) + QStringLiteral("月") + ChineseNumeral(step - kMonthFirstDay[month] + 1) +
           QStringLiteral("日");
}

// Finds the month or day of the project's largest cooling and heating load by calculating all
// rooms and comparing the steps of their sum. The text is kept, since this costs a full
// calculation. It moves the manager's current building, storey and room as it goes.
QString CCalculationBook::PeakStepsText()
{
    if (m_peakStepsKnown)
        return m_peakSteps;
    // Set before the work starts, so an early return also counts as an answer: later calls return
    // the text as it stands then and do not calculate again.
    m_peakStepsKnown = true;
    const int designType = CurrentDesignType();
    const int steps = ResultStepCount(designType);
    CCalResultBuffer* pool = CCalResultBuffer::GetCurrent();
    // With a single step there is no month or day to recommend, and without a result pool the
    // rooms are not calculated here.
    if (steps <= 1 || !pool)
        return m_peakSteps;
    // Every room of the project summed hour by hour, one room's year held at a time.
    COwnedResult total(designType);
    int rooms = 0;
    for (const auto& building : m_manager.Buildings()) {
        // The building, storey and room are made current from the outside in before the room is
        // calculated, in the same order as in the loops of BuildLoadStatisticsSection.
        m_manager.SetCurrentBuilding(building.get());
        for (const auto& storey : building->Storeys) {
            EnterStatisticsStorey(*storey);
            for (const auto& room : storey->Rooms) {
                m_manager.SetCurrentRoom(room.get());
                m_manager.ComputeElementArea(room->Entry);
                // The cast comes first, so a node whose element is not a room is never calculated.
                // It still passes through ReleaseRoomLoads below.
                const bool calculated = dynamic_cast<CRoom*>(room->Entry.GetElement()) &&
                                        m_manager.CalculateRoomLoads(*room, CElementDetailCallback());
                // Checked before the sum is touched. A stopped run covers only part of the rooms,
                // and a peak taken from it could name the wrong month or day.
                if (CCalMsgOutput::IsCurrentStopped())
                    return m_peakSteps;
                if (calculated) {
                    // The peaks must be sought in the sum and not room by room. If one room peaks
                    // at 100 in July and another at 90 in August, while each has 20 in the other's
                    // month, the project's month is July with 120 against 110.
                    AddRoomResultToTotal(total.Get(), room->Result, 0, designType);
                    ++rooms;
                }
                ReleaseRoomLoads(*room);
            }
        }
    }
    if (rooms == 0)
        return m_peakSteps;

    // The step of the largest cooling load (air conditioning: total cooling, positive) and of the
    // largest heating load (total heating, negative), each over the 24 hours of every step.
    int coolingStep = -1;
    // A step of -1 means that no load of this sign was found. The limits start at 0, so a project
    // without heating load leaves heatingStep at -1 and gets no heating phrase.
    int heatingStep = -1;
    float cooling = 0;
    float heating = 0;
    for (int step = 0; step < steps; ++step) {
        float coolingPeak = 0;
        float heatingPeak = 0;
        // The cast has to match the record that was allocated for the type. Types 4 and 5 hold
        // cooling in series 0 and heating in series 2; the heating record holds its heating load
        // in series 0, and coolingPeak stays 0.
        if (designType == 4 || designType == 5) {
            const auto& record = static_cast<CCalculate_Result_IsACLoadStepCalculation*>(total.Get())[step];
            coolingPeak = FindPeakValue(record.Hourly[0], 24, 1);
            heatingPeak = FindPeakValue(record.Hourly[2], 24, 2);
        } else {
            const auto& record = static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(total.Get())[step];
            heatingPeak = FindPeakValue(record.Hourly[0], 24, 2);
        }
        if (coolingPeak > cooling) {
            cooling = coolingPeak;
            coolingStep = step;
        }
        // Heating loads are negative, so the largest is the smallest number. The comparison is
        // strict and the earliest of equal steps wins: peaks of -300, -500 and -500 give step 1.
        if (heatingPeak < heating) {
            heating = heatingPeak;
            heatingStep = step;
        }
    }
    QStringList peaks;
    if (coolingStep >= 0)
        peaks << QStringLiteral("最大冷负荷出现在%1").arg(StepName(designType, coolingStep));
    if (heatingStep >= 0)
        peaks << QStringLiteral("最大%1负荷出现在%2")
                     .arg(HeatingDesignType(designType) ? QStringLiteral("采暖") : QStringLiteral("热"),
                          StepName(designType, heatingStep));
    // Rooms refused are in no sum: "全部房间" would claim them.
    const int refused = m_manager.InvalidRoomCount();
    // The refused rooms are known only once the loop above has tried them all, so the count is
    // read here.
    const QString counted = refused > 0
                                ? QStringLiteral("本次计算的房间（不含%1个输入数据无效的房间）").arg(refused)
                                : QStringLiteral("本次计算全部房间");
    if (!peaks.isEmpty())
        m_peakSteps = QStringLiteral("%1的%2。").arg(counted, peaks.join(QStringLiteral("，")));
    return m_peakSteps;
}

// Frees what one room holds after a calculation, both its result and the elements of its node.
// PeakStepsText calls it for refused rooms too, which keeps memory level over a large project.
void CCalculationBook::ReleaseRoomLoads(CCalculate_Room& room)
{
    ReturnHeldResult(room.Result);
    if (room.Entry.Node)
        room.Entry.Node->ReleaseElements(true, true);
}

void CCalculationBook::EnterStatisticsStorey(CCalculate_Storey& storey)
{
    m_manager.SetCurrentStorey(&storey);
    const CCalculateHostBase* host = CCalculateHostBase::GetCurrent();
    // The elevation is set anew for every storey, to 0 when there is no host or node, so that a
    // storey never goes on with the height of the one before.
    m_manager.SetStoreyElevation(host && storey.Entry.Node ? host->GetElevation(*storey.Entry.Node) : 0.0);
}

// Calculates the rooms, adds them up into storeys or air systems and into buildings, and writes
// one row per node and step. Returns null when the section is switched off or the user stops the
// calculation. With no month or day chosen it returns a report holding only a note and the title.
CQORReport* CCalculationBook::BuildLoadStatisticsSection()
{
    if (!m_options.IsOutput(192))
        return nullptr;
    const int designType = CurrentDesignType();
    const CProjectData& project = CProjectData::Current();
    // This cursor is shared state: FillLoadStatisticsRow is given neither report nor row, so
    // Report, Row, RowName and Incomplete must be set before each call, and Row must be advanced
    // after it.
    SStatisticsCursor& cursor = StatisticsCursor();
    CQORReport* report = NewSectionReport(StatisticsTemplate(designType).toLatin1().constData(), "TotalCal");
    cursor.Report = report;
    cursor.Row = 0;
    const int areaColumn = StatisticsAreaColumn(designType);
    for (int field = 0; field < areaColumn; ++field)
        report->AddReportField(StatisticsFieldName(designType, field));
    // These three must follow the value columns in this order. The room's use is written by
    // position, at areaColumn + 1, and a field put in between would shift it.
    report->AddReportField(QStringLiteral("Room_Area"))
        .AddReportField(QStringLiteral("Room_Use"))
        .AddReportField(QStringLiteral("Heat_Area"));
    // Chooses only the unit texts. No figure is converted in this function.
    const bool engineering = project.Unit != 0;
    report->SetReportParameter(QStringLiteral("IndexUnit"),
                               engineering ? QStringLiteral("(kcal/(h·m²))") : QStringLiteral("(W/m^2)"));
    Progress(QStringLiteral("正在处理负荷统计数据"));

    CCalculate_System_Manage primarySystems;
    CCalculate_System_Manage outsideSystems;
    CCalculate_System_Manage noSystem;
    // Fed and printed only for the detailed type, which is why its layout is fixed to that type.
    COwnedResult projectTotal(kDetailedType);
    ResetResultByType(projectTotal.Get());
    CIndexArea::Reset();
    // Without air systems the statistics by system would be empty: they are by storey then, the
    // stored choice left as it is.
    const bool bySystem = project.StatisticsType == 0 && ProjectHasAirSystem();
    // Decides when totals are formed. With 0 the rooms are added first and ComputeResultTotals
    // runs on the finished sum. With another value it runs on each room before that room is added,
    // and the sums are not computed again.
    const int peakMode = project.StatisticalStyle;
    const auto steps = ChosenSteps(designType, project.MonthCheck_Total, project.DayCheck_Total);
    CCalResultBuffer* pool = CCalResultBuffer::GetCurrent();
    const bool stepType = ResultStepCount(designType) > 1;
    const bool daily = designType == 5 || designType == 8;
    // The by-system rows of a monthly type print every month; the other tables only what is chosen.
    if (stepType && steps.empty() && (!bySystem || daily)) {
        report->AddReportNote(NoStepChosenNote(designType, QStringLiteral("统计数据")));
        cursor.Row = 0;
        report->SetReportParameter(
            QStringLiteral("subtitle"),
            NumberedTitle(QStringLiteral("负荷统计数据 单位:%1")
                              .arg(engineering ? QStringLiteral("kcal/h") : QStringLiteral("W"))));
        return report;
    }
    if (project.StatisticsType == 0 && !bySystem)
        report->AddReportNote(kNoAirSystemNote);
    report->AddReportNote(IndexAreaNote(designType, bySystem));
    // Every column but the estimates' is the peak of its own hourly values.
    if (designType >= 2)
        report->AddReportNote(QStringLiteral("表中") + LoadFigureNotes::OwnPeaksNote());
    if (const QString plant = DailyPlantNote(); !plant.isEmpty())
        report->AddReportNote(plant);
    // The by-system rows name each room by its path, as the rows by storey do.
    QHash<const void*, QString> roomPaths;
    const QHash<int, QString> uses = CMaterialParamNameList::Current().NamesById(CLIB_RoomOccupation::Kind);

    // Whether the row about to be written misses a refused room; the table then names them.
    bool marked = false;
    auto markRow = [&](bool incomplete) {
        cursor.Incomplete = incomplete;
        marked = marked || incomplete;
    };
    // Writes the rows of one node, one per step, with the room's use after the value columns.
    auto writeRows = [&](void* result, const QString& name, const QString& separator, float coolingArea,
                         float heatingArea, const QString* roomUse, bool incomplete) {
        // A storey or building gets its result from the pool, so without a pool there may be none,
        // and then no row is written.
        if (!result)
            return;
        for (const auto& [step, date] : steps) {
            cursor.RowName = date.isEmpty() ? name : date + separator + name;
            markRow(incomplete);
            FillLoadStatisticsRow(result, coolingArea, step, heatingArea);
            if (roomUse)
                report->SetReportCell(cursor.Row, areaColumn + 1, *roomUse);
            // Advanced only after the use cell is written, since that cell belongs to the row just
            // filled.
            ++cursor.Row;
        }
    };
    // Gives up the section and clears the shared cursor, so that it does not keep pointing at a
    // report that is not handed out.
    auto stop = [&]() -> CQORReport* {
        cursor.Row = 0;
        cursor.Report = nullptr;
        cursor.Incomplete = false;
        return nullptr;
    };

    // By system: the buildings' totals follow the systems' rows.
    struct SBuildingRow
    {
        CCalculate_Building* Building;
        float Cooling;
        float Heating;
        bool Incomplete;
    };
    std::vector<SBuildingRow> buildingRows;
    // The air systems whose sums miss a refused room, and whether the buildings' summary does.
    QSet<QString> incompleteSystems;
    bool summaryIncomplete = false;
    bool betweenDwellings = false;
    int printedBuildings = 0;
    double printedCooling = 0;
    double printedHeating = 0;
    for (const auto& building : m_manager.Buildings()) {
        m_manager.SetCurrentBuilding(building.get());
        m_manager.ComputeElementArea(building->Entry);
        auto* buildingElement = dynamic_cast<CBuilding*>(building->Entry.GetElement());
        CIndexArea::Reset();
        const bool buildingFlag = StatisticsFlag(buildingElement, designType);
        SRoomTally buildingRooms;
        if (buildingFlag && pool) {
            pool->AcquireResult(building->Result);
            m_manager.CalculatePumpAndPipeLoad(*building);
            // No room has been added to the building yet, so only its pump and pipe load goes into
            // the project total here; the rooms follow one by one below. With 5 for the pumps and
            // rooms of 10 and 20 the total is 35. Added after the room loop, the building would
            // bring the rooms a second time, making 65.
            if (designType == kDetailedType)
                AddResultToTotal(projectTotal.Get(), building->Result, peakMode, designType);
        }
        for (const auto& storey : building->Storeys) {
            EnterStatisticsStorey(*storey);
            m_manager.ComputeElementArea(storey->Entry);
            auto* storeyElement = dynamic_cast<CStorey*>(storey->Entry.GetElement());
            CIndexArea::Reset();
            const bool storeyFlag = StatisticsFlag(storeyElement, designType);
            SRoomTally storeyRooms;
            if (storeyFlag && pool)
                pool->AcquireResult(storey->Result);
            for (const auto& room : storey->Rooms) {
                m_manager.SetCurrentRoom(room.get());
                m_manager.ComputeElementArea(room->Entry);
                const auto* roomElement = dynamic_cast<CRoom*>(room->Entry.GetElement());
                const bool roomFlag = StatisticsFlag(roomElement, designType);
                // A room is calculated if its own row, its storey or its building needs it. Rooms
                // skipped here are in no tally, so they do not mark any sum as incomplete, and
                // they join no air system either.
                if (!roomElement || (!buildingFlag && !storeyFlag && !roomFlag))
                    continue;
                const bool calculated = m_manager.CalculateRoomLoads(*room, CElementDetailCallback());
                // Tested before the room is counted, so a room cut short by the user is not taken
                // for a refused one.
                if (CCalMsgOutput::IsCurrentStopped())
                    return stop();
                storeyRooms.Count(calculated);
                buildingRooms.Count(calculated);
                // A room held back by a value it cannot use is named in the errors, never printed
                // or summed as zeros; every sum it would have joined says so.
                const bool inNoSystem =
                    roomElement->PrimaryAirSystemName.isEmpty() && roomElement->OutsideAirSystemName.isEmpty();
                if (!calculated) {
                    if (bySystem && inNoSystem)
                        incompleteSystems << kNoSystemRooms;
                    else if (bySystem)
                        incompleteSystems << roomElement->PrimaryAirSystemName << roomElement->OutsideAirSystemName;
                    continue;
                }
                if (peakMode != 0)
                    ComputeResultTotals(room->Result, designType);
                betweenDwellings =
                    betweenDwellings || LoadFigureNotes::HoldsHeatBetweenDwellings(room->Result, designType);
                const QString path = RoomPath(building->Entry, storey->Entry, room->Entry);
                // The building's total comes after its rows, or after the systems' rows.
                if (buildingFlag) {
                    // Rooms are added straight to the building and not by way of the storey, whose
                    // own flag may be off. The building is then complete even if none of its
                    // storeys is printed.
                    AddRoomResultToTotal(building->Result, room->Result, peakMode, designType);
                    if (designType == kDetailedType)
                        AddRoomResultToTotal(projectTotal.Get(), room->Result, peakMode, designType);
                }
                // By system, the rows are written after all buildings are done. The continue below
                // skips the release of the room's result, because the system managers and
                // roomPaths, which is keyed by the result's address, still need it.
                if (bySystem) {
                    roomPaths.insert(room->Result, path);
                    primarySystems.AddRoom(roomElement->PrimaryAirSystemName, *room);
                    outsideSystems.AddRoom(roomElement->OutsideAirSystemName, *room);
                    // Else the systems' rows would sum below their building's with nothing to say why.
                    if (inNoSystem)
                        noSystem.AddRoom(kNoSystemRooms, *room);
                    continue;
                }
                if (storeyFlag)
                    AddRoomResultToTotal(storey->Result, room->Result, peakMode, designType);
                if (roomFlag) {
                    // Comes after the room has been added to the storey and the building, so in
                    // this mode the sums take the room before its own totals are formed.
                    if (peakMode == 0)
                        ComputeResultTotals(room->Result, designType);
                    const QString use = uses.value(roomElement->RoomUse);
                    const float area = static_cast<float>(roomElement->Area);
                    writeRows(room->Result, path, QStringLiteral("~"), area, -1.0f, &use, false);
                }
                // The 12 or 365 records of a room are summed and printed by now: only the room in
                // hand holds them.
                if (stepType && pool) {
                    pool->ReleaseResult(room->Result);
                    room->Result = nullptr;
                }
            }
            // Leaves out the storey's row only. Its rooms are already in the building's sum.
            if (!storeyElement)
                continue;
            double cooling = 0;
            double heating = 0;
            storeyElement->GetLoadIndexAreas(cooling, heating, -1);
            // A storey whose rooms were all refused gets no row, since it would show zeros as if
            // they were loads.
            if (!bySystem && storeyFlag && !storeyRooms.NothingCalculated()) {
                if (peakMode == 0)
                    ComputeResultTotals(storey->Result, designType);
                writeRows(storey->Result, building->Entry.Caption + QStringLiteral("~") + storey->Entry.Caption,
                          QStringLiteral("  "), static_cast<float>(cooling), static_cast<float>(heating), nullptr,
                          storeyRooms.Refused > 0);
            }
        }
        // A building none of whose rooms could be calculated has no row, but the summary misses it.
        summaryIncomplete = summaryIncomplete || (buildingFlag && buildingRooms.Refused > 0);
        if (!buildingElement)
            continue;
        double cooling = 0;
        double heating = 0;
        buildingElement->GetLoadIndexAreas(cooling, heating, -1);
        if (buildingFlag && building->Result && !buildingRooms.NothingCalculated()) {
            if (peakMode == 0)
                ComputeResultTotals(building->Result, designType);
            // Counted only for buildings that get a row, so the area under the summary's indexes
            // belongs to the same buildings as its rows. If buildings of 1000 and 500 are printed
            // and one of 800 is not, the area is 1500.
            ++printedBuildings;
            printedCooling += cooling;
            printedHeating += heating;
            const bool incomplete = buildingRooms.Refused > 0;
            if (bySystem)
                buildingRows.push_back(
                    {building.get(), static_cast<float>(cooling), static_cast<float>(heating), incomplete});
            else
                writeRows(building->Result, building->Entry.Caption, QStringLiteral("  "),
                          static_cast<float>(cooling), static_cast<float>(heating), nullptr, incomplete);
        }
    }

    if (bySystem) {
        const int stepCount = ResultStepCount(designType);
        const CProjectData& parameters = project;
        // The daily types list the ticked days, as the by-storey rows do, not all 365 of them.
        auto writeSystemRow = [&](const QString& label, void* result, float area, int step, int roomFlag,
                                  float heatArea) {
            // WriteStatistics is given the full number of steps, so unticked days are dropped
            // here. The return comes before the row is advanced and leaves no gap in the table.
            if (daily && !parameters.DayCheck_Total[static_cast<size_t>(step)])
                return;
            // A room's row looks up its full path by its result and falls back to the label. A
            // system's row keeps the label, which is also the name under which refused rooms were
            // noted, so the test below can find it.
            cursor.RowName = roomFlag ? roomPaths.value(result, label) : label;
            markRow(!roomFlag && incompleteSystems.contains(label));
            FillLoadStatisticsRow(result, area, step, heatArea);
            ++cursor.Row;
        };
        // A room with both a return air and an outside air system is in both lists, so the
        // systems' rows may add up to more than the building, which takes each room once.
        primarySystems.WriteStatistics(nullptr, stepCount, writeSystemRow);
        outsideSystems.WriteStatistics(nullptr, stepCount, writeSystemRow);
        if (!noSystem.Systems().empty()) {
            noSystem.WriteStatistics(nullptr, stepCount, writeSystemRow);
            report->AddReportNote(kNoSystemRoomsNote);
        }
        // The buildings' totals over all their calculated rooms, at the steps the systems print.
        const auto systemSteps = daily || !stepType ? steps : ChosenSteps(designType, AllMonths(), {});
        // The buildings use the same steps as the systems above: all twelve months for a monthly
        // type, the ticked days for a daily one, otherwise a single row without a date.
        for (const SBuildingRow& row : buildingRows)
            for (const auto& [step, date] : systemSteps) {
                cursor.RowName = date.isEmpty() ? row.Building->Entry.Caption
                                                : date + QStringLiteral("  ") + row.Building->Entry.Caption;
                markRow(row.Incomplete);
                FillLoadStatisticsRow(row.Building->Result, row.Cooling, step, row.Heating);
                ++cursor.Row;
            }
    }
    // With a single printed building the summary would only repeat its row.
    if (designType == kDetailedType && printedBuildings > 1) {
        // The summary's indexes rest on the buildings it sums, never on buildings left out of it.
        cursor.RowName = QStringLiteral("大楼汇总");
        markRow(summaryIncomplete);
        if (peakMode == 0)
            ComputeResultTotals(projectTotal.Get(), designType);
        FillLoadStatisticsRow(projectTotal.Get(), static_cast<float>(printedCooling), 0,
                              static_cast<float>(printedHeating));
        ++cursor.Row;
    }
    if (betweenDwellings)
        report->AddReportNote(LoadFigureNotes::HeatBetweenDwellingsNote(designType));
    if (marked)
        report->AddReportNote(LoadFigureNotes::RefusedRoomsNote(m_manager.InvalidRooms()));
    // The row and the mark are put back in the shared cursor, so the next user does not start at
    // the end of this table or with its last mark.
    cursor.Row = 0;
    cursor.Incomplete = false;
    report->SetReportParameter(QStringLiteral("subtitle"),
                               NumberedTitle(QStringLiteral("负荷统计数据 单位:%1")
                                                 .arg(engineering ? QStringLiteral("kcal/h") : QStringLiteral("W"))) +
                                   IncompleteNote());
    return report;
}
