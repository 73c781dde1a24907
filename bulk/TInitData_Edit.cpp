/*
 * Edits working copies of the initialization defaults in a two-level tree: a group for each
 * I_NameType, a node for each row. Three editors are shared by the nodes, and the one that fits
 * the current row is placed beside its text. What an editor holds reaches the copy through
 * CommitEditor, which runs when another node is chosen, a group opens or folds, Return is pressed
 * or the dialog is being closed. FormShow must copy the rows before it makes nodes, because a node
 * keeps the address of its row. The defaults themselves change when Button1Click stores the
 * copies.
 */
#include "bulk/TInitData_Edit.h"

#include "bulk/CInitItemData.h"
#include "model/NameTables.h"
#include "pages/TEleMaterialEdit.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The group names and row names below are compared with the stored I_NameType and I_Name, so a
// change of spelling here silently turns off the special handling of those rows.
const QString kGeneral = QStringLiteral("总体信息");
const QString kEnvelope = QStringLiteral("围护结构");
const QString kSchedules = QStringLiteral("工作时间表");
const QString kWinterGain = QStringLiteral("WinterHeatGainCoefficient");
const QString kSunSolar = QStringLiteral("ContainSunSolarWinter");
const QString kItemText = QStringLiteral("%1-----------------[%2]");

// A stored number read leniently, as the node texts and editors read it: 0 when it is none.
int IntOf(const QString& text, bool* ok = nullptr)
{
    // " 12 " gives 12, while "abc" and "2.5" give 0; ok tells such a 0 from a stored "0".
    return text.trimmed().toInt(ok);
}
} // namespace

TInitData_Edit::TInitData_Edit(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("TInitData_Edit"));
    setWindowTitle(QStringLiteral("初始化参数编辑"));
    resize(668, 418);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setIndentation(23);
    TreeView1->setIconSize(QSize(20, 20));
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setUniformRowHeights(true);
    TreeView1->header()->setStretchLastSection(true);
    // Changing commits the old editor and sets up the new one; the focus step must follow it, as
    // it goes to whichever editor is then showing.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        TreeView1Changing(node);
        TreeView1Change();
    });
    // The current item clicked again brings back the editor that Escape closed. The press of a
    // click, the second one of a double-click too, gives the tree the focus: the editor takes it
    // back, or what is typed next would go to the tree and the value shown would stay.
    const auto clicked = [this](QTreeWidgetItem* node) {
        if (node != m_current)
            return;
        if (!CurrentEditor())
            TreeView1Changing(node);
        FocusEditor();
    };
    connect(TreeView1, &QTreeWidget::itemClicked, this, clicked);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, clicked);
    // Opening and folding share one handler, since both move the rows that the editor has to stand
    // beside.
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &TInitData_Edit::TreeView1Collapsed);
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, &TInitData_Edit::TreeView1Collapsed);

    // The box and the list scroll with the tree; the library frame does not and is hidden instead.
    ControlEdit1 = new TControlEdit(TreeView1->viewport());
    ControlEdit1->setObjectName(QStringLiteral("ControlEdit1"));
    ControlEdit1->setFrame(false);
    ControlEdit1->hide();
    ComboBox1 = new QComboBox(TreeView1->viewport());
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->hide();
    // The filter passes the browsing keys on to the tree, so that the user can walk through the
    // rows while an editor has the focus.
    ControlEdit1->installEventFilter(this);
    ComboBox1->installEventFilter(this);
    EleMaterialEdit1 = new TEleMaterialEdit(this);
    EleMaterialEdit1->hide();
    EleMaterialEdit1->installEventFilter(this);

    const SOkCancelRow buttons = MakeOkCancelRow(this, {.OkName = QStringLiteral("Button1"),
                                                        .CancelName = QStringLiteral("Button2"),
                                                        .OkDefault = false,
                                                        .CancelResult = mrCancel});
    Button1 = buttons.Ok;
    Button2 = buttons.Cancel;
    // Escape reaches keyPressEvent, which closes an open editor before it closes the dialog.
    Button2->SetCancel(false);
    connect(Button1, &TBMPButton::OnClick, this, &TInitData_Edit::Button1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(buttons.Row);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TInitData_Edit::Timer1Timer);
    Timer1->start();
}

TInitData_Edit::~TInitData_Edit()
{
    // The nodes point into the copies: they go first.
    TreeView1->clear();
}

void TInitData_Edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Not again when the window comes back from being minimised.
    if (!event->spontaneous())
        FormShow();
}

// Gives a pointer into the copies, so that a caller can change the row; null when no row has the
// name, and the first match if several do.
CInitalizationData* TInitData_Edit::Find(const QString& name)
{
    for (CInitalizationData& row : m_rows)
        if (row.I_Name == name)
            return &row;
    return nullptr;
}

QString TInitData_Edit::Value(const QString& name) const
{
    for (const CInitalizationData& row : m_rows)
        if (row.I_Name == name)
            return row.I_Value;
    return {};
}

CInitItemData* TInitData_Edit::ItemNode(const QString& name) const
{
    for (int g = 0; g < TreeView1->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = TreeView1->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            // The cast relies on the tree's shape: FormShow puts nothing but CInitItemData nodes
            // below a top-level group.
            auto* node = static_cast<CInitItemData*>(group->child(i));
            if (node->Data->I_Name == name)
                return node;
        }
    }
    return nullptr;
}

QWidget* TInitData_Edit::CurrentEditor() const
{
    // m_editor can be set and yet hidden, as after FormShow or in a folded group. Such an editor
    // does not count here, but CommitEditor still reads it. isHidden() asks about the editor's own
    // state, so a dialog that is not on screen yet makes no difference.
    return m_editor && !m_editor->isHidden() ? m_editor : nullptr;
}

bool TInitData_Edit::IsRecordChoice(const CInitalizationData& data)
{
    // RecordTable is filled in by FillChoices, which therefore has to run before the row's text is
    // made or its editor is chosen.
    return data.I_NameType != kGeneral && data.I_ValueType == 2 && !data.RecordTable.isEmpty();
}

bool TInitData_Edit::UsesFrame(const CInitalizationData& data) const
{
    // The range test guards KindCode, which takes ListIndex as it is. A record choice that fails
    // one of these tests is edited in the combo box instead.
    return ProjectMode && data.I_EditType != 0 && data.I_NameType != kSchedules && data.ListIndex >= 0 &&
           data.ListIndex < LibraryKindCount && IsRecordChoice(data);
}

bool TInitData_Edit::WinterGainIsZero() const
{
    // Compared with a small limit because the value is text that may be written in several ways:
    // "0", "0.000" and "0.0000001" count as zero, "0.01" does not. A missing row or a text that is
    // no number reads as 0 too.
    return Value(kWinterGain).trimmed().toDouble() < 1e-6;
}

bool TInitData_Edit::IsReadOnly(const CInitItemData* node) const
{
    // One node can be locked, and its state depends on another row's value, so it is worked out at
    // each call instead of being stored.
    return node && node == m_sunSolarNode && WinterGainIsZero();
}

int TInitData_Edit::GetRecordId(const CInitalizationData& data)
{
    // -1 stands for "no record": a general row, a row whose value is not a record ID, or a text
    // that is no number. "17" in a record row gives 17.
    if (data.I_NameType == kGeneral || data.I_ValueType != 2)
        return -1;
    bool ok = false;
    const int id = IntOf(data.I_Value, &ok);
    return ok ? id : -1;
}

int TInitData_Edit::OpenRecordList(const QString& table, const CInitalizationData* item)
{
    const QString columns = item && item->I_NameType == kEnvelope ? QStringLiteral("Name,ID,catergory")
                                                                   : QStringLiteral("Name,ID");
    // The result stays open in the mode's query, which other methods here reuse; the caller has to
    // read it to the end before anything else opens a query. The table name is put into the text
    // because SQL cannot bind one as a parameter.
    OpenQueryGuarded(ModeQuery(), CSQLStatement(QStringLiteral("select %1 from %2").arg(columns, table)));
    return ModeQuery().RecordCount();
}

void TInitData_Edit::FormShow()
{
    // The nodes go before m_rows is cleared, as they point into it, and the two node pointers are
    // reset before ShowEditor so that none is left pointing to a deleted node.
    TreeView1->clear();
    m_current = m_sunSolarNode = nullptr;
    ShowEditor(nullptr);
    m_rows.clear();
    if (TInitalizationManage::Exists()) {
        TInitalizationManage& defaults = TInitalizationManage::Current();
        // Shown as the file holds them: another copy may have confirmed values since they were read.
        defaults.LoadAgainIfWritten();
        for (int i = 0; i < defaults.GetCount(); ++i)
            m_rows.push_back(*defaults.GetItem(i));
    }
    // From here on the flag means "edited in this dialog", which is how Button1Click decides what
    // to check.
    for (CInitalizationData& row : m_rows)
        row.Changed = false;

    TreeView1->setUpdatesEnabled(false);
    // A failing query leaves the tree as far as it got, drawn.
    const auto resume = qScopeGuard([this] { TreeView1->setUpdatesEnabled(true); });
    // Schedules are read once and shared by the schedule rows. They are copied into lists first
    // because the loop below opens further queries on the same object.
    m_scheduleNames.clear();
    m_scheduleIds.clear();
    OpenQueryGuarded(ModeQuery(), CSQLStatement(QStringLiteral("select Name,ID from Schedule")));
    for (CDbQuery& query = ModeQuery(); !query.Eof(); query.Next()) {
        m_scheduleNames << query.AsString(QStringLiteral("Name"));
        m_scheduleIds << query.AsString(QStringLiteral("ID"));
    }

    const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon itemIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (CInitalizationData& row : m_rows) {
        // Groups appear in the order in which their names first turn up. Rows of types A, B, A
        // give two groups, with the third row placed second under A.
        QTreeWidgetItem* group = nullptr;
        for (int g = 0; g < TreeView1->topLevelItemCount() && !group; ++g)
            if (TreeView1->topLevelItem(g)->text(0) == row.I_NameType)
                group = TreeView1->topLevelItem(g);
        if (!group) {
            group = new QTreeWidgetItem(TreeView1, {row.I_NameType});
            group->setIcon(0, groupIcon);
        }
        // The node keeps the address of the copy, so the loop variable must stay a reference and
        // m_rows must not grow once nodes exist.
        auto* node = new CInitItemData(group, &row);
        node->setIcon(0, itemIcon);
        // Noted before the text is made, since UpdateNodeText compares against it to add the
        // remark about the locked choice.
        if (row.I_Name == kSunSolar)
            m_sunSolarNode = node;
        // The choices must be there before UpdateNodeText, which turns a stored position into its
        // text through them.
        if (row.I_EditType != 0)
            FillChoices(node);
        UpdateNodeText(node);
    }

    // The first item is made current without going through the tree's signal. Its editor is loaded
    // but kept hidden, and as ShowEditor has cut the node's text down to the remark, the text is
    // written again to show the value. A locked item leaves m_editor null.
    if (TreeView1->topLevelItemCount() > 0 && TreeView1->topLevelItem(0)->childCount() > 0) {
        m_current = static_cast<CInitItemData*>(TreeView1->topLevelItem(0)->child(0));
        ShowEditor(m_current);
        if (m_editor)
            m_editor->hide();
        UpdateNodeText(m_current);
    }
    // The starting point for Timer1Timer, which looks for a change of the topmost row.
    m_topItem = TreeView1->itemAt(0, 0);
}

// Texts holds what the user sees and Values the record IDs at the same positions, so both must be
// filled in step. A row with a fixed list has no Values, because its stored value is the position
// itself: with "A|B|C" a stored "1" means B.
void TInitData_Edit::FillChoices(CInitItemData* node)
{
    CInitalizationData& row = *node->Data;
    if (row.I_NameType == kSchedules) {
        node->Texts = m_scheduleNames;
        node->Values = m_scheduleIds;
        row.RecordTable = QStringLiteral("Schedule");
        return;
    }
    if (row.ListIndex == -1) {
        node->Texts = row.I_ValueList.split(QLatin1Char('|'));
        return;
    }
    // A kind code that names no library offers nothing rather than querying a table that is not there.
    if (row.ListIndex < 0 || row.ListIndex >= LibraryKindCount)
        return;
    // Kept in the row because RecordText and IsRecordChoice later need the table without looking
    // up the kind again.
    row.RecordTable = LibraryTableName(row.ListIndex);
    const bool envelope = row.I_NameType == kEnvelope;
    m_envelope = m_envelope || envelope;
    OpenRecordList(row.RecordTable, &row);
    for (CDbQuery& query = ModeQuery(); !query.Eof(); query.Next()) {
        const QString name = query.AsString(QStringLiteral("Name"));
        node->Texts << (envelope ? query.AsString(QStringLiteral("catergory")) + QLatin1Char(':') + name : name);
        node->Values << query.AsString(QStringLiteral("ID"));
    }
}

QString TInitData_Edit::RecordText(const CInitalizationData& data)
{
    bool ok = false;
    const int id = IntOf(data.I_Value, &ok);
    // This decides which columns are selected, so a table that has no catergory column must be
    // among the exclusions, or its query would fail.
    const bool withCategory = m_envelope && data.RecordTable != QLatin1String("RoomOccupation") &&
                              data.RecordTable != QLatin1String("StoreyOccupation") &&
                              data.RecordTable != QLatin1String("Schedule");
    QString name;
    QString category;
    // A value that is no record ID names no record, as a record that is gone.
    if (ok) {
        const QString columns = withCategory ? QStringLiteral("Name,catergory") : QStringLiteral("Name");
        CDbQuery& query = ModeQuery();
        // The ID is bound as a number, which is why a text that did not parse never gets this far.
        // A record that is not found leaves both names empty, and the node then ends in "[:]" or
        // "[]".
        OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select %1 from %2 where ID = ?").arg(columns, data.RecordTable),
                                              {id}));
        if (query.RecordCount() > 0) {
            name = query.AsString(QStringLiteral("Name"));
            if (withCategory)
                category = query.AsString(QStringLiteral("catergory"));
        }
    }
    // The texts go in through a single arg() call. Chained calls would treat something like "%2"
    // inside a remark or a name as a placeholder.
    if (withCategory)
        return QStringLiteral("%1-----------------[%2:%3]").arg(data.I_Remark, category, name);
    return kItemText.arg(data.I_Remark, name);
}

void TInitData_Edit::UpdateNodeText(QTreeWidgetItem* node)
{
    // Null and group nodes fall out here, so callers may pass m_sunSolarNode or a previous item
    // without testing it.
    auto* item = dynamic_cast<CInitItemData*>(node);
    if (!item)
        return;
    const CInitalizationData& data = *item->Data;
    if (IsRecordChoice(data)) {
        item->setText(0, RecordText(data));
    } else if (data.I_ValueType != 0 || data.I_EditType == 0) {
        // A typed whole number has no list to look its value up in: it shows as typed.
        QString text = kItemText.arg(data.I_Remark, data.I_Value);
        // The rooms' partitions set their own coefficient: which rooms take this one is said here.
        if (data.I_Name == QLatin1String("DoorWindowHeatPressure"))
            text += QStringLiteral("(用于内部隔断情况为“定制”的房间，其他房间按内部隔断情况取值)");
        item->setText(0, text);
    } else {
        bool ok = false;
        const int position = IntOf(data.I_Value, &ok);
        // value() gives an empty text for a position outside the list, and the ok test keeps a
        // text that is no number from showing the first choice as if it were 0.
        const QString shown = ok ? item->Texts.value(position) : QString();
        if (item == m_sunSolarNode && WinterGainIsZero())
            item->setText(0, QStringLiteral("%1-----------------[%2](冬季得热修正系数为零，不可以修改)").arg(data.I_Remark, shown));
        else
            item->setText(0, kItemText.arg(data.I_Remark, shown));
    }
}

// Loads the shared editor that fits the row and makes it m_editor, or leaves none for a null or
// locked node. The editors are overwritten here, so what the previous row's editor holds must be
// committed first. Position and size are left to PlaceEditor.
void TInitData_Edit::ShowEditor(CInitItemData* node)
{
    ControlEdit1->hide();
    ComboBox1->hide();
    EleMaterialEdit1->hide();
    m_editor = nullptr;
    if (!node || IsReadOnly(node))
        return;
    CInitalizationData& data = *node->Data;
    if (data.I_EditType == 0) {
        QPalette black = ControlEdit1->palette();
        black.setColor(QPalette::Text, Qt::black);
        ControlEdit1->setPalette(black);
        // Clamped because the stored number is cast straight to the enum: a 5 becomes 3 and a -1
        // becomes 0.
        ControlEdit1->SetControlMode(static_cast<EControlMode>(std::clamp(data.I_ValueType, 0, 3)));
        ControlEdit1->SetMinValue(data.I_MinValue);
        ControlEdit1->SetMaxValue(data.I_MaxValue);
        ControlEdit1->setText(data.I_Value);
        // A text longer than the room shows its beginning, not its end.
        ControlEdit1->setCursorPosition(0);
        m_editor = ControlEdit1;
        ControlEdit1->show();
    } else if (UsesFrame(data)) {
        EleMaterialEdit1->KindCode = data.ListIndex;
        EleMaterialEdit1->SetMaterialId(IntOf(data.I_Value));
        m_editor = EleMaterialEdit1;
        EleMaterialEdit1->show();
    } else {
        data.CurrentRecord = QString::number(GetRecordId(data));
        ComboBox1->clear();
        ComboBox1->addItems(node->Texts);
        // The stored value has two meanings. For I_ValueType 0 it is the position in the list;
        // otherwise it is a record ID to be found in Values. With Values "4" and "9", a stored "9"
        // selects position 1, and an ID that is not in the list falls back to position 0.
        int position = IntOf(data.I_Value);
        if (data.I_ValueType != 0)
            position = std::max(0, static_cast<int>(node->Values.indexOf(data.CurrentRecord)));
        // A position outside the list shows no choice, and nothing is taken from it.
        ComboBox1->setCurrentIndex(position < ComboBox1->count() ? position : -1);
        m_editor = ComboBox1;
        ComboBox1->show();
    }
    // The editor now shows the value, so the node keeps just the remark. This has to happen before
    // PlaceEditor, which measures the node's text to find where the editor starts.
    node->setText(0, data.I_Remark);
}

void TInitData_Edit::PlaceEditor(CInitItemData* node)
{
    if (!node || !m_editor)
        return;
    const QRect row = TreeView1->visualItemRect(node);
    // The text starts after the icon, with 8 pixels allowed for the gaps around it. For a row at
    // 46, an icon of 20 and a text of 100, the text ends at 174 and the editor starts at 184; a
    // viewport of 640 then leaves a room of 452.
    const int textRight = row.left() + TreeView1->iconSize().width() + 8 +
                          TreeView1->fontMetrics().horizontalAdvance(node->text(0));
    QPoint at(textRight + 10, row.top());
    const int room = TreeView1->viewport()->width() - at.x() - 4;
    int width = 120;
    if (m_editor == ControlEdit1)
        width = std::max(width, ControlEdit1->fontMetrics().horizontalAdvance(ControlEdit1->text()) + 16);
    else if (m_editor == ComboBox1)
        width = std::max(width, ComboBox1->sizeHint().width());
    else if (m_editor == EleMaterialEdit1)
        width = std::max(200, EleMaterialEdit1->Label1->fontMetrics().horizontalAdvance(EleMaterialEdit1->Label1->text()) +
                                  EleMaterialEdit1->Panel2->width() + 16);
    // The room limits the wanted width, but 80 wins over the room: wanting 300 with 452 free gives
    // 300, with 200 free it gives 200, and with 50 free it gives 80.
    width = std::max(80, std::min(width, room));
    // The frame is a child of the dialog and not of the viewport, so its corner has to be
    // translated.
    if (m_editor == EleMaterialEdit1)
        at = TreeView1->viewport()->mapTo(this, at);
    m_editor->setGeometry(at.x(), at.y(), width, std::max(row.height(), 22));
}

// Moves what the editor holds into the row's copy. It may be called at any time: without a node or
// an editor, or on the locked node, it does nothing, and an unchanged value leaves the Changed
// flag alone.
void TInitData_Edit::CommitEditor(CInitItemData* node)
{
    if (!node || !m_editor || IsReadOnly(node))
        return;
    CInitalizationData& data = *node->Data;
    QString value;
    if (m_editor == EleMaterialEdit1) {
        value = QString::number(EleMaterialEdit1->MaterialId);
    } else if (m_editor == ComboBox1) {
        const QString text = ComboBox1->currentText();
        const auto found = std::find_if(node->Texts.cbegin(), node->Texts.cend(), [&text](const QString& choice) {
            return choice.compare(text, Qt::CaseInsensitive) == 0;
        });
        // With no choice selected the text is normally not among the choices, and the stored value
        // stays as it was.
        if (found == node->Texts.cend())
            return;
        const qsizetype position = found - node->Texts.cbegin();
        // The counterpart of the two meanings in ShowEditor: a record row takes the ID at the
        // found position, a fixed list takes the index itself. Picking the third entry stores its
        // ID in the first case and "2" in the second.
        if (data.I_ValueType != 0) {
            data.CurrentRecord = node->Values.value(position);
            value = data.CurrentRecord;
        } else {
            value = QString::number(ComboBox1->currentIndex());
        }
    } else {
        value = ControlEdit1->text();
    }
    // The texts are compared, not the numbers, so "1" replaced by "1.0" counts as a change.
    if (value != data.I_Value) {
        data.I_Value = value;
        data.Changed = true;
    }

    // A coefficient of zero locks the sun-solar choice, so its value is forced to "0" first and
    // cannot stay at something the user is no longer able to change. The node's text is renewed in
    // either case, because the remark about the lock has to come and go with the coefficient.
    if (data.I_Name == kWinterGain) {
        if (WinterGainIsZero()) {
            if (CInitalizationData* sunSolar = Find(kSunSolar); sunSolar && sunSolar->I_Value != QLatin1String("0")) {
                sunSolar->I_Value = QStringLiteral("0");
                sunSolar->Changed = true;
            }
        }
        UpdateNodeText(m_sunSolarNode);
    }
}

void TInitData_Edit::TreeView1Changing(QTreeWidgetItem* node)
{
    if (node && node == m_current) {
        // The first item is current with its editor hidden when the dialog opens: choosing it
        // brings the editor up.
        if (!CurrentEditor() && !IsReadOnly(m_current)) {
            ShowEditor(m_current);
            PlaceEditor(m_current);
        }
        return;
    }
    // This must come before ShowEditor: the editors are shared and would lose the old row's input,
    // and the commit may lock or unlock the very node that is being chosen.
    CommitEditor(m_current);
    auto* item = dynamic_cast<CInitItemData*>(node);
    // A group has no editor of its own. The last item stays m_current and keeps its editor, so its
    // later changes are still committed.
    if (!item)
        return;
    ShowEditor(item);
    PlaceEditor(item);
    CInitItemData* previous = m_current;
    m_current = item;
    // Comes after the commit, so the item just left shows its new value again in place of the bare
    // remark.
    UpdateNodeText(previous);
}

void TInitData_Edit::TreeView1Change()
{
    FocusEditor();
}

void TInitData_Edit::FocusEditor()
{
    QWidget* editor = CurrentEditor();
    // Without an editor the tree keeps the keys, so that browsing goes on.
    if (!editor)
        TreeView1->setFocus();
    else if (editor == ControlEdit1)
        ControlEdit1->TakeKeyboard();
    else
        editor->setFocus();
}

bool TInitData_Edit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == ControlEdit1 || watched == ComboBox1 || watched == EleMaterialEdit1)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool browses = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                             key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
        // Alt is left out because Alt+Down opens a combo box's list.
        if (browses && !(key->modifiers() & Qt::AltModifier)) {
            QKeyEvent forwarded(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            // Moving the tree's current item this way runs the usual change of node, commit
            // included. Returning true then keeps the combo box from also stepping through its
            // choices with the same key.
            QApplication::sendEvent(TreeView1, &forwarded);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TInitData_Edit::TreeView1Collapsed()
{
    // Committed first, since folding may hide the editor while its input is still pending.
    CommitEditor(m_current);
    if (!m_current || !m_editor || IsReadOnly(m_current))
        return;
    bool shown = true;
    // The editor may show when each group above the item is open; one that is folded hides it.
    // m_editor stays set meanwhile, so opening the group brings the same editor back.
    for (QTreeWidgetItem* up = m_current->parent(); up; up = up->parent())
        shown = shown && up->isExpanded();
    // The editor stands beside the remark, not beside the value it replaces (the first item
    // shows its value while its editor waits hidden).
    if (shown)
        m_current->setText(0, m_current->Data->I_Remark);
    PlaceEditor(m_current);
    m_editor->setVisible(shown);
}

void TInitData_Edit::Timer1Timer()
{
    // The library frame does not move when the tree scrolls, so twice a second the item at the top
    // of the viewport is compared with the one last seen, and a difference hides the frame.
    // m_editor is kept: its value can still be committed, and a click on the current item brings
    // it back.
    QTreeWidgetItem* top = TreeView1->itemAt(0, 0);
    if (top != m_topItem) {
        EleMaterialEdit1->hide();
        m_topItem = top;
    }
}

void TInitData_Edit::Button1Click()
{
    // Takes the value still in the editor, which no change of node has committed yet.
    CommitEditor(m_current);
    for (const CInitalizationData& row : m_rows) {
        // Rows not touched in this dialog are passed over, so an old value that would fail the
        // check does not block saving the others.
        if (!row.Changed)
            continue;
        const QString problem = CheckInitValue(row);
        if (problem.isEmpty())
            continue;
        CTool::Current().ShowMessage(problem);
        if (CInitItemData* node = ItemNode(row.I_Name)) {
            TreeView1->expandItem(node->parent());
            // Choosing the node brings up its editor through the tree's signal, so the user lands
            // on the value that was refused. Checking stops at this first problem, and nothing has
            // been stored yet.
            TreeView1->setCurrentItem(node);
        }
        return;
    }
    try {
        if (TInitalizationManage::Exists())
            TInitalizationManage::Current().Store(m_rows);
    } catch (const Exception& e) {
        CTool::Current().ShowMessage(QStringLiteral("初始化参数保存失败，没有保存任何修改:\n") + e.Message());
        // The dialog stays open with the edits still in m_rows, so that the user can try again.
        return;
    }
    done(mrOk);
}

bool TInitData_Edit::HasEdits() const
{
    if (!TInitalizationManage::Exists())
        return false;
    TInitalizationManage& defaults = TInitalizationManage::Current();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Rows are matched by position, which works because FormShow copied them in that order.
        // The values are compared instead of reading Changed, so "5" changed to "6" and back to
        // "5" is no edit and raises no question.
        const CInitalizationData* stored = i < size_t(defaults.GetCount()) ? defaults.GetItem(int(i)) : nullptr;
        if (!stored || stored->I_Value != m_rows[i].I_Value)
            return true;
    }
    return false;
}

// Needs an open editor, which keyPressEvent checks before it calls. With take false the input is
// dropped and the node shows the stored value again.
void TInitData_Edit::CloseEditor(bool take)
{
    if (take)
        CommitEditor(m_current);
    m_editor->hide();
    // Closed, it holds nothing that a later commit could take.
    m_editor = nullptr;
    UpdateNodeText(m_current);
    TreeView1->setFocus();
}

void TInitData_Edit::keyPressEvent(QKeyEvent* event)
{
    // Escape in an editor (a list just closed, a number typed) gives up what it holds and ends that
    // editor, not the dialog; Return, which the dialog has no default button for, takes it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With no editor showing, the key goes on to QDialog, so a first Escape ends the editor and a
    // second one asks to close the dialog.
    if ((event->matches(QKeySequence::Cancel) || enter) && CurrentEditor()) {
        CloseEditor(enter);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TInitData_Edit::done(int result)
{
    if (result != mrOk) {
        // Input that is still in the editor has to reach the copy first, or HasEdits would miss it
        // and the dialog would close without asking.
        CommitEditor(m_current);
        // Without edits the question is skipped. Any answer other than 6 returns before the base
        // class is called, and the dialog stays open with its edits.
        if (HasEdits() && CTool::Current().AskBeforeLoss(
                              QStringLiteral("注意"),
                              QStringLiteral("初始化参数已经修改，关闭后这些修改将丢失。是否放弃修改？"), 2,
                              QStringLiteral("是"), QStringLiteral("否")) != 6)
            return;
    }
    TProgramDialog::done(result);
}
