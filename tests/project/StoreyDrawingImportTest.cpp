// Rooms traced on a storey's drawing carried into the project: new rooms with their people,
// lighting and walls, the rooms the drawing changed brought in line after one question naming
// them, stale walls deleted with their openings, skipped entries named, and a failure undone as a
// whole.
#include "project/CStoreyDrawingImport.h"

#include "cad/model/CCADAreaInfo.h"
#include "cad/model/CCADInfo.h"
#include "model/COutsideWall.h"
#include "model/CRoom.h"
#include "model/CValueRules.h"
#include "project/CTracedRoomOutlines.h"
#include "tests/model/ProjectTreeFixture.h"

#include <cmath>
#include <memory>

namespace {

const QString kQuestion = QStringLiteral("工程中已存在的房间在CAD图纸上进行了修改，是否将这些修改应用于房间?");

class StoreyDrawingImportTest : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        m_storey = Make(Make(&Root(), 1), 2);
    }

    void Exec(const QString& sql) { m_project.ExecSQL(CSQLStatement(sql)); }

    CCADAreaInfo& Polygon(const QString& name, double area)
    {
        m_polygons.push_back(std::make_unique<CCADAreaInfo>());
        CCADAreaInfo& polygon = *m_polygons.back();
        polygon.name = name;
        polygon.area = area;
        return polygon;
    }
    static CCADWallInfo& AddWall(CCADAreaInfo& polygon, int kind, int angle, double length, const QString& name,
                                 const QString& adjacent = QString())
    {
        auto* wall = new CCADWallInfo;
        wall->kind = kind;
        wall->orientation = angle;
        wall->length = length;
        wall->height = 3;
        wall->area = length * 3;
        wall->name = name;
        wall->adjacentRoom = adjacent;
        polygon.walls.Add(wall);
        return *wall;
    }
    // Two rooms side by side, 6 x 4 m and 4 x 4 m: A's west, north and south sides and B's north,
    // east and south sides outside, the shared side an inside wall of each.
    void TracePlan()
    {
        CCADAreaInfo& a = Polygon(QStringLiteral("办公室"), 24);
        AddWall(a, CCADWallInfo::OutsideWall, 0, 6, QStringLiteral("A北墙"));
        AddWall(a, CCADWallInfo::InsideWall, 90, 4, QStringLiteral("A东墙"), QStringLiteral("会议室"));
        AddWall(a, CCADWallInfo::OutsideWall, 180, 6, QStringLiteral("A南墙"));
        AddWall(a, CCADWallInfo::OutsideWall, 270, 4, QStringLiteral("A西墙"));
        CCADAreaInfo& b = Polygon(QStringLiteral("会议室"), 16);
        AddWall(b, CCADWallInfo::OutsideWall, 359, 4, QStringLiteral("B北墙"));
        AddWall(b, CCADWallInfo::GlassCurtainWall, 100, 4, QStringLiteral("B东墙"));
        AddWall(b, CCADWallInfo::OutsideWall, 180, 4, QStringLiteral("B南墙"));
        AddWall(b, CCADWallInfo::InsideWall, 270, 4, QStringLiteral("B西墙"), QStringLiteral("办公室"));
    }
    std::vector<CCADAreaInfo*> Polygons() const
    {
        std::vector<CCADAreaInfo*> list;
        for (const auto& polygon : m_polygons)
            list.push_back(polygon.get());
        return list;
    }
    bool Import(const QList<int>& deleted = {})
    {
        CStoreyDrawingImport import(*m_storey);
        const bool done = import.Run(m_storey->Caption(), deleted, Polygons());
        if (done)
            import.Finish();
        return done;
    }
    // The texts of every message box shown.
    QStringList Said()
    {
        QStringList said;
        for (const auto& box : Dialogs().MessageBoxes)
            said << box.message;
        return said;
    }
    QString Row(const QString& sql) { return Column(sql).join(QLatin1Char('|')); }
    int Questions() const
    {
        int count = 0;
        for (const auto& box : const_cast<StoreyDrawingImportTest*>(this)->Dialogs().MessageBoxes)
            count += box.message.startsWith(kQuestion);
        return count;
    }

    CNodeData* m_storey = nullptr;
    std::vector<std::unique_ptr<CCADAreaInfo>> m_polygons;
};

} // namespace

TEST(StoreyDrawingImportAngles, SectorGivesDirectionAndTheRestIsTheDeviation)
{
    struct SCase
    {
        int angle, direction;
        double deviation;
    };
    // Clockwise from north in 45-degree sectors; the codes run 1 south .. 8 south-east.
    for (const SCase& c : {SCase{0, 5, 0}, {44, 5, 44}, {45, 6, 0}, {90, 7, 0}, {100, 7, 10}, {180, 1, 0},
                           {225, 2, 0}, {270, 3, 0}, {359, 4, 44}}) {
        EXPECT_EQ(CStoreyDrawingImport::DirectionOfAngle(c.angle), c.direction) << c.angle;
        EXPECT_EQ(CStoreyDrawingImport::DeviationOfAngle(c.angle), c.deviation) << c.angle;
    }
}

TEST_F(StoreyDrawingImportTest, NewRoomsGetTheirWallsAreasAndIdsWrittenBack)
{
    // The default constructions of the new walls.
    for (const char* table : {"OutsideWall", "InsideWall", "GlassCurtainWall"})
        Exec(QStringLiteral("insert into %1_Lib (ID, Name, catergory) values (%2, '默认%1', '默认')")
                 .arg(QLatin1String(table), m_defaults.GetInitValue(QLatin1String(table) + QStringLiteral("Name"))));
    TracePlan();
    ASSERT_TRUE(Import());

    EXPECT_EQ(Row("select Name||','||Area||','||IsLWInputArea from Room order by ID"),
              QStringLiteral("办公室,24.0,1|会议室,16.0,1"));
    EXPECT_EQ(Row("select Name||','||Direction||','||Direction_Angle||','||Length||','||Height||','||Area "
                  "from OutsideWall order by ID"),
              QStringLiteral("A北墙,5,0.0,6.0,3.0,18.0|A南墙,1,0.0,6.0,3.0,18.0|A西墙,3,0.0,4.0,3.0,12.0|"
                             "B北墙,4,44.0,4.0,3.0,12.0|B南墙,1,0.0,4.0,3.0,12.0"));
    EXPECT_EQ(Row("select Name||','||Direction||','||Direction_Angle from GlassCurtainWall"),
              QStringLiteral("B东墙,7,10.0"));
    // The room beyond by name and by the ID the calculation reads, also for a room added after the wall.
    EXPECT_EQ(Row("select w.Name||','||w.AdjacentRoomName||','||a.Name||','||r.Name from InsideWall w join Room r "
                  "on w.parent_id = r.ID left join Room a on a.ID = w.AdjacentRoomID order by w.ID"),
              QStringLiteral("A东墙,会议室,会议室,办公室|B西墙,办公室,办公室,会议室"));
    // Each wall names the construction it was given, by its library name.
    for (const char* table : {"OutsideWall", "InsideWall", "GlassCurtainWall"})
        EXPECT_EQ(Row(QStringLiteral("select distinct e.%1Name from %1 e join %1_Lib l on l.ID = e.material_id")
                          .arg(QLatin1String(table))),
                  QStringLiteral("默认") + QLatin1String(table));

    // The polygons now name their rooms, and each wall its element and node.
    // Each room has its people and lighting, as a room placed in the tree, and the office
    // equipment its use (办公室) sizes, then its walls.
    ASSERT_EQ(m_storey->ChildCount(), 2);
    for (int r = 0; r < 2; ++r) {
        CNodeData* room = m_storey->Child(r);
        EXPECT_EQ(m_polygons[r]->roomElementId, room->GetElementId());
        ASSERT_EQ(room->ChildCount(), 7);
        EXPECT_EQ(room->Child(0)->Type(), 4);
        EXPECT_EQ(room->Child(1)->Type(), 5);
        EXPECT_EQ(room->Child(2)->Type(), 7);
        for (int w = 0; w < 4; ++w) {
            const CCADWallInfo* wall = m_polygons[r]->walls.Get(w);
            EXPECT_EQ(wall->nodeId, room->Child(w + 3)->NodeId());
            EXPECT_EQ(wall->id, room->Child(w + 3)->GetElementId());
            EXPECT_EQ(room->Child(w + 3)->Caption(), wall->name);
        }
    }
    // The lighting takes the use's power density over the room's traced area.
    EXPECT_EQ(
        Row("select printf('%g', l.LampPower + l.ConcealedFluorescencePower + "
            "l.ExposedFluorescencePower_Inside "
            "+ l.ExposedFluorescencePower_Outside - r.LightingPower * r.Area) from Lighting l join Room r on "
            "r.ID = l.parent_id order by r.ID"),
        QStringLiteral("0|0"));
    EXPECT_EQ(Row("select count(*) from People"), QStringLiteral("2"));
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("修改记录"));
    EXPECT_EQ(Dialogs().MessageBoxes[0].message,
              QStringLiteral("增加的房间有:\n        办公室\n        会议室\n按房间用途添加的负荷有:\n        2个电子设备\n"
                             "房间用途添加和替换的负荷数值已列在“其它信息”中。\n"));
    EXPECT_EQ(Row("select printf('%g %d', Power, TypeP) from ElectronicEquipment"), QStringLiteral("15 1|15 1"));
}

TEST_F(StoreyDrawingImportTest, ARefusedNameLeavesTheGeneratedCaptionToThePolygon)
{
    ASSERT_TRUE(Make(m_storey, 3)->RenameNode(QStringLiteral("会议室")));
    CCADAreaInfo& polygon = Polygon(QStringLiteral("会议室"), 10);
    // A wall of another traced room names the traced room, not the one of the project called so.
    AddWall(Polygon(QStringLiteral("办公室"), 20), CCADWallInfo::InsideWall, 90, 4, QStringLiteral("东墙"),
            QStringLiteral("会议室"));
    ASSERT_TRUE(Import());
    EXPECT_EQ(m_storey->Child(1)->Caption(), QStringLiteral("房间1"));
    EXPECT_EQ(polygon.name, QStringLiteral("房间1"));
    EXPECT_EQ(Row("select AdjacentRoomName||','||AdjacentRoomID from InsideWall"),
              QStringLiteral("房间1,%1").arg(m_storey->Child(1)->GetElementId()));
}

TEST_F(StoreyDrawingImportTest, ReimportAfterACornerMovedSyncsWallsAndDeletesStaleOnes)
{
    TracePlan();
    ASSERT_TRUE(Import());
    CNodeData* office = m_storey->Child(0);
    // A window in the south wall that the drawing will drop, and an inside wall added by hand.
    Make(office->Child(5), 10);
    Make(office, 13, QStringLiteral("手加内墙"));
    office->Child(0)->LoadElement();

    // The north-east corner moved: the office is 7 m wide, its south wall went.
    CCADAreaInfo& a = *m_polygons[0];
    a.area = 28;
    a.walls.Get(0)->length = 7;
    a.walls.Get(0)->area = 21;
    a.walls.Delete(2);
    m_polygons[1]->walls.Get(0)->orientation = 10;
    Dialogs().MessageBoxes.clear();

    ASSERT_TRUE(Import());
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(
        Dialogs().MessageBoxes.first().message.mid(kQuestion.size()).toStdString(),
        QStringLiteral("\n将按图纸改写:\n        "
                       "办公室：面积、墙体、删除“A南墙”(连同其上的门窗)、删除“手加内墙1”(连同其上的门窗)"
                       "\n        会议室：墙体")
            .toStdString());
    EXPECT_EQ(Row("select printf('%g', Area) from Room where Name='办公室'"), QStringLiteral("28"));
    EXPECT_EQ(Row("select Name||','||Length from OutsideWall order by ID"),
              QStringLiteral("A北墙,7.0|A西墙,4.0|B北墙,4.0|B南墙,4.0"));
    EXPECT_EQ(Row("select printf('%g', Direction_Angle) from OutsideWall where Name='B北墙'"), QStringLiteral("10"));
    EXPECT_EQ(Row("select count(*) from OutsideWindow"), QStringLiteral("0"));
    EXPECT_EQ(Row("select Name from InsideWall order by ID"), QStringLiteral("A东墙|B西墙"));
    // Project to storey, 2 rooms with people, lighting and office equipment, 7 walls.
    EXPECT_EQ(Row("select count(*) from tbl_tree"), QStringLiteral("18"));
    // The objects loaded before were given back: the next read sees the rows.
    EXPECT_EQ(static_cast<COutsideWall*>(m_storey->Child(0)->Child(3)->LoadElement())->Length, 7.0);

    // Opened again and confirmed without a change: nothing is asked, nothing is written.
    Dialogs().MessageBoxes.clear();
    const QString before = Row("select group_concat(Name||Length||Area) from OutsideWall");
    ASSERT_TRUE(Import());
    EXPECT_EQ(Questions(), 0);
    EXPECT_EQ(Row("select group_concat(Name||Length||Area) from OutsideWall"), before);
}

TEST_F(StoreyDrawingImportTest, DecliningTheQuestionChangesNothing)
{
    TracePlan();
    ASSERT_TRUE(Import());
    for (const auto& polygon : m_polygons)
        polygon->walls.Get(0)->length = 9;
    Polygon(QStringLiteral("新房间"), 9);
    const QString before = Row("select count(*) from tbl_tree");
    Dialogs().MessageBoxAnswers = {2};
    EXPECT_FALSE(Import());
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(Row("select count(*) from OutsideWall where Length = 9"), QStringLiteral("0"));
    EXPECT_EQ(Row("select count(*) from tbl_tree"), before);
    EXPECT_EQ(m_polygons.back()->roomElementId, -1);
}

// The drawing opens with the names the tree gives the rooms and walls; of each room only what was
// then edited in the drawing is asked about and written, never what the tree changed meanwhile.
TEST_F(StoreyDrawingImportTest, OnlyWhatWasEditedInTheDrawingIsAskedAboutAndWritten)
{
    TracePlan();
    ASSERT_TRUE(Import());
    CNodeData* office = m_storey->Child(0);
    CNodeData* meeting = m_storey->Child(1);
    ASSERT_TRUE(office->RenameNode(QStringLiteral("诊室")));
    ASSERT_TRUE(office->Child(3)->RenameNode(QStringLiteral("北外墙")));
    Exec(QStringLiteral("update Room set Area = 20 where ID = %1").arg(meeting->GetElementId()));
    m_storey->ReleaseElements(true, false);

    // Opened: the polygons as the window shows them.
    std::vector<std::unique_ptr<CCADAreaInfo>> copies;
    std::vector<const CCADAreaInfo*> opened;
    for (const auto& polygon : m_polygons) {
        CStoreyDrawingImport::TakeProjectNames(*polygon, *m_storey);
        copies.push_back(std::make_unique<CCADAreaInfo>());
        copies.back()->Assign(*polygon);
        opened.push_back(copies.back().get());
    }
    EXPECT_EQ(m_polygons[0]->name, QStringLiteral("诊室"));
    EXPECT_EQ(m_polygons[0]->walls.Get(0)->name, QStringLiteral("北外墙"));

    const auto confirmAndRun = [&] {
        Dialogs().MessageBoxes.clear();
        CStoreyDrawingImport import(*m_storey);
        EXPECT_TRUE(import.Confirm({}, Polygons(), opened));
        EXPECT_TRUE(import.Run(m_storey->Caption(), {}, Polygons()));
        return Questions() == 0 ? QString() : Dialogs().MessageBoxes.first().message.mid(kQuestion.size());
    };
    // Nothing edited: nothing asked, nothing written.
    EXPECT_EQ(confirmAndRun(), QString());
    EXPECT_EQ(Row("select Name||','||printf('%g', Area) from Room order by ID"), QStringLiteral("诊室,24|会议室,20"));
    EXPECT_EQ(Row("select Name from OutsideWall order by ID limit 1"), QStringLiteral("北外墙"));

    // A room renamed in the drawing: the name alone, the area the tree gave it kept.
    m_polygons[1]->name = QStringLiteral("候诊区");
    EXPECT_EQ(confirmAndRun(), QStringLiteral("\n将按图纸改写:\n        会议室：名称改为“候诊区”"));
    EXPECT_EQ(Row("select Name||','||printf('%g', Area) from Room order by ID"), QStringLiteral("诊室,24|候诊区,20"));

    // A wall lengthened in the drawing: the room's walls follow it, its name stays the tree's.
    m_polygons[0]->walls.Get(0)->length = 7;
    EXPECT_EQ(confirmAndRun(), QStringLiteral("\n将按图纸改写:\n        诊室：墙体"));
    EXPECT_EQ(Row("select Name||','||Length from OutsideWall order by ID limit 1"), QStringLiteral("北外墙,7.0"));
    EXPECT_EQ(office->Caption(), QStringLiteral("诊室"));
}

TEST_F(StoreyDrawingImportTest, MoreThanAHundredWallsOfOneKindAreKeptOrDeletedExactly)
{
    CCADAreaInfo& hall = Polygon(QStringLiteral("大厅"), 500);
    for (int i = 0; i < 120; ++i)
        AddWall(hall, CCADWallInfo::OutsideWall, (i * 3) % 360, 1, QStringLiteral("墙%1").arg(i));
    ASSERT_TRUE(Import());
    ASSERT_EQ(Row("select count(*) from OutsideWall"), QStringLiteral("120"));
    for (int i = 0; i < 10; ++i)
        hall.walls.Delete(0);
    ASSERT_TRUE(Import());
    EXPECT_EQ(Row("select count(*) from OutsideWall"), QStringLiteral("110"));
    EXPECT_EQ(Row("select min(Name) from OutsideWall where Name in ('墙0','墙9','墙10')"), QStringLiteral("墙10"));
}

TEST_F(StoreyDrawingImportTest, MissingRoomsAndAnglesOutsideTheCompassAreSkippedAndNamed)
{
    CNodeData* old = Make(m_storey, 3, QStringLiteral("储藏室"));
    CCADAreaInfo& gone = Polygon(QStringLiteral("已删房间"), 10);
    gone.roomElementId = 9999;
    CCADAreaInfo& room = Polygon(QStringLiteral("走廊"), 12);
    AddWall(room, CCADWallInfo::OutsideWall, 400, 3, QStringLiteral("斜墙"));
    AddWall(room, CCADWallInfo::OutsideWall, 90, 3, QStringLiteral("东墙"));
    AddWall(room, 7, 90, 3, QStringLiteral("怪墙"));

    ASSERT_TRUE(Import({old->GetElementId(), 8888}));
    EXPECT_EQ(Row("select Name from Room order by ID"), QStringLiteral("走廊"));
    EXPECT_EQ(Row("select Name from OutsideWall"), QStringLiteral("东墙"));
    EXPECT_EQ(gone.roomElementId, 9999);
    // The room deleted is said to be deleted, not modified, with what went with it.
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_EQ(Dialogs().MessageBoxes.first().message.toStdString(),
              "增加的房间有:\n        走廊\n删除的房间有:\n        储藏室1：用途“办公室”\n按房间用途添加的负荷有:\n"
              "        1个电子设备\n房间用途添加和替换的负荷数值已列在“其它信息”中。\n");
    const QString notice = Dialogs().MessageBoxes.last().message;
    for (const QString& named : {QStringLiteral("8888"), QStringLiteral("已删房间"), QStringLiteral("斜墙"),
                                 QStringLiteral("400"), QStringLiteral("怪墙")})
        EXPECT_TRUE(notice.contains(named)) << named.toStdString() << notice.toStdString();
}

TEST_F(StoreyDrawingImportTest, AFailingStatementLeavesProjectObjectsAndPolygonsAsTheyWere)
{
    TracePlan();
    ASSERT_TRUE(Import());
    CNodeData* office = m_storey->Child(0);
    auto* north = static_cast<COutsideWall*>(office->Child(3)->LoadElement());
    m_polygons[0]->walls.Get(0)->length = 8;
    m_polygons[0]->walls.Delete(3);
    CCADAreaInfo& added = Polygon(QStringLiteral("新房间"), 9);
    AddWall(added, CCADWallInfo::GapWall, 0, 3, QStringLiteral("缝"));
    Exec("create trigger refuse before insert on GapWall begin select raise(abort, '不许'); end");
    const QString before = Row("select count(*) from tbl_tree") + Row("select count(*) from OutsideWall") +
                           Row("select group_concat(Length) from OutsideWall");

    bool done = true;
    try {
        CStoreyDrawingImport import(*m_storey);
        done = import.Run(QStringLiteral("二层"), {}, Polygons());
    } catch (const std::exception&) {
        done = false;
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(Row("select count(*) from tbl_tree") + Row("select count(*) from OutsideWall") +
                  Row("select group_concat(Length) from OutsideWall"),
              before);
    EXPECT_EQ(m_storey->Caption(), QStringLiteral("楼层1"));
    EXPECT_EQ(m_storey->ChildCount(), 2);
    EXPECT_EQ(office->ChildCount(), 7);
    EXPECT_EQ(north, office->Child(3)->Element());
    EXPECT_EQ(north->Length, 6.0);
    EXPECT_EQ(added.roomElementId, -1);
    EXPECT_EQ(added.walls.Get(0)->id, -1);
}

// An inside wall whose other side is a room of the project takes that room as it is: heated to its
// own temperature, and in cooling an option the run follows, so that the wall takes the two rooms'
// design temperature difference while that room is conditioned and its state when it is not. A wall
// to no room keeps the default states, and a wall that keeps its room keeps the states the user
// chose.
TEST_F(StoreyDrawingImportTest, InsideWallsTakeTheRoomBeyondAsItIs)
{
    CNodeData* corridor = Make(m_storey, 3);
    ASSERT_TRUE(corridor->RenameNode(QStringLiteral("走廊")));
    Exec(QStringLiteral("update Room set SummerACTemperature = 29, WinterACTemperature = 16, IsLWInputArea = 1, "
                        "Area = 12 where ID = %1")
             .arg(corridor->GetElementId()));
    corridor->ReleaseElements(true, true);
    CCADAreaInfo& office = Polygon(QStringLiteral("办公室"), 24);
    AddWall(office, CCADWallInfo::InsideWall, 0, 6, QStringLiteral("北墙"), QStringLiteral("走廊"));
    AddWall(office, CCADWallInfo::InsideWall, 90, 4, QStringLiteral("东墙"), QStringLiteral("会议室"));
    AddWall(office, CCADWallInfo::InsideWall, 270, 4, QStringLiteral("西墙"), QStringLiteral("不在图中"));
    CCADAreaInfo& meeting = Polygon(QStringLiteral("会议室"), 16);
    AddWall(meeting, CCADWallInfo::InsideWall, 270, 4, QStringLiteral("会议室西墙"), QStringLiteral("办公室"));
    Polygon(QStringLiteral("走廊"), 12).roomElementId = corridor->GetElementId();
    ASSERT_TRUE(Import());
    EXPECT_EQ(Questions(), 0) << Dialogs().MessageBoxes.first().message.toStdString();

    const auto states = [&](const char* wall) {
        return Row(QStringLiteral("select AdjacentRoomStatus_Heating||' '||AdjacentRoomStatus||' '||"
                                  "printf('%g %g', Summer_NearRoomDeltaT, Winter_NearRoomDeltaT)||' '||"
                                  "ifnull((select Name from Room where ID = AdjacentRoomID), '-') "
                                  "from InsideWall where Name = '%1'")
                       .arg(QString::fromUtf8(wall)));
    };
    // Cooling: a room of little heat release, which every run replaces by the two rooms' design
    // temperature difference while the room beyond is conditioned; no difference is written.
    EXPECT_EQ(states("北墙"), QStringLiteral("3 1 0 0 走廊"));
    EXPECT_EQ(states("东墙"), QStringLiteral("3 1 0 0 会议室"));
    EXPECT_EQ(states("会议室西墙"), QStringLiteral("3 1 0 0 办公室"));
    EXPECT_EQ(states("西墙"), QStringLiteral("0 0 0 0 -")) << "no room of the project beyond";
    // Named, with what each season takes through it, for the user to set.
    EXPECT_TRUE(Said().contains(QStringLiteral("下列内墙之外没有本工程的房间（如中庭、天井），请在其页面选择邻室或设置邻室状况:\n"
                                               "        办公室~西墙：采暖按“有外门窗的不采暖楼梯间”、空调按“通风良好的非空调房间”计算")))
        << Said().join(QLatin1Char('\n')).toStdString();

    // The user's choice for a wall whose room stays is kept when the drawing is applied again.
    Exec("update InsideWall set AdjacentRoomStatus_Heating = 4, AdjacentRoomStatus = 1 where Name = '东墙'");
    m_storey->ReleaseElements(true, false);
    office.walls.Get(1)->length = 5;
    ASSERT_TRUE(Import());
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(states("东墙"), QStringLiteral("4 1 0 0 会议室"));
}

// A wall whose space beyond is no room of the project any more (traced again beside a space no room
// stands for) cannot pass "采暖房间", which needs that room: it takes the option of an unheated room
// without outside openings, and the import names it. A wall to a room of the project's storey that
// was not traced this time takes that room by its name.
TEST_F(StoreyDrawingImportTest, AWallLeftWithoutItsHeatedRoomTakesAnUnheatedOptionAndIsNamed)
{
    CNodeData* corridor = Make(m_storey, 3);
    ASSERT_TRUE(corridor->RenameNode(QStringLiteral("走廊")));
    CNodeData* hall = Make(m_storey, 3);
    ASSERT_TRUE(hall->RenameNode(QStringLiteral("门厅")));
    CCADAreaInfo& office = Polygon(QStringLiteral("办公室"), 24);
    CCADWallInfo& north = AddWall(office, CCADWallInfo::InsideWall, 0, 6, QStringLiteral("北墙"), QStringLiteral("走廊"));
    CCADWallInfo& east = AddWall(office, CCADWallInfo::InsideWall, 90, 4, QStringLiteral("东墙"), QStringLiteral("走廊"));
    Polygon(QStringLiteral("走廊"), 12).roomElementId = corridor->GetElementId();
    ASSERT_TRUE(Import());
    const auto state = [&](const char* wall) {
        return Row(QStringLiteral("select AdjacentRoomStatus_Heating||' '||AdjacentRoomID||' '||AdjacentRoomName "
                                  "from InsideWall where Name = '%1'")
                       .arg(QString::fromUtf8(wall)));
    };
    EXPECT_EQ(state("北墙"), QStringLiteral("3 %1 走廊").arg(corridor->GetElementId()));

    // Traced again, the office a little longer.
    north.adjacentRoom = QStringLiteral("天井");
    north.length = 7;
    east.adjacentRoom = QStringLiteral("门厅");
    m_storey->ReleaseElements(true, false);
    Dialogs().MessageBoxes.clear();
    ASSERT_TRUE(Import());
    EXPECT_EQ(state("北墙"), QStringLiteral("2 -1 天井"));
    EXPECT_EQ(state("东墙"), QStringLiteral("3 %1 门厅").arg(hall->GetElementId()));
    const QStringList said = Said();
    EXPECT_TRUE(said.contains(QStringLiteral("下列内墙之外没有本工程的房间（如中庭、天井），请在其页面选择邻室或设置邻室状况:\n"
                                             "        办公室~北墙：采暖按“无外门窗的非采暖房间”、空调按“散热量很少（如办公室等）”计算"
                                             "（原为“采暖房间”）")))
        << said.join(QLatin1Char('\n')).toStdString();
}

// A room beyond that is not heated is taken by its kind: a stair hall (its name) with a window of
// its own is the unheated stair well with outside openings, a store without openings the unheated
// room without them; neither cooled, both are rooms of little heat release in cooling.
TEST_F(StoreyDrawingImportTest, AnUnheatedRoomBeyondIsTakenByItsKind)
{
    CNodeData* stair = Make(m_storey, 3);
    ASSERT_TRUE(stair->RenameNode(QStringLiteral("楼梯间")));
    Make(Make(stair, 9), 10);
    CNodeData* store = Make(m_storey, 3);
    ASSERT_TRUE(store->RenameNode(QStringLiteral("库房")));
    Exec(QStringLiteral("update Room set HLRoomQuantity = 0, ACRoomQuantity = 0, ACHRoomQuantity = 0 where ID in (%1, %2)")
             .arg(stair->GetElementId())
             .arg(store->GetElementId()));
    m_storey->ReleaseElements(true, true);
    CCADAreaInfo& office = Polygon(QStringLiteral("办公室"), 24);
    AddWall(office, CCADWallInfo::InsideWall, 0, 6, QStringLiteral("北墙"), QStringLiteral("楼梯间"));
    AddWall(office, CCADWallInfo::InsideWall, 90, 4, QStringLiteral("东墙"), QStringLiteral("库房"));
    Polygon(QStringLiteral("楼梯间"), 12).roomElementId = stair->GetElementId();
    Polygon(QStringLiteral("库房"), 12).roomElementId = store->GetElementId();
    // The two rooms are drawn as they are: nothing of them is asked about or overwritten.
    CStoreyDrawingImport import(*m_storey);
    const std::vector<CCADAreaInfo*> polygons = Polygons();
    ASSERT_TRUE(import.Confirm({}, polygons, {polygons.begin(), polygons.end()}));
    ASSERT_TRUE(import.Run(m_storey->Caption(), {}, polygons));
    EXPECT_EQ(Questions(), 0);

    EXPECT_EQ(Row("select Name||' '||AdjacentRoomStatus_Heating||' '||AdjacentRoomStatus||' '||"
                  "printf('%g %g', Summer_NearRoomDeltaT, Winter_NearRoomDeltaT) from InsideWall order by Name"),
              QStringLiteral("东墙 2 1 0 0|北墙 0 1 0 0"));
}

// A room traced from a drawing is held to its outline, measured in the drawing's unit, while it
// keeps the area it was traced with; without an outline, or with its area changed, to none.
TEST_F(StoreyDrawingImportTest, ATracedRoomIsHeldToItsOutlineWhileItKeepsItsArea)
{
    // A corridor of 1 m × 20 m drawn in millimetres.
    CCADAreaInfo& corridor = Polygon(QStringLiteral("走廊"), 20);
    for (const CCADPoint& corner : {CCADPoint{0, 0}, CCADPoint{20000, 0}, CCADPoint{20000, 1000}, CCADPoint{0, 1000}})
        corridor.points.Add(new CCADPoint(corner));
    AddWall(corridor, CCADWallInfo::OutsideWall, 180, 20, QStringLiteral("南墙"));
    Polygon(QStringLiteral("未描轮廓"), 12);
    ASSERT_TRUE(Import());
    CCADInfo model;
    auto* storey = new CADStoreyInfo;
    storey->storeyId = m_storey->GetElementId();
    storey->drawing.unit = 0;
    for (const CCADAreaInfo* polygon : Polygons()) {
        auto* copy = new CCADAreaInfo;
        copy->Assign(*polygon);
        storey->rooms.Add(copy);
    }
    model.Add(storey);
    const CTracedRoomOutlines outlines(&model);

    const auto space = [this](int child) { return CValueRules::SpaceOf(*m_storey->Child(child)->LoadElement()); };
    EXPECT_DOUBLE_EQ(space(0).OutlinePerimeter, 42);
    EXPECT_EQ(space(0).OutlineCorners, 4);
    // Its edges face away from its inside, turned from the drawing's up direction to true north.
    const auto facings = [&] {
        QStringList texts;
        for (const CRoomOutlines::SEdge& edge : space(0).OutlineEdges)
            texts << QStringLiteral("%1m %2°").arg(edge.Length).arg(std::fmod(std::fmod(edge.Azimuth, 360.0) + 360, 360.0));
        return texts.join(QStringLiteral(", "));
    };
    EXPECT_EQ(facings(), QStringLiteral("20m 180°, 1m 90°, 20m 0°, 1m 270°"));
    storey->drawing.north = 90;
    EXPECT_EQ(facings(), QStringLiteral("20m 90°, 1m 0°, 20m 270°, 1m 180°"));
    EXPECT_EQ(space(1).OutlinePerimeter, 0);
    auto* room = dynamic_cast<CRoom*>(m_storey->Child(0)->LoadElement());
    room->Area = 20.01;
    EXPECT_EQ(space(0).OutlinePerimeter, 0);
}

// An outline stands for its room only where its corners enclose the area it was traced with in one
// piece: a model file whose corners span more than that area, cross or run back along themselves
// gives the room no walls round beyond those of its floor.
TEST_F(StoreyDrawingImportTest, AnOutlineIsTakenOnlyWhereItsCornersEncloseItsArea)
{
    const struct
    {
        const char* name;
        double area; // m², as the file stores it
        std::vector<CCADPoint> corners; // mm
        double perimeter; // m; 0: not taken
    } cases[] = {
        {"6 x 6 m", 36, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}, 24},
        {"an L, clockwise", 27, {{0, 0}, {0, 6000}, {3000, 6000}, {3000, 3000}, {6000, 3000}, {6000, 0}}, 24},
        {"a corner clicked twice", 36, {{0, 0}, {6000, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}, 24},
        {"100 x 100 m stored as 36 m²", 36, {{0, 0}, {100000, 0}, {100000, 100000}, {0, 100000}}, 0},
        // Two triangles whose signed areas give 36 m².
        {"crossing itself", 36, {{0, 0}, {12000, 4000}, {12000, 0}, {0, 10000}}, 0},
        {"a spike of 100 m out and back", 36,
         {{0, 0}, {6000, 0}, {106000, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}, 0},
        {"a far corner that is no number", 36, {{0, 0}, {6000, 0}, {1e308 * 10, 6000}, {0, 6000}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCADInfo model;
        auto* storey = new CADStoreyInfo;
        storey->drawing.unit = 0;
        auto* polygon = new CCADAreaInfo;
        polygon->roomElementId = 7;
        polygon->area = c.area;
        for (const CCADPoint& corner : c.corners)
            polygon->points.Add(new CCADPoint(corner));
        storey->rooms.Add(polygon);
        model.Add(storey);
        const auto outline = CTracedRoomOutlines(&model).Find(7);
        EXPECT_EQ(outline ? outline->Perimeter : 0, c.perimeter);
    }
}

// A room the drawing brings in line is held to the value rules as the pages hold it: the office's
// two flat roofs of 12 m² lie side by side over its 24 m²; traced anew at 11 m², they would lie over
// more than twice its floor. The import names the room and the cause and changes nothing. The room
// was shrunk under its roofs.
TEST_F(StoreyDrawingImportTest, ARoomTheDrawingWouldLeaveRefusedIsNamedAndNothingChanges)
{
    TracePlan();
    ASSERT_TRUE(Import());
    CNodeData* office = m_storey->Child(0);
    for (int i = 0; i < 2; ++i) {
        CElementBase* roof = Make(office, 17)->LoadElement();
        roof->SetAttribute(QStringLiteral("IsLWInputArea"), QStringLiteral("1"));
        roof->SetAttribute(QStringLiteral("Area"), QStringLiteral("12"));
        roof->SetAttribute(QStringLiteral("Obliquity"), QStringLiteral("0"));
        ASSERT_EQ(roof->UpdateRecord(), 1);
    }
    m_polygons[0]->area = 11;
    Dialogs().Messages.clear();
    EXPECT_FALSE(Import());
    EXPECT_EQ(Dialogs().Messages, QStringList{"工程~大楼1~楼层1~办公室：房间屋顶的水平投影之和的值“24”无效，"
                                              "大于所在房间地面11m²的2倍，图纸未导入。"});
    EXPECT_EQ(Row("select printf('%g', Area) from Room where Name='办公室'"), QStringLiteral("24"));
    EXPECT_EQ(dynamic_cast<CRoom*>(office->LoadElement())->Area, 24);
}

// Rooms traced on a storey over a roofed one: once they cover all of it, its roof is asked about
// as every road that puts rooms over others asks; 是 passes it up to the traced room over it, which
// has none, Enter keeps it.
TEST_F(StoreyDrawingImportTest, RoomsTracedOverARoofedStoreyAskAboutItsRoof)
{
    for (const int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        CNodeData* building = Make(&Root(), 1);
        CNodeData* below = Make(building, 2);
        m_storey = Make(building, 2);
        CNodeData* room = Make(below, 3);
        auto* element = static_cast<CRoom*>(room->LoadElement());
        element->IsLWInputArea = 1;
        element->Area = 40;
        ASSERT_EQ(element->UpdateRecord(), 1);
        Make(room, 17);
        m_polygons.clear();
        TracePlan();
        Dialogs().MessageBoxes.clear();
        Dialogs().AnswersByCaption.insert(QStringLiteral("楼层上下"), answer);
        ASSERT_TRUE(Import());
        const QStringList asked = Dialogs().MessagesOf(QStringLiteral("楼层上下"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("房间1的屋顶1个将移到其上的房间（办公室）"))) << asked[0].toStdString();
        EXPECT_EQ(room->ChildCount(), answer == 6 ? 0 : 1);
        CNodeData* traced = m_storey->FindNodeByCaption(3, QStringLiteral("办公室"));
        ASSERT_NE(traced, nullptr);
        EXPECT_EQ(traced->FindNodeByCaption(17, QString()) != nullptr, answer == 6);
    }
}
