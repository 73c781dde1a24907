#include "tests/pages/EnvelopeFixture.h"

#include "library/forms/TLIB_BaseForm.h"
#include "library/forms/TPictureReview.h"
#include "library/forms/TViewPictureButtonFrame.h"
#include "model/COutsideDoor.h"
#include "model/COutsideWindow.h"
#include "pages/EnvelopePages.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TOutsideDoorForm.h"
#include "pages/TOutsideWindowForm.h"
#include "pages/TSelectivityFram.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class OutsideOpeningFormsTest : public EnvelopeFixture
{
protected:
    void SetUp() override
    {
        EnvelopeFixture::SetUp();
        // Shown as the main window's page area is, so that the pages are laid out.
        m_area.resize(900, 700);
        m_area.show();
    }
    // A window or door in a wall of 房间1 with the row's columns set ("column = value, ...").
    CNodeData* Opening(int type, const QString& assignments = QStringLiteral("Quantity = 1"))
    {
        CNodeData* node = Add(type);
        Exec(QStringLiteral("update %1 set %2 where ID = %3")
                 .arg(type == COutsideWindow::TypeCode ? QStringLiteral("OutsideWindow")
                                                       : QStringLiteral("OutsideDoor"),
                      assignments)
                 .arg(node->GetElementId()));
        node->ReleaseElements(false, true);
        return node;
    }
    TOutsideOpeningForm& Page(CNodeData* node)
    {
        auto& page = dynamic_cast<TOutsideOpeningForm&>(*Show(node));
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return page;
    }
    // The crack length box reads crack, and the page stores it.
    void ExpectCrackShownAndStored(TOutsideOpeningForm& page, const QString& crack)
    {
        EXPECT_EQ(page.Edit_ApertureLength->text(), crack);
        ASSERT_TRUE(Commit());
        EXPECT_EQ(page.Envelope()->GetAttribute(QStringLiteral("ApertureLength")).toDouble(), crack.toDouble());
    }
    // Top and bottom of a control in the coordinates of the page's field panel.
    static int Top(const TOutsideOpeningForm& page, const QWidget* w)
    {
        return w->mapTo(page.Panel_Fields, QPoint(0, 0)).y();
    }
    static int Bottom(const TOutsideOpeningForm& page, const QWidget* w)
    {
        return Top(page, w) + w->height();
    }
    // The shading group stands directly below the control: after it, with no more than the
    // layout's spacing between.
    static void ExpectDirectlyBelow(const TOutsideOpeningForm& page, const QWidget* above)
    {
        const int gap = Top(page, page.GroupBox2) - Bottom(page, above);
        EXPECT_GE(gap, 0) << above->objectName().toStdString();
        EXPECT_LE(gap, 8) << above->objectName().toStdString();
    }
};

// What the shading rule shows for an entry of "遮阳类型:".
struct SShading
{
    int entry;
    bool inside;       // Label9 and Edit_InsideShieldMaterials
    bool outside;      // GroupBox1
    int height[2];     // of GroupBox2: window, door
    int outsideTop[2]; // of GroupBox1 in GroupBox2; -1: the top of the inside material list
};
const SShading kShading[] = {
    {0, false, false, {41, 41}, {0, 0}},
    {1, true, false, {65, 58}, {0, 0}},
    {2, false, true, {186, 186}, {-1, -1}},
    {3, true, true, {203, 198}, {60, 58}},
};

void ExpectShading(const TOutsideOpeningForm& page, const SShading& s)
{
    const int k = page.Page().TypeCode == COutsideWindow::TypeCode ? 0 : 1;
    const TShieldGroup& group = *page.GroupBox2;
    EXPECT_EQ(!group.Label9->isHidden(), s.inside);
    EXPECT_EQ(!group.Edit_InsideShieldMaterials->isHidden(), s.inside);
    EXPECT_EQ(!group.GroupBox1->isHidden(), s.outside);
    EXPECT_EQ(group.height(), s.height[k]);
    if (s.outsideTop[k] < 0) {
        EXPECT_EQ(group.GroupBox1->y(), group.Edit_InsideShieldMaterials->y());
    } else if (s.outside) {
        EXPECT_EQ(group.GroupBox1->y(), s.outsideTop[k]);
    }
    if (s.inside && s.outside) {
        EXPECT_GE(group.GroupBox1->y(),
                  group.Edit_InsideShieldMaterials->y() + group.Edit_InsideShieldMaterials->height())
            << "the outside group below the material row";
    }
    if (s.outside) {
        EXPECT_LE(group.GroupBox1->y() + group.GroupBox1->height(), group.height()) << "inside the group";
    }
}

} // namespace

TEST_F(OutsideOpeningFormsTest, ShadingRuleThroughLoadingAndThroughTheList)
{
    for (int type : {COutsideWindow::TypeCode, COutsideDoor::TypeCode}) {
        SCOPED_TRACE(type);
        for (const SShading& s : kShading) {
            SCOPED_TRACE(QStringLiteral("loaded %1").arg(s.entry).toStdString());
            ExpectShading(Page(Opening(type, QStringLiteral("ShieldType = %1").arg(s.entry))), s);
        }
        // A stored type outside the list selects none and leaves the group as the last one was.
        TOutsideOpeningForm& none = Page(Opening(type, QStringLiteral("ShieldType = 7")));
        EXPECT_EQ(none.GroupBox2->Edit_ShieldType->currentIndex(), -1);
        ExpectShading(none, kShading[3]);

        TOutsideOpeningForm& page = Page(Opening(type, QStringLiteral("ShieldType = 0")));
        for (int entry : {2, 1, 3, 0, 3, 2}) {
            SCOPED_TRACE(QStringLiteral("chosen %1").arg(entry).toStdString());
            page.GroupBox2->Edit_ShieldType->setCurrentIndex(entry);
            ExpectShading(page, kShading[entry]);
        }
    }
}

TEST_F(OutsideOpeningFormsTest, HeatingRowsFollowTheDesignTypeAndTheShadingGroupStandsBelowThem)
{
    struct SCase
    {
        int type;
        int designType;
        bool heating;
    };
    const SCase cases[] = {
        {COutsideWindow::TypeCode, 6, true}, {COutsideWindow::TypeCode, 2, false},
        {COutsideDoor::TypeCode, 7, true},   {COutsideDoor::TypeCode, 3, false},
        {COutsideDoor::TypeCode, 8, true},   {COutsideWindow::TypeCode, 5, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1, design type %2").arg(c.type).arg(c.designType).toStdString());
        m_data.DesignType = c.designType;
        TOutsideOpeningForm& page = Page(Opening(c.type, QStringLiteral("ShieldType = 3")));
        EXPECT_EQ(page.Edit_ApertureLength->isVisibleTo(&page), c.heating);
        if (c.type == COutsideWindow::TypeCode) {
            auto& window = dynamic_cast<TOutsideWindowForm&>(page);
            EXPECT_EQ(window.Label4->isVisibleTo(&page), c.heating);
            ExpectDirectlyBelow(page, c.heating ? static_cast<QWidget*>(page.Edit_ApertureLength)
                                                : page.Edit_Quantity);
        } else {
            auto& door = dynamic_cast<TOutsideDoorForm&>(page);
            EXPECT_EQ(door.Panel1->isVisibleTo(&page), c.heating);
            if (c.heating) {
                EXPECT_GE(Top(page, page.GroupBox2), Bottom(page, door.Edit_DoorType))
                    << "never over the door type";
            }
            ExpectDirectlyBelow(page, c.heating ? door.Panel1 : static_cast<QWidget*>(page.Edit_Quantity));
        }
    }
}

// A window opens by one sash of half its width over its height (crack w + 2h), a door by one leaf of
// its size (2·(w + h)); the box takes that default of the size typed only while it holds the
// default of the size before, so that a crack length stored or typed otherwise stays.
TEST_F(OutsideOpeningFormsTest, TheCrackLengthFollowsTheSizeWhileItHoldsTheSizesDefault)
{
    m_data.DesignType = 6;
    const struct
    {
        const char* name;
        int type;
        const char* stored;
        const char* typedCrack; // typed before the size, none when null
        const char* width;
        const char* height;
        const char* crack;
    } cases[] = {
        {"new window", COutsideWindow::TypeCode, "Length = 0, Height = 0, ApertureLength = 0", nullptr, "1.8", "1.5", "4.8"},
        {"new door", COutsideDoor::TypeCode, "Length = 0, Height = 0, ApertureLength = 0", nullptr, "0.9", "2.1", "6"},
        {"window at its default", COutsideWindow::TypeCode, "Length = 1.5, Height = 1.8, ApertureLength = 5.1",
         nullptr, "1.8", "1.5", "4.8"},
        {"window made without one", COutsideWindow::TypeCode, "Length = 3, Height = 1.8, ApertureLength = 0", nullptr,
         "1.8", "1.5", "0"},
        {"crack typed", COutsideWindow::TypeCode, "Length = 0, Height = 0, ApertureLength = 0", "6", "1.8", "1.5", "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOutsideOpeningForm& page = Page(Opening(c.type, QString::fromLatin1(c.stored)));
        if (c.typedCrack) {
            page.Edit_ApertureLength->clear();
            QTest::keyClicks(page.Edit_ApertureLength, QString::fromLatin1(c.typedCrack));
        }
        for (auto [box, text] : {std::pair{page.SelectivityFram1->Edit_Length, c.width},
                                 std::pair{page.SelectivityFram1->Edit_Width, c.height}}) {
            box->clear();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        ExpectCrackShownAndStored(page, QString::fromLatin1(c.crack));
    }
}

// An opening known by its area alone is taken as the common shape of that area: a square window
// (1.5 × 1.5 m for 2.25 m²: 1.5 + 2 × 1.5 = 4.5 m), a door 2.1 times as high as wide (1.0 × 2.1 m
// for 2.1 m²: 2 × (1.0 + 2.1) = 6.2 m), to the centimetre as the shape is a guess (2.25 m² of door:
// w = √(2.25 / 2.1) = 1.0351, 2 × 3.1 × w = 6.4176, shown 6.42; 2 m² of window: 3√2 = 4.2426, 4.24).
// The crack length follows the area and the choice between size and area as it follows the size:
// only while it holds the default shown before.
TEST_F(OutsideOpeningFormsTest, AnOpeningEnteredByItsAreaTakesTheCrackLengthOfItsCommonShape)
{
    m_data.DesignType = 6;
    const struct
    {
        const char* name;
        int type;
        const char* stored;
        const char* area; // typed into the area box; null: "尺寸" clicked instead
        const char* crack;
    } cases[] = {
        {"new window", COutsideWindow::TypeCode, "Length = 0, Height = 0, Area = 0, ApertureLength = 0",
         "2.25", "4.5"},
        {"new door", COutsideDoor::TypeCode, "Length = 0, Height = 0, Area = 0, ApertureLength = 0", "2.1",
         "6.2"},
        {"door of an area that is no common shape", COutsideDoor::TypeCode,
         "Length = 0, Height = 0, Area = 0, ApertureLength = 0", "2.25", "6.42"},
        {"window of an area that is no common shape", COutsideWindow::TypeCode,
         "Length = 0, Height = 0, Area = 0, ApertureLength = 0", "2", "4.24"},
        {"window at its size's default", COutsideWindow::TypeCode,
         "IsLWInputArea = 0, Length = 1.8, Height = 1.5, Area = 2.7, ApertureLength = 4.8", "2.25", "4.5"},
        {"window at its area's default", COutsideWindow::TypeCode,
         "IsLWInputArea = 1, Area = 4, ApertureLength = 6", "2.25", "4.5"},
        {"window by area with a crack of its own", COutsideWindow::TypeCode,
         "IsLWInputArea = 1, Area = 4, ApertureLength = 2", "2.25", "2"},
        {"back to its size", COutsideWindow::TypeCode,
         "IsLWInputArea = 1, Length = 1.8, Height = 1.5, Area = 2.25, ApertureLength = 4.5", nullptr, "4.8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOutsideOpeningForm& page = Page(Opening(c.type, QString::fromLatin1(c.stored)));
        TSelectivityFram& size = *page.SelectivityFram1;
        if (c.area) {
            QTest::mouseClick(size.Edit_Area, Qt::LeftButton);
            QTest::keyClick(size.Edit_Area, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(size.Edit_Area, QString::fromLatin1(c.area));
        } else {
            QTest::mouseClick(size.RadioButton2, Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, size.RadioButton2->height() / 2));
            EXPECT_TRUE(size.RadioButton2->isChecked());
        }
        EXPECT_TRUE(page.Edit_ApertureLength->isVisible());
        ExpectCrackShownAndStored(page, QString::fromLatin1(c.crack));
    }
}

TEST_F(OutsideOpeningFormsTest, DoorTypeCanBeChosenOnlyWithColdAir)
{
    m_data.DesignType = 7;
    struct SCase
    {
        int isColdAir;
        bool ticked;
        int stored;
    };
    const SCase cases[] = {{0, false, 0}, {1, true, 1}, {2, false, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.isColdAir);
        CNodeData* node =
            Opening(COutsideDoor::TypeCode, QStringLiteral("IsColdAir = %1, DoorType = 2").arg(c.isColdAir));
        auto& door = dynamic_cast<TOutsideDoorForm&>(Page(node));
        EXPECT_EQ(door.Edit_IsColdAir->isChecked(), c.ticked);
        EXPECT_EQ(door.Edit_DoorType->isEnabled(), c.ticked) << "after the cycle enabled the active page";
        // Idle and active again: the list still follows the box.
        door.SetControlsEnabled(false);
        EXPECT_FALSE(door.Edit_DoorType->isEnabled());
        door.SetControlsEnabled(true);
        EXPECT_EQ(door.Edit_DoorType->isEnabled(), c.ticked);
        ASSERT_TRUE(Commit());
        EXPECT_EQ(
            Row(QStringLiteral("OutsideDoor"), QStringLiteral("IsColdAir, DoorType"), node->GetElementId()),
            QStringLiteral("%1|2").arg(c.stored));

        door.Edit_IsColdAir->click();
        EXPECT_EQ(door.Edit_DoorType->isEnabled(), !c.ticked);
        door.Edit_IsColdAir->click();
        EXPECT_EQ(door.Edit_DoorType->isEnabled(), c.ticked);
    }
}

TEST_F(OutsideOpeningFormsTest, PickButtonFirstHidesALegendThePageShows)
{
    for (int type : {COutsideWindow::TypeCode, COutsideDoor::TypeCode}) {
        SCOPED_TRACE(type);
        TOutsideOpeningForm& page = Page(Opening(type));
        TBMPButton* legendButton = page.GroupBox2->ViewPictureButtonFrame1->FlatButton1;
        const auto legendShown = [] {
            return TViewPictureButtonFrame::Legend() && TViewPictureButtonFrame::Legend()->isVisible();
        };
        // Picks 9002 and tells whether the legend stood on screen while the picker was open.
        const auto pickSeeingLegend = [&] {
            bool seen = true;
            QTimer::singleShot(0, [&] { seen = legendShown(); });
            Pick(page, 9002);
            EXPECT_EQ(page.EleMaterialEdit1->MaterialId, 9002);
            return seen;
        };
        for (int presses : {1, 2, 3}) {
            SCOPED_TRACE(presses);
            for (int i = 0; i < presses; ++i)
                legendButton->click();
            EXPECT_EQ(legendShown(), presses % 2 == 1);
            EXPECT_EQ(page.PictureShown(), presses % 2 == 1);
            EXPECT_FALSE(pickSeeingLegend());
            EXPECT_FALSE(page.PictureShown());
            // The next press shows the legend: "..." pressed exactly when it was shown.
            legendButton->click();
            EXPECT_TRUE(legendShown());
            legendButton->click();
            EXPECT_FALSE(legendShown());
        }
    }
}
