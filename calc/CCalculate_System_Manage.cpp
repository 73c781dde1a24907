#include "calc/CCalculate_System_Manage.h"

#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/CalcCalendar.h"
#include "calc/ResultAccumulation.h"
#include "calc/SeriesStatistics.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "platform/core/CGbkCodec.h"

#include <QIODevice>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kStoreyKind = 2;
constexpr int kBuildingKind = 1;
// The design day of July and of January among the 12 monthly records.
constexpr int kMonthlySummerStep = 6;
constexpr int kMonthlyWinterStep = 0;

// The 24-hour arrays behind one load line; Sensible is used for summer only.
struct SSeasonArrays
{
    const float* Total = nullptr;
    const float* Sensible = nullptr;
    const float* Moisture = nullptr; // g/h
    const float* Air = nullptr;      // m³/h
};

// The peaks that the two load lines print, before any unit factor.
struct SLinePeaks
{
    float SummerTotal = 0;
    float SummerSensible = 0;
    float SummerLatent = 0;
    float SummerMoisture = 0;
    float SummerAir = 0;
    float WinterTotal = 0;
    float WinterMoisture = 0;
    float WinterAir = 0;

    SLinePeaks& operator+=(const SLinePeaks& other)
    {
        SummerTotal += other.SummerTotal;
        SummerSensible += other.SummerSensible;
        SummerLatent += other.SummerLatent;
        SummerMoisture += other.SummerMoisture;
        SummerAir += other.SummerAir;
        WinterTotal += other.WinterTotal;
        WinterMoisture += other.WinterMoisture;
        WinterAir += other.WinterAir;
        return *this;
    }
};

template <typename Record>
void SetArrays(const Record& record, int total, int sensible, int moisture, int air, SSeasonArrays& arrays)
{
    arrays.Total = record.Hourly[total];
    arrays.Sensible = sensible >= 0 ? record.Hourly[sensible] : nullptr;
    arrays.Moisture = record.Hourly[moisture];
    arrays.Air = record.Hourly[air];
}

// False for the design types whose results the file does not carry. days: those of the daily type.
bool SeasonArraysOf(const void* result, int designType, const CConditionDays& days, SSeasonArrays& summer,
                    SSeasonArrays& winter)
{
    switch (designType) {
    case 2: {
        const auto& record = *static_cast<const CCalculate_Result_IsACLoadIntelligentEstimation*>(result);
        SetArrays(record, 2, 3, 4, 5, summer);
        SetArrays(record, 11, -1, 13, 14, winter);
        return true;
    }
    case 3: {
        const auto& record = *static_cast<const CCalculate_Result_IsACLoadCalculation*>(result);
        SetArrays(record, 2, 3, 4, 5, summer);
        SetArrays(record, 11, -1, 18, 19, winter);
        return true;
    }
    case 4:
    case 5: {
        // The room's own cooling (6, sensible 7) and heating (8), each the side of its sign as the
        // seasons count them: a step in both seasons holds the two, and the signed load (14) would
        // give a winter noon's gain as the heating load, a summer night's loss as the cooling one.
        const auto* steps = static_cast<const CCalculate_Result_IsACLoadStepCalculation*>(result);
        SetArrays(steps[designType == 4 ? kMonthlySummerStep : days.SummerDay()], 6, 7, 16, 51, summer);
        SetArrays(steps[designType == 4 ? kMonthlyWinterStep : days.WinterDay()], 8, -1, 16, 51, winter);
        return true;
    }
    default:
        return false;
    }
}

float Peak(const float* values)
{
    return FindPeakValue(values, kHours, 0);
}

bool ReadLinePeaks(const void* result, const CConditionDays& days, SLinePeaks& peaks)
{
    SSeasonArrays summer;
    SSeasonArrays winter;
    if (!result || !SeasonArraysOf(result, CurrentDesignType(), days, summer, winter))
        return false;
    float latent[kHours];
    for (int h = 0; h < kHours; ++h)
        latent[h] = summer.Total[h] - summer.Sensible[h];
    peaks.SummerTotal = Peak(summer.Total);
    peaks.SummerSensible = Peak(summer.Sensible);
    peaks.SummerLatent = Peak(latent);
    peaks.SummerMoisture = Peak(summer.Moisture);
    peaks.SummerAir = Peak(summer.Air);
    // A gain is no heating: the intelligent estimate, summing its winter day whole, holds a room's
    // gains in its winter array.
    peaks.WinterTotal = FindPeakValue(winter.Total, kHours, 2);
    peaks.WinterMoisture = Peak(winter.Moisture);
    peaks.WinterAir = Peak(winter.Air);
    return true;
}

QString LoadLinesText(const SLinePeaks& peaks, int loadType)
{
    // Loads go out in kW from a W project, in kcal/h as they are from a kcal/h project.
    const float factor = CProjectData::Current().Unit == 0 ? 0.001f : 1.0f;
    const float summerLoad = loadType == CCalculate_System_Manage::SensibleHeat ? peaks.SummerSensible
                             : loadType == CCalculate_System_Manage::LatentHeat ? peaks.SummerLatent
                                                                                : peaks.SummerTotal;
    const float winterLoad =
        loadType == CCalculate_System_Manage::LatentHeat ? 0.0f : std::fabs(peaks.WinterTotal * factor);
    return QString::asprintf("%f %f %f\n", static_cast<double>(summerLoad * factor),
                             static_cast<double>(peaks.SummerMoisture) * 0.001,
                             static_cast<double>(peaks.SummerAir)) +
           QString::asprintf("%f %f %f\n", static_cast<double>(winterLoad),
                             static_cast<double>(peaks.WinterMoisture) * 0.001,
                             static_cast<double>(peaks.WinterAir));
}

const CRoom* RoomElement(const CCalculate_Room& room)
{
    return dynamic_cast<const CRoom*>(room.Entry.GetElement());
}

// "N", summer state, "N", winter state; zeros for a room whose element cannot be read.
QString DesignStatesText(const CCalculate_Room& room)
{
    const CRoom* element = RoomElement(room);
    const auto state = [](double temperature, double humidity) {
        return QStringLiteral("N\n") + QString::asprintf("1 %f 0 %f\n", temperature, humidity * 0.01);
    };
    if (!element)
        return state(0, 0) + state(0, 0);
    return state(element->SummerACTemperature, element->SummerACRH) +
           state(element->WinterACTemperature, element->WinterACRH);
}

QString AncestorCaption(const CCalculate_Room& room, int kind)
{
    const CNodeData* node = room.Entry.Node ? room.Entry.Node->GetAncestorOfType(kind) : nullptr;
    return node ? node->Caption() : QString();
}

// Storey~room(building), so that rooms of the same name in other storeys stay apart.
QString RoomLabel(const CCalculate_Room& room)
{
    return AncestorCaption(room, kStoreyKind) + QLatin1Char('~') + room.Entry.Caption + QLatin1Char('(') +
           AncestorCaption(room, kBuildingKind) + QLatin1Char(')');
}

bool PeakMode()
{
    return CProjectData::Current().StatisticalStyle != 0;
}
} // namespace

void CCalculate_System_Manage::AddRoom(const QString& name, CCalculate_Room& room)
{
    if (name.isEmpty())
        return;
    const auto found = std::find_if(m_systems.begin(), m_systems.end(),
                                    [&](const auto& system) { return system->Name() == name; });
    CCalculate_System* system = nullptr;
    if (found != m_systems.end()) {
        system = found->get();
    } else {
        m_systems.push_back(std::make_unique<CCalculate_System>(name));
        system = m_systems.back().get();
    }
    system->AppendRoom(room);
    AddRoomResultToTotal(system->Result(), room.Result, PeakMode() ? 1 : 0);
}

void CCalculate_System_Manage::WriteStatistics(QStringList* lists, int n, const StatisticsRowWriter& writeRow)
{
    // With summed peaks the totals already are the figures; computing them would replace them.
    const bool computeTotals = !PeakMode();
    for (const auto& system : m_systems) {
        for (int j = 0; lists && j < n; ++j)
            lists[j].append(QStringLiteral(" "));
        float areaSum = 0;
        for (CCalculate_Room* room : system->Rooms()) {
            if (computeTotals)
                ComputeResultTotals(room->Result);
            const CRoom* element = RoomElement(*room);
            const float area = element ? static_cast<float>(element->Area) : 0.0f;
            for (int j = 0; j < n; ++j)
                writeRow(room->Entry.Caption, room->Result, area, j, 1, -1.0f);
            areaSum += area;
        }
        if (computeTotals)
            ComputeResultTotals(system->Result());
        for (int j = 0; j < n; ++j)
            writeRow(system->Name(), system->Result(), areaSum, j, 0, -1.0f);
    }
}

void CCalculate_System_Manage::ChooseDailyDays(const CSeasonBounds& seasons)
{
    m_dailyDays.clear();
    for (const auto& system : m_systems) {
        std::vector<const CCalculate_Result_IsACLoadStepCalculation*> records;
        for (const CCalculate_Room* room : system->Rooms())
            records.push_back(static_cast<const CCalculate_Result_IsACLoadStepCalculation*>(room->Result));
        m_dailyDays.emplace_back(records, seasons, m_loadType, PeakMode());
    }
}

QStringList CCalculate_System_Manage::DailyDayTexts(bool withWeekdays) const
{
    QStringList texts;
    for (std::size_t i = 0; i < m_dailyDays.size() && i < m_systems.size(); ++i)
        if (!m_systems[i]->Rooms().empty())
            texts << m_systems[i]->Name() + QStringLiteral("：") +
                         (withWeekdays ? m_dailyDays[i].TextWithWeekdays() : m_dailyDays[i].Text());
    return texts;
}

void CCalculate_System_Manage::WriteConditionBlocks(QIODevice& file) const
{
    const bool peakMode = PeakMode();
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        const CCalculate_System& system = *m_systems[i];
        const std::vector<CCalculate_Room*>& rooms = system.Rooms();
        if (rooms.empty())
            continue;
        // The system's rooms are written with the system's own days.
        const CConditionDays days = i < m_dailyDays.size() ? m_dailyDays[i] : CConditionDays();
        QString text = QStringLiteral("SYSTEM\n") + system.Name() + QStringLiteral("\nROOM\n") +
                       system.RoomNames() + QLatin1Char('\n') + DesignStatesText(*rooms.front());
        if (peakMode) {
            // The system's record then holds summed totals over untouched hourly arrays: its lines
            // are the sums of its rooms' peaks.
            SLinePeaks sum;
            bool any = false;
            for (const CCalculate_Room* room : rooms) {
                SLinePeaks peaks;
                if (ReadLinePeaks(room->Result, days, peaks)) {
                    sum += peaks;
                    any = true;
                }
            }
            if (any)
                text += LoadLinesText(sum, m_loadType);
        } else if (SLinePeaks peaks; ReadLinePeaks(system.Result(), days, peaks)) {
            text += LoadLinesText(peaks, m_loadType);
        }
        WriteFileText(file, text);
        for (const CCalculate_Room* room : rooms) {
            WriteFileText(file, QStringLiteral("ROOM\n") + RoomLabel(*room) + QLatin1Char('\n') +
                                    DesignStatesText(*room));
            WriteLoadLines(file, room->Result, days);
        }
        WriteFileText(file, QStringLiteral("EndRoom\n"));
    }
}

void CCalculate_System_Manage::WriteLoadLines(QIODevice& file, const void* result, const CConditionDays& days) const
{
    if (SLinePeaks peaks; ReadLinePeaks(result, days, peaks))
        WriteFileText(file, LoadLinesText(peaks, m_loadType));
}

void CCalculate_System_Manage::WriteFileText(QIODevice& file, const QString& text)
{
    // GBK trail bytes are never 0x0A, so the line ends can be widened after encoding.
    QByteArray bytes = CGbkCodec::ToGbk(text);
    bytes.replace("\n", "\r\n");
    file.write(bytes);
}

QString CCalculate_System_Manage::NoSystemName()
{
    return QStringLiteral("不属于任何空调系统的房间");
}
