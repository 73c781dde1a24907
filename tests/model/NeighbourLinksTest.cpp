// The links of inside walls, floor slabs and floors to the rooms beyond them, kept as the rooms
// are renamed, deleted and placed again.
#include "tests/model/ProjectTreeFixture.h"

#include "model/CAdjacentRoomSlab.h"
#include "model/CInsideWall.h"
#include "model/CNeighbourLinks.h"
#include "model/CTreeEdit.h"

namespace {

// 大楼1 / 楼层1 { 房间1, 房间2 }, 楼层2 { 房间1 }. 房间1 of 楼层1 holds an inside wall to 房间2 by its
// number, one by its name alone, and a ceiling to 房间1 of 楼层2 by its number; 房间1 of 楼层2 holds
// a floor to 房间1 of 楼层1 by its names alone. Each takes the room beyond as heated, and cools as
// beside a room of little heat.
class NeighbourLinksTest : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        CNodeData* building = Make(&Root(), 1);
        m_s1 = Make(building, 2);
        m_s2 = Make(building, 2);
        m_a = Make(m_s1, 3);
        m_b = Make(m_s1, 3);
        m_c = Make(m_s2, 3);
        m_byNumber = Link(Make(m_a, 13), m_b->GetElementId(), m_b->Caption(), QString());
        m_byName = Link(Make(m_a, 13), -1, m_b->Caption(), QString());
        m_ceiling = Link(Make(m_a, 16), m_c->GetElementId(), m_c->Caption(), m_s2->Caption());
        m_floor = Link(Make(m_c, 21), -1, m_a->Caption(), m_s1->Caption());
        Show();
    }

    static CNodeData* Link(CNodeData* node, int roomId, const QString& name, const QString& storey)
    {
        CElementBase* element = node->LoadElement();
        if (auto* wall = dynamic_cast<CInsideWall*>(element)) {
            wall->AdjacentRoomID = roomId;
            wall->AdjacentRoomName = name;
            wall->AdjacentRoomStatus_Heating = 3;
            wall->AdjacentRoomStatus = 1;
        } else if (auto* slab = dynamic_cast<CAdjacentRoomSlab*>(element)) {
            slab->AdjacentRoomID = roomId;
            slab->AdjacentRoomName = name;
            slab->AdjacentRoomStoreyName = storey;
            slab->AdjacentRoomStatus_Heating = node->Type() == 16 ? 2 : 6;
            slab->AdjacentRoomStatus = 1;
        }
        EXPECT_EQ(element->UpdateRecord(), 1);
        return node;
    }
    // "ID|name[|storey]" as the element's row holds it, and as its loaded object does.
    QString Held(CNodeData* node)
    {
        const QString table = node->Type() == 13   ? QStringLiteral("InsideWall")
                              : node->Type() == 16 ? QStringLiteral("Ceiling")
                                                   : QStringLiteral("Floor");
        const QString storey = node->Type() == 16   ? QStringLiteral(" || '|' || AdjacentRoomStoreyName")
                               : node->Type() == 21 ? QStringLiteral(" || '|' || AdjacentRoomStoryName")
                                                    : QString();
        const QString row =
            Column(QStringLiteral("select AdjacentRoomID || '|' || AdjacentRoomName%1 from %2 where ID = %3")
                       .arg(storey, table)
                       .arg(node->GetElementId()))
                .value(0);
        const CElementBase* element = node->Element();
        QString loaded = element
                             ? element->GetAttribute(QStringLiteral("AdjacentRoomID")) + QLatin1Char('|') +
                                   element->GetAttribute(QStringLiteral("AdjacentRoomName"))
                             : QString();
        if (const auto* slab = dynamic_cast<const CAdjacentRoomSlab*>(element))
            loaded += QLatin1Char('|') + slab->AdjacentRoomStoreyName;
        EXPECT_EQ(loaded, row) << "the loaded element holds what its row holds";
        return row;
    }
    static QString Expected(const CNodeData* room, const QString& name, const QString& storey = QString())
    {
        return QStringLiteral("%1|%2").arg(room ? room->GetElementId() : -1).arg(name) +
               (storey.isEmpty() ? QString() : QLatin1Char('|') + storey);
    }
    void Select(CNodeData* node) { m_host.View.Select(node->TreeItem()); }
    // Deletes the room as the tree's delete command does.
    QStringList Delete(CNodeData* room)
    {
        CTreeEdit edit;
        const CNeighbourLinks links = CNeighbourLinks::Finding(Root(), {room});
        EXPECT_TRUE(room->DeleteNodeRows(true));
        EXPECT_TRUE(links.HoldByName(Root()));
        edit.Commit();
        return links.AfterDeletion();
    }

    CNodeData* m_s1 = nullptr;
    CNodeData* m_s2 = nullptr;
    CNodeData* m_a = nullptr;
    CNodeData* m_b = nullptr;
    CNodeData* m_c = nullptr;
    CNodeData* m_byNumber = nullptr;
    CNodeData* m_byName = nullptr;
    CNodeData* m_ceiling = nullptr;
    CNodeData* m_floor = nullptr;
};

} // namespace

// A room renamed is the room its neighbours name, whether they hold its number or its name alone
// (which then takes the number); a storey renamed is the storey the slabs and floors beyond name.
TEST_F(NeighbourLinksTest, ARenamedRoomOrStoreyCarriesItsNamesIntoTheLinks)
{
    ASSERT_TRUE(m_b->RenameNode(QStringLiteral("走廊")));
    EXPECT_EQ(Held(m_byNumber), Expected(m_b, QStringLiteral("走廊")));
    EXPECT_EQ(Held(m_byName), Expected(m_b, QStringLiteral("走廊")));

    ASSERT_TRUE(m_a->RenameNode(QStringLiteral("办公室")));
    EXPECT_EQ(Held(m_floor), Expected(m_a, QStringLiteral("办公室"), m_s1->Caption()));

    ASSERT_TRUE(m_s2->RenameNode(QStringLiteral("二层")));
    EXPECT_EQ(Held(m_ceiling), Expected(m_c, m_c->Caption(), QStringLiteral("二层")));
    // The elements' own rooms and names stay.
    EXPECT_EQ(Held(m_floor), Expected(m_a, QStringLiteral("办公室"), m_s1->Caption()));
}

// A room deleted leaves the links that found it held by its names alone, each named with what it now
// takes; a room placed under that name where they look (pasted, or renamed so) is theirs again.
// An inside wall of another storey, whose number never found a room there (its room beyond stands in
// its own storey), is not told and keeps the number it held.
TEST_F(NeighbourLinksTest, ADeletedRoomIsHeldByNameAndFoundWhereARoomTakesItsName)
{
    const QString b = m_b->Caption(), c = m_c->Caption(), s2 = m_s2->Caption();
    const int cId = m_c->GetElementId();
    CNodeData* across = Link(Make(m_b, 13), cId, c, QString());
    const QStringList lines = Delete(m_c);
    EXPECT_EQ(lines,
              QStringList{m_ceiling->GetFullPath(QStringLiteral("~")) +
                          QStringLiteral("：邻室“%1”已删除，邻室状况为“采暖房间”，采暖计算将提示找不到邻室，"
                                         "空调按“散热量很少（如办公室等）”计算，请重新选择邻室或改选邻室状况")
                              .arg(c)});
    EXPECT_EQ(Held(m_ceiling), Expected(nullptr, c, s2));
    EXPECT_EQ(Held(across), QStringLiteral("%1|%2").arg(cId).arg(c));

    // Placed again: a room of 楼层2 renamed to the name.
    CNodeData* again = Make(m_s2, 3);
    ASSERT_TRUE(again->RenameNode(c));
    EXPECT_EQ(Held(m_ceiling), Expected(again, c, s2));
    EXPECT_EQ(Held(across), QStringLiteral("%1|%2").arg(cId).arg(c));

    // Deleted: the walls to it by number and by name hold its name; a copy renamed to it is theirs.
    EXPECT_EQ(Delete(m_b).size(), 2);
    EXPECT_EQ(Held(m_byNumber), Expected(nullptr, b));
    EXPECT_EQ(Held(m_byName), Expected(nullptr, b));
    Select(m_a);
    m_clipboard.Copy();
    Select(m_s1);
    m_clipboard.Paste(2);
    CNodeData* copy = m_s1->Child(m_s1->ChildCount() - 1);
    ASSERT_TRUE(copy->RenameNode(b));
    for (CNodeData* wall : {m_byNumber, m_byName})
        EXPECT_EQ(Held(wall), Expected(copy, b));
}

// A room deleted: each element that found it is named with what the heating and the cooling runs
// take through it now, which are its own options, with the differences and the coefficient typed
// for them.
TEST_F(NeighbourLinksTest, WhatTheElementsOfADeletedRoomTakeIsToldForBothSeasons)
{
    struct SCase
    {
        const char* what;
        int kind;
        int heating;
        int cooling;
        double heatingTyped; // a wall's winter difference serves both runs
        double summerTyped;
        double coefficient;
        const char* taken;
    };
    const SCase cases[] = {
        {"wall, heated room", 13, 3, 1, 0, 0, 1,
         "邻室状况为“采暖房间”，采暖计算将提示找不到邻室，空调按“散热量很少（如办公室等）”计算，请重新选择邻"
         "室或改选邻室状况"},
        {"wall, options", 13, 2, 0, 0, 0, 1,
         "采暖按“无外门窗的非采暖房间”、空调按“通风良好的非空调房间”计算"},
        {"wall, typed", 13, 4, 4, -3, 2, 1,
         "采暖按输入的邻室温差-3.0℃、空调按输入的邻室温差（夏季2.0℃，冬季-2.0℃）计算"},
        {"wall, coefficient", 13, 1, 5, 0, 0, 0.6, "采暖按“有外门窗的非采暖房间”、空调按折扣系数0.6计算"},
        {"ceiling, heated room", 16, 2, 2, 0, 0, 1,
         "邻室状况为“采暖房间”，采暖计算将提示找不到邻室，空调按“散热量<23W/"
         "m^3”计算，请重新选择邻室或改选邻室状况"},
        {"ceiling, typed", 16, 3, 3, 5, 0, 1, "采暖按输入的邻室温差5.0℃、空调按“散热量为23～116W/m^3”计算"},
        {"floor, options", 21, 0, 1, 0, 0, 1,
         "采暖按“与室外空气相通的非采暖地下室”、空调按“散热量很少（如办公室等）”计算"},
        {"floor, typed", 21, 7, 4, 4, 1.5, 1,
         "采暖按输入的邻室温差4.0℃、空调按输入的邻室温差（夏季1.5℃，冬季-2.0℃）计算"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An inside wall's room beyond stands in its own storey, a slab's in the one above, a floor's
        // in the one below.
        CNodeData* beyondStorey = c.kind == 16 ? m_s2 : m_s1;
        CNodeData* beyond = Make(beyondStorey, 3);
        CNodeData* node = Link(Make(c.kind == 21 ? m_c : m_a, c.kind), beyond->GetElementId(),
                               beyond->Caption(), beyondStorey->Caption());
        CElementBase* element = node->LoadElement();
        if (auto* wall = dynamic_cast<CInsideWall*>(element)) {
            wall->AdjacentRoomStatus_Heating = c.heating;
            wall->AdjacentRoomStatus = c.cooling;
            wall->Temperature_Range = c.heatingTyped;
            wall->Summer_NearRoomDeltaT = c.summerTyped;
            wall->Winter_NearRoomDeltaT = -2;
            wall->Coefficient = c.coefficient;
        } else if (auto* slab = dynamic_cast<CAdjacentRoomSlab*>(element)) {
            slab->AdjacentRoomStatus_Heating = c.heating;
            slab->AdjacentRoomStatus = c.cooling;
            slab->Temperature_Range = c.heatingTyped;
            slab->NearRoomDeltaT_Sum = c.summerTyped;
            slab->NearRoomDeltaT_Win = -2;
            slab->Coefficient_Value = c.coefficient;
        }
        ASSERT_EQ(element->UpdateRecord(), 1);
        const QString line = node->GetFullPath(QStringLiteral("~")) +
                             QStringLiteral("：邻室“%1”已删除，").arg(beyond->Caption()) +
                             QString::fromUtf8(c.taken);
        EXPECT_EQ(Delete(beyond).join(QLatin1Char('\n')).toStdString(), line.toStdString());
        // Held by the name, it would find the next case's room of that name.
        ASSERT_TRUE(node->DeleteNodeRows(true));
    }
}
