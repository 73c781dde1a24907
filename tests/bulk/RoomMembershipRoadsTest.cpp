// What a room belongs to beside the tree, its operating schemes and its air systems, on the roads
// that copy rooms: a copy joins every scheme its source is in and the road says so; a cut room keeps
// its own; a room written over in place keeps its own. And 楼层组: a member's room whose place a copy
// of a base room takes keeps its name, schemes and systems in that copy, and the question names what
// a member holds that its base does not before it goes.
#include "tests/bulk/BulkFixture.h"
#include "tests/bulk/BulkTreeTicks.h"

#include "bulk/TBatchCopy.h"
#include "calc/CRunTimeMgr.h"
#include "climate/CStoreyGroups.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CNodeDeletion.h"
#include "pages/TMirrorForm.h"

#include <ostream>
#include <string>

namespace {

// A new node of the type under the parent, of that name.
CNodeData* Named(CNodeData* parent, int type, const QString& name)
{
    CNodeData* node = parent->CreateChild(type, QString(), nullptr, 0);
    EXPECT_TRUE(node && node->RenameNode(name)) << name.toStdString();
    return node;
}

enum class ECopyRoad { PasteRoom, CutRoom, BatchCopy, StoreyCopy, BuildingCopy, GroupOntoEmpty, PasteStoreyOnto, CutStoreyOnto, CutRoomOnto, MirrorOnto };

struct SCopyCase
{
    const char* what;
    ECopyRoad road;
    // The room that is 客房's copy afterwards, below the project.
    const char* copy;
    // It is in the scheme beside 客房 (a copy), in its place (a cut) or not at all (written over).
    enum { Joins, TakesItsPlace, Keeps } scheme;
};

void PrintTo(const SCopyCase& c, std::ostream* out)
{
    *out << c.what;
}

// 大楼1: 一层 {大堂}, 二层 {客房 (人员), 走廊}, 三层 with nothing. 客房 is in the scheme "客房" and the
// fresh-air system 二层新风, 大堂 in the scheme "公区" and 一层新风.
class CopyRoadSchemes : public BulkFixture, public ::testing::WithParamInterface<SCopyCase>
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        EXPECT_TRUE(m_storey->RenameNode(QStringLiteral("一层")));
        m_s2 = Named(m_building, 2, QStringLiteral("二层"));
        m_s3 = Named(m_building, 2, QStringLiteral("三层"));
        m_lobby = Room(m_storey, QStringLiteral("大堂"), QStringLiteral("一层新风"));
        m_guest = Room(m_s2, QStringLiteral("客房"), QStringLiteral("二层新风"));
        Make(m_guest, 4);
        CElementBase* guest = m_guest->LoadElement();
        guest->SetAttribute(QStringLiteral("PrimaryAirSystemName"), QStringLiteral("二层回风"));
        EXPECT_EQ(guest->UpdateRecord(), 1);
        Room(m_s2, QStringLiteral("走廊"), QString());
        CStoreyGroups groups;
        EXPECT_TRUE(groups.NewName(QStringLiteral("客房层")));
        groups.Assign(QStringLiteral("客房层"), {m_s2->GetElementId()});
        for (const auto& [name, room] : {std::pair{QStringLiteral("客房"), m_guest}, std::pair{QStringLiteral("公区"), m_lobby}}) {
            auto scheme = std::make_unique<RunTimeSys>();
            scheme->Name = name;
            scheme->RoomIds = {room->NodeId()};
            ASSERT_TRUE(m_schemes.AddScheme(scheme->Name, scheme));
        }
        Show();
        Dialogs().Messages.clear();
    }

    CNodeData* Room(CNodeData* storey, const QString& name, const QString& system)
    {
        CNodeData* room = Named(storey, 3, name);
        CElementBase* element = room->LoadElement();
        element->SetAttribute(QStringLiteral("OutsideAirSystemName"), system);
        EXPECT_EQ(element->UpdateRecord(), 1);
        return room;
    }
    void Select(CNodeData* node) { m_host.View.Select(node->TreeItem()); }
    void Paste(CNodeData* source, CNodeData* target, int kind, bool cut = false)
    {
        Select(source);
        cut ? m_clipboard.Cut() : m_clipboard.Copy();
        Select(target);
        m_clipboard.Paste(kind);
    }
    void Run(ECopyRoad road)
    {
        switch (road) {
        case ECopyRoad::PasteRoom:
        case ECopyRoad::CutRoom:
            Paste(m_guest, m_storey, 2, road == ECopyRoad::CutRoom);
            break;
        case ECopyRoad::BatchCopy: {
            TBatchCopy form;
            form.FormShow();
            Tick(*form.CheckTreeView2, m_guest);
            Tick(*form.CheckTreeView5, m_storey);
            form.Button4Click(0);
            break;
        }
        case ECopyRoad::StoreyCopy:
            Paste(m_s2, m_building, 2);
            break;
        case ECopyRoad::BuildingCopy:
            Paste(m_building, &Root(), 2);
            break;
        case ECopyRoad::GroupOntoEmpty: {
            CStoreyGroups groups;
            const QString group = QStringLiteral("标准层");
            EXPECT_TRUE(groups.NewName(group));
            groups.Assign(group, {m_s2->GetElementId(), m_s3->GetElementId()});
            EXPECT_TRUE(groups.SetBaseStorey(group, m_s2->GetElementId()));
            EXPECT_TRUE(groups.Apply());
            break;
        }
        case ECopyRoad::PasteStoreyOnto:
        case ECopyRoad::CutStoreyOnto:
            Paste(m_s2, m_storey, 1, road == ECopyRoad::CutStoreyOnto);
            break;
        case ECopyRoad::CutRoomOnto:
            Paste(m_guest, m_lobby, 1, true);
            break;
        case ECopyRoad::MirrorOnto: {
            TMirrorForm form;
            form.SetTarget(m_lobby);
            form.FormShow();
            ItemOf(*form.MirrorTreeView, m_guest)->setSelected(true);
            form.MirrorOKClick();
            break;
        }
        }
    }
    // Everything the road told, notices and questions.
    QString Told()
    {
        QStringList told = Dialogs().Messages;
        for (const auto& box : Dialogs().MessageBoxes)
            told << box.message;
        return told.join(QStringLiteral("\n----\n"));
    }
    CNodeData* Find(const QString& path)
    {
        CNodeData* found = nullptr;
        Root().Traverse([&](CNodeData* node) {
            if (node->Type() == 3 && node->GetFullPath(QStringLiteral("~")).section(QLatin1Char('~'), 1) == path)
                found = node;
            return found != nullptr;
        });
        return found;
    }
    QString SystemOf(const CNodeData* room)
    {
        return m_project.QueryString(
            {QStringLiteral("select OutsideAirSystemName from Room where ID = ?"), {room->GetElementId()}});
    }

    CRunTimeMgr m_schemes;
    CNodeData* m_s2 = nullptr;
    CNodeData* m_s3 = nullptr;
    CNodeData* m_lobby = nullptr;
    CNodeData* m_guest = nullptr;
};

TEST_P(CopyRoadSchemes, ACopyJoinsItsSourcesSchemesAndTheRoadSaysSo)
{
    const SCopyCase& c = GetParam();
    const int guest = m_guest->NodeId();
    const int lobby = m_lobby->NodeId();
    Run(c.road);
    CNodeData* copy = Find(QString::fromUtf8(c.copy));
    ASSERT_NE(copy, nullptr) << Told().toStdString();
    const QString told = Told();
    const QString joined = QStringLiteral("已向运行方案“客房”加入复制的房间：") + QString::fromUtf8(c.copy);
    switch (c.scheme) {
    case SCopyCase::Joins:
        EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, (QList<int>{guest, copy->NodeId()}));
        EXPECT_TRUE(told.contains(joined)) << told.toStdString();
        EXPECT_EQ(SystemOf(copy), QStringLiteral("二层新风"));
        // Named as the schemes are: its source's air systems, and its storey's group.
        for (const char* system : {"回风系统“二层回风”", "新风系统“二层新风”"})
            EXPECT_TRUE(told.contains(QStringLiteral("已向%1加入房间：%2").arg(QString::fromUtf8(system), QString::fromUtf8(c.copy))))
                << told.toStdString();
        if (c.road == ECopyRoad::StoreyCopy || c.road == ECopyRoad::BuildingCopy)
            EXPECT_TRUE(told.contains(QStringLiteral("已向楼层组“客房层”加入复制的楼层：") +
                                      QString::fromUtf8(c.copy).section(QLatin1Char('~'), 0, 1)))
                << told.toStdString();
        break;
    case SCopyCase::TakesItsPlace:
        EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, QList<int>{copy->NodeId()});
        // A cut room brings its air systems as it brings its schemes, and the question says so.
        EXPECT_EQ(SystemOf(copy), QStringLiteral("二层新风"));
        if (c.road == ECopyRoad::CutRoomOnto)
            for (const QString& line : {QStringLiteral("将从新风系统“一层新风”中去掉房间：大楼1~一层~大堂"),
                                        QStringLiteral("将向回风系统“二层回风”加入房间：大楼1~一层~大堂"),
                                        QStringLiteral("将向新风系统“二层新风”加入房间：大楼1~一层~大堂")})
                EXPECT_TRUE(Dialogs().MessageBoxes.value(0).message.contains(line)) << Told().toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("加入复制的房间"))) << told.toStdString();
        if (m_schemes.SchemeAt(1)->RoomIds.isEmpty()) {
            ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
            for (const QString& said : {Dialogs().MessageBoxes.first().message, told})
                EXPECT_TRUE(said.contains(QStringLiteral("从运行方案“公区”中去掉房间：大楼1~一层~大堂")))
                    << said.toStdString();
        }
        break;
    case SCopyCase::Keeps:
        EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, QList<int>{guest});
        EXPECT_EQ(m_schemes.SchemeAt(1)->RoomIds, QList<int>{lobby});
        EXPECT_EQ(SystemOf(copy), QStringLiteral("一层新风"));
        EXPECT_FALSE(told.contains(QStringLiteral("加入复制的房间"))) << told.toStdString();
        break;
    }
}

const SCopyCase kCopyCases[] = {
    {"paste_room", ECopyRoad::PasteRoom, "大楼1~一层~客房", SCopyCase::Joins},
    {"cut_room", ECopyRoad::CutRoom, "大楼1~一层~客房", SCopyCase::TakesItsPlace},
    {"batch_copy", ECopyRoad::BatchCopy, "大楼1~一层~客房", SCopyCase::Joins},
    {"storey_copy", ECopyRoad::StoreyCopy, "大楼1~二层[副本1]~客房", SCopyCase::Joins},
    {"building_copy", ECopyRoad::BuildingCopy, "大楼1[副本1]~二层~客房", SCopyCase::Joins},
    {"group_onto_an_empty_member", ECopyRoad::GroupOntoEmpty, "大楼1~三层~客房", SCopyCase::Joins},
    // 大堂 stands neither under 客房 nor in line with it: it goes, and 客房's copy is new.
    {"paste_storey_onto_a_storey", ECopyRoad::PasteStoreyOnto, "大楼1~一层~客房", SCopyCase::Joins},
    {"cut_storey_onto_a_storey", ECopyRoad::CutStoreyOnto, "大楼1~一层~客房", SCopyCase::TakesItsPlace},
    // 大堂 written over by the cut 客房 is in 客房's schemes and leaves 公区: the question says so.
    {"cut_room_onto_a_room", ECopyRoad::CutRoomOnto, "大楼1~一层~大堂", SCopyCase::TakesItsPlace},
    {"mirror_onto_a_room", ECopyRoad::MirrorOnto, "大楼1~一层~大堂", SCopyCase::Keeps},
};

INSTANTIATE_TEST_SUITE_P(Roads, CopyRoadSchemes, ::testing::ValuesIn(kCopyCases),
                         [](const ::testing::TestParamInfo<SCopyCase>& info) { return std::string(info.param.what); });

// Deleting a storey names the group and the air systems its rooms leave, not only the schemes.
TEST_F(BulkFixture, TheDeleteQuestionNamesTheGroupAndSystemsLeft)
{
    CNodeData* room = Make(m_storey, 3);
    CElementBase* element = room->LoadElement();
    element->SetAttribute(QStringLiteral("OutsideAirSystemName"), QStringLiteral("一层新风"));
    EXPECT_EQ(element->UpdateRecord(), 1);
    CStoreyGroups groups;
    EXPECT_TRUE(groups.NewName(QStringLiteral("标准层")));
    groups.Assign(QStringLiteral("标准层"), {m_storey->GetElementId()});
    EXPECT_EQ(CNodeDeletion({m_storey}).Question().toStdString(),
              QStringLiteral("是否删除楼层“%1”及其下的1个节点?（删除后无法恢复）\n"
                             "将从新风系统“一层新风”中去掉房间：大楼1~楼层1~房间1\n将从楼层组“标准层”中去掉楼层：大楼1~楼层1")
                  .arg(m_storey->NodePath())
                  .toStdString());
}

// A storey written over by a paste stays in its own storey group, as it keeps its name: 一层 pasted
// onto 标准层's base storey 二层 left the group without a base, and 二层 pasted onto 三层 took 三层
// into a group its owner had not put it in.
TEST_F(BulkFixture, AStoreyPastedOntoKeepsItsOwnGroup)
{
    CNodeData* storeys[3] = {m_storey, Make(m_building, 2), Make(m_building, 2)};
    CStoreyGroups groups;
    EXPECT_TRUE(groups.NewName(QStringLiteral("标准层")));
    groups.Assign(QStringLiteral("标准层"), {storeys[1]->GetElementId()});
    EXPECT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), storeys[1]->GetElementId()));
    Show();
    for (const auto& [source, target] : {std::pair{storeys[0], storeys[1]}, std::pair{storeys[1], storeys[2]}}) {
        m_host.View.Select(source->TreeItem());
        m_clipboard.Copy();
        m_host.View.Select(target->TreeItem());
        m_clipboard.Paste(1);
    }
    EXPECT_EQ(ProjectColumn(QStringLiteral("select coalesce(StoreyGroupName, '') from Storey order by ID")),
              (QStringList{QString(), QStringLiteral("标准层"), QString()}));
    EXPECT_TRUE(groups.GroupsWithoutBase().isEmpty());
}

// So does a storey whose place a copy takes as a building is pasted onto a building: 大楼2's 楼层1
// stays in 乙组, which would be left without members, and does not join 甲组.
TEST_F(BulkFixture, ABuildingPastedOntoABuildingKeepsItsStoreysGroups)
{
    CNodeData* other = Make(&Root(), 1);
    CNodeData* theirs = Make(other, 2);
    ASSERT_TRUE(theirs->RenameNode(m_storey->Caption()));
    CStoreyGroups groups;
    for (const auto& [group, storey] :
         {std::pair{QStringLiteral("甲组"), m_storey}, std::pair{QStringLiteral("乙组"), theirs}}) {
        EXPECT_TRUE(groups.NewName(group));
        groups.Assign(group, {storey->GetElementId()});
        EXPECT_TRUE(groups.SetBaseStorey(group, storey->GetElementId()));
    }
    Show();
    m_host.View.Select(m_building->TreeItem());
    m_clipboard.Copy();
    m_host.View.Select(other->TreeItem());
    m_clipboard.Paste(1);
    ASSERT_EQ(Captions(other), QStringList{m_storey->Caption()});
    EXPECT_EQ(ProjectColumn(QStringLiteral("select coalesce(StoreyGroupName, '') from Storey order by ID")),
              (QStringList{QStringLiteral("甲组"), QStringLiteral("乙组")}));
    EXPECT_EQ(groups.Members(QStringLiteral("乙组")).size(), 1);
}

struct SGroupCase
{
    const char* what;
    bool stacked; // floors and slabs tie each room to the one below; without, the rooms line up
    int applies;
};

void PrintTo(const SGroupCase& c, std::ostream* out)
{
    *out << c.what;
}

// A hotel: 一层 {大堂, 楼梯}, 二层 {客房201, 客房202}, 三层 {客房301, 客房302}, 四层 {客房401, 客房402},
// each room of 四层 under a roof of its own; every 客房 in the scheme "客房" and in its storey's
// fresh-air system (二层新风 …). 标准层 ties 三层 and 四层 to 二层.
class StoreyGroupMembers : public BulkFixture, public ::testing::WithParamInterface<SGroupCase>
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        const char* storeys[] = {"一层", "二层", "三层", "四层"};
        QList<int> guests;
        for (int s = 0; s < 4; ++s) {
            m_storeys[s] = s == 0 ? m_storey : Make(m_building, 2);
            EXPECT_TRUE(m_storeys[s]->RenameNode(QString::fromUtf8(storeys[s])));
            for (int r = 0; r < 2; ++r) {
                const QString name = s == 0 ? QString::fromUtf8(r == 0 ? "大堂" : "楼梯")
                                            : QStringLiteral("客房%1%2").arg(s + 1).arg(r + 1, 2, 10, QLatin1Char('0'));
                CNodeData* room = Named(m_storeys[s], 3, name);
                if (s > 0) {
                    guests << room->NodeId();
                    CElementBase* element = room->LoadElement();
                    element->SetAttribute(QStringLiteral("OutsideAirSystemName"), System(s));
                    EXPECT_EQ(element->UpdateRecord(), 1);
                }
                if (s == 3)
                    Make(room, 17);
                if (s > 0 && GetParam().stacked) {
                    Link(Make(m_storeys[s - 1]->Child(r), 16), room);
                    Link(Make(room, 21), m_storeys[s - 1]->Child(r));
                }
            }
        }
        auto scheme = std::make_unique<RunTimeSys>();
        scheme->Name = QStringLiteral("客房");
        scheme->RoomIds = guests;
        ASSERT_TRUE(m_schemes.AddScheme(scheme->Name, scheme));
        CStoreyGroups groups;
        EXPECT_TRUE(groups.NewName(QStringLiteral("标准层")));
        groups.Assign(QStringLiteral("标准层"), {m_storeys[1]->GetElementId(), m_storeys[2]->GetElementId(),
                                                 m_storeys[3]->GetElementId()});
        EXPECT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), m_storeys[1]->GetElementId()));
        Show();
        Dialogs().Messages.clear();
    }

    static QString System(int storey) { return QStringLiteral("%1新风").arg(QString::fromUtf8(storey == 1 ? "二层" : storey == 2 ? "三层" : "四层")); }
    QString SystemOf(const CNodeData* room)
    {
        return m_project.QueryString(
            {QStringLiteral("select OutsideAirSystemName from Room where ID = ?"), {room->GetElementId()}});
    }

    CRunTimeMgr m_schemes;
    CNodeData* m_storeys[4] = {};
};

TEST_P(StoreyGroupMembers, EachMemberKeepsItsRoomsNamesSchemesAndSystemsAndTheQuestionNamesItsRoofs)
{
    const SGroupCase& c = GetParam();
    for (int i = 0; i < c.applies; ++i)
        EXPECT_TRUE(CStoreyGroups().Apply());
    ASSERT_GE(Dialogs().MessageBoxes.size(), 2);
    const QString& question = Dialogs().MessageBoxes.first().message;
    const QString roofs = QStringLiteral("其中楼层“%1”有而楼层“%2”没有的：屋顶2个（客房401、客房402）")
                              .arg(m_storeys[3]->NodePath(), m_storeys[1]->NodePath());
    EXPECT_TRUE(question.contains(roofs)) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("三层”有而"))) << question.toStdString();
    // What stays is said with what goes; rooms paired by their order alone are named as assumed.
    for (int s = 2; s < 4; ++s) {
        const QString guest = QStringLiteral("客房%1").arg(s + 1);
        EXPECT_TRUE(question.contains(QStringLiteral("其中楼层“%1”的2个房间（%2）由楼层“%3”中对应房间的副本取代："
                                                     "保留其名称、新风/回风系统和运行方案中的位置")
                                          .arg(m_storeys[s]->NodePath(), guest + QStringLiteral("01、") + guest + QStringLiteral("02"),
                                               m_storeys[1]->NodePath())))
            << question.toStdString();
        for (const char* r : {"01", "02"})
            EXPECT_EQ(question.contains(guest + QString::fromUtf8(r) + QStringLiteral(" ← 二层~客房2") + QString::fromUtf8(r)),
                      !c.stacked)
                << question.toStdString();
    }
    EXPECT_TRUE(Dialogs().MessageBoxes[1].message.contains(roofs)) << Dialogs().MessageBoxes[1].message.toStdString();
    if (c.applies > 1) {
        EXPECT_FALSE(Dialogs().MessageBoxes.last().message.contains(QStringLiteral("屋顶")))
            << "the roofs went at the first";
    }
    QList<int> guests;
    for (int s = 1; s < 4; ++s) {
        ASSERT_EQ(m_storeys[s]->ChildCount(), 2);
        for (int r = 0; r < 2; ++r) {
            CNodeData* room = m_storeys[s]->Child(r);
            EXPECT_EQ(room->Caption(), QStringLiteral("客房%1%2").arg(s + 1).arg(r + 1, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(SystemOf(room), System(s)) << room->Caption().toStdString();
            EXPECT_EQ(room->FindNodeByCaption(17, QString()), nullptr) << room->Caption().toStdString();
            guests << room->NodeId();
        }
    }
    EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, guests);
    for (const auto& box : Dialogs().MessageBoxes)
        EXPECT_FALSE(box.message.contains(QStringLiteral("系统“"))) << box.message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hotel, StoreyGroupMembers,
                         ::testing::Values(SGroupCase{"stacked", true, 1}, SGroupCase{"stacked_applied_twice", true, 2},
                                           SGroupCase{"in_line", false, 1}, SGroupCase{"in_line_applied_twice", false, 2}),
                         [](const ::testing::TestParamInfo<SGroupCase>& info) { return std::string(info.param.what); });

enum class EOrder { AsTheBase, Reordered, MadeAgain };

struct SPairCase
{
    const char* what;
    bool group;   // 楼层组 应用, else 二层 pasted onto 三层
    bool renamed; // 三层's rooms numbered per storey, else named as 二层's
    bool slabs;   // floors and slabs tie each room of 三层 to its room of 二层
    bool plans;   // the rooms sized (9 × 6, 6 × 5, 45 m²), else never sized
    EOrder order; // 三层's 办公 moved last, or 二层's made again (last in the tree)
};

void PrintTo(const SPairCase& c, std::ostream* out)
{
    *out << c.what;
}

// 二层 {办公, 设计, 会议} and 三层 of as many rooms, each room of 三层 in a fresh-air system of its
// own and 三层's 办公 alone in the scheme "夜间".
class PairedStoreys : public BulkFixture, public ::testing::WithParamInterface<SPairCase>
{
protected:
    struct SRole
    {
        const char* name;
        double length, width, area; // area entered where length is 0
        const char* system;
    };
    static constexpr SRole kRoles[] = {{"办公室", 9, 6, 0, "三层大间新风"},
                                       {"设计室", 6, 5, 0, "三层新风"},
                                       {"会议室", 0, 0, 45, "三层会议新风"}};

    void SetUp() override
    {
        BulkFixture::SetUp();
        const SPairCase& c = GetParam();
        EXPECT_TRUE(m_storey->RenameNode(QStringLiteral("一层")));
        m_base = Named(m_building, 2, QStringLiteral("二层"));
        m_member = Named(m_building, 2, QStringLiteral("三层"));
        CNodeData* base[3] = {};
        for (int r = 0; r < 3; ++r) {
            base[r] = Room(m_base, r, Name(r, 2));
            m_own[r] = Room(m_member, r, Name(r, 3), kRoles[r].system);
            if (c.slabs) {
                Link(Make(base[r], 16), m_own[r]);
                Link(Make(m_own[r], 21), base[r]);
            }
        }
        if (c.order == EOrder::Reordered)
            EXPECT_TRUE(m_own[0]->MoveBy(2));
        if (c.order == EOrder::MadeAgain) {
            EXPECT_TRUE(base[0]->DeleteNodeRows(true));
            base[0] = Room(m_base, 0, Name(0, 2));
        }
        auto scheme = std::make_unique<RunTimeSys>();
        scheme->Name = QStringLiteral("夜间");
        scheme->RoomIds = {m_own[0]->NodeId()};
        ASSERT_TRUE(m_schemes.AddScheme(scheme->Name, scheme));
        if (c.group) {
            CStoreyGroups groups;
            EXPECT_TRUE(groups.NewName(QStringLiteral("标准层")));
            groups.Assign(QStringLiteral("标准层"), {m_base->GetElementId(), m_member->GetElementId()});
            EXPECT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), m_base->GetElementId()));
        }
        Show();
    }
    QString Name(int role, int storey) const
    {
        const QString name = QString::fromUtf8(kRoles[role].name);
        return GetParam().renamed ? name + QString::number(storey * 100 + role + 1) : name;
    }
    CNodeData* Room(CNodeData* storey, int r, const QString& name, const char* system = "")
    {
        CNodeData* room = Named(storey, 3, name);
        const SRole& role = kRoles[r];
        CElementBase* element = room->LoadElement();
        element->SetAttribute(QStringLiteral("OutsideAirSystemName"), QString::fromUtf8(system));
        if (GetParam().plans) {
            element->SetAttribute(QStringLiteral("IsLWInputArea"), role.length > 0 ? QStringLiteral("0") : QStringLiteral("1"));
            element->SetAttribute(QStringLiteral("Length"), QString::number(role.length));
            element->SetAttribute(QStringLiteral("Width"), QString::number(role.width));
            element->SetAttribute(QStringLiteral("Area"), QString::number(role.area));
        }
        EXPECT_EQ(element->UpdateRecord(), 1);
        return room;
    }
    // The member's room, caption and floor area, of the fresh-air system.
    QStringList OfSystem(const char* system)
    {
        return Column(QStringLiteral("select ID || '|' || Name || '|' || (case IsLWInputArea when 1 then Area else Length * Width end) "
                                     "from Room where parent_id = %1 and OutsideAirSystemName = '%2'")
                          .arg(m_member->GetElementId())
                          .arg(QString::fromUtf8(system)));
    }

    CRunTimeMgr m_schemes;
    CNodeData* m_base = nullptr;
    CNodeData* m_member = nullptr;
    CNodeData* m_own[3] = {};
};

// Each room of 三层 keeps its place, name (楼层组), systems and scheme places in the copy of the room
// of 二层 the user sees as its own: by name, by the slabs, by the plan; paired by order only where
// nothing tells, and then the question names each pair it assumes.
TEST_P(PairedStoreys, EachRoomIsTakenByItsOwnPairOrTheQuestionNamesThePairAssumed)
{
    const SPairCase& c = GetParam();
    QStringList assumed;
    const bool guessed = !c.plans && !c.slabs && c.renamed;
    for (int i = 0; guessed && i < 3; ++i)
        assumed << QStringLiteral("%1 ← 二层~%2").arg(m_member->Child(i)->Caption(), m_base->Child(i)->Caption());
    if (c.group) {
        EXPECT_TRUE(CStoreyGroups().Apply());
    } else {
        m_host.View.Select(m_base->TreeItem());
        m_clipboard.Copy();
        m_host.View.Select(m_member->TreeItem());
        m_clipboard.Paste(1);
    }
    ASSERT_EQ(m_member->ChildCount(), 3);
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    const QString& question = Dialogs().MessageBoxes.first().message;
    EXPECT_EQ(question.contains(QStringLiteral("←")), guessed) << question.toStdString();
    for (const QString& pair : std::as_const(assumed))
        EXPECT_TRUE(question.contains(pair)) << question.toStdString();
    if (guessed)
        return;
    // 办公室201 made again lies over nothing and has no plan: 办公室301 goes, and its copy comes as a
    // new room, both named.
    const bool unmatched = c.renamed && c.slabs && !c.plans && c.order == EOrder::MadeAgain;
    if (unmatched) {
        for (const QString& named : {QStringLiteral("的1个房间（办公室201）在楼层“%1”中没有对应的房间，其副本作为新房间加入").arg(m_member->NodePath()),
                                     QStringLiteral("没有的：房间1个（办公室301）")})
            EXPECT_TRUE(question.contains(named)) << question.toStdString();
        EXPECT_TRUE(m_schemes.SchemeAt(0)->RoomIds.isEmpty());
    }
    const int base[3] = {54, 30, 45};
    for (int r = unmatched ? 1 : 0; r < 3; ++r) {
        const QStringList rooms = OfSystem(kRoles[r].system);
        ASSERT_EQ(rooms.size(), 1) << kRoles[r].system;
        const QStringList fields = rooms.first().split(QLatin1Char('|'));
        EXPECT_EQ(fields[1], c.group ? Name(r, 3) : Name(r, 2)) << kRoles[r].system;
        if (c.plans)
            EXPECT_EQ(fields[2].toDouble(), base[r]) << kRoles[r].system;
        if (r == 0) {
            const CNodeData* office = m_member->FindNodeByCaption(3, fields[1]);
            ASSERT_NE(office, nullptr);
            EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, QList<int>{office->NodeId()});
        }
    }
    for (const auto& box : Dialogs().MessageBoxes)
        EXPECT_EQ(box.message.contains(QStringLiteral("系统“")), unmatched) << box.message.toStdString();
}

const SPairCase kPairCases[] = {
    {"group_names_shared", true, false, false, true, EOrder::Reordered},
    {"group_renamed_slabs", true, true, true, false, EOrder::Reordered},
    {"group_renamed_plans", true, true, false, true, EOrder::AsTheBase},
    {"group_renamed_plans_reordered", true, true, false, true, EOrder::Reordered},
    {"group_renamed_plans_made_again", true, true, false, true, EOrder::MadeAgain},
    {"group_renamed_slabs_and_plans_reordered", true, true, true, true, EOrder::Reordered},
    {"group_renamed_nothing_tells", true, true, false, false, EOrder::AsTheBase},
    {"group_renamed_nothing_tells_reordered", true, true, false, false, EOrder::Reordered},
    {"paste_names_shared", false, false, false, true, EOrder::MadeAgain},
    {"paste_renamed_slabs", false, true, true, false, EOrder::MadeAgain},
    {"paste_renamed_plans_reordered", false, true, false, true, EOrder::Reordered},
    {"paste_renamed_plans_made_again", false, true, false, true, EOrder::MadeAgain},
    {"paste_renamed_nothing_tells_made_again", false, true, false, false, EOrder::MadeAgain},
};

INSTANTIATE_TEST_SUITE_P(Roads, PairedStoreys, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<SPairCase>& info) { return std::string(info.param.what); });

} // namespace
