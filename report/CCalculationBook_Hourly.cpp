// The hourly load data section of the calculation book: the hour-by-hour loads of the flagged
// buildings, storeys and rooms, for the design types with hourly results.
#include "report/CCalculationBook.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Building.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CIndexArea.h"
#include "calc/LoadFigureNotes.h"
#include "calc/ResultAccumulation.h"
#include "calc/ResultByType.h"
#include "calc/SeriesStatistics.h"
#include "model/CBuilding.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "report/CHourlyLoadTable.h"
#include "report/COutputParams.h"
#include "report/engine/CQORReport.h"

namespace {
constexpr int kHours = 24;
constexpr int kIntelligentType = 2;
constexpr int kDetailedType = 3;
constexpr int kCoolingIndexArray = 8;
constexpr int kHeatingIndexArray = 17;

template <typename Element> bool HourlyFlag(const Element* element, int designType)
{
    if (!element)
        return false;
    return (designType >= 6 ? element->HIsOutputLoadHourlyData : element->IsOutputLoadHourlyData) != 0;
}

// The hourly arrays of a single-record result of design type 2 or 3.
float (*HourlyArrays(void* result, int designType))[kHours]
{
    if (designType == kIntelligentType)
        return static_cast<CCalculate_Result_IsACLoadIntelligentEstimation*>(result)->Hourly;
    return static_cast<CCalculate_Result_IsACLoadCalculation*>(result)->Hourly;
}

// Index arrays 8 and 17: the total cooling and heating loads per square metre of the areas; an
// area too small to divide by gives 0.
void SetIndexArrays(void* result, int designType, double coolingArea, double heatingArea)
{
    float(*hourly)[kHours] = HourlyArrays(result, designType);
    const double smallest = designType == kIntelligentType ? 1e-15 : 0.0;
    for (int h = 0; h < kHours; ++h) {
        hourly[kCoolingIndexArray][h] =
            coolingArea > smallest ? static_cast<float>(hourly[0][h] / coolingArea) : 0.0f;
        hourly[kHeatingIndexArray][h] =
            heatingArea > smallest ? static_cast<float>(hourly[9][h] / heatingArea) : 0.0f;
    }
}

// The record of step i of a step-type result, and the array its peak is searched in.
void* StepRecord(void* result, int designType, int step)
{
    if (designType == 4 || designType == 5)
        return &static_cast<CCalculate_Result_IsACLoadStepCalculation*>(result)[step];
    return &static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(result)[step];
}

const float* StepPeakArray(void* record, int designType)
{
    if (designType == 4 || designType == 5)
        return static_cast<CCalculate_Result_IsACLoadStepCalculation*>(record)->Hourly[10];
    return static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(record)->Hourly[0];
}

// The hour of the largest load: of a heating type the largest loss, not a gain of the afternoon.
int PeakHour(const float* values, int designType)
{
    return std::max(0, FindPeakIndex(values, kHours, designType >= 6 ? 2 : 0));
}

// Rows of fresh-air loads (options 317 cooling, 325 heating) and of the volumes they are computed
// from that the design type holds steady read flat for a room; a storey's or building's row sums
// its rooms', each while that room has air. The section says both.
void AddSteadyFreshAirNote(COutputParams& options, CQORReport& section, int designType)
{
    const bool cooling = options.IsOutput(317) && LoadFigureNotes::SteadyFreshAirArray(designType, 6);
    const bool heating = options.IsOutput(325) && LoadFigureNotes::SteadyFreshAirArray(designType, 15);
    if (cooling || heating)
        section.AddReportNote(
            QStringLiteral("新风负荷按设计工况稳态计算：每个房间在其有新风的时刻按其计算新风量（设计新风量×房间时间表"
                           "设计日的最大系数）计算，不随时刻变化，表中%1新风量即此值；楼层、建筑的新风量和新风负荷为其"
                           "各房间之和。")
                .arg(designType == 2 ? QStringLiteral("夏季") : QString()));
}
} // namespace

CQORReport* CCalculationBook::BuildHourlyLoadSection()
{
    if (!m_options.IsOutput(310))
        return nullptr;
    Progress(QStringLiteral("正在处理负荷逐时数据"));
    const int designType = CurrentDesignType();
    const CProjectData& project = CProjectData::Current();
    const int reportStyle = CHourlyLoadTable::RegistryValue("DetailedPrintStype");
    const bool printAllBuildings = CHourlyLoadTable::RegistryValue("PrintAllBuilding") != 0;
    const bool detailed = designType == kDetailedType;
    const bool stepType = designType == 4 || designType == 5 || designType == 7 || designType == 8;
    // Design type 3 gives every node a report of its own in report style 1; in any other style its
    // tables are rows of the section's table, as the other types write them.
    const bool nodeReports = detailed && reportStyle == CHourlyLoadTable::NodeReports;

    CQORReport* section = nodeReports
                              ? NewSectionReport("", "DetailedCal")
                              : NewSectionReport("lib/Report/AirConditionLoadDetailedData.grf", "DetailedCal");
    if (nodeReports) {
        section->SetReportTitle(QStringLiteral("负荷逐时数据"));
    } else {
        section->AddReportField(QStringLiteral("Name")).AddReportField(QStringLiteral("Field2"));
        for (int h = 0; h < kHours; ++h)
            section->AddReportField(QStringLiteral("%1:00").arg(h));
        // Declared for every type, so that where no row fills them (only the monthly and daily
        // types do) the template's peak columns are hidden with the book's unused columns.
        section->AddReportField(QStringLiteral("MaxValue")).AddReportField(QStringLiteral("MaxTime"));
    }
    if (designType != kIntelligentType && !detailed && !stepType)
        return section;

    // The part's page is printed already: it says why no table follows.
    const auto steps = ChosenSteps(designType, project.MonthCheck, project.DayCheck);
    if (stepType && steps.empty()) {
        section->AddReportNote(NoStepChosenNote(designType, QStringLiteral("逐时数据")));
        return section;
    }

    // The detailed type's node reports say it in their heads, beside the figures.
    if (!nodeReports)
        AddSteadyFreshAirNote(m_options, *section, designType);
    if (const QString plant = DailyPlantNote(); !plant.isEmpty())
        section->AddReportNote(plant);
    CHourlyLoadTable table(
        *section, designType, reportStyle, [this](const char* path) { return NewReport(path); },
        [this](int option) { ReportUnhandledOption(option); });
    CHourlyLoadTable::Hours hours{};

    // The tables of one node: its index arrays (from the areas given) and totals first for the
    // single-record types, one table per chosen step for the others.
    bool marked = false;
    auto writeNode = [&](void* result, const QString& title, bool setIndexes, double coolingArea,
                         double heatingArea, CElementBase* element, int kind, bool incomplete) {
        // Without a result pool a node has no record to print.
        if (!result)
            return;
        table.Incomplete = incomplete;
        marked = marked || incomplete;
        if (!stepType) {
            if (setIndexes)
                SetIndexArrays(result, designType, coolingArea, heatingArea);
            table.HourlyIndexAreas = setIndexes ? CIndexArea::AreasText(coolingArea, heatingArea) : QString();
            CHourlyLoadTable::SelectOutputHours(project, PeakHour(HourlyArrays(result, designType)[0], designType), hours);
            if (detailed)
                static_cast<CCalculate_Result_IsACLoadCalculation*>(result)->ComputeTotals();
            table.HourlyRowTitle = title;
            table.WriteHourlyLoadRows(result, hours, 0, element, kind);
            return;
        }
        for (const auto& [step, date] : steps) {
            void* record = StepRecord(result, designType, step);
            CHourlyLoadTable::SelectOutputHours(project, PeakHour(StepPeakArray(record, designType), designType), hours);
            table.HourlyRowTitle = date + QStringLiteral("  ") + title;
            table.WriteHourlyLoadRows(record, hours, 0, nullptr, -1);
        }
    };
    auto indexAreas = [&](auto* element, double& cooling, double& heating) {
        element->GetLoadIndexAreas(cooling, heating, -1);
    };

    CCalResultBuffer* pool = CCalResultBuffer::GetCurrent();
    if (detailed)
        CIndexArea::Reset();
    bool betweenDwellings = false;
    bool summaryIncomplete = false; // a building summed in "大楼汇总" misses a refused room
    for (const auto& building : m_manager.Buildings()) {
        if (detailed)
            CIndexArea::Reset();
        m_manager.SetCurrentBuilding(building.get());
        m_manager.ComputeElementArea(building->Entry);
        auto* buildingElement = dynamic_cast<CBuilding*>(building->Entry.GetElement());
        const bool buildingFlag = HourlyFlag(buildingElement, designType);
        SRoomTally buildingRooms;
        if (buildingFlag && pool) {
            pool->AcquireResult(building->Result);
            if (detailed)
                m_manager.CalculatePumpAndPipeLoad(*building);
        }
        for (const auto& storey : building->Storeys) {
            if (detailed)
                CIndexArea::Reset();
            EnterStatisticsStorey(*storey);
            m_manager.ComputeElementArea(storey->Entry);
            auto* storeyElement = dynamic_cast<CStorey*>(storey->Entry.GetElement());
            const bool storeyFlag = HourlyFlag(storeyElement, designType);
            SRoomTally storeyRooms;
            if (storeyFlag && pool)
                pool->AcquireResult(storey->Result);
            for (const auto& room : storey->Rooms) {
                m_manager.SetCurrentRoom(room.get());
                m_manager.ComputeElementArea(room->Entry);
                auto* roomElement = dynamic_cast<CRoom*>(room->Entry.GetElement());
                const bool roomFlag = HourlyFlag(roomElement, designType);
                if (roomElement && (buildingFlag || storeyFlag || roomFlag)) {
                    const bool calculated = m_manager.CalculateRoomLoads(*room, CElementDetailCallback());
                    if (CCalMsgOutput::IsCurrentStopped())
                        return nullptr;
                    storeyRooms.Count(calculated);
                    buildingRooms.Count(calculated);
                    betweenDwellings = betweenDwellings ||
                                       (calculated && LoadFigureNotes::HoldsHeatBetweenDwellings(room->Result, designType));
                    // A room held back by a value it cannot use is named in the errors and left out.
                    if (calculated && buildingFlag)
                        AddRoomResultToTotal(building->Result, room->Result, 0, designType);
                    if (calculated && storeyFlag)
                        AddRoomResultToTotal(storey->Result, room->Result, 0, designType);
                    if (calculated && roomFlag) {
                        // A room without area keeps the index arrays its calculation left.
                        const double area = roomElement->Area;
                        writeNode(room->Result, RoomPath(building->Entry, storey->Entry, room->Entry), area > 1e-15,
                                  area, area, roomElement, 3, false);
                    }
                }
                // 12 or 365 records a room: only the room in hand keeps them.
                if (stepType)
                    ReleaseRoomLoads(*room);
            }
            if (storeyFlag && storeyElement && !storeyRooms.NothingCalculated()) {
                double cooling = 0;
                double heating = 0;
                if (!stepType)
                    indexAreas(storeyElement, cooling, heating);
                writeNode(storey->Result, building->Entry.Caption + QStringLiteral("~") + storey->Entry.Caption,
                          true, cooling, heating, storeyElement, 2, storeyRooms.Refused > 0);
            }
        }
        if (buildingFlag && buildingElement && !buildingRooms.NothingCalculated()) {
            double cooling = 0;
            double heating = 0;
            if (!stepType)
                indexAreas(buildingElement, cooling, heating);
            writeNode(building->Result, building->Entry.Caption, true, cooling, heating, nullptr, -1,
                      buildingRooms.Refused > 0);
        }
        summaryIncomplete = summaryIncomplete || (buildingFlag && buildingRooms.Refused > 0);
    }

    if (detailed && printAllBuildings) {
        table.Incomplete = summaryIncomplete;
        if (WriteHourlySummary(table))
            marked = marked || summaryIncomplete;
    }
    if (betweenDwellings)
        section->AddReportNote(LoadFigureNotes::HeatBetweenDwellingsNote(designType));
    if (marked)
        section->AddReportNote(LoadFigureNotes::RefusedRoomsNote(m_manager.InvalidRooms()));
    return section;
}

bool CCalculationBook::WriteHourlySummary(CHourlyLoadTable& table)
{
    void* sum = nullptr;
    AllocResultByType(sum, kDetailedType);
    auto& total = *static_cast<CCalculate_Result_IsACLoadCalculation*>(sum);
    total.Reset();
    int counted = 0;
    double cooling = 0;
    double heating = 0;
    for (const auto& building : m_manager.Buildings()) {
        auto* element = dynamic_cast<CBuilding*>(building->Entry.GetElement());
        if (!HourlyFlag(element, kDetailedType) || !building->Result)
            continue;
        total.AddHourlyValues(*static_cast<CCalculate_Result_IsACLoadCalculation*>(building->Result));
        double c = 0;
        double h = 0;
        element->GetLoadIndexAreas(c, h, -1);
        cooling += c;
        heating += h;
        ++counted;
    }
    if (counted > 1) {
        // The summary's indexes are its loads over the areas of the buildings it sums; the sum of
        // the buildings' own indexes would mean nothing.
        SetIndexArrays(sum, kDetailedType, cooling, heating);
        table.HourlyIndexAreas = CIndexArea::AreasText(cooling, heating);
        CHourlyLoadTable::Hours hours{};
        CHourlyLoadTable::SelectOutputHours(CProjectData::Current(), std::max(0, FindPeakIndex(total.Hourly[0], kHours, 0)),
                                            hours);
        total.ComputeTotals();
        table.HourlyRowTitle = QStringLiteral("大楼汇总");
        table.WriteHourlyLoadRows(sum, hours, 0, nullptr, -1);
    }
    FreeResultByType(sum);
    return counted > 1;
}
