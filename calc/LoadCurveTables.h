#pragma once
#include <QString>

class CCalculate_Result_IsACLoadCalculation;
class CCalculate_Result_IsACLoadIntelligentEstimation;
class CCalculate_Result_IsACLoadStepCalculation;
class CCalculate_Result_IsHeatingLoadStepCalculation;
class CLoadCurveList;

// The load curves of a calculated node, by the node's kind: a project, building, storey or room
// (kinds 0 to 3) gives every curve of its record, an element kind the curves of its own component,
// any other kind (a folder, -1 after a failed run) none. Pump and pipe curves of the detailed
// cooling record belong to projects and buildings only. Each curve's 24 values go to block
// `period` (0, the month, or the day of the year). Where the project calculates fresh air steady,
// the fresh-air load curves of the intelligent and detailed records say so in their captions.
namespace LoadCurveTables {

void AddIntelligentCurves(const CCalculate_Result_IsACLoadIntelligentEstimation& record, int kind,
                          CLoadCurveList& curves);
void AddDetailedCurves(const CCalculate_Result_IsACLoadCalculation& record, int kind, CLoadCurveList& curves);
void AddACStepCurves(const CCalculate_Result_IsACLoadStepCalculation& record, int kind, int period,
                     CLoadCurveList& curves);
// The curves of a node of a daily record, which holds what its plant meets (COperatingHourLoads):
// first "总冷负荷(全热)" (array 0) and "总热负荷(全热)" (array 2) of projects, buildings, storeys
// and rooms, then those of AddACStepCurves, the room and outdoor-air loads netted (arrays 10 and
// 11) under NetCaption, which says so.
void AddPlantCurves(const CCalculate_Result_IsACLoadStepCalculation& record, int kind, int period,
                    CLoadCurveList& curves);
// "总负荷(全热,室内+新风)", or of the sensible load "总负荷(显热,室内+新风)".
QString NetCaption(bool full);
// Beside those curves: what they add, that their sums are no season's cooling or heating load, and
// which curves are.
QString NetLoadNote();
// The steps of a heating result (1, 12 or 365 records), step i into block i. Where any step of the
// node holds heat exchanged between dwellings, that heat and the load with it are curves of every
// block, a step without such heat carrying the load alone.
void AddHeatingCurves(const CCalculate_Result_IsHeatingLoadStepCalculation* records, int steps, int kind,
                      CLoadCurveList& curves);

} // namespace LoadCurveTables
