#pragma once
#include <QString>
#include <functional>

class CDbQuery;
class QTreeWidget;
class QTreeWidgetItem;

// The node record of a base-material tree item: its tbl_tree f_id and f_dataid (the Material ID
// of a material, -1 for a category).
struct SMaterialTreeData
{
    int id = 0;
    int dataId = -1;
};

// The category tree of one base-material type (tbl_tree of "Lib\Material.mdb") in a tree view,
// kept in step with the table: every insertion, deletion and renaming writes its rows. Items show
// the root "基础材料" (no row, no data), categories (image 0) and materials (image 1). A stored
// node's f_level is its depth below the root, f_index its place among its siblings (gapless from
// 0), f_parentid -1 directly under the root. A node that is the root, or whose caption is
// "基础材料", counts as the root when it is the parent of a change.
//
// Failing statements raise "查询SQL发生异常:..." or "执行数据发生异常:..."; a deletion runs in one
// transaction and changes the view only after it committed; the view never shows what failed.
class CMaterialTree
{
public:
    static constexpr const char* RootCaption = "基础材料";
    enum : int
    {
        ImageCategory = 0,
        ImageMaterial = 1
    };

    // The query runs on the base-material database; neither the view nor the query is owned.
    CMaterialTree(QTreeWidget* view, CDbQuery* query);

    // Rebuilds the view from the rows of the type. A type without rows leaves the view empty and
    // without root. A row whose parent is not among the rows of the level above is shown under the
    // root rather than lost.
    void LoadTree(int type);
    // Appends a node under the parent (the root, made when missing, for none). nodeId -1 takes a
    // new id; store inserts its row (a failed insert removes the node again and raises).
    QTreeWidgetItem* AddNode(const QString& caption, int imageIndex, int dataId, QTreeWidgetItem* parent,
                             int nodeId, bool store);
    // Deletes the node (the selected one for none) with its subtree from the table and the view;
    // OnDelete is called for every deleted node with a data id of 0 or more. The root is kept.
    void DeleteNode(QTreeWidgetItem* node = nullptr);
    // Renames the node in the view and its row; the root keeps its caption.
    void RenameNode(QTreeWidgetItem* node, const QString& caption);

    static SMaterialTreeData DataOf(const QTreeWidgetItem* item);
    static int ImageOf(const QTreeWidgetItem* item);
    static bool IsRoot(const QTreeWidgetItem* item);

    int Type() const { return m_type; }
    int IdCounter() const { return m_idCounter; }
    QTreeWidgetItem* Root() const { return m_root; }

    // (image index, data id) of each deleted node with a data id; runs inside the deletion's
    // transaction, so a failure it raises keeps every row.
    std::function<void(int, int)> OnDelete;

private:
    int ParentId(const QTreeWidgetItem* parent) const;

    QTreeWidget* m_view;
    CDbQuery* m_query;
    int m_idCounter = 0;
    int m_type = 0;
    QTreeWidgetItem* m_root = nullptr;
};
