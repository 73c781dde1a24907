// A floor slab lies against the storey right above its own, a floor against the one right below: one
// naming a room of its own storey, of another building, of another storey (as copies and wrong picks
// could leave them), or a name no room where it lies has (as a copy left holding a name alone), never
// counts without a word. Every design type that reads slabs names it: the warnings where it counts
// by its own options, the errors where a heating run refuses it under "采暖房间"; the estimates read no
// slab.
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
    // The slab holds the name alone, with the heating option.
    CNodeData* NameAlone(CNodeData* room, int kind, const QString& name, int heating)
    {
        CNodeData* node = Name(room, kind, room, heating);
        auto* slab = dynamic_cast<CAdjacentRoomSlab*>(node->LoadElement());
        slab->AdjacentRoomID = -1;
        slab->AdjacentRoomName = name;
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

TEST_F(SlabBeyondItsStoreyTest, EveryTypeReadingSlabsNamesOneNamingARoomItDoesNotLieAgainst)
{
    CNodeData* building = Building(3);
    CNodeData* other = Building(2);
    CNodeData* below = building->Child(0);
    CNodeData* middle = building->Child(1);
    CNodeData* top = building->Child(2);
    const int heatedFloor = CNeighbourRoom::HeatedRoomStatus(21);
    struct SSlab
    {
        CNodeData* Node;
        const char* Cooling; // said by the cooling types
        const char* Heating; // by the heating types
    };
    const SSlab slabs[] = {
        // A room of its own storey, of another building, of the storey beneath a floor slab, of the
        // storey above a floor, and a name the storey beneath does not hold.
        {Name(middle->Child(0), 21, middle->Child(1), heatedFloor), "0", "1"},
        {Name(middle->Child(0), 16, other->Child(1)->Child(0), 1), "0", "0"},
        {Name(middle->Child(1), 16, below->Child(0), 1), "0", "0"},
        {Name(middle->Child(1), 21, top->Child(1), heatedFloor), "0", "1"},
        {NameAlone(middle->Child(2), 21, QStringLiteral("大堂"), 4), "0", "0"},
    };
    Root().ReleaseElements(true, true);
    for (int designType = 0; designType <= 8; ++designType) {
        SCOPED_TRACE(designType);
        SetDesignType(designType);
        m_calcHost.OutputLines.clear();
        EXPECT_EQ(Run(building), designType >= 6 ? -1 : 1);
        for (const SSlab& slab : slabs)
            EXPECT_EQ(SaidOf(slab.Node), QString::fromLatin1(designType < 3   ? ""
                                                             : designType < 6 ? slab.Cooling
                                                                              : slab.Heating))
                << slab.Node->GetFullPath(QStringLiteral("~")).toStdString() << "\n"
                << m_calcHost.OutputLines.join('\n').toStdString();
    }
    // What is said names the room, where it stands and what the run takes instead.
    const auto said = [this](const CNodeData* node) {
        const QStringList lines = m_calcHost.OutputLines.filter(node->GetFullPath(QStringLiteral("~")));
        return lines.isEmpty() ? QString() : lines.first();
    };
    EXPECT_TRUE(
        said(slabs[1].Node)
            .contains(
                QStringLiteral("指定的邻室“%1”在另一大楼“%2”，楼板的邻室应在本大楼的其他楼层，未按该房间计算")
                    .arg(other->Child(1)->Child(0)->Caption(), other->Caption())))
        << said(slabs[1].Node).toStdString();
    EXPECT_TRUE(
        said(slabs[2].Node)
            .contains(QStringLiteral(
                          "指定的邻室“%1”在楼层“%2”，楼板的邻室应在楼上的楼层“%3”，未按该房间计算，采暖按")
                          .arg(below->Child(0)->Caption(), below->Caption(), top->Caption())))
        << said(slabs[2].Node).toStdString();
    EXPECT_TRUE(said(slabs[4].Node)
                    .contains(QStringLiteral("楼下的楼层“%1”没有名为“大堂”的房间，未按该房间计算，采暖按“%2”")
                                  .arg(below->Caption(), CNeighbourRoom::HeatingStatusText(21, 4))))
        << said(slabs[4].Node).toStdString();
}
