// Copying ticked rooms into ticked storeys (TBatchCopy) on a copy of the blank project: the
// "[副本n]" captions, "仅复制对应楼层", the directions of a plain and a mirrored copy, what the
// dialog says and the all-or-nothing copy.
#include "tests/bulk/BulkFixture.h"
#include "tests/bulk/BulkTreeTicks.h"

#include "bulk/TBatchCopy.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

class BatchCopy : public BulkFixture
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        m_room = Make(m_storey, 3);
        CNodeData* wall = Make(m_room, 9);
        Make(wall, 10);
        CElementBase* element = wall->LoadElement();
        element->SetAttribute(QStringLiteral("Direction"), QStringLiteral("2"));
        element->SetAttribute(QStringLiteral("Direction_Angle"), QStringLiteral("10"));
        EXPECT_EQ(element->UpdateRecord(), 1);
        m_second = Make(m_storey, 3);
        m_other = Make(m_building, 2);
        m_form.FormShow();
    }
    void TickPair(CNodeData* room, CNodeData* storey)
    {
        Tick(*m_form.CheckTreeView2, room);
        Tick(*m_form.CheckTreeView5, storey);
    }
    int RoomRows() { return Int(QStringLiteral("select count(*) from Room")); }
    // "code angle" of the outside wall under the room.
    QStringList Walls(const CNodeData* room)
    {
        return Column(QStringLiteral("select Direction || ' ' || round(Direction_Angle) from OutsideWall "
                                     "where parent_id = %1")
                          .arg(room->GetElementId()));
    }

    TBatchCopy m_form;
    CNodeData* m_room = nullptr;
    CNodeData* m_second = nullptr;
    CNodeData* m_other = nullptr;
};

} // namespace

TEST_F(BatchCopy, IntoItsOwnStoreyTheCopyIsNumbered)
{
    m_form.CheckBox1->setChecked(true);
    for (int run = 0; run < 2; ++run) {
        TickPair(m_room, m_storey);
        m_form.Button4Click(0);
    }
    EXPECT_EQ(Dialogs().Messages, (QStringList{"复制成功!", "复制成功!"}));
    EXPECT_EQ(Captions(m_storey), (QStringList{"房间1", "房间2", "房间1[副本1]", "房间1[副本2]"}));
    // With its wall and the wall's window, in rows too.
    CNodeData* copy = m_storey->Child(3);
    ASSERT_EQ(copy->ChildCount(), 1);
    EXPECT_EQ(copy->Child(0)->ChildCount(), 1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWindow")), 3);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Room where Name = '房间1[副本2]'")), 1);
    // Both trees are filled anew, nothing ticked, the copies in the source tree.
    EXPECT_EQ(TickState(*m_form.CheckTreeView2, m_room), 0);
    EXPECT_EQ(TickState(*m_form.CheckTreeView5, m_storey), 0);
    EXPECT_NE(ItemOf(*m_form.CheckTreeView2, copy), nullptr);
    // The main window's paste offers the room last copied.
    EXPECT_EQ(m_clipboard.NodeId(), m_room->NodeId());
    EXPECT_EQ(m_clipboard.Mode(), 0);
}

TEST_F(BatchCopy, AFreeCaptionIsKeptInEveryTickedStorey)
{
    CNodeData* third = Make(m_building, 2);
    m_form.FormShow();
    TickPair(m_room, m_other);
    Tick(*m_form.CheckTreeView5, third);
    m_form.Button4Click(0);
    EXPECT_EQ(Dialogs().Messages, QStringList{"复制成功!"});
    EXPECT_EQ(Captions(m_other), QStringList{"房间1"});
    EXPECT_EQ(Captions(third), QStringList{"房间1"});
    EXPECT_EQ(Captions(m_storey), (QStringList{"房间1", "房间2"}));
}

TEST_F(BatchCopy, OnlyItsOwnStoreyWithOtherStoreysTickedCopiesNothingAndSaysSo)
{
    m_form.CheckBox1->setChecked(true);
    TickPair(m_room, m_other);
    m_form.Button4Click(0);
    EXPECT_EQ(Dialogs().Messages, QStringList{"所选房间不在勾选的楼层中，未复制任何房间。"});
    EXPECT_EQ(RoomRows(), 2);
    EXPECT_EQ(m_other->ChildCount(), 0);
    // Nothing changed: the ticks stay for another try.
    EXPECT_EQ(TickState(*m_form.CheckTreeView2, m_room), 1);
    EXPECT_EQ(TickState(*m_form.CheckTreeView5, m_other), 1);
}

TEST_F(BatchCopy, TicksOutliveTheProgramBeingMinimised)
{
    TickPair(m_room, m_other);
    Restore(m_form);
    EXPECT_EQ(TickState(*m_form.CheckTreeView2, m_room), 1);
    EXPECT_EQ(TickState(*m_form.CheckTreeView5, m_other), 1);
}

TEST_F(BatchCopy, WithoutARoomAndAStoreyTickedItAsksForBoth)
{
    for (const bool roomTicked : {false, true}) {
        TBatchCopy form;
        form.FormShow();
        if (roomTicked)
            Tick(*form.CheckTreeView2, m_room);
        else
            Tick(*form.CheckTreeView5, m_other);
        form.Button4Click(0);
    }
    EXPECT_EQ(Dialogs().Messages, (QStringList{"请选择操作节点||目标节点!", "请选择操作节点||目标节点!"}));
    EXPECT_EQ(RoomRows(), 2);
}

TEST_F(BatchCopy, CopyKeepsDirectionsAndOnlyTheMirrorsTurnThem)
{
    EXPECT_TRUE(m_form.Button1->isHidden());
    EXPECT_TRUE(m_form.Button2->isHidden());
    EXPECT_EQ(m_form.Button4->property("Tag").toInt(), 0);
    // Code 2 (south-west) 10 degrees on: 55 degrees clockwise from south.
    const std::pair<int, const char*> cases[] = {
        {0, "2 10.0"}, // kept
        {1, "3 35.0"}, // 180 - 55 = 125: west, 35 degrees on
        {2, "7 35.0"}, // -55 = 305: east, 35 degrees on
    };
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(mode);
        TickPair(m_room, m_other);
        m_form.Button4Click(mode);
        CNodeData* copy = m_other->Child(m_other->ChildCount() - 1);
        EXPECT_EQ(Walls(copy), QStringList{QString::fromLatin1(expected)});
    }
    EXPECT_EQ(Walls(m_room), QStringList{"2 10.0"});
}

// A storey's rooms copied into another storey, as a hotel is typed: the partition between two rooms
// copied together lies between their copies, even where the storey held a room of the name already;
// one copied alone to a room left behind names the room of that name in the storey it lands in, as
// an inside wall's room beyond stands in its own storey.
TEST_F(BatchCopy, RoomsCopiedTogetherNameEachOthersCopiesBeyondTheirPartitions)
{
    CNodeData* corridor = Make(m_storey, 3);
    CNodeData* there = Make(m_other, 3);
    ASSERT_TRUE(there->RenameNode(corridor->Caption()));
    const auto partition = [this](CNodeData* room, const CNodeData* beyond) {
        CElementBase* wall = Make(room, 13)->LoadElement();
        wall->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(beyond->GetElementId()));
        wall->SetAttribute(QStringLiteral("AdjacentRoomName"), beyond->Caption());
        EXPECT_EQ(wall->UpdateRecord(), 1);
    };
    partition(m_room, corridor);
    partition(corridor, m_room);
    partition(m_second, corridor);
    m_form.FormShow();
    Tick(*m_form.CheckTreeView2, m_room);
    Tick(*m_form.CheckTreeView2, corridor);
    Tick(*m_form.CheckTreeView5, m_other);
    m_form.Button4Click(0);
    ASSERT_EQ(m_other->ChildCount(), 3);
    const auto beyond = [this](const CNodeData* room) {
        return Column(
            QStringLiteral(
                "select AdjacentRoomID || '|' || AdjacentRoomName from InsideWall where parent_id = %1")
                .arg(room->GetElementId()));
    };
    const auto named = [](const CNodeData* room) {
        return QString::number(room->GetElementId()) + '|' + room->Caption();
    };
    CNodeData* roomCopy = m_other->Child(1);
    CNodeData* corridorCopy = m_other->Child(2);
    ASSERT_EQ(corridorCopy->Caption(), corridor->Caption() + QStringLiteral("[副本1]"));
    EXPECT_EQ(beyond(roomCopy), QStringList{named(corridorCopy)});
    EXPECT_EQ(beyond(corridorCopy), QStringList{named(roomCopy)});
    EXPECT_EQ(beyond(m_room), QStringList{named(corridor)});
    // 房间2, copied alone: the room of its corridor's name there.
    Tick(*m_form.CheckTreeView2, m_second);
    Tick(*m_form.CheckTreeView5, m_other);
    m_form.Button4Click(0);
    ASSERT_EQ(m_other->ChildCount(), 4);
    EXPECT_EQ(beyond(m_other->Child(3)), QStringList{named(there)});
}

// A room whose wall's file lacks its facing is named and no room copied; the copies faced "0-水平".
TEST_F(BatchCopy, ARoomHoldingAValueItsFileLacksIsNamedAndNoneCopied)
{
    CNodeData* wall = m_room->Child(0);
    Exec(QStringLiteral("update OutsideWall set Direction = NULL"));
    wall->ReleaseElements(false, true);
    Tick(*m_form.CheckTreeView2, m_storey);
    Tick(*m_form.CheckTreeView5, m_other);
    m_form.Button4Click(0);
    EXPECT_EQ(Dialogs().Messages, (QStringList{QStringLiteral("%1：朝向的值“空”无效，未复制。").arg(wall->GetFullPath(QStringLiteral("~"))),
                                               "房间复制未能完成，工程未作任何修改。"}));
    EXPECT_EQ(m_other->ChildCount(), 0);
    EXPECT_EQ(RoomRows(), 2);
}

TEST_F(BatchCopy, AFailedCopyKeepsNoneOfTheRun)
{
    // The first room's copy is written, the second's tree row is refused.
    Exec(QStringLiteral("create trigger refuse before insert on tbl_tree when new.f_caption = '房间2' "
                        "and new.f_parentid = %1 begin select raise(ignore); end")
             .arg(m_other->NodeId()));
    Tick(*m_form.CheckTreeView2, m_storey);
    Tick(*m_form.CheckTreeView5, m_other);
    m_form.Button4Click(0);
    EXPECT_EQ(Dialogs().Messages,
              (QStringList{"创建目录记录工程~大楼1~楼层1~房间2失败", "房间复制未能完成，工程未作任何修改。"}));
    EXPECT_EQ(m_other->ChildCount(), 0);
    EXPECT_EQ(RoomRows(), 2);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWindow")), 1);
}

// A copy is held to the value rules in the storey it lands in: the walls of a room 4 × 5 × 3 m
// measured floor to floor in a storey of 6 m cover 90 m² (4 × 5 m and 5 × 5 m each way), more than
// the 26 m × 3 m a storey of 3 m gives them. The copy says so and nothing of the run is kept; the
// room copies into its own storey. The copy was made and calculated.
TEST_F(BatchCopy, ACopyIsHeldToTheStoreyItLandsIn)
{
    for (const auto& [storey, height] : {std::pair{m_storey, "6"}, std::pair{m_other, "3"}}) {
        storey->LoadElement()->SetAttribute(QStringLiteral("StoreyHeight"), QString::fromLatin1(height));
        ASSERT_EQ(storey->LoadElement()->UpdateRecord(), 1);
    }
    CNodeData* room = Make(m_storey, 3);
    CElementBase* element = room->LoadElement();
    for (const auto& [column, value] : {std::pair{"Length", "4"}, std::pair{"Width", "5"}, std::pair{"Height", "3"}})
        element->SetAttribute(QString::fromLatin1(column), QString::fromLatin1(value));
    ASSERT_EQ(element->UpdateRecord(), 1);
    for (int direction : {1, 3, 5, 7}) {
        CElementBase* wall = Make(room, 9)->LoadElement();
        wall->SetAttribute(QStringLiteral("Direction"), QString::number(direction));
        wall->SetAttribute(QStringLiteral("IsLWInputArea"), QStringLiteral("0"));
        wall->SetAttribute(QStringLiteral("Length"), direction % 4 == 1 ? QStringLiteral("4") : QStringLiteral("5"));
        wall->SetAttribute(QStringLiteral("Height"), QStringLiteral("5"));
        ASSERT_EQ(wall->UpdateRecord(), 1);
    }
    m_form.FormShow();
    const int rooms = RoomRows();

    TickPair(room, m_other);
    QTest::mouseClick(m_form.Button4, Qt::LeftButton);
    ASSERT_EQ(Dialogs().Messages.size(), 2) << Dialogs().Messages.join('\n').toStdString();
    EXPECT_TRUE(Dialogs().Messages[0].endsWith(
        QStringLiteral("：房间的外墙面积之和的值“90”无效，大于长4m、宽5m的房间四周高3m的墙面积78m²（四边各加2m，计入墙角的墙厚），"
                       "未粘贴。")))
        << Dialogs().Messages[0].toStdString();
    EXPECT_EQ(Dialogs().Messages[1], QStringLiteral("房间复制未能完成，工程未作任何修改。"));
    EXPECT_EQ(m_other->ChildCount(), 0);
    EXPECT_EQ(RoomRows(), rooms);

    m_form.CheckBox1->setChecked(true);
    TickPair(room, m_storey);
    QTest::mouseClick(m_form.Button4, Qt::LeftButton);
    EXPECT_EQ(Dialogs().Messages.last(), QStringLiteral("复制成功!"));
    EXPECT_EQ(RoomRows(), rooms + 1);
}
