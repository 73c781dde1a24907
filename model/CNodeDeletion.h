#pragma once
#include "model/CMemberSides.h"
#include "model/CNeighbourLinks.h"
#include "model/CRoomLineage.h"
#include "model/CRoomPairing.h"
#include "model/CRoomSystems.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class CGroupRoofPass;
class CNodeData;
class CStoreyStack;

// The one delete of project-tree nodes with everything below them, whichever command asks for it:
// the tree's 删除, the search hits' 删除 and 批量删除, and every command that replaces what a node
// holds (a paste onto a node, 楼层组 "应用", 覆盖现有房间/楼层, 房间镜像). Its question names what
// goes; the nodes go in one tree edit, all or none, the siblings left renumbered once per parent; the
// inside walls, floor slabs and floors that found a room deleted hold its names alone
// (CNeighbourLinks), so that a room placed under them later is theirs again, and its notice names
// each with what the heating and cooling runs take now.
//
// A room that goes leaves its operating schemes (CRoomSchemesBase) and air systems when the edit
// commits, unless the edit placed a room where it stood (TakePlaces): a room made again in the same
// place takes its place in every scheme and its air systems (CRoomSystems), and the inside walls,
// floor slabs and floors that named the room gone and find none now name it. The question and the
// replacement's notice name what each scheme loses, every air system that gains or loses a room,
// the schemes the copies that take no place join, and what a target holds that its source does not.
//
// A run inside the caller's edit is taken back with it: the object must outlive that edit.
class CNodeDeletion
{
public:
    // The nodes given, each once, less the project and those below another given (they go with it).
    explicit CNodeDeletion(const QList<CNodeData*>& nodes);
    // What the targets hold, their children with everything below them, which gives way to a copy
    // or to new nodes the caller puts there after Run (or RunBelow). The targets themselves stay.
    static CNodeDeletion Replacing(const QList<CNodeData*>& targets);
    // As Replacing, for a road that writes the targets' own values too (a paste onto a node, 楼层组,
    // 房间镜像): a target that holds nothing is asked about as well, by name.
    static CNodeDeletion Overwriting(const QList<CNodeData*>& targets);

    // The places (PlacesBelow) of the rooms the caller will put below the node, a target or the
    // node a deleted room stood in: the question names the rooms of a scheme that go and find no
    // room coming to their place.
    void Incoming(const CNodeData& anchor, const QStringList& places);
    // The same for the copies of the rooms below source the caller will put below the node (a
    // storey pasted onto a storey, a 楼层组 member, a building pasted onto a building, a room pasted
    // or mirrored onto a room): each room of the node gives its place to the copy of the source's
    // room it pairs with (CRoomPairing: by what they were copied from, by name, by the slabs between
    // them, by plan, by position); the question and the notice name each pair neither the record nor
    // the name made, with what differs ("办公室301 ← 二层~办公室201（面积 54 → 58.5 m²）"), the storeys
    // of a building paired by their position ("2F ← 二层"), the rooms no copy takes the place of and
    // the copies that come as new rooms, what the node holds that its source does not, and the
    // values the copies write over (of the node, its storeys and rooms). Called before the
    // question, while every room is still there. Of a storey over a storey, with Sides or Member, the
    // rooms' tops and bottoms follow what stands over and under their storey (CMemberSides: of each
    // side the source rooms' elements, or their own, named storey by storey as they come, go or
    // stay, and the rooms left without a roof or a floor where one is wanted named before them);
    // with Member (楼层组) the rooms taken keep their names too (TakePlaces), and their elements of
    // another kind the source's room has none of stay with the room paired to it, named as kept.
    enum class EKeep
    {
        Nothing, // the copies bring all they hold
        Sides,   // a storey pasted onto a storey
        Member   // a 楼层组 member, its group's storeys standing as copies of the base
    };
    void Incoming(const CNodeData& anchor, const CNodeData& source, EKeep keep = EKeep::Nothing);
    // The captions of the buildings, storeys and rooms from below the node down to each room below
    // it, e.g. "二层~办公室201" below a building; folders passed over.
    static QStringList PlacesBelow(const CNodeData& node);
    // After Run (or RunBelow), inside the caller's edit, once its new rooms stand below the anchor:
    // each room gone from below it gives its place to the room now at its place, the first one not
    // given one yet (of its own name first, then the one it stood over or under or in line with):
    // in every scheme that listed it (the schemes the room joined as a copy left), in its air
    // systems, and in the walls, floor slabs and floors that named it and find no room now; a storey
    // made again at a storey's place below the anchor takes that storey's group; with
    // keepNames (楼层组) the room takes its name too, where no other room below the anchor holds it.
    // A cut moves its rooms instead (CRoomSchemesBase::Move): they keep their own. False when a
    // row could not be written.
    // The elements a room gone kept (Incoming with Sides or Member) come below the room that took its
    // place; those of a room no room took go.
    bool TakePlaces(const CNodeData& anchor, bool keepNames = false);
    // After TakePlaces (Incoming with Sides or Member): the copies' roofs, slabs and floors below the
    // node that do not come (CMemberSides::Brings). The caller takes them away before it links its
    // copies.
    QList<CNodeData*> SidesNotBrought(const CNodeData& node) const;
    // Of 楼层组: the roofs of its storeys under another of them that pass up to their top's copies
    // in place of going, named so, and the copies there that take one, not left open. The pass
    // outlives the question and the run.
    void PassingUp(const CGroupRoofPass& pass) { m_passes << &pass; }
    // Lines the replacement's notice tells beside what it did (where the roofs passed up went).
    void TellAlso(const QString& lines) { m_alsoTold << lines; }
    // Why the last TakePlaces failed, where a cause is known: "房间“大楼1~三层~…”的名称长于25个字节…".
    const QString& TakeFailure() const { return m_takeFailure; }
    // A cut room pasted onto a room brings its own schemes (CRoomSchemesBase::MoveRooms) and air
    // systems (the caller gives them): the room written over leaves those it was in and the source
    // is not, and joins the source's, which the question and the notice name. Before the question.
    void MovedOnto(const CNodeData& room, const CNodeData& source);

    bool IsEmpty() const { return m_nodes.isEmpty(); }
    int Count() const { return static_cast<int>(m_nodes.size()); }

    // lead + "房间“工程~大楼1~一层~房间1”及其下的5个节点" + tail; for several nodes
    // lead + "下列2个房间及其下的10个节点" + tail and a line per node, kind and path (the first ten,
    // then how many more); then the rooms the schemes lose (SchemeLines). By default
    // "是否删除…?（删除后无法恢复）".
    QString Question(const QString& lead = QStringLiteral("是否删除"),
                     const QString& tail = QStringLiteral("?（删除后无法恢复）")) const;
    // Before a replacement: the lead (the command's own question) and what goes, as
    // "将删除楼层“工程~大楼1~二层”下的4个房间（办公室201、…）和36个元素（删除后无法恢复）。", for several
    // targets a heading with the sums and a line per target; targets holding nothing are named as
    // overwritten ("人员“…”的数据将被改写"), of Overwriting only; a line per target naming what it
    // holds that its source does not (Extras); then the rooms the schemes lose and those the air
    // systems gain and lose.
    QString ReplacementQuestion(const QString& lead) const;
    // Asks it with 是 and 否 (CTool::AskBeforeLoss, 否 the default); true on 是, and without asking
    // when nothing goes and nothing is overwritten.
    bool AskToReplace(const QString& lead) const;

    // Stores the open property page into its element before the tree changes, unless the page shows
    // a node that goes; false when the page refuses its values (it has said why).
    bool CommitOpenPage() const;

    // Deletes the nodes, which are destroyed, and shows the open page again where an element kept
    // changed; false, and the project and tree as they were, when a row cannot be deleted or
    // renumbered. An exception passes after the rollback.
    bool Run();
    // Of a replacement, deletes only what the target holds, as Run does.
    bool RunBelow(CNodeData& target);
    // Run behind the wait note "正在删除，请稍候...", a failure told to the user (Failure()).
    bool RunAndTell();
    // After Run: one line per element that named a room deleted (CNeighbourLinks::AfterDeletion),
    // read once the caller's edit is done, so that a room placed again under its name is said; and
    // the notice that lists them (empty when there are none).
    const QStringList& Orphaned() const;
    QString Notice() const;
    // After a replacement: what went, "已删除楼层“…”下的4个房间（…）和36个元素。" with what the targets
    // held that their sources did not, the notice, what the schemes lost, the rooms the air systems
    // gained and lost and the schemes the copies joined; empty when none of these has anything.
    QString ReplacementNotice() const;
    // Once the edit is done: "已从运行方案“门诊”中去掉房间：大楼1~二层~诊室3" a line per scheme that lost
    // a room; empty when none did.
    QString SchemeNotice() const;
    // Shows it in a notice, unless it is empty, saying where the project file does not hold it yet.
    void TellReplaced() const;
    // What the user is told when Run fails: "房间删除未能完成，工程未作任何修改。".
    QString Failure() const;

private:
    // What a target holds, counted by kind: buildings, storeys, rooms and other elements.
    struct SContent
    {
        CNodeData* Target = nullptr;
        QString Path;
        int Type = -1;
        int Counts[4] = {};
        // The captions of the buildings, storeys or rooms directly below it.
        QStringList Names;
        bool Holding = false; // it has children, which go
        bool Gone = false;    // the run replaced it (what it held went)
        QString Extras; // what it held that its source did not, as it went (Extras)
        QString Kept;   // what its rooms kept, as it went (KeptLines)
        QString Sides;  // its rooms' tops and bottoms, as it went (SideLines)
        QString Values; // the values written over, as it went (ValueLines)
        QString Bare;   // its rooms left open on a side, as it went (BareLines)
    };
    static SContent ContentOf(CNodeData& target);
    // "4个房间（办公室201、办公室202）和36个元素".
    static QString Describe(const int (&counts)[4], const QStringList& names);
    // verb + what the targets hold (those that went, with gone): one target in a sentence, several
    // under a heading with the sums, then a line each.
    QString Contents(const QString& verb, bool gone, const QString& note) const;
    // Deletes the nodes, marking the content of that index (all, for -1) gone.
    bool RunNodes(const QList<CNodeData*> nodes, int content);

    // A room coming below an anchor: its place, and the room it is a copy of, if any.
    struct SIncoming
    {
        QString Place;
        const CNodeData* Source = nullptr;
    };
    // A room at or below nodes that go.
    struct SGoneRoom
    {
        int NodeId = -1;
        int ElementId = -1;
        QString Caption;
        QString Path; // "大楼1~二层~诊室3"
        const CNodeData* Anchor = nullptr; // the node it stands below that stays
        QString Place;                     // as PlacesBelow gives it below the anchor
        QString Column; // the place of the incoming room it pairs with (Incoming), if any
        QStringList Schemes; // the operating schemes that list it
        CRoomSystems Systems; // read for a road that places rooms
        CRoomLineage Lineage; // read for a road that places rooms
        bool Taken = false;
        const CNodeData* Source = nullptr; // before the run, the source of the copy that takes it
        int Successor = -1;                // after TakePlaces, the node id of the room that took it
    };
    // The place below the anchor whose room takes the room's place: of the pairing where copies of
    // a source come, else its own.
    const QString& PlaceTaken(const SGoneRoom& room) const;
    // Of Incoming with Sides or Member: the elements each room of the anchor keeps, of the sides of
    // its top and bottom it does not take from the source (CMemberSides), and of Member those of
    // another kind the source's room it pairs with has none of.
    void KeepOwnElements(const CNodeData& anchor, EKeep keep);
    // The elements of a room, those in its folders included.
    static QList<CNodeData*> ElementsOf(CNodeData& room);
    // Of Incoming between buildings: the storey groups the copies of the source's storeys take.
    void KeepStoreyGroups(const CNodeData& anchor, const CNodeData& source, const CRoomPairing& pairing);
    // Of the run: the kept elements of the rooms going are held aside (m_holder) until the rooms
    // that take their places come, and go with a room no room takes.
    bool HoldKept(const QList<CNodeData*>& nodes);
    bool PlaceKept(int roomNodeId, CNodeData* successor);
    // Of TakePlaces with keepNames: gives each room the name of the room whose place it took; a copy
    // holding such a name takes one of its own ("会议室[副本1]"). False when a name could not be
    // written (m_takeFailure says why where it is known).
    bool TakeNames(const QList<std::pair<CNodeData*, QString>>& names);
    // What the rooms that go and those that come will do, before the run: which incoming room takes
    // each room's place, and the incoming rooms left over, by anchor.
    struct SPairing
    {
        QList<SGoneRoom> Rooms;
        QHash<const CNodeData*, QList<SIncoming>> Left;
    };
    // The rooms at or below the nodes, with their air systems where asked.
    QList<SGoneRoom> GoneRoomsOf(const QList<CNodeData*>& nodes, bool withSystems) const;
    SPairing Pairing(bool withSystems) const;
    // verb + "从运行方案“门诊”中去掉房间：…", a line per scheme, for each room not taken.
    static QString SchemeLines(const QList<SGoneRoom>& rooms, const QString& verb);
    // Before the run: the rooms of the schemes that go and find no incoming room at their place.
    QList<SGoneRoom> SchemeRoomsLost() const;
    // Before the run: the rooms the air systems will lose and gain.
    QString SystemLines() const;
    // The pairs neither record nor name made, by the basis, under a heading per anchor:
    // "办公室301 ← 二层~办公室201（面积 54 → 58.5 m²）", ten a storey.
    QString PairLines(const QList<SGoneRoom>& rooms, const QString& verb) const;
    // Per storey or building with a source, before the run: the values its copy writes over that
    // differ, its own, its storeys' and its rooms', ten rooms a target.
    QString ValueLines(const SContent& content, const SPairing& pairing, const QString& verb) const;
    // Of a storey group's member, before the run: per side whose elements come, go or stay, what
    // stands over (under) it and its base and the roofs, slabs and floors by kind with their rooms.
    QString SideLines(const SContent& content, const QString& verb) const;
    // What stands over and under a member with a source, where the target is one.
    const CMemberSides* MemberSides(const SContent& content) const;
    // Of a storey group's member, before the run: per side its rooms that what comes and what stays
    // leave open (CMemberSides::Bare), "注意：楼层“…~三层”之上没有楼层，其下列房间将没有屋顶（顶部不计
    // 传热）：办公室301、…", ten a line.
    QString BareLines(const SContent& content, const QString& verb) const;
    // The elements the rooms of a target keep (Incoming with Member), by kind with the rooms.
    QString KeptLines(const SContent& content, const QString& verb) const;
    // What goes of the target is less the elements its rooms keep.
    void DiscountKept(const CNodeData& target, const QList<CNodeData*>& kept);
    // Before the run: the storey groups the storeys that go leave, "将从楼层组“标准层”中去掉楼层：大楼1~二层".
    QString GroupLines() const;
    // Per storey replaced by a source's copies, the rooms a copy takes the place of and what they
    // keep, and the source's rooms whose copies come as new rooms (of the pairing before the run, of
    // the copies after it).
    QString StayLines(const QList<SGoneRoom>& rooms, const QHash<const CNodeData*, QStringList>& added,
                      const QString& verb) const;
    // The captions of the source's rooms whose copies come as new rooms, by anchor.
    QHash<const CNodeData*, QStringList> AddedBefore(const SPairing& pairing) const;
    QHash<const CNodeData*, QStringList> AddedAfter() const;
    // Before the run: the operating schemes the copies that take no place will join.
    QString JoinLines(const SPairing& pairing) const;
    // "楼层“…~六层”有而楼层“…~二层”没有的：屋面20个（客房601、…）、房间1个（储藏室）": the rooms of the
    // target no copy of its source's takes the place of, and the elements a room holds beyond those
    // of the source's room whose copy takes its place, counted by kind; empty when there are none or
    // the target has no source.
    QString Extras(const SContent& content, const SPairing& pairing) const;
    // After the run: the rooms below the targets replaced with a source's copies (Incoming) that
    // took no room's place; a cut's rooms moved there keep their own places.
    QList<CNodeData*> Copies() const;

    QList<CNodeData*> m_nodes;
    QList<SContent> m_contents;
    QList<CNeighbourLinks> m_links;
    QList<SGoneRoom> m_goneRooms; // of the nodes gone
    QHash<const CNodeData*, QList<SIncoming>> m_incoming;
    QList<const CNodeData*> m_anchors; // of m_incoming, in the order given
    // The source of each target whose copies come below it (Incoming).
    QHash<const CNodeData*, const CNodeData*> m_sources;
    // The anchors whose rooms pair by the rule (Incoming with a source), and the pairs by the node id
    // of the anchor's room.
    QSet<const CNodeData*> m_paired;
    QHash<int, CRoomPairing::SPair> m_pairs;
    // Of Incoming with Sides or Member: the elements each room keeps by its node id; those held aside while it goes;
    // what stands over and under each member storey and its base.
    QHash<int, QList<CNodeData*>> m_kept;
    QHash<int, QList<CNodeData*>> m_held;
    std::shared_ptr<CNodeData> m_holder;
    QHash<const CNodeData*, CMemberSides> m_sides;
    QList<const CGroupRoofPass*> m_passes;
    QStringList m_alsoTold;
    // The project's stack as the members stand before the run, read once for them all.
    std::shared_ptr<const CStoreyStack> m_stack;
    // Of an anchor above storeys: its storeys with the source's storeys whose copies take their
    // places, by caption, and whether the name paired them.
    struct SStoreyPair
    {
        const CNodeData* Own = nullptr;
        const CNodeData* Theirs = nullptr;
        QString OwnCaption;
        QString TheirCaption;
    };
    QHash<const CNodeData*, QList<SStoreyPair>> m_storeyPairs;
    // Of an anchor above storeys (a building pasted onto a building): the place of each copy of a
    // storey below it to the group it takes, that of the storey whose place it takes (none for a
    // copy that takes none), read before anything goes.
    struct SStoreyGroup
    {
        QString Group;
        QString Former; // the caption of the storey whose place it takes
    };
    QHash<const CNodeData*, QHash<QString, SStoreyGroup>> m_storeyGroups;
    QSet<const CNodeData*> m_keepingNames;
    QString m_takeFailure;
    mutable std::optional<QStringList> m_orphaned;
    QList<SGoneRoom> m_movedOnto; // MovedOnto
    CRoomSystems::CChanges m_systemsMoved; // MovedOnto: the written-over room's for the cut room's
};
