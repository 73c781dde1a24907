// The checks of the calculation's inputs change no load of valid data: every room of the shipped
// demonstration project under every design type gives the same figures with and without them, and
// none of its values is refused or said to be unusual.
#include "model/CRoom.h"
#include "tests/calc/DemoRunFixture.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
class DemoInputCheckTest : public DemoRunFixture
{
};
} // namespace

TEST_F(DemoInputCheckTest, EveryRoomUnderEveryDesignTypeGivesTheSameFiguresWithAndWithoutTheChecks)
{
    QList<CNodeData*> nodes;
    Root().CollectDescendants(nodes);
    QList<CNodeData*> rooms;
    for (CNodeData* node : nodes)
        if (node->Type() == CRoom::TypeCode)
            rooms << node;
    ASSERT_EQ(rooms.size(), 8);
    for (int designType = 0; designType <= 8; ++designType)
        for (CNodeData* room : rooms) {
            const std::vector<float> checked = RoomFigures(room, designType, true);
            const std::vector<float> unchecked = RoomFigures(room, designType, false);
            ASSERT_EQ(checked.size(), unchecked.size());
            double magnitude = 0;
            for (size_t i = 0; i < checked.size(); ++i) {
                // Bit for bit: the checks read values, they never change one.
                EXPECT_EQ(std::memcmp(&checked[i], &unchecked[i], sizeof(float)), 0)
                    << designType << " " << room->Caption().toStdString() << " [" << i << "]";
                magnitude += std::fabs(checked[i]);
            }
            EXPECT_GT(magnitude, 0.0) << designType << " " << room->Caption().toStdString();
        }
    EXPECT_TRUE(m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^1:"))).isEmpty())
        << m_calcHost.OutputLines.join('\n').toStdString();
    // Nor is any of its values unusual: the only warnings name the winter gain coefficient of the
    // step cooling types; the infiltration elements the heating types leave out are only noted.
    for (const QString& warning : m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^0:"))))
        EXPECT_TRUE(warning.contains(QStringLiteral("都乘以冬季得热修正系数"))) << warning.toStdString();
    EXPECT_FALSE(m_calcHost.OutputLines.filter(QStringLiteral("~空气渗透1：该元素在当前设计类型中不参与计算")).isEmpty());
    EXPECT_TRUE(m_calcHost.Messages.isEmpty()) << m_calcHost.Messages.join('\n').toStdString();
}
