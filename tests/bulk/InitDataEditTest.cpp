// The default-value editor (TInitData_Edit) on a copy of the blank project and on the system data:
// the node texts, editing a choice, a number, a schedule and a library record, "确定" storing all of
// them at once, "取消" discarding, and refusals that write nothing.
#include "tests/bulk/BulkFixture.h"

#include "tests/climate/forms/CModalSteps.h"

#include "bulk/CInitItemData.h"
#include "bulk/TInitData_Edit.h"
#include "pages/TEleMaterialEdit.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {
class InitDataEdit : public BulkFixture
{
protected:
    // A dialog on the project's defaults (or, without projectMode, on the system data's), filled.
    std::unique_ptr<TInitData_Edit> Open(bool projectMode = true)
    {
        auto form = std::make_unique<TInitData_Edit>();
        form->ProjectMode = projectMode;
        form->ADOQuery1.SetConnection(m_sysParam.ADOConnection2);
        form->ADOQuery2.SetConnection(m_project.ProjectCon);
        form->FormShow();
        return form;
    }
    static void Select(TInitData_Edit& form, const QString& name)
    {
        CInitItemData* node = form.ItemNode(name);
        ASSERT_NE(node, nullptr) << name.toStdString();
        form.TreeView1->setCurrentItem(node);
    }
    // Moves the selection to the first group, which commits the current item's editor.
    static void MoveOn(TInitData_Edit& form) { form.TreeView1->setCurrentItem(form.TreeView1->topLevelItem(0)); }
    static QString Text(const TInitData_Edit& form, const QString& name) { return form.ItemNode(name)->text(0); }
    // The item's group opened by a click and the right arrow key, and the item scrolled into view.
    static void ShowItem(TInitData_Edit& form, const QString& name)
    {
        CInitItemData* node = form.ItemNode(name);
        ASSERT_NE(node, nullptr) << name.toStdString();
        QTreeWidget* tree = form.TreeView1;
        if (!node->parent()->isExpanded()) {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node->parent()).center());
            QTest::keyClick(tree, Qt::Key_Right);
        }
        ASSERT_TRUE(node->parent()->isExpanded());
        tree->scrollToItem(node);
    }
    // A click on the item's row, its group opened first.
    static void ClickItem(TInitData_Edit& form, const QString& name)
    {
        ShowItem(form, name);
        QTreeWidget* tree = form.TreeView1;
        const QRect row = tree->visualItemRect(form.ItemNode(name));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
        ASSERT_EQ(form.CurrentItem(), form.ItemNode(name));
    }

    // A double-click on the item's row as the window system delivers it (press, release, press,
    // release), its group opened first.
    static void DoubleClickItem(TInitData_Edit& form, const QString& name)
    {
        ShowItem(form, name);
        QTreeWidget* tree = form.TreeView1;
        const QRect row = tree->visualItemRect(form.ItemNode(name));
        const QPoint at = tree->viewport()->mapTo(&form, QPoint(row.left() + 10, row.center().y()));
        QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, at);
        ASSERT_EQ(form.CurrentItem(), form.ItemNode(name));
    }
    // Keys as a user presses them: to whatever holds the keyboard.
    static void Press(TInitData_Edit& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form, key, modifiers);
    }
    static void TypeKeys(TInitData_Edit& form, const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClicks(focus ? focus : &form, text);
    }

    QString Stored(const QString& name)
    {
        return Column(QStringLiteral("select I_Value from Initialization where I_Name = '%1'").arg(name)).value(0);
    }
    // "category:name" or "name" of a project record.
    QString Record(const QString& table, int id, bool category)
    {
        const QString what = category ? QStringLiteral("catergory || ':' || Name") : QStringLiteral("Name");
        return Column(QStringLiteral("select %1 from %2 where ID = %3").arg(what, table).arg(id)).value(0);
    }
};
} // namespace

TEST_F(InitDataEdit, TreeShowsEveryDefaultUnderItsGroupWithItsValue)
{
    // The blank project holds no constructions until an element uses one: one of them, the others
    // missing. A stored schedule that is no record ID shows no name instead of failing the dialog.
    Exec(QStringLiteral("insert into OutsideWall_Lib (ID, Name, catergory) values (1, '测试外墙', '砖墙')"));
    Exec(QStringLiteral("update Initialization set I_Value = 'abc' where I_Name = 'ScheduleName_Food'"));
    // A kind code that names no library offers no records and shows the value as stored.
    Exec(QStringLiteral("update Initialization set I_ValueList = 'I99' where I_Name = 'GapWallName'"));
    m_defaults.Load(m_project.Initialization);
    const auto form = Open();

    QStringList groups;
    for (int g = 0; g < form->TreeView1->topLevelItemCount(); ++g)
        groups << form->TreeView1->topLevelItem(g)->text(0);
    EXPECT_EQ(groups, QStringList({"围护结构", "房间及楼层用途", "工作时间表", "空调负荷计算", "采暖负荷计算", "总体信息", "节能计算"}));

    const QList<std::pair<QString, QString>> cases{
        {"OutsideWallName", "外墙缺省构造-----------------[砖墙:测试外墙]"},
        {"InsideWallName", "内墙缺省构造-----------------[:]"},
        {"GapWallName", "缝墙缺省构造-----------------[1]"},
        {"RoomUse", "房间缺省用途-----------------[办公室]"},
        {"ScheduleName_People", "人员工作时间表-----------------[" + Record("Schedule", 4, false) + "]"},
        {"ScheduleName_Food", "食物工作时间表-----------------[]"},
        {"IsGetNetWallArea", "外墙面积是否扣除门窗面积-----------------[是]"},
        {"RoofColor", "屋顶、闷顶外表面缺省颜色-----------------[深色]"},
        {"PeopleClassifyCoeffient", "人员群集系数-----------------[0.9]"},
        {"DesignerName", "设计单位-----------------[]"},
        // The shipped winter heat-gain coefficient is 0.
        {"ContainSunSolarWinter", "冬季空调是否考虑太阳辐射-----------------[否](冬季得热修正系数为零，不可以修改)"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(Text(*form, name), text) << name.toStdString();
    EXPECT_EQ(form->CurrentItem(), form->ItemNode("OutsideWallName"));
    EXPECT_EQ(form->CurrentEditor(), nullptr);
    Select(*form, "GapWallName");
    ASSERT_EQ(form->CurrentEditor(), form->ComboBox1);
    EXPECT_EQ(form->ComboBox1->count(), 0);
    Select(*form, "ScheduleName_Food");
    ASSERT_EQ(form->CurrentEditor(), form->ComboBox1);
    EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
    EXPECT_TRUE(Dialogs().Messages.isEmpty());
}

TEST_F(InitDataEdit, OkStoresAChoiceANumberAScheduleAndALibraryRecordAtOnce)
{
    auto form = Open();
    Select(*form, "IsGetNetWallArea");
    ASSERT_EQ(form->CurrentEditor(), form->ComboBox1);
    EXPECT_EQ(form->ComboBox1->currentText(), "是");
    EXPECT_EQ(Text(*form, "IsGetNetWallArea"), "外墙面积是否扣除门窗面积");
    form->ComboBox1->setCurrentIndex(0);

    Select(*form, "PeopleClassifyCoeffient");
    ASSERT_EQ(form->CurrentEditor(), form->ControlEdit1);
    EXPECT_EQ(form->ControlEdit1->text(), "0.9");
    EXPECT_EQ(form->ControlEdit1->ControlMode(), MFLOAT);
    EXPECT_EQ(form->ControlEdit1->MaxValue(), "1");
    form->ControlEdit1->setText("0.8");

    Select(*form, "ScheduleName_People");
    ASSERT_EQ(form->CurrentEditor(), form->ComboBox1);
    EXPECT_EQ(form->ComboBox1->currentText(), Record("Schedule", 4, false));
    form->ComboBox1->setCurrentText(Record("Schedule", 6, false));

    // A library record of the project is picked in the library frame.
    Select(*form, "RoomUse");
    ASSERT_EQ(form->CurrentEditor(), form->EleMaterialEdit1);
    EXPECT_EQ(form->EleMaterialEdit1->MaterialName, "办公室");
    form->EleMaterialEdit1->SetValue(2, QString(), Record("RoomOccupation", 2, false));
    Select(*form, "DesignerName");

    // The committed values show in the tree; nothing is written before "确定".
    EXPECT_EQ(Text(*form, "IsGetNetWallArea"), "外墙面积是否扣除门窗面积-----------------[否]");
    EXPECT_EQ(Text(*form, "RoomUse"), "房间缺省用途-----------------[" + Record("RoomOccupation", 2, false) + "]");
    EXPECT_EQ(Stored("RoomUse"), "1");

    form->Button1Click();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_TRUE(Dialogs().Messages.isEmpty()) << Dialogs().Messages.join('\n').toStdString();
    const QList<std::pair<QString, QString>> stored{
        {"IsGetNetWallArea", "0"}, {"PeopleClassifyCoeffient", "0.8"}, {"ScheduleName_People", "6"}, {"RoomUse", "2"}};
    for (const auto& [name, value] : stored) {
        EXPECT_EQ(Stored(name), value) << name.toStdString();
        EXPECT_EQ(m_defaults.GetInitValue(name), value) << name.toStdString();
    }
    // Untouched defaults are not written.
    EXPECT_EQ(Stored("RoofColor"), "0");

    // Read again, the next dialog shows what was stored.
    m_defaults.Load(m_project.Initialization);
    form = Open();
    EXPECT_EQ(Text(*form, "PeopleClassifyCoeffient"), "人员群集系数-----------------[0.8]");
    EXPECT_EQ(Text(*form, "ScheduleName_People"), "人员工作时间表-----------------[" + Record("Schedule", 6, false) + "]");
}

TEST_F(InitDataEdit, CancelDiscardsEveryEditAfterAsking)
{
    const QString question = "初始化参数已经修改，关闭后这些修改将丢失。是否放弃修改？";
    // Nothing edited: nothing is asked.
    auto form = Open();
    Select(*form, "ACLoadPlusPercent");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(form->result(), mrCancel);
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());

    form = Open();
    Select(*form, "ACLoadPlusPercent");
    form->ControlEdit1->setText("15");
    Select(*form, "RoofColor");
    form->ComboBox1->setCurrentIndex(2);
    MoveOn(*form);
    Select(*form, "GroundName");
    form->EleMaterialEdit1->SetValue(2, "x", "y");

    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(form->result(), mrCancel);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes.first().message, question);
    // The main window saves whatever is pending after the dialog: nothing is.
    m_defaults.Save();
    for (const auto& [name, value] : QList<std::pair<QString, QString>>{
             {"ACLoadPlusPercent", "0"}, {"RoofColor", "0"}, {"GroundName", "1"}}) {
        EXPECT_EQ(Stored(name), value) << name.toStdString();
        EXPECT_EQ(m_defaults.GetInitValue(name), value) << name.toStdString();
    }
}

// Escape closes the list, then the editor; only then does it close the dialog, and with edits it
// asks first. "否" keeps every edit for "确定".
// Escape in an open editor gives up what it holds and closes only that editor: a choice picked in
// the list, a number typed. What the selection took before stays, and closing still asks about it.
TEST_F(InitDataEdit, EscapeGivesUpTheOpenEditorsValueAndClosesItBeforeTheDialog)
{
    const auto form = Open();
    CModalSteps steps;
    const QString roofColor = Stored("RoofColor");
    const QString airSupply = Stored("AirSupplyType");
    steps.On<TInitData_Edit>([&](TInitData_Edit& dialog) {
        const CRejectAtEnd closer(dialog);
        ClickItem(dialog, "ACLoadPlusPercent");
        ASSERT_EQ(dialog.CurrentEditor(), dialog.ControlEdit1);
        QTest::keyClick(dialog.ControlEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.ControlEdit1, "15");
        const QString shown = Text(dialog, "RoofColor");
        ClickItem(dialog, "RoofColor");
        ASSERT_EQ(dialog.CurrentEditor(), dialog.ComboBox1);
        // "浅色" picked in the list, which is opened again and closed by Escape.
        QTest::mouseClick(dialog.ComboBox1, Qt::LeftButton);
        ASSERT_TRUE(dialog.ComboBox1->view()->isVisible());
        QTest::keyClick(dialog.ComboBox1->view(), Qt::Key_Down);
        QTest::keyClick(dialog.ComboBox1->view(), Qt::Key_Down);
        QTest::keyClick(dialog.ComboBox1->view(), Qt::Key_Return);
        ASSERT_EQ(dialog.ComboBox1->currentText(), "浅色");
        QTest::mouseClick(dialog.ComboBox1, Qt::LeftButton);
        ASSERT_TRUE(dialog.ComboBox1->view()->isVisible());
        QTest::keyClick(dialog.ComboBox1->view(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.ComboBox1->view()->isVisible());
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.CurrentEditor(), dialog.ComboBox1);

        QTest::keyClick(dialog.ComboBox1, Qt::Key_Escape);
        ASSERT_TRUE(dialog.isVisible()) << "Escape closed the dialog";
        EXPECT_EQ(dialog.CurrentEditor(), nullptr);
        EXPECT_EQ(Text(dialog, "RoofColor"), shown);
        EXPECT_EQ(Text(dialog, "ACLoadPlusPercent"), "空调负荷不可预见因素附加百分比%-----------------[15]");

        // A number typed and given up.
        ClickItem(dialog, "AirSupplyType");
        ClickItem(dialog, "ACLoadPlusPercent");
        ASSERT_EQ(dialog.CurrentEditor(), dialog.ControlEdit1);
        QTest::keyClick(dialog.ControlEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.ControlEdit1, "25");
        QTest::keyClick(dialog.ControlEdit1, Qt::Key_Escape);
        ASSERT_TRUE(dialog.isVisible()) << "Escape closed the dialog";
        EXPECT_EQ(dialog.CurrentEditor(), nullptr);
        EXPECT_EQ(Text(dialog, "ACLoadPlusPercent"), "空调负荷不可预见因素附加百分比%-----------------[15]");

        Dialogs().MessageBoxAnswers = {2};
        QTest::keyClick(dialog.TreeView1, Qt::Key_Escape);
        ASSERT_TRUE(dialog.isVisible()) << "closed without asking";
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes.first().message, "初始化参数已经修改，关闭后这些修改将丢失。是否放弃修改？");
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(form->exec(), mrOk);
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(Stored("ACLoadPlusPercent"), "15");
    EXPECT_EQ(Stored("RoofColor"), roofColor);
    EXPECT_EQ(Stored("AirSupplyType"), airSupply);
}

// A number double-clicked opens its box with the keyboard in it: Ctrl+A, 0 and Return give 0, and a
// value typed at once replaces the one shown. A designer who types 0 gets 0.
TEST_F(InitDataEdit, ABoxOpenedByADoubleClickTakesTheKeys)
{
    const auto form = Open();
    CModalSteps steps;
    steps.On<TInitData_Edit>([&](TInitData_Edit& dialog) {
        const CRejectAtEnd closer(dialog);
        DoubleClickItem(dialog, "IntermittentHeating_LoadRate");
        ASSERT_EQ(dialog.CurrentEditor(), dialog.ControlEdit1);
        Press(dialog, Qt::Key_A, Qt::ControlModifier);
        TypeKeys(dialog, "0");
        Press(dialog, Qt::Key_Return);
        EXPECT_EQ(Text(dialog, "IntermittentHeating_LoadRate"), "间歇供暖附加负荷率%-----------------[0]");

        DoubleClickItem(dialog, "ACLoadPlusPercent");
        ASSERT_EQ(dialog.CurrentEditor(), dialog.ControlEdit1);
        TypeKeys(dialog, "15");
        Press(dialog, Qt::Key_Return);
        EXPECT_EQ(Text(dialog, "ACLoadPlusPercent"), "空调负荷不可预见因素附加百分比%-----------------[15]");
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(form->exec(), mrOk);
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(Stored("IntermittentHeating_LoadRate"), "0");
    EXPECT_EQ(Stored("ACLoadPlusPercent"), "15");
}

// Return takes the open editor's value and closes that editor, the dialog staying open: a number
// typed, a choice moved to in the opened list.
TEST_F(InitDataEdit, ReturnTakesTheOpenEditorsValueAndClosesIt)
{
    const auto form = Open();
    CModalSteps steps;
    QString second;
    steps.On<TInitData_Edit>([&](TInitData_Edit& dialog) {
        const CRejectAtEnd closer(dialog);
        ClickItem(dialog, "ACLoadPlusPercent");
        ASSERT_EQ(dialog.CurrentEditor(), dialog.ControlEdit1);
        QTest::keyClick(dialog.ControlEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.ControlEdit1, "15");
        QTest::keyClick(dialog.ControlEdit1, Qt::Key_Return);
        ASSERT_TRUE(dialog.isVisible()) << "Return closed the dialog";
        EXPECT_EQ(dialog.CurrentEditor(), nullptr);
        EXPECT_EQ(Text(dialog, "ACLoadPlusPercent"), "空调负荷不可预见因素附加百分比%-----------------[15]");

        ClickItem(dialog, "RoofColor");
        ASSERT_EQ(dialog.CurrentEditor(), dialog.ComboBox1);
        ASSERT_EQ(dialog.ComboBox1->currentIndex(), 0);
        second = dialog.ComboBox1->itemText(1);
        QTest::keyClick(dialog.ComboBox1, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(dialog.ComboBox1->view()->isVisible());
        QTest::keyClick(dialog.ComboBox1->view(), Qt::Key_Down);
        QTest::keyClick(dialog.ComboBox1->view(), Qt::Key_Return);
        QTest::keyClick(dialog.ComboBox1, Qt::Key_Return);
        ASSERT_TRUE(dialog.isVisible()) << "Return closed the dialog";
        EXPECT_EQ(dialog.CurrentEditor(), nullptr);
        EXPECT_EQ(Text(dialog, "RoofColor"), "屋顶、闷顶外表面缺省颜色-----------------[" + second + "]");
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(form->exec(), mrOk);
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(Stored("ACLoadPlusPercent"), "15");
    EXPECT_EQ(Stored("RoofColor"), "1");
}

// Browsing with the arrow keys from a clicked item, over numbers, choices and constructions, moves
// from row to row whichever editor has the focus, and changes no value.
TEST_F(InitDataEdit, TheArrowKeysBrowseTheItemsAndChangeNoValue)
{
    m_defaults.Load(m_sysParam.Initialization);
    const auto form = Open(false);
    const auto values = [&form] {
        QStringList all;
        for (QTreeWidgetItemIterator it(form->TreeView1); *it; ++it)
            if (auto* item = dynamic_cast<CInitItemData*>(*it))
                all << item->Data->I_Value;
        return all;
    };
    const QStringList before = values();
    CModalSteps steps;
    steps.On<TInitData_Edit>([&](TInitData_Edit& dialog) {
        const CRejectAtEnd closer(dialog);
        QList<QTreeWidgetItem*> rows;
        for (int g = 0; g < dialog.TreeView1->topLevelItemCount(); ++g)
            dialog.TreeView1->topLevelItem(g)->setExpanded(true);
        for (QTreeWidgetItemIterator it(dialog.TreeView1); *it; ++it)
            rows << *it;
        ASSERT_GT(rows.size(), 20);
        ClickItem(dialog, static_cast<CInitItemData*>(rows.at(1))->Data->I_Name);
        bool listSeen = false;
        for (int row = 2; row < rows.size(); ++row) {
            listSeen = listSeen || dialog.focusWidget() == dialog.ComboBox1;
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
            ASSERT_EQ(dialog.TreeView1->currentItem(), rows.at(row)) << rows.at(row)->text(0).toStdString();
        }
        EXPECT_TRUE(listSeen) << "no list had the focus on the way";
        for (int row = rows.size() - 2; row >= 1; --row) {
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Up);
            ASSERT_EQ(dialog.TreeView1->currentItem(), rows.at(row)) << rows.at(row)->text(0).toStdString();
        }
        EXPECT_FALSE(dialog.HasEdits());
    });
    form->exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(values(), before);
}

// A value the default cannot hold is named and selected; the valid edit beside it is not written.
TEST_F(InitDataEdit, OkRefusesAValueTheDefaultCannotHold)
{
    // A whole-number box.
    Exec(QStringLiteral("update Initialization set I_ValueType = 0, I_MaxValue = '', I_MinValue = '' "
                        "where I_Name = 'ACLoadPlusFullYearPercent'"));
    m_defaults.Load(m_project.Initialization);
    struct SCase
    {
        QString name, text, message;
    };
    const QList<SCase> cases{
        {"ACLoadPlusFullYearPercent", "1.5", "初始化参数“空调负荷逐日计算中不可预见因素附加百分比%”的值“1.5”不是有效的整数"},
        {"ACLoadPlusPercent", "150", "初始化参数“空调负荷不可预见因素附加百分比%”的值150大于最大值100"},
        {"HeatingLoadCoefficient_South", "-31", "初始化参数“南向朝向修正率%”的值-31小于最小值-30"},
        {"PeopleClassifyCoeffient", "", "初始化参数“人员群集系数”的值“”不是有效的数值"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Dialogs().Messages.clear();
        const auto form = Open();
        Select(*form, c.name);
        form->ControlEdit1->setText(c.text);
        Select(*form, "IsGetNetWallArea");
        form->ComboBox1->setCurrentIndex(0);

        form->Button1Click();
        EXPECT_EQ(form->result(), 0);
        ASSERT_EQ(Dialogs().Messages.size(), 1);
        EXPECT_EQ(Dialogs().Messages.first(), c.message);
        EXPECT_EQ(form->CurrentItem(), form->ItemNode(c.name));
        EXPECT_EQ(form->CurrentEditor(), form->ControlEdit1);
        EXPECT_EQ(form->ControlEdit1->text(), c.text);
        EXPECT_EQ(Stored("IsGetNetWallArea"), "1");
        EXPECT_EQ(m_defaults.GetInitValue("IsGetNetWallArea"), "1");
    }
}

TEST_F(InitDataEdit, AFailedWriteWritesNothingAndSaysSo)
{
    Exec(QStringLiteral("create trigger Refuse before update on Initialization when new.I_Name = 'RoofColor' "
                        "begin select raise(abort, 'refused'); end"));
    const auto form = Open();
    Select(*form, "IsGetNetWallArea");
    form->ComboBox1->setCurrentIndex(0);
    Select(*form, "RoofColor");
    form->ComboBox1->setCurrentIndex(1);

    form->Button1Click();
    EXPECT_EQ(form->result(), 0);
    ASSERT_EQ(Dialogs().Messages.size(), 1);
    EXPECT_TRUE(Dialogs().Messages.first().startsWith("初始化参数保存失败，没有保存任何修改:\n"));
    EXPECT_TRUE(Dialogs().Messages.first().contains("refused"));
    EXPECT_EQ(Stored("IsGetNetWallArea"), "1");
    EXPECT_EQ(m_defaults.GetInitValue("IsGetNetWallArea"), "1");
    EXPECT_EQ(m_defaults.GetInitValue("RoofColor"), "0");
}

TEST_F(InitDataEdit, ZeroWinterHeatGainLocksTheWinterSolarChoice)
{
    const auto form = Open();
    const QString locked = "冬季空调是否考虑太阳辐射-----------------[否](冬季得热修正系数为零，不可以修改)";
    Select(*form, "ContainSunSolarWinter");
    EXPECT_EQ(form->CurrentEditor(), nullptr);
    EXPECT_EQ(Text(*form, "ContainSunSolarWinter"), locked);
    MoveOn(*form);
    EXPECT_EQ(form->Value("ContainSunSolarWinter"), "0");

    Select(*form, "WinterHeatGainCoefficient");
    form->ControlEdit1->setText("0.5");
    MoveOn(*form);
    EXPECT_EQ(Text(*form, "ContainSunSolarWinter"), "冬季空调是否考虑太阳辐射-----------------[否]");
    Select(*form, "ContainSunSolarWinter");
    ASSERT_EQ(form->CurrentEditor(), form->ComboBox1);
    form->ComboBox1->setCurrentIndex(1);

    // Back to zero: the choice is set to 否 and locked again.
    Select(*form, "WinterHeatGainCoefficient");
    form->ControlEdit1->setText("0");
    MoveOn(*form);
    EXPECT_EQ(form->Value("ContainSunSolarWinter"), "0");
    EXPECT_EQ(Text(*form, "ContainSunSolarWinter"), locked);

    form->Button1Click();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(Stored("WinterHeatGainCoefficient"), "0");
    EXPECT_EQ(Stored("ContainSunSolarWinter"), "0");
}

// Without a project the constructions come from the system data as a list of category and name.
TEST_F(InitDataEdit, WithoutAProjectAConstructionIsChosenFromTheSystemList)
{
    m_defaults.Load(m_sysParam.Initialization);
    const auto form = Open(false);
    CDbQuery records(m_sysParam.ADOConnection2);
    OpenQueryGuarded(records, CSQLStatement("select catergory || ':' || Name, ID from OutsideWall_Lib"));
    ASSERT_GT(records.RecordCount(), 1);
    QStringList texts;
    for (; !records.Eof(); records.Next())
        texts << records.Field(0).toString();

    // The item that is current when the dialog opens gets its editor when chosen.
    Select(*form, "OutsideWallName");
    ASSERT_EQ(form->CurrentEditor(), form->ComboBox1);
    QStringList offered;
    for (int i = 0; i < form->ComboBox1->count(); ++i)
        offered << form->ComboBox1->itemText(i);
    EXPECT_EQ(offered, texts);
    records.MoveTo(2);
    form->ComboBox1->setCurrentIndex(1);
    form->Button1Click();
    ASSERT_EQ(form->result(), mrOk);

    CDbQuery stored(m_sysParam.ADOConnection2);
    OpenQueryGuarded(stored, CSQLStatement("select I_Value from Initialization where I_Name = 'OutsideWallName'"));
    EXPECT_EQ(stored.Field(0).toString(), records.Field(1).toString());
}

// The library frame does not scroll with the tree: scrolling hides it; the box scrolls along.
TEST_F(InitDataEdit, ScrollingHidesTheLibraryFrameOnly)
{
    const auto form = Open();
    form->show();
    form->TreeView1->expandAll();
    Select(*form, "InsideWallName");
    ASSERT_EQ(form->CurrentEditor(), form->EleMaterialEdit1);
    form->Timer1Timer();
    EXPECT_EQ(form->CurrentEditor(), form->EleMaterialEdit1);
    form->TreeView1->verticalScrollBar()->setValue(form->TreeView1->verticalScrollBar()->maximum());
    form->Timer1Timer();
    EXPECT_EQ(form->CurrentEditor(), nullptr);

    Select(*form, "DesignerName");
    ASSERT_EQ(form->CurrentEditor(), form->ControlEdit1);
    form->TreeView1->verticalScrollBar()->setValue(0);
    form->Timer1Timer();
    EXPECT_EQ(form->CurrentEditor(), form->ControlEdit1);
}

TEST_F(InitDataEdit, ExpandingTheFirstGroupShowsItsEditorBesideTheRemarkWithinTheTree)
{
    const auto form = Open();
    form->resize(640, 480);
    form->show();
    QTreeWidget* tree = form->TreeView1;
    QTreeWidgetItem* group = tree->topLevelItem(0);
    ASSERT_FALSE(group->isExpanded());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(group).center());
    QTest::keyClick(tree, Qt::Key_Right);
    ASSERT_TRUE(group->isExpanded());

    CInitItemData* first = form->ItemNode("OutsideWallName");
    ASSERT_EQ(form->CurrentItem(), first);
    QWidget* editor = form->CurrentEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(first->text(0), "外墙缺省构造");
    const QRect row = tree->visualItemRect(first);
    const QRect at(tree->viewport()->mapFromGlobal(editor->mapToGlobal(QPoint(0, 0))), editor->size());
    EXPECT_GT(at.left(), row.left() + tree->fontMetrics().horizontalAdvance(first->text(0)));
    EXPECT_LE(at.right(), tree->viewport()->width());
}

// A text value opens in a box as wide as the value where the tree has the room, else showing its
// beginning: "设计单位" neither hides its first characters nor its last ones.
TEST_F(InitDataEdit, ATextValueOpensWhole)
{
    for (const QString& value : {QStringLiteral("北京市建筑设计研究院有限公司第一设计所"),
                                 QStringLiteral("北京市建筑设计研究院有限公司第一设计所").repeated(6)}) {
        SCOPED_TRACE(value.size());
        Exec(QStringLiteral("update Initialization set I_Value = '%1' where I_Name = 'DesignerName'")
                 .arg(value));
        m_defaults.Load(m_project.Initialization);
        const auto form = Open();
        form->resize(668, 418);
        form->show();
        QTreeWidget* tree = form->TreeView1;
        QTreeWidgetItem* item = form->ItemNode("DesignerName");
        tree->expandItem(item->parent());
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(item).center());
        ASSERT_EQ(form->CurrentEditor(), form->ControlEdit1);
        TControlEdit* box = form->ControlEdit1;
        EXPECT_EQ(box->text(), value);
        const bool fits = box->fontMetrics().horizontalAdvance(value) + 16 <= box->width();
        EXPECT_EQ(fits, value.size() < 40);
        // The first character is in sight: the box shows the text from its start.
        EXPECT_EQ(box->cursorPosition(), 0);
        EXPECT_LE(box->geometry().right(), tree->viewport()->width());
    }
}
