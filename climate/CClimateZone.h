#pragma once
#include <QString>

class CDbConnection;

// The building thermal climate zone of a weather location: "严寒", "寒冷", "夏热冬冷", "夏热冬暖"
// or "温和" (GB 50176, first-level zones), as the system data's table ClimateZone gives it for the
// shipped stations (data/Library/ClimateZones.sql).
class CClimateZone
{
public:
    // The zone of the station found by area and city; empty for a location the table does not
    // hold, or a system database without the table.
    static QString Of(const CDbConnection& systemData, const QString& area, const QString& city);
};
