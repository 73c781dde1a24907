// The buttons of the library editor forms: each writes at once through the library tree, and
// saves the shown record first wherever the record's row is read again afterwards.
#include "library/forms/TLIB_BaseForm.h"

#include "library/forms/TAddMaterial.h"
#include "library/forms/TBaseEdit.h"
#include "library/forms/TExportMaterials.h"
#include "library/forms/TGuideMaterials.h"
#include "library/forms/TMaterialSelectForm.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TTMaterial_BaseForm.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CTool.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TChangeNameForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

void TLIB_BaseForm::Button1Click()
{
    CDbConnection* project = MetrailTree1->GetConnection(ProjectRoot);
    if (!project)
        return;
    TAddMaterial dialog(this);
    CDbQuery query(*project);
    if (CTool::OpenQuery(
            query, CSQLStatement(
                       QStringLiteral("select distinct catergory from %1_Lib").arg(m_settings.KindWord))) > 0)
        for (query.First(); !query.Eof(); query.Next())
            dialog.CatergoryName->addItem(query.AsString(QStringLiteral("catergory")));
    dialog.CatergoryName->setCurrentIndex(-1);
    if (dialog.exec() != mrOk)
        return;
    const int id = MetrailTree1->AddRecord(dialog.NameEdit->text(), dialog.CatergoryName->currentText());
    // Only the record just made takes the preset grade, never the one still shown after a refusal.
    if (id > 0 && m_settings.WideFields && m_recordShown && m_recordRoot == ProjectRoot && m_recordId == id)
        if (auto* grade = Fields->findChild<QComboBox*>(QStringLiteral("Edit_ExfiltrationGrade")))
            grade->setCurrentIndex(grade->findText(QStringLiteral("II")));
}

void TLIB_BaseForm::Button5Click()
{
    const bool projectRecord = m_recordShown && m_recordRoot == ProjectRoot;
    if (!projectRecord && !(m_categorySelected && !m_recordShown))
        return;
    // The record is shown again from its row after the rename: its edits are written first.
    if (!SaveShown())
        return;
    TChangeNameForm dialog(this);
    dialog.NewName->setText(m_recordName);
    if (dialog.exec() != mrOk)
        return;
    const QString name = dialog.NewName->text();
    if (projectRecord) {
        if (MetrailTree1->RenameRecord(name, m_recordName, m_recordId)) {
            m_recordName = name;
            ShowRecord(m_recordId, m_recordRoot);
        }
    } else if (MetrailTree1->RenameCategory(name, m_recordCategory, m_recordId)) {
        m_recordName = m_recordCategory = m_selectedCategory = name;
    }
}

void TLIB_BaseForm::Button2Click()
{
    if (!MetrailTree1->TreeView1->currentItem())
        return;
    const bool projectRecord = m_recordShown && m_recordRoot == ProjectRoot;
    if (!projectRecord && !m_categorySelected)
        return;
    MetrailTree1->DeleteSelected(m_recordId, projectRecord ? QStringLiteral("0") : m_selectedCategory);
}

void TLIB_BaseForm::CopyClick()
{
    if (!m_recordShown || m_recordRoot == ProjectRoot || !MetrailTree1->GetConnection(ProjectRoot))
        return;
    // The copy's selection change writes the record left: its boxes must be writable first.
    if (!CheckNumbers())
        return;
    const int copyId = MetrailTree1->CopyRecord(m_recordRoot, m_recordId, ProjectRoot);
    // The record the project now has ends shown and selected, so that the tree and the boxes speak
    // of the same record.
    if (copyId > 0 && !(m_recordShown && m_recordRoot == ProjectRoot && m_recordId == copyId))
        MetrailTree1->SelectRecordById(copyId);
}

void TLIB_BaseForm::Button8Click()
{
    const QTreeWidgetItem* item = MetrailTree1->TreeView1->currentItem();
    if (!item || item->childCount() > 0 || !item->parent() ||
        TMetrailTree::ImageOf(item) != TMetrailTree::ImageRecord) {
        CTool::Current().ShowMessage(m_settings.LayerMessage);
        return;
    }
    const TMetrailTree::SNodeInfo record = MetrailTree1->GetNodeInfo(item);
    // The row is shown again after the editor: what was typed is written first, not lost.
    if (!SaveShown())
        return;
    EditLayers(record.Name, record.ID, record.Root);
    ShowRecord(m_recordId, m_recordRoot);
}

void TLIB_BaseForm::EditLayers(const QString& name, int id, int root)
{
    // Owned by the editor, it opens centred on it.
    TBaseEdit editor(this, m_settings.KindCode, name, id);
    editor.Source = root;
    // The layers live in the record's own database, also for a project file opened in the tree.
    editor.SourceConnection = MetrailTree1->GetConnection(root);
    editor.LoadLayers();
    editor.exec();
}

void TLIB_BaseForm::BtnExportClick()
{
    // What was typed into the shown record is written first, so that the export can name it among
    // the edits not confirmed yet, which it leaves out.
    if (!SaveShown())
        return;
    TExportMaterials dialog(this);
    dialog.SetLibraryKind(m_settings.KindCode);
    if (MetrailTree1->GetSelectedRecord().Root == ProjectRoot)
        dialog.SelectSource(0);
    dialog.exec();
}

void TLIB_BaseForm::BtnGuideClick()
{
    // The import may rewrite the shown record's row: its edits go first, and the boxes are not
    // written over the imported values afterwards.
    if (!SaveShown())
        return;
    // Told as done, the import stands however this editor closes: the dialog keeps it as it says so.
    TGuideMaterials dialog(this);
    dialog.SetLibraryKind(m_settings.KindCode);
    if (dialog.exec() != mrOk)
        return;
    const bool shown = m_recordShown;
    m_recordShown = false;
    LoadTree();
    // The record shown before comes back with what the import wrote into it.
    MetrailTree1->SelectRecordOrFirst(shown ? RecordItem(m_recordRoot, m_recordId) : nullptr);
}

void TLIB_BaseForm::FlatButton2Click()
{
    if (m_recordShown && !CheckNumbers())
        return;
    if (m_recordShown && Picker == 1 && TargetFrame) {
        const QString category = m_recordCategory;
        QString name = m_recordName;
        int id = m_recordId;
        if (m_recordRoot != ProjectRoot && MetrailTree1->GetConnection(ProjectRoot)) {
            id = MetrailTree1->CopyRecord(m_recordRoot, m_recordId, ProjectRoot, &name);
            if (id <= 0)
                return; // the tree said why; the form stays open
        }
        TargetFrame->SetValue(id, category, name);
    }
    done(mrOk);
}
