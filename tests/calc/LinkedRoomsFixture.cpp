/*
 * Sets up a test building in which rooms refer to one another by element id, and captures the
 * statements logged while a given piece of work runs. SetUp must come first, because it inserts
 * the library rows with ID 1 that the added walls, windows and slabs take as their material.
 * Building then creates three storeys of equal size and gives envelope elements only to the middle
 * one, whose rooms point at neighbours on all three levels.
 */
#include "tests/calc/LinkedRoomsFixture.h"

#include "calc/CNodeDataBuffer.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CCeiling.h"
#include "model/CFloor.h"
#include "model/CInsideWall.h"
#include "model/CNeighbourRoom.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "tests/support/CStatementLog.h"
#include "tests/support/CSyntheticWeatherYear.h"

namespace {
// A new element of the kind under the parent, 4 m long, on construction 1.
template <typename T> T& Add(CNodeData* parent, CNodeData** node = nullptr)
{
    CNodeData* made = parent->CreateChild(T::TypeCode, QString(), nullptr, 0);
    EXPECT_NE(made, nullptr);
    if (node)
        *node = made;
    auto* element = dynamic_cast<T*>(made->LoadElement());
    element->material_id = 1;
    element->IsLWInputArea = 0;
    // These values are set in memory only; the caller fills in the remaining fields and then calls
    // UpdateRecord.
    element->Length = 4;
    return *element;
}
} // namespace

void LinkedRoomsFixture::SetUp()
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
    // Reset together with the blob, so the flag does not describe the data that was there before.
    m_weather.HourlyDataLoaded = 0;
}

CNodeData* LinkedRoomsFixture::Building(int rooms)
{
    CNodeData* building = Make(&Root(), 1);
    // The rooms, and below and above them as many that their floors and slabs name.
    QList<CNodeData*> below, made, above;
    // All three storeys are finished before any element is added, because the links below need the
    // ids of rooms that come later in the lists.
    for (QList<CNodeData*>* list : {&below, &made, &above}) {
        CNodeData* storey = Make(building, CStorey::TypeCode);
        auto* storeyElement = dynamic_cast<CStorey*>(storey->LoadElement());
        storeyElement->StoreyHeight = 3;
        EXPECT_EQ(storeyElement->UpdateRecord(), 1);
        for (int i = 0; i < rooms; ++i) {
            *list << MakeRoom(storey, 20);
            EditRoom(list->last(), [](CRoom& room) {
                room.Height = 3;
                room.HLRoomQuantity = 1;
                room.ACRoomQuantity = 1;
                room.ACHRoomQuantity = 1;
                room.WinterHeatingTemperature = 18;
            });
        }
    }
    for (int i = 0; i < rooms; ++i) {
        CNodeData* room = made[i];
        // The modulo closes the ring: with 3 rooms, room 2 links to room 0, and a single room
        // links to itself.
        const int next = made[(i + 1) % rooms]->GetElementId();
        CNodeData* wallNode = nullptr;
        auto& wall = Add<COutsideWall>(room, &wallNode);
        // Gives 1, 3, 5, 7 for the first four rooms, then starts again at 1.
        wall.Direction = 1 + 2 * (i % 4);
        wall.Height = 3;
        EXPECT_EQ(wall.UpdateRecord(), 1);
        // The window hangs under the wall's node, not the room's, which is why Add hands back
        // wallNode.
        auto& window = Add<COutsideWindow>(wallNode);
        window.Length = 1.5;
        window.Height = 1.5;
        window.Quantity = 1;
        EXPECT_EQ(window.UpdateRecord(), 1);
        auto& inside = Add<CInsideWall>(room);
        inside.Height = 3;
        inside.AdjacentRoomStatus_Heating = CNeighbourRoom::HeatedRoomStatus(CInsideWall::TypeCode);
        inside.AdjacentRoomID = next;
        EXPECT_EQ(inside.UpdateRecord(), 1);
        for (CAdjacentRoomSlab* slab : {static_cast<CAdjacentRoomSlab*>(&Add<CCeiling>(room)),
                                        static_cast<CAdjacentRoomSlab*>(&Add<CFloor>(room))}) {
            slab->Width = 5;
            slab->AdjacentRoomStatus_Heating = CNeighbourRoom::HeatedRoomStatus(slab->Type());
            // Slabs use the same shifted index as the inside wall: with 3 rooms, room 0 names
            // above[1] for its ceiling and below[1] for its floor.
            slab->AdjacentRoomID =
                (slab->Type() == CCeiling::TypeCode ? above : below)[(i + 1) % rooms]->GetElementId();
            EXPECT_EQ(slab->UpdateRecord(), 1);
        }
    }
    // Comes after the last UpdateRecord, as the element references obtained above are no longer
    // used.
    Root().ReleaseElements(true, true);
    Show();
    return building;
}

QStringList LinkedRoomsFixture::Statements(const std::function<void()>& work)
{
    // Declared before the log, so the buffer is constructed before logging starts and destroyed
    // after the log is gone.
    CNodeDataBuffer rows;
    CStatementLog log(m_project.ProjectCon.Name());
    work();
    return log.Statements();
}
