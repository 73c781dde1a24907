// Every form of the screenshot list (tools/shots/) shown as the program shows it on a user's
// screen and, when the form can be resized, filling that screen: every visible widget that shows a
// text of its own (button, value box, label, tab bar) lies wholly inside its window and the screen,
// and every text it, a group, an item view or a text view shows reads whole (tests/tools/CutTexts.h).
// The screen is a virtual one of the test's own under a window manager
// (tests/tools/WithWindowManager.sh), 1366 x 768 or 1600 x 1000 as the test was registered. A shot
// that is a picture of the main window stands for the main window as the shot left it, which is
// checked in its place. On the smaller screen every list of the form is double-clicked as well
// (tests/tools/CListSweep.h): a double-click on an item picks it and reaches nothing under the list.
#include "app/TVoro_Main.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/TestApplication.h"
#include "tests/tools/CListSweep.h"
#include "tests/tools/CutTexts.h"
#include "tests/tools/FormWalk.h"
#include "tools/shots/CFormShots.h"
#include "widgets/TBMPButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {
// Widgets whose place decides whether their text is seen: the small ones that show a text of their
// own. Larger ones (groups, views) are read inside, where their texts lie.
bool IsPlacedText(const QWidget* widget)
{
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const TBMPButton*>(widget) ||
        qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTabBar*>(widget))
        return true;
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && !label->text().trimmed().isEmpty();
}

// The edit inside a combo or spin box shows that box's value.
bool IsInnerEdit(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) && (qobject_cast<const QComboBox*>(widget->parentWidget()) ||
                                                      qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()));
}

// A widget an item view holds on its rows (a cell's box or button), read as every other widget.
bool IsInAView(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (const auto* view = qobject_cast<const QAbstractItemView*>(up))
            return view->viewport()->isAncestorOf(widget);
    return false;
}

// Parts of other controls, read with them: the scroll buttons of a tab bar, the extension button
// of a tool bar, an item view's headers and scroll bars. A tab widget's bar and the widgets on an
// item view's rows are read on their own.
bool IsPartOfAControl(const QWidget* widget, const QWidget* window)
{
    if (widget->objectName().startsWith(QLatin1String("qt_")) && !qobject_cast<const QTabBar*>(widget) &&
        !IsInAView(widget, window))
        return true;
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(up))
            return !IsInAView(widget, window);
        if (qobject_cast<const QTabBar*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QComboBox*>(up))
            return true;
    }
    return false;
}

// Whether the widget, on an item view's rows, lies past the edge of the view where its scroll bar
// brings it into sight.
bool ScrolledAwayInAView(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        const auto* view = qobject_cast<const QAbstractItemView*>(up);
        if (!view)
            continue;
        const QRect place(widget->mapTo(view->viewport(), QPoint(0, 0)), widget->size());
        const QRect shown = view->viewport()->rect();
        const auto reachable = [view](const QScrollBar* bar) {
            return bar->isVisibleTo(view) && bar->maximum() > bar->minimum();
        };
        const bool across = place.left() < shown.left() || place.right() > shown.right();
        const bool down = place.top() < shown.top() || place.bottom() > shown.bottom();
        return (across || down) && (!across || reachable(view->horizontalScrollBar())) &&
               (!down || reachable(view->verticalScrollBar()));
    }
    return false;
}

// What of the widget its parents and its window leave in sight, in the window's coordinates.
QRect InSight(const QWidget* widget, const QWidget* window)
{
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        shown &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return shown & window->rect();
}

// Every text of the form that a user cannot read whole, with where and why: the window, frame and
// all, lies on the screen (unless placed is false: a window a shot shows at a size of its own),
// every widget that shows a text of its own lies in sight and on the screen, and every widget shows
// its texts whole (CutTextsOf).
QStringList CutControls(QWidget& form, const QScreen& screen, const QString& how, bool placed = true)
{
    QStringList cut;
    QWidget* window = form.window();
    const QRect frame = Frame(*window);
    const QRect desk = placed ? screen.availableGeometry() : QRect(-QWIDGETSIZE_MAX / 2, -QWIDGETSIZE_MAX / 2, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!desk.contains(frame))
        cut << QStringLiteral("%1: the window %2,%3 %4x%5 leaves the screen")
                   .arg(how)
                   .arg(frame.x() - desk.x())
                   .arg(frame.y() - desk.y())
                   .arg(frame.width())
                   .arg(frame.height());
    // Pending layouts first, so that the checks go by the places the user sees.
    QApplication::processEvents();
    // Scrolling lets the event loop run, which may delete widgets of the list.
    QList<QPointer<QWidget>> widgets;
    for (QWidget* widget : form.findChildren<QWidget*>())
        widgets << widget;
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget || widget->window() != window || !widget->isVisibleTo(window))
            continue;
        const bool innerEdit = IsInnerEdit(widget);
        if (IsPartOfAControl(widget, window) && !innerEdit)
            continue;
        QStringList why;
        if (IsPlacedText(widget) && !innerEdit && !ScrolledAwayInAView(widget, window)) {
            ScrollIntoView(widget);
            const QRect whole(widget->mapTo(window, QPoint(0, 0)), widget->size());
            if (InSight(widget, window) != whole)
                why << QStringLiteral("cut by its window or a frame around it");
            else if (!desk.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())))
                why << QStringLiteral("off the screen");
        }
        if (why.isEmpty())
            why = CutTextsOf(widget);
        for (const QString& each : std::as_const(why))
            cut << QStringLiteral("%1: %2 %3").arg(how, Describe(innerEdit ? widget->parentWidget() : widget), each);
    }
    return cut;
}

// What the form shows and what its other tabs show.
QStringList CutEverywhere(QWidget& form, const QScreen& screen, const QString& how, bool placed = true)
{
    QSet<QWidget*> read;
    QStringList cut = CutControls(form, screen, how, placed);
    VisitBehindTabs(form, how, [&](QWidget& page, const QString& where) { cut << CutControls(page, screen, where, placed); },
                    read);
    cut.removeDuplicates();
    return cut;
}

class WholeForms : public FormShotFixture, public ::testing::WithParamInterface<std::string>
{
};
} // namespace

TEST_P(WholeForms, EveryTextShowsWholeAndADoubleClickInAListPicksOnly)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on a screen of its own under a window manager: tests/tools/WithWindowManager.sh";
    const QString name = QString::fromStdString(GetParam());
    const FormShotList shots = AllFormShots();
    const SFormShot* shot = FindShot(shots, name);
    ASSERT_NE(shot, nullptr);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QString where = QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());
    PlaceMainWindow();
    // A window whose picture a shot takes is checked as the picture shows it: the shot may change
    // it again before it returns (a page's element is taken away again).
    QStringList cut;
    bool pictured = false;
    // Where the lists open says nothing more on the larger screen: they are swept on the smaller.
    std::optional<CListSweep> lists;
    if (screen->size() == QSize(1366, 768))
        lists.emplace();
    std::unique_ptr<QWidget> form = MakeWatched(*shot, *m_window, [&](QWidget& shown) {
        if (!shown.isVisible())
            return;
        pictured = true;
        cut << CutEverywhere(shown, *screen, where + QStringLiteral(" in the picture"), &shown == m_window.get());
        if (lists)
            lists->SweepEverywhere(shown, QStringLiteral("in the picture"));
    });
    ASSERT_NE(form, nullptr);
    if (IsPicture(*form)) {
        // A picture of a window's whole screen, or of pages: the main window as the shot left it.
        if (!pictured)
            cut << CutEverywhere(*m_window, *screen, where);
        if (!pictured && lists)
            lists->SweepEverywhere(*m_window, QStringLiteral("the main window"));
    } else {
        ShowOnScreen(*form, *screen);
        cut << CutEverywhere(*form, *screen, where + QStringLiteral(" as shown"));
        if (form->isWindow() && !form->isMaximized() && form->minimumSize() != form->maximumSize()) {
            FitFrame(*form, screen->availableGeometry());
            cut << CutEverywhere(*form, *screen, where + QStringLiteral(" filling the screen"));
        }
        if (lists)
            lists->SweepEverywhere(*form, QStringLiteral("as shown"));
    }
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
    if (lists) {
        EXPECT_TRUE(lists->Faults.isEmpty()) << qPrintable(lists->Faults.join(QLatin1Char('\n')));
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, WholeForms, ::testing::ValuesIn(ShotNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return ShotTestName(info.param); });

// The reading goes behind every tab: a label held too narrow on a tab the form does not show, in a
// tab widget on a page of another, is found, and the tabs shown come back.
TEST(WholeFormsReading, ReadsThePagesOfEveryTab)
{
    EnsureTestApplication();
    QWidget form;
    auto* outer = new QTabWidget(&form);
    outer->addTab(new QLabel(QStringLiteral("风管/风机和围护结构")), QStringLiteral("风管"));
    auto* inner = new QTabWidget;
    inner->addTab(new QWidget, QStringLiteral("夏季"));
    auto* page = new QWidget;
    auto* narrow = new QLabel(QStringLiteral("冬季相对湿度(%):"), page);
    narrow->setGeometry(0, 0, 20, narrow->sizeHint().height());
    inner->addTab(page, QStringLiteral("新风处理状态点"));
    outer->addTab(inner, QStringLiteral("新风"));
    outer->setGeometry(0, 0, 400, 200);
    form.resize(400, 200);
    form.show();
    Settle(&form);
    const QStringList cut = CutEverywhere(form, *QGuiApplication::primaryScreen(), QStringLiteral("small form"), false);
    EXPECT_EQ(cut.size(), 1) << qPrintable(cut.join(QLatin1Char('\n')));
    EXPECT_TRUE(cut.value(0).contains(QStringLiteral("on the tab 新风 on the tab 新风处理状态点"))) << cut.value(0).toStdString();
    EXPECT_TRUE(cut.value(0).contains(QStringLiteral("冬季相对湿度"))) << cut.value(0).toStdString();
    EXPECT_EQ(outer->currentIndex(), 0);
    EXPECT_EQ(inner->currentIndex(), 0);
}
