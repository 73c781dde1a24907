#pragma once
// Walking the forms of the screenshot list (tools/shots/) on a screen of the test's own under a
// window manager: the forms by name, their pages behind tabs, their widgets brought into sight.
#include "tests/app/DemoWindowFixture.h"
#include "tools/shots/CFormShots.h"

#include <QRect>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QScreen;
class QWidget;
class TVoro_Main;

// Lets the layouts that showing or resizing posted take effect, and the window manager answer:
// it frames and places a window before it shows it, so a window in sight has its frame and place.
void Settle(QWidget* window = nullptr);

// Scrolls every scroll area around the widget to show it, as far as the scroll bars a user sees
// allow: one that is not shown stays at its start.
void ScrollIntoView(QWidget* widget);

// The widget's class and name, or the name of the nearest named widget that holds it.
QString Describe(const QWidget* widget);

// Every page behind the form's tabs that the form does not show, each chosen in turn and visited
// with a text naming the way there (a page may hold tabs of its own: they are walked too); then the
// tab the form showed is chosen again. Tab controls in read are passed over; those walked are added.
void VisitBehindTabs(QWidget& form, const QString& how, const std::function<void(QWidget& page, const QString& where)>& visit,
                     QSet<QWidget*>& read);

// The names of the form shots, and a test name made of one.
std::vector<std::string> ShotNames();
std::string ShotTestName(const std::string& shotName);
// The shot of the name; null when there is none.
const SFormShot* FindShot(const FormShotList& shots, const QString& name);

// Makes the shot's form on the main window. The watcher sees each window the shot takes a picture
// of, as it stands for the picture (the shot may change it again before it returns).
std::unique_ptr<QWidget> MakeWatched(const SFormShot& shot, TVoro_Main& window, const std::function<void(QWidget& shown)>& watcher);
// Whether the form a shot made is a picture of a window (the main window with a page, pages).
bool IsPicture(const QWidget& form);

// The window as a user sees it: with its frame, except when maximised, where a window manager
// keeps the frame on the screen.
QRect Frame(const QWidget& window);
// Gives the window, frame and all, the rectangle, as far as its least size allows.
void FitFrame(QWidget& window, const QRect& rect);
// Shows the form a shot made. A window larger than the screen is put in its corner and made to fit,
// as far as it lets itself be, as a user would; one partly off the screen where it would fit is
// moved onto it (where a window first appears is Qt's and the window manager's choice, and a shot
// may resize a window before it appears); a window in sight stays where it is.
void ShowOnScreen(QWidget& form, const QScreen& screen);

// The demonstration open in the main window, which fills the screen as the program shows it.
class FormShotFixture : public DemoWindowFixture
{
protected:
    // The batch storey-and-room dialog is one of the forms on show.
    FormShotFixture() { CancelBatchDialogs = false; }
    void PlaceMainWindow();
};
