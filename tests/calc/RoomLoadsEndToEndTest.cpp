#include "tests/calc/OfficeRoomFixture.h"

#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadItemizedEstimation.h"
#include "calc/CCalculate_Result_IsACLoadSimpleEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CDizedozevLibrary.h"
#include "climate/CLIB_WeatherData.h"
#include "model/CGround.h"
#include "model/CLighting.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"
#include "model/CPeople.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "tests/support/CSyntheticWeatherYear.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {
class RoomLoadsEndToEndTest : public OfficeRoomFixture
{
};

TEST_F(RoomLoadsEndToEndTest, TheQuickEstimatesGiveTheIndexesTimesTheArea)
{
    SetDesignType(0);
    ASSERT_EQ(RunReal(), 3);
    const auto& simple = Total<CCalculate_Result_IsACLoadSimpleEstimation>();
    EXPECT_FLOAT_EQ(simple.Value[0], 2000); // 100 W/m² × 20 m²
    EXPECT_FLOAT_EQ(simple.Value[3], 1600); // 80 W/m² × 20 m²

    SetDesignType(1);
    ASSERT_EQ(RunReal(), 3);
    const auto& itemized = Total<CCalculate_Result_IsACLoadItemizedEstimation>();
    EXPECT_FLOAT_EQ(itemized.Value[0], 2000); // (40 + 30 + 20 + 10) × 20
    EXPECT_FLOAT_EQ(itemized.Value[4], 1600); // less the outdoor air, 20 × 20
}

TEST_F(RoomLoadsEndToEndTest, TheIntelligentEstimateAddsTheEnvelopeIndexToTheHourlyGains)
{
    SetDesignType(2);
    ASSERT_EQ(RunReal(), 3);
    const auto& h = Total<CCalculate_Result_IsACLoadIntelligentEstimation>().Hourly;
    // The envelope is its index, 40 W/m² × 20 m² at every hour; people, lamps and outdoor air come
    // on with the office day.
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_FLOAT_EQ(h[48][hour], 800.0f) << hour;
    const float night = h[0][2];
    const float day = h[0][14];
    EXPECT_GE(night, 800.0f);
    EXPECT_GT(day, night + 1000.0f) << "outdoor air, people and lamps by day";
}

// A room whose density is 0, as a use without occupants leaves it, has no people and no outdoor air
// per person: the types that count people say so among the warnings when the run ends.
TEST_F(RoomLoadsEndToEndTest, ARoomWithoutPeopleIsNamedInTheWarningsOfTheRun)
{
    const auto noPeople = [this] {
        return m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^0:.*人员密度为0")));
    };
    QStringList path;
    for (const CNodeData* node = m_room; node && node->Parent(); node = node->Parent())
        path.prepend(node->Caption());
    const QString line =
        QStringLiteral("0:房间[%1]的人员密度为0，%2。请在房间页输入人员密度，或选用给出人员密度的房间用途。")
            .arg(path.join(QLatin1Char('~')));
    SetDesignType(3);
    ASSERT_EQ(RunReal(), 3);
    EXPECT_TRUE(noPeople().isEmpty()) << "four persons";

    EditRoom(m_room, [](CRoom& room) { room.PeopleDensity = 0; });
    for (int type : {2, 3, 4}) {
        SetDesignType(type);
        m_calcHost.OutputLines.clear();
        ASSERT_EQ(RunReal(), 3) << type;
        EXPECT_EQ(noPeople(), QStringList{line.arg(QStringLiteral("不计人员负荷，按人数计算的新风量为0"))})
            << type;
    }
    // Outdoor air per square metre does not depend on the people.
    EditRoom(m_room, [](CRoom& room) {
        room.InputTypeofOutsideAirSupply = 1;
        room.OutsideAirSupply = 3;
    });
    SetDesignType(3);
    m_calcHost.OutputLines.clear();
    ASSERT_EQ(RunReal(), 3);
    EXPECT_EQ(noPeople(), QStringList{line.arg(QStringLiteral("不计人员负荷"))});
    // The estimates by index count no people.
    SetDesignType(0);
    m_calcHost.OutputLines.clear();
    ASSERT_EQ(RunReal(), 3);
    EXPECT_TRUE(noPeople().isEmpty());
}

// In the months and days the step cooling types treat as winter, the office's people count their
// heat and their moisture alike times the winter gain coefficient, and the run's other information
// names the coefficient used and where it is set: the project's, or the room's own. It is a note,
// not a warning: nothing in the project needs checking for it.
TEST_F(RoomLoadsEndToEndTest, TheWinterGainCoefficientScalesPeopleAlikeAndIsNamedInTheOtherInformation)
{
    m_weather.HourlyBlob = CSyntheticWeatherYear().FileText();
    // Every month in both seasons, judged winter by its weather: no season leaves out January's
    // hours at which the people's gains exceed the room's losses.
    m_project.ExecSQL(CSQLStatement(QStringLiteral("delete from tbl_config")));
    QStringList path;
    for (const CNodeData* node = m_room; node && node->Parent(); node = node->Parent())
        path.prepend(node->Caption());
    const QString project = QStringLiteral("冬季得热修正系数%1（在“工程参数库→参数初始化”的“空调负荷计算”中设定");
    const QString own = QStringLiteral("房间[%1]在判为冬季的月份，人员、照明、设备和食物的得热和散湿以及太阳辐射得热"
                                       "乘以其自定义冬季得热修正系数%2（在房间页“自定义冬季得热修正系数”中设定）")
                            .arg(path.join(QLatin1Char('~')));
    const auto warnings = [this] {
        EXPECT_TRUE(m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^0:.*冬季得热修正系数"))).isEmpty());
        return m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^5:.*冬季得热修正系数")));
    };
    // January's people at 10:00 in the monthly type: total heat, sensible heat and moisture.
    const auto january = [this](int designType) {
        SwitchDesignType(designType);
        m_calcHost.OutputLines.clear();
        EXPECT_EQ(RunReal(), 3);
        const auto& h = Total<CCalculate_Result_IsACLoadStepCalculation>().Hourly;
        return std::array<float, 3>{h[17][10], h[18][10], h[19][10]};
    };
    SetDefault(QStringLiteral("WinterHeatGainCoefficient"), QStringLiteral("1"));
    const std::array<float, 3> whole = january(4);
    EXPECT_TRUE(warnings().isEmpty()) << "a coefficient of 1 leaves nothing out";
    for (float value : whole)
        ASSERT_GT(value, 0.0f);

    const struct
    {
        const char* Project;
        int Own; // Is_WinterHeatGainCoefficient
        double OwnValue;
        float Share;
        QString Warning;
    } cases[] = {
        {"0", 0, 0, 0.0f, project.arg(QStringLiteral("0.00"))},
        {"0.4", 0, 0, 0.4f, project.arg(QStringLiteral("0.40"))},
        {"0", 1, 0.5, 0.5f, own.arg(QStringLiteral("0.50"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Warning.toStdString());
        SetDefault(QStringLiteral("WinterHeatGainCoefficient"), QString::fromLatin1(c.Project));
        EditRoom(m_room, [&](CRoom& room) {
            room.Is_WinterHeatGainCoefficient = c.Own;
            room.WinterHeatGainCoefficient = c.OwnValue;
        });
        const std::array<float, 3> people = january(4);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(people[static_cast<size_t>(i)], c.Share * whole[static_cast<size_t>(i)],
                        1e-3f * whole[static_cast<size_t>(i)])
                << "heat and moisture alike, value " << i;
        ASSERT_EQ(warnings().size(), 1) << warnings().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(warnings().front().contains(c.Warning)) << warnings().front().toStdString();
    }
    // The daily type says its days; the detailed type's winter design day is no step.
    january(5);
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings().front().contains(QStringLiteral("房间[%1]在判为冬季的日子").arg(path.join(QLatin1Char('~')))));
    SwitchDesignType(3);
    m_calcHost.OutputLines.clear();
    ASSERT_EQ(RunReal(), 3);
    EXPECT_TRUE(warnings().isEmpty());
}

// The winter design day of the detailed type and of the intelligent estimate counts the people's
// moisture as the library counts their heat: times the winter gain coefficient. Four office workers
// at 20 ℃ (very light work, 47 W latent each) at 10:00 (95 % present) give off
// 4 × 47 × 0.95 × 3600 / (2501 − 2.37 × 20) = 262.05 g/h; the summer design day keeps its moisture
// whatever the coefficient.
TEST_F(RoomLoadsEndToEndTest, TheWinterDesignDayCountsPeoplesMoistureAsTheirHeat)
{
    const struct
    {
        int type;
        // Winter total heat, winter moisture, the room's winter moisture, summer moisture.
        std::array<int, 4> arrays;
    } types[] = {{3, {23, 25, 18, 22}}, {2, {21, 23, 13, 20}}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        SetDesignType(t.type);
        // The four arrays at 10:00.
        const auto day = [&](const char* coefficient) {
            SetDefault(QStringLiteral("WinterHeatGainCoefficient"), QString::fromLatin1(coefficient));
            EXPECT_EQ(RunReal(), 3);
            std::array<float, 4> values{};
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = t.type == 3 ? Total<CCalculate_Result_IsACLoadCalculation>().Hourly[t.arrays[i]][10]
                                        : Total<CCalculate_Result_IsACLoadIntelligentEstimation>().Hourly[t.arrays[i]][10];
            return values;
        };
        const std::array<float, 4> whole = day("1");
        ASSERT_GT(whole[0], 0.0f);
        EXPECT_NEAR(whole[1], 262.05f, 0.05f);
        EXPECT_FLOAT_EQ(whole[2], whole[1]) << "the people are the room's only moisture";
        for (const auto& [coefficient, share] : {std::pair{"0.4", 0.4f}, std::pair{"0", 0.0f}}) {
            SCOPED_TRACE(coefficient);
            const std::array<float, 4> scaled = day(coefficient);
            EXPECT_NEAR(scaled[0], share * whole[0], 1e-3f * whole[0]);
            EXPECT_NEAR(scaled[1], share * 262.05f, 0.05f);
            EXPECT_FLOAT_EQ(scaled[2], scaled[1]);
            EXPECT_FLOAT_EQ(scaled[3], whole[3]);
        }
    }
}

// The monthly type takes a ground slab's outdoor side at the design day's hour furthest from 0 ℃, as
// the book's method says: the coldest hour of a frosty January, the warmest of July. Beijing: the
// January design day runs about its daily mean −9.9 ℃ by the range 7.5 K, coldest at 05:00 (β −0.47,
// −13.425 ℃; its warmest, 14:00, −6.0 ℃); July peaks at 33.5 ℃. Soil 1.9 ℃ in January, 22.6 ℃ in
// July; room 20 ℃ in winter, 26 ℃ in summer; 20 m², K 0.5 in winter and 0.3 in summer:
// January 0.5 × 20 × ((1.9 − 13.425) / 2 − 20) = −257.625 W (the warmest hour would give −220.5 W),
// July 0.3 × 20 × ((22.6 + 33.5) / 2 − 26) = 12.3 W.
TEST_F(RoomLoadsEndToEndTest, TheMonthlyGroundTakesTheHourTheMethodNames)
{
    m_project.ExecSQL({"insert into Ground_Lib (ID, Name, K_S, K_W) values (1, '地面', 0.3, 0.5)"});
    auto* ground = dynamic_cast<CGround*>(Make(m_room, CGround::TypeCode)->LoadElement());
    ground->material_id = 1;
    ground->IsLWInputArea = 0;
    ground->Length = 4;
    ground->Width = 5;
    ASSERT_EQ(ground->UpdateRecord(), 1);
    Show();
    SetDesignType(4);
    ASSERT_EQ(RunReal(), 3);
    const auto* months = &Total<CCalculate_Result_IsACLoadStepCalculation>();
    constexpr int kGroundLoad = 52;
    for (int h : {0, 10, 23}) {
        EXPECT_NEAR(months[0].Hourly[kGroundLoad][h], -257.625f, 0.05f) << h;
        EXPECT_NEAR(months[6].Hourly[kGroundLoad][h], 12.3f, 0.05f) << h;
    }
}

TEST_F(RoomLoadsEndToEndTest, TheDetailedCalculationAgreesWithAHandCalculation)
{
    SetDesignType(3);
    ASSERT_EQ(RunReal(), 3);
    const auto& h = Total<CCalculate_Result_IsACLoadCalculation>().Hourly;
    const float* total = h[0];
    const int peakHour = static_cast<int>(std::max_element(total, total + 24) - total);
    const float peak = total[peakHour];

    // Hand calculation of the summer design day, 21 July, 14:00 (the hour the hand calculation
    // peaks at), after GB 50736-2012 and the ASHRAE radiant time series (medium room).
    //
    // Outdoor air: Beijing 33.5 ℃ dry bulb / 26.4 ℃ wet bulb at 100020 Pa: W = 0.01914 kg/kg,
    //   h = 1.006·33.5 + 0.01914·(2501 + 1.86·33.5) = 82.77 kJ/kg. Room 26 ℃ / 60 %: p_w = 0.6·3362
    //   = 2017 Pa, W = 0.01281, h = 58.80 kJ/kg. Density at the outdoor state 1.123 kg/m³. Steady
    //   outdoor air holds the peak of 120 m³/h × 0.95 (the office day's fraction) at every hour of use:
    //   1.123 · 114 · (82.77 − 58.80) / 3.6 = 853 W.
    const double outdoorAir = 853;
    // People: 4 persons doing very light work at 26 ℃: 60.5 W sensible, 73.5 W latent each.
    //   Latent, immediate: 4 · 73.5 · 0.95 = 279 W. Sensible 242 W × schedule, 40 % convective
    //   (0.4 · 242 · 0.95 = 92 W), 60 % radiant through the non-solar series of a medium room
    //   (33 16 10 7 5 4 3 3 2 ... 1 1 1 0 %) over the schedule of hours 14, 13, ... back (the office
    //   day: 10 % from 07:00, 50 % from 08:00, 95 % from 09:00, 80 % 12:00–14:00, 95 % to 18:00, 30 % to
    //   20:00): Σ r_j·s(14 − j) = .33·.95 + .16·.80 + .10·.80 + .07·.95 + .05·.95 + .04·.95 + .03·.50
    //   + .03·.10 + .01·.30 + .01·.30 + .01·.95 + .01·.95 (hours 19 to 16 of the day before) = 0.717;
    //   0.6 · 242 · 0.717 = 104 W. People: 279 + 92 + 104 = 475 W.
    const double people = 475;
    // Lamps: 200 W fluorescent, ballast outside, × 0.95; 46 % convective (87 W), 54 % radiant:
    //   0.54 · 200 · 0.717 = 77 W. Lamps: 164 W.
    const double lamps = 164;
    // Window conduction: design day t(τ) = 29.6 + β_τ·7.5 (33.5 ℃ at 14:00); K·A·(t − 26) =
    //   3.0 · 3 · 7.5 = 67.5 W now, 46 % of it (and of the earlier hours') through the non-solar
    //   series: 0.54 · 67.5 + radiant 23 W = 60 W.
    const double windowConduction = 60;
    // Window solar: sun on 21 July at 39.8° N, 116.47° E, UTC+8: declination 20.6°, apparent solar
    //   time 13:40, altitude 61.4°, azimuth 235°. ASHRAE July clear sky: I_DN = 1085·e^(−0.207/sin β)
    //   = 857 W/m², sky diffuse 0.136·I_DN. South glass: cos θ = cos β·cos(A − 180°) = 0.273, beam
    //   234 W/m² × angular modifier 1 − ((1 − cos θ)/(1 + cos θ))² = 0.673; sky diffuse 58 and ground
    //   0.2·(I_DN·sin β + 117)/2 = 87 W/m², × 0.9. Gain 0.5 · 3 m² · (157 + 131) = 432 W at 14:00;
    //   348, 464, 522, 511 W from 10:00 to 13:00, 305 W at 15:00. Through the solar series
    //   (29 15 10 7 6 5 4 3 3 3 2 ... %) over the day's gains: 328 W.
    const double windowSolar = 328;
    // Wall: 12 − 3 = 9 m² net. Sol-air t + 0.70·I/19 over the day averages 34.2 ℃; with decrement
    //   0.2 and 8 h lag the wall sees 34.2 + 0.2·(t_z(6:00) − 34.2) = 34.2 + 0.2·(27.6 − 34.2) = 32.9 ℃:
    //   0.6 · 9 · 6.9 = 37 W.
    const double wall = 37;
    // Roof: 20 m², sol-air t + 0.70·I/19 − 3.9 averages 38.0 ℃; decrement 0.15 and 10 h lag put
    //   4:00's sol-air (26.2 − 3.9 = 22.3 ℃, before sunrise) on it:
    //   0.45 · 20 · (38.0 + 0.15·(22.3 − 38.0) − 26) = 87 W.
    const double roof = 87;
    const double hand = outdoorAir + people + lamps + windowConduction + windowSolar + wall + roof; // 2004 W
    EXPECT_NEAR(peak, hand, 0.10 * hand) << "peak at " << peakHour << ":00";

    // The day's shape: the peak falls in the afternoon, every night hour stays below every working
    // hour.
    EXPECT_GE(peakHour, 12);
    EXPECT_LE(peakHour, 17);
    const float nightMax = std::max(
        {total[0], total[1], total[2], total[3], total[4], total[20], total[21], total[22], total[23]});
    const float dayMin = *std::min_element(total + 9, total + 16);
    EXPECT_LT(nightMax, dayMin);

    // The components add up to the total at every hour: outdoor air and fan, and indoors the
    // envelope (wall, window, roof), people and lamps.
    for (int hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE(hour);
        const float envelope = h[84][hour] + h[54][hour] + h[88][hour];
        EXPECT_NEAR(h[90][hour], envelope, 1e-3);
        EXPECT_NEAR(h[2][hour], envelope + h[20][hour] + h[26][hour], 1e-3);
        EXPECT_NEAR(total[hour], h[2][hour] + h[6][hour] + h[108][hour], 1e-3);
        EXPECT_NEAR(h[1][hour], h[3][hour] + h[7][hour] + h[108][hour], 1e-3);
        EXPECT_GT(h[84][hour], 0.0f);
        EXPECT_GT(h[88][hour], 0.0f);
    }
}
// A curtain or blind inside the window keeps part of the sun out of the room: whatever its material,
// the room's design cooling peak must not rise above the one without it.
TEST_F(RoomLoadsEndToEndTest, AnInteriorShadeDoesNotRaiseTheDesignPeak)
{
    SetDesignType(3);
    auto peak = [this] {
        EXPECT_EQ(RunReal(), 3);
        const float* total = Total<CCalculate_Result_IsACLoadCalculation>().Hourly[0];
        return *std::max_element(total, total + 24);
    };
    const float open = peak();
    for (int material = 0; material < 8; ++material) {
        auto* window = dynamic_cast<COutsideWindow*>(m_window->LoadElement());
        window->ShieldType = 1;
        window->InsideShieldMaterials = material;
        ASSERT_EQ(window->UpdateRecord(), 1);
        EXPECT_LT(peak(), open) << "material " << material;
    }
}
} // namespace
