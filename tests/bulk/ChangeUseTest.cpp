// Applying a room use to ticked rooms (TTChangeUseForm) on a copy of the blank project: the tree
// with each room's use, ticking by use ID, the whole record or exactly the ticked fields (the room
// keeping its use), the question before the apply and the all-or-nothing apply.
#include "tests/bulk/BulkFixture.h"

#include "bulk/TTChangeUseForm.h"
#include "model/CNodeData.h"
#include "model/CPeople.h"
#include "model/CRoom.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/CBulkTree.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {
constexpr int kOffice = 1;   // 办公室 of the blank project, the default use
constexpr int kDesign = 2;   // 高档办公室、设计室
constexpr int kTrial = 100;  // added by the fixture

class ChangeUse : public BulkFixture
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        // A copy of the office use with values of its own.
        AddTrialUse(QStringLiteral("TemperatureVariation = 1.5, TemperatureVariation_Heating = 2.5, PeopleDensity = 0.2, "
                                   "PeopleDensityUnit = 1, FoodPeopleDensity = 0.3, PeopleScheduleName = '试验人员表'"));
    }
    // A new room under the storey with its people.
    CNodeData* Room()
    {
        CNodeData* room = Make(m_storey, 3);
        Make(room, 4);
        return room;
    }
    static QTreeWidgetItem* ItemOf(const TTChangeUseForm& form, const CNodeData* node)
    {
        for (QTreeWidgetItem* item : CBulkTree::Items(*form.TreeView1))
            if (CBulkTree::NodeOf(item) == node)
                return item;
        return nullptr;
    }
    static int State(const TTChangeUseForm& form, const CNodeData* node)
    {
        return TCheckTreeView::State(ItemOf(form, node));
    }
    static void ChooseUse(TTChangeUseForm& form, int id) { form.ComboBox1->setCurrentIndex(form.ComboBox1->findData(id)); }
    // Ticks the rooms by their boxes in the opened tree.
    static void TickRooms(TTChangeUseForm& form, const QList<CNodeData*>& rooms)
    {
        TCheckTreeView& tree = *form.TreeView1;
        tree.expandAll();
        for (CNodeData* node : rooms) {
            QTreeWidgetItem* item = ItemOf(form, node);
            tree.scrollToItem(item);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(item).center());
        }
    }
    // The use chosen with the arrow keys, as a user does.
    static void ChooseUseByKeys(TTChangeUseForm& form, int id)
    {
        QComboBox& uses = *form.ComboBox1;
        uses.setFocus();
        for (int i = 0; i < uses.count() && uses.currentData().toInt() != id; ++i)
            QTest::keyClick(&uses, Qt::Key_Down);
        ASSERT_EQ(uses.currentData().toInt(), id);
    }
    // The whole use applied to the rooms through the dialog, its question answered 是; the dialog's
    // result.
    int ApplyWholeUse(const QList<CNodeData*>& rooms, int use)
    {
        Dialogs().MessageBoxAnswers = {6};
        TTChangeUseForm form;
        CModalSteps steps;
        steps.On<TTChangeUseForm>([&](TTChangeUseForm& dialog) {
            CRejectAtEnd guard(dialog);
            TickRooms(dialog, rooms);
            ChooseUseByKeys(dialog, use);
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        form.exec();
        EXPECT_EQ(steps.Pending(), 0);
        return form.result();
    }
    // Clicks the check box of the list's entry.
    static void ClickEntry(QListWidget& list, QListWidgetItem* entry)
    {
        list.scrollToItem(entry);
        const QRect rect = list.visualItemRect(entry);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    }
    // The room's row as "RoomUse TemperatureVariation TemperatureVariation_Heating PeopleDensity
    // InputTypeofPeopleDensity ScheduleName" and its people's schedule.
    QString RoomRow(const CNodeData* room)
    {
        return Column(QStringLiteral("select r.RoomUse || ' ' || r.TemperatureVariation || ' ' || "
                                     "r.TemperatureVariation_Heating || ' ' || r.PeopleDensity || ' ' || "
                                     "r.InputTypeofPeopleDensity || ' ' || r.ScheduleName || ' ' || p.ScheduleName "
                                     "from Room r, People p where r.ID = %1 and p.parent_id = r.ID")
                          .arg(room->GetElementId()))
            .value(0);
    }
};

const QString kOfficeRow = QStringLiteral("1 0.5 0.5 0.1 0 办公人员-公共建筑节能标准 办公人员-公共建筑节能标准");

} // namespace

TEST_F(ChangeUse, RoomsShowTheirUseAndAreTickedByTheUseTheyReferTo)
{
    CNodeData* r1 = Room();
    CNodeData* r2 = Room();
    CNodeData* named = Room();
    CNodeData* unknown = Room();
    ASSERT_TRUE(named->RenameNode(QStringLiteral("高档办公室、设计室")));
    dynamic_cast<CRoom*>(r2->LoadElement())->RoomUse = kDesign;
    dynamic_cast<CRoom*>(unknown->LoadElement())->RoomUse = 9999;

    TTChangeUseForm form;
    form.FormShow();
    EXPECT_EQ(ItemOf(form, r1)->text(0), QStringLiteral("房间1---[办公室]"));
    EXPECT_EQ(ItemOf(form, r2)->text(0), QStringLiteral("房间2---[高档办公室、设计室]"));
    EXPECT_EQ(ItemOf(form, named)->text(0), QStringLiteral("高档办公室、设计室---[办公室]"));
    EXPECT_EQ(ItemOf(form, unknown)->text(0), QStringLiteral("房间4---[]"));
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form.CheckListBox1->count(), form.ComboBox1->count());

    // Ticking 高档办公室、设计室 ticks the room of that use, not the room that bears its name.
    QListWidgetItem* design = form.CheckListBox1->item(form.ComboBox1->findData(kDesign));
    design->setCheckState(Qt::Checked);
    EXPECT_EQ(State(form, r2), 1);
    EXPECT_EQ(State(form, named), 0);
    EXPECT_EQ(State(form, r1), 0);
    EXPECT_EQ(State(form, m_storey), 2);
    design->setCheckState(Qt::Unchecked);
    EXPECT_EQ(State(form, r2), 0);

    // A preset use is chosen, and its rooms ticked, when the dialog shows.
    TTChangeUseForm preset;
    preset.PresetUseId = kDesign;
    preset.FormShow();
    EXPECT_EQ(preset.ComboBox1->currentData().toInt(), kDesign);
    EXPECT_EQ(State(preset, r2), 1);
    EXPECT_EQ(State(preset, r1), 0);
}

TEST_F(ChangeUse, TheWholeRecordOrExactlyTheTickedFields)
{
    struct Case
    {
        bool whole;
        std::vector<int> rows; // ticked rows of the field list
        const char* expected;
    };
    const Case cases[] = {
        {true, {}, "100 1.5 2.5 0.2 1 办公人员-公共建筑节能标准 试验人员表"},
        // Some fields of another use: the room keeps its own use.
        // 允许采暖设计温度波动 alone, not the cooling variation whose name it contains
        {false, {4}, "1 0.5 2.5 0.1 0 办公人员-公共建筑节能标准 办公人员-公共建筑节能标准"},
        // 就餐人数密度 is the diners', not the people density
        {false, {43}, "1 0.5 0.5 0.1 0 办公人员-公共建筑节能标准 办公人员-公共建筑节能标准"},
        // 人员密度 with its unit
        {false, {10}, "1 0.5 0.5 0.2 1 办公人员-公共建筑节能标准 办公人员-公共建筑节能标准"},
        // 人员时间表: the people's schedule, not the room's fresh-air one
        {false, {27}, "1 0.5 0.5 0.1 0 办公人员-公共建筑节能标准 试验人员表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CNodeData* room = Room();
        CNodeData* other = Room();
        TTChangeUseForm form;
        form.FormShow();
        form.TreeView1->SetCheck(ItemOf(form, room), false);
        ChooseUse(form, kTrial);
        (c.whole ? form.RadioButton1 : form.RadioButton2)->setChecked(true);
        for (int row : c.rows)
            form.CheckListBox2->item(row)->setCheckState(Qt::Checked);
        form.FlatButton2Click();
        EXPECT_EQ(form.result(), mrOk);
        EXPECT_EQ(RoomRow(room), QString::fromUtf8(c.expected));
        EXPECT_EQ(RoomRow(other), kOfficeRow);
        EXPECT_EQ(dynamic_cast<CRoom*>(room->LoadElement())->RoomUse, c.whole ? kTrial : kOffice);
    }
    EXPECT_EQ(TTChangeUseForm::FieldName(4), QStringLiteral("TemperatureVariation_Heating"));
    EXPECT_EQ(TTChangeUseForm::FieldLabel(43), QStringLiteral("就餐人数密度"));
}

TEST_F(ChangeUse, TickingTheProjectTicksEveryRoomButTheProjectItselfIsNeverHandled)
{
    CNodeData* r1 = Room();
    CNodeData* r2 = Room();
    TTChangeUseForm form;
    form.FormShow();
    const int items = static_cast<int>(CBulkTree::Items(*form.TreeView1).size());
    form.TreeView1->SetCheck(form.TreeView1->topLevelItem(0), false);
    ChooseUse(form, kTrial);
    form.FlatButton2Click();
    ASSERT_EQ(form.result(), mrOk);
    EXPECT_TRUE(RoomRow(r1).startsWith(QStringLiteral("100 1.5")));
    EXPECT_TRUE(RoomRow(r2).startsWith(QStringLiteral("100 1.5")));
    EXPECT_EQ(Dialogs().ProgressTitles, QStringList{"正在修改数据......"});
    EXPECT_EQ(Dialogs().ProgressSteps, items - 1);
    EXPECT_EQ(Dialogs().OpenProgress, 0);
}

TEST_F(ChangeUse, WithoutAUseOrWhenARoomCannotBeWrittenNothingChanges)
{
    CNodeData* r1 = Room();
    CNodeData* r2 = Room();
    TTChangeUseForm form;
    form.FormShow();
    form.TreeView1->SetCheck(form.TreeView1->topLevelItem(0), false);

    form.FlatButton2Click();
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(Dialogs().Messages, QStringList{"请选择要应用的房间用途!"});
    EXPECT_EQ(RoomRow(r1), kOfficeRow);
    EXPECT_TRUE(Dialogs().ProgressTitles.isEmpty());

    // The second room's row is refused: the first room, its people and both objects stay as they were.
    Exec(QStringLiteral("create trigger t before update on Room when new.Name = '房间2' begin select raise(ignore); end"));
    ChooseUse(form, kTrial);
    form.FlatButton2Click();
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(Dialogs().Messages.last(), QStringLiteral("房间数据未能写入，工程未作任何修改。"));
    EXPECT_EQ(RoomRow(r1), kOfficeRow);
    EXPECT_EQ(RoomRow(r2), kOfficeRow);
    const auto* room = dynamic_cast<CRoom*>(r1->LoadElement());
    EXPECT_EQ(room->RoomUse, kOffice);
    EXPECT_EQ(room->TemperatureVariation, 0.5);
    EXPECT_EQ(dynamic_cast<CPeople*>(r1->Child(0)->LoadElement())->ScheduleName,
              QStringLiteral("办公人员-公共建筑节能标准"));
    EXPECT_EQ(Dialogs().OpenProgress, 0);
}

// "修改具体参数" with no field ticked is refused as the batch editor refuses it, and the dialog
// stays for the ticks; with a field ticked exactly that field is applied.
TEST_F(ChangeUse, ChosenFieldsWithNoneTickedAreRefused)
{
    CNodeData* room = Room();
    TTChangeUseForm form;
    CModalSteps steps;
    steps.On<TTChangeUseForm>([&](TTChangeUseForm& dialog) {
        CRejectAtEnd guard(dialog);
        TCheckTreeView& tree = *dialog.TreeView1;
        QTreeWidgetItem* item = ItemOf(dialog, room);
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(item).center());
        ASSERT_EQ(State(dialog, room), 1);
        ChooseUseByKeys(dialog, kTrial);
        QTest::mouseClick(dialog.RadioButton2, Qt::LeftButton, {}, QPoint(6, dialog.RadioButton2->height() / 2));
        ASSERT_TRUE(dialog.RadioButton2->isChecked());
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        EXPECT_EQ(Dialogs().Messages, QStringList{"请勾选要修改的参数!"});
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog) << "the dialog stays for the ticks";
        EXPECT_EQ(RoomRow(room), kOfficeRow);

        // 允许采暖设计温度波动, ticked by its box.
        ClickEntry(*dialog.CheckListBox2, dialog.CheckListBox2->item(4));
        ASSERT_EQ(dialog.CheckListBox2->item(4)->checkState(), Qt::Checked);
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
    });
    form.exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(RoomRow(room), QStringLiteral("1 0.5 2.5 0.1 0 办公人员-公共建筑节能标准 办公人员-公共建筑节能标准"));
}

// "修改具体参数" in the modal dialog, as in a storey of meeting rooms given another use's people
// density: ticking their use shows the rooms it ticks and counts them, as do two clicks on the
// project; "确定" names the use, the rooms and the fields and asks first; the rooms take exactly
// the ticked field and keep their own use.
TEST_F(ChangeUse, ChosenFieldsLeaveEachRoomItsUseAndAreNamedBeforeTheyApply)
{
    CNodeData* office = Room();
    CNodeData* meeting = Room();
    CNodeData* upstairs = Make(Make(m_building, 2), 3);
    Make(upstairs, 4);
    for (CNodeData* node : {meeting, upstairs}) {
        auto* room = dynamic_cast<CRoom*>(node->LoadElement());
        room->RoomUse = kDesign;
        ASSERT_EQ(room->UpdateRecord(), 1);
    }
    const QString designRow = RoomRow(meeting);
    Dialogs().MessageBoxAnswers = {7, 6};
    TTChangeUseForm form;
    CModalSteps steps;
    QStringList counted;
    steps.On<TTChangeUseForm>([&](TTChangeUseForm& dialog) {
        CRejectAtEnd guard(dialog);
        for (const char* note : {"WholeUseNote", "FieldsNote"}) {
            const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(note));
            EXPECT_TRUE(label && label->isVisible()) << note;
        }
        TCheckTreeView& tree = *dialog.TreeView1;
        const auto count = [&dialog] {
            const auto* label = dialog.findChild<QLabel*>(QStringLiteral("TickedRoomsLabel"));
            return label ? label->text() : QString();
        };
        const auto shown = [&](const CNodeData* node) {
            for (const QTreeWidgetItem* up = ItemOf(dialog, node)->parent(); up; up = up->parent())
                if (!up->isExpanded())
                    return false;
            return true;
        };
        ASSERT_FALSE(shown(meeting));
        // The use's entry ticked by its box.
        QListWidgetItem* design = dialog.CheckListBox1->item(dialog.ComboBox1->findData(kDesign));
        ClickEntry(*dialog.CheckListBox1, design);
        ASSERT_EQ(design->checkState(), Qt::Checked);
        EXPECT_EQ(State(dialog, meeting), 1);
        EXPECT_EQ(State(dialog, upstairs), 1);
        EXPECT_TRUE(shown(meeting));
        EXPECT_TRUE(shown(upstairs));
        counted << count();
        // Two clicks on the project: none, then every room.
        QTreeWidgetItem* project = tree.topLevelItem(0);
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(project).center());
            counted << count();
        }
        EXPECT_TRUE(shown(office));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(ItemOf(dialog, office)).center());
        counted << count();

        ChooseUseByKeys(dialog, kTrial);
        QTest::mouseClick(dialog.RadioButton2, Qt::LeftButton, {}, QPoint(6, dialog.RadioButton2->height() / 2));
        ClickEntry(*dialog.CheckListBox2, dialog.CheckListBox2->item(10));
        ASSERT_EQ(dialog.CheckListBox2->item(10)->checkState(), Qt::Checked);
        // Asked and answered "取消": nothing changes and the dialog stays.
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_EQ(RoomRow(meeting), designRow);
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
    });
    form.exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(counted, QStringList({"已勾选2个房间", "已勾选0个房间", "已勾选3个房间", "已勾选2个房间"}));
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 2);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message,
              QStringLiteral("将把[试验用途]的1项参数（人员密度）应用到2个房间，各房间保留原有用途。\n是否继续？"));
    EXPECT_EQ(Dialogs().Messages, QStringList{"已修改2个房间。"});
    EXPECT_EQ(form.result(), mrOk);
    // The rooms keep their use (2) and values but for the people density, which comes with its unit.
    QStringList expected = designRow.split(QLatin1Char(' '));
    expected[3] = QStringLiteral("0.2");
    expected[4] = QStringLiteral("1");
    for (CNodeData* room : {meeting, upstairs})
        EXPECT_EQ(RoomRow(room), expected.join(QLatin1Char(' ')));
    EXPECT_EQ(RoomRow(office), kOfficeRow);
}

// "已修改n个房间。" counts the rooms whose values the use changed: a ticked room that holds the
// ticked field's value already is not one of them.
TEST_F(ChangeUse, TheRoomsCountedAreThoseTheUseChanged)
{
    CNodeData* office = Room();
    CNodeData* alike = Room();
    auto* room = dynamic_cast<CRoom*>(alike->LoadElement());
    room->PeopleDensity = 0.2; // 试验用途's density, in its unit
    room->InputTypeofPeopleDensity = 1;
    ASSERT_EQ(room->UpdateRecord(), 1);
    const QString alikeRow = RoomRow(alike);

    struct SCase
    {
        int use;
        const char* message;
    };
    for (const SCase& c : {SCase{kTrial, "已修改1个房间。"}, SCase{kTrial, "已修改0个房间。"}}) {
        Dialogs().Messages.clear();
        Dialogs().MessageBoxAnswers = {6};
        TTChangeUseForm form;
        CModalSteps steps;
        steps.On<TTChangeUseForm>([&](TTChangeUseForm& dialog) {
            CRejectAtEnd guard(dialog);
            TickRooms(dialog, {office, alike});
            ChooseUseByKeys(dialog, c.use);
            QTest::mouseClick(dialog.RadioButton2, Qt::LeftButton, {}, QPoint(6, dialog.RadioButton2->height() / 2));
            ClickEntry(*dialog.CheckListBox2, dialog.CheckListBox2->item(10)); // 人员密度
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        form.exec();
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(form.result(), mrOk);
        EXPECT_EQ(Dialogs().Messages, QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(RoomRow(alike), alikeRow);
    EXPECT_EQ(RoomRow(office).section(QLatin1Char(' '), 3, 4), QStringLiteral("0.2 1"));
}

// A use applied to rooms made with people and lighting only (as a new room is made): the room
// that has no electronic equipment gets one carrying the use's 5 W/m² of the classroom, named in
// the message, so that its load is counted; a room that has one keeps it, with the use's values,
// and gets no second. Ticking "电子设备功率" alone adds it the same way; a use without
// equipment (会议室) adds none, and the 15 W/m² the room's former use (办公室) gave its equipment goes
// with that use. The notice says where what the use added and replaced is listed.
TEST_F(ChangeUse, AUseAppliedToARoomWithoutItsEquipmentElementAddsIt)
{
    constexpr int kMeeting = 3;
    constexpr int kClassroom = 10;
    constexpr int kElectronic = 7;
    const auto room = [this](bool equipment) {
        CNodeData* node = Room();
        Make(node, 5);
        if (equipment)
            Make(node, kElectronic);
        return node;
    };
    const auto equipment = [this](const CNodeData* node) {
        return Column(QStringLiteral("select printf('%g', Power) || ' ' || TypeP || ' ' || ScheduleName from ElectronicEquipment "
                                     "where parent_id = %1 order by ID")
                          .arg(node->GetElementId()));
    };
    struct SCase
    {
        int use;
        int fieldRow; // -1: the whole use
        const char* message;
        QStringList bare, equipped;
    };
    const QString school = QStringLiteral("5 1 学校设备-公共建筑节能标准");
    const SCase cases[] = {
        {kClassroom, -1, "已修改2个房间，房间中没有的负荷按该用途添加了1个电子设备。\n房间用途添加和替换的负荷数值已列在“其它信息”中。",
         {school}, {school}},
        {kClassroom, 35, "已修改2个房间，房间中没有的负荷按该用途添加了1个电子设备。\n房间用途添加和替换的负荷数值已列在“其它信息”中。",
         {QStringLiteral("5 1 办公设备-公共建筑节能标准")}, {QStringLiteral("5 1 办公设备-公共建筑节能标准")}},
        {kMeeting, -1, "已修改2个房间。\n房间用途添加和替换的负荷数值已列在“其它信息”中。", {},
         {QStringLiteral("0 1 办公设备-公共建筑节能标准")}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.message);
        CNodeData* bare = room(false);
        CNodeData* equipped = room(true);
        Dialogs().Messages.clear();
        Dialogs().MessageBoxAnswers = {6};
        TTChangeUseForm form;
        CModalSteps steps;
        steps.On<TTChangeUseForm>([&](TTChangeUseForm& dialog) {
            CRejectAtEnd guard(dialog);
            TickRooms(dialog, {bare, equipped});
            ChooseUseByKeys(dialog, c.use);
            if (c.fieldRow >= 0) {
                QTest::mouseClick(dialog.RadioButton2, Qt::LeftButton, {}, QPoint(6, dialog.RadioButton2->height() / 2));
                ClickEntry(*dialog.CheckListBox2, dialog.CheckListBox2->item(c.fieldRow));
                ASSERT_EQ(dialog.CheckListBox2->item(c.fieldRow)->text(), QStringLiteral("电子设备功率"));
            }
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        form.exec();
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(form.result(), mrOk);
        EXPECT_EQ(Dialogs().Messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(equipment(bare), c.bare);
        EXPECT_EQ(equipment(equipped), c.equipped);
        // The element added is in the tree with its row, as one added by hand.
        if (!c.bare.isEmpty()) {
            EXPECT_TRUE(Captions(bare).last().startsWith(QStringLiteral("电子设备"))) << Captions(bare).join(',').toStdString();
        }
    }
}

// 教室 (5 W/m² of equipment at a coefficient of 1) applied through the dialog to rooms whose electronic
// equipment is reckoned by each of the four methods (15 W/m² as office equipment, 30 W as heat-giving
// equipment at 0.8 × 0.5, 200 W entered directly, motors outside the room), and to a room without
// one: every element ends at the classroom's 5 W/m² at full use, by the default method with no
// usage or load share (5 × 1 × 1 × 1), not at what its old method made of it.
TEST_F(ChangeUse, AUseBringsItsEquipmentDensityWhateverTheElementsMethod)
{
    constexpr int kClassroom = 10;
    constexpr int kElectronic = 7;
    struct SMethod
    {
        int method;
        const char* columns; // set on the element before
    };
    const SMethod methods[] = {
        {0, "Power = 30, TypeP = 0, NormalSimUseCoefficient = 1, NormalUsageCoefficient = 0.8, NormalLoadCoefficient = 0.5"},
        {1, "Power = 30, TypeP = 0, SimultaneousUseCoefficient = 0.6, UsageCoefficient = 0.7"},
        {2, "HeatRelease = 200, HeatReleaseUnit = 0"},
        {3, "PowerDensity = 15"},
    };
    QList<CNodeData*> rooms;
    QList<CNodeData*> elements;
    for (const SMethod& m : methods) {
        rooms << Room();
        elements << Make(rooms.last(), kElectronic);
        Exec(QStringLiteral("update ElectronicEquipment set EleCatMethod = %1, %2 where ID = %3")
                 .arg(m.method)
                 .arg(QString::fromLatin1(m.columns))
                 .arg(elements.last()->GetElementId()));
        elements.last()->ReleaseElements(false, true);
    }
    CNodeData* bare = Room();
    ASSERT_EQ(ApplyWholeUse({rooms[0], rooms[1], rooms[2], rooms[3], bare}, kClassroom), mrOk);
    const QString select = QStringLiteral(
        "select printf('%d %g %d %g', EleCatMethod, Power, TypeP, "
        "NormalSimUseCoefficient * NormalUsageCoefficient * NormalLoadCoefficient) "
        "from ElectronicEquipment where parent_id = %1");
    for (CNodeData* room : rooms + QList<CNodeData*>{bare}) {
        SCOPED_TRACE(room->Caption().toStdString());
        EXPECT_EQ(Column(select.arg(room->GetElementId())), QStringList{"0 5 1 1"});
    }
}

// A use of 15 W/m² of electronic, 20 W/m² of electric and 12 W/m² of heating equipment (coefficients
// 0.8, 0.9 and 0.5) applied through the dialog to a room whose three equipments are reckoned with
// factors of their own. The heat each gives per m² by the handbook's formulas (electronic
// P·n_s·n_u·n_l; electric motors P·n_s·n_l·n_u·n_in·f, f = 1/η with motor and machine in the room,
// (1 − η)/η with the motor alone, 1 with the machine alone; heating P·n_s·n_u·n_l·n_v) is the use's
// density times its coefficient for all three: 12, 18 and 6 W/m², not what the old factors made of it.
TEST_F(ChangeUse, AUseBringsAllThreeEquipmentsAtItsDensity)
{
    Exec(QStringLiteral("update RoomOccupation set ElectronicEquipmentPower = 15, ElecUnit = 1, "
                        "ElectronicUseCoefficient = 0.8, ElectricEquipmentPower = 20, ElecPowerUnit = 1, "
                        "ElectricUseCoefficient = 0.9, HeatingEquipmentPower = 12, ElecHeatUnit = 1, "
                        "HeatingUseCoefficient = 0.5 where ID = %1")
             .arg(kTrial));
    CNodeData* room = Room();
    const struct
    {
        int type;
        const char* table;
        const char* before;
        const char* heatPerPower; // the heat per W of the element's power, over its factors
        double expected;          // W/m²
    } equipments[] = {
        {7, "ElectronicEquipment", "EleCatMethod = 3, PowerDensity = 30",
         "case EleCatMethod when 0 then NormalSimUseCoefficient * NormalUsageCoefficient * NormalLoadCoefficient "
         "else -1 end",
         12},
        {8, "ElectricEquipment",
         "EquipmentLocation = 1, ElectromotorEfficient = 0.85, LoadMultiple_Move = 0.6, "
         "InputPowerMultiple_Move = 0.7, InputPowerCoefficient = 0.25",
         "SimultaneousUseCoefficient * LoadMultiple_Move * InputPowerMultiple_Move * InputPowerCoefficient * "
         "case EquipmentLocation when 0 then 1 / ElectromotorEfficient "
         "when 1 then (1 - ElectromotorEfficient) / ElectromotorEfficient else 1 end",
         18},
        {6, "HeatingEquipment", "UsageCoefficient = 0.8, LoadCoefficient = 0.5, VentilationCoefficient = 0.5",
         "SimultaneousUseCoefficient * UsageCoefficient * LoadCoefficient * VentilationCoefficient", 6},
    };
    for (const auto& e : equipments) {
        CNodeData* element = Make(room, e.type);
        Exec(QStringLiteral("update %1 set %2 where ID = %3")
                 .arg(QLatin1String(e.table), QLatin1String(e.before))
                 .arg(element->GetElementId()));
        element->ReleaseElements(false, true);
    }
    ASSERT_EQ(ApplyWholeUse({room}, kTrial), mrOk);
    for (const auto& e : equipments) {
        SCOPED_TRACE(e.table);
        const QStringList heat = Column(QStringLiteral("select printf('%.4f %d', Power * (%1), TypeP) from %2 "
                                                       "where parent_id = %3")
                                            .arg(QLatin1String(e.heatPerPower), QLatin1String(e.table))
                                            .arg(room->GetElementId()));
        EXPECT_EQ(heat, QStringList{QStringLiteral("%1 1").arg(e.expected, 0, 'f', 4)});
    }
}

// 餐厅(中餐厅) applied through the dialog to a dining room of 120 m² with people only: the food element
// it adds seats the use's 0.7 diners per m² (84) on the restaurant's own day, as the room's people
// and fresh air are, not on the default office day.
TEST_F(ChangeUse, TheFoodAUseAddsRunsOnTheUsesDay)
{
    constexpr int kRestaurant = 8;
    CNodeData* dining = Room();
    auto* room = dynamic_cast<CRoom*>(dining->LoadElement());
    room->IsLWInputArea = 1;
    room->Area = 120;
    ASSERT_EQ(room->UpdateRecord(), 1);
    ASSERT_EQ(ApplyWholeUse({dining}, kRestaurant), mrOk);
    const QString restaurant = QStringLiteral("餐厅人员-华盛顿州节能规范");
    EXPECT_EQ(Column(QStringLiteral("select PeopleQuantity || ' ' || ScheduleName || ' ' || Chemistry_Time from Food "
                                    "where parent_id = %1")
                         .arg(dining->GetElementId())),
              QStringList{QStringLiteral("84 %1 %1").arg(restaurant)});
    EXPECT_EQ(RoomRow(dining).section(QLatin1Char(' '), 5), QStringLiteral("%1 %1").arg(restaurant));
}

// A use reaches each room with the room's floor: 100 persons given per room and 8 diners a m² are
// 100 / 20 + 8 = 13 persons on each m² of a room of 20 m², more than a crowd (10). The apply names the
// room's diners and stays open, nothing written; a room of 100 m² (1 + 8 a m²) takes the use. The
// use was applied and saved, and only the run refused it.
TEST_F(ChangeUse, AUseIsHeldWithTheFloorOfEachRoomItReaches)
{
    Exec(QStringLiteral("update RoomOccupation set PeopleDensity = 100, PeopleDensityUnit = 2, FoodPeopleDensity = 8 "
                        "where ID = 100"));
    CNodeData* small = Room();
    CNodeData* large = Room();
    for (const auto& [node, area] : {std::pair{small, 20.0}, std::pair{large, 100.0}}) {
        auto* room = dynamic_cast<CRoom*>(node->LoadElement());
        room->IsLWInputArea = 1;
        room->Area = area;
        ASSERT_EQ(room->UpdateRecord(), 1);
    }
    const QString before = RoomRow(small);
    Dialogs().MessageBoxAnswers = {6, 6};
    TTChangeUseForm form;
    CModalSteps steps;
    steps.On<TTChangeUseForm>([&](TTChangeUseForm& dialog) {
        CRejectAtEnd guard(dialog);
        TickRooms(dialog, {small});
        ChooseUseByKeys(dialog, kTrial);
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        ASSERT_FALSE(Dialogs().Messages.isEmpty());
        const QString refused = Dialogs().Messages.last();
        EXPECT_TRUE(refused.startsWith(small->GetFullPath(QStringLiteral("~")) + QStringLiteral("~")))
            << refused.toStdString();
        EXPECT_TRUE(refused.endsWith(QStringLiteral("：就餐人数的值“160”无效，与房间的人员100人合计260人，相当于每平方米13人，"
                                                    "20m²的房间每平方米不能多于10人，工程未作任何修改。")))
            << refused.toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_EQ(RoomRow(small), before);
        EXPECT_EQ(Int(QStringLiteral("select count(*) from Food")), 0);

        TickRooms(dialog, {small, large});
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
    });
    form.exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_TRUE(Dialogs().Messages.last().startsWith(QStringLiteral("已修改1个房间"))) << Dialogs().Messages.last().toStdString();
    EXPECT_EQ(RoomRow(small), before);
    EXPECT_EQ(Int(QStringLiteral("select PeopleQuantity from Food")), 800);
}
