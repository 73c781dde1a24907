#include "calc/CLoadSummary.h"

#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Room.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CHourlyResultTable.h"
#include "calc/CIndexArea.h"
#include "calc/COperatingHourLoads.h"
#include "calc/CScopedResult.h"
#include "calc/CSeasonLoadSummary.h"
#include "calc/CalcCalendar.h"
#include "calc/LoadFigureNotes.h"
#include "calc/LoadSummaryBlocks.h"
#include "calc/ResultAccumulation.h"
#include "calc/ResultByType.h"
#include "calc/ResultDispatch.h"
#include "calc/SeriesStatistics.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace {

// Design type 0: the two loads of the estimate with their indexes, for every node kind.
constexpr SSummaryLine kSimpleLines[] = {
    {kAnyNodeKind, "总冷负荷：\t%f  指标(W/m^2)：%f", 0},
    {kAnyNodeKind, "总热负荷：\t%f  指标(W/m^2)：%f", 3},
};
// The heating loads of the simple estimate's values.
constexpr int kSimpleHeating[] = {3};

// Design type 1: the twelve loads of the estimate with their indexes, for every node kind.
constexpr SSummaryLine kItemizedLines[] = {
    {kAnyNodeKind, "总冷 负 荷: %f  指标(W/m^2): %f", 0},  {kAnyNodeKind, "总热 负 荷: %f  指标(W/m^2): %f", 3},
    {kAnyNodeKind, "室内冷负荷: %f  指标(W/m^2): %f", 4},  {kAnyNodeKind, "室内热负荷: %f  指标(W/m^2): %f", 5},
    {kAnyNodeKind, "围护冷负荷: %f  指标(W/m^2): %f", 8},  {kAnyNodeKind, "围护热负荷: %f  指标(W/m^2): %f", 9},
    {kAnyNodeKind, "人员冷负荷: %f  指标(W/m^2): %f", 10}, {kAnyNodeKind, "人员热负荷: %f  指标(W/m^2): %f", 11},
    {kAnyNodeKind, "新风冷负荷: %f  指标(W/m^2): %f", 14}, {kAnyNodeKind, "新风热负荷: %f  指标(W/m^2): %f", 15},
    {kAnyNodeKind, "其他冷负荷: %f  指标(W/m^2): %f", 18}, {kAnyNodeKind, "其他热负荷: %f  指标(W/m^2): %f", 19},
};
constexpr int kItemizedHeating[] = {3, 5, 9, 11, 15, 19};

// Design type 2: a node prints its own block and every block after it.
constexpr SSummaryLine kIntelligentLines[] = {
    {kTotalsBlock, "总冷负荷(全热): %f 发生时刻 : %s ", 0},
    {kTotalsBlock, "总冷负荷(显热): %f ", 1},
    {kTotalsBlock, "室内冷负荷(全热): %f ", 2},
    {kTotalsBlock, "室内冷负荷(显热): %f ", 3},
    {kTotalsBlock, "夏季室内湿负荷(g/h): %f ", 4},
    {kTotalsBlock, "夏季新风量(m^3/h): %f ", 5},
    {kTotalsBlock, "新风冷负荷: %f ", 6},
    {kTotalsBlock, "总热负荷(全热): %f 发生时刻 : %s ", 9},
    {kTotalsBlock, "总热负荷(显热): %f ", 10},
    {kTotalsBlock, "室内热负荷(全热): %f ", 11},
    {kTotalsBlock, "室内热负荷(显热): %f ", 12},
    {kTotalsBlock, "冬季室内湿负荷(g/h): %f ", 13},
    {kTotalsBlock, "冬季新风量(m^3/h): %f ", 14},
    {kTotalsBlock, "新风热负荷: %f ", 15},
    {kTotalsBlock, "围护冷负荷: %f ", 48},
    {kTotalsBlock, "围护热负荷: %f ", 49},
    {4, "夏季人员冷负荷(全热): %f ", 18},
    {4, "夏季人员冷负荷(显热): %f ", 19},
    {4, "夏季人员湿负荷(g/h): %f ", 20},
    {4, "冬季人员冷负荷(全热): %f ", 21},
    {4, "冬季人员冷负荷(显热): %f ", 22},
    {4, "冬季人员湿负荷(g/h): %f ", 23},
    {5, "夏季照明冷负荷: %f ", 24},
    {5, "冬季照明冷负荷: %f ", 25},
    {6, "夏季电热设备冷负荷: %f ", 26},
    {6, "冬季电热设备冷负荷: %f ", 27},
    {6, "夏季电热设备湿负荷(g/h): %f ", 28},
    {6, "冬季电热设备湿负荷(g/h): %f ", 29},
    {7, "夏季电子设备冷负荷: %f ", 30},
    {7, "冬季电子设备冷负荷: %f ", 31},
    {8, "夏季电动设备冷负荷: %f ", 32},
    {8, "冬季电动设备冷负荷: %f ", 33},
    {8, "夏季电动设备湿负荷(g/h): %f ", 34},
    {8, "冬季电动设备湿负荷(g/h): %f ", 35},
    {25, "夏季食物冷负荷: %f ", 36},
    {25, "冬季食物冷负荷: %f ", 37},
    {25, "夏季食物湿负荷(g/h): %f ", 38},
    {25, "冬季食物湿负荷(g/h): %f ", 39},
    {26, "夏季水面蒸发冷负荷: %f ", 40},
    {26, "冬季水面蒸发冷负荷: %f ", 41},
    {26, "夏季水面蒸发湿负荷(g/h): %f ", 42},
    {26, "冬季水面蒸发湿负荷(g/h): %f ", 43},
    {27, "空气渗透冷负荷: %f ", 44},
    {27, "空气渗透热负荷: %f ", 45},
    {27, "夏季空气渗透湿负荷(g/h): %f ", 46},
    {27, "冬季空气渗透湿负荷(g/h): %f ", 47},
};

constexpr int kBuildingNode = 1;
constexpr int kRoomNode = 3;

// Design type 3: the totals with the hours and indexes of the main peaks (the pump lines for a
// building only), then the element kinds under the captions of their arrays.
constexpr SSummaryLine kDetailedLines[] = {
    {kTotalsBlock, "总冷负荷(全热): %f 发生时刻:%s  总冷(全热)指标(W/m^2):%f", 0},
    {kTotalsBlock, "总冷负荷(显热): %f ", 1},
    {kTotalsBlock, "夏季水泵温升和水管温升冷负荷: %f ", 106, kBuildingNode},
    {kTotalsBlock, "冬季水泵温升和水管温升冷负荷: %f ", 107, kBuildingNode},
    {kTotalsBlock, "室内冷负荷(全热): %f 发生时刻:%s  室内冷(全热)指标(W/m^2): %f", 2},
    {kTotalsBlock, "室内冷负荷(显热): %f ", 3},
    {kTotalsBlock, "夏季室内湿负荷(g/h): %f ", 4},
    {kTotalsBlock, "夏季新风量(m^3/h): %f ", 5},
    {kTotalsBlock, "新风冷负荷: %f  发生时刻:%s  新风冷指标(W/m^2): %f", 6},
    {kTotalsBlock, "冬季总热负荷(全热): %f 发生时刻:%s 冬季总热(全热)指标(W/m^2): %f ", 9},
    {kTotalsBlock, "冬季总热负荷(显热): %f ", 10},
    {kTotalsBlock, "冬季室内热负荷(全热): %f 发生时刻:%s 冬季室内热(全热)指标(W/m^2): %f ", 11},
    {kTotalsBlock, "冬季室内热负荷(显热): %f ", 12},
    {kTotalsBlock, "冬季室内冷负荷(全热): %f 发生时刻:%s  冬季室内冷(全热)指标(W/m^2): %f ", 13},
    {kTotalsBlock, "冬季室内冷负荷(显热): %f ", 14},
    {kTotalsBlock, "冬季室内湿负荷(g/h): %f ", 18},
    {kTotalsBlock, "冬季新风量(m^3/h): %f ", 19},
    {kTotalsBlock, "新风热负荷: %f  发生时刻:%s 新风热指标(W/m^2): %f  ", 15},
    {kTotalsBlock, "围护冷负荷: %f ", 90},
    {kTotalsBlock, "冬季太阳辐射负荷: %f ", 94},
    {kTotalsBlock, "夏季太阳辐射负荷: %f ", 95},
    {kTotalsBlock, "夏季风机温升和风管温升冷负荷: %f ", 108},
    {kTotalsBlock, "冬季风机温升和风管温升冷负荷: %f ", 109},
    {kTotalsBlock, "夏季围护结构湿负荷(g/h): %f ", 116},
    {kTotalsBlock, "冬季围护结构湿负荷(g/h): %f ", 117},
    {kTotalsBlock, "夏季围护结构潜热负荷: %f ", 118},
    {kTotalsBlock, "冬季围护结构潜热负荷: %f ", 119},
    {4, nullptr, 20},
    {4, nullptr, 21},
    {4, nullptr, 22},
    {4, nullptr, 23},
    {4, nullptr, 24},
    {4, nullptr, 25},
    {5, nullptr, 26},
    {5, nullptr, 27},
    {6, nullptr, 28},
    {6, nullptr, 29},
    {6, nullptr, 30},
    {6, nullptr, 31},
    {7, nullptr, 32},
    {7, nullptr, 33},
    {8, nullptr, 34},
    {8, nullptr, 35},
    {8, nullptr, 36},
    {8, nullptr, 37},
    {25, nullptr, 38},
    {25, nullptr, 39},
    {25, nullptr, 40},
    {25, nullptr, 41},
    {25, nullptr, 110},
    {25, nullptr, 111},
    {25, nullptr, 112},
    {25, nullptr, 113},
    {25, nullptr, 114},
    {25, nullptr, 115},
    {26, nullptr, 42},
    {26, nullptr, 43},
    {26, nullptr, 44},
    {26, nullptr, 45},
    {27, nullptr, 46},
    {27, nullptr, 47},
    {27, nullptr, 48},
    {27, nullptr, 49},
    {9, nullptr, 50},
    {9, nullptr, 51},
    {9, nullptr, 84},
    {9, nullptr, 85},
    {11, nullptr, 60},
    {11, nullptr, 61},
    {10, nullptr, 54},
    {10, nullptr, 55},
    {10, nullptr, 56},
    {10, nullptr, 57},
    {10, nullptr, 58},
    {10, nullptr, 59},
    {13, nullptr, 52},
    {13, nullptr, 53},
    {13, nullptr, 86},
    {13, nullptr, 87},
    {14, nullptr, 62},
    {14, nullptr, 63},
    {15, nullptr, 64},
    {15, nullptr, 65},
    {17, nullptr, 66},
    {17, nullptr, 67},
    {17, nullptr, 88},
    {17, nullptr, 89},
    {18, nullptr, 68},
    {18, nullptr, 69},
    {18, nullptr, 70},
    {18, nullptr, 71},
    {18, nullptr, 72},
    {18, nullptr, 73},
    {16, nullptr, 74},
    {16, nullptr, 75},
    {20, nullptr, 76},
    {20, nullptr, 77},
    {20, nullptr, 98},
    {20, nullptr, 99},
    {20, nullptr, 100},
    {20, nullptr, 101},
    {21, nullptr, 78},
    {21, nullptr, 79},
    {23, nullptr, 80},
    {23, nullptr, 81},
    {19, nullptr, 82},
    {19, nullptr, 83},
    {24, nullptr, 92},
    {24, nullptr, 93},
    {12, nullptr, 96},
    {12, nullptr, 97},
    {22, nullptr, 102},
    {22, nullptr, 103},
    {29, nullptr, 104},
    {29, nullptr, 105},
};

// The moisture arrays among the element arrays: "(g/h)" follows their caption.
constexpr int kDetailedMoistureArrays[] = {22, 25, 30, 31, 36, 37, 40, 41, 44, 45, 48, 49, 110, 111};

// The seven peaks of design type 3 printed with their hour and index: the array, whether the
// index is per cooling (else heating) index area, the totals field that keeps the index and the
// sign filter of the peak hour.
struct SIndexRule
{
    int Array;
    bool Cooling;
    int Field;
    int HourFilter;
};
constexpr SIndexRule kDetailedIndexes[] = {
    {0, true, 8, 0},     {2, true, 120, 0},  {6, true, 124, 0},   {9, false, 121, 0},
    {11, false, 122, 0}, {13, true, 123, 1}, {15, false, 125, 0},
};

const SIndexRule& IndexRuleOf(int array)
{
    return *std::find_if(std::begin(kDetailedIndexes), std::end(kDetailedIndexes),
                         [&](const SIndexRule& rule) { return rule.Array == array; });
}

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

QString ChineseNumeral(int number)
{
    static const char* const numerals[31] = {
        "一",     "二",     "三",     "四",     "五",     "六",     "七",     "八",
        "九",     "十",     "十一",   "十二",   "十三",   "十四",   "十五",   "十六",
        "十七",   "十八",   "十九",   "二十",   "二十一", "二十二", "二十三", "二十四",
        "二十五", "二十六", "二十七", "二十八", "二十九", "三十",   "三十一",
    };
    return QString::fromUtf8(numerals[number - 1]);
}

void PostSummaryLine(const QString& text)
{
    CCalculateHostBase::PostOutputLine(CCalculateHostBase::LoadCategory, text);
}

bool KcalProject()
{
    return CProjectData::Exists() && CProjectData::Current().Unit != 0;
}

// The loads of a project held in kcal/h say so: beside them stand indexes in W/m^2, moisture in g/h
// and air in m^3/h. Watts, the unit the indexes are named in, go without.
QString SummaryLoadUnit()
{
    return KcalProject() ? LoadFigureNotes::LoadUnit() : QString();
}

template <typename Record> SSummaryValues ValuesOf(Record& record)
{
    SSummaryValues values;
    values.LoadUnit = SummaryLoadUnit();
    if constexpr (HasTotalsRecord<Record>)
        values.Peak = [&record](int array) { return TotalsPeakOf(record, array); };
    else
        values.Peak = [&record](int value) { return record.Value[value]; };
    return values;
}

// The watts of a load as the project's unit holds it.
double ToWatt(double load)
{
    return KcalProject() ? load / static_cast<double>(CResultLayout::KcalPerW) : load;
}

// The loads of an estimate with their indexes in W/m^2 on the summary's cooling or heating area,
// as the calculation book prints them; an index without area is 0.
template <typename Record> SSummaryValues EstimateValuesOf(Record& record, std::span<const int> heating)
{
    SSummaryValues values = ValuesOf(record);
    values.Index = [&record, heating](int value) {
        const bool isHeating = std::find(heating.begin(), heating.end(), value) != heating.end();
        const double area = isHeating ? CIndexArea::HeatingArea() : CIndexArea::CoolingArea();
        return area > 0 ? ToWatt(record.Value[value]) / area : 0.0;
    };
    return values;
}

// The words beside the peaks of the cooling totals (total, indoor, fresh air: arrays 0, 2 and 6 of
// both records) and of the fresh-air loads a steady calculation holds at one value all day. A
// room's steady fresh air is one value; that of any other node a sum of its rooms' values.
void AddPeakRemarks(SSummaryValues& values, int designType, const float (*hourly)[kHours], int kind)
{
    values.Steady = [designType](int array) { return LoadFigureNotes::SteadyFreshAirArray(designType, array); };
    values.Remark = [designType, hourly, kind, peak = values.Peak](int array) {
        QString remark =
            array == 0 || array == 2 || array == 6
                ? LoadFigureNotes::CoolingPeakNote(peak(array), hourly[array], 2, LoadFigureNotes::LoadUnit())
                : QString();
        if (LoadFigureNotes::SteadyFreshAirArray(designType, array))
            remark += LoadFigureNotes::SteadyFreshAirNote(kind == kRoomNode);
        return remark;
    };
}

void PrintIntelligentEstimation(CCalculate_Result_IsACLoadIntelligentEstimation& result, int kind)
{
    result.ComputeTotals();
    SSummaryValues values = ValuesOf(result);
    AddPeakRemarks(values, 2, result.Hourly, kind);
    // The totals keep the peak hours of arrays 0 and 9 first.
    values.PeakHour = [&result](int array) {
        return FormatHourText(result.Totals->PeakHour[array == 0 ? 0 : 1]);
    };
    PrintSummaryBlocks(kIntelligentLines, kind, ESummaryChoice::FromKind, values);
}

void PrintDetailed(CCalculate_Result_IsACLoadCalculation& result, int kind)
{
    const double coolingArea = CIndexArea::CoolingArea();
    const double heatingArea = CIndexArea::HeatingArea();
    result.ComputeTotals();
    // The indexes are labelled W/m^2: in a kcal/h project the peaks go back to watts first.
    const double toWatt = ToWatt(1.0);
    float* fields = result.Totals->Value;
    for (const SIndexRule& rule : kDetailedIndexes) {
        const double area = rule.Cooling ? coolingArea : heatingArea;
        fields[rule.Field] =
            area == 0 ? 0.0f : static_cast<float>(TotalsPeakOf(result, rule.Array) * toWatt / area);
    }

    SSummaryValues values = ValuesOf(result);
    // A peak held over several hours names them all, as the book's hourly tables do.
    values.PeakHour = [&result](int array) {
        return FormatPeakHoursText(result.Hourly[array], CCalculate_Result_IsACLoadCalculation::Hours,
                                   IndexRuleOf(array).HourFilter);
    };
    values.Index = [fields](int array) { return fields[IndexRuleOf(array).Field]; };
    values.Caption = [](int array) {
        const bool moisture =
            std::find(std::begin(kDetailedMoistureArrays), std::end(kDetailedMoistureArrays), array) !=
            std::end(kDetailedMoistureArrays);
        return HourlyArrayCaption(array) + (moisture ? QStringLiteral("(g/h)") : QString());
    };
    AddPeakRemarks(values, 3, result.Hourly, kind);
    if (kind < 0 || kind > kRoomNode) {
        PrintSummaryBlocks(kDetailedLines, kind, ESummaryChoice::TotalsOrOwn, values);
        return;
    }
    // The totals of a node, with their indexes, then what these are per, as the book names it,
    // then the element kinds.
    const std::span<const SSummaryLine> lines(kDetailedLines);
    const auto elements = std::find_if(lines.begin(), lines.end(),
                                       [](const SSummaryLine& line) { return line.Block != kTotalsBlock; });
    PrintSummaryBlocks(lines.first(static_cast<size_t>(elements - lines.begin())), kind,
                       ESummaryChoice::TotalsOrOwn, values);
    PostSummaryLine(CIndexArea::AreasText());
    PrintSummaryBlocks(lines.subspan(static_cast<size_t>(elements - lines.begin())), kind,
                       ESummaryChoice::Every, values);
}

constexpr int kSummaryRoomKind = 3;
// The heat exchanged between dwellings of a heating record.
constexpr int kExchange = 25;

// A season's largest load and energy over the steps, in the project's unit; hours names the hours
// the load counts (daily types).
void PostSeasonLine(const CSeasonBounds& seasons, CSeasonBounds::Season season, int steps,
                    const CSeasonLoadSummary::LoadAt& load, const QString& hours = QString(),
                    const QString& name = QString())
{
    PostSummaryLine(CSeasonLoadSummary(seasons, season, steps, load).Line(KcalProject(), hours, name));
}

// One record, 12 months under "%s月份 " or 365 days under "%s月%s日", each with its totals computed
// right before it is printed.
template <typename Record> void PrintSteps(Record* records, int steps, int kind, void (*print)(Record&, int))
{
    if (steps == 1) {
        records[0].ComputeTotals();
        print(records[0], kind);
        return;
    }
    int step = 0;
    for (int month = 1; month <= 12; ++month) {
        const int days = steps == 12 ? 1 : kMonthDays[month - 1];
        for (int day = 1; day <= days; ++day, ++step) {
            records[step].ComputeTotals();
            PostSummaryLine(steps == 12
                                ? QStringLiteral("%1月份 ").arg(ChineseNumeral(month))
                                : QStringLiteral("%1月%2日").arg(ChineseNumeral(month), ChineseNumeral(day)));
            print(records[step], kind);
        }
    }
}
} // namespace

void CLoadSummary::Output(CTreeItem* item)
{
    const int designType = CurrentDesignType();
    if (!item || designType < 0 || designType > 8)
        return;
    CScopedResult run(designType);
    COperatingHourCollector runHours(m_manager, designType == 5);
    const int kind = m_manager.Calculate(item, run.Get());
    m_kind = kind;
    if (m_manager.InvalidRoomCount() > 0) {
        // No total of the rooms that could be calculated: it would be read as the node's load.
        PostSummaryLine(QStringLiteral("计算未完成：%1个房间的输入数据无效，没有负荷汇总，请查看错误信息")
                            .arg(m_manager.InvalidRoomCount()));
        return;
    }
    switch (designType) {
    case 0: {
        auto& result = run.As<CCalculate_Result_IsACLoadSimpleEstimation>();
        PrintSummaryBlocks(kSimpleLines, kind, ESummaryChoice::Every, EstimateValuesOf(result, kSimpleHeating));
        // Under the indexes, what they are per, as the book names it.
        PostSummaryLine(CIndexArea::AreasText());
        return;
    }
    case 1: {
        auto& result = run.As<CCalculate_Result_IsACLoadItemizedEstimation>();
        PrintSummaryBlocks(kItemizedLines, kind, ESummaryChoice::Every,
                           EstimateValuesOf(result, kItemizedHeating));
        PostSummaryLine(CIndexArea::AreasText());
        return;
    }
    case 2:
        PrintIntelligentEstimation(run.As<CCalculate_Result_IsACLoadIntelligentEstimation>(), kind);
        return;
    case 3:
        PrintDetailed(run.As<CCalculate_Result_IsACLoadCalculation>(), kind);
        return;
    case 4:
    case 5: {
        auto* records = &run.As<CCalculate_Result_IsACLoadStepCalculation>();
        const int steps = ResultStepCount(designType);
        // What the winter months or days leave out shows in no figure: said before them.
        for (const QString& line : m_manager.WinterGainNote().Lines())
            PostSummaryLine(QStringLiteral("注：") + line);
        // The seasons bound the node's loads; an element's own lines have no total to bound.
        if (kind >= 0 && kind <= kSummaryRoomKind) {
            const CSeasonBounds& seasons = m_manager.Seasons();
            PostSummaryLine(CSeasonLoadSummary::WinterStepsText(designType, seasons));
            // The daily rooms' days are their plant's (COperatingHourLoads): the lines name the hours.
            const COperatingHourLoads* loads = runHours.Loads();
            PostSeasonLine(seasons, CSeasonBounds::Cooling, steps,
                           [records](int step, int hour) { return records[step].Hourly[0][hour]; },
                           loads ? loads->HoursText(CSeasonBounds::Cooling) : QString());
            PostSeasonLine(seasons, CSeasonBounds::Heating, steps,
                           [records](int step, int hour) { return records[step].Hourly[2][hour]; },
                           loads ? loads->HoursText(CSeasonBounds::Heating) : QString());
            if (loads)
                PostSummaryLine(QStringLiteral("注：季节") + COperatingHourLoads::RuleNote());
        }
        PrintSteps(records, steps, kind, &CLoadSummary::OutputStep);
        return;
    }
    case 6:
        break;
    default: {
        auto* records = &run.As<CCalculate_Result_IsHeatingLoadStepCalculation>();
        const int steps = ResultStepCount(designType);
        if (kind >= 0 && kind <= kSummaryRoomKind) {
            const CSeasonBounds& seasons = m_manager.Seasons();
            PostSummaryLine(CSeasonLoadSummary::WinterStepsText(designType, seasons));
            const QString hours =
                steps == 12 ? QString() : COperatingHourLoads::AllDayText(seasons, CSeasonBounds::Heating);
            PostSeasonLine(seasons, CSeasonBounds::Heating, steps,
                           [records](int step, int hour) { return records[step].Hourly[0][hour]; }, hours);
            // The heat between dwellings is no part of the season's load: the load with it beside.
            if (LoadFigureNotes::HoldsHeatBetweenDwellings(records, designType))
                PostSeasonLine(
                    seasons, CSeasonBounds::Heating, steps,
                    [records](int step, int hour) {
                        return records[step].Hourly[0][hour] + records[step].Hourly[kExchange][hour];
                    },
                    hours, QStringLiteral("热负荷(含户间传热)"));
        }
        break;
    }
    }
    PrintSteps(&run.As<CCalculate_Result_IsHeatingLoadStepCalculation>(), ResultStepCount(designType), kind,
               &CLoadSummary::OutputHeating);
}

namespace {
// The day of air-conditioning loads: the totals, then the element kinds.
constexpr SSummaryLine kStepLines[] = {
    {kTotalsBlock, "总负荷(全热)", 10},
    {kTotalsBlock, "总负荷(显热)", 11},
    // What the plant meets of the day, each part on the side of its sign, as the book and the
    // curves print it; the two lines above net the room's and its outdoor air's load.
    {kTotalsBlock, "总冷负荷(全热)", 0},
    {kTotalsBlock, "总热负荷(全热)", 2},
    {kTotalsBlock, "室内负荷(全热)", 14},
    {kTotalsBlock, "室内负荷(显热)", 15},
    {kTotalsBlock, "室内湿负荷(g/h)", 16},
    {kTotalsBlock, "新风负荷", 12},
    {kTotalsBlock, "太阳辐射负荷", 50},
    {kTotalsBlock, "围护负荷", 48},
    {kTotalsBlock, "新风量(m^3/h)", 51},
    {4, "人员负荷(全热)", 17},
    {4, "人员负荷(显热)", 18},
    {4, "人员湿负荷(g/h)", 19},
    {5, "照明负荷", 20},
    {6, "电热设备负荷", 21},
    {6, "电热设备湿负荷(g/h)", 22},
    {7, "电子设备负荷", 23},
    {8, "电动设备负荷", 24},
    {8, "电动设备湿负荷(g/h)", 25},
    {25, "食物负荷", 26},
    {25, "食物湿负荷(g/h)", 27},
    {26, "水面蒸发负荷", 28},
    {26, "水面蒸发湿负荷(g/h)", 29},
    {27, "空气渗透负荷", 30},
    {27, "空气渗透湿负荷(g/h)", 31},
    {9, "外墙负荷(含外门窗)", 32},
    {9, "外墙负荷", 45},
    {13, "内墙负荷(含内门窗)", 33},
    {13, "内墙负荷", 46},
    {10, "外窗负荷", 34},
    {11, "外门负荷", 35},
    {14, "内窗负荷", 36},
    {15, "内门负荷", 37},
    {17, "屋顶负荷(含天窗)", 38},
    {17, "屋顶负荷", 47},
    {18, "天窗负荷", 39},
    {16, "楼板负荷", 40},
    {20, "玻璃屋顶负荷", 41},
    {21, "地板负荷", 42},
    {23, "悬空地板负荷", 43},
    {19, "闷顶负荷", 44},
    {24, "缝墙负荷", 49},
    {22, "地面负荷", 52},
    {12, "玻璃幕墙负荷", 54},
    {29, "地下室外墙负荷", 53},
};

// Not an array: the heating load with the heat exchanged between dwellings, arrays 0 and 25 hour by
// hour (Qg of the heating book).
constexpr int kWithExchange = CCalculate_Result_IsHeatingLoadStepCalculation::ArrayCount;

// The day of heating loads. The infiltration through doors and windows is one load of the room: it
// shows once, with the totals, not again under the outside windows and doors. The heat exchanged
// between dwellings is no part of the load (the heating book's Q总): where a node has any, it is
// named, and the load with it, under the load; its caption says which part of it is printed.
constexpr SSummaryLine kHeatingLines[] = {
    {kTotalsBlock, "总采暖负荷", 0},
    {kTotalsBlock, nullptr, kExchange},
    {kTotalsBlock, "总采暖负荷(含户间传热)", kWithExchange},
    {kTotalsBlock, "户内采暖设备容量", 24, kRoomNode},
    {kTotalsBlock, "围护传热采暖负荷", 22},
    {kTotalsBlock, "门窗空气渗透采暖负荷", 2},
    {12, "玻璃幕墙采暖负荷", 23},
    {9, "外墙采暖负荷", 1},
    {9, "外墙采暖负荷(含外门窗)", 16},
    {13, "内墙采暖负荷", 5},
    {13, "内墙采暖负荷(含内门窗)", 17},
    {10, "外窗采暖负荷", 3},
    {11, "外门采暖负荷", 4},
    {14, "内窗采暖负荷", 6},
    {15, "内门采暖负荷", 7},
    {17, "屋顶采暖负荷", 9},
    {17, "屋顶采暖负荷(含天窗)", 18},
    {18, "天窗采暖负荷", 15},
    {16, "楼板采暖负荷", 12},
    {20, "玻璃屋顶采暖负荷", 10},
    {21, "地板采暖负荷", 13},
    {23, "悬空地板采暖负荷", 14},
    {19, "闷顶采暖负荷", 11},
    {24, "缝墙采暖负荷", 8},
    {22, "地面采暖负荷", 19},
    {29, "地下室外墙采暖负荷", 20},
    {28, "其他采暖负荷", 21},
};

template <typename Record> void PrintRecord(std::span<const SSummaryLine> lines, Record& result, int kind)
{
    if (!result.Totals)
        result.ComputeTotals();
    SSummaryValues values;
    values.Peak = [&](int array) { return TotalsPeakOf(result, array); };
    values.LoadUnit = SummaryLoadUnit();
    PrintSummaryBlocks(lines, kind, ESummaryChoice::TotalsOrOwn, values);
}
} // namespace

void CLoadSummary::OutputOwnPeaksNote()
{
    // The estimates' figures are indexes times areas, not peaks of hours; a summary left out for
    // invalid rooms has no figures, and an element's are its own few.
    const int designType = CurrentDesignType();
    if (designType >= 2 && designType <= 8 && m_kind >= 0 && m_kind <= kSummaryRoomKind &&
        m_manager.InvalidRoomCount() == 0)
        PostSummaryLine(QStringLiteral("注：以上") + LoadFigureNotes::OwnPeaksNote());
}

void CLoadSummary::OutputStep(CCalculate_Result_IsACLoadStepCalculation& result, int kind)
{
    PrintRecord(kStepLines, result, kind);
}

void CLoadSummary::OutputHeating(CCalculate_Result_IsHeatingLoadStepCalculation& result, int kind)
{
    using Record = CCalculate_Result_IsHeatingLoadStepCalculation;
    if (!result.Totals)
        result.ComputeTotals();
    std::vector<SSummaryLine> lines;
    const bool named = LoadFigureNotes::DayHoldsHeatBetweenDwellings(result);
    for (const SSummaryLine& line : kHeatingLines)
        if (named || (line.Array != kExchange && line.Array != kWithExchange))
            lines.push_back(line);
    // The loads are the largest losses: the heat between dwellings is what they count of it, so
    // that the three lines add up at each hour. Of a room that needs heat either way at every hour
    // that is all of it.
    float counted[Record::Hours];
    HeatBetweenDwellingsCounted(result, counted);
    const bool whole = kind == kSummaryRoomKind && std::equal(std::begin(counted), std::end(counted),
                                                              std::begin(result.Hourly[kExchange]));
    SSummaryValues values;
    values.Peak = [&result, &counted](int array) -> double {
        if (array == kExchange)
            return FindPeakValue(counted, Record::Hours, 0);
        if (array != kWithExchange)
            return TotalsPeakOf(result, array);
        // The largest loss, as the load's own peak.
        float largest = 0;
        for (int hour = 0; hour < Record::Hours; ++hour)
            largest = std::min(largest, result.Hourly[0][hour] + result.Hourly[kExchange][hour]);
        return largest;
    };
    values.Caption = [whole](int) { return LoadFigureNotes::HeatBetweenDwellingsCaption(!whole); };
    values.LoadUnit = SummaryLoadUnit();
    PrintSummaryBlocks(lines, kind, ESummaryChoice::TotalsOrOwn, values);
}
