// A storey's drawing import through the main window: "从图纸导入" on the storey page opens the
// modelling window, where the outline and two rooms are traced on a drawing by clicks; "确定"
// brings the rooms with their walls into the project and the storey into the CAD model. Opened
// again, the storey comes back with its drawing and pages; a moved outline and room corner are
// carried into the walls after one question, a wall that went is deleted with its window.
// Rooms come in with people and lighting that reach their loads; a copied storey keeps its drawing.
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"

#include "cad/forms/CRoomControl.h"
#include "calc/CRunTimeMgr.h"
#include "cad/forms/FrameControl.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/forms/TCADPointSetForm.h"
#include "cad/model/CADStoreyInfo.h"
#include "cad/model/CCADAreaInfo.h"
#include "cad/model/CCADInfo.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CRoomLineage.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "model/TInitalizationManage.h"
#include "pages/TStoreyForm.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"
#include "tests/cad/window/ModelingWindowUser.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CAnotherProgram.h"
#include "tests/support/CFullDiskVfs.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TViewMaxLoadForm.h"

#include <QComboBox>
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <optional>

namespace {
const QString kQuestion = QStringLiteral("工程中已存在的房间在CAD图纸上进行了修改，是否将这些修改应用于房间?");
constexpr int kOutsideWindow = 10;

class StoreyDrawingRoadTest : public MainWindowFixture, protected ModelingWindowUser
{
protected:
    // The small project with an empty second storey, whose page is shown.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        CNodeData* building = Node(1, QStringLiteral("大楼1"));
        ASSERT_NE(building, nullptr);
        m_storey = building->CreateChild(2, QString(), nullptr, 0);
        ASSERT_NE(m_storey, nullptr);
        m_window->ReloadTreeView();
        Select(m_storey->TreeItem());
        ASSERT_NE(Page(), nullptr);

        m_planPath = m_folder.File(QStringLiteral("User/plan.dxf"));
        QFile plan(m_planPath);
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        plan.write(PlanDxf());
    }

    TStoreyForm* Page() const { return qobject_cast<TStoreyForm*>(m_window->OpenPage()); }

    // "从图纸导入", the window driven by the step and closed by its "确定", however the step ends.
    void ImportFromDrawing(const std::function<void(TCADModelingForm&)>& step)
    {
        CModalSteps steps;
        steps.On<TCADModelingForm>([&](TCADModelingForm& form) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
            step(form);
            form.Button1->click();
        });
        QTest::mouseClick(Page()->BMPButton2, Qt::LeftButton);
        EXPECT_EQ(steps.Pending(), 0) << "the window did not open";
    }

    // The edge coordinate dialog of the page's edge, its corners typed and applied.
    static void MoveEdge(QToolButton* pointButton, double x1, double y1, double x2, double y2)
    {
        QTest::mouseClick(pointButton, Qt::LeftButton);
        TCADPointSetForm* dialog = TCADPointSetForm::Shared();
        ASSERT_TRUE(dialog->isVisible());
        dialog->ControlEdit1->setText(QString::number(x1));
        dialog->ControlEdit2->setText(QString::number(y1));
        dialog->ControlEdit3->setText(QString::number(x2));
        dialog->ControlEdit4->setText(QString::number(y2));
        dialog->Button1Click();
    }

    void Exec(const QString& sql)
    {
        CDbQuery query(TDM_Project::Current().ProjectCon);
        ExecQueryGuarded(query, CSQLStatement(sql));
    }
    // The first column of the rows, joined by "|".
    QString Rows(const QString& sql, const QVariantList& values = {})
    {
        QStringList rows;
        CDbQuery query(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(query, CSQLStatement(sql, values));
        for (query.First(); !query.Eof(); query.Next())
            rows << query.Field(0).toString();
        return rows.join(QLatin1Char('|'));
    }
    // The room's wall n (0 first) in the order of its children, people and lighting passed over.
    static CNodeData* Wall(CNodeData* room, int n)
    {
        for (int i = 0; i < room->ChildCount(); ++i)
            if ((room->Child(i)->Type() == 9 || room->Child(i)->Type() == 13) && n-- == 0)
                return room->Child(i);
        return nullptr;
    }
    // "table name length area" of the room's walls in the order of its children, joined by "|".
    QString Walls(CNodeData* room)
    {
        QStringList walls;
        for (int i = 0; CNodeData* wall = Wall(room, i); ++i) {
            const QString table = wall->Type() == 9 ? QStringLiteral("OutsideWall") : QStringLiteral("InsideWall");
            walls << Rows(QStringLiteral("select '%1 '||Name||' '||printf('%g %g', Length, Area) from %1 where ID = ?")
                              .arg(table),
                          {wall->GetElementId()});
        }
        return walls.join(QLatin1Char('|'));
    }
    int Questions() const
    {
        int count = 0;
        for (const auto& box : m_dialogs->MessageBoxes)
            count += box.message.startsWith(kQuestion);
        return count;
    }
    // The walls drawn take the default constructions, which a project made by "新建工程"
    // holds; the small project's library starts empty.
    void TakeWallConstructions()
    {
        CDbQuery query(TDM_Project::Current().ProjectCon);
        ExecQueryGuarded(query, CSQLStatement(QStringLiteral("attach database ? as sys"),
                                              {m_folder.File(QStringLiteral("System/SysData.dat"))}));
        for (const char* table : {"OutsideWall_Lib", "InsideWall_Lib"})
            ExecQueryGuarded(query,
                             CSQLStatement(QStringLiteral("insert into %1 select * from sys.%1").arg(QLatin1String(table))));
        ExecQueryGuarded(query, CSQLStatement(QStringLiteral("detach database sys")));
    }
    // The plan's outline and its two rooms traced and brought in with "确定".
    void TraceTwoRooms()
    {
        ImportFromDrawing([&](TCADModelingForm& form) {
            ASSERT_TRUE(ChooseDrawing(form, *m_dialogs, m_planPath));
            Trace(form, form.Btn_Storey, Outline);
            Trace(form, form.Btn_Build, West);
            Trace(form, form.Btn_Build, East);
        });
        ASSERT_EQ(m_storey->ChildCount(), 2);
    }
    // "最大负荷" of the node (the storey) under the design type's menu item; the load lines, the
    // list window closed.
    QStringList MaximumLoads(const char* designType, CNodeData* node = nullptr)
    {
        Trigger(designType);
        m_window->TreeWidget()->expandAll();
        Select((node ? node : m_storey)->TreeItem());
        CSysOutputManage::Instance().ClearOutput(-1);
        CModalSteps steps;
        steps.On<TViewMaxLoadForm>([](TViewMaxLoadForm& list) { list.reject(); });
        Trigger("ToolButton1");
        EXPECT_EQ(steps.Pending(), 0) << "no load list";
        return CSysOutputManage::Instance().Lines(SysOutputLoad);
    }
    // K (the column K_S or K_W of its construction) times the area of the room's partition, W/K.
    double PartitionKA(const CNodeData* room, const char* k)
    {
        return Rows(QStringLiteral("select %1 * (select Area from InsideWall w where w.parent_id = %2) "
                                   "from InsideWall_Lib where ID = (select material_id from InsideWall "
                                   "where parent_id = %2)")
                        .arg(QLatin1String(k))
                        .arg(room->GetElementId()))
            .toDouble();
    }
    // 1 + the cooling margin "ACLoadPlusPercent".
    double CoolingMargin()
    {
        return 1 + Rows(QStringLiteral("select I_Value from Initialization where I_Name = 'ACLoadPlusPercent'"))
                           .toDouble() /
                       100;
    }
    // The number after the caption on the first line that starts with it; -1 without such a line.
    static double LoadOf(const QStringList& lines, const QString& caption)
    {
        for (const QString& line : lines)
            if (line.startsWith(caption))
                return line.mid(caption.size())
                    .section(QLatin1Char(':'), 1)
                    .simplified()
                    .section(QLatin1Char(' '), 0, 0)
                    .toDouble();
        return -1;
    }

    CNodeData* m_storey = nullptr;
    QString m_planPath;
};

TEST_F(StoreyDrawingRoadTest, TracedRoomsComeIntoTheProjectAndAMovedCornerSyncsTheirWalls)
{
    ImportFromDrawing([&](TCADModelingForm& form) {
        ASSERT_TRUE(ChooseDrawing(form, *m_dialogs, m_planPath));
        Trace(form, form.Btn_Storey, Outline);
        Trace(form, form.Btn_Build, West);
        Trace(form, form.Btn_Build, East);
        EXPECT_EQ(form.RoomCount(), 2);
        form.Edit3->setText(QStringLiteral("首层"));
    });

    // Two rooms of 10 x 10 m, the partition an inside wall of each naming the other.
    EXPECT_EQ(m_storey->Caption(), QStringLiteral("首层"));
    ASSERT_EQ(m_storey->ChildCount(), 2);
    CNodeData* west = m_storey->Child(0);
    CNodeData* east = m_storey->Child(1);
    EXPECT_EQ(west->Caption(), QStringLiteral("房间-1"));
    EXPECT_EQ(east->Caption(), QStringLiteral("房间-2"));
    const int storeyId = m_storey->GetElementId();
    EXPECT_EQ(Rows(QStringLiteral("select printf('%g %d', Area, IsLWInputArea) from Room where parent_id = ? order by ID"),
                   {storeyId}),
              QStringLiteral("100 1|100 1"));
    const double height = Rows(QStringLiteral("select StoreyHeight from Storey where ID = ?"), {storeyId}).toDouble();
    const auto wall = [&](const char* table, int n, double length = 10) {
        return QStringLiteral("%1 墙体-%2 %3 %4").arg(QLatin1String(table)).arg(n).arg(length).arg(length * height);
    };
    const QString westWalls = QStringList({wall("OutsideWall", 1), wall("InsideWall", 2), wall("OutsideWall", 3),
                                           wall("OutsideWall", 4)})
                                  .join(QLatin1Char('|'));
    EXPECT_EQ(Walls(west), westWalls);
    EXPECT_EQ(Walls(east), QStringList({wall("OutsideWall", 1), wall("OutsideWall", 2), wall("OutsideWall", 3),
                                        wall("InsideWall", 4)})
                               .join(QLatin1Char('|')));
    EXPECT_EQ(Rows(QStringLiteral("select w.AdjacentRoomName from InsideWall w join Room r on w.parent_id = r.ID "
                                  "where r.parent_id = ? order by w.ID"),
                   {storeyId}),
              QStringLiteral("房间-2|房间-1"));
    EXPECT_EQ(Rows(QStringLiteral("select printf('%d %g', Direction, Height) from OutsideWall where parent_id = ? "
                                  "order by ID"),
                   {west->GetElementId()}),
              QStringLiteral("1 %1|5 %1|3 %1").arg(height))
        << "south, north, west";
    EXPECT_EQ(Questions(), 0) << "no room was in the project before";
    ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty());
    EXPECT_EQ(m_dialogs->MessageBoxes.last().message,
              QStringLiteral("增加的房间有:\n        房间-1\n        房间-2\n按房间用途添加的负荷有:\n        2个电子设备\n"
                             "房间用途添加和替换的负荷数值已列在“其它信息”中。\n"));
    EXPECT_EQ(WidgetChildren(m_storey->TreeItem()), QStringList({"房间-1", "房间-2"}));
    // The page shows the rooms that came in.
    EXPECT_EQ(Page()->ControlEdit1->text(), QStringLiteral("200"));
    EXPECT_EQ(Page()->Edit_StoreyArea->text(), QStringLiteral("200"));

    // The CAD model holds the storey with the rooms' and walls' IDs, the drawing in the project's folder.
    CADStoreyInfo* stored = CCADInfo::Global().FindStorey(storeyId);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->drawing.fileName, QStringLiteral("plan.dxf"));
    EXPECT_TRUE(QFile::exists(CSystemGlobalData::Current().ProjectFolder() + QStringLiteral("CAD/plan.dxf")));
    EXPECT_EQ(stored->outline.Count(), 4);
    ASSERT_EQ(stored->rooms.Count(), 2);
    EXPECT_EQ(stored->rooms.Get(1)->roomElementId, east->GetElementId());
    EXPECT_EQ(stored->rooms.Get(1)->walls.Get(1)->nodeId, Wall(east, 1)->NodeId());

    // Saved and opened again: the storey's page stored, the CAD model back from its file.
    CSystemGlobalData::Current().SaveProject();
    CSystemGlobalData::Current().OpenProject(QString());
    CSystemGlobalData::Current().OpenProject(m_projectPath);
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_TRUE(m_dialogs->Messages.isEmpty()) << m_dialogs->Messages.join(QLatin1Char('\n')).toStdString();
    // The storey's name stored; its area is its rooms', which the page showed and stored nothing of.
    EXPECT_EQ(Rows(QStringLiteral("select Name||' '||printf('%g', StoreyArea) from Storey where ID = ?"), {storeyId}),
              QStringLiteral("首层 0"));
    m_storey = CTreeView2DB::Current().Root().FindNode(2, storeyId);
    ASSERT_NE(m_storey, nullptr);
    m_window->TreeWidget()->expandAll();
    Select(m_storey->TreeItem());
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->Edit_StoreyArea->text(), QStringLiteral("200"));
    west = m_storey->Child(0);
    east = m_storey->Child(1);

    // A window in the east room's east wall, which the moved outline turns into an inside wall.
    ASSERT_NE(Wall(east, 1)->CreateChild(kOutsideWindow, QString(), nullptr, 0), nullptr);
    const int southId = Wall(east, 0)->GetElementId();
    const int northId = Wall(east, 2)->GetElementId();
    m_dialogs->MessageBoxes.clear();

    ImportFromDrawing([&](TCADModelingForm& form) {
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("plan.dxf"));
        EXPECT_TRUE(form.Underlay().IsOpen());
        EXPECT_EQ(form.Edit3->text(), QStringLiteral("首层"));
        ASSERT_EQ(form.EdgeRowCount(), 4);
        ASSERT_EQ(form.RoomPageCount(), 2);
        EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("房间-1"));
        EXPECT_EQ(form.PageControl1->tabText(2), QStringLiteral("房间-2"));
        EXPECT_EQ(form.RoomPage(1)->wallRows.Get(3)->kindCombo->currentText(), QStringLiteral("内墙"));

        // The building's east side 2 m out, the east room's 1 m.
        form.PageControl1->setCurrentIndex(0);
        MoveEdge(form.EdgeRow(1)->pointButton, 23000, 1000, 23000, 11000);
        EXPECT_EQ(form.ControlEdit2->text(), QStringLiteral("220"));
        form.PageControl1->setCurrentIndex(2);
        MoveEdge(form.RoomPage(1)->wallRows.Get(1)->pointButton, 22000, 1000, 22000, 11000);
        EXPECT_EQ(form.RoomPage(1)->areaEdit->text(), QStringLiteral("110"));
        EXPECT_EQ(form.RoomPage(1)->wallRows.Get(1)->kindCombo->currentText(), QStringLiteral("内墙"));
    });

    // The south and north walls kept and lengthened, the east wall gone with its window and an
    // inside wall in its place.
    EXPECT_EQ(Questions(), 1);
    const auto asked = std::find_if(m_dialogs->MessageBoxes.begin(), m_dialogs->MessageBoxes.end(),
                                    [](const auto& box) { return box.message.startsWith(kQuestion); });
    ASSERT_NE(asked, m_dialogs->MessageBoxes.end());
    EXPECT_EQ(asked->message.mid(kQuestion.size()),
              QStringLiteral("\n将按图纸改写:\n        房间-2：面积、墙体、删除“墙体-2”(连同其上的门窗)"))
        << "the unchanged west room is not named";
    EXPECT_EQ(asked->defaultButton, 2) << "Enter keeps";
    ASSERT_EQ(m_storey->ChildCount(), 2);
    EXPECT_EQ(Rows(QStringLiteral("select printf('%g', Area) from Room where parent_id = ? order by ID"), {storeyId}),
              QStringLiteral("100|110"));
    EXPECT_EQ(Walls(east), QStringList({wall("OutsideWall", 1, 11), wall("OutsideWall", 3, 11), wall("InsideWall", 4),
                                        wall("InsideWall", 2)})
                               .join(QLatin1Char('|')));
    EXPECT_EQ(Wall(east, 0)->GetElementId(), southId);
    EXPECT_EQ(Wall(east, 1)->GetElementId(), northId);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from OutsideWindow")), QStringLiteral("0"));
    EXPECT_EQ(Walls(west), westWalls);
    EXPECT_EQ(Page()->ControlEdit1->text(), QStringLiteral("210"));
    CADStoreyInfo* saved = CCADInfo::Global().FindStorey(storeyId);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->outline.Get(1)->x, 23000);
    EXPECT_EQ(saved->rooms.Get(1)->walls.Get(1)->nodeId, Wall(east, 3)->NodeId())
        << "the CAD model names the new inside wall";
}

// A room of the project deleted on its page of the drawing: the question names it with what goes
// below it; declined, the room stays through "确定"; agreed, "确定" deletes it and names the
// partition of the room beside it, which named it.
TEST_F(StoreyDrawingRoadTest, ARoomDeletedInTheDrawingIsNamedBeforeItGoes)
{
    TraceTwoRooms();
    CNodeData* west = m_storey->Child(0);
    QList<CNodeData*> below;
    west->CollectDescendants(below);
    const QString question = QStringLiteral("是否删除工程中相应的房间“%1”及其下的%2个节点?")
                                 .arg(west->GetFullPath(QStringLiteral("~")))
                                 .arg(below.size());
    const QString partition = Wall(m_storey->Child(1), 3)->GetFullPath(QStringLiteral("~"));
    for (const int answer : {7, 6}) {
        m_dialogs->MessageBoxes.clear();
        ImportFromDrawing([&](TCADModelingForm& form) {
            auto* tabs = form.PageControl1->findChild<QTabBar*>();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            m_dialogs->MessageBoxAnswers = {answer};
            QTest::mouseClick(form.RoomPage(0)->deleteButton, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(form.RoomCount(), answer == 6 ? 1 : 2);
        });
        ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty());
        EXPECT_EQ(m_dialogs->MessageBoxes.first().message, question);
        EXPECT_EQ(m_dialogs->MessageBoxes.first().defaultButton, 2);
        if (answer != 6) {
            ASSERT_EQ(m_storey->ChildCount(), 2);
            EXPECT_EQ(m_storey->Child(0), west) << "declined, the room stays";
        }
    }
    ASSERT_EQ(m_storey->ChildCount(), 1);
    EXPECT_EQ(m_storey->Child(0)->Caption(), QStringLiteral("房间-2"));
    EXPECT_TRUE(
        std::any_of(m_dialogs->MessageBoxes.begin(), m_dialogs->MessageBoxes.end(), [&](const auto& box) {
            return box.message.startsWith(
                QStringLiteral("下列内墙、楼板和地板以删除的房间为邻室：\n%1：邻室“房间-1”已删除，")
                    .arg(partition));
        }));
}

// A room of an operating scheme deleted in the drawing: its question names the scheme that loses
// it, and the record says it was deleted with what went. One deleted and traced again under its
// name: the new room, a default, takes its place in the scheme and its fresh-air system, and the
// record says what of the old room went and what it kept.
TEST_F(StoreyDrawingRoadTest, ARoomDeletedOrTracedAgainSaysWhatWentAndTheSchemeKeepsItsPlace)
{
    TraceTwoRooms();
    const int west = m_storey->Child(0)->NodeId();
    const int east = m_storey->Child(1)->NodeId();
    const QString eastKey = CRoomLineage::Of(*m_storey->Child(1)).Key;
    auto scheme = std::make_unique<RunTimeSys>();
    scheme->Name = QStringLiteral("门诊");
    scheme->RoomIds = {west, east};
    ASSERT_TRUE(CRunTimeMgr::Current().AddScheme(scheme->Name, scheme));
    // Each room in a fresh-air system: the one traced again takes the old room's.
    for (CNodeData* room : {m_storey->Child(0), m_storey->Child(1)}) {
        CElementBase* element = room->LoadElement();
        element->SetAttribute(QStringLiteral("OutsideAirSystemName"), room->Caption() + QStringLiteral("新风"));
        ASSERT_EQ(element->UpdateRecord(), 1);
    }
    const auto deleteRoom = [](TCADModelingForm& form) {
        auto* tabs = form.PageControl1->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTest::mouseClick(form.RoomPage(0)->deleteButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    const auto said = [&](const QString& start) {
        for (const auto& box : m_dialogs->MessageBoxes)
            if (box.message.startsWith(start))
                return box.message;
        return QString();
    };

    m_dialogs->MessageBoxes.clear();
    m_dialogs->MessageBoxAnswers = {6};
    ImportFromDrawing(deleteRoom);
    EXPECT_TRUE(said(QStringLiteral("是否删除工程中相应的房间")).endsWith(
        QStringLiteral("\n将从运行方案“门诊”中去掉房间：大楼1~楼层2~房间-1\n将从新风系统“房间-1新风”中去掉房间：大楼1~楼层2~房间-1")));
    const QString deleted = said(QStringLiteral("删除的房间有:\n        房间-1："));
    EXPECT_TRUE(deleted.contains(QStringLiteral("个元素（")) && deleted.contains(QStringLiteral("运行方案“门诊”")) &&
                deleted.contains(QStringLiteral("新风系统“房间-1新风”")))
        << deleted.toStdString();
    EXPECT_EQ(CRunTimeMgr::Current().SchemeAt(0)->RoomIds, QList<int>{east});

    m_dialogs->MessageBoxes.clear();
    m_dialogs->MessageBoxAnswers = {6};
    ImportFromDrawing([&](TCADModelingForm& form) {
        deleteRoom(form);
        Trace(form, form.Btn_Build, East);
        // Named as the room deleted, on its page.
        auto* tabs = form.PageControl1->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(form.RoomCount()).center());
        QLineEdit* name = form.RoomPage(form.RoomCount() - 1)->nameEdit;
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("房间-2"));
        QApplication::sendEvent(name, &typed);
        EXPECT_EQ(form.PageControl1->tabText(form.RoomCount()), QStringLiteral("房间-2"));
    });
    ASSERT_EQ(m_storey->ChildCount(), 1);
    CNodeData* again = m_storey->Child(0);
    EXPECT_EQ(again->Caption(), QStringLiteral("房间-2"));
    EXPECT_NE(again->NodeId(), east);
    // The tree shows it at once, and it is the room it was traced again in the place of.
    EXPECT_EQ(WidgetChildren(m_storey->TreeItem()), QStringList{"房间-2"});
    EXPECT_EQ(CRoomLineage::Of(*again).Key, eastKey);
    const QString record = said(QStringLiteral("重新描出的房间有:\n        房间-2：原房间及其用途“办公室”、7个元素（"));
    EXPECT_TRUE(record.contains(QStringLiteral("；新风系统“房间-2新风”、运行方案“门诊”中的位置由新房间接替\n")))
        << record.toStdString();
    EXPECT_EQ(again->LoadElement()->GetAttribute(QStringLiteral("OutsideAirSystemName")), QStringLiteral("房间-2新风"));
    EXPECT_EQ(CRunTimeMgr::Current().SchemeAt(0)->RoomIds, QList<int>{again->NodeId()});
    Trigger("Action_Save");
    EXPECT_EQ(CRunTimeMgr::Current().SchemeAt(0)->RoomIds, QList<int>{again->NodeId()});
}

// A room renamed on its page: Return ends the typing only, "取消" asks before the rename is given
// up, and "确定" with the question agreed renames the room in the tree as in the drawing; declined,
// the window stays open with the rename, to be worked on or given up.
TEST_F(StoreyDrawingRoadTest, ARoomRenamedInTheDrawingHasThatNameInTheProject)
{
    TraceTwoRooms();
    const int storeyId = m_storey->GetElementId();
    const QString discard = QStringLiteral("在图纸上所做的修改尚未应用到工程，关闭后将丢失。是否放弃这些修改？");
    const auto rename = [&](const QString& name, const std::function<void(TCADModelingForm&)>& close) {
        CModalSteps steps;
        steps.On<TCADModelingForm>([&](TCADModelingForm& form) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
            auto* tabs = form.PageControl1->findChild<QTabBar*>();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QLineEdit* box = form.RoomPage(0)->nameEdit;
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            // Chinese comes in through the input method.
            QInputMethodEvent typed;
            typed.setCommitString(name);
            QApplication::sendEvent(box, &typed);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(form.isVisible()) << "Return closed the window";
            EXPECT_EQ(form.PageControl1->tabText(1), name);
            close(form);
            if (form.isVisible())
                form.done(0);
        });
        QTest::mouseClick(Page()->BMPButton2, Qt::LeftButton);
        EXPECT_EQ(steps.Pending(), 0) << "the window did not open";
    };
    const auto storedName = [&] { return CCADInfo::Global().FindStorey(storeyId)->rooms.Get(0)->name; };

    m_dialogs->MessageBoxes.clear();
    rename(QStringLiteral("会议室"), [&](TCADModelingForm& form) {
        m_dialogs->MessageBoxAnswers = {2};
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible()) << "kept open for the rename";
        ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
        EXPECT_EQ(m_dialogs->MessageBoxes.first().message, discard);
        m_dialogs->MessageBoxAnswers = {6};
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    });
    ASSERT_EQ(Questions(), 1);
    EXPECT_EQ(m_dialogs->MessageBoxes.last().message.mid(kQuestion.size()),
              QStringLiteral("\n将按图纸改写:\n        房间-1：名称改为“会议室”"));
    EXPECT_EQ(m_storey->Child(0)->Caption(), QStringLiteral("会议室"));
    EXPECT_EQ(Rows(QStringLiteral("select Name from Room where ID = ?"), {m_storey->Child(0)->GetElementId()}),
              QStringLiteral("会议室"));
    EXPECT_EQ(WidgetChildren(m_storey->TreeItem()), QStringList({"会议室", "房间-2"}));
    EXPECT_EQ(storedName(), QStringLiteral("会议室"));

    // Declined, the window stays with the drawing as it was edited; nothing of the room changes.
    m_dialogs->MessageBoxes.clear();
    rename(QStringLiteral("办公室"), [&](TCADModelingForm& form) {
        m_dialogs->MessageBoxAnswers = {2};
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_TRUE(form.isVisible()) << "取消 of the question closed the window";
        EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("办公室"));
        EXPECT_EQ(form.RoomPage(0)->nameEdit->text(), QStringLiteral("办公室"));
        EXPECT_EQ(m_storey->Child(0)->Caption(), QStringLiteral("会议室"));
        // Given up after all: the window asks, then closes.
        m_dialogs->MessageBoxAnswers = {6};
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(m_dialogs->MessageBoxes.last().message, discard);
    EXPECT_EQ(m_storey->Child(0)->Caption(), QStringLiteral("会议室"));
    EXPECT_EQ(storedName(), QStringLiteral("会议室"));

    // Declined and then agreed to: the rename goes in as the second answer says.
    m_dialogs->MessageBoxes.clear();
    rename(QStringLiteral("办公室"), [&](TCADModelingForm& form) {
        m_dialogs->MessageBoxAnswers = {2};
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_TRUE(form.isVisible());
        m_dialogs->MessageBoxAnswers = {6};
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(Questions(), 2);
    EXPECT_EQ(m_storey->Child(0)->Caption(), QStringLiteral("办公室"));
    EXPECT_EQ(storedName(), QStringLiteral("办公室"));

    // Nothing changed: the close box closes without a question.
    m_dialogs->MessageBoxes.clear();
    CModalSteps steps;
    steps.On<TCADModelingForm>([&](TCADModelingForm& form) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.close();
        if (form.isVisible())
            form.done(0);
    });
    QTest::mouseClick(Page()->BMPButton2, Qt::LeftButton);
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty()) << m_dialogs->MessageBoxes.first().message.toStdString();
}

// Rooms and walls renamed in the project tree (F2) open in the drawing under those names, and
// "确定" without an edit in the drawing asks nothing and names them back to nothing; what the tree
// changed besides (an area typed in) is not proposed either, when another room is renamed in the
// drawing.
TEST_F(StoreyDrawingRoadTest, TheDrawingOpensWithTheTreesNamesAndProposesOnlyItsOwnEdits)
{
    TraceTwoRooms();
    const int storeyId = m_storey->GetElementId();
    CNodeData* west = m_storey->Child(0);
    const auto renameInTree = [&](CNodeData* node, const QString& name) {
        m_window->TreeWidget()->expandAll();
        MainWindowUser(*m_window).Rename(node->TreeItem(), name);
        ASSERT_EQ(node->Caption(), name);
    };
    renameInTree(west, QStringLiteral("候诊区"));
    renameInTree(Wall(west, 0), QStringLiteral("南墙"));
    Exec(QStringLiteral("update Room set IsLWInputArea = 1, Area = 90 where ID = %1").arg(west->GetElementId()));
    west->ReleaseElements(true, false);
    Select(m_storey->TreeItem());
    ASSERT_NE(Page(), nullptr);

    m_dialogs->MessageBoxes.clear();
    ImportFromDrawing([&](TCADModelingForm& form) {
        ASSERT_EQ(form.RoomPageCount(), 2);
        EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("候诊区"));
        EXPECT_EQ(form.RoomPage(0)->nameEdit->text(), QStringLiteral("候诊区"));
        EXPECT_EQ(form.Room(0)->name, QStringLiteral("候诊区"));
        EXPECT_EQ(form.RoomPage(0)->wallRows.Get(0)->nameEdit->text(), QStringLiteral("南墙"));
        EXPECT_FALSE(form.HasUnsavedChanges());
    });
    EXPECT_EQ(Questions(), 0) << (m_dialogs->MessageBoxes.isEmpty() ? std::string()
                                                                     : m_dialogs->MessageBoxes.first().message.toStdString());
    EXPECT_EQ(WidgetChildren(m_storey->TreeItem()), QStringList({"候诊区", "房间-2"}));
    EXPECT_EQ(Wall(west, 0)->Caption(), QStringLiteral("南墙"));
    EXPECT_EQ(CCADInfo::Global().FindStorey(storeyId)->rooms.Get(0)->name, QStringLiteral("候诊区"));

    // The other room renamed in the drawing: only that is asked about; the area typed stays.
    m_dialogs->MessageBoxes.clear();
    ImportFromDrawing([&](TCADModelingForm& form) {
        auto* tabs = form.PageControl1->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QLineEdit* box = form.RoomPage(1)->nameEdit;
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("诊室"));
        QApplication::sendEvent(box, &typed);
    });
    ASSERT_EQ(Questions(), 1);
    EXPECT_EQ(m_dialogs->MessageBoxes.first().message.mid(kQuestion.size()),
              QStringLiteral("\n将按图纸改写:\n        房间-2：名称改为“诊室”"));
    EXPECT_EQ(WidgetChildren(m_storey->TreeItem()), QStringList({"候诊区", "诊室"}));
    EXPECT_EQ(Rows(QStringLiteral("select printf('%g', Area) from Room where ID = ?"), {west->GetElementId()}),
              QStringLiteral("90"));
}

TEST_F(StoreyDrawingRoadTest, DrawnRoomsCarryPeopleAndLightingIntoTheirLoads)
{
    TakeWallConstructions();
    TraceTwoRooms();
    for (int i = 0; i < 2; ++i) {
        CNodeData* room = m_storey->Child(i);
        SCOPED_TRACE(room->Caption().toStdString());
        QList<int> types;
        for (int c = 0; c < room->ChildCount(); ++c)
            types << room->Child(c)->Type();
        EXPECT_EQ(types.count(4), 1) << "people";
        EXPECT_EQ(types.count(5), 1) << "lighting";
        // The room's use sets the density and the lighting power of its 100 m².
        const double density =
            Rows(QStringLiteral("select PeopleDensity from Room where ID = ?"), {room->GetElementId()})
                .toDouble();
        const double power =
            Rows(QStringLiteral("select LightingPower from Room where ID = ?"), {room->GetElementId()})
                .toDouble();
        EXPECT_GT(density, 0);
        EXPECT_GT(power, 0);
        EXPECT_DOUBLE_EQ(
            Rows(QStringLiteral(
                     "select LampPower + ConcealedFluorescencePower + ExposedFluorescencePower_Inside + "
                     "ExposedFluorescencePower_Outside from Lighting where parent_id = ?"),
                 {room->GetElementId()})
                .toDouble(),
            power * 100);
    }

    QStringList lines = MaximumLoads("Action_ACLoadDetailedCalculation");
    const QString joined = lines.join(QLatin1Char('\n'));
    EXPECT_GT(LoadOf(lines, QStringLiteral("夏季人员冷负荷(全热)")), 0) << joined.toStdString();
    EXPECT_GT(LoadOf(lines, QStringLiteral("夏季照明冷负荷")), 0) << joined.toStdString();
    EXPECT_GT(LoadOf(lines, QStringLiteral("夏季室内湿负荷(g/h)")), 0) << joined.toStdString();
    EXPECT_TRUE(
        CSysOutputManage::Instance().Lines(SysOutputWarning).filter(QStringLiteral("元素")).isEmpty());

    // Without its people element a room with a density is named in the run's warnings.
    CNodeData* west = m_storey->Child(0);
    for (int c = 0; c < west->ChildCount(); ++c)
        if (west->Child(c)->Type() == 4) {
            ASSERT_TRUE(west->Child(c)->DeleteNodeRows(true));
            break;
        }
    lines = MaximumLoads("Action_ACLoadDetailedCalculation");
    const QStringList warnings = CSysOutputManage::Instance().Lines(SysOutputWarning);
    const QStringList named = warnings.filter(QStringLiteral("没有人员元素"));
    ASSERT_EQ(named.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(named.first().startsWith(
        QStringLiteral("房间[%1~%2~%3]")
            .arg(m_storey->Parent()->Caption(), m_storey->Caption(), west->Caption())))
        << named.first().toStdString();
    EXPECT_TRUE(warnings.filter(QStringLiteral("没有照明元素")).isEmpty());
}

// A room traced again keeps the loads its use sized in step with its floor: under 餐厅(中餐厅) (9 W/m²
// of lighting, 0.7 diners per m²) the east room of 100 m², its east side moved 1 m out to 110 m²,
// lights 990 W where it lit 900 and seats 77 where it seated 70, and "其它信息" names both. Diners
// typed (40) stay when it is traced back to 100 m², while its lamps go back to 900 W.
TEST_F(StoreyDrawingRoadTest, ARoomTracedAgainTakesItsUsesLoadsOverItsNewFloor)
{
    TInitalizationManage::Current().SetValue(QStringLiteral("RoomUse"), QStringLiteral("8"));
    TraceTwoRooms();
    CNodeData* east = m_storey->Child(1);
    const auto loads = [&] {
        return Rows(QStringLiteral("select printf('%g', LampPower + ConcealedFluorescencePower + "
                                   "ExposedFluorescencePower_Inside + ExposedFluorescencePower_Outside) || ' ' || "
                                   "(select group_concat(PeopleQuantity) from Food where parent_id = ?) "
                                   "from Lighting where parent_id = ?"),
                    {east->GetElementId(), east->GetElementId()});
    };
    // The building's and the east room's east side at x (mm).
    const auto traceEastSideAt = [&](double x) {
        ImportFromDrawing([&](TCADModelingForm& form) {
            form.PageControl1->setCurrentIndex(0);
            MoveEdge(form.EdgeRow(1)->pointButton, x + 1000, 1000, x + 1000, 11000);
            form.PageControl1->setCurrentIndex(2);
            MoveEdge(form.RoomPage(1)->wallRows.Get(1)->pointButton, x, 1000, x, 11000);
        });
    };
    ASSERT_EQ(loads(), QStringLiteral("900 70"));
    CSysOutputManage::Instance().ClearOutput(SysOutputOther);
    traceEastSideAt(22000);
    ASSERT_EQ(Rows(QStringLiteral("select printf('%g', Area) from Room where ID = ?"), {east->GetElementId()}),
              QStringLiteral("110"));
    EXPECT_EQ(loads(), QStringLiteral("990 77"));
    const QStringList said = CSysOutputManage::Instance().Lines(SysOutputOther);
    const QString path = east->GetFullPath(QStringLiteral("~"));
    for (const QString& start : {path + QStringLiteral("~照明1：随房间面积 100 m² → 110 m²，"),
                                 path + QStringLiteral("~食物及其它1：随房间面积 100 m² → 110 m²，就餐人数 70人 → 77人")})
        EXPECT_TRUE(std::any_of(said.cbegin(), said.cend(), [&](const QString& line) { return line.startsWith(start); }))
            << start.toStdString() << "\n in \n" << said.join('\n').toStdString();

    Exec(QStringLiteral("update Food set PeopleQuantity = 40 where parent_id = %1").arg(east->GetElementId()));
    east->ReleaseElements(true, false);
    traceEastSideAt(21000);
    EXPECT_EQ(loads(), QStringLiteral("900 40")) << "the diners typed stay";
}

// The partition between the two rooms traced on the plan is an inside wall of each that names the
// other room and takes it as it is: heated to its own temperature, in cooling at the difference of
// the two rooms' temperatures. Two rooms held alike exchange no heat through it, in winter or in
// summer, with no inner wall edited.
TEST_F(StoreyDrawingRoadTest, APartitionBetweenTracedRoomsCarriesNoLoadBetweenRoomsHeldAlike)
{
    TakeWallConstructions();
    TraceTwoRooms();
    CNodeData* west = m_storey->Child(0);
    CNodeData* east = m_storey->Child(1);
    EXPECT_EQ(Rows(QStringLiteral("select printf('%d %d %d %g %g', w.AdjacentRoomID, w.AdjacentRoomStatus_Heating, "
                                  "w.AdjacentRoomStatus, w.Summer_NearRoomDeltaT, w.Winter_NearRoomDeltaT) "
                                  "from InsideWall w where w.parent_id in (?, ?) order by w.ID"),
                   {west->GetElementId(), east->GetElementId()}),
              QStringLiteral("%1 3 1 0 0|%2 3 1 0 0").arg(east->GetElementId()).arg(west->GetElementId()));

    const QStringList heating = MaximumLoads("Action_HeatingLoadDetailedCalculation");
    // Losses are counted negative.
    ASSERT_LT(LoadOf(heating, QStringLiteral("外墙采暖负荷")), 0) << heating.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LoadOf(heating, QStringLiteral("内墙采暖负荷")), 0) << heating.join(QLatin1Char('\n')).toStdString();
    const QStringList cooling = MaximumLoads("Action_ACLoadDetailedCalculation");
    ASSERT_GT(LoadOf(cooling, QStringLiteral("外墙冷负荷")), 0) << cooling.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LoadOf(cooling, QStringLiteral("内墙冷负荷")), 0) << cooling.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LoadOf(cooling, QStringLiteral("内墙热负荷")), 0) << cooling.join(QLatin1Char('\n')).toStdString();
}

// Tracing writes no temperature difference of its own: once the corridor beyond the traced
// partition is set unconditioned, as it usually is after tracing, the wall takes it as a room of
// little heat release, K_S·A·(t_wp + 2 − t_n) with the cooling margin in summer, and loses heat to
// it in winter; the book's row says what the run took, not a difference nobody typed.
TEST_F(StoreyDrawingRoadTest, AnImportedPartitionFollowsTheRoomBeyondSetUnconditioned)
{
    TakeWallConstructions();
    TraceTwoRooms();
    CNodeData* office = m_storey->Child(0);
    CNodeData* corridor = m_storey->Child(1);
    Exec(QStringLiteral("update Room set ACRoomQuantity = 0, ACHRoomQuantity = 0 where ID = %1")
             .arg(corridor->GetElementId()));
    m_storey->ReleaseElements(true, true);

    const double ka = PartitionKA(office, "K_S");
    const double mean =
        Rows(QStringLiteral("select SummerAirConditioningDailyAverageDesignDrybulbTemperature from WeatherParameter"))
            .toDouble();
    const double room =
        Rows(QStringLiteral("select SummerACTemperature from Room where ID = %1").arg(office->GetElementId())).toDouble();
    ASSERT_GT(ka, 0);
    const QStringList cooling = MaximumLoads("Action_ACLoadDetailedCalculation", office);
    EXPECT_NEAR(LoadOf(cooling, QStringLiteral("内墙冷负荷")), ka * (mean + 2 - room) * CoolingMargin(), 0.01)
        << cooling.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(LoadOf(cooling, QStringLiteral("内墙热负荷")), 0) << cooling.join(QLatin1Char('\n')).toStdString();
}

// The heat an office at 20 ℃ loses through the traced partition into a corridor at 16 ℃ is the
// corridor's gain, with the same intermittent addition: the storey loses what its outside walls
// lose, and the corridor its own loss less that gain, by hand Σ K·A·(t_n − t_wn)·(1 + x_ch + x_f)·(1 + x_j) over the six walls of 10 m (north,
// west or east, south of each room; west and east take the east correction). So also when the
// office's side holds what the trace writes beside a corridor not heated then (its kind, which
// the run replaces by the corridor heated now, saying so), and when the corridor's side holds the
// rooms' own 4 K typed. A corridor whose side names no room
// (a typed difference of 0 K) takes none of the office's heat: the storey loses it, and the run
// says why.
TEST_F(StoreyDrawingRoadTest, HeatBetweenTwoHeatedTracedRoomsCancelsInTheStorey)
{
    TakeWallConstructions();
    TraceTwoRooms();
    CNodeData* office = m_storey->Child(0);
    CNodeData* corridor = m_storey->Child(1);
    Exec(QStringLiteral("update Room set WinterHeatingTemperature = 20 where ID = %1").arg(office->GetElementId()));
    Exec(QStringLiteral("update Room set WinterHeatingTemperature = 16 where ID = %1").arg(corridor->GetElementId()));

    const auto value = [this](const QString& sql) { return Rows(sql).toDouble(); };
    const auto init = [&](const char* name) {
        return value(QStringLiteral("select I_Value from Initialization where I_Name = '%1'").arg(QLatin1String(name)));
    };
    const double twn = value(QStringLiteral("select WinterHeatingDesignDrybulbTemperature from WeatherParameter"));
    const double kOut = value(QStringLiteral("select K_W from OutsideWall_Lib where ID = (select material_id from "
                                             "OutsideWall limit 1)"));
    const double kIn = value(QStringLiteral("select K_W from InsideWall_Lib where ID = (select material_id from "
                                            "InsideWall limit 1)"));
    const double wallArea = value(QStringLiteral("select Area from OutsideWall limit 1"));
    const double partition = value(QStringLiteral("select Area from InsideWall limit 1"));
    ASSERT_GT(kOut * kIn * wallArea * partition, 0);
    const double xj = init("IntermittentHeating_LoadRate") / 100;
    const double sides = 3 + (init("HeatingLoadCoefficient_North") + init("HeatingLoadCoefficient_East") +
                              init("HeatingLoadCoefficient_South") + 3 * init("HeatingLoadWindPlus")) /
                                 100;
    const double byHand = -kOut * wallArea * sides * (1 + xj) * ((20 - twn) + (16 - twn));
    const double shared = kIn * partition * 4 * (1 + xj);

    struct SCase
    {
        const char* what;
        CNodeData* changed;
        const char* columns; // of its partition
        bool namedBack;
        const char* warning;
    };
    const SCase cases[] = {
        {"as traced", nullptr, "", true, nullptr},
        {"the office's side traced beside the corridor unheated", office, "AdjacentRoomStatus_Heating = 2", true,
         "采暖，按“采暖房间”计算]"},
        // A difference typed as the two rooms' own is heat from the heated office: it takes the
        // office's additions, as the office's loss does.
        {"the corridor's side typed as the rooms' own difference", corridor,
         "AdjacentRoomStatus_Heating = 4, Temperature_Range = 4", true, nullptr},
        {"the corridor's side naming no room", corridor,
         "AdjacentRoomStatus_Heating = 4, Temperature_Range = 0, AdjacentRoomID = -1, AdjacentRoomName = ''", false,
         "没有以本房间为邻室的内墙，经此墙的传热不计入该房间]"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("update InsideWall set AdjacentRoomStatus_Heating = 3, AdjacentRoomID = case parent_id "
                            "when %1 then %2 else %1 end")
                 .arg(office->GetElementId())
                 .arg(corridor->GetElementId()));
        if (c.changed)
            Exec(QStringLiteral("update InsideWall set %1 where parent_id = %2")
                     .arg(QLatin1String(c.columns))
                     .arg(c.changed->GetElementId()));
        m_storey->ReleaseElements(true, true);

        const QStringList storey = MaximumLoads("Action_HeatingLoadDetailedCalculation");
        const QString shown = storey.join(QLatin1Char('\n'));
        const double lost = c.namedBack ? 0 : -shared;
        EXPECT_NEAR(LoadOf(storey, QStringLiteral("总采暖负荷")), byHand + lost, 0.02) << shown.toStdString();
        EXPECT_NEAR(LoadOf(storey, QStringLiteral("内墙采暖负荷")), lost, 0.01) << shown.toStdString();
        const QStringList warnings =
            CSysOutputManage::Instance().Lines(SysOutputWarning).filter(QStringLiteral("[内墙]"));
        if (c.warning) {
            ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(warnings.first().contains(office->Caption() + QLatin1Char('~')));
            EXPECT_TRUE(warnings.first().endsWith(QStringLiteral("[邻室“%1”").arg(corridor->Caption()) +
                                                  QString::fromUtf8(c.warning)))
                << warnings.first().toStdString();
        } else {
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_NEAR(LoadOf(MaximumLoads("Action_HeatingLoadDetailedCalculation", office), QStringLiteral("内墙采暖负荷")),
                    -shared, 0.01);
    }
    // The office's side naming no room: the corridor's side would gain heat the office never loses,
    // heat from nowhere; it takes none, and the run says so.
    Exec(QStringLiteral("update InsideWall set AdjacentRoomStatus_Heating = 3, AdjacentRoomID = %1 where parent_id = %2")
             .arg(office->GetElementId())
             .arg(corridor->GetElementId()));
    Exec(QStringLiteral("update InsideWall set AdjacentRoomStatus_Heating = 4, Temperature_Range = 0, "
                        "AdjacentRoomID = -1, AdjacentRoomName = '' where parent_id = %1")
             .arg(office->GetElementId()));
    m_storey->ReleaseElements(true, true);
    const QStringList oneSided = MaximumLoads("Action_HeatingLoadDetailedCalculation");
    EXPECT_NEAR(LoadOf(oneSided, QStringLiteral("总采暖负荷")), byHand, 0.02) << oneSided.join(QLatin1Char('\n')).toStdString();
    EXPECT_NEAR(LoadOf(oneSided, QStringLiteral("内墙采暖负荷")), 0, 0.01);
    const QStringList said = CSysOutputManage::Instance().Lines(SysOutputWarning).filter(QStringLiteral("[内墙]"));
    ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(said.first().contains(corridor->Caption() + QLatin1Char('~')));
    EXPECT_TRUE(said.first().endsWith(QStringLiteral("[邻室“%1”没有以本房间为邻室的内墙，经此墙的传热不计入该房间，本房间也不计其得热]")
                                          .arg(office->Caption())))
        << said.first().toStdString();

    // The corridor's gain through it is no heating load of the wall, but lessens the corridor's.
    Exec(QStringLiteral("update InsideWall set AdjacentRoomStatus_Heating = 3, AdjacentRoomID = case parent_id "
                        "when %1 then %2 else %1 end")
             .arg(office->GetElementId())
             .arg(corridor->GetElementId()));
    m_storey->ReleaseElements(true, true);
    EXPECT_NEAR(LoadOf(MaximumLoads("Action_HeatingLoadDetailedCalculation", corridor), QStringLiteral("总采暖负荷")),
                -kOut * wallArea * sides * (1 + xj) * (16 - twn) + shared, 0.02);
}

// A 5 m high office (height addition 2 %) beside a corridor of the storey's height: the heat it
// loses through the partition carries its height addition, and the corridor gains that same heat,
// so the storey's partitions still sum to nothing: K·A·4·1.02·(1 + x_j) on both sides.
TEST_F(StoreyDrawingRoadTest, HeatBetweenTracedRoomsOfDifferentHeightsCancelsInTheStorey)
{
    TakeWallConstructions();
    TraceTwoRooms();
    CNodeData* office = m_storey->Child(0);
    CNodeData* corridor = m_storey->Child(1);
    Exec(QStringLiteral("update Room set WinterHeatingTemperature = 20, Height = 5 where ID = %1")
             .arg(office->GetElementId()));
    Exec(QStringLiteral("update Room set WinterHeatingTemperature = 16 where ID = %1").arg(corridor->GetElementId()));
    ASSERT_LE(Rows(QStringLiteral("select Height from Room where ID = %1").arg(corridor->GetElementId())).toDouble(), 4);
    m_storey->ReleaseElements(true, true);

    const auto value = [this](const QString& sql) { return Rows(sql).toDouble(); };
    const double xj =
        value(QStringLiteral("select I_Value from Initialization where I_Name = 'IntermittentHeating_LoadRate'")) / 100;
    const double shared = value(QStringLiteral("select K_W from InsideWall_Lib where ID = (select material_id from "
                                               "InsideWall limit 1)")) *
                          value(QStringLiteral("select Area from InsideWall limit 1")) * 4 * 1.02 * (1 + xj);
    ASSERT_GT(shared, 0);
    const QStringList storey = MaximumLoads("Action_HeatingLoadDetailedCalculation");
    EXPECT_NEAR(LoadOf(storey, QStringLiteral("内墙采暖负荷")), 0, 0.01) << storey.join(QLatin1Char('\n')).toStdString();
    EXPECT_NEAR(LoadOf(MaximumLoads("Action_HeatingLoadDetailedCalculation", office), QStringLiteral("内墙采暖负荷")),
                -shared, 0.01);
}

// The traced partition takes the room beyond as it is when the run reads it, not as it was
// traced: a stair hall with a window, marked unheated afterwards, is an unheated stair well
// (α 0.60 up to six storeys, said in the warnings). In cooling the difference the trace wrote is
// the wall's own: a stair hall held 2 K above the office afterwards leaves it at 0 K, and the run
// names the two rooms' difference now.
TEST_F(StoreyDrawingRoadTest, ATracedWallFollowsTheRoomBeyondAtEveryRun)
{
    TakeWallConstructions();
    TraceTwoRooms();
    CNodeData* office = m_storey->Child(0);
    CNodeData* stair = m_storey->Child(1);
    ASSERT_TRUE(stair->RenameNode(QStringLiteral("楼梯间")));
    Exec(QStringLiteral("update Room set WinterHeatingTemperature = 18, HLRoomQuantity = 0 where ID = %1")
             .arg(stair->GetElementId()));
    Exec(QStringLiteral("update Room set WinterHeatingTemperature = 18 where ID = %1").arg(office->GetElementId()));
    CNodeData* stairWall = Wall(stair, 0);
    ASSERT_NE(stairWall, nullptr);
    ASSERT_EQ(stairWall->Type(), 9);
    ASSERT_NE(stairWall->CreateChild(kOutsideWindow, QString(), nullptr, 0), nullptr);
    m_storey->ReleaseElements(true, true);

    const auto value = [this](const QString& sql) { return Rows(sql).toDouble(); };
    const double twn = value(QStringLiteral("select WinterHeatingDesignDrybulbTemperature from WeatherParameter"));
    const double xj =
        value(QStringLiteral("select I_Value from Initialization where I_Name = 'IntermittentHeating_LoadRate'")) / 100;
    const double ka = value(QStringLiteral("select K_W * (select Area from InsideWall w where w.parent_id = %1) "
                                           "from InsideWall_Lib where ID = (select material_id from InsideWall "
                                           "where parent_id = %1)")
                                .arg(office->GetElementId()));
    ASSERT_GT(ka, 0);
    const QStringList heating = MaximumLoads("Action_HeatingLoadDetailedCalculation", office);
    EXPECT_NEAR(LoadOf(heating, QStringLiteral("内墙采暖负荷")), -0.6 * ka * (18 - twn) * (1 + xj), 0.01)
        << heating.join(QLatin1Char('\n')).toStdString();
    // Of the stair hall, but what the storey check says of its top and bottom.
    const auto stairWarnings = [] {
        QStringList lines = CSysOutputManage::Instance().Lines(SysOutputWarning).filter(QStringLiteral("楼梯间"));
        lines.removeIf([](const QString& line) { return line.contains(QStringLiteral("不计传热")); });
        return lines;
    };
    const QStringList warnings = stairWarnings();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("有外门窗的不采暖楼梯间"))) << warnings.first().toStdString();

    // Cooling: the stair hall, cooled in summer, held 2 K above the office: K_S·A·2 with the cooling
    // margin, the traced wall following the two rooms' design temperatures as they are now.
    Exec(QStringLiteral("update Room set SummerACTemperature = (select SummerACTemperature + 2 from Room where ID = %1) "
                        "where ID = %2")
             .arg(office->GetElementId())
             .arg(stair->GetElementId()));
    m_storey->ReleaseElements(true, true);
    const QStringList cooling = MaximumLoads("Action_ACLoadDetailedCalculation", office);
    EXPECT_NEAR(LoadOf(cooling, QStringLiteral("内墙冷负荷")), PartitionKA(office, "K_S") * 2 * CoolingMargin(), 0.01)
        << cooling.join(QLatin1Char('\n')).toStdString();
    const QStringList said = stairWarnings();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().endsWith(QStringLiteral("[邻室“楼梯间”夏季空调，按两房间室内设计温度之差2.0℃计算]")))
        << said.first().toStdString();
}

// A difference typed on the traced partition to a stair hall neither heated nor cooled is what the
// runs take, though the wall names the hall: 2 K warmer in summer gives K_S·A·2 with the cooling
// margin, 3 K warmer in winter K_W·A·3 of heating gain, which takes no heating addition (no room
// of the building loses it).
TEST_F(StoreyDrawingRoadTest, ADifferenceTypedOnATracedWallIsTheRunsDifference)
{
    TakeWallConstructions();
    TraceTwoRooms();
    CNodeData* office = m_storey->Child(0);
    CNodeData* stair = m_storey->Child(1);
    ASSERT_TRUE(stair->RenameNode(QStringLiteral("楼梯间")));
    Exec(QStringLiteral("update Room set HLRoomQuantity = 0, ACRoomQuantity = 0, ACHRoomQuantity = 0 where ID = %1")
             .arg(stair->GetElementId()));
    Exec(QStringLiteral("update InsideWall set AdjacentRoomStatus = 4, Summer_NearRoomDeltaT = 2, "
                        "AdjacentRoomStatus_Heating = 4, Temperature_Range = 3 where parent_id = %1")
             .arg(office->GetElementId()));
    ASSERT_EQ(Rows(QStringLiteral("select AdjacentRoomID from InsideWall where parent_id = %1").arg(office->GetElementId())),
              QString::number(stair->GetElementId()));
    m_storey->ReleaseElements(true, true);

    const auto value = [this](const QString& sql) { return Rows(sql).toDouble(); };
    const auto ka = [&](const char* k) {
        return value(QStringLiteral("select %1 * (select Area from InsideWall w where w.parent_id = %2) "
                                    "from InsideWall_Lib where ID = (select material_id from InsideWall "
                                    "where parent_id = %2)")
                         .arg(QLatin1String(k))
                         .arg(office->GetElementId()));
    };
    const double plus =
        1 + value(QStringLiteral("select I_Value from Initialization where I_Name = 'ACLoadPlusPercent'")) / 100;
    ASSERT_GT(ka("K_S") * ka("K_W"), 0);
    const QStringList cooling = MaximumLoads("Action_ACLoadDetailedCalculation", office);
    EXPECT_NEAR(LoadOf(cooling, QStringLiteral("内墙冷负荷")), ka("K_S") * 2 * plus, 0.01)
        << cooling.join(QLatin1Char('\n')).toStdString();
    // A gain is no heating load of the wall, but lessens the office's.
    const QStringList heating = MaximumLoads("Action_HeatingLoadDetailedCalculation", office);
    EXPECT_NEAR(LoadOf(heating, QStringLiteral("总采暖负荷")) - LoadOf(heating, QStringLiteral("外墙采暖负荷")),
                ka("K_W") * 3, 0.02)
        << heating.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(CSysOutputManage::Instance().Lines(SysOutputWarning).filter(QStringLiteral("[内墙]")).isEmpty());
}

TEST_F(StoreyDrawingRoadTest, ACopiedStoreyOpensWithTheCopiedOutlines)
{
    TraceTwoRooms();
    const int sourceId = m_storey->GetElementId();

    // 拷贝 the storey, 粘贴 on its building.
    Select(m_storey->TreeItem());
    Trigger("Action_Copy");
    CNodeData* building = m_storey->Parent();
    Select(building->TreeItem());
    Trigger("Action_Paste");
    ASSERT_EQ(building->ChildCount(), 3) << "楼层1, the traced storey and its copy";
    CNodeData* copy = building->Child(2);
    ASSERT_NE(copy->GetElementId(), sourceId);
    ASSERT_EQ(copy->ChildCount(), 2);
    CADStoreyInfo* stored = CCADInfo::Global().FindStorey(copy->GetElementId());
    ASSERT_NE(stored, nullptr) << "the copy has a drawing of its own";
    ASSERT_EQ(stored->rooms.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stored->rooms.Get(i)->roomElementId, copy->Child(i)->GetElementId());
        EXPECT_EQ(stored->rooms.Get(i)->walls.Get(1)->nodeId, Wall(copy->Child(i), 1)->NodeId());
    }
    EXPECT_EQ(CCADInfo::Global().FindStorey(sourceId)->rooms.Get(0)->roomElementId,
              m_storey->Child(0)->GetElementId())
        << "the source's drawing stays its own";

    // "CAD建模" on the copy shows the plan with the copied outline and rooms; "确定" changes
    // nothing and asks nothing.
    m_storey = copy;
    m_window->TreeWidget()->expandAll();
    Select(copy->TreeItem());
    ASSERT_NE(Page(), nullptr);
    m_dialogs->MessageBoxes.clear();
    ImportFromDrawing([&](TCADModelingForm& form) {
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("plan.dxf"));
        EXPECT_TRUE(form.Underlay().IsOpen());
        EXPECT_EQ(form.EdgeRowCount(), 4);
        ASSERT_EQ(form.RoomPageCount(), 2);
        EXPECT_EQ(form.PageControl1->tabText(1), copy->Child(0)->Caption());
        EXPECT_EQ(form.Room(1)->Corners().front().x, East.front().x);
    });
    EXPECT_EQ(copy->ChildCount(), 2) << "no duplicate rooms";
    EXPECT_EQ(Questions(), 0);
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty()) << m_dialogs->MessageBoxes.first().message.toStdString();
}

TEST_F(StoreyDrawingRoadTest, RoomsWithoutOutlineAreNamedBeforeTheDrawingOpens)
{
    m_window->AddElementUnderNode(m_storey->TreeItem(), 3);
    ASSERT_EQ(m_storey->ChildCount(), 1);
    Select(m_storey->TreeItem());
    m_dialogs->MessageBoxes.clear();
    ImportFromDrawing([&](TCADModelingForm& form) {
        ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty()) << "told before the window showed";
        EXPECT_EQ(
            m_dialogs->MessageBoxes.first().message.section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("本楼层已有1个房间在图纸上没有轮廓：%1。").arg(m_storey->Child(0)->Caption()));
        QTest::mouseClick(form.Button2, Qt::LeftButton);
    });
}

class StoreyDrawingRefusedTest : public StoreyDrawingRoadTest
{
protected:
    void SetUp() override
    {
        StoreyDrawingRoadTest::SetUp();
        // The program does not wait for the other program's read: a refusal comes at once.
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlQuery(QSqlDatabase::database(name, false)).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    }
    QString FiledRooms() const
    {
        return CAnotherProgram::OnDisk(m_projectPath,
                                       QStringLiteral("select count(*) from Room where parent_id = %1").arg(m_storey->GetElementId()));
    }
    CFullDiskVfs m_disk; // every database the program opens passes it
};

// "确定" of the modelling window that the project file refuses. On a full disk: told, and the
// window stays open with the rooms traced, the project as it was; its "确定" once there is room
// brings them in. Under another program's read: the rooms wait as a dialog's confirmed write does,
// told with "稍后写入", and reach the file once the other program lets go.
TEST_F(StoreyDrawingRefusedTest, ARefusedImportKeepsTheDrawingOrWaits)
{
    ImportFromDrawing([&](TCADModelingForm& form) {
        ASSERT_TRUE(ChooseDrawing(form, *m_dialogs, m_planPath));
        Trace(form, form.Btn_Storey, Outline);
        Trace(form, form.Btn_Build, West);
        m_dialogs->MessageBoxes.clear();
        m_disk.Fill();
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        m_disk.Free();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.RoomCount(), 1);
        ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
        EXPECT_TRUE(m_dialogs->MessageBoxes[0].message.startsWith(QStringLiteral("图纸没有导入工程")));
        EXPECT_TRUE(m_dialogs->MessageBoxes[0].message.contains(QStringLiteral("磁盘空间不足")));
        EXPECT_TRUE(m_dialogs->MessageBoxes[0].message.contains(m_projectPath));
        EXPECT_EQ(m_storey->ChildCount(), 0);
        EXPECT_EQ(FiledRooms(), QStringLiteral("0"));
    });
    EXPECT_EQ(m_storey->ChildCount(), 1);
    EXPECT_EQ(FiledRooms(), QStringLiteral("1"));

    // A second room traced, 确定 under another program's read, answered "稍后写入".
    std::optional<CAnotherProgram> reader;
    ImportFromDrawing([&](TCADModelingForm& form) {
        Trace(form, form.Btn_Build, East);
        reader.emplace(m_projectPath);
        m_dialogs->MessageBoxes.clear();
        m_dialogs->DefaultAnswer = 7;
    });
    m_dialogs->DefaultAnswer = 6;
    EXPECT_TRUE(m_dialogs->MessageBoxes.first().message.contains(QStringLiteral("暂时无法写入")))
        << m_dialogs->MessageBoxes.first().message.toStdString();
    EXPECT_EQ(m_storey->ChildCount(), 2);
    EXPECT_EQ(FiledRooms(), QStringLiteral("1"));
    reader.reset();
    CDbTransactions::Flush(true);
    EXPECT_EQ(FiledRooms(), QStringLiteral("2"));
}

} // namespace

// The window's "最大负荷" and the book tool list one set of warnings for one traced project, and
// none that holds a traced room to the square of its floor (the rule of rooms entered by their area
// and never traced). "确定" of "建模" put the rooms into the project file at once and their outlines
// into the CAD model file only at "保存": the book tool on the file as it stood doubted the 20 m
// walls of the 20 × 10 m room traced as one ("长度的值“20”大于地面200m²（按正方形计）的房间最长的边
// 14.1m…"), which the window held to its outline; so did it for a storey pasted with its drawing.
TEST_F(StoreyDrawingRoadTest, TheWindowAndTheBookToolListTheSameWarningsOfATracedProject)
{
    TakeWallConstructions();
    ImportFromDrawing([&](TCADModelingForm& form) {
        ASSERT_TRUE(ChooseDrawing(form, *m_dialogs, m_planPath));
        Trace(form, form.Btn_Storey, Outline);
        Trace(form, form.Btn_Build, Outline);
    });
    ASSERT_EQ(m_storey->ChildCount(), 1);
    CNodeData* building = m_storey->Parent();
    const auto compare = [&] {
        MaximumLoads("Action_ACLoadDetailedCalculation", building);
        const QStringList window = CSysOutputManage::Instance().Lines(SysOutputWarning);
        QProcess tool;
        tool.start(BookTool(), {m_projectPath, m_folder.File(QStringLiteral("book.txt")),
                                               QStringLiteral("--type"), QStringLiteral("3"),
                                               QStringLiteral("--bin"), m_folder.Path()});
        ASSERT_TRUE(tool.waitForFinished(120000));
        QStringList book;
        const QString warning = QStringLiteral("didivov_book: 警告：");
        for (const QString& line : QString::fromUtf8(tool.readAllStandardError()).split(QLatin1Char('\n')))
            if (line.startsWith(warning))
                book << line.mid(warning.size());
        EXPECT_EQ(book.join(QLatin1Char('\n')).toStdString(), window.join(QLatin1Char('\n')).toStdString());
        EXPECT_TRUE((book + window).filter(QStringLiteral("按正方形计")).isEmpty());
    };
    compare();

    Select(m_storey->TreeItem());
    Trigger("Action_Copy");
    Select(building->TreeItem());
    Trigger("Action_Paste");
    ASSERT_EQ(building->ChildCount(), 3) << "楼层1, the traced storey and its copy";
    compare();
}
