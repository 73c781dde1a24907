// Every lamp of a room is counted, each with its own power, schedule and fittings, and the people of
// a room share its persons, whatever their order: on 办公室101 of the shipped demonstration
// (3.6 persons: 0.1 person/m² of 36 m²; 照明1 324 W at 0.65 on the office lighting schedule).
#include "model/CLighting.h"
#include "model/CPeople.h"
#include "model/CRoom.h"
#include "tests/calc/DemoRunFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int kSummerLightingArray = 26; // "夏季照明冷负荷" of the detailed cooling record
constexpr int kHours = 24;
constexpr int kLightingType = 5;

class RoomLampsAndPeopleTest : public DemoRunFixture
{
protected:
    void SetUp() override
    {
        DemoRunFixture::SetUp();
        m_room = Root().FindNodeByCaption(CRoom::TypeCode, QStringLiteral("办公室101"));
        ASSERT_NE(m_room, nullptr);
        m_lamp = m_room->FindNodeByCaption(kLightingType, QStringLiteral("照明1"));
        m_people = m_room->FindNodeByCaption(CPeople::TypeCode, QStringLiteral("人员1"));
        ASSERT_NE(m_lamp, nullptr);
        ASSERT_NE(m_people, nullptr);
    }

    template <typename T> T& Of(CNodeData* node) { return *dynamic_cast<T*>(node->LoadElement()); }

    // 照明1 of the power given and, beside it, a lighting of each further power like it (incandescent,
    // 0.65, the same schedule), and one idle of 500 W where asked; the others of the room go.
    void SetLamps(const std::vector<double>& powers, bool idle = false)
    {
        for (CNodeData* node = FurtherLamp(); node; node = FurtherLamp())
            ASSERT_TRUE(node->DeleteNodeRows(true));
        Of<CLighting>(m_lamp).LampPower = powers.front();
        ASSERT_EQ(Of<CLighting>(m_lamp).UpdateRecord(), 1);
        for (size_t i = 1; i < powers.size(); ++i)
            AddLamp(powers[i], 0);
        if (idle)
            AddLamp(500, 0)->SetNodeStatus(false);
        Show();
    }
    CNodeData* AddLamp(double incandescent, double concealed, const QString& schedule = QString())
    {
        CNodeData* node = Make(m_room, kLightingType);
        auto& lamp = Of<CLighting>(node);
        const auto& first = Of<CLighting>(m_lamp);
        lamp.LampPower = incandescent;
        lamp.ConcealedFluorescencePower = concealed;
        lamp.ExposedFluorescencePower_Inside = lamp.ExposedFluorescencePower_Outside = 0;
        lamp.SimultaneousUseCoefficient = first.SimultaneousUseCoefficient;
        lamp.LampshadeType = first.LampshadeType;
        lamp.ScheduleName = schedule.isEmpty() ? first.ScheduleName : schedule;
        EXPECT_EQ(lamp.UpdateRecord(), 1);
        return node;
    }
    CNodeData* FurtherLamp() const
    {
        for (int i = 0; i < m_room->ChildCount(); ++i)
            if (CNodeData* child = m_room->Child(i); child->Type() == kLightingType && child != m_lamp)
                return child;
        return nullptr;
    }

    // A people element of the labour type beside 人员1, alike in all else.
    CNodeData* AddPeople(int labour)
    {
        CNodeData* node = Make(m_room, CPeople::TypeCode);
        auto& people = Of<CPeople>(node);
        const auto& first = Of<CPeople>(m_people);
        people.LaborType = labour;
        people.PeopleClassifyCoeffient = first.PeopleClassifyCoeffient;
        people.ScheduleName = first.ScheduleName;
        EXPECT_EQ(people.UpdateRecord(), 1);
        Show();
        return node;
    }
    void SetLabour(CNodeData* node, int labour)
    {
        Of<CPeople>(node).LaborType = labour;
        ASSERT_EQ(Of<CPeople>(node).UpdateRecord(), 1);
    }

    // Every figure alike within single precision of the figures' size.
    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
    {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        ASSERT_FALSE(actual.empty()) << what;
        float scale = 1;
        for (float value : expected)
            scale = std::max(scale, std::fabs(value));
        size_t differing = 0;
        for (size_t i = 0; i < actual.size(); ++i)
            if (std::fabs(actual[i] - expected[i]) > 2e-5f * scale && differing++ < 3)
                ADD_FAILURE() << what << " [" << i << "] " << actual[i] << " where " << expected[i];
        EXPECT_EQ(differing, 0u) << what;
    }

    CNodeData* m_room = nullptr;
    CNodeData* m_lamp = nullptr;
    CNodeData* m_people = nullptr;
};
} // namespace

// Lamps of 324 W and 100 W give what one lamp of 424 W gives, and so do three (324 + 60 + 40 W);
// an idle lamp gives nothing. The heating types take no lighting: their figures stay.
TEST_F(RoomLampsAndPeopleTest, EveryEnabledLampOfARoomIsCountedInEveryDesignType)
{
    const struct
    {
        const char* name;
        std::vector<double> powers;
        bool idle;
    } cases[] = {{"324 + 100", {324, 100}, false},
                 {"324 + 60 + 40", {324, 60, 40}, false},
                 {"324 + 100 and an idle 500", {324, 100}, true}};
    for (const int designType : {3, 5, 6}) {
        SetLamps({424});
        const std::vector<float> one = RoomFigures(m_room, designType);
        for (const auto& c : cases) {
            SetLamps(c.powers, c.idle);
            ExpectNear(RoomFigures(m_room, designType), one,
                       (std::to_string(designType) + " " + c.name).c_str());
        }
    }
    EXPECT_TRUE(m_calcHost.OutputLines.filter(QStringLiteral("[照明]")).isEmpty())
        << m_calcHost.OutputLines.join('\n').toStdString();
}

// A lighting placed beside 照明1, which holds the room's 9 W/m² over its 36 m² (324 W), adds no lamps
// until its power is typed: the room's figures stay those of 324 W, not of 648 W.
TEST_F(RoomLampsAndPeopleTest, ALightingPlacedBesideTheGeneralLightingAddsNothingUntilTyped)
{
    const std::vector<float> general = RoomFigures(m_room, 3);
    CNodeData* placed = Make(m_room, kLightingType);
    ASSERT_NE(placed, nullptr);
    Show();
    EXPECT_DOUBLE_EQ(Of<CLighting>(placed).Lamps(), 0.0);
    EXPECT_EQ(Int(QStringLiteral("select LampPower from Lighting where ID = %1").arg(placed->GetElementId())), 0);
    ExpectNear(RoomFigures(m_room, 3), general, "照明1 of 324 W and a lighting placed beside it");
}

// A feature lamp of its own fittings and schedule beside the general lighting adds its own load:
// the room's lighting is the sum of what each lamp gives alone.
TEST_F(RoomLampsAndPeopleTest, EachLampKeepsItsOwnFittingsAndSchedule)
{
    const auto lighting = [&] {
        const std::vector<float> figures = RoomFigures(m_room, 3);
        return std::vector<float>(figures.begin() + kSummerLightingArray * kHours,
                                  figures.begin() + (kSummerLightingArray + 1) * kHours);
    };
    SetLamps({324});
    const std::vector<float> general = lighting();
    SetLamps({0});
    AddLamp(0, 150, QStringLiteral("商场照明-公共建筑节能标准"));
    Show();
    const std::vector<float> feature = lighting();
    Of<CLighting>(m_lamp).LampPower = 324;
    ASSERT_EQ(Of<CLighting>(m_lamp).UpdateRecord(), 1);
    std::vector<float> sum(general.size());
    for (size_t h = 0; h < sum.size(); ++h)
        sum[h] = general[h] + feature[h];
    ExpectNear(lighting(), sum, "324 W incandescent + 150 W concealed on the shop schedule");
    EXPECT_NE(general, feature) << "the feature lamp's own schedule and fittings";
}

// 人员1 极轻劳动 and 人员2 中等劳动 share the room's 3.6 persons, 1.8 each, in either order: the room
// gives one figure, on the design days the mean of its figures with all 3.6 persons at either labour
// (the daily type decides by each hour's load how the outdoor air is treated, which is no mean), and
// the run names the share before it calculates the room.
TEST_F(RoomLampsAndPeopleTest, TwoPeopleShareTheRoomsPersonsInEitherOrder)
{
    constexpr int kVeryLight = 1;
    constexpr int kMedium = 3;
    for (const int designType : {3, 5}) {
        SetLabour(m_people, kVeryLight);
        const std::vector<float> veryLight = RoomFigures(m_room, designType);
        SetLabour(m_people, kMedium);
        const std::vector<float> medium = RoomFigures(m_room, designType);
        std::vector<float> mean(veryLight.size());
        for (size_t i = 0; i < mean.size(); ++i)
            mean[i] = (veryLight[i] + medium[i]) / 2;

        SetLabour(m_people, kVeryLight);
        CNodeData* second = AddPeople(kMedium);
        m_calcHost.OutputLines.clear();
        const std::vector<float> below = RoomFigures(m_room, designType);
        if (designType == 3)
            ExpectNear(below, mean, "人员2 below 人员1");
        const QString named = QStringLiteral("0:[人员]%1[房间有2个人员元素（%2）：房间的人数（3.6人）由它们均分，"
                                             "各计1.8人，各按其劳动类型、群集系数和时间表计算]");
        ASSERT_FALSE(m_calcHost.OutputLines.isEmpty());
        EXPECT_EQ(m_calcHost.OutputLines.first().toStdString(),
                  named.arg(m_room->NodePath(), QStringLiteral("人员1、人员2")).toStdString());

        ASSERT_TRUE(second->MoveBy(-m_room->ChildCount()));
        Show();
        m_calcHost.OutputLines.clear();
        ExpectNear(RoomFigures(m_room, designType), below, "人员2 above 人员1");
        ASSERT_FALSE(m_calcHost.OutputLines.isEmpty());
        EXPECT_EQ(m_calcHost.OutputLines.first().toStdString(),
                  named.arg(m_room->NodePath(), QStringLiteral("人员2、人员1")).toStdString());
        ASSERT_TRUE(second->DeleteNodeRows(true));
        Show();
    }
}
