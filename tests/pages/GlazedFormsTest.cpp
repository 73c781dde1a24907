/*
 * Tests the pages of windows, doors, curtain walls, skylights and glazed roofs. A table of edits
 * goes through the fixture's store-and-show-again check; the other tests write a row directly,
 * release the element, show its page and look at the row after a commit. They cover refused input,
 * clamping of the shading coefficient, orientation codes without a list entry and a choice that
 * depends on another one. Every test relies on the fixture's design type 3 and on its library
 * records.
 */
#include "tests/pages/EnvelopeFixture.h"

#include "model/CEnvelopeElement.h"
#include "pages/EnvelopePages.h"
#include "pages/TGlassCurtainWallForm.h"
#include "pages/TGlassRoofForm.h"
#include "pages/TInsideDoorForm.h"
#include "pages/TInsideWindowForm.h"
#include "pages/TOutsideDoorForm.h"
#include "pages/TOutsideWindowForm.h"
#include "pages/TSelectivityFram.h"
#include "pages/TSkyWindowForm.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <functional>

namespace {

// Windows, doors and the glazed envelope: how each page's own fields are changed, and the columns
// they land in with the values typed.
struct SGlazedCase
{
    // A type may appear in several rows, each checking another group of columns on a new element.
    int type;
    std::function<void(TEnvelopeForm&)> edit;
    const char* columns;
    // Joined by "|" in the order of columns. Whole-number columns appear without a decimal point,
    // reals with one, such as "30.0".
    const char* stored;
};

// Fills the shading group that window and door pages share, with a distinct value for each box, so
// that two swapped boxes would show up in the row.
void EditShading(TOutsideOpeningForm& page, int shieldType, int material)
{
    page.GroupBox2->Edit_ShieldType->setCurrentIndex(shieldType);
    page.GroupBox2->Edit_InsideShieldMaterials->setCurrentIndex(material);
    // Assigned by position: the group must hand out its boxes in this order, and no more than six
    // of them.
    const char* values[] = {"1.2", "1.5", "0.6", "0.4", "0.1", "0.2"}; // B, H, l, m, f, g
    int i = 0;
    for (const TShieldGroup::SOutsideBox& outside : page.GroupBox2->OutsideBoxes())
        outside.Box->setText(QString::fromLatin1(values[i++]));
}
// The order is the two list indices, then the six sizes as EditShading types them. A call with 3
// and 6 gives "3|6|1.2|1.5|0.6|0.4|0.1|0.2".
const char* const kShadingColumns = "ShieldType, InsideShieldMaterials, OutsideShield_B, OutsideShield_H, "
                                    "OutsideShield_l, OutsideShield_m, OutsideShield_f, OutsideShield_g";

// In the cooling design type 3: the crack length and the door's heating panel are hidden, and what
// is typed into them is stored all the same.
const SGlazedCase kGlazedPages[] = {
    {10,
     [](TEnvelopeForm& page) {
         auto& window = dynamic_cast<TOutsideWindowForm&>(page);
         window.Edit_Quantity->setText(QStringLiteral("3"));
         window.Edit_AirSupplyType->setCurrentIndex(1);
         window.Edit_ApertureLength->setText(QStringLiteral("2.5"));
         // The shading columns are not compared in this row; the next row for the same type does
         // that. Here the edit shows that both groups can be changed in one commit.
         EditShading(window, 3, 6);
     },
     "Quantity, AirSupplyType, ApertureLength", "3|1|2.5"},
    {10, [](TEnvelopeForm& page) { EditShading(dynamic_cast<TOutsideWindowForm&>(page), 3, 6); },
     kShadingColumns, "3|6|1.2|1.5|0.6|0.4|0.1|0.2"},
    {11,
     [](TEnvelopeForm& page) {
         auto& door = dynamic_cast<TOutsideDoorForm&>(page);
         door.Edit_Quantity->setText(QStringLiteral("2"));
         door.Edit_AirSupplyType->setCurrentIndex(1);
         door.Edit_ApertureLength->setText(QStringLiteral("4.2"));
         door.Edit_IsColdAir->setChecked(true);
         door.Edit_DoorType->setCurrentIndex(3);
         EditShading(door, 2, 4);
     },
     "Quantity, AirSupplyType, ApertureLength, IsColdAir, DoorType", "2|1|4.2|1|3"},
    {11, [](TEnvelopeForm& page) { EditShading(dynamic_cast<TOutsideDoorForm&>(page), 1, 2); },
     kShadingColumns, "1|2|1.2|1.5|0.6|0.4|0.1|0.2"},
    {12,
     [](TEnvelopeForm& page) {
         auto& wall = dynamic_cast<TGlassCurtainWallForm&>(page);
         // Index 2 is stored as 3, because this list has no entry for code 0 and its indices run
         // one behind the codes.
         wall.Edit_Direction->setCurrentIndex(2);
         wall.Direction_Angle->setText(QStringLiteral("30"));
         wall.Edit_AirSupplyType->setCurrentIndex(1);
         wall.Edit_ShieldType->setCurrentIndex(1);
         wall.Edit_InsideShieldMaterials->setCurrentIndex(7);
     },
     "Direction, Direction_Angle, AirSupplyType, ShieldType, InsideShieldMaterials", "3|30.0|1|1|7"},
    {14, [](TEnvelopeForm& page) { dynamic_cast<TInsideWindowForm&>(page).Edit_Quantity->setText("4"); },
     "Quantity", "4"},
    {15, [](TEnvelopeForm& page) { dynamic_cast<TInsideDoorForm&>(page).Edit_Quantity->setText("2"); },
     "Quantity", "2"},
    {18,
     [](TEnvelopeForm& page) {
         auto& skylight = dynamic_cast<TSkyWindowForm&>(page);
         skylight.Edit_Quantity->setText(QStringLiteral("5"));
         skylight.Edit_Shield->setText(QStringLiteral("0.45"));
     },
     "Quantity, Shield", "5|0.45"},
    {20,
     [](TEnvelopeForm& page) {
         auto& roof = dynamic_cast<TGlassRoofForm&>(page);
         // Here index and code agree, so the first entry is stored as 0.
         roof.Edit_Direction->setCurrentIndex(0);
         roof.Edit_Obliquity->setText(QStringLiteral("15"));
         roof.Direction_Angle->setText(QStringLiteral("10"));
         roof.Edit_Shield->setText(QStringLiteral("0.8"));
     },
     "Direction, Obliquity, Direction_Angle, Shield", "0|15.0|10.0|0.8"},
};

class GlazedFormsTest : public EnvelopeFixture
{
protected:
    // A new element of the type with the row's columns set (a "column = value, ..." list), shown.
    CNodeData* Stored(int type, const QString& assignments)
    {
        // Prepares the row only; the caller shows the page. Releasing the element after the update
        // makes the page read the new values.
        CNodeData* node = Add(type);
        // The assignments go into the statement as they are, so they must be valid SQL for this
        // type's table.
        Exec(QStringLiteral("update %1 set %2 where ID = %3")
                 .arg(Table(type), assignments)
                 .arg(node->GetElementId()));
        node->ReleaseElements(false, true);
        return node;
    }
    // The type must have an entry in the page table.
    static QString Table(int type) { return QString::fromLatin1(FindEnvelopePage(type)->ElementTable); }
};

} // namespace

TEST_F(GlazedFormsTest, EachPageStoresWhatIsChangedAndShowsItAgain)
{
    for (const SGlazedCase& c : kGlazedPages)
        ExpectStoredAndShownAgain(c.type, c.edit, QString::fromLatin1(c.columns),
                                  QString::fromLatin1(c.stored));
}

// A commit is all or nothing: with one bad box it must fail, name that box, and leave the row, the
// element in memory and the typed text as they were.
TEST_F(GlazedFormsTest, BoxesThatCannotBeStoredAreRefusedAndNothingIsWritten)
{
    using Box = TControlEdit* (*)(TEnvelopeForm&);
    struct SCase
    {
        const char* what;
        int type;
        // A plain function pointer, so the lambdas below must not capture anything.
        Box box;
        // The column behind the box, read before and after the commit.
        const char* column;
        const char* text;
        // The complete text expected, which quotes the caption and the input.
        const char* message;
    };
    const Box windowB = [](TEnvelopeForm& p) {
        return dynamic_cast<TOutsideOpeningForm&>(p).GroupBox2->Edit_OutsideShield_B;
    };
    const Box doorG = [](TEnvelopeForm& p) {
        return dynamic_cast<TOutsideOpeningForm&>(p).GroupBox2->Edit_OutsideShield_g;
    };
    // Looked up by object name because windows, inside doors and skylights have this box in page
    // classes of their own.
    const Box quantity = [](TEnvelopeForm& p) {
        return p.findChild<TControlEdit*>(QStringLiteral("Edit_Quantity"));
    };
    const Box crack = [](TEnvelopeForm& p) {
        return dynamic_cast<TOutsideOpeningForm&>(p).Edit_ApertureLength;
    };
    const Box shield = [](TEnvelopeForm& p) {
        return p.findChild<TControlEdit*>(QStringLiteral("Edit_Shield"));
    };
    const Box angle = [](TEnvelopeForm& p) {
        return p.findChild<TControlEdit*>(QStringLiteral("Direction_Angle"));
    };
    // Three kinds of refusal are covered: text that is no number ("2m", "1.2.3", empty), a number
    // that is not whole where a count is needed ("2.5"), and an angle beyond 0 to 45 ("45.5").
    const SCase cases[] = {
        {"window B emptied", 10, windowB, "OutsideShield_B", "",
         "“窗洞宽度B”中的“”不是数值，请输入数值后再保存。"},
        {"door g not a complete number", 11, doorG, "OutsideShield_g", "1.2.3",
         "“垂直板到窗边距离g”中的“1.2.3”不是数值，请输入数值后再保存。"},
        {"window quantity not whole", 10, quantity, "Quantity", "2.5",
         "“数量”中的“2.5”不是整数，请输入整数后再保存。"},
        {"inside door quantity text", 15, quantity, "Quantity", "abc",
         "“数量”中的“abc”不是整数，请输入整数后再保存。"},
        {"skylight quantity not whole", 18, quantity, "Quantity", "1.5",
         "“数量”中的“1.5”不是整数，请输入整数后再保存。"},
        {"window crack length", 10, crack, "ApertureLength", "abc",
         "“可开启外窗缝隙长度m”中的“abc”不是数值，请输入数值后再保存。"},
        {"door crack length", 11, crack, "ApertureLength", "2m",
         "“可开启外门缝隙长度m”中的“2m”不是数值，请输入数值后再保存。"},
        {"skylight shading coefficient", 18, shield, "Shield", "x",
         "“遮阳系数”中的“x”不是数值，请输入数值后再保存。"},
        {"glass roof shading coefficient", 20, shield, "Shield", "",
         "“遮阳系数”中的“”不是数值，请输入数值后再保存。"},
        {"curtain wall angle above 45", 12, angle, "Direction_Angle", "50",
         "“朝向偏角(度)”的值50超出范围0~45，请修改后再保存。"},
        {"glass roof angle above 45", 20, angle, "Direction_Angle", "45.5",
         "“朝向偏角(度)”的值45.5超出范围0~45，请修改后再保存。"},
        {"curtain wall angle text", 12, angle, "Direction_Angle", "东",
         "“朝向偏角(度)”中的“东”不是数值，请输入数值后再保存。"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with a typed-in area of 7. The 9 entered below is valid by itself, so if it
        // reached the row or the element, the commit would have stored part of the page.
        CNodeData* node = Stored(c.type, QStringLiteral("IsLWInputArea = 1, Area = 7"));
        const QString columns = QStringLiteral("IsLWInputArea, Area, ") + QString::fromLatin1(c.column);
        const QString before = Row(Table(c.type), columns, node->GetElementId());
        // Cleared for each case, so that the comparison below also proves that exactly one message
        // came up.
        Dialogs().Messages.clear();
        TEnvelopeForm* page = Show(node);
        page->SelectivityFram1->Edit_Area->setText(QStringLiteral("9"));
        c.box(*page)->setText(QString::fromUtf8(c.text));

        EXPECT_FALSE(Commit());
        EXPECT_EQ(Dialogs().Messages, QStringList(QString::fromUtf8(c.message)));
        EXPECT_EQ(c.box(*page)->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(Row(Table(c.type), columns, node->GetElementId()), before);
        // Compared in memory because a value taken over before the check failed would not show in
        // the row.
        EXPECT_EQ(static_cast<CEnvelopeElement*>(node->Element())->Area, 7)
            << "the element in memory as well";
        EXPECT_EQ(page->SelectivityFram1->Edit_Area->text(), QStringLiteral("9"));
    }
}

// The coefficient is limited to the range 0 to 1, but only the upper side is reported: 1.5 is
// stored as 1 with a notice, while -0.2 becomes 0 silently. Exactly 1 raises no notice.
TEST_F(GlazedFormsTest, ShadingCoefficientAboveOneIsStoredAsOneWithTheNotice)
{
    struct SCase
    {
        int type;
        const char* typed;
        const char* stored;
        bool notice;
    };
    const SCase cases[] = {
        {18, "1.5", "1", true}, {18, "-0.2", "0", false}, {18, "0.7", "0.7", false},
        {18, "1", "1", false},  {20, "3", "1", true},     {20, "0", "0", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(c.type).arg(QString::fromLatin1(c.typed)).toStdString());
        CNodeData* node = Stored(c.type, QStringLiteral("Shield = 0.5"));
        Dialogs().MessageBoxes.clear();
        TEnvelopeForm* page = Show(node);
        auto* box = page->findChild<TControlEdit*>(QStringLiteral("Edit_Shield"));
        box->setText(QString::fromLatin1(c.typed));
        ASSERT_TRUE(Commit());
        EXPECT_EQ(Row(Table(c.type), QStringLiteral("Shield"), node->GetElementId()),
                  QString::fromLatin1(c.stored));
        // Must stop the test on a mismatch, since front() below needs an entry.
        ASSERT_EQ(Dialogs().MessageBoxes.size(), c.notice ? 1 : 0);
        if (c.notice) {
            const CFakeToolDialogs::SMessageBox& shown = Dialogs().MessageBoxes.front();
            EXPECT_EQ(shown.caption, QStringLiteral("错误"));
            EXPECT_EQ(shown.message, QStringLiteral("遮阳系数超出范围"));
            EXPECT_EQ(shown.style, 6);
            EXPECT_EQ(shown.icon, 2);
        }
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "the box keeps what was typed";
    }
}

// The list begins with code 1, so code 3 stands at index 2. Codes outside the list, 0 and 9 here,
// show an empty choice and must come through an unchanged commit as they were.
TEST_F(GlazedFormsTest, CurtainWallOrientationIsTheEntryAfterTheHorizontal)
{
    struct SCase
    {
        int direction;
        // The text of the current entry, which starts with the code.
        const char* shown; // empty: no entry
        int stored;
    };
    // A code without entry is kept as it is for the run to name; it was stored as 0.
    const SCase cases[] = {{3, "3-西", 3}, {1, "1-南", 1}, {8, "8-东南", 8}, {0, "", 0}, {9, "", 9}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.direction);
        CNodeData* node = Stored(12, QStringLiteral("Direction = %1").arg(c.direction));
        auto& page = dynamic_cast<TGlassCurtainWallForm&>(*Show(node));
        EXPECT_EQ(page.Edit_Direction->currentText(), QString::fromUtf8(c.shown));
        ASSERT_TRUE(Commit());
        EXPECT_EQ(Row(Table(12), QStringLiteral("Direction"), node->GetElementId()),
                  QString::number(c.stored));
    }
}

TEST_F(GlazedFormsTest, CurtainWallInsideMaterialIsOfferedOnlyWithInsideShading)
{
    // The material is set although no inside shading is chosen, so the page has to show it in a
    // disabled list without losing it.
    CNodeData* node = Stored(12, QStringLiteral("ShieldType = 0, InsideShieldMaterials = 3"));
    auto& page = dynamic_cast<TGlassCurtainWallForm&>(*Show(node));
    EXPECT_EQ(page.Edit_ShieldType->currentIndex(), 0);
    EXPECT_FALSE(page.Edit_InsideShieldMaterials->isEnabled());
    // Holds only because the fixture shows the host widget; isVisible() is false under a hidden
    // parent.
    EXPECT_TRUE(page.Edit_InsideShieldMaterials->isVisible());
    EXPECT_EQ(page.Edit_InsideShieldMaterials->currentIndex(), 3);

    // "1-内遮阳" chosen with the keys.
    const auto press = [&page](int key) {
        // A key press counts as a choice by the user and makes a combo box emit activated, which
        // setCurrentIndex does not. Sending it directly needs no keyboard focus.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(page.Edit_ShieldType, &event);
    };
    press(Qt::Key_Down);
    EXPECT_EQ(page.Edit_ShieldType->currentIndex(), 1);
    EXPECT_TRUE(page.Edit_InsideShieldMaterials->isEnabled());
    // Back to index 0, to prove that the list is switched off again as well as on.
    press(Qt::Key_Up);
    EXPECT_FALSE(page.Edit_InsideShieldMaterials->isEnabled());
    // The material is kept whatever is offered.
    ASSERT_TRUE(Commit());
    EXPECT_EQ(Row(Table(12), QStringLiteral("InsideShieldMaterials"), node->GetElementId()), QStringLiteral("3"));

    // A second wall that starts with inside shading: the list must be enabled on loading, not just
    // after a change.
    CNodeData* shaded = Stored(12, QStringLiteral("ShieldType = 1, InsideShieldMaterials = 2"));
    auto& shadedPage = dynamic_cast<TGlassCurtainWallForm&>(*Show(shaded));
    EXPECT_TRUE(shadedPage.Edit_InsideShieldMaterials->isEnabled());
}
