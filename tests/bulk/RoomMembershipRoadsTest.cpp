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
#include "model/CRoomLineage.h"
#include "model/CRoom.h"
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
    // It is in the scheme beside 客房 (a copy), in its place (a cut), in the place of the room it
    // replaced (a copy paired with it) or not at all (written over).
    enum { Joins, TakesItsPlace, TakesTheReplacedPlace, Keeps } scheme;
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
    const CRoomLineage guestKeys = CRoomLineage::Of(*m_guest);
    const CRoomLineage lobbyKeys = CRoomLineage::Of(*m_lobby);
    ASSERT_EQ(guestKeys.Key.size(), 32);
    ASSERT_TRUE(guestKeys.MadeFrom.isEmpty());
    Run(c.road);
    CNodeData* copy = Find(QString::fromUtf8(c.copy));
    ASSERT_NE(copy, nullptr) << Told().toStdString();
    // What it records: a copy 客房's key, a cut 客房's own key and record, a room written over or
    // replaced its own key and 客房's as what it was copied from.
    const CRoomLineage keys = CRoomLineage::Of(*copy);
    const bool cut = c.road == ECopyRoad::CutRoom || c.road == ECopyRoad::CutStoreyOnto || c.road == ECopyRoad::CutRoomOnto;
    const bool inPlace = c.scheme == SCopyCase::TakesTheReplacedPlace || c.scheme == SCopyCase::Keeps;
    EXPECT_EQ(keys.MadeFrom, cut ? QString() : guestKeys.Key);
    if (cut)
        EXPECT_EQ(keys.Key, guestKeys.Key);
    else if (inPlace)
        EXPECT_EQ(keys.Key, lobbyKeys.Key);
    else
        EXPECT_TRUE(keys.Key.size() == 32 && keys.Key != guestKeys.Key && keys.Key != lobbyKeys.Key) << keys.Key.toStdString();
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
        // Asked before, the question names the scheme the copy joins with the systems.
        if (c.road == ECopyRoad::GroupOntoEmpty)
            for (const QString& line : {QStringLiteral("将向运行方案“客房”加入复制的房间：大楼1~三层~客房"),
                                        QStringLiteral("将向新风系统“二层新风”加入房间：大楼1~三层~客房")})
                EXPECT_TRUE(Dialogs().MessageBoxes.value(0).message.contains(line))
                    << Dialogs().MessageBoxes.value(0).message.toStdString();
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
    case SCopyCase::TakesTheReplacedPlace:
        EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, QList<int>{guest});
        EXPECT_EQ(m_schemes.SchemeAt(1)->RoomIds, QList<int>{copy->NodeId()});
        EXPECT_EQ(SystemOf(copy), QStringLiteral("一层新风"));
        for (const QString& said : {Dialogs().MessageBoxes.value(0).message, told})
            EXPECT_TRUE(said.contains(QStringLiteral("按在余下房间中的次序推定对应")) && said.contains(QStringLiteral("\n大堂 ← 二层~客房")))
                << said.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("加入复制的房间：大楼1~一层~客房"))) << told.toStdString();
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
    // Nothing else pairs 大堂 with a room of 二层: it gives its place to 客房's copy, the first of the
    // rooms left, and the question names the pair.
    {"paste_storey_onto_a_storey", ECopyRoad::PasteStoreyOnto, "大楼1~一层~客房", SCopyCase::TakesTheReplacedPlace},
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

// A building pasted onto its copy: the copy's rooms, renamed and in systems of their own, give their
// places to the copies of the rooms they were copied from, whatever the plans became; a storey
// renamed pairs by its position among the storeys left, which alone the question names as assumed.
TEST_F(BulkFixture, ABuildingPastedOntoABuildingPairsItsStoreysRoomsByWhatTheyWereCopiedFrom)
{
    ASSERT_TRUE(m_storey->RenameNode(QStringLiteral("一层")));
    for (const char* name : {"办公室", "会议室"}) {
        CNodeData* room = Named(m_storey, 3, QString::fromUtf8(name));
        CElementBase* element = room->LoadElement();
        element->SetAttribute(QStringLiteral("IsLWInputArea"), QStringLiteral("1"));
        element->SetAttribute(QStringLiteral("Area"), QStringLiteral("45"));
        EXPECT_EQ(element->UpdateRecord(), 1);
    }
    Show();
    m_host.View.Select(m_building->TreeItem());
    m_clipboard.Copy();
    m_host.View.Select(Root().TreeItem());
    m_clipboard.Paste(2);
    CNodeData* copy = Root().Child(Root().ChildCount() - 1);
    ASSERT_EQ(copy->ChildCount(), 1);
    CNodeData* storey = copy->Child(0);
    ASSERT_TRUE(storey->RenameNode(QStringLiteral("首层")));
    const char* systems[] = {"甲新风", "乙新风"};
    for (int r = 0; r < 2; ++r) {
        CNodeData* room = storey->Child(1 - r);
        ASSERT_TRUE(room->RenameNode(QStringLiteral("房间%1").arg(r + 1)));
        CElementBase* element = room->LoadElement();
        element->SetAttribute(QStringLiteral("OutsideAirSystemName"), QString::fromUtf8(systems[r]));
        EXPECT_EQ(element->UpdateRecord(), 1);
    }
    CElementBase* office = m_storey->Child(0)->LoadElement();
    office->SetAttribute(QStringLiteral("Area"), QStringLiteral("60"));
    EXPECT_EQ(office->UpdateRecord(), 1);
    CElementBase* own = storey->LoadElement();
    own->SetAttribute(QStringLiteral("StoreyHeight"), QStringLiteral("4.2"));
    EXPECT_EQ(own->UpdateRecord(), 1);
    Show();
    Dialogs().MessageBoxes.clear();
    m_host.View.Select(m_building->TreeItem());
    m_clipboard.Copy();
    m_host.View.Select(copy->TreeItem());
    m_clipboard.Paste(1);
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    // Only the storey renamed is paired by its position, and said so.
    const QString& question = Dialogs().MessageBoxes.first().message;
    EXPECT_EQ(question.count(QStringLiteral("←")), 1) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("其中大楼“%1”的下列楼层不能由名称确认，按在余下楼层中的次序推定对应，"
                                                 "将由右边楼层的副本取代：\n首层 ← 大楼1~一层")
                                      .arg(copy->NodePath())))
        << question.toStdString();
    // The storey's and the rooms' values it writes over, asked about and told again.
    const auto values = [&](const QString& verb) {
        return QStringLiteral("楼层“%1~首层”的下列参数%3改写为楼层“%2”的：层高 4.2 → 3 m\n"
                              "其中大楼“%1”的下列房间的参数%3改写为取代它们的副本的：\n首层~房间2：面积 45 → 60 m²")
            .arg(copy->NodePath(), m_storey->NodePath(), verb);
    };
    EXPECT_TRUE(question.contains(values(QStringLiteral("将")))) << question.toStdString();
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 2);
    EXPECT_TRUE(Dialogs().MessageBoxes[1].message.contains(values(QStringLiteral("已"))))
        << Dialogs().MessageBoxes[1].message.toStdString();
    // 房间1 (甲) was 会议室's copy, 房间2 (乙) 办公室's.
    EXPECT_EQ(ProjectColumn(QStringLiteral("select Name || '|' || OutsideAirSystemName || '|' || Area from Room "
                                           "where parent_id = %1 order by Name")
                                .arg(copy->Child(0)->GetElementId())),
              (QStringList{QStringLiteral("会议室|甲新风|45.0"), QStringLiteral("办公室|乙新风|60.0")}));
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

// 四层 stands under nothing, 二层 under 三层: 四层's rooms keep their own tops, their roofs, at every
// 应用, and no floor slab of 二层's rooms comes under them; the question and the notice say so.
TEST_P(StoreyGroupMembers, EachMemberKeepsItsRoomsNamesSchemesSystemsAndRoofsAndTheQuestionSaysSo)
{
    const SGroupCase& c = GetParam();
    for (int i = 0; i < c.applies; ++i)
        EXPECT_TRUE(CStoreyGroups().Apply());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 2 * c.applies);
    EXPECT_EQ(Dialogs().MessageBoxes.first().message.contains(QStringLiteral("按其间的楼板和地板推定对应")), c.stacked);
    // Of stacked rooms, 二层's have floor slabs, which do not come under the roofs.
    const auto kept = [&](const QString& verb, const QString& notBrought) {
        return QStringLiteral("其中楼层“%1”之上没有楼层，而楼层“%2”之上是本组的楼层“三层”，其房间的顶部（屋顶、楼板）不取自后者：")
                   .arg(m_storeys[3]->NodePath(), m_storeys[1]->NodePath()) +
               verb + QStringLiteral("保留自有的屋顶2个（客房401、客房402）") +
               (c.stacked ? QStringLiteral("，%1副本的楼板2个（客房201、客房202）").arg(notBrought) : QString());
    };
    for (int apply = 0; apply < c.applies; ++apply) {
        const QString& question = Dialogs().MessageBoxes[2 * apply].message;
        const QString& notice = Dialogs().MessageBoxes[2 * apply + 1].message;
        SCOPED_TRACE(apply);
        EXPECT_TRUE(question.contains(kept(QStringLiteral("将"), QStringLiteral("不带")))) << question.toStdString();
        EXPECT_TRUE(notice.contains(kept(QStringLiteral("已"), QStringLiteral("未带")))) << notice.toStdString();
        EXPECT_FALSE(question.contains(QStringLiteral("有而"))) << question.toStdString();
        // What stays is said with what goes, and again once it stayed; rooms paired by the slabs
        // between them or by their order are named as assumed, the first time: then they were
        // copied from 二层's.
        for (int s = 2; s < 4; ++s) {
            const QString guest = QStringLiteral("客房%1").arg(s + 1);
            const QString stays = QStringLiteral("其中楼层“%1”的2个房间（%2）%4由楼层“%3”中对应房间的副本取代：保留%5其名称、"
                                                 "新风/回风系统和运行方案中的位置")
                                      .arg(m_storeys[s]->NodePath(), guest + QStringLiteral("01、") + guest + QStringLiteral("02"),
                                           m_storeys[1]->NodePath());
            EXPECT_TRUE(question.contains(stays.arg(QString(), QString()))) << question.toStdString();
            EXPECT_TRUE(notice.contains(stays.arg(QStringLiteral("已"), QStringLiteral("了")))) << notice.toStdString();
            for (const char* r : {"01", "02"})
                EXPECT_EQ(question.contains(guest + QString::fromUtf8(r) + QStringLiteral(" ← 二层~客房2") + QString::fromUtf8(r)),
                          apply == 0)
                    << question.toStdString();
        }
    }
    QList<int> guests;
    for (int s = 1; s < 4; ++s) {
        ASSERT_EQ(m_storeys[s]->ChildCount(), 2);
        for (int r = 0; r < 2; ++r) {
            CNodeData* room = m_storeys[s]->Child(r);
            EXPECT_EQ(room->Caption(), QStringLiteral("客房%1%2").arg(s + 1).arg(r + 1, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(SystemOf(room), System(s)) << room->Caption().toStdString();
            EXPECT_EQ(room->FindNodeByCaption(17, QString()) != nullptr, s == 3) << room->Caption().toStdString();
            EXPECT_EQ(room->FindNodeByCaption(16, QString()) != nullptr, c.stacked && s < 3) << room->Caption().toStdString();
            guests << room->NodeId();
        }
    }
    EXPECT_EQ(Column(QStringLiteral("select count(*) from Roof")), QStringList{"2"});
    EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, guests);
    for (const auto& box : Dialogs().MessageBoxes)
        EXPECT_FALSE(box.message.contains(QStringLiteral("系统“"))) << box.message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hotel, StoreyGroupMembers,
                         ::testing::Values(SGroupCase{"stacked", true, 1}, SGroupCase{"stacked_applied_twice", true, 2},
                                           SGroupCase{"in_line", false, 1}, SGroupCase{"in_line_applied_twice", false, 2}),
                         [](const ::testing::TestParamInfo<SGroupCase>& info) { return std::string(info.param.what); });

enum class EOrder { AsTheBase, Reordered, MadeAgain };
// What the user did to 二层 after 三层 was made: 办公室 9 × 6 resized by 8 % or by 0.8 %, or to
// 会议室's 45 m² (9 × 5); 办公室 to 9 × 5 and 会议室 to 40.5 m² together.
enum class EEdit { None, Resized8, Resized08, ToAnotherPlan, TwoResized };

struct SPairCase
{
    const char* what;
    bool group;   // 楼层组 应用, else 二层 pasted onto 三层
    bool pasted;  // 三层 pasted from 二层 (its rooms record theirs), else its rooms made in the tree
    bool renamed; // 三层's rooms numbered per storey, else named as 二层's
    bool slabs;   // floors and slabs tie each room of 三层 to its room of 二层
    bool plans;   // the rooms sized (9 × 6, 6 × 5, 45 m²), else never sized
    EOrder order; // 三层's 办公 moved last (置后), or 二层's made again (last in the tree)
    EEdit edit;
    // The roles (0 办公, 1 设计, 2 会议) of 三层 whose pairs the question names as assumed.
    QList<int> assumed;
    // A line the question holds, where given.
    const char* line = nullptr;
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
        int use; // 办公室, 高档办公室、设计室, 会议室
    };
    static constexpr SRole kRoles[] = {{"办公室", 9, 6, 0, "三层大间新风", 1},
                                       {"设计室", 6, 5, 0, "三层新风", 2},
                                       {"会议室", 0, 0, 45, "三层会议新风", 3}};

    void SetUp() override
    {
        BulkFixture::SetUp();
        const SPairCase& c = GetParam();
        EXPECT_TRUE(m_storey->RenameNode(QStringLiteral("一层")));
        m_base = Named(m_building, 2, QStringLiteral("二层"));
        CNodeData* base[3] = {};
        for (int r = 0; r < 3; ++r)
            base[r] = Room(m_base, r, Name(r, 2));
        if (c.pasted) {
            m_member = m_base->CopyUnder(m_building, true);
            EXPECT_TRUE(m_member && m_member->RenameNode(QStringLiteral("三层")));
        } else {
            m_member = Named(m_building, 2, QStringLiteral("三层"));
        }
        for (int r = 0; r < 3; ++r) {
            m_own[r] = c.pasted ? m_member->Child(r) : Room(m_member, r, Name(r, 3));
            EXPECT_TRUE(m_own[r]->RenameNode(Name(r, 3)));
            Resize(m_own[r], r, kRoles[r].system);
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
        if (c.edit == EEdit::Resized8 || c.edit == EEdit::Resized08)
            Resize(base[0], 0, "", c.edit == EEdit::Resized8 ? 6.48 : 6.048);
        if (c.edit == EEdit::ToAnotherPlan || c.edit == EEdit::TwoResized)
            Resize(base[0], 0, "", 5);
        if (c.edit == EEdit::TwoResized)
            Resize(base[2], 2, "", 0, 40.5);
        for (int r = 0; r < 3; ++r)
            m_areas[r] = static_cast<const CRoom*>(base[r]->LoadElement())->FloorArea();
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
    CNodeData* Room(CNodeData* storey, int r, const QString& name)
    {
        CNodeData* room = Named(storey, 3, name);
        Resize(room, r, "");
        return room;
    }
    // The role's plan (or its width or area given), use and fresh-air system.
    void Resize(CNodeData* room, int r, const char* system, double width = 0, double area = 0)
    {
        const SRole& role = kRoles[r];
        CElementBase* element = room->LoadElement();
        element->SetAttribute(QStringLiteral("OutsideAirSystemName"), QString::fromUtf8(system));
        element->SetAttribute(QStringLiteral("RoomUse"), QString::number(role.use));
        if (GetParam().plans) {
            const bool sized = area == 0 && role.length > 0;
            element->SetAttribute(QStringLiteral("IsLWInputArea"), sized ? QStringLiteral("0") : QStringLiteral("1"));
            element->SetAttribute(QStringLiteral("Length"), QString::number(sized ? role.length : 0));
            element->SetAttribute(QStringLiteral("Width"), QString::number(sized ? (width > 0 ? width : role.width) : 0));
            element->SetAttribute(QStringLiteral("Area"), QString::number(area > 0 ? area : role.area));
        }
        EXPECT_EQ(element->UpdateRecord(), 1);
    }
    // The member's room, caption, floor area and use, of the fresh-air system.
    QStringList OfSystem(const char* system)
    {
        return Column(QStringLiteral("select ID || '|' || Name || '|' || (case IsLWInputArea when 1 then Area else Length * Width end) "
                                     "|| '|' || RoomUse "
                                     "from Room where parent_id = %1 and OutsideAirSystemName = '%2'")
                          .arg(m_member->GetElementId())
                          .arg(QString::fromUtf8(system)));
    }

    CRunTimeMgr m_schemes;
    CNodeData* m_base = nullptr;
    CNodeData* m_member = nullptr;
    CNodeData* m_own[3] = {};
    double m_areas[3] = {}; // of 二层's rooms as the road copies them
};

// Each room of 三层 keeps its place, name (楼层组), systems and scheme places in the copy of the room
// of 二层 it was copied from, whatever 二层's plans became; rooms without that record pair by name,
// by the slabs, by the plan, by their use and plan, by their use, by their position among the rooms left,
// and the question names each such pair with what differs.
TEST_P(PairedStoreys, EachRoomIsTakenByItsOwnPairOrTheQuestionNamesThePairAssumed)
{
    const SPairCase& c = GetParam();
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
    EXPECT_EQ(question.contains(QStringLiteral("←")), !c.assumed.isEmpty()) << question.toStdString();
    if (c.line)
        EXPECT_TRUE(question.split(QLatin1Char('\n')).contains(QString::fromUtf8(c.line))) << question.toStdString();
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(kRoles[r].system);
        EXPECT_EQ(question.contains(QLatin1Char('\n') + Name(r, 3) + QStringLiteral(" ← 二层~")), c.assumed.contains(r))
            << question.toStdString();
        const QStringList rooms = OfSystem(kRoles[r].system);
        ASSERT_EQ(rooms.size(), 1);
        const QStringList fields = rooms.first().split(QLatin1Char('|'));
        // A paste's copy keeps its source's name, which is another room's where the pair is assumed.
        if (c.group || !c.assumed.contains(r))
            EXPECT_EQ(fields[1], c.group ? Name(r, 3) : Name(r, 2));
        if (c.plans && !c.assumed.contains(r))
            EXPECT_NEAR(fields[2].toDouble(), m_areas[r], 1e-9);
        // Each room takes the use of its own pair, however its plan or its place changed.
        EXPECT_EQ(fields[3], QString::number(kRoles[r].use));
        if (r == 0) {
            const CNodeData* office = m_member->FindNodeByCaption(3, fields[1]);
            ASSERT_NE(office, nullptr);
            EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, QList<int>{office->NodeId()});
        }
    }
    for (const auto& box : Dialogs().MessageBoxes)
        EXPECT_FALSE(box.message.contains(QStringLiteral("系统“"))) << box.message.toStdString();
}

const QList<int> kEveryRole{0, 1, 2};

const SPairCase kPairCases[] = {
    // Rooms made in the tree, as in a project made before rooms recorded their sources.
    {"group_names_shared", true, false, false, false, true, EOrder::Reordered, EEdit::None, {}},
    {"group_renamed_slabs", true, false, true, true, false, EOrder::Reordered, EEdit::None, kEveryRole},
    {"group_renamed_plans", true, false, true, false, true, EOrder::AsTheBase, EEdit::None, kEveryRole},
    {"group_renamed_plans_reordered", true, false, true, false, true, EOrder::Reordered, EEdit::None, kEveryRole},
    {"group_renamed_plans_made_again", true, false, true, false, true, EOrder::MadeAgain, EEdit::None, kEveryRole},
    {"group_renamed_slabs_and_plans_reordered", true, false, true, true, true, EOrder::Reordered, EEdit::None, kEveryRole},
    {"group_renamed_nothing_tells", true, false, true, false, false, EOrder::AsTheBase, EEdit::None, kEveryRole},
    {"group_renamed_nothing_tells_reordered", true, false, true, false, false, EOrder::Reordered, EEdit::None, kEveryRole},
    // 办公室301 is paired by its position among the rooms left, and named with what differs.
    {"group_renamed_resized", true, false, true, false, true, EOrder::AsTheBase, EEdit::Resized8, kEveryRole,
     "办公室301 ← 二层~办公室201（面积 54 → 58.32 m²）"},
    {"group_renamed_resized_to_another_plan", true, false, true, false, true, EOrder::AsTheBase, EEdit::ToAnotherPlan,
     kEveryRole, "办公室301 ← 二层~办公室201（面积 54 → 45 m²）"},
    // 办公室301 moved last and 办公室201 given 会议室's plan: 会议室303 pairs by its use and plan, 办公室301
    // by its use, never by the order left.
    {"group_renamed_reordered_resized_to_another_plan", true, false, true, false, true, EOrder::Reordered,
     EEdit::ToAnotherPlan, kEveryRole, "会议室303 ← 二层~会议室203"},
    {"paste_names_shared", false, false, false, false, true, EOrder::MadeAgain, EEdit::None, {}},
    {"paste_renamed_slabs", false, false, true, true, false, EOrder::MadeAgain, EEdit::None, kEveryRole},
    {"paste_renamed_plans_reordered", false, false, true, false, true, EOrder::Reordered, EEdit::None, kEveryRole},
    {"paste_renamed_plans_made_again", false, false, true, false, true, EOrder::MadeAgain, EEdit::None, kEveryRole},
    {"paste_renamed_nothing_tells_made_again", false, false, true, false, false, EOrder::MadeAgain, EEdit::None, kEveryRole},
    // 三层 pasted from 二层: each room pairs with the copy of the room it was copied from.
    {"group_pasted_resized", true, true, true, false, true, EOrder::AsTheBase, EEdit::Resized8, {}},
    {"group_pasted_resized_slightly", true, true, true, false, true, EOrder::AsTheBase, EEdit::Resized08, {}},
    {"group_pasted_resized_to_another_plan", true, true, true, false, true, EOrder::AsTheBase, EEdit::ToAnotherPlan, {}},
    {"group_pasted_two_resized", true, true, true, false, true, EOrder::AsTheBase, EEdit::TwoResized, {}},
    {"group_pasted_reordered", true, true, true, false, true, EOrder::Reordered, EEdit::None, {}},
    // Nothing else tells the rooms apart: 办公室301 moved last stays 办公室201's copy.
    {"group_pasted_reordered_nothing_else_tells", true, true, true, false, false, EOrder::Reordered, EEdit::None, {}},
    {"group_pasted_reordered_resized", true, true, true, true, true, EOrder::Reordered, EEdit::Resized8, {}},
    {"group_pasted_names_shared_reordered", true, true, false, false, true, EOrder::Reordered, EEdit::ToAnotherPlan, {}},
    // A base room made again is no room 办公室301 was copied from: its plan pairs them, named.
    {"group_pasted_made_again", true, true, true, false, true, EOrder::MadeAgain, EEdit::None, {0},
     "办公室301 ← 二层~办公室201"},
    {"paste_pasted_resized", false, true, true, false, true, EOrder::AsTheBase, EEdit::Resized8, {}},
    {"paste_pasted_two_resized_reordered", false, true, true, false, true, EOrder::Reordered, EEdit::TwoResized, {}},
};

INSTANTIATE_TEST_SUITE_P(Roads, PairedStoreys, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<SPairCase>& info) { return std::string(info.param.what); });

} // namespace
