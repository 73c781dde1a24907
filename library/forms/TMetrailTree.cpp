/*
 * Shows library records of several databases in one tree and keeps the tree, the connections and
 * the actions in step. LoadTree makes the first two roots, the system library at index 0 and the
 * open project at 1, and Action_NewConExecute appends a root for a further file. A root's position
 * in the tree is also its index in m_connections and m_versions, so roots must not be reordered or
 * removed singly. LoadRoot and AddRecordItems turn table rows into items that carry their kind and
 * ID. A change of selection runs through TreeView1Change to OnSelect and then UpdateActions, which
 * permits changes in root 1 alone.
 */
#include "library/forms/TMetrailTree.h"

#include "library/CLibraryTable.h"
#include "library/LibraryCaptionOrder.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "widgets/CWholeNames.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QSet>
#include <QUuid>

namespace {
// Records sort by their captions (numbered ones by number); other items keep their order.
class CMetrailItem : public QTreeWidgetItem
{
public:
    bool operator<(const QTreeWidgetItem& other) const override
    {
        if (TMetrailTree::ImageOf(this) != TMetrailTree::ImageRecord ||
            TMetrailTree::ImageOf(&other) != TMetrailTree::ImageRecord)
            return false;
        return LibraryCaptionLess(text(0), other.text(0));
    }
};
} // namespace

// Null gives -1, which matches no kind of item, so callers can pass the current item without
// checking it first.
int TMetrailTree::ImageOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, ImageRole).toInt() : -1;
}

TMetrailTree::TMetrailTree(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MetrailTree"));
    resize(355, 264);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setOrientation(Qt::Vertical);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedWidth(25);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setIndentation(19);
    // With this policy the tree leaves the context menu event to its parent, which is how
    // contextMenuEvent of this widget receives right clicks made on the tree.
    TreeView1->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(ToolBar1);
    layout->addWidget(TreeView1);
    // As wide as the record names up to a bound as the editor opens; longer ones, and those added
    // or renamed while it is open, scroll instead of ending in "…" or widening the editor under
    // the mouse, and show whole under it.
    CWholeNames::Attach(TreeView1, 360, CWholeNames::EWiden::UntilShown);

    auto* style = QApplication::style();
    auto makeAction = [this](const QString& name, const QString& caption, const QIcon& icon, const QKeySequence& key,
                             void (TMetrailTree::*handler)()) {
        auto* action = new QAction(icon, caption, this);
        action->setObjectName(name);
        action->setToolTip(caption);
        action->setShortcut(key);
        // The keys work while the focus is in this widget or a child of it. That depends on
        // addAction below, which ties the action to the widget itself and not just to the tool
        // bar. It keeps Ctrl+C or Delete in another part of the window from acting on the tree.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
        return action;
    };
    Action_Copy = makeAction("Action_Copy", QStringLiteral("拷贝"), style->standardIcon(QStyle::SP_FileLinkIcon),
                             QKeySequence(Qt::CTRL | Qt::Key_C), &TMetrailTree::Action_CopyExecute);
    Action_Past = makeAction("Action_Past", QStringLiteral("粘贴"), style->standardIcon(QStyle::SP_ArrowDown),
                             QKeySequence(Qt::CTRL | Qt::Key_V), &TMetrailTree::Action_PastExecute);
    Action_ReName = makeAction("Action_ReName", QStringLiteral("更名"), style->standardIcon(QStyle::SP_FileDialogDetailedView),
                               QKeySequence(Qt::CTRL | Qt::Key_R), &TMetrailTree::Action_ReNameExecute);
    Action_clone = makeAction("Action_clone", QStringLiteral("创建副本"), style->standardIcon(QStyle::SP_FileDialogNewFolder), QKeySequence(),
                              &TMetrailTree::Action_cloneExecute);
    Action_Del = makeAction("Action_Del", QStringLiteral("删除"), style->standardIcon(QStyle::SP_TrashIcon),
                            QKeySequence(Qt::Key_Delete), &TMetrailTree::Action_DelExecute);
    Action_NewCon = makeAction("Action_NewCon", QStringLiteral("打开新链接"),
                               style->standardIcon(QStyle::SP_DialogOpenButton), QKeySequence(Qt::CTRL | Qt::Key_N),
                               &TMetrailTree::Action_NewConExecute);
    ToolBar1->addActions({Action_Copy, Action_Past, Action_ReName, Action_clone, Action_Del});
    ToolBar1->addSeparator();
    ToolBar1->addAction(Action_NewCon);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({Action_Copy, Action_Past});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Action_Del, Action_ReName});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Action_clone);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Action_NewCon);

    // Nothing is selected yet, so the update that follows leaves just Action_NewCon enabled.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TMetrailTree::TreeView1Change);
    UpdateActions(true);
}

TMetrailTree::~TMetrailTree() = default;

CLibraryTable TMetrailTree::Table() const
{
    return CLibraryTable(m_kindWord, FlatLibrary);
}

// The image doubles as the item's kind and as the index into pixmaps, so it must be one of the
// three Image constants and the array must keep their order. The item has to be a CMetrailItem, as
// a plain tree item would sort by bare text. The parent item, or the tree for a root, owns it.
QTreeWidgetItem* TMetrailTree::AddItem(QTreeWidgetItem* parent, const QString& caption, int image, int id)
{
    auto* item = new CMetrailItem;
    item->setText(0, caption);
    item->setData(0, ImageRole, image);
    item->setData(0, IdRole, id);
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DriveHDIcon, QStyle::SP_DirIcon, QStyle::SP_FileIcon};
    item->setIcon(0, QApplication::style()->standardIcon(pixmaps[image]));
    if (parent)
        parent->addChild(item);
    else
        TreeView1->addTopLevelItem(item);
    return item;
}

// Can be called again for another kind or project: everything of the previous load goes first,
// files opened by Action_NewConExecute included. Pointers that callers got from GetConnection for
// those files are invalid afterwards.
void TMetrailTree::LoadTree(CDbConnection* systemLibrary, CDbConnection* project, const QString& kindWord)
{
    TreeView1->clear();
    m_connections.clear();
    m_versions.clear();
    m_ownConnections.clear();
    m_hasCopied = false;
    m_kindWord = kindWord;
    QTreeWidgetItem* system = AddItem(nullptr, QStringLiteral("系统数据"), ImageRoot);
    QTreeWidgetItem* current = AddItem(nullptr, QStringLiteral("当前工程数据"), ImageRoot);
    // Both places exist even when a library is missing or closed; its entry then stays null. The
    // project so keeps index 1, on which the selection methods and UpdateActions rely.
    m_connections.resize(2, nullptr);
    LoadRoot(systemLibrary, system);
    LoadRoot(project, current);
    (m_connections[1] ? current : system)->setExpanded(true);
    UpdateActions(true);
}

// The connection is entered only after its records were read. A root whose database is closed or
// whose query failed stays in the tree without records, and GetConnection returns null for it.
void TMetrailTree::LoadRoot(CDbConnection* connection, QTreeWidgetItem* root)
{
    const int index = TreeView1->indexOfTopLevelItem(root);
    if (index < 0 || !connection || !connection->IsOpen())
        return;
    // The version is taken before the records are read. If another program writes in between and
    // moves it from 7 to 8, 7 is stored, the next check sees a difference and reads again. Taken
    // afterwards, 8 would be stored and the new record could be missed.
    const qint64 version = CDbConnection::DataVersion(connection->Name());
    if (!AddRecordItems(*connection, root, {}))
        return;
    // Roots that failed to load leave gaps. If root 2 failed and root 3 loads, the list grows from
    // 2 to 4 entries with null at 2, so index and root still agree.
    if (static_cast<int>(m_connections.size()) <= index)
        m_connections.resize(index + 1, nullptr);
    m_versions.resize(m_connections.size(), -1);
    m_connections[index] = connection;
    m_versions[index] = version;
}

// Adds items for the rows whose ID is not in shown and returns false, adding nothing, when the
// query fails. Items already there are neither renamed nor removed. The first load passes an empty
// set and so takes every row.
bool TMetrailTree::AddRecordItems(CDbConnection& connection, QTreeWidgetItem* root, const QSet<int>& shown)
{
    CDbQuery query(connection);
    const QString sql = FlatLibrary ? QStringLiteral("select Name, ID from %1 order by ID").arg(GetTableName())
                                    : QStringLiteral("select catergory, Name, ID from %1 order by ID").arg(GetTableName());
    if (CTool::OpenQuery(query, CSQLStatement(sql)) < 0)
        return false;
    for (query.First(); !query.Eof(); query.Next()) {
        const int id = query.AsInt(QStringLiteral("ID"));
        // Skipped before CategoryItem is asked, so a record already shown cannot create a category
        // item.
        if (shown.contains(id))
            continue;
        QTreeWidgetItem* parent =
            FlatLibrary ? root : CategoryItem(root, query.AsString(QStringLiteral("catergory")), true);
        AddItem(parent, query.AsString(QStringLiteral("Name")), ImageRecord, id);
    }
    // The root's own children are sorted for flat libraries, the children of each category for the
    // others. Categories compare as equal and so stay in order of creation, that is, by the lowest
    // ID read: records 1 in B, 2 in A and 3 in B put B before A.
    root->sortChildren(0, Qt::AscendingOrder);
    for (int c = 0; c < root->childCount(); ++c)
        root->child(c)->sortChildren(0, Qt::AscendingOrder);
    return true;
}

// Compares each root's stored version with the database's present one and reads the table only
// when they differ. An unreadable version, below zero, counts as no change.
void TMetrailTree::TakeRecordsAddedElsewhere()
{
    for (int index = 0; index < static_cast<int>(m_connections.size()); ++index) {
        CDbConnection* connection = m_connections[index];
        QTreeWidgetItem* root = RootItem(index);
        if (!connection || !connection->IsOpen() || !root || index >= static_cast<int>(m_versions.size()))
            continue;
        const qint64 version = CDbConnection::DataVersion(connection->Name());
        if (version < 0 || version == m_versions[index])
            continue;
        // The IDs are collected from the items, not from a separate list, so records added through
        // AddRecordItem count as shown and do not appear twice.
        QSet<int> shown;
        QList<QTreeWidgetItem*> pending{root};
        while (!pending.isEmpty()) {
            QTreeWidgetItem* item = pending.takeFirst();
            if (ImageOf(item) == ImageRecord)
                shown.insert(item->data(0, IdRole).toInt());
            for (int c = 0; c < item->childCount(); ++c)
                pending << item->child(c);
        }
        // After a failed query the old version stays, so the next activation of the window tries
        // again.
        if (AddRecordItems(*connection, root, shown))
            m_versions[index] = version;
    }
}

bool TMetrailTree::event(QEvent* event)
{
    // The window's activation reaches its widgets as this event.
    if (event->type() == QEvent::WindowActivate)
        TakeRecordsAddedElsewhere();
    return QWidget::event(event);
}

// Categories are told apart by caption alone, within one root. Without create, a missing category
// gives null and the tree is not touched.
QTreeWidgetItem* TMetrailTree::CategoryItem(QTreeWidgetItem* root, const QString& category, bool create)
{
    for (int c = 0; c < root->childCount(); ++c)
        if (ImageOf(root->child(c)) == ImageCategory && root->child(c)->text(0) == category)
            return root->child(c);
    return create ? AddItem(root, category, ImageCategory) : nullptr;
}

// Climbs from any depth to the top-level item. The result serves directly as the index for
// GetConnection and OpenRecord; null gives -1, which both accept.
int TMetrailTree::GetRootIndex(const QTreeWidgetItem* item) const
{
    if (!item)
        return -1;
    while (item->parent())
        item = item->parent();
    return TreeView1->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

QTreeWidgetItem* TMetrailTree::RootItem(int rootIndex) const
{
    return TreeView1->topLevelItem(rootIndex);
}

// Selects the given item or, for null, the first record in the order shown. Without any record the
// selection stays as it is, but OnSelect is still told.
void TMetrailTree::SelectRecordOrFirst(QTreeWidgetItem* item)
{
    QList<QTreeWidgetItem*> pending;
    for (int i = 0; !item && i < TreeView1->topLevelItemCount(); ++i)
        pending << TreeView1->topLevelItem(i);
    while (!item && !pending.isEmpty()) {
        QTreeWidgetItem* next = pending.takeFirst();
        if (ImageOf(next) == ImageRecord)
            item = next;
        // Children go to the front in reverse, which makes the walk depth first. For categories A
        // with records 1 and 2, and B with 3, the pending list goes from A, B to 1, 2, B, and
        // record 1 is chosen.
        for (int c = next->childCount() - 1; c >= 0; --c)
            pending.prepend(next->child(c));
    }
    // Setting the item that is already current emits no signal, so the handler is called directly.
    // Otherwise the signal calls it, and OnSelect runs once either way.
    if (!item || TreeView1->currentItem() == item)
        TreeView1Change();
    else
        TreeView1->setCurrentItem(item);
}

// A root fills in just the root index, a category adds its name, and a record fills in the rest.
// In a flat library the category of a record stays empty, since its parent is the root and that
// caption is no category.
TMetrailTree::SNodeInfo TMetrailTree::GetNodeInfo(const QTreeWidgetItem* item) const
{
    SNodeInfo info;
    if (!item)
        return info;
    info.Root = GetRootIndex(item);
    if (ImageOf(item) == ImageCategory) {
        info.Category = item->text(0);
    } else if (ImageOf(item) == ImageRecord) {
        info.IsRecord = true;
        info.Name = item->text(0);
        info.ID = item->data(0, IdRole).toInt();
        if (!FlatLibrary && item->parent())
            info.Category = item->parent()->text(0);
    }
    return info;
}

// For a root or category the root index is kept and the rest is blank, so a caller still learns
// which library is selected.
TMetrailTree::SNodeInfo TMetrailTree::GetSelectedRecord() const
{
    SNodeInfo info = GetNodeInfo(TreeView1->currentItem());
    return info.IsRecord ? info : SNodeInfo{false, info.Root, {}, {}, 0};
}

// Gives the caption of an item directly under the project root. Everything else yields "0": no
// selection, a root, a record inside a category or an item of another library.
QString TMetrailTree::GetSelectedCategory() const
{
    const QTreeWidgetItem* item = TreeView1->currentItem();
    if (item && item->parent() && !item->parent()->parent() && item->parent()->text(0) == QStringLiteral("当前工程数据"))
        return item->text(0);
    return QStringLiteral("0");
}

CDbConnection* TMetrailTree::GetConnection(int rootIndex) const
{
    return rootIndex >= 0 && rootIndex < static_cast<int>(m_connections.size()) ? m_connections[rootIndex] : nullptr;
}

QString TMetrailTree::GetTableName() const
{
    return Table().TableName();
}

// The returned query is the one member shared by all calls, so opening a second record replaces
// the first; take the values out before calling again. Closing it first ensures that an index
// without a connection does not hand back the previous record.
CDbQuery& TMetrailTree::OpenRecord(int rootIndex, int id)
{
    m_query1.Close();
    if (CDbConnection* connection = GetConnection(rootIndex)) {
        m_query1.SetConnection(*connection);
        CTool::OpenQuery(m_query1, CSQLStatement(QStringLiteral("select * from %1_Lib where ID = ?").arg(m_kindWord), {id}));
    }
    return m_query1;
}

void TMetrailTree::SelectItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    TreeView1->setCurrentItem(item);
    TreeView1->scrollToItem(item);
}

// Searches the project library only, because IDs of different databases can coincide. A negative
// or unknown ID leaves the selection alone.
void TMetrailTree::SelectRecordById(int id)
{
    QTreeWidgetItem* project = RootItem(1);
    if (id < 0 || !project)
        return;
    // Records hang under categories, or straight under the root in a flat library.
    for (int c = 0; c < project->childCount(); ++c) {
        QTreeWidgetItem* child = project->child(c);
        // AddItem stores an ID on categories too, so the kind has to be checked before the ID is
        // compared at this level.
        if (ImageOf(child) == ImageRecord && child->data(0, IdRole).toInt() == id)
            return SelectItem(child);
        for (int r = 0; r < child->childCount(); ++r)
            if (child->child(r)->data(0, IdRole).toInt() == id)
                return SelectItem(child->child(r));
    }
}

// Changes the tree alone, not the database. The item is placed last, directly under the root, and
// is not sorted in until AddRecordItems next sorts that root.
QTreeWidgetItem* TMetrailTree::AddRecordItem(int rootIndex, const QString& caption, int id)
{
    QTreeWidgetItem* root = RootItem(rootIndex);
    return root ? AddItem(root, caption, ImageRecord, id) : nullptr;
}

// An empty category compares the items directly under the project root, otherwise the records of
// that category are searched. Of equal names the first shown wins, and without a match the
// selection stays.
void TMetrailTree::SelectRecordByName(const QString& category, const QString& name)
{
    QTreeWidgetItem* project = RootItem(1);
    if (name.isEmpty() || !project)
        return;
    for (int c = 0; c < project->childCount(); ++c) {
        QTreeWidgetItem* child = project->child(c);
        if (category.isEmpty()) {
            if (child->text(0) == name)
                return SelectItem(child);
            continue;
        }
        if (ImageOf(child) != ImageCategory || child->text(0) != category)
            continue;
        for (int r = 0; r < child->childCount(); ++r)
            if (child->child(r)->text(0) == name)
                return SelectItem(child->child(r));
    }
}

void TMetrailTree::UpdateActions(bool enabled)
{
    const QTreeWidgetItem* item = TreeView1->currentItem();
    const SNodeInfo info = GetNodeInfo(item);
    const int root = GetRootIndex(item);
    // The project library is the one that changes, and only while its database is open.
    const bool inProject = root == 1 && GetConnection(1);
    // A paste needs a place that settles the category: a category or one of its records. A flat
    // library has no categories, so there the root itself will do.
    const bool pasteTarget = ImageOf(item) == ImageCategory || info.IsRecord || (FlatLibrary && ImageOf(item) == ImageRoot);
    Action_Past->setEnabled(enabled && m_hasCopied && inProject && pasteTarget);
    // Copying is allowed from any root, which is how records of the system library or another file
    // can be taken over into the project.
    Action_Copy->setEnabled(enabled && info.IsRecord);
    const bool projectRecord = enabled && info.IsRecord && inProject;
    Action_clone->setEnabled(projectRecord);
    Action_Del->setEnabled(projectRecord);
    Action_ReName->setEnabled(projectRecord);
    Action_NewCon->setEnabled(true);
}

// OnSelect runs first, so the actions are set for whatever selection it leaves behind. It may be
// unset.
void TMetrailTree::TreeView1Change()
{
    if (OnSelect)
        OnSelect();
    UpdateActions(true);
}

void TMetrailTree::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint inTree = TreeView1->viewport()->mapFrom(this, event->pos());
    QTreeWidgetItem* item = TreeView1->itemAt(inTree);
    QPoint position = event->globalPos();
    if (item) {
        // The actions work on the current item, so the item under the mouse becomes current before
        // the menu opens.
        TreeView1->setCurrentItem(item);
        const QRect rect = TreeView1->visualItemRect(item);
        position = TreeView1->viewport()->mapToGlobal(rect.bottomLeft());
        // Needed when the item was current already: no signal comes then, and an earlier click on
        // empty space may have left the actions disabled.
        UpdateActions(true);
    } else {
        // Empty space: only opening another project makes sense there.
        UpdateActions(false);
    }
    PopupMenu1->popup(position);
}

// Searches the whole library that the item belongs to, depth first, and returns the first category
// or record with exactly this caption. The root's own caption is not compared. Null means no item
// was given or nothing matched.
QTreeWidgetItem* TMetrailTree::FindInRoot(const QTreeWidgetItem* item, const QString& text) const
{
    if (!item)
        return nullptr;
    while (item->parent())
        item = item->parent();
    // Held in a std::function because the lambda calls itself by name for the deeper levels.
    std::function<QTreeWidgetItem*(const QTreeWidgetItem*)> search = [&](const QTreeWidgetItem* parent) -> QTreeWidgetItem* {
        for (int c = 0; c < parent->childCount(); ++c) {
            QTreeWidgetItem* child = parent->child(c);
            if (child->text(0) == text)
                return child;
            if (QTreeWidgetItem* found = search(child))
                return found;
        }
        return nullptr;
    };
    return search(item);
}

void TMetrailTree::Action_NewConExecute()
{
    QString file;
    if (!CTool::Current().GetOpenFileName(QStringLiteral("打开新链接"), QStringLiteral("DID-IVOV 工程文件(*.vlz *.VLZ)"),
                                          file))
        return;
    // The random part gives every opened file a connection name of its own, so several can be open
    // side by side, and DataVersion, which goes by the name, finds the right one.
    auto connection =
        std::make_unique<CDbConnection>(QStringLiteral("MetrailTree_%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    // A file that cannot be opened is reported before any root is added, and the connection is
    // destroyed on return.
    try {
        connection->Open(file);
    } catch (const Exception& e) {
        CTool::Current().ShowMessage(e.Message());
        return;
    }
    QTreeWidgetItem* root = AddItem(nullptr, QFileInfo(file).fileName(), ImageRoot);
    LoadRoot(connection.get(), root);
    // LoadRoot has stored the plain pointer by now. Moving the unique_ptr does not move the
    // connection, so that pointer stays valid until LoadTree clears both lists.
    m_ownConnections.push_back(std::move(connection));
}
