#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class CNodeData;

// The one delete of project-tree nodes with everything below them, whichever command asks for it:
// the tree's 删除, the search hits' 删除 and 批量删除. Its question names what goes; the nodes go in
// one tree edit, all or none, the siblings left renumbered once per parent; the inside walls, floor
// slabs and floors that found a room deleted hold its names alone (CNeighbourLinks), so that a
// room placed under them later is theirs again, and its notice names each with what the heating
// and cooling runs take now.
class CNodeDeletion
{
public:
    // The nodes given, each once, less the project and those below another given (they go with it).
    explicit CNodeDeletion(const QList<CNodeData*>& nodes);

    bool IsEmpty() const { return m_nodes.isEmpty(); }
    int Count() const { return static_cast<int>(m_nodes.size()); }

    // "是否删除房间“工程~大楼1~一层~房间1”及其下的5个节点?（删除后无法恢复）"; for several nodes
    // "是否删除下列2个房间及其下的10个节点?（删除后无法恢复）" and a line per node, kind and path (the
    // first ten, then how many more).
    QString Question() const;

    // Stores the open property page into its element before the tree changes, unless the page shows
    // a node that goes; false when the page refuses its values (it has said why).
    bool CommitOpenPage() const;

    // Deletes the nodes, which are destroyed, and shows the open page again where an element kept
    // changed; false, and the project and tree as they were, when a row cannot be deleted or
    // renumbered. An exception passes after the rollback.
    bool Run();
    // Run behind the wait note "正在删除，请稍候...", a failure told to the user (Failure()).
    bool RunAndTell();
    // After Run: one line per element that named a room deleted (CNeighbourLinks::AfterDeletion),
    // and the notice that lists them (empty when there are none).
    const QStringList& Orphaned() const { return m_orphaned; }
    QString Notice() const;
    // What the user is told when Run fails: "房间删除未能完成，工程未作任何修改。".
    QString Failure() const;

private:
    // The element type name the nodes share, else "节点".
    QString Kind() const;

    QList<CNodeData*> m_nodes;
    QStringList m_orphaned;
};
