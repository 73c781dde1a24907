// The wheel over a list or a spin box changes it only once the user chose the control: a click, Tab
// or Return from the box before. A dialog that gives its first control the focus on opening, or a
// program that moves the focus, chooses nothing for the user.
#include "platform/ui/CWheelGuard.h"
#include "tests/app/MainWindowUser.h"
#include "tests/app/TestApplication.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct SDialog
{
    QDialog dialog;
    QComboBox* list = nullptr;
    TControlEdit* box = nullptr;
    QSpinBox* spin = nullptr;

    SDialog()
    {
        list = new QComboBox(&dialog);
        list->addItems({QStringLiteral("全热"), QStringLiteral("显热"), QStringLiteral("潜热")});
        box = new TControlEdit(&dialog);
        spin = new QSpinBox(&dialog);
        spin->setRange(0, 10);
        spin->setValue(5);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(list);
        layout->addWidget(box);
        layout->addWidget(spin);
    }
    void Open()
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

// Two notches over the control; whether its value moved.
bool TurnsUnderTheWheel(QWidget* control)
{
    const auto value = [control] {
        if (auto* list = qobject_cast<QComboBox*>(control))
            return list->currentIndex();
        return static_cast<QSpinBox*>(control)->value();
    };
    const int before = value();
    MainWindowUser::WheelNotch(control, control->rect().center(), true);
    MainWindowUser::WheelNotch(control, control->rect().center(), true);
    return value() != before;
}
} // namespace

TEST(WheelGuard, OnlyAControlTheUserChoseTakesTheWheel)
{
    EnsureTestApplication();
    CWheelGuard::Install();
    const struct
    {
        const char* how;
        std::function<QWidget*(SDialog&)> focus; // gives the focus, answers the control under the wheel
        bool turns;
    } cases[] = {
        {"the dialog's first control as it opens",
         [](SDialog& d) {
             // However the platform activates a window, opening focuses its first control.
             if (!d.list->hasFocus())
                 d.list->setFocus(Qt::ActiveWindowFocusReason);
             return d.list;
         },
         false},
        {"the focus moved there by the program",
         [](SDialog& d) {
             d.spin->setFocus();
             return d.spin;
         },
         false},
        {"clicked",
         [](SDialog& d) {
             QTest::mouseClick(d.spin, Qt::LeftButton, Qt::NoModifier, QPoint(8, d.spin->height() / 2));
             return d.spin;
         },
         true},
        {"tabbed into",
         [](SDialog& d) {
             QTest::mouseClick(d.box, Qt::LeftButton);
             QTest::keyClick(d.box, Qt::Key_Tab);
             return d.spin;
         },
         true},
        {"reached with Return from the box before",
         [](SDialog& d) {
             QTest::mouseClick(d.box, Qt::LeftButton);
             QTest::keyClick(d.box, Qt::Key_Return);
             return d.spin;
         },
         true},
        {"clicked, then left to another window and back",
         [](SDialog& d) {
             QTest::mouseClick(d.spin, Qt::LeftButton, Qt::NoModifier, QPoint(8, d.spin->height() / 2));
             QDialog other;
             other.show();
             other.activateWindow();
             static_cast<void>(QTest::qWaitForWindowActive(&other));
             other.close();
             d.dialog.activateWindow();
             static_cast<void>(QTest::qWaitForWindowActive(&d.dialog));
             d.spin->setFocus(Qt::ActiveWindowFocusReason);
             return d.spin;
         },
         true},
    };
    for (const auto& c : cases) {
        SDialog d;
        ASSERT_NO_FATAL_FAILURE(d.Open());
        QWidget* control = c.focus(d);
        ASSERT_TRUE(control->hasFocus()) << c.how;
        EXPECT_EQ(TurnsUnderTheWheel(control), c.turns) << c.how;
    }
}
