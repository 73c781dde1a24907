// The drawing settings dialogs of the modelling window: the north compass and its needle, the
// edge coordinates and the layer list, each reporting to a recording window.
#include "cad/forms/DirectionArrow.h"
#include "cad/forms/ICADModelingWindow.h"
#include "cad/forms/TCADPointSetForm.h"
#include "cad/forms/TDrectionSet.h"
#include "cad/forms/TLayersForm.h"
#include "platform/core/CTool.h"
#include "tests/app/TestApplication.h"
#include "tests/support/CFakeToolDialogs.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Records every call, one line each.
class RecordingWindow : public ICADModelingWindow
{
public:
    void ApplyDrawingSettings(int north, int unit, double originX, double originY) override
    {
        Calls << QStringLiteral("settings %1 %2 %3 %4").arg(north).arg(unit).arg(originX).arg(originY);
    }
    void BeginDirectionPick() override { Calls << QStringLiteral("direction pick"); }
    void ApplyEdgePoints(int edge, double x1, double y1, double x2, double y2) override
    {
        Calls << QStringLiteral("edge %1 %2 %3 %4 %5").arg(edge).arg(x1, 0, 'g', 15).arg(y1, 0, 'g', 15).arg(x2, 0, 'g', 15).arg(y2, 0, 'g', 15);
    }
    void BeginPointPick() override { Calls << QStringLiteral("point pick"); }
    void SetLayerVisible(int layer, bool visible) override { Calls << QStringLiteral("layer %1 %2").arg(layer).arg(visible); }
    void SetAllLayersVisible(int layerCount, bool visible) override
    {
        Calls << QStringLiteral("all layers %1 %2").arg(layerCount).arg(visible);
    }
    void DrawingSettingsClosed() override { Calls << QStringLiteral("closed"); }

    QStringList Calls;
};

// The modelling window as a widget: it runs modal, so the dialogs must be its children while shown.
class WindowWidget : public QWidget, public RecordingWindow
{
};

class DialogTest : public ::testing::Test
{
protected:
    DialogTest() : m_tool(std::make_unique<CFakeToolDialogs>()) { EnsureTestApplication(); }
    CFakeToolDialogs& Dialogs() { return static_cast<CFakeToolDialogs&>(m_tool.Dialogs()); }

    CTool m_tool;
    RecordingWindow m_window;
};

void Mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

bool IsRed(const TControlEdit* edit)
{
    return edit->palette().color(QPalette::Text) == QColor(255, 0, 0);
}

} // namespace

TEST(DirectionAngle, CompassAngleClockwiseFromStraightUp)
{
    const QPoint c(50, 50);
    struct SCase
    {
        QPoint at;
        int angle;
    };
    for (const SCase& s : {SCase{{50, 50}, 0}, {{50, 10}, 0}, {{90, 50}, 90}, {{50, 90}, 180}, {{10, 50}, 270},
                           {{60, 40}, 45}, {{60, 60}, 135}, {{40, 60}, 225}, {{40, 40}, 315}, {{49, 0}, 358}})
        EXPECT_EQ(DirectionAngle(c, s.at), s.angle) << s.at.x() << "," << s.at.y();
}

TEST(DirectionArrow, HeadIsAtLeastTenPixelsLongHoweverShortTheNeedle)
{
    // By hand: L = max(1.5 |d|, 10), H = L / 3, the back corners R = sqrt(L^2 + H^2) from the tip,
    // turned by atan(1/3) either side of the needle. A 5-pixel needle straight up: L 10, corners
    // at tip - (±3.33, -10); a 50-pixel one: L 75, corners at tip - (±25, -75).
    EXPECT_EQ(DirectionArrowPolygon({50, 50}, {50, 45}), QPolygon({{50, 50}, {46, 55}, {50, 45}, {53, 55}}));
    EXPECT_EQ(DirectionArrowPolygon({50, 50}, {50, 0}), QPolygon({{50, 50}, {25, 75}, {50, 0}, {75, 75}}));
    EXPECT_EQ(DirectionArrowPolygon({50, 50}, {50, 50}).boundingRect().size(), QSize(1, 1));
}

TEST_F(DialogTest, DrectionSetAppliesWholeDegreesAndRefusesABoxWithoutNumber)
{
    TDrectionSet dialog;
    dialog.Link(&m_window);
    dialog.ShowSettings(30, 3, 100, 200, nullptr);
    EXPECT_EQ(dialog.ControlEdit1->text(), QStringLiteral("30"));
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("米"));

    dialog.ControlEdit1->setText(QStringLiteral("45.8"));
    dialog.ControlEdit2->setText(QStringLiteral("12.5"));
    dialog.Button1Click();
    dialog.ShowSettings(400, 0, 0, -7.25, nullptr);
    EXPECT_EQ(dialog.NeedleAngle(), 40);
    dialog.Button1Click();
    EXPECT_EQ(m_window.Calls, QStringList({QStringLiteral("settings 45 3 12.5 200"), QStringLiteral("closed"),
                                           QStringLiteral("settings 400 0 0 -7.25"), QStringLiteral("closed")}));

    m_window.Calls.clear();
    dialog.ShowSettings(10, 0, 0, 0, nullptr);
    dialog.ControlEdit3->clear();
    dialog.Button1Click();
    EXPECT_TRUE(m_window.Calls.isEmpty());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("原点Y")));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogTest, DraggingTheNeedleWritesTheCompassAngle)
{
    TDrectionSet dialog;
    dialog.ShowSettings(0, 0, 0, 0, nullptr);
    QWidget* box = dialog.PaintBox1;
    ASSERT_EQ(box->size(), QSize(100, 100));
    Mouse(box, QEvent::MouseMove, {90, 50});
    EXPECT_EQ(dialog.ControlEdit1->text(), QStringLiteral("0")); // no drag without a press

    Mouse(box, QEvent::MouseButtonPress, {50, 10});
    struct SCase
    {
        QPoint at;
        QString angle;
    };
    for (const SCase& s : {SCase{{95, 50}, QStringLiteral("90")}, {{50, 95}, QStringLiteral("180")},
                           {{5, 50}, QStringLiteral("270")}}) {
        Mouse(box, QEvent::MouseMove, s.at);
        EXPECT_EQ(dialog.ControlEdit1->text(), s.angle);
    }
    Mouse(box, QEvent::MouseButtonRelease, {50, 50});
    EXPECT_EQ(dialog.ControlEdit1->text(), QStringLiteral("0"));
    Mouse(box, QEvent::MouseMove, {95, 50});
    EXPECT_EQ(dialog.ControlEdit1->text(), QStringLiteral("0"));

    // The needle follows the box: at 90 degrees it points right, tip on the circle.
    dialog.ControlEdit1->setText(QStringLiteral("90"));
    box->grab();
    EXPECT_EQ(dialog.NeedleRegion().value(2), QPoint(100, 50));
}

TEST_F(DialogTest, DirectionPickHidesTheDialogAndThePickedAngleShowsItAgain)
{
    TDrectionSet dialog;
    dialog.Link(&m_window);
    dialog.ShowSettings(0, 0, 0, 0, nullptr);
    dialog.Button3Click();
    EXPECT_FALSE(dialog.isVisible());
    dialog.SetPickedAngle(123);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ControlEdit1->text(), QStringLiteral("123"));
    dialog.Button2Click();
    EXPECT_EQ(m_window.Calls, QStringList({QStringLiteral("direction pick"), QStringLiteral("closed")}));
}

TEST_F(DialogTest, PointSetFormNamesTheEdgeCornersAndAppliesWhatItShows)
{
    TCADPointSetForm dialog;
    dialog.ShowEdge(&m_window, 4, 1234.5678, -0.25, 3e-7, 98765.4321, 5, QRect());
    EXPECT_EQ(dialog.GroupBox1->title(), QStringLiteral("E点"));
    EXPECT_EQ(dialog.GroupBox2->title(), QStringLiteral("A点"));
    EXPECT_FALSE(IsRed(dialog.ControlEdit1));
    dialog.Button1Click();
    EXPECT_EQ(m_window.Calls, QStringList({QStringLiteral("edge 4 1234.5678 -0.25 3e-07 98765.4321")}));

    dialog.ShowEdge(&m_window, 1, 0, 0, 10, 0, 5, QRect());
    EXPECT_EQ(dialog.GroupBox1->title() + dialog.GroupBox2->title(), QStringLiteral("B点C点"));
    dialog.ControlEdit4->setText(QStringLiteral("2.5"));
    EXPECT_TRUE(IsRed(dialog.ControlEdit4));
    dialog.Button1Click();
    EXPECT_FALSE(IsRed(dialog.ControlEdit4));
    EXPECT_EQ(m_window.Calls.last(), QStringLiteral("edge 1 0 0 10 2.5"));

    dialog.ControlEdit2->clear();
    dialog.Button1Click();
    EXPECT_EQ(m_window.Calls.size(), 2);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("B点 Y")));

    dialog.Button3Click();
    EXPECT_EQ(dialog.ControlEdit2->text() + dialog.ControlEdit4->text(), QStringLiteral("00"));
}

// Opened by a click, each popup's first box takes the keys with its value selected, also when the
// popup stood open with the keyboard in another box.
TEST_F(DialogTest, ThePopupsOpenWithTheirFirstBoxTakingTheKeys)
{
    TCADPointSetForm points;
    points.ShowEdge(&m_window, 1, 0, 0, 10, 0, 5, QRect());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&points));
    points.ControlEdit3->setFocus();
    points.ShowEdge(&m_window, 2, 3, 4, 10, 0, 5, QRect());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(points.ControlEdit1->text(), QStringLiteral("7"));
    points.hide();

    TDrectionSet north;
    north.Link(&m_window);
    north.ShowSettings(30, 0, 100, 200, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&north));
    north.ControlEdit2->setFocus();
    north.ShowSettings(30, 0, 100, 200, nullptr);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
    EXPECT_EQ(north.ControlEdit1->text(), QStringLiteral("45"));
}

TEST_F(DialogTest, PointPickFillsTheCornerWhoseButtonWasPressed)
{
    TCADPointSetForm dialog;
    dialog.ShowEdge(&m_window, 0, 1, 2, 3, 4, 3, QRect());
    dialog.Button5->click();
    EXPECT_FALSE(dialog.isVisible());
    dialog.SetPickedPoint(7.5, 8);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QStringList({dialog.ControlEdit1->text(), dialog.ControlEdit2->text(), dialog.ControlEdit3->text(),
                           dialog.ControlEdit4->text()}),
              QStringList({"1", "2", "7.5", "8"}));
    EXPECT_TRUE(IsRed(dialog.ControlEdit3));
    dialog.Button4->click();
    dialog.SetPickedPoint(-1, -2);
    EXPECT_EQ(dialog.ControlEdit1->text() + dialog.ControlEdit2->text(), QStringLiteral("-1-2"));
    EXPECT_EQ(m_window.Calls, QStringList({QStringLiteral("point pick"), QStringLiteral("point pick")}));
}

TEST_F(DialogTest, LayersFormShowsAllOrNoneInOneCallAndOneLayerOnItsOwn)
{
    TLayersForm form(&m_window, nullptr);
    form.AddLayer(QStringLiteral("墙"), true);
    form.AddLayer(QStringLiteral("标注"), false);
    form.AddLayer(QStringLiteral("轴线"), true);
    EXPECT_EQ(form.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(m_window.Calls.isEmpty());

    form.CheckBox1->click();
    form.CheckBox1->click(); // unchecking "全选" changes nothing
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form.CheckListBox1->item(i)->checkState(), Qt::Checked) << i;
    form.CheckBox2->click();
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
    form.CheckListBox1->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(m_window.Calls, QStringList({QStringLiteral("all layers 3 1"), QStringLiteral("all layers 3 0"),
                                           QStringLiteral("layer 1 1")}));
    form.show();
    EXPECT_FALSE(form.CheckBox2->isChecked());
}

TEST_F(DialogTest, ShownDialogsTakeInputBesideTheModalWindowAndOutliveIt)
{
    QPointer<TDrectionSet> settings = new TDrectionSet;
    QPointer<TCADPointSetForm> points = new TCADPointSetForm;
    points->ShowEdge(nullptr, 0, 0, 0, 1, 1, 3, QRect()); // already open when a window shows it
    {
        WindowWidget window;
        window.show();
        settings->Link(&window);
        settings->ShowSettings(0, 0, 0, 0, &window);
        points->ShowEdge(&window, 0, 0, 0, 1, 1, 3, QRect());
        EXPECT_EQ(settings->parentWidget(), &window);
        EXPECT_EQ(points->parentWidget(), &window);
        EXPECT_TRUE(settings->isWindow());
        settings->Button3Click(); // a pick hides the dialog, which leaves the window
        EXPECT_EQ(settings->parentWidget(), nullptr);
        settings->SetPickedAngle(90);
        EXPECT_EQ(settings->parentWidget(), &window);
        settings->hide();
        settings->Link(nullptr);
        points->hide();
    }
    ASSERT_FALSE(settings.isNull());
    ASSERT_FALSE(points.isNull());
    EXPECT_EQ(settings->ControlEdit1->text(), QStringLiteral("90"));
    delete settings;
    delete points;
}

TEST_F(DialogTest, LosingTheFocusClosesTheDialogButNotToItsOwnQuestion)
{
    WindowWidget window;
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    TDrectionSet dialog;
    dialog.Link(&window);
    dialog.ShowSettings(0, 0, 0, 0, &window);
    ASSERT_EQ(QApplication::activeModalWidget(), &window);

    QDialog question(&dialog);
    question.setModal(true);
    question.show();
    QEvent away(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&dialog, &away);
    EXPECT_TRUE(dialog.isVisible());
    question.hide();

    QCoreApplication::sendEvent(&dialog, &away);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(window.Calls, QStringList({QStringLiteral("closed")}));
    dialog.Link(nullptr);
}
