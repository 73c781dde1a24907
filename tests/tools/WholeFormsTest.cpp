// Every form of the screenshot list (tools/shots/) shown as the program shows it on a user's
// screen and, when the form can be resized, filling that screen: every visible widget that shows a
// text of its own (button, value box, label, tab bar) lies wholly inside its window and the screen,
// and every text it, a group, an item view or a text view shows reads whole (tests/tools/CutTexts.h).
// The screen is a virtual one of the test's own under a window manager
// (tests/tools/WithWindowManager.sh), 1366 x 768 or 1600 x 1000 as the test was registered. A shot
// that is a picture of the main window stands for the main window as the shot left it, which is
// checked in its place.
#include "app/TVoro_Main.h"
#include "bulk/TPageTabs.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/TestApplication.h"
#include "tests/tools/CutTexts.h"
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
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <cctype>
#include <string>
#include <vector>

namespace {
// Lets the layouts that showing or resizing posted take effect, and the window manager answer:
// it frames and places a window before it shows it, so a window in sight has its frame and place.
void Settle(QWidget* window = nullptr)
{
    if (window && window->windowHandle()) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window->windowHandle())) << window->objectName().toStdString();
    }
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// The window manager's frame around the window, read from the window system each time: a
// widget's own record of it is renewed only when the widget moves or is resized.
QMargins FrameMargins(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

// The window as a user sees it: with its frame, except when maximised, where a window manager
// keeps the frame on the screen.
QRect Frame(const QWidget& window)
{
    return window.isMaximized() ? window.geometry() : window.geometry() + FrameMargins(window);
}

// Gives the window, frame and all, the rectangle, as far as its least size allows.
void FitFrame(QWidget& window, const QRect& rect)
{
    const QRect wanted = rect - FrameMargins(window);
    window.setGeometry(wanted);
    Settle(&window);
    // The window manager places the window in its own time, and may keep it elsewhere: what the
    // user then sees is checked as it is.
    const QRect granted(wanted.topLeft(), wanted.size().expandedTo(window.minimumSize()));
    static_cast<void>(QTest::qWaitFor([&] { return window.geometry() == granted; }, 2000));
}

bool IsPicture(const QWidget& form)
{
    const auto* label = qobject_cast<const QLabel*>(&form);
    return label && !label->pixmap().isNull();
}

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

// Scrolls every scroll area around the widget to show it, as far as the scroll bars a user sees
// allow: one that is not shown stays at its start.
void ScrollIntoView(QWidget* widget)
{
    bool scrolled = false;
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget))
            continue;
        // The widget as a whole (ensureWidgetVisible would bring only an edit's cursor into view).
        const QRect rect(widget->mapTo(area->widget(), QPoint(0, 0)), widget->size());
        area->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2 + 1, rect.height() / 2 + 1);
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            if (!bar->isVisible())
                bar->setValue(bar->minimum());
        scrolled = true;
    }
    if (scrolled)
        QApplication::processEvents();
}

// What of the widget its parents and its window leave in sight, in the window's coordinates.
QRect InSight(const QWidget* widget, const QWidget* window)
{
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        shown &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return shown & window->rect();
}

QString Describe(const QWidget* widget)
{
    QString name = widget->objectName();
    for (const QWidget* up = widget->parentWidget(); name.isEmpty() && up; up = up->parentWidget())
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
            name = QStringLiteral("in ") + up->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), name);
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

// The tabs of a tab bar, or of the program's tabs that wrap into rows, one at a time.
struct STabs
{
    QPointer<QWidget> Control;
    std::function<int()> Count;
    std::function<int()> Current;
    std::function<void(int)> Choose;
    std::function<QString(int)> Title;
    std::function<QWidget*(int)> Page; // null where the page is not known: the whole form is read
};

QList<STabs> TabsOf(QWidget& form, const QSet<QWidget*>& read)
{
    QList<STabs> tabs;
    const QWidget* window = form.window();
    for (QTabBar* bar : form.findChildren<QTabBar*>()) {
        if (bar->window() != window || !bar->isVisibleTo(window) || read.contains(bar))
            continue;
        auto* owner = qobject_cast<QTabWidget*>(bar->parentWidget());
        tabs << STabs{bar,
                      [bar] { return bar->count(); },
                      [bar] { return bar->currentIndex(); },
                      [bar](int i) {
                          if (bar->isTabEnabled(i) && bar->isTabVisible(i))
                              bar->setCurrentIndex(i);
                      },
                      [bar](int i) { return bar->tabText(i); },
                      [owner](int i) { return owner ? owner->widget(i) : nullptr; }};
    }
    for (TPageTabs* pages : form.findChildren<TPageTabs*>())
        if (pages->window() == window && pages->isVisibleTo(window) && !read.contains(pages))
            tabs << STabs{pages,
                          [pages] { return pages->Count(); },
                          [pages] { return pages->CurrentIndex(); },
                          [pages](int i) { pages->SetCurrentIndex(i); },
                          [](int i) { return QString::number(i + 1); },
                          [pages](int i) { return pages->Page(i); }};
    return tabs;
}

// Every page behind the form's tabs that the form does not show, read as CutControls reads the
// form: each tab chosen in turn (a page may hold tabs of its own), then the tab the form showed
// chosen again.
QStringList CutBehindTabs(QWidget& form, const QScreen& screen, const QString& how, bool placed,
                          QSet<QWidget*>& read)
{
    QStringList cut;
    for (const STabs& tabs : TabsOf(form, read)) {
        read.insert(tabs.Control);
        const int shown = tabs.Current();
        for (int i = 0; tabs.Control && i < tabs.Count(); ++i) {
            if (i == shown)
                continue;
            tabs.Choose(i);
            if (tabs.Current() != i)
                continue;
            Settle();
            const QString where = QStringLiteral("%1 on the tab %2").arg(how, tabs.Title(i).trimmed());
            QWidget* page = tabs.Page(i);
            cut << CutControls(page ? *page : form, screen, where, placed);
            cut << CutBehindTabs(page ? *page : form, screen, where, placed, read);
        }
        if (tabs.Control) {
            tabs.Choose(shown);
            Settle();
        }
    }
    return cut;
}

// What the form shows and what its other tabs show.
QStringList CutEverywhere(QWidget& form, const QScreen& screen, const QString& how, bool placed = true)
{
    QSet<QWidget*> read;
    QStringList cut = CutControls(form, screen, how, placed);
    cut << CutBehindTabs(form, screen, how, placed, read);
    cut.removeDuplicates();
    return cut;
}

std::vector<std::string> ShotNames()
{
    std::vector<std::string> names;
    for (const SFormShot& shot : AllFormShots())
        names.push_back(shot.Name.toStdString());
    return names;
}

class WholeForms : public DemoWindowFixture, public ::testing::WithParamInterface<std::string>
{
protected:
    // The batch storey-and-room dialog is one of the forms on show here.
    WholeForms() { CancelBatchDialogs = false; }
    // The main window filling the screen, as the program shows it.
    void PlaceMainWindow()
    {
        m_window->showMaximized();
        Settle(m_window.get());
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->isMaximized(); }, 2000));
        Settle(m_window.get());
    }
};
} // namespace

TEST_P(WholeForms, EveryTextShowsWhole)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on a screen of its own under a window manager: tests/tools/WithWindowManager.sh";
    const QString name = QString::fromStdString(GetParam());
    const FormShotList shots = AllFormShots();
    const auto shot = std::find_if(shots.begin(), shots.end(), [&](const SFormShot& s) { return s.Name == name; });
    ASSERT_NE(shot, shots.end());
    QScreen* screen = QGuiApplication::primaryScreen();
    const QString where = QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());
    PlaceMainWindow();
    // A window whose picture a shot takes is checked as the picture shows it: the shot may change
    // it again before it returns (a page's element is taken away again).
    QStringList cut;
    bool pictured = false;
    SetShotWatcher([&](QWidget& shown) {
        if (!shown.isVisible())
            return;
        pictured = true;
        cut << CutEverywhere(shown, *screen, where + QStringLiteral(" in the picture"), &shown == m_window.get());
    });
    // The watcher refers to this test's locals: it goes with them, however the test ends.
    struct SUnwatch
    {
        ~SUnwatch() { SetShotWatcher({}); }
    } unwatch;
    std::unique_ptr<QWidget> form = shot->Make(*m_window);
    ASSERT_NE(form, nullptr);
    if (IsPicture(*form)) {
        // A picture of a window's whole screen, or of pages: the main window as the shot left it.
        if (!pictured)
            cut << CutEverywhere(*m_window, *screen, where);
    } else {
        form->show();
        Settle(form.get());
        // A window larger than the screen is put in its corner and made to fit, as far as it lets
        // itself be, as a user would; one partly off the screen where it would fit is moved onto
        // it (where a window first appears is Qt's and the window manager's choice, and a shot may
        // resize a window before it appears); a window in sight stays where it is.
        const QRect desk = screen->availableGeometry();
        if (form->isWindow() && !form->isMaximized() && !desk.contains(Frame(*form))) {
            const QSize size = Frame(*form).size().boundedTo(desk.size());
            QRect onScreen(Frame(*form).topLeft(), size);
            onScreen.moveLeft(std::clamp(onScreen.left(), desk.left(), desk.right() + 1 - size.width()));
            onScreen.moveTop(std::clamp(onScreen.top(), desk.top(), desk.bottom() + 1 - size.height()));
            FitFrame(*form, onScreen);
        }
        cut << CutEverywhere(*form, *screen, where + QStringLiteral(" as shown"));
        if (form->isWindow() && !form->isMaximized() && form->minimumSize() != form->maximumSize()) {
            FitFrame(*form, desk);
            cut << CutEverywhere(*form, *screen, where + QStringLiteral(" filling the screen"));
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Shots, WholeForms, ::testing::ValuesIn(ShotNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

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
