// A run asks the project database for the same statements whatever the number of its rooms: the
// rooms, storeys and links it needs are read once per run, and the rooms beyond inside walls, floor
// slabs and floors are found in memory, under every design type and in the input check.
#include "tests/calc/LinkedRoomsFixture.h"

namespace {
class RunReadsTest : public LinkedRoomsFixture
{
};
} // namespace

TEST_F(RunReadsTest, EveryDesignTypeAsksTheSameOfTheDatabaseForTwoRoomsAsForSix)
{
    CNodeData* two = Building(2);
    CNodeData* six = Building(6);
    for (int designType = 0; designType <= 8; ++designType) {
        SetDesignType(designType);
        const auto run = [&](CNodeData* building) {
            return Statements([&] { EXPECT_EQ(Run(building), 1) << designType; });
        };
        const QStringList fewer = run(two);
        const QStringList more = run(six);
        EXPECT_EQ(more.size(), fewer.size()) << "design type " << designType << ":\n"
                                             << more.join(QLatin1Char('\n')).toStdString();
    }
}
