// What the load indexes divide by leaves out the rooms a run leaves out (闲置): an idle storey, a
// room, a folder of rooms, below the storey and the building, by hand: 一层 of 100 and 65 m²,
// 二层 declared 180 m² over a room of 165, 三层 a copy of 165; the building declared 600 m².
#include "tests/model/ProjectTreeFixture.h"

#include "model/CBuilding.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"

#include <gtest/gtest.h>

namespace {
class CountedRoomsTest : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        m_parameters.DesignType = 3;
        CProjectData::SetCurrent(&m_parameters);
        ProjectTreeFixture::SetUp();
        m_building = Make(&Root(), 1);
        auto* building = static_cast<CBuilding*>(m_building->LoadElement());
        building->OverGroundBuildingArea = 600;
        ASSERT_EQ(building->UpdateRecord(), 1);
        m_first = Make(m_building, 2);
        m_second = Make(m_building, 2);
        m_third = Make(m_building, 2);
        auto* second = static_cast<CStorey*>(m_second->LoadElement());
        second->StoreyArea = 180;
        ASSERT_EQ(second->UpdateRecord(), 1);
        m_large = Room(m_first, 100, true);
        m_small = Room(m_first, 65, false);
        Room(m_second, 165, true);
        Room(m_third, 165, true);
        m_folder = Make(m_second, 30);
        Room(m_folder, 20, true);
        Show();
    }
    // A room of the floor area, cooled; heated by the air conditioning where told.
    CNodeData* Room(CNodeData* parent, double area, bool heated)
    {
        CNodeData* room = Make(parent, 3);
        auto* element = static_cast<CRoom*>(room->LoadElement());
        element->IsLWInputArea = 1;
        element->Area = area;
        element->ACRoomQuantity = 1;
        element->ACHRoomQuantity = heated ? 1 : 0;
        EXPECT_EQ(element->UpdateRecord(), 1);
        return room;
    }
    // The building's index areas by building area (1) and by rooms (0, cooling and heating), and
    // 一层's by both.
    QList<double> Areas()
    {
        m_building->ReleaseElements(true, true);
        auto* building = static_cast<CBuilding*>(m_building->LoadElement());
        auto* first = static_cast<CStorey*>(m_first->LoadElement());
        double cooling = 0, heating = 0, roomsCooling = 0, roomsHeating = 0;
        building->GetLoadIndexAreas(cooling, heating, 1);
        EXPECT_EQ(cooling, heating);
        building->GetLoadIndexAreas(roomsCooling, roomsHeating, 0);
        EXPECT_EQ(building->GetIndexArea(0), roomsCooling);
        EXPECT_EQ(building->GetIndexArea(1), cooling);
        return {cooling, roomsCooling, roomsHeating, first->GetIndexArea(1), first->GetIndexArea(0)};
    }

    CProjectData m_parameters;
    CNodeData* m_building = nullptr;
    CNodeData* m_first = nullptr;
    CNodeData* m_second = nullptr;
    CNodeData* m_third = nullptr;
    CNodeData* m_folder = nullptr;
    CNodeData* m_large = nullptr;
    CNodeData* m_small = nullptr;
};

TEST_F(CountedRoomsTest, TheIndexesDivideByTheRoomsTheRunCounts)
{
    const struct
    {
        const char* what;
        int idle;            // 0 none, 1 三层, 2 二层's folder, 3 一层's 65 m² room
        QList<double> areas; // building: building area, rooms cooled, rooms heated; 一层: both
    } cases[] = {
        // max(600, 165 + max(180, 185) + 165); rooms 100 + 65 + 165 + 20 + 165 cooled, 65 not heated.
        {"nothing idle", 0, {600, 515, 450, 165, 165}},
        // The typed 600 includes 三层: it gives way to 165 + 185.
        {"三层 idle", 1, {350, 350, 285, 165, 165}},
        // 二层 takes its one room counted, its declared 180 m² including the folder's.
        {"a folder of 二层 idle", 2, {495, 495, 430, 165, 165}},
        // 一层 takes its 100 m² room alone, for both bases.
        {"a room of 一层 idle", 3, {450, 450, 450, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CNodeData* idle = QList<CNodeData*>{nullptr, m_third, m_folder, m_small}.value(c.idle);
        if (idle)
            idle->SetNodeStatus(false);
        EXPECT_EQ(Areas(), c.areas);
        // Read, the rooms' elements are given back as a run left them.
        EXPECT_EQ(m_large->Element(), nullptr);
        if (idle)
            idle->SetNodeStatus(true);
    }
}
} // namespace
