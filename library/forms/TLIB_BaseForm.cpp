/*
 * Runs the modal library editor: it builds the window, loads the tree and moves one record at a
 * time between its database row and the controls. A selection change reaches MetrailTreeChange,
 * which saves the record being left through SaveRecord and then fills the controls through
 * ShowRecord. Both read the row through OpenRecordQuery, which leaves the shared ADOQuery1 open on
 * it. m_shown holds the values the controls were filled from, and SaveRecord compares against it
 * to tell typed values from untouched ones.
 */
#include "library/forms/TLIB_BaseForm.h"

#include "library/CMissingCoefficient.h"
#include "library/CTypedRecordValues.h"
#include "library/forms/LibraryFormLook.h"
#include "library/forms/TEditPicture.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TTMaterial_BaseForm.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

TBMPButton* MakeButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new TBMPButton(caption, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

// The frame must not be null: it is reparented here, so the form deletes it with its other
// children.
TLIB_BaseForm::TLIB_BaseForm(QWidget* owner, const SLibFormSettings& settings, TTMaterial_BaseForm* fields)
    : TProgramDialog(owner, CancelUndoes), Fields(fields), m_settings(settings)
{
    setObjectName(QStringLiteral("LIB_%1Form").arg(settings.KindWord));
    setWindowTitle(settings.Caption);
    ApplyLibraryFormLook(this);

    MetrailTree1 = new TMetrailTree(this);
    MetrailTree1->setObjectName(QStringLiteral("MetrailTree1"));
    Fields->setParent(this);
    EditPicture1 = new TEditPicture(this);
    EditPicture1->setObjectName(QStringLiteral("EditPicture1"));
    const bool layered = !settings.LayerMessage.isEmpty();
    Button1 = MakeButton(QStringLiteral("添加"), QStringLiteral("Button1"), this);
    Button5 = MakeButton(QStringLiteral("更名"), QStringLiteral("Button5"), this);
    Button2 = MakeButton(QStringLiteral("删除"), QStringLiteral("Button2"), this);
    CopyButton = MakeButton(QStringLiteral("拷贝"),
                            layered ? QStringLiteral("BMPButton1") : QStringLiteral("Button8"), this);
    // LayerButton stays null in the members without layers, so each later use tests it first.
    if (layered)
        LayerButton = MakeButton(QStringLiteral("材料编辑"), QStringLiteral("Button8"), this);
    ImportButton = MakeButton(QStringLiteral("导入"), settings.ImportName, this);
    ExportButton = MakeButton(QStringLiteral("导出"), settings.ExportName, this);
    FlatButton2 = MakeButton(QStringLiteral("确定"), QStringLiteral("FlatButton2"), this);
    FlatButton3 = MakeButton(QStringLiteral("取消"), QStringLiteral("FlatButton3"), this);
    FlatButton3->SetModalResult(mrCancel);
    Label12 = new QLabel(QStringLiteral("注：“拷贝”的功能为将系统库中的材料数据拷贝到工程库中"), this);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setStyleSheet(QStringLiteral("color: red"));
    Label12->setWordWrap(true);
    LayoutControls();

    connect(Button1, &TBMPButton::OnClick, this, &TLIB_BaseForm::Button1Click);
    connect(Button5, &TBMPButton::OnClick, this, &TLIB_BaseForm::Button5Click);
    connect(Button2, &TBMPButton::OnClick, this, &TLIB_BaseForm::Button2Click);
    connect(CopyButton, &TBMPButton::OnClick, this, &TLIB_BaseForm::CopyClick);
    if (LayerButton)
        connect(LayerButton, &TBMPButton::OnClick, this, &TLIB_BaseForm::Button8Click);
    connect(ImportButton, &TBMPButton::OnClick, this, &TLIB_BaseForm::BtnGuideClick);
    connect(ExportButton, &TBMPButton::OnClick, this, &TLIB_BaseForm::BtnExportClick);
    connect(FlatButton2, &TBMPButton::OnClick, this, &TLIB_BaseForm::FlatButton2Click);

    // The tree is loaded before the callback is set, so a selection made while loading does not
    // reach MetrailTreeChange.
    LoadTree();
    MetrailTree1->OnSelect = [this] { MetrailTreeChange(); };
    // Nothing is selected yet: the buttons follow the selection rules from the start.
    SetButtons(false, false, false, false);
}

TLIB_BaseForm::~TLIB_BaseForm()
{
    // The tree is a child widget and outlives this class's members, which are destroyed before the
    // QWidget base deletes its children. A late selection change must not call into them.
    MetrailTree1->OnSelect = nullptr;
}

void TLIB_BaseForm::LayoutControls()
{
    auto* left = new QVBoxLayout;
    left->addWidget(MetrailTree1, 1);
    auto* row1 = new QHBoxLayout;
    for (TBMPButton* button : {Button1, Button5, Button2, CopyButton})
        row1->addWidget(button);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(ImportButton);
    row2->addWidget(ExportButton);
    row2->addStretch();
    left->addLayout(row1);
    left->addLayout(row2);
    left->addWidget(Label12);
    MetrailTree1->setMinimumSize(300, m_settings.WideFields ? 220 : 300);
    EditPicture1->setMinimumSize(252, 176);

    auto* right = new QVBoxLayout;
    right->addWidget(EditPicture1, 1);
    auto* grid = new QGridLayout;
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    // Wide fields take a second grid row across both columns, and the tree's minimum height drops
    // from 300 to 220; otherwise the fields sit under the picture.
    if (m_settings.WideFields)
        grid->addWidget(Fields, 1, 0, 1, 2);
    else
        right->addWidget(Fields);
    if (LayerButton) {
        auto* editRow = new QHBoxLayout;
        editRow->addStretch();
        editRow->addWidget(LayerButton);
        right->addLayout(editRow);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(FlatButton2);
    bottom->addWidget(FlatButton3);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);
    // The window keeps to its size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TLIB_BaseForm::LoadTree()
{
    // Current() is asked for only after Exists(); a missing side is passed as null.
    CDbConnection* system = TDM_SysParam::Exists() ? &TDM_SysParam::Current().ADOConnection2 : nullptr;
    CDbConnection* project = TDM_Project::Exists() ? &TDM_Project::Current().ProjectCon : nullptr;
    MetrailTree1->LoadTree(system, project, m_settings.KindWord);
}

// The flags say what the selection permits, and an open project is needed on top. A system record
// passes (false, false, false, true), so only 拷贝 is enabled, and only while a project is open.
void TLIB_BaseForm::SetButtons(bool add, bool remove, bool rename, bool copy)
{
    // Without an open project nothing can be added to it or changed in it.
    const bool project = MetrailTree1->GetConnection(ProjectRoot) != nullptr;
    Button1->setEnabled(add && project);
    Button2->setEnabled(remove && project);
    Button5->setEnabled(rename && project);
    CopyButton->setEnabled(copy && project);
}

// Searches the root's subtree level by level. The image is tested along with the ID, so a category
// item carrying the same number is not taken for the record.
QTreeWidgetItem* TLIB_BaseForm::RecordItem(int root, int id) const
{
    QTreeWidgetItem* top = MetrailTree1->RootItem(root);
    if (!top)
        return nullptr;
    QList<QTreeWidgetItem*> pending{top};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeFirst();
        if (TMetrailTree::ImageOf(item) == TMetrailTree::ImageRecord &&
            item->data(0, TMetrailTree::IdRole).toInt() == id)
            return item;
        for (int c = 0; c < item->childCount(); ++c)
            pending << item->child(c);
    }
    return nullptr;
}

void TLIB_BaseForm::MetrailTreeChange()
{
    if (m_reverting)
        return;
    // The members still name the record being left, so it is saved before they are overwritten
    // below. If that save fails but its tree item is gone, the new selection is shown after all.
    if (m_recordShown && !SaveRecord(m_recordId, m_recordRoot)) {
        // The record being left holds a box that is no number: it stays shown until mended.
        if (QTreeWidgetItem* item = RecordItem(m_recordRoot, m_recordId)) {
            // Putting the selection back must not start another save. The blocker silences the
            // view's own signals, and m_reverting drops any callback that still arrives, including
            // during UpdateActions.
            m_reverting = true;
            {
                const QSignalBlocker blocker(MetrailTree1->TreeView1);
                MetrailTree1->TreeView1->setCurrentItem(item);
            }
            MetrailTree1->UpdateActions(true);
            m_reverting = false;
            return;
        }
    }
    const TMetrailTree::SNodeInfo record = MetrailTree1->GetSelectedRecord();
    if (record.IsRecord) {
        m_recordShown = true;
        m_recordName = record.Name;
        m_recordId = record.ID;
        m_recordRoot = record.Root;
        m_recordCategory = record.Category;
        m_selectedCategory = QStringLiteral("0");
        m_categorySelected = false;
        ShowRecord(m_recordId, m_recordRoot);
        const bool project = record.Root == ProjectRoot;
        SetButtons(project, project, project, !project);
        return;
    }
    m_recordShown = false;
    const QTreeWidgetItem* item = MetrailTree1->TreeView1->currentItem();
    m_recordName = item ? item->text(0) : QString();
    m_selectedCategory = MetrailTree1->GetSelectedCategory();
    // A project category named "0" counts as none, as the text "0" stands for no category.
    m_categorySelected = m_selectedCategory != QLatin1String("0");
    // Without a category m_recordCategory keeps its former value; m_categorySelected tells whether
    // it applies.
    if (m_categorySelected)
        m_recordCategory = m_selectedCategory;
    SetButtons(m_categorySelected, m_categorySelected, m_categorySelected, false);
}

// On success ADOQuery1 stays open on the row, and callers go on to read or edit it there. "0"
// covers a missing connection as well as an absent row, so callers treat both as nothing to show
// or save.
QString TLIB_BaseForm::OpenRecordQuery(int id, int root)
{
    ADOQuery1.Close();
    CDbConnection* connection = MetrailTree1->GetConnection(root);
    if (!connection)
        return QStringLiteral("0");
    ADOQuery1.SetConnection(*connection);
    const CSQLStatement sql(QStringLiteral(" select * From %1_Lib where ID = ? ").arg(m_settings.KindWord),
                            {id});
    if (CTool::OpenQuery(ADOQuery1, sql) < 1)
        return QStringLiteral("0");
    ADOQuery1.First();
    return ADOQuery1.AsString(QStringLiteral("catergory"));
}

void TLIB_BaseForm::ShowRecord(int id, int root)
{
    if (OpenRecordQuery(id, root) == QLatin1String("0"))
        return;
    // Starts from an empty object so that no value of the record shown before remains.
    m_shown = CHvacData();
    m_shown.LoadFromQuery(ADOQuery1);
    Fields->ExchangeData(m_shown, true);
    // A stored list text matches its item without regard to case.
    for (const QString& key : Fields->Keys()) {
        // With "ii" stored and an item "II", this selects "II". When nothing matches, findText
        // gives -1, the list stays without a selection, and SaveRecord keeps the stored text.
        auto* list = qobject_cast<QComboBox*>(Fields->ControlOf(key));
        if (list && Fields->KindOf(key) == TTMaterial_BaseForm::ValueKind::ListByText &&
            list->currentIndex() < 0)
            list->setCurrentIndex(list->findText(m_shown.Values.value(key), Qt::MatchFixedString));
    }
    // Comes after the matching above, so the lists already have their final index.
    Fields->KeepShownState();
    m_pictureStored = !m_shown.Blob.isEmpty();
    EditPicture1->LoadPicture(m_shown.Blob, ADOQuery1.AsString(QStringLiteral("Name")));
}

QString TLIB_BaseForm::InvalidNumber() const
{
    return Fields->InvalidNumberCaption(true);
}

bool TLIB_BaseForm::CheckNumbers() const
{
    const QString invalid = InvalidNumber();
    if (invalid.isEmpty())
        return true;
    CTool::Current().ShowMessageBox(
        QStringLiteral("警告"),
        QStringLiteral("“%1”的值不是有效的数值，请改正后再保存。").arg(invalid.trimmed()), 6, 0);
    return false;
}

// Works in three stages: collect what the controls show, stop if nothing differs from m_shown,
// then read the row again and merge the typed values into it. True means the caller may leave the
// record, even when nothing was written; false means it must stay on show.
bool TLIB_BaseForm::SaveRecord(int id, int root)
{
    QString category = OpenRecordQuery(id, root);
    if (category == QLatin1String("0"))
        return true;
    if (!CheckNumbers())
        return false;
    CHvacData fresh;
    Fields->ExchangeData(fresh, false);
    // A list showing none of its items keeps the stored text or index rather than losing it; an
    // empty one stores the empty text.
    for (const QString& key : Fields->Keys()) {
        const auto* list = qobject_cast<const QComboBox*>(Fields->ControlOf(key));
        if (!list || list->currentIndex() >= 0)
            continue;
        // Taking the text from m_shown makes the list equal to what was shown, so it does not
        // count as typed.
        const QString stored = m_shown.Values.value(key);
        if (!stored.isEmpty())
            fresh.Values.insert(key, stored);
        else if (Fields->KindOf(key) == TTMaterial_BaseForm::ValueKind::ListByText)
            fresh.Values.insert(key, QStringLiteral(""));
    }
    const QByteArray picture = EditPicture1->SavePicture();
    // The picture column is written for a record that had a picture (so clearing it stores none)
    // and for one that has just been given one; otherwise it keeps what it holds.
    CHvacData onShow = fresh;
    // A cleared picture gives empty bytes where one was stored, which counts as a change. With
    // none stored and none given, the shown blob is passed on and compares equal.
    onShow.Blob = m_pictureStored || !picture.isEmpty() ? picture : m_shown.Blob;
    const QString record = QStringLiteral("%1“%2”").arg(m_settings.Caption, ADOQuery1.AsString(QStringLiteral("Name")));
    // Kept as "not entered yet"; the calculation would refuse it.
    const auto nameMissingCoefficient = [&](const CHvacData& row) {
        if (row.Values.contains(QStringLiteral("K_S")) &&
            CMissingCoefficient::Lacks(row.Values.value(QStringLiteral("K_S")), row.Values.value(QStringLiteral("K_W"))))
            CTool::Current().ShowMessage(CMissingCoefficient::Text(QString(), {ADOQuery1.AsString(QStringLiteral("Name"))}));
    };
    // m_shown also stands in for the stored row here, so this asks only whether the user changed
    // something, without regard to the file. An untouched record returns before any write.
    if (!CTypedRecordValues(m_shown, onShow, m_shown).AnyTyped()) {
        nameMissingCoefficient(fresh);
        return true;
    }
    // Read again once what another running copy keeps waiting on the file landed.
    if (!CTypedRecordValues::OthersLanded(MetrailTree1->GetConnection(root)->FileName(), record))
        return false;
    // The category is taken anew along with the row. If the row has been deleted meanwhile, there
    // is nothing left to save.
    category = OpenRecordQuery(id, root);
    if (category == QLatin1String("0"))
        return true;
    CHvacData stored;
    stored.LoadFromQuery(ADOQuery1);
    // Compares three states: as shown, as typed and as now in the file. Settle comes before
    // ToWrite and Written, so both reflect its outcome.
    CTypedRecordValues typed(m_shown, onShow, stored);
    typed.Settle(record, [this](const QString& key) { return Fields->CaptionOf(key); });
    const CHvacData toWrite = typed.ToWrite();
    const CHvacData written = typed.Written();
    try {
        ADOQuery1.SetUpdateTable(QStringLiteral("%1_Lib").arg(m_settings.KindWord));
        ADOQuery1.Edit();
        toWrite.SaveToQuery(ADOQuery1);
        // Set after SaveToQuery, so the record stays in the category just read whatever the values
        // hold for this column.
        ADOQuery1.SetFieldValue(QStringLiteral("catergory"), category);
        ADOQuery1.Post();
        nameMissingCoefficient(written);
    } catch (const Exception& e) {
        // Told, and not taken for written: the form stays with the edits on show.
        ADOQuery1.Cancel();
        CTool::Current().ShowMessage(e.Message());
        return false;
    }
    m_pictureStored = !written.Blob.isEmpty();
    // What the boxes show now stands for what was written: left as they are, they write nothing.
    m_shown.Assign(written);
    // Where the file held other values, the boxes show the record as it now stands.
    if (!typed.ChangedInFile().isEmpty() || typed.PictureChangedInFile())
        ShowRecord(id, root);
    return true;
}

// With no record on show there is nothing to save, which counts as success.
bool TLIB_BaseForm::SaveShown()
{
    return !m_recordShown || SaveRecord(m_recordId, m_recordRoot);
}

// A failed save returns before the base class is called, so the form stays open on the record.
// Results other than mrOk skip the save.
void TLIB_BaseForm::done(int result)
{
    // Only 确定 keeps; any other close leaves the records as they were when the form opened.
    if (result == mrOk && !SaveShown())
        return;
    TProgramDialog::done(result);
}

void TLIB_BaseForm::reject()
{
    done(mrCancel);
}
