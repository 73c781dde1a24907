/*
 * Changes the in-memory project tree and its database rows together. The larger operations open a
 * CTreeEdit, register with OnUndo how to put memory back, and call Commit last, so an early return
 * leaves the edit uncommitted; changes to the tree view wait in OnCommit steps. TakeChild and
 * InsertChild move ownership, after which RenumberChildren and Relevel bring indexes and levels
 * into line with the new places. LoadElement supplies the element object that creating, copying
 * and overwriting work on. An edit opened inside another takes effect with the outermost one, so a
 * recursive copy or delete stands or falls as a whole.
 */
#include "model/CNodeData.h"

#include "model/CElementManage.h"
#include "model/CElementRowCacheBase.h"
#include "model/CNeighbourLinks.h"
#include "model/CNodeFilter.h"
#include "model/CNodeTreeView.h"
#include "model/CProject.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CRoom.h"
#include "model/CRoomLineage.h"
#include "model/CRoomSchemesBase.h"
#include "model/CRoomSystems.h"
#include "model/CRowWrittenElsewhere.h"
#include "model/CTreeWrittenElsewhere.h"
#include "model/CStorey.h"
#include "model/CSubTree.h"
#include "model/CTreeEdit.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CTool.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace {
// Answers the number of rows affected. Callers compare it with 1 where a row must exist, and with
// "more than 1" where a missing row is acceptable.
int ExecSQL(const CSQLStatement& statement)
{
    return TDM_Project::Current().ExecSQL(statement);
}

// Both bounds are exclusive, so the project, which has no element row, answers false and no
// statement is built for it.
bool HasTable(int type)
{
    return type > CProject::TypeCode && type < CElementManage::TypeCount;
}

// Keys only count up and are not given out again, so removing a key twice cannot hit an observer
// registered later.
struct SReleaseObservers
{
    int lastKey = 0;
    std::vector<std::pair<int, CNodeData::ReleaseObserver>> list;
};

// The columns that say what a node belongs to beside the tree: a room's air systems, a storey's group.
const QStringList& MembershipColumns(int type)
{
    // The lists are static because the function hands out a reference; for a type other than room
    // or storey it refers to the empty list, and loops over the columns do nothing.
    static const QStringList none;
    static const QStringList storey{QStringLiteral("StoreyGroupName")};
    return type == CRoom::TypeCode ? CRoomSystems::Columns() : type == CStorey::TypeCode ? storey : none;
}

SReleaseObservers& ReleaseObservers()
{
    // Never destroyed: a tree held by a static object is destroyed at exit after any local static.
    static auto* observers = new SReleaseObservers;
    return *observers;
}
} // namespace

CNodeData::CNodeData() = default;

CNodeData::~CNodeData()
{
    // The item is told only while it still points here: it may have been given to another node
    // since, whose link must stay.
    if (m_treeItem && m_treeItem->m_node == this)
        m_treeItem->m_node = nullptr;
    DropElement();
}

int CNodeData::AddReleaseObserver(ReleaseObserver observer)
{
    SReleaseObservers& observers = ReleaseObservers();
    // The key is raised before use, so the first observer gets 1 and 0 is never a valid key.
    observers.list.emplace_back(++observers.lastKey, std::move(observer));
    return observers.lastKey;
}

void CNodeData::RemoveReleaseObserver(int key)
{
    auto& list = ReleaseObservers().list;
    std::erase_if(list, [key](const auto& entry) { return entry.first == key; });
}

void CNodeData::DropElement()
{
    if (!m_element)
        return;
    // A copy: an observer may register or unregister another while it is told.
    const auto observers = ReleaseObservers().list;
    // The observers run before the reset, so the pointer they are given still refers to a living
    // object that they can compare or read.
    for (const auto& [key, observer] : observers)
        observer(m_element.get());
    m_element.reset();
}

int CNodeData::ParentElementId() const
{
    // Folders between the node and its parent element are skipped: a room in a folder of the
    // storey with element id 7 answers 7. Directly below the project the answer is -1.
    const CNodeData* parent = GetNonFolderParent();
    return parent ? parent->m_elementId : -1;
}

QString CNodeData::NodePath() const
{
    return GetFullPath(QStringLiteral("~"));
}

CElementBase* CNodeData::AncestorElement(int type) const
{
    // Walks the raw parent chain, so unlike GetAncestorOfType it can also find the project. The
    // nearest node of the type decides: if its element cannot be loaded the answer is null, and no
    // higher node is tried.
    for (CNodeData* node = m_parent; node; node = node->m_parent)
        if (node->m_type == type)
            return node->LoadElement();
    return nullptr;
}

QList<CElementBase*> CNodeData::DescendantElements() const
{
    QList<CNodeData*> nodes;
    CollectDescendants(nodes);
    QList<CElementBase*> elements;
    // Each node is loaded on the way, which may read the database or even write a lost row again.
    // Nodes whose element cannot be had are left out, so the list can be shorter than the list of
    // nodes.
    for (CNodeData* node : nodes)
        if (CElementBase* element = node->LoadElement())
            elements << element;
    return elements;
}

QList<CElementBase*> CNodeData::DescendantElementsOf(std::initializer_list<int> types) const
{
    QList<CNodeData*> nodes;
    CollectDescendants(nodes);
    QList<CElementBase*> elements;
    for (CNodeData* node : nodes)
        if (std::find(types.begin(), types.end(), node->Type()) != types.end())
            if (CElementBase* element = node->LoadElement())
                elements << element;
    return elements;
}

CNodeData* CNodeData::Child(int index) const
{
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

void CNodeData::SetRow(int nodeId, int elementId, int imageIndex, const QString& caption)
{
    m_nodeId = nodeId;
    m_elementId = elementId;
    m_imageIndex = imageIndex;
    m_type = CElementManage::ImageIndexToType(imageIndex);
    m_caption = caption;
}

void CNodeData::ClearChildren()
{
    m_children.clear();
}

CNodeData* CNodeData::AddChild(std::unique_ptr<CNodeData> child)
{
    CNodeData* raw = child.get();
    // The count is read before the push, so it equals the place the child is about to take. Only
    // the child's own level is set; nodes already below it would keep theirs.
    raw->m_index = ChildCount();
    raw->m_parent = this;
    raw->m_level = m_level + 1;
    m_children.push_back(std::move(child));
    return raw;
}

int CNodeData::IndexInParent() const
{
    if (!m_parent)
        return -1;
    const auto& siblings = m_parent->m_children;
    // Searches by address rather than trusting m_index, which lags behind the real place between a
    // move and the renumbering. A node taken out keeps its m_parent, so -1 is also how callers
    // recognise that it is no longer among the children.
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

std::unique_ptr<CNodeData> CNodeData::TakeChild(int position)
{
    // The position must be valid; callers get it from IndexInParent. The child's parent pointer,
    // index and level stay as they were, and the remaining siblings keep their old indexes until
    // RenumberChildren runs.
    std::unique_ptr<CNodeData> child = std::move(m_children[static_cast<size_t>(position)]);
    m_children.erase(m_children.begin() + position);
    return child;
}

void CNodeData::InsertChild(int position, std::unique_ptr<CNodeData> child)
{
    if (!child)
        return;
    // Sets parent and level but neither the child's index nor the levels further down; the caller
    // follows with RenumberChildren or Relevel, or puts the old index back itself.
    child->m_parent = this;
    child->m_level = m_level + 1;
    position = std::clamp(position, 0, ChildCount());
    m_children.insert(m_children.begin() + position, std::move(child));
}

bool CNodeData::Unlink(bool renumber)
{
    const int position = IndexInParent();
    if (position < 0)
        return true;
    CTreeEdit edit;
    CNodeData* parent = m_parent;
    const int oldIndex = m_index;
    // Ownership passes to the edit instead of ending here, so the raw pointers captured by undo
    // and commit steps stay valid until the edit is over. On undo, Exhume hands the same object
    // back and it returns to its old position.
    CTreeEdit::Bury(parent->TakeChild(position));
    CTreeEdit::OnUndo([this, parent, position, oldIndex] {
        parent->InsertChild(position, CTreeEdit::Exhume(this));
        m_index = oldIndex;
    });
    if (renumber && !parent->RenumberChildren())
        return false;
    edit.Commit(); // outside an enclosing edit this destroys the node
    return true;
}

bool CNodeData::RenumberChildren()
{
    CTreeEdit edit;
    for (int i = 0; i < ChildCount(); ++i) {
        CNodeData* child = Child(i);
        // Skipping children already in place saves statements: when the second of four children is
        // gone, the indexes 0, 2, 3 become 0, 1, 2 and just two rows are written.
        if (child->m_index == i)
            continue;
        const int oldIndex = child->m_index;
        child->m_index = i;
        // The old index is registered before the row is written, so a failed write also leads to
        // the index being put back.
        CTreeEdit::OnUndo([child, oldIndex] { child->m_index = oldIndex; });
        if (!child->UpdateNodeRow())
            return false;
    }
    edit.Commit();
    return true;
}

bool CNodeData::MoveBy(int offset)
{
    const int position = IndexInParent();
    if (position < 0)
        return false;
    CNodeData* parent = m_parent;
    // Added in 64 bits, so a huge offset meaning "to the end" cannot overflow. At position 2 of 5,
    // an offset of 10 gives 12, clamped to 4; an offset of -10 gives -8, clamped to 0.
    const long long wanted = static_cast<long long>(position) + offset;
    const int target = static_cast<int>(std::clamp<long long>(wanted, 0, parent->ChildCount() - 1));
    CTreeEdit edit;
    // The target was worked out with the node still counted. Once it is taken out, four siblings
    // remain in that example, and inserting at 4 puts it last.
    parent->InsertChild(target, parent->TakeChild(position));
    // Looks up the position afresh, since later steps may have shifted the node. Only the order is
    // put back here; the indexes are restored by the undo steps of RenumberChildren.
    CTreeEdit::OnUndo([this, parent, position] {
        if (const int current = IndexInParent(); current >= 0)
            parent->InsertChild(position, parent->TakeChild(current));
    });
    if (!parent->RenumberChildren())
        return false;
    edit.Commit();
    return true;
}

bool CNodeData::MoveUnder(CNodeData& parent)
{
    const int position = IndexInParent();
    // Contains guards against moving a node below one of its own descendants, which would cut a
    // ring of nodes loose from the tree.
    if (position < 0 || m_type == CSubTree::TypeCode || &parent == this || Contains(&parent))
        return false;
    CTreeEdit edit;
    CNodeData* old = m_parent;
    const int oldIndex = m_index;
    // The two arguments may be evaluated in either order. When the node already belongs to this
    // parent, the count may therefore still include it and be one too high; the clamp in
    // InsertChild brings it back to the end.
    parent.InsertChild(parent.ChildCount(), old->TakeChild(position));
    m_index = parent.ChildCount() - 1;
    // The levels below are put back in memory only (false), because the rows return to their old
    // state with the rollback of the edit.
    CTreeEdit::OnUndo([this, old, position, oldIndex] {
        if (const int current = IndexInParent(); current >= 0)
            old->InsertChild(position, m_parent->TakeChild(current));
        m_index = oldIndex;
        Relevel(false);
    });
    // Relevel writes the nodes below, UpdateNodeRow this node's own level, index and parent, and
    // the renumbering closes the gap among the former siblings.
    if (!Relevel(true) || !UpdateNodeRow() || !old->RenumberChildren())
        return false;
    if (HasTable(m_type)) {
        // With no element above, ParentElementId gives -1, which is stored as NULL rather than as
        // an id that no row has.
        const int parentId = ParentElementId();
        if (ExecSQL({QStringLiteral("update %1 set parent_id=? where ID=?").arg(GetElementTableName(m_type)),
                     {parentId > 0 ? QVariant(parentId) : QVariant(), m_elementId}}) != 1)
            return false;
    }
    edit.Commit();
    return true;
}

bool CNodeData::Relevel(bool write)
{
    for (const auto& child : m_children) {
        // A row is written only where the level changes: when a node moves from level 2 to 3, its
        // children go from 3 to 4. The walk goes on below a child that already fits, since nodes
        // further down may still be off.
        if (child->m_level != m_level + 1) {
            child->m_level = m_level + 1;
            if (write && !child->UpdateNodeRow())
                return false;
        }
        if (!child->Relevel(write))
            return false;
    }
    return true;
}

CNodeData* CNodeData::GetNonFolderParent() const
{
    CNodeData* node = m_parent;
    // The project is passed over like a folder, so for a node placed directly below it the walk
    // runs off the root and gives null.
    while (node && (node->m_type == CSubTree::TypeCode || node->m_type == CProject::TypeCode))
        node = node->m_parent;
    return node;
}

CNodeData* CNodeData::GetAncestorOfType(int type) const
{
    // Steps from one non-folder ancestor to the next, so asking for the folder or project type
    // gives null.
    for (CNodeData* node = GetNonFolderParent(); node; node = node->GetNonFolderParent())
        if (node->m_type == type)
            return node;
    return nullptr;
}

bool CNodeData::CanBeChildOf(int type, const CNodeData* parent)
{
    if (type == CSubTree::TypeCode)
        return true;
    if (type < 0 || type >= CElementManage::TypeCount)
        return false;
    const CNodeData* node = parent;
    // Folders are transparent: a node put into a folder of a storey is judged as if put into the
    // storey itself.
    while (node && node->m_type == CSubTree::TypeCode)
        node = node->m_parent;
    // Refuses a missing parent, a chain of folders that ends without a real node, and a node whose
    // type has not been set.
    if (!node || node->m_type < 0)
        return false;
    return CElementManage::Current().GetParentType(type) == node->m_type;
}

CNodeData* CNodeData::FindNode(int type, int elementId)
{
    CNodeData* found = nullptr;
    Traverse([&](CNodeData* node) {
        // Returning true ends the walk, so the first match in pre-order wins and later nodes with
        // the same values are not looked at.
        if (node->m_type == type && node->m_elementId == elementId)
            found = node;
        return found != nullptr;
    });
    return found;
}

CNodeData* CNodeData::FindNodeById(int nodeId)
{
    CNodeData* found = nullptr;
    Traverse([&](CNodeData* node) {
        if (node->m_nodeId == nodeId)
            found = node;
        return found != nullptr;
    });
    return found;
}

CNodeData* CNodeData::FindNodeByCaption(int type, const QString& caption)
{
    CNodeData* found = nullptr;
    Traverse([&](CNodeData* node) {
        // The walk starts at the node the search is called on, so that node can be the match
        // itself.
        if (node->m_type == type && (caption.isEmpty() || node->m_caption == caption))
            found = node;
        return found != nullptr;
    });
    return found;
}

bool CNodeData::Traverse(const Visitor& visitor)
{
    if (visitor(this))
        return true;
    // Iterates the live vector, so a visitor must not add or remove children of a node the walk is
    // still inside.
    for (const auto& child : m_children)
        if (child->Traverse(visitor))
            return true;
    return false;
}

void CNodeData::CollectDescendants(QList<CNodeData*>& list) const
{
    for (const auto& child : m_children) {
        list << child.get();
        child->CollectDescendants(list);
    }
}

QString CNodeData::GetFullPath(const QString& separator) const
{
    QStringList captions;
    for (const CNodeData* node = this; node; node = node->m_parent)
        captions.prepend(node->m_caption);
    return captions.join(separator);
}

bool CNodeData::IsActive() const
{
    // The image carries the state: active nodes show their type (at most 30) and inactive ones
    // their type plus 30, so a room is 3 or 33. The project has no inactive state and is tested by
    // type.
    return m_type == CProject::TypeCode || m_imageIndex < 31;
}

bool CNodeData::InsertNodeRow()
{
    // Reads parent, index and level from memory, so the node must already hang in its place. The
    // root stores -1 as its parent id.
    return ExecSQL({QStringLiteral("insert into tbl_tree "
                                   "(f_level,f_index,f_nodeid,f_parentid,f_caption,f_imageindex,f_elementid) "
                                   "values(?,?,?,?,?,?,?)"),
                    {m_level, m_index, m_nodeId, m_parent ? m_parent->m_nodeId : -1, m_caption, m_imageIndex,
                     m_elementId}}) == 1;
}

bool CNodeData::UpdateNodeRow()
{
    // The element id is not among the columns written, so a value set with SetElementId does not
    // reach the row this way.
    return ExecSQL({QStringLiteral(
                        "update tbl_tree set f_level=?,f_index=?,f_parentid=?,f_caption=?,f_imageindex=? "
                        "where f_nodeid=?"),
                    {m_level, m_index, m_parent ? m_parent->m_nodeId : -1, m_caption, m_imageIndex,
                     m_nodeId}}) == 1;
}

CElementBase* CNodeData::LoadElement()
{
    if (m_element)
        return m_element.get();
    std::unique_ptr<CElementBase> element = CElementManage::CreateElement(m_type);
    if (!element)
        return nullptr;
    // ID and Node are set before any values are loaded, so the element knows its place in the tree
    // from the start.
    element->ID = m_elementId;
    element->Node = this;
    // The project has no row in an element table; its object is handed out without any values
    // being read.
    if (m_type == CProject::TypeCode) {
        m_element = std::move(element);
        return m_element.get();
    }
    CDbQuery& query = TDM_Project::Current().qryTemp;
    element->m_Query = &query;
    // During a calculation the rows come from the run's cache: one statement per table, not per
    // element. A row the cache does not hold (written after it read its table) is read below.
    if (CElementRowCacheBase* cache = CElementRowCacheBase::GetCurrent())
        if (CDbQuery* row = cache->LocateRecord(m_type, m_elementId)) {
            element->LoadFromDataSet(*row);
            m_element = std::move(element);
            return m_element.get();
        }
    OpenQueryGuarded(query, {QStringLiteral("select * from %1 where id=?").arg(GetElementTableName(m_type)),
                             {m_elementId}});
    if (query.RecordCount() > 0) {
        query.First();
        element->LoadFromDataSet(query);
        m_element = std::move(element);
        return m_element.get();
    }

    // A node another program (another running copy of the program) deleted is not brought back.
    if (CTreeWrittenElsewhere::Gone(*this)) {
        // Once an edit: a storey copied whole would otherwise tell it for each of its elements.
        static bool told = false;
        if (!told) {
            told = true;
            const auto again = [] { told = false; };
            CTreeEdit::OnUndo(again);
            CTreeEdit::OnCommit(again);
            CTool::Current().ShowMessageBox(
                QStringLiteral("警告"),
                QStringLiteral("节点(%1)已被其它程序（如另一个运行中的本程序）从工程中删除，这里的工程树已过时；"
                               "请重新打开工程。").arg(NodePath()),
                6, 1);
        }
        return nullptr;
    }
    // The row was lost outside the program: write it again from the defaults.
    CTreeEdit edit;
    bool written = false;
    // The caption and id kept in the tree are all that is left of the lost element. They are
    // assigned after SetDefaults so that the defaults cannot replace them.
    if (element->SetDefaults()) {
        element->Name = m_caption;
        element->ID = m_elementId;
        CRoomLineage::Begin(*element);
        written = element->InsertRecord() == 1;
    }
    m_element = std::move(element);
    if (!written) {
        CTool::Current().ShowMessageBox(
            QStringLiteral("警告"),
            QStringLiteral("很抱歉，无法恢复数据(%1)，请联系软件供应商").arg(NodePath()), 6, 1);
        return nullptr;
    }
    // Should an enclosing edit fail, the row is gone again; the next load must write it anew.
    CTreeEdit::OnUndo([this] { DropElement(); });
    edit.Commit();
    CTool::Current().ShowMessageBox(
        QStringLiteral("警告"),
        QStringLiteral("当前节点(%1)数据丢失，软件已经自动重新创建，请认真校对一下数据").arg(NodePath()), 6,
        0);
    return m_element.get();
}

void CNodeData::ReleaseElements(bool recursive, bool self)
{
    // With self false and recursive true, only the objects below are dropped, and pointers to this
    // node's own element stay valid.
    if (self)
        DropElement();
    if (recursive)
        for (const auto& child : m_children)
            child->ReleaseElements(true, true);
}

void CNodeData::KeepElementsForUndo(bool recursive)
{
    if (!CTreeEdit::Active())
        return;
    if (const CElementBase* element = LoadElement()) {
        // The snapshot is a separate object, independent of what the edit does to the loaded one.
        // Shared ownership keeps the undo lambda copyable and the snapshot alive for as long as
        // the lambda is.
        std::shared_ptr<CElementBase> before(CElementManage::CreateElement(m_type));
        before->CopyFrom(*element);
        CRowWrittenElsewhere::CopyFiled(*element, *before);
        CTreeEdit::OnUndo([this, before] {
            // If the object was released in the meantime there is nothing to correct: the next
            // load reads the row. Otherwise the values are copied into the existing object, so
            // pointers held to it remain good.
            if (m_element) {
                m_element->CopyFrom(*before);
                CRowWrittenElsewhere::CopyFiled(*before, *m_element);
            }
        });
    }
    if (recursive)
        for (const auto& child : m_children)
            child->KeepElementsForUndo(true);
}

CNodeData* CNodeData::CaptionScope()
{
    // A folder does not open a scope of its own: nodes in two folders of one storey share the
    // storey's captions. A folder with only folders and the project above it uses the whole tree.
    if (m_type != CSubTree::TypeCode)
        return this;
    if (CNodeData* parent = GetNonFolderParent())
        return parent;
    CNodeData* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root;
}

bool CNodeData::Contains(const CNodeData* node) const
{
    for (; node; node = node->m_parent)
        if (node == this)
            return true;
    return false;
}

CNodeData* CNodeData::AddNewChildRow(int type, int imageIndex, const QString& caption,
                                     const CNodeData* reportedNode)
{
    auto owned = std::make_unique<CNodeData>();
    owned->m_nodeId = CTreeView2DB::Current().GetNextNodeId();
    owned->m_elementId = CElementManage::Current().Info(type).NewElementId();
    owned->m_type = type;
    owned->m_imageIndex = imageIndex;
    owned->m_caption = caption;
    // The node joins the tree before its row is written, because the row needs the index, level
    // and parent id that AddChild sets.
    CNodeData* node = AddChild(std::move(owned));
    // The result of TakeChild is dropped, which destroys the node. This relies on the caller
    // having an edit open, as CreateChild and CopyUnder do; when null is returned, their rollback
    // removes the node.
    CTreeEdit::OnUndo([node] {
        if (const int position = node->IndexInParent(); position >= 0)
            node->m_parent->TakeChild(position);
    });
    if (node->InsertNodeRow())
        return node;
    CTool::Current().ShowMessage(QStringLiteral("创建目录记录%1失败").arg(reportedNode->NodePath()));
    return nullptr;
}

QString CNodeData::NumberedCaption(int type, const QString& name, int number, int width)
{
    // The width is a minimum: name "A" with number 7 and width 3 gives "A007", while number 1234
    // gives "A1234" and is not cut.
    return (name.isEmpty() ? ElementTypeName(type) : name) + QString::number(number).rightJustified(width, QLatin1Char('0'));
}

CNodeData* CNodeData::CreateChild(int type, const QString& name, const CElementBase* templateElement,
                                  int width)
{
    if (!CanBeChildOf(type, this))
        return nullptr;
    // A template of another type would write its own table under this node's row.
    if (templateElement && templateElement->Type() != type)
        return nullptr;
    CNodeData* scope = CaptionScope();
    QString caption;
    // Takes the lowest free number, so gaps are filled: with 01 and 03 present, the new child
    // becomes 02. The search covers everything below the scope, not just direct children.
    for (int n = 1;; ++n) {
        caption = NumberedCaption(type, name, n, width);
        if (!scope->FindNodeByCaption(type, caption))
            break;
    }

    CTreeEdit edit;
    // The type doubles as the image index, so a new node starts out as active.
    CNodeData* node = AddNewChildRow(type, type, caption, this);
    if (!node)
        return nullptr;
    std::unique_ptr<CElementBase> element = CElementManage::CreateElement(type);
    element->Node = node;
    CElementBase* raw = element.get();
    // The node owns the element before the insert is tried. If a step fails, the element goes with
    // the node, and release observers are told in the usual way.
    node->m_element = std::move(element);
    if (templateElement) {
        raw->CopyFrom(*templateElement);
    } else if (!raw->SetDefaults()) {
        CTool::Current().ShowMessage(QStringLiteral("创建实体记录%1失败").arg(node->NodePath()));
        return nullptr;
    }
    // Assigned after the copy or the defaults, since a template brings its own ID and Name; the
    // row must carry the id that tbl_tree already refers to.
    raw->ID = node->m_elementId;
    raw->Name = caption;
    // A room made from a template is no copy of a room.
    CRoomLineage::Begin(*raw);
    if (raw->InsertRecord() != 1)
        return nullptr;
    edit.Commit();
    return node;
}

CNodeData* CNodeData::CopyUnder(CNodeData* target, bool recursive)
{
    // Contains also covers the node itself as target. Copying into the own subtree would keep
    // adding children to the very branch being copied.
    if (!target || !CanBeChildOf(m_type, target) || Contains(target))
        return nullptr;
    CNodeData* scope = target->CaptionScope();
    QString caption = m_caption;
    // The suffix is always built on the source's caption: copies of "A" become "A[副本1]" and
    // "A[副本2]", and a copy of "A[副本1]" becomes "A[副本1][副本1]". Where the caption is free in the
    // scope, it is kept unchanged.
    for (int n = 1; scope->FindNodeByCaption(m_type, caption); ++n)
        caption = QStringLiteral("%1[副本%2]").arg(m_caption).arg(n);

    CTreeEdit edit;
    CElementBase* source = LoadElement();
    if (!source)
        return nullptr;
    CNodeData* node = target->AddNewChildRow(m_type, m_imageIndex, caption, this);
    if (!node)
        return nullptr;
    std::unique_ptr<CElementBase> element = CElementManage::CreateElement(m_type);
    element->Node = node;
    element->CopyFrom(*source);
    element->Name = caption;
    element->ID = node->m_elementId;
    // Passes the source's key along, unlike CreateChild, so that a copied room remains traceable
    // to the room it was made from.
    CRoomLineage::Begin(*element, CRoomLineage::Of(*this).Key);
    CElementBase* raw = element.get();
    node->m_element = std::move(element);
    if (raw->InsertRecord() != 1)
        return nullptr;
    // A copy belongs where its source does: in the source's operating schemes, and with the values
    // copied in its air systems.
    if (m_type == CRoom::TypeCode)
        CRoomSchemesBase::Join(m_nodeId, node->m_nodeId);
    if (recursive) {
        // The copy lies outside this subtree, as checked at the start, so the vector walked here
        // does not grow while the children are copied.
        for (const auto& child : m_children) {
            // A child the copy cannot hold is left out; a child that fails fails the copy.
            if (!CanBeChildOf(child->m_type, node))
                continue;
            if (!child->CopyUnder(node, true))
                return nullptr;
        }
    }
    edit.Commit();
    return node;
}

bool CNodeData::CopyContentFrom(CNodeData* source, bool recursive)
{
    // Contains holds for the node itself too, so copying a node onto itself is refused along with
    // copying between ancestor and descendant.
    if (!source || source->m_type != m_type || Contains(source) || source->Contains(this))
        return false;
    CTreeEdit edit;
    CElementBase* element = LoadElement();
    const CElementBase* from = source->LoadElement();
    if (!element || !from)
        return false;
    // Must come before the first change to the element: it records the values that a rollback puts
    // back.
    KeepElementsForUndo(false);
    // What the node belongs to stays with its place, as its caption does.
    const QStringList& columns = MembershipColumns(m_type);
    QStringList kept;
    // Read before CopyFrom overwrites them, and written back by the same position in the column
    // list.
    for (const QString& column : columns)
        kept << element->GetAttribute(column);
    // Taken while the element still holds its own values; after CopyFrom the room's key could be
    // that of the source.
    const CRoomLineage lineage = CRoomLineage::Of(*this);
    element->CopyFrom(*from);
    for (qsizetype i = 0; i < columns.size(); ++i)
        element->SetAttribute(columns[i], kept[i]);
    // A room written over in place is a copy of the source now, and still the room it was.
    if (auto* room = dynamic_cast<CRoom*>(element)) {
        room->RoomKey = lineage.Key;
        room->MadeFromKey = CRoomLineage::Of(*source).Key;
    }
    element->Name = m_caption;
    element->ID = m_elementId;
    if (element->UpdateRecord() != 1)
        return false;
    // The node takes the source's state too, so that its image and its element's Status agree.
    if (m_imageIndex != source->m_imageIndex) {
        const int oldImage = m_imageIndex;
        m_imageIndex = source->m_imageIndex;
        CTreeEdit::OnUndo([this, oldImage] { m_imageIndex = oldImage; });
        if (!UpdateNodeRow())
            return false;
        // The view is touched only once the edit holds, so a rollback has no picture to correct.
        CTreeEdit::OnCommit([this] {
            if (m_treeItem)
                m_treeItem->View()->SetImageIndex(m_treeItem, m_imageIndex);
        });
    }
    if (recursive) {
        // The old children go first, which also frees their captions: a copied child "A" stays "A"
        // instead of becoming "A[副本1]" beside the one it replaces.
        if (!DeleteChildren())
            return false;
        std::vector<CNodeData*> children;
        for (const auto& child : source->m_children)
            children.push_back(child.get());
        for (CNodeData* child : children)
            if (!child->CopyUnder(this, true))
                return false;
    }
    edit.Commit();
    return true;
}

bool CNodeData::DeleteNodeRows(bool renumber)
{
    CTreeEdit edit;
    // Renumbering siblings that are deleted next would only write rows that go.
    while (!m_children.empty())
        if (!m_children.front()->DeleteNodeRows(false))
            return false;
    // A row already missing (lost outside the program) is no reason to keep the node; only more
    // than one row would be.
    if (ExecSQL({QStringLiteral("delete from tbl_tree where f_nodeid=?"), {m_nodeId}}) > 1)
        return false;
    if (HasTable(m_type) &&
        ExecSQL({QStringLiteral("delete from %1 where id=?").arg(GetElementTableName(m_type)),
                 {m_elementId}}) > 1)
        return false;
    // Reads the node when it runs, so it depends on the edit still holding the unlinked node at
    // that point. The open page is hidden before the item of the selected node disappears.
    CTreeEdit::OnCommit([this] {
        if (!m_treeItem)
            return;
        CNodeTreeView* view = m_treeItem->View();
        if (view->Selected() == m_treeItem && CTreeView2DB::Exists())
            if (CProjectTreeHostBase* host = CTreeView2DB::Current().Host())
                host->HideOpenPage();
        view->DeleteItem(m_treeItem);
    });
    if (!Unlink(renumber))
        return false;
    edit.Commit(); // destroys this node when no edit encloses this one
    return true;
}

// One edit around the loop makes it all or nothing: if the third child fails, the first two come
// back. No renumbering is needed as no sibling remains.
bool CNodeData::DeleteChildren()
{
    CTreeEdit edit;
    while (!m_children.empty())
        if (!m_children.front()->DeleteNodeRows(false))
            return false;
    edit.Commit();
    return true;
}

bool CNodeData::RenameNode(const QString& name)
{
    // "~" is the separator NodePath puts between captions. The length counts GBK bytes, two for a
    // Chinese character: 12 of them take 24 bytes and fit, 13 take 26 and are refused.
    if (name.contains(QLatin1Char('~')) || name.contains(QLatin1Char('@')) ||
        CGbkCodec::ToGbk(name).size() > MaxCaptionBytes || name.trimmed().isEmpty())
        return false;
    // For a node with only folders or the project above it, the direct parent serves as scope; the
    // root has neither, and that is why it is refused.
    CNodeData* scope = GetNonFolderParent();
    if (!scope)
        scope = m_parent;
    if (!scope)
        return false;
    const CNodeData* other = scope->FindNodeByCaption(m_type, name);
    // Finding the node itself is no clash, so renaming it to its present caption goes through.
    if (other && other != this)
        return false;

    CTreeEdit edit;
    // The walls, slabs and floors that find the room find it under the new name, and those that
    // name a room gone under that name find this one.
    CNodeData* root = this;
    while (root->m_parent)
        root = root->m_parent;
    const bool holdsRooms = m_type == CStorey::TypeCode || m_type == CRoom::TypeCode;
    // Has to be gathered while the rows still carry the old name, because that name is how the
    // neighbours find the room; CarryNames below writes the new one once the rows are renamed.
    const CNeighbourLinks links = holdsRooms ? CNeighbourLinks::Finding(*root, {this}) : CNeighbourLinks();
    if (ExecSQL({QStringLiteral("update tbl_tree set f_caption = ? where f_nodeid = ?"), {name, m_nodeId}}) !=
        1)
        return false;
    if (m_type != CSubTree::TypeCode && m_type != CProject::TypeCode &&
        ExecSQL({QStringLiteral("update %1 set Name = ? where ID=? ").arg(GetElementTableName(m_type)),
                 {name, m_elementId}}) != 1)
        return false;
    if (!links.CarryNames(*root) || (holdsRooms && !CNeighbourLinks::FindPlaced(*root, *this)))
        return false;
    // Memory changes only after the statements have succeeded, so the refusals above leave caption
    // and element untouched.
    const QString oldCaption = m_caption;
    m_caption = name;
    // An element that is not loaded is not loaded for this; its next load reads the new name from
    // the row.
    if (m_element && m_type != CSubTree::TypeCode)
        m_element->Name = name;
    CTreeEdit::OnUndo([this, oldCaption] {
        m_caption = oldCaption;
        if (m_element && m_type != CSubTree::TypeCode)
            m_element->Name = oldCaption;
    });
    CTreeEdit::OnCommit([this] {
        if (m_treeItem)
            m_treeItem->View()->SetText(m_treeItem, m_caption);
    });
    edit.Commit();
    return true;
}

void CNodeData::SetNodeStatus(bool active)
{
    if (m_type == CProject::TypeCode)
        return;
    CTreeEdit edit;
    CElementBase* element = LoadElement();
    const int oldStatus = element ? element->Status : 0;
    const int oldImage = m_imageIndex;
    if (element)
        element->Status = active ? 1 : 0;
    // Example: a storey (type 2) shows image 2 when active and 32 when not. IsActive relies on
    // this offset, and CopyContentFrom copies the image to carry the state over.
    m_imageIndex = active ? m_type : m_type + 30;
    CTreeEdit::OnUndo([this, oldStatus, oldImage] {
        if (m_element)
            m_element->Status = oldStatus;
        m_imageIndex = oldImage;
    });
    if (HasTable(m_type))
        ExecSQL({QStringLiteral("update %1 set Status = ? where ID= ?").arg(GetElementTableName(m_type)),
                 {active ? 1 : 0, m_elementId}});
    ExecSQL(
        {QStringLiteral("update tbl_tree set f_imageindex = ? where f_nodeid= ?"), {m_imageIndex, m_nodeId}});
    CTreeEdit::OnCommit([this] {
        if (m_treeItem)
            m_treeItem->View()->SetImageIndex(m_treeItem, m_imageIndex);
    });
    edit.Commit();
}

void CNodeData::BuildTreeItems(CTreeItem* item, const CNodeFilter* filter, bool bind)
{
    if (!item)
        return;
    CNodeTreeView* view = item->View();
    // Without a CTreeView2DB there is no design type to ask, so every type counts as used and the
    // filter alone decides.
    const bool used = CTreeView2DB::Exists() ? CTreeView2DB::Current().IsElementTypeUsed(m_type) : true;
    const bool shown = used && (!filter || filter->Accepts(*this));
    CTreeItem* under = item;
    if (shown) {
        view->SetItem(item, m_caption, m_imageIndex, this);
        if (bind)
            m_treeItem = item;
        // Items left from an earlier build are removed first, so building into the same item again
        // does not show the children twice.
        view->DeleteChildren(item);
    } else {
        // The parent must be read before the item is deleted; it is where the children of a hidden
        // folder are shown instead.
        under = item->Parent();
        view->DeleteItem(item);
        // Clears the whole subtree, because the items of the nodes below vanish with this one and
        // must not be remembered.
        if (bind)
            ClearTreeItems(true);
        // A hidden element hides what lies below it; a hidden folder passes its children up.
        if (m_type != CSubTree::TypeCode)
            return;
    }
    // Each child gets a fresh item and decides for itself: it fills the item when shown and
    // deletes it when hidden.
    for (const auto& child : m_children)
        child->BuildTreeItems(view->AddItem(under), filter, bind);
    // Comes last, when the items below exist and there is something to open.
    if (shown && bind && m_rowOpen)
        view->Expand(item);
}

void CNodeData::ClearTreeItems(bool recursive)
{
    // Only the node's memory of its item is cleared; the item itself stays in the view until the
    // caller deletes it.
    m_treeItem = nullptr;
    if (recursive)
        for (const auto& child : m_children)
            child->ClearTreeItems(true);
}
