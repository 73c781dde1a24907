#include "model/CRoomSystems.h"

#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CRoomSchemesBase.h"

#include <algorithm>

namespace {
// Reads a room's two system names from its element's attributes, compares them, writes them to
// another room and words the changes as text. The kind, 0 or 1, indexes kKinds, Columns() and
// m_names alike, so all three must keep one order. GiveTo reads the target through Of first and
// writes only on a difference. CChanges groups room paths by system through Add, and Lines words
// the groups afterwards.
const QString kKinds[CRoomSystems::KindCount] = {QStringLiteral("回风系统"), QStringLiteral("新风系统")};
} // namespace

const QStringList& CRoomSystems::Columns()
{
    static const QStringList columns{QStringLiteral("PrimaryAirSystemName"), QStringLiteral("OutsideAirSystemName")};
    return columns;
}

CRoomSystems CRoomSystems::Of(CNodeData& room)
{
    CRoomSystems systems;
    if (room.Type() != CRoom::TypeCode)
        return systems;
    if (const CElementBase* element = room.LoadElement())
        for (int kind = 0; kind < KindCount; ++kind)
            systems.m_names[kind] = element->GetAttribute(Columns()[kind]);
    return systems;
}

bool CRoomSystems::IsEmpty() const
{
    return std::all_of(std::begin(m_names), std::end(m_names), [](const QString& name) { return name.isEmpty(); });
}

bool CRoomSystems::operator==(const CRoomSystems& other) const
{
    return std::equal(std::begin(m_names), std::end(m_names), std::begin(other.m_names));
}

QStringList CRoomSystems::Named() const
{
    QStringList named;
    for (int kind = 0; kind < KindCount; ++kind)
        if (!m_names[kind].isEmpty())
            named << QStringLiteral("%1“%2”").arg(kKinds[kind], m_names[kind]);
    return named;
}

bool CRoomSystems::GiveTo(CNodeData& room) const
{
    // A node of another type, or a room already holding these names, counts as success without a
    // write.
    if (room.Type() != CRoom::TypeCode || Of(room) == *this)
        return true;
    CElementBase* element = room.LoadElement();
    if (!element)
        return false;
    room.KeepElementsForUndo(false);
    for (int kind = 0; kind < KindCount; ++kind)
        element->SetAttribute(Columns()[kind], m_names[kind]);
    return element->UpdateRecord() == 1;
}

void CRoomSystems::CChanges::Add(const CRoomSystems& systems, const QString& roomPath, bool joins)
{
    for (int kind = 0; kind < KindCount; ++kind) {
        const QString& system = systems.m_names[kind];
        if (system.isEmpty())
            continue;
        // Kind, name and direction form the key: leaving “A” and joining “A” stay two entries.
        auto change = std::find_if(m_changes.begin(), m_changes.end(), [&](const SChange& met) {
            return met.Kind == kind && met.System == system && met.Joins == joins;
        });
        // The insert may invalidate old iterators, so change takes the one it returns, pointing at
        // the new last entry.
        if (change == m_changes.end())
            change = m_changes.insert(m_changes.end(), SChange{kind, system, joins, {}});
        change->Paths << roomPath;
    }
}

QString CRoomSystems::CChanges::Lines(const QString& verb) const
{
    // One arg call substitutes all six texts in a single pass, so a system name containing “%1” is
    // printed as it stands.
    QStringList lines;
    for (const SChange& change : m_changes)
        lines << QStringLiteral("%1%2%3“%4”%5房间：%6")
                     .arg(verb, change.Joins ? QStringLiteral("向") : QStringLiteral("从"), kKinds[change.Kind],
                          change.System, change.Joins ? QStringLiteral("加入") : QStringLiteral("中去掉"),
                          CRoomSchemesBase::RoomNames(change.Paths));
    return lines.join(QLatin1Char('\n'));
}
