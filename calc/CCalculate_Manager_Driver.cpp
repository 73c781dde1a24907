#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CDetailedCoolingRoomEngine.h"
#include "calc/CEstimateRoomEngine.h"
#include "calc/CHeatingRoomEngine.h"
#include "calc/CStepCoolingRoomEngine.h"
#include "calc/CIndexArea.h"
#include "calc/ResultAccumulation.h"
#include "model/CBuilding.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "platform/core/Exception.h"

namespace {
constexpr int kDetailedCooling = 3;

template <typename T> T* ElementOf(const CBaseData& entry)
{
    return dynamic_cast<T*>(entry.GetElement());
}

CCalResultBuffer& RequirePool()
{
    CCalResultBuffer* pool = CCalResultBuffer::GetCurrent();
    if (!pool)
        throw Exception(QStringLiteral("计算没有结果缓冲区"));
    return *pool;
}
} // namespace

int CCalculate_Manager::Calculate(CTreeItem* item, void* total)
{
    m_storeySourceFlag = 0;
    double areaSum = 0;
    double nodeArea = 0;
    bool incomplete = false;
    CIndexArea::Reset();

    const int kind = BuildCalcStructure(item);
    if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
        progress->SetCalcMessage(QStringLiteral("正在计算负荷"));

    for (const auto& building : m_buildings) {
        m_currentBuilding = building.get();
        for (const auto& storey : building->Storeys) {
            EnterStorey(*storey);
            for (const auto& room : storey->Rooms) {
                m_currentRoom = room.get();
                ComputeElementArea(room->Entry);
                const int refusedBefore = m_invalidRoomCount;
                if (!CalculateRoomLoads(*room, CElementDetailCallback())) {
                    // A room held back by a value it cannot use was named; the others go on.
                    if (m_invalidRoomCount == refusedBefore || CCalMsgOutput::IsCurrentStopped())
                        return -1;
                    incomplete = true;
                } else {
                    // A stop asked for during the room takes effect now; the room is not counted.
                    if (CCalMsgOutput::IsCurrentStopped())
                        return -1;
                    AddResultToTotal(total, room->Result, 0);
                }
                if (kind == 3)
                    if (const CRoom* element = ElementOf<CRoom>(room->Entry))
                        nodeArea = element->Area;
                room->Clear();
                if (room->Entry.Node)
                    room->Entry.Node->ReleaseElements(true, true);
            }
            if (kind == 2)
                if (CStorey* element = ElementOf<CStorey>(storey->Entry))
                    nodeArea = element->GetIndexArea(-1);
            storey->Clear();
        }
        if (kind == 1 || kind == 0) {
            if (CurrentDesignType() == kDetailedCooling) {
                RequirePool().AcquireResult(building->Result);
                CalculatePumpAndPipeLoad(*building);
                AddResultToTotal(total, building->Result, 0);
            }
            CBuilding* element = ElementOf<CBuilding>(building->Entry);
            nodeArea = element ? element->GetIndexArea(-1) : 0.0;
            areaSum += nodeArea;
        }
        building->Clear();
    }
    CIndexArea::SetBuildingArea(kind == 0 ? areaSum : nodeArea);
    if (incomplete)
        return -1;
    if (m_estimateEngine)
        m_estimateEngine->ReportZeroIndexes();
    return kind;
}

bool CCalculate_Manager::CalculateRoomLoads(CCalculate_Room& room, const CElementDetailCallback& detail)
{
    if (CRoomLoadEngineBase* engine = RoomEngine())
        return engine->CalculateRoomLoads(*this, room, detail);
    return RunRoomFrame(room, detail, nullptr);
}

void CCalculate_Manager::CalculatePumpAndPipeLoad(CCalculate_Building& building)
{
    if (CRoomLoadEngineBase* engine = RoomEngine())
        engine->CalculatePumpAndPipeLoad(*this, building);
}

CRoomLoadEngineBase* CCalculate_Manager::RoomEngine()
{
    if (m_roomEngine)
        return m_roomEngine;
    switch (CurrentDesignType()) {
    case 0:
    case 1:
    case 2:
        if (!m_estimateEngine)
            m_estimateEngine = std::make_unique<CEstimateRoomEngine>(*this);
        return m_estimateEngine.get();
    case 3:
        if (!m_detailedCoolingEngine)
            m_detailedCoolingEngine = std::make_unique<CDetailedCoolingRoomEngine>(*this);
        return m_detailedCoolingEngine.get();
    case 4:
    case 5:
        if (!m_stepCoolingEngine)
            m_stepCoolingEngine = std::make_unique<CStepCoolingRoomEngine>(*this);
        return m_stepCoolingEngine.get();
    case 6:
    case 7:
    case 8:
        if (!m_heatingEngine)
            m_heatingEngine = std::make_unique<CHeatingRoomEngine>(*this);
        return m_heatingEngine.get();
    default:
        return nullptr;
    }
}

void CCalculate_Manager::EnterStorey(CCalculate_Storey& storey)
{
    m_currentStorey = &storey;
    const CCalculateHostBase* host = CCalculateHostBase::GetCurrent();
    m_storeyElevation = host && storey.Entry.Node ? host->GetElevation(*storey.Entry.Node) : 0.0;
}
