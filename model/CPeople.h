#pragma once
#include "model/CLoadElement.h"
#include "model/EUseSizing.h"

#include <QStringList>

class CLIB_RoomOccupation;
class COccupationFields;

// The people of a room (type 4, table People). The number of people is the room's density, not a
// column here.
class CPeople : public CLoadElement
{
public:
    static constexpr int TypeCode = 4;
    CPeople() : CLoadElement(TypeCode) {}

    int LaborType = 0; // 0 "静坐" ... 4 "重劳动"

    // The captions of LaborType 0 to 4, as the pages list them.
    static QStringList LaborTypeNames();
    double PeopleClassifyCoeffient = 0;

    // LaborType 0 and the default group coefficient; with a room above, the kind of work and the
    // schedule of the room's use, else the default people schedule. Status 1.
    bool SetDefaults() override;
    void ExchangeAttrs(CEleAttrs& attrs) override;

    // Takes LaborType (record column "LaborType") and the schedule ("PeopleScheduleName") from the
    // use, as far as the fields ask; the kind of work only where takes (other people of the room
    // take the use's: these keep their own). Changes only the object.
    EUseSizing ApplyOccupation(const CRoom& room, const CLIB_RoomOccupation& use, const COccupationFields& fields,
                               const CLIB_RoomOccupation* former = nullptr, bool takes = true);
    // What the people hold of the kind of work the room's former use (null when unknown) gave.
    SUseHold UseHold(const CLIB_RoomOccupation* former) const;
};
