/*
 * Runs the outside wall page against a wall node and its database row: the net area shown, what a
 * commit stores or refuses, and that showing a wall changes nothing. Tests write the row by SQL
 * through Wall, drop the loaded elements so that the page loads what was written, open the page
 * with Page, fill its boxes and commit. The outcome is read back from the row through Stored, and
 * in places from the element in memory, since a refused commit must leave both alone. One test
 * works without a node and calls LoadData and SaveData itself.
 */
#include "tests/pages/EnvelopeFixture.h"

#include "model/COutsideWall.h"
#include "pages/TNetAreaLine.h"
#include "pages/TOutsideWallForm.h"
#include "pages/TSelectivityFram.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <vector>

namespace {

struct SOpening
{
    // The code picks the table in Wall: 10 goes to OutsideWindow and any other value to
    // OutsideDoor, so a new kind of opening needs its own branch there.
    int type; // 10 window, 11 door
    // Area of one piece; the page takes off area x quantity, so {10, 1.5, 2} counts as 3 m^2.
    double area;
    int quantity;
};

class OutsideWallFormTest : public EnvelopeFixture
{
protected:
    // A wall of the size under 房间1 with its openings stored.
    CNodeData* Wall(int mode, double length, double height, double area,
                    const std::vector<SOpening>& openings = {})
    {
        CNodeData* wall = Add(COutsideWall::TypeCode);
        // The mode is 1 for a wall entered by its area and 0 for one entered by length and height.
        // QString::arg writes a double with six significant digits, so sizes passed here must be
        // short; longer values are computed inside the SQL, as AnUnchangedCommitKeepsEveryDigit
        // does.
        Exec(QStringLiteral("update OutsideWall set IsLWInputArea = %1, Length = %2, Height = %3, Area = %4 "
                            "where ID = %5")
                 .arg(mode)
                 .arg(length)
                 .arg(height)
                 .arg(area)
                 .arg(wall->GetElementId()));
        for (const SOpening& opening : openings) {
            CNodeData* node = Add(opening.type, wall);
            Exec(
                QStringLiteral("update %1 set IsLWInputArea = 1, Area = %2, Quantity = %3 where ID = %4")
                    .arg(opening.type == 10 ? QStringLiteral("OutsideWindow") : QStringLiteral("OutsideDoor"))
                    .arg(opening.area)
                    .arg(opening.quantity)
                    .arg(node->GetElementId()));
        }
        // The updates above went past the elements in memory. Giving those back makes the page
        // load the stored values rather than the ones the nodes were created with.
        wall->ReleaseElements(false, true);
        return wall;
    }
    // A cast to a reference throws std::bad_cast when the node opens a page of another class, so
    // the test ends there instead of using a wrong pointer.
    TOutsideWallForm& Page(CNodeData* wall) { return dynamic_cast<TOutsideWallForm&>(*Show(wall)); }
    static QString Colour(const QLabel* label) { return label->styleSheet(); }
    // Several columns come back joined by "|". The expected texts differ in form: a real asked for
    // alone reads as 20, one in a list of columns as 7.0.
    QString Stored(CNodeData* wall, const QString& columns)
    {
        return Row(QStringLiteral("OutsideWall"), columns, wall->GetElementId());
    }
};

} // namespace

TEST_F(OutsideWallFormTest, NetAreaIsTheGrossAreaLessTheStoredOpenings)
{
    struct SCase
    {
        const char* what;
        int mode;
        double length, height, area;
        std::vector<SOpening> openings;
        const char* shown;
        bool red;
    };
    // Gross area less the sum of area x quantity, for example 20 - (1.5 x 2 + 1.5 x 2 + 2 x 1) =
    // 12.00. A negative result such as 5 - 2 x 3 = -1.00 is shown as it is and turns red.
    const SCase cases[] = {
        {"no openings", 1, 0, 0, 12.5, {}, "净面积:12.50 (m^2)", false},
        // 0.3 less 3 x 0.1 is a rounding error below zero: shown as 0.00 in black, never -0.00 in red.
        {"zero up to rounding", 1, 0, 0, 0.3, {{10, 0.1, 3}}, "净面积:0.00 (m^2)", false},
        {"openings larger than the wall", 1, 0, 0, 5, {{10, 2, 3}}, "净面积:-1.00 (m^2)", true},
        {"windows with quantity and a door",
         1,
         0,
         0,
         20,
         {{10, 1.5, 2}, {10, 1.5, 2}, {11, 2, 1}},
         "净面积:12.00 (m^2)",
         false},
        // Entered by its size, the wall's stored area is 0: the gross area is length x height.
        {"entered by size", 0, 4, 3, 0, {{11, 2, 1}}, "净面积:10.00 (m^2)", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        TOutsideWallForm& page = Page(Wall(c.mode, c.length, c.height, c.area, c.openings));
        EXPECT_FALSE(page.NetAreaLine->isHidden());
        EXPECT_EQ(page.NetAreaLine->NetArea->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(Colour(page.NetAreaLine->NetArea),
                  c.red ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    }
}

// The net area follows the size as it is typed, before anything is saved; "刷新" reads the openings
// stored since.
TEST_F(OutsideWallFormTest, TheNetAreaFollowsTheTypedSize)
{
    CNodeData* wall = Wall(1, 0, 0, 20, {{10, 1.5, 2}});
    TOutsideWallForm& page = Page(wall);
    // Ctrl+A selects the old text so that the typed keys replace it; without it they would be
    // mixed into the number already there.
    const auto typeInto = [](TControlEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    };
    typeInto(page.SelectivityFram1->Edit_Area, QStringLiteral("30"));
    // 30 typed less the two windows of 1.5 m^2 each is 27.
    EXPECT_EQ(page.NetAreaLine->NetArea->text(), QStringLiteral("净面积:27.00 (m^2)"));
    typeInto(page.SelectivityFram1->Edit_Length, QStringLiteral("2"));
    typeInto(page.SelectivityFram1->Edit_Width, QStringLiteral("1"));
    // Typing a length and a height takes over from the typed area, although the wall was stored
    // with mode 1: 2 x 1 - 3 = -1.
    EXPECT_EQ(page.NetAreaLine->NetArea->text(), QStringLiteral("净面积:-1.00 (m^2)"));
    EXPECT_EQ(Stored(wall, QStringLiteral("Area")), QStringLiteral("20"));
    CNodeData* door = Add(11, wall);
    // No elements are released after this update, so the click below has to fetch the new door
    // from the database itself: 2 - 3 - 1 = -2.
    Exec(QStringLiteral("update OutsideDoor set IsLWInputArea = 1, Area = 1, Quantity = 1 where ID = %1")
             .arg(door->GetElementId()));
    QTest::mouseClick(page.NetAreaLine->Update, Qt::LeftButton);
    EXPECT_EQ(page.NetAreaLine->NetArea->text(), QStringLiteral("净面积:-2.00 (m^2)"));
}

TEST_F(OutsideWallFormTest, AWallWithoutTreeNodeHasNoNetAreaLine)
{
    // The page gets a bare element and no tree node, so there are no stored openings to subtract
    // and the line stays hidden despite an area of 10. Loading and saving must still work, with
    // the angle going straight into the element.
    TOutsideWallForm page;
    COutsideWall wall;
    wall.Area = 10;
    page.Element = &wall;
    page.LoadData();
    EXPECT_TRUE(page.NetAreaLine->isHidden());
    page.DirectionAngle->setText(QStringLiteral("30"));
    page.SaveData();
    EXPECT_EQ(wall.Direction_Angle, 30);
}

TEST_F(OutsideWallFormTest, BoxesThatCannotBeStoredAreRefusedAndNothingIsWritten)
{
    struct SCase
    {
        const char* what;
        // Takes the page as an argument because the box is looked up on the page shown in that
        // round; a lambda without captures converts to this pointer.
        TControlEdit* (*box)(TOutsideWallForm&);
        const char* text;
        const char* message;
    };
    // An angle above 45 is refused, not cut to 45. Length and height are checked even though this
    // wall is entered by its area.
    const SCase cases[] = {
        {"angle no number", [](TOutsideWallForm& p) { return p.DirectionAngle; }, "abc",
         "“朝向偏角(度)”中的“abc”不是数值，请输入数值后再保存。"},
        {"angle above 45", [](TOutsideWallForm& p) { return p.DirectionAngle; }, "60",
         "“朝向偏角(度)”的值60超出范围0~45，请修改后再保存。"},
        {"empty length", [](TOutsideWallForm& p) { return p.SelectivityFram1->Edit_Length; }, "",
         "“长(m)”中的“”不是数值，请输入数值后再保存。"},
        {"height half typed", [](TOutsideWallForm& p) { return p.SelectivityFram1->Edit_Width; }, "-",
         "“高(m)”中的“-”不是数值，请输入数值后再保存。"},
    };
    // The area 7 is deliberately not 2 x 3, so a commit that recomputed it would show up in the
    // row.
    CNodeData* wall = Wall(1, 2, 3, 7);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Dialogs().Messages.clear();
        // Showing the wall again loads the boxes anew; an angle of 60 left from the round before
        // could otherwise be the one refused in place of the empty length.
        TOutsideWallForm& page = Page(wall);
        // A valid change next to the bad one: the facing has to stay 1 as well, which proves that
        // the refusal covers the whole page and not just the faulty box.
        page.Edit_Direction->setCurrentIndex(5);
        c.box(page)->setText(QString::fromUtf8(c.text));
        EXPECT_FALSE(Commit());
        EXPECT_EQ(Dialogs().Messages, QStringList(QString::fromUtf8(c.message)));
        EXPECT_EQ(c.box(page)->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(Stored(wall, QStringLiteral("Direction, Length, Height, Area")),
                  QStringLiteral("1|2.0|3.0|7.0"));
        auto* element = static_cast<COutsideWall*>(wall->Element());
        EXPECT_EQ(element->Direction, 1) << "the element in memory is untouched as well";
    }
}

// A facing outside the list shows as none and is kept while the wall's other values are stored: no
// facing is no way for the sun and the wind to find, which the run names; one chosen replaces it.
// An angle below zero is stored as 0. The list showing nothing was refused as the code -1.
TEST_F(OutsideWallFormTest, AngleBelowZeroIsStoredAsZeroAndADirectionOutsideTheListIsKept)
{
    CNodeData* wall = Wall(1, 0, 0, 7);
    Exec(QStringLiteral("update OutsideWall set Direction = 9 where ID = %1").arg(wall->GetElementId()));
    // Without this the page would show the facing held in memory, not the 9 just stored.
    wall->ReleaseElements(false, true);
    TOutsideWallForm& page = Page(wall);
    EXPECT_EQ(page.Edit_Direction->currentIndex(), -1);
    page.DirectionAngle->setText(QStringLiteral("-5"));
    Dialogs().Messages.clear();
    EXPECT_TRUE(Commit());
    // Unlike an angle above the maximum, one below the minimum is corrected without a message.
    EXPECT_TRUE(Dialogs().Messages.isEmpty()) << Dialogs().Messages.join('\n').toStdString();
    EXPECT_EQ(Stored(wall, QStringLiteral("Direction, Direction_Angle")), QStringLiteral("9|0.0"));
    page.Edit_Direction->setCurrentIndex(1);
    ASSERT_TRUE(Commit());
    EXPECT_EQ(Stored(wall, QStringLiteral("Direction, Direction_Angle")), QStringLiteral("1|0.0"));
}

TEST_F(OutsideWallFormTest, ShowingAWallWritesNothing)
{
    CNodeData* wall = Wall(0, 4, 3, 0, {{10, 1, 1}});
    // The stored area stays 0 while the page works with 4 x 3 = 12, so a page that wrote its
    // computed figure back would be caught, as would one that replaced the material's id or name.
    Exec(QStringLiteral("update OutsideWall set material_id = 9001, OutsideWallName = '旧名' where ID = %1")
             .arg(wall->GetElementId()));
    wall->ReleaseElements(false, true);
    const QString before = Stored(wall, QStringLiteral("material_id, OutsideWallName, Length, Height, Area"));
    Page(wall);
    // Leaves the page without a commit, so any difference in the row would come from loading,
    // showing or hiding.
    m_cycle.HideCurrent();
    EXPECT_EQ(Stored(wall, QStringLiteral("material_id, OutsideWallName, Length, Height, Area")), before);
    EXPECT_EQ(static_cast<COutsideWall*>(wall->Element())->MaterialName, QStringLiteral("旧名"));
}

TEST_F(OutsideWallFormTest, AnUnchangedCommitKeepsEveryDigit)
{
    // 0.1 + 0.2 and 1/3 need 17 digits; the boxes show 15.
    CNodeData* wall = Wall(0, 0, 0, 0);
    Exec(QStringLiteral("update OutsideWall set Length = 0.1 + 0.2, Height = 1.0 / 3, Direction_Angle = 10.0 / 3 "
                        "where ID = %1")
             .arg(wall->GetElementId()));
    wall->ReleaseElements(false, true);
    Page(wall);
    ASSERT_TRUE(Commit());
    // SQL does the comparison and yields 1 for each value that is equal to the last bit; reading
    // the numbers out as text could hide a lost digit.
    EXPECT_EQ(Stored(wall, QStringLiteral("Length = 0.1 + 0.2, Height = 1.0 / 3, Direction_Angle = 10.0 / 3")),
              QStringLiteral("1|1|1"));
}
