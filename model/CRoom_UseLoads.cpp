#include "model/CRoom.h"

#include "model/CDefaultValue.h"
#include "model/CElectricEquipment.h"
#include "model/CElectronicEquipment.h"
#include "model/CFood.h"
#include "model/CHeatingEquipment.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CLighting.h"
#include "model/CNodeData.h"
#include "model/COccupationFields.h"
#include "model/CPeople.h"
#include "model/CRoomOccupationCache.h"
#include "model/CUseLoadChanges.h"
#include "model/EUseSizing.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

// What a room's use gives the loads below it: applied, added to a room made, and followed when the
// room's floor changes.

namespace {
// What a load element of the types a use sizes holds of the size the room's former use gave it
// (former, null when unknown), its lamps of the room's former lighting density over the floor
// (lit); nothing for any other element.
std::optional<SUseHold> HoldOf(const CElementBase& element, const CRoom& room, const CLIB_RoomOccupation* former,
                               const CRoom::SFloor& lit)
{
    if (const auto* e = dynamic_cast<const CPeople*>(&element))
        return e->UseHold(former);
    if (const auto* e = dynamic_cast<const CLighting*>(&element))
        return e->DensityHold(lit.LightingPower, lit.FloorArea);
    if (const auto* e = dynamic_cast<const CHeatingEquipment*>(&element))
        return e->UseHold(former);
    if (const auto* e = dynamic_cast<const CElectronicEquipment*>(&element))
        return e->UseHold(former);
    if (const auto* e = dynamic_cast<const CElectricEquipment*>(&element))
        return e->UseHold(former);
    if (const auto* e = dynamic_cast<const CFood*>(&element))
        return e->UseHold(former, room.Area);
    return std::nullopt;
}

// Hands the room's use to a load element of the types that take one, with the use the room had
// before (former, null when unknown), what the load holds of it and whether the load takes a size
// the use gives; what it did to the load's size, nothing for any other element.
std::optional<EUseSizing> ApplyToLoad(CElementBase& element, const CRoom& room,
                                      const CLIB_RoomOccupation& use, const COccupationFields& fields,
                                      const CLIB_RoomOccupation* former, SUseHold hold, bool takes)
{
    if (auto* e = dynamic_cast<CPeople*>(&element))
        return e->ApplyOccupation(room, use, fields, former, takes);
    if (auto* e = dynamic_cast<CLighting*>(&element))
        return e->ApplyOccupation(room, use, fields, hold, takes);
    if (auto* e = dynamic_cast<CHeatingEquipment*>(&element))
        return e->ApplyOccupation(room, use, fields, former, takes);
    if (auto* e = dynamic_cast<CElectronicEquipment*>(&element))
        return e->ApplyOccupation(room, use, fields, former, takes);
    if (auto* e = dynamic_cast<CElectricEquipment*>(&element))
        return e->ApplyOccupation(room, use, fields, former, takes);
    if (auto* e = dynamic_cast<CFood*>(&element))
        return e->ApplyOccupation(room, use, fields, former, takes);
    return std::nullopt;
}

// A load a use sizes, as the room's walk meets it: the former use that gave it its size, what it
// holds of it, whether it takes a size given, and the first load of its kind that takes one.
struct SSizedLoad
{
    CElementBase* Element = nullptr;
    const CLIB_RoomOccupation* Former = nullptr;
    SUseHold Hold;
    bool Takes = true;
    const CElementBase* Taker = nullptr;
};

// The load elements a use sizes, each by the field that gives it a load.
struct SUseLoad
{
    int Type;
    const char* Field;
    double CLIB_RoomOccupation::*Value;
};
const SUseLoad kUseLoads[] = {
    {4, "PeopleDensity", &CLIB_RoomOccupation::PeopleDensity},
    {5, "LightingPower", &CLIB_RoomOccupation::LightingPower},
    {6, "HeatingEquipmentPower", &CLIB_RoomOccupation::HeatingEquipmentPower},
    {7, "ElectronicEquipmentPower", &CLIB_RoomOccupation::ElectronicEquipmentPower},
    {8, "ElectricEquipmentPower", &CLIB_RoomOccupation::ElectricEquipmentPower},
    {25, "FoodPeopleDensity", &CLIB_RoomOccupation::FoodPeopleDensity},
};

// The types of the loads the use gives above 0, among the fields, that the room's node holds no
// element of, disabled ones counting.
QList<int> LacksOfUse(CNodeData& room, const CLIB_RoomOccupation& use, const COccupationFields& fields)
{
    QList<CNodeData*> below;
    room.CollectDescendants(below);
    QList<int> lacks;
    for (const SUseLoad& load : kUseLoads) {
        if (!fields.Has(QLatin1String(load.Field)) || !(use.*load.Value > 0))
            continue;
        if (std::none_of(below.cbegin(), below.cend(),
                         [&](const CNodeData* node) { return node->Type() == load.Type; }))
            lacks << load.Type;
    }
    return lacks;
}

// Adds under the room's node an element of each kind the use gives a load that the room has none
// of, into added; false when one could not be made.
bool AddLoadsOfUse(CNodeData& room, const CLIB_RoomOccupation& use, const COccupationFields& fields,
                   QList<const CNodeData*>& added)
{
    for (const int type : LacksOfUse(room, use, fields)) {
        const CNodeData* child = room.CreateChild(type, QString(), nullptr, 0);
        if (!child)
            return false;
        added << child;
    }
    return true;
}

// Whether the load holds the size the use gives a room of the room's floor.
bool GaveSize(const CElementBase& element, const CLIB_RoomOccupation& use, const CRoom& room)
{
    if (const auto* e = dynamic_cast<const CHeatingEquipment*>(&element))
        return e->SizedBy(use);
    if (const auto* e = dynamic_cast<const CElectronicEquipment*>(&element))
        return e->SizedBy(use);
    if (const auto* e = dynamic_cast<const CElectricEquipment*>(&element))
        return e->SizedBy(use);
    if (const auto* e = dynamic_cast<const CFood*>(&element))
        return e->SizedBy(use, room.Area);
    return false;
}

// The former use that gave the load its size: the version of it the load holds among the earlier
// ones (a record edited since the room took it gave what it held then), else the use as the library
// holds it now (null when it holds it no more).
const CLIB_RoomOccupation* FormerOf(const CElementBase& element, const CRoom& room, const CLIB_RoomOccupation* now,
                                    const QList<CLIB_RoomOccupation>* earlier)
{
    if (earlier)
        for (const CLIB_RoomOccupation& version : *earlier)
            if (GaveSize(element, version, room))
                return &version;
    return now;
}

// The use of the ID, or null where the library holds it no more (a room naming a use since deleted):
// then no load can be told to be the one it gave, and every load counts as the room's own.
const CLIB_RoomOccupation* FormerUse(int id)
{
    try {
        return &GetRoomOccupation(id);
    } catch (const Exception&) {
        return nullptr;
    }
}

// Each load's takes as TakersOf has them among the loads of its kind, and the first of them taking.
void DecideTakers(std::vector<SSizedLoad>& loads)
{
    QList<int> kinds;
    for (const SSizedLoad& load : loads)
        if (!kinds.contains(load.Element->Type()))
            kinds << load.Element->Type();
    for (const int kind : std::as_const(kinds)) {
        std::vector<SSizedLoad*> ofKind;
        std::vector<SUseHold> holds;
        for (SSizedLoad& load : loads)
            if (load.Element->Type() == kind) {
                ofKind.push_back(&load);
                holds.push_back(load.Hold);
            }
        const std::vector<bool> takers = TakersOf(holds, kind != CPeople::TypeCode);
        const auto first = std::find(takers.cbegin(), takers.cend(), true);
        const CElementBase* taker = first == takers.cend() ? nullptr : ofKind[first - takers.cbegin()]->Element;
        for (size_t i = 0; i < ofKind.size(); ++i) {
            ofKind[i]->Takes = takers[i];
            ofKind[i]->Taker = taker;
        }
    }
}

// The loads a use sizes among the elements, in their order, each told whether it takes a size given
// and, of a former use, the version that gave it (FormerOf).
std::vector<SSizedLoad> SizedLoads(const QList<CElementBase*>& elements, const CRoom& room,
                                   const CLIB_RoomOccupation* former, const QList<CLIB_RoomOccupation>* earlier,
                                   const CRoom::SFloor& lit)
{
    std::vector<SSizedLoad> loads;
    for (CElementBase* element : elements) {
        if (!element)
            continue;
        const CLIB_RoomOccupation* gave = FormerOf(*element, room, former, earlier);
        if (const std::optional<SUseHold> hold = HoldOf(*element, room, gave, lit))
            loads.push_back({element, gave, *hold});
    }
    DecideTakers(loads);
    return loads;
}
} // namespace

bool CRoom::IsUseLoadType(int type)
{
    return std::any_of(std::begin(kUseLoads), std::end(kUseLoads),
                       [type](const SUseLoad& load) { return load.Type == type; });
}

bool CRoom::ApplyOccupation(int roomUseId, bool roomOnly, const COccupationFields& fields,
                            CUseLoadChanges* changes, const QList<CLIB_RoomOccupation>* earlier)
{
    const int formerId = RoomUse;
    // The lamps the room's density gave are known by it, before the use's density replaces it.
    const SFloor lit = Floor();
    if (fields.IsAll())
        RoomUse = roomUseId;
    const CLIB_RoomOccupation& use = GetRoomOccupation(roomUseId);

    struct RealField
    {
        const char* name;
        double CRoom::*room;
        double CLIB_RoomOccupation::*use;
    };
    static const RealField reals[] = {
        {"SummerACTemperature", &CRoom::SummerACTemperature, &CLIB_RoomOccupation::SummerACTemperature},
        {"WinterACTemperature", &CRoom::WinterACTemperature, &CLIB_RoomOccupation::WinterACTemperature},
        {"WinterHeatingTemperature", &CRoom::WinterHeatingTemperature,
         &CLIB_RoomOccupation::WinterHeatingTemperature},
        {"TemperatureVariation", &CRoom::TemperatureVariation, &CLIB_RoomOccupation::TemperatureVariation},
        {"TemperatureVariation_Heating", &CRoom::TemperatureVariation_Heating,
         &CLIB_RoomOccupation::TemperatureVariation_Heating},
        {"SummerACRH", &CRoom::SummerACRH, &CLIB_RoomOccupation::SummerACRH},
        {"WinterACRH", &CRoom::WinterACRH, &CLIB_RoomOccupation::WinterACRH},
        {"WinterHeatingRH", &CRoom::WinterHeatingRH, &CLIB_RoomOccupation::WinterHeatingRH},
        {"RHVariation", &CRoom::RHVariation, &CLIB_RoomOccupation::RHVariation},
        {"RHVariation_Heating", &CRoom::RHVariation_Heating, &CLIB_RoomOccupation::RHVariation_Heating},
        {"PeopleDensity", &CRoom::PeopleDensity, &CLIB_RoomOccupation::PeopleDensity},
        {"LightingPower", &CRoom::LightingPower, &CLIB_RoomOccupation::LightingPower},
        {"Noise", &CRoom::Noise, &CLIB_RoomOccupation::Noise},
        {"OutsideAirSupply", &CRoom::OutsideAirSupply, &CLIB_RoomOccupation::OutsideAirSupply},
        {"MaximumAirVelocity", &CRoom::MaximumAirVelocity, &CLIB_RoomOccupation::MaximumAirVelocity},
        {"TotalCoolIndex", &CRoom::TotalCoolIndex, &CLIB_RoomOccupation::TotalCoolIndex},
        {"TotalHeatIndex", &CRoom::TotalHeatIndex, &CLIB_RoomOccupation::TotalHeatIndex},
        {"EnclosureCoolIndex", &CRoom::EnclosureCoolIndex, &CLIB_RoomOccupation::EnclosureCoolIndex},
        {"EnclosureHeatIndex", &CRoom::EnclosureHeatIndex, &CLIB_RoomOccupation::EnclosureHeatIndex},
        {"PeopleCoolIndex", &CRoom::PeopleCoolIndex, &CLIB_RoomOccupation::PeopleCoolIndex},
        {"PeopleHeatIndex", &CRoom::PeopleHeatIndex, &CLIB_RoomOccupation::PeopleHeatIndex},
        {"OutsideAirCoolIndex", &CRoom::OutsideAirCoolIndex, &CLIB_RoomOccupation::OutsideAirCoolIndex},
        {"OutsideAirHeatIndex", &CRoom::OutsideAirHeatIndex, &CLIB_RoomOccupation::OutsideAirHeatIndex},
        {"OthersCoolIndex", &CRoom::OthersCoolIndex, &CLIB_RoomOccupation::OthersCoolIndex},
        {"PthersHeatIndex", &CRoom::PthersHeatIndex, &CLIB_RoomOccupation::PthersHeatIndex},
    };
    // What the use gives is given, even where it is the 0 a value the file lacks reads as.
    for (const RealField& field : reals)
        if (fields.Has(QLatin1String(field.name))) {
            this->*field.room = use.*field.use;
            GiveValue(QLatin1String(field.name));
        }
    if (fields.Has(QStringLiteral("NewWindScheduleName")))
        ScheduleName = use.NewWindScheduleName;
    // A density or supply without its unit would be read in the room's old unit.
    if (fields.Has(QStringLiteral("PeopleDensity"))) {
        InputTypeofPeopleDensity = use.PeopleDensityUnit;
        GiveValue(QStringLiteral("InputTypeofPeopleDensity"));
    }
    if (fields.Has(QStringLiteral("OutsideAirSupply"))) {
        InputTypeofOutsideAirSupply = use.NewWindUnit;
        GiveValue(QStringLiteral("InputTypeofOutsideAirSupply"));
    }
    if (fields.Has(QStringLiteral("Fan_Time")))
        Fan_Time = use.Fan_Time;
    if (fields.Has(QStringLiteral("Maintenance_Time")))
        Maintenance_Time = use.Maintenance_Time;

    bool written = true;
    if (Node && !roomOnly) {
        // A load the use gives none of goes with the use that gave it: one the room's former use
        // gave is that use's, one of another size was typed and stays. A size the use gives goes
        // to one load of the kind (TakersOf): a load typed beside the use's stays.
        const CLIB_RoomOccupation* former = FormerUse(formerId);
        QList<const CNodeData*> added;
        if (auto* node = dynamic_cast<CNodeData*>(Node); node && !AddLoadsOfUse(*node, use, fields, added))
            written = false;
        // Selected by type, not by state: disabled loads take the use as well.
        for (const SSizedLoad& load : SizedLoads(Node->DescendantElements(), *this, former, earlier, lit)) {
            CElementBase& element = *load.Element;
            const QList<CUseLoadChanges::SFigure> before =
                changes ? CUseLoadChanges::Figures(element) : QList<CUseLoadChanges::SFigure>();
            const std::optional<EUseSizing> sizing =
                ApplyToLoad(element, *this, use, fields, load.Former, load.Hold, load.Takes);
            if (element.UpdateRecord() != 1)
                written = false;
            if (!changes)
                continue;
            if (added.contains(dynamic_cast<const CNodeData*>(element.Node)))
                changes->Added(element, use.Name);
            else
                changes->Reached(before, element, use.Name, sizing.value_or(EUseSizing::None), load.Taker);
        }
    }
    return written;
}

QList<int> CRoom::LackedUseLoads() const
{
    auto* node = dynamic_cast<CNodeData*>(Node);
    return node ? LacksOfUse(*node, GetOccupation(), COccupationFields()) : QList<int>();
}

bool CRoom::AddUseLoads(CUseLoadChanges* changes)
{
    auto* node = dynamic_cast<CNodeData*>(Node);
    if (!node)
        return true;
    const CLIB_RoomOccupation& use = GetOccupation();
    QList<const CNodeData*> added;
    bool written = AddLoadsOfUse(*node, use, COccupationFields(), added);
    for (CElementBase* element : Node->DescendantElements()) {
        if (!element || !added.contains(dynamic_cast<const CNodeData*>(element->Node)))
            continue;
        // Made with the room's use already; diners are sized by the use only when it is applied.
        ApplyToLoad(*element, *this, use, COccupationFields(), nullptr, {}, true);
        if (element->UpdateRecord() != 1)
            written = false;
        if (changes)
            changes->Added(*element, use.Name);
    }
    return written;
}

CRoom::SFloor CRoom::Floor() const
{
    return {FloorArea(), Area, LightingPower};
}

bool CRoom::FollowArea(const SFloor& former, CUseLoadChanges* changes)
{
    if (!Node)
        return true;
    const double floor = FloorArea();
    const bool floorChanged = std::fabs(former.FloorArea - floor) > AreaStep;
    const bool areaChanged = std::fabs(former.Area - Area) > AreaStep;
    const bool densityChanged = std::fabs(former.LightingPower - LightingPower) > DensityStep;
    if (!floorChanged && !areaChanged && !densityChanged)
        return true;
    const CLIB_RoomOccupation& use = GetOccupation();
    const QList<CElementBase*> elements = Node->DescendantElements();
    // The lamps the former density gave follow the floor and the density (lamps of none on a floor of
    // none, a room placed and its size typed later, too); a density typed above 0 lands in one
    // lighting (TakersOf) when none holds it. Lamps typed stay.
    std::vector<CLighting*> lightings;
    std::vector<SUseHold> holds;
    for (CElementBase* element : elements)
        if (auto* lighting = dynamic_cast<CLighting*>(element)) {
            lightings.push_back(lighting);
            holds.push_back(lighting->DensityHold(former.LightingPower, former.FloorArea));
        }
    const bool given = densityChanged && LightingPower > 0;
    std::vector<bool> takers(holds.size());
    for (size_t i = 0; i < holds.size(); ++i)
        takers[i] = holds[i].FormerGave;
    if (given)
        takers = TakersOf(holds);
    const auto first = std::find(takers.cbegin(), takers.cend(), true);
    const CLighting* taker = given && first != takers.cend() ? lightings[first - takers.cbegin()] : nullptr;
    bool written = true;
    size_t lamp = 0;
    for (CElementBase* element : elements) {
        const QList<CUseLoadChanges::SFigure> before =
            changes && element ? CUseLoadChanges::Figures(*element) : QList<CUseLoadChanges::SFigure>();
        int stored = -1;
        if (auto* lighting = dynamic_cast<CLighting*>(element); lighting && (floorChanged || densityChanged)) {
            const size_t i = lamp++;
            if (!takers[i]) {
                if (changes && holds[i].Holds)
                    changes->KeptTyped(*lighting, densityChanged,
                                       densityChanged ? former.LightingPower : former.FloorArea,
                                       densityChanged ? LightingPower : floor, taker);
                continue;
            }
            lighting->SetLampPower(CDefaultValue::Int(QStringLiteral("LightingPowerTo")), LightingPower * floor);
            stored = lighting->UpdateRecord();
            if (changes && densityChanged)
                changes->Relit(before, *lighting, former.LightingPower, LightingPower, floor);
            else if (changes)
                changes->Resized(before, *lighting, former.FloorArea, floor);
        } else if (auto* food = dynamic_cast<CFood*>(element); food && areaChanged) {
            if (!food->GaveHeld(&use, former.Area))
                continue;
            food->TakeDinersOf(use, Area);
            stored = food->UpdateRecord();
            if (changes)
                changes->Resized(before, *food, former.Area, Area);
        } else {
            continue;
        }
        if (stored != 1)
            written = false;
    }
    return written;
}
