#include "calc/CCalculate_Manager.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalcLibraryBase.h"
#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CCalculate_System_Manage.h"
#include "calc/CDetailedCoolingRoomEngine.h"
#include "calc/CDizedozevLibrary.h"
#include "calc/CEstimateRoomEngine.h"
#include "calc/CHeatingRoomEngine.h"
#include "calc/CIndexArea.h"
#include "calc/CLoadSummary.h"
#include "calc/CMinResistanceCheck.h"
#include "calc/COperatingHourLoads.h"
#include "calc/CPsychrometricLibrary.h"
#include "calc/CRunInputCheck.h"
#include "model/CAdjacentRoomCheck.h"
#include "model/CInvalidValue.h"
#include "model/CNeighbourRoom.h"
#include "calc/CStepCoolingRoomEngine.h"
#include "calc/CalcCalendar.h"
#include "calc/ResultAccumulation.h"
#include "calc/ResultByType.h"
#include "calc/RoomDesignState.h"
#include "climate/CDayScheduleData.h"
#include "climate/CLIB_WeatherParameter.h"
#include "climate/CScheduleData.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CBuilding.h"
#include "model/CElementManage.h"
#include "model/CEnvelopeElement.h"
#include "model/CInsideWall.h"
#include "model/CNodeData.h"
#include "model/CPeopleShare.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/CTreeItem.h"
#include "model/ElementArea.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/Exception.h"

#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cmath>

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
        return find(room->People);
    case 5: // lighting
        return find(room->Lighting);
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
    MarkBranchOnly(item);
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

bool CCalculate_Manager::TakeCheckLine(const CNodeData* node)
{
    if (!node)
        return true;
    const int id = node->NodeId();
    if (m_checkLines.contains(id))
        return false;
    m_checkLines.insert(id);
    return true;
}

bool CCalculate_Manager::TakeRunNote(const QString& key)
{
    if (m_runNotes.contains(key))
        return false;
    m_runNotes.insert(key);
    return true;
}

void CCalculate_Manager::OutputLoadSummary(CTreeItem* item)
{
    CLoadSummary summary(*this);
    summary.Output(item);
    summary.OutputOwnPeaksNote();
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

double CCalculate_Manager::ACElementArea(const RoomCalcContext& context, int areaType, double length,
                                         double widthOrHeight, double area)
{
    return SelectArea(areaType, length, widthOrHeight, area, context.Room ? context.Room->Area : 0.0);
}

double CCalculate_Manager::ACNetArea(const RoomCalcContext& context, double grossArea, double openingsArea)
{
    if (context.NetWallArea == 0)
        return grossArea;
    return openingsArea > grossArea ? 0.0 : grossArea - openingsArea;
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

namespace {
constexpr int kProjectKind = 0;
constexpr int kRoomKind = 3;
constexpr int kFolderKind = 30;

void ShowStructureMessage()
{
    if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
        progress->SetCalcMessage(QStringLiteral("正在生成处理结构"));
}

void SetGaugeMaximum(int rooms)
{
    if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
        progress->SetProgressMax(rooms);
}

// Whether the operating-scheme selection leaves the room out of the run.
bool OutsideScheme(const CBaseData& room)
{
    const CCalculateHostBase* host = CCalculateHostBase::GetCurrent();
    if (!host || !host->IsSchemeMode())
        return false;
    return !room.Node || !host->SchemeContainsId(room.Node->NodeId());
}

// The people of a room share its persons: a figure nothing else shows, said before any room is
// calculated, where the design type counts people.
void TellSharedPeople(const CCalculate_Room& room)
{
    if (room.People.empty() || (CElementManage::Exists() && !CElementManage::Current()
                                                                   .Info(room.People.front()->Kind)
                                                                   .UsedByDesignType(CurrentDesignType())))
        return;
    QStringList captions;
    for (const auto& people : room.People)
        captions << people->Caption;
    const QString text = room.Entry.Node ? CPeopleShare::Note(*room.Entry.Node) : CPeopleShare::Text(captions);
    if (!text.isEmpty())
        CCalculateHostBase::PostOutputLine(
            CCalculateHostBase::WarningCategory,
            QStringLiteral("[人员]%1[%2]").arg(room.Entry.Node ? room.Entry.Node->NodePath() : room.Entry.Caption, text));
}
} // namespace

std::vector<std::unique_ptr<CBaseData>> CCalculate_Manager::CollectAncestorEntries(CTreeItem* item, int& kind)
{
    kind = -1;
    bool found = false;
    std::vector<std::unique_ptr<CBaseData>> chain;
    // Disabled nodes are taken like enabled ones: the user chose this branch.
    for (CTreeItem* above = item; above; above = above->Parent()) {
        const int type = above->Type();
        if (type == kProjectKind)
            break;
        if (type == kFolderKind)
            continue;
        chain.insert(chain.begin(), std::make_unique<CBaseData>(*above));
        if (!found) {
            kind = type;
            found = true;
        }
    }
    return chain;
}

int CCalculate_Manager::BuildCalcStructure(CTreeItem* item)
{
    ShowStructureMessage();
    int rooms = 0;
    const int kind = PlaceItemAndAncestors(item, rooms);
    SetGaugeMaximum(rooms);
    ReportSharedPeople();
    return kind;
}

int CCalculate_Manager::PlaceItemAndAncestors(CTreeItem* item, int& roomCount)
{
    ClearCursor();
    int kind = -1;
    for (std::unique_ptr<CBaseData>& entry : CollectAncestorEntries(item, kind))
        AddNode(std::move(entry), roomCount);
    MarkBranchOnly(item);
    for (int i = 0; item && i < item->Count(); ++i)
        AddSubtree(item->Item(i), roomCount);
    return kind < 1 ? 0 : kind;
}

void CCalculate_Manager::MarkBranchOnly(const CTreeItem* item)
{
    if (m_currentRoom && item && item->Type() != kRoomKind)
        m_currentRoom->WholeRoom = false;
}

void CCalculate_Manager::BuildCalcStructureFrom(CTreeItem* item)
{
    ShowStructureMessage();
    int rooms = 0;
    AddSubtree(item, rooms);
    SetGaugeMaximum(rooms);
    ReportSharedPeople();
}

void CCalculate_Manager::ReportSharedPeople()
{
    for (const auto& building : m_buildings)
        for (const auto& storey : building->Storeys)
            for (const auto& room : storey->Rooms)
                TellSharedPeople(*room);
}

void CCalculate_Manager::AddSubtree(CTreeItem* item, int& roomCount)
{
    // A disabled element is left out together with everything under it.
    if (!item || !item->IsActive())
        return;
    if (item->Type() != kFolderKind)
        AddNode(std::make_unique<CBaseData>(*item), roomCount);
    for (int i = 0; i < item->Count(); ++i)
        AddSubtree(item->Item(i), roomCount);
}

void CCalculate_Manager::AddNode(std::unique_ptr<CBaseData> entry, int& roomCount)
{
    const int kind = entry->Kind;
    // A new level ends the place of openings below the previous one, so that no element lands in
    // a room, wall or roof of another branch.
    switch (kind) {
    case 1:
        m_buildings.push_back(std::make_unique<CCalculate_Building>(*entry));
        m_currentBuilding = m_buildings.back().get();
        m_currentStorey = nullptr;
        m_currentRoom = nullptr;
        m_currentRoof = nullptr;
        m_currentInsideWall = nullptr;
        m_currentOutsideWall = nullptr;
        return;
    case 2:
        if (!m_currentBuilding)
            return;
        m_currentBuilding->Storeys.push_back(std::make_unique<CCalculate_Storey>(*entry));
        m_currentStorey = m_currentBuilding->Storeys.back().get();
        m_currentRoom = nullptr;
        m_currentRoof = nullptr;
        m_currentInsideWall = nullptr;
        m_currentOutsideWall = nullptr;
        return;
    case 3:
        m_currentRoof = nullptr;
        m_currentInsideWall = nullptr;
        m_currentOutsideWall = nullptr;
        if (!m_currentStorey || OutsideScheme(*entry)) {
            m_currentRoom = nullptr;
            return;
        }
        m_currentStorey->Rooms.push_back(std::make_unique<CCalculate_Room>(*entry));
        m_currentRoom = m_currentStorey->Rooms.back().get();
        ++roomCount;
        return;
    default:
        break;
    }
    if (!m_currentRoom)
        return;
    CCalculate_Room& room = *m_currentRoom;
    switch (kind) {
    case 4:
    case 5:
        (kind == 4 ? room.People : room.Lighting).push_back(std::move(entry));
        return;
    case 9:
        room.OutsideWalls.push_back(std::make_unique<CCalculate_OutsideWall>(std::move(entry)));
        m_currentOutsideWall = room.OutsideWalls.back().get();
        return;
    case 10:
    case 11:
        if (m_currentOutsideWall)
            (kind == 10 ? m_currentOutsideWall->Windows : m_currentOutsideWall->Doors)
                .push_back(std::move(entry));
        return;
    case 13:
        room.InsideWalls.push_back(std::make_unique<CCalculate_InsideWall>(std::move(entry)));
        m_currentInsideWall = room.InsideWalls.back().get();
        return;
    case 14:
    case 15:
        if (m_currentInsideWall)
            (kind == 14 ? m_currentInsideWall->Windows : m_currentInsideWall->Doors)
                .push_back(std::move(entry));
        return;
    case 17:
        room.Roofs.push_back(std::make_unique<CCalculate_Roof>(std::move(entry)));
        m_currentRoof = room.Roofs.back().get();
        return;
    case 18:
        if (m_currentRoof)
            m_currentRoof->SkyWindows.push_back(std::move(entry));
        return;
    default:
        if (CCalculate_Room::ElementListIndex(kind) >= 0)
            room.Elements(kind).push_back(std::move(entry));
        return;
    }
}

namespace {
constexpr int kDetailedCooling = 3;
constexpr int kRoomNode = 3; // the node kind of a room; elements below it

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
    // The node's cooling and heating index areas, and those of the buildings summed for a project.
    double coolingSum = 0, heatingSum = 0;
    double nodeCooling = 0, nodeHeating = 0;
    bool incomplete = false;
    CIndexArea::Reset();
    m_gainCheck = CInternalGainCheck();
    m_winterGainNote.Clear();

    m_occupantCheck.Clear();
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
                    if (m_roomResultHook)
                        m_roomResultHook(*room);
                    // A storey, building or project sums its rooms; a room or element node is its own.
                    if (kind < kRoomNode)
                        AddRoomResultToTotal(total, room->Result, 0);
                    else
                        AddResultToTotal(total, room->Result, 0);
                }
                if (kind == 3)
                    if (const CRoom* element = ElementOf<CRoom>(room->Entry))
                        nodeCooling = nodeHeating = element->Area;
                room->Clear();
                if (room->Entry.Node)
                    room->Entry.Node->ReleaseElements(true, true);
            }
            if (kind == 2)
                if (CStorey* element = ElementOf<CStorey>(storey->Entry))
                    element->GetLoadIndexAreas(nodeCooling, nodeHeating, -1);
            storey->Clear();
        }
        if (kind == 1 || kind == 0) {
            if (CurrentDesignType() == kDetailedCooling) {
                RequirePool().AcquireResult(building->Result);
                CalculatePumpAndPipeLoad(*building);
                AddResultToTotal(total, building->Result, 0);
            }
            nodeCooling = nodeHeating = 0;
            if (CBuilding* element = ElementOf<CBuilding>(building->Entry))
                element->GetLoadIndexAreas(nodeCooling, nodeHeating, -1);
            coolingSum += nodeCooling;
            heatingSum += nodeHeating;
        }
        building->Clear();
    }
    if (kind == 0)
        CIndexArea::SetBuildingArea(coolingSum, heatingSum);
    else
        CIndexArea::SetBuildingArea(nodeCooling, nodeHeating);
    m_gainCheck.Report();
    m_winterGainNote.Report();
    if (incomplete)
        return -1;
    if (m_estimateEngine)
        m_estimateEngine->ReportZeroIndexes();
    m_occupantCheck.Report();
    return kind;
}

const CSeasonBounds& CCalculate_Manager::Seasons()
{
    if (!m_seasons)
        m_seasons = CSeasonBounds::Load();
    return *m_seasons;
}

void CCalculate_Manager::ReportRoomWarnings()
{
    m_gainCheck.Report();
    m_occupantCheck.Report();
    m_winterGainNote.Report();
}

bool CCalculate_Manager::CalculateRoomLoads(CCalculate_Room& room, const CElementDetailCallback& detail)
{
    constexpr int dailyCooling = 5;
    CRoomLoadEngineBase* engine = RoomEngine();
    const bool calculated = engine ? engine->CalculateRoomLoads(*this, room, detail) : RunRoomFrame(room, detail, nullptr);
    // Every output of the daily type reads the room's days as its plant meets them: here, whatever
    // road asked for the room.
    if (calculated && room.Result && CurrentDesignType() == dailyCooling)
        COperatingHourLoads::PlantDays(static_cast<CCalculate_Result_IsACLoadStepCalculation*>(room.Result), Seasons(),
                                       room.Entry.Node ? room.Entry.Node->NodeId() : -1);
    return calculated;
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

void CCalculate_Manager::CalculateSchemeRoom(CTreeItem* item, CCalculate_Room& target)
{
    m_storeySourceFlag = 0;
    // The rooms calculated before give their results back here.
    m_buildings.clear();
    int rooms = 0;
    PlaceItemAndAncestors(item, rooms);

    for (const auto& building : m_buildings) {
        m_currentBuilding = building.get();
        for (const auto& storey : building->Storeys) {
            EnterStorey(*storey);
            for (const auto& room : storey->Rooms) {
                if (room->Entry.Id != target.Entry.Id || room->Entry.Kind != target.Entry.Kind)
                    continue;
                m_currentRoom = room.get();
                ComputeElementArea(room->Entry);
                const bool calculated = CalculateRoomLoads(*room, CElementDetailCallback());
                if (calculated && !CCalMsgOutput::IsCurrentStopped()) {
                    target.Result = room->Result;
                    room->Result = nullptr;
                }
                if (room->Entry.Node)
                    room->Entry.Node->ReleaseElements(true, true);
                m_buildings.clear();
                ClearCursor();
                return;
            }
        }
    }
    m_buildings.clear();
    ClearCursor();
}

namespace {
// "building~storey~room~element", the room the element's nearest in the tree (folders skipped).
QString PathOf(const CCalculate_Building* building, const CCalculate_Storey* storey, const CElementBase& element)
{
    const auto* node = dynamic_cast<const CNodeData*>(element.Node);
    const CNodeData* room = node ? node->GetAncestorOfType(3) : nullptr;
    return QStringLiteral("%1~%2~%3~%4")
        .arg(building ? building->Entry.Caption : QString(), storey ? storey->Entry.Caption : QString(),
             room ? room->Caption() : QString(), element.Name);
}
} // namespace

bool CCalculate_Manager::GetAdjacentRoom(int kind, const CCalculate_Building* building,
                                         const CCalculate_Storey* storey, CElementBase* element,
                                         const CTreeItem* /*item*/, double& temperature)
{
    const int heated = CNeighbourRoom::HeatedRoomStatus(kind);
    if (heated < 0 || !element || element->Type() != kind)
        return false;
    const int ownRoomId = element->Node ? element->Node->ParentElementId() : -1;
    const auto path = [&] { return PathOf(building, storey, *element); };
    temperature = 0.0;
    if (m_adjacentRooms.HeatingStatus(*element, ownRoomId, path) != heated)
        return true;
    if (const CNeighbourRoom* room = m_adjacentRooms.Room(m_adjacentRooms.BeyondId(*element, ownRoomId))) {
        temperature = room->WinterHeatingTemperature;
        return true;
    }
    // Dropping the element would count the space beyond as heated at this room's temperature.
    const QString name = element->GetAttribute(QStringLiteral("AdjacentRoomName"));
    throw CInvalidValue(element->Node ? element->Node->NodePath() : path(), QStringLiteral("邻室"),
                        name.isEmpty() ? QStringLiteral("（未指定）") : name,
                        CAdjacentRoomCheck::MissingRoomText(
                            kind, m_adjacentRooms.WhyNoRoomBeyond(*element, ownRoomId)));
}

QString CCalculate_Manager::ElementPath(const CElementBase& element) const
{
    return PathOf(m_currentBuilding, m_currentStorey, element);
}

namespace {
constexpr int kErrorCategory = 1;
} // namespace

QString CCalculate_Manager::NodePath(const CBaseData& entry, bool withRoot)
{
    if (!entry.Node)
        return entry.Caption;
    if (withRoot)
        return entry.Node->GetFullPath(QStringLiteral("~"));
    QStringList captions;
    for (const CNodeData* node = entry.Node; node && node->Parent(); node = node->Parent())
        captions.prepend(node->Caption());
    return captions.join(QLatin1Char('~'));
}

CCalcLibraryBase& CCalculate_Manager::CalcLibrary() const
{
    return m_calcLibrary ? *m_calcLibrary : CDizedozevLibrary::Instance();
}

void CCalculate_Manager::ApplyDesignContext()
{
    if (m_designContextApplied || !CLIB_WeatherParameter::Exists())
        return;
    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    // An empty clarity is the library's 0, its ASHRAE clear sky; a NaN would be its default 0.75.
    const double clarity =
        CWeatherLocation::HasValue(weather.AtmosphereClarity) ? weather.AtmosphereClarity : 0.0;
    CalcLibrary().SetDesignContext(
        static_cast<float>(weather.Longitude), static_cast<float>(weather.TimeZone),
        static_cast<float>(weather.SummerTemperatueRange), static_cast<float>(clarity), weather.GroundGrade,
        static_cast<float>(weather.SummerBarometric), static_cast<float>(weather.WinterBarometric));
    m_designContextApplied = true;
}

double CCalculate_Manager::GetOutdoorWetBulb()
{
    using PtRhAll = CPsychrometricLibrary::PtRhAll;
    const PtRhAll ptRhAll = CPsychrometricLibrary::Function();
    if (!ptRhAll)
        throw Exception(CPsychrometricLibrary::MissingText());
    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    const std::array<float, 3> state = {
        static_cast<float>(weather.WinterBarometric),
        static_cast<float>(weather.WinterAirConditioningDesignDrybulbTemperature),
        static_cast<float>(weather.WinterAirConditioningDesignRelativeHumidity * 0.01)};
    // The same weather for every room of a run: its wet bulb is worked out once.
    static std::array<float, 3> lastState{};
    static PtRhAll lastFunction = nullptr;
    static double lastWetBulb = 0.0;
    if (ptRhAll == lastFunction && state == lastState)
        return lastWetBulb;
    float outputs[8] = {};
    ptRhAll(state[0], state[1], state[2], &outputs[0], &outputs[1], &outputs[2], &outputs[3], &outputs[4],
            &outputs[5], &outputs[6], &outputs[7]);
    lastState = state;
    lastFunction = ptRhAll;
    lastWetBulb = outputs[2];
    return lastWetBulb;
}

float CCalculate_Manager::FindAbsPeak24(const float* values)
{
    float peak = values[0];
    for (int hour = 1; hour < kHours; ++hour)
        if (std::fabs(values[hour]) > std::fabs(peak))
            peak = values[hour];
    return peak;
}

void CCalculate_Manager::ReportInvalidRoom(const CCalculate_Room& room, const CInvalidValue& refusal)
{
    ++m_invalidRoomCount;
    if (const QString path = CRunInputCheck::PathOf(room.Entry); !m_invalidRooms.contains(path))
        m_invalidRooms << path;
    ReportInvalidValue(refusal.Subject().isEmpty() ? refusal.WithSubject(CRunInputCheck::PathOf(room.Entry))
                                                   : refusal);
}

void CCalculate_Manager::ReportInvalidValue(const CInvalidValue& refusal)
{
    const QString text = refusal.Text();
    if (m_invalidTexts.contains(text))
        return;
    m_invalidTexts.insert(text);
    CCalculateHostBase::PostOutputLine(kErrorCategory, text);
}

bool CCalculate_Manager::RunRoomFrame(CCalculate_Room& room, const CElementDetailCallback& detail,
                                      const std::function<void(RoomCalcContext&)>& loads)
{
    if (CCalMsgOutput::IsCurrentStopped())
        return false;
    if (room.Result)
        return true;

    RoomCalcContext context;
    context.RoomPath = NodePath(room.Entry, false);
    context.DetailCallback = detail ? &detail : nullptr;

    // Library records and day schedules refuse what they hold only for the room being calculated.
    struct SRefusing
    {
        CCalculate_MaterialManager& Materials;
        SRefusing(CCalculate_MaterialManager& materials, bool refuse) : Materials(materials)
        {
            Materials.SetRefuseInvalid(refuse);
        }
        ~SRefusing() { Materials.SetRefuseInvalid(false); }
    } refusing(m_materialManager, m_checkInputs);
    try {
        if (CPsychrometricLibrary::NeededBy(CurrentDesignType()))
            context.OutdoorWetBulb = GetOutdoorWetBulb();
        if (!context.Prepare(*this, room))
            return true;
        if (m_checkInputs)
            m_inputCheck.CheckRoom(*this, room, CurrentDesignType());
        m_gainCheck.AddRoom(CurrentDesignType(), room, context);
        m_occupantCheck.AddRoom(CurrentDesignType(), context);
        if (loads)
            loads(context);
        KeepDesignedSides(room.Result, CurrentDesignType(), context.SummerCooling, context.WinterAC);
    } catch (const CInvalidValue& e) {
        ReportInvalidRoom(room, e);
        // A room not calculated keeps no record: a later section asking for it would take the
        // record's zeros for the room's loads.
        if (CCalResultBuffer* pool = CCalResultBuffer::GetCurrent())
            pool->ReleaseResult(room.Result);
        else
            FreeResultByType(room.Result);
        room.Result = nullptr;
        return false;
    } catch (const Exception& e) {
        CCalculateHostBase::PostMessage(
            QStringLiteral("计算发生异常\n%1\n错误信息:%2").arg(NodePath(room.Entry, true), e.Message()));
        if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
            progress->Stop();
        return false;
    } catch (const std::exception&) {
        CCalculateHostBase::PostMessage(QStringLiteral("计算发生异常\n%1").arg(context.RoomPath));
        if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
            progress->Stop();
        return false;
    }
    return true;
}

namespace {
// Project name, unit flag, the two pressures and the outdoor design states.
// daysText: after the name, the days a daily year's loads are of.
QString HeaderText(const QString& daysText)
{
    const CProjectData& project = CProjectData::Current();
    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    const QString name = project.ProjectName.isEmpty() ? QStringLiteral("QOR") : project.ProjectName;
    return name + daysText + QLatin1Char('\n') + QString::number(project.Unit == 0 ? 1 : 0) + QLatin1Char('\n') +
           QString::asprintf("%f 0.000000 20.000000 1.204000\n", weather.SummerBarometric) +
           QString::asprintf("%f 0.000000 20.000000 1.204000\n", weather.WinterBarometric) +
           QStringLiteral("W\n") +
           QString::asprintf("0 %f %f 0\n", weather.SummerAirConditioningDesignDrybulbTemperature,
                             weather.SummerAirConditioningDesignWetbulbTemperature) +
           QStringLiteral("W\n") +
           QString::asprintf("1 %f 0 %f\n", weather.WinterAirConditioningDesignDrybulbTemperature,
                             weather.WinterAirConditioningDesignRelativeHumidity * 0.01);
}

// The rooms of the project that name no air system, the first few by path.
QString RoomsWithoutSystemText(const QStringList& rooms)
{
    constexpr int kShown = 5;
    QString text = QStringLiteral("没有房间划分到回风系统或新风系统，以下房间不属于任何系统：");
    for (const QString& room : rooms.mid(0, kShown))
        text += QLatin1Char('\n') + room;
    if (rooms.size() > kShown)
        text += QStringLiteral("\n……共%1个房间").arg(rooms.size());
    return text + QStringLiteral("\n请在“回风系统”和“新风系统”中划分系统。");
}
} // namespace

bool CCalculate_Manager::ExportConditionAnalysisFile(const QString& path, QString* failure)
{
    const auto fail = [failure](const QString& why) {
        if (failure)
            *failure = why;
        return false;
    };
    CCalculate_System_Manage primarySystems(m_conditionLoadType);
    CCalculate_System_Manage outdoorSystems(m_conditionLoadType);
    // Listed after the systems, or the file's systems would sum below the building unexplained.
    CCalculate_System_Manage noSystem(m_conditionLoadType);
    bool hasRooms = false;
    QStringList withoutSystem;
    m_conditionDaysNote.clear();
    const bool daily = CurrentDesignType() == 5;

    for (const auto& building : m_buildings) {
        m_currentBuilding = building.get();
        for (const auto& storey : building->Storeys) {
            EnterStorey(*storey);
            for (const auto& room : storey->Rooms) {
                m_currentRoom = room.get();
                ComputeElementArea(room->Entry);
                const auto* element = dynamic_cast<const CRoom*>(room->Entry.GetElement());
                if (!element)
                    continue;
                const QString primaryName = element->PrimaryAirSystemName;
                const QString outdoorName = element->OutsideAirSystemName;
                const bool inNoSystem = primaryName.isEmpty() && outdoorName.isEmpty();
                if (inNoSystem)
                    withoutSystem << NodePath(room->Entry, false);
                // A failed room has been reported by the engine; without a progress reporter no
                // stop flag records it, so its answer counts as well.
                if (!CalculateRoomLoads(*room, CElementDetailCallback()))
                    return fail(QStringLiteral("房间%1计算失败，原因见信息栏。").arg(NodePath(room->Entry, false)));
                if (CCalMsgOutput::IsCurrentStopped())
                    return fail(QString());
                ComputeResultTotals(room->Result);
                primarySystems.AddRoom(primaryName, *room);
                outdoorSystems.AddRoom(outdoorName, *room);
                if (inNoSystem)
                    noSystem.AddRoom(CCalculate_System_Manage::NoSystemName(), *room);
                else
                    hasRooms = true;
            }
        }
    }
    if (!hasRooms)
        return fail(RoomsWithoutSystemText(withoutSystem));
    QString daysText;
    if (daily) {
        primarySystems.ChooseDailyDays(Seasons());
        outdoorSystems.ChooseDailyDays(Seasons());
        noSystem.ChooseDailyDays(Seasons());
        const QStringList days = primarySystems.DailyDayTexts(false) + outdoorSystems.DailyDayTexts(false) +
                                 noSystem.DailyDayTexts(false);
        daysText = QStringLiteral("（逐日计算，各系统取其房间合计负荷（含新风）最大的一天：%1）").arg(days.join(QStringLiteral("；")));
        m_conditionDaysNote =
            QStringLiteral("逐日计算的负荷取各系统房间合计负荷（含新风）最大的一天，各房间按其当天的时间表：\n") +
            (primarySystems.DailyDayTexts(true) + outdoorSystems.DailyDayTexts(true) + noSystem.DailyDayTexts(true))
                .join(QLatin1Char('\n'));
    }

    // Written aside and moved into place on commit: a failure leaves no partial file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(CFileWriteError::Message(path, file));
    CCalculate_System_Manage::WriteFileText(file, HeaderText(daysText));
    primarySystems.WriteConditionBlocks(file);
    outdoorSystems.WriteConditionBlocks(file);
    noSystem.WriteConditionBlocks(file);
    CCalculate_System_Manage::WriteFileText(file, QStringLiteral("EndSys"));
    QString reason;
    return CFileCommit::Commit(file, reason) || fail(CFileWriteError::Message(path, reason));
}
