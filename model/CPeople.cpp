#include "model/CPeople.h"

#include "model/CDefaultValue.h"
#include "model/CEleAttrs.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/COccupationFields.h"
#include "model/CRoom.h"

bool CPeople::SetDefaults()
{
    Name.clear();
    Coord.Clear();
    LaborType = 0;
    if (CRoom* room = Room())
        ApplyOccupation(*room, room->GetOccupation(), COccupationFields());
    else
        ScheduleName = DefaultScheduleName(QStringLiteral("ScheduleName_People"));
    PeopleClassifyCoeffient = CDefaultValue::Real(QStringLiteral("PeopleClassifyCoeffient"));
    Status = 1;
    return true;
}

void CPeople::ExchangeAttrs(CEleAttrs& attrs)
{
    CLoadElement::ExchangeAttrs(attrs);
    EleAttrsExchangeInt(attrs, QStringLiteral("LaborType"), LaborType);
    EleAttrsExchangeDouble(attrs, QStringLiteral("PeopleClassifyCoeffient"), PeopleClassifyCoeffient);
    EleAttrsExchangeString(attrs, QStringLiteral("ScheduleName"), ScheduleName);
}

EUseSizing CPeople::ApplyOccupation(const CRoom&, const CLIB_RoomOccupation& use, const COccupationFields& fields,
                                    const CLIB_RoomOccupation* former, bool takes)
{
    // Every use gives a kind of work, 0 (静坐) too.
    constexpr double kGiven = 1;
    const EUseSizing sizing = UseSizingOf(fields.Has(QStringLiteral("LaborType")), kGiven, UseHold(former), 0, takes);
    if (sizing == EUseSizing::Given)
        LaborType = use.LaborType;
    if (fields.Has(QStringLiteral("PeopleScheduleName")))
        ScheduleName = use.PeopleScheduleName;
    return sizing;
}

SUseHold CPeople::UseHold(const CLIB_RoomOccupation* former) const
{
    return {former && LaborType == former->LaborType, true};
}

QStringList CPeople::LaborTypeNames()
{
    return {QStringLiteral("静坐"), QStringLiteral("极轻劳动"), QStringLiteral("轻劳动"), QStringLiteral("中等劳动"),
            QStringLiteral("重劳动")};
}
