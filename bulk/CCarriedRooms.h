#pragma once
#include <QList>
#include <QSet>

class CNodeData;

// The rooms an apply of the batch room editor would reach without the user having ticked them for
// it: ticked for an earlier apply and left ticked, perhaps out of view, while the user turned to
// other rows and other rooms. They are named before anything is written.
class CCarriedRooms
{
public:
    // An apply wrote into the rooms: they stay ticked, carried over into the next step.
    void Applied(const QList<CNodeData*>& rooms);
    // The user ticked or unticked the node since: a room of it is this step's own.
    void Touched(const CNodeData* node) { m_carried.remove(node); }
    // Before an apply to the rooms: where some are carried over, names them and asks whether to
    // write into them too; false when the user declines (nothing is to be written then).
    bool Confirm(const QList<CNodeData*>& rooms) const;

private:
    QSet<const CNodeData*> m_carried;
};
