// The winter options handed down from a building, a storey or a room: exactly the rows below it,
// in one transaction, and the objects read before given back only once it has committed.
#include "model/CRoom.h"
#include "model/CTreeEdit.h"
#include "model/CWinterOptionPushDown.h"
#include "platform/core/Exception.h"
#include "tests/model/ProjectTreeFixture.h"

namespace {

using EOption = CWinterOptionPushDown::EOption;

// 大楼1: 楼层1 (房间1 with two inside walls, 房间2 without), 楼层2 without rooms; 大楼2: a storey
// with a room and an inside wall. Every option starts as the opposite of what is handed down.
class WinterOptionPushDown : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        m_building = Make(&Root(), 1);
        m_storey = Make(m_building, 2);
        m_room = Make(m_storey, 3);
        Make(m_room, 13);
        Make(m_room, 13);
        Make(m_storey, 3);
        Make(m_building, 2);
        Make(Make(Make(Make(&Root(), 1), 2), 3), 13);
        Root().ReleaseElements(true, false);
    }

    void SetAll(int value)
    {
        for (const char* table : {"Storey", "Room"})
            m_project.ExecSQL({QStringLiteral("update %1 set IsWinterHeatRebateCoefficient = ?, "
                                              "IsWinter_Heat_Transfer = ?, IsHeating_Flood_Solar = ?")
                                   .arg(QLatin1String(table)),
                               {value, value, value}});
        m_project.ExecSQL({QStringLiteral("update InsideWall set Winter_Heat_Transfer = ?"), {value}});
    }
    // The column over the table's rows, in ID order, joined: "1100".
    QString Values(const QString& table, const QString& column)
    {
        return Column(QStringLiteral("select %1 from %2 order by ID").arg(column, table)).join(QString());
    }

    CNodeData* m_building = nullptr;
    CNodeData* m_storey = nullptr;
    CNodeData* m_room = nullptr;
};

TEST_F(WinterOptionPushDown, ReachesExactlyTheRowsBelowTheNode)
{
    struct SCase
    {
        const char* what;
        CNodeData* node;
        EOption option;
        const char* column;
        const char* storeys; // the column over the three storeys
        const char* rooms;   // over the three rooms
        const char* walls;   // Winter_Heat_Transfer over the three inside walls
    };
    const char* transfer = "IsWinter_Heat_Transfer";
    const SCase cases[] = {
        // Every storey of the building, the one without rooms too; the other building stays.
        {"building, transfer", m_building, EOption::WinterHeatTransfer, transfer, "001", "001", "001"},
        {"building, rebate", m_building, EOption::HeatRebate, "IsWinterHeatRebateCoefficient", "001", "001",
         "111"},
        {"building, floor heating", m_building, EOption::FloodSolar, "IsHeating_Flood_Solar", "001", "001",
         "111"},
        {"storey, transfer", m_storey, EOption::WinterHeatTransfer, transfer, "111", "001", "001"},
        {"storey, floor heating", m_storey, EOption::FloodSolar, "IsHeating_Flood_Solar", "111", "001",
         "111"},
        {"room, transfer", m_room, EOption::WinterHeatTransfer, transfer, "111", "111", "001"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetAll(1);
        CWinterOptionPushDown::Push(*c.node, c.option, 0);
        const QString column = QLatin1String(c.column);
        EXPECT_EQ(Values(QStringLiteral("Storey"), column), QLatin1String(c.storeys));
        EXPECT_EQ(Values(QStringLiteral("Room"), column), QLatin1String(c.rooms));
        EXPECT_EQ(Values(QStringLiteral("InsideWall"), QStringLiteral("Winter_Heat_Transfer")),
                  QLatin1String(c.walls));
    }
}

TEST_F(WinterOptionPushDown, ObjectsReadBeforeAreGivenBackOnceItCommits)
{
    SetAll(0);
    auto* storey = m_storey->LoadElement();
    ASSERT_NE(m_room->LoadElement(), nullptr);
    {
        // Inside an enclosing edit the objects stay until that edit commits.
        CTreeEdit outer;
        CWinterOptionPushDown::Push(*m_storey, EOption::FloodSolar, 1);
        EXPECT_NE(m_room->Element(), nullptr);
        outer.Commit();
    }
    EXPECT_EQ(m_room->Element(), nullptr) << "a room read before holds the old option";
    EXPECT_EQ(m_storey->Element(), storey) << "the storey's own object stays";
    EXPECT_EQ(static_cast<CRoom*>(m_room->LoadElement())->IsHeating_Flood_Solar, 1);

    // Rolled back with its enclosing edit: no row, no object.
    {
        CTreeEdit outer;
        CWinterOptionPushDown::Push(*m_storey, EOption::HeatRebate, 1);
    }
    EXPECT_EQ(Values(QStringLiteral("Room"), QStringLiteral("IsWinterHeatRebateCoefficient")),
              QStringLiteral("000"));
    EXPECT_NE(m_room->Element(), nullptr);
}

TEST_F(WinterOptionPushDown, AFailingStatementLeavesEveryRowAndObject)
{
    SetAll(1);
    ASSERT_NE(m_room->LoadElement(), nullptr);
    m_project.ExecSQL(
        {"create trigger no_walls before update on InsideWall begin select raise(abort, 'locked'); end"});
    try {
        CWinterOptionPushDown::Push(*m_building, EOption::WinterHeatTransfer, 0);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("执行数据发生异常:\n")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(Values(QStringLiteral("Storey"), QStringLiteral("IsWinter_Heat_Transfer")),
              QStringLiteral("111"));
    EXPECT_EQ(Values(QStringLiteral("Room"), QStringLiteral("IsWinter_Heat_Transfer")),
              QStringLiteral("111"));
    EXPECT_NE(m_room->Element(), nullptr);
}

} // namespace
