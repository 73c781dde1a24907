#pragma once
#include "calc/CBaseData.h"
#include "model/CInvalidValue.h"
#include "model/CStoreyStack.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class CCalculate_Manager;
class CCalculate_Room;
class CNodeData;

// The check of the values a run reads, before they reach a load: every value of the room and of
// the elements its design type reads, the building and its storeys, the typed default values and
// the project weather, against the ranges of CFieldRanges and the rules of CValueRules (a room's
// floor, height, people and outdoor air; the wet bulb against the dry bulb; the openings of a wall
// against the wall), and the weather's design values the run reads for being there. Values that serve the whole run (weather, defaults, building, storeys) are
// checked once per run; each room's own elements when the room is calculated. The first value
// that cannot be used raises CInvalidValue naming where it is held, the field's caption and the
// value. Values that are possible but unusual, envelope elements of no size (which give no
// load), and rooms whose roofs, slabs or floors contradict the storeys over and under them, are
// named once per run in the warnings. Construction
// records and day schedules are checked where the run reads them (CCalculate_MaterialManager,
// CCalculate_Manager).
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

    // Raises when the element behind the entry holds a value the design type's calculation reads and
    // cannot use.
    static void CheckEntry(CCalculate_Manager& manager, const CBaseData& entry, int designType);
    // The value of an Initialization key the run reads, refused outside its range.
    static double CheckedInitValue(const QString& key, double value);
    // Every typed number of the default values within its row's own bounds (I_MinValue,
    // I_MaxValue), once per run.
    void CheckDefaults();
    // "工程~大楼~一层~大堂": the captions from the root down; the entry's caption without a node.
    static QString PathOf(const CBaseData& entry);

private:
    // An empty design value is refused when the design type reads it.
    void CheckWeather(int designType);
    void CheckBuilding(CCalculate_Manager& manager, const CBaseData& building, int designType);
    // Windows and doors of a wall, skylights of a roof: together no larger than what holds them.
    static void CheckOpenings(const CBaseData& holder, const CBaseDataList& openings);
    static void CheckOpenings(const CBaseData& holder, const CBaseDataList& windows, const CBaseDataList& doors);
    // "<subject>：<text>" in the warnings, or as a note in the other information, each line once
    // per run.
    void Warn(const QString& subject, const QStringList& texts);
    void Note(const QString& subject, const QString& text);
    void Say(const QString& subject, const QStringList& texts, int category);
    // Loads the detailed types leave out without a word otherwise, each element named once per
    // run: in the other information an element of a kind the design type does not calculate
    // where a load is expected of it (infiltration under heating, which the cracks take, and other
    // loads under cooling), and in the warnings windows and outside doors without crack length
    // under heating, through which no cold air is counted.
    void WarnOmissions(const CCalculate_Room& room, int designType);
    // An inside wall, floor slab or floor naming a room that it finds not (a slab naming a room of
    // its own storey, of another building or of a storey it does not lie against, as a copy or a
    // wrong pick could leave it; a name held alone that no room there has) counts by its own
    // options, as one naming none: said once per run, with the options taken. Under "采暖房间" the
    // heating run refuses it.
    void WarnUnfoundLink(CCalculate_Manager& manager, const CBaseData& entry, int designType);
    // A room whose roofs, slabs or floors contradict the storeys over and under it, by the rule of
    // CStoreyStack, and what the areas of its storey and those around allow but cannot place (once
    // for the storey): the run takes them as they are, the warnings say why once. The stack is read
    // from the whole project on the first room of the run.
    void WarnStack(CCalculate_Manager& manager, const CBaseData& room);

    std::optional<CInvalidValue> m_weatherFailure;
    std::optional<CInvalidValue> m_defaultsFailure;
    bool m_defaultsChecked = false;
    QSet<QString> m_warned;
    bool m_weatherChecked = false;
    bool m_hourlyChecked = false;
    QSet<const CNodeData*> m_checkedBuildings;
    std::optional<CStoreyStack> m_stack;
};
