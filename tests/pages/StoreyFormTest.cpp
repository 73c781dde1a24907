// The storey page: its floor area against the counted rooms, the storey height carried into the
// rooms in the commit's transaction, the winter options handed down on a click, and the layout per
// design type.
#include "tests/pages/PageFixture.h"

#include "cad/CADDealStorey.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/model/CCADAreaInfo.h"
#include "cad/model/CCADInfo.h"
#include "cad/model/CDWGInfo.h"
#include "model/CEleAttrs.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "pages/CPageCycle.h"
#include "pages/CPageInputError.h"
#include "pages/TStoreyForm.h"
#include "project/CStoreyDrawingImport.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// 大楼1 / 楼层1 of 3 m declaring 100 m^2, with counted rooms of 70 and 50 m^2 at 3 m (the first with
// two inside walls) and an uncounted room of 30 m^2 at 2.8 m; 楼层2 with a room at 3 m.
class StoreyFormTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        CProjectData::SetCurrent(&m_data);
        m_data.DesignType = 3;
        CNodeData* building = Make(&Root(), 1);
        m_storey = Make(building, 2);
        Exec(QStringLiteral("update Storey set StoreyHeight = 3, StoreyArea = 100"));
        const struct
        {
            double area;
            int counted;
            double height;
        } rooms[] = {{70, 1, 3}, {50, 1, 3}, {30, 0, 2.8}};
        for (const auto& r : rooms) {
            CNodeData* room = Make(m_storey, 3);
            Exec(QStringLiteral("update Room set IsLWInputArea = 1, Area = %1, ACRoomQuantity = %2, ACHRoomQuantity = 0, "
                                "HLRoomQuantity = %2, Height = %3 where ID = %4")
                     .arg(r.area)
                     .arg(r.counted)
                     .arg(r.height)
                     .arg(room->GetElementId()));
            m_rooms.push_back(room);
        }
        Make(m_rooms[0], 13);
        Make(m_rooms[0], 13);
        m_other = Make(Make(building, 2), 3);
        Exec(QStringLiteral("update Room set Height = 3 where ID = %1").arg(m_other->GetElementId()));
        Root().ReleaseElements(true, false);
        Show();
    }
    void TearDown() override
    {
        m_page.reset();
        CProjectData::SetCurrent(nullptr);
    }

    CStorey& Storey() { return *static_cast<CStorey*>(m_storey->LoadElement()); }
    void Load(int designType = 3)
    {
        m_data.DesignType = designType;
        m_page->Element = &Storey();
        m_page->LoadData();
    }
    // The page shown by the page cycle, as the main window shows it.
    TStoreyForm* ShowInCycle()
    {
        return static_cast<TStoreyForm*>(m_cycle.ShowElementEditor(m_storey->TreeItem()));
    }
    QString Text(const QString& sql) { return m_project.QueryString(CSQLStatement(sql)); }
    QStringList Heights()
    {
        return Column(QStringLiteral("select printf('%g', Height) from Room order by ID"));
    }
    int Changes() { return Int(QStringLiteral("select total_changes()")); }

    CProjectData m_data;
    CNodeData* m_storey = nullptr;
    std::vector<CNodeData*> m_rooms;
    CNodeData* m_other = nullptr;
    QWidget m_area;
    CPageCycle m_cycle{&m_area, [](int type, QWidget* host) -> TElementParamEdit* {
                           return type == 2 ? new TStoreyForm(host) : nullptr;
                       }};
    std::unique_ptr<TStoreyForm> m_page = std::make_unique<TStoreyForm>();
};

// The building area shows at least all its rooms (150 m² against the 100 declared), the air-conditioned
// area the rooms cooled (120); viewing the page stores nothing the model gave at that moment, a
// value typed is stored, and one below the rooms is put back to them.
TEST_F(StoreyFormTest, FloorAreaShowsAtLeastEveryRoomAndStoresOnlyWhatIsTyped)
{
    const auto stored = [this] {
        return Text(QStringLiteral("select printf('%g', StoreyArea) from Storey where ID = %1").arg(m_storey->GetElementId()));
    };
    TStoreyForm* page = ShowInCycle();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Edit_StoreyArea->text(), QStringLiteral("150"));
    EXPECT_EQ(page->ControlEdit1->text(), QStringLiteral("120"));
    ASSERT_TRUE(m_cycle.CommitCurrentEditor());
    EXPECT_EQ(stored(), QStringLiteral("100"));

    page->Edit_StoreyArea->setText(QStringLiteral("80"));
    emit page->Edit_StoreyArea->editingFinished();
    EXPECT_EQ(page->Edit_StoreyArea->text(), QStringLiteral("150"));
    EXPECT_EQ(Dialogs().Messages, QStringList{QStringLiteral("建筑面积不能小于150.00m^2")});
    page->Edit_StoreyArea->setText(QStringLiteral("160"));
    emit page->Edit_StoreyArea->editingFinished();
    EXPECT_EQ(page->Edit_StoreyArea->text(), QStringLiteral("160"));
    EXPECT_EQ(Dialogs().Messages.size(), 1);
    ASSERT_TRUE(m_cycle.CommitCurrentEditor());
    EXPECT_EQ(stored(), QStringLiteral("160"));
}

// The counted room area is shown, not typed: its box looks like the page's face rather than an
// entry, and a click and typing leave it as it was.
TEST_F(StoreyFormTest, TheRoomAreaBoxLooksAsReadOnlyAsItIs)
{
    TStoreyForm* page = ShowInCycle();
    ASSERT_NE(page, nullptr);
    m_area.show();
    TControlEdit* box = page->ControlEdit1;
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("9"));
    EXPECT_EQ(box->text(), QStringLiteral("120"));
    EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
    EXPECT_NE(page->Edit_StoreyArea->palette().color(QPalette::Base), box->palette().color(QPalette::Base));
}

TEST_F(StoreyFormTest, TheHeightCarriesIntoTheRoomsAtTheOldHeight)
{
    ASSERT_NE(m_rooms[0]->LoadElement(), nullptr);
    TStoreyForm* page = ShowInCycle();
    page->Edit_StoreyHeight->setText(QStringLiteral("3.3"));
    ASSERT_TRUE(m_cycle.CommitCurrentEditor());
    EXPECT_EQ(Heights(), QStringList({"3.3", "3.3", "2.8", "3"}));
    EXPECT_EQ(m_rooms[0]->Element(), nullptr) << "a room read before holds the old height";
    EXPECT_EQ(static_cast<CRoom*>(m_rooms[0]->LoadElement())->Height, 3.3);

    // Heights that one decimal does not write: rooms of 3.25 m follow their storey of 3.25 m.
    page->Edit_StoreyHeight->setText(QStringLiteral("3.25"));
    ASSERT_TRUE(m_cycle.CommitCurrentEditor());
    EXPECT_EQ(Heights(), QStringList({"3.25", "3.25", "2.8", "3"}));
    page->Edit_StoreyHeight->setText(QStringLiteral("3.5"));
    ASSERT_TRUE(m_cycle.CommitCurrentEditor());
    EXPECT_EQ(Heights(), QStringList({"3.5", "3.5", "2.8", "3"}));
}

// Walls made at the storey's height (as 批量设置楼层 makes them, 3 m in a new storey) follow it with
// their rooms; a wall whose height was typed apart, the walls of a lower room and those of another
// storey keep theirs.
TEST_F(StoreyFormTest, WallsAtTheStoreysHeightFollowIt)
{
    CNodeData* typed = Make(m_rooms[1], 9);
    CNodeData* curtain = Make(m_rooms[1], 12);
    CNodeData* lower = Make(m_rooms[2], 9);
    CNodeData* elsewhere = Make(m_other, 9);
    Exec(QStringLiteral("update OutsideWall set Height = 2.6 where ID = %1").arg(typed->GetElementId()));
    const auto heights = [this] {
        QStringList shown;
        for (const char* table : {"InsideWall", "OutsideWall", "GlassCurtainWall"})
            shown << Column(QStringLiteral("select printf('%g', Height) from %1 order by ID").arg(QLatin1String(table)));
        return shown;
    };
    // Inside walls of the first room; the typed wall, the lower room's and the other storey's; the
    // curtain wall.
    ASSERT_EQ(heights(), QStringList({"3", "3", "2.6", "2.8", "3", "3"}));
    ASSERT_EQ(Int(QStringLiteral("select count(*) from OutsideWall where ID = %1 and Height = 3").arg(elsewhere->GetElementId())), 1);
    ASSERT_NE(curtain->LoadElement(), nullptr);
    TStoreyForm* page = ShowInCycle();
    for (const char* height : {"3.3", "4.5"}) {
        page->Edit_StoreyHeight->setText(QString::fromLatin1(height));
        ASSERT_TRUE(m_cycle.CommitCurrentEditor());
        const QString h = QString::fromLatin1(height);
        EXPECT_EQ(heights(), QStringList({h, h, "2.6", "2.8", "3", h}));
    }
    EXPECT_EQ(EleAttrsReadColumn(*curtain->LoadElement(), QStringLiteral("Height")).toDouble(), 4.5)
        << "a wall read before holds the old height";
    EXPECT_EQ(EleAttrsReadColumn(*lower->LoadElement(), QStringLiteral("Height")).toDouble(), 2.8);
}

// The rooms' heights are written in the commit's transaction: when they cannot be, the storey's
// row, its object and every room stay, and the next commit starts from the old height again.
TEST_F(StoreyFormTest, AFailingHeightChangeRollsTheCommitBack)
{
    TStoreyForm* page = ShowInCycle();
    page->Edit_StoreyHeight->setText(QStringLiteral("3.3"));
    page->Edit_StoreyArea->setText(QStringLiteral("150"));
    Exec(QStringLiteral("create trigger no_height before update of Height on Room begin select raise(abort, "
                        "'locked'); end"));
    EXPECT_FALSE(m_cycle.CommitCurrentEditor());
    ASSERT_EQ(Dialogs().Messages.size(), 1);
    EXPECT_TRUE(Dialogs().Messages[0].contains(QStringLiteral("的修改没有写入工程，页面上保留着输入的内容，可以稍后再保存：\n执行数据发生异常:\n")))
        << Dialogs().Messages[0].toStdString();
    EXPECT_EQ(
        Text(QStringLiteral("select printf('%g %g', StoreyHeight, StoreyArea) from Storey where ID = %1")
                 .arg(m_storey->GetElementId())),
        QStringLiteral("3 100"));
    EXPECT_EQ(Storey().StoreyHeight, 3);
    EXPECT_EQ(Heights(), QStringList({"3", "3", "2.8", "3"}));
    EXPECT_EQ(page->Edit_StoreyHeight->text(), QStringLiteral("3.3")) << "the page stays as typed";

    Exec(QStringLiteral("drop trigger no_height"));
    ASSERT_TRUE(m_cycle.CommitCurrentEditor());
    EXPECT_EQ(Heights(), QStringList({"3.3", "3.3", "2.8", "3"}));
}

TEST_F(StoreyFormTest, ABoxWithoutANumberIsRefusedAndAnUnchangedOneKeepsItsValue)
{
    Storey().StoreyHeight = 2.9 + 0.1 + 1e-15; // shown as 3, not quite 3
    Load();
    ASSERT_EQ(m_page->Edit_StoreyHeight->text(), QStringLiteral("3"));
    m_page->Edit_StoreyArea->setText(QStringLiteral("一百"));
    EXPECT_THROW(m_page->SaveData(), CPageInputError);
    EXPECT_EQ(Storey().StoreyArea, 100);
    m_page->Edit_StoreyArea->setText(QStringLiteral("140"));
    m_page->SaveData();
    EXPECT_EQ(Storey().StoreyHeight, 2.9 + 0.1 + 1e-15);
    EXPECT_EQ(Storey().StoreyArea, 140);
}

TEST_F(StoreyFormTest, WinterOptionsAreHandedDownToTheRoomsOnAClickOnly)
{
    Exec(QStringLiteral("update Room set IsHeating_Flood_Solar = ID % 2, IsWinter_Heat_Transfer = 1"));
    Exec(QStringLiteral("update InsideWall set Winter_Heat_Transfer = 1"));
    Exec(QStringLiteral("update Storey set IsHeating_Flood_Solar = 0, IsWinter_Heat_Transfer = 1"));
    const QStringList mixed = Column(QStringLiteral("select IsHeating_Flood_Solar from Room order by ID"));
    const int before = Changes();
    Load(7);
    EXPECT_EQ(Changes(), before) << "showing the storey writes nothing";

    m_page->CheckBox4->click();
    EXPECT_EQ(Column(QStringLiteral("select IsHeating_Flood_Solar from Room where parent_id = %1")
                         .arg(m_storey->GetElementId())),
              QStringList(3, QStringLiteral("1")));
    EXPECT_EQ(Text(QStringLiteral("select IsHeating_Flood_Solar from Room where ID = %1")
                       .arg(m_other->GetElementId())),
              mixed.last())
        << "another storey's room";
    Load(3);
    m_page->CheckBox2->click();
    EXPECT_EQ(Column(QStringLiteral("select IsWinter_Heat_Transfer from Room where parent_id = %1")
                         .arg(m_storey->GetElementId())),
              QStringList(3, QStringLiteral("0")));
    EXPECT_EQ(Column(QStringLiteral("select Winter_Heat_Transfer from InsideWall")),
              QStringList(2, QStringLiteral("0")));
}

TEST_F(StoreyFormTest, TheDesignTypeChoosesTheOptionsAndTheAreaCaption)
{
    m_page->show();
    for (int designType : {0, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE(designType);
        Load(designType);
        const bool heating = designType >= 6;
        EXPECT_EQ(m_page->CheckBox1->isVisible(), !heating);
        EXPECT_EQ(m_page->CheckBox2->isVisible(), !heating);
        EXPECT_EQ(m_page->CheckBox4->isVisible(), heating);
        EXPECT_FALSE(m_page->Check_IsACStorey->isVisible());
        EXPECT_FALSE(m_page->Check_IsHeatingStorey->isVisible());
        EXPECT_EQ(m_page->Label3->text(),
                  heating ? QStringLiteral("采暖面积(m^2):") : QStringLiteral("空调面积(m^2):"));
    }
    // The never shown boxes store 0 or 1 all the same.
    Storey().IsACStorey = 7;
    Load();
    m_page->SaveData();
    EXPECT_EQ(Storey().IsACStorey, 0);
}

// "确定" in the modelling window: the room traced there becomes a room of this storey with its walls,
// the storey takes the name given in the window, and the user is told what was added.
TEST_F(StoreyFormTest, TheWindowsTracedRoomGoesIntoTheProject)
{
    Load();
    CCADInfo model;
    TCADModelingForm window(nullptr, &model);
    window.SetStoreyName(QStringLiteral("首层"));
    window.SetStoreyId(Storey().ID);
    QTemporaryDir folder;
    window.OpenStoreyDrawing(folder.path());
    CADDealStorey& drawn = window.Storey();
    // A 6 m x 4 m outline in millimetres and one room filling it.
    const std::vector<CCADPoint> corners = {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};
    const CDWGInfo drawing;
    drawn.AddTracedPolygon(corners, true);
    drawn.CommitPolygon(true);
    drawn.UpdateWalls(-1, {}, drawing);
    drawn.AddTracedPolygon(corners, false);
    drawn.CommitPolygon(false);
    drawn.UpdateWalls(0, {}, drawing);
    drawn.Room(0)->name = QStringLiteral("大厅");

    CStoreyDrawingImport import(*m_storey);
    ASSERT_TRUE(m_page->CarryDrawingIntoProject(window, import));
    m_page->KeepDrawing(window, import);
    EXPECT_EQ(m_storey->Caption(), QStringLiteral("首层"));
    EXPECT_EQ(Text(QStringLiteral("select printf('%g', Area) from Room where Name = '大厅'")), QStringLiteral("24"));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from OutsideWall w join Room r on w.parent_id = r.ID "
                                 "where r.Name = '大厅'")),
              4);
    EXPECT_EQ(drawn.Room(0)->roomElementId, m_storey->Child(3)->GetElementId());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message,
              QStringLiteral("增加的房间有:\n        大厅\n按房间用途添加的负荷有:\n        1个电子设备\n"
                             "房间用途添加和替换的负荷数值已列在“其它信息”中。\n"));
    // The office equipment the room's use (办公室) sizes, named where the record says.
    const QStringList other = CSysOutputManage::Instance().Lines(SysOutputOther);
    EXPECT_EQ(other.filter(QStringLiteral("~大厅~电子设备1：按房间用途[办公室]添加（")).size(), 1)
        << other.join('\n').toStdString();
}

// A bulk dialog's template storey belongs to no node: whatever ID it carries, no room is its own.
TEST_F(StoreyFormTest, ATemplateStoreyWritesNoOtherRow)
{
    CStorey loose;
    loose.ID = m_storey->GetElementId();
    loose.StoreyHeight = 3;
    loose.m_Query = Storey().m_Query;
    m_page->Element = &loose;
    m_page->LoadData();
    const int before = Changes();
    m_page->Edit_StoreyHeight->setText(QStringLiteral("3.3"));
    m_page->SaveData();
    m_page->CheckBox2->click();
    m_page->BMPButton3->click();
    EXPECT_EQ(Changes(), before);
    EXPECT_EQ(loose.StoreyHeight, 3.3);
}

} // namespace
