#include "climate/CClimateZone.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

QString CClimateZone::Of(const CDbConnection& systemData, const QString& area, const QString& city)
{
    CDbQuery query(systemData);
    // A system database made before the table came has no zones: nothing to offer, no error.
    OpenQueryGuarded(
        query, CSQLStatement(QStringLiteral("select count(*) from sqlite_master where type = 'table' and "
                                            "name = 'ClimateZone'")));
    if (query.Eof() || query.Field(0).toInt() == 0)
        return QString();
    query.Close();
    OpenQueryGuarded(query,
                     CSQLStatement(QStringLiteral("select Zone from ClimateZone where Area = ? and City = ?"),
                                   {area, city}));
    return query.Eof() ? QString() : query.Field(0).toString();
}
