#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "upgrade/CVersionControl.h"
#include "upgrade/ProjectDatabaseUpgrade.h"
#include "upgrade/ProjectSchemaSteps.h"
#include "upgrade/SchemaStatements.h"

using namespace SchemaStatements;

namespace ProjectSchemaSteps {
void Step58(CVersionControl& context)
{
    CDbQuery& query = context.Query;
    AddColumn(query, "Room", "RoomKey", Text);
    AddColumn(query, "Room", "MadeFromKey", Text);
    // Every room so far was made without a record of what it was copied from.
    GiveRoomsKeys(query);
    // The size a room's use gave each load it sizes, 0 for none recorded.
    for (const char* table : {"HeatingEquipment", "ElectronicEquipment", "ElectricEquipment", "Food"})
        AddColumn(query, table, "UseSize", Real0);
    RecordUseSizes(query);
    // Its rooms were made before rooms took their use's loads: the offer to add them is due.
    ExecQueryGuarded(query, {"insert into tbl_registry (f_key,f_value) select ?,'1' where not exists "
                             "(select 1 from tbl_registry where f_key = ?)",
                             {QString::fromLatin1(UseLoadsOfferKey), QString::fromLatin1(UseLoadsOfferKey)}});
}

void RecordUseSizes(CDbQuery& query)
{
    // What a load held of its room's use, as this version's loads tell it (each load's SizedBy):
    // the use's power, by the use's unit (electronic equipment by the default method, or as the
    // density of the office method where the use gives W/m²), or the diners the use's density gives
    // the room's Area column, cut to the whole number as the loads cut it. The tests are written
    // out here, not asked of the loads, so that the step keeps meaning what version 58 meant.
    struct SLoad
    {
        const char* Table;
        const char* Held;  // the size the load holds, 0 where its use could not have given it
        const char* Sized; // whether it is the use's (u the use, r the room)
    };
    static const SLoad loads[] = {
        {"HeatingEquipment", "Power",
         "u.HeatingEquipmentPower > 0 and l.Power = u.HeatingEquipmentPower and l.TypeP = u.ElecHeatUnit"},
        {"ElectricEquipment", "Power",
         "u.ElectricEquipmentPower > 0 and l.Power = u.ElectricEquipmentPower and l.TypeP = u.ElecPowerUnit"},
        // Methods 1 (motors) and 2 (a load typed) are never a use's: the use gives by method 0.
        {"ElectronicEquipment",
         "case EleCatMethod when 0 then Power when 3 then PowerDensity else 0 end",
         "u.ElectronicEquipmentPower > 0 and ((l.EleCatMethod = 3 and u.ElecUnit <> 0 and "
         "l.PowerDensity = u.ElectronicEquipmentPower) or (l.EleCatMethod = 0 and l.Power = "
         "u.ElectronicEquipmentPower and l.TypeP = u.ElecUnit))"},
        {"Food", "PeopleQuantity",
         "u.FoodPeopleDensity > 0 and l.PeopleQuantity = (select case when abs(d - round(d)) <= "
         "1e-9 * max(1.0, abs(round(d))) then cast(round(d) as integer) else cast(d as integer) end "
         "from (select u.FoodPeopleDensity * coalesce(r.Area, 0) as d))"},
    };
    for (const SLoad& load : loads) {
        const QString table = QString::fromLatin1(load.Table);
        const QString held = QString::fromLatin1(load.Held);
        // A load alone of its kind in its room that holds its use's size records it; several of a
        // kind cannot be told apart, nor a load whose use is gone or gives another size now (typed,
        // or given by the use as it was once, or by a use the room had before): they record that
        // nobody knows, UseSizeUntold.
        ExecQueryGuarded(query, QStringLiteral("update %1 set UseSize = %2 where ID in (select l.ID from %1 l "
                                               "join Room r on r.ID = l.parent_id join RoomOccupation u on "
                                               "u.ID = r.RoomUse where (select count(*) from %1 k where "
                                               "k.parent_id = l.parent_id) = 1 and %3)")
                                    .arg(table, held, QString::fromLatin1(load.Sized)));
        ExecQueryGuarded(query, {QStringLiteral("update %1 set UseSize = ? where coalesce(UseSize, 0) = 0 and "
                                                "coalesce(%2, 0) <> 0 and parent_id in (select ID from Room)")
                                     .arg(table, held),
                                 {UseSizeUntold}});
    }
}

void GiveRoomsKeys(CDbQuery& query)
{
    // Every opening passes here: one that finds every room keyed writes nothing.
    OpenQueryGuarded(query, "select count(*) from Room where coalesce(RoomKey, '') = ''");
    const bool keyless = !query.Eof() && query.Field(0).toInt() > 0;
    query.Close();
    if (keyless)
        ExecQueryGuarded(query, "update Room set RoomKey = lower(hex(randomblob(16))) where coalesce(RoomKey, '') = ''");
}
} // namespace ProjectSchemaSteps
