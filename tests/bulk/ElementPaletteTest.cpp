// The element palette (TElement_Form): which buttons the design type allows, where it shows, that
// it closes when the user goes elsewhere, and that a button runs the batch add of its type.
#include "tests/bulk/BulkFixture.h"

#include "bulk/TBatch_AddForm.h"
#include "bulk/TElement_Form.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace {
class ElementPalette : public BulkFixture
{
protected:
    // Finds a button by its object name; the result is null if the palette has no such button.
    QToolButton* Button(TElement_Form& palette, const char* name)
    {
        return palette.findChild<QToolButton*>(QString::fromLatin1(name));
    }
};
} // namespace

TEST_F(ElementPalette, ButtonsOfTypesTheDesignTypeDoesNotUseAreDisabled)
{
    // Set before FormShow, which is where the buttons are enabled or disabled.
    m_host.HiddenTypes = {18, 26};
    TElement_Form palette;
    palette.FormShow();
    for (int i = 0; i < TElement_Form::ButtonCount; ++i) {
        QToolButton* button = palette.SpeedButton(i);
        SCOPED_TRACE(button->text().toStdString());
        const int tag = TElement_Form::TagOf(button);
        EXPECT_EQ(button->isEnabled(), tag != 18 && tag != 26);
    }
    // The loop would also pass if no button carried tag 18 or 26, so two buttons known to be
    // affected are checked by name.
    EXPECT_EQ(Button(palette, "SpeedButton10")->text(), QStringLiteral("天窗"));
    EXPECT_FALSE(Button(palette, "SpeedButton10")->isEnabled());
    EXPECT_EQ(Button(palette, "SpeedButton25")->text(), QStringLiteral("水面蒸发"));
    EXPECT_FALSE(Button(palette, "SpeedButton25")->isEnabled());

    // Shown again after the design type changed, it follows the new one.
    m_host.HiddenTypes.clear();
    palette.FormShow();
    EXPECT_TRUE(Button(palette, "SpeedButton10")->isEnabled());
}

TEST_F(ElementPalette, CentredOnTheCursorButNeverOffTheLeftEdge)
{
    // Half of 335 in whole numbers is 167: 500 - 167 = 333, 100 - 167 = -67 is raised to 0, and
    // 167 - 167 gives exactly 0.
    EXPECT_EQ(TElement_Form::LeftFor(500, 335), 333);
    EXPECT_EQ(TElement_Form::LeftFor(100, 335), 0);
    EXPECT_EQ(TElement_Form::LeftFor(167, 335), 0);

    TElement_Form palette;
    palette.ShowAt(120, 600);
    EXPECT_TRUE(palette.isVisible());
    // The first argument is the top and the second the cursor's x: 600 - 167 = 433.
    EXPECT_EQ(palette.pos(), QPoint(433, 120));
    palette.close();
}

TEST_F(ElementPalette, ClosesWhenTheUserGoesElsewhere)
{
    TElement_Form palette;
    palette.ShowAt(0, 400);
    ASSERT_TRUE(palette.isVisible());
    palette.FormDeactivate();
    EXPECT_FALSE(palette.isVisible());

    // A click outside the palette.
    palette.ShowAt(0, 400);
    ASSERT_TRUE(palette.isVisible());
    // Negative on both axes, so the point lies outside the palette although the event is delivered
    // to the palette itself.
    const QPoint outside(-20, -20);
    QMouseEvent press(QEvent::MouseButtonPress, outside, palette.mapToGlobal(outside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&palette, &press);
    EXPECT_FALSE(palette.isVisible());

    // Shown again on the next use.
    palette.ShowAt(0, 400);
    EXPECT_TRUE(palette.isVisible());
    palette.close();
}

TEST_F(ElementPalette, AButtonClosesThePaletteAndAddsItsType)
{
    TElement_Form palette;
    QStringList calls;
    // Returning true lets the add go ahead.
    palette.BeforeAdd = [&] {
        calls << QStringLiteral("before");
        return true;
    };
    palette.AfterAdd = [&](bool added) { calls << QStringLiteral("after %1").arg(added); };
    palette.ShowAt(0, 400);

    QString title;
    // Starts as true so that the check below fails if the timer's code never gets as far as
    // reading it.
    bool paletteOpen = true;
    // Queued before the click, because the click does not return while the modal form is open; the
    // timer fires inside that form's event loop.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TBatch_AddForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        title = form->windowTitle();
        paletteOpen = palette.isVisible();
        // Ends the modal form so that the click can return; nothing was added, hence the 0 passed
        // to AfterAdd.
        form->BMPButton1Click();
    });
    Button(palette, "SpeedButton10")->click();
    EXPECT_EQ(title, QStringLiteral("添加天窗"));
    EXPECT_FALSE(paletteOpen);
    EXPECT_EQ(calls, QStringList({"before", "after 0"}));
}
