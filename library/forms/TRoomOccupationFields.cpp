#include "library/forms/TRoomOccupationFields.h"

#include "library/CHvacData.h"

#include <QGridLayout>
#include <QLabel>

TRoomOccupationFields::TRoomOccupationFields(QWidget* owner)
    : TTOccupationFrameBase(owner, {736, 420}, QStringLiteral("人员密度值"), QStringLiteral("新风供应量值"))
{
    setObjectName(QStringLiteral("RoomOccupationFields"));
    const int top = m_nextRow;
    AddRoomSchedules(top);
    struct SEntry
    {
        const char* key;
        const char* name;
        QString caption;
    };
    // Equipment rows: power, simultaneous-use coefficient; the lighting power stands alone.
    const SEntry numbers[] = {
        {"ElectricEquipmentPower", "ElectricEquipmentPower", QStringLiteral("电动设备功率")},
        {"ElectricUseCoefficient", "ElectricSimultaneousUseCoefficient", QStringLiteral("电动设备同时使用系数")},
        {"LightPower", "LightPower", QStringLiteral("照明设备功率(W)")},
        {"HeatingEquipmentPower", "HeatingEquipmentPower", QStringLiteral("电热设备功率")},
        {"HeatingUseCoefficient", "HeatingSimultaneousUseCoefficient", QStringLiteral("电热设备同时使用系数")},
        {nullptr, nullptr, {}},
        {"ElectronicEquipmentPower", "ElectronicEquipmentPower", QStringLiteral("电子设备功率")},
        {"ElectronicUseCoefficient", "ElectronicSimultaneousUseCoefficient", QStringLiteral("电子设备同时使用系数")},
    };
    int slot = 0;
    for (const SEntry& entry : numbers) {
        if (entry.key)
            AddNumber(m_grid, top + 2 + slot / 3, 2 * (slot % 3), QString::fromLatin1(entry.key),
                      QString::fromLatin1(entry.name), entry.caption);
        ++slot;
    }
    m_grid->setRowStretch(top + 5, 1);

    const QStringList power{QStringLiteral("W"), QStringLiteral("W/m^2")};
    m_unitCaptions = {
        {QStringLiteral("PeopleDensity"), QStringLiteral("PeopleDensityUnit"), QStringLiteral("人员密度值"),
         {QStringLiteral("人/m^2"), QStringLiteral("m^2/人"), QStringLiteral("人")}},
        {QStringLiteral("OutsideAirSupply"), QStringLiteral("NewWindUnit"), QStringLiteral("新风供应量值"),
         {QStringLiteral("m^3/h.人"), QStringLiteral("m^3/h.m^2"), QStringLiteral("m^3/h")}},
        {QStringLiteral("ElectricEquipmentPower"), QStringLiteral("ElecPowerUnit"), QStringLiteral("电动设备功率"), power},
        {QStringLiteral("HeatingEquipmentPower"), QStringLiteral("ElecHeatUnit"), QStringLiteral("电热设备功率"), power},
        {QStringLiteral("ElectronicEquipmentPower"), QStringLiteral("ElecUnit"), QStringLiteral("电子设备功率"), power},
    };
    for (SUnitCaption& entry : m_unitCaptions) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        m_grid->getItemPosition(m_grid->indexOf(ControlOf(entry.valueKey)), &row, &column, &rowSpan, &columnSpan);
        if (QLayoutItem* item = m_grid->itemAtPosition(row, column - 1))
            entry.label = qobject_cast<QLabel*>(item->widget());
        if (entry.label)
            entry.label->setText(entry.caption + QLatin1Char(',') + entry.units.first());
    }
    FitDesignSize();
}

void TRoomOccupationFields::ExchangeData(CHvacData& bag, bool load)
{
    TTOccupationFrameBase::ExchangeData(bag, load);
    if (!load)
        return;
    for (SUnitCaption& entry : m_unitCaptions) {
        QString unit;
        bag.ExchangeValue(entry.unitKey, unit, false);
        const int index = qBound<int>(0, unit.toInt(), entry.units.size() - 1);
        if (entry.label)
            entry.label->setText(entry.caption + QLatin1Char(',') + entry.units[index]);
    }
}

void TRoomOccupationFields::RefreshLists()
{
    FillScheduleLists();
}

const QStringList& TRoomOccupationFields::DefaultedKeys()
{
    static const QStringList keys{QStringLiteral("ElectricUseCoefficient"), QStringLiteral("HeatingUseCoefficient"),
                                  QStringLiteral("ElectronicUseCoefficient")};
    return keys;
}
