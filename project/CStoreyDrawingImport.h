#pragma once
#include "model/CUseLoadChanges.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <set>
#include <utility>
#include <vector>

class CADStoreyInfo;
class CCADAreaInfo;
class CCADWallInfo;
class CElementBase;
class CInsideWall;
class CNodeData;

// Carries the rooms traced on a storey's drawing into the project: renames the storey, deletes
// the rooms removed from the drawing (CNodeDeletion: a room traced again under its name takes the
// place of the room deleted in the operating schemes and the slabs that named it), creates the
// new rooms with their walls and, as a room made
// in the tree gets them, a people and a lighting element taking the room's use with the further
// loads the use sizes (the lamps and diners of a room traced again follow its area); and, after
// asking once, brings the rooms already in the project in line with what was edited of their
// polygons in the drawing (the name; or the outline and walls: area, walls, walls no longer in the
// polygon deleted with their windows and doors). The question names those rooms and what of them
// is overwritten; rooms the drawing does not change are neither asked about nor written. The room
// and wall IDs and the names the rooms and walls finally have in the project are written back into
// the polygons, so that the drawing names them as the tree does and the next import of the storey
// matches the same rooms and walls.
//
// All of it is one CTreeEdit: when a step fails, rows, tree and loaded element objects stay as
// they were, and so do the polygons. A room the run would leave refused by the value rules (its
// roofs or slabs beyond the new outline, a wall beyond it) is named with the cause, and nothing
// changes. A room ID with no room of the storey, and a wall whose
// direction lies outside 0..359 degrees or whose kind is unknown, are skipped and named in one
// notice at the end. Asks and reports through CTool.
class CStoreyDrawingImport
{
public:
    // Direction code (1 south .. 8 south-east) of a wall facing the compass angle (degrees from
    // north, clockwise, 0..359), and the deviation within its 45-degree sector (0..44).
    static int DirectionOfAngle(int angle);
    static double DeviationOfAngle(int angle);

    // The rooms of the storey, folders included, that the stored drawing (null: none) holds no
    // polygon for, by their captions in tree order: rooms traced again would come in beside them.
    static QStringList UntracedRooms(CNodeData& storey, const CADStoreyInfo* stored);

    // The polygon of a room of the storey and its walls take the names the project gives them; a
    // polygon without its room in the storey, and a wall without its element, keep theirs.
    static void TakeProjectNames(CCADAreaInfo& polygon, CNodeData& storey);

    explicit CStoreyDrawingImport(CNodeData& storey);

    // Asks once, before anything is written, whether the rooms of the project that the polygons
    // change are brought in line with them. Opened are the polygons as the drawing showed them
    // when it opened: of a room, only what was edited in the drawing since (its name, or its
    // outline and walls) counts; without them, whatever differs from the project does. True when
    // nothing is to be asked and on "确定"; the next Run writes what was agreed.
    bool Confirm(const QList<int>& roomsToDelete, const std::vector<CCADAreaInfo*>& polygons,
                 const std::vector<const CCADAreaInfo*>& opened = {});
    // Confirms first unless Confirm agreed just before. False when the question was declined or a
    // step failed (the user was told by the failing service), and nothing changed. A failing
    // statement that raises passes its Exception on, also with nothing changed.
    bool Run(const QString& storeyName, const QList<int>& roomsToDelete, const std::vector<CCADAreaInfo*>& polygons);

    // After a successful run: "修改记录" (Report), when there is anything to say, and a "提示" each
    // for what was skipped, for the elements elsewhere left naming a room deleted and for the inside
    // walls without a room beyond; then the storey's subtree is shown anew.
    void Finish();
    // What the run added and deleted, a section each: "增加的房间有:" the new rooms, "重新描出的房间有:"
    // the rooms deleted and traced again under their names ("房间-2：原房间及其用途“办公室”、6个元素（…）
    // 已删除，新房间取默认值；运行方案“门诊”中的位置由新房间接替"), and "删除的房间有:" the rooms deleted
    // with what went with them (use, air systems, elements, schemes); a line each, indented. Then
    // "按房间用途添加的负荷有:" how many of each kind the new rooms' use added, "随房间面积更新的负荷有:"
    // the loads that followed a new outline, and where their values are listed.
    QString Report() const;

    const QStringList& AddedRooms() const { return m_addedRooms; }
    // What the run did to the rooms' loads: those the new rooms' use sized beyond their people and
    // lighting (CRoom::AddUseLoads) and those that followed a room's new outline (CRoom::FollowArea),
    // one line each, for the message panel's "其它信息"; Report names them.
    const QStringList& LoadLines() const { return m_useLoads.Lines(); }
    // What was skipped, one line each, in the order met.
    const QStringList& Skipped() const { return m_skipped; }
    // The inside walls the run wrote that find no room beyond, "room~wall：" and what the heating
    // and cooling runs take through it (CNeighbourLinks::TakenWithoutRoom); one that had "采暖房间"
    // took an unheated option, which the line says.
    const QStringList& Unlinked() const { return m_unlinked; }

private:
    struct SAborted
    {
    };
    // What of a room's polygon is written into the room.
    struct SEdits
    {
        bool Name = false;
        bool Shape = false; // area and walls
    };

    // A room deleted: its name, what went with it (WhatGoes), the schemes that listed it and its air
    // systems ("新风系统“一层新风”"), which a room traced again takes.
    struct SDeleted
    {
        QString Name;
        QString WhatWent;
        QStringList Schemes;
        QStringList Systems;
    };

    void RenameStorey(const QString& name);
    // The rooms of the storey of the IDs; an ID without one is noted as skipped.
    QList<CNodeData*> RoomsToDelete(const QList<int>& roomIds);
    // "用途“诊室”、3个元素（外墙1、…）": what a room holds that goes with it.
    static QString WhatGoes(CNodeData& room);
    void AddRoom(CCADAreaInfo& polygon);
    void UpdateRoom(CCADAreaInfo& polygon, CNodeData& room, SEdits edits);
    // The edits the polygon asks of its room, and in what what they overwrite (its name, "面积",
    // "墙体", the walls it deletes); nothing when the room already is as drawn where edited.
    static SEdits Differences(CCADAreaInfo& polygon, CNodeData& room, const CCADAreaInfo* opened, QStringList& what);
    // Asks once, naming the rooms and their differences; true on "确定".
    static bool AskApply(const QStringList& changes);
    // The walls worth writing: a known kind and a direction within 0..359; the others are noted.
    std::vector<CCADWallInfo*> UsableWalls(CCADAreaInfo& polygon);
    CNodeData* CreateWallNode(const CCADWallInfo& wall, CNodeData& room);
    // The wall's node when it is still a wall of that kind in this room; otherwise null.
    static CNodeData* FindWallNode(const CCADWallInfo& wall, CNodeData& room);
    void ApplyWallInfo(CNodeData& node, CCADWallInfo& wall);
    // The room's walls of the four drawn kinds that none of the walls names by kind and ID.
    static std::vector<CNodeData*> StaleWalls(CNodeData& room, const std::vector<CCADWallInfo*>& walls);
    void DeleteStaleWalls(CNodeData& room, const std::vector<CCADWallInfo*>& walls);
    // Gives each inside wall written by the run the room beyond, by ID and present name, once every
    // room is in place: the room traced beyond, else the one the traced name finds in the storey
    // (CRoomBeyond), else, with nothing traced beyond, the room the wall names already. A wall that
    // finds none keeps the name and no ID, and "采暖房间" gives way to an unheated room's option,
    // which Finish names.
    // A wall newly linked to a room takes it as it is: heated at its own temperature or unheated
    // of its kind, and in cooling, when conditioned, the difference of the two rooms' design
    // temperatures (CNeighbourRoom).
    void LinkAdjacentRooms(const QHash<QString, const CCADAreaInfo*>& traced);
    // The value rules' refusal of each polygon's room in the project, by room ID (empty for none).
    QHash<int, QString> RoomRefusals(const std::vector<CCADAreaInfo*>& polygons);
    // Each polygon's room as the run leaves it is held to the value rules (CRoomNodeCheck): a refusal
    // the run brought, not the one the room had before, is said and ends the run (SAborted).
    void HoldRooms(const std::vector<CCADAreaInfo*>& polygons, const QHash<int, QString>& before);
    static void TakeRoomBeyond(CInsideWall& wall, CNodeData& wallNode, CNodeData& beyond);
    // The node's element, loaded, its present values kept should the edit roll back.
    CElementBase& EditElement(CNodeData& node);
    // Renames the node; when refused the node keeps its caption and the name takes it over.
    static void GiveName(CNodeData& node, QString& name);

    CNodeData& m_storey;
    QStringList m_addedRooms;
    QStringList m_skipped;
    QStringList m_unlinked; // walls left without a room beyond, with what the runs take
    QList<SDeleted> m_deleted;
    CUseLoadChanges m_useLoads;
    QStringList m_orphaned; // elements elsewhere that named a room deleted (CNeighbourLinks)
    std::vector<std::pair<CNodeData*, const CCADWallInfo*>> m_insideWalls; // written by the run
    // What Confirm agreed to, by polygon; valid until the next Run.
    bool m_confirmed = false;
    QHash<const CCADAreaInfo*, SEdits> m_edits;
};
