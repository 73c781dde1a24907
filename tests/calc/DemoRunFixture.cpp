#include "tests/calc/DemoRunFixture.h"

#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadItemizedEstimation.h"
#include "calc/CCalculate_Result_IsACLoadSimpleEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/ResultByType.h"
#include "tests/support/CSyntheticWeatherYear.h"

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

} // namespace

void DemoRunFixture::SetUp()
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
    m_weather.HourlyBlob = CSyntheticWeatherYear().FileText();
    m_store.LoadTree();
    Show();
}

void DemoRunFixture::TearDown()
{
    CCalMsgOutput::SetFormFactory(nullptr);
    ProjectTreeFixture::TearDown();
}

std::vector<float> DemoRunFixture::RoomFigures(CNodeData* room, int designType, bool checkInputs)
{
    m_parameters.DesignType = designType;
    void* total = nullptr;
    AllocResultByType(total, designType);
    std::vector<float> figures;
    {
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算最大负荷"), nullptr);
        CCalculate_Manager manager;
        manager.SetCheckInputs(checkInputs);
        if (manager.Calculate(room->TreeItem(), total) == room->Type())
            figures = Figures(total, designType);
    }
    FreeResultByType(total);
    return figures;
}
