// Every form of the screenshot list (tools/shots/) shown on a screen of 1366 x 768 and on one of
// 1600 x 1000, as the program shows it there and, when the form can be resized, filling the
// screen: every visible button lies wholly inside its window and the screen, and every value box
// can be scrolled into view whole. A shot that is a picture of the main window stands for the main
// window as the shot left it, which is checked in its place.
#include "app/TVoro_Main.h"
#include "tests/app/DemoWindowFixture.h"
#include "tools/shots/CFormShots.h"
#include "widgets/TBMPButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>
#include <cctype>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
const QSize kScreens[] = {{1366, 768}, {1600, 1000}};

// The offscreen platform with the two screens side by side, made before the program's objects.
void EnsureApplicationWithScreens()
{
    if (QCoreApplication::instance())
        return;
    QJsonArray screens;
    int left = 0;
    for (const QSize& size : kScreens) {
        screens.append(QJsonObject{{"name", QStringLiteral("%1x%2").arg(size.width()).arg(size.height())},
                                   {"x", left},
                                   {"y", 0},
                                   {"width", size.width()},
                                   {"height", size.height()},
                                   {"logicalDpi", 96}});
        left += size.width();
    }
    static const QString config = QDir::temp().filePath(QStringLiteral("whole-forms-%1.json").arg(::getpid()));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson());
    file.close();
    static std::string platform = "offscreen:configfile=" + config.toStdString();
    static char name[] = "test_whole_forms";
    static char option[] = "-platform";
    static int argc = 3;
    static char* argv[] = {name, option, platform.data(), nullptr};
    new QApplication(argc, argv);
    QFile::remove(config);
}

QScreen* ScreenOfSize(const QSize& size)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().size() == size)
            return screen;
    return nullptr;
}

// Lets the layouts and moves that showing or resizing posted take effect.
void Settle()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Gives the window, frame and all, the rectangle.
void FitFrame(QWidget& window, const QRect& rect)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    window.setGeometry(rect.adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                                     inner.right() - frame.right(), inner.bottom() - frame.bottom()));
    Settle();
}

bool IsPicture(const QWidget& form)
{
    const auto* label = qobject_cast<const QLabel*>(&form);
    return label && !label->pixmap().isNull();
}

bool IsButton(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const TBMPButton*>(widget);
}

bool IsValueBox(const QWidget* widget)
{
    if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    // The edit inside a combo or spin box is that box's.
    return qobject_cast<const QLineEdit*>(widget) && !qobject_cast<const QComboBox*>(widget->parentWidget()) &&
           !qobject_cast<const QAbstractSpinBox*>(widget->parentWidget());
}

// Parts of other controls rather than controls of the form: the scroll buttons of a tab bar, the
// extension button of a tool bar, what an item view holds on its rows.
bool IsPartOfAControl(const QWidget* widget, const QWidget* window)
{
    if (widget->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QTabBar*>(up) || qobject_cast<const QAbstractItemView*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up))
            return true;
    return false;
}

// Scrolls every scroll area around the widget to show it, as far as the scroll bars a user sees
// allow: one that is not shown stays at its start.
void ScrollIntoView(QWidget* widget)
{
    // Pending layouts first, so that the scrolling goes by the places the user sees.
    QApplication::processEvents();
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
    }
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
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* button = qobject_cast<const TBMPButton*>(widget))
        text = button->Caption();
    else if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        text = box->text();
    else if (const auto* box = qobject_cast<const QComboBox*>(widget))
        text = box->currentText();
    QString name = widget->objectName();
    for (const QWidget* up = widget->parentWidget(); name.isEmpty() && up; up = up->parentWidget())
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
            name = QStringLiteral("in ") + up->objectName();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(widget->metaObject()->className()), name, text);
}

// Whether the button is narrower or lower than its caption needs: the text of a push button or of
// the program's button, the box and text of a check box or radio button. Tool buttons show
// pictures and are left out.
bool CaptionCut(const QWidget* widget)
{
    const QFontMetrics metrics(widget->font());
    QString caption;
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        caption = button->text();
    else if (const auto* button = qobject_cast<const TBMPButton*>(widget))
        caption = button->Caption();
    else if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return widget->width() < widget->minimumSizeHint().width() || widget->height() < metrics.height();
    if (caption.isEmpty())
        return false;
    caption.remove(QLatin1Char('&'));
    return widget->width() < metrics.horizontalAdvance(caption) + 4 || widget->height() < metrics.height();
}

// Every button and value box of the form that a user cannot see whole, with where and why. The
// window lies on the screen under test, or (when it places itself on the first screen) on that
// one, and it is no larger than the screen under test.
QStringList CutControls(QWidget& form, const QScreen& tested, const QString& how)
{
    QStringList cut;
    QWidget* window = form.window();
    // A window manager keeps the frame of a maximised window on the screen.
    const QRect frame = window->isMaximized() ? window->geometry() : window->frameGeometry();
    const QScreen* on = QGuiApplication::screenAt(frame.center());
    const QRect desk = on ? on->availableGeometry() : tested.availableGeometry();
    if (!desk.contains(frame) || frame.width() > tested.availableGeometry().width() ||
        frame.height() > tested.availableGeometry().height())
        cut << QStringLiteral("%1: the window %2,%3 %4x%5 leaves the screen")
                   .arg(how)
                   .arg(frame.x() - desk.x())
                   .arg(frame.y() - desk.y())
                   .arg(frame.width())
                   .arg(frame.height());
    // Scrolling lets the event loop run, which may delete widgets of the list.
    QList<QPointer<QWidget>> widgets;
    for (QWidget* widget : form.findChildren<QWidget*>())
        widgets << widget;
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget || widget->window() != window || !widget->isVisibleTo(window) || IsPartOfAControl(widget, window))
            continue;
        const bool button = IsButton(widget);
        if (!button && !IsValueBox(widget))
            continue;
        ScrollIntoView(widget);
        const QRect whole(widget->mapTo(window, QPoint(0, 0)), widget->size());
        QString why;
        if (InSight(widget, window) != whole)
            why = QStringLiteral("cut by its window or a frame around it");
        else if (!desk.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())))
            why = QStringLiteral("off the screen");
        else if (button && CaptionCut(widget))
            why = QStringLiteral("smaller than its caption");
        if (!why.isEmpty())
            cut << QStringLiteral("%1: %2 %3").arg(how, Describe(widget), why);
    }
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
    void SetUp() override
    {
        EnsureApplicationWithScreens();
        DemoWindowFixture::SetUp();
    }
    // The main window filling the screen, as a user keeps it.
    void PlaceMainWindow(QScreen* screen)
    {
        m_window->setScreen(screen);
        FitFrame(*m_window, screen->availableGeometry());
    }
};
} // namespace

TEST_P(WholeForms, EveryButtonAndValueBoxShowsWhole)
{
    const QString name = QString::fromStdString(GetParam());
    const FormShotList shots = AllFormShots();
    const auto shot = std::find_if(shots.begin(), shots.end(), [&](const SFormShot& s) { return s.Name == name; });
    ASSERT_NE(shot, shots.end());
    QStringList cut;
    for (const QSize& size : kScreens) {
        QScreen* screen = ScreenOfSize(size);
        ASSERT_NE(screen, nullptr) << "no screen of " << size.width() << "x" << size.height();
        const QString where = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        PlaceMainWindow(screen);
        std::unique_ptr<QWidget> form = shot->Make(*m_window);
        ASSERT_NE(form, nullptr);
        if (IsPicture(*form)) {
            cut << CutControls(*m_window, *screen, where);
            continue;
        }
        form->show();
        Settle();
        if (form->isMaximized() && form->screen() != screen) {
            form->setScreen(screen);
            form->setGeometry(screen->availableGeometry());
            form->showMaximized();
            Settle();
        }
        // A window larger than the screen it is on, or than the screen under test, is put in the
        // corner of the latter and made to fit, as far as it lets itself be, as a window manager
        // does; a window that could fit stays where the program put it.
        const QRect desk = screen->availableGeometry();
        const QScreen* on = QGuiApplication::screenAt(form->frameGeometry().center());
        const QSize room = on ? on->availableGeometry().size().boundedTo(desk.size()) : desk.size();
        if (form->isWindow() && !form->isMaximized() &&
            (form->frameGeometry().width() > room.width() || form->frameGeometry().height() > room.height()))
            FitFrame(*form, QRect(desk.topLeft(), form->frameGeometry().size().boundedTo(desk.size())));
        cut << CutControls(*form, *screen, where + QStringLiteral(" as shown"));
        if (form->isWindow() && !form->isMaximized() && form->minimumSize() != form->maximumSize()) {
            FitFrame(*form, screen->availableGeometry());
            cut << CutControls(*form, *screen, where + QStringLiteral(" filling the screen"));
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
