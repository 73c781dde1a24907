// A double-click on an item of a pop-up picks the item and nothing under the pop-up, whether the
// pop-up closes on the press (the library chooser), on the release (a drop-down list) or is a tool
// window of the program's own that acts as one (the room picker). Clicks that are not the rest of
// that double-click still reach what lies under: one after the double-click interval, one farther
// than the double-click distance, one after the pop-up closed on a key. Every click goes through
// the window system's entry to the window under the pointer, as a hand's does.
#include "platform/ui/CDoubleClickRest.h"
#include "tests/app/TestApplication.h"
#include "tests/support/HandClicks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A pop-up that chooses, once, on a press or a release in it and closes; a key closes it unchosen.
class CChooser : public QWidget
{
public:
    CChooser(Qt::WindowFlags flags, QEvent::Type choosesOn) : QWidget(nullptr, flags), m_choosesOn(choosesOn) {}
    int Chosen = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { Choose(QEvent::MouseButtonPress); }
    void mouseReleaseEvent(QMouseEvent*) override { Choose(QEvent::MouseButtonRelease); }
    void keyPressEvent(QKeyEvent*) override { hide(); }

private:
    void Choose(QEvent::Type type)
    {
        if (type != m_choosesOn || !isVisible())
            return;
        hide();
        ++Chosen;
    }
    QEvent::Type m_choosesOn;
};

// A form: a drop-down list above an option that lies under every pop-up.
struct SForm
{
    QWidget form;
    QComboBox* list = nullptr;
    QPushButton* option = nullptr;
    int picks = 0;

    SForm()
    {
        form.setGeometry(200, 200, 320, 260);
        list = new QComboBox(&form);
        list->setGeometry(0, 0, 320, 24);
        list->addItems({QStringLiteral("办公室"), QStringLiteral("会议室"), QStringLiteral("百货商场"),
                        QStringLiteral("餐厅"), QStringLiteral("大堂")});
        QObject::connect(list, &QComboBox::activated, &form, [this] { ++picks; });
        // A toggle that a click anywhere on it turns (a check box takes clicks on its text only).
        option = new QPushButton(QStringLiteral("空调供热房间"), &form);
        option->setCheckable(true);
        option->setGeometry(0, 24, 320, 236);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
};

// A pop-up open over the form: the screen point of the item to pick, and whether it was picked once.
struct SOpened
{
    QWidget* popup = nullptr;
    QPoint at;
    std::function<bool()> pickedOnce;
    std::unique_ptr<QWidget> own;
};

SOpened OpenList(SForm& f)
{
    SOpened opened;
    ClickAt(f.list->mapToGlobal(f.list->rect().center()), NextClickTime());
    opened.popup = QApplication::activePopupWidget();
    if (!opened.popup)
        return opened;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(opened.popup));
    auto* view = opened.popup->findChild<QAbstractItemView*>();
    opened.at = view->viewport()->mapToGlobal(view->visualRect(view->model()->index(3, 0)).center());
    // The hand moves onto the item: the list takes a release once the pointer has left the box.
    MoveTo(opened.at);
    opened.pickedOnce = [&f] { return f.list->currentIndex() == 3 && f.picks == 1; };
    return opened;
}

std::function<SOpened(SForm&)> OpenChooser(Qt::WindowFlags flags, QEvent::Type choosesOn, bool treated)
{
    return [=](SForm& f) {
        SOpened opened;
        auto* chooser = new CChooser(flags, choosesOn);
        opened.own.reset(chooser);
        if (treated)
            CDoubleClickRest::TreatAsPopup(chooser);
        chooser->setGeometry(f.form.x() + 40, f.form.y() + 60, 200, 120);
        chooser->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser));
        opened.popup = chooser;
        opened.at = chooser->geometry().center();
        opened.pickedOnce = [chooser] { return chooser->Chosen == 1; };
        return opened;
    };
}

const struct
{
    const char* what;
    std::function<SOpened(SForm&)> open;
    bool choosesOnPress;
} kKinds[] = {
    {"a drop-down list, which chooses on the release", OpenList, false},
    {"a chooser that chooses on the press", OpenChooser(Qt::Popup, QEvent::MouseButtonPress, false), true},
    {"a tool window of the program's own", OpenChooser(Qt::Tool | Qt::FramelessWindowHint, QEvent::MouseButtonRelease, true), false},
};
} // namespace

TEST(DoubleClickRest, ADoubleClickPicksTheItemAndLeavesWhatLiesUnder)
{
    EnsureTestApplication();
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        SForm f;
        SOpened opened = kind.open(f);
        ASSERT_NE(opened.popup, nullptr);
        ASSERT_EQ(f.form.childAt(f.form.mapFromGlobal(opened.at)), f.option) << "the item lies over the option";

        const int first = NextClickTime();
        ClickAt(opened.at, first);
        ASSERT_FALSE(opened.popup->isVisible());
        ClickAt(opened.at, first + 80);
        QApplication::processEvents();

        EXPECT_TRUE(opened.pickedOnce());
        EXPECT_FALSE(f.option->isChecked());
        EXPECT_FALSE(f.option->hasFocus());
        // The next click is a click again.
        ClickAt(opened.at, NextClickTime());
        EXPECT_TRUE(f.option->isChecked());
    }
}

TEST(DoubleClickRest, OtherClicksAfterAPopupClosedReachWhatLiesUnder)
{
    EnsureTestApplication();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const struct
    {
        const char* what;
        int after; // ms after the first press
        int moved; // pixels to the right of it
        bool byKey; // the pop-up closes on a key between the press and its release, unchosen
    } cases[] = {
        {"a click once the double-click interval has passed", interval + 20, 0, false},
        {"a quick click farther than the double-click distance", 80, distance + 4, false},
        {"a quick click after the pop-up closed on a key", 80, 0, true},
    };
    for (const auto& kind : kKinds) {
        for (const auto& c : cases) {
            if (c.byKey && kind.choosesOnPress)
                continue;
            SCOPED_TRACE(std::string(kind.what) + ", " + c.what);
            SForm f;
            SOpened opened = kind.open(f);
            ASSERT_NE(opened.popup, nullptr);
            const int first = NextClickTime();
            SendAt(opened.at, QEvent::MouseButtonPress, first);
            if (c.byKey) {
                QWidget* keys = opened.popup->focusWidget();
                QTest::keyClick(keys ? keys : opened.popup, Qt::Key_Escape);
            }
            SendAt(opened.at, QEvent::MouseButtonRelease, first);
            ASSERT_FALSE(opened.popup->isVisible());
            EXPECT_EQ(opened.pickedOnce(), !c.byKey);
            ClickAt(opened.at + QPoint(c.moved, 0), first + c.after);
            QApplication::processEvents();
            EXPECT_TRUE(f.option->isChecked());
        }
    }
}

namespace {
// Opens the pop-up laid over the pointer when the widget gets the event of the type, which it eats.
class COpener : public QObject
{
public:
    COpener(QWidget& popup, QEvent::Type opensOn) : m_popup(popup), m_opensOn(opensOn) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != m_opensOn)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        m_popup.setGeometry(at.x() - 100, at.y() - 60, 200, 120);
        m_popup.show();
        return true;
    }

private:
    QWidget& m_popup;
    QEvent::Type m_opensOn;
};
} // namespace

// The first click of a double-click opens a pop-up laid over the pointer, on its release as the
// library chooser opens or on its press as a list laid over its box would: the rest of that
// double-click picks nothing in it, whatever entry the pop-up put under the pointer, and the pop-up
// stays open for a click of the user's own.
TEST(DoubleClickRest, APopupTheFirstClickOpenedTakesNoneOfTheRest)
{
    EnsureTestApplication();
    const struct
    {
        const char* what;
        QEvent::Type opensOn;
        QEvent::Type choosesOn;
    } cases[] = {
        {"opened on the release, choosing on the press", QEvent::MouseButtonRelease, QEvent::MouseButtonPress},
        {"opened on the release, choosing on the release", QEvent::MouseButtonRelease, QEvent::MouseButtonRelease},
        {"opened on the press, choosing on the press", QEvent::MouseButtonPress, QEvent::MouseButtonPress},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SForm f;
        CChooser chooser(Qt::Popup, c.choosesOn);
        COpener opener(chooser, c.opensOn);
        f.option->installEventFilter(&opener);
        const QPoint at = f.option->mapToGlobal(f.option->rect().center());

        const int first = NextClickTime();
        ClickAt(at, first);
        ASSERT_TRUE(chooser.isVisible());
        f.option->removeEventFilter(&opener);
        ClickAt(at, first + 80);
        QApplication::processEvents();
        EXPECT_EQ(chooser.Chosen, 0);
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_FALSE(f.option->isChecked());

        ClickAt(at, NextClickTime());
        EXPECT_EQ(chooser.Chosen, 1);
    }
}
