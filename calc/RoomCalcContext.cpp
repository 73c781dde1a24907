#include "calc/RoomCalcContext.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CRunInputCheck.h"
#include "calc/CalcCalendar.h"
#include "calc/ResultByType.h"
#include "calc/RoomDesignState.h"
#include "calc/LoadFigureNotes.h"
#include "model/CBuilding.h"
#include "model/CDefaultValue.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/TDM_Project.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/Exception.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kPlusTolerance = 0.0001;

// An Initialization value as a float; a number outside its range raises CInvalidValue.
float InitFloat(const QString& name)
{
    return static_cast<float>(CRunInputCheck::CheckedInitValue(name, CDefaultValue::Real(name)));
}

// The leading number of the text as C's atof reads it; 0 when the text starts with none.
double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    const double value = match.captured(0).trimmed().toDouble();
    return std::isfinite(value) ? value : 0.0;
}

template <typename T> T& RequireElement(const CBaseData& entry, const char* what)
{
    T* element = dynamic_cast<T*>(entry.GetElement());
    if (!element)
        throw Exception(QStringLiteral("%1[%2]没有数据").arg(QLatin1String(what), entry.Caption));
    return *element;
}
} // namespace

bool RoomCalcContext::Prepare(CCalculate_Manager& manager, CCalculate_Room& room)
{
    CCalculate_Building* current = manager.CurrentBuilding();
    if (!current)
        throw Exception(QStringLiteral("计算没有当前建筑"));
    manager.ComputeElementArea(current->Entry);
    manager.ComputeElementArea(room.Entry);
    CRoom& element = RequireElement<CRoom>(room.Entry, "房间");
    Room = &element;
    HeatRebateFactor = element.IsWinterHeatRebateCoefficient == 1 ? element.WinterHeatRebateCoefficient : 1.0;

    CCalResultBuffer* pool = CCalResultBuffer::GetCurrent();
    if (!pool)
        throw Exception(QStringLiteral("计算没有结果缓冲区"));
    pool->AcquireResult(room.Result);

    if (!RoomDesignedFor(element, CurrentDesignType()))
        return false;

    CBuilding& building = RequireElement<CBuilding>(current->Entry, "建筑");
    Building = &building;
    if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
        progress->StepProgress(QStringLiteral("正在计算[%1]").arg(RoomPath));
    if (!current->StoredAboveGroundHeight)
        current->StoredAboveGroundHeight = building.GetStoreyHeightSum(0);
    AboveGroundHeight = *current->StoredAboveGroundHeight;
    // A basement storey adds neither to a door's n nor to the height that picks a stair's α.
    StoreyCount = current->AboveGroundStoreyCount();
    // From the file the sum above is already the storeys' own; from the tree, storeys not yet
    // written count with the heights they hold.
    if (manager.StoreySourceFlag() != 0 && AboveGroundHeight < 1e-15) {
        double sum = 0;
        for (const auto& storey : current->Storeys) {
            CStorey* storeyElement = dynamic_cast<CStorey*>(storey->Entry.GetElement());
            if (!storeyElement || storeyElement->IsBelowGroundStorey != 0)
                continue;
            manager.ComputeElementArea(storey->Entry);
            sum += storeyElement->StoreyHeight;
        }
        AboveGroundHeight = sum;
    }

    CoolPlusFactor = 1.0 + InitFloat(QStringLiteral("ACLoadPlusPercent")) * 0.01;
    CoolPlusOn = std::fabs(CoolPlusFactor - 1.0) > kPlusTolerance;
    SteadyFreshAir = LoadFigureNotes::SteadyFreshAir();
    const QString fullYearKey = QStringLiteral("ACLoadPlusFullYearPercent");
    FullYearPlusFactor =
        1.0 + CRunInputCheck::CheckedInitValue(
                  fullYearKey, LeadingNumber(TInitalizationManage::Current().GetInitValue(fullYearKey))) *
                  0.01;
    HeatPlusFactor = 1.0 + InitFloat(QStringLiteral("HeatingLoadPlusPercent")) * 0.01;
    HeatPlusOn = std::fabs(HeatPlusFactor - 1.0) > kPlusTolerance;
    SummerCooling = element.ACRoomQuantity == 1;
    WinterAC = element.ACHRoomQuantity == 1;
    PersonsPerArea =
        static_cast<float>(CRoom::PersonsPerAreaOf(element.InputTypeofPeopleDensity, element.PeopleDensity, element.Area));
    OutdoorAirVolume = static_cast<float>(CRoom::OutdoorAirVolumeOf(element.InputTypeofOutsideAirSupply,
                                                                    element.OutsideAirSupply, PersonsPerArea,
                                                                    element.Area, element.Height));
    NetWallArea = CDefaultValue::Int(QStringLiteral("IsGetNetWallArea"));
    CalcInfiltration = CDefaultValue::Int(QStringLiteral("IsCalculateAirInfiltration")) == 1;
    WinterGainFactor = element.Is_WinterHeatGainCoefficient != 0
                           ? static_cast<float>(element.WinterHeatGainCoefficient)
                           : InitFloat(QStringLiteral("WinterHeatGainCoefficient"));
    WinterSteady = 0;
    std::fill(std::begin(DetailRates), std::end(DetailRates), 0.0f);
    std::fill(&DetailBlocks[0][0], &DetailBlocks[0][0] + 8 * kHours, 0.0f);
    std::fill(std::begin(DetailExtra), std::end(DetailExtra), 0.0f);
    DetailRates[0] = InitFloat(QStringLiteral("IntermittentHeating_LoadRate"));
    return true;
}

void RoomCalcContext::ScaleWinterMoisture(float* values24) const
{
    for (int h = 0; h < kHours; ++h)
        values24[h] = static_cast<float>(values24[h] * static_cast<double>(WinterGainFactor));
}
