#pragma once
#include "calc/CEstimateIndexCheck.h"
#include "calc/CRoomLoadEngineBase.h"

struct RoomCalcContext;

// The room engine of the estimate types 0, 1 and 2: loads from the room's load indexes, and for
// type 2 its internal gains and outdoor air hour by hour. Notes the rooms whose indexes are all 0.
class CEstimateRoomEngine : public CRoomLoadEngineBase
{
public:
    explicit CEstimateRoomEngine(CCalculate_Manager& manager) : m_manager(manager) {}

    bool CalculateRoomLoads(CCalculate_Manager& manager, CCalculate_Room& room,
                            const CElementDetailCallback& detail) override;
    // The estimates have no pump and pipe load.
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
    // Posts the warning of the rooms noted so far whose indexes are all 0 (CEstimateIndexCheck).
    void ReportZeroIndexes();

    // Design types 0 and 1: loads as the room's indexes times its area.
    void CalculateACLoadSimpleEstimation(RoomCalcContext& context, CCalculate_Room& room);
    void CalculateACLoadItemizedEstimation(RoomCalcContext& context, CCalculate_Room& room);
    // Design type 2: internal gains and outdoor air hour by hour, the envelope from its indexes.
    void CalculateACLoadIntelligentEstimation(RoomCalcContext& context, CCalculate_Room& room);

private:
    CCalculate_Manager& m_manager;
    // Rooms whose indexes are all 0, reported when the manager's Calculate ends.
    CEstimateIndexCheck m_indexCheck;
};
