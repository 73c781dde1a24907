// Copy, cut and paste of tree nodes on a small project, each paste all or nothing.
#include "tests/model/ProjectTreeFixture.h"

#include "model/CAdjacentRoomSlab.h"
#include "model/CElementBase.h"
#include "platform/core/Exception.h"

#include <QSet>

#include <ostream>
#include <string>
#include <utility>

namespace {

// 大楼1 / 楼层1 { 房间1 (人员1, 照明1; Area 20), 房间2 }, 楼层2 { 房间1 (照明1) }, shown in the main view.
class TreeClipboard : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        m_building = Make(&Root(), 1);
        m_s1 = Make(m_building, 2);
        m_s2 = Make(m_building, 2);
        m_room = Make(m_s1, 3);
        Make(m_room, 4);
        Make(m_room, 5);
        m_room->LoadElement()->SetAttribute(QStringLiteral("Area"), QStringLiteral("20"));
        ASSERT_EQ(m_room->LoadElement()->UpdateRecord(), 1);
        m_room2 = Make(m_s1, 3);
        m_other = Make(m_s2, 3);
        Make(m_other, 5);
        Show();
    }

    void Select(CNodeData* node) { m_host.View.Select(node ? node->TreeItem() : nullptr); }
    QString Counts()
    {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(Int("select count(*) from tbl_tree"))
            .arg(Int("select count(*) from Room"))
            .arg(Int("select count(*) from People"))
            .arg(Int("select count(*) from Lighting"));
    }
    static QStringList Captions(const CNodeData* node)
    {
        QStringList captions;
        for (int i = 0; i < node->ChildCount(); ++i)
            captions << node->Child(i)->Caption();
        return captions;
    }

    CNodeData* m_building = nullptr;
    CNodeData* m_s1 = nullptr;
    CNodeData* m_s2 = nullptr;
    CNodeData* m_room = nullptr;
    CNodeData* m_room2 = nullptr;
    CNodeData* m_other = nullptr;
};

} // namespace

TEST_F(TreeClipboard, ACopiedRoomPastesAsANewLastChildAgainAndAgain)
{
    Select(m_room);
    m_clipboard.Copy();
    EXPECT_EQ(m_clipboard.Mode(), 0);
    EXPECT_EQ(m_clipboard.ContentType(), 3);
    EXPECT_EQ(m_clipboard.CanPaste(m_s1->TreeItem()), 2);

    Select(m_s1);
    m_clipboard.Paste(2);
    Select(m_s1);
    m_clipboard.Paste(2);
    EXPECT_EQ(Captions(m_s1), QStringList({"房间1", "房间2", "房间1[副本1]", "房间1[副本2]"}));
    CNodeData* copy = m_s1->Child(3);
    EXPECT_EQ(Captions(copy), QStringList({"人员1", "照明1"}));
    EXPECT_EQ(m_host.View.Selected(), copy->TreeItem());
    EXPECT_EQ(m_host.View.Selected()->Text(), QStringLiteral("房间1[副本2]"));
    EXPECT_EQ(m_host.Reloads, 2);
    EXPECT_EQ(Int(QStringLiteral("select Area from Room where ID=%1").arg(copy->GetElementId())), 20);
    EXPECT_EQ(m_clipboard.Mode(), 0);
    EXPECT_TRUE(Dialogs().Messages.isEmpty()) << Dialogs().Messages.join('\n').toStdString();
}

TEST_F(TreeClipboard, PastingOverARoomKeepsItsPlaceAndTakesTheContent)
{
    const int nodeId = m_other->NodeId();
    const int elementId = m_other->GetElementId();
    const int oldLighting = m_other->Child(0)->GetElementId();
    m_room->SetNodeStatus(false);
    Select(m_room);
    m_clipboard.Copy();
    ASSERT_EQ(m_clipboard.CanPaste(m_other->TreeItem()), 1);

    Select(m_other);
    m_clipboard.Paste(1);
    ASSERT_EQ(m_s2->ChildCount(), 1);
    EXPECT_EQ(m_s2->Child(0), m_other);
    EXPECT_EQ(m_other->NodeId(), nodeId);
    EXPECT_EQ(m_other->GetElementId(), elementId);
    EXPECT_EQ(m_other->Caption(), QStringLiteral("房间1"));
    EXPECT_EQ(
        Column(QStringLiteral("select Name||','||Area||','||Status from Room where ID=%1").arg(elementId)),
        QStringList{"房间1,20.0,0"});
    // The idle state comes along, so the image agrees with the element's Status.
    EXPECT_EQ(m_other->ImageIndex(), 33);
    EXPECT_EQ(Int(QStringLiteral("select f_imageindex from tbl_tree where f_nodeid=%1").arg(nodeId)), 33);
    EXPECT_EQ(Captions(m_other), QStringList({"人员1", "照明1"}));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Lighting where ID=%1").arg(oldLighting)), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Lighting where parent_id=%1").arg(elementId)), 1);
    EXPECT_EQ(m_host.View.Selected(), m_other->TreeItem());
}

// A value the file of a node below the one copied lacks (a people's labour type NULL, '' or '南') is
// named and nothing pasted, in a place of its own or over a room: the copies took 0 ("静坐") as the
// value.
TEST_F(TreeClipboard, AValueTheFileLacksIsNamedAndNothingPasted)
{
    CNodeData* people = m_room->Child(0);
    for (const char* stored : {"NULL", "''", "'南'"}) {
        SCOPED_TRACE(stored);
        m_project.ExecSQL({QStringLiteral("update People set LaborType = %1 where ID = ?").arg(QString::fromUtf8(stored)),
                           {people->GetElementId()}});
        Root().ReleaseElements(true, true);
        for (const auto& [target, kind] : {std::pair{m_s1, 2}, {m_other, 1}}) {
            Dialogs().Messages.clear();
            const QString before = Counts();
            Select(m_room);
            m_clipboard.Copy();
            Select(target);
            m_clipboard.Paste(kind);
            EXPECT_EQ(Counts(), before);
            EXPECT_EQ(Dialogs().Messages,
                      QStringList(QStringLiteral("%1：劳动类型的值“%2”无效，未粘贴。")
                                      .arg(people->GetFullPath(QStringLiteral("~")),
                                           QString::fromUtf8(stored) == QLatin1String("NULL") ? QStringLiteral("空")
                                           : QString::fromUtf8(stored) == QLatin1String("''") ? QString()
                                                                                                : QStringLiteral("南"))));
        }
    }
    EXPECT_EQ(Captions(m_other), QStringList({"照明1"}));
}

TEST_F(TreeClipboard, RefusalsSayWhyAndChangeNothing)
{
    const QString before = Counts();
    Select(m_s1);
    m_clipboard.Copy();
    EXPECT_EQ(m_clipboard.CanPaste(m_other->TreeItem()), 0);
    EXPECT_EQ(m_clipboard.CanPaste(m_room2->TreeItem()), 0);
    EXPECT_EQ(m_clipboard.CanPaste(m_s1->TreeItem()), 0);
    EXPECT_EQ(m_clipboard.CanPaste(m_s2->TreeItem()), 1);
    EXPECT_EQ(m_clipboard.CanPaste(m_building->TreeItem()), 2);
    m_clipboard.Paste(2);
    Select(m_room2);
    m_clipboard.Paste(1);
    EXPECT_EQ(
        Dialogs().Messages,
        QStringList({"不可以粘贴，请确认粘贴的位置", "不可粘贴本节点或上游节点", "不可粘贴本节点或上游节点",
                     "不可对同一对象进行'复制'、'粘贴'操作", "类型不一致，不可以同层粘贴"}));
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(m_host.Reloads, 0);
}

TEST_F(TreeClipboard, ACutRoomMovesAndEmptiesTheClipboard)
{
    const QString before = Counts();
    const int oldRoomId = m_room->GetElementId();
    Select(m_room);
    m_clipboard.Cut();
    EXPECT_EQ(m_clipboard.Mode(), 1);
    Select(m_s2);
    m_clipboard.Paste(2);

    EXPECT_EQ(Captions(m_s1), QStringList{"房间2"});
    EXPECT_EQ(m_room2->Index(), 0);
    EXPECT_EQ(Int(QStringLiteral("select f_index from tbl_tree where f_nodeid=%1").arg(m_room2->NodeId())),
              0);
    EXPECT_EQ(Captions(m_s2), QStringList({"房间1", "房间1[副本1]"}));
    CNodeData* moved = m_s2->Child(1);
    EXPECT_NE(moved->GetElementId(), oldRoomId);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Room where ID=%1").arg(oldRoomId)), 0);
    EXPECT_EQ(
        Int(QStringLiteral("select count(*) from People where parent_id=%1").arg(moved->GetElementId())), 1);
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(m_clipboard.Mode(), -1);
    EXPECT_EQ(m_clipboard.NodeId(), -1);

    const int reloads = m_host.Reloads;
    m_clipboard.Paste(2);
    EXPECT_EQ(m_host.Reloads, reloads);
    EXPECT_EQ(m_s2->ChildCount(), 2);
}

TEST_F(TreeClipboard, ACutWhoseCopyFailsLeavesTheSourceInPlace)
{
    const QString before = Counts();
    Select(m_room);
    m_clipboard.Cut();
    m_project.ExecSQL(
        CSQLStatement("create trigger t before insert on Lighting begin select raise(ignore); end"));
    Select(m_s2);
    m_clipboard.Paste(2);

    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(Captions(m_s1), QStringList({"房间1", "房间2"}));
    EXPECT_EQ(m_s1->Child(0), m_room);
    EXPECT_EQ(m_room->Index(), 0);
    EXPECT_EQ(Captions(m_room), QStringList({"人员1", "照明1"}));
    EXPECT_EQ(Captions(m_s2), QStringList{"房间1"});
    EXPECT_EQ(m_clipboard.Mode(), 1);
    // The tree is as it was, so the view is neither rebuilt nor loses its selection.
    EXPECT_EQ(m_host.Reloads, 0);
    EXPECT_EQ(m_host.View.Selected(), m_s2->TreeItem());
    EXPECT_EQ(Texts(m_room->TreeItem()), QStringList({"人员1", "照明1"}));
}

TEST_F(TreeClipboard, AFolderPastesWhereItsFirstContentMay)
{
    CNodeData* folder = Make(m_s1, 30);
    Make(Make(folder, 30), 3);
    CNodeData* empty = Make(m_s1, 30);
    Make(empty, 30);
    Show();

    m_clipboard.CopyNode(folder->TreeItem());
    EXPECT_EQ(m_clipboard.ContentType(), 3);
    EXPECT_EQ(m_clipboard.CanPaste(m_s2->TreeItem()), 2);
    EXPECT_EQ(m_clipboard.CanPaste(m_building->TreeItem()), 0);
    Select(m_s2);
    m_clipboard.Paste(2);
    ASSERT_EQ(m_s2->ChildCount(), 2);
    EXPECT_EQ(m_s2->Child(1)->Child(0)->Child(0)->Caption(), QStringLiteral("房间3"));

    m_clipboard.CopyNode(empty->TreeItem());
    EXPECT_EQ(m_clipboard.ContentType(), 30);
    EXPECT_EQ(m_clipboard.CanPaste(m_building->TreeItem()), 2);
    EXPECT_EQ(m_clipboard.CanPaste(m_other->TreeItem()), 2);
}

TEST_F(TreeClipboard, ADeletedNodeIsNotPastedAndACutWithoutSelectionKeepsTheCopy)
{
    Select(m_room2);
    m_clipboard.Copy();
    m_host.View.Select(nullptr);
    m_clipboard.Cut();
    EXPECT_EQ(m_clipboard.Mode(), 0);

    ASSERT_TRUE(m_room2->DeleteNodeRows(true));
    const QString before = Counts();
    Select(m_s1);
    EXPECT_EQ(m_clipboard.CanPaste(m_s1->TreeItem()), 0);
    m_clipboard.Paste(2);
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(m_host.Reloads, 0);
    EXPECT_TRUE(Dialogs().Messages.isEmpty());

    m_clipboard.Clear();
    EXPECT_EQ(m_clipboard.NodeId(), -1);
    EXPECT_EQ(m_clipboard.Mode(), -1);
}

TEST_F(TreeClipboard, PasteMirroredHandsTheCopyToTheMirrorInsideTheEdit)
{
    m_clipboard.CopyNode(m_room->TreeItem());
    QStringList seen;
    CNodeData* result =
        m_clipboard.PasteMirrored(m_s2->TreeItem(), 2, 1, [&](int mode, CNodeData& source, CNodeData& copy) {
            seen << QStringLiteral("%1 %2 %3").arg(mode).arg(source.Caption(), copy.Caption());
        });
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(seen, QStringList{"1 房间1 房间1[副本1]"});
    EXPECT_EQ(m_host.Reloads, 0);
    EXPECT_EQ(result->Parent(), m_s2);

    // A failure that raises takes the whole paste back, and the user is told so.
    const QString before = Counts();
    Dialogs().Messages.clear();
    EXPECT_EQ(m_clipboard.PasteMirrored(
                  m_s2->TreeItem(), 2, 2,
                  [](int, CNodeData&, CNodeData&) { throw Exception(QStringLiteral("镜像失败")); }),
              nullptr);
    EXPECT_EQ(Dialogs().Messages, QStringList{"镜像失败，未粘贴，工程未作任何修改。"});
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(m_s2->ChildCount(), 2);
}

// A storey copied with a partition between its two rooms: the copy's partition lies between the
// copied rooms, and a partition whose number named a room of another storey names the room of that
// name in the copy's. Pasted last, the copy stands on top: its ceilings lie against no storey and
// hold their names alone, as the paste says. Pasted over the storey below it, the copies' ceilings
// lie against the copy, and a partition whose number names a room replaced, with no name, names none.
TEST_F(TreeClipboard, ACopiedStoreysWallsNameItsCopiedRooms)
{
    const auto link = [](CNodeData* wall, const CNodeData* room) {
        wall->LoadElement()->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(room->GetElementId()));
        ASSERT_EQ(wall->LoadElement()->UpdateRecord(), 1);
    };
    link(Make(m_room, 13), m_room2);
    link(Make(m_room2, 16), m_room);
    link(Make(m_room2, 13), m_other);
    link(Make(m_room, 16), m_other);
    Show();
    const auto links = [this](const CNodeData* storey) {
        return Column(QStringLiteral("select r.Name || '>' || ifnull((select s.Name || '/' || a.Name from Room a join Storey s "
                                     "on s.ID = a.parent_id where a.ID = w.AdjacentRoomID), '-') from (select parent_id, "
                                     "AdjacentRoomID, ID from InsideWall union all select parent_id, AdjacentRoomID, ID "
                                     "from Ceiling) w join Room r on r.ID = w.parent_id where r.parent_id = %1 order by 1")
                          .arg(storey->GetElementId()));
    };
    Select(m_s1);
    m_clipboard.Copy();
    Select(m_building);
    m_clipboard.Paste(2);
    ASSERT_EQ(m_building->ChildCount(), 3);
    CNodeData* copy = m_building->Child(2);
    const QString s1 = m_s1->Caption(), s2 = m_s2->Caption(), c = copy->Caption();
    EXPECT_EQ(links(copy), QStringList({"房间1>-", "房间1>" + c + "/房间2", "房间2>-", "房间2>" + c + "/房间1"}));
    ASSERT_EQ(Dialogs().Messages.size(), 1);
    EXPECT_EQ(Dialogs().Messages[0].count(QStringLiteral("所在楼层“%1”之上没有楼层").arg(c)), 2)
        << Dialogs().Messages[0].toStdString();
    EXPECT_EQ(links(m_s1), QStringList({"房间1>" + s1 + "/房间2", "房间1>" + s2 + "/房间1",
                                        "房间2>" + s1 + "/房间1", "房间2>" + s2 + "/房间1"}))
        << "the source keeps its own";

    Select(m_s2);
    m_clipboard.Paste(1);
    EXPECT_EQ(links(m_s2),
              QStringList({"房间1>" + c + "/房间1", "房间1>" + s2 + "/房间2", "房间2>-", "房间2>" + c + "/房间1"}));
}

// A room cut and pasted elsewhere in its storey (a folder of its own) is still the room its
// neighbours' inside walls and the floor of the storey above name; moved into another storey, it lies
// beyond neither, which hold its name alone, and its own partitions look for their rooms in the
// storey it lands in. The paste says which hold a name alone.
TEST_F(TreeClipboard, ACutRoomStaysTheRoomItsNeighboursName)
{
    CNodeData* wall = Make(m_room2, 13);
    CNodeData* slab = Make(m_other, 21);
    const QString name = m_room->Caption();
    for (CNodeData* element : {wall, slab}) {
        element->LoadElement()->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(m_room->GetElementId()));
        element->LoadElement()->SetAttribute(QStringLiteral("AdjacentRoomName"), name);
        ASSERT_EQ(element->LoadElement()->UpdateRecord(), 1);
    }
    CElementBase* own = Make(m_room, 13)->LoadElement();
    own->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(m_room2->GetElementId()));
    own->SetAttribute(QStringLiteral("AdjacentRoomName"), m_room2->Caption());
    ASSERT_EQ(own->UpdateRecord(), 1);
    CNodeData* folder = Make(m_s1, 30);
    Show();
    const auto beyond = [this] {
        return Column(
            QStringLiteral("select AdjacentRoomID || '|' || AdjacentRoomName from InsideWall union all "
                           "select AdjacentRoomID || '|' || AdjacentRoomName from Floor"));
    };

    Select(m_room);
    m_clipboard.Cut();
    Select(folder);
    m_clipboard.Paste(2);
    ASSERT_EQ(folder->ChildCount(), 1);
    const QString inFolder = QString::number(folder->Child(0)->GetElementId()) + QLatin1Char('|') + name;
    const QString second = QString::number(m_room2->GetElementId()) + QLatin1Char('|') + m_room2->Caption();
    EXPECT_EQ(beyond(), QStringList({inFolder, second, inFolder}));

    Select(folder->Child(0));
    m_clipboard.Cut();
    Select(m_s2);
    m_clipboard.Paste(2);
    ASSERT_EQ(m_s2->ChildCount(), 2);
    EXPECT_EQ(beyond(), QStringList({QStringLiteral("-1|") + name, QStringLiteral("-1|") + m_room2->Caption(),
                                     QStringLiteral("-1|") + name}));
    EXPECT_EQ(wall->LoadElement()->GetAttribute(QStringLiteral("AdjacentRoomID")), QStringLiteral("-1"));
    ASSERT_EQ(Dialogs().Messages.size(), 1);
    EXPECT_EQ(Dialogs().Messages[0].count(QStringLiteral("邻室只保留名称")), 3) << Dialogs().Messages[0].toStdString();
}

// A paste leaves no room refused by the value rules where it was not: a roof of 1500 m² at 89° fits
// 房间2 of 6 × 6 m alone, 1499.8 m² seen from the side over the longest line of its plan
// (hypot(8, 8) = 11.3 m with the corners) rising 132.6 m; a copy pasted beside it makes the two rise
// 265.1 m, higher than a room can be (200 m). The paste says so and changes nothing; into a room of
// no size yet, or with its room into a storey, the roof pastes. It was pasted and calculated.
TEST_F(TreeClipboard, APasteThatWouldLeaveARoomRefusedSaysWhyAndChangesNothing)
{
    for (const auto& [column, value] : {std::pair{"Length", "6"}, std::pair{"Width", "6"}, std::pair{"Height", "3.3"}})
        m_room2->LoadElement()->SetAttribute(QString::fromLatin1(column), QString::fromLatin1(value));
    ASSERT_EQ(m_room2->LoadElement()->UpdateRecord(), 1);
    CNodeData* roof = Make(m_room2, 17);
    for (const auto& [column, value] : {std::pair{"IsLWInputArea", "1"}, std::pair{"Area", "1500"}, std::pair{"Obliquity", "89"}})
        roof->LoadElement()->SetAttribute(QString::fromLatin1(column), QString::fromLatin1(value));
    ASSERT_EQ(roof->LoadElement()->UpdateRecord(), 1);
    Show();
    const int roofs = Int(QStringLiteral("select count(*) from Roof"));

    Select(roof);
    m_clipboard.Copy();
    Select(m_room2);
    m_clipboard.Paste(2);
    EXPECT_EQ(Dialogs().Messages,
              QStringList{"工程~大楼1~楼层1~房间2：房间未定朝向的倾角不小于60°的屋面竖直投影之和的值“2999.5”无效，"
                          "并排在长6m、宽6m的房间上（平面最长11.3m）至少高出265.1m，超过房间所能有的高度200m，未粘贴。"});
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Roof")), roofs);
    EXPECT_EQ(m_room2->ChildCount(), 1);
    EXPECT_EQ(m_host.Reloads, 0);

    Dialogs().Messages.clear();
    Select(m_other);
    m_clipboard.Paste(2);
    Select(m_room2);
    m_clipboard.Copy();
    Select(m_s2);
    // The room now stands over 房间2's roof: the storey question, answered 否, keeps it.
    Dialogs().MessageBoxAnswers = {7};
    m_clipboard.Paste(2);
    EXPECT_TRUE(Dialogs().Messages.isEmpty()) << Dialogs().Messages.join('\n').toStdString();
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Roof")), roofs + 2);
}

// A room pasted keeps its partitions in the storey it lands in, as a storey pasted whole does: in its
// own storey they name the rooms they named; in another, the rooms of those names there, or, where
// there is none, the name alone, by which a room placed there under it later is found.
TEST_F(TreeClipboard, APastedRoomsPartitionsNameRoomsOfTheStoreyItLandsIn)
{
    CNodeData* corridor = Make(m_s1, 3);
    ASSERT_TRUE(corridor->RenameNode(QStringLiteral("走廊")));
    ASSERT_TRUE(Make(m_s2, 3)->RenameNode(QStringLiteral("走廊")));
    for (CNodeData* beyond : {corridor, m_room2}) {
        CElementBase* wall = Make(m_room, 13)->LoadElement();
        wall->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(beyond->GetElementId()));
        wall->SetAttribute(QStringLiteral("AdjacentRoomName"), beyond->Caption());
        ASSERT_EQ(wall->UpdateRecord(), 1);
    }
    Show();
    // "storey/room" of the room each partition of the room finds, or "-/name" of one that finds none.
    const auto partitions = [this](const CNodeData* room) {
        return Column(QStringLiteral(
                          "select ifnull((select s.Name || '/' || a.Name from Room a join Storey s on s.ID = "
                          "a.parent_id where a.ID = w.AdjacentRoomID), '-/' || w.AdjacentRoomName) from "
                          "InsideWall w where w.parent_id = %1 order by w.ID")
                          .arg(room->GetElementId()));
    };
    struct SCase
    {
        const char* what;
        CNodeData* copied;
        CNodeData* target;
        int kind;
        QStringList partitions; // of 房间1's copy
    };
    const SCase cases[] = {
        {"within its storey", m_room, m_s1, 2, {"楼层1/走廊", "楼层1/房间2"}},
        {"into another storey", m_room, m_s2, 2, {"楼层2/走廊", "-/房间2"}},
        {"over a room of another storey", m_room, m_other, 1, {"楼层2/走廊", "-/房间2"}},
        {"a storey whole", m_s1, m_building, 2, {"楼层1[副本1]/走廊", "楼层1[副本1]/房间2"}},
    };
    QList<CNodeData*> copies;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.copied);
        m_clipboard.Copy();
        Select(c.target);
        m_clipboard.Paste(c.kind);
        CNodeData* result = c.kind == 1 ? c.target : c.target->Child(c.target->ChildCount() - 1);
        CNodeData* copy = result->Type() == 3 ? result : result->FindNodeByCaption(3, m_room->Caption());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(partitions(copy), c.partitions);
        copies << copy;
    }
    EXPECT_EQ(partitions(m_room), QStringList({"楼层1/走廊", "楼层1/房间2"})) << "the source keeps its own";

    // A room of 楼层2 takes the name: the partitions that held it alone find it.
    CNodeData* placed = Make(m_s2, 3);
    ASSERT_TRUE(placed->RenameNode(QStringLiteral("房间2")));
    for (CNodeData* copy : {copies[1], copies[2]})
        EXPECT_EQ(partitions(copy), QStringList({"楼层2/走廊", "楼层2/房间2"}));
}

namespace {

// A storey copied (or cut) onto a storey of 大楼1: its rooms' tops and bottoms are those of what
// stands over and under the storey they land in.
struct SStoreyPasteCase
{
    const char* what;
    // The storeys from the lowest (一层, 二层, …), each with 办公室 and 会议室 holding: R a roof, C a
    // 楼板 (tied to the room over it), F a 地板 (tied to the room under it), D a 地面; - nothing.
    const char* storeys;
    int source;
    int target;
    bool cut;
    // What each room of the target holds after, in the order R C F D: a copy's in capitals, its own
    // kept in small letters.
    const char* expected;
    // The target's top, then bottom, in the question and the notice: T it takes the source's, K it
    // keeps its own, . no line.
    const char* sides;
    // Whether the question and the notice name the target's rooms as left open (no roof or top, no
    // floor where one is wanted), which a paste names only where the paste leaves them so.
    bool open = false;
};

void PrintTo(const SStoreyPasteCase& c, std::ostream* out)
{
    *out << c.what;
}

constexpr std::pair<char, int> kSideLetters[] = {{'R', 17}, {'C', 16}, {'F', 21}, {'D', 22}};

class StoreyPaste : public ProjectTreeFixture, public ::testing::WithParamInterface<SStoreyPasteCase>
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        CNodeData* building = Make(&Root(), 1);
        const QStringList tokens = QString::fromUtf8(GetParam().storeys).split(QLatin1Char(' '));
        const char* names[] = {"一层", "二层", "三层", "四层"};
        for (int s = 0; s < tokens.size(); ++s) {
            m_storeys << Make(building, 2, QString::fromUtf8(names[s]));
            for (const char* room : {"办公室", "会议室"})
                Make(m_storeys[s], 3, QString::fromUtf8(room));
        }
        for (int s = 0; s < tokens.size(); ++s)
            for (int r = 0; r < 2; ++r)
                for (const QChar letter : tokens[s])
                    for (const auto& [known, type] : kSideLetters)
                        if (letter == QLatin1Char(known)) {
                            CNodeData* element = Make(m_storeys[s]->Child(r), type);
                            const int beyond = s + (known == 'C' ? 1 : known == 'F' ? -1 : 0);
                            if (beyond != s && beyond >= 0 && beyond < m_storeys.size())
                                Link(element, m_storeys[beyond]->Child(r));
                        }
        Show();
    }
    static void Link(CNodeData* element, const CNodeData* room)
    {
        CElementBase* row = element->LoadElement();
        row->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(room->GetElementId()));
        row->SetAttribute(QStringLiteral("AdjacentRoomName"), room->Caption());
        if (auto* slab = dynamic_cast<CAdjacentRoomSlab*>(row))
            slab->AdjacentRoomStoreyName = room->GetStoreyNode()->Caption();
        ASSERT_EQ(row->UpdateRecord(), 1);
    }
    static QString Letters(const CNodeData* room, const QSet<int>& before)
    {
        QString letters;
        for (const auto& [letter, type] : kSideLetters)
            for (int i = 0; i < room->ChildCount(); ++i)
                if (const CNodeData* element = room->Child(i); element->Type() == type)
                    letters += before.contains(element->NodeId()) ? QChar::fromLatin1(letter).toLower()
                                                                   : QChar::fromLatin1(letter);
        return letters.isEmpty() ? QStringLiteral("-") : letters;
    }
    // The message's line on the target's side that starts "其中楼层“…”之上" (之下), "" without one.
    static QString SideLine(const QString& message, const CNodeData* storey, bool top)
    {
        const QString start = QStringLiteral("其中楼层“%1”%2").arg(storey->NodePath(), top ? QStringLiteral("之上") : QStringLiteral("之下"));
        for (const QString& line : message.split(QLatin1Char('\n')))
            if (line.startsWith(start))
                return line;
        return QString();
    }

    QList<CNodeData*> m_storeys;
};

TEST_P(StoreyPaste, ARoomsTopAndBottomAreThoseOfWhatStandsOverAndUnderItsStorey)
{
    const SStoreyPasteCase& c = GetParam();
    QSet<int> before;
    for (CNodeData* storey : m_storeys)
        for (int r = 0; r < storey->ChildCount(); ++r)
            for (int i = 0; i < storey->Child(r)->ChildCount(); ++i)
                before.insert(storey->Child(r)->Child(i)->NodeId());
    CNodeData* target = m_storeys[c.target];
    m_host.View.Select(m_storeys[c.source]->TreeItem());
    if (c.cut)
        m_clipboard.Cut();
    else
        m_clipboard.Copy();
    ASSERT_EQ(m_clipboard.CanPaste(target->TreeItem()), 1);
    m_host.View.Select(target->TreeItem());
    // What the paste brings is read here; the storeys around it keep what they hold.
    Dialogs().AnswersByCaption.insert(QStringLiteral("楼层上下"), 7);
    m_clipboard.Paste(1);

    const QStringList questions = Dialogs().MessagesOf(QStringLiteral("确认替换"));
    const QStringList notices = Dialogs().MessagesOf(QStringLiteral("提示"));
    ASSERT_EQ(questions.size(), 1);
    ASSERT_EQ(notices.size(), 1);
    const QString& question = questions[0];
    const QString& notice = notices[0];
    ASSERT_EQ(target->ChildCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(Letters(target->Child(r), before), QString::fromUtf8(c.expected)) << target->Child(r)->Caption().toStdString();
    // The tops and bottoms are told by side, not as what the target holds beyond its source.
    EXPECT_FALSE(question.contains(QStringLiteral("没有的："))) << question.toStdString();
    for (const QString& message : {question, notice})
        EXPECT_EQ(message.contains(QStringLiteral("注意：")), c.open) << message.toStdString();
    for (const bool top : {true, false}) {
        const QChar side = QString::fromUtf8(c.sides).at(top ? 0 : 1);
        const QString asked = SideLine(question, target, top);
        const QString told = SideLine(notice, target, top);
        EXPECT_EQ(asked.isEmpty(), side == QLatin1Char('.')) << question.toStdString();
        EXPECT_EQ(told.isEmpty(), side == QLatin1Char('.')) << notice.toStdString();
        if (side == QLatin1Char('.'))
            continue;
        const QString how = side == QLatin1Char('T') ? QStringLiteral("与后者对应的房间一致：") : QStringLiteral("不取自后者：");
        EXPECT_TRUE(asked.contains(how) && !asked.contains(QStringLiteral("已"))) << asked.toStdString();
        EXPECT_TRUE(told.contains(how) && !told.contains(QStringLiteral("将"))) << told.toStdString();
    }
    // A copy leaves its source as it was.
    if (!c.cut)
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(Letters(m_storeys[c.source]->Child(r), before),
                      QString::fromUtf8(c.storeys).split(QLatin1Char(' '))[c.source].toLower());
}

const SStoreyPasteCase kStoreyPasteCases[] = {
    // The ground floor onto the top storey: no 地面 goes upstairs, no 楼板 under the sky; its own
    // roofs and 地板 stay.
    {"ground_floor_onto_the_top", "CD RF", 0, 1, false, "rf", "KK"},
    // The top onto the ground floor: no roof comes under 二层; its own 楼板 and 地面 stay.
    {"top_onto_the_ground_floor", "CD RF", 1, 0, false, "cd", "KK"},
    // One side alike, the other not.
    {"top_onto_a_middle_storey", "CD CF RF", 2, 1, false, "cF", "KT"},
    {"middle_onto_the_top", "CD CF RF", 1, 2, false, "rF", "KT"},
    // A room with nothing of its own on a side takes there what fits: 三层's bare rooms on top take
    // 二层's roofs.
    {"onto_a_top_storey_of_bare_rooms", "CD R -", 1, 2, false, "R", "K."},
    // Nothing of 二层's fits 一层's empty rooms: its roofs do not come under 二层, its 地板 not onto
    // the ground, and the rooms left open are named.
    {"onto_a_ground_floor_of_bare_rooms", "- RF", 1, 0, false, "-", "KK", true},
    // Storeys alike on both sides take all the source's rooms hold, as a paste always did.
    {"between_storeys_alike", "CD CF CF RF", 1, 2, false, "CF", "TT"},
    // A cut storey leaves the stack and moves whole: 一层 cut onto 二层 leaves 二层 on the ground.
    {"cut_ground_floor_onto_the_top", "CD RF", 0, 1, true, "CD", ".."},
};

INSTANTIATE_TEST_SUITE_P(Sides, StoreyPaste, ::testing::ValuesIn(kStoreyPasteCases),
                         [](const ::testing::TestParamInfo<SStoreyPasteCase>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
