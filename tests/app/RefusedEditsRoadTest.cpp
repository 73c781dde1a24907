// Edits written at once, outside any dialog, that the database refuses, another program reading
// the project or the disk full: the user is told what was not done, the cause and the file; the
// tree, the path bar and the page show what the file holds; the next edit of the kind lands.
#include "tests/app/DemoWindowFixture.h"

#include "app/TOpenProject.h"
#include "app/TVoro_Main.h"
#include "bulk/TBatchRoom.h"
#include "library/TDataModule2.h"
#include "library/forms/TBaseMaterialForm.h"
#include "library/forms/TMaterialSelectForm.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "model/CActionState.h"
#include "model/CNodeData.h"
#include "model/COutsideWall.h"
#include "model/CRoom.h"
#include "model/CTreeItem.h"
#include "model/TDM_SysParam.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TElementParamEdit.h"
#include "project/CSystemGlobalData.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CAnotherProgram.h"
#include "tests/support/CFullDiskVfs.h"
#include "tests/support/TreeRowClicks.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <optional>

namespace {
// What refuses the write.
enum class ERefusal
{
    Reader,
    FullDisk
};

class RefusedEditsRoad : public DemoWindowFixture
{
protected:
    RefusedEditsRoad() { Office = true; }
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        Impatient();
        m_user->ShowEveryRow();
    }
    // The program does not wait for the other program's read: a refusal comes at once.
    static void Impatient()
    {
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlQuery(QSqlDatabase::database(name, false)).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    }

    // The refusal in place while the step runs, lifted after it; the other program reads the file,
    // the project's unless named.
    void Refused(ERefusal refusal, const std::function<void()>& step, const QString& file = QString())
    {
        std::optional<CAnotherProgram> reader;
        if (refusal == ERefusal::Reader)
            reader.emplace(file.isEmpty() ? m_projectPath : file);
        else
            m_disk.Fill();
        step();
        reader.reset();
        m_disk.Free();
    }

    // The rows the tree shows under the node, in order, each "caption:picture" (the picture tells
    // an idle node), and those the file holds under it.
    QStringList Shown(CNodeData* node) const
    {
        QStringList rows;
        QTreeWidgetItem* item = m_window->WidgetItem(node->TreeItem());
        for (int i = 0; item && i < item->childCount(); ++i)
            rows << QStringLiteral("%1:%2").arg(item->child(i)->text(0)).arg(m_window->TreeItemOf(item->child(i))->ImageIndex());
        return rows;
    }
    QStringList Filed(CNodeData* node) const
    {
        return CAnotherProgram::OnDisk(m_projectPath,
                                       QStringLiteral("select group_concat(f_caption || ':' || f_imageindex) from (select * "
                                                      "from tbl_tree where f_parentid = %1 order by f_index)")
                                           .arg(node->NodeId()))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    // The message boxes since the last look, and none after.
    QStringList Told()
    {
        QStringList told;
        for (const auto& box : m_dialogs->MessageBoxes)
            told << box.message;
        told << m_dialogs->Messages;
        m_dialogs->MessageBoxes.clear();
        m_dialogs->Messages.clear();
        return told;
    }

    // The element bar's tool of the type chosen, then the node's row clicked.
    void Place(int type, CNodeData* node)
    {
        auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("ElementHurdle"));
        ASSERT_NE(bar, nullptr);
        QToolButton* button = nullptr;
        for (QAction* action : bar->actions())
            if (action->data().toInt() == type)
                button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        m_user->ClickItem(node->TreeItem());
    }
    // Ctrl+C on the node's row, Ctrl+V on the target's.
    void CopyOnto(CNodeData* node, CNodeData* target)
    {
        m_user->ClickItem(node->TreeItem());
        QTest::keyClick(m_window->TreeWidget(), Qt::Key_C, Qt::ControlModifier);
        m_user->ClickItem(target->TreeItem());
        QTest::keyClick(m_window->TreeWidget(), Qt::Key_V, Qt::ControlModifier);
    }

    CFullDiskVfs m_disk; // every database the program opens passes it
};

// Each tree edit, refused: told with the cause and the file, the tree equal to the file; the same
// edit once the file takes writes again lands, and the tree is equal to the file again.
TEST_F(RefusedEditsRoad, ARefusedTreeEditLeavesTheTreeAsTheFileHoldsIt)
{
    struct SRoad
    {
        const char* Name;
        // The node whose rows the edit changes.
        std::function<CNodeData*()> Parent;
        // The edit, given the round (0 refused, 1 landing): distinct names for each.
        std::function<void(ERefusal, int)> Edit;
        const char* Cause;
        // The questions the edit asks before it runs, answered with their first button.
        int Questions = 0;
    };
    CNodeData* const floor = Node(2, QStringLiteral("一层"));
    CNodeData* const meeting = Node(3, QStringLiteral("会议室102"));
    const auto storey = [floor] { return floor; };
    const auto office = [this] { return Node(3, QStringLiteral("办公室101")); };
    const std::vector<SRoad> roads = {
        {"rename (F2, Enter)", storey,
         [&, this](ERefusal refusal, int round) {
             // After a refused rename, the next of the session is another room's.
             CNodeData* room = round == 0 ? office() : meeting;
             const QString name = room->Caption() + (refusal == ERefusal::Reader ? QStringLiteral("R") : QStringLiteral("F"));
             m_user->Rename(room->TreeItem(), name);
             // The path bar names the room as the file does.
             EXPECT_EQ(m_window->PathCaption(), QStringLiteral("示例办公楼~一层~") + (round == 0 ? room->Caption() : name));
         },
         "没有更名"},
        {"置后", storey,
         [&, this](ERefusal, int) {
             m_user->ClickItem(Node(3, QStringLiteral("大堂"))->TreeItem());
             ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Heir")));
         },
         "没有移动"},
        {"an outside wall placed from the element bar", office,
         [&, this](ERefusal, int) { Place(COutsideWall::TypeCode, office()); }, "没有添加"},
        {"a room placed from the element bar", storey,
         [&, this](ERefusal, int) { Place(CRoom::TypeCode, storey()); }, "没有添加"},
        {"paste", storey, [&, this](ERefusal, int) { CopyOnto(office(), storey()); }, "未粘贴"},
        {"闲置 / 激活", storey,
         [&, this](ERefusal, int) {
             m_user->ClickItem(office()->TreeItem());
             ASSERT_TRUE(m_user->Run(office()->IsActive() ? QStringLiteral("Action_DisEnabled") : QStringLiteral("Action_Enabled")));
         },
         "工程未作修改"},
        {"delete (Del, 确定)", storey,
         [&, this](ERefusal, int) {
             m_user->ClickItem(storey()->Child(storey()->ChildCount() - 1)->TreeItem());
             QTest::keyClick(m_window->TreeWidget(), Qt::Key_Delete);
         },
         "删除未能完成", 1},
    };
    for (const SRoad& road : roads)
        for (const ERefusal refusal : {ERefusal::Reader, ERefusal::FullDisk}) {
            SCOPED_TRACE(std::string(road.Name) + (refusal == ERefusal::Reader ? ", another program reading" : ", the disk full"));
            CNodeData* parent = road.Parent();
            const QStringList before = Filed(parent);
            ASSERT_EQ(Shown(parent), before);
            Told();
            Refused(refusal, [&] { road.Edit(refusal, 0); });
            const QStringList told = Told().mid(road.Questions);
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(told[0].contains(QString::fromUtf8(road.Cause))) << told[0].toStdString();
            EXPECT_TRUE(told[0].contains(refusal == ERefusal::Reader ? QStringLiteral("占用") : QStringLiteral("磁盘空间不足")))
                << told[0].toStdString();
            EXPECT_TRUE(told[0].contains(m_projectPath)) << told[0].toStdString();
            EXPECT_EQ(Filed(parent), before);
            EXPECT_EQ(Shown(parent), before);

            road.Edit(refusal, 1);
            EXPECT_EQ(Told().mid(road.Questions), QStringList());
            EXPECT_NE(Filed(parent), before) << "the next edit lands";
            EXPECT_EQ(Shown(parent), Filed(parent));
        }
}

// With another program reading the project, looking at every node writes nothing and tells
// nothing (once what the pages store of what they show, a building's height raised to its
// storeys', is stored); a value typed on a page and refused stays on the page with its node, told
// with the cause and the file, the room as the file holds it; left again once the file takes
// writes, it lands.
TEST_F(RefusedEditsRoad, APageEditRefusedStaysOnThePageUntilItLands)
{
    const auto lookAtEveryNode = [this] {
        for (QTreeWidgetItemIterator it(m_window->TreeWidget()); *it; ++it)
            m_user->ClickItem(m_window->TreeItemOf(*it));
    };
    lookAtEveryNode();
    {
        CAnotherProgram reader(m_projectPath);
        Told();
        lookAtEveryNode();
        EXPECT_EQ(Told(), QStringList()) << "a page left as shown writes nothing";
    }
    CNodeData* hall = Node(3, QStringLiteral("大堂"));
    const QString length = QStringLiteral("select Length from Room where ID = %1").arg(hall->GetElementId());
    const QString path = QStringLiteral("示例办公楼~一层~大堂");
    m_user->ClickItem(hall->TreeItem());
    auto* box = m_window->OpenPage()->findChild<QLineEdit*>(QStringLiteral("Edit_Length"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("11"));
    for (const ERefusal refusal : {ERefusal::Reader, ERefusal::FullDisk}) {
        SCOPED_TRACE(refusal == ERefusal::Reader ? "another program reading" : "the disk full");
        Refused(refusal, [&] { m_user->ClickItem(Node(3, QStringLiteral("办公室101"))->TreeItem()); });
        const QStringList told = Told();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told[0].contains(path + QStringLiteral("”的修改没有写入"))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(m_projectPath)) << told[0].toStdString();
        EXPECT_EQ(m_window->PathCaption(), path);
        EXPECT_EQ(box->text(), QStringLiteral("11"));
        EXPECT_EQ(CAnotherProgram::OnDisk(m_projectPath, length), QStringLiteral("9"));
        EXPECT_EQ(static_cast<CRoom*>(hall->LoadElement())->Length, 9.0) << "the room is the file's";
    }
    m_user->ClickItem(Node(3, QStringLiteral("办公室101"))->TreeItem());
    EXPECT_EQ(Told(), QStringList());
    EXPECT_EQ(m_window->PathCaption(), QStringLiteral("示例办公楼~一层~办公室101"));
    EXPECT_EQ(CAnotherProgram::OnDisk(m_projectPath, length), QStringLiteral("11"));
}

// A room's edit that sizes the loads below it (a use chosen from the drop-down, a floor typed),
// refused: told with the file, and the room and its loads, on the page and in memory, as the file
// holds them; once the file takes writes again, the edit given up, leaving the page and looking at
// each load writes nothing of it. The same edit then lands with what it sizes.
TEST_F(RefusedEditsRoad, ARoomEditThatSizesItsLoadsGoesBackWithThem)
{
    CNodeData* const office = Node(3, QStringLiteral("办公室101"));
    CNodeData* const meeting = Node(3, QStringLiteral("会议室102"));
    const int id = office->GetElementId();
    const auto onDisk = [this, id](const QString& sql) { return CAnotherProgram::OnDisk(m_projectPath, sql.arg(id)); };
    const auto filed = [&] {
        return onDisk(QStringLiteral(
            "select (select RoomUse || ',' || PeopleDensity || ',' || Length from Room where ID = %1) || '|' || "
            "(select group_concat(LaborType) from People where parent_id = %1) || '|' || "
            "(select group_concat(Power || '/' || PowerDensity) from ElectronicEquipment where parent_id = %1) || '|' || "
            "(select group_concat(LampPower) from Lighting where parent_id = %1)"));
    };
    const auto box = [this](const char* name) { return m_window->OpenPage()->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    const auto type = [&](const char* name, const QString& text) {
        QLineEdit* edit = box(name);
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    const auto useFrame = [this] { return m_window->OpenPage()->findChild<TEleMaterialEdit*>(); };
    // The frame's arrow, then the use's row of the project's uses pressed.
    const auto chooseUse = [&](const QString& use) {
        ASSERT_NE(useFrame(), nullptr);
        QTest::mouseClick(useFrame()->SpeedButton1, Qt::LeftButton);
        QTreeWidget* list = TMaterialSelectForm::Shared().TMaterialTreeFrame1->TreeView1;
        QTreeWidgetItem* row = nullptr;
        for (QTreeWidgetItemIterator it(list); *it && !row; ++it)
            if ((*it)->text(0) == use && (*it)->parent() && (*it)->parent()->text(0) == QStringLiteral("当前工程数据"))
                row = *it;
        ASSERT_NE(row, nullptr);
        list->scrollToItem(row);
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(row).center());
    };
    struct SRoad
    {
        const char* Name;
        std::function<void()> Edit;
        // What the page shows after the refusal; then the edit given up by the user.
        std::function<void()> Refused;
        const char* Told;
        // Once landed, what the file holds.
        std::function<void()> Landed;
    };
    const std::vector<SRoad> roads = {
        {"用途 会议室", [&] { chooseUse(QStringLiteral("会议室")); },
         [&] {
             EXPECT_EQ(useFrame()->MaterialName, QStringLiteral("办公室")) << "the use the room has";
             EXPECT_EQ(box("Edit_PeopleDensity")->text(), QStringLiteral("0.1"));
         },
         "”的用途没有改为“会议室”",
         [&] {
             EXPECT_EQ(onDisk(QStringLiteral("select RoomUse from Room where ID = %1")), QStringLiteral("3"));
             EXPECT_EQ(onDisk(QStringLiteral("select PowerDensity from ElectronicEquipment where parent_id = %1")).toDouble(), 0.0)
                 << "a meeting room's use gives no equipment";
         }},
        {"长 6 → 8 m", [&] {
             type("Edit_Length", QStringLiteral("8"));
             m_user->ClickItem(meeting->TreeItem());
         },
         [&] { type("Edit_Length", QStringLiteral("6")); }, "”的修改没有写入",
         [&] {
             const double density = onDisk(QStringLiteral("select LightingPower from Room where ID = %1")).toDouble();
             EXPECT_EQ(onDisk(QStringLiteral("select LampPower from Lighting where parent_id = %1")).toDouble(), 8 * 6 * density)
                 << "the lamps follow the floor";
         }},
    };
    for (const SRoad& road : roads) {
        for (const ERefusal refusal : {ERefusal::Reader, ERefusal::FullDisk}) {
            SCOPED_TRACE(std::string(road.Name) + (refusal == ERefusal::Reader ? ", another program reading" : ", the disk full"));
            m_user->ClickItem(office->TreeItem());
            const QString before = filed();
            Told();
            Refused(refusal, road.Edit);
            const QStringList told = Told();
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(told[0].contains(QString::fromUtf8(road.Told))) << told[0].toStdString();
            EXPECT_TRUE(told[0].contains(refusal == ERefusal::Reader ? QStringLiteral("占用") : QStringLiteral("磁盘空间不足")))
                << told[0].toStdString();
            EXPECT_TRUE(told[0].contains(m_projectPath)) << told[0].toStdString();
            EXPECT_EQ(filed(), before);
            road.Refused();
            m_user->ClickItem(meeting->TreeItem());
            for (int i = 0; i < office->ChildCount(); ++i)
                m_user->ClickItem(office->Child(i)->TreeItem());
            m_user->ClickItem(meeting->TreeItem());
            EXPECT_EQ(Told(), QStringList());
            EXPECT_EQ(filed(), before) << "nothing of the edit given up";
        }
        SCOPED_TRACE(std::string(road.Name) + ", landing");
        m_user->ClickItem(office->TreeItem());
        road.Edit();
        m_user->ClickItem(meeting->TreeItem());
        road.Landed();
    }
}

// A design type the file refuses is not switched to: told with the file, the menu, the program and
// the page of the node selected stay on the type the file holds; the next choice lands.
TEST_F(RefusedEditsRoad, ADesignTypeTheFileRefusesStaysTheFilesType)
{
    const auto filed = [this] { return CAnotherProgram::OnDisk(m_projectPath, QStringLiteral("select DesignType from ProjectParameter")); };
    ASSERT_EQ(filed(), QStringLiteral("3"));
    m_user->ClickItem(Node(3, QStringLiteral("办公室101"))->TreeItem());
    for (const ERefusal refusal : {ERefusal::Reader, ERefusal::FullDisk}) {
        SCOPED_TRACE(refusal == ERefusal::Reader ? "another program reading" : "the disk full");
        Told();
        Refused(refusal, [&] { ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(CActionState::DesignTypeActionName(6)))); });
        const QStringList told = Told();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("设计类型没有改为“采暖负荷详细计算”"))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(m_projectPath)) << told[0].toStdString();
        EXPECT_EQ(CSystemGlobalData::Current().DesignType, 3);
        EXPECT_TRUE(m_window->Action(CActionState::DesignTypeActionName(3))->isChecked());
        EXPECT_EQ(filed(), QStringLiteral("3"));
        ASSERT_NE(m_window->OpenPage(), nullptr) << "the page stays";
        EXPECT_EQ(m_window->OpenPage()->ElementNode(), Node(3, QStringLiteral("办公室101")));
    }
    ASSERT_TRUE(m_user->ChooseDesignType(6));
    EXPECT_EQ(Told(), QStringList());
    EXPECT_EQ(CSystemGlobalData::Current().DesignType, 6);
    EXPECT_EQ(filed(), QStringLiteral("6"));
}

// The windows without 取消, their write refused: told; 关闭 then names the inputs still on show and
// closes only when they are given up ("返回修改" keeps the window); once the file takes writes again,
// the same button writes them, and 关闭 asks nothing.
TEST_F(RefusedEditsRoad, AWindowWithoutCancelNamesARefusedWriteAtClose)
{
    constexpr int kGiveUp = 6;
    constexpr int kBackToIt = 7;
    struct SRoad
    {
        const char* Name;
        std::function<QString()> File;
        // Opens the window; in it, types the value and, under the refusal, presses the write
        // button; then hands the window and that button on.
        std::function<void(ERefusal, const QString& value, const std::function<void(QDialog&, QWidget*)>& after)> Run;
        std::function<QString()> Written;
        const char* Named; // how the question names the input
    };
    CNodeData* office = Node(3, QStringLiteral("办公室101"));
    QString material;
    const auto materials = [] { return TDataModule2::Current().DatabasePath(); };
    const std::vector<SRoad> roads = {
        {"批量修改房间, 修改", [this] { return m_projectPath; },
         [&, this](ERefusal refusal, const QString& value, const std::function<void(QDialog&, QWidget*)>& after) {
             CModalSteps steps;
             steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
                 CRejectAtEnd guard(dialog);
                 for (QTreeWidgetItem* item : CBulkTree::Items(*dialog.CheckTreeView3))
                     if (CBulkTree::NodeOf(item) == office)
                         QTest::mouseClick(dialog.CheckTreeView3->viewport(), Qt::LeftButton, {},
                                           dialog.CheckTreeView3->PictureRect(item).center());
                 QCheckBox* check = dialog.RowCheck(3, QStringLiteral("ControlEdit152"));
                 QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
                 auto* box = qobject_cast<QLineEdit*>(dialog.RowInput(3, QStringLiteral("ControlEdit152")));
                 ASSERT_NE(box, nullptr);
                 QTest::mouseClick(box, Qt::LeftButton);
                 box->selectAll();
                 QTest::keyClicks(box, value);
                 Refused(refusal, [&] { QTest::mouseClick(dialog.Button1, Qt::LeftButton); });
                 after(dialog, dialog.Button1);
             });
             ASSERT_TRUE(m_user->Run(QStringLiteral("atc_BatchAlter")));
             EXPECT_EQ(steps.Pending(), 0);
         },
         [&, this] {
             return CAnotherProgram::OnDisk(m_projectPath, QStringLiteral("select Length from Room where ID = %1")
                                                               .arg(office->GetElementId()));
         },
         "房间：长（m） "},
        {"基础材料, 保存", materials,
         [&, this](ERefusal refusal, const QString& value, const std::function<void(QDialog&, QWidget*)>& after) {
             CModalSteps steps;
             steps.On<TBaseMaterialForm>([&](TBaseMaterialForm& form) {
                 CRejectAtEnd guard(form);
                 QTreeWidgetItem* item = form.TreeView1->topLevelItem(0);
                 while (item && item->childCount() > 0)
                     item = item->child(0);
                 ASSERT_NE(item, nullptr);
                 material = item->text(0);
                 Impatient(); // the material library is open now
                 ClickTreeRow(form.TreeView1, item);
                 QTest::mouseClick(form.Edit3, Qt::LeftButton);
                 form.Edit3->selectAll();
                 QTest::keyClicks(form.Edit3, value);
                 Refused(refusal, [&] { QTest::mouseClick(form.BMPButton5, Qt::LeftButton); }, materials());
                 after(form, form.BMPButton5);
             });
             ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("act_base_material"))));
             EXPECT_EQ(steps.Pending(), 0);
         },
         [&] { return CAnotherProgram::OnDisk(materials(), QStringLiteral("select lamda from Material where Name = '%1'").arg(material)); },
         "导热系数(W/m.℃) "},
    };
    int round = 0;
    for (const SRoad& road : roads)
        for (const ERefusal refusal : {ERefusal::Reader, ERefusal::FullDisk}) {
            SCOPED_TRACE(std::string(road.Name) + (refusal == ERefusal::Reader ? ", another program reading" : ", the disk full"));
            const QString value = QString::number(12 + ++round);
            Told();
            road.Run(refusal, value, [&](QDialog& dialog, QWidget* write) {
                QStringList told = Told();
                ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(told[0].contains(refusal == ERefusal::Reader ? QStringLiteral("占用") : QStringLiteral("磁盘空间不足")))
                    << told[0].toStdString();
                EXPECT_TRUE(told[0].contains(road.File())) << told[0].toStdString();
                // 关闭, answered "返回修改": the window stays, the input named.
                m_dialogs->MessageBoxAnswers = {kBackToIt};
                QTest::keyClick(&dialog, Qt::Key_Escape);
                EXPECT_TRUE(dialog.isVisible());
                told = Told();
                ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(told[0].contains(QString::fromUtf8(road.Named) + value)) << told[0].toStdString();
                EXPECT_NE(road.Written(), value);
                // Written once the file takes writes; 关闭 asks nothing then.
                QTest::mouseClick(write, Qt::LeftButton);
                Told();
                EXPECT_EQ(road.Written(), value);
                m_dialogs->MessageBoxAnswers = {kGiveUp};
                QTest::keyClick(&dialog, Qt::Key_Escape);
                EXPECT_FALSE(dialog.isVisible());
                EXPECT_EQ(Told(), QStringList());
            });
        }
}

// Another copy of the program whose write waits holds the system parameters: 打开工程 of a project
// chosen with "..." asks, naming the file, whether to open it unlisted, and "返回" keeps the dialog
// open on that project; its 确定 once the other copy let go opens the project and lists it among the
// recent ones.
TEST_F(RefusedEditsRoad, OpeningAProjectWhileAnotherCopysWriteWaitsKeepsItsPlaceInTheList)
{
    const QString other = m_folder.File(QStringLiteral("User/其它.VLZ"));
    ASSERT_TRUE(QFile::copy(m_projectPath, other));
    const QString parameters = TDM_SysParam::Current().ADOConnection1.FileName();
    std::optional<CAnotherProgram> copy(std::in_place, parameters, CAnotherProgram::EHolds::Write);
    CModalSteps steps;
    steps.On<TOpenProject>([&](TOpenProject& dialog) {
        CRejectAtEnd guard(dialog);
        m_dialogs->FileAnswers = {other};
        QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton);
        Told();
        m_dialogs->MessageBoxAnswers = {7}; // 返回
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.ComboBox1->currentText(), other);
        const QStringList told = Told();
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("将不列入最近打开的工程"))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(parameters)) << told[0].toStdString();
        copy.reset();
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_OpenProject")));
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(CSystemGlobalData::Current().ProjectFilePath(), other);
    EXPECT_TRUE(CAnotherProgram::OnDisk(parameters, QStringLiteral("select group_concat(KeyValue, '|') from RegistryTable "
                                                                   "where Name = 'ProjectFileName'"))
                    .split(QLatin1Char('|'))
                    .contains(other));
}
} // namespace
