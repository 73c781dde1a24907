#include "pages/TElectronicEquipmentForm.h"

#include "model/CEleAttrs.h"
#include "model/CElectronicEquipment.h"
#include "pages/CPageMissing.h"
#include "pages/CPageNumbers.h"
#include "pages/TellPageFailure.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

namespace {
using K = ELoadControl;

std::vector<SLoadField> ElectronicEquipmentFields()
{
    return {{K::Real, "Edit_Power", "安装功率:", "Power"},
            {K::Unit, "ComBox1", nullptr, "TypeP"},
            {K::Real, "Edit_SimultaneousUseCoefficient", "同时使用系数:", nullptr},
            {K::Real, "Edit_UsageCoefficient", "利用系数(安装系数):", nullptr},
            {K::Real, "Edit_LoadCoefficient", "负荷系数:", nullptr},
            {K::Real, "Edit_HeatRelease", "设备负荷值", "HeatRelease"},
            {K::Unit, "ComboBox_HeatReleaseUnit", nullptr, "HeatReleaseUnit"},
            {K::Real, "Edit_PowerDensity", "功率密度(w/m^2):", "PowerDensity"},
            {K::Schedule, "ScheduleFram1", nullptr, "ScheduleName"}};
}

constexpr int kMethods = 4;

// The columns the three coefficient boxes show under methods 0 and 1.
const std::array<std::array<const char*, 3>, 2> kCoefficientColumns{{
    {"NormalSimUseCoefficient", "NormalUsageCoefficient", "NormalLoadCoefficient"},
    {"SimultaneousUseCoefficient", "UsageCoefficient", "LoadCoefficient"},
}};
} // namespace

TElectronicEquipmentForm::TElectronicEquipmentForm(QWidget* host)
    : TInternalLoadForm(host, QStringLiteral("ElectronicEquipmentForm"), ElectronicEquipmentFields())
{
    auto box = [this](const char* name) { return static_cast<TControlEdit*>(Control(QString::fromLatin1(name))); };
    Edit_Power = box("Edit_Power");
    ComBox1 = static_cast<QComboBox*>(Control(QStringLiteral("ComBox1")));
    Edit_SimultaneousUseCoefficient = box("Edit_SimultaneousUseCoefficient");
    Edit_UsageCoefficient = box("Edit_UsageCoefficient");
    Edit_LoadCoefficient = box("Edit_LoadCoefficient");
    Edit_HeatRelease = box("Edit_HeatRelease");
    Edit_PowerDensity = box("Edit_PowerDensity");

    RadioGroup_EleCatMethod = new TRadioGroup(
        QStringLiteral("计算方法"),
        {CElectronicEquipment::MethodName(0), CElectronicEquipment::MethodName(1), CElectronicEquipment::MethodName(2),
         CElectronicEquipment::MethodName(3)},
        1, this);
    RadioGroup_EleCatMethod->setObjectName(QStringLiteral("RadioGroup_EleCatMethod"));
    Sections()->insertWidget(0, RadioGroup_EleCatMethod);
    Label6 = new QLabel(QStringLiteral("设备位置：只有电动机在空调房间内"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Sections()->addWidget(Label6);

    // Clicks by the user only: LoadData chooses the element's method without storing anything.
    for (int m = 0; m < kMethods; ++m)
        connect(RadioGroup_EleCatMethod->Button(m), &QRadioButton::clicked, this,
                &TElectronicEquipmentForm::RadioGroup_EleCatMethodClick);
    ShowMethod(-1);
}

void TElectronicEquipmentForm::ShowMethod(int m)
{
    const bool known = m >= 0 && m < kMethods;
    CurrentMethod = known ? m : -1;
    TControlEdit* const coefficients[] = {Edit_SimultaneousUseCoefficient, Edit_UsageCoefficient,
                                          Edit_LoadCoefficient};
    if ((m == 0 || m == 1) && Element)
        for (size_t i = 0; i < 3; ++i) {
            const QString column = QString::fromLatin1(kCoefficientColumns[m][i]);
            if (!CPageMissing::Show(coefficients[i], *Element, column))
                CPageNumbers::Show(coefficients[i], EleAttrsReadColumn(*Element, column).toDouble());
        }
    const bool powered = m == 0 || m == 1;
    SetRowVisible(Edit_Power, powered);
    for (TControlEdit* box : coefficients)
        SetRowVisible(box, powered);
    SetRowVisible(Edit_HeatRelease, m == 2);
    SetRowVisible(Edit_PowerDensity, m == 3);
    Label6->setVisible(m == 1);
}

QWidget* TElectronicEquipmentForm::ColumnControl(const QString& column) const
{
    if (column == QLatin1String("EleCatMethod"))
        return RadioGroup_EleCatMethod;
    TControlEdit* const coefficients[] = {Edit_SimultaneousUseCoefficient, Edit_UsageCoefficient,
                                          Edit_LoadCoefficient};
    for (const auto& method : kCoefficientColumns)
        for (size_t i = 0; i < 3; ++i)
            if (column == QLatin1String(method[i]))
                return coefficients[i];
    return TInternalLoadForm::ColumnControl(column);
}

TInternalLoadForm::CColumnValues TElectronicEquipmentForm::MethodColumns(int m) const
{
    CColumnValues columns;
    if (m == 0 || m == 1) {
        const TControlEdit* const coefficients[] = {Edit_SimultaneousUseCoefficient, Edit_UsageCoefficient,
                                                    Edit_LoadCoefficient};
        for (size_t i = 0; i < 3; ++i)
            if (!CPageMissing::Untouched(coefficients[i]))
                columns.emplace_back(
                    QString::fromLatin1(kCoefficientColumns[m][i]),
                    CPageNumbers::Real(coefficients[i], RefusalName(CaptionOf(coefficients[i])->text())));
    }
    if (m >= 0 && m < kMethods)
        columns.emplace_back(QStringLiteral("EleCatMethod"), m);
    return columns;
}

TInternalLoadForm::CColumnValues TElectronicEquipmentForm::OwnColumns() const
{
    return MethodColumns(RadioGroup_EleCatMethod->ItemIndex());
}

void TElectronicEquipmentForm::StoreMethod(int m)
{
    StoreColumns(MethodColumns(m));
}

void TElectronicEquipmentForm::RadioGroup_EleCatMethodClick()
{
    if (Loading() || !BindAgain())
        return;
    const int chosen = RadioGroup_EleCatMethod->ItemIndex();
    if (chosen == CurrentMethod)
        return;
    if (CurrentMethod != -1 && !TellPageFailure([this] { StoreMethod(CurrentMethod); })) {
        RadioGroup_EleCatMethod->SetItemIndex(CurrentMethod);
        return;
    }
    ShowMethod(chosen);
}

void TElectronicEquipmentForm::LoadData()
{
    CurrentMethod = -1;
    TInternalLoadForm::LoadData();
    const auto* equipment = dynamic_cast<const CElectronicEquipment*>(Element);
    if (!equipment)
        return;
    CLoadingScope loading(*this);
    // Methods 2 and 3 keep the method-1 set in the hidden boxes.
    ShowMethod(1);
    if (CPageMissing::Show(RadioGroup_EleCatMethod, *equipment, QStringLiteral("EleCatMethod"))) {
        ShowMethod(-1);
        return;
    }
    RadioGroup_EleCatMethod->SetItemIndex(equipment->EleCatMethod);
    ShowMethod(equipment->EleCatMethod);
}
