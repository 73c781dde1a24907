#include "model/CElectricEquipment.h"

#include "model/CEleAttrs.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/COccupationFields.h"
#include "model/CRoom.h"

bool CElectricEquipment::SetDefaults()
{
    Name.clear();
    Coord.Clear();
    TypeP = 0;
    Power = 0;
    EquipmentLocation = 0;
    SimultaneousUseCoefficient = 1.0;
    ElectromotorEfficient = DefaultMotorEfficiency;
    HumidityLoad = 0;
    LoadMultiple_Move = 0.5;
    InputPowerMultiple_Move = 0.8;
    InputPowerCoefficient = 0.25;
    if (CRoom* room = Room()) {
        ApplyOccupation(*room, room->GetOccupation(), COccupationFields());
    } else {
        ScheduleName = DefaultScheduleName(QStringLiteral("ScheduleName_ElectricEquipment"));
        Power = 0;
    }
    Status = 1;
    return true;
}

void CElectricEquipment::ExchangeAttrs(CEleAttrs& attrs)
{
    CLoadElement::ExchangeAttrs(attrs);
    EleAttrsExchangeInt(attrs, QStringLiteral("TypeP"), TypeP);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Power"), Power);
    EleAttrsExchangeDouble(attrs, QStringLiteral("UseSize"), UseSize);
    EleAttrsExchangeInt(attrs, QStringLiteral("EquipmentLocation"), EquipmentLocation);
    EleAttrsExchangeDouble(attrs, QStringLiteral("SimultaneousUseCoefficient"), SimultaneousUseCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("ElectromotorEfficient"), ElectromotorEfficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("HumidityLoad"), HumidityLoad);
    EleAttrsExchangeString(attrs, QStringLiteral("ScheduleName"), ScheduleName);
    EleAttrsExchangeDouble(attrs, QStringLiteral("LoadMultiple_Move"), LoadMultiple_Move);
    EleAttrsExchangeDouble(attrs, QStringLiteral("InputPowerMultiple_Move"), InputPowerMultiple_Move);
    EleAttrsExchangeDouble(attrs, QStringLiteral("InputPowerCoefficient"), InputPowerCoefficient);
}

EUseSizing CElectricEquipment::ApplyOccupation(const CRoom&, const CLIB_RoomOccupation& use,
                                               const COccupationFields& fields, const CLIB_RoomOccupation* former,
                                               bool takes)
{
    if (fields.Has(QStringLiteral("ElectricEquipmentScheduleName")))
        ScheduleName = use.ElectricEquipmentScheduleName;
    // A use's power is the heat its equipment gives at full use (a standard's power density), as
    // electronic equipment takes it: the power drawn, all of it heat in the room (motor and machine
    // there, the density being what the motors draw), with no usage, load or input share. A use
    // without a power (0) gives none: the motor typed stays, with the factors its rating is
    // reckoned with; a power the former use gave goes with that use.
    const EUseSizing sizing = UseSizingOf(fields.Has(QStringLiteral("ElectricEquipmentPower")),
                                          use.ElectricEquipmentPower, UseHold(former), UseSize, takes);
    if (sizing == EUseSizing::Given) {
        Power = use.ElectricEquipmentPower;
        UseSize = Power;
        // The unit goes with the power: a power in W/m² read as W (or back) would be plainly wrong.
        TypeP = use.ElecPowerUnit;
        EquipmentLocation = 0;
        ElectromotorEfficient = 1.0;
        LoadMultiple_Move = 1.0;
        InputPowerMultiple_Move = 1.0;
        InputPowerCoefficient = 1.0;
    } else if (sizing == EUseSizing::Dropped) {
        DropUseSize();
    }
    if (fields.Has(QStringLiteral("ElectricUseCoefficient")))
        SimultaneousUseCoefficient = use.ElectricUseCoefficient;
    return sizing;
}

SUseHold CElectricEquipment::UseHold(const CLIB_RoomOccupation* former) const
{
    return {UseGaveHeld(UseSize, Power, former && SizedBy(*former)), Power != 0};
}

void CElectricEquipment::DropUseSize()
{
    Power = 0;
    UseSize = 0;
}

bool CElectricEquipment::SizedBy(const CLIB_RoomOccupation& use) const
{
    return use.ElectricEquipmentPower > 0 && Power == use.ElectricEquipmentPower && TypeP == use.ElecPowerUnit;
}

double CElectricEquipment::GetPower(float area) const
{
    return TypeP != 0 ? Power * area : Power;
}

QStringList CElectricEquipment::LocationNames()
{
    return {QStringLiteral("电动机和工艺设备均在空调房间内"), QStringLiteral("只有电动机在空调房间内"),
            QStringLiteral("只有工艺设备在空调房间内")};
}
