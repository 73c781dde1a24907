#include "library/forms/CMaterialTree.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"

#include <QApplication>
#include <QHash>
#include <QStyle>
#include <QTreeWidget>
#include <deque>

namespace {
constexpr int IdRole = Qt::UserRole;
constexpr int DataIdRole = Qt::UserRole + 1;
constexpr int NodeImageRole = Qt::UserRole + 2;

QIcon NodeIcon(int image)
{
    return QApplication::style()->standardIcon(image == CMaterialTree::ImageMaterial ? QStyle::SP_FileIcon
                                                                                      : QStyle::SP_DirIcon);
}

int Depth(const QTreeWidgetItem* item)
{
    int depth = 0;
    for (; item->parent(); item = item->parent())
        ++depth;
    return depth;
}
} // namespace

CMaterialTree::CMaterialTree(QTreeWidget* view, CDbQuery* query) : m_view(view), m_query(query) {}

SMaterialTreeData CMaterialTree::DataOf(const QTreeWidgetItem* item)
{
    if (!item || !item->data(0, IdRole).isValid())
        return {};
    return {item->data(0, IdRole).toInt(), item->data(0, DataIdRole).toInt()};
}

int CMaterialTree::ImageOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, NodeImageRole).toInt() : -1;
}

bool CMaterialTree::IsRoot(const QTreeWidgetItem* item)
{
    return item && (!item->data(0, IdRole).isValid() || item->text(0) == QString::fromUtf8(RootCaption));
}

int CMaterialTree::ParentId(const QTreeWidgetItem* parent) const
{
    return !parent || IsRoot(parent) ? -1 : DataOf(parent).id;
}

void CMaterialTree::LoadTree(int type)
{
    m_root = nullptr;
    m_type = type;
    m_view->clear();
    m_view->setUpdatesEnabled(false);
    struct SResume
    {
        QTreeWidget* view;
        ~SResume() { view->setUpdatesEnabled(true); }
    } resume{m_view};

    OpenQueryGuarded(*m_query, CSQLStatement("select f_level,f_parentid,f_index,f_id,f_caption,f_imageindex,f_dataid "
                                             "from tbl_tree where f_type=? order by f_level,f_parentid,f_index ",
                                             {type}));
    QHash<int, QTreeWidgetItem*> previous, current;
    int level = 0;
    bool first = true;
    struct SRow
    {
        int level, parentId, id, image, dataId;
        QString caption;
    };
    std::vector<SRow> rows;
    for (m_query->First(); !m_query->Eof(); m_query->Next())
        rows.push_back({m_query->AsInt("f_level"), m_query->AsInt("f_parentid"), m_query->AsInt("f_id"),
                        m_query->AsInt("f_imageindex"), m_query->AsInt("f_dataid"), m_query->AsString("f_caption")});
    for (const SRow& row : rows) {
        if (first || row.level != level) {
            previous = current;
            current.clear();
            level = row.level;
            first = false;
        }
        QTreeWidgetItem* parent = row.parentId == -1 ? nullptr : previous.value(row.parentId);
        current.insert(row.id, AddNode(row.caption, row.image, row.dataId, parent, row.id, false));
    }
    OpenQueryGuarded(*m_query, CSQLStatement("select max(f_id) from tbl_tree"));
    m_idCounter = (m_query->RecordCount() > 0 ? m_query->Field(0).toInt() : 0) + 1;
}

QTreeWidgetItem* CMaterialTree::AddNode(const QString& caption, int imageIndex, int dataId, QTreeWidgetItem* parent,
                                        int nodeId, bool store)
{
    if (!parent) {
        if (!m_root) {
            m_root = new QTreeWidgetItem(QStringList{QString::fromUtf8(RootCaption)});
            m_root->setData(0, NodeImageRole, ImageCategory);
            m_root->setIcon(0, NodeIcon(ImageCategory));
            m_view->insertTopLevelItem(0, m_root);
        }
        parent = m_root;
    }
    auto* item = new QTreeWidgetItem(QStringList{caption});
    parent->addChild(item);
    item->setData(0, NodeImageRole, imageIndex);
    item->setIcon(0, NodeIcon(imageIndex));
    const int id = nodeId == -1 ? ++m_idCounter : nodeId;
    item->setData(0, IdRole, id);
    item->setData(0, DataIdRole, dataId);
    if (store) {
        try {
            ExecQueryGuarded(*m_query,
                             CSQLStatement("insert into tbl_tree (f_level,f_index,f_id,f_parentid,f_caption,"
                                           "f_imageindex,f_type,f_dataid) values(?,?,?,?,?,?,?,?)",
                                           {Depth(item) - 1, parent->indexOfChild(item), id, ParentId(parent),
                                            caption, imageIndex, m_type, dataId}));
        } catch (...) {
            // The view shows only what is stored.
            delete item;
            throw;
        }
    }
    return item;
}

void CMaterialTree::DeleteNode(QTreeWidgetItem* node)
{
    if (!node)
        node = m_view->currentItem();
    if (!node || node == m_root || !node->data(0, IdRole).isValid())
        return;
    QTreeWidgetItem* parent = node->parent();
    CSavepoint savepoint(m_query->ConnectionName());
    ExecQueryGuarded(*m_query, CSQLStatement("update tbl_tree set f_index = f_index-1  where f_parentid = ? and "
                                             "f_index>? and f_type = ?",
                                             {ParentId(parent), parent ? parent->indexOfChild(node) : 0, m_type}));
    std::deque<QTreeWidgetItem*> queue{node};
    while (!queue.empty()) {
        QTreeWidgetItem* item = queue.front();
        queue.pop_front();
        const SMaterialTreeData data = DataOf(item);
        if (data.dataId >= 0 && OnDelete)
            OnDelete(ImageOf(item), data.dataId);
        ExecQueryGuarded(*m_query, CSQLStatement("delete from tbl_tree where f_id = ?", {data.id}));
        for (int i = 0; i < item->childCount(); ++i)
            queue.push_back(item->child(i));
    }
    savepoint.Commit();
    delete node;
}

void CMaterialTree::RenameNode(QTreeWidgetItem* node, const QString& caption)
{
    if (!node || node == m_root || !node->data(0, IdRole).isValid())
        return;
    ExecQueryGuarded(*m_query,
                     CSQLStatement("update tbl_tree set f_caption = ? where f_id = ?", {caption, DataOf(node).id}));
    node->setText(0, caption);
}
