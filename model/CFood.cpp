#include "model/CFood.h"

#include "model/CEleAttrs.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/COccupationFields.h"
#include "model/CRoom.h"

bool CFood::SetDefaults()
{
    Coord.Clear();
    PeopleQuantity = 0;
    PeopleClassifyCoeffient = 0.9;
    Chemistry_NoRatio = 0.95;
    Chemistry_Ratio = 0;
    Chemistry_Max_Value = 0;
    Chemistry_Heat_Value = 0;
    Chemistry_Moisure_Gain = 0;
    ScheduleName = DefaultScheduleName(QStringLiteral("ScheduleName_Food"));
    Chemistry_Time = DefaultScheduleName(QStringLiteral("Chemistry_Time"));
    if (const CRoom* room = Room())
        PeopleQuantity = PeopleNumber(*room);
    Status = 1;
    return true;
}

void CFood::ExchangeAttrs(CEleAttrs& attrs)
{
    CLoadElement::ExchangeAttrs(attrs);
    EleAttrsExchangeInt(attrs, QStringLiteral("PeopleQuantity"), PeopleQuantity);
    EleAttrsExchangeDouble(attrs, QStringLiteral("UseSize"), UseSize);
    EleAttrsExchangeDouble(attrs, QStringLiteral("PeopleClassifyCoeffient"), PeopleClassifyCoeffient);
    EleAttrsExchangeString(attrs, QStringLiteral("ScheduleName"), ScheduleName);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Chemistry_NoRatio"), Chemistry_NoRatio);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Chemistry_Ratio"), Chemistry_Ratio);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Chemistry_Max_Value"), Chemistry_Max_Value);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Chemistry_Heat_Value"), Chemistry_Heat_Value);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Chemistry_Moisure_Gain"), Chemistry_Moisure_Gain);
    EleAttrsExchangeString(attrs, QStringLiteral("Chemistry_Time"), Chemistry_Time);
}

EUseSizing CFood::ApplyOccupation(const CRoom& room, const CLIB_RoomOccupation& use, const COccupationFields& fields,
                                  const CLIB_RoomOccupation* former, bool takes)
{
    // A use without diners (0) gives none: the former use's diners go with it, the diners typed stay.
    const EUseSizing sizing = UseSizingOf(fields.Has(QStringLiteral("FoodPeopleDensity")), use.FoodPeopleDensity,
                                          UseHold(former, room.Area), UseSize, takes);
    if (sizing == EUseSizing::Given)
        TakeDinersOf(use, room.Area);
    else if (sizing == EUseSizing::Dropped)
        DropUseSize();
    // Diners are the room's people at table: they keep the use's day, not the default one.
    if (fields.Has(QStringLiteral("PeopleScheduleName")))
        ScheduleName = use.PeopleScheduleName;
    if (fields.Has(QStringLiteral("Chemistry_Time")))
        Chemistry_Time = use.Chemistry_Time;
    return sizing;
}

int CFood::DinersOf(const CLIB_RoomOccupation& use, double area)
{
    // The diners go by the Area column whatever the room's way of entering its size.
    return use.FoodPeopleDensity > 0 ? WholePart(use.FoodPeopleDensity * area) : 0;
}

bool CFood::GaveHeld(const CLIB_RoomOccupation* use, double area) const
{
    return UseGaveHeld(UseSize, PeopleQuantity, use && SizedBy(*use, area));
}

SUseHold CFood::UseHold(const CLIB_RoomOccupation* former, double area) const
{
    return {GaveHeld(former, area), PeopleQuantity != 0};
}

void CFood::TakeDinersOf(const CLIB_RoomOccupation& use, double area)
{
    PeopleQuantity = DinersOf(use, area);
    UseSize = PeopleQuantity;
}

void CFood::DropUseSize()
{
    PeopleQuantity = 0;
    UseSize = 0;
}

bool CFood::SizedBy(const CLIB_RoomOccupation& use, double area) const
{
    return use.FoodPeopleDensity > 0 && PeopleQuantity == DinersOf(use, area);
}
