#include "model/CHeatingEquipment.h"

#include "model/CEleAttrs.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/COccupationFields.h"
#include "model/CRoom.h"

bool CHeatingEquipment::SetDefaults()
{
    Name.clear();
    Coord.Clear();
    TypeP = 0;
    Power = 0;
    SimultaneousUseCoefficient = 1.0;
    UsageCoefficient = 0.8;
    LoadCoefficient = 0.5;
    VentilationCoefficient = 1.0;
    HumidityLoad = 0;
    if (CRoom* room = Room()) {
        ApplyOccupation(*room, room->GetOccupation(), COccupationFields());
    } else {
        ScheduleName = DefaultScheduleName(QStringLiteral("ScheduleName_HeatingEquipment"));
        Power = 0;
    }
    Status = 1;
    return true;
}

void CHeatingEquipment::ExchangeAttrs(CEleAttrs& attrs)
{
    CLoadElement::ExchangeAttrs(attrs);
    EleAttrsExchangeInt(attrs, QStringLiteral("TypeP"), TypeP);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Power"), Power);
    EleAttrsExchangeDouble(attrs, QStringLiteral("UseSize"), UseSize);
    EleAttrsExchangeDouble(attrs, QStringLiteral("SimultaneousUseCoefficient"), SimultaneousUseCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("UsageCoefficient"), UsageCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("LoadCoefficient"), LoadCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("VentilationCoefficient"), VentilationCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("HumidityLoad"), HumidityLoad);
    EleAttrsExchangeString(attrs, QStringLiteral("ScheduleName"), ScheduleName);
}

EUseSizing CHeatingEquipment::ApplyOccupation(const CRoom&, const CLIB_RoomOccupation& use,
                                              const COccupationFields& fields, const CLIB_RoomOccupation* former,
                                              bool takes)
{
    if (fields.Has(QStringLiteral("HeatingEquipmentScheduleName")))
        ScheduleName = use.HeatingEquipmentScheduleName;
    // A use's power is the heat its equipment gives at full use (a standard's power density), as
    // electronic equipment takes it: no usage, load or ventilation share. A use without a power (0)
    // gives none: the former use's power goes with it, the power typed stays, with the factors its
    // rating is reckoned with.
    const EUseSizing sizing = UseSizingOf(fields.Has(QStringLiteral("HeatingEquipmentPower")),
                                          use.HeatingEquipmentPower, UseHold(former), UseSize, takes);
    if (sizing == EUseSizing::Given) {
        Power = use.HeatingEquipmentPower;
        UseSize = Power;
        TypeP = use.ElecHeatUnit;
        UsageCoefficient = 1.0;
        LoadCoefficient = 1.0;
        VentilationCoefficient = 1.0;
    } else if (sizing == EUseSizing::Dropped) {
        DropUseSize();
    }
    if (fields.Has(QStringLiteral("HeatingUseCoefficient")))
        SimultaneousUseCoefficient = use.HeatingUseCoefficient;
    return sizing;
}

SUseHold CHeatingEquipment::UseHold(const CLIB_RoomOccupation* former) const
{
    return {UseGaveHeld(UseSize, Power, former && SizedBy(*former)), Power != 0};
}

void CHeatingEquipment::DropUseSize()
{
    Power = 0;
    UseSize = 0;
}

bool CHeatingEquipment::SizedBy(const CLIB_RoomOccupation& use) const
{
    return use.HeatingEquipmentPower > 0 && Power == use.HeatingEquipmentPower && TypeP == use.ElecHeatUnit;
}

double CHeatingEquipment::GetPower(float area) const
{
    return TypeP != 0 ? Power * area : Power;
}
