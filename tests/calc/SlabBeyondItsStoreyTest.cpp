// A floor slab or floor lies against another storey of its building: one naming a room of its own
// storey, or of another building (as copies could leave them), never counts that room without a
// word. Every design type that reads slabs names it: the warnings where it counts by its own options,
// the errors where a heating run refuses it under "采暖房间"; the estimates read no slab.
#include "tests/calc/LinkedRoomsFixture.h"

#include "model/CAdjacentRoomSlab.h"
#include "model/CNeighbourRoom.h"

namespace {
class SlabBeyondItsStoreyTest : public LinkedRoomsFixture
{
protected:
    // The slab of the kind under the room names the room beyond by number, with the heating option.
    CNodeData* Name(CNodeData* room, int kind, const CNodeData* beyond, int heating)
    {
        CNodeData* node = room->FindNodeByCaption(kind, kind == 16 ? QStringLiteral("楼板1") : QStringLiteral("地板1"));
        auto* slab = dynamic_cast<CAdjacentRoomSlab*>(node->LoadElement());
        slab->AdjacentRoomID = beyond->GetElementId();
        slab->AdjacentRoomStatus_Heating = heating;
        EXPECT_EQ(slab->UpdateRecord(), 1);
        return node;
    }
    // "0" for a warning, "1" for an error naming the node; empty when no line does.
    QString SaidOf(const CNodeData* node) const
    {
        QString said;
        const QString path = node->GetFullPath(QStringLiteral("~")) + QStringLiteral("：");
        for (const QString& line : m_calcHost.OutputLines)
            if (line.mid(2).startsWith(path))
                said += line.left(1);
        return said;
    }
};
} // namespace

TEST_F(SlabBeyondItsStoreyTest, EveryTypeReadingSlabsNamesOneNamingARoomOfItsOwnStoreyOrAnotherBuilding)
{
    CNodeData* building = Building(2);
    CNodeData* other = Building(2);
    CNodeData* room = building->Child(0)->Child(0);
    CNodeData* beside = building->Child(0)->Child(1);
    CNodeData* elsewhere = other->Child(1)->Child(0);
    CNodeData* floor = Name(room, 21, beside, CNeighbourRoom::HeatedRoomStatus(21));
    CNodeData* ceiling = Name(room, 16, elsewhere, 1);
    Root().ReleaseElements(true, true);
    struct SCase
    {
        int designType;
        int result;
        const char* floor;
        const char* ceiling;
    };
    const SCase cases[] = {
        {0, 1, "", ""}, {1, 1, "", ""}, {2, 1, "", ""},
        {3, 1, "0", "0"}, {4, 1, "0", "0"}, {5, 1, "0", "0"},
        {6, -1, "1", "0"}, {7, -1, "1", "0"}, {8, -1, "1", "0"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.designType);
        SetDesignType(c.designType);
        m_calcHost.OutputLines.clear();
        EXPECT_EQ(Run(building), c.result);
        EXPECT_EQ(SaidOf(floor), QString::fromLatin1(c.floor)) << m_calcHost.OutputLines.join('\n').toStdString();
        EXPECT_EQ(SaidOf(ceiling), QString::fromLatin1(c.ceiling)) << m_calcHost.OutputLines.join('\n').toStdString();
    }
    // What is said names the room and where it stands.
    const QStringList lines = m_calcHost.OutputLines.filter(ceiling->GetFullPath(QStringLiteral("~")));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().contains(QStringLiteral("指定的邻室“%1”在另一大楼“%2”，楼板的邻室应在本大楼的其他楼层，未按该房间计算")
                                           .arg(elsewhere->Caption(), other->Caption())))
        << lines.first().toStdString();
}
