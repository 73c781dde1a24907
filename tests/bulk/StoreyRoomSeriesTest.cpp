// Storeys and rooms in series (TStorey_Room_Form with CStoreyRoomSeries) on a copy of the blank
// project: names, numbering, common elements, the count checks and the all-or-nothing run.
#include "tests/bulk/BulkFixture.h"
#include "tests/climate/forms/CModalSteps.h"

#include "bulk/TStorey_Room_Form.h"
#include "model/CNodeData.h"
#include "platform/core/Exception.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class StoreyRoomSeries : public BulkFixture
{
protected:
    // Presses "确定" on a dialog for the node with the counts typed as given; the dialog's result.
    int Run(CNodeData* node, const QString& kind, const QString& rooms, const QString& above = QString(),
            const QString& below = QString(), bool overwrite = false)
    {
        TStorey_Room_Form form(nullptr, node, kind);
        form.Room_Count->setText(rooms);
        form.Storey_Count->setText(above);
        form.Low_Count->setText(below);
        form.isClearCheckBox->setChecked(overwrite);
        if (m_plainRooms) {
            form.eCheckBox21->setChecked(false);
            form.eCheckBox21Click();
        }
        form.BMPButton3Click();
        return form.result();
    }
    int Rows(const QString& table) { return Int(QStringLiteral("select count(*) from %1").arg(table)); }

    bool m_plainRooms = false; // no common elements
};

} // namespace

TEST_F(StoreyRoomSeries, StoreysBelowThenAboveEachWithItsRoomsAndTheDefaultElements)
{
    CNodeData* building = Make(&Root(), 1);
    ASSERT_EQ(Run(building, QStringLiteral("Storey"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2")),
              mrOk);

    EXPECT_EQ(Captions(building), (QStringList{"楼层-1", "楼层-2", "楼层1", "楼层2", "楼层3"}));
    EXPECT_EQ(Column(QStringLiteral("select Name || ':' || IsBelowGroundStorey from Storey where parent_id = %1 "
                                    "order by ID")
                         .arg(building->GetElementId())),
              (QStringList{"楼层-1:1", "楼层-2:1", "楼层1:0", "楼层2:0", "楼层3:0"}));
    for (int i = 0; i < building->ChildCount(); ++i) {
        const CNodeData* storey = building->Child(i);
        EXPECT_EQ(Captions(storey), (QStringList{"房间1", "房间2", "房间3", "房间4"})) << i;
        // The default elements, and the office equipment the default use (办公室) sizes.
        for (int r = 0; r < storey->ChildCount(); ++r)
            EXPECT_EQ(Captions(storey->Child(r)), (QStringList{"人员1", "照明1", "电子设备1"}));
    }
    EXPECT_EQ(Dialogs().ProgressTitles, QStringList{"数据创建中，请稍候..."});
    EXPECT_EQ(Dialogs().ProgressSteps, 20);
    EXPECT_EQ(Dialogs().OpenProgress, 0);
    EXPECT_EQ(Rows(QStringLiteral("Room")), 20);
    EXPECT_EQ(Rows(QStringLiteral("People")), 20);
    EXPECT_EQ(Column(QStringLiteral("select distinct printf('%g %d', Power, TypeP) from ElectronicEquipment")),
              QStringList{"15 1"});
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty()) << "people and lighting have no area to ask about";
}

// Common elements that every new room would get with 0 m² are named in a question before anything
// is made: "否" keeps the dialog open with nothing made, "是" makes them.
TEST_F(StoreyRoomSeries, CommonElementsWithoutAreaAreNamedBeforeAnyIsMade)
{
    CNodeData* building = Make(&Root(), 1);
    TStorey_Room_Form form(nullptr, building, QStringLiteral("Storey"));
    const int treeRows = Rows(QStringLiteral("tbl_tree"));
    CModalSteps steps;
    bool openAfterNo = false;
    int rowsAfterNo = -1;
    steps.On<TStorey_Room_Form>([&](TStorey_Room_Form& dialog) {
        const CRejectAtEnd guard(dialog);
        const auto type = [](QLineEdit* box, const char* text) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromUtf8(text));
        };
        const auto tick = [](QCheckBox* box) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        };
        type(dialog.Storey_Count, "2");
        type(dialog.Room_Count, "3");
        tick(dialog.CommonBox(9)); // 外墙
        type(dialog.CountEdit(9), "2");
        tick(dialog.CommonBox(22)); // 地面
        ASSERT_TRUE(dialog.CommonBox(9)->isChecked() && dialog.CommonBox(22)->isChecked());
        Dialogs().MessageBoxAnswers = {2};
        QTest::mouseClick(dialog.BMPButton3, Qt::LeftButton);
        openAfterNo = dialog.isVisible();
        rowsAfterNo = Rows(QStringLiteral("tbl_tree"));
        Dialogs().MessageBoxAnswers = {6};
        QTest::mouseClick(dialog.BMPButton3, Qt::LeftButton);
    });
    EXPECT_EQ(form.exec(), mrOk);
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(rowsAfterNo, treeRows);
    // After it the 地面 of the storey upstairs are asked about, and told gone.
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 4);
    EXPECT_EQ(Dialogs().MessageBoxes[2].caption, QStringLiteral("楼层上下"));
    EXPECT_TRUE(Dialogs().MessageBoxes[2].message.contains(QStringLiteral("地面3个"))) << Dialogs().MessageBoxes[2].message.toStdString();
    EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("面积为0"));
    EXPECT_EQ(Dialogs().MessageBoxes[0].message,
              QStringLiteral("每个新建房间中的[外墙]、[地面]面积将为0 m²：新建的房间和元素都还没有尺寸和面积，"
                             "添加后请在其页面输入。\n是否仍要添加？"));
    ASSERT_EQ(building->ChildCount(), 2);
    // The storey upstairs holds no 地面.
    EXPECT_EQ(Captions(building->Child(0)->Child(2)),
              (QStringList{"人员1", "照明1", "外墙1", "外墙2", "地面1", "电子设备1"}));
    EXPECT_EQ(Captions(building->Child(1)->Child(2)), (QStringList{"人员1", "照明1", "外墙1", "外墙2", "电子设备1"}));
}

// Storeys come without rooms where 每层房间数量 is 0, to be filled by paste, 楼层组 or 建模: four
// storeys typed once and confirmed with the mouse, each empty, the 0 typed even where no digit was.
TEST_F(StoreyRoomSeries, StoreysComeWithoutRoomsWhereTheCountIsZero)
{
    for (const char* rooms : {"0", "x"}) {
        SCOPED_TRACE(rooms);
        CNodeData* building = Make(&Root(), 1);
        TStorey_Room_Form form(nullptr, building, QStringLiteral("Storey"));
        CModalSteps steps;
        steps.On<TStorey_Room_Form>([&](TStorey_Room_Form& dialog) {
            const CRejectAtEnd guard(dialog);
            for (const auto& [box, text] : {std::pair{dialog.Storey_Count, "3"}, std::pair{dialog.Low_Count, "1"},
                                            std::pair{dialog.Room_Count, rooms}}) {
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, QString::fromUtf8(text));
            }
            QTest::mouseClick(dialog.BMPButton3, Qt::LeftButton);
        });
        Dialogs().MessageBoxes.clear();
        Dialogs().Messages.clear();
        EXPECT_EQ(form.exec(), mrOk);
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(Captions(building), (QStringList{"楼层-1", "楼层1", "楼层2", "楼层3"}));
        for (int i = 0; i < building->ChildCount(); ++i)
            EXPECT_EQ(building->Child(i)->ChildCount(), 0) << i;
        EXPECT_TRUE(Dialogs().Messages.isEmpty()) << Dialogs().Messages.join('\n').toStdString();
        EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
    }
}

// A count box clicked into is typed over, as every typed box of the program: the 0 shown gives way
// to the 4 typed, not "04", and the 1 of a common element's count to the 4, not "14".
TEST_F(StoreyRoomSeries, ACountBoxClickedIsTypedOver)
{
    CNodeData* building = Make(&Root(), 1);
    TStorey_Room_Form form(nullptr, building, QStringLiteral("Storey"));
    CModalSteps steps;
    QStringList typed;
    steps.On<TStorey_Room_Form>([&](TStorey_Room_Form& dialog) {
        const CRejectAtEnd guard(dialog);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QCheckBox* walls = dialog.CommonBox(9); // 外墙
        QTest::mouseClick(walls, Qt::LeftButton, {}, QPoint(8, walls->height() / 2));
        ASSERT_TRUE(walls->isChecked());
        for (QLineEdit* box : {dialog.Storey_Count, dialog.Low_Count, dialog.Room_Count, dialog.CountEdit(9)}) {
            QTest::mouseClick(box, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), box);
            QTest::keyClicks(box, QStringLiteral("4"));
            typed << box->text();
        }
    });
    form.exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(typed, QStringList({"4", "4", "4", "4"}));
}

TEST_F(StoreyRoomSeries, RoomNumbersArePaddedToTheDigitsOfTheCountAndFillGapsFirst)
{
    m_plainRooms = true;
    struct Case
    {
        int rooms;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{9, "房间1", "房间9"}, Case{10, "房间01", "房间10"}, Case{100, "房间001", "房间100"}}) {
        CNodeData* storey = Make(m_building, 2);
        ASSERT_EQ(Run(storey, QStringLiteral("Room"), QString::number(c.rooms)), mrOk) << c.rooms;
        ASSERT_EQ(storey->ChildCount(), c.rooms);
        EXPECT_EQ(storey->Child(0)->Caption(), QString::fromUtf8(c.first));
        EXPECT_EQ(storey->Child(c.rooms - 1)->Caption(), QString::fromUtf8(c.last));
    }

    // 房间1 and 房间3 stand: three more rooms take 2, 4 and 5.
    Make(m_storey, 3);
    CNodeData* second = Make(m_storey, 3);
    Make(m_storey, 3);
    ASSERT_TRUE(second->DeleteNodeRows(true));
    ASSERT_EQ(Run(m_storey, QStringLiteral("Room"), QStringLiteral("3")), mrOk);
    EXPECT_EQ(Captions(m_storey), (QStringList{"房间1", "房间3", "房间2", "房间4", "房间5"}));
}

TEST_F(StoreyRoomSeries, CountsThatMakeNothingSayWhyAndLeaveTheDialogOpen)
{
    struct Case
    {
        const char* kind;
        const char* rooms;
        const char* above;
        const char* below;
        const char* message;
    };
    const Case cases[] = {
        {"Room", "0", "", "", "房间数量为零，请调整设置"},
        {"Room", "abc", "", "", "房间数量为零，请调整设置"}, // no digits count 0
        {"Room", "-3", "", "", "房间数量为零，请调整设置"},
        {"Storey", "5", "0", "0", "地上/下楼层数量为零，请调整设置"},
        {"Storey", "5", "x", "", "地上/下楼层数量为零，请调整设置"},
        {"Storey", "0", "0", "0", "地上/下楼层数量为零，请调整设置"},
    };
    const int treeRows = Rows(QStringLiteral("tbl_tree"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.rooms + " " + c.above + " " + c.below);
        Dialogs().Messages.clear();
        CNodeData* node = QLatin1String(c.kind) == QLatin1String("Room") ? m_storey : m_building;
        EXPECT_EQ(Run(node, QString::fromUtf8(c.kind), QString::fromUtf8(c.rooms), QString::fromUtf8(c.above),
                      QString::fromUtf8(c.below)),
                  0);
        EXPECT_EQ(Dialogs().Messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(Rows(QStringLiteral("tbl_tree")), treeRows);
    }
    EXPECT_TRUE(Dialogs().ProgressTitles.isEmpty());
    EXPECT_EQ(TStorey_Room_Form::ReadCount(QStringLiteral(" 12个")), 12);
    EXPECT_EQ(TStorey_Room_Form::ReadCount(QStringLiteral("99999999999999")), 999999999);
}

TEST_F(StoreyRoomSeries, CommonElementsComeInTypeOrderAsOftenAsTheirCountSays)
{
    TStorey_Room_Form form(nullptr, m_storey, QStringLiteral("Room"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("批量设置房间"));
    EXPECT_FALSE(form.GroupBox1->isVisibleTo(&form));
    EXPECT_EQ(form.Label11->text(), QStringLiteral("该层房间数量"));
    EXPECT_EQ(form.isClearCheckBox->text(), QStringLiteral("覆盖现有房间"));

    // A count edit is enabled exactly while its box is ticked; "全选/全不选" ticks every box.
    EXPECT_FALSE(form.CountEdit(9)->isEnabled());
    form.eCheckBox21->setChecked(true);
    form.eCheckBox21Click();
    for (int type = 0; type < TStorey_Room_Form::TypeCount; ++type) {
        if (QCheckBox* box = form.CommonBox(type)) {
            EXPECT_TRUE(box->isChecked()) << type;
        }
    }
    EXPECT_TRUE(form.CountEdit(9)->isEnabled());
    form.eCheckBox21->setChecked(false);
    form.eCheckBox21Click();
    EXPECT_FALSE(form.CommonBox(4)->isChecked());
    EXPECT_FALSE(form.CountEdit(9)->isEnabled());

    form.CommonBox(22)->setChecked(true); // 地面
    form.CommonBox(9)->setChecked(true);  // 外墙 × 3
    form.CountEdit(9)->setText(QStringLiteral("3"));
    form.CommonBox(13)->setChecked(true); // 内墙 × a text that is no number: none
    form.CountEdit(13)->setText(QStringLiteral("两"));
    form.CommonBox(4)->setChecked(true); // 人员
    form.Room_Count->setText(QStringLiteral("1"));
    form.BMPButton3Click();
    ASSERT_EQ(form.result(), mrOk);
    ASSERT_EQ(m_storey->ChildCount(), 1);
    // Then the loads the room's use sizes that none was ticked for.
    EXPECT_EQ(Captions(m_storey->Child(0)),
              (QStringList{"人员1", "外墙1", "外墙2", "外墙3", "地面1", "照明1", "电子设备1"}));
}

// Under detailed heating, infiltration is not calculated (cold air enters through the windows'
// cracks): ticked, it is added all the same and the user is told so. The loads the room's use sizes
// come as in every design type: the room is the same room when cooled.
TEST_F(StoreyRoomSeries, AnElementTheDesignTypeDoesNotCalculateIsAddedAndNamed)
{
    m_host.HiddenTypes = {4, 5, 6, 7, 8, 25, 26, 27};
    TStorey_Room_Form form(nullptr, m_storey, QStringLiteral("Room"));
    form.eCheckBox21->setChecked(false);
    form.eCheckBox21Click();
    form.CommonBox(27)->setChecked(true); // 空气渗透
    form.CommonBox(9)->setChecked(true);  // 外墙
    form.Room_Count->setText(QStringLiteral("2"));
    form.BMPButton3Click();
    ASSERT_EQ(form.result(), mrOk);
    EXPECT_EQ(Captions(m_storey->Child(0)), (QStringList{"外墙1", "空气渗透1", "人员1", "照明1", "电子设备1"}));
    EXPECT_EQ(Dialogs().Messages, QStringList{QStringLiteral("空气渗透：该元素在当前设计类型中不参与计算")});
}

TEST_F(StoreyRoomSeries, OverwriteDeletesEveryChildWhateverItsType)
{
    CNodeData* old = Make(m_storey, 3);
    Make(old, 4);
    Make(m_building, 30);
    Make(m_building, 2);
    m_plainRooms = true;
    ASSERT_EQ(Run(m_building, QStringLiteral("Storey"), QStringLiteral("1"), QStringLiteral("1"), QString(), true),
              mrOk);
    EXPECT_EQ(Captions(m_building), QStringList{"楼层1"});
    EXPECT_EQ(Captions(m_building->Child(0)), QStringList{"房间1"});
    EXPECT_EQ(Rows(QStringLiteral("Storey")), 1);
    EXPECT_EQ(Rows(QStringLiteral("Room")), 1);
    EXPECT_EQ(Rows(QStringLiteral("People")), 1) << "the new room's, its use's";
    EXPECT_EQ(Rows(QStringLiteral("SubTree")), 0);
}

TEST_F(StoreyRoomSeries, AFailedStepLeavesTheProjectAsItWas)
{
    CNodeData* old = Make(m_storey, 3);
    Make(old, 4);
    const int treeRows = Rows(QStringLiteral("tbl_tree"));

    // Deleting the present rooms fails: nothing is added after it.
    Exec(QStringLiteral("create trigger t before delete on People begin select raise(abort, 'kept'); end"));
    m_plainRooms = true;
    EXPECT_THROW(Run(m_storey, QStringLiteral("Room"), QStringLiteral("2"), QString(), QString(), true), Exception);
    EXPECT_EQ(Captions(m_storey), QStringList{"房间1"});
    EXPECT_EQ(Rows(QStringLiteral("tbl_tree")), treeRows);
    EXPECT_EQ(Rows(QStringLiteral("Room")), 1);
    EXPECT_EQ(Dialogs().OpenProgress, 0);
    Exec(QStringLiteral("drop trigger t"));

    // The fourth new room writes no row: the three before it and the deleted room's removal go too.
    Exec(QStringLiteral("create trigger t before insert on Room when (select count(*) from Room) >= 3 "
                        "begin select raise(ignore); end"));
    EXPECT_EQ(Run(m_storey, QStringLiteral("Room"), QStringLiteral("5"), QString(), QString(), true), 0);
    EXPECT_EQ(Dialogs().Messages.last(), QStringLiteral("数据创建失败，工程未作任何修改。"));
    EXPECT_EQ(Captions(m_storey), QStringList{"房间1"});
    EXPECT_EQ(m_storey->Child(0), old);
    EXPECT_EQ(Captions(old), QStringList{"人员1"});
    EXPECT_EQ(Rows(QStringLiteral("tbl_tree")), treeRows);
    EXPECT_EQ(Rows(QStringLiteral("Room")), 1);
    EXPECT_EQ(Rows(QStringLiteral("People")), 1);
    EXPECT_EQ(Dialogs().OpenProgress, 0);
}
