// A room use reaching a room whose loads were typed or sized by its former use, by every road a use
// takes: the room page's use, "将房间用途应用到工程" with the whole use or the ticked powers, and the use
// row of "批量修改房间". A use gives no figure for a kind by a 0 (every shipped use for electric and
// heating equipment, eight for electronic equipment, all but the restaurant for diners): the room
// keeps the motor, heater, office equipment and diners typed, and "其它信息" names each as kept; what
// the former use gave goes with it, to 0, named. A use that gives a figure replaces it, and "其它信息"
// says what was replaced, old and new, and which load a use added. "批量添加" then names the rooms
// that hold a load of the kind already before it adds a second one.
#include "tests/bulk/BulkFixture.h"
#include "tests/bulk/BulkTreeTicks.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/ChooseInList.h"

#include "bulk/TBatchAdd.h"
#include "bulk/TBatchRoom.h"
#include "bulk/TTChangeUseForm.h"
#include "model/COccupationFields.h"
#include "model/CPeople.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CUseLoadChanges.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TRoomForm.h"
#include "pages/TSelectivityFram.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/ModalResult.h"
#include "widgets/TControlEdit.h"
#include "widgets/TBMPButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

namespace {
constexpr int kMeetingUse = 3;           // 会议室: no equipment and no diners given
constexpr int kDepartmentStoreUse = 6;   // 百货商场: 13 W/m² of electronic equipment
constexpr int kFigureEveryKindUse = 100; // added by the fixture: a figure for every kind

class UseOnTypedLoads : public BulkFixture
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        AddTrialUse(QStringLiteral(
            "ElectronicEquipmentPower = 20, ElecUnit = 1, ElectricEquipmentPower = 10, "
            "ElecPowerUnit = 1, HeatingEquipmentPower = 5, ElecHeatUnit = 1, FoodPeopleDensity = 0.5"));
        CSysOutputManage::Instance().ClearOutput(SysOutputAll);
    }
    void TearDown() override
    {
        CSysOutputManage::Instance().ClearOutput(SysOutputAll);
        BulkFixture::TearDown();
    }

    // A room of 40 m² with a 500 W motor (the motor alone in the room, η 0.85), a 300 W heater,
    // 12 W/m² of office equipment and 28 diners, as typed on their pages (its use, 办公室, gives
    // 15 W/m² of office equipment and nothing else).
    CNodeData* TypedRoom()
    {
        CNodeData* room = Make(m_storey, 3);
        Exec(QStringLiteral("update Room set IsLWInputArea = 1, Area = 40 where ID = %1")
                 .arg(room->GetElementId()));
        const struct
        {
            int type;
            const char* table;
            const char* typed;
        } loads[] = {
            {8, "ElectricEquipment",
             "Power = 500, TypeP = 0, EquipmentLocation = 1, ElectromotorEfficient = 0.85"},
            {6, "HeatingEquipment", "Power = 300, TypeP = 0"},
            {7, "ElectronicEquipment", "EleCatMethod = 0, Power = 12, TypeP = 1"},
            {25, "Food", "PeopleQuantity = 28"},
        };
        for (const auto& load : loads)
            Exec(QStringLiteral("update %1 set %2 where ID = %3")
                     .arg(QLatin1String(load.table), QLatin1String(load.typed))
                     .arg(Make(room, load.type)->GetElementId()));
        room->ReleaseElements(true, true);
        return room;
    }
    // A room of 40 m² (or the area given) whose use, the trial use, gave it each of the four loads.
    CNodeData* SizedRoom(int area = 40)
    {
        CNodeData* room = Make(m_storey, 3);
        Exec(QStringLiteral("update Room set IsLWInputArea = 1, Area = %1 where ID = %2")
                 .arg(area)
                 .arg(room->GetElementId()));
        room->ReleaseElements(true, true);
        for (const int type : {8, 6, 7, 25})
            Make(room, type);
        auto* element = dynamic_cast<CRoom*>(room->LoadElement());
        EXPECT_TRUE(element && element->ApplyOccupation(kFigureEveryKindUse, false, COccupationFields()) &&
                    element->UpdateRecord() == 1);
        room->ReleaseElements(true, true);
        return room;
    }
    // The room's loads as stored: the motor, the heater, the office equipment and the diners.
    QStringList Loads(const CNodeData* room)
    {
        const int id = room->GetElementId();
        return {
            Column(QStringLiteral(
                       "select printf('%g %d %d %g', Power, TypeP, EquipmentLocation, ElectromotorEfficient) "
                       "from ElectricEquipment where parent_id = %1")
                       .arg(id))
                .join(','),
            Column(QStringLiteral(
                       "select printf('%g %d', Power, TypeP) from HeatingEquipment where parent_id = %1")
                       .arg(id))
                .join(','),
            Column(QStringLiteral(
                       "select printf('%d %g %d', EleCatMethod, Power, TypeP) from ElectronicEquipment "
                       "where parent_id = %1")
                       .arg(id))
                .join(','),
            Column(QStringLiteral("select PeopleQuantity from Food where parent_id = %1").arg(id)).join(',')};
    }
    static QString UseName(int use)
    {
        return use == kMeetingUse           ? QStringLiteral("会议室")
               : use == kDepartmentStoreUse ? QStringLiteral("百货商场")
                                            : QStringLiteral("试验用途");
    }
    static QStringList Other() { return CSysOutputManage::Instance().Lines(SysOutputOther); }

    // The roads a use takes to a room.
    using Road = std::function<void(UseOnTypedLoads&, CNodeData*, int)>;
    struct SRoad
    {
        const char* name;
        Road apply;
    };
    static const std::vector<SRoad>& Roads();

    // The room's page, its use chosen in the use frame.
    void ByRoomPage(CNodeData* room, int use)
    {
        CProjectData data;
        data.DesignType = 3;
        CProjectData::SetCurrent(&data);
        {
            TRoomForm page;
            page.Element = room->LoadElement();
            page.LoadData();
            page.EleMaterialEdit1->SetValue(use, QString(), UseName(use));
        }
        CProjectData::SetCurrent(nullptr);
    }
    // "将房间用途应用到工程": the room ticked, the use chosen, the whole use or the ticked fields, "确定"
    // and the questions answered (是).
    void ByChangeUseForm(CNodeData* room, int use, const QStringList& fields, const QList<int>& answers = {6})
    {
        Dialogs().MessageBoxAnswers = answers;
        TTChangeUseForm form;
        CModalSteps steps;
        steps.On<TTChangeUseForm>([&](TTChangeUseForm& dialog) {
            CRejectAtEnd guard(dialog);
            TCheckTreeView& tree = *dialog.TreeView1;
            tree.expandAll();
            QTreeWidgetItem* item = ItemOf(tree, room);
            tree.scrollToItem(item);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(item).center());
            ChooseInList(dialog.ComboBox1, dialog.ComboBox1->itemText(dialog.ComboBox1->findData(use)));
            if (!fields.isEmpty()) {
                QTest::mouseClick(dialog.RadioButton2, Qt::LeftButton, {},
                                  QPoint(6, dialog.RadioButton2->height() / 2));
                for (const QString& field : fields) {
                    QListWidgetItem* entry =
                        dialog.CheckListBox2->findItems(field, Qt::MatchExactly).value(0);
                    ASSERT_NE(entry, nullptr) << field.toStdString();
                    dialog.CheckListBox2->scrollToItem(entry);
                    const QRect rect = dialog.CheckListBox2->visualItemRect(entry);
                    QTest::mouseClick(dialog.CheckListBox2->viewport(), Qt::LeftButton, {},
                                      QPoint(rect.left() + 8, rect.center().y()));
                }
            }
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        form.exec();
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(form.result(), mrOk);
    }
    // "批量修改房间": the room ticked, the use row ticked with the use, "修改".
    static void ByBatchRoom(CNodeData* room, int use)
    {
        TBatchRoom form;
        form.FormShow();
        Tick(*form.CheckTreeView3, room);
        form.RowCheck(3, QStringLiteral("EleMaterialEdit18"))->setChecked(true);
        auto* frame = qobject_cast<TEleMaterialEdit*>(form.RowInput(3, QStringLiteral("EleMaterialEdit18")));
        ASSERT_NE(frame, nullptr);
        frame->SetValue(use, QString(), UseName(use));
        form.Button1Click();
    }
};

const std::vector<UseOnTypedLoads::SRoad>& UseOnTypedLoads::Roads()
{
    static const std::vector<SRoad> roads = {
        {"房间页的用途", [](UseOnTypedLoads& t, CNodeData* room, int use) { t.ByRoomPage(room, use); }},
        {"将房间用途应用到工程",
         [](UseOnTypedLoads& t, CNodeData* room, int use) { t.ByChangeUseForm(room, use, {}); }},
        {"修改具体参数",
         [](UseOnTypedLoads& t, CNodeData* room, int use) {
             t.ByChangeUseForm(room, use,
                               {QStringLiteral("电动设备功率"), QStringLiteral("电热设备功率"),
                                QStringLiteral("电子设备功率"), QStringLiteral("就餐人数密度")});
         }},
        {"批量修改房间的用途", [](UseOnTypedLoads&, CNodeData* room, int use) { ByBatchRoom(room, use); }},
    };
    return roads;
}

const QStringList kTypedLoads = {QStringLiteral("500 0 1 0.85"), QStringLiteral("300 0"),
                                 QStringLiteral("0 12 1"), QStringLiteral("28")};
// The trial use's loads on 40 m²: 10 W/m² of electric, 5 W/m² of heating and 20 W/m² of electronic
// equipment as heat at full use, 0.5 diners per m².
const QStringList kSizedLoads = {QStringLiteral("10 1 0 1"), QStringLiteral("5 1"), QStringLiteral("0 20 1"),
                                 QStringLiteral("20")};

// Whether a line of the lines starts with the text; the lines shown otherwise.
::testing::AssertionResult HasLine(const QStringList& lines, const QString& start)
{
    if (std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) { return line.startsWith(start); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << start.toStdString() << "\n in \n" << lines.join('\n').toStdString();
}

} // namespace

// 会议室 gives none of the four, by every road: the motor, heater, office equipment and diners typed
// stay, and "其它信息" names each as kept, not as sized by 会议室; those the room's former use (the
// trial use) gave go with it, to 0, and "其它信息" says the former use gave them.
TEST_F(UseOnTypedLoads, AUseWithoutAFigureForAKindKeepsWhatWasTypedAndTakesWhatItsFormerUseGave)
{
    const QString kept = QStringLiteral("保留（非用途所给，该用途不计此项）");
    const QString gone = QStringLiteral("（原用途所给，该用途不计此项）");
    const struct
    {
        const char* loads;
        std::function<CNodeData*()> make;
        QStringList before, after, figures;
    } cases[] = {
        {"typed", [this] { return TypedRoom(); }, kTypedLoads, kTypedLoads,
         {QStringLiteral("安装功率 500 W ") + kept, QStringLiteral("安装功率 300 W ") + kept,
          QStringLiteral("设备功率 12 W/m² ") + kept, QStringLiteral("就餐人数 28人 ") + kept}},
        {"the former use's", [this] { return SizedRoom(); }, kSizedLoads, {"0 1 0 1", "0 1", "0 0 1", "0"},
         {QStringLiteral("安装功率 10 W/m² → 0 W/m²") + gone, QStringLiteral("安装功率 5 W/m² → 0 W/m²") + gone,
          QStringLiteral("设备功率 20 W/m² → 0 W/m²") + gone, QStringLiteral("就餐人数 20人 → 0人") + gone}},
    };
    const char* const kinds[] = {"电动设备1", "电热设备1", "电子设备1", "食物及其它1"};
    for (const auto& c : cases) {
        for (const SRoad& road : Roads()) {
            SCOPED_TRACE(std::string(c.loads) + " " + road.name);
            CNodeData* room = c.make();
            ASSERT_EQ(Loads(room), c.before);
            CSysOutputManage::Instance().ClearOutput(SysOutputOther);
            road.apply(*this, room, kMeetingUse);
            EXPECT_EQ(Loads(room), c.after);
            for (qsizetype i = 0; i < c.figures.size(); ++i)
                EXPECT_TRUE(HasLine(Other(), room->GetFullPath(QStringLiteral("~")) +
                                                 QStringLiteral("~%1：按房间用途[会议室]，%2")
                                                     .arg(QString::fromUtf8(kinds[i]), c.figures[i])));
        }
    }
}

// A room's floor typed larger, 40 → 50 m², on its page or in "批量修改房间": the diners its use gave
// (the trial use's 0.5 per m², 20) follow to 25, named under "其它信息"; diners typed (28) stay. A room
// given the use before its size (0 m², no diners) takes the diners of the floor typed too.
// The roads a room's floor takes, typed larger, 40 → 50 m²: its page and "批量修改房间".
const std::vector<std::pair<const char*, std::function<void(CNodeData*)>>>& FloorRoads()
{
    static const std::vector<std::pair<const char*, std::function<void(CNodeData*)>>> roads = {
        {"房间页的面积",
         [](CNodeData* room) {
             CProjectData data;
             data.DesignType = 3;
             CProjectData::SetCurrent(&data);
             {
                 TRoomForm page;
                 page.Element = room->LoadElement();
                 page.LoadData();
                 TControlEdit* area = page.SelectivityFram1->Edit_Area;
                 QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClicks(area, QStringLiteral("50"));
                 page.SaveData();
                 EXPECT_EQ(page.Element->UpdateRecord(), 1);
             }
             CProjectData::SetCurrent(nullptr);
         }},
        {"批量修改房间的面积",
         [](CNodeData* room) {
             TBatchRoom form;
             form.FormShow();
             Tick(*form.CheckTreeView3, room);
             form.RowCheck(3, QStringLiteral("ControlEdit154"))->setChecked(true);
             static_cast<QLineEdit*>(form.RowInput(3, QStringLiteral("ControlEdit154")))->setText(QStringLiteral("50"));
             form.Button1Click();
         }},
    };
    return roads;
}

TEST_F(UseOnTypedLoads, TheDinersTheUseGaveFollowANewFloor)
{
    const auto& roads = FloorRoads();
    for (const auto& [name, road] : roads) {
        SCOPED_TRACE(name);
        CNodeData* sized = SizedRoom();
        CNodeData* typed = TypedRoom();
        CNodeData* unsized = SizedRoom(0);
        ASSERT_EQ(Loads(unsized).value(3), QStringLiteral("0"));
        CSysOutputManage::Instance().ClearOutput(SysOutputOther);
        for (CNodeData* room : {sized, typed, unsized})
            road(room);
        EXPECT_EQ(Loads(sized).value(3), QStringLiteral("25"));
        EXPECT_EQ(Loads(typed).value(3), QStringLiteral("28"));
        EXPECT_EQ(Loads(unsized).value(3), QStringLiteral("25"));
        EXPECT_TRUE(HasLine(Other(), sized->GetFullPath(QStringLiteral("~")) +
                                         QStringLiteral("~食物及其它1：随房间面积 40 m² → 50 m²，就餐人数 20人 → 25人")));
        EXPECT_TRUE(HasLine(Other(), unsized->GetFullPath(QStringLiteral("~")) +
                                         QStringLiteral("~食物及其它1：随房间面积 0 m² → 50 m²，就餐人数 0人 → 25人")));
    }
}

// A room's floor typed larger, 40 → 50 m², on its page or in "批量修改房间": lamps its lighting density
// gave (9 W/m² over 40 m², 360 W) follow to 450 W, named; a lamp power typed (1,000 W) stays, named as
// kept, not overwritten by the density over the new floor.
TEST_F(UseOnTypedLoads, ALampPowerTypedStaysWhenTheFloorChanges)
{
    const auto roomWithLamps = [this](double lamps) {
        CNodeData* room = Make(m_storey, 3);
        Exec(QStringLiteral("update Room set IsLWInputArea = 1, Area = 40, LightingPower = 9 where ID = %1")
                 .arg(room->GetElementId()));
        Exec(QStringLiteral("update Lighting set LampPower = %1, ConcealedFluorescencePower = 0, "
                            "ExposedFluorescencePower_Inside = 0, ExposedFluorescencePower_Outside = 0 where ID = %2")
                 .arg(lamps)
                 .arg(Make(room, 5)->GetElementId()));
        room->ReleaseElements(true, true);
        return room;
    };
    const auto lamps = [this](const CNodeData* room) {
        return Column(QStringLiteral("select LampPower + ConcealedFluorescencePower + ExposedFluorescencePower_Inside + "
                                     "ExposedFluorescencePower_Outside from Lighting where parent_id = %1")
                          .arg(room->GetElementId()))
            .join(',');
    };
    m_defaults.SetValue(QStringLiteral("LightingPowerTo"), QStringLiteral("0"));
    for (const auto& [name, road] : FloorRoads()) {
        SCOPED_TRACE(name);
        CNodeData* sized = roomWithLamps(360);
        CNodeData* typed = roomWithLamps(1000);
        CSysOutputManage::Instance().ClearOutput(SysOutputOther);
        for (CNodeData* room : {sized, typed})
            road(room);
        EXPECT_EQ(lamps(sized), QStringLiteral("450"));
        EXPECT_EQ(lamps(typed), QStringLiteral("1000"));
        EXPECT_TRUE(HasLine(Other(), sized->GetFullPath(QStringLiteral("~")) +
                                         QStringLiteral("~照明1：随房间面积 40 m² → 50 m²，白炽灯功率 360 W → 450 W")));
        EXPECT_TRUE(HasLine(Other(), typed->GetFullPath(QStringLiteral("~")) +
                                         QStringLiteral("~照明1：房间面积 40 m² → 50 m²，灯具功率 1000 W 保留（输入值，非按照明标准所给）")));
    }
}

// A use that gives a figure for each kind (10 W/m² of electric, 5 W/m² of heating and 20 W/m² of
// electronic equipment, 0.5 diners per m², 20 on the room's 40 m²) replaces what was typed, by every
// road, and "其它信息" names each element with its old and new values.
TEST_F(UseOnTypedLoads, AUseWithAFigureReplacesItAndSaysWhatItReplaced)
{
    for (const SRoad& road : Roads()) {
        SCOPED_TRACE(road.name);
        CNodeData* room = TypedRoom();
        CSysOutputManage::Instance().ClearOutput(SysOutputOther);
        Dialogs().Messages.clear();
        road.apply(*this, room, kFigureEveryKindUse);
        EXPECT_EQ(Loads(room), kSizedLoads);
        const QString path = room->GetFullPath(QStringLiteral("~"));
        const QStringList expected = {
            path + QStringLiteral("~电动设备1：按房间用途[试验用途]，安装功率 500 W → 10 W/m²"),
            path + QStringLiteral("~电热设备1：按房间用途[试验用途]，安装功率 300 W → 5 W/m²"),
            path + QStringLiteral("~电子设备1：按房间用途[试验用途]，设备功率 12 W/m² → 20 W/m²"),
            path + QStringLiteral("~食物及其它1：按房间用途[试验用途]，就餐人数 28人 → 20人"),
        };
        const QStringList lines = Other();
        for (const QString& start : expected)
            EXPECT_TRUE(HasLine(lines, start));
        // The motor's factors went with its power: the use's power is heat at full use.
        EXPECT_TRUE(lines.join('\n').contains(
            QStringLiteral("设备位置 只有电动机在空调房间内 → 电动机和工艺设备均在空调房间内")));
        EXPECT_EQ(CSysOutputManage::Instance().ShownCategory(), static_cast<int>(SysOutputOther));
        // The dialogs say where the values are listed.
        if (!Dialogs().Messages.isEmpty()) {
            EXPECT_TRUE(Dialogs().Messages.last().endsWith(
                QStringLiteral("房间用途添加和替换的负荷数值已列在“其它信息”中。")))
                << Dialogs().Messages.last().toStdString();
        }
    }
}

// 百货商场 adds office equipment to a room that has none, and says so; "批量添加" of 电子设备 then names
// the rooms holding one already (the one the use added and one typed) before it adds a second:
// "否" adds nothing, "是" adds one to each room.
TEST_F(UseOnTypedLoads, AUseAddsAMissingLoadOnceAndTheBatchAddNamesTheRoomsHoldingOne)
{
    CNodeData* bare = Make(m_storey, 3);
    Make(bare, 4);
    CNodeData* typed = TypedRoom();
    for (CNodeData* room : {bare, typed})
        ByChangeUseForm(room, kDepartmentStoreUse, {});
    const auto electronic = [this](const CNodeData* room) {
        return Int(QStringLiteral("select count(*) from ElectronicEquipment where parent_id = %1")
                       .arg(room->GetElementId()));
    };
    EXPECT_EQ(electronic(bare), 1);
    EXPECT_EQ(electronic(typed), 1) << "no second one";
    EXPECT_TRUE(Other().contains(
        bare->GetFullPath(QStringLiteral("~")) +
        QStringLiteral(
            "~电子设备1：按房间用途[百货商场]添加（计算方法 默认（将电子设备视为发热设备）；"
            "设备功率 13 W/m²；同时使用系数 1；利用系数 1；负荷系数 1；时间表 商场设备-公共建筑节能标准）")))
        << Other().join('\n').toStdString();

    TBatchAdd dialog;
    dialog.FormShow();
    dialog.AdvPageControl4->SetCurrentIndex(3); // 电子设备
    ASSERT_EQ(TBatchAdd::AddedType(3), 7);
    for (const int answer : {7, 6}) {
        Dialogs().Messages.clear();
        Dialogs().MessageBoxes.clear();
        Dialogs().MessageBoxAnswers = {answer};
        Tick(*dialog.CheckTreeView1, bare);
        Tick(*dialog.CheckTreeView1, typed);
        QTest::mouseClick(dialog.AddButton(3), Qt::LeftButton);
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes.last().message,
                  QStringLiteral(
                      "以下房间已有[电子设备]，再添加一个，两个都计入房间的负荷：\n%1\n%2\n是否仍要添加？")
                      .arg(bare->GetFullPath(QStringLiteral("~")), typed->GetFullPath(QStringLiteral("~"))));
        EXPECT_EQ(Dialogs().MessageBoxes.last().defaultButton, 2);
        EXPECT_EQ(electronic(bare), answer == 6 ? 2 : 1);
        EXPECT_EQ(electronic(typed), answer == 6 ? 2 : 1);
    }
    EXPECT_EQ(Dialogs().Messages, QStringList{QStringLiteral("成功添加 [电子设备]，共2个")});

    // A second people element adds no persons of its own: the question says they share the room's.
    dialog.AdvPageControl4->SetCurrentIndex(0);
    ASSERT_EQ(TBatchAdd::AddedType(0), 4);
    Dialogs().MessageBoxes.clear();
    Dialogs().MessageBoxAnswers = {7};
    Tick(*dialog.CheckTreeView1, bare);
    QTest::mouseClick(dialog.AddButton(0), Qt::LeftButton);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes.last().message,
              QStringLiteral("以下房间已有[人员]，再添加一个，房间的人数由它们均分，各按其劳动类型、群集系数和时间表计算：\n%1\n"
                             "是否仍要添加？")
                  .arg(bare->GetFullPath(QStringLiteral("~"))));
}

// A room of 会议室 whose motor, heater, office equipment and diners an older project's upgrade could
// not tell its use's or typed (UseSize -1): 会议室 applied again, 是 to the question takes them to 0,
// and the notice counts the room and the loads the answer changed, never "已修改0个房间" or "没有变化".
TEST_F(UseOnTypedLoads, LoadsTheUntoldQuestionTookTo0AreCountedAsChanged)
{
    const QStringList powers = {QStringLiteral("电动设备功率"), QStringLiteral("电热设备功率"),
                                QStringLiteral("电子设备功率"), QStringLiteral("就餐人数密度")};
    const struct
    {
        const char* road;
        std::function<void(CNodeData*)> apply;
        QString notice;
    } roads[] = {
        {"将房间用途应用到工程", [this](CNodeData* room) { ByChangeUseForm(room, kMeetingUse, {}, {6, 6}); },
         QStringLiteral("已修改1个房间。")},
        {"修改具体参数", [&](CNodeData* room) { ByChangeUseForm(room, kMeetingUse, powers, {6, 6}); },
         QStringLiteral("已修改1个房间。")},
        {"批量修改房间的用途",
         [this](CNodeData* room) {
             Dialogs().MessageBoxAnswers = {6, 6};
             ByBatchRoom(room, kMeetingUse);
         },
         QStringLiteral("修改成功!已修改4个元素。")},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        CNodeData* room = TypedRoom();
        ByChangeUseForm(room, kMeetingUse, {});
        ASSERT_EQ(Loads(room), kTypedLoads);
        for (const char* table : {"ElectricEquipment", "HeatingEquipment", "ElectronicEquipment", "Food"})
            Exec(QStringLiteral("update %1 set UseSize = -1 where parent_id = %2")
                     .arg(QLatin1String(table))
                     .arg(room->GetElementId()));
        room->ReleaseElements(true, true);
        Dialogs().Messages.clear();
        Dialogs().MessageBoxes.clear();
        road.apply(room);
        ASSERT_TRUE(std::any_of(Dialogs().MessageBoxes.cbegin(), Dialogs().MessageBoxes.cend(), [](const auto& box) {
            return box.caption == QStringLiteral("无法判断负荷是否为用途所给");
        }));
        EXPECT_EQ(Loads(room), QStringList({"0 0 1 0.85", "0 0", "0 0 1", "0"}));
        ASSERT_FALSE(Dialogs().Messages.isEmpty());
        EXPECT_TRUE(Dialogs().Messages.last().startsWith(road.notice)) << Dialogs().Messages.last().toStdString();
    }
}

namespace {
// A room of 40 m² of 办公室 (9 W/m² of lamps, 15 W/m² of office equipment, 轻劳动) holding loads of
// one kind, one a letter: U what its use or density gave (15 W/m², 360 W, 轻劳动), T typed on the
// load's page after (8, then 5 W/m²; 100, then 60 W; 重劳动), Z a load its former use left at 0.
struct SKind
{
    int Type;
    const char* Table;
    const char* Figure; // what the load holds, as printf prints it
    const char* Use;    // what U sets
    const char* Typed[2];
    const char* Zero;
};
const SKind kElectronic{7, "ElectronicEquipment", "printf('%g', Power)",
                        "EleCatMethod = 0, Power = 15, TypeP = 1, UseSize = 15",
                        {"EleCatMethod = 0, Power = 8, TypeP = 1, UseSize = 15",
                         "EleCatMethod = 0, Power = 5, TypeP = 1, UseSize = 15"},
                        "EleCatMethod = 0, Power = 0, TypeP = 1, UseSize = 0"};
const SKind kLighting{5, "Lighting",
                      "printf('%g', LampPower + ConcealedFluorescencePower + ExposedFluorescencePower_Inside + "
                      "ExposedFluorescencePower_Outside)",
                      "LampPower = 360", {"LampPower = 100", "LampPower = 60"}, "LampPower = 0"};
const SKind kPeople{4, "People", "printf('%d', LaborType)", "LaborType = 1", {"LaborType = 4", "LaborType = 4"},
                    "LaborType = 1"};
} // namespace

class UseSizeInOneLoad : public UseOnTypedLoads
{
protected:
    void SetUp() override
    {
        UseOnTypedLoads::SetUp();
        AddTrialUse(QStringLiteral("ID = 101, Name = '无照明用途', LightingPower = 0"));
        m_defaults.SetValue(QStringLiteral("LightingPowerTo"), QStringLiteral("0"));
    }

    CNodeData* NewRoom()
    {
        CNodeData* room = Make(m_storey, 3);
        Exec(QStringLiteral("update Room set IsLWInputArea = 1, Area = 40, RoomUse = 1, LightingPower = 9 where ID = %1")
                 .arg(room->GetElementId()));
        room->ReleaseElements(true, true);
        return room;
    }
    // Adds the loads of the kind, one a letter; untold: as an older project's upgrade left them.
    void AddLoads(CNodeData* room, const SKind& kind, const QString& loads, bool untold = false)
    {
        int typed = 0;
        for (const QChar letter : loads) {
            const char* values = letter == u'U' ? kind.Use : letter == u'Z' ? kind.Zero : kind.Typed[typed++];
            Exec(QStringLiteral("update %1 set %2%3 where ID = %4")
                     .arg(QLatin1String(kind.Table), QLatin1String(values),
                          untold ? QStringLiteral(", UseSize = -1") : QString())
                     .arg(Make(room, kind.Type)->GetElementId()));
        }
        room->ReleaseElements(true, true);
    }
    QString Held(const SKind& kind, const CNodeData* room)
    {
        return Column(QStringLiteral("select %1 from %2 where parent_id = %3 order by ID")
                          .arg(QLatin1String(kind.Figure), QLatin1String(kind.Table))
                          .arg(room->GetElementId()))
            .join(' ');
    }
};

// Loads of a kind in a room, 1 to 3, that held what the former use or density gave (U) or were
// typed (T), reached by a use that gives the kind (百货商场: 13 W/m² of office equipment, 10 W/m² of
// lamps, 400 W on the room's 40 m², 中等劳动), one that gives none (会议室 for equipment, a use of 0 W/m² of
// lamps), or the room's density typed 9 → 10 W/m² (400 W): the size lands in the load that held the
// former's, else the first holding none (Z), else the first; the typed ones keep theirs and
// "其它信息" names each, with the load that took the size. An older project's loads that nobody can
// tell (UseSize -1) are told by the former use's size. People take the use's kind of work where they
// held the former's; where none did, nothing tells one typed, and all take it, as none adds up twice.
TEST_F(UseSizeInOneLoad, AUseOrADensityGivesItsSizeToOneLoadAndTheTypedOnesStayNamed)
{
    enum EBy { Store, NoLamps, Meeting, Density };
    const struct
    {
        const SKind& kind;
        const char* loads;
        EBy by;
        const char* after;
        int taker; // the load that takes the size, -1 for none
        bool untold = false;
    } rows[] = {
        {kElectronic, "U", Store, "13", 0},
        {kElectronic, "T", Store, "13", 0},
        {kElectronic, "UT", Store, "13 8", 0},
        {kElectronic, "TU", Store, "8 13", 1},
        {kElectronic, "TT", Store, "13 5", 0},
        {kElectronic, "TZ", Store, "8 13", 1},
        {kElectronic, "UTT", Store, "13 8 5", 0},
        {kElectronic, "TTU", Store, "8 5 13", 2},
        {kElectronic, "TU", Store, "8 13", 1, true},
        {kElectronic, "TT", Store, "13 5", 0, true},
        {kElectronic, "U", Meeting, "0", -1},
        {kElectronic, "T", Meeting, "8", -1},
        {kElectronic, "TU", Meeting, "8 0", -1},
        {kElectronic, "UTT", Meeting, "0 8 5", -1},
        {kLighting, "U", Store, "400", 0},
        {kLighting, "T", Store, "400", 0},
        {kLighting, "UT", Store, "400 100", 0},
        {kLighting, "TU", Store, "100 400", 1},
        {kLighting, "TT", Store, "400 60", 0},
        {kLighting, "UTT", Store, "400 100 60", 0},
        {kLighting, "TTU", Store, "100 60 400", 2},
        {kLighting, "U", NoLamps, "0", -1},
        {kLighting, "T", NoLamps, "100", -1},
        {kLighting, "UT", NoLamps, "0 100", -1},
        {kLighting, "TTU", NoLamps, "100 60 0", -1},
        {kLighting, "U", Density, "400", 0},
        {kLighting, "T", Density, "400", 0},
        {kLighting, "UT", Density, "400 100", 0},
        {kLighting, "TU", Density, "100 400", 1},
        {kLighting, "TT", Density, "400 60", 0},
        {kLighting, "TZ", Density, "100 400", 1},
        {kLighting, "UTT", Density, "400 100 60", 0},
        {kLighting, "TTU", Density, "100 60 400", 2},
        {kPeople, "UT", Store, "2 4", 0},
        {kPeople, "TU", Store, "4 2", 1},
        {kPeople, "TT", Store, "2 2", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.kind.Table) + " " + row.loads + " by " + std::to_string(row.by) +
                     (row.untold ? " untold" : ""));
        CNodeData* node = NewRoom();
        AddLoads(node, row.kind, QString::fromLatin1(row.loads), row.untold);
        const QStringList before = Held(row.kind, node).split(' ');
        auto* room = dynamic_cast<CRoom*>(node->LoadElement());
        ASSERT_NE(room, nullptr);
        CUseLoadChanges changes;
        if (row.by == Density) {
            const CRoom::SFloor former = room->Floor();
            room->LightingPower = 10;
            ASSERT_TRUE(room->FollowArea(former, &changes));
        } else {
            const int use = row.by == Store ? kDepartmentStoreUse : row.by == Meeting ? kMeetingUse : 101;
            ASSERT_TRUE(room->ApplyOccupation(use, false, COccupationFields(), &changes));
        }
        ASSERT_EQ(room->UpdateRecord(), 1);
        node->ReleaseElements(true, true);
        EXPECT_EQ(Held(row.kind, node), QLatin1String(row.after));

        // Each load kept as typed is named, with the load that took the size.
        const QStringList after = QString::fromLatin1(row.after).split(' ');
        const QString taker = row.taker < 0 ? QString() : node->Child(row.taker)->Caption();
        for (int i = 0; i < after.size(); ++i) {
            if (row.loads[i] != 'T' || after[i] != before.value(i))
                continue;
            const QString value = row.kind.Type == 7   ? after[i] + QStringLiteral(" W/m²")
                                  : row.kind.Type == 5 ? after[i] + QStringLiteral(" W")
                                                       : CPeople::LaborTypeNames().value(after[i].toInt());
            const QString size = row.kind.Type == 7   ? QStringLiteral("设备功率")
                                 : row.kind.Type == 5 ? QStringLiteral("灯具功率")
                                                      : QStringLiteral("劳动类型");
            const QString kept =
                row.by == Density ? QStringLiteral("灯具功率 %1 保留（输入值，非按照明标准所给；照明标准的灯具功率计入“%2”）")
                                        .arg(value, taker)
                : row.taker < 0   ? QStringLiteral("%1 %2 保留（非用途所给，该用途不计此项）").arg(size, value)
                                  : QStringLiteral("%1 %2 保留（非用途所给，该用途的%1计入“%3”）").arg(size, value, taker);
            const QString path = node->Child(i)->GetFullPath(QStringLiteral("~")) + QStringLiteral("：");
            EXPECT_TRUE(std::any_of(changes.Lines().cbegin(), changes.Lines().cend(), [&](const QString& line) {
                return line.startsWith(path) && line.endsWith(kept);
            })) << (path + kept).toStdString() << "\n in \n" << changes.Lines().join('\n').toStdString();
        }
        // The taker's line says what it took, old and new, where it changed.
        if (row.taker >= 0 && before.value(row.taker) != after.value(row.taker))
            EXPECT_TRUE(HasLine(changes.Lines(), node->Child(row.taker)->GetFullPath(QStringLiteral("~")) +
                                                     QStringLiteral("：")));
    }
}

// Two office equipments typed (8, 5 W/m²) beside the one 办公室 gave, two lamps typed (100, 60 W)
// beside those its density gave and people typed 重劳动 beside its 轻劳动, by every road a use or a
// density takes: the room page's use, "将房间用途应用到工程" whole or by the ticked fields, the use row
// of "批量修改房间", alone or with a density (12 W/m²) or floor (50 m²) typed beside it in the same 修改,
// and the room's lighting density typed 9 → 10 W/m² on its page and in "批量修改房间". Only the use's
// loads take 百货商场's 13 W/m², 400 W (480 W, 500 W) and 中等劳动 (the density's lamps its 400 W); the
// typed ones stay, and "其它信息" names each with the load that took the size.
TEST_F(UseSizeInOneLoad, EveryRoadLeavesTheLoadsTypedBesideTheUsesAsTheyWere)
{
    const auto density = [this](CNodeData* room) {
        CProjectData data;
        data.DesignType = 3;
        CProjectData::SetCurrent(&data);
        {
            TRoomForm form;
            form.Element = room->LoadElement();
            form.LoadData();
            QTest::keyClick(form.Edit_LightingPower, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(form.Edit_LightingPower, QStringLiteral("10"));
            form.SaveData();
            EXPECT_EQ(form.Element->UpdateRecord(), 1);
        }
        CProjectData::SetCurrent(nullptr);
    };
    // "批量修改房间": the room ticked, the use row given the use (none for 0), each row ticked and
    // typed, "修改".
    const auto batch = [](CNodeData* room, int use, const std::vector<std::pair<QString, QString>>& typed) {
        TBatchRoom form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        TCheckTreeView& tree = *form.CheckTreeView3;
        tree.expandAll();
        tree.scrollToItem(ItemOf(tree, room));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(ItemOf(tree, room)).center());
        if (use != 0) {
            form.RowCheck(3, QStringLiteral("EleMaterialEdit18"))->setChecked(true);
            auto* frame = qobject_cast<TEleMaterialEdit*>(form.RowInput(3, QStringLiteral("EleMaterialEdit18")));
            ASSERT_NE(frame, nullptr);
            frame->SetValue(use, QString(), UseName(use));
        }
        for (const auto& [row, text] : typed) {
            // The row's tab of the room page, by its caption.
            QTabBar* tabs = form.RoomTabs->tabBar();
            for (int i = 0; i < form.RoomTabs->count(); ++i)
                if (form.RoomTabs->widget(i)->isAncestorOf(form.RowLine(3, row)))
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            QCheckBox* check = form.RowCheck(3, row);
            ASSERT_TRUE(check->isVisible());
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
            auto* input = qobject_cast<QLineEdit*>(form.RowInput(3, row));
            ASSERT_NE(input, nullptr);
            QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(input, text);
        }
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    };
    const QString densityRow = QStringLiteral("ControlEdit156");
    const QString areaRow = QStringLiteral("ControlEdit154");
    const struct
    {
        const char* name;
        std::function<void(CNodeData*)> apply;
        bool byUse;
        const char* lamps = "100 400 60";
    } roads[] = {
        {"房间页的用途", [this](CNodeData* room) { ByRoomPage(room, kDepartmentStoreUse); }, true},
        {"将房间用途应用到工程", [this](CNodeData* room) { ByChangeUseForm(room, kDepartmentStoreUse, {}); }, true},
        {"修改具体参数",
         [this](CNodeData* room) {
             ByChangeUseForm(room, kDepartmentStoreUse,
                             {QStringLiteral("电子设备功率"), QStringLiteral("照明标准"), QStringLiteral("劳动类型")});
         },
         true},
        {"批量修改房间的用途", [](CNodeData* room) { ByBatchRoom(room, kDepartmentStoreUse); }, true},
        {"房间页的照明标准", [&](CNodeData* room) { density(room); }, false},
        {"批量修改房间的照明标准", [&](CNodeData* room) { batch(room, 0, {{densityRow, QStringLiteral("10")}}); }, false},
        // A density or floor typed beside the use in one 修改 moves the lamps the use sized.
        {"批量修改房间的用途与照明标准",
         [&](CNodeData* room) { batch(room, kDepartmentStoreUse, {{densityRow, QStringLiteral("12")}}); }, true,
         "100 480 60"},
        {"批量修改房间的用途与面积",
         [&](CNodeData* room) { batch(room, kDepartmentStoreUse, {{areaRow, QStringLiteral("50")}}); }, true,
         "100 500 60"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        CNodeData* room = NewRoom();
        AddLoads(room, kElectronic, QStringLiteral("TUT"));
        AddLoads(room, kLighting, QStringLiteral("TUT"));
        AddLoads(room, kPeople, QStringLiteral("TU"));
        CSysOutputManage::Instance().ClearOutput(SysOutputOther);
        road.apply(room);
        EXPECT_EQ(Held(kElectronic, room), road.byUse ? QStringLiteral("8 13 5") : QStringLiteral("8 15 5"));
        EXPECT_EQ(Held(kLighting, room), QLatin1String(road.lamps));
        EXPECT_EQ(Held(kPeople, room), road.byUse ? QStringLiteral("4 2") : QStringLiteral("4 1"));
        const QString path = room->GetFullPath(QStringLiteral("~"));
        const QString lampsKept = road.byUse ? QStringLiteral("灯具功率 %1 W 保留（非用途所给，该用途的灯具功率计入“照明2”）")
                                             : QStringLiteral("灯具功率 %1 W 保留（输入值，非按照明标准所给；照明标准的灯具功率计入“照明2”）");
        const QStringList lines = Other();
        const auto named = [&](const QString& load, const QString& kept) {
            EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
                return line.startsWith(path + QStringLiteral("~") + load + QStringLiteral("：")) && line.endsWith(kept);
            })) << (load + kept).toStdString() << "\n in \n" << lines.join('\n').toStdString();
        };
        named(QStringLiteral("照明1"), lampsKept.arg(100));
        named(QStringLiteral("照明3"), lampsKept.arg(60));
        if (road.byUse) {
            named(QStringLiteral("电子设备1"), QStringLiteral("设备功率 8 W/m² 保留（非用途所给，该用途的设备功率计入“电子设备2”）"));
            named(QStringLiteral("电子设备3"), QStringLiteral("设备功率 5 W/m² 保留（非用途所给，该用途的设备功率计入“电子设备2”）"));
            named(QStringLiteral("人员1"), QStringLiteral("劳动类型 重劳动 保留（非用途所给，该用途的劳动类型计入“人员2”）"));
        }
    }
}
