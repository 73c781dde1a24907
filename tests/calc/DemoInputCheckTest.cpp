// The checks of the calculation's inputs change no load of valid data: every room of the shipped
// demonstration project under every design type gives the same figures with and without them, and
// none of its values is refused or said to be unusual.
#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadItemizedEstimation.h"
#include "calc/CCalculate_Result_IsACLoadSimpleEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/ResultByType.h"
#include "climate/CLIB_WeatherParameter.h"
#include "model/CRoom.h"
#include "tests/calc/CalcFixture.h"
#include "tests/support/CSyntheticWeatherYear.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
template <typename T> void Append(std::vector<float>& out, const T* records, int count)
{
    for (int i = 0; i < count; ++i) {
        const float* first = &records[i].Hourly[0][0];
        out.insert(out.end(), first, first + sizeof records[i].Hourly / sizeof(float));
    }
}

// Every number a total of the design type holds.
std::vector<float> Figures(const void* total, int designType)
{
    std::vector<float> out;
    const int steps = ResultStepCount(designType);
    switch (designType) {
    case 0: {
        const auto& r = *static_cast<const CCalculate_Result_IsACLoadSimpleEstimation*>(total);
        out.assign(std::begin(r.Value), std::end(r.Value));
        break;
    }
    case 1: {
        const auto& r = *static_cast<const CCalculate_Result_IsACLoadItemizedEstimation*>(total);
        out.assign(std::begin(r.Value), std::end(r.Value));
        break;
    }
    case 2:
        Append(out, static_cast<const CCalculate_Result_IsACLoadIntelligentEstimation*>(total), 1);
        break;
    case 3:
        Append(out, static_cast<const CCalculate_Result_IsACLoadCalculation*>(total), 1);
        break;
    case 4:
    case 5:
        Append(out, static_cast<const CCalculate_Result_IsACLoadStepCalculation*>(total), steps);
        break;
    default:
        Append(out, static_cast<const CCalculate_Result_IsHeatingLoadStepCalculation*>(total), steps);
        break;
    }
    return out;
}

class DemoInputCheckTest : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        CProjectData::SetCurrent(&m_parameters);
        ProjectTreeFixture::SetUp();
        ASSERT_TRUE(m_folder.AddLibrary(QStringLiteral("librozadizo.so")));
        CCalMsgOutput::SetFormFactory([this](QObject*) -> std::unique_ptr<CMsgOutputFormBase> {
            return std::make_unique<FakeMsgOutputForm>(m_form);
        });
        m_project.ProjectCon.Open(m_folder.File(QStringLiteral("User/示例工程/示例工程.VLZ")));
        m_defaults.Load(m_project.Initialization);
        m_parameters.DataSet = &m_project.ProjectParameter;
        m_parameters.LoadProjectData();
        m_weather.Load();
        m_weather.CalcMonthlyDesignValues();
        // The daily types need a year of weather, which the demonstration does not ship.
        m_weather.HourlyBlob = CSyntheticWeatherYear().FileText();
        m_store.LoadTree();
        Show();
    }
    void TearDown() override
    {
        CCalMsgOutput::SetFormFactory(nullptr);
        ProjectTreeFixture::TearDown();
    }

    std::vector<float> RoomFigures(CNodeData* room, int designType, bool check)
    {
        m_parameters.DesignType = designType;
        void* total = nullptr;
        AllocResultByType(total, designType);
        {
            CCalResultBuffer pool;
            CCalMsgOutput progress(QStringLiteral("正在计算最大负荷"), nullptr);
            CCalculate_Manager manager;
            manager.SetCheckInputs(check);
            EXPECT_EQ(manager.Calculate(room->TreeItem(), total), 3) << designType;
        }
        std::vector<float> figures = Figures(total, designType);
        FreeResultByType(total);
        return figures;
    }

    CProjectData m_parameters;
    FakeCalcHost m_calcHost;
    SFormRecord m_form;
    CLIB_WeatherParameter m_weather{&m_project.WeatherParameter};
};
} // namespace

TEST_F(DemoInputCheckTest, EveryRoomUnderEveryDesignTypeGivesTheSameFiguresWithAndWithoutTheChecks)
{
    QList<CNodeData*> nodes;
    Root().CollectDescendants(nodes);
    QList<CNodeData*> rooms;
    for (CNodeData* node : nodes)
        if (node->Type() == CRoom::TypeCode)
            rooms << node;
    ASSERT_EQ(rooms.size(), 8);
    for (int designType = 0; designType <= 8; ++designType)
        for (CNodeData* room : rooms) {
            const std::vector<float> checked = RoomFigures(room, designType, true);
            const std::vector<float> unchecked = RoomFigures(room, designType, false);
            ASSERT_EQ(checked.size(), unchecked.size());
            double magnitude = 0;
            for (size_t i = 0; i < checked.size(); ++i) {
                // Bit for bit: the checks read values, they never change one.
                EXPECT_EQ(std::memcmp(&checked[i], &unchecked[i], sizeof(float)), 0)
                    << designType << " " << room->Caption().toStdString() << " [" << i << "]";
                magnitude += std::fabs(checked[i]);
            }
            EXPECT_GT(magnitude, 0.0) << designType << " " << room->Caption().toStdString();
        }
    EXPECT_TRUE(m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^1:"))).isEmpty())
        << m_calcHost.OutputLines.join('\n').toStdString();
    // Nor is any of its values unusual: the only warnings name the winter gain coefficient of the
    // step cooling types; the infiltration elements the heating types leave out are only noted.
    for (const QString& warning : m_calcHost.OutputLines.filter(QRegularExpression(QStringLiteral("^0:"))))
        EXPECT_TRUE(warning.contains(QStringLiteral("都乘以冬季得热修正系数"))) << warning.toStdString();
    EXPECT_FALSE(m_calcHost.OutputLines.filter(QStringLiteral("~空气渗透1：该元素在当前设计类型中不参与计算")).isEmpty());
    EXPECT_TRUE(m_calcHost.Messages.isEmpty()) << m_calcHost.Messages.join('\n').toStdString();
}
