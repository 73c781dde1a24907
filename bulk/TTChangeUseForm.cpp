/*
 * Copies one room-use record, whole or by chosen fields, onto the rooms ticked in a tree. FormShow
 * fills the use list, the combo box and the tree; the record ID stored under kUseIdRole links the
 * tick of a use to the rooms that refer to it. FlatButton2Click checks the choices, asks, and runs
 * Apply, which writes the rooms inside one CTreeEdit. Afterwards it settles the loads, reports and
 * closes. Apply hands back its results through m_refused and m_changedRooms, so both describe the
 * latest run and mean nothing before the first.
 */
#include "bulk/TTChangeUseForm.h"

#include "bulk/CBulkDialogFrame.h"
#include "model/CEleAttrs.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CMaterialParamNameList.h"
#include "model/CNodeData.h"
#include "model/CNodeFilter.h"
#include "model/COccupationFields.h"
#include "model/CRoom.h"
#include "model/CRoomNodeCheck.h"
#include "model/CTreeEdit.h"
#include "model/CTreeItem.h"
#include "model/CUntoldUseSizes.h"
#include "model/CUseLoadChanges.h"
#include "model/TDM_Project.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingNotice.h"
#include "platform/ui/CCancelUndo.h"
#include "widgets/CBulkTree.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/CWholeNames.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The values of the room and of every element in it, to tell whether an apply changed them.
QList<QList<QVariant>> ContentValues(CNodeData& room)
{
    // The room's own element comes first and its descendants follow, so two snapshots are equal
    // only when values, number of elements and order all agree. An element added by a use
    // therefore makes them differ even if no old value changed.
    QList<QList<QVariant>> values{EleAttrsReadAll(*room.LoadElement())};
    for (const CElementBase* element : room.DescendantElements())
        if (element)
            values << EleAttrsReadAll(*element);
    return values;
}

// Carries a room-use record ID on the entries of CheckListBox1 and on the room items of TreeView1
// alike. An item without it is no room, which UseIdOf reports as -1.
constexpr int kUseIdRole = Qt::UserRole + 42;

// One row of CheckListBox2: Label is the UTF-8 text shown, Column the Latin-1 name handed to
// COccupationFields.
struct SField
{
    const char* Label;
    const char* Column;
};
// The index here is also the row in CheckListBox2, so moving an entry moves its label and its
// column together. Row 2, for example, shows 冬季采暖设计温度 and yields WinterHeatingTemperature.
// FieldCount must match the number of entries: a larger one would leave null pointers at the end.
constexpr SField kFields[TTChangeUseForm::FieldCount] = {
    {"夏季空调设计温度", "SummerACTemperature"},
    {"冬季空调设计温度", "WinterACTemperature"},
    {"冬季采暖设计温度", "WinterHeatingTemperature"},
    {"允许空调设计温度波动", "TemperatureVariation"},
    {"允许采暖设计温度波动", "TemperatureVariation_Heating"},
    {"夏季空调设计相对湿度", "SummerACRH"},
    {"冬季空调设计相对湿度", "WinterACRH"},
    {"冬季采暖设计相对湿度", "WinterHeatingRH"},
    {"允许空调设计相对湿度波动", "RHVariation"},
    {"允许采暖设计相对湿度波动", "RHVariation_Heating"},
    {"人员密度", "PeopleDensity"},
    {"照明标准", "LightingPower"},
    {"噪音标准", "Noise"},
    {"新风供应量", "OutsideAirSupply"},
    {"室内允许最大风速", "MaximumAirVelocity"},
    {"总冷指标", "TotalCoolIndex"},
    {"总热指标", "TotalHeatIndex"},
    {"围护冷指标", "EnclosureCoolIndex"},
    {"围护热指标", "EnclosureHeatIndex"},
    {"人员冷指标", "PeopleCoolIndex"},
    {"人员热指标", "PeopleHeatIndex"},
    {"新风冷指标", "OutsideAirCoolIndex"},
    {"新风热指标", "OutsideAirHeatIndex"},
    {"其他冷指标", "OthersCoolIndex"},
    {"其他热指标", "PthersHeatIndex"},
    {"劳动类型", "LaborType"},
    {"新风时间表", "NewWindScheduleName"},
    {"人员时间表", "PeopleScheduleName"},
    {"照明时间表", "LightScheduleName"},
    {"电动设备时间表", "ElectricEquipmentScheduleName"},
    {"电热设备时间表", "HeatingEquipmentScheduleName"},
    {"电子设备时间表", "ElectronicEquipmentScheduleName"},
    {"照明功率", "LightPower"},
    {"电动设备功率", "ElectricEquipmentPower"},
    {"电热设备功率", "HeatingEquipmentPower"},
    {"电子设备功率", "ElectronicEquipmentPower"},
    {"电动设备同时使用系数", "ElectricUseCoefficient"},
    {"电热设备同时使用系数", "HeatingUseCoefficient"},
    {"电子设备同时使用系数", "ElectronicUseCoefficient"},
    {"风机/风管时间表", "Fan_Time"},
    {"化学反应时间表", "Chemistry_Time"},
    {"围护结构时间表", "Maintenance_Time"},
    {"照明同时使用系数", "SimultaneousUseCoefficient"},
    {"就餐人数密度", "FoodPeopleDensity"},
};

// What a choice changes, under its radio button.
QLabel* ModeNote(QWidget* parent, const char* name, const QString& text)
{
    auto* note = new QLabel(text, parent);
    note->setObjectName(QString::fromLatin1(name));
    note->setWordWrap(true);
    // Sets the text in from the edge, so that the note reads as belonging to the radio button
    // above it.
    note->setIndent(20);
    QPalette look = note->palette();
    look.setColor(QPalette::WindowText, QColor(0x80, 0x40, 0x00));
    note->setPalette(look);
    return note;
}

QListWidgetItem* AddCheckItem(QListWidget* list, const QString& text)
{
    // The constructor puts the item into the list at once, so the changes below already emit
    // itemChanged on that list. The explicit unticked state is needed as well: Qt draws no check
    // box for an item that has no check state.
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}
} // namespace

TTChangeUseForm::TTChangeUseForm(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("TChangeUseForm"));
    setWindowTitle(QStringLiteral("将房间用途应用到工程"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(437, 442);

    auto* useGroup = new QGroupBox(QStringLiteral("通过房间用途筛选"), this);
    CheckListBox1 = new QListWidget(useGroup);
    (new QVBoxLayout(useGroup))->addWidget(CheckListBox1);
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TTChangeUseForm::CheckListBox1Click);

    auto* roomGroup = new QGroupBox(QStringLiteral("请勾选需要修改的房间"), this);
    TreeView1 = new TCheckTreeView(roomGroup);
    CWholeNames::Attach(TreeView1);
    TreeView1->ApplyToParent = true;
    TreeView1->ApplyToChild = true;
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // CheckListBox1Click ticks rooms through SetCheck and does these two steps itself, so a change
    // to one place belongs in the other too.
    TreeView1->OnManualStatueChanged = [this](QTreeWidgetItem* item) {
        RevealTickedRooms(item);
        ShowTickedCount();
    };
    TickedRoomsLabel = new QLabel(roomGroup);
    TickedRoomsLabel->setObjectName(QStringLiteral("TickedRoomsLabel"));
    auto* roomLayout = new QVBoxLayout(roomGroup);
    roomLayout->addWidget(TreeView1);
    roomLayout->addWidget(TickedRoomsLabel);

    // Both radio buttons have the dialog as parent, so Qt keeps them exclusive. That is why
    // Confirmation and Apply ask RadioButton1 alone and take the field mode otherwise.
    RadioButton1 = new QRadioButton(QStringLiteral("设置新房间用途"), this);
    RadioButton1->setChecked(true);
    ComboBox1 = new QComboBox(this);
    RadioButton2 = new QRadioButton(QStringLiteral("修改具体参数"), this);
    CheckListBox2 = new QListWidget(this);
    // The fields in rows of equal cells, as many to a row as the width takes: every label whole.
    CheckListBox2->setFlow(QListView::LeftToRight);
    CheckListBox2->setWrapping(true);
    CheckListBox2->setResizeMode(QListView::Adjust);
    int labelWidth = 0;
    for (int i = 0; i < FieldCount; ++i) {
        AddCheckItem(CheckListBox2, FieldLabel(i));
        labelWidth = std::max(labelWidth, CheckListBox2->fontMetrics().horizontalAdvance(FieldLabel(i)));
    }
    // With a widest label of 150 pixels and a font height of 16, a cell is 190 by 24, and the
    // minimum width below becomes 3 * 190 + 24 = 594, enough for three cells in a row.
    const QSize cell(labelWidth + 40, CheckListBox2->fontMetrics().height() + 8);
    CheckListBox2->setGridSize(cell);
    for (int i = 0; i < FieldCount; ++i)
        CheckListBox2->item(i)->setSizeHint(cell);
    CheckListBox2->setMinimumWidth(3 * cell.width() + 24);

    const SOkCancelRow buttons = MakeOkCancelRow(this, {.CancelResult = mrCancel});
    FlatButton2 = buttons.Ok;
    BMPButton1 = buttons.Cancel;
    connect(FlatButton2, &TBMPButton::OnClick, this, &TTChangeUseForm::FlatButton2Click);

    auto* lists = new QHBoxLayout;
    lists->addWidget(useGroup, 2);
    lists->addWidget(roomGroup, 3);
    auto* use = new QHBoxLayout;
    use->addWidget(RadioButton1);
    use->addWidget(ComboBox1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 3);
    layout->addLayout(use);
    layout->addWidget(ModeNote(this, "WholeUseNote",
                               QStringLiteral("房间改为所选用途，房间及其人员、照明、设备和食物取用该用途的全部参数"
                                              "（用途中为0的设备功率和就餐人数：原用途所给的随之改为0，输入的保留）；该用途有负荷而房间中没有的人员、"
                                              "照明、设备或食物随之添加。添加和替换的数值列在“其它信息”中。")));
    layout->addWidget(RadioButton2);
    layout->addWidget(ModeNote(this, "FieldsNote",
                               QStringLiteral("只修改下面勾选的参数，取值来自所选用途；各房间保留原有用途。")));
    layout->addWidget(CheckListBox2, 2);
    layout->addLayout(buttons.Row);
}

QString TTChangeUseForm::FieldLabel(int index)
{
    // An index outside 0 to FieldCount - 1 gives an empty string instead of reading beyond
    // kFields.
    return index >= 0 && index < FieldCount ? QString::fromUtf8(kFields[index].Label) : QString();
}

QString TTChangeUseForm::FieldName(int index)
{
    return index >= 0 && index < FieldCount ? QString::fromLatin1(kFields[index].Column) : QString();
}

QList<int> TTChangeUseForm::TickedRows() const
{
    // Rows come out in ascending order, so the labels in the question and the columns in
    // TickedFields follow the table.
    QList<int> rows;
    for (int i = 0; i < CheckListBox2->count() && i < FieldCount; ++i)
        if (CheckListBox2->item(i)->checkState() == Qt::Checked)
            rows << i;
    return rows;
}

QStringList TTChangeUseForm::TickedFields() const
{
    QStringList fields;
    for (int row : TickedRows())
        fields << FieldName(row);
    return fields;
}

int TTChangeUseForm::UseIdOf(const QTreeWidgetItem* item)
{
    // toInt on a missing value would give 0, which could pass for a record ID; the validity test
    // keeps such items at -1.
    return item && item->data(0, kUseIdRole).isValid() ? item->data(0, kUseIdRole).toInt() : -1;
}

void TTChangeUseForm::showEvent(QShowEvent* event)
{
    // The lists are filled anew on a show event, so they match the current library and rooms, and
    // ticks made before it are dropped.
    FormShow();
    QDialog::showEvent(event);
}

void TTChangeUseForm::FormShow()
{
    {
        // Without the blocker, adding an entry would run CheckListBox1Click while the tree is
        // still empty or holds the items of the last showing. Its scope ends before the preset is
        // ticked, because that tick has to get through.
        const QSignalBlocker blocker(CheckListBox1);
        CheckListBox1->clear();
        ComboBox1->clear();
        for (const CNameWithId& use :
             CMaterialParamNameList::Current().GetNameList(CLIB_RoomOccupation::Kind)) {
            // Both lists take the uses in the same order, so a row found in ComboBox1 serves for
            // CheckListBox1 too.
            ComboBox1->addItem(use.Name, use.ID);
            AddCheckItem(CheckListBox1, use.Name)->setData(kUseIdRole, use.ID);
        }
        // A combo box selects its first item by itself when it is filled; -1 undoes that, and
        // FlatButton2Click can tell that no use was chosen.
        ComboBox1->setCurrentIndex(-1);
    }
    FillTree();

    // This has to follow FillTree, since ticking the entry works on the room items. findData gives
    // -1 for a use that is no longer in the list, and the dialog then opens without a choice.
    const int preset = ComboBox1->findData(PresetUseId);
    if (PresetUseId >= 0 && preset >= 0) {
        ComboBox1->setCurrentIndex(preset);
        CheckListBox1->setCurrentRow(preset);
        CheckListBox1->item(preset)->setCheckState(Qt::Checked); // ticks the use's rooms
    }
}

void TTChangeUseForm::FillTree()
{
    const CNameIdList& uses = CMaterialParamNameList::Current().GetNameList(CLIB_RoomOccupation::Kind);
    // A room may refer to an ID that the list does not hold; the name is then empty and the item
    // reads "房间1---[]".
    const auto useName = [&uses](int id) {
        for (const CNameWithId& use : uses)
            if (use.ID == id)
                return use.Name;
        return QString();
    };
    const CNodeFilter rooms(CRoom::TypeCode);
    CBulkTree::Fill(*TreeView1, rooms, -1, [&](QTreeWidgetItem* parent, const CTreeItem& source) {
        CNodeData* node = source.Node();
        const CRoom* room = node && node->Type() == CRoom::TypeCode ? dynamic_cast<const CRoom*>(node->LoadElement())
                                                              : nullptr;
        // Items other than rooms, and rooms whose element is not a CRoom, get their plain text and
        // no use ID, so ticking a use passes them by.
        if (!room)
            return TreeView1->AddItem(parent, source.Text(), 0);
        QTreeWidgetItem* item =
            TreeView1->AddItem(parent, QStringLiteral("%1---[%2]").arg(source.Text(), useName(room->RoomUse)), 0);
        item->setData(0, kUseIdRole, room->RoomUse);
        return item;
    });
    if (QTreeWidgetItem* first = TreeView1->topLevelItem(0)) {
        TreeView1->SetChildNodeStatue(first, 0);
        first->setExpanded(true);
    }
    ShowTickedCount();
}

void TTChangeUseForm::RevealTickedRooms(QTreeWidgetItem* under)
{
    if (!under)
        return;
    const CNodeData* node = CBulkTree::NodeOf(under);
    if (node && node->Type() == CRoom::TypeCode) {
        // A room that is not fully ticked leaves its storey as it is; nothing is closed here.
        if (TCheckTreeView::State(under) != 1)
            return;
        // The whole chain of parents is opened, because a room stays hidden while any item above
        // it is closed. The search ends at the room and does not look below it.
        for (QTreeWidgetItem* up = under->parent(); up; up = up->parent())
            up->setExpanded(true);
        return;
    }
    for (int i = 0; i < under->childCount(); ++i)
        RevealTickedRooms(under->child(i));
}

void TTChangeUseForm::ShowTickedCount()
{
    // Counts room nodes alone, so a storey ticked along with its rooms adds nothing to the number.
    TickedRoomsLabel->setText(
        QStringLiteral("已勾选%1个房间").arg(CBulkTree::TickedNodes(*TreeView1, CRoom::TypeCode).size()));
}

QString TTChangeUseForm::Confirmation(int rooms) const
{
    const QString use = ComboBox1->currentText();
    if (RadioButton1->isChecked())
        return QStringLiteral("将把%1个房间的用途改为[%2]，房间及其人员、照明、设备和食物取用该用途的全部参数，"
                              "房间中没有的负荷随之添加。\n是否继续？")
            .arg(rooms)
            .arg(use);
    QStringList labels;
    for (int row : TickedRows())
        labels << FieldLabel(row);
    // Each arg call fills the lowest-numbered marker still left, so the calls must keep this
    // order: use, number of fields, labels, rooms.
    return QStringLiteral("将把[%1]的%2项参数（%3）应用到%4个房间，各房间保留原有用途。\n是否继续？")
        .arg(use)
        .arg(labels.size())
        .arg(labels.join(QStringLiteral("、")))
        .arg(rooms);
}

void TTChangeUseForm::CheckListBox1Click(QListWidgetItem* entry)
{
    if (!entry)
        return;
    // Rooms are matched by record ID and not by the name shown, so two uses of the same name stay
    // apart.
    const int useId = entry->data(kUseIdRole).toInt();
    const bool ticked = entry->checkState() == Qt::Checked;
    for (QTreeWidgetItem* item : CBulkTree::Items(*TreeView1))
        if (UseIdOf(item) == useId)
            TreeView1->SetCheck(item, !ticked); // true unticks
    if (ticked)
        RevealTickedRooms(TreeView1->topLevelItem(0));
    ShowTickedCount();
}

void TTChangeUseForm::BMPButton1Click()
{
    done(mrCancel);
}

void TTChangeUseForm::FlatButton2Click()
{
    // The checks run before the question and before any write, and each one returns with the
    // dialog open and the ticks kept.
    if (ComboBox1->currentIndex() < 0) {
        CTool::Current().ShowMessage(QStringLiteral("请选择要应用的房间用途!"));
        return;
    }
    // No field chosen would otherwise apply the whole use, which the other choice is for.
    if (RadioButton2->isChecked() && TickedFields().isEmpty()) {
        CTool::Current().ShowMessage(QStringLiteral("请勾选要修改的参数!"));
        return;
    }
    const qsizetype ticked = CBulkTree::TickedNodes(*TreeView1, CRoom::TypeCode).size();
    if (ticked == 0) {
        // Left open: the rooms are ticked here.
        CTool::Current().ShowMessage(QStringLiteral("没有勾选任何房间，没有房间被修改。"));
        return;
    }
    // Only the answer 6 goes on; any other one returns to the open dialog with nothing changed.
    if (CTool::Current().AskBeforeLoss(QStringLiteral("确认修改"), Confirmation(static_cast<int>(ticked)),
                                       3) != 6)
        return;
    int rooms = 0;
    CUseLoadChanges changes;
    const int useId = ComboBox1->currentData().toInt();
    try {
        rooms = Apply(useId, changes);
    } catch (...) {
        // The edit has been rolled back; the error reaches the program's exception display.
        done(mrCancel);
        throw;
    }
    if (rooms < 0) {
        // Apply fills m_refused only when the value rules stopped it. If it is empty, a room could
        // not be loaded, given the use or written, and the general text is shown.
        CTool::Current().ShowMessage(m_refused.isEmpty() ? QStringLiteral("房间数据未能写入，工程未作任何修改。")
                                                         : m_refused + QStringLiteral("，工程未作任何修改。"));
        return;
    }
    // Loads of an older project nobody can tell the former use's or the user's: the user decides,
    // and a room whose loads the answer took to 0 is a room changed.
    CUntoldUseSizes(changes).Offer(changes);
    // Leads each changed load back to its room. The set holds a room once: if Apply changed 3
    // rooms and the answer touched a load in one of them and one in a fourth, the count becomes 4,
    // not 5.
    for (const CElementBase* load : changes.ChangedLoads())
        if (const auto* node = dynamic_cast<const CNodeData*>(load->Node))
            m_changedRooms.insert(node->GetRoomNode());
    rooms = static_cast<int>(m_changedRooms.size());
    // The main tree shows the elements added, the message panel what the use did to the loads.
    if (!changes.AddedTypes().isEmpty())
        CBulkDialogFrame::ReloadMainTree();
    CSysOutputManage::Instance().AddOutputLines(SysOutputOther, changes.Lines());
    // The rooms stand once told as changed, with the use they took: a use an editor around this
    // dialog changed or added and nobody confirmed cannot stay behind, and is asked about. Lost
    // (told), the dialog stays open to be confirmed again.
    if (!CCancelUndo::Keep(this, {{TDM_Project::Current().ProjectCon.Name(), QStringLiteral("RoomOccupation"), useId}}))
        return;
    // Kept while another program holds the file, the rooms are not in it yet: said so.
    QString outcome = Outcome(rooms, changes);
    if (const QString pending = CWaitingNotice::Pending(TDM_Project::Current().ProjectCon.FileName()); !pending.isEmpty())
        outcome += QStringLiteral("\n") + pending;
    CTool::Current().ShowMessage(outcome);
    done(mrOk);
}

QString TTChangeUseForm::Outcome(int rooms, const CUseLoadChanges& changes)
{
    const QString changed = QStringLiteral("已修改%1个房间").arg(rooms);
    const QString listed = CUseLoadChanges::ListedNote(changes.Lines());
    const QString added = changes.AddedCounts();
    // The added elements continue the sentence, so the full stop goes in only where there are
    // none: 3 rooms give "已修改3个房间。" and then the note about the list.
    if (added.isEmpty())
        return changed + QStringLiteral("。") + listed;
    return changed + QStringLiteral("，房间中没有的负荷按该用途添加了%1。").arg(added) + listed;
}

int TTChangeUseForm::Apply(int useId, CUseLoadChanges& changes)
{
    m_refused.clear();
    // The default-constructed COccupationFields stands for the whole record. FlatButton2Click has
    // already turned away a field mode with nothing ticked.
    const COccupationFields fields = RadioButton1->isChecked() ? COccupationFields() : COccupationFields(TickedFields());
    const QList<QTreeWidgetItem*> items = CBulkTree::Items(*TreeView1);
    CProgressScope progress(static_cast<int>(items.size()), QStringLiteral("正在修改数据......"));
    // Every return of -1 below leaves before Commit, and an exception does too; this is what keeps
    // rooms already handled from staying changed when a later one fails.
    CTreeEdit edit;
    m_changedRooms.clear();
    // The first item is the project's.
    for (qsizetype i = 1; i < items.size(); ++i) {
        // Stepped ahead of the filter, because the total was taken from all items and not from the
        // ticked rooms.
        progress.Step();
        CNodeData* node = CBulkTree::NodeOf(items[i]);
        if (TCheckTreeView::State(items[i]) != 1 || !node || node->Type() != CRoom::TypeCode)
            continue;
        node->KeepElementsForUndo(true);
        auto* room = dynamic_cast<CRoom*>(node->LoadElement());
        if (!room)
            return -1;
        // The snapshot and the refusal must both be taken before the use is applied. The first
        // shows whether anything changed, the second whether a refusal is new: a room refused with
        // the same message before and after passes, while a different message ends the whole edit.
        const QList<QList<QVariant>> before = ContentValues(*node);
        const QString refusedBefore = CRoomNodeCheck::MessageOf(CRoomNodeCheck::Refusal(*node));
        // PresetUseVersions describes the preset use alone, so rooms of other uses get null.
        // RoomUse has to be read here, before ApplyOccupation can replace it.
        const QList<CLIB_RoomOccupation>* earlier = room->RoomUse == PresetUseId ? &PresetUseVersions : nullptr;
        // The record is written only if the use was applied, and any result of UpdateRecord other
        // than 1 counts as a failure.
        if (!room->ApplyOccupation(useId, false, fields, &changes, earlier) || room->UpdateRecord() != 1)
            return -1;
        // The use's people and diners, outdoor air and loads as this room's floor holds them.
        if (const auto refusal = CRoomNodeCheck::Refusal(*node); refusal && refusal->Message() != refusedBefore) {
            m_refused = refusal->Text();
            return -1;
        }
        // A room that held the use's values already is not counted as changed.
        if (ContentValues(*node) != before)
            m_changedRooms.insert(node);
    }
    edit.Commit();
    return static_cast<int>(m_changedRooms.size());
}
