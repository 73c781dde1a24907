/*
 * Pins down how a page turns the text of a box into a number or refuses it with a CPageInputError.
 * A table of texts and limits is run through Real and Integer on the same box, and two further
 * tests cover values put in by Show and numbers followed by other text.
 */
#include "model/CEleAttrs.h"
#include "pages/CPageInputError.h"
#include "pages/CPageNumbers.h"
#include "tests/app/TestApplication.h"
#include "widgets/TControlEdit.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

struct SCase
{
    const char* text;
    const char* min;
    const char* max;
    // Goes to Real alone; Integer is called without it, which is why 60 with a maximum of 45 can
    // be refused as a real and still read as the integer 60.
    bool refuseAboveMax;
    std::optional<double> real; // none: refused
    std::optional<int> integer; // none: refused
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of SCase;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const SCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"' << (c.refuseAboveMax ? " bounded" : "");
}

class PageNumbersTest : public ::testing::TestWithParam<SCase>
{
protected:
    // Runs before the test body, because a widget cannot be created without an application object.
    PageNumbersTest() { EnsureTestApplication(); }
};

TEST_P(PageNumbersTest, ReadsWhatCanBeStoredAndRefusesTheRest)
{
    const SCase& c = GetParam();
    TControlEdit box;
    box.SetControlMode(MSTRING);
    box.SetMinValue(QString::fromLatin1(c.min));
    box.SetMaxValue(QString::fromLatin1(c.max));
    box.setText(QString::fromUtf8(c.text));
    if (c.real) {
        EXPECT_DOUBLE_EQ(CPageNumbers::Real(&box, QStringLiteral("角度"), c.refuseAboveMax), *c.real);
    } else {
        // Caught by hand instead of with EXPECT_THROW, since the message must name the quantity
        // and the error must point to the box.
        try {
            CPageNumbers::Real(&box, QStringLiteral("角度"), c.refuseAboveMax);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const CPageInputError& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("角度")));
            EXPECT_EQ(error.Field(), &box);
        }
    }
    if (c.integer)
        EXPECT_EQ(CPageNumbers::Integer(&box, QStringLiteral("数量")), *c.integer);
    else
        EXPECT_THROW(CPageNumbers::Integer(&box, QStringLiteral("数量")), CPageInputError);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PageNumbersTest,
    ::testing::Values(SCase{"12.5", "", "", false, 12.5, std::nullopt},
                      SCase{" 3 ", "", "", false, 3.0, 3},
                      SCase{"", "", "", false, std::nullopt, std::nullopt},
                      SCase{"abc", "", "", false, std::nullopt, std::nullopt},
                      SCase{"2次", "", "", false, std::nullopt, std::nullopt},
                      SCase{"2.5", "", "", false, 2.5, std::nullopt},
                      // Below the minimum a box reads as the minimum, as the box itself reads.
                      SCase{"-5", "0", "45", true, 0.0, 0},
                      SCase{"45", "0", "45", true, 45.0, 45},
                      // Above the maximum: kept only where the page does not refuse it.
                      SCase{"60", "0", "45", false, 60.0, 60},
                      SCase{"60", "0", "45", true, std::nullopt, 60}));

// A box left as shown reads as the very value shown, which its text of 15 digits does not hold;
// touched, it reads its text again.
TEST(PageNumbersShown, AnUntouchedBoxReadsTheValueShownExactly)
{
    EnsureTestApplication();
    const double third = 1.0 / 3;
    TControlEdit box;
    box.SetControlMode(MFLOAT);
    CPageNumbers::Show(&box, third);
    EXPECT_EQ(box.text(), QStringLiteral("0.333333333333333"));
    // Compared exactly: the 15 digits shown are about 3e-16 short of 1/3, so reading the text
    // alone would fail.
    EXPECT_EQ(CPageNumbers::Real(&box, QStringLiteral("系数")), third);
    box.setText(QStringLiteral("0.5"));
    EXPECT_EQ(CPageNumbers::Real(&box, QStringLiteral("系数")), 0.5);
    // The exact value is tied to the text shown, not to whether the box was edited in between.
    box.setText(QStringLiteral("0.333333333333333"));
    EXPECT_EQ(CPageNumbers::Real(&box, QStringLiteral("系数")), third) << "the text shown again";
}

TEST(PageNumbersShown, LeadingNumberOrRefusal)
{
    EnsureTestApplication();
    TControlEdit box;
    // The number comes from the text passed in, as the box is empty here. Reading stops at the
    // first character that cannot continue it: " -0.5e1/h" gives -0.5 x 10 = -5.
    EXPECT_EQ(CPageNumbers::Leading(&box, QStringLiteral("换气次数"), QStringLiteral("2次")), 2);
    EXPECT_EQ(CPageNumbers::Leading(&box, QStringLiteral("换气次数"), QStringLiteral(" -0.5e1/h")), -5);
    // An exponent without digits before it is no number, and 1e999 exceeds the range of a double,
    // so it is refused instead of becoming infinity.
    for (const char* text : {"次", "", "e5", "1e999"})
        EXPECT_THROW(CPageNumbers::Leading(&box, QStringLiteral("换气次数"), QString::fromUtf8(text)), CPageInputError)
            << text;
}
} // namespace
