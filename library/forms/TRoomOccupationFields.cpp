#include "library/forms/TRoomOccupationFields.h"

#include <QGridLayout>

TRoomOccupationFields::TRoomOccupationFields(QWidget* owner)
    : TTOccupationFrameBase(owner, {736, 420}, QStringLiteral("人员密度值,人/m^2"), QStringLiteral("新风供应量值,m^3/h.人"))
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
        {"ElectricEquipmentPower", "ElectricEquipmentPower", QStringLiteral("电动设备功率(W)")},
        {"ElectricUseCoefficient", "ElectricSimultaneousUseCoefficient", QStringLiteral("电动设备同时使用系数")},
        {"LightPower", "LightPower", QStringLiteral("照明设备功率(W)")},
        {"HeatingEquipmentPower", "HeatingEquipmentPower", QStringLiteral("电热设备功率(W)")},
        {"HeatingUseCoefficient", "HeatingSimultaneousUseCoefficient", QStringLiteral("电热设备同时使用系数")},
        {nullptr, nullptr, {}},
        {"ElectronicEquipmentPower", "ElectronicEquipmentPower", QStringLiteral("电子设备功率(W)")},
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
    FitDesignSize();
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
