// Every command that replaces what a storey or room holds, through the main window with the
// program's own message boxes: a paste onto a storey, 楼层组 "应用", 覆盖现有房间 and 房间镜像. Each
// asks first, naming what goes with 否 the default, and 否 leaves the project file as it was; after
// 是 it tells what went and what the floor of another storey that named the room gone takes now.
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"
#include "tests/climate/forms/CModalSteps.h"

#include "bulk/TStorey_Room_Form.h"
#include "climate/CStoreyGroups.h"
#include "climate/forms/TStoreyGroupForm.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "pages/TMirrorForm.h"
#include "pages/TRoomForm.h"
#include "pages/TStoreyForm.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>

namespace {

enum class ERoad
{
    PasteOntoAStorey,
    StoreyGroupApply,
    OverwriteRooms,
    RoomMirror,
};

struct SBox
{
    QString Text;
    QString Default;
};

class ReplacementRoad : public MainWindowFixture, public ::testing::WithParamInterface<ERoad>
{
protected:
    ReplacementRoad() { RealDialogs = true; }

    // The small project's 楼层1 (房间1, 房间2), and beside it 楼层2 with 会议室1 (人员1), whose
    // rooms the roads replace, and 楼层3 whose 房间1 has a floor over 会议室1, heated beyond.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        CancelBatchDialogs = false;
        OpenSmallProject();
        CNodeData* building = Node(1, QStringLiteral("大楼1"));
        m_target = building->CreateChild(2, QString(), nullptr, 0);
        ASSERT_NE(m_target, nullptr);
        m_room = m_target->CreateChild(3, QStringLiteral("会议室"), nullptr, 0);
        ASSERT_EQ(m_room->Caption(), QStringLiteral("会议室1"));
        ASSERT_NE(m_room, nullptr);
        ASSERT_NE(m_room->CreateChild(4, QString(), nullptr, 0), nullptr);
        CNodeData* above =
            building->CreateChild(2, QString(), nullptr, 0)->CreateChild(3, QString(), nullptr, 0);
        m_floor = above->CreateChild(21, QString(), nullptr, 0);
        ASSERT_NE(m_floor, nullptr);
        CElementBase* floor = m_floor->LoadElement();
        floor->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(m_room->GetElementId()));
        floor->SetAttribute(QStringLiteral("AdjacentRoomStatus_Heating"), QStringLiteral("6"));
        floor->SetAttribute(QStringLiteral("AdjacentRoomStatus"), QStringLiteral("3"));
        ASSERT_EQ(floor->UpdateRecord(), 1);
        m_window->ReloadTreeView();
        m_window->TreeWidget()->expandAll();
        m_user = std::make_unique<MainWindowUser>(*m_window);
    }

    // Every row of every table of the project.
    static QStringList Dump()
    {
        QStringList rows;
        const QSqlDatabase db = TDM_Project::Current().ProjectCon.Database();
        QSqlQuery tables(QStringLiteral("select name from sqlite_master where type = 'table' order by name"),
                         db);
        while (tables.next()) {
            const QString table = tables.value(0).toString();
            QSqlQuery query(QStringLiteral("select * from \"%1\" order by rowid").arg(table), db);
            while (query.next()) {
                QStringList values{table};
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i).toString();
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    // The next message box: its text and default button recorded, the button of that caption clicked.
    void Answer(CModalSteps& steps, const QString& button)
    {
        steps.On<QMessageBox>([this, button](QMessageBox& box) {
            m_boxes << SBox{box.text(), box.defaultButton() ? box.defaultButton()->text() : QString()};
            for (QAbstractButton* shown : box.buttons())
                if (shown->text() == button) {
                    QTest::mouseClick(shown, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no button " << button.toStdString();
            box.reject();
        });
    }

    // The road taken by hand, its question answered with the button; a dialog it opens is closed
    // after 否, which leaves it open.
    void Take(const QString& answer)
    {
        const bool yes = answer == QStringLiteral("是");
        CModalSteps boxes;
        Answer(boxes, answer);
        if (yes)
            Answer(boxes, QStringLiteral("确定"));
        CModalSteps steps;
        switch (GetParam()) {
        case ERoad::PasteOntoAStorey:
            m_user->ClickItem(Item(2, QStringLiteral("楼层1")));
            ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Copy")));
            m_user->ClickItem(m_target->TreeItem());
            ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Paste")));
            break;
        case ERoad::StoreyGroupApply:
            steps.On<TStoreyGroupForm>([&](TStoreyGroupForm& form) {
                QTest::mouseClick(form.Button6, Qt::LeftButton);
                QTest::mouseClick(form.FlatButton2, Qt::LeftButton);
            });
            ASSERT_TRUE(m_user->Run(QStringLiteral("Action_GroupFloor")));
            break;
        case ERoad::OverwriteRooms: {
            m_user->ClickItem(m_target->TreeItem());
            auto* page = qobject_cast<TStoreyForm*>(m_window->OpenPage());
            ASSERT_NE(page, nullptr);
            steps.On<TStorey_Room_Form>([&](TStorey_Room_Form& form) {
                QTest::mouseClick(form.eCheckBox21, Qt::LeftButton); // no common elements
                form.Room_Count->selectAll();
                QTest::keyClicks(form.Room_Count, QStringLiteral("2"));
                QTest::mouseClick(form.isClearCheckBox, Qt::LeftButton);
                QTest::mouseClick(form.BMPButton3, Qt::LeftButton);
                if (form.isVisible())
                    QTest::mouseClick(form.BMPButton2, Qt::LeftButton);
            });
            QTest::mouseClick(page->Add_Storey, Qt::LeftButton);
            break;
        }
        case ERoad::RoomMirror: {
            m_user->ClickItem(m_room->TreeItem());
            auto* page = qobject_cast<TRoomForm*>(m_window->OpenPage());
            ASSERT_NE(page, nullptr);
            CNodeData* source = Node(3, QStringLiteral("房间1"));
            steps.On<TMirrorForm>([&](TMirrorForm& form) {
                QTreeWidget& tree = *form.MirrorTreeView;
                for (QTreeWidgetItem* item : CBulkTree::Items(tree))
                    if (CBulkTree::NodeOf(item) == source) {
                        tree.scrollToItem(item);
                        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                                          tree.visualItemRect(item).center());
                    }
                QTest::mouseClick(form.MirrorOK, Qt::LeftButton);
                if (form.isVisible())
                    QTest::mouseClick(form.MirrorCancel, Qt::LeftButton);
            });
            QTest::mouseClick(page->BMPButton2, Qt::LeftButton);
            break;
        }
        }
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(boxes.Pending(), 0);
    }

    QString Question() const
    {
        const QString goes = QStringLiteral("\n将删除%1（删除后无法恢复）。");
        const QString storey = QStringLiteral("楼层“工程~大楼1~楼层2”下的1个房间（会议室1）和1个元素");
        switch (GetParam()) {
        case ERoad::PasteOntoAStorey:
            return QStringLiteral("是否以楼层“工程~大楼1~楼层1”替换楼层“工程~大楼1~楼层2”?") +
                   goes.arg(storey);
        case ERoad::StoreyGroupApply:
            return QStringLiteral("是否应用楼层组，以各组的基础楼层替换组内其它楼层?") + goes.arg(storey);
        case ERoad::OverwriteRooms:
            return QStringLiteral("是否覆盖楼层“工程~大楼1~楼层2”现有的房间?") + goes.arg(storey);
        case ERoad::RoomMirror:
            return QStringLiteral(
                       "是否以房间“工程~大楼1~楼层1~房间1”的镜像替换房间“工程~大楼1~楼层2~会议室1”?") +
                   goes.arg(QStringLiteral("房间“工程~大楼1~楼层2~会议室1”下的1个元素"));
        }
        return QString();
    }

    CNodeData* m_target = nullptr;
    CNodeData* m_room = nullptr;
    CNodeData* m_floor = nullptr;
    std::unique_ptr<MainWindowUser> m_user;
    QList<SBox> m_boxes;
};

std::string RoadName(const ::testing::TestParamInfo<ERoad>& info)
{
    static const char* const names[] = {"PasteOntoAStorey", "StoreyGroupApply", "OverwriteRooms", "RoomMirror"};
    return names[static_cast<int>(info.param)];
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_P(ReplacementRoad, NoChangesNothingAndYesTellsWhatWentAndWhatTheFloorBeyondTakes)
{
    if (GetParam() == ERoad::StoreyGroupApply) {
        CStoreyGroups groups;
        groups.NewName(QStringLiteral("标准层"));
        groups.Assign(QStringLiteral("标准层"),
                      {Node(2, QStringLiteral("楼层1"))->GetElementId(), m_target->GetElementId()});
        ASSERT_TRUE(
            groups.SetBaseStorey(QStringLiteral("标准层"), Node(2, QStringLiteral("楼层1"))->GetElementId()));
    }
    const QStringList rows = Dump();
    const QByteArray bytes = FileBytes(m_projectPath);
    Take(QStringLiteral("否"));
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0].Text.toStdString(), Question().toStdString());
    EXPECT_EQ(m_boxes[0].Default, QStringLiteral("否"));
    EXPECT_EQ(Dump(), rows);
    EXPECT_EQ(FileBytes(m_projectPath), bytes) << "nothing written";
    EXPECT_EQ(Node(3, QStringLiteral("会议室1")), m_room) << "the room is still in the tree";

    m_boxes.clear();
    const QString floorPath = m_floor->GetFullPath(QStringLiteral("~"));
    Take(QStringLiteral("是"));
    ASSERT_EQ(m_boxes.size(), 2);
    EXPECT_EQ(m_boxes[0].Text.toStdString(), Question().toStdString());
    if (GetParam() == ERoad::RoomMirror) {
        // The room stays, and the floor with it; its people went.
        EXPECT_EQ(m_boxes[1].Text.toStdString(), "已删除房间“工程~大楼1~楼层2~会议室1”下的1个元素。");
        EXPECT_EQ(Node(3, QStringLiteral("会议室1")), m_room);
        return;
    }
    EXPECT_EQ(
        m_boxes[1].Text.toStdString(),
        QStringLiteral("已删除楼层“工程~大楼1~楼层2”下的1个房间（会议室1）和1个元素。\n\n"
                       "下列内墙、楼板和地板以删除的房间为邻室：\n%1：邻室“会议室1”已删除，"
                       "邻室状况为“采暖房间”，采暖计算将提示找不到邻室，空调按“散热量为23～116W/m^3”计算，"
                       "请重新选择邻室或改选邻室状况")
            .arg(floorPath)
            .toStdString());
    EXPECT_EQ(Node(3, QStringLiteral("会议室1")), nullptr);
    EXPECT_EQ(TDM_Project::Current().QueryString(
                  {QStringLiteral("select AdjacentRoomID || '|' || AdjacentRoomName from Floor where ID = ?"),
                   {m_floor->GetElementId()}}),
              QStringLiteral("-1|会议室1"));
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, ReplacementRoad,
                         ::testing::Values(ERoad::PasteOntoAStorey, ERoad::StoreyGroupApply,
                                           ERoad::OverwriteRooms, ERoad::RoomMirror),
                         RoadName);
