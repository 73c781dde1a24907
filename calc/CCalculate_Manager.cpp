#include "calc/CCalculate_Manager.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CHeatingStepMemo.h"
#include "calc/CLoadSummary.h"
#include "calc/CMinResistanceCheck.h"
#include "climate/CDayScheduleData.h"
#include "climate/CScheduleData.h"
#include "model/CEnvelopeElement.h"
#include "model/CRoom.h"
#include "model/ElementArea.h"
#include "platform/core/CDbQuery.h"

namespace {
// The kinds with a size input: the room and the envelope elements.
bool HasSize(int kind)
{
    return kind == CRoom::TypeCode || (kind >= 9 && kind <= 24) || kind == 29;
}
} // namespace

CCalculate_Manager::CCalculate_Manager() = default;

CCalculate_Manager::~CCalculate_Manager()
{
    // Schedules and text pages first, then the structure, whose records go back to the pool.
    m_schedules.Clear();
    ClearTextPages();
    m_buildings.clear();
}

namespace {
// The entry of the node as the structure placed it under the current room, null when it was
// left out (its room outside the operating scheme) or is no element.
const CBaseData* PlacedEntry(const CCalculate_Manager& manager, int kind, const CNodeData* node)
{
    CCalculate_Room* room = manager.CurrentRoom();
    if (!room || !node)
        return nullptr;
    auto find = [node](const CBaseDataList& list) -> const CBaseData* {
        for (const auto& entry : list)
            if (entry->Node == node)
                return entry.get();
        return nullptr;
    };
    auto single = [node](const std::unique_ptr<CBaseData>& entry) -> const CBaseData* {
        return entry && entry->Node == node ? entry.get() : nullptr;
    };
    switch (kind) {
    case 4: // people
        return single(room->People);
    case 5: // lighting
        return single(room->Lighting);
    case 9: // outside wall
        for (const auto& wall : room->OutsideWalls)
            if (single(wall->Wall))
                return wall->Wall.get();
        return nullptr;
    case 10: // outside window or door
    case 11:
        if (const CCalculate_OutsideWall* wall = manager.CurrentOutsideWall())
            return find(kind == 10 ? wall->Windows : wall->Doors);
        return nullptr;
    case 13: // inside wall
        for (const auto& wall : room->InsideWalls)
            if (single(wall->Wall))
                return wall->Wall.get();
        return nullptr;
    case 14: // inside window or door
    case 15:
        if (const CCalculate_InsideWall* wall = manager.CurrentInsideWall())
            return find(kind == 14 ? wall->Windows : wall->Doors);
        return nullptr;
    case 17: // roof
        for (const auto& roof : room->Roofs)
            if (single(roof->Roof))
                return roof->Roof.get();
        return nullptr;
    case 18: // skylight
        if (const CCalculate_Roof* roof = manager.CurrentRoof())
            return find(roof->SkyWindows);
        return nullptr;
    default:
        return CCalculate_Room::ElementListIndex(kind) >= 0 ? find(room->Elements(kind)) : nullptr;
    }
}
} // namespace

int CCalculate_Manager::BuildStructureToNode(CTreeItem* item, const CBaseData*& entry)
{
    entry = nullptr;
    if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
        progress->SetCalcMessage(QStringLiteral("正在生成处理结构"));
    ClearCursor();
    int kind = -1;
    int rooms = 0;
    std::vector<std::unique_ptr<CBaseData>> chain = CollectAncestorEntries(item, kind);
    const CNodeData* taken = chain.empty() ? nullptr : chain.back()->Node;
    for (std::unique_ptr<CBaseData>& link : chain)
        AddNode(std::move(link), rooms);
    entry = PlacedEntry(*this, kind, taken);
    return kind;
}

bool CCalculate_Manager::CheckMinResistance(int kind, const CCalculate_Building& building,
                                            const CCalculate_Storey& storey, CCalculate_Room& room,
                                            const CheckSubject& subject, double k, double d, float& rMin,
                                            float& r, const QString& name)
{
    return CMinResistanceCheck(*this).Check(kind, building, storey, room, subject, k, d, rMin, r, name);
}

void CCalculate_Manager::CheckMinThermalResistance(CTreeItem* item)
{
    CMinResistanceCheck(*this).CheckItem(item);
}

void CCalculate_Manager::OutputLoadSummary(CTreeItem* item)
{
    CLoadSummary(*this).Output(item);
}

void CCalculate_Manager::OutputStepLoadSummary(CCalculate_Result_IsACLoadStepCalculation& result, int kind)
{
    CLoadSummary::OutputStep(result, kind);
}

void CCalculate_Manager::OutputHeatingLoadSummary(CCalculate_Result_IsHeatingLoadStepCalculation& result,
                                                  int kind)
{
    CLoadSummary::OutputHeating(result, kind);
}

void CCalculate_Manager::ClearCursor()
{
    m_currentBuilding = nullptr;
    m_currentStorey = nullptr;
    m_currentRoom = nullptr;
    m_currentRoof = nullptr;
    m_currentInsideWall = nullptr;
    m_currentOutsideWall = nullptr;
}

void CCalculate_Manager::ComputeElementArea(const CBaseData& entry)
{
    if (!HasSize(entry.Kind))
        return;
    CElementBase* element = entry.GetElement();
    if (auto* room = dynamic_cast<CRoom*>(element))
        room->Area = room->FloorArea();
    else if (auto* envelope = dynamic_cast<CEnvelopeElement*>(element))
        envelope->Area = envelope->SizedArea();
}

double CCalculate_Manager::SelectArea(int mode, double a, double b, double c, double d)
{
    return ElementArea(mode, a, b, c, d);
}

void CCalculate_Manager::AddTextLine(const QString& text)
{
    if (m_textPages.isEmpty() || m_textLineCount > 100) {
        m_textLineCount = 0;
        m_textPages.append(QStringList());
    }
    m_textPages.last().append(text);
    ++m_textLineCount;
}

void CCalculate_Manager::AddBlankLines(int count)
{
    for (int i = 0; i < count; ++i)
        AddTextLine(QStringLiteral(" "));
}

void CCalculate_Manager::ClearTextPages()
{
    m_textPages.clear();
}
