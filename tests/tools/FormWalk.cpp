/*
 * Helpers that bring a form's hidden parts before a checker and fit windows to a screen. They lean
 * on Settle: after a tab change, a move or a show, pending events must run before geometry is
 * read. VisitBehindTabs gathers tab controls through TabsOf, chooses the tabs not shown, hands
 * each page to the caller's function and calls itself for the tabs inside. Frame and FitFrame
 * convert between a window's client area and its framed rectangle, and ShowOnScreen builds on
 * both.
 */
#include "tests/tools/FormWalk.h"

#include "app/TVoro_Main.h"
#include "bulk/TPageTabs.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cctype>

void Settle(QWidget* window)
{
    if (window && window->windowHandle()) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window->windowHandle())) << window->objectName().toStdString();
    }
    // Handling one round of events can post another, such as a layout request, so a single pass
    // may leave work behind. A null window, or one without a native handle yet, gets these passes
    // alone.
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

void ScrollIntoView(QWidget* widget)
{
    bool scrolled = false;
    // Goes from the innermost area outwards: scrolling an inner area changes where the widget lies
    // in the outer one, so its rectangle is worked out anew for each.
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget))
            continue;
        // The widget as a whole (ensureWidgetVisible would bring only an edit's cursor into view).
        const QRect rect(widget->mapTo(area->widget(), QPoint(0, 0)), widget->size());
        // The margins reach from the centre past both edges: a widget 100 wide at x 200 has its
        // centre at 249 and margin 51, so 198 to 300 is asked for.
        area->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2 + 1, rect.height() / 2 + 1);
        // ensureVisible also moves a bar that is not shown, which a user could not do, so that
        // move is undone. Bars of a hidden window count as not shown too.
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            if (!bar->isVisible())
                bar->setValue(bar->minimum());
        scrolled = true;
    }
    if (scrolled)
        QApplication::processEvents();
}

QString Describe(const QWidget* widget)
{
    QString name = widget->objectName();
    for (const QWidget* up = widget->parentWidget(); name.isEmpty() && up; up = up->parentWidget())
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
            name = QStringLiteral("in ") + up->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), name);
}

namespace {
// The tabs of a tab bar, or of the program's tabs that wrap into rows, one at a time.
struct STabs
{
    // The functions below capture the bare pointer, so they may be called only while this is not
    // null.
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
        // A bar on a page not in front fails isVisibleTo and is left out here; the recursion finds
        // it once its page is chosen.
        if (bar->window() != window || !bar->isVisibleTo(window) || read.contains(bar))
            continue;
        auto* owner = qobject_cast<QTabWidget*>(bar->parentWidget());
        tabs << STabs{bar,
                      [bar] { return bar->count(); },
                      [bar] { return bar->currentIndex(); },
                      [bar](int i) {
                          // A disabled or hidden tab is left unchosen; the caller learns of it
                          // because Current does not become i.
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
} // namespace

void VisitBehindTabs(QWidget& form, const QString& how, const std::function<void(QWidget& page, const QString& where)>& visit,
                     QSet<QWidget*>& read)
{
    for (const STabs& tabs : TabsOf(form, read)) {
        // Marked before any tab is chosen: where the page is unknown the recursion gets the same
        // form again, and would otherwise walk this control without end.
        read.insert(tabs.Control);
        const int shown = tabs.Current();
        for (int i = 0; tabs.Control && i < tabs.Count(); ++i) {
            if (i == shown)
                continue;
            tabs.Choose(i);
            if (tabs.Current() != i)
                continue;
            Settle();
            // The text grows with depth, since it is passed on as the next how: "small form"
            // becomes "small form on the tab 新风", then "small form on the tab 新风 on the tab
            // 新风处理状态点".
            const QString where = QStringLiteral("%1 on the tab %2").arg(how, tabs.Title(i).trimmed());
            QWidget* page = tabs.Page(i);
            visit(page ? *page : form, where);
            VisitBehindTabs(page ? *page : form, where, visit, read);
        }
        if (tabs.Control) {
            // Controls later in the list may lie on the page first shown, so it has to be back in
            // front before their turn.
            tabs.Choose(shown);
            Settle();
        }
    }
}

std::vector<std::string> ShotNames()
{
    std::vector<std::string> names;
    for (const SFormShot& shot : AllFormShots())
        names.push_back(shot.Name.toStdString());
    return names;
}

std::string ShotTestName(const std::string& shotName)
{
    std::string name = shotName;
    // GoogleTest takes only letters, digits and underscores: "a-b 1" becomes "a_b_1". Names
    // differing only in replaced characters come out equal, and GoogleTest refuses duplicates. The
    // cast is needed because isalnum is undefined for negative values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

const SFormShot* FindShot(const FormShotList& shots, const QString& name)
{
    const auto shot = std::find_if(shots.begin(), shots.end(), [&](const SFormShot& s) { return s.Name == name; });
    // Points into the caller's list, which must outlive the result.
    return shot == shots.end() ? nullptr : &*shot;
}

std::unique_ptr<QWidget> MakeWatched(const SFormShot& shot, TVoro_Main& window, const std::function<void(QWidget& shown)>& watcher)
{
    SetShotWatcher(watcher);
    // The watcher refers to the caller's locals: it goes with them, however the shot ends.
    struct SUnwatch
    {
        // Runs after Make has returned or thrown. It leaves no watcher at all, not one that was
        // set before.
        ~SUnwatch() { SetShotWatcher({}); }
    } unwatch;
    return shot.Make(window);
}

bool IsPicture(const QWidget& form)
{
    const auto* label = qobject_cast<const QLabel*>(&form);
    return label && !label->pixmap().isNull();
}

namespace {
// The window manager's frame around the window, read from the window system each time: a
// widget's own record of it is renewed only when the widget moves or is resized.
QMargins FrameMargins(const QWidget& window)
{
    // Without a native window there are no margins yet, so Frame then equals the bare geometry.
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}
} // namespace

QRect Frame(const QWidget& window)
{
    return window.isMaximized() ? window.geometry() : window.geometry() + FrameMargins(window);
}

void FitFrame(QWidget& window, const QRect& rect)
{
    // setGeometry takes the area inside the frame: with margins of 30 on top and 2 elsewhere, a
    // 1366x768 rectangle at 0,0 becomes 1362x736 at 2,30. The window must be shown already, or the
    // margins are not known.
    const QRect wanted = rect - FrameMargins(window);
    window.setGeometry(wanted);
    Settle(&window);
    // The window manager places the window in its own time, and may keep it elsewhere: what the
    // user then sees is checked as it is.
    const QRect granted(wanted.topLeft(), wanted.size().expandedTo(window.minimumSize()));
    // The size compared is raised to the window's least, so a form that cannot shrink as asked
    // does not use up the two seconds. Running out of time is no failure.
    static_cast<void>(QTest::qWaitFor([&] { return window.geometry() == granted; }, 2000));
}

void ShowOnScreen(QWidget& form, const QScreen& screen)
{
    // Shown first, since the frame measured below exists only then.
    form.show();
    Settle(&form);
    const QRect desk = screen.availableGeometry();
    if (form.isWindow() && !form.isMaximized() && !desk.contains(Frame(form))) {
        const QSize size = Frame(form).size().boundedTo(desk.size());
        QRect onScreen(Frame(form).topLeft(), size);
        // QRect's right is left + width - 1, hence the + 1: on a desk from 0 to 1365 a frame 600
        // wide at 1000 moves to 766. The size was bounded by the desk above, which keeps clamp's
        // lower limit from exceeding its upper one.
        onScreen.moveLeft(std::clamp(onScreen.left(), desk.left(), desk.right() + 1 - size.width()));
        onScreen.moveTop(std::clamp(onScreen.top(), desk.top(), desk.bottom() + 1 - size.height()));
        FitFrame(form, onScreen);
    }
}

void FormShotFixture::PlaceMainWindow()
{
    m_window->showMaximized();
    Settle(m_window.get());
    // A miss is recorded and the test goes on with the window as it is.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->isMaximized(); }, 2000));
    Settle(m_window.get());
}
