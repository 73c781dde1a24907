#include "pages/TFoodForm.h"

#include "model/CFieldDesignTypes.h"
#include "pages/PageDesignType.h"

#include <QGroupBox>

namespace {
using K = ELoadControl;
constexpr int kFoodType = 25;
const char* const kFood = "食物";
const char* const kChemistry = "化学反应";

std::vector<SLoadField> FoodFields()
{
    return {{K::Count, "Edit_PeopleQuantity", "就餐人数:", "PeopleQuantity", kFood},
            {K::Real, "Edit_PeopleClassifyCoeffient", "人员群体系数:", "PeopleClassifyCoeffient", kFood},
            {K::Schedule, "ScheduleFram1", nullptr, "ScheduleName", kFood},
            {K::Real, "Edit_Chemistry_NoRatio", "考虑不完全燃烧系数:", "Chemistry_NoRatio", kChemistry},
            {K::Real, "Edit_Chemistry_Ratio", "化学反应负荷系数:", "Chemistry_Ratio", kChemistry},
            {K::Real, "Edit_Chemistry_Max_Value", "每小时燃烧最大消耗量(m^3/h):", "Chemistry_Max_Value", kChemistry},
            {K::Real, "Edit_Chemistry_Heat_Value", "燃料的热值(kJ/m^3):", "Chemistry_Heat_Value", kChemistry},
            {K::Real, "Edit_Chemistry_Moisure_Gain", "燃料单位散湿量(kg/m^3):", "Chemistry_Moisure_Gain", kChemistry},
            {K::Schedule, "ScheduleFram3", nullptr, "Chemistry_Time", kChemistry}};
}
} // namespace

TFoodForm::TFoodForm(QWidget* host) : TInternalLoadForm(host, QStringLiteral("FoodForm"), FoodFields())
{
    Chemistry_grp4 = Group(QString::fromUtf8(kChemistry));
    Chemistry_grp4->setObjectName(QStringLiteral("Chemistry_grp4"));
}

void TFoodForm::LoadData()
{
    TInternalLoadForm::LoadData();
    Chemistry_grp4->setVisible(CFieldDesignTypes::Offered(kFoodType, "Chemistry_Ratio", PageDesignType()));
}
