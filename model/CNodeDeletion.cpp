#include "model/CNodeDeletion.h"

#include "model/CNeighbourLinks.h"
#include "model/CNodeData.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CTreeEdit.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "platform/core/CCutomProgres.h"
#include "platform/core/CTool.h"

#include <QSet>

#include <algorithm>

namespace {
// A question long enough to name a few nodes, short enough for a message box.
constexpr int kNamedInQuestion = 10;

QString KindAndPath(const CNodeData& node)
{
    return QStringLiteral("%1“%2”").arg(ElementTypeName(node.Type()), node.NodePath());
}

int CountBelow(const CNodeData& node)
{
    QList<CNodeData*> below;
    node.CollectDescendants(below);
    return static_cast<int>(below.size());
}
} // namespace

CNodeDeletion::CNodeDeletion(const QList<CNodeData*>& nodes)
{
    const QSet<const CNodeData*> given(nodes.cbegin(), nodes.cend());
    QSet<const CNodeData*> taken;
    for (CNodeData* node : nodes) {
        if (!node || !node->Parent() || taken.contains(node))
            continue;
        bool below = false;
        for (const CNodeData* up = node->Parent(); up && !below; up = up->Parent())
            below = given.contains(up);
        if (below)
            continue;
        taken.insert(node);
        m_nodes << node;
    }
}

QString CNodeDeletion::Question() const
{
    int below = 0;
    for (const CNodeData* node : m_nodes)
        below += CountBelow(*node);
    const QString withBelow = below > 0 ? QStringLiteral("及其下的%1个节点").arg(below) : QString();
    const QString tail = QStringLiteral("?（删除后无法恢复）");
    if (m_nodes.size() == 1)
        return QStringLiteral("是否删除") + KindAndPath(*m_nodes.first()) + withBelow + tail;
    QStringList lines{QStringLiteral("是否删除下列%1个%2").arg(m_nodes.size()).arg(Kind()) + withBelow +
                      tail};
    for (int i = 0; i < m_nodes.size() && i < kNamedInQuestion; ++i)
        lines << KindAndPath(*m_nodes[i]);
    if (m_nodes.size() > kNamedInQuestion)
        lines << QStringLiteral("……另有%1个").arg(m_nodes.size() - kNamedInQuestion);
    return lines.join(QLatin1Char('\n'));
}

namespace {
CProjectTreeHostBase* Host()
{
    return CTreeView2DB::Exists() ? CTreeView2DB::Current().Host() : nullptr;
}
} // namespace

bool CNodeDeletion::CommitOpenPage() const
{
    CProjectTreeHostBase* host = Host();
    return !host || host->CommitOpenPageBeside(m_nodes);
}

bool CNodeDeletion::RunAndTell()
{
    bool deleted = false;
    {
        CCutomProgres note(QStringLiteral("正在删除，请稍候..."));
        deleted = Run();
    }
    if (!deleted)
        CTool::Current().ShowMessage(Failure());
    return deleted;
}

bool CNodeDeletion::Run()
{
    m_orphaned.clear();
    if (m_nodes.isEmpty())
        return true;
    CNodeData* root = m_nodes.first();
    while (root->Parent())
        root = root->Parent();
    CTreeEdit edit;
    const CNeighbourLinks links = CNeighbourLinks::Finding(*root, m_nodes);
    // Renumbering the siblings left once per parent rather than after every node gives the same
    // rows at a fraction of the writes when many rooms of a storey go.
    QList<CNodeData*> parents;
    for (CNodeData* node : m_nodes) {
        if (!parents.contains(node->Parent()))
            parents << node->Parent();
        if (!node->DeleteNodeRows(false))
            return false;
    }
    // No node deleted lies below another, so none of their parents went with them.
    for (CNodeData* parent : parents)
        if (!parent->RenumberChildren())
            return false;
    if (!links.HoldByName(*root))
        return false;
    edit.Commit();
    m_nodes.clear();
    m_orphaned = links.AfterDeletion();
    // A page open beside them may show a wall that named a room deleted.
    if (!m_orphaned.isEmpty())
        if (CProjectTreeHostBase* host = Host())
            host->ShowOpenPageAgain();
    return true;
}

QString CNodeDeletion::Notice() const
{
    return CNeighbourLinks::DeletionNotice(m_orphaned);
}

QString CNodeDeletion::Failure() const
{
    return QStringLiteral("%1删除未能完成，工程未作任何修改。").arg(Kind());
}

QString CNodeDeletion::Kind() const
{
    const int type = m_nodes.isEmpty() ? -1 : m_nodes.first()->Type();
    const bool oneKind =
        type >= 0 && std::all_of(m_nodes.cbegin(), m_nodes.cend(),
                                 [type](const CNodeData* node) { return node->Type() == type; });
    return oneKind ? ElementTypeName(type) : QStringLiteral("节点");
}
