/*
 * Keeps a library in memory as a tree of nodes, records grouped under categories, and writes
 * changes made on it back to the database. GetData reads a record's row on first use and keeps a
 * second copy as read, so that a save can tell what was changed here. Edits touch Data, Caption
 * and State and wait for Save or SaveAll, which call WriteState first, commit, and only then let
 * AcceptSaved bring the node in line with the row. Both pass over nodes whose Data is not loaded.
 * CopyTo carries a record into another tree, where the result waits for that tree's save.
 */
#include "library/CMaterialNode.h"

#include "library/CConstructionLayers.h"
#include "library/CProjectRecordCopy.h"
#include "library/CHvacData.h"
#include "library/CMaterialTreeItemBase.h"
#include "library/CTypedRecordValues.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"

#include <QStringList>
#include <algorithm>

namespace {
// Exists is tested first, so Current is asked for only when there is a project.
bool ProjectIsOpen()
{
    return TDM_Project::Exists() && TDM_Project::Current().ProjectCon.IsOpen();
}

// Names differing only in case count as one, so "Brick" and "BRICK" clash in NameInUse and find
// each other in FindByCaption.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

// The parent's list takes ownership, so a child must be made with new and not deleted by its
// maker. Connection and LibKind are copied once: changing them on the parent later does not reach
// children already made.
CMaterialNode::CMaterialNode(CMaterialNode* parent) : Parent(parent)
{
    if (parent) {
        Connection = parent->Connection;
        LibKind = parent->LibKind;
        parent->Children.emplace_back(this);
    }
}

CMaterialNode::~CMaterialNode() = default;

QString CMaterialNode::Table() const
{
    return LibraryTableName(LibKind);
}

// The place in the tree decides the category: it is the caption of the direct parent, and empty
// when that parent is no category node.
QString CMaterialNode::Category() const
{
    return Parent && Parent->NodeKind == KindCategory ? Parent->Caption : QString();
}

void CMaterialNode::BindTreeItem(CMaterialTreeItemBase* item)
{
    if (!item)
        return;
    // A deleted node stays among its parent's Children until the deletion is saved. The parent's
    // loop has just added an item for it, which is taken away again here.
    if (State == StateDeleted) {
        item->Delete();
        if (TreeItem == item)
            TreeItem = nullptr;
        return;
    }
    item->SetText(Caption);
    item->SetImageIndex(NodeKind);
    item->SetNode(this);
    TreeItem = item;
    // The branch is rebuilt from nothing, so binding the same item twice does not double its
    // children; each child's TreeItem is replaced as the recursion reaches it.
    item->DeleteChildren();
    for (const auto& child : Children)
        child->BindTreeItem(item->AddChild());
}

// Children come before their parent, last one first. Counting down means that dropping the child
// just visited would not shift those still to come.
void CMaterialNode::ForEachPostOrder(const std::function<void(CMaterialNode&)>& action)
{
    for (int i = static_cast<int>(Children.size()) - 1; i >= 0; --i)
        Children[i]->ForEachPostOrder(action);
    action(*this);
}

// Searches the node itself, then its children in order, and returns the first match. A deleted
// node hides its whole branch, so the name of a deleted record is free again before the deletion
// is saved.
CMaterialNode* CMaterialNode::FindFirst(const std::function<bool(const CMaterialNode&)>& match)
{
    if (State == StateDeleted)
        return nullptr;
    if (match(*this))
        return this;
    for (const auto& child : Children)
        if (CMaterialNode* found = child->FindFirst(match))
            return found;
    return nullptr;
}

CMaterialNode* CMaterialNode::FindById(int nodeKind, int id)
{
    return FindFirst([&](const CMaterialNode& node) { return node.NodeKind == nodeKind && node.ID == id; });
}

CMaterialNode* CMaterialNode::FindByCaption(int nodeKind, const QString& caption)
{
    return FindFirst([&](const CMaterialNode& node) {
        return node.NodeKind == nodeKind && SameName(node.Caption, caption);
    });
}

CMaterialNode* CMaterialNode::GetRoot()
{
    CMaterialNode* node = this;
    while (node->Parent)
        node = node->Parent;
    return node;
}

// The connection objects are compared by address, not by file: another connection object open on
// the same database still gives SourceOther.
int CMaterialNode::GetSource() const
{
    if (TDM_SysParam::Exists() && Connection == &TDM_SysParam::Current().ADOConnection2)
        return SourceSystem;
    if (TDM_Project::Exists() && Connection == &TDM_Project::Current().ProjectCon)
        return SourceProject;
    return SourceOther;
}

std::unique_ptr<CDbQuery> CMaterialNode::RunQuery(const CSQLStatement& statement) const
{
    auto query = std::make_unique<CDbQuery>(Connection ? Connection->Name() : QString());
    query->SetSQL(statement);
    query->Open();
    return query;
}

// Null for anything but a record, and also when the ID does not match exactly one row; callers
// must test the result. Once loaded, later calls return the same object without querying again.
CHvacData* CMaterialNode::GetData()
{
    if (Data || NodeKind != KindRecord)
        return Data.get();
    const auto query = RunQuery({QStringLiteral("select * from %1 where ID = ?").arg(Table()), {ID}});
    if (query->RecordCount() == 1) {
        Data = std::make_unique<CHvacData>();
        Data->LoadFromQuery(*query);
        // This untouched copy, with the name and category beside it, is what WriteState compares
        // the edits with. It must be a separate object, because Data is changed in place.
        m_read = std::make_unique<CHvacData>();
        m_read->Assign(*Data);
        m_readName = query->AsString(QStringLiteral("Name"));
        if (LibraryShape(LibKind) == 0)
            m_readCategory = query->AsString(QStringLiteral("catergory"));
    }
    return Data.get();
}

bool CMaterialNode::CanDelete()
{
    // A new record has no row yet, so nothing stored can refer to it.
    if (State == StateNew)
        return true;
    const int source = GetSource();
    if (source == SourceOther)
        return false;
    // While a project is open, only the project's own records may be deleted.
    if (ProjectIsOpen() && source != SourceProject)
        return false;
    const int shape = LibraryShape(LibKind);
    // The word builds both table and column: kind 16 gives "select ID from Room where RoomUse =
    // ?", and the other kind of this shape uses Storey and StoreyUse.
    const QString word = shape == 1 ? QString::fromLatin1(LibKind == 16 ? "Room" : "Storey") : QString();
    if (source == SourceProject) {
        std::unique_ptr<CDbQuery> uses;
        if (shape == 0)
            uses = RunQuery(
                {QStringLiteral("select ID from %1 where material_id = ?").arg(LibraryRecordName(LibKind)),
                 {ID}});
        else if (shape == 1) // the use column holds the ID as text
            uses = RunQuery(
                {QStringLiteral("select ID from %1 where %1Use = ?").arg(word), {QString::number(ID)}});
        if (uses && uses->RecordCount() > 0)
            return false;
    }
    QString key;
    if (shape == 0)
        key = LibraryRecordName(LibKind) + QStringLiteral("Name");
    else if (shape == 1)
        key = word + QStringLiteral("Use");
    // A record set as an initial value is kept as well, whether or not any row uses it. The value
    // is text, so ID 12 is compared as "12".
    if (!key.isEmpty() && TInitalizationManage::Exists() &&
        TInitalizationManage::Current().GetInitValue(key) == QString::number(ID))
        return false;
    return true;
}

// The nodes stay in the tree, marked, because the save still needs their IDs. Post-order removes
// child items before the item that holds them, and clearing TreeItem leaves no pointer to a
// deleted item.
void CMaterialNode::MarkDeleted()
{
    ForEachPostOrder([](CMaterialNode& node) {
        node.State = StateDeleted;
        if (node.TreeItem) {
            node.TreeItem->Delete();
            node.TreeItem = nullptr;
        }
    });
}

// Looks through the whole tree from the root, so a name is taken even if it belongs to another
// category, or is the caption of a category itself.
bool CMaterialNode::NameInUse(const QString& name)
{
    return GetRoot()->FindFirst([&](const CMaterialNode& node) { return SameName(node.Caption, name); });
}

bool CMaterialNode::Rename(const QString& newName)
{
    if (NodeKind != KindRecord)
        return true;
    // A change of case only is no other name: the record would find itself.
    if (!SameName(newName, Caption) && NameInUse(newName)) {
        CTool::Current().ShowMessage(QStringLiteral("该名称已经被使用"));
        return false;
    }
    Caption = newName;
    if (TreeItem)
        TreeItem->SetText(newName);
    // Only a clean record becomes modified. A new one must stay new, or the save would look for a
    // row to update instead of inserting one.
    if (State == StateClean)
        State = StateModified;
    return true;
}

void CMaterialNode::WriteRow(CDbQuery& query) const
{
    Data->SaveToQuery(query);
    query.SetFieldValue(QStringLiteral("Name"), Caption);
    if (LibraryShape(LibKind) == 0)
        query.SetFieldValue(QStringLiteral("catergory"), Category());
}

// Writes according to State and returns the row's ID, or -1 when there was nothing to write. State
// is left alone, so that the caller can commit before AcceptSaved declares the node clean.
int CMaterialNode::WriteState(const std::function<QString(const QString&)>& caption)
{
    if (!Data)
        return -1;
    const QString table = Table();
    CDbQuery query(Connection ? Connection->Name() : QString());
    switch (State) {
    case StateModified: {
        OpenQueryGuarded(query, {QStringLiteral("select * from %1 where ID = ?").arg(table), {ID}});
        if (m_read && query.RecordCount() == 1) {
            CHvacData stored;
            stored.LoadFromQuery(query);
            // Three images meet here: the values as read, as edited in this node, and as the row
            // holds them now. Only what ToWrite yields is saved, not the whole of Data.
            CTypedRecordValues typed(*m_read, *Data, stored);
            typed.Settle(QStringLiteral("%1“%2”").arg(LibraryName(LibKind), Caption),
                         caption ? caption : [](const QString& key) { return key; });
            query.Edit();
            typed.ToWrite().SaveToQuery(query);
            // Renamed or moved here: a name or category given elsewhere stays otherwise.
            if (Caption != m_readName)
                query.SetFieldValue(QStringLiteral("Name"), Caption);
            if (LibraryShape(LibKind) == 0 && Category() != m_readCategory)
                query.SetFieldValue(QStringLiteral("catergory"), Category());
            query.Post();
            // The node holds the row as it stands now.
            Data->Assign(typed.Written());
        } else {
            // Without an image as read there is nothing to compare with, so every value is
            // written. CopyTo drops m_read to get this when a record is overwritten.
            query.Edit();
            WriteRow(query);
            query.Post();
        }
        WriteLayers(ID);
        return ID;
    }
    case StateDeleted:
        ExecQueryGuarded(query, {QStringLiteral("delete from %1 where ID = ?").arg(table), {ID}});
        return ID;
    case StateNew:
        // The condition is never true: the query gives the table's columns without rows, ready for
        // Append.
        OpenQueryGuarded(query, {QStringLiteral("select * from %1 where 1<>1").arg(table)});
        query.Append();
        WriteRow(query);
        query.Post(); // reads the new row's ID back
        WriteLayers(query.AsInt(QStringLiteral("ID")));
        return query.AsInt(QStringLiteral("ID"));
    default:
        return -1;
    }
}

// To be called after the commit. For a deleted node with a parent this destroys the node, so the
// caller must not use it afterwards.
void CMaterialNode::AcceptSaved(int id)
{
    if (State == StateDeleted) {
        if (!Parent)
            return;
        auto& siblings = Parent->Children;
        const auto self = std::find_if(siblings.begin(), siblings.end(),
                                       [this](const auto& child) { return child.get() == this; });
        if (self != siblings.end())
            siblings.erase(self); // destroys this node: nothing of it is used afterwards
        return;
    }
    ID = id;
    State = StateClean;
    // The layers have been copied by now. If the source were kept, the next save would copy them
    // again over whatever the record's layers have become.
    m_layersFrom.clear();
    m_layersFromId = -1;
    if (Data) {
        // What was just saved becomes the new base of comparison, so the next save sees only later
        // edits as changes.
        m_read = std::make_unique<CHvacData>();
        m_read->Assign(*Data);
        m_readName = Caption;
        m_readCategory = Category();
    }
}

void CMaterialNode::TakeLayersOf(const CMaterialNode& source)
{
    // A copy of a copy not saved yet takes the layers the first copy would take.
    if (source.m_layersFromId >= 0) {
        m_layersFrom = source.m_layersFrom;
        m_layersFromId = source.m_layersFromId;
    } else if (source.ID >= 0 && source.Connection) {
        m_layersFrom = source.Connection->Name();
        m_layersFromId = source.ID;
    }
}

// Does nothing for a record that is no copy, so saving ordinary edits leaves its stored layers
// alone.
void CMaterialNode::WriteLayers(int id) const
{
    if (m_layersFromId >= 0 && Connection)
        CConstructionLayers::Copy(m_layersFrom, m_layersFromId, Connection->Name(), id, LibKind);
}

void CMaterialNode::Save()
{
    if (State == StateClean || !Data)
        return;
    if (!Connection) {
        AcceptSaved(WriteState());
        return;
    }
    // The row and a copy's layers together.
    CSavepoint savepoint(Connection->Name());
    // If this throws, the savepoint is left without Commit, which takes back the row together with
    // its layers, and State still shows the change as pending.
    const int id = WriteState();
    savepoint.Commit();
    AcceptSaved(id);
}

bool CMaterialNode::HasPending() const
{
    if (State != StateClean)
        return true;
    return std::any_of(Children.begin(), Children.end(), [](const auto& child) { return child->HasPending(); });
}

// Saves several trees as one step: everything is written first, then every savepoint is committed,
// and only then are the nodes updated. A failing write therefore leaves no node marked as saved.
void CMaterialNode::SaveAll(const std::vector<CMaterialNode*>& roots, const std::function<QString(const QString&)>& caption)
{
    struct SWritten
    {
        CMaterialNode* node;
        int id;
    };
    std::vector<std::unique_ptr<CSavepoint>> savepoints; // one per database
    QStringList databases;
    std::vector<SWritten> written;
    std::vector<CMaterialNode*> categories;
    for (CMaterialNode* root : roots) {
        if (!root || !root->Connection)
            continue;
        const QString database = root->Connection->Name();
        // Roots may share a database; it gets one savepoint, opened before the first write to it.
        if (!databases.contains(database)) {
            databases << database;
            savepoints.push_back(std::make_unique<CSavepoint>(database));
        }
        root->ForEachPostOrder([&](CMaterialNode& node) {
            // A category has no row of its own here; it is stored as text in its records. Being
            // new, it only needs its state cleared once the save has succeeded.
            if (node.NodeKind == KindCategory && node.State == StateNew)
                categories.push_back(&node);
            if (node.NodeKind != KindRecord || node.State == StateClean || !node.Data)
                return;
            written.push_back({&node, node.WriteState(caption)});
        });
    }
    for (const auto& savepoint : savepoints)
        savepoint->Commit();
    // Post-order: a deleted record has no children, so removing it leaves every later entry valid.
    for (const SWritten& entry : written)
        entry.node->AcceptSaved(entry.id);
    for (CMaterialNode* category : categories)
        category->State = StateClean;
}

// Returns the node that stands for the record in the target tree: a new copy, or the existing
// record, overwritten or left as it is. Null means nothing was copied. With noQuestion an existing
// record of the name is neither compared nor asked about, and the copy gets a free name.
CMaterialNode* CMaterialNode::CopyTo(CMaterialNode* targetRoot, bool noQuestion)
{
    if (NodeKind != KindRecord || !targetRoot)
        return nullptr;
    // A record unchanged here is copied as its file holds it once what another running copy of the
    // program keeps waiting on that file has landed; values read earlier would bring back what the
    // user there replaced.
    if (State == StateClean && ID >= 0 && Connection && targetRoot->Connection &&
        !CRegularFile::SameFile(Connection->FileName(), targetRoot->Connection->FileName())) {
        CWaitingWritesFirst::Land(Connection->FileName(), QStringLiteral("复制记录"));
        // Dropping the values makes the GetData below read the row again. This is done only for a
        // clean node, since a changed one would lose its edits.
        Data.reset();
    }
    CHvacData* data = GetData();
    if (!data)
        throw Exception(QStringLiteral("材料[%1]不存在，请重新指定材料").arg(Caption));

    CMaterialNode* targetParent = targetRoot;
    if (Parent && Parent->NodeKind == KindCategory) {
        targetParent = targetRoot->FindByCaption(KindCategory, Parent->Caption);
        if (!targetParent) {
            targetParent = new CMaterialNode(targetRoot);
            targetParent->NodeKind = KindCategory;
            targetParent->Caption = Parent->Caption;
            targetParent->State = StateNew;
        }
    }

    if (CMaterialNode* found = targetParent->FindByCaption(KindRecord, Caption); found && !noQuestion) {
        CHvacData* foundData = found->GetData();
        if (foundData && data->IsEqual(*foundData))
            return found;
        // 0 overwrites, 1 adds under a new name, 2 uses the existing record, and any other value
        // cancels. Both questions are reduced to these numbers.
        int answer = 2;
        if (targetRoot->GetSource() == SourceProject) {
            // Into the project as every road copies into it: the user's record is kept unless told.
            switch (CProjectRecordCopy::Ask(LibKind, found->ID, found->Caption)) {
            case CProjectRecordCopy::EChoice::Overwrite:
                answer = 0;
                break;
            case CProjectRecordCopy::EChoice::AddNew:
                answer = 1;
                break;
            case CProjectRecordCopy::EChoice::KeepProject:
                answer = 2;
                break;
            case CProjectRecordCopy::EChoice::Cancel:
                answer = -1;
                break;
            }
        } else {
            // A room or storey use is no material: the question names what the user picked.
            const QString what = LibraryShape(LibKind) == 1 ? LibraryName(LibKind) : QStringLiteral("材料");
            answer = CTool::Current().Select(
                QStringLiteral("发现有同名但参数不同的%1“%2”，请选择操作模式").arg(what, Caption),
                {QStringLiteral("覆盖已有%1").arg(what), QStringLiteral("自动更名后添加进去"),
                 QStringLiteral("不覆盖，使用已有的%1").arg(what)},
                2);
        }
        if (answer == 0) {
            // GetData may have found no row for the existing record, so there may be no object to
            // assign to yet.
            if (!found->Data)
                found->Data = std::make_unique<CHvacData>();
            found->Data->Assign(*data);
            // Overwritten whole, as the user chose: every value of the copy is written.
            found->m_read.reset();
            found->TakeLayersOf(*this);
            if (found->State == StateClean)
                found->State = StateModified;
            return found;
        }
        if (answer == 2)
            return found;
        if (answer != 1)
            return nullptr; // a closed choice copies nothing (the category existed already)
    }

    // The search above covered one category, but the new name must be free in the whole tree: "A"
    // becomes "A[副本1]", and if that is taken too, "A[副本2]". The number is always added to the
    // original caption, so suffixes do not pile up.
    QString name = Caption;
    for (int n = 1; targetRoot->NameInUse(name); ++n)
        name = QStringLiteral("%1[副本%2]").arg(Caption).arg(n);

    auto* copy = new CMaterialNode(targetParent);
    copy->NodeKind = KindRecord;
    copy->Caption = name;
    copy->State = StateNew;
    copy->Data = std::make_unique<CHvacData>();
    copy->Data->Assign(*data);
    // Layers are not part of Data. Only their source is noted here, and WriteLayers copies them
    // once the new row has an ID.
    copy->TakeLayersOf(*this);

    // The whole tree is bound again, because the copy may have brought a new category as well as a
    // record.
    if (targetRoot->TreeItem) {
        targetRoot->BindTreeItem(targetRoot->TreeItem);
        targetRoot->TreeItem->SortTree();
    }
    return copy;
}
