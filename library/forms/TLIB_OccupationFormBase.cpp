#include "library/forms/TLIB_OccupationFormBase.h"

#include "library/CRoomUseRefusal.h"
#include "library/CTypedRecordValues.h"
#include "library/forms/TExportMaterials.h"
#include "library/forms/TGuideMaterials.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TNewNameForm.h"
#include "library/forms/TTOccupationFrameBase.h"
#include "model/CMaterialParamNameList.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "widgets/DialogFace.h"
#include "widgets/ModalResult.h"
#include "widgets/TChangeNameForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <optional>

TLIB_OccupationFormBase::TLIB_OccupationFormBase(QWidget* owner, const QString& caption, const QString& kindWord,
                                                 int kindCode, TTOccupationFrameBase* fields)
    : TProgramDialog(owner, CancelUndoes), Fields(fields), m_kindWord(kindWord), m_kindCode(kindCode)
{
    setObjectName(QStringLiteral("LIB_%1Form").arg(kindWord));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplyDialogFace(this);

    MetrailTree1 = new TMetrailTree(this);
    MetrailTree1->setObjectName(QStringLiteral("MetrailTree1"));
    MetrailTree1->FlatLibrary = true;
    Fields->setParent(this);
    // The lists as a record will show them, before the window takes its size: filled only when
    // the first record is shown, they widened the window under the mouse.
    Fields->RefreshLists();
    LoadTree();
    // The tree's own rename changes the caption of the shown record: the form follows it, as the
    // record is found by its name.
    connect(MetrailTree1->TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        const TMetrailTree::SNodeInfo info = MetrailTree1->GetNodeInfo(item);
        if (m_recordShown && info.IsRecord && info.Root == m_recordRoot && info.ID == m_recordId)
            m_recordName = info.Name;
    });
}

TLIB_OccupationFormBase::~TLIB_OccupationFormBase()
{
    MetrailTree1->OnSelect = nullptr;
}

void TLIB_OccupationFormBase::LoadTree()
{
    MetrailTree1->OnSelect = nullptr;
    CDbConnection* system = TDM_SysParam::Exists() ? &TDM_SysParam::Current().ADOConnection2 : nullptr;
    CDbConnection* project = TDM_Project::Exists() ? &TDM_Project::Current().ProjectCon : nullptr;
    MetrailTree1->LoadTree(system, project, m_kindWord);
    MetrailTree1->OnSelect = [this] { MetrailTreeChange(); };
}

void TLIB_OccupationFormBase::ReloadTree()
{
    const bool shown = m_recordShown;
    LoadTree();
    m_recordShown = false;
    // The record shown before comes back as the library now holds it.
    MetrailTree1->SelectRecordOrFirst(shown ? RecordItem(m_recordRoot, m_recordName) : nullptr);
}

bool TLIB_OccupationFormBase::ProjectOpen() const
{
    return MetrailTree1->GetConnection(ProjectRoot) != nullptr;
}

QTreeWidgetItem* TLIB_OccupationFormBase::RecordItem(int root, const QString& name) const
{
    QTreeWidgetItem* top = MetrailTree1->RootItem(root);
    for (int c = 0; top && c < top->childCount(); ++c)
        if (top->child(c)->text(0) == name)
            return top->child(c);
    return nullptr;
}

bool TLIB_OccupationFormBase::OpenRecordQuery(int root, const QString& name)
{
    ADOQuery1.Close();
    CDbConnection* connection = MetrailTree1->GetConnection(root);
    if (!connection)
        return false;
    ADOQuery1.SetConnection(*connection);
    ADOQuery1.SetUpdateTable(m_kindWord);
    const CSQLStatement sql(QStringLiteral(" select * From %1 where Name = ? ").arg(m_kindWord), {name});
    if (CTool::OpenQuery(ADOQuery1, sql) < 1)
        return false;
    ADOQuery1.First();
    return true;
}

void TLIB_OccupationFormBase::ShowRecord(int root, const QString& name)
{
    // The schedule lists follow the library, which may have changed since the last record.
    Fields->RefreshLists();
    if (!OpenRecordQuery(root, name))
        return;
    m_shown = CHvacData();
    m_shown.LoadFromQuery(ADOQuery1);
    Fields->ExchangeData(m_shown, true);
}

bool TLIB_OccupationFormBase::SaveRecord(int root, const QString& name)
{
    if (!OpenRecordQuery(root, name))
        return true;
    if (!Fields->CheckNumbers())
        return false;
    CHvacData fresh;
    Fields->ExchangeData(fresh, false);
    // A density or supply read in its unit, as the run will read it; a use stored so before stops
    // no one from browsing.
    if (const QString refusal = CRoomUseRefusal::Of(m_shown, fresh);
        !refusal.isEmpty() && refusal != CRoomUseRefusal::Of(m_shown)) {
        CTool::Current().ShowMessageBox(QStringLiteral("警告"), refusal + QStringLiteral("，请改正后再保存。"), 6, 0);
        return false;
    }
    // Browsing must not wipe a stored schedule name that is missing from the list shown.
    for (const QString& key : Fields->Keys()) {
        const auto* list = qobject_cast<const QComboBox*>(Fields->ControlOf(key));
        if (list && list->currentIndex() < 0 && m_shown.Values.contains(key))
            fresh.Values.insert(key, m_shown.Values.value(key));
    }
    // Only the values typed here, so that what another copy wrote into the row meanwhile stays.
    if (!CTypedRecordValues(m_shown, fresh, m_shown).AnyTyped())
        return true;
    const QString record = QStringLiteral("%1“%2”").arg(windowTitle(), name);
    if (!CTypedRecordValues::OthersLanded(MetrailTree1->GetConnection(root)->FileName(), record))
        return false;
    // Gone meanwhile (another copy renamed or deleted it): nothing to write into.
    if (!OpenRecordQuery(root, name))
        return true;
    CHvacData stored;
    stored.LoadFromQuery(ADOQuery1);
    CTypedRecordValues typed(m_shown, fresh, stored);
    typed.Settle(record, [this](const QString& key) { return Fields->CaptionOf(key); });
    try {
        ADOQuery1.Edit();
        typed.ToWrite().SaveToQuery(ADOQuery1);
        ADOQuery1.Post();
        // The record as stored: the boxes over the values they do not show, which the save kept.
        m_shown = typed.Written();
        // Where the file held other values, the boxes show the record as it now stands.
        if (!typed.ChangedInFile().isEmpty())
            ShowRecord(root, name);
    } catch (const Exception& e) {
        // Told, and not taken for written: the form stays with the edits on show.
        ADOQuery1.Cancel();
        SaveFailed(e);
        return false;
    }
    return true;
}

bool TLIB_OccupationFormBase::SaveShown()
{
    return !m_recordShown || SaveRecord(m_recordRoot, m_recordName);
}

bool TLIB_OccupationFormBase::GoOnAsFiled(const QString& command)
{
    if (!m_recordShown || !OpenRecordQuery(m_recordRoot, m_recordName))
        return true;
    CHvacData filed;
    filed.LoadFromQuery(ADOQuery1);
    ADOQuery1.Close();
    const QStringList changes = Fields->ChangedValues(m_recordName, m_shown, filed);
    if (changes.isEmpty())
        return true;
    ShowRecord(m_recordRoot, m_recordName);
    return CTool::Current().AskBeforeLoss(
               command,
               QStringLiteral("%1“%2”在这里显示之后，已被其它程序（如另一个运行中的本程序）修改：\n%3\n"
                              "窗口已改为显示文件中的值，%4将按这些值进行。\n\n继续：按文件中的值%4；取消：不%4。")
                   .arg(windowTitle(), m_recordName, changes.join(QLatin1Char('\n')), command),
               0, QStringLiteral("继续"), QStringLiteral("取消")) == 6;
}

bool TLIB_OccupationFormBase::LeaveShown()
{
    if (SaveShown())
        return true;
    if (QTreeWidgetItem* item = RecordItem(m_recordRoot, m_recordName)) {
        {
            const QSignalBlocker blocker(MetrailTree1->TreeView1);
            MetrailTree1->TreeView1->setCurrentItem(item);
        }
        MetrailTree1->UpdateActions(true);
    }
    return false;
}

void TLIB_OccupationFormBase::ShowSelected(int root, const QString& name, int id)
{
    m_recordShown = true;
    m_recordRoot = root;
    m_recordName = name;
    m_recordId = id;
    ShowRecord(root, name);
}

QVariantMap TLIB_OccupationFormBase::NewRecordValues() const
{
    QVariantMap values;
    for (const QString& key : Fields->Keys())
        values.insert(key, Fields->KindOf(key) == TTOccupationFrameBase::ValueKind::ListByText ? QVariant(QString())
                                                                                               : QVariant(0));
    return values;
}

void TLIB_OccupationFormBase::AddCommand()
{
    CDbConnection* project = MetrailTree1->GetConnection(ProjectRoot);
    if (!project)
        return;
    TNewNameForm dialog(this);
    if (dialog.exec() != mrOk)
        return;
    const QString name = dialog.NameEdit->text();
    if (OpenRecordQuery(ProjectRoot, name))
        return;
    const QVariantMap values = NewRecordValues();
    QStringList columns{QStringLiteral("Name")};
    QVariantList bound{name};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        bound << it.value();
    }
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
    CDbQuery insert(*project);
    if (CTool::ExecQuery(insert, CSQLStatement(QStringLiteral("insert into %1 (%2) values (%3)")
                                                   .arg(m_kindWord, columns.join(QLatin1Char(',')), marks),
                                               bound)) < 1 ||
        !OpenRecordQuery(ProjectRoot, name))
        return;
    MetrailTree1->AddRecordItem(ProjectRoot, name, ADOQuery1.AsInt(QStringLiteral("ID")));
    if (CMaterialParamNameList::Exists())
        CMaterialParamNameList::Current().ClearList(m_kindCode);
}

void TLIB_OccupationFormBase::RenameCommand()
{
    if (!m_recordShown || m_recordRoot != ProjectRoot)
        return;
    // The record is shown again from its row after the rename: its edits are written first.
    if (!SaveShown())
        return;
    TChangeNameForm dialog(this);
    dialog.NewName->setText(m_recordName);
    if (dialog.exec() != mrOk)
        return;
    const QString name = dialog.NewName->text();
    if (!MetrailTree1->RenameRecord(name, m_recordName, m_recordId))
        return;
    m_recordName = name;
    ShowRecord(m_recordRoot, m_recordName);
}

void TLIB_OccupationFormBase::DeleteCommand()
{
    // The tree deletes its selected node: only the shown project record itself may be it.
    const auto selected = MetrailTree1->GetSelectedRecord();
    if (!m_recordShown || m_recordRoot != ProjectRoot || !selected.IsRecord || selected.Root != ProjectRoot ||
        selected.ID != m_recordId)
        return;
    MetrailTree1->DeleteSelected(m_recordId, QStringLiteral("0"));
}

int TLIB_OccupationFormBase::CopyCommand()
{
    if (!m_recordShown || !ProjectOpen() || m_recordRoot == ProjectRoot)
        return 0;
    // The copy is made from the row: the boxes are written into it first.
    if (!SaveShown())
        return 0;
    const int id = MetrailTree1->CopyRecord(m_recordRoot, m_recordId, ProjectRoot);
    if (id <= 0)
        return 0;
    if (CMaterialParamNameList::Exists())
        CMaterialParamNameList::Current().ClearList(m_kindCode);
    // The project's record ends shown and selected, as the library now holds it: the copy, or the
    // user's own record where it was kept.
    if (!(m_recordShown && m_recordRoot == ProjectRoot && m_recordId == id))
        MetrailTree1->SelectRecordById(id);
    return id;
}

void TLIB_OccupationFormBase::ImportCommand()
{
    // The import may replace the shown record's row: its edits are written first, never after.
    if (!SaveShown())
        return;
    // Told as done, the import stands however this editor closes: the dialog keeps it as it says so.
    TGuideMaterials dialog(this);
    dialog.SetLibraryKind(m_kindCode);
    if (dialog.exec() != mrOk)
        return;
    ReloadTree();
}

void TLIB_OccupationFormBase::ExportCommand()
{
    if (!SaveShown())
        return;
    TExportMaterials dialog(this);
    dialog.SetLibraryKind(m_kindCode);
    if (MetrailTree1->GetSelectedRecord().Root == ProjectRoot)
        dialog.SelectSource(0);
    dialog.exec();
}

void TLIB_OccupationFormBase::OkCommand(bool keepProjectId)
{
    if (!SaveShown())
        return;
    if (m_recordShown && m_recordRoot != ProjectRoot && ProjectOpen()) {
        const int id = CopyCommand();
        if (id > 0 && keepProjectId)
            m_recordId = id;
    }
    done(mrOk);
}

void TLIB_OccupationFormBase::done(int result)
{
    // Only 确定 keeps; any other close leaves the records as they were when the form opened.
    if (result == mrOk && !SaveShown())
        return;
    Closed();
    TProgramDialog::done(result);
}

void TLIB_OccupationFormBase::reject()
{
    done(mrCancel);
}
