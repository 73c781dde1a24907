// A room whose roof, slab or floor contradicts the storeys over and under it is named in the
// warnings of every run whose design type reads them, once, with why; the run goes on and takes the
// room as it is. A sound stack is named nowhere.
#include "tests/calc/RoomEngineFixture.h"

#include "model/CCeiling.h"
#include "model/CFloor.h"
#include "model/CGround.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CStorey.h"

#include <QRegularExpression>

namespace {
class StoreyStackWarningTest : public RoomEngineFixture
{
protected:
    void SetUp() override
    {
        RoomEngineFixture::SetUp();
        m_project.ExecSQL({"insert into Roof_Lib (ID, Name, K_S, K_W, Beta, Kesi_S, Kesi_W) "
                           "values (1, '屋面', 0.45, 0.45, 0.15, 10, 10)"});
        for (const char* table : {"Ceiling_Lib", "Floor_Lib"})
            m_project.ExecSQL({QStringLiteral("insert into %1 (ID, Name, K_S, K_W, D) values (1, '构造', 1.5, 1.5, 3)")
                                   .arg(QLatin1String(table))});
        m_project.ExecSQL({"insert into Ground_Lib (ID, Name, K_S, K_W) values (1, '地面', 0.5, 0.5)"});
        // The buildings of the calculation fixture go: the run holds these alone.
        for (CNodeData* building : {B1, B2})
            ASSERT_TRUE(building->DeleteNodeRows(true));
    }
    // A building whose storeys, in the tree's order, hold one 4 x 5 m room each with elements of
    // the kinds; its rooms from the first storey up.
    QList<CNodeData*> Building(std::initializer_list<std::initializer_list<int>> storeys)
    {
        CNodeData* building = Make(&Root(), 1);
        QList<CNodeData*> rooms;
        for (const auto& kinds : storeys) {
            CNodeData* storey = Make(building, CStorey::TypeCode);
            auto* storeyElement = dynamic_cast<CStorey*>(storey->LoadElement());
            storeyElement->StoreyHeight = 3;
            EXPECT_EQ(storeyElement->UpdateRecord(), 1);
            rooms << MakeRoom(storey, 20);
            EditRoom(rooms.last(), [](CRoom& room) {
                room.Height = 3;
                room.ACRoomQuantity = 1;
                room.ACHRoomQuantity = 1;
                room.HLRoomQuantity = 1;
                room.WinterHeatingTemperature = 18;
            });
            for (const int kind : kinds)
                Make(rooms.last(), kind);
        }
        return rooms;
    }
    // The warnings naming the room itself.
    QStringList WarningsOf(const CNodeData* room) const
    {
        const QString prefix = QStringLiteral("0:") + room->GetFullPath(QStringLiteral("~")) + QStringLiteral("：");
        QStringList lines;
        for (const QString& line : m_calcHost.OutputLines)
            if (line.startsWith(prefix))
                lines << line.mid(prefix.size());
        return lines;
    }
};
} // namespace

TEST_F(StoreyStackWarningTest, EachContradictingRoomIsNamedOnceWithWhyAndTheRunGoesOn)
{
    constexpr int kRoof = CRoof::TypeCode, kCeiling = CCeiling::TypeCode, kFloor = CFloor::TypeCode,
                  kGround = CGround::TypeCode;
    const QList<CNodeData*> covered = Building({{kGround, kRoof}, {kFloor, kRoof}});
    const QList<CNodeData*> topless = Building({{kGround}});
    const QList<CNodeData*> groundUpstairs = Building({{kGround, kCeiling}, {kGround, kRoof}});
    // Listed top-down: the roofed storey first.
    const QList<CNodeData*> inverted = Building({{kRoof}, {kGround}});
    const QList<CNodeData*> sound = Building({{kGround, kCeiling}, {kFloor, kRoof}});
    const QList<CNodeData*> bottomless = Building({{kRoof}});
    // A 地板 on the lowest storey faces a space not modelled (its status says which): sound.
    const QList<CNodeData*> overUnmodelled = Building({{kFloor, kRoof}});
    m_project.ExecSQL({"update Roof set material_id = 1, IsLWInputArea = 1, Area = 20"});
    m_project.ExecSQL({"update Ground set material_id = 1, IsLWInputArea = 1, Area = 20"});
    for (const char* table : {"Ceiling", "Floor"})
        m_project.ExecSQL({QStringLiteral("update %1 set material_id = 1, IsLWInputArea = 1, Area = 20")
                               .arg(QLatin1String(table))});
    Root().ReleaseElements(true, true);
    Show();
    const auto storeyOf = [](const CNodeData* room) { return room->Parent()->Caption(); };
    struct SCase
    {
        CNodeData* Room;
        QStringList Said; // a part of each line said of the room, one line each
    } cases[] = {
        {covered[0], {QStringLiteral("有屋顶1个，而房间之上是楼层“%1”（其房间覆盖本房间）").arg(storeyOf(covered[1]))}},
        {covered[1], {}},
        {topless[0], {QStringLiteral("既没有屋顶也没有楼板，而房间之上没有楼层")}},
        {groundUpstairs[0], {}},
        {groundUpstairs[1],
         {QStringLiteral("有地面1个，而房间之下是楼层“%1”（其房间承托本房间），不是最低的楼层").arg(storeyOf(groundUpstairs[0]))}},
        {inverted[0],
         {QStringLiteral("有屋顶1个，而房间之上是楼层“%1”").arg(storeyOf(inverted[1])),
          QStringLiteral("既没有地面、地板也没有悬空地板，而房间之下没有楼层（地面）（底部不计传热）")}},
        {inverted[1],
         {QStringLiteral("不是最低的楼层"), QStringLiteral("既没有屋顶也没有楼板"),
          QStringLiteral("所在楼层有地面，却在有屋顶的楼层之上")}},
        {sound[0], {}},
        {sound[1], {}},
        {bottomless[0], {QStringLiteral("既没有地面、地板也没有悬空地板，而房间之下没有楼层（地面）（底部不计传热）")}},
        {overUnmodelled[0], {}},
    };
    // The estimates read no roof, slab or floor.
    for (const int designType : {2, 3, 6}) {
        SCOPED_TRACE(designType);
        SetDesignType(designType);
        m_calcHost.OutputLines.clear();
        EXPECT_EQ(Run(&Root()), 0) << m_calcHost.OutputLines.join('\n').toStdString();
        EXPECT_TRUE(m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^1:"))).isEmpty())
            << m_calcHost.OutputLines.join('\n').toStdString();
        for (const SCase& c : cases) {
            const QStringList said = WarningsOf(c.Room);
            const QString trace = c.Room->GetFullPath(QStringLiteral("~")) + QLatin1Char('\n') + said.join('\n');
            ASSERT_EQ(said.size(), designType < 3 ? 0 : c.Said.size()) << trace.toStdString();
            for (int i = 0; i < said.size(); ++i)
                EXPECT_TRUE(said[i].contains(c.Said[i])) << trace.toStdString();
        }
    }
}
