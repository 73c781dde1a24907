#pragma once
#include "platform/core/CCurrent.h"

#include <QList>
#include <QStringList>

class CLIB_RoomOccupation;

// Opens the dialog that applies a room use of the project library to the project's rooms, with the
// given columns ticked. The room-use record frame reaches the dialog through this: the dialog lives
// with the bulk-editing windows above the library windows. Registered as Current() while it lives.
class CRoomUseApplierBase : public CCurrent<CRoomUseApplierBase>
{
public:
    static constexpr const char* SlotName = "CRoomUseApplierBase";
    virtual ~CRoomUseApplierBase() = default;

    // Modal; returns when the dialog has closed: whether the use went into the rooms (false when
    // the dialog was cancelled or refused). earlier: the versions of the use its rooms may still
    // hold (CRoomUseVersions), for the loads they gave to go where the use now gives none.
    virtual bool Run(int useId, const QStringList& tickedFields, const QList<CLIB_RoomOccupation>& earlier) = 0;
};
