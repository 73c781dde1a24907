#include "model/CRoomOccupationCache.h"

#include "model/CLIB_RoomOccupation.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbQuery.h"

CRoomOccupationCache::CRoomOccupationCache() = default;
CRoomOccupationCache::~CRoomOccupationCache() = default;

CLIB_RoomOccupation& CRoomOccupationCache::Get(int id)
{
    if (const auto it = m_records.find(id); it != m_records.end())
        return *it->second;
    auto record = std::make_unique<CLIB_RoomOccupation>(Stored(id));
    CLIB_RoomOccupation& result = *record;
    m_records[id] = std::move(record);
    return result;
}

CLIB_RoomOccupation CRoomOccupationCache::Stored(int id)
{
    // The library of the open project, else that of the system data. A private query keeps the
    // shared queries' rows where their users left them.
    CDbQuery query;
    if (TDM_Project::Exists() && TDM_Project::Current().ProjectCon.IsOpen())
        query.SetConnection(TDM_Project::Current().ProjectCon);
    else
        query.SetConnection(TDM_SysParam::Current().ADOConnection2);
    CLIB_RoomOccupation record;
    record.DataSet = &query;
    record.LoadById(id);
    record.DataSet = nullptr;
    return record;
}

void CRoomOccupationCache::Clear()
{
    m_records.clear();
}

CLIB_RoomOccupation& GetRoomOccupation(int id)
{
    return CRoomOccupationCache::Current().Get(id);
}

void ClearRoomOccupationCache()
{
    if (CRoomOccupationCache::Exists())
        CRoomOccupationCache::Current().Clear();
}
