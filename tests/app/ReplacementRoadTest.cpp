// Every command that replaces what a storey or room holds, through the main window with the
// program's own message boxes: a paste onto a storey or a room, 楼层组 "应用", 覆盖现有房间 and 房间镜像.
// Each asks first, naming what goes with 否 the default, and 否 leaves the project file as it was;
// after 是 it tells what went and what the floor of another storey that named the room gone takes
// now. A room of an operating scheme keeps its place through every replacing and moving road, in
// the room that takes its place, or the question and the notice name it. A paste onto a node that
// holds nothing asks too; one the disk refuses says that nothing was pasted.
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"
#include "tests/app/MirrorFormHand.h"
#include "tests/climate/forms/CModalSteps.h"

#include "bulk/TStorey_Room_Form.h"
#include "calc/CRunTimeMgr.h"
#include "climate/CStoreyGroups.h"
#include "climate/forms/TStoreyGroupForm.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/TMirrorForm.h"
#include "pages/TRoomForm.h"
#include "pages/TStoreyForm.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/ConnectionState.h"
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
    PasteRoomOntoARoom,
    CutAndPaste, // 楼层2's 房间1 moved onto 楼层1
};

struct SBox
{
    QString Text;
    QString Default;
    // Whether 会议室1 and its people are in the file while the box is shown, as another program reads
    // it: "1/1" both, "0/0" neither.
    QString InFile;
};

class ReplacementFixture : public MainWindowFixture
{
protected:
    ReplacementFixture() { RealDialogs = true; }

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
        CNodeData* people = m_room->CreateChild(4, QString(), nullptr, 0);
        ASSERT_NE(people, nullptr);
        m_roomId = m_room->GetElementId();
        m_peopleId = people->GetElementId();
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
            m_boxes << SBox{box.text(), box.defaultButton() ? box.defaultButton()->text() : QString(),
                            OnDisk(m_projectPath, QStringLiteral("select (select count(*) from Room where ID = %1) || '/' || "
                                                                 "(select count(*) from People where ID = %2)")
                                                      .arg(m_roomId)
                                                      .arg(m_peopleId))};
            for (QAbstractButton* shown : box.buttons())
                if (shown->text() == button) {
                    QTest::mouseClick(shown, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no button " << button.toStdString();
            box.reject();
        });
    }

    // 楼层1 the base storey of a group whose other member is 楼层2.
    void MakeStoreyGroup()
    {
        CStoreyGroups groups;
        groups.NewName(QStringLiteral("标准层"));
        groups.Assign(QStringLiteral("标准层"),
                      {Node(2, QStringLiteral("楼层1"))->GetElementId(), m_target->GetElementId()});
        ASSERT_TRUE(
            groups.SetBaseStorey(QStringLiteral("标准层"), Node(2, QStringLiteral("楼层1"))->GetElementId()));
    }

    // Ctrl+C (or Ctrl+X) on the source's item, Ctrl+V on the target's, as a hand does.
    void CopyAndPaste(CTreeItem* source, CTreeItem* target, const char* copy = "Action_Copy")
    {
        m_user->ClickItem(source);
        ASSERT_TRUE(m_user->Run(QLatin1String(copy)));
        m_user->ClickItem(target);
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Paste")));
    }

    // The road taken by hand, each question answered with the button (none for a cut); a dialog
    // it opens is closed after 否, which leaves it open.
    void Take(ERoad road, const QString& answer)
    {
        const bool yes = answer == QStringLiteral("是");
        CModalSteps boxes;
        if (road != ERoad::CutAndPaste) {
            Answer(boxes, answer);
            if (yes)
                Answer(boxes, QStringLiteral("确定"));
        }
        CModalSteps steps;
        switch (road) {
        case ERoad::PasteOntoAStorey:
            CopyAndPaste(Item(2, QStringLiteral("楼层1")), m_target->TreeItem());
            break;
        case ERoad::PasteRoomOntoARoom:
            CopyAndPaste(Item(3, QStringLiteral("房间1")), m_room->TreeItem());
            break;
        case ERoad::CutAndPaste:
            CopyAndPaste(m_target->FindNodeByCaption(3, QStringLiteral("房间1"))->TreeItem(),
                         Item(2, QStringLiteral("楼层1")), "Action_Cut");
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
            steps.On<TMirrorForm>([&](TMirrorForm& form) { MirrorFrom(form, source); });
            QTest::mouseClick(page->BMPButton2, Qt::LeftButton);
            break;
        }
        }
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(boxes.Pending(), 0);
    }

    // Of a road that copies 楼层1 over 楼层2: nothing pairs 会议室1 with a room of 楼层1 but its
    // position, the first of the rooms left: 房间1's copy takes its place (and its name, of 楼层组),
    // and 房间2's comes as a new room; the values the copy writes over are named. Asked (verb empty)
    // and told (已).
    static QString Paired(ERoad road, const QString& verb)
    {
        const bool asked = verb.isEmpty();
        return QStringLiteral("\n其中楼层“工程~大楼1~楼层2”的1个房间（会议室1）%1由楼层“工程~大楼1~楼层1”中对应房间的副本取代："
                              "保留%2其%3新风/回风系统和运行方案中的位置，其参数和其下的元素换为副本的参数和元素\n"
                              "其中楼层“工程~大楼1~楼层1”的1个房间（房间2）在楼层“工程~大楼1~楼层2”中没有对应的房间，其副本%1作为新房间加入")
                   .arg(verb, asked ? QString() : QStringLiteral("了"),
                        road == ERoad::StoreyGroupApply ? QStringLiteral("名称、") : QString()) +
               (asked ? QString() : QStringLiteral("\n")) +
               QStringLiteral("\n其中楼层“工程~大楼1~楼层2”的下列房间不能由复制来源或名称确认，按在余下房间中的次序推定对应，%1由右边房间的副本取代："
                              "\n会议室1 ← 楼层1~房间1（面积 0 → 20 m²）")
                   .arg(asked ? QStringLiteral("将") : verb) +
               (asked ? QStringLiteral("\n") : QStringLiteral("\n\n")) +
               QStringLiteral("其中楼层“工程~大楼1~楼层2”的下列房间的参数%1改写为取代它们的副本的：\n会议室1：面积 0 → 20 m²")
                   .arg(asked ? QStringLiteral("将") : verb);
    }

    // "注意：…" of the room 房间2's copy brings to 楼层2 of the group, without a top.
    static QString Bare(const QString& verb)
    {
        return QStringLiteral("注意：楼层“工程~大楼1~楼层2”之上是组外的楼层“楼层3”，其下列房间%1没有屋顶或楼板"
                              "（顶部不计传热）：房间2")
            .arg(verb);
    }
    static QString Question(ERoad road)
    {
        const QString goes = QStringLiteral("\n将删除%1（删除后无法恢复）。");
        const QString storey = QStringLiteral("楼层“工程~大楼1~楼层2”下的1个房间（会议室1）和1个元素");
        switch (road) {
        case ERoad::PasteOntoAStorey:
            return QStringLiteral("是否以楼层“工程~大楼1~楼层1”替换楼层“工程~大楼1~楼层2”?") +
                   goes.arg(storey) + Paired(road, QString());
        case ERoad::StoreyGroupApply:
            // The copy new to the member under 楼层3, outside the group, comes without a top.
            return QStringLiteral("是否应用楼层组，以各组的基础楼层替换组内其它楼层?") + goes.arg(storey) +
                   QLatin1Char('\n') + Bare(QStringLiteral("将")) + Paired(road, QString());
        case ERoad::OverwriteRooms:
            return QStringLiteral("是否覆盖楼层“工程~大楼1~楼层2”现有的房间?") + goes.arg(storey);
        case ERoad::RoomMirror:
            return QStringLiteral(
                       "是否以房间“工程~大楼1~楼层1~房间1”的镜像替换房间“工程~大楼1~楼层2~会议室1”?") +
                   goes.arg(QStringLiteral("房间“工程~大楼1~楼层2~会议室1”下的1个元素"));
        case ERoad::PasteRoomOntoARoom:
            return QStringLiteral("是否以房间“工程~大楼1~楼层1~房间1”替换房间“工程~大楼1~楼层2~会议室1”?") +
                   goes.arg(QStringLiteral("房间“工程~大楼1~楼层2~会议室1”下的1个元素"));
        case ERoad::CutAndPaste:
            break;
        }
        return QString();
    }

    // The node ids of the captions' rooms below the node, in the order given.
    static QList<int> RoomIds(CNodeData* below, const QStringList& captions)
    {
        QList<int> ids;
        for (const QString& caption : captions)
            below->Traverse([&](CNodeData* node) {
                if (node->Type() == 3 && node->Caption() == caption)
                    ids << node->NodeId();
                return false;
            });
        return ids;
    }

    CNodeData* m_target = nullptr;
    CNodeData* m_room = nullptr;
    CNodeData* m_floor = nullptr;
    std::unique_ptr<MainWindowUser> m_user;
    QList<SBox> m_boxes;
    int m_roomId = 0;
    int m_peopleId = 0;
};

class ReplacementRoad : public ReplacementFixture, public ::testing::WithParamInterface<ERoad>
{
};

// The roads that replace or move a room of an operating scheme.
class SchemeRoomRoad : public ReplacementRoad
{
};

std::string RoadName(const ::testing::TestParamInfo<ERoad>& info)
{
    static const char* const names[] = {"PasteOntoAStorey", "StoreyGroupApply",   "OverwriteRooms",
                                        "RoomMirror",       "PasteRoomOntoARoom", "CutAndPaste"};
    return names[static_cast<int>(info.param)];
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every road that writes rooms over others asks first: 否 changes nothing; 是 tells what went, once
// it went from the file, and what the floor beyond takes.
TEST_P(ReplacementRoad, NoChangesNothingAndYesTellsWhatWentAndWhatTheFloorBeyondTakes)
{
    if (GetParam() == ERoad::StoreyGroupApply)
        MakeStoreyGroup();
    const QStringList rows = Dump();
    const QByteArray bytes = FileBytes(m_projectPath);
    Take(GetParam(), QStringLiteral("否"));
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0].Text.toStdString(), Question(GetParam()).toStdString());
    EXPECT_EQ(m_boxes[0].Default, QStringLiteral("否"));
    EXPECT_EQ(Dump(), rows);
    EXPECT_EQ(FileBytes(m_projectPath), bytes) << "nothing written";
    EXPECT_EQ(Node(3, QStringLiteral("会议室1")), m_room) << "the room is still in the tree";

    m_boxes.clear();
    const QString floorPath = m_floor->GetFullPath(QStringLiteral("~"));
    Take(GetParam(), QStringLiteral("是"));
    ASSERT_EQ(m_boxes.size(), 2);
    EXPECT_EQ(m_boxes[0].Text.toStdString(), Question(GetParam()).toStdString());
    const bool roomStays = GetParam() == ERoad::RoomMirror || GetParam() == ERoad::PasteRoomOntoARoom;
    EXPECT_EQ(m_boxes[1].InFile, roomStays ? QStringLiteral("1/0") : QStringLiteral("0/0"))
        << "what went is told once it went from the file";
    if (roomStays) {
        // The room stays, and the floor with it; its people went.
        EXPECT_EQ(m_boxes[1].Text.toStdString(), "已删除房间“工程~大楼1~楼层2~会议室1”下的1个元素。");
        EXPECT_EQ(Node(3, QStringLiteral("会议室1")), m_room);
        return;
    }
    if (GetParam() == ERoad::OverwriteRooms) {
        EXPECT_EQ(m_boxes[1].Text.toStdString(),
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
        return;
    }
    // The copy that took 会议室1's place lies under the floor now.
    const bool group = GetParam() == ERoad::StoreyGroupApply;
    const QString successor = group ? QStringLiteral("会议室1") : QStringLiteral("房间1");
    EXPECT_EQ(m_boxes[1].Text.toStdString(),
              // A 楼层组's member keeps its rooms' names, systems and places: what it held was replaced.
              ((group ? Bare(QString()) + QStringLiteral("\n\n") : QString()) +
               QStringLiteral("%4楼层“工程~大楼1~楼层2”下的1个房间（会议室1）和1个元素。\n\n"
                              "下列内墙、楼板和地板以删除的房间为邻室：\n%1：邻室“会议室1”已删除，现以%2“%3”为邻室\n")
                   .arg(floorPath, group ? QStringLiteral("同名的") : QStringLiteral("替代它的"), successor,
                        group ? QStringLiteral("已替换") : QStringLiteral("已删除")) +
               Paired(GetParam(), QStringLiteral("已")))
                  .toStdString());
    const CNodeData* taken = m_target->FindNodeByCaption(3, successor);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(TDM_Project::Current().QueryString(
                  {QStringLiteral("select AdjacentRoomID || '|' || AdjacentRoomName from Floor where ID = ?"),
                   {m_floor->GetElementId()}}),
              QStringLiteral("%1|%2").arg(taken->GetElementId()).arg(successor));
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, ReplacementRoad,
                         ::testing::Values(ERoad::PasteOntoAStorey, ERoad::StoreyGroupApply,
                                           ERoad::OverwriteRooms, ERoad::RoomMirror, ERoad::PasteRoomOntoARoom),
                         RoadName);

// The scheme "门诊" lists 楼层2's 会议室1 and 房间1. A road that makes 楼层2's rooms again gives its
// new 房间1 the place of the old one; a copy of 楼层1 gives 会议室1's to 房间2's copy, the room
// left, while 覆盖现有房间 names 会议室1, which no room of its name replaces, in its question and
// notice; a road that keeps the room's node keeps its place, and 房间1 cut keeps its own where it
// lands (as 房间1[副本1] beside 楼层1's 房间1). "保存" keeps what the scheme holds.
TEST_P(SchemeRoomRoad, TheSchemeHoldsTheRoomInItsPlaceOrTheQuestionAndNoticeNameIt)
{
    if (GetParam() == ERoad::StoreyGroupApply)
        MakeStoreyGroup();
    CNodeData* kept = m_target->CreateChild(3, QString(), nullptr, 0);
    ASSERT_EQ(kept->Caption(), QStringLiteral("房间1"));
    m_window->ReloadTreeView();
    m_window->TreeWidget()->expandAll();
    auto scheme = std::make_unique<RunTimeSys>();
    scheme->Name = QStringLiteral("门诊");
    scheme->RoomIds = {m_room->NodeId(), kept->NodeId()};
    ASSERT_TRUE(CRunTimeMgr::Current().AddScheme(scheme->Name, scheme));
    const int keptId = kept->NodeId();
    const QList<int> before = {m_room->NodeId(), keptId};

    Take(GetParam(), QStringLiteral("是"));
    Trigger("Action_Save");

    const QString lost = QStringLiteral("从运行方案“门诊”中去掉房间：大楼1~楼层2~会议室1");
    QList<int> expected = before;
    bool named = false;
    switch (GetParam()) {
    case ERoad::PasteOntoAStorey:
    case ERoad::StoreyGroupApply:
        // 楼层组 keeps 会议室1's name.
        expected = RoomIds(m_target, {GetParam() == ERoad::StoreyGroupApply ? QStringLiteral("会议室1") : QStringLiteral("房间2"),
                                      QStringLiteral("房间1")});
        ASSERT_EQ(expected.size(), 2);
        EXPECT_FALSE(expected.contains(keptId)) << "rooms made again";
        break;
    case ERoad::OverwriteRooms:
        expected = RoomIds(m_target, {QStringLiteral("房间1")});
        ASSERT_EQ(expected.size(), 1);
        EXPECT_NE(expected.first(), keptId) << "a room made again";
        named = true;
        break;
    case ERoad::CutAndPaste:
        expected = QList<int>{m_room->NodeId()} + RoomIds(Node(2, QStringLiteral("楼层1")), {QStringLiteral("房间1[副本1]")});
        ASSERT_EQ(expected.size(), 2);
        break;
    default:
        break;
    }
    EXPECT_EQ(CRunTimeMgr::Current().SchemeAt(0)->RoomIds, expected);
    if (named) {
        ASSERT_EQ(m_boxes.size(), 2);
        EXPECT_TRUE(m_boxes[0].Text.endsWith(QStringLiteral("\n将") + lost)) << m_boxes[0].Text.toStdString();
        EXPECT_TRUE(m_boxes[1].Text.endsWith(QStringLiteral("\n\n已") + lost)) << m_boxes[1].Text.toStdString();
    }
    for (const SBox& box : std::as_const(m_boxes))
        EXPECT_EQ(box.Text.contains(QStringLiteral("运行方案“")), named) << box.Text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, SchemeRoomRoad,
                         ::testing::Values(ERoad::PasteOntoAStorey, ERoad::StoreyGroupApply,
                                           ERoad::OverwriteRooms, ERoad::RoomMirror, ERoad::PasteRoomOntoARoom,
                                           ERoad::CutAndPaste),
                         RoadName);

namespace {
// The roads that make rooms where 楼层2's rooms stood, or write over 会议室1 in place.
class MembershipRoad : public ReplacementRoad
{
protected:
    // The outdoor-air system of the room.
    static QString SystemOf(const CNodeData* room)
    {
        return TDM_Project::Current().QueryString(
            {QStringLiteral("select OutsideAirSystemName from Room where ID = ?"), {room->GetElementId()}});
    }
    // The rooms of the scheme, by caption.
    static QStringList SchemeRooms(int scheme)
    {
        QStringList captions;
        for (int id : CRunTimeMgr::Current().SchemeAt(scheme)->RoomIds)
            if (const CNodeData* room = CTreeView2DB::Current().Root().FindNodeById(id))
                captions << room->GetFullPath(QStringLiteral("~")).section(QLatin1Char('~'), 2);
        return captions;
    }
};
} // namespace

// A fresh-air system per storey (一层新风 on 楼层1's rooms, 二层新风 on 楼层2's 会议室1 and 房间1) and
// two schemes ("办公": 楼层1's rooms; "门诊": 楼层2's). A room made where 楼层2's 房间1 stood keeps
// its place's system and scheme, not its source's; a copy that takes no place (房间2's) is in its
// source's, which the question and the notice say; 会议室1, which nothing replaces, leaves its system
// and scheme, named. A room written over in place keeps its own.
TEST_P(MembershipRoad, ARoomMadeInAnothersPlaceKeepsThatPlacesSystemsAndSchemes)
{
    if (GetParam() == ERoad::StoreyGroupApply)
        MakeStoreyGroup();
    CNodeData* kept = m_target->CreateChild(3, QString(), nullptr, 0);
    ASSERT_EQ(kept->Caption(), QStringLiteral("房间1"));
    CNodeData* storey1 = Node(2, QStringLiteral("楼层1"));
    for (const auto& [name, rooms] : {std::pair{QStringLiteral("一层新风"), QList<CNodeData*>{storey1->Child(0), storey1->Child(1)}},
                                      std::pair{QStringLiteral("二层新风"), QList<CNodeData*>{m_room, kept}}}) {
        TDM_Project::Current().ExecSQL(
            {QStringLiteral("insert into OutsideAirSystem (OutsideAirSystemName) values (?)"), {name}});
        for (CNodeData* room : rooms) {
            CElementBase* element = room->LoadElement();
            element->SetAttribute(QStringLiteral("OutsideAirSystemName"), name);
            ASSERT_EQ(element->UpdateRecord(), 1);
        }
    }
    for (const auto& [name, rooms] : {std::pair{QStringLiteral("办公"), QList<int>{storey1->Child(0)->NodeId(), storey1->Child(1)->NodeId()}},
                                      std::pair{QStringLiteral("门诊"), QList<int>{m_room->NodeId(), kept->NodeId()}}}) {
        auto scheme = std::make_unique<RunTimeSys>();
        scheme->Name = name;
        scheme->RoomIds = rooms;
        ASSERT_TRUE(CRunTimeMgr::Current().AddScheme(scheme->Name, scheme));
    }
    m_window->ReloadTreeView();
    m_window->TreeWidget()->expandAll();

    Take(GetParam(), QStringLiteral("是"));

    ASSERT_EQ(m_boxes.size(), 2);
    const QString& question = m_boxes[0].Text;
    const QString& notice = m_boxes[1].Text;
    bool written = true;
    const QString left = QStringLiteral("从新风系统“二层新风”中去掉房间：大楼1~楼层2~会议室1");
    const QString joined = QStringLiteral("向新风系统“一层新风”加入房间：大楼1~楼层2~房间2");
    switch (GetParam()) {
    case ERoad::PasteOntoAStorey:
    case ERoad::StoreyGroupApply: {
        // Every room of 楼层2 gives its place to a copy: 房间1 by name, 会议室1 by its position among
        // the rooms left (to 房间2's copy, which 楼层组 names 会议室1); no system or scheme changes.
        const bool group = GetParam() == ERoad::StoreyGroupApply;
        const QString other = group ? QStringLiteral("会议室1") : QStringLiteral("房间2");
        CNodeData* room1 = m_target->FindNodeByCaption(3, QStringLiteral("房间1"));
        CNodeData* room2 = m_target->FindNodeByCaption(3, other);
        ASSERT_TRUE(room1 && room2);
        EXPECT_EQ(SystemOf(room1), QStringLiteral("二层新风"));
        EXPECT_EQ(SystemOf(room2), QStringLiteral("二层新风"));
        EXPECT_EQ(SchemeRooms(0), (QStringList{QStringLiteral("楼层1~房间1"), QStringLiteral("楼层1~房间2")}));
        EXPECT_EQ(SchemeRooms(1), (QStringList{QStringLiteral("楼层2~") + other, QStringLiteral("楼层2~房间1")}));
        EXPECT_TRUE(question.contains(QStringLiteral("\n会议室1 ← 楼层1~房间2"))) << question.toStdString();
        for (const QString& said : {question, notice})
            EXPECT_FALSE(said.contains(QStringLiteral("新风系统“")) || said.contains(QStringLiteral("运行方案“")))
                << said.toStdString();
        break;
    }
    case ERoad::OverwriteRooms: {
        CNodeData* room1 = m_target->FindNodeByCaption(3, QStringLiteral("房间1"));
        CNodeData* room2 = m_target->FindNodeByCaption(3, QStringLiteral("房间2"));
        ASSERT_TRUE(room1 && room2);
        EXPECT_EQ(SystemOf(room1), QStringLiteral("二层新风"));
        EXPECT_EQ(SystemOf(room2), QString());
        EXPECT_EQ(SchemeRooms(1), QStringList{QStringLiteral("楼层2~房间1")});
        EXPECT_TRUE(question.contains(QStringLiteral("\n将") + left)) << question.toStdString();
        EXPECT_TRUE(notice.contains(QStringLiteral("已") + left)) << notice.toStdString();
        EXPECT_FALSE(question.contains(QStringLiteral("加入"))) << question.toStdString();
        break;
    }
    default:
        // Written over in place, 会议室1 stays in its own system and scheme, and no system changes.
        written = false;
        EXPECT_EQ(SystemOf(m_room), QStringLiteral("二层新风"));
        EXPECT_EQ(SchemeRooms(0), (QStringList{QStringLiteral("楼层1~房间1"), QStringLiteral("楼层1~房间2")}));
        EXPECT_EQ(SchemeRooms(1), (QStringList{QStringLiteral("楼层2~会议室1"), QStringLiteral("楼层2~房间1")}));
        EXPECT_FALSE(question.contains(QStringLiteral("新风系统"))) << question.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("新风系统"))) << notice.toStdString();
        break;
    }
    // The schemes changed are in the project's scheme file at once, as the rooms are in its database.
    if (written) {
        QString run = m_projectPath;
        run.replace(QStringLiteral(".VLZ"), QStringLiteral(".run"));
        EXPECT_EQ(FileBytes(run), CRunTimeMgr::Current().SchemeFileBytes());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, MembershipRoad,
                         ::testing::Values(ERoad::PasteOntoAStorey, ERoad::StoreyGroupApply,
                                           ERoad::OverwriteRooms, ERoad::RoomMirror, ERoad::PasteRoomOntoARoom),
                         RoadName);

namespace {
enum class EEmpty
{
    Element,
    Room,
    Storey,
};

// A paste onto a node that holds nothing still writes over its values.
class PasteOntoEmptyNode : public ReplacementFixture, public ::testing::WithParamInterface<EEmpty>
{
protected:
    // 楼层1's 房间1 or its 人员1, and 会议室1's 人员1, a new empty 房间1 of 楼层2 or a new empty storey.
    void SetUp() override
    {
        ReplacementFixture::SetUp();
        CNodeData* room = Node(3, QStringLiteral("房间1"));
        switch (GetParam()) {
        case EEmpty::Element: {
            m_source = room->Child(0);
            m_emptyTarget = m_room->Child(0);
            // The people of the source work harder: the paste carries it over.
            CElementBase* people = m_source->LoadElement();
            people->SetAttribute(QStringLiteral("LaborType"), QStringLiteral("2"));
            ASSERT_EQ(people->UpdateRecord(), 1);
            break;
        }
        case EEmpty::Room:
            m_source = room;
            m_emptyTarget = m_target->CreateChild(3, QString(), nullptr, 0);
            break;
        case EEmpty::Storey:
            m_source = Node(2, QStringLiteral("楼层1"));
            m_emptyTarget = Node(1, QStringLiteral("大楼1"))->CreateChild(2, QString(), nullptr, 0);
            break;
        }
        ASSERT_NE(m_emptyTarget, nullptr);
        ASSERT_EQ(m_emptyTarget->ChildCount(), 0);
        m_window->ReloadTreeView();
        m_window->TreeWidget()->expandAll();
    }

    void Paste(const QString& answer)
    {
        CModalSteps boxes;
        Answer(boxes, answer);
        CopyAndPaste(m_source->TreeItem(), m_emptyTarget->TreeItem());
        EXPECT_EQ(boxes.Pending(), 0);
    }

    CNodeData* m_source = nullptr;
    CNodeData* m_emptyTarget = nullptr;
};

std::string EmptyName(const ::testing::TestParamInfo<EEmpty>& info)
{
    static const char* const names[] = {"Element", "Room", "Storey"};
    return names[static_cast<int>(info.param)];
}
} // namespace

TEST_P(PasteOntoEmptyNode, AsksNamingTheNodeWrittenOverAndNoKeepsTheFile)
{
    const QString kind = GetParam() == EEmpty::Element ? QStringLiteral("人员")
                         : GetParam() == EEmpty::Room  ? QStringLiteral("房间")
                                                       : QStringLiteral("楼层");
    const QString question = QStringLiteral("是否以%1“%2”替换%1“%3”?\n%1“%3”的数据将被改写（改写后无法恢复）。")
                                 .arg(kind, m_source->NodePath(), m_emptyTarget->NodePath());
    const QStringList rows = Dump();
    const QByteArray bytes = FileBytes(m_projectPath);
    Paste(QStringLiteral("否"));
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0].Text.toStdString(), question.toStdString());
    EXPECT_EQ(m_boxes[0].Default, QStringLiteral("否"));
    EXPECT_EQ(Dump(), rows);
    EXPECT_EQ(FileBytes(m_projectPath), bytes);

    m_boxes.clear();
    Paste(QStringLiteral("是"));
    ASSERT_EQ(m_boxes.size(), 1) << "asked, and nothing went to be told of";
    EXPECT_NE(Dump(), rows);
    EXPECT_EQ(m_emptyTarget->ChildCount(), m_source->ChildCount());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PasteOntoEmptyNode,
                         ::testing::Values(EEmpty::Element, EEmpty::Room, EEmpty::Storey), EmptyName);

// The disk full once 是 is given: the paste says that nothing was pasted, and nothing was.
TEST_F(ReplacementFixture, APasteTheDiskRefusesSaysNothingWasPastedAndLeavesTheProject)
{
    const QStringList rows = Dump();
    {
        CModalSteps boxes;
        Answer(boxes, QStringLiteral("是"));
        std::unique_ptr<::CFileSizeLimit> full;
        boxes.On<QMessageBox>([&](QMessageBox& box) {
            full.reset();
            fprintf(stderr, "BOX %s\n  rooms %s people %s intx %d\n", qPrintable(box.text().left(30)),
                    qPrintable(OnDisk(m_projectPath, "select group_concat(ID || ':' || Name) from Room")),
                    qPrintable(OnDisk(m_projectPath, "select group_concat(ID) from People")),
                    InTransaction(TDM_Project::Current().ProjectCon.Name()));
            m_boxes << SBox{box.text(), QString()};
            QTest::mouseClick(box.buttons().value(0), Qt::LeftButton);
        });
        m_user->ClickItem(Item(2, QStringLiteral("楼层1")));
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Copy")));
        m_user->ClickItem(m_target->TreeItem());
        full = std::make_unique<::CFileSizeLimit>();
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Paste")));
        full.reset();
        EXPECT_EQ(boxes.Pending(), 0);
    }
    ASSERT_EQ(m_boxes.size(), 2);
    // The cause as the disk gave it (a file size limit is a write error, a full disk "磁盘空间不足").
    EXPECT_TRUE(m_boxes[1].Text.endsWith(QStringLiteral("，未粘贴，工程未作任何修改。"))) << m_boxes[1].Text.toStdString();
    EXPECT_TRUE(m_boxes[1].Text.contains(QStringLiteral("磁盘"))) << m_boxes[1].Text.toStdString();
    EXPECT_EQ(Dump(), rows);
    EXPECT_EQ(Node(3, QStringLiteral("会议室1")), m_room);
    EXPECT_EQ(WidgetChildren(m_target->TreeItem()), QStringList{QStringLiteral("会议室1")});
}
