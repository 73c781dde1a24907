/*
 * Holds how a room's electronic equipment gets, keeps and gives up its power, and what the loads
 * read from it. EleCatMethod steers nearly everything: it decides which field carries the power
 * and which coefficients scale it. ApplyOccupation asks UseHold what the former use left, lets
 * UseSizingOf decide, then writes the new power or calls DropUseSize. UseSize is the record that
 * links one change of use to the next, written beside a power a use gives and zeroed when that
 * power goes.
 */
#include "model/CElectronicEquipment.h"

#include "model/CEleAttrs.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/COccupationFields.h"
#include "model/CRoom.h"

#include <cmath>
#include <iterator>
#include <limits>

bool CElectronicEquipment::SetDefaults()
{
    Name.clear();
    Coord.Clear();
    TypeP = 0;
    Power = 0;
    SimultaneousUseCoefficient = 1.0;
    UsageCoefficient = 0.8;
    LoadCoefficient = 0.5;
    HeatRelease = 0;
    HeatReleaseUnit = 0;
    EleCatMethod = 0;
    PowerDensity = 0;
    NormalSimUseCoefficient = 1.0;
    NormalUsageCoefficient = 0.8;
    NormalLoadCoefficient = 0.5;
    // The use comes after the defaults: ApplyOccupation reads Power and EleCatMethod to see what
    // the element holds, and whatever it gives must replace the values set above.
    if (CRoom* room = Room()) {
        ApplyOccupation(*room, room->GetOccupation(), COccupationFields());
    } else {
        ScheduleName = DefaultScheduleName(QStringLiteral("ScheduleName_ElectronicEquipment"));
        Power = 0;
    }
    Status = 1;
    return true;
}

// A field missing from this list would be neither saved, loaded nor copied.
void CElectronicEquipment::ExchangeAttrs(CEleAttrs& attrs)
{
    CLoadElement::ExchangeAttrs(attrs);
    EleAttrsExchangeInt(attrs, QStringLiteral("TypeP"), TypeP);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Power"), Power);
    EleAttrsExchangeDouble(attrs, QStringLiteral("UseSize"), UseSize);
    EleAttrsExchangeDouble(attrs, QStringLiteral("SimultaneousUseCoefficient"), SimultaneousUseCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("UsageCoefficient"), UsageCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("LoadCoefficient"), LoadCoefficient);
    EleAttrsExchangeString(attrs, QStringLiteral("ScheduleName"), ScheduleName);
    EleAttrsExchangeDouble(attrs, QStringLiteral("HeatRelease"), HeatRelease);
    EleAttrsExchangeInt(attrs, QStringLiteral("HeatReleaseUnit"), HeatReleaseUnit);
    EleAttrsExchangeInt(attrs, QStringLiteral("EleCatMethod"), EleCatMethod);
    EleAttrsExchangeDouble(attrs, QStringLiteral("PowerDensity"), PowerDensity);
    EleAttrsExchangeDouble(attrs, QStringLiteral("NormalSimUseCoefficient"), NormalSimUseCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("NormalUsageCoefficient"), NormalUsageCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("NormalLoadCoefficient"), NormalLoadCoefficient);
}

// Schedule, power and coefficient are taken independently, each under its own field name. The
// result tells only what became of the power, so a changed schedule or coefficient does not show
// in it.
EUseSizing CElectronicEquipment::ApplyOccupation(const CRoom&, const CLIB_RoomOccupation& use,
                                                 const COccupationFields& fields, const CLIB_RoomOccupation* former,
                                                 bool takes)
{
    if (fields.Has(QStringLiteral("ElectronicEquipmentScheduleName")))
        ScheduleName = use.ElectronicEquipmentScheduleName;
    // A use's power is the heat its equipment gives at full use (a standard's power density): it is
    // taken by the default method with no usage or load share, whatever method the element had, so
    // that the room gets the use's density times its coefficient. A use without a power (0) gives
    // none: the former use's power goes with that use, the equipment typed stays, by its own method.
    const EUseSizing sizing = UseSizingOf(fields.Has(QStringLiteral("ElectronicEquipmentPower")),
                                          use.ElectronicEquipmentPower, UseHold(former), UseSize, takes);
    if (sizing == EUseSizing::Given) {
        EleCatMethod = kUseMethod;
        Power = use.ElectronicEquipmentPower;
        UseSize = Power;
        TypeP = use.ElecUnit;
        // With both at 1 only the simultaneous use scales the power: 15 W per m² on 20 m² at 0.8
        // gives 15 × 20 × 0.8 = 240 W.
        NormalUsageCoefficient = 1.0;
        NormalLoadCoefficient = 1.0;
    } else if (sizing == EUseSizing::Dropped) {
        DropUseSize();
    }
    // Both sets get the coefficient because method 0 reads the Normal one and method 1 the other.
    // It is taken even where the power was not.
    if (fields.Has(QStringLiteral("ElectronicUseCoefficient"))) {
        SimultaneousUseCoefficient = use.ElectronicUseCoefficient;
        NormalSimUseCoefficient = use.ElectronicUseCoefficient;
    }
    return sizing;
}

SUseHold CElectronicEquipment::UseHold(const CLIB_RoomOccupation* former) const
{
    const double held = MethodInput().Power;
    // Methods 1 and 2 pass 0 as the size held, since no use gives through them, yet the last
    // member still reports their own entry. NaN needs its own test: it compares unequal to 0, so
    // an unknown method would otherwise count as holding a power.
    return {UseGaveHeld(UseSize, EleCatMethod == kUseMethod || EleCatMethod == kDensityMethod ? held : 0,
                        former && SizedBy(*former)),
            !std::isnan(held) && held != 0};
}

// EleCatMethod must still be the method that held the power when this is called, as it picks the
// field to clear.
void CElectronicEquipment::DropUseSize()
{
    (EleCatMethod == kDensityMethod ? PowerDensity : Power) = 0;
    UseSize = 0;
}

bool CElectronicEquipment::SizedBy(const CLIB_RoomOccupation& use) const
{
    if (!(use.ElectronicEquipmentPower > 0))
        return false;
    // PowerDensity is per m², so a use of 15 W per m² matches a density of 15, while one of 15 W
    // in total does not.
    if (EleCatMethod == kDensityMethod)
        return use.ElecUnit != 0 && PowerDensity == use.ElectronicEquipmentPower;
    return EleCatMethod == kUseMethod && Power == use.ElectronicEquipmentPower && TypeP == use.ElecUnit;
}

double CElectronicEquipment::GetPower(float area) const
{
    return TypeP != 0 ? Power * area : Power;
}

CElectronicEquipment::SMethodInput CElectronicEquipment::MethodInput() const
{
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    switch (EleCatMethod) {
    case 0:
        return {Power, TypeP != 0, {NormalSimUseCoefficient, NormalUsageCoefficient, NormalLoadCoefficient}, none};
    case 1:
        // Taken as motors whose machines are outside the room: the load coefficient does not enter.
        return {Power, TypeP != 0, {SimultaneousUseCoefficient, UsageCoefficient, none}, MotorEfficiency};
    case 2:
        // The release entered is the peak itself: the profile only shapes the day.
        return {HeatRelease, HeatReleaseUnit != 0, {none, none, none}, none};
    case 3:
        // TypeP plays no part here: a density of 10 on 30 m² is 300 W whatever the unit of Power.
        return {PowerDensity, true, {1.0, 1.0, 1.0}, none};
    default:
        return {none, false, {none, none, none}, none};
    }
}

QString CElectronicEquipment::MethodName(int method)
{
    // The position is the method number, so the order must follow the cases of MethodInput.
    static const char* const names[] = {"默认（将电子设备视为发热设备）", "将电子设备视为工艺设备不在室内的电动设备",
                                        "直接输入设备负荷值", "办公及电器设备"};
    return method >= 0 && method < static_cast<int>(std::size(names)) ? QString::fromUtf8(names[method]) : QString();
}
