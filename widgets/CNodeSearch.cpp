/*
 * Walks the tree recursively, building each item's path on the way down and collecting the hits.
 * Hits add up over calls, so several top items can be searched one after the other with the same
 * object.
 */
#include "widgets/CNodeSearch.h"

#include "model/CNodeData.h"
#include "model/CTreeItem.h"

#include <QStringList>

bool CNodeSearch::IsHit(const CTreeItem* item) const
{
    if (!item->Text().contains(m_options.Pattern, Qt::CaseSensitive))
        return false;
    const bool typeMatches = m_options.Type == 0 || item->Type() == m_options.Type;
    return typeMatches && (m_options.IncludeIdle || item->IsActive());
}

bool CNodeSearch::SearchNode(CTreeItem* item, const QString& prefix)
{
    if (!item)
        return false;
    const QString path = prefix.isEmpty() ? item->Text() : prefix + QLatin1Char('~') + item->Text();
    // contains() is true for an empty string, so an empty pattern would otherwise match every
    // caption.
    if (!m_options.Pattern.isEmpty() && IsHit(item)) {
        m_hits.push_back({item, item->Node() ? item->Node()->NodeId() : 0, path});
        if (m_options.StopAtFirst)
            return true;
    }
    for (int i = 0; i < item->Count(); ++i) {
        // Passing true up ends the loops of all the callers as well.
        if (SearchNode(item->Item(i), path))
            return true;
    }
    return false;
}

QString CNodeSearch::AncestorPrefix(const CTreeItem* item)
{
    QStringList captions;
    for (const CTreeItem* parent = item ? item->Parent() : nullptr; parent; parent = parent->Parent())
        captions.prepend(parent->Text());
    return captions.join(QLatin1Char('~'));
}
