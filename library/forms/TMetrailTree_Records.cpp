// The record operations of the editor library tree: the table changes first, the items follow
// only when it succeeded.
#include "library/forms/TMetrailTree.h"

#include "library/CLibraryTable.h"
#include "library/CProjectRecordCopy.h"
#include "library/CSameNameRecord.h"
#include "model/CMaterialParamNameList.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingNotice.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"
#include "platform/ui/CCommandScope.h"

#include <QTreeWidget>

namespace {
const QString kInUse = QStringLiteral("该材料正在被工程(或参数初始化)使用，不可删除!!!");
const QString kExists = QStringLiteral("该材料已经存在!!!");
} // namespace

// Existence is tested first, so the lists are touched only when they are already there.
void TMetrailTree::ClearNameLists()
{
    if (CMaterialParamNameList::Exists())
        CMaterialParamNameList::Current().ClearAll();
}

// Results travel through variables the work captures by reference. When a statement throws, its
// assignment never happens, so callers give those variables a harmless start value and return on
// false. Only Exception is caught here; any other type passes on to the caller.
bool TMetrailTree::Guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const Exception& e) {
        // The user is told here, so callers just leave quietly when the answer is false.
        CTool::Current().ShowMessage(e.Message());
        return false;
    }
}

// Two connections on one file, as in a paste within the project, have nothing to wait for.
// Otherwise the answer is false only when Land throws, and Guarded has then already told the user.
bool TMetrailTree::SourceLanded(const CDbConnection& source, const CDbConnection& target)
{
    if (CRegularFile::SameFile(source.FileName(), target.FileName()))
        return true;
    // Read without another copy's confirmed edits, the record would go in as the user there replaced it.
    return Guarded([&] { CWaitingWritesFirst::Land(source.FileName(), QStringLiteral("复制记录")); });
}

bool TMetrailTree::IsRecordInUse(int id)
{
    CDbConnection* project = GetConnection(ProjectRoot);
    // Stays false when the project is closed, since there is no record to look up.
    bool inUse = false;
    // A test that cannot be answered counts as in use: nothing is deleted on a guess.
    if (project && !Guarded([&] { inUse = Table().IsRecordInUse(*project, id); }))
        return true;
    return inUse;
}

// Works in the order check, ask, delete, then drop the item, so a refusal or a failed statement
// leaves both table and tree as they were. The current tree item must be the one that id or
// category describes, because its caption goes into the question and it is the item removed.
bool TMetrailTree::DeleteSelected(int id, const QString& category)
{
    CDbConnection* project = GetConnection(ProjectRoot);
    QTreeWidgetItem* selected = TreeView1->currentItem();
    if (!project)
        return false;
    // Category "0" means the single record: "0" with id 12 gives the list {12}. Any other category
    // replaces the list with the IDs of its records, and id then plays no part.
    const bool wholeCategory = category != QLatin1String("0");
    QList<int> ids{id};
    if (wholeCategory && !Guarded([&] { ids = Table().CategoryIds(*project, category); }))
        return false;
    // Every record is tested before the question, so one record in use refuses the whole category
    // and no part of it is deleted.
    for (int each : ids)
        if (IsRecordInUse(each)) {
            CTool::Current().ShowMessage(kInUse);
            return false;
        }
    const QString what = wholeCategory
                             ? QStringLiteral("类别“%1”及其中的%2条记录").arg(category).arg(ids.size())
                             : QStringLiteral("“%1”").arg(selected ? selected->text(0) : QString());
    // Only the answer 6 goes on; any other reply, closing the question included, deletes nothing.
    if (CTool::Current().AskBeforeLoss(QStringLiteral("删除材料"),
                                       QStringLiteral("确实需要删除当前工程数据中的%1吗？\n删除立即写入工程，"
                                                      "对话框的“取消”不会恢复它。")
                                           .arg(what),
                                       2) != 6)
        return false;
    // Opened after the question and before the first write, so the deletion falls inside it. A
    // failed delete leaves without reaching Keep().
    CCommandScope deletion(QStringLiteral("删除"));
    if (!Guarded([&] { Table().DeleteRecords(*project, ids); }))
        return false;
    // Deleting a tree item takes it out of the tree together with its children, so a category's
    // record items go with it. A null pointer is harmless here.
    delete selected;
    if (!wholeCategory)
        ClearNameLists();
    if (!deletion.Keep())
        return false;
    // Kept while another program holds the file, it is not done yet: said so, not as done.
    CTool::Current().ShowMessage(
        CWaitingNotice::Of(project->FileName(), QStringLiteral("成功删除"), QStringLiteral("已删除")));
    return true;
}

// Changes the row first, then the caption of the current item, so the caller must have the renamed
// record selected. True means that a row really changed.
bool TMetrailTree::RenameRecord(const QString& newName, const QString& oldName, int id)
{
    CDbConnection* project = GetConnection(ProjectRoot);
    if (newName == oldName || !project)
        return false;
    // Records are picked and copied by name within their category: a second record of the name
    // would take the first one's place.
    int holder = 0;
    // The caller passes only the ID, so the category to search in is read from the record's own
    // row. Flat libraries have none and search with an empty one.
    if (!Guarded([&] {
            const QString category =
                FlatLibrary ? QString() : Table().ReadRow(*project, id).value(QStringLiteral("catergory")).toString();
            holder = Table().FindRecord(*project, newName, category);
        }))
        return false;
    // Finding the record itself is no clash: for id 7, a holder of 7 or 0 lets the rename go on,
    // while 9 refuses it.
    if (holder > 0 && holder != id) {
        CTool::Current().ShowMessage(FlatLibrary ? QStringLiteral("重名(或为空)，请重新录入") : kExists);
        return false;
    }
    // Zero changed rows means no row took the name, so the caption must stay too.
    int changed = 0;
    // By ID, also in the flat libraries: another row of the old name keeps it.
    if (!Guarded([&] { changed = Table().RenameRecord(*project, id, newName); }) || changed == 0)
        return false;
    if (QTreeWidgetItem* item = TreeView1->currentItem())
        item->setText(0, newName);
    return true;
}

// The category is found by its old name alone; the ID parameter is left unnamed because nothing
// here uses it. Flat libraries answer false.
bool TMetrailTree::RenameCategory(const QString& newCategory, const QString& oldCategory, int)
{
    CDbConnection* project = GetConnection(ProjectRoot);
    if (newCategory == oldCategory || !project || FlatLibrary)
        return false;
    // Merged into a category that holds a record of the same name, two records would share it.
    QStringList shared;
    // Looks up each name of the old category in the new one. If the old holds A and B and the new
    // holds B and C, shared becomes {B} and the rename is refused before anything is written. A
    // new category without records gives no matches.
    if (!Guarded([&] {
            for (int id : Table().CategoryIds(*project, oldCategory)) {
                const QString name = Table().ReadRow(*project, id).value(QStringLiteral("name")).toString();
                if (Table().FindRecord(*project, name, newCategory) > 0)
                    shared << name;
            }
        }))
        return false;
    if (!shared.isEmpty()) {
        CTool::Current().ShowMessage(
            QStringLiteral("类别“%1”中已经有同名的材料：%2").arg(newCategory, shared.join(QStringLiteral("、"))));
        return false;
    }
    int changed = 0;
    if (!Guarded([&] { changed = Table().RenameCategory(*project, oldCategory, newCategory); }) || changed == 0)
        return false;
    if (QTreeWidgetItem* item = TreeView1->currentItem())
        item->setText(0, newCategory);
    return true;
}

// Answers the new record's ID, or 0 when the project is closed, the name is taken in that category
// or a statement fails. The item is made only after the row exists, because it has to carry the
// row's ID.
int TMetrailTree::AddRecord(const QString& name, const QString& category)
{
    CDbConnection* project = GetConnection(ProjectRoot);
    if (!project)
        return 0;
    int id = 0;
    if (!Guarded([&] { id = Table().FindRecord(*project, name, category); }))
        return 0;
    if (id > 0) {
        CTool::Current().ShowMessage(kExists);
        return 0;
    }
    if (!Guarded([&] { id = Table().AddRecord(*project, name, category); }))
        return 0;
    QTreeWidgetItem* root = RootItem(ProjectRoot);
    // The category item is created when the tree has none yet, so the first record of a new
    // category gets a parent.
    QTreeWidgetItem* parent = FlatLibrary ? root : CategoryItem(root, category, true);
    SelectItem(AddItem(parent, name, ImageRecord, id));
    ClearNameLists();
    return id;
}

// Copies only the table row; the callers add the item when the answer is above 0. An empty text or
// "0" for category or name leaves that column out of the replaced values.
int TMetrailTree::CloneRecord(int sourceRoot, int sourceId, int targetRoot, const QString& category, const QString& name)
{
    ClearNameLists();
    CDbConnection* source = GetConnection(sourceRoot);
    CDbConnection* target = GetConnection(targetRoot);
    if (!source || !target)
        return 0;
    // Holds the columns to replace in the copy. A call with an empty category and the name "B"
    // fills in Name alone. A flat library ignores the category, which matters for a paste, since
    // that passes its target's caption.
    QVariantMap set;
    if (!FlatLibrary && !category.isEmpty() && category != QLatin1String("0"))
        set.insert(QStringLiteral("catergory"), category);
    if (!name.isEmpty() && name != QLatin1String("0"))
        set.insert(QStringLiteral("Name"), name);
    if (!SourceLanded(*source, *target))
        return 0;
    int id = 0;
    // Guarded's answer is not needed: if the copy throws, id is still 0, which callers read as
    // failure.
    Guarded([&] { id = Table().CloneRow(*source, sourceId, *target, set); });
    return id;
}

// The comparison comes first, so the user is asked only about records that differ. A comparison
// that fails counts as Cancel, so nothing is written without knowing.
CProjectRecordCopy::EChoice TMetrailTree::MeetProjectRecord(const CDbConnection& source, int sourceId,
                                                             const CDbConnection& project, int projectId,
                                                             const QString& name)
{
    bool same = false;
    if (!Guarded([&] { same = CProjectRecordCopy::Same(Table(), source, sourceId, project, projectId); }))
        return CProjectRecordCopy::EChoice::Cancel;
    return same ? CProjectRecordCopy::EChoice::KeepProject
                : CProjectRecordCopy::Ask(CProjectRecordCopy::KindOf(Table()), projectId, name);
}

int TMetrailTree::CopyRecord(int sourceRoot, int sourceId, int targetRoot, QString* copiedName)
{
    if (sourceRoot == ProjectRoot)
        return -1;
    ClearNameLists();
    CDbConnection* source = GetConnection(sourceRoot);
    CDbConnection* target = GetConnection(targetRoot);
    if (!source || !target || !SourceLanded(*source, *target))
        return 0;
    int id = 0;
    QString name;
    QString category;
    // The match is by name and category together; the same name in another category does not count
    // as the record already being there.
    if (!Guarded([&] {
            const QVariantMap row = Table().ReadRow(*source, sourceId);
            name = row.value(QStringLiteral("name")).toString();
            category = FlatLibrary ? QString() : row.value(QStringLiteral("catergory")).toString();
            id = Table().FindRecord(*target, name, category);
        }))
        return 0;
    bool appended = false;
    if (id <= 0) {
        if (!Guarded([&] { id = Table().CloneRow(*source, sourceId, *target, {}); }))
            return 0;
        appended = true;
    } else {
        switch (MeetProjectRecord(*source, sourceId, *target, id, name)) {
        case CProjectRecordCopy::EChoice::Overwrite:
            if (!Guarded([&] { Table().OverwriteRow(*source, sourceId, *target, id, {}); }))
                return 0;
            ClearNameLists();
            break;
        case CProjectRecordCopy::EChoice::AddNew:
            // The free name is sought among all items of the target's root, not just one category.
            // It is stored back in name so that the row, the new item and copiedName agree.
            name = FreeCopyName(RootItem(targetRoot), name);
            if (!Guarded([&] { id = Table().CloneRow(*source, sourceId, *target, {{QStringLiteral("Name"), name}}); }))
                return 0;
            appended = true;
            break;
        // Counts as success: the project's own ID goes back to the caller although nothing was
        // written.
        case CProjectRecordCopy::EChoice::KeepProject:
            break;
        case CProjectRecordCopy::EChoice::Cancel:
            return 0;
        }
    }
    // Only a new row needs an item. A record kept or overwritten was matched by its name and
    // category, so its item still fits.
    if (appended && targetRoot == ProjectRoot) {
        QTreeWidgetItem* root = RootItem(ProjectRoot);
        SelectItem(AddItem(FlatLibrary ? root : CategoryItem(root, category, true), name, ImageRecord, id));
    }
    // Reached on success only; when 0 or -1 is answered, the caller's string stays untouched.
    if (copiedName)
        *copiedName = name;
    return id;
}

void TMetrailTree::OverwriteRecord(int sourceRoot, int sourceId, int targetRoot, int targetId)
{
    if (sourceRoot == ProjectRoot)
        return;
    CDbConnection* source = GetConnection(sourceRoot);
    CDbConnection* target = GetConnection(targetRoot);
    if (!source || !target || !SourceLanded(*source, *target))
        return;
    QString name;
    QString category;
    // The row is read back after the overwrite, so the selection below goes by the name and
    // category the target now has, not by those it had before.
    if (!Guarded([&] {
            Table().OverwriteRow(*source, sourceId, *target, targetId, {});
            CDbQuery row(*target);
            OpenQueryGuarded(row, CSQLStatement(QStringLiteral("select * from %1 where ID = ?").arg(GetTableName()), {targetId}));
            name = row.AsString(QStringLiteral("Name"));
            category = FlatLibrary ? QString() : row.AsString(QStringLiteral("catergory"));
        }))
        return;
    SelectRecordByName(category, name);
    ClearNameLists();
}

// Unlike OverwriteRecord it accepts the project as source, which a paste within the project needs,
// and it leaves the selection to the caller.
void TMetrailTree::OverwriteFields(int sourceRoot, int sourceId, int targetRoot, int targetId)
{
    CDbConnection* source = GetConnection(sourceRoot);
    CDbConnection* target = GetConnection(targetRoot);
    if (!source || !target || !SourceLanded(*source, *target))
        return;
    Guarded([&] {
        Table().OverwriteRow(*source, sourceId, *target, targetId,
                             {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("catergory")});
    });
    ClearNameLists();
}

QString TMetrailTree::FreeCopyName(const QTreeWidgetItem* item, const QString& name) const
{
    return CSameNameRecord::FreeName(
        name, [this, item](const QString& candidate) { return FindInRoot(item, candidate) != nullptr; });
}

// Only marks the record by root and ID; its values are read when it is pasted. Copying with a
// category selected drops an earlier mark.
void TMetrailTree::Action_CopyExecute()
{
    const SNodeInfo info = GetNodeInfo(TreeView1->currentItem());
    m_copied = info;
    m_hasCopied = info.IsRecord;
    UpdateActions(true);
}

void TMetrailTree::Action_PastExecute()
{
    QTreeWidgetItem* target = TreeView1->currentItem();
    if (!m_hasCopied || !m_copied.IsRecord || !target)
        return;
    // A selected record stands for its parent, so the paste lands beside it.
    if (ImageOf(target) == ImageRecord)
        target = target->parent();
    const int targetRoot = GetRootIndex(target);

    // A record of another library pasted over the project's own of its name meets it as every copy
    // into the project does: the user's record is kept unless told.
    CDbConnection* source = GetConnection(m_copied.Root);
    // Set only for a paste from another library into the project. Null picks the plain overwrite
    // question below.
    CDbConnection* project = targetRoot == ProjectRoot && m_copied.Root != ProjectRoot ? GetConnection(ProjectRoot)
                                                                                     : nullptr;
    QString candidate = m_copied.Name;
    QTreeWidgetItem* overwrite = nullptr;
    bool asked = false;
    // The question comes at most once. If record A exists and the user wants a new one, candidate
    // becomes a free copy name, the next search finds nothing and the loop ends with overwrite
    // still null.
    while (QTreeWidgetItem* found = FindInRoot(target, candidate)) {
        // Only a record can be overwritten; a category of that name just takes the next name.
        if (!asked && ImageOf(found) == ImageRecord) {
            asked = true;
            if (project && source) {
                const CProjectRecordCopy::EChoice choice =
                    MeetProjectRecord(*source, m_copied.ID, *project, found->data(0, IdRole).toInt(), candidate);
                if (choice == CProjectRecordCopy::EChoice::KeepProject)
                    SelectItem(found);
                if (choice == CProjectRecordCopy::EChoice::KeepProject || choice == CProjectRecordCopy::EChoice::Cancel)
                    return;
                if (choice == CProjectRecordCopy::EChoice::Overwrite) {
                    overwrite = found;
                    break;
                }
            } else if (CTool::Current().AskBeforeLoss(
                           QStringLiteral("覆盖"),
                           QStringLiteral("已经包含名为“%1”的数据，是否覆盖?\n\n是 - 覆盖\n否 - 更名新增").arg(candidate), 3,
                           QStringLiteral("是"), QStringLiteral("否")) == 6) {
                overwrite = found;
                break;
            }
        }
        // Built from the copied name, not from the candidate, so copy suffixes never pile up.
        candidate = FreeCopyName(target, m_copied.Name);
    }
    if (overwrite) {
        // The existing item keeps its ID and caption and only needs selecting.
        OverwriteFields(m_copied.Root, m_copied.ID, targetRoot, overwrite->data(0, IdRole).toInt());
        SelectItem(overwrite);
    } else {
        const int id = CloneRecord(m_copied.Root, m_copied.ID, targetRoot, target->text(0), candidate);
        if (id > 0)
            SelectItem(AddItem(target, candidate, ImageRecord, id));
    }
    ClearNameLists();
}

// Works in whichever root the record belongs to, as long as that root has a connection.
void TMetrailTree::Action_ReNameExecute()
{
    QTreeWidgetItem* item = TreeView1->currentItem();
    const SNodeInfo info = GetNodeInfo(item);
    CDbConnection* connection = GetConnection(info.Root);
    if (!info.IsRecord || !connection)
        return;
    QString text = item->text(0);
    for (;;) {
        if (CTool::Current().Input(QStringLiteral("新名称:  "), text, 0, QStringLiteral("更名  ")) != 6)
            return;
        // The search covers the whole root, categories and the item itself included, so an
        // unchanged name counts as taken. The loop ends with a free name or when the input is
        // given up.
        if (!text.isEmpty() && !FindInRoot(item, text))
            break;
        CTool::Current().ShowMessage(QStringLiteral("重名(或为空)，请重新录入"));
    }
    int changed = 0;
    if (!Guarded([&] { changed = Table().RenameRecord(*connection, info.ID, text); }) || changed == 0)
        return;
    item->setText(0, text);
    ClearNameLists();
}

// Source and target are the same root, and the empty category keeps the original's, so the new
// item belongs under the same parent.
void TMetrailTree::Action_cloneExecute()
{
    QTreeWidgetItem* item = TreeView1->currentItem();
    const SNodeInfo info = GetNodeInfo(item);
    if (!info.IsRecord)
        return;
    const QString name = FreeCopyName(item, info.Name);
    const int id = CloneRecord(info.Root, info.ID, info.Root, QString(), name);
    if (id > 0)
        SelectItem(AddItem(item->parent(), name, ImageRecord, id));
}

void TMetrailTree::Action_DelExecute()
{
    const SNodeInfo info = GetSelectedRecord();
    // The "0" selects the single-record path of DeleteSelected; with a category selected nothing
    // happens here.
    if (info.IsRecord)
        DeleteSelected(info.ID, QStringLiteral("0"));
}
