// A run asks the project database for the same statements whatever the number of its rooms: the
// rooms, storeys and links it needs are read once per run, and the rooms beyond inside walls, floor
// slabs and floors are found in memory, under every design type.
#include "calc/CNodeDataBuffer.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CCeiling.h"
#include "model/CFloor.h"
#include "model/CInsideWall.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "tests/calc/RoomEngineFixture.h"
#include "tests/support/CStatementLog.h"
#include "tests/support/CSyntheticWeatherYear.h"

namespace {
class RunReadsTest : public RoomEngineFixture
{
protected:
    void SetUp() override
    {
        RoomEngineFixture::SetUp();
        m_project.ExecSQL({"insert into OutsideWall_Lib (ID, Name, K_S, K_W, D, Beta, Kesi_S, Kesi_W) "
                           "values (1, '墙', 0.6, 0.6, 3, 0.2, 8, 8)"});
        m_project.ExecSQL({"insert into OutsideWindow_Lib (ID, Name, K_S, K_W, g, Inside_Sunshade, Outside_Sunshade, "
                           "Glass_Revise) values (1, '窗', 3, 3, 0.5, 1, 1, 1)"});
        for (const char* table : {"InsideWall_Lib", "Ceiling_Lib", "Floor_Lib"})
            m_project.ExecSQL({QStringLiteral("insert into %1 (ID, Name, K_S, K_W, D) values (1, '构造', 1.5, 1.5, 3)")
                                   .arg(QLatin1String(table))});
        m_weather.HourlyBlob = CSyntheticWeatherYear().FileText();
        m_weather.HourlyDataLoaded = 0;
    }

    template <typename T> T& Add(CNodeData* parent, CNodeData** node = nullptr)
    {
        CNodeData* made = Make(parent, T::TypeCode);
        if (node)
            *node = made;
        auto* element = dynamic_cast<T*>(made->LoadElement());
        element->material_id = 1;
        element->IsLWInputArea = 0;
        element->Length = 4;
        return *element;
    }

    // A building of one storey of heated and conditioned rooms in a row, each with an outside wall
    // and its window, and an inside wall, a ceiling and a floor against the next room, named by its
    // number as the pages store it; the last room's lie against the first.
    CNodeData* Building(int rooms)
    {
        CNodeData* building = Make(&Root(), 1);
        CNodeData* storey = Make(building, CStorey::TypeCode);
        auto* storeyElement = dynamic_cast<CStorey*>(storey->LoadElement());
        storeyElement->StoreyHeight = 3;
        EXPECT_EQ(storeyElement->UpdateRecord(), 1);
        QList<CNodeData*> made;
        for (int i = 0; i < rooms; ++i) {
            made << MakeRoom(storey, 20);
            EditRoom(made.last(), [](CRoom& room) {
                room.Height = 3;
                room.HLRoomQuantity = 1;
                room.ACRoomQuantity = 1;
                room.ACHRoomQuantity = 1;
                room.WinterHeatingTemperature = 18;
            });
        }
        for (int i = 0; i < rooms; ++i) {
            CNodeData* room = made[i];
            const int next = made[(i + 1) % rooms]->GetElementId();
            CNodeData* wallNode = nullptr;
            auto& wall = Add<COutsideWall>(room, &wallNode);
            wall.Direction = 1 + 2 * (i % 4);
            wall.Height = 3;
            EXPECT_EQ(wall.UpdateRecord(), 1);
            auto& window = Add<COutsideWindow>(wallNode);
            window.Length = 1.5;
            window.Height = 1.5;
            window.Quantity = 1;
            EXPECT_EQ(window.UpdateRecord(), 1);
            auto& inside = Add<CInsideWall>(room);
            inside.Height = 3;
            inside.AdjacentRoomStatus_Heating = 3;
            inside.AdjacentRoomID = next;
            EXPECT_EQ(inside.UpdateRecord(), 1);
            for (CAdjacentRoomSlab* slab : {static_cast<CAdjacentRoomSlab*>(&Add<CCeiling>(room)),
                                            static_cast<CAdjacentRoomSlab*>(&Add<CFloor>(room))}) {
                slab->Width = 5;
                slab->AdjacentRoomStatus_Heating = CNeighbourRoom::HeatedRoomStatus(slab->Type());
                slab->AdjacentRoomID = next;
                EXPECT_EQ(slab->UpdateRecord(), 1);
            }
        }
        Root().ReleaseElements(true, true);
        Show();
        return building;
    }

    // The statements one run of the building asks of the project database, as the load command
    // runs it.
    QStringList Statements(CNodeData* building, int designType)
    {
        SetDesignType(designType);
        CNodeDataBuffer rows;
        CStatementLog log(m_project.ProjectCon.Name());
        EXPECT_EQ(Run(building), 1) << designType << m_calcHost.Messages.join(QLatin1Char('\n')).toStdString();
        return log.Statements();
    }
};
} // namespace

TEST_F(RunReadsTest, EveryDesignTypeAsksTheSameOfTheDatabaseForTwoRoomsAsForSix)
{
    CNodeData* two = Building(2);
    CNodeData* six = Building(6);
    for (int designType = 0; designType <= 8; ++designType) {
        const QStringList fewer = Statements(two, designType);
        const QStringList more = Statements(six, designType);
        EXPECT_EQ(more.size(), fewer.size()) << "design type " << designType << ":\n"
                                             << more.join(QLatin1Char('\n')).toStdString();
    }
}
