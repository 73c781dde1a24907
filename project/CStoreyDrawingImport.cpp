/*
 * Writes the rooms and walls traced on a storey's CAD drawing into the project tree: a polygon
 * without a room ID becomes a new room, the others update the room they name, and chosen rooms are
 * deleted. Confirm works out per polygon what would change and asks the user; Run applies the
 * confirmed edits inside one CTreeEdit; Report and Finish then tell what was done. The steps
 * within Run give up by throwing SAborted, which Run turns into false while a snapshot puts the
 * polygons' IDs and names back. Inside walls are collected as they are written and tied to the
 * rooms beyond after the last polygon.
 */
#include "project/CStoreyDrawingImport.h"

#include "cad/model/CADStoreyInfo.h"
#include "cad/model/CCADAreaInfo.h"
#include "cad/model/CCADWallInfo.h"
#include "model/CAdjacentRoomLink.h"
#include "model/CGapWall.h"
#include "model/CGlassCurtainWall.h"
#include "model/CInsideWall.h"
#include "model/CNeighbourLinks.h"
#include "model/CNeighbourRoom.h"
#include "model/CNodeData.h"
#include "model/CNodeDeletion.h"
#include "model/COutsideWall.h"
#include "model/CRoom.h"
#include "model/CRoomNodeCheck.h"
#include "model/CRoomSchemesBase.h"
#include "model/CRoomSystems.h"
#include "model/CStackMending.h"
#include "model/CTreeEdit.h"
#include "model/CUseLoadChanges.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <QHash>
#include <QSet>
#include <optional>

#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {
constexpr int kRoomType = 3;
// The heating option of an inside wall beyond which no room of the project lies.
constexpr int kNoRoomBeyond = 2; // "无外门窗的非采暖房间"
constexpr int kPeopleType = 4;
constexpr int kLightingType = 5;
const QString kIndent = QStringLiteral("        ");
// A deleted room's elements named in the report, the first few.
constexpr qsizetype kNamedElements = 8;
// Lengths and areas are stored to two decimals: nearer than this they are the same.
constexpr double kSameSize = 0.005;

// Inclusive tolerance for comparing drawing values with stored ones: 3.004 and 3.00 count as the
// same, 3.01 and 3.00 do not.
bool Same(double a, double b)
{
    return std::fabs(a - b) <= kSameSize;
}

// A wall the run can write: a known kind and a direction within 0..359 degrees.
bool IsUsable(const CCADWallInfo& wall)
{
    // 360 is refused here although DirectionOfAngle would wrap it to north; UsableWalls reports
    // such a wall as skipped.
    return CCADWallInfo::ElementTypeOfKind(wall.kind) >= 0 && wall.orientation >= 0 &&
           wall.orientation <= 359;
}

// What the import writes into the polygons, to be given back when it does not go through.
class CPolygonSnapshot
{
public:
    // Records rooms in polygon order and the walls of all polygons in one flat list. Nothing ties
    // an entry to its polygon but its position, so until the snapshot is destroyed no polygon or
    // wall may be added, removed or reordered.
    explicit CPolygonSnapshot(const std::vector<CCADAreaInfo*>& polygons) : m_polygons(polygons)
    {
        for (CCADAreaInfo* polygon : polygons) {
            m_rooms.push_back({polygon->roomElementId, -1, polygon->name});
            for (int i = 0; i < polygon->walls.Count(); ++i) {
                const CCADWallInfo* wall = polygon->walls.Get(i);
                m_walls.push_back({wall->id, wall->nodeId, wall->name});
            }
        }
    }
    // Walks polygons and walls in the constructor's order with two running indices. It runs on
    // each way out of Run that did not reach Keep, so an import given up leaves no IDs of rolled
    // back rooms in the drawing.
    ~CPolygonSnapshot()
    {
        if (m_kept)
            return;
        size_t room = 0;
        size_t wall = 0;
        for (CCADAreaInfo* polygon : m_polygons) {
            polygon->roomElementId = m_rooms[room].Id;
            polygon->name = m_rooms[room++].Name;
            for (int i = 0; i < polygon->walls.Count(); ++i) {
                CCADWallInfo* info = polygon->walls.Get(i);
                info->id = m_walls[wall].Id;
                info->nodeId = m_walls[wall].NodeId;
                info->name = m_walls[wall++].Name;
            }
        }
    }
    CPolygonSnapshot(const CPolygonSnapshot&) = delete;
    CPolygonSnapshot& operator=(const CPolygonSnapshot&) = delete;
    void Keep() { m_kept = true; }

private:
    struct SIds
    {
        int Id;
        int NodeId;
        QString Name;
    };
    // A reference, not a copy: the caller's vector has to outlive the snapshot.
    const std::vector<CCADAreaInfo*>& m_polygons;
    std::vector<SIds> m_rooms;
    std::vector<SIds> m_walls;
    bool m_kept = false;
};
} // namespace

int CStoreyDrawingImport::DirectionOfAngle(int angle)
{
    // Sectors of 45 degrees clockwise from north: north, north-east, east, ... north-west.
    static constexpr std::array<int, 8> directions = {5, 6, 7, 8, 1, 2, 3, 4};
    // The double remainder brings negative and large angles into 0..359 before the division. 100
    // gives 100 / 45 = 2, hence 7 (east); -10 becomes 350, index 7, hence 4 (north-west). A sector
    // starts at its compass point and is not centred on it, so 44 is still north.
    return directions[static_cast<size_t>(((angle % 360 + 360) % 360) / 45)];
}

double CStoreyDrawingImport::DeviationOfAngle(int angle)
{
    // The degrees past the start of the sector DirectionOfAngle chose, 0 to 44: for 100 it is 10,
    // so direction 7 with deviation 10 stands for 100 degrees again. Both methods must normalise
    // the angle in the same way.
    return ((angle % 360 + 360) % 360) % 45;
}

QStringList CStoreyDrawingImport::UntracedRooms(CNodeData& storey, const CADStoreyInfo* stored)
{
    // Without a stored drawing the set stays empty, and each room met in the storey counts as
    // untraced.
    QSet<int> traced;
    for (auto* node = stored ? stored->rooms.NodeAt(0) : nullptr; node; node = node->next)
        traced.insert(node->item->roomElementId);
    QStringList untraced;
    storey.Traverse([&](CNodeData* node) {
        if (node->Type() == kRoomType && !traced.contains(node->GetElementId()))
            untraced << node->Caption();
        return false;
    });
    return untraced;
}

CStoreyDrawingImport::CStoreyDrawingImport(CNodeData& storey) : m_storey(storey)
{
}

void CStoreyDrawingImport::TakeProjectNames(CCADAreaInfo& polygon, CNodeData& storey)
{
    // A polygon not yet tied to a room, or whose room is gone from the storey, keeps its own
    // names; so does a wall for which FindWallNode finds no node.
    CNodeData* room = polygon.roomElementId < 0 ? nullptr : storey.FindNode(kRoomType, polygon.roomElementId);
    if (!room)
        return;
    polygon.name = room->Caption();
    for (int i = 0; i < polygon.walls.Count(); ++i)
        if (CNodeData* node = FindWallNode(*polygon.walls.Get(i), *room))
            polygon.walls.Get(i)->name = node->Caption();
}

bool CStoreyDrawingImport::Confirm(const QList<int>& roomsToDelete, const std::vector<CCADAreaInfo*>& polygons,
                                   const std::vector<const CCADAreaInfo*>& opened)
{
    // Dropping the former answer first means that a declined or repeated question can't leave old
    // edits for Run to apply.
    m_confirmed = false;
    m_edits.clear();
    // The polygons as they were when the drawing was opened, by room ID. Differences uses them to
    // tell what was changed in the drawing from what was changed in the project meanwhile.
    QHash<int, const CCADAreaInfo*> openedById;
    for (const CCADAreaInfo* polygon : opened)
        if (polygon && polygon->roomElementId >= 0)
            openedById.insert(polygon->roomElementId, polygon);
    QStringList changes;
    for (CCADAreaInfo* polygon : polygons) {
        CNodeData* room =
            polygon->roomElementId == -1 ? nullptr : m_storey.FindNode(kRoomType, polygon->roomElementId);
        // New polygons need no consent, as they overwrite nothing, and a room about to be deleted
        // is not worth asking about.
        if (!room || roomsToDelete.contains(polygon->roomElementId))
            continue;
        QStringList what;
        const SEdits edits = Differences(*polygon, *room, openedById.value(polygon->roomElementId, nullptr), what);
        if (what.isEmpty())
            continue;
        // Keyed by the polygon's address, so Run has to be given the same polygon objects. A room
        // that gets no entry here is not written to by UpdateRoom.
        m_edits.insert(polygon, edits);
        changes << QStringLiteral("%1：%2").arg(room->Caption(), what.join(QStringLiteral("、")));
    }
    // With nothing to overwrite the user isn't asked, and the import counts as confirmed.
    m_confirmed = changes.isEmpty() || AskApply(changes);
    return m_confirmed;
}

bool CStoreyDrawingImport::Run(const QString& storeyName, const QList<int>& roomsToDelete,
                               const std::vector<CCADAreaInfo*>& polygons)
{
    m_addedRooms.clear();
    m_skipped.clear();
    m_unlinked.clear();
    m_orphaned.clear();
    m_deleted.clear();
    m_insideWalls.clear();
    m_useLoads = CUseLoadChanges();
    // A caller that skipped Confirm is asked about here, with no opened polygons to compare with:
    // any difference from the project then counts as a change.
    if (!m_confirmed && !Confirm(roomsToDelete, polygons))
        return false;
    // The confirmation serves one run. Clearing it and moving the edits out before the work starts
    // makes a later Run ask afresh, even when this one gives up.
    m_confirmed = false;
    const QHash<const CCADAreaInfo*, SEdits> edits = std::exchange(m_edits, {});
    // Declared outside the try block, so that it is still alive in the catch branch and restores
    // the polygons when Run returns false.
    CPolygonSnapshot snapshot(polygons);
    // Inside walls name the room beyond by its polygon's name as traced, before any rename.
    QHash<QString, const CCADAreaInfo*> traced;
    // When two polygons carry the same name the first one keeps it, and inside walls naming that
    // room lead to the first.
    for (const CCADAreaInfo* polygon : polygons)
        if (!traced.contains(polygon->name))
            traced.insert(polygon->name, polygon);
    // Taken before anything is written, so that HoldRooms can tell a refusal this import causes
    // from one the room had already.
    const QHash<int, QString> refusedBefore = RoomRefusals(polygons);
    try {
        const QList<CNodeData*> deleted = RoomsToDelete(roomsToDelete);
        // What the rooms hold is read now, since Report needs it after the deletion has taken
        // their nodes and records.
        for (CNodeData* room : deleted)
            m_deleted << SDeleted{room->Caption(), WhatGoes(*room), CRoomSchemesBase::SchemesOf(room->NodeId()),
                                  CRoomSystems::Of(*room).Named()};
        // Outlives the edit, which may take its run back.
        CNodeDeletion deletion(deleted);
        CTreeEdit edit;
        RenameStorey(storeyName);
        // Held in an optional so that it can be ended before the stack mending asks its questions,
        // ahead of the end of the block.
        std::optional<CProgressScope> progress(std::in_place, static_cast<int>(polygons.size()),
                                               QStringLiteral("正在添加房间..."));
        CNodeData* root = &m_storey;
        while (root->Parent())
            root = root->Parent();
        // Deleting comes before adding so that the names become free: a room traced again under a
        // deleted room's name could otherwise be refused that name in GiveName, and Report would
        // not recognise it as the successor.
        if (!deletion.Run())
            throw SAborted();
        for (CCADAreaInfo* polygon : polygons) {
            progress->Step();
            // -1 marks a polygon no room has been made for. Other IDs are looked up, and a missing
            // room is reported as skipped without stopping the import.
            if (polygon->roomElementId == -1) {
                AddRoom(*polygon);
                continue;
            }
            CNodeData* room = m_storey.FindNode(kRoomType, polygon->roomElementId);
            if (!room) {
                m_skipped << QStringLiteral("房间“%1”(ID %2)在本楼层中已不存在").arg(polygon->name).arg(polygon->roomElementId);
                continue;
            }
            // An entry exists just where Confirm found a difference and the user agreed to it.
            if (edits.contains(polygon))
                UpdateRoom(*polygon, *room, edits.value(polygon));
            // What the drawing did not change of the room it names as the project does.
            TakeProjectNames(*polygon, m_storey);
        }
        // Has to wait for the whole loop: a wall of the first polygon may name a room that the
        // last one adds, and that polygon has no room ID until AddRoom has run.
        LinkAdjacentRooms(traced);
        HoldRooms(polygons, refusedBefore);
        // A room traced again under its name is the room the slabs and schemes named.
        if (!CNeighbourLinks::FindPlaced(*root, m_storey))
            throw SAborted();
        if (!deletion.TakePlaces(m_storey))
            throw SAborted();
        // The rooms traced stand over and under the storeys around, which may now cover or bear
        // theirs, or be covered by them: their roofs and 地面 are asked about.
        progress.reset();
        if (!CStackMending(*root, {&m_storey}).AskAndMend())
            throw SAborted();
        // Each failure above throws before this point, so the tree edit ends uncommitted and its
        // changes are taken back together.
        edit.Commit();
        m_orphaned = deletion.Orphaned();
    } catch (const SAborted&) {
        // The edit was taken back, so Report must not list rooms as added or deleted, nor loads as
        // changed.
        m_addedRooms.clear();
        m_deleted.clear();
        m_useLoads = CUseLoadChanges();
        return false;
    }
    // From here the IDs and names in the polygons match committed rooms and walls, so they are to
    // stay.
    snapshot.Keep();
    return true;
}

QHash<int, QString> CStoreyDrawingImport::RoomRefusals(const std::vector<CCADAreaInfo*>& polygons)
{
    // One entry for each polygon tied to a room that exists now, also when nothing is refused.
    // Polygons still to be added have none, and HoldRooms reads an empty text for them.
    QHash<int, QString> refusals;
    for (const CCADAreaInfo* polygon : polygons)
        if (CNodeData* room = polygon->roomElementId < 0 ? nullptr : m_storey.FindNode(kRoomType, polygon->roomElementId))
            refusals.insert(polygon->roomElementId, CRoomNodeCheck::MessageOf(CRoomNodeCheck::Refusal(*room)));
    return refusals;
}

void CStoreyDrawingImport::HoldRooms(const std::vector<CCADAreaInfo*>& polygons, const QHash<int, QString>& before)
{
    for (const CCADAreaInfo* polygon : polygons) {
        CNodeData* room = polygon->roomElementId < 0 ? nullptr : m_storey.FindNode(kRoomType, polygon->roomElementId);
        if (!room)
            continue;
        // A refusal that stood before with the same message is let pass, so a room already
        // incomplete doesn't block the import. A new or different one stops it; for a room just
        // added, whose earlier text is empty, that is any refusal with a message.
        if (const auto refusal = CRoomNodeCheck::Refusal(*room);
            refusal && refusal->Message() != before.value(polygon->roomElementId)) {
            CTool::Current().ShowMessage(QStringLiteral("%1，图纸未导入。").arg(refusal->Text()));
            throw SAborted();
        }
    }
}

QString CStoreyDrawingImport::Report() const
{
    QStringList added;
    QStringList again;
    QStringList deleted;
    // A room whose name is also among the deleted ones is left out here, as it is listed below as
    // traced again.
    for (const QString& name : m_addedRooms)
        if (std::none_of(m_deleted.cbegin(), m_deleted.cend(), [&name](const SDeleted& gone) { return gone.Name == name; }))
            added << name;
    for (const SDeleted& gone : m_deleted) {
        // The successor is matched by name. This works because AddRoom records the name the tree
        // accepted, not the one that was drawn.
        CNodeData* successor = m_addedRooms.contains(gone.Name) ? m_storey.FindNodeByCaption(kRoomType, gone.Name) : nullptr;
        const QStringList kept = successor ? CRoomSchemesBase::SchemesOf(successor->NodeId()) : QStringList();
        const QStringList keptSystems = successor ? CRoomSystems::Of(*successor).Named() : QStringList();
        QStringList went{gone.WhatWent};
        QStringList schemes;
        // What the new room has taken over is told apart from what was lost: a system or scheme
        // that names the successor as well goes to the kept places, the rest to the list of what
        // went with the old room.
        for (const QString& system : gone.Systems)
            (keptSystems.contains(system) ? schemes : went) << system;
        for (const QString& scheme : gone.Schemes)
            (kept.contains(scheme) ? schemes : went) << QStringLiteral("运行方案“%1”").arg(scheme);
        // WhatWent is empty for a room with neither a use nor elements; left in, it would put a
        // stray separator into the joined text.
        went.removeAll(QString());
        if (!successor) {
            deleted << (went.isEmpty() ? gone.Name : QStringLiteral("%1：%2").arg(gone.Name, went.join(QStringLiteral("、"))));
            continue;
        }
        QString line = went.isEmpty() ? QStringLiteral("%1：原房间已删除，新房间取默认值").arg(gone.Name)
                                      : QStringLiteral("%1：原房间及其%2已删除，新房间取默认值")
                                            .arg(gone.Name, went.join(QStringLiteral("、")));
        if (!schemes.isEmpty())
            line += QStringLiteral("；%1中的位置由新房间接替").arg(schemes.join(QStringLiteral("、")));
        again << line;
    }
    QString report;
    // A heading is written just when it has lines, so an import that changed nothing gives an
    // empty report, and Finish then shows no box for it.
    const auto section = [&report](const QString& heading, const QStringList& lines) {
        if (lines.isEmpty())
            return;
        report += heading;
        for (const QString& line : lines)
            report += kIndent + line + QLatin1Char('\n');
    };
    section(QStringLiteral("增加的房间有:\n"), added);
    section(QStringLiteral("重新描出的房间有:\n"), again);
    section(QStringLiteral("删除的房间有:\n"), deleted);
    if (const QString added = m_useLoads.AddedCounts(); !added.isEmpty())
        section(QStringLiteral("按房间用途添加的负荷有:\n"), {added});
    section(QStringLiteral("随房间面积更新的负荷有:\n"), m_useLoads.Resized());
    if (!m_useLoads.Lines().isEmpty())
        report += CUseLoadChanges::ListedNote(m_useLoads.Lines()).mid(1) + QLatin1Char('\n');
    return report;
}

void CStoreyDrawingImport::Finish()
{
    if (const QString report = Report(); !report.isEmpty())
        CTool::Current().ShowMessageBox(QStringLiteral("修改记录"), report, 6, 2);
    if (!m_skipped.isEmpty())
        CTool::Current().ShowMessageBox(QStringLiteral("提示"),
                                        QStringLiteral("下列房间或墙未导入:\n") + kIndent +
                                            m_skipped.join(QLatin1Char('\n') + kIndent),
                                        6, 0);
    if (!m_orphaned.isEmpty())
        CTool::Current().ShowMessageBox(QStringLiteral("提示"), CNeighbourLinks::DeletionNotice(m_orphaned), 6, 0);
    if (!m_unlinked.isEmpty())
        CTool::Current().ShowMessageBox(
            QStringLiteral("提示"),
            QStringLiteral("下列内墙之外没有本工程的房间（如中庭、天井），请在其页面选择邻室或设置邻室状况:\n") +
                kIndent + m_unlinked.join(QLatin1Char('\n') + kIndent),
            6, 0);
    m_storey.ReleaseElements(true, false);
    // The tree is rebuilt last, after the messages; a storey without a tree item has no display to
    // refresh.
    if (CTreeItem* item = m_storey.TreeItem())
        m_storey.BuildTreeItems(item, nullptr, true);
}

void CStoreyDrawingImport::RenameStorey(const QString& name)
{
    // An unchanged name isn't handed to RenameNode at all. A refused one is reported but doesn't
    // abort: the import goes on and the storey keeps its former name.
    if (name == m_storey.Caption() || m_storey.RenameNode(name))
        return;
    CTool::Current().ShowMessageBox(QStringLiteral("楼层更名失败"),
                                    QStringLiteral("请重新输入\n命名限制:1,不能含有~和@字符 2，在12个汉字长度内 "
                                                   "3，不可重名 4，不能为空"),
                                    6, 0);
}

QList<CNodeData*> CStoreyDrawingImport::RoomsToDelete(const QList<int>& roomIds)
{
    QList<CNodeData*> rooms;
    for (int id : roomIds) {
        // An ID that no longer exists is noted for Finish, and the remaining rooms are still
        // deleted.
        if (CNodeData* room = m_storey.FindNode(kRoomType, id))
            rooms << room;
        else
            m_skipped << QStringLiteral("要删除的房间(ID %1)在本楼层中已不存在").arg(id);
    }
    return rooms;
}

QString CStoreyDrawingImport::WhatGoes(CNodeData& room)
{
    // Has to be called while the room still exists. The result joins the use and the elements
    // below the room, and is empty when it has neither.
    QStringList parts;
    if (const auto* element = dynamic_cast<const CRoom*>(room.LoadElement())) {
        const QString use = TDM_Project::Current().QueryString(
            CSQLStatement("select Name from RoomOccupation where ID = ?", {element->RoomUse}));
        if (!use.isEmpty())
            parts << QStringLiteral("用途“%1”").arg(use);
    }
    QList<CNodeData*> below;
    room.CollectDescendants(below);
    if (!below.isEmpty()) {
        QStringList captions;
        for (const CNodeData* node : std::as_const(below).mid(0, kNamedElements))
            captions << node->Caption();
        // The count given is the full one while the names stop at the limit: for ten elements the
        // text says 10, names eight, and marks the eighth with the sign for "and others".
        if (below.size() > kNamedElements)
            captions.last() += QStringLiteral("等");
        parts << QStringLiteral("%1个元素（%2）").arg(below.size()).arg(captions.join(QStringLiteral("、")));
    }
    return parts.join(QStringLiteral("、"));
}

void CStoreyDrawingImport::AddRoom(CCADAreaInfo& polygon)
{
    CNodeData* node = m_storey.CreateChild(kRoomType, QString(), nullptr, 0);
    if (!node)
        throw SAborted();
    // Writes the accepted name back into the polygon, so the line after it records what the room
    // is really called.
    GiveName(*node, polygon.name);
    m_addedRooms << polygon.name;
    auto& room = static_cast<CRoom&>(EditElement(*node));
    room.Area = polygon.area;
    room.IsLWInputArea = 1;
    if (room.UpdateRecord() != 1)
        throw SAborted();
    // Set as soon as the record is stored, because LinkAdjacentRooms and HoldRooms find the new
    // room through it. If the run fails later, the snapshot sets it back to -1.
    polygon.roomElementId = node->GetElementId();
    // As a room placed in the tree: its people and lighting take the room's use and, the area
    // being set, the lighting power of that area; the further loads its use sizes come with them.
    if (!node->CreateChild(kPeopleType, QStringLiteral("人员"), nullptr, 0) ||
        !node->CreateChild(kLightingType, QStringLiteral("照明"), nullptr, 0) || !room.AddUseLoads(&m_useLoads))
        throw SAborted();
    // The room has just been made, so each usable wall gets a new node whatever IDs it carried
    // before; ApplyWallInfo then replaces those IDs.
    for (CCADWallInfo* wall : UsableWalls(polygon)) {
        CNodeData* wallNode = CreateWallNode(*wall, *node);
        ApplyWallInfo(*wallNode, *wall);
    }
}

void CStoreyDrawingImport::UpdateRoom(CCADAreaInfo& polygon, CNodeData& room, SEdits edits)
{
    // Name and shape are applied independently: a polygon that was just renamed leaves the area,
    // loads and walls of its room alone.
    if (edits.Name)
        GiveName(room, polygon.name);
    if (!edits.Shape)
        return;
    // The room follows its polygon: the area too, or its loads would stay those of the old outline.
    auto& element = static_cast<CRoom&>(EditElement(room));
    // Must be read before Area is overwritten: FollowArea needs the former floor to find which
    // loads belonged to the old outline.
    const CRoom::SFloor former = element.Floor();
    element.Area = polygon.area;
    element.IsLWInputArea = 1;
    if (element.UpdateRecord() != 1)
        throw SAborted();
    // The lamps and diners its use gave the old outline follow the new one.
    for (int i = 0; i < room.ChildCount(); ++i)
        room.Child(i)->KeepElementsForUndo(true);
    if (!element.FollowArea(former, &m_useLoads))
        throw SAborted();

    // Every wall the polygon still holds is kept, also one skipped here for its direction.
    std::vector<CCADWallInfo*> walls;
    for (int i = 0; i < polygon.walls.Count(); ++i) {
        CCADWallInfo* wall = polygon.walls.Get(i);
        // A wall without a matching node is cut loose from its old IDs. An outside wall redrawn as
        // an inside wall thus no longer protects the old element, which goes as stale, and gets a
        // node of its own below.
        if (!FindWallNode(*wall, room)) {
            wall->id = -1;
            wall->nodeId = -1;
        }
        walls.push_back(wall);
    }
    // Old walls go before new ones are made, so that a redrawn wall can take up the name of the
    // one it replaces. The list includes unusable walls on purpose: their elements stay in the
    // project unchanged.
    DeleteStaleWalls(room, walls);
    for (CCADWallInfo* wall : UsableWalls(polygon)) {
        CNodeData* node = FindWallNode(*wall, room);
        if (!node)
            node = CreateWallNode(*wall, room);
        ApplyWallInfo(*node, *wall);
    }
}

bool CStoreyDrawingImport::AskApply(const QStringList& changes)
{
    // An answer of 6 is the consent; with any other Confirm returns false and Run writes nothing.
    return CTool::Current().AskBeforeLoss(
               QStringLiteral("注意"),
               QStringLiteral("工程中已存在的房间在CAD图纸上进行了修改，是否将这些修改应用于房间?\n"
                              "将按图纸改写:\n") +
                   kIndent + changes.join(QLatin1Char('\n') + kIndent),
               2) == 6;
}

namespace {
// Compares the three values that Face writes, converted in the same way, so the two have to be
// changed together. An orientation of 100 matches direction 7 with deviation 10.
template <typename Wall> bool FacesAs(const Wall& element, const CCADWallInfo& wall)
{
    return element.Direction == CStoreyDrawingImport::DirectionOfAngle(wall.orientation) &&
           Same(element.Direction_Angle, CStoreyDrawingImport::DeviationOfAngle(wall.orientation)) &&
           Same(element.Height, wall.height);
}

// Whether the polygon's outline and walls are as they were: the names of the rooms beyond, which
// follow those of other polygons, left aside.
bool SameShape(const CCADAreaInfo& was, const CCADAreaInfo& is)
{
    const std::vector<CCADPoint> before = was.Corners();
    const std::vector<CCADPoint> after = is.Corners();
    // Values are compared exactly, without the tolerance of Same, as both sides are drawing data
    // and not figures rounded for storage. Corners and walls are paired by position, so a changed
    // order counts as a changed shape.
    if (was.area != is.area || before.size() != after.size() || was.walls.Count() != is.walls.Count())
        return false;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i].x != after[i].x || before[i].y != after[i].y)
            return false;
    for (auto *x = was.walls.NodeAt(0), *y = is.walls.NodeAt(0); x && y; x = x->next, y = y->next) {
        const CCADWallInfo& a = *x->item;
        const CCADWallInfo& b = *y->item;
        if (a.id != b.id || a.nodeId != b.nodeId || a.kind != b.kind || a.name != b.name || a.length != b.length ||
            a.height != b.height || a.area != b.area || a.orientation != b.orientation)
            return false;
    }
    return true;
}

// Whether writing the wall into its element (ApplyWallInfo) would change it.
bool WallDiffers(CNodeData& node, const CCADWallInfo& wall)
{
    // An element that can't be loaded counts as different, so the user is asked before the wall is
    // touched. A field that ApplyWallInfo writes but this function doesn't compare would be
    // overwritten without being listed.
    const CElementBase* element = node.LoadElement();
    if (!element || node.Caption() != wall.name)
        return true;
    const auto& envelope = static_cast<const CEnvelopeElement&>(*element);
    if (!Same(envelope.Length, wall.length) || !Same(envelope.Area, wall.area))
        return true;
    switch (wall.kind) {
    case CCADWallInfo::OutsideWall:
        return !FacesAs(static_cast<const COutsideWall&>(*element), wall);
    case CCADWallInfo::InsideWall:
        return !Same(static_cast<const CInsideWall&>(*element).Height, wall.height);
    case CCADWallInfo::GlassCurtainWall:
        return !FacesAs(static_cast<const CGlassCurtainWall&>(*element), wall);
    case CCADWallInfo::GapWall:
        return !Same(static_cast<const CGapWall&>(*element).Height, wall.height);
    default:
        return false;
    }
}
} // namespace

CStoreyDrawingImport::SEdits CStoreyDrawingImport::Differences(CCADAreaInfo& polygon, CNodeData& room,
                                                               const CCADAreaInfo* opened, QStringList& what)
{
    SEdits edits;
    what.clear();
    // With an opened polygon, a name the drawing did not change is no rename: if the room was
    // renamed in the project meanwhile, the project's name wins and TakeProjectNames carries it
    // into the polygon. Without one, any difference from the caption counts.
    if ((!opened || opened->name != polygon.name) && room.Caption() != polygon.name) {
        edits.Name = true;
        what << QStringLiteral("名称改为“%1”").arg(polygon.name);
    }
    const qsizetype named = what.size();
    // An outline left as it was opened writes nothing, even where the room's area or walls have
    // since been changed in the project; those changes are kept.
    if (opened && SameShape(*opened, polygon))
        return edits;
    const auto* element = dynamic_cast<const CRoom*>(room.LoadElement());
    if (!element || !Same(element->FloorArea(), polygon.area))
        what << QStringLiteral("面积");
    // The walls UpdateRoom keeps are those still found in the room; the others go as stale.
    bool wallsDiffer = false;
    std::vector<CCADWallInfo*> found;
    for (int i = 0; i < polygon.walls.Count(); ++i) {
        CCADWallInfo* wall = polygon.walls.Get(i);
        CNodeData* node = FindWallNode(*wall, room);
        if (node)
            found.push_back(wall);
        // IsUsable is asked directly, not through UsableWalls, which would enter the wall in the
        // skipped list before anything is imported. An unusable wall causes no change but still
        // counts as found, so it isn't announced as deleted.
        if (IsUsable(*wall))
            wallsDiffer = wallsDiffer || !node || WallDiffers(*node, *wall);
    }
    if (wallsDiffer)
        what << QStringLiteral("墙体");
    for (const CNodeData* stale : StaleWalls(room, found))
        what << QStringLiteral("删除“%1”(连同其上的门窗)").arg(stale->Caption());
    // The name, if it was listed, is already counted in named; any entry beyond it means the
    // outline or walls have to be written.
    edits.Shape = what.size() > named;
    return edits;
}

std::vector<CCADWallInfo*> CStoreyDrawingImport::UsableWalls(CCADAreaInfo& polygon)
{
    // Besides choosing the walls this records each refused one for Finish, so calling it twice for
    // a polygon in one run would list them twice. The kind is judged before the direction, and a
    // wall wrong in both is reported for its kind.
    std::vector<CCADWallInfo*> usable;
    for (int i = 0; i < polygon.walls.Count(); ++i) {
        CCADWallInfo* wall = polygon.walls.Get(i);
        if (IsUsable(*wall))
            usable.push_back(wall);
        else if (CCADWallInfo::ElementTypeOfKind(wall->kind) < 0)
            m_skipped << QStringLiteral("房间“%1”的墙“%2”：墙类型%3未知").arg(polygon.name, wall->name).arg(wall->kind);
        else
            m_skipped << QStringLiteral("房间“%1”的墙“%2”：朝向%3度不在0~359度之间")
                             .arg(polygon.name, wall->name)
                             .arg(wall->orientation);
    }
    return usable;
}

CNodeData* CStoreyDrawingImport::CreateWallNode(const CCADWallInfo& wall, CNodeData& room)
{
    // Created with an empty caption; the name drawn is given by ApplyWallInfo, which has to
    // follow.
    CNodeData* node = room.CreateChild(CCADWallInfo::ElementTypeOfKind(wall.kind), QString(), nullptr, 0);
    if (!node)
        throw SAborted();
    return node;
}

CNodeData* CStoreyDrawingImport::FindWallNode(const CCADWallInfo& wall, CNodeData& room)
{
    const int type = CCADWallInfo::ElementTypeOfKind(wall.kind);
    if (type < 0 || wall.nodeId < 0)
        return nullptr;
    // Kind, parent and both IDs must agree. A node ID alone could lead to a wall of another room
    // or to another element, which would then be overwritten with this wall's sizes.
    CNodeData* node = room.FindNodeById(wall.nodeId);
    // A wall whose kind changed in the drawing is a new wall; the old one goes as stale.
    return node && node->Type() == type && node->Parent() == &room && node->GetElementId() == wall.id ? node
                                                                                                     : nullptr;
}

namespace {
// The orientation and height of a wall that faces outwards.
template <typename Wall> void Face(Wall& element, const CCADWallInfo& wall)
{
    element.Direction = CStoreyDrawingImport::DirectionOfAngle(wall.orientation);
    element.Direction_Angle = CStoreyDrawingImport::DeviationOfAngle(wall.orientation);
    element.Height = wall.height;
}
} // namespace

void CStoreyDrawingImport::ApplyWallInfo(CNodeData& node, CCADWallInfo& wall)
{
    GiveName(node, wall.name);
    CElementBase& element = EditElement(node);
    switch (wall.kind) {
    case CCADWallInfo::OutsideWall:
        Face(static_cast<COutsideWall&>(element), wall);
        break;
    case CCADWallInfo::InsideWall:
        static_cast<CInsideWall&>(element).Height = wall.height;
        // The neighbour isn't resolved here, as its room may not exist yet. The node and wall
        // addresses kept must stay valid until LinkAdjacentRooms has run.
        m_insideWalls.emplace_back(&node, &wall);
        break;
    case CCADWallInfo::GlassCurtainWall:
        Face(static_cast<CGlassCurtainWall&>(element), wall);
        break;
    case CCADWallInfo::GapWall:
        static_cast<CGapWall&>(element).Height = wall.height;
        break;
    default:
        return;
    }
    auto& envelope = static_cast<CEnvelopeElement&>(element);
    envelope.Length = wall.length;
    envelope.Area = wall.area;
    if (element.UpdateRecord() != 1)
        throw SAborted();
    // Both IDs are written back after the record is stored, so the drawing finds this wall again
    // through FindWallNode on the next import.
    wall.id = element.ID;
    wall.nodeId = node.NodeId();
}

void CStoreyDrawingImport::LinkAdjacentRooms(const QHash<QString, const CCADAreaInfo*>& traced)
{
    // Read after all rooms have been added, renamed and deleted, so the search by name works on
    // the storey as it now is.
    const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
    for (const auto& [node, wall] : m_insideWalls) {
        // The room beyond by its ID, which the calculation reads, and by the name it has now.
        const CCADAreaInfo* beyond = traced.value(wall->adjacentRoom, nullptr);
        CNodeData* room = beyond && beyond->roomElementId >= 0 ? m_storey.FindNode(kRoomType, beyond->roomElementId)
                                                               : nullptr;
        auto& inside = static_cast<CInsideWall&>(EditElement(*node));
        // Else the room the name drawn finds in the storey, or where nothing was drawn beyond, the
        // room the wall is linked to already (picked on its page).
        if (!room) {
            CRoomBeyond::SLink link = CAdjacentRoomLink::Of(inside, node->ParentElementId());
            if (!wall->adjacentRoom.isEmpty())
                link = {CInsideWall::TypeCode, link.OwnRoomId, -1, wall->adjacentRoom, QString()};
            const int found = rooms.Find(link).RoomId;
            // A match is accepted just when the room lies in this storey; one found elsewhere in
            // the project leaves the wall unlinked.
            room = found > 0 ? m_storey.FindNode(kRoomType, found) : nullptr;
        }
        const int linked = room ? room->GetElementId() : -1;
        // A wall that keeps its room keeps the states the user may have chosen for it.
        if (room && linked != inside.AdjacentRoomID)
            TakeRoomBeyond(inside, *node, *room);
        inside.AdjacentRoomID = linked;
        // Without a room the drawn name is stored as it stands, next to the ID -1.
        inside.AdjacentRoomName = room ? room->Caption() : wall->adjacentRoom;
        // Beyond lies no room of the project (a void such as an atrium), which "采暖房间" would
        // need; what the runs take through the wall is the user's to set.
        if (!room) {
            // Just the heated option is replaced, since it needs a room to take its temperature
            // from; any other choice of the user stays. The former state is remembered for the
            // notice, which lists the wall in either case.
            const bool wasHeated =
                inside.AdjacentRoomStatus_Heating == CNeighbourRoom::HeatedRoomStatus(CInsideWall::TypeCode);
            if (wasHeated)
                inside.AdjacentRoomStatus_Heating = kNoRoomBeyond;
            m_unlinked << QStringLiteral("%1~%2：%3%4")
                              .arg(node->Parent() ? node->Parent()->Caption() : QString(), node->Caption(),
                                   CNeighbourLinks::TakenWithoutRoom(CInsideWall::TypeCode,
                                                                     inside.AdjacentRoomStatus_Heating,
                                                                     inside.AdjacentRoomStatus,
                                                                     CNeighbourLinks::TypedOf(inside)),
                                   wasHeated ? QStringLiteral("（原为“采暖房间”）") : QString());
        }
        if (inside.UpdateRecord() != 1)
            throw SAborted();
    }
}

void CStoreyDrawingImport::TakeRoomBeyond(CInsideWall& wall, CNodeData& wallNode, CNodeData& beyond)
{
    const auto* own = dynamic_cast<const CRoom*>(wallNode.Parent() ? wallNode.Parent()->LoadElement() : nullptr);
    const std::optional<CNeighbourRoom> other = CNeighbourRoom::Read(beyond.GetElementId());
    // A wall whose parent doesn't load as a room, or a neighbour whose data can't be read, gives
    // up the whole import.
    if (!own || !other)
        throw SAborted();
    // Heating: a heated neighbour at its own design temperature, which the run looks up; an
    // unheated one by its kind. The run follows the room's state when it changes later.
    wall.AdjacentRoomStatus_Heating = other->HeatingStatus(CInsideWall::TypeCode);
    // Cooling: an option the run follows, the two rooms' design temperature difference in a season
    // the room is conditioned and a room of little heat release in one it is not. A difference
    // written here would be the user's, kept when the room is set unconditioned after tracing.
    wall.AdjacentRoomStatus = CNeighbourRoom::kLittleHeatRelease;
    // This runs when the wall gets a different neighbour, so differences entered for the former
    // one no longer apply. The caller stores the record afterwards.
    wall.Summer_NearRoomDeltaT = 0.0;
    wall.Winter_NearRoomDeltaT = 0.0;
    wall.Temperature_Range = 0.0;
}

std::vector<CNodeData*> CStoreyDrawingImport::StaleWalls(CNodeData& room,
                                                         const std::vector<CCADWallInfo*>& walls)
{
    // Kept IDs are grouped by kind because each kind is read from the table of its own element
    // type, and an ID is meaningful just within that table.
    std::map<int, std::set<int>> kept;
    // New walls and those UpdateRoom cut loose carry -1 and protect no element.
    for (const CCADWallInfo* wall : walls)
        if (wall->id >= 0)
            kept[wall->kind].insert(wall->id);
    std::vector<CNodeData*> stale;
    for (int kind = CCADWallInfo::OutsideWall; kind <= CCADWallInfo::GapWall; ++kind) {
        const int type = CCADWallInfo::ElementTypeOfKind(kind);
        CDbQuery query(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(
            query,
            CSQLStatement(QStringLiteral("select ID from %1 where parent_id = ?").arg(ElementTableName(type)),
                          {room.GetElementId()}));
        // A kind the polygon has no kept wall of gets an empty set, so all its walls in the room
        // are stale. With outside walls 4 and 7 stored and 4 kept, 7 is returned. A row without a
        // node in the tree is passed over.
        for (query.First(); !query.Eof(); query.Next())
            if (!kept[kind].count(query.Field(0).toInt()))
                if (CNodeData* node = room.FindNode(type, query.Field(0).toInt()); node && node != &room)
                    stale.push_back(node);
    }
    return stale;
}

void CStoreyDrawingImport::DeleteStaleWalls(CNodeData& room, const std::vector<CCADWallInfo*>& walls)
{
    // The full list is built before the first deletion, so no rows are removed from a table while
    // its query is still being read.
    for (CNodeData* node : StaleWalls(room, walls))
        if (!node->DeleteNodeRows(true))
            throw SAborted();
}

CElementBase& CStoreyDrawingImport::EditElement(CNodeData& node)
{
    CElementBase* element = node.LoadElement();
    if (!element)
        throw SAborted();
    // Has to come before the caller changes a field, so that the state kept for undo is the old
    // one. Code that writes to an element obtains it through this method for that reason.
    node.KeepElementsForUndo(false);
    return *element;
}

void CStoreyDrawingImport::GiveName(CNodeData& node, QString& name)
{
    // A refused name is no failure: the node keeps its caption and the polygon or wall takes that
    // over, so drawing and tree agree. If "101" is drawn but refused, the name passed in becomes
    // the caption the node already has.
    if (name != node.Caption() && !node.RenameNode(name))
        name = node.Caption();
}
