#pragma once
#include "model/CLIB_RoomOccupation.h"

#include <QList>
#include <QMap>

// The versions of the project's room uses that its rooms may hold, as an editor met them: each record
// as it was when first shown, and as each "应用于工程" applied it. A record edited and saved still
// gave the rooms that took it earlier the values it had then: applying it again, a load one of these
// versions gave is the use's, and goes where the use now gives none (CRoom::ApplyOccupation).
class CRoomUseVersions
{
public:
    // Notes the project record of the ID as stored now, unless a version of it is noted already.
    void Shown(int id);
    // Notes the project record of the ID as stored now: what the rooms just took.
    void Applied(int id);
    // The versions noted of the ID, the first noted first.
    QList<CLIB_RoomOccupation> Of(int id) const { return m_versions.value(id); }

private:
    void Note(int id);

    QMap<int, QList<CLIB_RoomOccupation>> m_versions;
};
