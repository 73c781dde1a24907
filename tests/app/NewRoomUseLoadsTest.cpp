// Every road that makes a room gives it the loads its use sizes, as picking the use on the room's
// page adds them, and "其它信息" says so: the room tool let go on a storey's row, "批量添加房间" of the
// storey's page and a room traced in "从图纸导入", under the default use 办公室 (15 W/m² of office
// equipment) and under 餐厅(中餐厅) (0.7 diners per m² of floor, none on a room made without one).
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"

#include "bulk/TStorey_Room_Form.h"
#include "cad/forms/TCADModelingForm.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "model/TInitalizationManage.h"
#include "pages/TStoreyForm.h"
#include "platform/core/CSQLStatement.h"
#include "tests/cad/window/ModelingWindowUser.h"
#include "tests/climate/forms/CModalSteps.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A use and the load it sizes, as the room's rows hold it for a floor of that area (m²).
struct SNewRoomUse
{
    int Id;
    const char* Name;
    const char* Load;  // the element's caption
    const char* Query; // of the room's ID
    std::function<QString(double area)> Expected;
};

const SNewRoomUse kNewRoomUses[] = {
    {1, "办公室", "电子设备1",
     "select printf('%g %d', Power, TypeP) from ElectronicEquipment where parent_id = ?",
     [](double) { return QStringLiteral("15 1"); }},
    {8, "餐厅(中餐厅)", "食物及其它1", "select PeopleQuantity from Food where parent_id = ?",
     [](double area) { return QString::number(static_cast<int>(std::floor(0.7 * area + 1e-9))); }},
};

class NewRoomUseLoads : public MainWindowFixture, protected ModelingWindowUser
{
protected:
    NewRoomUseLoads() { CancelBatchDialogs = false; }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        m_user = std::make_unique<MainWindowUser>(*m_window);
        m_planPath = m_folder.File(QStringLiteral("User/plan.dxf"));
        QFile plan(m_planPath);
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        plan.write(PlanDxf());
    }

    // An empty storey of 大楼1, shown in the tree.
    CNodeData* NewStorey()
    {
        CNodeData* storey = Node(1, QStringLiteral("大楼1"))->CreateChild(2, QString(), nullptr, 0);
        m_window->ReloadTreeView();
        m_window->TreeWidget()->expandAll();
        return storey;
    }
    TStoreyForm* StoreyPage(CNodeData* storey)
    {
        m_user->ClickItem(storey->TreeItem());
        return qobject_cast<TStoreyForm*>(m_window->OpenPage());
    }

    // The room tool of the element bar, then the storey's row.
    void ByRoomTool(CNodeData* storey)
    {
        auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("ElementHurdle"));
        QAction* tool = bar ? bar->findChild<QAction*>(QStringLiteral("ElementTool3")) : nullptr;
        ASSERT_NE(tool, nullptr);
        QTest::mouseClick(bar->widgetForAction(tool), Qt::LeftButton);
        m_user->ClickItem(storey->TreeItem());
    }
    // "批量添加房间" of the storey's page: two rooms, "确定".
    void BySeries(CNodeData* storey)
    {
        TStoreyForm* page = StoreyPage(storey);
        ASSERT_NE(page, nullptr);
        CModalSteps steps;
        steps.On<TStorey_Room_Form>([](TStorey_Room_Form& form) {
            form.Room_Count->setText(QStringLiteral("2"));
            QTest::mouseClick(form.BMPButton3, Qt::LeftButton);
        });
        QTest::mouseClick(page->Add_Storey, Qt::LeftButton);
        EXPECT_EQ(steps.Pending(), 0);
    }
    // "从图纸导入" of the storey's page: the outline and the west room (10 x 10 m) traced, "确定".
    void ByDrawing(CNodeData* storey)
    {
        TStoreyForm* page = StoreyPage(storey);
        ASSERT_NE(page, nullptr);
        CModalSteps steps;
        steps.On<TCADModelingForm>([&](TCADModelingForm& form) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
            ASSERT_TRUE(ChooseDrawing(form, *m_dialogs, m_planPath));
            Trace(form, form.Btn_Storey, Outline);
            Trace(form, form.Btn_Build, West);
            form.Button1->click();
        });
        QTest::mouseClick(page->BMPButton2, Qt::LeftButton);
        EXPECT_EQ(steps.Pending(), 0);
    }

    QString Value(const QString& sql, int id) const
    {
        return TDM_Project::Current().QueryString(CSQLStatement(sql, {id}));
    }

    using Road = void (NewRoomUseLoads::*)(CNodeData*);
    static constexpr std::pair<const char*, Road> Roads[] = {{"房间工具", &NewRoomUseLoads::ByRoomTool},
                                                             {"批量添加房间", &NewRoomUseLoads::BySeries},
                                                             {"从图纸导入", &NewRoomUseLoads::ByDrawing}};

    std::unique_ptr<MainWindowUser> m_user;
    QString m_planPath;
};

} // namespace

TEST_F(NewRoomUseLoads, EveryRoadThatMakesARoomGivesItTheLoadsItsUseSizes)
{
    for (const SNewRoomUse& use : kNewRoomUses) {
        TInitalizationManage::Current().SetValue(QStringLiteral("RoomUse"), QString::number(use.Id));
        for (const auto& [name, road] : Roads) {
            SCOPED_TRACE(std::string(name) + " " + use.Name);
            CSysOutputManage::Instance().ClearOutput(SysOutputOther);
            CNodeData* storey = NewStorey();
            ASSERT_NE(storey, nullptr);
            ASSERT_NO_FATAL_FAILURE((this->*road)(storey));
            ASSERT_GT(storey->ChildCount(), 0) << "no room made";
            const QStringList said = CSysOutputManage::Instance().Lines(SysOutputOther);
            for (int i = 0; i < storey->ChildCount(); ++i) {
                CNodeData* room = storey->Child(i);
                const int id = room->GetElementId();
                ASSERT_EQ(Value(QStringLiteral("select RoomUse from Room where ID = ?"), id),
                          QString::number(use.Id));
                const double area =
                    Value(QStringLiteral("select Area from Room where ID = ?"), id).toDouble();
                EXPECT_EQ(Value(QString::fromUtf8(use.Query), id), use.Expected(area))
                    << room->Caption().toStdString();
                const QString start = room->GetFullPath(QStringLiteral("~")) +
                                      QStringLiteral("~%1：按房间用途[%2]添加（")
                                          .arg(QString::fromUtf8(use.Load), QString::fromUtf8(use.Name));
                EXPECT_TRUE(std::any_of(said.cbegin(), said.cend(),
                                        [&](const QString& line) { return line.startsWith(start); }))
                    << start.toStdString() << "\n in \n"
                    << said.join('\n').toStdString();
            }
        }
    }
}
