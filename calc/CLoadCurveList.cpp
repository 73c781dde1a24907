/*
 * Calculates a tree node for the current design type and turns the hourly results into named
 * curves for display. ShowLoadCurves asks BuildLoadCurves for the list, which runs the calculation
 * first, then picks the LoadCurveTables function for the design type and hands it the empty list
 * to fill. The design type fixes the length of every curve when the list is made, and AddCurve
 * holds each block of hours to that length. A null list means there is nothing fit to show.
 */
#include "calc/CLoadCurveList.h"

#include "calc/CBaseData.h"
#include "calc/CCalMsgOutput.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CLoadCurveDisplayBase.h"
#include "calc/COperatingHourLoads.h"
#include "calc/CScopedResult.h"
#include "calc/CalcCalendar.h"
#include "calc/LoadCurveTables.h"
#include "calc/ResultByType.h"
#include "platform/core/Exception.h"

#include <algorithm>

CLoadCurveList::CLoadCurveList(int designType) : m_designType(designType), m_valueCount(ValueCountOf(designType)) {}

int CLoadCurveList::ValueCountOf(int designType)
{
    switch (designType) {
    case 2:
    case 3:
    case 6:
        return kHours;
    case 4:
    case 7:
        return 12 * kHours;
    case 5:
    case 8:
        return 365 * kHours;
    default:
        // With a length of 0 AddCurve refuses every block, as even block 0 needs 24 values.
        return 0;
    }
}

int CLoadCurveList::Find(const QString& name) const
{
    for (size_t index = 0; index < m_curves.size(); ++index)
        if (m_curves[index].Name == name)
            return static_cast<int>(index);
    return -1;
}

void CLoadCurveList::AddCurve(const QString& name, const float* values, int block)
{
    // Checked before the name is looked up, so a refused block leaves no empty curve behind. With
    // 288 values, block 11 ends exactly at 288 and passes; block 12 would need 312 and throws.
    if (block < 0 || (block + 1) * kHours > m_valueCount)
        throw Exception(QStringLiteral("负荷曲线[%1]的时段%2超出范围").arg(name).arg(block));
    int index = Find(name);
    if (index < 0) {
        // The whole length starts at zero, so hours of blocks that never arrive read as 0.
        m_curves.push_back(CViewCurveData{name, std::vector<float>(static_cast<size_t>(m_valueCount), 0.0f)});
        index = Count() - 1;
    }
    // Reads 24 floats from the caller's array. The same name and block given again overwrites the
    // earlier values; it does not add to them.
    std::copy_n(values, kHours, m_curves[static_cast<size_t>(index)].Values.begin() + block * kHours);
}

namespace {
constexpr int kDailyCooling = 5;

template <typename Record, typename Add>
void AddSteps(const CScopedResult& run, int steps, int kind, CLoadCurveList& curves, Add add)
{
    // The reference is to the first record of the run; the others follow it in memory, so steps
    // must not exceed the records the run holds.
    const Record* records = &run.As<Record>();
    for (int step = 0; step < steps; ++step)
        add(records[step], kind, step, curves);
}
} // namespace

std::unique_ptr<CLoadCurveList> CCalculate_Manager::BuildLoadCurves(CTreeItem* item)
{
    const int designType = CurrentDesignType();
    // Design types 0 and 1 are estimates without hourly values, so they leave before a calculation
    // is started.
    if (!item || designType < 2 || designType > 8)
        return nullptr;
    CScopedResult run(designType);
    // The annual chart shows what the plant meets, in the hours it runs, as the seasons count it.
    const COperatingHourCollector plant(*this, designType == kDailyCooling);
    const int kind = Calculate(item, run.Get());
    // Curves of a run that left rooms out would pass for the node's loads.
    if (CCalMsgOutput::IsCurrentStopped() || InvalidRoomCount() > 0)
        return nullptr;
    auto curves = std::make_unique<CLoadCurveList>(designType);
    const CBaseData subject(*item);
    const QString path = NodePath(subject, false);
    curves->SetSubject(path.isEmpty() ? subject.Caption : path);
    const int steps = ResultStepCount(designType);
    switch (designType) {
    case 2:
        LoadCurveTables::AddIntelligentCurves(run.As<CCalculate_Result_IsACLoadIntelligentEstimation>(), kind,
                                              *curves);
        break;
    case 3:
        LoadCurveTables::AddDetailedCurves(run.As<CCalculate_Result_IsACLoadCalculation>(), kind, *curves);
        break;
    case 4:
        AddSteps<CCalculate_Result_IsACLoadStepCalculation>(run, steps, kind, *curves,
                                                            &LoadCurveTables::AddACStepCurves);
        break;
    case 5: {
        const auto* days = &run.As<CCalculate_Result_IsACLoadStepCalculation>();
        for (int step = 0; step < steps; ++step)
            LoadCurveTables::AddPlantCurves(days[step], kind, step, *curves);
        curves->AddNote(COperatingHourLoads::RuleNote());
        // Kinds 0 to 3 are the nodes down to the room; an element's kind lies outside them and
        // gets no net load note.
        if (kind >= 0 && kind <= 3)
            curves->AddNote(LoadCurveTables::NetLoadNote());
        if (const QString plans = plant.Loads()->PlanNote(); !plans.isEmpty())
            curves->AddNote(plans);
        break;
    }
    // Only types 6, 7 and 8 get here, given the range check at the top; they share one heating
    // record and differ in the number of steps.
    default:
        LoadCurveTables::AddHeatingCurves(&run.As<CCalculate_Result_IsHeatingLoadStepCalculation>(), steps, kind,
                                          *curves);
        break;
    }
    return curves;
}

void CCalculate_Manager::ShowLoadCurves(CTreeItem* item)
{
    const std::unique_ptr<CLoadCurveList> curves = BuildLoadCurves(item);
    if (!curves || !CLoadCurveDisplayBase::Exists())
        return;
    // A modal progress window left up would keep the input from the curve window.
    CCalMsgOutput::FinishCurrent();
    // The list belongs to this function, so the window may use the reference only until its modal
    // call returns.
    if (curves->DesignType() == kDailyCooling)
        CLoadCurveDisplayBase::Current().ShowAnnualChart(*curves);
    else
        CLoadCurveDisplayBase::Current().ShowLoadCurves(*curves);
}
