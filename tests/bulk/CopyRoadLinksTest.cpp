// Every road that copies a room (paste, cut, 批量复制, 楼层组 应用, 房间镜像, a storey or a building
// pasted), or an element (批量添加 from a template), leaves the copy's inside wall, floor slab and
// floor naming the room that lies beyond them in the storey they lie against where the copy lands:
// a slab or floor of a room copied over or under its source that source, or the room over or under
// it; else the room of their names there, or the name alone, and tells which hold it alone. A storey
// copied by every road that makes typical storeys has the loads of its source over heated rooms.
#include "tests/bulk/BulkFixture.h"
#include "tests/bulk/BulkTreeTicks.h"

#include "tests/app/TestApplication.h"
#include "tests/calc/DemoRunFixture.h"

#include "bulk/CBatchElementAdd.h"
#include "bulk/TBatchCopy.h"
#include "calc/CRunTimeMgr.h"
#include "climate/CStoreyGroups.h"
#include "model/CAdjacentRoomLink.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CElementBase.h"
#include "model/CNeighbourRoom.h"
#include "model/CNodeData.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "pages/TMirrorForm.h"

#include <QRegularExpression>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class ERoad { Paste, Cut, BatchCopy, StoreyGroup, Mirror, StoreyCopy, StoreyCut, BuildingCopy, BatchAdd };
enum class ELanding { SameStorey, OtherStorey, OtherBuilding };

// What an element finds after the road: "大楼~楼层~房间", or "(楼层~名称)" for a slab and "(名称)"
// for a wall that holds the name alone.
struct SCase
{
    const char* what;
    ERoad road;
    ELanding landing;
    const char* wall;
    const char* ceiling;
    const char* floor;
    // "楼层~房间~元素" of each element the road tells holds a name alone.
    QStringList told;
    // After a cut: what 二层 走廊's wall, 三层 走廊's floor and 一层 大堂's ceiling, which named the
    // room cut, find ("" for one cut with it).
    QStringList neighbours;
};

void PrintTo(const SCase& c, std::ostream* out)
{
    *out << c.what;
}

// 大楼1: 一层 {大堂, 走廊, 空房}, 二层 {客房, 走廊, 客房2}, 三层 {走廊}; 大楼2: 一层 {大堂},
// 二层 {走廊, 空房}, 三层. 客房's 内墙1 names 二层's 走廊, its 楼板1 三层's, its 地板1 一层's 大堂;
// 二层 走廊's 内墙1, 三层 走廊's 地板1 and 一层 大堂's 楼板1 name 客房.
class CopyRoadLinks : public BulkFixture, public ::testing::WithParamInterface<SCase>
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        m_b2 = Make(&Root(), 1);
        m_s1 = Storey(m_building, 0, QStringLiteral("一层"));
        m_s2 = Storey(m_building, 1, QStringLiteral("二层"));
        m_s3 = Storey(m_building, 2, QStringLiteral("三层"));
        m_t1 = Storey(m_b2, 0, QStringLiteral("一层"));
        m_t2 = Storey(m_b2, 1, QStringLiteral("二层"));
        Storey(m_b2, 2, QStringLiteral("三层"));
        CNodeData* lobby = Room(m_s1, "大堂");
        CNodeData* corridor1 = Room(m_s1, "走廊");
        Room(m_s1, "空房");
        m_guest = Room(m_s2, "客房");
        CNodeData* corridor2 = Room(m_s2, "走廊");
        m_guest2 = Room(m_s2, "客房2");
        CNodeData* corridor3 = Room(m_s3, "走廊");
        Room(m_t1, "大堂");
        Room(m_t2, "走廊");
        Room(m_t2, "空房");
        Link(Make(m_guest, 13), corridor2);
        Link(Make(m_guest, 16), corridor3);
        Link(Make(m_guest, 21), lobby);
        m_neighbours = {Link(Make(corridor2, 13), m_guest), Link(Make(corridor3, 21), m_guest),
                        Link(Make(lobby, 16), m_guest)};
        ASSERT_NE(corridor1, nullptr);
        Show();
        Dialogs().Messages.clear();
    }

    CNodeData* Storey(CNodeData* building, int index, const QString& name)
    {
        CNodeData* storey = index < building->ChildCount() ? building->Child(index) : Make(building, 2);
        EXPECT_TRUE(storey->RenameNode(name));
        return storey;
    }
    CNodeData* Room(CNodeData* storey, const char* name)
    {
        CNodeData* room = Make(storey, 3);
        EXPECT_TRUE(room->RenameNode(QString::fromUtf8(name)));
        return room;
    }

    QString Finds(CNodeData* element)
    {
        if (!element)
            return QStringLiteral("none");
        const CElementBase& row = *element->LoadElement();
        const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
        const CRoomBeyond::SLink link = CAdjacentRoomLink::Of(row, element->ParentElementId());
        if (const CRoomBeyond::SFound found = rooms.Find(link); found.Found())
            return rooms.RoomPath(found.RoomId);
        if (link.Kind == 13)
            return QStringLiteral("(%1)").arg(link.RoomName);
        return QStringLiteral("(%1~%2)").arg(link.StoreyName, link.RoomName);
    }
    // The elements named in the notice of names held alone, by storey, room and element.
    QStringList Told()
    {
        QStringList told;
        for (const QString& message : Dialogs().Messages) {
            if (!message.contains(QStringLiteral("只保留了邻室名称")))
                continue;
            const QStringList lines = message.split(QLatin1Char('\n'));
            for (const QString& line : lines) {
                const QStringList path = line.section(QStringLiteral("："), 0, 0).split(QLatin1Char('~'));
                if (line.contains(QStringLiteral("邻室只保留名称")) && path.size() >= 3)
                    told << path.mid(path.size() - 3).join(QLatin1Char('~'));
            }
        }
        std::sort(told.begin(), told.end());
        return told;
    }

    // Runs the road towards the landing; the room that became 客房's copy.
    CNodeData* Run(ERoad road, ELanding landing)
    {
        const bool same = landing == ELanding::SameStorey, other = landing == ELanding::OtherStorey;
        CNodeData* storey = same ? m_s2 : other ? m_s1 : m_t2;
        switch (road) {
        case ERoad::Paste:
        case ERoad::Cut:
            Select(m_guest);
            road == ERoad::Cut ? m_clipboard.Cut() : m_clipboard.Copy();
            Select(storey);
            m_clipboard.Paste(2);
            return CopyIn(storey);
        case ERoad::BatchCopy: {
            TBatchCopy form;
            form.FormShow();
            Tick(*form.CheckTreeView2, m_guest);
            Tick(*form.CheckTreeView5, storey);
            form.Button4Click(0);
            return CopyIn(storey);
        }
        case ERoad::StoreyGroup: {
            CStoreyGroups groups;
            const QString group = QStringLiteral("标准层");
            EXPECT_TRUE(groups.NewName(group));
            groups.Assign(group, {m_s2->GetElementId(), storey->GetElementId()});
            EXPECT_TRUE(groups.SetBaseStorey(group, m_s2->GetElementId()));
            EXPECT_TRUE(groups.Apply());
            // The copies stand in their sources' order, 客房's first.
            return storey->Child(0);
        }
        case ERoad::BatchAdd: {
            CNodeData* target = same ? m_guest2 : storey->FindNodeByCaption(3, QStringLiteral("空房"));
            for (const auto& [kind, caption] : {std::pair{13, "内墙1"}, std::pair{16, "楼板1"}, std::pair{21, "地板1"}})
                EXPECT_EQ(CBatchElementAdd::AddUnder({target}, kind,
                                                     *m_guest->FindNodeByCaption(kind, QString::fromUtf8(caption))->LoadElement()),
                          1);
            return target;
        }
        case ERoad::Mirror: {
            CNodeData* target = same ? m_guest2 : storey->FindNodeByCaption(3, QStringLiteral("空房"));
            TMirrorForm form;
            form.SetTarget(target);
            form.FormShow();
            ItemOf(*form.MirrorTreeView, m_guest)->setSelected(true);
            form.MirrorOKClick();
            return target;
        }
        case ERoad::StoreyCopy:
        case ERoad::StoreyCut:
        case ERoad::BuildingCopy: {
            const bool building = road == ERoad::BuildingCopy;
            Select(building ? m_building : m_s2);
            road == ERoad::StoreyCut ? m_clipboard.Cut() : m_clipboard.Copy();
            CNodeData* into = building ? &Root() : other ? m_building : m_b2;
            Select(into);
            m_clipboard.Paste(2);
            return into->Child(into->ChildCount() - 1)->FindNodeByCaption(3, QStringLiteral("客房"));
        }
        }
        return nullptr;
    }
    void Select(CNodeData* node) { m_host.View.Select(node->TreeItem()); }
    static CNodeData* CopyIn(CNodeData* storey)
    {
        CNodeData* copy = storey->FindNodeByCaption(3, QStringLiteral("客房[副本1]"));
        return copy ? copy : storey->FindNodeByCaption(3, QStringLiteral("客房"));
    }

    CNodeData* m_b2 = nullptr;
    CNodeData* m_s1 = nullptr;
    CNodeData* m_s2 = nullptr;
    CNodeData* m_s3 = nullptr;
    CNodeData* m_t1 = nullptr;
    CNodeData* m_t2 = nullptr;
    CNodeData* m_guest = nullptr;
    CNodeData* m_guest2 = nullptr;
    QList<CNodeData*> m_neighbours;
};

TEST_P(CopyRoadLinks, EachElementNamesTheRoomOfItsNameWhereItLiesOrTheNameAloneAndIsTold)
{
    const SCase& c = GetParam();
    CNodeData* copy = Run(c.road, c.landing);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Finds(copy->FindNodeByCaption(13, QStringLiteral("内墙1"))), QString::fromUtf8(c.wall));
    EXPECT_EQ(Finds(copy->FindNodeByCaption(16, QStringLiteral("楼板1"))), QString::fromUtf8(c.ceiling));
    EXPECT_EQ(Finds(copy->FindNodeByCaption(21, QStringLiteral("地板1"))), QString::fromUtf8(c.floor));
    QStringList told = c.told;
    std::sort(told.begin(), told.end());
    EXPECT_EQ(Told(), told) << Dialogs().Messages.join('\n').toStdString();
    if (c.neighbours.isEmpty())
        return;
    QStringList neighbours;
    for (qsizetype i = 0; i < m_neighbours.size(); ++i)
        neighbours << (c.neighbours[i].isEmpty() ? QString() : Finds(m_neighbours[i]));
    EXPECT_EQ(neighbours, c.neighbours);
}

// Cut and pasted into its own storey, the room keeps its caption.
const QString kGuestCopy = QStringLiteral("大楼1~二层~客房");

const SCase kCases[] = {
    {"paste_same_storey", ERoad::Paste, ELanding::SameStorey, "大楼1~二层~走廊", "大楼1~三层~走廊", "大楼1~一层~大堂", {}, {}},
    // Copied into the storey beneath its source, the room lies under it.
    {"paste_other_storey", ERoad::Paste, ELanding::OtherStorey, "大楼1~一层~走廊", "大楼1~二层~客房", "(~大堂)",
     {"一层~客房~地板1"}, {}},
    {"paste_other_building", ERoad::Paste, ELanding::OtherBuilding, "大楼2~二层~走廊", "(三层~走廊)", "大楼2~一层~大堂",
     {"二层~客房~楼板1"}, {}},
    {"cut_same_storey", ERoad::Cut, ELanding::SameStorey, "大楼1~二层~走廊", "大楼1~三层~走廊", "大楼1~一层~大堂", {},
     {kGuestCopy, kGuestCopy, kGuestCopy}},
    {"cut_other_storey", ERoad::Cut, ELanding::OtherStorey, "大楼1~一层~走廊", "大楼1~二层~走廊", "(~大堂)",
     {"一层~客房~地板1", "二层~走廊~内墙1", "三层~走廊~地板1", "一层~大堂~楼板1"},
     {"(客房)", "(二层~客房)", "(二层~客房)"}},
    {"cut_other_building", ERoad::Cut, ELanding::OtherBuilding, "大楼2~二层~走廊", "(三层~走廊)", "大楼2~一层~大堂",
     {"二层~客房~楼板1", "二层~走廊~内墙1", "三层~走廊~地板1", "一层~大堂~楼板1"},
     {"(客房)", "(二层~客房)", "(二层~客房)"}},
    {"batch_copy_same_storey", ERoad::BatchCopy, ELanding::SameStorey, "大楼1~二层~走廊", "大楼1~三层~走廊",
     "大楼1~一层~大堂", {}, {}},
    {"batch_copy_other_storey", ERoad::BatchCopy, ELanding::OtherStorey, "大楼1~一层~走廊", "大楼1~二层~客房",
     "(~大堂)", {"一层~客房~地板1"}, {}},
    {"batch_copy_other_building", ERoad::BatchCopy, ELanding::OtherBuilding, "大楼2~二层~走廊", "(三层~走廊)",
     "大楼2~一层~大堂", {"二层~客房~楼板1"}, {}},
    // A member storey's partitions lie between its own rooms, which the group gave it. 客房's copy
    // takes the place and the name of 大堂, which lay under 客房: on the ground, under 客房, it keeps
    // 大堂's own top and bottom, its floor slab over 客房 and no floor.
    {"storey_group_other_storey", ERoad::StoreyGroup, ELanding::OtherStorey, "大楼1~一层~走廊", "大楼1~二层~客房",
     "none", {}, {}},
    // 空房 takes 客房's copy and gives it its name: the first of the rooms left after 走廊 paired by name.
    // Under 大楼2's 三层, which holds no room, it keeps its own top, and over its 一层, not the storey
    // under the base, its own bottom: none.
    {"storey_group_other_building", ERoad::StoreyGroup, ELanding::OtherBuilding, "大楼2~二层~走廊", "none", "none",
     {}, {}},
    {"mirror_same_storey", ERoad::Mirror, ELanding::SameStorey, "大楼1~二层~走廊", "大楼1~三层~走廊", "大楼1~一层~大堂",
     {}, {}},
    {"mirror_other_storey", ERoad::Mirror, ELanding::OtherStorey, "大楼1~一层~走廊", "大楼1~二层~走廊", "(~大堂)",
     {"一层~空房~地板1"}, {}},
    {"mirror_other_building", ERoad::Mirror, ELanding::OtherBuilding, "大楼2~二层~走廊", "(三层~走廊)",
     "大楼2~一层~大堂", {"二层~空房~楼板1"}, {}},
    // Pasted last, a storey stands on the top storey, and nothing above it: 客房 over 三层's 走廊,
    // which lies over its source.
    {"storey_copy_other_storey", ERoad::StoreyCopy, ELanding::OtherStorey, "大楼1~二层[副本1]~走廊", "(~走廊)",
     "大楼1~三层~走廊", {"二层[副本1]~客房~楼板1"}, {}},
    {"storey_copy_other_building", ERoad::StoreyCopy, ELanding::OtherBuilding, "大楼2~二层[副本1]~走廊", "(~走廊)",
     "(三层~大堂)", {"二层[副本1]~客房~楼板1", "二层[副本1]~客房~地板1"}, {}},
    // Moved on top, a storey cut lies over 三层 and 三层 over 一层: the slabs around name what now
    // lies beyond them.
    {"storey_cut_other_storey", ERoad::StoreyCut, ELanding::OtherStorey, "大楼1~二层~走廊", "(~走廊)",
     "大楼1~三层~走廊", {"二层~客房~楼板1", "三层~走廊~地板1", "一层~大堂~楼板1"}, {"", "(一层~客房)", "(三层~客房)"}},
    {"building_copy", ERoad::BuildingCopy, ELanding::OtherBuilding, "大楼1[副本1]~二层~走廊", "大楼1[副本1]~三层~走廊",
     "大楼1[副本1]~一层~大堂", {}, {}},
    // 客房's elements as the templates of 批量添加.
    {"batch_add_same_storey", ERoad::BatchAdd, ELanding::SameStorey, "大楼1~二层~走廊", "大楼1~三层~走廊",
     "大楼1~一层~大堂", {}, {}},
    {"batch_add_other_storey", ERoad::BatchAdd, ELanding::OtherStorey, "大楼1~一层~走廊", "大楼1~二层~走廊", "(~大堂)",
     {"一层~空房~地板1"}, {}},
    {"batch_add_other_building", ERoad::BatchAdd, ELanding::OtherBuilding, "大楼2~二层~走廊", "(三层~走廊)",
     "大楼2~一层~大堂", {"二层~空房~楼板1"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Roads, CopyRoadLinks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SCase>& info) { return std::string(info.param.what); });

} // namespace

namespace {

// The roads that write over a room or a slab where it stands: a paste onto a room of its storey or
// of the storey above, a room mirrored onto another, a floor pasted onto a floor.
enum class EInPlace { PasteOntoRoom, PasteOntoRoomAbove, MirrorOntoRoom, PasteOntoFloor };

struct SInPlaceCase
{
    const char* what;
    EInPlace road;
    // What the target's floor and floor slab find afterwards ("" for none it has).
    const char* floor;
    const char* ceiling;
    // The copied floor slab is told to hold a name alone.
    bool told = false;
};

void PrintTo(const SInPlaceCase& c, std::ostream* out)
{
    *out << c.what;
}

// 一层 {大堂, 楼梯}, 二层 {办公室201 over 大堂, 办公室202 over 楼梯}, 三层 {办公室301, 办公室302} over
// them, each pair tied by a floor slab below and a floor above. A room written over takes the
// source's elements but stands where it stood: its floor lies over what it did, not over what
// lies under its source (办公室202 over 楼梯, 办公室302 over 办公室202).
class WrittenOverInPlace : public BulkFixture, public ::testing::WithParamInterface<SInPlaceCase>
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        CNodeData* storeys[3] = {m_storey, Make(m_building, 2), Make(m_building, 2)};
        const char* storeyNames[3] = {"一层", "二层", "三层"};
        const char* names[3][2] = {{"大堂", "楼梯"}, {"办公室201", "办公室202"}, {"办公室301", "办公室302"}};
        for (int s = 0; s < 3; ++s) {
            EXPECT_TRUE(storeys[s]->RenameNode(QString::fromUtf8(storeyNames[s])));
            for (int r = 0; r < 2; ++r) {
                m_rooms[s][r] = Make(storeys[s], 3);
                EXPECT_TRUE(m_rooms[s][r]->RenameNode(QString::fromUtf8(names[s][r])));
            }
        }
        for (int s = 0; s < 2; ++s)
            for (int r = 0; r < 2; ++r) {
                Link(Make(m_rooms[s][r], 16), m_rooms[s + 1][r]);
                Link(Make(m_rooms[s + 1][r], 21), m_rooms[s][r]);
            }
        Show();
        Dialogs().Messages.clear();
    }

    QString Finds(CNodeData* room, int kind)
    {
        CNodeData* element = room->FindNodeByCaption(kind, kind == 16 ? QStringLiteral("楼板1") : QStringLiteral("地板1"));
        if (!element)
            return QString();
        const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
        const CRoomBeyond::SFound found =
            rooms.Find(CAdjacentRoomLink::Of(*element->LoadElement(), room->GetElementId()));
        return found.Found() ? rooms.RoomPath(found.RoomId) : QStringLiteral("(none)");
    }
    // Runs the road; the room written over.
    CNodeData* Run(EInPlace road)
    {
        CNodeData* source = m_rooms[1][0];
        CNodeData* target = road == EInPlace::PasteOntoRoomAbove ? m_rooms[2][1] : m_rooms[1][1];
        switch (road) {
        case EInPlace::PasteOntoRoom:
        case EInPlace::PasteOntoRoomAbove:
        case EInPlace::PasteOntoFloor: {
            const bool floor = road == EInPlace::PasteOntoFloor;
            m_host.View.Select((floor ? source->FindNodeByCaption(21, QStringLiteral("地板1")) : source)->TreeItem());
            m_clipboard.Copy();
            m_host.View.Select((floor ? target->FindNodeByCaption(21, QStringLiteral("地板1")) : target)->TreeItem());
            m_clipboard.Paste(1);
            break;
        }
        case EInPlace::MirrorOntoRoom: {
            TMirrorForm form;
            form.SetTarget(target);
            form.FormShow();
            ItemOf(*form.MirrorTreeView, source)->setSelected(true);
            form.MirrorOKClick();
            break;
        }
        }
        return target;
    }

    CNodeData* m_rooms[3][2] = {};
};

TEST_P(WrittenOverInPlace, ItsSlabsNameWhatLayBeyondItBefore)
{
    const SInPlaceCase& c = GetParam();
    CNodeData* target = Run(c.road);
    EXPECT_EQ(Finds(target, 21).toStdString(), c.floor);
    EXPECT_EQ(Finds(target, 16).toStdString(), c.ceiling);
    EXPECT_EQ(!Dialogs().Messages.filter(QStringLiteral("楼板1：")).isEmpty(), c.told)
        << Dialogs().Messages.join('\n').toStdString();
    EXPECT_TRUE(Dialogs().Messages.filter(QStringLiteral("地板1：")).isEmpty()) << Dialogs().Messages.join('\n').toStdString();
}

const SInPlaceCase kInPlaceCases[] = {
    {"paste_onto_a_room", EInPlace::PasteOntoRoom, "大楼1~一层~楼梯", "大楼1~三层~办公室302"},
    // 办公室302 had no floor slab: the one copied lies under no storey, told.
    {"paste_onto_a_room_above", EInPlace::PasteOntoRoomAbove, "大楼1~二层~办公室202", "(none)", true},
    {"mirror_onto_a_room", EInPlace::MirrorOntoRoom, "大楼1~一层~楼梯", "大楼1~三层~办公室302"},
    {"paste_onto_a_floor", EInPlace::PasteOntoFloor, "大楼1~一层~楼梯", "大楼1~三层~办公室302"},
};

INSTANTIATE_TEST_SUITE_P(Roads, WrittenOverInPlace, ::testing::ValuesIn(kInPlaceCases),
                         [](const ::testing::TestParamInfo<SInPlaceCase>& info) { return std::string(info.param.what); });

} // namespace

namespace {

// The roads that make storeys of a typical one: pasted on its source, pasted once more above that
// copy, pasted onto a storey above it, its rooms copied by 批量复制 into two storeys above it, and
// 楼层组 of two and of three members, applied twice.
enum class EStoreyRoad
{
    PasteUpward,
    PasteAboveACopy,
    PasteOnto,
    BatchCopy,
    TwoMembers,
    ThreeMembers
};

struct SStoreyCase
{
    const char* what;
    EStoreyRoad road;
    bool numbered;    // 办公室201 over 办公室101, or 办公室 over 办公室
    bool lobbyHeated; // the room beneath the first of them
};

void PrintTo(const SStoreyCase& c, std::ostream* out)
{
    *out << c.what;
}

// The demonstration office (一层: 大堂 and three rooms; 二层: four rooms over them) with a 36 m²
// floor under each room of 二层 naming the room beneath it, picked as the page picks it. Its storeys
// stand at one height for the run, so that copies differ from their source by what lies beyond
// their rooms alone.
class CopyRoadLoads : public DemoRunFixture, public ::testing::WithParamInterface<SStoreyCase>
{
protected:
    CopyRoadLoads() { EnsureTestApplication(); }

    void SetUp() override
    {
        DemoRunFixture::SetUp();
        // The copies are compared with 二层 as it was: its roofs stay under them.
        Dialogs().AnswersByCaption.insert(QStringLiteral("楼层上下"), 7);
        m_calcHost.Elevation = 0;
        m_building = Root().Child(0);
        ASSERT_EQ(m_building->ChildCount(), 2);
        m_lower = m_building->Child(0);
        m_typical = m_building->Child(1);
        ASSERT_EQ(m_lower->ChildCount(), 4);
        ASSERT_EQ(m_typical->ChildCount(), 4);
        const SStoreyCase& c = GetParam();
        if (!c.numbered) {
            const char* lower[] = {"大堂", "办公室", "会议室", "经理室"};
            const char* typical[] = {"设计室", "办公室", "会议室", "经理室"};
            for (int i = 0; i < 4; ++i) {
                ASSERT_TRUE(m_lower->Child(i)->RenameNode(QString::fromUtf8(lower[i])));
                ASSERT_TRUE(m_typical->Child(i)->RenameNode(QString::fromUtf8(typical[i])));
            }
        }
        const int material = Int(QStringLiteral("select ID from Floor_Lib where Name = '120钢筋混凝土楼板(水泥砂浆面层)'"));
        ASSERT_GT(material, 0);
        for (int i = 0; i < 4; ++i) {
            CNodeData* beneath = m_lower->Child(i);
            CElementBase* floor = Make(m_typical->Child(i), 21)->LoadElement();
            for (const auto& [column, value] :
                 {std::pair{"material_id", QString::number(material)}, std::pair{"IsLWInputArea", QStringLiteral("1")},
                  std::pair{"Area", QStringLiteral("36")}, std::pair{"AdjacentRoomStatus", QStringLiteral("1")},
                  std::pair{"AdjacentRoomStatus_Heating", QString::number(CNeighbourRoom::HeatedRoomStatus(21))},
                  std::pair{"AdjacentRoomID", QString::number(beneath->GetElementId())},
                  std::pair{"AdjacentRoomName", beneath->Caption()},
                  std::pair{"AdjacentRoomStoryName", m_lower->Caption()}})
                floor->SetAttribute(QString::fromLatin1(column), value);
            ASSERT_EQ(floor->UpdateRecord(), 1);
        }
        SetLobby(c.lobbyHeated);
        // Picked over an unheated lobby, the floor takes the lobby's own option, as the page gives it.
        if (!c.lobbyHeated) {
            CElementBase* floor = FloorOf(m_typical->Child(0));
            floor->SetAttribute(QStringLiteral("AdjacentRoomStatus_Heating"),
                                QString::number(CNeighbourRoom::Read(m_lower->Child(0)->GetElementId())->HeatingStatus(21)));
            ASSERT_EQ(floor->UpdateRecord(), 1);
        }
        Show();
        m_calcHost.OutputLines.clear();
    }

    void SetLobby(bool heated)
    {
        auto* lobby = dynamic_cast<CRoom*>(m_lower->Child(0)->LoadElement());
        lobby->HLRoomQuantity = heated ? 1 : 0;
        lobby->WinterHeatingTemperature = 20;
        ASSERT_EQ(lobby->UpdateRecord(), 1);
        Root().ReleaseElements(true, true);
    }
    static CElementBase* FloorOf(CNodeData* room)
    {
        for (int i = 0; i < room->ChildCount(); ++i)
            if (room->Child(i)->Type() == 21)
                return room->Child(i)->LoadElement();
        return nullptr;
    }
    // The room the floor of the room finds beyond it, -1 for none.
    static int Beneath(CNodeData* room)
    {
        const CElementBase* floor = FloorOf(room);
        return floor ? CAdjacentRoomLink::ProjectRooms()
                           .Find(CAdjacentRoomLink::Of(*floor, room->GetElementId()))
                           .RoomId
                     : -2;
    }
    // Runs the road; the storeys it made of 二层, from the lowest.
    QList<CNodeData*> Run(EStoreyRoad road)
    {
        const auto storey = [this] { return Make(m_building, 2); };
        const auto paste = [this](CNodeData* onto, int kind) {
            m_host.View.Select(m_typical->TreeItem());
            m_clipboard.Copy();
            m_host.View.Select(onto->TreeItem());
            m_clipboard.Paste(kind);
        };
        const auto group = [this](const QList<CNodeData*>& members) {
            CStoreyGroups groups;
            const QString name = QStringLiteral("标准层");
            EXPECT_TRUE(groups.NewName(name));
            QList<int> ids{m_typical->GetElementId()};
            for (CNodeData* member : members)
                ids << member->GetElementId();
            groups.Assign(name, ids);
            EXPECT_TRUE(groups.SetBaseStorey(name, m_typical->GetElementId()));
            // Applied again, as after an edit of the base: the members lie as they did.
            EXPECT_TRUE(groups.Apply());
            EXPECT_TRUE(groups.Apply());
            return members;
        };
        switch (road) {
        case EStoreyRoad::PasteUpward:
            paste(m_building, 2);
            return {m_building->Child(2)};
        case EStoreyRoad::PasteAboveACopy:
            paste(m_building, 2);
            paste(m_building, 2);
            return {m_building->Child(2), m_building->Child(3)};
        case EStoreyRoad::PasteOnto: {
            CNodeData* above = storey();
            Make(above, 3, QStringLiteral("办公室301"));
            Show();
            paste(above, 1);
            return {above};
        }
        case EStoreyRoad::BatchCopy: {
            const QList<CNodeData*> made{storey(), storey()};
            Show();
            TBatchCopy form;
            form.FormShow();
            for (int i = 0; i < m_typical->ChildCount(); ++i)
                Tick(*form.CheckTreeView2, m_typical->Child(i));
            for (CNodeData* each : made)
                Tick(*form.CheckTreeView5, each);
            form.Button4Click(0);
            return made;
        }
        case EStoreyRoad::TwoMembers:
            return group({storey()});
        case EStoreyRoad::ThreeMembers:
            return group({storey(), storey()});
        }
        return {};
    }

    static constexpr int kHeating = 6;
    CNodeData* m_building = nullptr;
    CNodeData* m_lower = nullptr;
    CNodeData* m_typical = nullptr;
};

TEST_P(CopyRoadLoads, EachCopiedFloorNamesTheRoomBeneathItAndEachCopiedRoomTakesItsSourcesLoads)
{
    const QList<CNodeData*> copies = Run(GetParam().road);
    ASSERT_FALSE(copies.isEmpty());
    Root().ReleaseElements(true, true);
    Show();
    std::vector<std::vector<std::vector<float>>> copied;
    for (CNodeData* storey : copies) {
        SCOPED_TRACE(storey->Caption().toStdString());
        int index = 0;
        while (index < m_building->ChildCount() && m_building->Child(index) != storey)
            ++index;
        ASSERT_GT(index, 0);
        CNodeData* beneath = m_building->Child(index - 1);
        ASSERT_EQ(storey->ChildCount(), 4);
        ASSERT_EQ(beneath->ChildCount(), 4);
        copied.emplace_back();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Beneath(storey->Child(i)), beneath->Child(i)->GetElementId())
                << storey->Child(i)->Caption().toStdString();
            copied.back().push_back(RoomFigures(storey->Child(i), kHeating));
        }
    }
    // Nothing of the copies is refused, nor counted without the room beyond it.
    for (const QString& line : std::as_const(m_calcHost.OutputLines))
        EXPECT_FALSE(line.startsWith(QStringLiteral("1:")) || line.contains(QStringLiteral("未按该房间计算")))
            << line.toStdString();
    // What each room of 二层 takes in this building over rooms held as it is: the lobby heated at 20 ℃ too.
    // A member of a 楼层组 under another member stands under a storey: it takes none of 二层's roofs,
    // and its rooms take what 二层's would without them.
    SetLobby(true);
    const bool group = GetParam().road == EStoreyRoad::TwoMembers || GetParam().road == EStoreyRoad::ThreeMembers;
    for (const bool roofed : {true, false}) {
        if (!roofed) {
            for (int i = 0; i < 4; ++i)
                while (CNodeData* roof = m_typical->Child(i)->FindNodeByCaption(CRoof::TypeCode, QString()))
                    ASSERT_TRUE(roof->DeleteNodeRows(true));
            Root().ReleaseElements(true, true);
        }
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(m_typical->Child(i)->Caption().toStdString());
            const std::vector<float> source = RoomFigures(m_typical->Child(i), kHeating);
            ASSERT_FALSE(source.empty());
            for (size_t s = 0; s < copied.size(); ++s) {
                if (roofed == (group && copies[s] != m_building->Child(m_building->ChildCount() - 1)))
                    continue;
                const std::vector<float>& copy = copied[s][i];
                ASSERT_EQ(copy.size(), source.size()) << copies[s]->Caption().toStdString();
                for (size_t k = 0; k < copy.size(); ++k)
                    ASSERT_NEAR(copy[k], source[k], 0.01 + 1e-5 * std::fabs(source[k]))
                        << copies[s]->Caption().toStdString() << " [" << k << "]";
            }
        }
    }
}

std::vector<SStoreyCase> StoreyCases()
{
    const std::pair<EStoreyRoad, const char*> roads[] = {
        {EStoreyRoad::PasteUpward, "paste_upward"},      {EStoreyRoad::PasteAboveACopy, "paste_above_a_copy"},
        {EStoreyRoad::PasteOnto, "paste_onto_a_storey"}, {EStoreyRoad::BatchCopy, "batch_copy"},
        {EStoreyRoad::TwoMembers, "group_of_two"},       {EStoreyRoad::ThreeMembers, "group_of_three"}};
    static std::vector<std::string> names;
    std::vector<SStoreyCase> cases;
    for (const auto& [road, name] : roads)
        for (const bool numbered : {true, false})
            for (const bool heated : {true, false}) {
                names.push_back(std::string(name) + (numbered ? "_numbered" : "_plain") +
                                (heated ? "_over_heated" : "_over_unheated"));
                cases.push_back({nullptr, road, numbered, heated});
            }
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].what = names[i].c_str();
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Storeys, CopyRoadLoads, ::testing::ValuesIn(StoreyCases()),
                         [](const ::testing::TestParamInfo<SStoreyCase>& info) {
                             return std::string(info.param.what);
                         });

} // namespace

namespace {

// The roads that make a storey's rooms again from another storey's: a paste onto the storey above
// its source (二层 onto 三层) or below it (三层 onto 二层), and 楼层组 of three members applied once
// and twice.
enum class EReplacing { PasteOnto, PasteOntoBelow, GroupOfThree, GroupOfThreeTwice };

struct SReplacingCase
{
    const char* what;
    EReplacing road;
    bool numbered; // 住宅301 over 住宅201, or 住宅 over 住宅
};

void PrintTo(const SReplacingCase& c, std::ostream* out)
{
    *out << c.what;
}

// 一层 {商铺, 门厅}, 二层, 三层 and 四层 of two dwellings each, and 屋顶层 {机房, 水箱} on top, each
// room tied to the one below by a floor slab and a floor, all of them in the operating scheme "住宅".
// A copy of 二层's room made where a room of 三层 or 四层 stood (or of 三层's where 二层's stood), in
// line with the room it replaces, takes its place: in the scheme, and in the slabs and floors beside
// that named it, whatever the rooms are called; its own slabs name the rooms that lay beyond it.
class ReplacedStoreys : public BulkFixture, public ::testing::WithParamInterface<SReplacingCase>
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        const bool numbered = GetParam().numbered;
        const char* storeys[] = {"一层", "二层", "三层", "四层", "屋顶层"};
        for (int s = 0; s < 5; ++s) {
            m_storeys[s] = s == 0 ? m_storey : Make(m_building, 2);
            EXPECT_TRUE(m_storeys[s]->RenameNode(QString::fromUtf8(storeys[s])));
            for (int r = 0; r < 2; ++r) {
                const QString name = s == 0   ? QString::fromUtf8(r == 0 ? "商铺" : "门厅")
                                     : s == 4 ? QString::fromUtf8(r == 0 ? "机房" : "水箱")
                                     : numbered ? QStringLiteral("住宅%1%2").arg(s + 1).arg(r + 1, 2, 10, QLatin1Char('0'))
                                                : QString::fromUtf8(r == 0 ? "住宅" : "楼梯");
                CNodeData* room = Make(m_storeys[s], 3);
                EXPECT_TRUE(room->RenameNode(name));
                if (s > 0) {
                    Link(Make(m_storeys[s - 1]->Child(r), 16), room);
                    Link(Make(room, 21), m_storeys[s - 1]->Child(r));
                }
            }
        }
        auto scheme = std::make_unique<RunTimeSys>();
        scheme->Name = QStringLiteral("住宅");
        scheme->RoomIds = RoomNodes();
        ASSERT_TRUE(m_schemes.AddScheme(scheme->Name, scheme));
        Show();
        Dialogs().Messages.clear();
    }

    // The rooms of the project, in tree order.
    QList<int> RoomNodes()
    {
        QList<int> rooms;
        Root().Traverse([&rooms](CNodeData* node) {
            if (node->Type() == 3)
                rooms << node->NodeId();
            return false;
        });
        return rooms;
    }
    // The room the floor (地板1) or floor slab (楼板1) of the room finds, "楼层~房间", or "(名称)" for
    // a name held alone.
    static QString Beyond(CNodeData* room, bool up = false)
    {
        CNodeData* floor = room->FindNodeByCaption(up ? 16 : 21, QString::fromUtf8(up ? "楼板1" : "地板1"));
        const CRoomBeyond rooms = CAdjacentRoomLink::ProjectRooms();
        const CRoomBeyond::SLink link = CAdjacentRoomLink::Of(*floor->LoadElement(), room->GetElementId());
        const CRoomBeyond::SFound found = rooms.Find(link);
        return found.Found() ? rooms.RoomPath(found.RoomId).section(QLatin1Char('~'), 1)
                             : QStringLiteral("(%1)").arg(link.RoomName);
    }
    void Run(EReplacing road)
    {
        if (road == EReplacing::PasteOnto || road == EReplacing::PasteOntoBelow) {
            const bool below = road == EReplacing::PasteOntoBelow;
            m_host.View.Select(m_storeys[below ? 2 : 1]->TreeItem());
            m_clipboard.Copy();
            m_host.View.Select(m_storeys[below ? 1 : 2]->TreeItem());
            m_clipboard.Paste(1);
            return;
        }
        CStoreyGroups groups;
        const QString name = QStringLiteral("标准层");
        EXPECT_TRUE(groups.NewName(name));
        groups.Assign(name, {m_storeys[1]->GetElementId(), m_storeys[2]->GetElementId(), m_storeys[3]->GetElementId()});
        EXPECT_TRUE(groups.SetBaseStorey(name, m_storeys[1]->GetElementId()));
        EXPECT_TRUE(groups.Apply());
        if (road == EReplacing::GroupOfThreeTwice) {
            EXPECT_TRUE(groups.Apply());
        }
    }

    CRunTimeMgr m_schemes;
    CNodeData* m_storeys[5] = {};
};

TEST_P(ReplacedStoreys, ACopyTakesThePlaceOfTheRoomItStandsForInTheSchemeAndTheFloorsAbove)
{
    const SReplacingCase& c = GetParam();
    QStringList captions[5];
    for (int s = 0; s < 5; ++s)
        captions[s] = Captions(m_storeys[s]);
    Run(c.road);
    // Every room the road made stands in the scheme where the room it replaced stood.
    EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, RoomNodes());
    // Nor does the question or the notice name a room of the scheme; a room found again is called of
    // the same name only where it is.
    static const QRegularExpression sameName(QStringLiteral("邻室“([^”]+)”已删除，现以同名的“([^”]+)”"));
    for (const auto& box : Dialogs().MessageBoxes) {
        EXPECT_FALSE(box.message.contains(QStringLiteral("从运行方案"))) << box.message.toStdString();
        for (auto match = sameName.globalMatch(box.message); match.hasNext();) {
            const QRegularExpressionMatch line = match.next();
            EXPECT_EQ(line.captured(1), line.captured(2)) << box.message.toStdString();
        }
    }
    const bool below = c.road == EReplacing::PasteOntoBelow;
    const bool group = c.road == EReplacing::GroupOfThree || c.road == EReplacing::GroupOfThreeTwice;
    if (c.numbered && !group) {
        const QString told = QString::fromUtf8("邻室“%1”已删除，现以替代它的“%2”为邻室")
                                 .arg(QString::fromUtf8(below ? "住宅201" : "住宅301"), QString::fromUtf8(below ? "住宅301" : "住宅201"));
        EXPECT_TRUE(std::any_of(Dialogs().MessageBoxes.cbegin(), Dialogs().MessageBoxes.cend(),
                                [&told](const auto& box) { return box.message.contains(told); }));
    }
    // Every storey lies over the one below it, room over room: the copies, the storey beneath the
    // first one replaced and the storey above the last.
    for (int s = 1; s < 5; ++s)
        for (int r = 0; r < 2; ++r) {
            const QString under = m_storeys[s - 1]->Caption() + QLatin1Char('~') + m_storeys[s - 1]->Child(r)->Caption();
            const QString over = m_storeys[s]->Caption() + QLatin1Char('~') + m_storeys[s]->Child(r)->Caption();
            EXPECT_EQ(Beyond(m_storeys[s]->Child(r)).toStdString(), under.toStdString());
            EXPECT_EQ(Beyond(m_storeys[s - 1]->Child(r), true).toStdString(), over.toStdString());
        }
    // The copies of a paste bear their source's names; a 楼层组 member's keep the names of the rooms
    // whose places they took.
    if (group) {
        EXPECT_EQ(Captions(m_storeys[2]), captions[2]);
        EXPECT_EQ(Captions(m_storeys[3]), captions[3]);
    } else {
        EXPECT_EQ(Captions(m_storeys[below ? 1 : 2]), captions[below ? 2 : 1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ReplacedStoreys,
                         ::testing::Values(SReplacingCase{"paste_onto_numbered", EReplacing::PasteOnto, true},
                                           SReplacingCase{"paste_onto_plain", EReplacing::PasteOnto, false},
                                           SReplacingCase{"paste_onto_below_numbered", EReplacing::PasteOntoBelow, true},
                                           SReplacingCase{"paste_onto_below_plain", EReplacing::PasteOntoBelow, false},
                                           SReplacingCase{"group_of_three_numbered", EReplacing::GroupOfThree, true},
                                           SReplacingCase{"group_of_three_plain", EReplacing::GroupOfThree, false},
                                           SReplacingCase{"group_of_three_twice_numbered", EReplacing::GroupOfThreeTwice, true},
                                           SReplacingCase{"group_of_three_twice_plain", EReplacing::GroupOfThreeTwice, false}),
                         [](const ::testing::TestParamInfo<SReplacingCase>& info) { return std::string(info.param.what); });

} // namespace
