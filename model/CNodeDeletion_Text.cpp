/*
 * Words what the user reads around a deletion or replacement: the question before it, the notice
 * after it and the failure message. Small builders make one kind of line each and return an empty
 * string when they have nothing to tell; Question, ReplacementQuestion and ReplacementNotice
 * string them together and drop the empty ones. Many builders serve both tenses through a verb, 将
 * before the run and 已 after it. Before the run they read the live nodes, their elements and a
 * fresh Pairing; afterwards the old nodes are gone, so the notice relies on texts and room records
 * stored in m_contents and m_goneRooms.
 */
#include "model/CNodeDeletion.h"

#include "model/CBuilding.h"
#include "model/CElementBase.h"
#include "model/CGroupRoofPass.h"
#include "model/CNodeData.h"
#include "model/CRoof.h"
#include "model/CRoomPlaces.h"
#include "model/CRoomSchemesBase.h"
#include "model/CStorey.h"
#include "model/CSubTree.h"
#include "model/CValuesWrittenOver.h"
#include "model/NameTables.h"
#include "upgrade/CRoomBeyond.h"
#include "model/CRoom.h"

#include <QSet>

#include <algorithm>

namespace {
// A question long enough to name a few nodes, short enough for a message box.
constexpr int kNamedInQuestion = 10;
// The kinds a replacement counts: buildings, storeys and rooms by their type codes, then the rest.
constexpr int kCountedTypes[] = {1, 2, 3};
// Doubles as the number of kinds named on their own and as the index of the last slot, which takes
// the rest. Loops up to and including it cover the four counts of SContent, loops below it only
// the named kinds, so it has to match the length of kCountedTypes.
constexpr int kElementCount = 3;

QString KindAndPath(const CNodeData& node)
{
    return QStringLiteral("%1“%2”").arg(ElementTypeName(node.Type()), node.NodePath());
}

// Folders are not filtered out here, unlike in the counts by kind, so the "节点" of a question can
// outnumber the buildings, storeys, rooms and elements together.
int CountBelow(const CNodeData& node)
{
    QList<CNodeData*> below;
    node.CollectDescendants(below);
    return static_cast<int>(below.size());
}

// Slot of a type in the four counts: type 2 stands second in kCountedTypes and gives 1, a type not
// listed there gives 3. A folder gives -1, which callers must test before indexing.
int CountIndex(int type)
{
    if (type == CSubTree::TypeCode)
        return -1;
    const auto* found = std::find(std::begin(kCountedTypes), std::end(kCountedTypes), type);
    return found == std::end(kCountedTypes) ? kElementCount
                                            : static_cast<int>(found - std::begin(kCountedTypes));
}

QString KindOf(const QList<int>& types)
{
    // The kind is named only when the whole list shares it; a mixed list, or an empty one, is
    // called 节点. The empty test comes first because types.first() needs an entry.
    const bool oneKind = !types.isEmpty() && std::all_of(types.cbegin(), types.cend(), [&types](int type) {
        return type == types.first();
    });
    return oneKind ? ElementTypeName(types.first()) : QStringLiteral("节点");
}

// "a、b和c".
QString Enumerate(const QStringList& parts)
{
    // With no part the join gives an empty string and with one part that part alone, so the line
    // below can rely on a last part and at least one before it.
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral("、")) + QStringLiteral("和") + parts.last();
}

} // namespace

// Starts from the changes MovedOnto recorded and adds a loss for a room no copy replaces and a
// gain for a copy left over. The pairing is made with systems because Leave needs room.Systems,
// which is read only on request. The copies do not exist yet, so what they join is read from their
// sources, under the path they will have.
QString CNodeDeletion::SystemLines() const
{
    const SPairing pairing = Pairing(true);
    CRoomSystems::CChanges changes = m_systemsMoved;
    for (const SGoneRoom& room : pairing.Rooms)
        if (!room.Taken)
            changes.Leave(room.Systems, room.Path);
    // A copy that takes no room's place is in its source's systems.
    for (const CNodeData* anchor : m_anchors)
        for (const SIncoming& incoming : pairing.Left.value(anchor))
            if (incoming.Source)
                changes.Join(CRoomSystems::Of(const_cast<CNodeData&>(*incoming.Source)),
                             CRoomPlaces::RoomPath(*anchor) + QLatin1Char('~') + incoming.Place);
    return changes.Lines(QStringLiteral("将"));
}

// Sorts the storeys that go into two sets of lines: those whose group passes to the copy taking
// their place, told as handed on, and those whose group simply loses them. The visitor returns
// false at every exit, which lets the walk go on to the remaining nodes.
QString CNodeDeletion::GroupLines() const
{
    QStringList handed;
    QStringList groups;
    QHash<QString, QStringList> paths;
    for (CNodeData* node : m_nodes)
        node->Traverse([&](CNodeData* below) {
            if (below->Type() != CStorey::TypeCode)
                return false;
            const CElementBase* storey = below->LoadElement();
            const QString group = storey ? storey->GetAttribute(QStringLiteral("StoreyGroupName")) : QString();
            // A storey whose place a copy takes leaves its group to that copy.
            const CNodeData* anchor = below->Parent() ? CRoomPlaces::AnchorOf(*below->Parent()) : nullptr;
            // The end iterator of m_storeyGroups stands for "no copies take groups here", whether
            // the storey has no anchor or its anchor has no entry. Both branches must use the same
            // container's end for the comparison below to hold.
            const auto taking = anchor ? m_storeyGroups.constFind(anchor) : m_storeyGroups.constEnd();
            if (!group.trimmed().isEmpty() && taking != m_storeyGroups.constEnd())
                for (auto copy = taking->cbegin(); copy != taking->cend(); ++copy)
                    if (copy->Former == below->Caption() && copy->Group == group) {
                        // The key of the entry is the place of the copy and Former the caption of
                        // the storey it follows. Caption and group must both match; a storey
                        // matched here returns early so that it is not listed as lost as well.
                        handed << QStringLiteral("楼层组“%1”中的楼层“%2”由取代它的楼层“%3”接替")
                                      .arg(group, CRoomPlaces::RoomPath(*below), copy.key());
                        return false;
                    }
            if (!group.trimmed().isEmpty()) {
                // The separate list keeps the groups in the order they are met, which the hash
                // does not, so the question reads in tree order.
                if (!groups.contains(group))
                    groups << group;
                paths[group] << CRoomPlaces::RoomPath(*below);
            }
            return false;
        });
    QStringList lines = handed;
    for (const QString& group : std::as_const(groups))
        lines << QStringLiteral("将从楼层组“%1”中去掉楼层：%2").arg(group, paths[group].join(QStringLiteral("、")));
    return lines.join(QLatin1Char('\n'));
}

// Turns "schemes per room" into "rooms per scheme". A room listed by two schemes is named in both
// lines, and a room whose place is taken is skipped because its successor stands in the schemes
// instead. Schemes come in the order first met.
QString CNodeDeletion::SchemeLines(const QList<SGoneRoom>& rooms, const QString& verb)
{
    QStringList schemes;
    QHash<QString, QStringList> paths;
    for (const SGoneRoom& room : rooms) {
        if (room.Taken)
            continue;
        for (const QString& scheme : room.Schemes) {
            if (!schemes.contains(scheme))
                schemes << scheme;
            paths[scheme] << room.Path;
        }
    }
    QStringList lines;
    for (const QString& scheme : std::as_const(schemes)) {
        const QStringList& named = paths[scheme];
        lines << QStringLiteral("%1从运行方案“%2”中去掉房间：%3").arg(verb, scheme, CRoomSchemesBase::RoomNames(named));
    }
    return lines.join(QLatin1Char('\n'));
}

// Reads Taken as the run left it, so it is meant for after TakePlaces. The rooms of MovedOnto are
// added because they leave schemes by being written over, not by being deleted, and are therefore
// kept apart from m_goneRooms.
QString CNodeDeletion::SchemeNotice() const
{
    return SchemeLines(m_goneRooms + m_movedOnto, QStringLiteral("已"));
}

// Path, type and counts are copied out now so that the notice can still name them once the
// contents are gone. Counting starts at the children, so the target is not in its own counts: a
// building with 2 storeys of 4 rooms each gives 0, 2, 8 and the number of other elements, with the
// two storeys' captions as names.
CNodeDeletion::SContent CNodeDeletion::ContentOf(CNodeData& target)
{
    SContent content;
    content.Target = &target;
    content.Path = target.NodePath();
    content.Type = target.Type();
    // Any child counts, a folder too. A target with nothing but empty folders is Holding with four
    // zero counts, which Describe words as 空目录.
    content.Holding = target.ChildCount() > 0;
    QStringList names[kElementCount];
    for (int i = 0; i < target.ChildCount(); ++i)
        target.Child(i)->Traverse([&content, &names](CNodeData* node) {
            const int index = CountIndex(node->Type());
            if (index >= 0)
                ++content.Counts[index];
            if (index >= 0 && index < kElementCount)
                names[index] << node->Caption();
            return false;
        });
    // The outermost kind it holds names what goes: the storeys of a building, the rooms of a storey.
    for (int index = 0; index < kElementCount && content.Names.isEmpty(); ++index)
        content.Names = names[index];
    return content;
}

// The names belong to the outermost kind found, so they are attached to the first part written and
// to no other. Counts of 0, 0, 4, 36 with four names give "4个房间（…）和36个元素". Counts at or below zero
// are left out.
QString CNodeDeletion::Describe(const int (&counts)[4], const QStringList& names)
{
    static const QString kElements = QStringLiteral("元素");
    QStringList parts;
    for (int index = 0; index <= kElementCount; ++index) {
        if (counts[index] <= 0)
            continue;
        QString part = QStringLiteral("%1个%2")
                           .arg(counts[index])
                           .arg(index < kElementCount ? ElementTypeName(kCountedTypes[index]) : kElements);
        if (parts.isEmpty() && index < kElementCount && !names.isEmpty()) {
            QStringList named = names.mid(0, kNamedInQuestion);
            // Past ten names the tenth gets 等 appended; the number in front of the bracket still
            // gives the full count. The size test also guarantees that named has a last entry.
            if (names.size() > kNamedInQuestion)
                named.last() += QStringLiteral("等");
            part += QStringLiteral("（%1）").arg(named.join(QStringLiteral("、")));
        }
        parts << part;
    }
    return parts.isEmpty() ? QStringLiteral("空目录") : Enumerate(parts);
}

// With gone set, only targets the run has replaced are told; without it, whatever holds something.
// One target makes a single sentence with its names, several make a heading and a line each.
// Returns an empty string when none qualifies, which callers use as "nothing was deleted".
QString CNodeDeletion::Contents(const QString& verb, bool gone, const QString& note) const
{
    QList<const SContent*> shown;
    int sums[4] = {};
    QList<int> types;
    for (const SContent& content : m_contents) {
        if ((gone && !content.Gone) || !content.Holding)
            continue;
        shown << &content;
        types << content.Type;
        for (int index = 0; index <= kElementCount; ++index)
            sums[index] += content.Counts[index];
    }
    const auto line = [](const SContent& content) {
        return QStringLiteral("%1“%2”下的%3")
            .arg(ElementTypeName(content.Type), content.Path, Describe(content.Counts, content.Names));
    };
    if (shown.isEmpty())
        return QString();
    if (shown.size() == 1)
        return verb + line(*shown.first()) + note + QStringLiteral("。");
    // The sums cover the targets beyond the tenth too, although these get no line of their own. No
    // names are passed because they would mix the captions of different targets.
    QStringList lines{
        verb + QStringLiteral("下列%1个%2下的%3").arg(shown.size()).arg(KindOf(types), Describe(sums, {})) +
        note + QStringLiteral("：")};
    for (int i = 0; i < shown.size() && i < kNamedInQuestion; ++i)
        lines << line(*shown[i]);
    if (shown.size() > kNamedInQuestion)
        lines << QStringLiteral("……另有%1个").arg(shown.size() - kNamedInQuestion);
    return lines.join(QLatin1Char('\n'));
}

QString CNodeDeletion::Question(const QString& lead, const QString& tail) const
{
    int below = 0;
    // The nodes given never lie below one another (the constructor drops such ones), so adding up
    // their descendants counts no node twice.
    for (const CNodeData* node : m_nodes)
        below += CountBelow(*node);
    const QString withBelow = below > 0 ? QStringLiteral("及其下的%1个节点").arg(below) : QString();
    // Schemes, air systems and storey groups come after the tail, each on its own lines. Empty
    // texts are removed first so that no blank line appears and the leading line break is added
    // only when something follows.
    QStringList left{SchemeLines(SchemeRoomsLost(), QStringLiteral("将")), SystemLines(), GroupLines()};
    left.removeAll(QString());
    const QString withSchemes = left.isEmpty() ? QString() : QLatin1Char('\n') + left.join(QLatin1Char('\n'));
    if (m_nodes.size() == 1)
        return lead + KindAndPath(*m_nodes.first()) + withBelow + tail + withSchemes;
    QList<int> types;
    for (const CNodeData* node : m_nodes)
        types << node->Type();
    QStringList lines{lead + QStringLiteral("下列%1个%2").arg(m_nodes.size()).arg(KindOf(types)) + withBelow +
                      tail};
    for (int i = 0; i < m_nodes.size() && i < kNamedInQuestion; ++i)
        lines << KindAndPath(*m_nodes[i]);
    if (m_nodes.size() > kNamedInQuestion)
        lines << QStringLiteral("……另有%1个").arg(m_nodes.size() - kNamedInQuestion);
    return lines.join(QLatin1Char('\n')) + withSchemes;
}

// The order is deliberate reading order: what goes, what is written over, rooms left open, what
// stays, which pairs were assumed, and last the effects on schemes and air systems. It has to be
// built before the run, as the pairing and the value comparisons read rooms that are about to go.
QString CNodeDeletion::ReplacementQuestion(const QString& lead) const
{
    QStringList parts{lead};
    if (const QString goes = Contents(QStringLiteral("将删除"), false, QStringLiteral("（删除后无法恢复）"));
        !goes.isEmpty())
        parts << goes;
    // A target that holds nothing still has its own values written over.
    QStringList overwritten;
    for (const SContent& content : m_contents)
        if (!content.Holding)
            overwritten << QStringLiteral("%1“%2”").arg(ElementTypeName(content.Type), content.Path);
    if (overwritten.size() == 1)
        parts << overwritten.first() + QStringLiteral("的数据将被改写（改写后无法恢复）。");
    else if (!overwritten.isEmpty())
        parts << QStringLiteral("下列%1个节点的数据将被改写（改写后无法恢复）：\n").arg(overwritten.size()) +
                     overwritten.mid(0, kNamedInQuestion).join(QLatin1Char('\n'));
    // A room left without a roof or a floor is told before what stays: it changes the loads.
    for (const SContent& content : m_contents)
        parts << BareLines(content, QStringLiteral("将"));
    // One pairing serves the builders below so that they tell the same result. Systems are not
    // read for it, because SystemLines makes a pairing of its own that has them.
    const SPairing pairing = Pairing(false);
    parts << StayLines(pairing.Rooms, AddedBefore(pairing), QStringLiteral("将"));
    for (const SContent& content : m_contents)
        parts << Extras(content, pairing) << KeptLines(content, QStringLiteral("将"))
              << SideLines(content, QStringLiteral("将"));
    parts << PairLines(pairing.Rooms, QStringLiteral("将"));
    for (const SContent& content : m_contents)
        parts << ValueLines(content, pairing, QStringLiteral("将"));
    parts << SchemeLines(SchemeRoomsLost(), QStringLiteral("将")) << SystemLines() << JoinLines(pairing);
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\n'));
}

// Tells only targets marked Gone, so a target the run did not reach is left out. Bare, Extras,
// Kept, Sides and Values are printed as recorded while the old contents were still there; they
// cannot be worked out again now. Sections are parted by a blank line, and the result is empty
// when no section has text.
QString CNodeDeletion::ReplacementNotice() const
{
    QStringList parts;
    QStringList bare;
    for (const SContent& content : m_contents)
        if (content.Gone && !content.Bare.isEmpty())
            bare << content.Bare;
    parts << bare.join(QLatin1Char('\n'));
    // A 楼层组's members keep their rooms' names, systems and places in the schemes: what they held
    // was replaced, not deleted.
    bool replacing = false;
    // A storey-group member counts as replacing, other targets as deleting. 已替换 is used only when
    // replacing stands alone: with one member and one plain paste in the same run the heading says
    // 已删除.
    bool deleting = false;
    for (const SContent& content : m_contents)
        if (content.Gone && content.Holding)
            (m_keepingNames.contains(content.Target) ? replacing : deleting) = true;
    const QString verb = replacing && !deleting ? QStringLiteral("已替换") : QStringLiteral("已删除");
    // The notice about walls, slabs and floors that lost their room hangs on something having been
    // deleted, so it is not even asked for when Contents is empty.
    if (QString gone = Contents(verb, true, QString()); !gone.isEmpty()) {
        for (const SContent& content : m_contents)
            if (content.Gone && !content.Extras.isEmpty())
                gone += QLatin1Char('\n') + content.Extras;
        parts << gone << Notice();
    }
    // What stays is told as the question told it.
    QStringList kept{StayLines(m_goneRooms, AddedAfter(), QStringLiteral("已"))};
    for (const SContent& content : m_contents)
        if (content.Gone)
            kept << content.Kept << content.Sides;
    kept << m_alsoTold;
    kept.removeAll(QString());
    parts << kept.join(QLatin1Char('\n')) << PairLines(m_goneRooms, QStringLiteral("已"));
    QStringList values;
    for (const SContent& content : m_contents)
        if (content.Gone && !content.Values.isEmpty())
            values << content.Values;
    parts << values.join(QLatin1Char('\n'));
    parts << SchemeNotice();
    // Unlike the question, which reads the sources, the notice reads the copies that now stand in
    // the tree, both for the air systems they are in and for the schemes they joined.
    const QList<CNodeData*> copies = Copies();
    CRoomSystems::CChanges systems = m_systemsMoved;
    for (const SGoneRoom& room : m_goneRooms)
        if (!room.Taken)
            systems.Leave(room.Systems, room.Path);
    for (CNodeData* copy : copies)
        systems.Join(CRoomSystems::Of(*copy), CRoomPlaces::RoomPath(*copy));
    parts << systems.Lines(QStringLiteral("已")) << CRoomSchemesBase::JoinedNotice(copies);
    parts.removeAll(QString());
    return parts.join(QStringLiteral("\n\n"));
}

// Reads the types from the nodes themselves, so it belongs to a run that failed and was rolled
// back, while they still exist.
QString CNodeDeletion::Failure() const
{
    QList<int> types;
    for (const CNodeData* node : m_nodes)
        types << node->Type();
    return QStringLiteral("%1删除未能完成，工程未作任何修改。").arg(KindOf(types));
}

// Called with elements that stay with their rooms, so that the question does not count them among
// what goes. Each element is put into the list ahead of its descendants because it counts too: of
// 36 elements, a kept roof and a kept floor with nothing below them leave 34. A second call with
// the same elements would subtract them again.
void CNodeDeletion::DiscountKept(const CNodeData& target, const QList<CNodeData*>& kept)
{
    for (SContent& content : m_contents)
        if (content.Target == &target)
            for (const CNodeData* element : kept) {
                QList<CNodeData*> below{const_cast<CNodeData*>(element)};
                element->CollectDescendants(below);
                for (const CNodeData* node : std::as_const(below))
                    if (const int index = CountIndex(node->Type()); index >= 0)
                        --content.Counts[index];
            }
}

QString CNodeDeletion::StayLines(const QList<SGoneRoom>& rooms, const QHash<const CNodeData*, QStringList>& added,
                                 const QString& verb) const
{
    // The verb also sets the grammar. In the question it is left out, giving "由…取代：保留其…"; in the
    // notice it is written and 了 is added, giving "已由…取代：保留了其…".
    const bool before = verb == QStringLiteral("将");
    QStringList lines;
    for (const CNodeData* anchor : m_anchors) {
        const CNodeData* source = m_sources.value(anchor);
        if (!source || anchor->Type() == CRoom::TypeCode)
            continue;
        QStringList taken;
        // Set once a room that goes stood below this anchor. Without one, no copy could have found
        // a counterpart, and the line about copies lacking one is left out.
        bool holding = false;
        for (const SGoneRoom& room : rooms)
            if (room.Anchor == anchor) {
                holding = true;
                if (room.Taken)
                    taken << room.Place;
            }
        if (!taken.isEmpty()) {
            // Only an anchor whose rooms keep their names promises 名称; elsewhere the sentence
            // mentions just the air systems and the schemes.
            const QString kept = m_keepingNames.contains(anchor) ? QStringLiteral("名称、") : QString();
            lines << QStringLiteral("其中%1的%2个房间（%3）%4由%5中对应房间的副本取代：保留%6其%7新风/回风系统和运行方案中的位置，"
                                    "其参数和其下的元素换为副本的参数和元素")
                         .arg(KindAndPath(*anchor))
                         .arg(taken.size())
                         .arg(CRoomSchemesBase::RoomNames(taken), before ? QString() : verb, KindAndPath(*source),
                              before ? QString() : QStringLiteral("了"), kept);
        }
        if (const QStringList copies = added.value(anchor); holding && !copies.isEmpty())
            lines << QStringLiteral("其中%1的%2个房间（%3）在%4中没有对应的房间，其副本%5作为新房间加入")
                         .arg(KindAndPath(*source))
                         .arg(copies.size())
                         .arg(CRoomSchemesBase::RoomNames(copies), KindAndPath(*anchor), before ? QString() : verb);
    }
    return lines.join(QLatin1Char('\n'));
}

// Forecast of the new rooms from what the pairing left over. Rooms announced by place alone have
// no Source and are passed over, since the line speaks of copies.
QHash<const CNodeData*, QStringList> CNodeDeletion::AddedBefore(const SPairing& pairing) const
{
    QHash<const CNodeData*, QStringList> added;
    for (const CNodeData* anchor : m_anchors)
        for (const SIncoming& incoming : pairing.Left.value(anchor))
            if (incoming.Source)
                added[anchor] << incoming.Place;
    return added;
}

// The same lists read from the finished tree: a room below a replaced target is new when its node
// id is not the Successor of a room that went. TakePlaces must have run, or every copy would look
// new. The lists are filed under the target's anchor because StayLines looks them up by anchor.
QHash<const CNodeData*, QStringList> CNodeDeletion::AddedAfter() const
{
    QSet<int> successors;
    for (const SGoneRoom& room : m_goneRooms)
        if (room.Successor >= 0)
            successors.insert(room.Successor);
    QHash<const CNodeData*, QStringList> added;
    for (const SContent& content : m_contents)
        if (content.Gone && m_sources.contains(content.Target))
            for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(*content.Target))
                if (room != content.Target && !successors.contains(room->NodeId()))
                    added[CRoomPlaces::AnchorOf(*content.Target)] << CRoomPlaces::PlaceBelow(*content.Target, *room);
    return added;
}

QString CNodeDeletion::PairLines(const QList<SGoneRoom>& rooms, const QString& verb) const
{
    // Only the assumed bases stand here; a pair made by the copy record or by name matches no
    // entry and so is not told. The order of the table is the order of the headings.
    static const struct
    {
        CRoomPairing::EBasis Basis;
        const char* How;
    } kBases[] = {{CRoomPairing::EBasis::Slab, "按其间的楼板和地板"},
                  {CRoomPairing::EBasis::Plan, "按平面（面积和轮廓）"},
                  {CRoomPairing::EBasis::UseAndPlan, "按用途和平面"},
                  {CRoomPairing::EBasis::Use, "按用途"},
                  {CRoomPairing::EBasis::Position, "按在余下房间中的次序"}};
    QStringList lines;
    for (const CNodeData* anchor : m_anchors) {
        const CNodeData* source = m_sources.value(anchor);
        if (!source)
            continue;
        // A building's storeys pair by name, else by their position among the storeys left.
        QStringList storeys;
        // Storeys with equal captions on both sides are self-evident and are skipped; a pair such
        // as "2F ← 二层" is told.
        for (const SStoreyPair& storey : m_storeyPairs.value(anchor))
            if (storey.OwnCaption != storey.TheirCaption)
                storeys << QStringLiteral("%1 ← %2~%3").arg(storey.OwnCaption, source->Caption(), storey.TheirCaption);
        if (!storeys.isEmpty())
            lines << QStringLiteral("其中%1的下列楼层不能由名称确认，按在余下楼层中的次序推定对应，%2由右边楼层的副本取代：\n%3")
                         .arg(KindAndPath(*anchor), verb, storeys.join(QLatin1Char('\n')));
        int told = 0;
        int assumed = 0;
        for (const auto& basis : kBases) {
            QStringList pairs;
            for (const SGoneRoom& room : rooms) {
                const auto pair = m_pairs.constFind(room.NodeId);
                if (room.Anchor != anchor || !room.Taken || pair == m_pairs.constEnd() || pair->Basis != basis.Basis)
                    continue;
                // The limit of ten runs across the bases of one anchor, while assumed goes on
                // counting. With 7 pairs by slab and 6 by position, all 7 and then 3 are listed,
                // told is 10 and assumed 13, and the closing line gives the total, 13, not the
                // remainder. A basis wholly past the limit gets no heading.
                if (++assumed > kNamedInQuestion)
                    continue;
                const QString differs = pair->Differs.isEmpty() ? QString() : QStringLiteral("（%1）").arg(pair->Differs);
                pairs << QStringLiteral("%1 ← %2~%3%4").arg(room.Place, source->Caption(), pair->Place, differs);
            }
            if (pairs.isEmpty())
                continue;
            told += static_cast<int>(pairs.size());
            lines << QStringLiteral("其中%1的下列房间不能由复制来源或名称确认，%2推定对应，%3由右边房间的副本取代：\n%4")
                         .arg(KindAndPath(*anchor), QString::fromUtf8(basis.How), verb, pairs.join(QLatin1Char('\n')));
        }
        if (assumed > told)
            lines << QStringLiteral("……等%1个房间").arg(assumed);
    }
    return lines.join(QLatin1Char('\n'));
}

// Compares what is about to be overwritten with what overwrites it, so both sides must still be in
// the tree. Storeys and buildings only; other targets yield an empty string, as does a target
// without a source.
QString CNodeDeletion::ValueLines(const SContent& content, const SPairing& pairing, const QString& verb) const
{
    const CNodeData* source = m_sources.value(content.Target);
    if (!source || (content.Type != CStorey::TypeCode && content.Type != CBuilding::TypeCode))
        return QString();
    QStringList lines;
    // An element that cannot be loaded on either side gives no line. The const_cast is needed
    // because LoadElement is not const; the elements are only read here.
    const auto own = [&](const CNodeData& target, const CNodeData& theirs) {
        const CElementBase* element = const_cast<CNodeData&>(target).LoadElement();
        const CElementBase* copied = const_cast<CNodeData&>(theirs).LoadElement();
        if (!element || !copied)
            return;
        if (const QStringList values = CValuesWrittenOver::Of(*element, *copied); !values.isEmpty())
            lines << QStringLiteral("%1的下列参数%2改写为%3的：%4")
                         .arg(KindAndPath(target), verb, KindAndPath(theirs), values.join(QStringLiteral("、")));
    };
    own(*content.Target, *source);
    // A building's storeys are written over by the copies that take their places.
    for (const SStoreyPair& storey : m_storeyPairs.value(CRoomPlaces::AnchorOf(*content.Target)))
        own(*storey.Own, *storey.Theirs);
    // The walk below yields live nodes while the pairing holds records, so the node id links the
    // two. Rooms no copy takes are not entered: they go as a whole and have no values to compare.
    QHash<int, const CNodeData*> sources;
    for (const SGoneRoom& room : pairing.Rooms)
        if (room.Taken && room.Source)
            sources.insert(room.NodeId, room.Source);
    QStringList rooms;
    int differing = 0;
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(*content.Target)) {
        CNodeData* copied = const_cast<CNodeData*>(sources.value(room->NodeId()));
        const CElementBase* element = copied ? room->LoadElement() : nullptr;
        const CElementBase* copiedElement = copied ? copied->LoadElement() : nullptr;
        if (!element || !copiedElement)
            continue;
        const QStringList values = CValuesWrittenOver::Of(*element, *copiedElement);
        // The counter moves only for a room with differences, because the && stops before it
        // otherwise. With 14 such rooms, ten are listed and the last line says 14.
        if (!values.isEmpty() && ++differing <= kNamedInQuestion)
            rooms << QStringLiteral("%1：%2").arg(CRoomPlaces::PlaceBelow(*content.Target, *room),
                                                 values.join(QStringLiteral("、")));
    }
    if (differing > kNamedInQuestion)
        rooms << QStringLiteral("……等%1个房间").arg(differing);
    if (!rooms.isEmpty())
        lines << QStringLiteral("其中%1的下列房间的参数%2改写为取代它们的副本的：\n%3")
                     .arg(KindAndPath(*content.Target), verb, rooms.join(QLatin1Char('\n')));
    return lines.join(QLatin1Char('\n'));
}

namespace {
// Elements counted by kind, in the order met, each with the rooms that hold them:
// "屋顶4个（办公室301、…）、楼板2个（…）".
class CKinds
{
public:
    // Counts elements but lists a room once per kind: two roofs on one room and one on another
    // count 3 with two names. m_types exists to keep the order of arrival, which the two hashes
    // lose.
    void Add(int type, const QString& room)
    {
        if (!m_types.contains(type))
            m_types << type;
        ++m_counts[type];
        if (!m_rooms[type].contains(room))
            m_rooms[type] << room;
    }
    bool IsEmpty() const { return m_types.isEmpty(); }
    QString Text() const
    {
        QStringList parts;
        for (int type : m_types)
            parts << QStringLiteral("%1%2个（%3）")
                         .arg(ElementTypeName(type))
                         .arg(m_counts.value(type))
                         .arg(CRoomSchemesBase::RoomNames(m_rooms.value(type)));
        return parts.join(QStringLiteral("、"));
    }

private:
    QList<int> m_types;
    QHash<int, int> m_counts;
    QHash<int, QStringList> m_rooms;
};
} // namespace

// Only targets whose rooms keep their names get this line, and it must be read before the run,
// while m_kept still points at elements in their rooms. Where the target also has sides, its
// roofs, slabs and floors are left to SideLines so that they are not told twice.
QString CNodeDeletion::KeptLines(const SContent& content, const QString& verb) const
{
    const CNodeData* source = m_sources.value(content.Target);
    if (!source || !m_keepingNames.contains(content.Target))
        return QString();
    // A room's own tops and bottoms are told by side (SideLines).
    const bool bySide = m_sides.contains(content.Target);
    CKinds kept;
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(*content.Target))
        for (const CNodeData* element : m_kept.value(room->NodeId()))
            if (!bySide || !CMemberSides::SideOf(element->Type()))
                kept.Add(element->Type(), room->Caption());
    if (kept.IsEmpty())
        return QString();
    return QStringLiteral("其中%1的房间%2保留其自有的下列元素（%3中对应的房间没有此类元素）：%4")
        .arg(KindAndPath(*content.Target), verb == QStringLiteral("将") ? QString() : verb, KindAndPath(*source),
             kept.Text());
}

// Null unless the target has both an entry in m_sides and a source, which is how SideLines and
// BareLines recognise that they do not apply. The pointer leads into the hash and is good only as
// long as m_sides is not changed.
const CMemberSides* CNodeDeletion::MemberSides(const SContent& content) const
{
    const auto sides = m_sides.constFind(content.Target);
    return sides == m_sides.constEnd() || !m_sources.value(content.Target) ? nullptr : &*sides;
}

// Works in two passes and then writes. The first sorts the tops and bottoms of the member's paired
// rooms into going, kept and passing up; the second sorts those of the base's rooms into brought
// and not brought, which needs the kept sides found by the first. Finally one line per side
// combines them, or none where nothing moves on that side.
QString CNodeDeletion::SideLines(const SContent& content, const QString& verb) const
{
    const CMemberSides* sides = MemberSides(content);
    if (!sides)
        return QString();
    const CNodeData* source = m_sources.value(content.Target);
    using ESide = CMemberSides::ESide;
    const auto index = &CMemberSides::Index;
    // Of the member's rooms that a copy replaces: their own that go or stay; of the base's rooms:
    // what comes with their copies and what does not.
    CKinds own[2];
    CKinds ownKept[2];
    CKinds passing[2];
    const CNodeData* passingTo = nullptr;
    CKinds coming[2];
    CKinds left[2];
    // The base's rooms whose copies take a member's room's place, with the sides that room keeps
    // something of its own on.
    QHash<const CNodeData*, QSet<int>> paired;
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(*content.Target)) {
        const auto pair = m_pairs.constFind(room->NodeId());
        if (room == content.Target || pair == m_pairs.constEnd() || !pair->Source)
            continue;
        // Creates the entry even when the room keeps nothing: having an entry means "this base
        // room is paired", and the set inside tells on which sides the member's room keeps its
        // own.
        QSet<int>& keeps = paired[pair->Source];
        for (CNodeData* element : ElementsOf(*room))
            if (const auto side = CMemberSides::SideOf(element->Type())) {
                const bool kept = sides->Keeps(element->Type(), *room);
                const CNodeData* top = nullptr;
                for (const CGroupRoofPass* pass : m_passes)
                    if (!top)
                        top = pass->TopOf(*element);
                // Being kept wins over passing up: an element that stays is filed as kept even if
                // a pass knows a top storey for it. The first pass that gives a top decides.
                if (!kept && top)
                    passingTo = top;
                (kept ? ownKept : top ? passing : own)[index(*side)].Add(element->Type(), room->Caption());
                if (kept)
                    keeps.insert(index(*side));
            }
    }
    bool toPaired[2] = {};
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(const_cast<CNodeData&>(*source)))
        if (room != source)
            for (CNodeData* element : ElementsOf(*room))
                if (const auto side = CMemberSides::SideOf(element->Type())) {
                    const int i = index(*side);
                    const auto pair = paired.constFind(room);
                    // Whether an element comes depends on its kind, on its room being paired and
                    // on the member's room keeping something on that side. A copy entering as a
                    // new room has no pair, so the last argument is false without the end iterator
                    // being read.
                    const bool brought = sides->Brings(element->Type(), pair != paired.constEnd(),
                                                       pair != paired.constEnd() && pair->contains(i));
                    (brought ? coming : left)[i].Add(element->Type(), room->Caption());
                    // Remembers whether something brought on this side lands on a member's
                    // existing room. The wording below needs it to say whether only new rooms gain
                    // elements or also rooms without their own.
                    toPaired[i] = toPaired[i] || (brought && pair != paired.constEnd());
                }
    const bool before = verb == QStringLiteral("将");
    const QString notBrought = before ? QStringLiteral("不带") : QStringLiteral("未带");
    QStringList lines;
    for (const ESide side : {ESide::Top, ESide::Bottom}) {
        const int i = index(side);
        const bool takes = sides->Takes(side);
        QStringList items;
        if (!own[i].IsEmpty())
            items << QStringLiteral("%1去掉自有的%2").arg(verb, own[i].Text());
        if (!ownKept[i].IsEmpty())
            items << QStringLiteral("%1保留自有的%2").arg(verb, ownKept[i].Text());
        if (!passing[i].IsEmpty() && passingTo)
            items << QStringLiteral("自有的%1%2移到本组最高的楼层“%3”中对应的房间"
                                    "（其中没有屋顶、其上也没有楼层完全覆盖的房间；其余去掉）")
                         .arg(passing[i].Text(), verb, passingTo->Caption());
        // Where the side is not taken, what comes comes with copies that take no room's place, or
        // of a paste the place of a room that keeps nothing of its own there.
        const QString to = takes ? QString()
                           : toPaired[i] ? QStringLiteral("新加入的房间和没有自有%1的房间")
                                               .arg(side == ESide::Top ? QStringLiteral("顶部") : QStringLiteral("底部"))
                                         : QStringLiteral("新加入的房间");
        if (!coming[i].IsEmpty())
            items << QStringLiteral("%1%2带来副本的%3").arg(to, verb, coming[i].Text());
        if (!left[i].IsEmpty())
            items << QStringLiteral("%1副本的%2").arg(notBrought, left[i].Text());
        if (items.isEmpty())
            continue;
        // Where the building's storeys read as listed from the top down, over and under cannot be
        // told, so the line gives that reason in place of naming the neighbours.
        if (sides->ListedTopDown())
            lines << QStringLiteral("其中%1所在的建筑读作楼层自上而下列出"
                                    "（最低的楼层有屋顶而没有地面，最高的楼层有地面而没有屋顶），"
                                    "其上下无从判断，其房间的%2不随%3：%4")
                         .arg(KindAndPath(*content.Target), CMemberSides::SideName(side),
                              KindAndPath(*source), items.join(QStringLiteral("，")));
        else
            lines << QStringLiteral("其中%1%2，%3%4%5，其房间的%6%7：%8")
                         .arg(KindAndPath(*content.Target), sides->Beyond(side, false),
                              takes ? QString() : QStringLiteral("而"), KindAndPath(*source),
                              sides->Beyond(side, true), CMemberSides::SideName(side),
                              takes ? QStringLiteral("与后者对应的房间一致") : QStringLiteral("不取自后者"),
                              items.join(QStringLiteral("，")));
    }
    return lines.join(QLatin1Char('\n'));
}

// Works out the set of element types each room will end up with, then asks per side whether that
// leaves it open. Both the member's paired rooms and the base's unpaired rooms, which come as new
// ones, are examined.
QString CNodeDeletion::BareLines(const SContent& content, const QString& verb) const
{
    const CMemberSides* sides = MemberSides(content);
    if (!sides)
        return QString();
    const CNodeData* source = m_sources.value(content.Target);
    using ESide = CMemberSides::ESide;
    const auto index = &CMemberSides::Index;
    // Each room as the run leaves it: the elements a member's room keeps and those its base room's
    // copy brings; and whether either held anything on a side before.
    struct SRoomLeft
    {
        QString Name;
        const CNodeData* Own = nullptr; // the member's room a copy replaces; none for a new room
        QSet<int> Types;
        bool Held[2] = {};
    };
    QList<SRoomLeft> rooms;
    // Types gathers what the member's room keeps plus what the base room's copy brings; Held notes
    // whether either had something on a side beforehand. The kept elements are read first because
    // Brings needs to know the sides they occupy.
    const auto leave = [&](const QString& name, const CNodeData* own, const CNodeData& base, bool paired) {
        SRoomLeft room{name, own, {}, {}};
        QSet<int> keeps;
        if (own) {
            for (const CNodeData* element : m_kept.value(own->NodeId())) {
                room.Types.insert(element->Type());
                if (const auto side = CMemberSides::SideOf(element->Type()))
                    keeps.insert(index(*side));
            }
            for (const CNodeData* element : ElementsOf(const_cast<CNodeData&>(*own)))
                if (const auto side = CMemberSides::SideOf(element->Type()))
                    room.Held[index(*side)] = true;
        }
        for (const CNodeData* element : ElementsOf(const_cast<CNodeData&>(base)))
            if (const auto side = CMemberSides::SideOf(element->Type())) {
                room.Held[index(*side)] = true;
                if (sides->Brings(element->Type(), paired, keeps.contains(index(*side))))
                    room.Types.insert(element->Type());
            }
        // A roof passing up from a storey of the group under it.
        for (const CGroupRoofPass* pass : m_passes)
            if (pass->Receiving(*content.Target).contains(&base))
                room.Types.insert(CRoof::TypeCode);
        rooms << room;
    };
    QSet<const CNodeData*> paired;
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(*content.Target)) {
        const auto pair = m_pairs.constFind(room->NodeId());
        if (room != content.Target && pair != m_pairs.constEnd() && pair->Source) {
            paired.insert(pair->Source);
            leave(room->Caption(), room, *pair->Source, true);
        }
    }
    // Base rooms without a partner enter as new rooms, so they are judged with no own room behind
    // them and named by the base's caption.
    for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(const_cast<CNodeData&>(*source)))
        if (room != source && !paired.contains(room))
            leave(room->Caption(), nullptr, *room, false);
    QStringList lines;
    for (const ESide side : {ESide::Top, ESide::Bottom}) {
        QStringList bare;
        // An open side alone is not enough for a warning. Either BareAlways asks for it or
        // something stood on that side before: if both rooms had no roof to begin with, nothing is
        // lost and Held keeps the line silent.
        for (const SRoomLeft& room : std::as_const(rooms))
            if (sides->Bare(side, room.Types, room.Own) &&
                (sides->BareAlways(side, !room.Own) || room.Held[index(side)]))
                bare << room.Name;
        if (!bare.isEmpty())
            lines << QStringLiteral("注意：%1%2，其下列房间%3没有%4（%5不计传热）：%6")
                         .arg(KindAndPath(*content.Target), sides->Beyond(side, false),
                              verb == QStringLiteral("将") ? verb : QString(), sides->Lacking(side),
                              side == ESide::Top ? QStringLiteral("顶部") : QStringLiteral("底部"),
                              CRoomSchemesBase::RoomNames(bare));
    }
    return lines.join(QLatin1Char('\n'));
}

// Copies left over join the schemes that list their sources. They have no node yet, so the schemes
// are looked up by the source's id and the room is named by the path it will get. After the run
// JoinedNotice takes over this part.
QString CNodeDeletion::JoinLines(const SPairing& pairing) const
{
    if (!CRoomSchemesBase::Exists())
        return QString();
    QStringList schemes;
    QHash<QString, QStringList> paths;
    for (const CNodeData* anchor : m_anchors)
        for (const SIncoming& incoming : pairing.Left.value(anchor)) {
            if (!incoming.Source)
                continue;
            for (const QString& scheme : CRoomSchemesBase::SchemesOf(incoming.Source->NodeId())) {
                if (!schemes.contains(scheme))
                    schemes << scheme;
                paths[scheme] << CRoomPlaces::RoomPath(*anchor) + QLatin1Char('~') + incoming.Place;
            }
        }
    QStringList lines;
    for (const QString& scheme : std::as_const(schemes))
        lines << QStringLiteral("将向运行方案“%1”加入复制的房间：%2").arg(scheme, CRoomSchemesBase::RoomNames(paths[scheme]));
    return lines.join(QLatin1Char('\n'));
}

QString CNodeDeletion::Extras(const SContent& content, const SPairing& pairing) const
{
    const CNodeData* source = m_sources.value(content.Target);
    if (!source || !content.Holding)
        return QString();
    // The kinds in the order met, each with the rooms that hold more of it than their pairs; what a
    // room keeps is not among them, nor a member's tops and bottoms (SideLines).
    const bool bySide = m_sides.contains(content.Target);
    QList<int> types;
    QHash<int, int> surplus;
    QHash<int, QStringList> holders;
    // Subtracts the source room's elements from the room's own, kind by kind: three of a kind
    // against one leaves a surplus of two. Elements the room keeps are set aside together with
    // everything below them, since they are not lost.
    const auto beyond = [&](const CNodeData& room, const CNodeData& pair) {
        QSet<const CNodeData*> kept;
        for (const CNodeData* element : m_kept.value(room.NodeId())) {
            QList<CNodeData*> below;
            element->CollectDescendants(below);
            kept.insert(element);
            for (const CNodeData* node : std::as_const(below))
                kept.insert(node);
        }
        QHash<int, int> more;
        QList<int> met;
        QList<CNodeData*> below;
        room.CollectDescendants(below);
        // The increment stands last in the condition, so that excluded nodes are not counted, and
        // its old value of 0 marks a kind seen for the first time. Kinds found only in the
        // source's room turn negative in the next loop but are never read, because only met is
        // walked.
        for (const CNodeData* node : std::as_const(below))
            if (node->Type() != CSubTree::TypeCode && !kept.contains(node) &&
                !(bySide && CMemberSides::SideOf(node->Type())) && more[node->Type()]++ == 0)
                met << node->Type();
        below.clear();
        pair.CollectDescendants(below);
        for (const CNodeData* node : std::as_const(below))
            --more[node->Type()];
        for (int type : std::as_const(met)) {
            if (more[type] <= 0)
                continue;
            if (!types.contains(type))
                types << type;
            surplus[type] += more[type];
            holders[type] << room.Caption();
        }
    };
    QStringList roomsLeft;
    // A room written over is compared with its source directly. For larger targets the pairing
    // supplies the partner of each room.
    if (content.Target->Type() == CRoom::TypeCode) {
        beyond(*content.Target, *source);
    } else {
        QHash<int, const SGoneRoom*> gone;
        for (const SGoneRoom& room : pairing.Rooms)
            gone.insert(room.NodeId, &room);
        for (CNodeData* room : CRoomPlaces::RoomsAtOrBelow(*content.Target))
            if (const SGoneRoom* found = gone.value(room->NodeId())) {
                // A room no copy replaces is listed as a room and its elements are not added to
                // the surplus, so they are not told a second time. The pointers in gone lead into
                // pairing.Rooms, which stays unchanged throughout.
                if (found->Source)
                    beyond(*room, *found->Source);
                else
                    roomsLeft << found->Place;
            }
    }
    QStringList parts;
    if (!roomsLeft.isEmpty())
        parts << QStringLiteral("%1%2个（%3）")
                     .arg(ElementTypeName(CRoom::TypeCode))
                     .arg(roomsLeft.size())
                     .arg(CRoomSchemesBase::RoomNames(roomsLeft));
    for (int type : std::as_const(types))
        parts << QStringLiteral("%1%2个（%3）")
                     .arg(ElementTypeName(type))
                     .arg(surplus[type])
                     .arg(CRoomSchemesBase::RoomNames(holders[type]));
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("其中%1有而%2没有的：%3")
        .arg(KindAndPath(*content.Target), KindAndPath(*source), parts.join(QStringLiteral("、")));
}
