// A storey's drawing follows the storey's copies: a copy under its building, a paste over
// another storey, a copy of the whole building; a copy rolled back leaves the CAD model alone. A
// room written over, copied alone or mirrored is traced nowhere.
#include "project/CStoreyDrawingCopy.h"

#include "cad/model/CADStoreyInfo.h"
#include "cad/model/CCADInfo.h"
#include "model/CRoof.h"
#include "model/CTreeEdit.h"
#include "tests/model/ProjectTreeFixture.h"

#include <memory>

namespace {

class StoreyDrawingCopyTest : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        m_building = Make(&Root(), 1);
        m_storey = Make(m_building, 2);
        // Two traced rooms of two walls each, and a room made in the tree.
        auto stored = std::make_unique<CADStoreyInfo>();
        stored->storeyId = m_storey->GetElementId();
        stored->drawing.fileName = QStringLiteral("plan.dxf");
        stored->outline.Add(new CCADPoint{0, 0});
        double x = 1000;
        for (const QString& name : {QStringLiteral("诊室"), QStringLiteral("药房")}) {
            CNodeData* room = Make(m_storey, 3, name);
            auto* polygon = new CCADAreaInfo;
            polygon->name = name;
            polygon->roomElementId = room->GetElementId();
            polygon->points.Add(new CCADPoint{x, 1000});
            x += 5000;
            for (int kind : {CCADWallInfo::OutsideWall, CCADWallInfo::InsideWall}) {
                CNodeData* wallNode = Make(room, CCADWallInfo::ElementTypeOfKind(kind));
                auto* wall = new CCADWallInfo;
                wall->kind = kind;
                wall->id = wallNode->GetElementId();
                wall->nodeId = wallNode->NodeId();
                wall->name = wallNode->Caption();
                polygon->walls.Add(wall);
            }
            // The partition names the other room.
            polygon->walls.Get(1)->adjacentRoom =
                name == QStringLiteral("诊室") ? QStringLiteral("药房") : QStringLiteral("诊室");
            stored->rooms.Add(polygon);
        }
        Make(m_storey, 3, QStringLiteral("走廊"));
        m_model.Add(stored.release());
    }

    // The copy's drawing names the copy's rooms and walls.
    void ExpectTiedTo(const CNodeData& copy)
    {
        const CADStoreyInfo* drawing = m_model.FindStorey(copy.GetElementId());
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(drawing->drawing.fileName, QStringLiteral("plan.dxf"));
        EXPECT_EQ(drawing->outline.Count(), 1);
        ASSERT_EQ(drawing->rooms.Count(), 2);
        for (int r = 0; r < 2; ++r) {
            const CCADAreaInfo* polygon = const_cast<CADStoreyInfo*>(drawing)->rooms.Get(r);
            const CNodeData* room = copy.Child(r);
            EXPECT_EQ(polygon->roomElementId, room->GetElementId());
            EXPECT_EQ(polygon->name, room->Caption());
            ASSERT_EQ(polygon->walls.Count(), 2);
            for (int w = 0; w < 2; ++w) {
                const CCADWallInfo* wall = const_cast<CCADAreaInfo*>(polygon)->walls.Get(w);
                EXPECT_EQ(wall->id, room->Child(w)->GetElementId());
                EXPECT_EQ(wall->nodeId, room->Child(w)->NodeId());
            }
        }
    }

    CCADInfo m_model;
    CNodeData* m_building = nullptr;
    CNodeData* m_storey = nullptr;
};

TEST_F(StoreyDrawingCopyTest, ACopiedStoreyGetsTheDrawingOnceTheCopyCommits)
{
    CNodeData* copy = nullptr;
    {
        CTreeEdit edit;
        copy = m_storey->CopyUnder(m_building, true);
        ASSERT_NE(copy, nullptr);
        CStoreyDrawingCopy::NodeCopied(*m_storey, *copy, m_model);
        EXPECT_EQ(m_model.FindStorey(copy->GetElementId()), nullptr) << "not before the commit";
        edit.Commit();
    }
    ExpectTiedTo(*copy);
    EXPECT_EQ(m_model.Count(), 2);
    EXPECT_EQ(m_model.FindStorey(m_storey->GetElementId())->rooms.Get(0)->roomElementId,
              m_storey->Child(0)->GetElementId());

    // Rolled back: nothing changes.
    {
        CTreeEdit edit;
        CNodeData* again = m_storey->CopyUnder(m_building, true);
        ASSERT_NE(again, nullptr);
        CStoreyDrawingCopy::NodeCopied(*m_storey, *again, m_model);
    }
    EXPECT_EQ(m_model.Count(), 2);
}

TEST_F(StoreyDrawingCopyTest, APasteOverAStoreyReplacesItsDrawingAndABuildingCopyCarriesIts)
{
    CNodeData* other = Make(m_building, 2);
    auto stale = std::make_unique<CADStoreyInfo>();
    stale->storeyId = other->GetElementId();
    stale->drawing.fileName = QStringLiteral("old.dxf");
    m_model.Add(stale.release());
    ASSERT_TRUE(other->CopyContentFrom(m_storey, true));
    CStoreyDrawingCopy::NodeCopied(*m_storey, *other, m_model);
    ExpectTiedTo(*other);
    EXPECT_EQ(m_model.Count(), 2) << "replaced, not added";

    // A room of the drawing whose room is gone is left out of the copy.
    ASSERT_TRUE(m_storey->Child(1)->DeleteNodeRows(true));
    CNodeData* building = m_building->CopyUnder(&Root(), true);
    ASSERT_NE(building, nullptr);
    CStoreyDrawingCopy::NodeCopied(*m_building, *building, m_model);
    const CADStoreyInfo* copied = m_model.FindStorey(building->Child(0)->GetElementId());
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->rooms.Count(), 1);
    EXPECT_EQ(const_cast<CADStoreyInfo*>(copied)->rooms.Get(0)->roomElementId,
              building->Child(0)->Child(0)->GetElementId());
    ExpectTiedTo(*building->Child(1));
}

// The roads that put a copy where a storey covers it take its roofs away before the drawing
// follows (a roof first among the room's elements here), and the 楼层组 gives its member's rooms the
// names of those they replaced: each wall is tied to its own copy, and the partitions name the room
// beyond as it is called now.
TEST_F(StoreyDrawingCopyTest, WallsFollowTheirCopiesWhateverTheRoadTookAwayOrRenamed)
{
    for (int r = 0; r < 2; ++r) {
        CNodeData* roof = Make(m_storey->Child(r), CRoof::TypeCode);
        ASSERT_TRUE(roof->MoveBy(-2));
        ASSERT_EQ(m_storey->Child(r)->Child(0), roof);
    }
    CNodeData* copy = m_storey->CopyUnder(m_building, true);
    ASSERT_NE(copy, nullptr);
    for (int r = 0; r < 2; ++r)
        ASSERT_TRUE(copy->Child(r)->Child(0)->DeleteNodeRows(true));
    ASSERT_TRUE(copy->Child(0)->RenameNode(QStringLiteral("诊室301")));
    ASSERT_TRUE(copy->Child(1)->RenameNode(QStringLiteral("药房301")));
    ASSERT_TRUE(CStoreyDrawingCopy::NodeCopied(*m_storey, *copy, m_model));
    ExpectTiedTo(*copy);
    auto* drawing = const_cast<CADStoreyInfo*>(m_model.FindStorey(copy->GetElementId()));
    EXPECT_EQ(drawing->rooms.Get(0)->walls.Get(1)->adjacentRoom, QStringLiteral("药房301"));
    EXPECT_EQ(drawing->rooms.Get(1)->walls.Get(1)->adjacentRoom, QStringLiteral("诊室301"));
}

// A room copied alone is a new room; one written over in place (a paste onto it, 房间镜像) keeps its
// ID but not the outline it was traced with; a mirrored storey lies off its source's plan.
TEST_F(StoreyDrawingCopyTest, ARoomCopiedAloneOrWrittenOverOrAMirroredCopyIsTracedNowhere)
{
    CNodeData* other = Make(m_building, 2);
    CNodeData* alone = m_storey->Child(0)->CopyUnder(other, true);
    ASSERT_NE(alone, nullptr);
    EXPECT_FALSE(CStoreyDrawingCopy::NodeCopied(*m_storey->Child(0), *alone, m_model));
    EXPECT_EQ(m_model.Count(), 1);

    CNodeData* mirrored = m_storey->CopyUnder(m_building, true);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_FALSE(CStoreyDrawingCopy::NodeCopied(*m_storey, *mirrored, m_model, true));
    EXPECT_EQ(m_model.FindStorey(mirrored->GetElementId()), nullptr);

    CNodeData* pharmacy = m_storey->Child(1);
    {
        CTreeEdit edit;
        ASSERT_TRUE(pharmacy->CopyContentFrom(m_storey->Child(0), true));
        ASSERT_TRUE(CStoreyDrawingCopy::NodeCopied(*m_storey->Child(0), *pharmacy, m_model));
        EXPECT_EQ(m_model.Get(0)->rooms.Count(), 2) << "not before the commit";
        edit.Commit();
    }
    ASSERT_EQ(m_model.Get(0)->rooms.Count(), 1);
    EXPECT_EQ(m_model.Get(0)->rooms.Get(0)->roomElementId, m_storey->Child(0)->GetElementId());
    EXPECT_FALSE(CStoreyDrawingCopy::NodeCopied(*m_storey->Child(0), *pharmacy, m_model))
        << "nothing left to untie";
}

// A room of a copied storey written over by its source again stands in its source's place: it keeps
// the outline, tied to its new walls; mirrored, it does not.
TEST_F(StoreyDrawingCopyTest, ARoomWrittenOverInItsSourcesPlaceKeepsTheOutline)
{
    CNodeData* copy = m_storey->CopyUnder(m_building, true);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(CStoreyDrawingCopy::NodeCopied(*m_storey, *copy, m_model));
    ASSERT_TRUE(copy->Child(0)->CopyContentFrom(m_storey->Child(0), true));
    ASSERT_TRUE(CStoreyDrawingCopy::NodeCopied(*m_storey->Child(0), *copy->Child(0), m_model));
    ExpectTiedTo(*copy);

    ASSERT_TRUE(copy->Child(1)->CopyContentFrom(m_storey->Child(1), true));
    ASSERT_TRUE(CStoreyDrawingCopy::NodeCopied(*m_storey->Child(1), *copy->Child(1), m_model, true));
    const CADStoreyInfo* drawing = m_model.FindStorey(copy->GetElementId());
    ASSERT_EQ(drawing->rooms.Count(), 1);
    EXPECT_EQ(const_cast<CADStoreyInfo*>(drawing)->rooms.Get(0)->roomElementId,
              copy->Child(0)->GetElementId());
}

} // namespace
