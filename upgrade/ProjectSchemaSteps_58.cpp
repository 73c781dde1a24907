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
    // Its rooms were made before rooms took their use's loads: the offer to add them is due.
    ExecQueryGuarded(query, {"insert into tbl_registry (f_key,f_value) select ?,'1' where not exists "
                             "(select 1 from tbl_registry where f_key = ?)",
                             {QString::fromLatin1(UseLoadsOfferKey), QString::fromLatin1(UseLoadsOfferKey)}});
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
