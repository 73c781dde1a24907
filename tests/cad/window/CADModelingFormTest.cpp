// The CAD modelling window driven as a user drives it: a drawing chosen, the outline and the rooms
// traced by clicks that snap to the drawing and to traced corners, the pages read and edited,
// rooms deleted and cleared, the view zoomed and fitted; and what reaches the project's CAD model.
#include "cad/forms/CRoomControl.h"
#include "cad/forms/FrameControl.h"
#include "cad/forms/TBusyAnimation.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/forms/TCADPaintBox.h"
#include "cad/forms/TCADPointSetForm.h"
#include "cad/forms/TDrectionSet.h"
#include "cad/model/CADStoreyInfo.h"
#include "cad/model/CCADInfo.h"
#include "platform/core/CTool.h"
#include "tests/app/TestApplication.h"
#include "tests/cad/DxfFixture.h"
#include "tests/cad/window/ModelingWindowUser.h"
#include "tests/support/CFakeToolDialogs.h"
#include "widgets/ModalResult.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

const std::vector<CCADPoint>& kOutline = ModelingWindowUser::Outline;
const std::vector<CCADPoint>& kWest = ModelingWindowUser::West;
const std::vector<CCADPoint>& kEast = ModelingWindowUser::East;

// What the busy sign goes through, in order: shown (over the middle of the drawing or not),
// painted, hidden.
class BusyWatch : public QObject
{
public:
    explicit BusyWatch(TCADModelingForm& form) : m_form(form) { form.Animate1->installEventFilter(this); }

    QStringList Take() { return std::exchange(m_events, {}); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QWidget* sign = m_form.Animate1;
        if (event->type() == QEvent::Show)
            m_events << (sign->geometry().center() == m_form.PaintBox1->rect().center() ? "shown centred"
                                                                                        : "shown aside");
        else if (event->type() == QEvent::Paint && sign->isVisible() && m_events.value(m_events.size() - 1) != "painted")
            m_events << "painted";
        else if (event->type() == QEvent::Hide)
            m_events << "hidden";
        return false;
    }

private:
    TCADModelingForm& m_form;
    QStringList m_events;
};

class CADModelingFormTest : public ::testing::Test, protected ModelingWindowUser
{
protected:
    CADModelingFormTest() : m_tool(std::make_unique<CFakeToolDialogs>()) { EnsureTestApplication(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("CAD")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("source")));
        QFile file(m_dir.filePath(QStringLiteral("source/plan.dxf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ModelingWindowUser::PlanDxf());
    }

    CFakeToolDialogs& Dialogs() { return static_cast<CFakeToolDialogs&>(m_tool.Dialogs()); }
    QString CadFolder() const { return m_dir.filePath(QStringLiteral("CAD")) + QLatin1Char('/'); }

    // The window as the storey page opens it for storey 7 of 3 m, shown at a fixed size.
    std::unique_ptr<TCADModelingForm> Open(int roomNumberBase = 1, int storeyId = 7)
    {
        auto form = std::make_unique<TCADModelingForm>(nullptr, &m_model);
        form->SetStoreyName(QStringLiteral("楼层1"));
        form->SetStoreyId(storeyId);
        form->SetRoomNumberBase(roomNumberBase);
        form->SetStoreyHeight(3);
        form->SetRoomExists([this](int id) { return m_projectRooms.contains(id); });
        form->AddWallType(QStringLiteral("外墙"), true);
        form->AddWallType(QStringLiteral("内墙"), false);
        form->AddWallType(QStringLiteral("玻璃幕墙"), true);
        form->AddWallType(QStringLiteral("缝墙"), true);
        form->OpenStoreyDrawing(CadFolder());
        form->setWindowState(Qt::WindowNoState);
        form->resize(1200, 800);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // Chooses the plan from outside the CAD folder, as "..." does.
    void ChooseDrawing(TCADModelingForm& form)
    {
        ASSERT_TRUE(ModelingWindowUser::ChooseDrawing(form, Dialogs(), m_dir.filePath(QStringLiteral("source/plan.dxf"))));
    }

    // A storey stored in the CAD model: the plan, its outline and the two rooms as project rooms
    // 11 and 12, named "房间-1" and "房间-2".
    void StoreStorey()
    {
        QFile::copy(m_dir.filePath(QStringLiteral("source/plan.dxf")),
                    CadFolder() + QStringLiteral("plan.dxf"));
        auto form = Open();
        ChooseDrawing(*form);
        Trace(*form, form->Btn_Storey, kOutline);
        Trace(*form, form->Btn_Build, kWest);
        Trace(*form, form->Btn_Build, kEast);
        form->Room(0)->roomElementId = 11;
        form->Room(1)->roomElementId = 12;
        form->SaveStoreyToCadInfo();
        m_projectRooms = {11, 12};
    }

    CTool m_tool;
    CCADInfo m_model;
    QTemporaryDir m_dir;
    QList<int> m_projectRooms;
};

TEST_F(CADModelingFormTest, TracingTheOutlineAndTwoRoomsFillsTheStoreyAndRoomPages)
{
    auto form = Open();
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("请选择CAD图纸"));
    ChooseDrawing(*form);
    EXPECT_TRUE(QFile::exists(CadFolder() + QStringLiteral("plan.dxf")))
        << "the drawing is copied to the CAD folder";
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("plan.dxf"));
    EXPECT_FALSE(form->SpeedButton1->isVisible());

    // Every corner is clicked a few pixels off: the snap puts it on the drawing's vertex exactly.
    QTest::mouseClick(form->Btn_Storey, Qt::LeftButton);
    for (const CCADPoint& corner : kOutline)
        Click(*form, Pixel(*form, corner) + QPoint(2, -2));
    EXPECT_EQ(form->PendingPointCount(), 4);
    Click(*form, Pixel(*form, kOutline[0]), Qt::RightButton);
    EXPECT_TRUE(form->Btn_Move->isChecked()) << "a right click returns to browse mode";
    ASSERT_TRUE(form->Storey().OutlineExists());
    const std::vector<CCADPoint> outline = form->Storey().Outline().Corners();
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_DOUBLE_EQ(outline[2].x, 21000);
    EXPECT_DOUBLE_EQ(outline[2].y, 11000);
    EXPECT_EQ(form->ControlEdit2->text(), QStringLiteral("200")); // 20 m x 10 m
    QStringList edges;
    for (int i = 0; i < form->EdgeRowCount(); ++i)
        edges << form->EdgeRow(i)->headLabel->text();
    EXPECT_EQ(edges, QStringList({QStringLiteral("边框AB："), QStringLiteral("边框BC："),
                                  QStringLiteral("边框CD："), QStringLiteral("边框DA：")}));

    // The rooms snap to the outline's corners and to the partition's ends.
    Trace(*form, form->Btn_Build, kWest);
    Trace(*form, form->Btn_Build, kEast);
    ASSERT_EQ(form->RoomCount(), 2);
    ASSERT_EQ(form->RoomPageCount(), 2);
    EXPECT_EQ(form->PageControl1->tabText(1), QStringLiteral("房间-1"));
    EXPECT_EQ(form->PageControl1->tabText(2), QStringLiteral("房间-2"));
    EXPECT_EQ(form->PageControl1->currentIndex(), 2) << "the new room's page is shown";

    // Counter-clockwise from the south-west: south, east, north, west walls. The partition is
    // the west room's east wall and the east room's west wall.
    const struct
    {
        int room;
        QString kinds[4];
        int angles[4];
    } expected[] = {{0, {"外墙", "内墙", "外墙", "外墙"}, {180, 90, 0, 270}},
                    {1, {"外墙", "外墙", "外墙", "内墙"}, {180, 90, 0, 270}}};
    for (const auto& room : expected) {
        CRoomControl* page = form->RoomPage(room.room);
        EXPECT_EQ(page->areaEdit->text(), QStringLiteral("100"));
        ASSERT_EQ(page->wallRows.Count(), 4);
        for (int j = 0; j < 4; ++j) {
            CWallControl* row = page->wallRows.Get(j);
            EXPECT_EQ(row->headLabel->text(), QStringLiteral("第%1面墙").arg(j + 1));
            EXPECT_EQ(row->nameEdit->text(), QStringLiteral("墙体-%1").arg(j + 1));
            EXPECT_EQ(row->kindCombo->currentText(), room.kinds[j]) << "room " << room.room << " wall " << j;
            EXPECT_EQ(row->lengthEdit->text(), QStringLiteral("10"));
            EXPECT_EQ(row->heightEdit->text(), QStringLiteral("3"));
            EXPECT_EQ(row->areaEdit->text(), QStringLiteral("30"));
            EXPECT_EQ(row->angleEdit->text(), QString::number(room.angles[j]));
        }
    }

    // Renaming the first room on its page.
    form->PageControl1->setCurrentIndex(1);
    QLineEdit* name = form->RoomPage(0)->nameEdit;
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("A101"));
    EXPECT_EQ(form->Room(0)->name, QStringLiteral("A101"));
    EXPECT_EQ(form->PageControl1->tabText(1), QStringLiteral("A101"));

    // Confirming names each inside wall's neighbour.
    form->Button1->click();
    EXPECT_EQ(form->result(), int(mrOk));
    EXPECT_EQ(form->Room(0)->walls.Get(1)->adjacentRoom, QStringLiteral("房间-2"));
    EXPECT_EQ(form->Room(1)->walls.Get(3)->adjacentRoom, QStringLiteral("A101"));
    EXPECT_EQ(form->StoreyName(), QStringLiteral("楼层1"));
    EXPECT_EQ(m_model.Count(), 0) << "nothing reaches the CAD model before the storey page saves";
    form->SaveStoreyToCadInfo();
    ASSERT_NE(m_model.FindStorey(7), nullptr);
    EXPECT_EQ(m_model.FindStorey(7)->rooms.Count(), 2);
    EXPECT_EQ(m_model.FindStorey(7)->drawing.fileName, QStringLiteral("plan.dxf"));
}

// A drawing without a code page whose texts read in two codes (Latin letters in UTF-8 beside a GBK
// layer): the texts show as written, and the window says once which reading it took.
TEST_F(CADModelingFormTest, ADrawingWhoseTextsReadTwoWaysSaysOnceWhichReadingItTook)
{
    DxfFixture dxf;
    dxf.Header("AC1015", nullptr).Section("TABLES").G(0, "TABLE").G(2, "LAYER").Layer(DxfFixture::Gbk(QStringLiteral("墙")), 1);
    dxf.G(0, "ENDTAB").EndSection().Section("ENTITIES").Line("0", 0, 0, 10000, 0).Line("0", 0, 0, 0, 8000);
    dxf.Text("0", 100, 100, 300, QStringLiteral("Café").toUtf8()).EndSection().End();
    QFile file(m_dir.filePath(QStringLiteral("source/latin.dxf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(dxf.Data());
    file.close();

    auto form = Open();
    const QString note = QStringLiteral("图纸latin.dxf的文字按GBK编码读取，其中“Café”按UTF-8编码读取（按GBK编码则读作“Caf茅”）。");
    const auto told = [this, &note] {
        int boxes = 0;
        for (const auto& box : Dialogs().MessageBoxes)
            boxes += box.caption == QStringLiteral("注意") && box.message == note ? 1 : 0;
        return boxes;
    };
    for (int choice = 0; choice < 2; ++choice) {
        ASSERT_TRUE(ModelingWindowUser::ChooseDrawing(*form, Dialogs(), m_dir.filePath(QStringLiteral("source/latin.dxf"))));
        QStringList layers;
        for (int layer = 0; layer < form->Underlay().GetLayerCount(); ++layer)
            layers << form->Underlay().GetLayerName(layer);
        EXPECT_TRUE(layers.contains(QStringLiteral("墙"))) << layers.join(' ').toStdString();
        EXPECT_EQ(told(), 1) << choice;
    }
}

TEST_F(CADModelingFormTest, DeletingARoomFromItsPageAsksAndGivesTheLastNumberBack)
{
    auto form = Open();
    ChooseDrawing(*form);
    Trace(*form, form->Btn_Build, kWest);
    Trace(*form, form->Btn_Build, kEast);
    ASSERT_EQ(form->RoomCount(), 2);

    // Declined: the room stays.
    Dialogs().MessageBoxAnswers = {2};
    QTest::mouseClick(form->RoomPage(1)->deleteButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->RoomCount(), 2);

    QTest::mouseClick(form->RoomPage(1)->deleteButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialogs().MessageBoxes.last().message, QStringLiteral("确定要删除房间(删除后将不能恢复)?"));
    ASSERT_EQ(form->RoomCount(), 1);
    EXPECT_EQ(form->RoomPageCount(), 1);
    EXPECT_EQ(form->PageControl1->count(), 2);
    EXPECT_EQ(form->Room(0)->name, QStringLiteral("房间-1"));
    EXPECT_EQ(form->RoomsToDelete().Count(), 0) << "a room not yet in the project is only dropped";

    Trace(*form, form->Btn_Build, kEast);
    EXPECT_EQ(form->Room(1)->name, QStringLiteral("房间-2")) << "deleting the last room gave its number back";
}

TEST_F(CADModelingFormTest, AStoredStoreyOpensOnACopyThatOnlySavingWritesBack)
{
    StoreStorey();
    auto form = Open(3);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("plan.dxf"));
    EXPECT_TRUE(form->Underlay().IsOpen());
    EXPECT_EQ(form->EdgeRowCount(), 4);
    ASSERT_EQ(form->RoomPageCount(), 2);

    // Settings accepted in the dialog, the north typed past a full turn.
    form->ApplyDrawingSettings(400, CDWGInfo::Millimetre, 1500, 2500);
    EXPECT_EQ(form->Drawing()->north, 40);
    EXPECT_EQ(form->Room(0)->walls.Get(0)->orientation, 140) << "the south wall turned by the north";
    EXPECT_EQ(form->RoomPage(0)->wallRows.Get(0)->angleEdit->text(), QStringLiteral("140"));
    CADStoreyInfo* stored = m_model.FindStorey(7);
    EXPECT_EQ(stored->drawing.north, 0);
    EXPECT_EQ(stored->drawing.originX, 0);
    EXPECT_EQ(stored->rooms.Get(0)->walls.Get(0)->orientation, 180);

    // "清空": the rooms leave the window; the project's rooms stay off the delete list on "取消".
    Dialogs().MessageBoxAnswers = {6, 2};
    form->Btn_ClearClick();
    // Without the project's rooms in a tree they go by the drawing's names.
    EXPECT_EQ(Dialogs().MessageBoxes.last().message,
              QStringLiteral("是否删除工程中相应的房间“房间-1”、“房间-2”?"));
    EXPECT_EQ(form->RoomPageCount(), 0);
    EXPECT_EQ(form->PageControl1->count(), 1);
    EXPECT_EQ(form->EdgeRowCount(), 0);
    EXPECT_FALSE(form->Storey().OutlineExists());
    EXPECT_EQ(form->RoomsToDelete().Count(), 0);

    // "取消" of the window: the CAD model is as it was.
    form->Button2->click();
    EXPECT_EQ(form->result(), int(mrCancel));
    EXPECT_EQ(stored->drawing.north, 0);
    EXPECT_EQ(stored->rooms.Count(), 2);
    EXPECT_EQ(stored->outline.Count(), 4);

    // Saved, the settings reach it.
    form->SaveStoreyToCadInfo();
    EXPECT_EQ(m_model.Count(), 1);
    EXPECT_EQ(stored->drawing.north, 40);
    EXPECT_EQ(stored->drawing.originY, 2500);
    EXPECT_EQ(stored->rooms.Count(), 0);
}

// The storeys of a building stand turned alike: a new storey's drawing takes the north of the
// drawings already set and says so, and its walls face accordingly (the south wall of a room at
// 180 − 17 = 163°).
TEST_F(CADModelingFormTest, ANewStoreysDrawingTakesTheNorthOfTheDrawingsAlreadySet)
{
    StoreStorey();
    m_model.FindStorey(7)->drawing.north = 17;
    auto form = Open(1, 8);
    Dialogs().MessageBoxes.clear();
    ChooseDrawing(*form);
    ASSERT_NE(form->Drawing(), nullptr);
    EXPECT_EQ(form->Drawing()->north, 17);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message,
              QStringLiteral("本楼层图纸的正北方向已取其它楼层图纸的17°；如本图纸不同，请在“配置”中修改。"));
    Trace(*form, form->Btn_Build, kWest);
    EXPECT_EQ(form->Room(0)->walls.Get(0)->orientation, 163);
}

TEST_F(CADModelingFormTest, ProjectRoomsGoOnTheDeleteListOnlyWhenTheUserAgrees)
{
    StoreStorey();
    {
        auto form = Open(3);
        Dialogs().MessageBoxAnswers = {6, 6};
        form->Btn_ClearClick();
        ASSERT_EQ(form->RoomsToDelete().Count(), 2);
        EXPECT_EQ(const_cast<CMyList_S<int>&>(form->RoomsToDelete()).Get(0), 12)
            << "cleared from the last room";
        EXPECT_EQ(form->ChangedRoomNames().Count(), 2);
    }
    {
        // A new room named like a project room: replacing the old one puts it on the list.
        auto form = Open(2);
        Dialogs().MessageBoxAnswers = {6};
        Trace(*form, form->Btn_Build, kEast);
        EXPECT_EQ(Dialogs().MessageBoxes.last().message,
                  QStringLiteral("出现相同名称的房间,是否删除原先房间“房间-2”?"));
        ASSERT_EQ(form->RoomCount(), 2);
        EXPECT_EQ(form->Room(0)->name, QStringLiteral("房间-1"));
        EXPECT_EQ(form->Room(1)->name, QStringLiteral("房间-2"));
        EXPECT_EQ(form->Room(1)->roomElementId, -1);
        ASSERT_EQ(form->RoomsToDelete().Count(), 1);
        EXPECT_EQ(const_cast<CMyList_S<int>&>(form->RoomsToDelete()).Get(0), 12);
    }
    {
        // A project room deleted on its page.
        auto form = Open(3);
        form->PageControl1->setCurrentIndex(1);
        Dialogs().MessageBoxAnswers = {6};
        QTest::mouseClick(form->RoomPage(0)->deleteButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(Dialogs().MessageBoxes.last().message, QStringLiteral("是否删除工程中相应的房间“房间-1”?"));
        ASSERT_EQ(form->RoomCount(), 1);
        EXPECT_EQ(form->Room(0)->roomElementId, 12);
        ASSERT_EQ(form->RoomsToDelete().Count(), 1);
        EXPECT_EQ(const_cast<CMyList_S<int>&>(form->RoomsToDelete()).Get(0), 11);
        EXPECT_EQ(const_cast<CMyList_S<QString>&>(form->ChangedRoomNames()).Get(0), QStringLiteral("房间-1"));
    }
    {
        // A project room whose element is gone is not shown again.
        m_projectRooms = {12};
        auto form = Open(3);
        ASSERT_EQ(form->RoomCount(), 1);
        EXPECT_EQ(form->Room(0)->roomElementId, 12);
        EXPECT_EQ(m_model.FindStorey(7)->rooms.Count(), 2) << "the CAD model changes only when saved";
    }
}

TEST_F(CADModelingFormTest, EditingAnOutlineEdgesEndsUpdatesTheStoreyArea)
{
    auto form = Open();
    ChooseDrawing(*form);
    Trace(*form, form->Btn_Storey, kOutline);
    Trace(*form, form->Btn_Build, kEast);
    form->PageControl1->setCurrentIndex(0);
    QTest::mouseClick(form->EdgeRow(1)->headLabel, Qt::LeftButton);
    EXPECT_EQ(form->HighlightedRoom(), -1);
    EXPECT_EQ(form->HighlightedEdge(), 1);
    EXPECT_EQ(form->Storey().Outline().highlightedEdge, 2);

    // The east side moved 2 m out, as the edge coordinate dialog applies it.
    form->ApplyEdgePoints(1, 23000, 1000, 23000, 11000);
    EXPECT_EQ(form->ControlEdit2->text(), QStringLiteral("220"));
    EXPECT_EQ(form->RoomPage(0)->wallRows.Get(1)->kindCombo->currentText(), QStringLiteral("内墙"))
        << "the east room's east wall is off the outline now";

    // On a room page the same moves the room's corners and measures its walls anew.
    form->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form->HighlightedEdge(), -1) << "changing the page drops the highlight";
    form->ApplyEdgePoints(1, 23000, 1000, 23000, 11000);
    EXPECT_EQ(form->RoomPage(0)->areaEdit->text(), QStringLiteral("120"));
    EXPECT_EQ(form->RoomPage(0)->wallRows.Get(0)->lengthEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(form->RoomPage(0)->wallRows.Get(1)->kindCombo->currentText(), QStringLiteral("外墙"));
}

TEST_F(CADModelingFormTest, APolygonTakesAtMostAHundredCorners)
{
    auto form = Open();
    ChooseDrawing(*form);
    form->Btn_Build->click();
    const QPoint corner = Pixel(*form, kWest[0]);
    for (int k = 0; k < TCADModelingForm::MaxCorners; ++k)
        Click(*form, corner);
    EXPECT_EQ(form->PendingPointCount(), 100);
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
    Click(*form, corner);
    EXPECT_EQ(form->PendingPointCount(), 100);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("最多有100个角点")));
}

TEST_F(CADModelingFormTest, ClicksPlaceCornersOnlyWhereTheySnap)
{
    auto form = Open();
    ChooseDrawing(*form);
    form->Btn_Build->click();
    // Far from every line of the plan.
    Click(*form, Pixel(*form, {6000, 6000}));
    EXPECT_EQ(form->PendingPointCount(), 0);
    Click(*form, Pixel(*form, kWest[0]), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(form->PendingPointCount(), 0) << "Shift places nothing";
    form->RadioGroup1->SetItemIndex(2);
    Click(*form, Pixel(*form, kWest[0]));
    EXPECT_EQ(form->PendingPointCount(), 0) << "不提示 places nothing";
    QTest::mouseMove(form->PaintBox1, Pixel(*form, {6000, 6000}));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^X:\\d+\\.\\d\\d Y:\\d+\\.\\d\\d $"))
                    .match(form->StatusBar1->currentMessage())
                    .hasMatch())
        << form->StatusBar1->currentMessage().toStdString();

    form->RadioGroup1->SetItemIndex(0);
    QTest::mouseMove(form->PaintBox1, Pixel(*form, kWest[0]) + QPoint(3, 3));
    EXPECT_TRUE(form->StatusBar1->currentMessage().startsWith(QStringLiteral("[")))
        << "a snap to the drawing names what it lies on";
    Click(*form, Pixel(*form, kWest[0]));
    Click(*form, Pixel(*form, kWest[1]));
    // Escape pauses tracing; the corners stay for when it goes on.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->Btn_Move->isChecked());
    EXPECT_TRUE(form->isVisible());
    form->Btn_Build->click();
    EXPECT_EQ(form->PendingPointCount(), 2);
    Click(*form, Pixel(*form, kWest[1]), Qt::RightButton);
    EXPECT_EQ(form->RoomCount(), 0) << "two corners make no room";
    EXPECT_EQ(form->PendingPointCount(), 0);

    // The origin takes the raw pointer with Shift.
    form->Btn_OXY->click();
    Click(*form, Pixel(*form, {6000, 6000}), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_NEAR(form->Drawing()->originX, 6000, 2 * form->Underlay().UnitsPerPixel());
    EXPECT_NEAR(form->Drawing()->originY, 6000, 2 * form->Underlay().UnitsPerPixel());
    EXPECT_TRUE(form->Btn_OXY->isChecked());
}

TEST_F(CADModelingFormTest, PicksOnTheDrawingReachTheSettingsDialogs)
{
    auto form = Open();
    ChooseDrawing(*form);

    // North: "配置", "...", then two clicks from the building's south-west corner eastwards.
    form->SpeedButton8->click();
    TDrectionSet* settings = TDrectionSet::Shared();
    ASSERT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->Linked(), form.get());
    EXPECT_TRUE(form->SpeedButton8->isChecked());
    settings->Button3Click();
    EXPECT_EQ(form->PickMode(), 1);
    EXPECT_FALSE(form->Btn_Move->isChecked());
    Click(*form, Pixel(*form, kOutline[0]));
    Click(*form, Pixel(*form, kOutline[1]));
    EXPECT_EQ(settings->ControlEdit1->text(), QStringLiteral("90"));
    EXPECT_EQ(form->PickMode(), -1);
    EXPECT_TRUE(form->Btn_Move->isChecked());
    settings->ControlEdit1->setText(QStringLiteral("450"));
    settings->Button1Click();
    EXPECT_EQ(form->Drawing()->north, 90);
    EXPECT_FALSE(form->SpeedButton8->isChecked()) << "closing the dialog releases 配置";

    // An edge's first corner picked on the drawing and applied.
    Trace(*form, form->Btn_Storey, kOutline);
    QTest::mouseClick(form->EdgeRow(0)->pointButton, Qt::LeftButton);
    TCADPointSetForm* points = TCADPointSetForm::Shared();
    ASSERT_TRUE(points->isVisible());
    EXPECT_EQ(points->ControlEdit1->text(), QStringLiteral("1000"));
    EXPECT_EQ(points->ControlEdit3->text(), QStringLiteral("21000"));
    points->Button4Click(0);
    EXPECT_EQ(form->PickMode(), 0);
    Click(*form, Pixel(*form, kWest[1]));
    EXPECT_EQ(points->ControlEdit1->text(), QStringLiteral("11000"));
    EXPECT_TRUE(form->Btn_Move->isChecked());
    points->Button1Click();
    EXPECT_EQ(form->ControlEdit2->text(), QStringLiteral("150")) << "corner A moved 10 m east";

    // A right click cancels a pick.
    form->BeginDirectionPick();
    Click(*form, Pixel(*form, kOutline[0]));
    Click(*form, Pixel(*form, kOutline[0]), Qt::RightButton);
    EXPECT_EQ(form->PickMode(), -1);
    EXPECT_TRUE(form->Btn_Move->isChecked());
    points->hide();
}

// The end-point dialog of an edge whose row lies low on the screen (a room's third wall and below on
// a 768-pixel screen) opens above the row, whole on the screen: 恢复, 应用 and 关闭 within reach, the
// row's button not covered.
TEST_F(CADModelingFormTest, TheEndPointDialogOfARowLowOnTheScreenStaysOnIt)
{
    auto form = Open();
    ChooseDrawing(*form);
    Trace(*form, form->Btn_Storey, kOutline);
    QToolButton* button = form->EdgeRow(2)->pointButton;
    const QRect desk = form->screen()->availableGeometry();
    // The window moved until that row's button ends at the screen's bottom edge.
    form->move(form->pos() + QPoint(0, desk.bottom() - button->mapToGlobal(QPoint(0, button->height() - 1)).y()));
    const QRect row(button->mapToGlobal(QPoint(0, 0)), button->size());
    ASSERT_EQ(row.bottom(), desk.bottom());
    QTest::mouseClick(button, Qt::LeftButton);
    TCADPointSetForm* points = TCADPointSetForm::Shared();
    ASSERT_TRUE(points->isVisible());
    EXPECT_TRUE(desk.contains(points->frameGeometry())) << points->frameGeometry().y();
    for (QPushButton* shown : {points->Button3, points->Button1, points->Button2})
        EXPECT_TRUE(desk.contains(QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()))) << shown->text().toStdString();
    EXPECT_FALSE(points->frameGeometry().intersects(row));
    points->hide();
}

TEST_F(CADModelingFormTest, AreaZoomFitsAndPansChangeTheView)
{
    auto form = Open();
    ChooseDrawing(*form);
    const double fitted = form->Underlay().Scale();
    const QPoint fittedOffset(form->Underlay().offsetX, form->Underlay().offsetY);

    // A drag at the fitted view is cut to nothing: no pan.
    QTest::mousePress(form->PaintBox1, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(form->PaintBox1, QPoint(340, 330));
    QTest::mouseRelease(form->PaintBox1, Qt::LeftButton, {}, QPoint(340, 330));
    EXPECT_EQ(QPoint(form->Underlay().offsetX, form->Underlay().offsetY), fittedOffset);

    // Zoomed out and fitted again, the view is the fitted one.
    form->SpeedButton2->click();
    QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(form->Underlay().Scale(), fitted);

    // The west room's square fills the view.
    form->Btn_Area->click();
    const QPoint from = Pixel(*form, {1000, 11000});
    const QPoint to = Pixel(*form, {11000, 1000});
    QTest::mousePress(form->PaintBox1, Qt::LeftButton, {}, from);
    QTest::mouseMove(form->PaintBox1, to);
    QTest::mouseRelease(form->PaintBox1, Qt::LeftButton, {}, to);
    const double zoomed = form->Underlay().Scale();
    EXPECT_GT(zoomed, 1.5 * fitted);
    EXPECT_NEAR(form->Underlay().ScreenToDrawingY(form->PaintBox1->height() / 2.0), 6000, 300);

    // Now a pan moves the view.
    form->Btn_Move->click();
    QTest::mousePress(form->PaintBox1, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(form->PaintBox1, QPoint(340, 330));
    QTest::mouseRelease(form->PaintBox1, Qt::LeftButton, {}, QPoint(340, 330));
    EXPECT_NE(QPoint(form->Underlay().offsetX, form->Underlay().offsetY), fittedOffset);

    // Three notches away from the user, then a quiet tick: one zoom of three steps.
    form->SpeedButton4->click();
    const QPoint centre = form->PaintBox1->rect().center();
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(centre, form->PaintBox1->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form->PaintBox1, &wheel);
    }
    form->Timer1Timer();
    EXPECT_DOUBLE_EQ(form->Underlay().Scale(), fitted) << "the wheel may still be turning";
    form->Timer1Timer();
    EXPECT_NEAR(form->Underlay().Scale(), fitted * 1.04 * 1.04 * 1.04, fitted * 1e-9);

    form->SpeedButton4->click();
    EXPECT_DOUBLE_EQ(form->Underlay().Scale(), fitted);
    form->SpeedButton3->click();
    EXPECT_NEAR(form->Underlay().Scale(), fitted * 1.04, fitted * 1e-9);
    // The plan is wider than the box: the fitted view is the width's, the height's shows more.
    form->SpeedButton6->click();
    EXPECT_DOUBLE_EQ(form->Underlay().Scale(), fitted);
    form->SpeedButton5->click();
    EXPECT_GT(form->Underlay().Scale(), 1.1 * fitted);

    // "等宽显示" shows the room's page's room across the view.
    form->SpeedButton4->click();
    Trace(*form, form->Btn_Build, kEast);
    form->RoomPage(0)->fitButton->click();
    EXPECT_GT(form->Underlay().Scale(), 1.5 * fitted);
    EXPECT_NEAR(form->Underlay().ScreenToDrawingX(form->PaintBox1->width() / 2.0), 16000, 300);
}

TEST_F(CADModelingFormTest, TheFittedViewShowsTheWholePlanAndZoomsOutFromIt)
{
    auto form = Open();
    ChooseDrawing(*form);
    const CCADImage& underlay = form->Underlay();
    const int w = form->PaintBox1->width();
    const int h = form->PaintBox1->height();
    // The plan's border, its box, lies inside the view with room beside it for the outline's
    // corner letters.
    EXPECT_GE(underlay.DrawingToScreenX(0), 20);
    EXPECT_LE(underlay.DrawingToScreenX(underlay.GetBoxWidth()), w - 20);
    EXPECT_GE(underlay.DrawingToScreenY(underlay.GetBoxHeight()), 20);
    EXPECT_LE(underlay.DrawingToScreenY(0), h - 20);
    // The right outer line is drawn.
    const QImage shown = form->PaintBox1->grab().toImage();
    const int right = int(underlay.DrawingToScreenX(underlay.GetBoxWidth()));
    const int middle = int(underlay.DrawingToScreenY(underlay.GetBoxHeight() / 2));
    int dark = 0;
    for (int x = right - 1; x <= right + 1; ++x)
        dark += qGray(shown.pixel(x, middle)) < 128 ? 1 : 0;
    EXPECT_GE(dark, 1);

    // "缩小" zooms out step by step and stops at a quarter of the fitted view.
    const double fitted = underlay.Scale();
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    EXPECT_NEAR(underlay.Scale(), fitted * 0.96, fitted * 1e-9);
    for (int i = 0; i < 60; ++i)
        QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    const double least = underlay.Scale();
    EXPECT_LT(least, 0.3 * fitted);
    EXPECT_GT(least, 0.24 * fitted);
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(underlay.Scale(), least);
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    EXPECT_NEAR(underlay.Scale(), least * 1.04, fitted * 1e-9);

    // The two tracing modes say what they do.
    for (QToolButton* mode : {form->Btn_Storey, form->Btn_Build}) {
        EXPECT_NE(mode->toolTip(), QStringLiteral("建模"));
        EXPECT_FALSE(mode->toolTip().isEmpty());
    }
    EXPECT_NE(form->Btn_Storey->toolTip(), form->Btn_Build->toolTip());

    // A click that snaps to nothing says so until the pointer moves on.
    QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
    QTest::mouseClick(form->Btn_Build, Qt::LeftButton);
    const QPoint away = Pixel(*form, {6000, 6000});
    Click(*form, away);
    EXPECT_EQ(form->PendingPointCount(), 0);
    EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("未捕捉到图纸上的点"));
    QTest::mouseMove(form->PaintBox1, away + QPoint(2, 1));
    EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("未捕捉到图纸上的点"));
    QTest::mouseMove(form->PaintBox1, away + QPoint(40, 0));
    EXPECT_TRUE(form->StatusBar1->currentMessage().startsWith(QStringLiteral("X:")));

    // The corners of the border, the box's own edge, take a click a pixel outside it.
    const QPoint topLeft = Pixel(*form, {0, underlay.GetBoxHeight()}) - QPoint(1, 1);
    const QPoint topRight = Pixel(*form, {underlay.GetBoxWidth(), underlay.GetBoxHeight()}) + QPoint(1, -1);
    Click(*form, topLeft);
    Click(*form, topRight);
    EXPECT_EQ(form->PendingPointCount(), 2);

    // A window grown past the fitted view (maximised after the drawing opened) is fitted anew.
    form->resize(1500, 1000);
    QCoreApplication::processEvents();
    ASSERT_GT(form->PaintBox1->width(), w);
    EXPECT_LE(underlay.DrawingToScreenX(underlay.GetBoxWidth()), form->PaintBox1->width() - 20);
    EXPECT_GE(underlay.DrawingToScreenX(underlay.GetBoxWidth()), form->PaintBox1->width() - 40)
        << "the plan's width fills the grown box";
}

TEST_F(CADModelingFormTest, TheBusySignShowsOverTheDrawingWhileItLoadsOrRendersAndGoesAfter)
{
    auto form = Open();
    EXPECT_FALSE(form->Animate1->isVisible());
    BusyWatch watch(*form);
    const QStringList once{"shown centred", "painted", "hidden"};

    ChooseDrawing(*form);
    EXPECT_EQ(watch.Take(), once) << "loading";
    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(watch.Take(), once) << "zooming in";
    QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(watch.Take(), once) << "fitting";
    QTest::mouseClick(form->Btn_Area, Qt::LeftButton);
    QTest::mousePress(form->PaintBox1, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(form->PaintBox1, QPoint(300, 250));
    QTest::mouseRelease(form->PaintBox1, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(watch.Take(), once) << "area zoom";

    // Tracing only repaints over the rendered drawing: no sign.
    QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
    watch.Take();
    Trace(*form, form->Btn_Storey, kOutline);
    EXPECT_EQ(watch.Take(), QStringList());
    EXPECT_FALSE(form->Animate1->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CADModelingFormTest, CommandsWithoutDrawingOrSelectionDoNothing)
{
    auto form = Open();
    // Without a drawing.
    for (QToolButton* mode :
         {form->Btn_Move, form->Btn_Area, form->Btn_Storey, form->Btn_Build, form->Btn_OXY}) {
        QTest::mouseClick(mode, Qt::LeftButton);
        Click(*form, QPoint(100, 100));
        Click(*form, QPoint(100, 100), Qt::RightButton);
    }
    for (QToolButton* command : {form->SpeedButton2, form->SpeedButton3, form->SpeedButton4,
                                 form->SpeedButton5, form->SpeedButton6, form->SpeedButton8})
        command->click();
    form->ZoomToRoom();
    form->DeleteCurrentRoom();
    form->BtnDeleteFClick();
    form->ApplyEdgePoints(0, 1, 2, 3, 4);
    form->ApplyDrawingSettings(10, 3, 0, 0);
    form->SetLayerVisible(5, false);
    form->SetAllLayersVisible(9, false);
    form->BeginPointPick();
    Click(*form, QPoint(100, 100));
    EXPECT_EQ(form->Drawing(), nullptr);
    EXPECT_FALSE(form->SpeedButton8->isChecked());

    // With a drawing, nothing traced and the storey page shown.
    ChooseDrawing(*form);
    const double scale = form->Underlay().Scale();
    form->PageControl1->setCurrentIndex(0);
    form->ZoomToRoom();
    form->DeleteCurrentRoom();
    form->BtnDeleteFClick();
    form->ApplyEdgePoints(0, 1, 2, 3, 4);
    form->SetLayerVisible(99, false);
    EXPECT_DOUBLE_EQ(form->Underlay().Scale(), scale);
    EXPECT_EQ(form->RoomCount(), 0);
    EXPECT_FALSE(form->Storey().OutlineExists());
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty()) << "nothing to ask about";

    auto bare = std::make_unique<TCADModelingForm>(nullptr, &m_model);
    bare->Button1->click();
    EXPECT_EQ(bare->result(), TCADModelingForm::ResultNoDrawing);
}

TEST_F(CADModelingFormTest, ADwgDrawingIsRefusedWithTheReason)
{
    QFile dwg(CadFolder() + QStringLiteral("plan.dwg"));
    ASSERT_TRUE(dwg.open(QIODevice::WriteOnly));
    dwg.write(QByteArray("AC1018\0\0\0\0binary", 16));
    dwg.close();
    auto form = Open();
    BusyWatch watch(*form);
    Dialogs().FileAnswers.append(dwg.fileName());
    form->SpeedButton1Click();
    EXPECT_FALSE(form->Underlay().IsOpen());
    // The failed load still ends its busy sign and wait cursor.
    EXPECT_EQ(watch.Take(), QStringList({"shown centred", "painted", "hidden"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_TRUE(Dialogs().MessageBoxes.last().message.startsWith(QStringLiteral("CAD文件读取失败！")));
    Click(*form, QPoint(100, 100));
    form->SpeedButton4->click();
}

// A drawing chosen under the name of one the project holds replaces it only when the user says so.
TEST_F(CADModelingFormTest, ADrawingOfANameTheProjectHoldsIsReplacedOnlyWhenConfirmed)
{
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QString held = CadFolder() + QStringLiteral("plan.dxf");
    const QString chosen = m_dir.filePath(QStringLiteral("source/plan.dxf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(chosen).path()));
    write(held, "0\nEOF\n");
    write(chosen, "999\nanother storey\n0\nEOF\n");
    const auto bytes = [&held] {
        QFile file(held);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const int answer : {7, 6}) {
        auto form = Open();
        Dialogs().MessageBoxes.clear();
        Dialogs().MessageBoxAnswers = {answer};
        Dialogs().FileAnswers.append(chosen);
        form->SpeedButton1Click();
        ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
        EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QStringLiteral("plan.dxf")));
        EXPECT_EQ(Dialogs().MessageBoxes.first().defaultButton, 2) << "Enter keeps the drawing";
        EXPECT_EQ(bytes(), answer == 6 ? QByteArray("999\nanother storey\n0\nEOF\n") : QByteArray("0\nEOF\n"));
        form->SpeedButton4->click();
    }
}

} // namespace

// An office's corners where its wall faces and axes cross, with columns drawn at and near them:
// clicks a little off each corner put it exactly there, so that the walls face due south, east,
// north and west.
TEST_F(CADModelingFormTest, CornersClickedBesideColumnsLandExactlyWhereTheLinesCross)
{
    DxfFixture dxf;
    dxf.Section("ENTITIES")
        .Line("0", 0, 0, 11000, 0)
        .Line("0", 11000, 0, 11000, 8000)
        .Line("0", 11000, 8000, 0, 8000)
        .Line("0", 0, 8000, 0, 0)
        .Line("WALL", 500, 1000, 10500, 1000)
        .Line("AXIS", 2000, 500, 2000, 7900)
        .Line("AXIS", 9200, 500, 9200, 7900)
        .Line("AXIS", 500, 7600, 10500, 7600);
    for (const QPointF centre :
         {QPointF(2000, 1120), QPointF(9200, 1120), QPointF(2000, 7600), QPointF(9200, 7600)}) {
        const double x0 = centre.x() - 250, x1 = centre.x() + 250, y0 = centre.y() - 250,
                     y1 = centre.y() + 250;
        dxf.Line("COLUMN", x0, y0, x1, y0).Line("COLUMN", x1, y0, x1, y1).Line("COLUMN", x1, y1, x0, y1);
        dxf.Line("COLUMN", x0, y1, x0, y0).Line("COLUMN", x0, y0, x1, y1).Line("COLUMN", x0, y1, x1, y0);
    }
    dxf.EndSection().End();
    QFile file(m_dir.filePath(QStringLiteral("source/columns.dxf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(dxf.Data());
    file.close();

    auto form = Open();
    Dialogs().FileAnswers.append(file.fileName());
    form->SpeedButton1Click();
    ASSERT_TRUE(form->Underlay().IsOpen());

    const std::vector<CCADPoint> office = {{2000, 1000}, {9200, 1000}, {9200, 7600}, {2000, 7600}};
    const QPoint nudges[] = {{2, -2}, {-2, 2}, {1, 3}, {-3, -1}};
    form->Btn_Build->click();
    for (size_t i = 0; i < office.size(); ++i)
        Click(*form, Pixel(*form, office[i]) + nudges[i]);
    Click(*form, Pixel(*form, office[0]), Qt::RightButton);
    ASSERT_EQ(form->RoomCount(), 1);
    const std::vector<CCADPoint> corners = form->Room(0)->Corners();
    ASSERT_EQ(corners.size(), office.size());
    for (size_t i = 0; i < office.size(); ++i) {
        EXPECT_EQ(corners[i].x, office[i].x) << "corner " << i;
        EXPECT_EQ(corners[i].y, office[i].y) << "corner " << i;
    }
    CRoomControl* page = form->RoomPage(0);
    ASSERT_EQ(page->wallRows.Count(), 4);
    const int angles[] = {180, 90, 0, 270};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(page->wallRows.Get(j)->angleEdit->text(), QString::number(angles[j])) << "wall " << j;
}

// A plan whose box starts at (-3000, -3720), drawn as an architect draws: a dimension line below
// and left of the building. An office whose south side lies 3.5 m on the outline and 1.5 m
// against a stair hall that juts out, and a room east of both. Traced by clicks, each outline and
// room closed by clicking its first corner again: the coordinates shown and typed are the
// drawing's own, no corner is doubled and the office's south side becomes two walls.
TEST_F(CADModelingFormTest, ThePlanIsTracedInItsOwnCoordinatesAndSidesSplitWhereTheNeighbourChanges)
{
    DxfFixture dxf;
    dxf.Section("ENTITIES").Line("DIM", -3000, -3720, -2000, -3720);
    const std::vector<CCADPoint> outline = {{0, 0}, {3500, 0}, {3500, -3000}, {8000, -3000}, {8000, 4000}, {0, 4000}};
    for (size_t i = 0; i < outline.size(); ++i) {
        const CCADPoint& a = outline[i];
        const CCADPoint& b = outline[(i + 1) % outline.size()];
        dxf.Line("WALL", a.x, a.y, b.x, b.y);
    }
    dxf.Line("WALL", 3500, 0, 8000, 0).Line("WALL", 5000, 0, 5000, 4000).EndSection().End();
    QFile file(m_dir.filePath(QStringLiteral("source/offset.dxf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(dxf.Data());
    file.close();

    auto form = Open();
    ASSERT_TRUE(ModelingWindowUser::ChooseDrawing(*form, Dialogs(), file.fileName()));
    // The drawing's own point as the underlay holds it.
    const auto box = [](const CCADPoint& own) { return CCADPoint{own.x + 3000, own.y + 3720}; };
    const auto trace = [&](QToolButton* mode, const std::vector<CCADPoint>& corners) {
        QTest::mouseClick(mode, Qt::LeftButton);
        for (const CCADPoint& corner : corners)
            Click(*form, Pixel(*form, box(corner)));
        Click(*form, Pixel(*form, box(corners.front())));
        Click(*form, Pixel(*form, box(corners.front())), Qt::RightButton);
    };

    QTest::mouseClick(form->Btn_Storey, Qt::LeftButton);
    QTest::mouseMove(form->PaintBox1, Pixel(*form, box({5000, 4000})) + QPoint(2, 2));
    EXPECT_TRUE(form->StatusBar1->currentMessage().endsWith(QStringLiteral("X: 5000.00 Y: 4000.00 ")))
        << form->StatusBar1->currentMessage().toStdString();

    trace(form->Btn_Storey, outline);
    ASSERT_EQ(form->EdgeRowCount(), 6) << "closing on the first corner doubles none";
    trace(form->Btn_Build, {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}});
    trace(form->Btn_Build, {{3500, -3000}, {8000, -3000}, {8000, 0}, {3500, 0}});
    trace(form->Btn_Build, {{5000, 0}, {8000, 0}, {8000, 4000}, {5000, 4000}});
    ASSERT_EQ(form->RoomCount(), 3);

    const auto walls = [&](int room) {
        QStringList shown;
        for (int j = 0; j < form->RoomPage(room)->wallRows.Count(); ++j) {
            const CWallControl* row = form->RoomPage(room)->wallRows.Get(j);
            shown << row->kindCombo->currentText() + QLatin1Char(' ') + row->lengthEdit->text();
        }
        return shown;
    };
    EXPECT_EQ(walls(0), QStringList({"外墙 3.5", "内墙 1.5", "内墙 4", "外墙 5", "外墙 4"}));
    EXPECT_EQ(walls(1), QStringList({"外墙 4.5", "外墙 3", "内墙 3", "内墙 1.5", "外墙 3"}));
    EXPECT_EQ(walls(2), QStringList({"内墙 3", "外墙 4", "外墙 3", "内墙 4"}));

    // The edge coordinate dialog speaks the drawing's own coordinates, both ways.
    form->PageControl1->setCurrentIndex(0);
    QTest::mouseClick(form->EdgeRow(4)->pointButton, Qt::LeftButton);
    TCADPointSetForm* points = TCADPointSetForm::Shared();
    ASSERT_TRUE(points->isVisible());
    EXPECT_EQ(points->ControlEdit1->text() + ' ' + points->ControlEdit2->text() + ' ' + points->ControlEdit3->text() +
                  ' ' + points->ControlEdit4->text(),
              QStringLiteral("8000 4000 0 4000"));
    points->ControlEdit2->setText(QStringLiteral("5000"));
    points->ControlEdit4->setText(QStringLiteral("5000"));
    points->Button1Click();
    EXPECT_EQ(form->Storey().Outline().Corners()[4].y, 5000 + 3720);
    EXPECT_EQ(form->ControlEdit2->text(), QStringLiteral("53.5")) << "8 m x 5 m and 4.5 m x 3 m";
    points->hide();
}
