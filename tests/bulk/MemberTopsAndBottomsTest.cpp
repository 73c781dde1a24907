// 楼层组 "应用": a member room's top and bottom are those of what stands over and under its own
// storey. On each side the member's rooms take their base rooms' roofs and 楼板 (top), 地板 and 地面
// (bottom) only where what stands there is of the kind that stands there for the base (a storey
// outside the group under both only where it is one storey, or of one other group), and of those
// only what fits (no roof under a storey, no 地面 over one); elsewhere they keep their own, but for
// roofs under rooms that cover them all. The question and the notice name, storey by storey, what
// comes, goes and stays on each side, and the rooms left without a roof under the open sky or a
// floor over the ground or the open air.
#include "tests/bulk/BulkFixture.h"

#include "climate/CStoreyGroups.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"

#include <QSet>

#include <ostream>
#include <string>
#include <utility>

namespace {

enum class EBetween
{
    Nothing,
    BaseRoofsDeleted,
    BaseRoofsAdded,
    LowestMemberMovedLast, // 置后 to the top of the building
    TopMemberMovedFirst    // 置前 to the bottom
};

struct SSideCase
{
    const char* what;
    // The storeys of 大楼1 from the lowest: a role, a colon and what each of its rooms holds. Roles:
    // B the base, G a member, g a member without rooms, O a storey outside the group, X one of another
    // group (x without rooms, Z its base, without which applying passes it over), P one outside the
    // group holding a single 机房 (a 屋顶层), E one without rooms; a "-"
    // after the role puts the storey below ground (the tree's order: 一层, 楼层-1, 楼层-2), a "1" gives
    // it the first room alone. Elements:
    // R a roof, C a 楼板 (tied to the room over it), F a 地板 (tied to the room under it), D a 地面,
    // H a 悬空地板.
    const char* storeys;
    EBetween between; // done to the base's rooms between a first 应用 and a second
    int applies;
    // Per member from the lowest: what each of its rooms holds after, in the order R C F D, a copy of
    // the base room's in capitals, one it held before the last 应用 in small letters, "-" for none;
    // per room where they differ ("r/-").
    const char* expected;
    // Per member: the line of its top, then of its bottom, in the question and the notice: T it takes
    // the base's, K it keeps its own, G it takes none and its own go, . no line (nothing comes,
    // goes or stays on that side).
    const char* sides;
    // Per member, top then bottom: the rooms the question and the notice name as left open there (no
    // roof under the open sky, no top under a storey outside the group, no floor over the ground or
    // the open air): A both, 0 or 1 the first or the second alone, . none. Absent: none anywhere.
    const char* bare = nullptr;
};

void PrintTo(const SSideCase& c, std::ostream* out)
{
    *out << c.what;
}

constexpr const char* kRooms[] = {"办公室", "会议室"};
constexpr std::pair<char, int> kLetters[] = {{'R', 17}, {'C', 16}, {'F', 21}, {'D', 22}, {'H', 23}};

class MemberTopsAndBottoms : public BulkFixture, public ::testing::WithParamInterface<SSideCase>
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        // What the members take is read here; the storeys around them keep what they hold.
        Dialogs().AnswersByCaption.insert(QStringLiteral("楼层上下"), 7);
        const QStringList tokens = QString::fromUtf8(GetParam().storeys).split(QLatin1Char(' '));
        const char* names[] = {"一层", "二层", "三层", "四层", "五层", "六层"};
        QList<int> group;
        QList<int> others;
        int otherBase = -1;
        int above = 0;
        int below = 0;
        for (int s = 0; s < tokens.size(); ++s) {
            CNodeData* storey = s == 0 ? m_storey : Make(m_building, 2);
            const QString head = tokens[s].section(QLatin1Char(':'), 0, 0);
            const bool underground = head.contains(QLatin1Char('-'));
            m_levels << (underground ? -below : above + 1);
            EXPECT_TRUE(storey->RenameNode(underground ? QStringLiteral("楼层-%1").arg(++below)
                                                       : QString::fromUtf8(names[above++])));
            if (underground) {
                CElementBase* row = storey->LoadElement();
                row->SetAttribute(QStringLiteral("IsBelowGroundStorey"), QStringLiteral("1"));
                EXPECT_EQ(row->UpdateRecord(), 1);
            }
            m_storeys << storey;
            const QChar role = tokens[s].at(0);
            m_roles += role;
            if (role == QLatin1Char('B'))
                m_base = storey;
            if (QStringLiteral("BGg").contains(role))
                group << storey->GetElementId();
            if (QStringLiteral("XxZ").contains(role))
                others << storey->GetElementId();
            if (role == QLatin1Char('Z'))
                otherBase = storey->GetElementId();
            if (QStringLiteral("gxE").contains(role))
                continue;
            // Rooms of 6 × 5 m, a 机房 of 3 × 3 m: what covers a room is judged by the storeys' areas.
            for (int r = 0; r < (role == QLatin1Char('P') || head.contains(QLatin1Char('1')) ? 1 : 2); ++r) {
                CElementBase* room =
                    Make(storey, 3, role == QLatin1Char('P') ? QStringLiteral("机房") : QString::fromUtf8(kRooms[r]))
                        ->LoadElement();
                room->SetAttribute(QStringLiteral("IsLWInputArea"), QStringLiteral("0"));
                room->SetAttribute(QStringLiteral("Length"), role == QLatin1Char('P') ? QStringLiteral("3") : QStringLiteral("6"));
                room->SetAttribute(QStringLiteral("Width"), role == QLatin1Char('P') ? QStringLiteral("3") : QStringLiteral("5"));
                EXPECT_EQ(room->UpdateRecord(), 1);
            }
        }
        // Elements once every room stands, each slab tied to the room beyond it where there is one.
        for (int s = 0; s < tokens.size(); ++s)
            for (int r = 0; r < m_storeys[s]->ChildCount(); ++r)
                for (const QChar letter : tokens[s].mid(tokens[s].indexOf(QLatin1Char(':')) + 1))
                    Add(s, r, letter.toLatin1());
        CStoreyGroups groups;
        EXPECT_TRUE(groups.NewName(QStringLiteral("标准层")));
        groups.Assign(QStringLiteral("标准层"), group);
        EXPECT_TRUE(groups.SetBaseStorey(QStringLiteral("标准层"), m_base->GetElementId()));
        if (!others.isEmpty()) {
            EXPECT_TRUE(groups.NewName(QStringLiteral("设备层")));
            groups.Assign(QStringLiteral("设备层"), others);
            if (otherBase >= 0)
                EXPECT_TRUE(groups.SetBaseStorey(QStringLiteral("设备层"), otherBase));
        }
        Show();
    }

    void Add(int storey, int room, char letter)
    {
        for (const auto& [known, type] : kLetters)
            if (known == letter) {
                CNodeData* element = Make(m_storeys[storey]->Child(room), type);
                const int level = m_levels[storey] + (letter == 'C' ? 1 : letter == 'F' ? -1 : 0);
                const int beyond = level == m_levels[storey] ? -1 : static_cast<int>(m_levels.indexOf(level));
                if (beyond >= 0 && room < m_storeys[beyond]->ChildCount())
                    Link(element, m_storeys[beyond]->Child(room));
            }
    }

    // The elements of every room of the storeys, by kind and element ID.
    QSet<std::pair<int, int>> Elements() const
    {
        QSet<std::pair<int, int>> elements;
        for (CNodeData* storey : m_storeys)
            for (int r = 0; r < storey->ChildCount(); ++r)
                for (int i = 0; i < storey->Child(r)->ChildCount(); ++i)
                    elements.insert(
                        {storey->Child(r)->Child(i)->Type(), storey->Child(r)->Child(i)->GetElementId()});
        return elements;
    }
    static QString Letters(CNodeData* room, const QSet<std::pair<int, int>>& before)
    {
        QString letters;
        for (const auto& [letter, type] : kLetters)
            for (int i = 0; i < room->ChildCount(); ++i)
                if (CNodeData* element = room->Child(i); element->Type() == type)
                    letters += before.contains({type, element->GetElementId()})
                                   ? QChar::fromLatin1(letter).toLower()
                                   : QChar::fromLatin1(letter);
        return letters.isEmpty() ? QStringLiteral("-") : letters;
    }
    // The line of the message on the storey's side, "" where there is none: what comes, goes and
    // stays (lead "其中"), or the rooms left open (lead "注意：").
    static QString SideLine(const QString& message, const CNodeData* storey, bool top,
                            const QString& lead = QStringLiteral("其中"))
    {
        const QString start =
            QStringLiteral("%1楼层“%2”%3")
                .arg(lead, storey->NodePath(), top ? QStringLiteral("之上") : QStringLiteral("之下"));
        for (const QString& line : message.split(QLatin1Char('\n')))
            if (line.startsWith(start))
                return line;
        return QString();
    }

    // 置后 of the lowest member to the top of the building, or 置前 of the top one to its bottom.
    void MoveMember(bool last)
    {
        CNodeData* moved = nullptr;
        for (int i = 0; i < m_building->ChildCount(); ++i)
            if (CNodeData* storey = m_building->Child(i);
                m_roles[m_storeys.indexOf(storey)] == QLatin1Char('G') && (!moved || !last))
                moved = storey;
        ASSERT_TRUE(moved && moved->MoveBy(last ? 100000 : -100000));
        Show();
    }
    // The member's rooms named as left open on its top and its bottom (code as SSideCase::bare), in
    // the question as they will be and in the notice as they are.
    static void ExpectBare(const QString& question, const QString& notice, const CNodeData* member,
                           const QString& code)
    {
        for (const bool top : {true, false}) {
            const QChar named = code.at(top ? 0 : 1);
            const QString asked = SideLine(question, member, top, QStringLiteral("注意："));
            const QString told = SideLine(notice, member, top, QStringLiteral("注意："));
            EXPECT_EQ(asked.isEmpty(), named == QLatin1Char('.')) << (top ? "top: " : "bottom: ") << question.toStdString();
            EXPECT_EQ(told.isEmpty(), named == QLatin1Char('.')) << (top ? "top: " : "bottom: ") << notice.toStdString();
            if (named == QLatin1Char('.'))
                continue;
            EXPECT_TRUE(asked.contains(QStringLiteral("将没有")) && !told.contains(QStringLiteral("将")))
                << asked.toStdString() << "\n" << told.toStdString();
            for (int r = 0; r < member->ChildCount(); ++r) {
                const bool listed = named == QLatin1Char('A') || named == QChar(QLatin1Char('0' + r));
                for (const QString& line : {asked, told})
                    EXPECT_EQ(line.section(QStringLiteral("："), -1).split(QStringLiteral("、")).contains(member->Child(r)->Caption()),
                              listed)
                        << line.toStdString();
            }
        }
    }

    QList<CNodeData*> m_storeys;
    QList<int> m_levels; // as the building stacks them: 1 for 一层, 0 for 楼层-1
    QString m_roles;
    CNodeData* m_base = nullptr;
};

TEST_P(MemberTopsAndBottoms, EachSideComesFromTheBaseOnlyWhereTheSameStandsThereAndIsNamed)
{
    const SSideCase& c = GetParam();
    QSet<std::pair<int, int>> before;
    for (int apply = 0; apply < c.applies; ++apply) {
        if (apply == 1 && c.between != EBetween::Nothing)
            for (int r = 0; r < m_base->ChildCount(); ++r) {
                CNodeData* room = m_base->Child(r);
                if (c.between == EBetween::BaseRoofsAdded)
                    Make(room, 17);
                while (CNodeData* roof = c.between == EBetween::BaseRoofsDeleted
                                             ? room->FindNodeByCaption(17, QString())
                                             : nullptr)
                    ASSERT_TRUE(roof->DeleteNodeRows(true));
            }
        if (apply == 1 && (c.between == EBetween::LowestMemberMovedLast || c.between == EBetween::TopMemberMovedFirst))
            ASSERT_NO_FATAL_FAILURE(MoveMember(c.between == EBetween::LowestMemberMovedLast));
        before = Elements();
        Dialogs().MessageBoxes.clear();
        ASSERT_TRUE(CStoreyGroups().Apply());
    }
    const QStringList questions = Dialogs().MessagesOf(QStringLiteral("确认替换"));
    const QStringList notices = Dialogs().MessagesOf(QStringLiteral("提示"));
    ASSERT_EQ(questions.size(), 1);
    ASSERT_EQ(notices.size(), 1);
    const QString& question = questions[0];
    const QString& notice = notices[0];
    const QStringList expected = QString::fromUtf8(c.expected).split(QLatin1Char(' '));
    const QStringList sides = QString::fromUtf8(c.sides).split(QLatin1Char(' '));
    const QStringList bare = QString::fromUtf8(c.bare ? c.bare : "").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& message : {question, notice})
        EXPECT_EQ(message.contains(QStringLiteral("注意：")), c.bare != nullptr) << message.toStdString();
    int m = 0;
    // The members in the tree's order, from the lowest.
    for (int i = 0; i < m_building->ChildCount(); ++i) {
        CNodeData* member = m_building->Child(i);
        const QChar role = m_roles[m_storeys.indexOf(member)];
        if (role != QLatin1Char('G') && role != QLatin1Char('g'))
            continue;
        SCOPED_TRACE(member->Caption().toStdString());
        ASSERT_LT(m, expected.size());
        ASSERT_EQ(member->ChildCount(), 2);
        const QStringList rooms = expected[m].split(QLatin1Char('/'));
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(Letters(member->Child(r), before), rooms.value(r, rooms.first()))
                << member->Child(r)->Caption().toStdString();
        if (c.bare) {
            ASSERT_LT(m, bare.size());
            ExpectBare(question, notice, member, bare[m]);
        }
        for (const bool top : {true, false}) {
            const QChar side = sides[m].at(top ? 0 : 1);
            const QString asked = SideLine(question, member, top);
            const QString told = SideLine(notice, member, top);
            EXPECT_EQ(asked.isEmpty(), side == QLatin1Char('.'))
                << (top ? "top: " : "bottom: ") << question.toStdString();
            EXPECT_EQ(told.isEmpty(), side == QLatin1Char('.'))
                << (top ? "top: " : "bottom: ") << notice.toStdString();
            if (side == QLatin1Char('.'))
                continue;
            const QString how = side == QLatin1Char('T') ? QStringLiteral("与后者对应的房间一致：")
                                                         : QStringLiteral("不取自后者：");
            EXPECT_TRUE(asked.contains(how) && !asked.contains(QStringLiteral("已"))) << asked.toStdString();
            EXPECT_TRUE(told.contains(how) && !told.contains(QStringLiteral("将"))) << told.toStdString();
            if (side == QLatin1Char('G'))
                for (const QString& line : {asked, told})
                    EXPECT_TRUE(line.contains(QStringLiteral("去掉自有的")) && !line.contains(QStringLiteral("保留自有的")))
                        << line.toStdString();
        }
        ++m;
    }
    EXPECT_EQ(m, expected.size());
}

const SSideCase kSideCases[] = {
    // A tower pasted upward from a roofed 二层: under 四层, 三层's roofs go; 四层, under nothing,
    // keeps its own and none of the base's come, at the first 应用 and after the base's were deleted.
    {"under_a_member", "O:D B:R G:R G:R", EBetween::Nothing, 1, "- r", "T. K."},
    {"under_a_member_base_roofs_deleted", "O:D B:R G:R G:R", EBetween::BaseRoofsDeleted, 2, "- r", ".. K."},
    // Roofs added to the base later come to no member: under a storey or, of a top member, its own.
    {"under_a_member_base_roofs_added", "O:D B:C G:C G:R", EBetween::BaseRoofsAdded, 2, "C r", "T. K."},
    // Over 四层 a 屋顶层 with one 机房, a storey without rooms, a storey covering all of it: 四层 keeps
    // its own top, the slab under the 机房 too.
    {"under_a_roof_storey", "O:D B:C G:C G:R P:", EBetween::Nothing, 1, "C r", "T. K."},
    {"under_a_roof_storey_own_slab_twice", "O:D B:C G:C G:RC P:", EBetween::Nothing, 2, "C rc", "T. K."},
    {"under_an_empty_storey", "O:D B:C G:C G:R E:", EBetween::Nothing, 1, "C r", "T. K."},
    {"under_a_storey_outside_the_group", "O:D B:C G:C G:C O:", EBetween::Nothing, 1, "C c", "T. K."},
    // Under a storey outside the group whose rooms cover all of 四层's (a storey pasted on top), its
    // roofs go as under a storey of the group, and no room is named as left without a top.
    {"roofs_under_a_storey_outside_the_group", "O:D B:C G:C G:R O:", EBetween::Nothing, 1, "C -", "T. G."},
    {"roofs_and_slab_under_a_storey_outside_the_group", "O:D B:C G:C G:RC O:", EBetween::Nothing, 1, "C c", "T. K."},
    // The base on the ground, a member over it: no 地面 comes; the base on top, a member under it: no roof.
    {"base_on_the_ground", "B:D G:R", EBetween::Nothing, 1, "r", "KK"},
    {"base_on_top", "G:D B:R", EBetween::Nothing, 1, "d", "KK"},
    // The base with 地板, the lowest member on the ground keeps its 地面, the top one takes the 地板.
    {"base_over_a_member", "G:D B:F G:RF", EBetween::Nothing, 1, "d rF", ".K KT"},
    // The base in the middle with roofs and a slab: the member under it takes the slab alone.
    {"base_in_the_middle", "G:D B:RC G:R", EBetween::Nothing, 1, "Cd r", "TK K."},
    // Members apart, a storey of another group between: no slab of the base comes; the roofs of 四层
    // go under 五层's rooms, those of the top member stay.
    {"members_apart", "O:D B:C X:C G:R X:C G:R", EBetween::Nothing, 1, "- r", "G. K."},
    // Members without rooms at a first 应用: under a member no roof comes, the top one takes the roofs.
    {"empty_members", "O:D B:RF g: g:", EBetween::Nothing, 1, "F RF", "TK KK"},
    // A storey outside the group that holds rooms under the base or the member (a podium, a basement
    // under part of the building): each keeps the 地板 toward what stands under it.
    {"base_over_a_podium", "O:D B:CF G:CF G:RF", EBetween::Nothing, 1, "Cf rf", "TK KK"},
    {"member_over_a_podium", "O:D G:CF B:CF G:RF", EBetween::Nothing, 1, "Cf rF", "TK KT"},
    {"base_over_a_basement", "G:RF B-:CF O-:CD", EBetween::Nothing, 1, "rf", "KK"},
    // 三层 left out of the group (a plant storey): 四层 over it keeps its 地板 toward it, the base's
    // toward 一层 come to none; over storeys of one other group, filled alike by the same 应用, the
    // base's come.
    {"member_over_a_storey_left_out", "O:D B:CF O:CF G:RF", EBetween::Nothing, 1, "rf", "KK"},
    {"member_over_another_groups_member", "O:D Z:CF B:CF X:CF G:RF", EBetween::Nothing, 1, "rF", "KT"},
    // A storey without rooms under a member is no ground: no 地面 comes, its own 地板 stay.
    {"over_an_empty_storey", "B:D E: G:F", EBetween::Nothing, 1, "f", ".K", "A."},
    // The base on an open 架空层: its 悬空地板 come to no member over a storey.
    {"base_on_stilts", "E: B:CH G:CF G:RF", EBetween::Nothing, 1, "Cf rf", "TK KK"},
    {"base_on_stilts_empty_members", "E: B:RH g: g:", EBetween::Nothing, 1, "- R", "TK KK"},
    // Over or under a storey of the group no roof, 悬空地板 or 地面 of a member's own stays either (a
    // tower pasted up from its base, then grouped).
    {"pasted_over_a_base_on_stilts", "E: B:CH G:CH G:RH", EBetween::Nothing, 1, "C r", "TK KK"},
    {"own_roofs_under_the_base", "G:DR B:R", EBetween::Nothing, 1, "d", "KK"},
    // Two groups applied together, storeys of each alternating, their members without rooms: the
    // storey of the other group over a member is filled by the same 应用, and the base's roofs do
    // not come under it.
    {"under_a_member_of_another_group", "O:D g: x: Z:C B:R", EBetween::Nothing, 1, "-", "K.", "A."},
    // A room left without a roof under the open sky or a floor over the ground or the open air is
    // named, however it came to be; the lowest member moved to the top keeps its own 楼板 and takes
    // the roofs of the former top, which the group now covers; the top member moved to the bottom stands on the ground without
    // a 地面, its roofs gone under 一层's rooms; a member over an open 架空层 has nothing there. Under a 屋顶层 with a 机房 the copy new
    // to the member comes without the base's 楼板, and is named as having no top at all.
    {"lowest_member_moved_last", "O:D B:C G:C G:R", EBetween::LowestMemberMovedLast, 2, "C rc", "T. K."},
    {"top_member_moved_first", "O:D B:C G:C G:R", EBetween::TopMemberMovedFirst, 2, "- c", "G. K.", ".A A."},
    {"over_an_open_storey", "E: G:R B:C G:R", EBetween::Nothing, 1, "C r", "T. K.", ".A .."},
    {"new_room_under_a_roof_storey", "O:D B:C G:C G1:R P:", EBetween::Nothing, 1, "C r/-", "T. K.", ".. 1."},
};

INSTANTIATE_TEST_SUITE_P(Sides, MemberTopsAndBottoms, ::testing::ValuesIn(kSideCases),
                         [](const ::testing::TestParamInfo<SSideCase>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
