#include "library/forms/TTOccupationFrameBase.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CMaterialParamNameList.h"
#include "widgets/TBMPButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

TTOccupationFrameBase::TTOccupationFrameBase(QWidget* owner, const QSize& designSize,
                                             const QString& peopleDensityCaption, const QString& outsideAirCaption)
    : TTMaterial_BaseForm(owner, designSize)
{
    m_grid = new QGridLayout(this);
    struct SField
    {
        const char* key;
        QString caption;
    };
    const SField fields[] = {
        {"SummerACTemperature", QStringLiteral("夏季空调设计温度℃")},
        {"WinterACTemperature", QStringLiteral("冬季空调设计温度℃")},
        {"WinterHeatingTemperature", QStringLiteral("冬季采暖设计温度℃")},
        {"TemperatureVariation", QStringLiteral("允许设计温度波动℃")},
        {"TemperatureVariation_Heating", QStringLiteral("允许采暖设计温度波动℃")},
        {"SummerACRH", QStringLiteral("夏季空调设计相对湿度(RH)%")},
        {"WinterACRH", QStringLiteral("冬季空调设计相对湿度%")},
        {"WinterHeatingRH", QStringLiteral("冬季采暖设计相对湿度%")},
        {"RHVariation", QStringLiteral("允许设计相对湿度波动%")},
        {"RHVariation_Heating", QStringLiteral("允许采暖设计相对湿度波动%")},
        {"PeopleDensity", peopleDensityCaption},
        {"LightingPower", QStringLiteral("照明标准，W/m^2")},
        {"Noise", QStringLiteral("噪音标准，dB(A)")},
        {"OutsideAirSupply", outsideAirCaption},
        {"MaximumAirVelocity", QStringLiteral("室内允许最大风速,m/s")},
        {"TotalCoolIndex", QStringLiteral("总冷指标(W/m^2)")},
        {"TotalHeatIndex", QStringLiteral("总热指标(W/m^2)")},
        {"EnclosureCoolIndex", QStringLiteral("围护冷指标(W/m^2)")},
        {"EnclosureHeatIndex", QStringLiteral("围护热指标(W/m^2)")},
        {"PeopleCoolIndex", QStringLiteral("人员冷指标(W/m^2)")},
        {"PeopleHeatIndex", QStringLiteral("人员热指标(W/m^2)")},
        {"OutsideAirCoolIndex", QStringLiteral("新风冷指标(W/m^2)")},
        {"OutsideAirHeatIndex", QStringLiteral("新风热指标(W/m^2)")},
        {"OthersCoolIndex", QStringLiteral("其他冷指标(W/m^2)")},
        {"PthersHeatIndex", QStringLiteral("其他热指标(W/m^2)")},
    };
    constexpr int rows = 9; // 25 numbers and the labour type in three column pairs
    int i = 0;
    for (const SField& field : fields) {
        const QString key = QString::fromLatin1(field.key);
        AddNumber(m_grid, i % rows, 2 * (i / rows), key, QStringLiteral("Edit_") + key, field.caption);
        ++i;
    }
    AddList(m_grid, i % rows, 2 * (i / rows), QStringLiteral("LaborType"), QStringLiteral("Edit_LaborType"),
            QStringLiteral("劳动类型"), ValueKind::ListByIndex,
            {QStringLiteral("静坐"), QStringLiteral("极轻劳动"), QStringLiteral("轻劳动"), QStringLiteral("中等劳动"),
             QStringLiteral("重劳动")});
    m_nextRow = rows;
}

const std::vector<TTOccupationFrameBase::SUnitList>& TTOccupationFrameBase::RoomUseUnits()
{
    static const QStringList power{QStringLiteral("W"), QStringLiteral("W/m^2")};
    static const std::vector<SUnitList> units{
        {"PeopleDensity", "PeopleDensityUnit", "ComboBox3",
         {QStringLiteral("人/m^2"), QStringLiteral("m^2/人"), QStringLiteral("人")}},
        {"OutsideAirSupply", "NewWindUnit", "ComboBox4",
         {QStringLiteral("m^3/p.h"), QStringLiteral("m^3/h.m^2"), QStringLiteral("m^3/h")}},
        {"ElectricEquipmentPower", "ElecPowerUnit", "ComBox0", power},
        {"HeatingEquipmentPower", "ElecHeatUnit", "ComboBox1", power},
        {"ElectronicEquipmentPower", "ElecUnit", "ComboBox2", power},
    };
    return units;
}

const TTOccupationFrameBase::SUnitList& TTOccupationFrameBase::UnitListOf(const QString& unitKey)
{
    const auto& units = RoomUseUnits();
    return *std::find_if(units.begin(), units.end(),
                         [&](const SUnitList& unit) { return unitKey == QLatin1String(unit.UnitKey); });
}

TScheduleFram* TTOccupationFrameBase::AddSchedule(int row, int column, const QString& key, const QString& name,
                                                 const QString& caption)
{
    auto* frame = new TScheduleFram(this);
    frame->setObjectName(name);
    frame->Label1->setText(caption);
    frame->Edit_ScheduleName->setMinimumWidth(0);
    // As wide as the longest schedule name, whenever the list is filled anew.
    frame->Edit_ScheduleName->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    frame->FlatButton1->hide();
    m_grid->addWidget(frame, row, column, 1, 2);
    Bind(key, frame->Edit_ScheduleName, ValueKind::ListByText, caption);
    m_schedules.push_back(frame);
    return frame;
}

void TTOccupationFrameBase::AddRoomSchedules(int row)
{
    struct SSchedule
    {
        const char* key;
        const char* name;
        QString caption;
    };
    const SSchedule schedules[] = {
        {"NewWindScheduleName", "NewWindSchedule", QStringLiteral("新风时间表:")},
        {"PeopleScheduleName", "PeopleSchedule", QStringLiteral("人员时间表:")},
        {"LightScheduleName", "LightSchedule", QStringLiteral("照明时间表:")},
        {"ElectricEquipmentScheduleName", "ElectricEquipmentSchedule", QStringLiteral("电动设备时间表:")},
        {"HeatingEquipmentScheduleName", "HeatingEquipmentSchedule", QStringLiteral("电热设备时间表:")},
        {"ElectronicEquipmentScheduleName", "ElectronicEquipmentSchedule", QStringLiteral("电子设备时间表:")},
    };
    int slot = 0;
    for (const SSchedule& entry : schedules) {
        AddSchedule(row + slot / 3, 2 * (slot % 3), QString::fromLatin1(entry.key), QString::fromLatin1(entry.name),
                    entry.caption);
        ++slot;
    }
}

void TTOccupationFrameBase::FillScheduleLists()
{
    QStringList names;
    if (CMaterialParamNameList::Exists())
        for (const CNameWithId& entry : CMaterialParamNameList::Current().GetNameList(CMaterialParamNameList::ScheduleKind))
            names << entry.Name;
    for (TScheduleFram* frame : m_schedules) {
        frame->Edit_ScheduleName->clear();
        frame->Edit_ScheduleName->addItems(names);
        frame->Edit_ScheduleName->setCurrentIndex(-1);
        // No narrower either: the record frame's window has the width the frame asks for.
        frame->Edit_ScheduleName->setMinimumWidth(frame->Edit_ScheduleName->sizeHint().width());
    }
    FitDesignSize();
}
