// Every road by which elements change or lose their construction leaves in each element's name
// column, and in its loaded object, the library name of the construction its material_id names:
// the batch room editor, the replacement by kind and in detail, and a rename in the library.
#include "tests/bulk/BulkFixture.h"

#include "bulk/CBatchRoomApply.h"
#include "bulk/CBatchRoomInputs.h"
#include "bulk/CConstructionReplace.h"
#include "library/CLibraryTable.h"
#include "model/CEnvelopeElement.h"
#include "model/CNodeData.h"

namespace {
constexpr int kOutsideWallType = 9, kOutsideWindowType = 10, kRoofType = 17;
const char* const kTables[] = {"OutsideWall", "OutsideWindow", "Roof"};

class ConstructionNames : public BulkFixture
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        Exec(QStringLiteral(
            "insert into OutsideWall_Lib (ID, Name, catergory) values (9201, '240砖墙', '砖')"));
        Exec(QStringLiteral("insert into OutsideWall_Lib (ID, Name, catergory) values (9202, "
                            "'200蒸压加气混凝土砌块墙(B06)', '砌块')"));
        Exec(QStringLiteral(
            "insert into OutsideWindow_Lib (ID, Name, catergory) values (9301, '断桥铝合金窗', '窗')"));
        Exec(
            QStringLiteral("insert into Roof_Lib (ID, Name, catergory) values (9401, '倒置式屋面', '屋面')"));
        for (int i = 0; i < 2; ++i) {
            CNodeData* room = Make(m_storey, 3);
            Make(Make(room, kOutsideWallType), kOutsideWindowType);
            Make(room, kRoofType);
            m_rooms << room;
        }
    }
    // A line "<table> <ID>: <name column> ≠ <library name>" for every element whose name column is
    // not the name of its construction; the loaded objects are asked as well.
    std::string Stale()
    {
        QStringList stale;
        for (const char* table : kTables)
            stale << Column(
                QStringLiteral("select '%1 ' || e.ID || ': ' || e.%1Name || ' ≠ ' || l.Name from %1 e "
                               "join %1_Lib l on l.ID = e.material_id where e.%1Name is not l.Name")
                    .arg(QLatin1String(table)));
        QList<CNodeData*> nodes;
        for (CNodeData* room : m_rooms)
            room->CollectDescendants(nodes);
        for (CNodeData* node : nodes) {
            const auto* element = dynamic_cast<const CEnvelopeElement*>(node->Element());
            const QString library = element ? Column(QStringLiteral("select Name from %1_Lib where ID = %2")
                                                         .arg(element->NameColumn().chopped(4))
                                                         .arg(element->material_id))
                                                  .value(0)
                                            : QString();
            if (element && element->MaterialName != library)
                stale << QStringLiteral("loaded %1: %2 ≠ %3")
                             .arg(node->Caption(), element->MaterialName, library);
        }
        return stale.join(QLatin1Char('\n')).toStdString();
    }
    int Count(const char* table, int materialId)
    {
        return Int(QStringLiteral("select count(*) from %1 where material_id = %2")
                       .arg(QLatin1String(table))
                       .arg(materialId));
    }
    QList<CNodeData*> m_rooms;
};
} // namespace

TEST_F(ConstructionNames, EveryBulkRoadWritesTheNameOfTheConstructionItGives)
{
    // The batch room editor gives every outside wall the aerated-concrete wall.
    CBatchRoomInputs inputs;
    SBatchRowInput& wall = inputs.Row(kOutsideWallType, QStringLiteral("EleMaterialEdit1"));
    wall.Ticked = true;
    wall.Id = 9202;
    wall.Name = QStringLiteral("200蒸压加气混凝土砌块墙(B06)");
    ASSERT_EQ(CBatchRoomApply(inputs).Apply(m_rooms), 2);
    EXPECT_EQ(Count("OutsideWall", 9202), 2);
    EXPECT_EQ(Stale(), "");

    // Replacement by kind (the windows of the rooms) and in detail (one roof).
    {
        CConstructionReplace replace;
        for (CNodeData* room : m_rooms)
            EXPECT_EQ(replace.SetInRoom(*room, kOutsideWindowType, 9301, QStringLiteral("断桥铝合金窗")), 1);
        EXPECT_EQ(
            replace.SetById(kRoofType, m_rooms[0]->Child(1)->GetElementId(), 9401, QStringLiteral("倒置式屋面")),
            1);
        replace.Commit();
    }
    EXPECT_EQ(Count("OutsideWindow", 9301), 2);
    EXPECT_EQ(Stale(), "");

    // A rename in the project's library reaches the rows and the objects already read.
    for (CNodeData* room : m_rooms)
        ASSERT_NE(room->Child(0)->LoadElement(), nullptr);
    ASSERT_EQ(CLibraryTable(QStringLiteral("OutsideWall"), false)
                  .RenameRecord(m_project.ProjectCon, 9202, QStringLiteral("200加气混凝土砌块墙")),
              1);
    EXPECT_EQ(Stale(), "");

    // A later edit of other columns keeps the names: the objects stored again hold the new name.
    CBatchRoomInputs lengths;
    SBatchRowInput& length = lengths.Row(kOutsideWallType, QStringLiteral("ControlEdit50"));
    length.Ticked = true;
    length.Text = QStringLiteral("6");
    ASSERT_EQ(CBatchRoomApply(lengths).Apply(m_rooms), 2);
    EXPECT_EQ(Stale(), "");
    EXPECT_EQ(
        Int(QStringLiteral("select count(*) from OutsideWall where OutsideWallName = '200加气混凝土砌块墙'")),
        2);
}
