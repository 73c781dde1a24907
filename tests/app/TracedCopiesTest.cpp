// Copies of a traced storey keep its rooms' outlines where they stand on its plan (a storey pasted on
// the building, pasted onto a storey, the 楼层组's members over storeys 批量设置楼层 made), so that the
// storeys over them and the wall checks judge them as their source: a copy right under a traced 机房
// is covered all of it, and a traced corridor's long walls are held to its outline, not to a square
// of its floor. A room copied alone, written over or mirrored keeps none. The book tool, on the file
// as the copies left it, lists what the window lists.
#include "tests/app/MainWindowFixture.h"

#include "bulk/CStoreyRoomSeries.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/model/CADStoreyInfo.h"
#include "cad/model/CCADInfo.h"
#include "climate/CStoreyGroups.h"
#include "model/CNodeData.h"
#include "model/CRoomOutlines.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/TMirrorForm.h"
#include "pages/TStoreyForm.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"
#include "tests/cad/DxfFixture.h"
#include "tests/cad/window/ModelingWindowUser.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/BuildFolders.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TViewMaxLoadForm.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <vector>

namespace {
// The plan, in millimetres: inside a border of 22 x 12 m a building of 20 x 10 m from (1000, 1000),
// a corridor of 20 x 2 m along its south side and two rooms of 10 x 8 m north of it.
using Corners = std::vector<CCADPoint>;
const Corners kOutline = {{1000, 1000}, {21000, 1000}, {21000, 11000}, {1000, 11000}};
const Corners kCorridor = {{1000, 1000}, {21000, 1000}, {21000, 3000}, {1000, 3000}};
const Corners kWest = {{1000, 3000}, {11000, 3000}, {11000, 11000}, {1000, 11000}};
const Corners kEast = {{11000, 3000}, {21000, 3000}, {21000, 11000}, {11000, 11000}};

QByteArray CorridorPlanDxf()
{
    DxfFixture dxf;
    dxf.Section("ENTITIES");
    const Corners border = {{0, 0}, {22000, 0}, {22000, 12000}, {0, 12000}};
    // Every corner ends a line, where the clicks snap.
    for (const Corners* polygon : {&border, &kCorridor, &kWest, &kEast})
        for (size_t i = 0; i < polygon->size(); ++i) {
            const CCADPoint& a = (*polygon)[i];
            const CCADPoint& b = (*polygon)[(i + 1) % polygon->size()];
            dxf.Line(polygon == &border ? "0" : "WALL", a.x, a.y, b.x, b.y);
        }
    return dxf.EndSection().End().Data();
}

enum class ERoad
{
    PasteOnBuilding,
    PasteOntoStorey,
    GroupOverSeries
};

class TracedCopies : public MainWindowFixture, protected ModelingWindowUser
{
protected:
    // The small project's building holding 一层 alone, traced: 走廊, 西室, 东室.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        m_building = Node(1, QStringLiteral("大楼1"));
        ASSERT_NE(m_building, nullptr);
        ASSERT_TRUE(Node(2, QStringLiteral("楼层1"))->DeleteNodeRows(true));
        TakeWallConstructions();
        m_planPath = m_folder.File(QStringLiteral("User/plan.dxf"));
        QFile plan(m_planPath);
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        plan.write(CorridorPlanDxf());
        plan.close();
        m_source = NewStorey(QStringLiteral("一层"));
        ASSERT_NO_FATAL_FAILURE(TraceStorey(m_source, kOutline, {kCorridor, kWest, kEast}));
        const QStringList names{QStringLiteral("走廊"), QStringLiteral("西室"), QStringLiteral("东室")};
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(m_source->Child(i)->RenameNode(names[i]));
        m_window->ReloadTreeView();
    }

    CNodeData* NewStorey(const QString& name)
    {
        CNodeData* storey = m_building->CreateChild(2, QString(), nullptr, 0);
        EXPECT_TRUE(storey && storey->RenameNode(name));
        m_window->ReloadTreeView();
        m_window->TreeWidget()->expandAll();
        return storey;
    }
    // "从图纸导入" on the storey's page: the plan chosen, the outline and the rooms traced, "确定".
    void TraceStorey(CNodeData* storey, const Corners& outline, const std::vector<Corners>& rooms)
    {
        Select(storey->TreeItem());
        auto* page = qobject_cast<TStoreyForm*>(m_window->OpenPage());
        ASSERT_NE(page, nullptr);
        CModalSteps steps;
        steps.On<TCADModelingForm>([&](TCADModelingForm& form) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
            EXPECT_TRUE(ChooseDrawing(form, *m_dialogs, m_planPath));
            Trace(form, form.Btn_Storey, outline);
            for (const Corners& room : rooms)
                Trace(form, form.Btn_Build, room);
            form.Button1->click();
        });
        QTest::mouseClick(page->BMPButton2, Qt::LeftButton);
        ASSERT_EQ(steps.Pending(), 0) << "the modelling window did not open";
        ASSERT_EQ(storey->ChildCount(), static_cast<int>(rooms.size()));
    }
    // The walls drawn take the default constructions of the system library.
    void TakeWallConstructions()
    {
        CDbQuery query(TDM_Project::Current().ProjectCon);
        ExecQueryGuarded(query, CSQLStatement(QStringLiteral("attach database ? as sys"),
                                              {m_folder.File(QStringLiteral("System/SysData.dat"))}));
        for (const char* table : {"OutsideWall_Lib", "InsideWall_Lib"})
            ExecQueryGuarded(
                query, CSQLStatement(
                           QStringLiteral("insert into %1 select * from sys.%1").arg(QLatin1String(table))));
        ExecQueryGuarded(query, CSQLStatement(QStringLiteral("detach database sys")));
    }
    // 拷贝 of the node, 粘贴 on the target.
    void Paste(CNodeData* node, CNodeData* target)
    {
        Select(node->TreeItem());
        Trigger("Action_Copy");
        Select(target->TreeItem());
        Trigger("Action_Paste");
        m_window->TreeWidget()->expandAll();
    }
    // The storeys the road makes copies of 一层.
    QList<CNodeData*> Copy(ERoad road)
    {
        switch (road) {
        case ERoad::PasteOnBuilding:
            Paste(m_source, m_building);
            return {m_building->Child(m_building->ChildCount() - 1)};
        case ERoad::PasteOntoStorey: {
            CNodeData* storey = NewStorey(QStringLiteral("二层"));
            EXPECT_NE(storey->CreateChild(3, QString(), nullptr, 0), nullptr);
            m_window->ReloadTreeView();
            m_window->TreeWidget()->expandAll();
            Paste(m_source, storey);
            return {storey};
        }
        case ERoad::GroupOverSeries: {
            CStoreyRoomSeries series;
            series.StoreyPrefix = QStringLiteral("楼层");
            series.AboveCount = 2;
            series.RoomCount = 1;
            EXPECT_TRUE(series.CreateStoreys(*m_building));
            QList<CNodeData*> members;
            QList<int> ids{m_source->GetElementId()};
            for (int i = 1; i < m_building->ChildCount(); ++i) {
                members << m_building->Child(i);
                ids << members.last()->GetElementId();
            }
            CStoreyGroups groups;
            EXPECT_TRUE(groups.NewName(QStringLiteral("标准层")));
            groups.Assign(QStringLiteral("标准层"), ids);
            EXPECT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), m_source->GetElementId()));
            EXPECT_TRUE(groups.Apply());
            m_window->ReloadTreeView();
            m_window->TreeWidget()->expandAll();
            return members;
        }
        }
        return {};
    }
    // 屋顶层 on top, a 机房 traced right over 西室.
    CNodeData* RoofStoreyWithPlantRoom()
    {
        CNodeData* roofStorey = NewStorey(QStringLiteral("屋顶层"));
        EXPECT_NO_FATAL_FAILURE(TraceStorey(roofStorey, kWest, {kWest}));
        EXPECT_TRUE(roofStorey->Child(0)->RenameNode(QStringLiteral("机房")));
        m_window->ReloadTreeView();
        m_window->TreeWidget()->expandAll();
        return roofStorey;
    }

    static std::optional<CRoomOutlines::SOutline> OutlineOf(const CNodeData* room)
    {
        return CRoomOutlines::Current().Find(room->GetElementId());
    }
    // The copy's rooms have the outlines of their sources, in the building's plan.
    void ExpectOutlinesOfTheSource(const CNodeData* copy)
    {
        ASSERT_EQ(copy->ChildCount(), m_source->ChildCount()) << copy->Caption().toStdString();
        for (int i = 0; i < copy->ChildCount(); ++i) {
            const auto source = OutlineOf(m_source->Child(i));
            const auto copied = OutlineOf(copy->Child(i));
            ASSERT_TRUE(source && copied) << copy->Child(i)->NodePath().toStdString();
            EXPECT_EQ(copied->Area, source->Area);
            EXPECT_EQ(copied->Perimeter, source->Perimeter);
            EXPECT_EQ(copied->Plan, source->Plan) << copy->Child(i)->NodePath().toStdString();
            ASSERT_EQ(copied->Edges.size(), source->Edges.size());
            for (size_t e = 0; e < copied->Edges.size(); ++e)
                EXPECT_EQ(copied->Edges[e].Azimuth, source->Edges[e].Azimuth);
        }
    }

    // The warnings of "最大负荷" of the building by the detailed calculation, the list closed.
    QStringList WindowWarnings()
    {
        Trigger("Action_ACLoadDetailedCalculation");
        m_window->TreeWidget()->expandAll();
        Select(m_building->TreeItem());
        CSysOutputManage::Instance().ClearOutput(-1);
        CModalSteps steps;
        steps.On<TViewMaxLoadForm>([](TViewMaxLoadForm& list) { list.reject(); });
        Trigger("ToolButton1");
        EXPECT_EQ(steps.Pending(), 0) << "no load list";
        return CSysOutputManage::Instance().Lines(SysOutputWarning);
    }
    // The book tool's warnings of the same calculation, on the file as it stands.
    QStringList BookWarnings()
    {
        QProcess tool;
        tool.start(BookTool(),
                   {m_projectPath, m_folder.File(QStringLiteral("book.txt")), QStringLiteral("--type"),
                    QStringLiteral("3"), QStringLiteral("--bin"), m_folder.Path()});
        EXPECT_TRUE(tool.waitForFinished(120000));
        QStringList book;
        const QString warning = QStringLiteral("didivov_book: 警告：");
        for (const QString& line : QString::fromUtf8(tool.readAllStandardError()).split(QLatin1Char('\n')))
            if (line.startsWith(warning))
                book << line.mid(warning.size());
        return book;
    }
    // Neither the window nor the book tool holds a copy to a square of its floor or to a storey
    // over it judged by area, and both list the same.
    void ExpectJudgedByOutlines(const CNodeData* underPlantRoom)
    {
        const QStringList window = WindowWarnings();
        const QString all = window.join(QLatin1Char('\n'));
        EXPECT_TRUE(window.filter(QStringLiteral("按正方形计")).isEmpty()) << all.toStdString();
        EXPECT_TRUE(window.filter(QStringLiteral("覆盖本房间的一部分")).isEmpty()) << all.toStdString();
        EXPECT_TRUE(window.filter(underPlantRoom->GetFullPath(QStringLiteral("~"))).isEmpty())
            << all.toStdString();
        EXPECT_EQ(BookWarnings().join(QLatin1Char('\n')).toStdString(), all.toStdString());
    }

    CNodeData* m_building = nullptr;
    CNodeData* m_source = nullptr;
    QString m_planPath;
};

class TracedCopiesByRoad : public TracedCopies, public ::testing::WithParamInterface<ERoad>
{
};

TEST_P(TracedCopiesByRoad, KeepTheirSourcesOutlinesAndAreJudgedByThem)
{
    const QList<CNodeData*> copies = Copy(GetParam());
    ASSERT_FALSE(copies.isEmpty());
    for (const CNodeData* copy : copies)
        ASSERT_NO_FATAL_FAILURE(ExpectOutlinesOfTheSource(copy));
    RoofStoreyWithPlantRoom();
    // 西室 of the top copy stands right under the 机房: covered all of it, it needs no top.
    ASSERT_NO_FATAL_FAILURE(ExpectJudgedByOutlines(copies.last()->Child(1)));

    // Saved and opened again, the copies keep them.
    const int sourceId = m_source->GetElementId();
    QList<int> ids;
    for (const CNodeData* copy : copies)
        ids << copy->GetElementId();
    CSystemGlobalData::Current().SaveProject();
    CSystemGlobalData::Current().OpenProject(QString());
    CSystemGlobalData::Current().OpenProject(m_projectPath);
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    m_source = CTreeView2DB::Current().Root().FindNode(2, sourceId);
    ASSERT_NE(m_source, nullptr);
    for (const int id : ids)
        ASSERT_NO_FATAL_FAILURE(ExpectOutlinesOfTheSource(CTreeView2DB::Current().Root().FindNode(2, id)));
}

INSTANTIATE_TEST_SUITE_P(Roads, TracedCopiesByRoad,
                         ::testing::Values(ERoad::PasteOnBuilding, ERoad::PasteOntoStorey,
                                           ERoad::GroupOverSeries),
                         [](const ::testing::TestParamInfo<ERoad>& info) {
                             switch (info.param) {
                             case ERoad::PasteOnBuilding:
                                 return std::string("PasteOnBuilding");
                             case ERoad::PasteOntoStorey:
                                 return std::string("PasteOntoStorey");
                             case ERoad::GroupOverSeries:
                                 return std::string("GroupOverSeries");
                             }
                             return std::string();
                         });

// A room copied alone stands off its source's plan: pasted into another storey, pasted onto another
// room, mirrored onto one, it has no outline, and the drawing of its storey no longer names it.
// Pasted onto its own copy, in its place on the same drawing, it keeps its outline.
TEST_F(TracedCopies, ARoomCopiedAloneKeepsAnOutlineOnlyInItsSourcesPlace)
{
    const QList<CNodeData*> copies = Copy(ERoad::PasteOnBuilding);
    ASSERT_EQ(copies.size(), 1);
    CNodeData* copy = copies.first();
    CNodeData* roofStorey = RoofStoreyWithPlantRoom();

    Paste(m_source->Child(0), roofStorey);
    ASSERT_EQ(roofStorey->ChildCount(), 2);
    EXPECT_FALSE(OutlineOf(roofStorey->Child(1)));

    CNodeData* corridor = copy->Child(0);
    Paste(m_source->Child(2), corridor);
    EXPECT_FALSE(OutlineOf(corridor)) << "the corridor written over by 东室";

    CNodeData* east = copy->Child(2);
    ASSERT_TRUE(TMirrorForm::MirrorCopy(2, *m_source->Child(2), *east));
    EXPECT_FALSE(OutlineOf(east)) << "the copy's 东室, 一层's mirrored onto it";

    CNodeData* west = copy->Child(1);
    Paste(m_source->Child(1), west);
    const auto source = OutlineOf(m_source->Child(1));
    const auto pasted = OutlineOf(west);
    ASSERT_TRUE(source && pasted);
    EXPECT_EQ(pasted->Plan, source->Plan);

    const CADStoreyInfo* drawing = CCADInfo::Global().FindStorey(copy->GetElementId());
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->rooms.Count(), 1);
    CCADAreaInfo* traced = const_cast<CADStoreyInfo*>(drawing)->rooms.Get(0);
    EXPECT_EQ(traced->roomElementId, west->GetElementId());
    for (int w = 0; w < traced->walls.Count(); ++w)
        EXPECT_NE(west->FindNodeById(traced->walls.Get(w)->nodeId), nullptr)
            << "wall " << w << " is the room's own";
    ASSERT_NO_FATAL_FAILURE(ExpectOutlinesOfTheSource(m_source)) << "the source keeps its own";
}
} // namespace
