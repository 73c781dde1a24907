// The library editors and their layer editor open centred on the window they were opened from,
// title bar and all on the screen, on a screen of their own under a window manager (a window with
// no owner is placed by the window manager, at its own choice).
#include "tests/app/CNextModal.h"
#include "tests/app/DemoWindowFixture.h"

#include "app/TVoro_Main.h"
#include "library/forms/TLIB_BaseForm.h"
#include "library/forms/TMetrailTree.h"
#include "widgets/TBMPButton.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <string>

namespace {
// The window as the user sees it, with the frame the window manager gave it.
QRect Frame(const QWidget& window)
{
    return window.geometry() + (window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins());
}

// The dialog, once the window manager placed it, lies on the screen and is centred on its owner.
void ExpectCentredOn(QWidget& dialog, const QWidget& owner)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.windowHandle())) << dialog.objectName().toStdString();
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    const QRect desk = dialog.screen()->availableGeometry();
    const QRect frame = Frame(dialog);
    const auto text = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    EXPECT_TRUE(desk.contains(frame)) << dialog.objectName().toStdString() << " at " << text(frame) << " off " << text(desk);
    // Centred on the owner, as far as the screen lets it be.
    QRect centred(QPoint(), frame.size());
    centred.moveCenter(Frame(owner).center());
    centred.moveLeft(std::clamp(centred.left(), desk.left(), std::max(desk.left(), desk.right() + 1 - centred.width())));
    centred.moveTop(std::clamp(centred.top(), desk.top(), std::max(desk.top(), desk.bottom() + 1 - centred.height())));
    // The inner area is what is centred: the frames' title bars may put it their height off.
    const QPoint offset = frame.center() - centred.center();
    EXPECT_LE(offset.manhattanLength(), 30)
        << dialog.objectName().toStdString() << " at " << text(frame) << ", its owner at " << text(Frame(owner));
}

class EditorPlacement : public DemoWindowFixture
{
};
} // namespace

TEST_F(EditorPlacement, RoofEditorAndItsLayerEditorOpenCentredOnTheirOwner)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on a screen of its own under a window manager: tests/tools/WithWindowManager.sh";
    // The main window away from the screen's middle, where its middle and the screen's differ.
    m_window->showNormal();
    m_window->setGeometry(420, 150, 900, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window->windowHandle()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_window->geometry().topLeft() == QPoint(420, 150); }, 2000));
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));

    bool layersSeen = false;
    CNextModal roof([&](QWidget& editor) {
        ExpectCentredOn(editor, *m_window);
        auto& form = static_cast<TLIB_BaseForm&>(editor);
        // A record of the system library chosen with a click, then its layers.
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* category = form.MetrailTree1->RootItem(0)->child(0);
        ASSERT_NE(category, nullptr);
        tree->expandItem(form.MetrailTree1->RootItem(0));
        tree->expandItem(category);
        ASSERT_GT(category->childCount(), 0);
        tree->scrollToItem(category->child(0));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(category->child(0)).center());
        CNextModal layers([&](QWidget& layerEditor) {
            layersSeen = true;
            EXPECT_EQ(layerEditor.objectName(), QStringLiteral("TBaseEdit"));
            ExpectCentredOn(layerEditor, editor);
        });
        QTest::mouseClick(form.LayerButton, Qt::LeftButton, Qt::NoModifier, form.LayerButton->rect().center());
        EXPECT_TRUE(layers.Ran()) << "材料编辑 opened no window";
    });
    // The element bar's 屋顶 adds a roof: the library menu's item is meant.
    ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_Roof"))));
    EXPECT_TRUE(roof.Ran()) << "屋顶 opened no editor";
    EXPECT_TRUE(layersSeen);
}
