// Every road that copies a room (paste, cut, 批量复制, 楼层组 应用, 房间镜像, a storey or a building
// pasted), or an element (批量添加 from a template), leaves the copy's inside wall, floor slab and
// floor naming the room of their names in the storey they lie against where the copy lands, or the
// name alone, and tells which hold it alone.
#include "tests/bulk/BulkFixture.h"
#include "tests/bulk/BulkTreeTicks.h"

#include "bulk/CBatchElementAdd.h"
#include "bulk/TBatchCopy.h"
#include "climate/CStoreyGroups.h"
#include "model/CAdjacentRoomLink.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "pages/TMirrorForm.h"

#include <QTreeWidget>

#include <algorithm>
#include <ostream>
#include <utility>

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
    // The element names the room by number, name and, a slab, storey.
    CNodeData* Link(CNodeData* element, const CNodeData* room)
    {
        CElementBase* row = element->LoadElement();
        row->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(room->GetElementId()));
        row->SetAttribute(QStringLiteral("AdjacentRoomName"), room->Caption());
        if (auto* slab = dynamic_cast<CAdjacentRoomSlab*>(row))
            slab->AdjacentRoomStoreyName = room->GetStoreyNode()->Caption();
        EXPECT_EQ(row->UpdateRecord(), 1);
        return element;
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
            return storey->FindNodeByCaption(3, QStringLiteral("客房"));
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
    {"paste_other_storey", ERoad::Paste, ELanding::OtherStorey, "大楼1~一层~走廊", "大楼1~二层~走廊", "(~大堂)",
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
    {"batch_copy_other_storey", ERoad::BatchCopy, ELanding::OtherStorey, "大楼1~一层~走廊", "大楼1~二层~走廊", "(~大堂)",
     {"一层~客房~地板1"}, {}},
    {"batch_copy_other_building", ERoad::BatchCopy, ELanding::OtherBuilding, "大楼2~二层~走廊", "(三层~走廊)",
     "大楼2~一层~大堂", {"二层~客房~楼板1"}, {}},
    // A member storey's partitions lie between its own rooms, which the group gave it.
    {"storey_group_other_storey", ERoad::StoreyGroup, ELanding::OtherStorey, "大楼1~一层~走廊", "大楼1~二层~走廊",
     "(~大堂)", {"一层~客房~地板1"}, {}},
    {"storey_group_other_building", ERoad::StoreyGroup, ELanding::OtherBuilding, "大楼2~二层~走廊", "(三层~走廊)",
     "大楼2~一层~大堂", {"二层~客房~楼板1"}, {}},
    {"mirror_same_storey", ERoad::Mirror, ELanding::SameStorey, "大楼1~二层~走廊", "大楼1~三层~走廊", "大楼1~一层~大堂",
     {}, {}},
    {"mirror_other_storey", ERoad::Mirror, ELanding::OtherStorey, "大楼1~一层~走廊", "大楼1~二层~走廊", "(~大堂)",
     {"一层~空房~地板1"}, {}},
    {"mirror_other_building", ERoad::Mirror, ELanding::OtherBuilding, "大楼2~二层~走廊", "(三层~走廊)",
     "大楼2~一层~大堂", {"二层~空房~楼板1"}, {}},
    // Pasted last, a storey stands on the top storey, and nothing above it.
    {"storey_copy_other_storey", ERoad::StoreyCopy, ELanding::OtherStorey, "大楼1~二层[副本1]~走廊", "(~走廊)",
     "(三层~大堂)", {"二层[副本1]~客房~楼板1", "二层[副本1]~客房~地板1"}, {}},
    {"storey_copy_other_building", ERoad::StoreyCopy, ELanding::OtherBuilding, "大楼2~二层[副本1]~走廊", "(~走廊)",
     "(三层~大堂)", {"二层[副本1]~客房~楼板1", "二层[副本1]~客房~地板1"}, {}},
    // Moved on top, a storey cut stays the one the slabs around name.
    {"storey_cut_other_storey", ERoad::StoreyCut, ELanding::OtherStorey, "大楼1~二层~走廊", "(~走廊)", "(三层~大堂)",
     {"二层~客房~楼板1", "二层~客房~地板1"}, {"", "大楼1~二层~客房", "大楼1~二层~客房"}},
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
