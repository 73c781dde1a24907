/*
 * Shows the records of one library kind from several databases in a single tree, one top-level
 * item for each open connection. AddRoot reads names and IDs into nodes held by m_roots and binds
 * tree items to them; the items carry plain pointers to the nodes, so they must go before the
 * nodes do. A selection travels from CurrentItemChanged to OnSelect, except on the open item,
 * which leads to OpenOtherProject and from there to another AddRoot. Edits gather in the nodes
 * until SaveAll passes all the roots on together.
 */
#include "library/forms/TTMaterialTreeFrame.h"

#include "library/CMaterialNode.h"
#include "library/CMaterialTreeItemBase.h"
#include "library/LibraryCaptionOrder.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"
#include "widgets/CWholeNames.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace {
constexpr int NodeRole = Qt::UserRole;
// Besides choosing the icon, this number is what Rank sorts by.
constexpr int ImageRole = Qt::UserRole + 1;

QIcon ImageIcon(int image)
{
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DriveHDIcon, QStyle::SP_DirIcon, QStyle::SP_FileIcon,
                                              QStyle::SP_DialogOpenButton};
    // A number outside 0 to 3 falls back to 2, the file icon.
    return QApplication::style()->standardIcon(pixmaps[image >= 0 && image <= 3 ? image : 2]);
}

// A tree widget item that shows one node and sorts: categories and roots first in their own order,
// then records by caption, the open item last.
class CMaterialTreeItem : public QTreeWidgetItem, public CMaterialTreeItemBase
{
public:
    CMaterialTreeItem() = default;

    void SetText(const QString& text) override { setText(0, text); }
    void SetImageIndex(int index) override
    {
        setData(0, ImageRole, index);
        setIcon(0, ImageIcon(index));
    }
    // Stored as void* because NodeOf reads it back as that type; the two must change together.
    void SetNode(CMaterialNode* node) override { setData(0, NodeRole, QVariant::fromValue<void*>(node)); }
    void DeleteChildren() override { qDeleteAll(takeChildren()); }
    CMaterialTreeItemBase* AddChild() override
    {
        auto* item = new CMaterialTreeItem;
        addChild(item);
        return item;
    }
    void Delete() override { delete this; }
    void SortTree() override
    {
        if (treeWidget())
            treeWidget()->sortItems(0, Qt::AscendingOrder);
    }

    // Two items of rank 0 compare as equal both ways, and the tree's stable sort then keeps the
    // order in which they were added. Only records are compared by caption.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int rankA = Rank(*this);
        const int rankB = Rank(other);
        if (rankA != rankB)
            return rankA < rankB;
        return rankA == 1 && LibraryCaptionLess(text(0), other.text(0));
    }

private:
    static int Rank(const QTreeWidgetItem& item)
    {
        // Read from the item's data, so a plain QTreeWidgetItem can be ranked too. A record's
        // image number has to equal KindRecord for it to sort by caption.
        const int image = item.data(0, ImageRole).toInt();
        if (image == TTMaterialTreeFrame::ImageOpenItem)
            return 2;
        return image == CMaterialNode::KindRecord ? 1 : 0;
    }
};

bool ProjectIsOpen()
{
    return TDM_Project::Exists() && TDM_Project::Current().ProjectCon.IsOpen();
}
} // namespace

TTMaterialTreeFrame::TTMaterialTreeFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TMaterialTreeFrame"));
    resize(320, 240);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView1);
    // As wide as the record names up to a bound; longer ones scroll instead of ending in "…", and
    // show whole under the mouse.
    CWholeNames::Attach(TreeView1);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TTMaterialTreeFrame::CurrentItemChanged);
}

TTMaterialTreeFrame::~TTMaterialTreeFrame()
{
    // Items point at nodes: remove them first.
    const QSignalBlocker blocker(TreeView1);
    TreeView1->clear();
}

// The order matters: items point at nodes and nodes at connections, so they go in that sequence.
// The blocker keeps the dying items from reaching OnSelect, and m_openItem is reset because
// clear() has deleted it.
void TTMaterialTreeFrame::Clear()
{
    {
        const QSignalBlocker blocker(TreeView1);
        TreeView1->clear();
    }
    m_openItem = nullptr;
    m_roots.clear();
    m_connections.clear();
    m_ownConnections.clear();
}

void TTMaterialTreeFrame::LoadTree(int kind)
{
    Loading = true;
    TreeView1->setUpdatesEnabled(false);
    // The destructor restores painting and Loading on every way out, also when a query throws.
    struct SDone
    {
        TTMaterialTreeFrame* frame;
        ~SDone()
        {
            frame->TreeView1->setUpdatesEnabled(true);
            frame->Loading = false;
        }
    } done{this};

    LibKind = kind;
    Clear();
    if (TDM_SysParam::Exists())
        AddRoot(&TDM_SysParam::Current().ADOConnection2, QStringLiteral("系统数据"));
    if (TDM_Project::Exists())
        AddRoot(&TDM_Project::Current().ProjectCon, QStringLiteral("当前工程数据"));

    // An item of the tree's own kind: every comparison of a sort then ranks it last.
    auto* openItem = new CMaterialTreeItem;
    openItem->SetText(QStringLiteral("打开其它负荷计算工程"));
    openItem->SetImageIndex(ImageOpenItem);
    m_openItem = openItem;
    {
        const QSignalBlocker blocker(TreeView1);
        TreeView1->addTopLevelItem(m_openItem);
    }
    if (!m_roots.empty()) {
        // Roots stand in the order added, so with both databases open index 1 is the project; with
        // just one open, that one is shown. Making it current already calls OnSelect.
        CMaterialNode* shown = m_roots.size() >= 2 ? m_roots[1].get() : m_roots[0].get();
        auto* item = dynamic_cast<CMaterialTreeItem*>(shown->TreeItem);
        item->setExpanded(true);
        TreeView1->setCurrentItem(item);
    }
}

CMaterialNode* TTMaterialTreeFrame::AddRoot(CDbConnection* connection, const QString& caption)
{
    if (!connection || !connection->IsOpen())
        return nullptr;
    auto root = std::make_unique<CMaterialNode>();
    root->Caption = caption;
    root->NodeKind = CMaterialNode::KindRoot;
    root->Connection = connection;
    root->LibKind = LibKind;

    const bool flat = LibraryShape(LibKind) == 1;
    CDbQuery query(*connection);
    const QString sql = flat ? QStringLiteral("select '' as catergory,Name,ID from %1 order by ID")
                             : QStringLiteral("select catergory,Name,ID from %1 order by ID");
    // With no rows the root is still added, only without children, so records can be copied into
    // it.
    if (CTool::OpenQuery(query, CSQLStatement(sql.arg(LibraryTableName(LibKind)))) > 0) {
        QHash<QString, CMaterialNode*> categories;
        for (query.First(); !query.Eof(); query.Next()) {
            const QString category = query.AsString(QStringLiteral("catergory"));
            CMaterialNode* parent = root.get();
            // Rows (A, x), (empty, y), (A, z) give the root a category A holding x and z, with y
            // directly beneath the root. A flat library selects an empty category for each row, so
            // its records all hang on the root.
            if (!category.isEmpty()) {
                parent = categories.value(category);
                if (!parent) {
                    parent = new CMaterialNode(root.get());
                    parent->NodeKind = CMaterialNode::KindCategory;
                    parent->Caption = category;
                    categories.insert(category, parent);
                }
            }
            auto* record = new CMaterialNode(parent);
            record->NodeKind = CMaterialNode::KindRecord;
            record->Caption = query.AsString(QStringLiteral("Name"));
            record->ID = query.AsInt(QStringLiteral("ID"));
        }
    }

    auto* item = new CMaterialTreeItem;
    {
        const QSignalBlocker blocker(TreeView1);
        // Roots stand before the open item, in the order added.
        const int at = m_openItem ? TreeView1->indexOfTopLevelItem(m_openItem) : TreeView1->topLevelItemCount();
        TreeView1->insertTopLevelItem(at, item);
        root->BindTreeItem(item);
        TreeView1->sortItems(0, Qt::AscendingOrder);
    }
    m_connections.push_back(connection);
    // Moving the pointer does not move the node, so the tree item bound above keeps a valid
    // address.
    m_roots.push_back(std::move(root));
    return m_roots.back().get();
}

CMaterialNode* TTMaterialTreeFrame::GetProjectRoot() const
{
    if (!ProjectIsOpen())
        return nullptr;
    for (const auto& root : m_roots)
        if (root->Connection == &TDM_Project::Current().ProjectCon)
            return root.get();
    return nullptr;
}

CMaterialNode* TTMaterialTreeFrame::GetSystemRoot() const
{
    for (const auto& root : m_roots)
        if (TDM_SysParam::Exists() && root->Connection == &TDM_SysParam::Current().ADOConnection2)
            return root.get();
    return nullptr;
}

// The open item never had a node set, so it answers null just as a missing item does.
CMaterialNode* TTMaterialTreeFrame::NodeOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<CMaterialNode*>(item->data(0, NodeRole).value<void*>()) : nullptr;
}

CMaterialNode* TTMaterialTreeFrame::SelectedNode() const
{
    return NodeOf(TreeView1->currentItem());
}

void TTMaterialTreeFrame::SelectNode(CMaterialNode* node)
{
    if (auto* item = node ? dynamic_cast<CMaterialTreeItem*>(node->TreeItem) : nullptr) {
        TreeView1->setCurrentItem(item);
        TreeView1->scrollToItem(item);
    }
}

// The ID is looked up in one library only, the project's if open and otherwise the system's, since
// each database numbers its own records. An unknown ID leaves the selection as it is.
void TTMaterialTreeFrame::SelectById(int id)
{
    CMaterialNode* root = GetProjectRoot() ? GetProjectRoot() : GetSystemRoot();
    if (root)
        SelectNode(root->FindById(CMaterialNode::KindRecord, id));
}

// With a project open, a record from elsewhere is copied into it and saved at once, because the
// caller needs an ID that exists in the project. Without a project the record itself is the
// answer. Null means no record was selected or no copy was made.
CMaterialNode* TTMaterialTreeFrame::GetSelectedMaterial()
{
    CMaterialNode* node = SelectedNode();
    if (!node || node->NodeKind != CMaterialNode::KindRecord)
        return nullptr;
    CMaterialNode* project = GetProjectRoot();
    if (!project || node->GetSource() == CMaterialNode::SourceProject)
        return node;
    CMaterialNode* copy = node->CopyTo(project, false);
    if (copy) {
        copy->Save();
        // A category made for the copy is in the database now, through its record.
        if (copy->Parent && copy->Parent->NodeKind == CMaterialNode::KindCategory &&
            copy->Parent->State == CMaterialNode::StateNew)
            copy->Parent->State = CMaterialNode::StateClean;
    }
    return copy;
}

void TTMaterialTreeFrame::SaveAll(const std::function<QString(const QString&)>& caption)
{
    std::vector<CMaterialNode*> roots;
    for (const auto& root : m_roots)
        roots.push_back(root.get());
    CMaterialNode::SaveAll(roots, caption);
}

bool TTMaterialTreeFrame::HasModified() const
{
    return std::any_of(m_roots.begin(), m_roots.end(), [](const auto& root) { return root->HasPending(); });
}

void TTMaterialTreeFrame::OpenOtherProject()
{
    QString file;
    if (!CTool::Current().GetOpenFileName(QStringLiteral("打开其它负荷计算工程"),
                                          QStringLiteral("DID-IVOV 工程文件(*.vlz *.VLZ)"), file))
        return;
    auto connection = std::make_unique<CDbConnection>(
        QStringLiteral("LibraryTree_%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    try {
        // Its records are read and copied from here: what another running copy keeps waiting on
        // the file lands first, or the file is not opened and what waits is named.
        CWaitingWritesFirst::Land(file, QStringLiteral("打开其它工程"));
        connection->Open(file);
    } catch (const Exception& e) {
        CTool::Current().ShowMessage(e.Message());
        return;
    }
    // The plain pointer is taken before the move empties connection. m_ownConnections then keeps
    // the database open for as long as the nodes read from it, until Clear.
    CDbConnection* opened = connection.get();
    m_ownConnections.push_back(std::move(connection));
    AddRoot(opened, QFileInfo(file).fileName());
}

void TTMaterialTreeFrame::CurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (current && current == m_openItem) {
        // The open item is never selected: it only opens another project.
        {
            const QSignalBlocker blocker(TreeView1);
            // Going back also means the open item can be chosen again later: it is not the current
            // item, so a click on it is a change once more.
            TreeView1->setCurrentItem(previous);
        }
        if (!Loading)
            OpenOtherProject();
        return;
    }
    if (OnSelect)
        OnSelect(current);
}
