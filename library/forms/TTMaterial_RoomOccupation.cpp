#include "library/forms/TTMaterial_RoomOccupation.h"

#include "library/CMaterialNode.h"
#include "library/forms/CRoomUseApplierBase.h"
#include "library/forms/TTLibManageForm.h"
#include "model/CMaterialParamNameList.h"
#include "model/CRoomOccupationCache.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/ui/CCommandScope.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
struct SSchedule
{
    const char* key;
    const char* name;
    QString caption;
};
} // namespace

TTMaterial_RoomOccupation::TTMaterial_RoomOccupation(QWidget* owner)
    : TTOccupationFrameBase(owner, {736, 436}, QStringLiteral("人员密度值"), QStringLiteral("新风供应量值"))
{
    setObjectName(QStringLiteral("TMaterial_RoomOccupation"));
    QGridLayout* grid = m_grid;
    const int top = m_nextRow;
    auto schedule = [&](const SSchedule& entry, int slot) {
        AddSchedule(top + slot / 3, 2 * (slot % 3), QString::fromLatin1(entry.key), QString::fromLatin1(entry.name),
                    entry.caption);
    };
    AddRoomSchedules(top);

    // Equipment: power and its unit, and the simultaneous-use coefficient, one row per kind.
    const int equipment = top + 3;
    auto* lightPower = AddNumber(grid, top + 8, 0, QStringLiteral("LightPower"), QStringLiteral("LightPower"),
                                 QStringLiteral("照明设备功率(W)"));
    lightPower->hide();
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == QStringLiteral("照明设备功率(W)"))
            label->hide();
    AddNumber(grid, equipment, 0, QStringLiteral("ElectricEquipmentPower"), QStringLiteral("ElectricEquipmentPower"),
              QStringLiteral("电动设备功率"));
    AddNumber(grid, equipment + 1, 0, QStringLiteral("HeatingEquipmentPower"), QStringLiteral("HeatingEquipmentPower"),
              QStringLiteral("电热设备功率"));
    AddNumber(grid, equipment + 2, 0, QStringLiteral("ElectronicEquipmentPower"),
              QStringLiteral("ElectronicEquipmentPower"), QStringLiteral("电子设备功率"));
    AddNumber(grid, equipment, 4, QStringLiteral("ElectricUseCoefficient"),
              QStringLiteral("ElectricSimultaneousUseCoefficient"), QStringLiteral("电动设备同时使用系数"));
    AddNumber(grid, equipment + 1, 4, QStringLiteral("HeatingUseCoefficient"),
              QStringLiteral("HeatingSimultaneousUseCoefficient"), QStringLiteral("电热设备同时使用系数"));
    AddNumber(grid, equipment + 2, 4, QStringLiteral("ElectronicUseCoefficient"),
              QStringLiteral("ElectronicSimultaneousUseCoefficient"), QStringLiteral("电子设备同时使用系数"));

    const SSchedule second[] = {
        {"Fan_Time", "schdlfrm1_Fan_Time", QStringLiteral("风机/风管时间表:")},
        {"Chemistry_Time", "schdlfrm2_Chemistry_Time", QStringLiteral("化学反应时间表:")},
        {"Maintenance_Time", "schdlfrm3_Maintenance_Time", QStringLiteral("围护结构时间表:")},
    };
    int slot = 18; // below the equipment rows
    for (const SSchedule& entry : second)
        schedule(entry, slot++);

    // Each unit list beside its value: "单位" beside the equipment powers.
    const struct
    {
        const char* unitKey;
        int row;
        int column;
        QString caption;
    } lists[] = {
        {"ElecUnit", equipment + 2, 2, QStringLiteral("单位")},
        {"ElecPowerUnit", equipment, 2, QStringLiteral("单位")},
        {"ElecHeatUnit", equipment + 1, 2, QStringLiteral("单位")},
        {"NewWindUnit", top + 2, 2, QStringLiteral("新风供应量单位")},
        {"PeopleDensityUnit", top + 2, 0, QStringLiteral("人员密度单位")},
    };
    for (const auto& list : lists) {
        const SUnitList& unit = UnitListOf(QString::fromLatin1(list.unitKey));
        AddList(grid, list.row, list.column, QString::fromLatin1(unit.UnitKey), QString::fromLatin1(unit.Name),
                list.caption, ValueKind::ListByIndex, unit.Units);
    }
    AddNumber(grid, top + 7, 0, QStringLiteral("SimultaneousUseCoefficient"),
              QStringLiteral("Edit_SimultaneousUseCoefficient"), QStringLiteral("照明同时使用系数"));
    auto* food = AddNumber(grid, top + 7, 2, QStringLiteral("FoodPeopleDensity"), QStringLiteral("Edit_FoodPeopleDensity"),
                           QStringLiteral("就餐人数密度,人/m^2"));
    food->setToolTip(QStringLiteral("食物及其它"));

    BMPButton1 = new TBMPButton(QStringLiteral("应用于工程"), this);
    BMPButton1->setObjectName(QStringLiteral("BMPButton1"));
    BMPButton1->setFixedSize(90, 24);
    grid->addWidget(BMPButton1, top + 7, 5, Qt::AlignRight);
    connect(BMPButton1, &TBMPButton::OnClick, this, &TTMaterial_RoomOccupation::BMPButton1Click);
    FitDesignSize();
}

void TTMaterial_RoomOccupation::RefreshLists()
{
    FillScheduleLists();
}

void TTMaterial_RoomOccupation::ExchangeData(CHvacData& bag, bool load)
{
    if (load)
        m_shown.Assign(bag);
    // What the rooms may hold of the record: as it is before the user edits it.
    if (load && ShownNode && ShownNode->GetSource() == CMaterialNode::SourceProject)
        m_versions.Shown(ShownNode->ID);
    BMPButton1->setVisible(ShownNode && ShownNode->GetSource() == CMaterialNode::SourceProject);
    TTMaterial_BaseForm::ExchangeData(bag, load);
}

bool TTMaterial_RoomOccupation::TakeTheUseAsFiled()
{
    CHvacData filed;
    try {
        const auto row = ShownNode->RunQuery({QStringLiteral("select * from RoomOccupation where ID = ?"), {ShownNode->ID}});
        if (row->RecordCount() == 0)
            return true;
        row->First();
        filed.LoadFromQuery(*row);
    } catch (const Exception&) {
        // Unread: the dialog reads the use itself and says why.
        return true;
    }
    CHvacData now;
    TTMaterial_BaseForm::ExchangeData(now, false);
    const QStringList changes = ChangedValues(ShownNode->Caption, now, filed);
    if (changes.isEmpty())
        return true;
    // Shown and held as the file holds it; the fields changed since the first showing stay ticked.
    const CHvacData first = m_shown;
    if (CHvacData* data = ShownNode->GetData())
        data->Assign(filed);
    ExchangeData(filed, true);
    m_shown = first;
    return CTool::Current().AskBeforeLoss(
               QStringLiteral("应用于工程"),
               QStringLiteral("房间用途“%1”在这里显示之后，已被其它程序（如另一个运行中的本程序）修改：\n%2\n"
                              "已改为显示文件中的值，应用于工程将按这些值进行。\n\n继续：按文件中的值应用于工程；取消：不应用于工程。")
                   .arg(ShownNode->Caption, changes.join(QLatin1Char('\n'))),
               0, QStringLiteral("继续"), QStringLiteral("取消")) == 6;
}

QStringList TTMaterial_RoomOccupation::ChangedFields()
{
    static const QHash<QString, QString> valueOfUnit = [] {
        QHash<QString, QString> map;
        for (const SUnitList& unit : RoomUseUnits())
            map.insert(QString::fromLatin1(unit.UnitKey), QString::fromLatin1(unit.ValueKey));
        return map;
    }();
    CHvacData now;
    TTMaterial_BaseForm::ExchangeData(now, false);
    QStringList fields;
    for (auto it = now.Values.cbegin(); it != now.Values.cend(); ++it) {
        QString shown;
        m_shown.ExchangeValue(it.key(), shown, false);
        if (shown == it.value())
            continue;
        const QString field = valueOfUnit.value(it.key(), it.key());
        if (!fields.contains(field))
            fields << field;
    }
    return fields;
}

void TTMaterial_RoomOccupation::BMPButton1Click()
{
    if (Manager && Manager->HasChanges()) {
        CTool::Current().ShowMessageBox(QStringLiteral("警告"), QStringLiteral("数据已经被编辑，请保存一下，再应用到工程中"), 6, 0);
        return;
    }
    if (CRoomOccupationCache::Exists())
        ClearRoomOccupationCache();
    if (CMaterialParamNameList::Exists())
        CMaterialParamNameList::Current().ClearAll();
    if (!ShownNode || !TakeTheUseAsFiled())
        return;
    const QStringList fields = ChangedFields();
    // What the rooms took stands, however the manager closes; an apply given up keeps nothing.
    CCommandScope apply(QStringLiteral("应用于工程"));
    if (CRoomUseApplierBase::Exists() &&
        CRoomUseApplierBase::Current().Run(ShownNode->ID, fields, m_versions.Of(ShownNode->ID))) {
        m_versions.Applied(ShownNode->ID);
        apply.Keep();
    }
    if (Manager)
        Manager->UpdateActionStates();
}
