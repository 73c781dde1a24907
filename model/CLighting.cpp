#include "model/CLighting.h"

#include "model/CDefaultValue.h"
#include "model/CEleAttrs.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/COccupationFields.h"
#include "model/CRoom.h"
#include "model/TDM_Project.h"
#include "model/CRowWrittenElsewhere.h"
#include "model/CTreeEdit.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <algorithm>
#include <cmath>

namespace {
// Whether a lighting of the room, as the file holds them, has lamps of the room's own standard or of
// its use's over the room's floor. A lighting being made has no row yet: it is never among them.
bool StandardHeld(const CRoom& room, const CLIB_RoomOccupation& use)
{
    if (room.ID <= 0 || !TDM_Project::Exists())
        return false;
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, {QStringLiteral("select LampPower, ConcealedFluorescencePower, ExposedFluorescencePower_Inside, "
                                            "ExposedFluorescencePower_Outside from Lighting where parent_id = ?"),
                             {room.ID}});
    const double floor = room.FloorArea();
    for (query.First(); !query.Eof(); query.Next()) {
        CLighting beside;
        beside.LampPower = query.Field(0).toDouble();
        beside.ConcealedFluorescencePower = query.Field(1).toDouble();
        beside.ExposedFluorescencePower_Inside = query.Field(2).toDouble();
        beside.ExposedFluorescencePower_Outside = query.Field(3).toDouble();
        for (const double density : {room.LightingPower, use.LightingPower})
            if (const SUseHold hold = beside.DensityHold(density, floor); hold.Holds && hold.FormerGave)
                return true;
    }
    return false;
}
} // namespace

bool CLighting::SetDefaults()
{
    Name.clear();
    Coord.Clear();
    SimultaneousUseCoefficient = 0.65;
    LampPower = 0;
    ConcealedFluorescencePower = 0;
    ExposedFluorescencePower_Inside = 0;
    ExposedFluorescencePower_Outside = 0;
    LampshadeType = 0;
    if (CRoom* room = Room()) {
        // Every lighting of a room counts: one placed beside the lamps that hold the room's standard
        // starts without lamps, or the room would hold its standard twice.
        const CLIB_RoomOccupation& use = room->GetOccupation();
        ApplyOccupation(*room, use, COccupationFields(), {}, !StandardHeld(*room, use));
    } else
        ScheduleName = DefaultScheduleName(QStringLiteral("ScheduleName_Lighting"));
    LampshadeType = 0;
    Status = 1;
    return true;
}

void CLighting::ExchangeAttrs(CEleAttrs& attrs)
{
    CLoadElement::ExchangeAttrs(attrs);
    EleAttrsExchangeDouble(attrs, QStringLiteral("SimultaneousUseCoefficient"), SimultaneousUseCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("LampPower"), LampPower);
    EleAttrsExchangeDouble(attrs, QStringLiteral("ConcealedFluorescencePower"), ConcealedFluorescencePower);
    EleAttrsExchangeDouble(attrs, QStringLiteral("ExposedFluorescencePower_Inside"),
                           ExposedFluorescencePower_Inside);
    EleAttrsExchangeDouble(attrs, QStringLiteral("ExposedFluorescencePower_Outside"),
                           ExposedFluorescencePower_Outside);
    EleAttrsExchangeInt(attrs, QStringLiteral("LampshadeType"), LampshadeType);
    EleAttrsExchangeString(attrs, QStringLiteral("ScheduleName"), ScheduleName);
}

EUseSizing CLighting::ApplyOccupation(const CRoom& room, const CLIB_RoomOccupation& use,
                                      const COccupationFields& fields, SUseHold hold, bool takes)
{
    const EUseSizing sizing =
        UseSizingOf(fields.Has(QStringLiteral("LightingPower")), use.LightingPower, hold, 0, takes);
    if (sizing == EUseSizing::Given || sizing == EUseSizing::Dropped)
        SetLampPower(CDefaultValue::Int(QStringLiteral("LightingPowerTo")),
                     sizing == EUseSizing::Given ? use.LightingPower * room.FloorArea() : 0.0);
    if (fields.Has(QStringLiteral("LightScheduleName")))
        ScheduleName = use.LightScheduleName;
    if (fields.Has(QStringLiteral("SimultaneousUseCoefficient")))
        SimultaneousUseCoefficient = use.SimultaneousUseCoefficient;
    return sizing;
}

double CLighting::Lamps() const
{
    return LampPower + ConcealedFluorescencePower + ExposedFluorescencePower_Inside + ExposedFluorescencePower_Outside;
}

SUseHold CLighting::DensityHold(double density, double floorArea) const
{
    const double lamps = Lamps();
    return {std::fabs(lamps - density * floorArea) <=
                std::fabs(density) * CRoom::AreaStep + 1e-9 * std::max(1.0, std::fabs(lamps)),
            lamps != 0};
}

void CLighting::SetLampPower(int target, double power)
{
    if (target < 0 || target > 3)
        return;
    double* const lamps[] = {&LampPower, &ConcealedFluorescencePower, &ExposedFluorescencePower_Inside,
                             &ExposedFluorescencePower_Outside};
    for (int i = 0; i < 4; ++i)
        *lamps[i] = i == target ? power : 0.0;
}

int CLighting::UpdateRecord()
{
    if (!m_Query)
        return 0;
    if (!CTreeEdit::Active())
        CRowWrittenElsewhere::Take(*this);
    const QString condition = QStringLiteral(" ID = %1").arg(ID);
    // Bound values: the reals keep every digit and a quote in a schedule name is stored as typed.
    const CSQLStatement statement(QStringLiteral("update  Lighting set "
                                                 "  SimultaneousUseCoefficient= ?  ,"
                                                 "  LampPower= ?  ,"
                                                 "  ConcealedFluorescencePower= ?  ,"
                                                 "  ExposedFluorescencePower_Inside= ?  ,"
                                                 "  ExposedFluorescencePower_Outside= ?  ,"
                                                 "  LampshadeType= ? ,"
                                                 "  ScheduleName=? ,"
                                                 "  Status= ? "
                                                 " where %1 ")
                                      .arg(condition),
                                  {WrittenValue(QStringLiteral("SimultaneousUseCoefficient")),
                                   WrittenValue(QStringLiteral("LampPower")),
                                   WrittenValue(QStringLiteral("ConcealedFluorescencePower")),
                                   WrittenValue(QStringLiteral("ExposedFluorescencePower_Inside")),
                                   WrittenValue(QStringLiteral("ExposedFluorescencePower_Outside")),
                                   WrittenValue(QStringLiteral("LampshadeType")), ScheduleName,
                                   WrittenValue(QStringLiteral("Status"))});
    const int changed = ExecQueryGuarded(*m_Query, statement);
    if (changed > 0) {
        Coord.UpdateRecord(*m_Query, QStringLiteral("Lighting"), condition);
        KeepOnlyUnchangedStored();
        Filed();
    }
    return changed;
}
