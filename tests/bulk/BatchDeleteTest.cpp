// Deleting ticked rooms (TBatchDelete) on a copy of the blank project: what a ticked storey takes
// with it, the confirmation, the renumbered siblings and the all-or-nothing delete.
#include "tests/bulk/BulkFixture.h"
#include "tests/bulk/BulkTreeTicks.h"

#include "bulk/TBatchDelete.h"
#include "model/CNodeData.h"
#include "model/CNodeDeletion.h"
#include "platform/core/Exception.h"

namespace {

// Builds a small project of two storeys, drives the delete form or CNodeDeletion over it, and
// checks the outcome in the node objects in memory, the database rows and the form's tree. Five
// rooms stand on m_storey, each with a wall holding a window and a node of type 4; m_other has one
// bare room that no test ticks. Refused deletes are provoked by SQLite triggers, which have to be
// in place before the delete starts.
class BatchDelete : public BulkFixture
{
protected:
    // The base set-up has to run first, as m_storey and m_building are used here. FormShow comes
    // last, so that the tree it fills holds the rooms just made.
    void SetUp() override
    {
        BulkFixture::SetUp();
        for (int i = 0; i < 5; ++i) {
            CNodeData* room = Make(m_storey, 3);
            Make(Make(room, 9), 10);
            Make(room, 4);
            m_rooms << room;
        }
        m_other = Make(m_building, 2);
        m_otherRoom = Make(m_other, 3);
        m_form.FormShow();
    }
    // Counts every node: 5 rooms of 4 nodes each, plus the project, the building, two storeys and
    // the other room, give 25 before a delete.
    int Rows() { return Int(QStringLiteral("select count(*) from tbl_tree")); }
    int RoomRows() { return Int(QStringLiteral("select count(*) from Room")); }
    // "caption index" of the storey's rows, in index order.
    QStringList StoreyRows(const CNodeData* storey)
    {
        return Column(QStringLiteral("select f_caption || ' ' || f_index from tbl_tree where f_parentid = %1 "
                                     "order by f_index")
                          .arg(storey->NodeId()));
    }

    TBatchDelete m_form;
    QList<CNodeData*> m_rooms;
    CNodeData* m_other = nullptr;
    CNodeData* m_otherRoom = nullptr;
};

} // namespace

TEST_F(BatchDelete, ATickedStoreyLosesEveryRoomButStays)
{
    Tick(*m_form.CheckTreeView2, m_storey);
    // The question names the rooms that go, and how many nodes go with them.
    QStringList question{QStringLiteral("是否删除下列5个房间及其下的15个节点?（删除后无法恢复）")};
    // One line per room in storey order. The 15 in the heading is 5 rooms with 3 nodes below each;
    // the rooms themselves are not counted in it.
    for (const CNodeData* room : m_rooms)
        question << QStringLiteral("房间“%1”").arg(room->NodePath());
    m_form.Button2Click();

    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    const auto& box = Dialogs().MessageBoxes.first();
    EXPECT_EQ(box.caption, QStringLiteral("确认删除"));
    EXPECT_EQ(box.message, question.join(QLatin1Char('\n')));
    EXPECT_EQ(box.style, 9);
    EXPECT_EQ(box.icon, 0);
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_EQ(Dialogs().Messages, QStringList{"删除成功"});

    EXPECT_EQ(m_storey->ChildCount(), 0);
    EXPECT_EQ(Captions(m_building), (QStringList{"楼层1", "楼层2"}));
    EXPECT_EQ(Captions(m_other), QStringList{"房间1"});
    // The project, the building, two storeys and the one room left.
    EXPECT_EQ(Rows(), 5);
    EXPECT_EQ(RoomRows(), 1);
    // The other room has no wall or window, so zero here means the element rows went along with
    // their tree rows.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWall")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWindow")), 0);
    // The tree is filled anew: the deleted rooms are gone from it and nothing is ticked.
    EXPECT_NE(ItemOf(*m_form.CheckTreeView2, m_otherRoom), nullptr);
    EXPECT_EQ(TickState(*m_form.CheckTreeView2, m_storey), 0);
    EXPECT_EQ(CBulkTree::Items(*m_form.CheckTreeView2).size(), 5);
}

TEST_F(BatchDelete, NoOrNothingTickedChangesNothing)
{
    Tick(*m_form.CheckTreeView2, m_rooms[1]);
    Dialogs().MessageBoxAnswers = {7};
    m_form.Button2Click();
    EXPECT_TRUE(Dialogs().Messages.isEmpty());
    EXPECT_EQ(TickState(*m_form.CheckTreeView2, m_rooms[1]), 1);
    EXPECT_EQ(RoomRows(), 6);

    // A second form is needed for the case of nothing ticked, because m_form still holds its tick
    // after the refusal.
    TBatchDelete fresh;
    fresh.FormShow();
    fresh.Button2Click();
    EXPECT_EQ(Dialogs().Messages, QStringList{"请选择删除房间"});
    EXPECT_EQ(RoomRows(), 6);
    EXPECT_EQ(m_storey->ChildCount(), 5);
}

TEST_F(BatchDelete, TicksOutliveTheProgramBeingMinimised)
{
    Tick(*m_form.CheckTreeView2, m_rooms[1]);
    Restore(m_form);
    EXPECT_EQ(TickState(*m_form.CheckTreeView2, m_rooms[1]), 1);
}

TEST_F(BatchDelete, SiblingsLeftAreNumberedFromZero)
{
    // Leaves the rooms at indexes 1 and 4, which have to become 0 and 1 in the rows and in the
    // objects alike.
    for (int i : {0, 2, 3})
        Tick(*m_form.CheckTreeView2, m_rooms[i]);
    m_form.Button2Click();

    EXPECT_EQ(StoreyRows(m_storey), (QStringList{"房间2 0", "房间5 1"}));
    EXPECT_EQ(m_storey->Child(0)->Index(), 0);
    EXPECT_EQ(m_storey->Child(1)->Index(), 1);
}

TEST_F(BatchDelete, AFailedRenumberingKeepsEveryRoom)
{
    // raise(ignore) skips the update without an SQL error, so the failure shows only in the row
    // left unchanged. Rooms 0 and 3 leave indexes 1, 2 and 4, so a renumbering is needed.
    Exec(QStringLiteral("create trigger kept before update on tbl_tree begin select raise(ignore); end"));
    Tick(*m_form.CheckTreeView2, m_rooms[0]);
    Tick(*m_form.CheckTreeView2, m_rooms[3]);
    m_form.Button2Click();

    EXPECT_EQ(Dialogs().Messages, QStringList{"房间删除未能完成，工程未作任何修改。"});
    EXPECT_EQ(Captions(m_storey), (QStringList{"房间1", "房间2", "房间3", "房间4", "房间5"}));
    EXPECT_EQ(RoomRows(), 6);
    EXPECT_EQ(Rows(), 5 + 5 * 4);
    // The wall and the node of type 4; the window is the wall's child.
    EXPECT_EQ(m_rooms[0]->ChildCount(), 2);
}

TEST_F(BatchDelete, ADatabaseErrorPassesWithNothingDeleted)
{
    // Unlike raise(ignore), abort reports an error. It strikes only the last room listed below,
    // and the two listed before it must survive as well.
    Exec(QStringLiteral("create trigger kept before delete on tbl_tree when old.f_caption = '房间4' "
                        "begin select raise(abort, 'locked'); end"));
    // Run without the form, so that the exception itself reaches the test.
    CNodeDeletion deletion({m_rooms[0], m_rooms[1], m_rooms[3]});
    EXPECT_THROW(deletion.Run(), Exception);
    EXPECT_EQ(Captions(m_storey), (QStringList{"房间1", "房间2", "房间3", "房间4", "房间5"}));
    EXPECT_EQ(RoomRows(), 6);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWindow")), 5);
}

// A floor of the storey above names a room deleted: the success says so, the floor holding the
// room's names alone.
TEST_F(BatchDelete, AFloorNamingARoomDeletedIsNamedWithWhatItNowTakes)
{
    CNodeData* floor = Make(m_otherRoom, 21);
    CElementBase* element = floor->LoadElement();
    // The link holds the room's element ID, not its node ID.
    element->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(m_rooms.first()->GetElementId()));
    element->SetAttribute(QStringLiteral("AdjacentRoomStatus_Heating"), QStringLiteral("6"));
    element->SetAttribute(QStringLiteral("AdjacentRoomStatus"), QStringLiteral("3"));
    ASSERT_EQ(element->UpdateRecord(), 1);
    // Filled again, since the tree from SetUp predates the floor.
    m_form.FormShow();
    // Read before the delete, after which the node is no longer to be used.
    const QString deleted = m_rooms.first()->Caption();
    Tick(*m_form.CheckTreeView2, m_rooms.first());
    m_form.Button2Click();
    EXPECT_EQ(
        Dialogs().Messages,
        QStringList{QStringLiteral(
                        "删除成功\n\n下列内墙、楼板和地板以删除的房间为邻室：\n%1：邻室“%2”已删除，"
                        "邻室状况为“采暖房间”，采暖计算将提示找不到邻室，空调按“散热量为23～116W/m^3”计算，"
                        "请重新选择邻室或改选邻室状况")
                        .arg(floor->GetFullPath(QStringLiteral("~")), deleted)});
    // Only the ID was set above, so the room and storey names found here were written by the
    // delete, which also reset the ID to -1.
    EXPECT_EQ(Column(QStringLiteral("select AdjacentRoomID || '|' || AdjacentRoomName || '|' || AdjacentRoomStoryName "
                                    "from Floor where ID = %1")
                         .arg(floor->GetElementId())),
              QStringList{QStringLiteral("-1|%1|%2").arg(deleted, m_storey->Caption())});
}
