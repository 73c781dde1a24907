#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "upgrade/CVersionControl.h"
#include "upgrade/ProjectSchemaSteps.h"
#include "upgrade/SchemaStatements.h"

using namespace SchemaStatements;

namespace ProjectSchemaSteps {
void Step57(CVersionControl& context)
{
    CDbQuery& query = context.Query;
    AddColumn(query, "InsideWall", "Temperature_Range", Real0);
    // 4 is the typed difference in both of the wall's lists. A value moves out of a meaning only
    // where the other meaning alone types it; one that neither types stays in both, as both boxes
    // showed it.
    const QString coolingTyped = QStringLiteral("coalesce(AdjacentRoomStatus, -1) = 4");
    const QString heatingTyped = QStringLiteral("coalesce(AdjacentRoomStatus_Heating, -1) = 4");
    ExecQueryGuarded(query, QStringLiteral("update InsideWall set Temperature_Range = Winter_NearRoomDeltaT "
                                           "where not (%1 and not %2)")
                                .arg(coolingTyped, heatingTyped));
    ExecQueryGuarded(query, QStringLiteral("update InsideWall set Winter_NearRoomDeltaT = 0 where %1 and not %2")
                                .arg(heatingTyped, coolingTyped));
    // An older program would read the heating difference from the cooling column.
    if (ExecQueryGuarded(query, "update tbl_registry set f_value = '58' where f_key = 'BeOpenLowVersion'") < 1)
        InsertRegistryRow(query, QStringLiteral("BeOpenLowVersion"), QStringLiteral("58"));
}
} // namespace ProjectSchemaSteps
