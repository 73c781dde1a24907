#include "model/CTreeWrittenElsewhere.h"

#include "model/CNodeData.h"
#include "model/CRowWrittenElsewhere.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/Exception.h"

#include <QHash>
#include <QSet>

namespace {
struct SFiledNode
{
    int Parent = -1;
    QString Caption;
    int Image = 0;
};

QString Place(const CNodeData& node)
{
    return node.GetFullPath(QStringLiteral("~"));
}
} // namespace

QStringList CTreeWrittenElsewhere::Changes(const CNodeData& root)
{
    // The data version at which the tree held here was last found as the file holds it: no other
    // program has committed since.
    static qint64 sameAt = -1;
    const qint64 version = CRowWrittenElsewhere::Version();
    if (version < 0 || version == sameAt)
        return {};
    QHash<int, SFiledNode> filed;
    try {
        CDbQuery query(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(query, {QStringLiteral("select f_nodeid, f_parentid, f_caption, f_imageindex from tbl_tree")});
        for (query.First(); !query.Eof(); query.Next())
            filed.insert(query.Field(0).toInt(), {query.Field(1).toInt(), query.Field(2).toString(), query.Field(3).toInt()});
    } catch (const Exception&) {
        return {};
    }
    QStringList changes;
    QHash<int, const CNodeData*> held;
    QList<const CNodeData*> nodes{&root};
    while (!nodes.isEmpty()) {
        const CNodeData* node = nodes.takeFirst();
        held.insert(node->NodeId(), node);
        const auto it = filed.constFind(node->NodeId());
        if (it == filed.cend()) {
            changes << QStringLiteral("删除：%1").arg(Place(*node));
            continue;
        }
        if (node->Parent() && it->Parent != node->Parent()->NodeId())
            changes << QStringLiteral("移动：%1").arg(Place(*node));
        if (it->Caption != node->Caption())
            changes << QStringLiteral("改名：%1 → %2").arg(Place(*node), it->Caption);
        // An idle element's picture is its type's, 30 on.
        const bool idleThere = it->Image == node->Type() + 30;
        if (it->Image != node->ImageIndex() && idleThere != (node->ImageIndex() == node->Type() + 30))
            changes << QStringLiteral("%1：%2").arg(idleThere ? QStringLiteral("闲置") : QStringLiteral("激活"), Place(*node));
        for (int i = 0; i < node->ChildCount(); ++i)
            nodes << node->Child(i);
    }
    for (auto it = filed.cbegin(); it != filed.cend(); ++it)
        if (!held.contains(it.key()) && !filed.contains(it->Parent))
            changes << QStringLiteral("新增：%1").arg(it->Caption);
        else if (!held.contains(it.key()) && held.contains(it->Parent))
            changes << QStringLiteral("新增：%1~%2").arg(Place(*held.value(it->Parent)), it->Caption);
    if (changes.isEmpty())
        sameAt = version;
    return changes;
}

bool CTreeWrittenElsewhere::Gone(const CNodeData& node)
{
    if (!TDM_Project::Exists() || !TDM_Project::Current().ProjectCon.IsOpen() || node.NodeId() < 0)
        return false;
    try {
        return TDM_Project::Current().QueryInt({QStringLiteral("select count(*) from tbl_tree where f_nodeid = ?"), {node.NodeId()}}) == 0;
    } catch (const Exception&) {
        return false;
    }
}

QStringList CTreeWrittenElsewhere::GoneBelow(CNodeData& node)
{
    if (!TDM_Project::Exists() || !TDM_Project::Current().ProjectCon.IsOpen())
        return {};
    QSet<int> filed;
    try {
        CDbQuery query(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(query, {QStringLiteral("select f_nodeid from tbl_tree")});
        for (query.First(); !query.Eof(); query.Next())
            filed.insert(query.Field(0).toInt());
    } catch (const Exception&) {
        return {};
    }
    QStringList gone;
    node.Traverse([&](CNodeData* visited) {
        if (visited->NodeId() >= 0 && !filed.contains(visited->NodeId()))
            gone << Place(*visited);
        return false;
    });
    return gone;
}
