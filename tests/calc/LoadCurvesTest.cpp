// The curves of the command "负荷曲线": which captions each design type and node kind gives, which
// array and block each curve's values come from, and the runs that show nothing.
#include "tests/calc/CalcFixture.h"

#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CLoadCurveDisplayBase.h"
#include "calc/CLoadCurveList.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/ResultByType.h"
#include "platform/core/Exception.h"

#include <memory>

namespace {

// Every value of a record: 1000 * step + array, so each curve shows where it came from.
template <typename Record> void Mark(void* result, int steps)
{
    // The cast is unchecked: Record has to be the type the pool hands out for the current design
    // type, and result has to hold at least steps consecutive records, or the loops write outside
    // it.
    auto* records = static_cast<Record*>(result);
    for (int step = 0; step < steps; ++step)
        for (int array = 0; array < Record::ArrayCount; ++array)
            for (float& value : records[step].Hourly[array])
                value = static_cast<float>(1000 * step + array);
}

// Replaces the room calculation with marked records, so a test can name the exact figure a curve
// must carry. The manager still does the summing over rooms and the choice of arrays, which is
// what the tests check.
class MarkingRoomEngine : public CRoomLoadEngineBase
{
public:
    bool CalculateRoomLoads(CCalculate_Manager&, CCalculate_Room& room, const CElementDetailCallback&) override
    {
        // Mark writes through room.Result, so the record has to be acquired first. The pool is the
        // one the test has on its stack.
        CCalResultBuffer::Current().AcquireResult(room.Result);
        const int type = CurrentDesignType();
        const int steps = ResultStepCount(type);
        // The record type follows the design type. The tests reach the default branch with the
        // heating types 6, 7 and 8.
        switch (type) {
        case 2: Mark<CCalculate_Result_IsACLoadIntelligentEstimation>(room.Result, steps); break;
        case 3: Mark<CCalculate_Result_IsACLoadCalculation>(room.Result, steps); break;
        case 4:
        case 5: Mark<CCalculate_Result_IsACLoadStepCalculation>(room.Result, steps); break;
        default: Mark<CCalculate_Result_IsHeatingLoadStepCalculation>(room.Result, steps); break;
        }
        // Stops after the record is filled, so a stopped run has values at hand and must still
        // show nothing.
        if (Stop) {
            CCalMsgOutput::Current().Stop();
            return false;
        }
        return true;
    }
    // Adds no pump or pipe load; the building's two pump captions are checked by name alone.
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
    bool Stop = false;
};

// Notes which of the two windows was asked for and with how many curves, in call order. Tests just
// construct it; it is not passed to the manager.
class FakeCurveDisplay : public CLoadCurveDisplayBase
{
public:
    void ShowLoadCurves(const CLoadCurveList& curves) override { Shown << QStringLiteral("curves:%1").arg(curves.Count()); }
    void ShowAnnualChart(const CLoadCurveList& curves) override { Shown << QStringLiteral("annual:%1").arg(curves.Count()); }
    QStringList Shown;
};

class LoadCurvesTest : public CalcFixture
{
protected:
    // Runs one whole calculation for the node and hands the curves to the caller, who reads them
    // after the pool and manager here are gone. The result is null where the run has nothing to
    // show, so a test expecting curves may dereference it directly.
    std::unique_ptr<CLoadCurveList> Curves(CNodeData* node)
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        // The engine reaches the pool and this progress object through Current(), so both must
        // exist before the curves are built.
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
        CCalculate_Manager manager;
        manager.SetRoomEngine(&m_engine);
        return manager.BuildLoadCurves(Item(node));
    }
    static QStringList Names(const CLoadCurveList& curves)
    {
        QStringList names;
        for (int i = 0; i < curves.Count(); ++i)
            names << curves.Curve(i).Name;
        return names;
    }
    // Gives the first child of that kind, or null without failing the test, so callers must ask
    // for a kind the fixture puts in R1.
    CNodeData* R1Child(int kind) const
    {
        for (int i = 0; i < R1->ChildCount(); ++i)
            if (R1->Child(i)->Type() == kind)
                return R1->Child(i);
        return nullptr;
    }

    // Shared by every run within a test, so a Stop left set also stops the runs after it.
    MarkingRoomEngine m_engine;
};

TEST(LoadCurveListTest, SameNameFillsBlocksOfOneCurveAndLetterCaseMakesAnother)
{
    // Type 7 has twelve monthly blocks of 24 hours: 12 * 24 = 288 values.
    CLoadCurveList curves(7);
    EXPECT_EQ(curves.ValueCount(), 288);
    float a[24], b[24];
    std::fill(a, a + 24, 1.0f);
    std::fill(b, b + 24, 2.0f);
    curves.AddCurve(QStringLiteral("Load"), a, 0);
    curves.AddCurve(QStringLiteral("Load"), b, 11);
    curves.AddCurve(QStringLiteral("load"), b, 3);
    ASSERT_EQ(curves.Count(), 2);
    EXPECT_EQ(curves.Curve(0).Values[23], 1.0f);
    // Block 11 starts at 11 * 24 = 264, so both calls filled the one curve, each in its own block.
    EXPECT_EQ(curves.Curve(0).Values[11 * 24], 2.0f);
    // Block 12 would start at value 288, just past the end.
    EXPECT_THROW(curves.AddCurve(QStringLiteral("Load"), a, 12), Exception);
    // Daily types hold 365 * 24 = 8760 values, a single design day 24, and an estimate has no
    // hourly values at all.
    EXPECT_EQ(CLoadCurveList::ValueCountOf(5), 8760);
    EXPECT_EQ(CLoadCurveList::ValueCountOf(3), 24);
    EXPECT_EQ(CLoadCurveList::ValueCountOf(1), 0);
}

TEST_F(LoadCurvesTest, CaptionsFollowTheNodeKind)
{
    SetDesignType(3);
    const QStringList building = Names(*Curves(B1));
    ASSERT_GE(building.size(), 3);
    EXPECT_EQ(building[0], QStringLiteral("夏季水泵温升和水管温升冷负荷"));
    EXPECT_EQ(building[1], QStringLiteral("冬季水泵温升和水管温升冷负荷"));
    EXPECT_EQ(building[2], QStringLiteral("总冷负荷(全热)"));
    const QStringList room = Names(*Curves(R1));
    EXPECT_FALSE(room.contains(QStringLiteral("夏季水泵温升和水管温升冷负荷")));
    // A room has the building's captions less the two for pumps and pipes.
    EXPECT_EQ(room.size(), building.size() - 2);
    EXPECT_EQ(Names(*Curves(Window1)), QStringList({QStringLiteral("外窗冷负荷"), QStringLiteral("外窗热负荷")}));

    SetDesignType(2);
    // A node without curves gives an empty list, not null as a stopped run does.
    EXPECT_TRUE(Curves(Wall1)->Count() == 0);

    SetDesignType(7);
    EXPECT_EQ(Names(*Curves(Window1)),
              QStringList({QStringLiteral("外窗采暖负荷"), QStringLiteral("门窗空气渗透采暖负荷")}));
    const QStringList heatingRoom = Names(*Curves(R1));
    // Rows sharing a caption merge into one curve, hence 26 - 2 + 2 = 26 names below.
    EXPECT_EQ(heatingRoom.count(QStringLiteral("门窗空气渗透采暖负荷")), 1);
    // 26 rows, two of them repeating a caption, and the heat exchanged between dwellings (array
    // 25) with the load with it, which every heating type names where a node has any.
    EXPECT_EQ(heatingRoom.size(), 26);
    EXPECT_TRUE(heatingRoom.contains(QStringLiteral("户间传热负荷")));

    // The load itself leaves that heat out.
    SetDesignType(6);
    const std::unique_ptr<CLoadCurveList> detailed = Curves(R1);
    const QStringList detailedNames = Names(*detailed);
    EXPECT_EQ(detailedNames.size(), 26);
    const int exchange = detailed->Find(QStringLiteral("户间传热负荷"));
    const int with = detailed->Find(QStringLiteral("总采暖负荷(含户间传热)"));
    ASSERT_GE(exchange, 0);
    ASSERT_GE(with, 0);
    EXPECT_EQ(detailed->Curve(exchange).Values[5], 25.0f);
    // This curve is summed from two arrays: at step 0 the load in array 0 is marked 0 and the
    // exchanged heat in array 25 is marked 25.
    EXPECT_EQ(detailed->Curve(with).Values[5], 0.0f + 25.0f);
}

TEST_F(LoadCurvesTest, FreshAirHeldAtItsComputedVolumeSaysSoInItsCaption)
{
    const QString steady = QStringLiteral("(稳态计算值)");
    const struct
    {
        int type;
        const char* steadyDefault;
        bool cooling; // the fresh-air cooling curve and the summer volume are held
        bool heating; // the fresh-air heating curve and the winter volume are held
    } cases[] = {{3, "1", true, true}, {2, "1", true, false}, {3, "0", false, false}, {4, "1", false, false}};
    // Type 3 holds both seasons and type 2 cooling alone; type 4 holds neither, even with the
    // default set to 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " steady " + c.steadyDefault);
        SetDesignType(c.type);
        SetDefault(QStringLiteral("newwind_steadystate"), QString::fromLatin1(c.steadyDefault));
        const QStringList names = Names(*Curves(R1));
        EXPECT_EQ(names.contains(QStringLiteral("新风冷负荷") + steady), c.cooling);
        EXPECT_EQ(names.contains(QStringLiteral("夏季新风量(m^3/h)") + steady), c.cooling);
        EXPECT_EQ(names.contains(QStringLiteral("新风热负荷") + steady), c.heating);
        EXPECT_EQ(names.contains(QStringLiteral("冬季新风量(m^3/h)") + steady), c.heating);
        // Each held side marks two captions, its load and its volume: four for type 3, two for
        // type 2. The count shows that no other caption carries the suffix.
        EXPECT_EQ(names.filter(steady).size(), 2 * (int(c.cooling) + int(c.heating)));
        // A storey's sums its rooms', each while that room has air: no one computed value.
        const QStringList storey = Names(*Curves(S1));
        EXPECT_EQ(storey.contains(QStringLiteral("新风冷负荷(各房间稳态计算值之和)")), c.cooling);
        // The storey's caption contains the same words, but the suffix with its brackets does not
        // match inside it.
        EXPECT_TRUE(storey.filter(steady).isEmpty());
    }
}

TEST_F(LoadCurvesTest, ValuesComeFromTheirArrayAndStep)
{
    SetDesignType(4);
    const auto months = Curves(S1);
    const int total = months->Find(QStringLiteral("总负荷(全热)"));
    ASSERT_GE(total, 0);
    // S1 holds R1, R2 and R3: three rooms summed, array 10, month m in block m.
    EXPECT_FLOAT_EQ(months->Curve(total).Values[0], 3 * 10.0f);
    // The last hour of December: step 11, array 10 is marked 11 * 1000 + 10 = 11010, and three
    // rooms give 33030.
    EXPECT_FLOAT_EQ(months->Curve(total).Values[11 * 24 + 23], 3 * (11000.0f + 10));

    SetDesignType(8);
    const auto days = Curves(R1Child(17));
    ASSERT_EQ(Names(*days), QStringList({QStringLiteral("屋顶采暖负荷"), QStringLiteral("屋顶采暖负荷(含天窗)")}));
    ASSERT_EQ(days->Curve(1).Values.size(), 8760u);
    // The last day is step 364, and the curve with skylights reads array 18: 364 * 1000 + 18. A
    // float holds this exactly.
    EXPECT_FLOAT_EQ(days->Curve(1).Values[364 * 24 + 5], 364018.0f);

    SetDesignType(2);
    const auto estimate = Curves(R1);
    // The mark shows array 49 as the source, since step 0 adds nothing.
    EXPECT_FLOAT_EQ(estimate->Curve(estimate->Find(QStringLiteral("围护热负荷"))).Values[0], 49.0f);
}

TEST_F(LoadCurvesTest, NothingIsShownForEstimatesOrAStoppedRun)
{
    FakeCurveDisplay display;
    for (int type : {0, 1}) {
        SetDesignType(type);
        // Estimates give null rather than an empty list.
        EXPECT_EQ(Curves(R1), nullptr);
    }
    SetDesignType(6);
    m_engine.Stop = true;
    EXPECT_EQ(Curves(R1), nullptr);
    // The loop below uses the same engine; with Stop still set neither window would be called.
    m_engine.Stop = false;

    // The daily cooling type goes to the annual chart, the others to the curve window.
    for (int type : {5, 6}) {
        SetDesignType(type);
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
        CCalculate_Manager manager;
        manager.SetRoomEngine(&m_engine);
        // Calls the manager directly because Curves builds the list without showing it.
        manager.ShowLoadCurves(Item(R1Child(9)));
    }
    // The exact list also proves that the three runs above sent nothing to either window.
    EXPECT_EQ(display.Shown, QStringList({QStringLiteral("annual:2"), QStringLiteral("curves:2")}));
}

} // namespace
