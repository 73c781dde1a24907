#include "pages/CPeopleFreshAirUnits.h"

#include "model/CEleAttrs.h"

#include <gtest/gtest.h>

namespace {
// The figures of a page whose boxes hold these texts.
CPeopleFreshAirUnits Shown(double area, double height, const QString& density, const QString& supply = {})
{
    CPeopleFreshAirUnits units;
    units.Area = area;
    units.Height = height;
    units.Density = EleAttrReadReal(density);
    units.DensityText = EleAttrReadReal(density);
    units.Supply = EleAttrReadReal(supply);
    return units;
}
} // namespace

// Expected texts by hand: the people stay, only the unit they are written in changes.
TEST(PeopleFreshAirUnits, DensityReExpressedKeepsThePeople)
{
    struct Case
    {
        double area;
        int from;
        const char* density;
        int to;
        const char* expected;
    };
    const Case cases[] = {
        {20, 0, "0.1", 1, "10"},   // 2 people on 20 m^2
        {20, 1, "10", 2, "2"},
        {20, 2, "2", 0, "0.1"},
        {0, 0, "0.2", 1, "0"},     // no area, no people
        {0, 2, "3", 0, "0"},       // 3 people on no area
        {30, 0, "0.02", 2, "1"},   // 0.6 of a person is one person
        {30, 2, "7", 0, "0.233"},  // 7 / 30 in three decimals
        {30, 0, "0.1", 2, "3"},
        {25, 0, "0.1", 2, "2"},    // 2.5 people truncated
        {20, 1, "0", 0, "0"},      // a zero area per person counts nobody
        {20, 1, "abc", 2, "0"},
    };
    for (const Case& c : cases) {
        const CPeopleFreshAirUnits units = Shown(c.area, 3, QString::fromLatin1(c.density));
        const double people = units.PeopleCount(c.from);
        EXPECT_EQ(units.DensityTextFor(c.to, people), QString::fromLatin1(c.expected))
            << c.area << " " << c.from << " " << c.density << " -> " << c.to;
    }
}

// 50 m^2, 3 m high, 2 people, 30 m^3 per person and hour: 60 m^3/h in every unit.
TEST(PeopleFreshAirUnits, SupplyReExpressedKeepsTheVolume)
{
    struct Case
    {
        int from;
        const char* supply;
        int to;
        const char* expected;
    };
    const Case cases[] = {
        {0, "30", 3, "0.4"}, {3, "0.4", 1, "1.2"}, {1, "1.2", 2, "60"}, {2, "60", 0, "30"},
        {2, "60", 3, "0.4"},
    };
    for (const Case& c : cases) {
        const CPeopleFreshAirUnits units = Shown(50, 3, QStringLiteral("2"), QString::fromLatin1(c.supply));
        const double volume = units.FreshAirVolume(c.from, 2);
        EXPECT_DOUBLE_EQ(volume, 60) << c.from;
        EXPECT_EQ(units.SupplyTextFor(c.to, volume, 2), QString::fromLatin1(c.expected)) << c.from << " -> " << c.to;
        EXPECT_EQ(CPeopleFreshAirUnits::FreshAirCaption(volume), QStringLiteral("新风量(m^3/h):60.00"));
    }
}

TEST(PeopleFreshAirUnits, NothingToDivideByWritesZero)
{
    const CPeopleFreshAirUnits noRoom = Shown(0, 0, QStringLiteral("0"), QStringLiteral("30"));
    for (int unit : {0, 1, 3})
        EXPECT_EQ(noRoom.SupplyTextFor(unit, 60, 0), QStringLiteral("0")) << unit;
    EXPECT_EQ(noRoom.SupplyTextFor(2, 60, 0), QStringLiteral("60"));
}

TEST(PeopleFreshAirUnits, UnknownUnitsCountNothing)
{
    const CPeopleFreshAirUnits units = Shown(50, 3, QStringLiteral("2"), QStringLiteral("30"));
    EXPECT_EQ(units.PeopleCount(-1), 0);
    EXPECT_EQ(units.FreshAirVolume(4, 2), -1);
    EXPECT_EQ(units.FreshAirVolume(-1, 2), -1);
    EXPECT_TRUE(units.DensityTextFor(3, 2).isEmpty());
    EXPECT_TRUE(units.SupplyTextFor(-1, 60, 2).isEmpty());
}
