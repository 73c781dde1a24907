// The library editors and their layer editor open centred on the window they were opened from,
// title bar and all on the screen, on a screen of their own under a window manager (a window with
// no owner is placed by the window manager, at its own choice).
#include "tests/support/ChooseInList.h"
#include "tests/app/CNextModal.h"
#include "tests/app/DemoWindowFixture.h"

#include "app/TVoro_Main.h"
#include "library/forms/TAddMaterial.h"
#include "library/forms/TBaseEdit.h"
#include "library/forms/TLIB_BaseForm.h"
#include "library/forms/TMetrailTree.h"
#include "widgets/TBMPButton.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <algorithm>
#include <utility>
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

namespace {
// Where the widget's corner is on the screen, once the window manager answered what the last
// action asked of the window.
QPoint ScreenPlace(QWidget* widget)
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    return widget->mapToGlobal(QPoint());
}
} // namespace

// A long name, of a record added to the 外墙 library or of layers taken in or out in 材料编辑, moves
// neither window: each keeps its size and its buttons stay under the pointer that clicked them; a
// name wider than its list scrolls there instead.
TEST_F(EditorPlacement, ALongNameMovesNoButtonOfTheWallEditorOrItsLayerEditor)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on a screen of its own under a window manager: tests/tools/WithWindowManager.sh";
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    const QString longName = QStringLiteral("200厚加气混凝土砌块外墙外保温50厚岩棉板带饰面层（东立面）");

    bool layersSeen = false;
    CNextModal walls([&](QWidget& editor) {
        auto& form = static_cast<TLIB_BaseForm&>(editor);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.windowHandle()));
        const QRect frame = Frame(form);
        const QPoint ok = ScreenPlace(form.FlatButton2);
        // 添加 on a category of the project's library, chosen first.
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* projectCategory = form.MetrailTree1->RootItem(1)->child(0);
        ASSERT_NE(projectCategory, nullptr);
        tree->expandItem(form.MetrailTree1->RootItem(1));
        tree->scrollToItem(projectCategory);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(projectCategory).center());
        const QString category = projectCategory->text(0);
        CNextModal add([&](QWidget& dialog) {
            auto& named = static_cast<TAddMaterial&>(dialog);
            // Typed as a Chinese input method commits it.
            const auto type = [](QLineEdit* box, const QString& text) {
                QTest::mouseClick(box, Qt::LeftButton);
                QInputMethodEvent typed;
                typed.setCommitString(text);
                QCoreApplication::sendEvent(box, &typed);
            };
            type(named.NameEdit, longName);
            type(named.CatergoryName->lineEdit(), category);
            QTest::mouseClick(named.BMPButton2, Qt::LeftButton, Qt::NoModifier, named.BMPButton2->rect().center());
        });
        QTest::mouseClick(form.Button1, Qt::LeftButton, Qt::NoModifier, form.Button1->rect().center());
        ASSERT_TRUE(add.Ran()) << "添加 opened no window";
        ASSERT_EQ(form.RecordName(), longName);
        EXPECT_EQ(ScreenPlace(form.FlatButton2), ok);
        EXPECT_EQ(Frame(form), frame);

        // The layers of a system record.
        QTreeWidgetItem* systemCategory = form.MetrailTree1->RootItem(0)->child(0);
        ASSERT_NE(systemCategory, nullptr);
        tree->expandItem(form.MetrailTree1->RootItem(0));
        tree->expandItem(systemCategory);
        tree->scrollToItem(systemCategory->child(0));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(systemCategory->child(0)).center());
        CNextModal layers([&](QWidget& layerEditor) {
            layersSeen = true;
            auto& edit = static_cast<TBaseEdit&>(layerEditor);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(edit.windowHandle()));
            const QRect editFrame = Frame(edit);
            const QPoint take = ScreenPlace(edit.BMPButton2);
            const QPoint remove = ScreenPlace(edit.BMPButton3);
            const auto buttonsStay = [&](const char* step) {
                EXPECT_EQ(ScreenPlace(edit.BMPButton2), take) << step;
                EXPECT_EQ(ScreenPlace(edit.BMPButton3), remove) << step;
            };
            // Every layer taken out with ">>", the list left empty.
            const int layerCount = edit.ListBox1->count();
            ASSERT_GT(layerCount, 0);
            for (int i = 0; i < layerCount; ++i) {
                QTest::mouseClick(edit.ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  edit.ListBox1->visualItemRect(edit.ListBox1->item(0)).center());
                QTest::mouseClick(edit.BMPButton3, Qt::LeftButton, Qt::NoModifier, edit.BMPButton3->rect().center());
                buttonsStay("out");
            }
            ASSERT_EQ(edit.ListBox1->count(), 0);
            // The longest surface layer and a general material of a long name taken in with "<<".
            for (const auto& [kind, name] : {std::pair("内表面空气层", "内表面(墙、地面"),
                                             std::pair("一般材料", "重砂浆砌筑26、33及36孔粘土空心砖砌体")}) {
                ChooseInList(edit.ComboBox1, QString::fromUtf8(kind));
                QTreeWidgetItem* material = nullptr;
                for (QTreeWidgetItemIterator it(edit.TreeView1); *it; ++it)
                    if ((*it)->childCount() == 0 && (*it)->text(0).startsWith(QString::fromUtf8(name)))
                        material = *it;
                ASSERT_NE(material, nullptr) << name;
                edit.TreeView1->scrollToItem(material);
                QTest::mouseClick(edit.TreeView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  edit.TreeView1->visualItemRect(material).center());
                QTest::mouseClick(edit.BMPButton2, Qt::LeftButton, Qt::NoModifier, edit.BMPButton2->rect().center());
                buttonsStay(name);
            }
            EXPECT_EQ(edit.ListBox1->count(), 2);
            EXPECT_EQ(Frame(edit), editFrame);
        });
        QTest::mouseClick(form.LayerButton, Qt::LeftButton, Qt::NoModifier, form.LayerButton->rect().center());
        EXPECT_TRUE(layers.Ran()) << "材料编辑 opened no window";
    });
    ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_OutsidWall"))));
    EXPECT_TRUE(walls.Ran()) << "外墙 opened no editor";
    EXPECT_TRUE(layersSeen);
}
