#include "library/forms/CRoomUseVersions.h"

#include "model/CRoomOccupationCache.h"
#include "platform/core/Exception.h"

void CRoomUseVersions::Shown(int id)
{
    if (!m_versions.contains(id))
        Note(id);
}

void CRoomUseVersions::Applied(int id)
{
    Note(id);
}

void CRoomUseVersions::Note(int id)
{
    try {
        m_versions[id] << CRoomOccupationCache::Stored(id);
    } catch (const Exception&) {
        // A record deleted since gave what rooms hold through no version that can be read.
    }
}
