#include "model/CCopiesJoined.h"

#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CRoomSchemesBase.h"
#include "model/CRoomSystems.h"
#include "model/CStorey.h"

#include <QHash>
#include <QStringList>

namespace {
// The first ten, then how many.
QString StoreyNames(const QStringList& paths)
{
    constexpr qsizetype kNamed = 10;
    QString names = paths.mid(0, kNamed).join(QStringLiteral("、"));
    if (paths.size() > kNamed)
        names += QStringLiteral("等%1个楼层").arg(paths.size());
    return names;
}
} // namespace

QString CCopiesJoined::Notice(const QList<CNodeData*>& copies)
{
    QList<CNodeData*> rooms;
    CRoomSystems::CChanges systems;
    QStringList groups;
    QHash<QString, QStringList> storeys;
    for (CNodeData* copy : copies)
        copy->Traverse([&](CNodeData* node) {
            // The project's name says nothing.
            const QString path = node->NodePath().section(QLatin1Char('~'), 1);
            if (node->Type() == CRoom::TypeCode) {
                rooms << node;
                systems.Join(CRoomSystems::Of(*node), path);
            } else if (node->Type() == CStorey::TypeCode) {
                const CElementBase* storey = node->LoadElement();
                const QString group = storey ? storey->GetAttribute(QStringLiteral("StoreyGroupName")) : QString();
                if (!group.trimmed().isEmpty()) {
                    if (!groups.contains(group))
                        groups << group;
                    storeys[group] << path;
                }
            }
            return false;
        });
    QStringList lines{systems.Lines(QStringLiteral("已"))};
    for (const QString& group : std::as_const(groups))
        lines << QStringLiteral("已向楼层组“%1”加入复制的楼层：%2").arg(group, StoreyNames(storeys[group]));
    lines << CRoomSchemesBase::JoinedNotice(rooms);
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}
