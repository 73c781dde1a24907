// The cover and the project, outdoor weather and indoor design sections of the calculation book.
#include "report/CCalculationBook.h"

#include "calc/CCalculate_Building.h"
#include "calc/CCalculate_Manager.h"
#include "calc/LoadFigureNotes.h"
#include "calc/ResultByType.h"
#include "climate/CLIB_WeatherParameter.h"
#include "climate/CProjectWeatherEdits.h"
#include "model/CBuilding.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CMaterialParamNameList.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/NameTables.h"
#include "model/TInitalizationManage.h"
#include "report/COutputParams.h"
#include "report/StoredValueText.h"
#include "report/engine/CQORReport.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kRealFormat = "%.2f";
constexpr int kAboveGround = 0;
constexpr int kBelowGround = 1;

// The indoor design values a room and a room use both carry, in the columns 4 to 18 of the indoor
// design table (options 52 to 66), printed with the decimals they were entered with.
struct SIndoorValues
{
    double SummerACTemperature, WinterACTemperature, TemperatureVariation, SummerACRH, WinterACRH, RHVariation,
        PeopleDensity, LightingPower, OutsideAirSupply, Noise, MaximumAirVelocity, WinterHeatingTemperature,
        TemperatureVariation_Heating, WinterHeatingRH, RHVariation_Heating;

    template <typename T> static SIndoorValues Of(const T& s)
    {
        return {s.SummerACTemperature,      s.WinterACTemperature,          s.TemperatureVariation,
                s.SummerACRH,               s.WinterACRH,                   s.RHVariation,
                s.PeopleDensity,            s.LightingPower,                s.OutsideAirSupply,
                s.Noise,                    s.MaximumAirVelocity,           s.WinterHeatingTemperature,
                s.TemperatureVariation_Heating, s.WinterHeatingRH,          s.RHVariation_Heating};
    }
    // Option 52 + i prints value i in column 4 + i.
    double At(int i) const
    {
        const double values[] = {SummerACTemperature,      WinterACTemperature, TemperatureVariation,
                                 SummerACRH,               WinterACRH,          RHVariation,
                                 PeopleDensity,            LightingPower,       OutsideAirSupply,
                                 Noise,                    MaximumAirVelocity,  WinterHeatingTemperature,
                                 TemperatureVariation_Heating, WinterHeatingRH, RHVariation_Heating};
        return values[i];
    }
};
constexpr int kFirstIndoorValueOption = 52;
constexpr int kIndoorValueCount = 15;
// The heating humidity: GB 50736 gives none for heated rooms below 22 ℃, and no relative humidity of
// 0 % is a design value, so an empty or zero one prints as a dash.
constexpr int kWinterHeatingRHValue = 13;
// The fresh air is entered per person, per floor area, per room or as air changes: each value prints
// with its own unit, as a column may mix them.
constexpr int kOutsideAirValue = 8;
// The column is headed 人/m²; a room use whose density is entered otherwise prints its own unit.
constexpr int kPeopleDensityValue = 6;
constexpr int kOutsideAirUsedColumn = 19;

QString OutsideAirUnit(int inputType)
{
    static const char* const units[] = {"m³/(h·人)", "m³/(h·m²)", "m³/h", "次/h"};
    return inputType >= 0 && inputType < 4 ? QString::fromUtf8(units[inputType]) : QString();
}

QString PeopleDensityUnit(int inputType)
{
    static const char* const units[] = {"", "m²/人", "人"};
    return inputType > 0 && inputType < 3 ? QString::fromUtf8(units[inputType]) : QString();
}

QString WithUnit(double value, const QString& unit)
{
    return unit.isEmpty() ? StoredValueText(value) : StoredValueText(value) + QLatin1Char(' ') + unit;
}

QString RoomTypeName(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral("轻型");
    case 1:
        return QStringLiteral("中型");
    case 2:
        return QStringLiteral("重型");
    default:
        return QStringLiteral("-");
    }
}

// Writes the two-column rows (option caption, value) of the project and weather sections.
class CCaptionRows
{
public:
    CCaptionRows(COutputParams& options, CQORReport& report) : m_options(options), m_report(report) {}
    void Text(int id, const QString& value)
    {
        if (!Caption(id))
            return;
        m_report.SetReportCell(m_row++, 1, value);
    }
    // A weather value the standard does not give prints as a dash.
    void Real(int id, double value)
    {
        if (!Caption(id))
            return;
        if (std::isnan(value))
            m_report.SetReportCell(m_row++, 1, QStringLiteral("—"));
        else
            m_report.SetReportCellFormat(m_row++, 1, value, kRealFormat);
    }
    void Count(int id, int value)
    {
        if (!Caption(id))
            return;
        m_report.SetReportCellInt(m_row++, 1, value);
    }
    // A row of its own, whatever the options.
    void Note(const QString& caption, const QString& text)
    {
        m_report.SetReportCell(m_row, 0, caption);
        m_report.SetReportCell(m_row++, 1, text);
    }

private:
    bool Caption(int id)
    {
        if (!m_options.IsOutput(id))
            return false;
        m_report.SetReportCell(m_row, 0, m_options.GetOutputName(id));
        return true;
    }

    COutputParams& m_options;
    CQORReport& m_report;
    int m_row = 0;
};
// What the loads take of the computed volume: at every hour with air under the steady method,
// else the design volume times the hour's factor, whose largest is the computed volume.
QString OutdoorAirUsedNote(int designType)
{
    const QString computed = QStringLiteral(
        "计算新风量 = 设计新风量（由新风量及人员密度、面积或体积换算为m³/h）× 房间时间表设计日的最大系数；");
    const QString hourly = QStringLiteral("按设计新风量 × 时间表逐时系数计算，其最大值为计算新风量");
    if (!LoadFigureNotes::SteadyFreshAirArray(designType, 6))
        return computed + QStringLiteral("负荷") + hourly + QStringLiteral("，各负荷表中的新风量即此逐时值。");
    if (!LoadFigureNotes::SteadyFreshAirArray(designType, 15))
        return computed + QStringLiteral("夏季新风负荷按稳态计算，有新风的各时刻均按计算新风量计算，负荷表中的夏季新风量即此值；"
                                         "冬季新风负荷和新风量") +
               hourly + QStringLiteral("。");
    return computed + QStringLiteral("新风负荷按稳态计算，有新风的各时刻均按计算新风量计算，各负荷表中的新风量即此值。");
}

} // namespace

CQORReport* CCalculationBook::BuildCoverSection()
{
    Progress(QStringLiteral("正在处理封面"));
    CQORReport* report = NewSectionReport("lib/Report/cover.grf", "cover");
    report->SetReportParameter(QStringLiteral("DesignerName"),
                               TInitalizationManage::Current().GetInitValue(QStringLiteral("DesignerName")));
    report->SetReportParameter(QStringLiteral("DesignTypeName"), DesignTypeName(CurrentDesignType()));
    report->AddReportField(QStringLiteral("Field1"))
        .AddReportField(QStringLiteral("Field2"))
        .AddReportField(QStringLiteral("Field3"));

    const CProjectData& project = CProjectData::Current();
    int row = 0;
    const std::pair<int, const QString*> lines[] = {
        {2, &project.ProjectName}, {3, &project.ProjectNumber}, {5, &project.Owner}};
    for (const auto& [id, value] : lines)
        if (m_options.IsOutput(id)) {
            report->SetReportCell(row, 0, m_options.GetOutputName(id) + QStringLiteral(":"));
            report->SetReportCell(row, 1, *value);
            report->SetReportCell(row++, 2, QString());
        }
    // The design date as the project's information shows it; a project without one leaves the line
    // to be filled in by hand.
    QString date;
    if (m_options.IsOutput(9)) {
        date = QStringLiteral("日期:");
        if (project.DesignDate.isValid() && project.DesignDate != CProjectData::NoDate())
            date += project.DesignDate.toString(QStringLiteral("yyyy年M月d日"));
    }
    const std::tuple<int, const char*, const QString*> signatures[] = {
        {6, "计算人 :", &project.Designer}, {7, "校对人 :", &project.Checker}, {8, "审定人 :", &project.Examiner}};
    for (const auto& [id, role, name] : signatures)
        if (m_options.IsOutput(id)) {
            report->SetReportCell(row, 0, QString::fromUtf8(role) + *name);
            report->SetReportCell(row, 1, QStringLiteral("签名："));
            report->SetReportCell(row++, 2, date);
        }
    return report;
}

CQORReport* CCalculationBook::BuildProjectInfoSection()
{
    if (!m_options.IsOutput(10))
        return nullptr;
    Progress(QStringLiteral("正在处理工程信息"));
    CQORReport* report = NewSectionReport("lib/Report/ProjectInfo.grf", "ProjectInfo");
    report->SetReportParameter(QStringLiteral("subtitle"), NumberedTitle(QStringLiteral("建筑概况")));
    report->AddReportField(QStringLiteral("Field1")).AddReportField(QStringLiteral("Field2"));

    CCaptionRows rows(m_options, *report);
    rows.Count(11, static_cast<int>(m_manager.Buildings().size()));
    for (const auto& building : m_manager.Buildings()) {
        m_manager.ComputeElementArea(building->Entry);
        auto* element = dynamic_cast<CBuilding*>(building->Entry.GetElement());
        if (!element)
            continue;
        int storeys = 0;
        int belowGround = 0;
        for (const auto& storey : building->Storeys) {
            m_manager.ComputeElementArea(storey->Entry);
            const auto* storeyElement = dynamic_cast<CStorey*>(storey->Entry.GetElement());
            ++storeys;
            if (storeyElement && storeyElement->IsBelowGroundStorey != 0)
                ++belowGround;
        }
        rows.Text(12, element->Name);
        rows.Count(13, storeys - belowGround);
        rows.Count(14, belowGround);
        rows.Real(15, element->GroundArea);
        if (m_options.IsOutput(16))
            rows.Real(16, element->GetBuildingArea(kAboveGround));
        if (m_options.IsOutput(17))
            rows.Real(17, element->GetBuildingArea(kBelowGround));
        // A building's height is measured from the ground: storeys below it do not count. Printed at
        // least as tall as its storeys, the building keeps the height typed for it.
        if (m_options.IsOutput(18))
            rows.Real(18, std::max(element->BuildingHeight, element->GetStoreyHeightSum(kAboveGround)));
    }
    return report;
}

CQORReport* CCalculationBook::BuildWeatherSection()
{
    if (!m_options.IsOutput(19))
        return nullptr;
    Progress(QStringLiteral("正在处理气象信息"));
    CQORReport* report = NewSectionReport("lib/Report/Weather.grf", "Weather");
    report->SetReportParameter(QStringLiteral("subtitle"), NumberedTitle(QStringLiteral("室外气象参数")));
    report->AddReportField(QStringLiteral("Field1")).AddReportField(QStringLiteral("Field2"));

    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    CCaptionRows rows(m_options, *report);
    rows.Text(20, weather.Country);
    rows.Text(21, weather.Area);
    rows.Text(22, weather.City);
    const double values[] = {weather.Latitude,
                             weather.Longitude,
                             weather.Altitude,
                             weather.WinterBarometric,
                             weather.SummerBarometric,
                             weather.WinterWindSpeed,
                             weather.SummerWindSpeed,
                             weather.WinterAirConditioningDesignDrybulbTemperature,
                             weather.SummerAirConditioningDesignDrybulbTemperature,
                             weather.WinterVentilationDesignDrybulbTemperature,
                             weather.SummerVentilationDesignDrybulbTemperature,
                             weather.WinterHeatingDesignDrybulbTemperature,
                             weather.SummerAirConditioningDesignWetbulbTemperature,
                             weather.WinterAirConditioningDesignRelativeHumidity,
                             weather.MaximumFrozenEarthDepth};
    int id = 23;
    for (double value : values)
        rows.Real(id++, value);
    // A project that calculates with other values than its station's says so beside them.
    CProjectWeatherEdits edits;
    if (edits.Compare(weather) && edits.IsEdited())
        rows.Note(QStringLiteral("注：气象参数已修改，与气象库（%1 %2）不同").arg(edits.Station().Lib_name, weather.City),
                  edits.Text());
    return report;
}

CQORReport* CCalculationBook::BuildIndoorDesignSection()
{
    if (!m_options.IsOutput(38))
        return nullptr;
    Progress(QStringLiteral("正在处理室内设计参数"));
    CQORReport* report = NewSectionReport("lib/Report/IndoorDesignParam.grf", "IndoorDesignParam");
    report->SetReportParameter(QStringLiteral("subtitle"), NumberedTitle(QStringLiteral("室内设计参数")));
    for (const char* field :
         {"RoomName", "RoomUse", "RoomArea", "RoomType", "SummerACTemperature", "WinterACTemperature",
          "TemperatureVariation", "SummerACRH", "WinterACRH", "RHVariation", "PeopleDensity", "LightingPower",
          "OutsideAirSupply", "Noise", "MaximumAirVelocity", "TemperatureHL", "TemperatureHLVAR", "RHHL",
          "RHHLVAR", "OutsideAirUsed"})
        report->AddReportField(QString::fromLatin1(field));

    const bool byRoom = CProjectData::Current().InRoomDesignParamType == 0;
    // Which columns are ticked, asked once per column rather than once per room.
    const bool useColumn = m_options.IsOutput(39);
    const bool areaColumn = m_options.IsOutput(40);
    const bool typeColumn = m_options.IsOutput(51);
    // The air volume the loads take, for the types that calculate outdoor air hour by hour.
    const int designType = CurrentDesignType();
    const bool airUsedColumn = m_options.IsOutput(kFirstIndoorValueOption + kOutsideAirValue) && designType >= 2 &&
                               designType <= 5;
    bool airUsedPrinted = false;
    bool valueColumns[kIndoorValueCount];
    for (int i = 0; i < kIndoorValueCount; ++i)
        valueColumns[i] = m_options.IsOutput(kFirstIndoorValueOption + i);

    QSet<QString> usesPrinted;
    const QHash<int, QString> uses = CMaterialParamNameList::Current().NamesById(CLIB_RoomOccupation::Kind);
    int row = 0;
    for (const auto& building : m_manager.Buildings()) {
        m_manager.ComputeElementArea(building->Entry);
        const auto* buildingElement = dynamic_cast<CBuilding*>(building->Entry.GetElement());
        for (const auto& storey : building->Storeys) {
            m_manager.ComputeElementArea(storey->Entry);
            QString prefix;
            if (byRoom && !storey->Rooms.empty()) {
                const auto* storeyElement = dynamic_cast<CStorey*>(storey->Entry.GetElement());
                if (buildingElement && buildingElement->IsOutputIndoorParameter != 0)
                    prefix = building->Entry.Caption;
                if (storeyElement && storeyElement->IsOutputIndoorParameter != 0)
                    prefix += QStringLiteral("~") + storey->Entry.Caption;
            }
            for (const auto& room : storey->Rooms) {
                m_manager.ComputeElementArea(room->Entry);
                const auto* element = dynamic_cast<CRoom*>(room->Entry.GetElement());
                if (!element || element->IsOutputIndoorParameter == 0)
                    continue;
                const QString useName = uses.value(element->RoomUse);
                if (useName.isEmpty())
                    continue;
                SIndoorValues values{};
                QString airUnit;
                QString densityUnit;
                if (byRoom) {
                    report->SetReportCell(row, 0,
                                          prefix.isEmpty() ? RoomCaption(room->Entry)
                                                           : prefix + QStringLiteral("~") + RoomCaption(room->Entry));
                    values = SIndoorValues::Of(*element);
                    values.PeopleDensity = CRoom::PersonsPerAreaOf(element->InputTypeofPeopleDensity, element->PeopleDensity, element->Area);
                    airUnit = OutsideAirUnit(element->InputTypeofOutsideAirSupply);
                } else {
                    if (usesPrinted.contains(useName))
                        continue;
                    usesPrinted.insert(useName);
                    const auto* use =
                        dynamic_cast<const CLIB_RoomOccupation*>(m_manager.MaterialManager().GetMaterial(
                            CLIB_RoomOccupation::Kind, room->Entry.Node, element->RoomUse));
                    if (!use)
                        continue;
                    values = SIndoorValues::Of(*use);
                    airUnit = OutsideAirUnit(use->NewWindUnit);
                    densityUnit = PeopleDensityUnit(use->PeopleDensityUnit);
                }
                if (useColumn)
                    report->SetReportCell(row, 1, useName);
                if (byRoom && areaColumn)
                    report->SetReportCellFormat(row, 2, element->Area, kRealFormat);
                if (byRoom && typeColumn)
                    report->SetReportCell(row, 3, RoomTypeName(element->RoomType));
                for (int i = 0; i < kIndoorValueCount; ++i) {
                    if (!valueColumns[i])
                        continue;
                    if (i == kWinterHeatingRHValue && !(values.At(i) > 0))
                        report->SetReportCell(row, 4 + i, QStringLiteral("—"));
                    else if (i == kOutsideAirValue)
                        report->SetReportCell(row, 4 + i, WithUnit(values.At(i), airUnit));
                    else if (i == kPeopleDensityValue)
                        report->SetReportCell(row, 4 + i, WithUnit(values.At(i), densityUnit));
                    else
                        report->SetReportCell(row, 4 + i, StoredValueText(values.At(i)));
                }
                // The outdoor air the loads take: the design volume in m³/h times the peak of the
                // room's schedule, which is why it may be less than the volume entered.
                if (byRoom && airUsedColumn) {
                    // In the single precision the run holds the density and the volume in, so that
                    // this table and the load tables print one figure rounded once (111.875, not
                    // 111.87 here and 111.88 there).
                    const float persons = static_cast<float>(CRoom::PersonsPerAreaOf(
                        element->InputTypeofPeopleDensity, element->PeopleDensity, element->Area));
                    const float design = static_cast<float>(CRoom::OutdoorAirVolumeOf(
                        element->InputTypeofOutsideAirSupply, element->OutsideAirSupply, persons, element->Area,
                        element->Height));
                    // None where the schedule does not resolve on the design day, as the run refuses it.
                    const std::optional<double> peak = SchedulePeak(element->ScheduleName);
                    if (peak)
                        report->SetReportCellFormat(row, kOutsideAirUsedColumn, design * static_cast<float>(*peak),
                                                    kRealFormat);
                    else
                        report->SetReportCell(row, kOutsideAirUsedColumn, QStringLiteral("—"));
                    airUsedPrinted = true;
                }
                ++row;
            }
        }
    }
    if (airUsedPrinted)
        report->AddReportNote(OutdoorAirUsedNote(CurrentDesignType()));
    return report;
}
