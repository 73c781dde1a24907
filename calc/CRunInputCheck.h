#pragma once
#include "model/CInvalidValue.h"

#include <QSet>
#include <QString>
#include <optional>

struct CBaseData;
class CCalculate_Manager;
class CCalculate_Room;
class CNodeData;

// The check of the values a run reads, before they reach a load: every value of the room and of
// the elements its design type reads, the building and its storeys, and the project weather,
// against the ranges of CFieldRanges, and the weather's design values the run reads for being there. Values
// that serve the whole run (weather, building, storeys) are checked once per run; each room's own elements
// when the room is calculated. The first value that is no finite number or lies outside its range raises
// CInvalidValue naming where it is held, the field's caption and the value. Construction records and day
// schedules are checked where the run reads them (CCalculate_MaterialManager, CCalculate_Manager).
class CRunInputCheck
{
public:
    // Raises for the first value of the room, its elements, its building and storeys and (design
    // types 2 to 8) the project weather that the calculation cannot use. Element areas are worked
    // out from their sizes first, as the calculation does.
    void CheckRoom(CCalculate_Manager& manager, CCalculate_Room& room, int designType);
    // The annual hourly weather of the daily types, once per run: dry and wet bulb within the
    // temperature range, irradiance between 0 and 2000 W/m².
    void CheckHourlyWeather();

    // Raises when the element behind the entry holds a value the calculation cannot use.
    static void CheckEntry(CCalculate_Manager& manager, const CBaseData& entry);
    // The value of an Initialization key the run reads, refused outside its range.
    static double CheckedInitValue(const QString& key, double value);
    // "工程~大楼~一层~大堂": the captions from the root down; the entry's caption without a node.
    static QString PathOf(const CBaseData& entry);

private:
    // An empty design value is refused when the design type reads it.
    void CheckWeather(int designType);
    void CheckBuilding(CCalculate_Manager& manager, const CBaseData& building);

    std::optional<CInvalidValue> m_weatherFailure;
    bool m_weatherChecked = false;
    bool m_hourlyChecked = false;
    QSet<const CNodeData*> m_checkedBuildings;
};
