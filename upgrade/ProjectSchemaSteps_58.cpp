#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "upgrade/CVersionControl.h"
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
}

void GiveRoomsKeys(CDbQuery& query)
{
    ExecQueryGuarded(query, "update Room set RoomKey = lower(hex(randomblob(16))) where coalesce(RoomKey, '') = ''");
}
} // namespace ProjectSchemaSteps
