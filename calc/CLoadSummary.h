#pragma once

class CCalculate_Manager;
class CCalculate_Result_IsACLoadStepCalculation;
class CCalculate_Result_IsHeatingLoadStepCalculation;
class CTreeItem;

// The load totals of a node as lines of message category 3, one block per day or month for the
// step types; the manager calculates the node.
class CLoadSummary
{
public:
    explicit CLoadSummary(CCalculate_Manager& manager) : m_manager(manager) {}

    // Calculates the item under the current design type and writes its totals (see
    // CCalculate_Manager::OutputLoadSummary).
    void Output(CTreeItem* item);
    // After the totals of a project, building, storey or room (the node Output calculated) of a
    // design type that prints peaks of hours: that each is its own peak.
    void OutputOwnPeaksNote();
    // The lines of one day of air-conditioning (heating) loads for the node kind; the record's
    // totals are computed first when it has none.
    static void OutputStep(CCalculate_Result_IsACLoadStepCalculation& result, int kind);
    static void OutputHeating(CCalculate_Result_IsHeatingLoadStepCalculation& result, int kind);

private:
    CCalculate_Manager& m_manager;
    int m_kind = -1; // of the node Output calculated
};
