// The room-use editor's "应用于工程" on a copy of the blank project: the edited use reaches the rooms
// through the dialog that applies a use, read afresh although the use was cached before the edit.
#include "tests/bulk/BulkFixture.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/ConnectionState.h"

#include "bulk/CRoomUseApplier.h"
#include "bulk/TTChangeUseForm.h"
#include "library/forms/CRoomUseApplierBase.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TNewNameForm.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CRoomOccupationCache.h"
#include "platform/ui/CCancelUndo.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QRadioButton>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
// The program's applier without its modal loop: the dialog starts on the use and applies the
// whole record to the rooms it ticks.
class DirectApplier : public CRoomUseApplierBase
{
public:
    bool Run(int useId, const QStringList&, const QList<CLIB_RoomOccupation>& earlier) override
    {
        TTChangeUseForm form;
        form.PresetUseId = useId;
        form.PresetUseVersions = earlier;
        form.FormShow();
        form.RadioButton1->setChecked(true);
        form.FlatButton2Click();
        return form.result() == mrOk;
    }
};

// The program's applier: the dialog shown modally on the use with the versions the editor met,
// "确定" pressed by hand.
class ModalApplier : public CRoomUseApplierBase
{
public:
    bool Run(int useId, const QStringList&, const QList<CLIB_RoomOccupation>& earlier) override
    {
        TTChangeUseForm form;
        form.PresetUseId = useId;
        form.PresetUseVersions = earlier;
        CModalSteps steps;
        steps.On<TTChangeUseForm>([](TTChangeUseForm& dialog) {
            CRejectAtEnd guard(dialog);
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        form.exec();
        Result = form.result();
        return Result == mrOk;
    }
    int Result = -1;
};

using RoomUseEditorApply = BulkFixture;
// The project's office use (ID 1) clicked in the shown editor's tree, as a hand does.
void ClickOffice(TLIB_RoomOccupationForm& form)
{
    form.show();
    QTreeWidget* tree = form.MetrailTree1->TreeView1;
    QTreeWidgetItem* project = form.MetrailTree1->RootItem(1);
    for (int c = 0; c < project->childCount(); ++c)
        if (project->child(c)->data(0, TMetrailTree::IdRole).toInt() == 1) {
            tree->scrollToItem(project->child(c));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(project->child(c)).center());
        }
}

// The project's use of the name clicked in the shown editor's tree, as a hand does.
void ClickUse(TLIB_RoomOccupationForm& form, const QString& name)
{
    QTreeWidget* tree = form.MetrailTree1->TreeView1;
    QTreeWidgetItem* project = form.MetrailTree1->RootItem(1);
    QTreeWidgetItem* item = nullptr;
    for (int c = 0; c < project->childCount() && !item; ++c)
        if (project->child(c)->text(0) == name)
            item = project->child(c);
    ASSERT_NE(item, nullptr) << name.toStdString();
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// 添加 in the editor's tool bar, the name typed in the dialog it opens.
void AddUse(TLIB_RoomOccupationForm& form, const QString& name)
{
    CModalSteps steps;
    steps.On<TNewNameForm>([&name](TNewNameForm& names) {
        CRejectAtEnd guard(names);
        QTest::mouseClick(names.NameEdit, Qt::LeftButton);
        QTest::keyClicks(names.NameEdit, name);
        QTest::mouseClick(names.BMPButton2, Qt::LeftButton);
    });
    QTest::mouseClick(form.ToolBar1->widgetForAction(form.Action_new), Qt::LeftButton);
    ASSERT_EQ(steps.Pending(), 0);
}

} // namespace

// 房间用途 › 办公室, 电子设备功率 15 → 0 typed in the editor, "应用于工程": the rooms of the use lose the
// 15 W/m² the use gave them (as the use's power, or as the office equipment method's density), named
// as what the use gave, and the notice counts them; office equipment a room's user typed stays. The record was saved before the dialog opened, so only the editor knows
// what the rooms took.
TEST_F(RoomUseEditorApply, AUseZeroedInTheEditorTakesWhatItGaveFromItsRooms)
{
    // Rooms holding every load their use sizes: the apply changes only what the edit did.
    const auto officeRoom = [this] {
        CNodeData* room = Make(m_storey, 3);
        Make(room, 4);
        Make(room, 5);
        return room;
    };
    CNodeData* sized = officeRoom();
    CNodeData* sizedEquipment = Make(sized, 7);
    CNodeData* typed = officeRoom();
    CNodeData* typedEquipment = Make(typed, 7);
    Exec(QStringLiteral("update ElectronicEquipment set EleCatMethod = 0, Power = 12, TypeP = 1 where ID = %1")
             .arg(typedEquipment->GetElementId()));
    typed->ReleaseElements(true, true);
    // The use's 15 W/m² held as the office equipment method's density, as the demonstration holds it.
    CNodeData* density = officeRoom();
    CNodeData* densityEquipment = Make(density, 7);
    Exec(QStringLiteral("update ElectronicEquipment set EleCatMethod = 3, PowerDensity = 15 where ID = %1")
             .arg(densityEquipment->GetElementId()));
    density->ReleaseElements(true, true);
    const auto power = [this](const CNodeData* equipment) {
        return Column(QStringLiteral("select Power from ElectronicEquipment where ID = %1").arg(equipment->GetElementId()))
            .value(0);
    };
    ASSERT_EQ(power(sizedEquipment), QStringLiteral("15"));
    ModalApplier applier;
    Dialogs().MessageBoxAnswers = {6};
    CSysOutputManage::Instance().ClearOutput(SysOutputAll);

    TLIB_RoomOccupationForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTreeWidget* tree = form.MetrailTree1->TreeView1;
    QTreeWidgetItem* project = form.MetrailTree1->RootItem(1);
    project->setExpanded(true);
    QTreeWidgetItem* office = nullptr;
    for (int c = 0; c < project->childCount(); ++c)
        if (project->child(c)->data(0, TMetrailTree::IdRole).toInt() == 1)
            office = project->child(c);
    ASSERT_NE(office, nullptr);
    tree->scrollToItem(office);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(office).center());
    ASSERT_EQ(form.RecordId(), 1);
    auto* box = form.findChild<TControlEdit*>(QStringLiteral("ElectronicEquipmentPower"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("0"));
    QTest::mouseClick(form.BMPButton1, Qt::LeftButton);

    EXPECT_EQ(applier.Result, 1);
    EXPECT_EQ(power(sizedEquipment), QStringLiteral("0"));
    EXPECT_EQ(power(typedEquipment), QStringLiteral("12"));
    EXPECT_EQ(Column(QStringLiteral("select PowerDensity from ElectronicEquipment where ID = %1")
                         .arg(densityEquipment->GetElementId())),
              QStringList{QStringLiteral("0")});
    const QStringList lines = CSysOutputManage::Instance().Lines(SysOutputOther);
    EXPECT_TRUE(lines.contains(sized->GetFullPath(QStringLiteral("~")) +
                               QStringLiteral("~电子设备1：按房间用途[办公室]，设备功率 15 W/m² → 0 W/m²（原用途所给，该用途不计此项）")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(typed->GetFullPath(QStringLiteral("~")) +
                               QStringLiteral("~电子设备1：按房间用途[办公室]，设备功率 12 W/m² 保留（非用途所给，该用途不计此项）")))
        << lines.join('\n').toStdString();
    ASSERT_FALSE(Dialogs().Messages.isEmpty());
    EXPECT_TRUE(Dialogs().Messages.last().startsWith(QStringLiteral("已修改2个房间"))) << Dialogs().Messages.last().toStdString();
}

// Another running copy confirmed the office use's 照明标准 12 after this editor showed the use;
// 应用于工程 here, nothing typed: the question names the value, and on 继续 the rooms take 12, what the
// file holds, never the value this editor showed.
TEST_F(RoomUseEditorApply, TheRoomsTakeTheUseAsAnotherCopyConfirmedItNotAsShownHere)
{
    const QString room = QStringLiteral("select LightingPower from Room where ID = %1");
    CNodeData* first = Make(m_storey, 3);
    CNodeData* second = Make(m_storey, 3);
    ModalApplier applier;
    Dialogs().MessageBoxAnswers = {6};
    Dialogs().AnswersByCaption[QStringLiteral("应用于工程")] = 6;
    TLIB_RoomOccupationForm form;
    ClickOffice(form);
    ASSERT_EQ(form.RecordId(), 1);
    const QString shown = form.findChild<TControlEdit*>(QStringLiteral("Edit_LightingPower"))->text();
    ASSERT_NE(shown.toDouble(), 12.0);
    Exec(QStringLiteral("update RoomOccupation set LightingPower = 12 where ID = 1"));
    QTest::mouseClick(form.BMPButton1, Qt::LeftButton);

    EXPECT_EQ(applier.Result, 1);
    for (const CNodeData* node : {first, second})
        EXPECT_EQ(Column(room.arg(node->GetElementId())), QStringList{QStringLiteral("12")});
    const QStringList asked = Dialogs().MessagesOf(QStringLiteral("应用于工程"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("办公室 › 照明标准：%1 → 12").arg(shown))) << asked.first().toStdString();
}

// The same edit made in an earlier session: 电子设备功率 15 → 0 typed and kept with 确定, the editor
// closed; opened again later, "应用于工程". The rooms still hold the 15 W/m² the use gave them: it
// goes, as it goes when the apply follows the edit at once.
TEST_F(RoomUseEditorApply, AUseZeroedInAnEarlierSessionTakesWhatItGaveFromItsRooms)
{
    CNodeData* room = Make(m_storey, 3);
    Make(room, 4);
    Make(room, 5);
    CNodeData* equipment = Make(room, 7);
    const QString power =
        QStringLiteral("select Power from ElectronicEquipment where ID = %1").arg(equipment->GetElementId());
    ASSERT_EQ(Column(power).value(0), QStringLiteral("15"));
    {
        TLIB_RoomOccupationForm earlier;
        ClickOffice(earlier);
        ASSERT_EQ(earlier.RecordId(), 1);
        earlier.findChild<TControlEdit*>(QStringLiteral("ElectronicEquipmentPower"))->setText(QStringLiteral("0"));
        QTest::mouseClick(earlier.FlatButton2, Qt::LeftButton);
    }
    ASSERT_EQ(Column(QStringLiteral("select ElectronicEquipmentPower from RoomOccupation where ID = 1")).value(0),
              QStringLiteral("0"));
    DirectApplier applier;
    Dialogs().MessageBoxAnswers = {6};
    TLIB_RoomOccupationForm later;
    ClickOffice(later);
    ASSERT_EQ(later.RecordId(), 1);
    QTest::mouseClick(later.BMPButton1, Qt::LeftButton);
    EXPECT_EQ(Column(power).value(0), QStringLiteral("0"));
}

TEST_F(RoomUseEditorApply, AnEditedUseReachesTheRoomsThatReferToIt)
{
    CNodeData* room = Make(m_storey, 3);
    Make(room, 4);
    EXPECT_EQ(GetRoomOccupation(1).TemperatureVariation, 0.5);
    DirectApplier applier;

    TLIB_RoomOccupationForm form;
    QTreeWidgetItem* project = form.MetrailTree1->RootItem(1);
    for (int c = 0; c < project->childCount(); ++c)
        if (project->child(c)->data(0, TMetrailTree::IdRole).toInt() == 1)
            form.MetrailTree1->TreeView1->setCurrentItem(project->child(c));
    ASSERT_EQ(form.RecordId(), 1);
    form.findChild<TControlEdit*>(QStringLiteral("Edit_TemperatureVariation"))->setText(QStringLiteral("1.5"));
    form.BMPButton1Click();

    EXPECT_EQ(Column(QStringLiteral("select TemperatureVariation from RoomOccupation where ID = 1")).value(0), "1.5");
    EXPECT_EQ(Column(QStringLiteral("select TemperatureVariation from Room where ID = %1").arg(room->GetElementId()))
                  .value(0),
              "1.5");
    EXPECT_EQ(dynamic_cast<CRoom*>(room->LoadElement())->TemperatureVariation, 1.5);
}

// 应用于工程 whose own dialog was given up applied nothing, so it keeps nothing: the editor's 取消
// gives up the use's edit too. One that applied keeps the use as the rooms took it.
TEST_F(RoomUseEditorApply, OnlyAnApplyThatRanKeepsTheUsesEditWhenTheEditorIsCancelled)
{
    CCancelUndo::Install();
    CNodeData* room = Make(m_storey, 3);
    CRoomUseApplier applier; // the program's: the dialog runs modally
    const QString use = QStringLiteral("select TemperatureVariation from RoomOccupation where ID = 1");
    const QString inRoom =
        QStringLiteral("select TemperatureVariation from Room where ID = %1").arg(room->GetElementId());
    const QStringList before = Column(use);
    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply);
        TLIB_RoomOccupationForm form;
        form.open();
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* project = form.MetrailTree1->RootItem(1);
        for (int c = 0; c < project->childCount(); ++c)
            if (project->child(c)->data(0, TMetrailTree::IdRole).toInt() == 1) {
                tree->scrollToItem(project->child(c));
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(project->child(c)).center());
            }
        ASSERT_EQ(form.RecordId(), 1);
        auto* box = form.findChild<TControlEdit*>(QStringLiteral("Edit_TemperatureVariation"));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("1.5"));
        bool ran = false;
        QTimer::singleShot(0, [apply, &ran] {
            auto* dialog = qobject_cast<TTChangeUseForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ran = true;
            // The rooms of the use are ticked; the whole record goes, after the question (是).
            QTest::mouseClick(apply ? dialog->FlatButton2 : dialog->BMPButton1, Qt::LeftButton);
        });
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton); // 应用于工程
        EXPECT_TRUE(ran);
        QTest::mouseClick(form.FlatButton3, Qt::LeftButton); // 取消
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(Column(use), apply ? QStringList{QStringLiteral("1.5")} : before);
        EXPECT_EQ(Column(inRoom).value(0), apply ? QStringLiteral("1.5") : before.value(0));
    }
}

// 应用于工程 keeps what it applied alone: another use edited before it (written as the selection left
// it) is the editor's edit, given up by its 取消, Esc and close box; the use applied stands as the
// rooms took it.
TEST_F(RoomUseEditorApply, AnApplyKeepsOnlyItsOwnUseWhenAnotherWasEditedBefore)
{
    CCancelUndo::Install();
    CNodeData* room = Make(m_storey, 3);
    CRoomUseApplier applier; // the program's: the dialog runs modally
    const QString meeting = QStringLiteral("select TemperatureVariation from RoomOccupation where ID = 3");
    const QString office = QStringLiteral("select TemperatureVariation from RoomOccupation where ID = 1");
    const QString inRoom =
        QStringLiteral("select TemperatureVariation from Room where ID = %1").arg(room->GetElementId());
    const QStringList meetingBefore = Column(meeting);
    const QStringList officeBefore = Column(office);
    const auto clickUse = [](TLIB_RoomOccupationForm& form, int id) {
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* project = form.MetrailTree1->RootItem(1);
        for (int c = 0; c < project->childCount(); ++c)
            if (project->child(c)->data(0, TMetrailTree::IdRole).toInt() == id) {
                tree->scrollToItem(project->child(c));
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(project->child(c)).center());
            }
        ASSERT_EQ(form.RecordId(), id);
    };
    const auto type = [](TLIB_RoomOccupationForm& form, const QString& value) {
        auto* box = form.findChild<TControlEdit*>(QStringLiteral("Edit_TemperatureVariation"));
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, value);
    };
    const std::function<void(TLIB_RoomOccupationForm&)> exits[] = {
        [](TLIB_RoomOccupationForm& form) { QTest::mouseClick(form.FlatButton3, Qt::LeftButton); },
        [](TLIB_RoomOccupationForm& form) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](TLIB_RoomOccupationForm& form) { form.close(); }};
    for (int exit = 0; exit < 3; ++exit) {
        SCOPED_TRACE(exit);
        Exec(QStringLiteral("update RoomOccupation set TemperatureVariation = %1 where ID = 1").arg(officeBefore.value(0)));
        TLIB_RoomOccupationForm form;
        form.open();
        ASSERT_NO_FATAL_FAILURE(clickUse(form, 3));
        type(form, QStringLiteral("2.5"));
        ASSERT_NO_FATAL_FAILURE(clickUse(form, 1));
        ASSERT_EQ(Column(meeting), QStringList{QStringLiteral("2.5")}) << "stored while the form is open";
        type(form, QStringLiteral("1.5"));
        bool ran = false;
        QTimer::singleShot(0, [&ran] {
            auto* dialog = qobject_cast<TTChangeUseForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ran = true;
            QTest::mouseClick(dialog->FlatButton2, Qt::LeftButton); // the rooms of the use, the whole record
        });
        Dialogs().MessageBoxes.clear();
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton); // 应用于工程
        EXPECT_TRUE(ran);
        for (const auto& box : Dialogs().MessageBoxes)
            EXPECT_NE(box.caption, QStringLiteral("尚未确认的修改")) << "kept alone without a question";
        exits[exit](form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(Column(office), QStringList{QStringLiteral("1.5")});
        EXPECT_EQ(Column(inRoom), QStringList{QStringLiteral("1.5")});
        EXPECT_EQ(Column(meeting), meetingBefore) << "the other use's edit is given up";
    }
}

// A use added in the editor and applied with 应用于工程, after another use was edited there: the rooms
// take a use only the editor's addition holds, so the apply cannot be kept alone and asks, naming the
// use. 一起保留 keeps the use with its rooms and nothing else: the other use's edit stays the editor's,
// given up by its 取消. 暂不保留 leaves all to the editor, whose 取消 gives them up together, so that no
// room is left on a use the file lacks; the apply's notice says its rooms are not in the file yet.
TEST_F(RoomUseEditorApply, AUseAddedAndAppliedAsksWhetherToKeepTheAdditionToo)
{
    CCancelUndo::Install();
    CNodeData* room = Make(m_storey, 3);
    CRoomUseApplier applier; // the program's: the dialog runs modally
    const QString roomUse = QStringLiteral("select RoomUse from Room where ID = %1").arg(room->GetElementId());
    const QString added = QStringLiteral("select count(*) from RoomOccupation where Name = 'NewUse'");
    const QString meeting = QStringLiteral("select TemperatureVariation from RoomOccupation where ID = 3");
    const QStringList useBefore = Column(roomUse);
    const QStringList meetingBefore = Column(meeting);
    for (const bool together : {true, false}) {
        SCOPED_TRACE(together ? "一起保留" : "暂不保留");
        Exec(QStringLiteral("delete from RoomOccupation where Name = 'NewUse'"));
        Exec(QStringLiteral("update Room set RoomUse = '%1' where ID = %2").arg(useBefore.value(0)).arg(room->GetElementId()));
        room->ReleaseElements(true, true);
        TLIB_RoomOccupationForm form;
        form.open();
        ClickOffice(form);
        ASSERT_NO_FATAL_FAILURE(ClickUse(form, QStringLiteral("会议室")));
        auto* variation = form.findChild<TControlEdit*>(QStringLiteral("Edit_TemperatureVariation"));
        QTest::mouseClick(variation, Qt::LeftButton);
        variation->selectAll();
        QTest::keyClicks(variation, QStringLiteral("2.5"));
        ASSERT_NO_FATAL_FAILURE(AddUse(form, QStringLiteral("NewUse")));
        CModalSteps steps;
        ASSERT_EQ(Column(added), QStringList{QStringLiteral("1")}) << "stored while the form is open";
        ASSERT_NO_FATAL_FAILURE(ClickUse(form, QStringLiteral("NewUse")));
        ASSERT_EQ(Column(meeting), QStringList{QStringLiteral("2.5")}) << "stored while the form is open";
        steps.On<TTChangeUseForm>([&room](TTChangeUseForm& dialog) {
            CRejectAtEnd guard(dialog);
            TCheckTreeView& tree = *dialog.TreeView1;
            const QList<QTreeWidgetItem*> rooms =
                tree.findItems(room->Caption() + QStringLiteral("---"), Qt::MatchStartsWith | Qt::MatchRecursive);
            ASSERT_EQ(rooms.size(), 1);
            tree.scrollToItem(rooms[0]);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(rooms[0]).center());
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        Dialogs().MessageBoxes.clear();
        Dialogs().Messages.clear();
        // The apply's question answered 是, then the question whether to keep the addition.
        Dialogs().MessageBoxAnswers = {6, together ? 6 : 7};
        QTest::mouseClick(form.BMPButton1, Qt::LeftButton); // 应用于工程
        EXPECT_EQ(steps.Pending(), 0);
        const QStringList asked = Dialogs().MessagesOf(QStringLiteral("尚未确认的修改"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("“房间用途”")) &&
                    asked[0].contains(QStringLiteral("“应用于工程”")) &&
                    asked[0].contains(QStringLiteral("“NewUse”")) &&
                    !asked[0].contains(QStringLiteral("会议室")))
            << asked[0].toStdString();
        const QString notice = Dialogs().Messages.filter(QStringLiteral("已修改")).value(0);
        EXPECT_EQ(notice.contains(QStringLiteral("尚未写入文件")), !together) << notice.toStdString();
        QTest::mouseClick(form.FlatButton3, Qt::LeftButton); // 取消
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(Column(added), QStringList{together ? QStringLiteral("1") : QStringLiteral("0")});
        EXPECT_EQ(Column(meeting), meetingBefore) << "the other use's edit is the editor's, given up";
        if (together)
            EXPECT_NE(Column(roomUse), useBefore);
        else
            EXPECT_EQ(Column(roomUse), useBefore) << "no room left on a use the file lacks";
    }
}

// The dialog 应用于工程 opens may apply another use than the one shown: one the editor changed or
// added and nobody confirmed. The rooms cannot be kept without it, so the apply asks, naming the
// editor: 一起保留 keeps the use with the rooms, 暂不保留 leaves both to the editor, whose 取消 gives
// them up together, so that no room holds what the file's use never held or names a use the file
// lacks. What the apply tells as done ("已修改…") is told once the rooms reached the file.
TEST_F(RoomUseEditorApply, AnotherUseChosenInTheDialogIsKeptWithTheRoomsOrGivenUpWithThem)
{
    CCancelUndo::Install();
    CNodeData* room = Make(m_storey, 3);
    CRoomUseApplier applier; // the program's: the dialog runs modally
    const QString inRoom = QStringLiteral("select TemperatureVariation || '/' || RoomUse from Room where ID = %1")
                               .arg(room->GetElementId());
    const QStringList roomColumns =
        Column(QStringLiteral("select TemperatureVariation || ', ' || RoomUse from Room where ID = %1").arg(room->GetElementId()));
    const QString meeting = QStringLiteral("select TemperatureVariation from RoomOccupation where ID = 3");
    const QString added = QStringLiteral("select count(*) from RoomOccupation where Name = 'NewUse'");
    const QStringList roomBefore = Column(inRoom);
    const QStringList meetingBefore = Column(meeting);
    const auto typeVariation = [](TLIB_RoomOccupationForm& form) {
        auto* box = form.findChild<TControlEdit*>(QStringLiteral("Edit_TemperatureVariation"));
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("2.5"));
    };
    const struct
    {
        const char* what;
        QString chosen;
        std::function<void(TLIB_RoomOccupationForm&)> edit;
    } uses[] = {
        {"the meeting use edited", QStringLiteral("会议室"),
         [&](TLIB_RoomOccupationForm& form) {
             ClickUse(form, QStringLiteral("会议室"));
             typeVariation(form);
         }},
        {"a use added", QStringLiteral("NewUse"),
         [&](TLIB_RoomOccupationForm& form) {
             ASSERT_NO_FATAL_FAILURE(AddUse(form, QStringLiteral("NewUse")));
             ClickUse(form, QStringLiteral("NewUse"));
             typeVariation(form);
         }},
    };
    for (const auto& use : uses)
        for (const bool together : {true, false}) {
            SCOPED_TRACE(std::string(use.what) + (together ? ", 一起保留" : ", 暂不保留"));
            Exec(QStringLiteral("delete from RoomOccupation where Name = 'NewUse'"));
            Exec(QStringLiteral("update RoomOccupation set TemperatureVariation = %1 where ID = 3").arg(meetingBefore.value(0)));
            Exec(QStringLiteral("update Room set (TemperatureVariation, RoomUse) = (%1) where ID = %2")
                     .arg(roomColumns.value(0))
                     .arg(room->GetElementId()));
            room->ReleaseElements(true, true);
            TLIB_RoomOccupationForm form;
            form.open();
            ClickOffice(form);
            ASSERT_NO_FATAL_FAILURE(use.edit(form));
            ClickOffice(form);
            ASSERT_EQ(form.RecordId(), 1);
            CModalSteps steps;
            steps.On<TTChangeUseForm>([&](TTChangeUseForm& dialog) {
                CRejectAtEnd guard(dialog);
                QComboBox* choice = dialog.ComboBox1;
                QTest::mouseClick(choice, Qt::LeftButton);
                choice->setCurrentIndex(choice->findText(use.chosen));
                if (QWidget* popup = choice->view()->window(); popup->isVisible())
                    choice->hidePopup();
                ASSERT_EQ(choice->currentText(), use.chosen);
                TCheckTreeView& tree = *dialog.TreeView1;
                const QList<QTreeWidgetItem*> rooms =
                    tree.findItems(room->Caption() + QStringLiteral("---"), Qt::MatchStartsWith | Qt::MatchRecursive);
                ASSERT_EQ(rooms.size(), 1);
                if (TCheckTreeView::State(rooms[0]) != 1) {
                    tree.scrollToItem(rooms[0]);
                    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(rooms[0]).center());
                }
                QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
            });
            QString inFileWhenTold = QStringLiteral("(not told)");
            Dialogs().WhileShown = [&] {
                if (!Dialogs().Messages.isEmpty() && Dialogs().Messages.last().startsWith(QStringLiteral("已修改")))
                    inFileWhenTold = OnDisk(m_project.ProjectCon.FileName(), inRoom);
            };
            Dialogs().MessageBoxes.clear();
            Dialogs().Messages.clear();
            // The apply's question answered 是, then the question whether to keep the use too.
            Dialogs().MessageBoxAnswers = {6, together ? 6 : 7};
            QTest::mouseClick(form.BMPButton1, Qt::LeftButton); // 应用于工程
            Dialogs().WhileShown = {};
            EXPECT_EQ(steps.Pending(), 0);
            const QString applied = Column(inRoom).value(0);
            EXPECT_TRUE(applied.startsWith(QStringLiteral("2.5/"))) << applied.toStdString();
            const QStringList asked = Dialogs().MessagesOf(QStringLiteral("尚未确认的修改"));
            ASSERT_EQ(asked.size(), 1);
            EXPECT_TRUE(asked[0].contains(QStringLiteral("“房间用途”")) && asked[0].contains(QStringLiteral("“应用于工程”")))
                << asked[0].toStdString();
            if (together)
                EXPECT_EQ(inFileWhenTold, applied) << "told once the rooms reached the file";
            QTest::mouseClick(form.FlatButton3, Qt::LeftButton); // 取消
            EXPECT_FALSE(form.isVisible());
            if (together) {
                EXPECT_EQ(Column(inRoom), QStringList{applied});
                EXPECT_EQ(Column(use.chosen == QStringLiteral("NewUse") ? added : meeting),
                          QStringList{use.chosen == QStringLiteral("NewUse") ? QStringLiteral("1") : QStringLiteral("2.5")});
            } else {
                EXPECT_EQ(Column(inRoom), roomBefore) << "the rooms go with the use they took";
                EXPECT_EQ(Column(meeting), meetingBefore);
                EXPECT_EQ(Column(added), QStringList{QStringLiteral("0")});
            }
        }
}

// A room the use sized, copied and pasted into another storey before the use was zeroed in an
// earlier session: the copy holds what the use gave as its source does, and loses it as its
// source does at 应用于工程.
TEST_F(RoomUseEditorApply, AUseZeroedInAnEarlierSessionTakesWhatItGaveFromAPastedRoom)
{
    CNodeData* room = Make(m_storey, 3);
    Make(room, 4);
    Make(room, 5);
    Make(room, 7);
    CNodeData* other = Make(m_building, 2);
    Show();
    m_host.View.Select(room->TreeItem());
    m_clipboard.Copy();
    m_host.View.Select(other->TreeItem());
    m_clipboard.Paste(2);
    ASSERT_EQ(other->ChildCount(), 1);
    const QString powers = QStringLiteral("select Power from ElectronicEquipment order by ID");
    ASSERT_EQ(Column(powers), (QStringList{QStringLiteral("15"), QStringLiteral("15")}));
    {
        TLIB_RoomOccupationForm earlier;
        ClickOffice(earlier);
        earlier.findChild<TControlEdit*>(QStringLiteral("ElectronicEquipmentPower"))->setText(QStringLiteral("0"));
        QTest::mouseClick(earlier.FlatButton2, Qt::LeftButton);
    }
    DirectApplier applier;
    Dialogs().MessageBoxAnswers = {6};
    TLIB_RoomOccupationForm later;
    ClickOffice(later);
    QTest::mouseClick(later.BMPButton1, Qt::LeftButton);
    EXPECT_EQ(Column(powers), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
}

