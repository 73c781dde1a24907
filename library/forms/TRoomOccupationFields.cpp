/*
 * Extends the grid of the shared occupation frame with the schedule choosers, the equipment
 * numbers and the unit lists. The constructor adds the number boxes first and then rebuilds the
 * cells of those values that have a unit, so a value must already be in the grid when its unit is
 * placed. Bind ties each unit list to its column by list index.
 */
#include "library/forms/TRoomOccupationFields.h"

#include "model/CFieldRanges.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>

namespace {
constexpr int kValueWidth = 56; // px, room for "10000000"
} // namespace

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
    // The slot gives the place: three entries to a row, two grid columns each. Slot 4 lands in row
    // top + 3, column 2. The null entry uses up slot 5 unseen, so the electronic equipment starts
    // a row of its own at slot 6: row top + 4, column 0.
    int slot = 0;
    for (const SEntry& entry : numbers) {
        if (entry.key)
            AddNumber(m_grid, top + 2 + slot / 3, 2 * (slot % 3), QString::fromLatin1(entry.key),
                      QString::fromLatin1(entry.name), entry.caption);
        ++slot;
    }
    m_grid->setRowStretch(top + 5, 1);

    // Each value's unit beside it, in the value's cell: the value means nothing without it.
    for (const SUnitList& unit : RoomUseUnits()) {
        QWidget* value = ControlOf(QString::fromLatin1(unit.ValueKey));
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // The position is read before removeWidget, because afterwards the grid no longer knows
        // the widget.
        m_grid->getItemPosition(m_grid->indexOf(value), &row, &column, &rowSpan, &columnSpan);
        m_grid->removeWidget(value);
        auto* list = new QComboBox(this);
        list->setObjectName(QString::fromLatin1(unit.Name));
        list->addItems(unit.Units);
        // The value and its unit share the width of the column's other boxes.
        value->setMinimumWidth(kValueWidth);
        // Ignored drops the box's own width hint, so it takes what the list leaves, though never
        // less than kValueWidth.
        value->setSizePolicy(QSizePolicy::Ignored, value->sizePolicy().verticalPolicy());
        auto* cell = new QHBoxLayout;
        cell->addWidget(value, 1);
        cell->addWidget(list);
        m_grid->addLayout(cell, row, column);
        Bind(QString::fromLatin1(unit.UnitKey), list, ValueKind::ListByIndex,
             CFieldRanges::CaptionOf(QString::fromLatin1(unit.UnitKey)));
    }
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
