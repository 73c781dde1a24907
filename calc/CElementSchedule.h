#pragma once
#include "model/CInvalidValue.h"

#include <QString>

class CBuilding;
class CElementBase;
class CFood;
class CLoadElement;
class CRoom;

// A schedule an element names, as a run reads it (CCalculate_Manager::GetDaySchedule): the name,
// with the element and the caption of its field as its page shows it, which name the schedule
// where it does not resolve to hours, and whether it scales a load: a room's fan of no air, its envelope passing
// no moisture or a food element's reaction burning nothing asks for no schedule. The element
// outlives the value.
class CElementSchedule
{
public:
    // An internal load's "时间表".
    static CElementSchedule Of(const CLoadElement& element);
    // A room's "新风时间表", "风机/风管时间表" and "围护结构时间表".
    static CElementSchedule OutdoorAir(const CRoom& room);
    static CElementSchedule FanAndDuct(const CRoom& room);
    static CElementSchedule Envelope(const CRoom& room);
    // A food element's "化学反应时间表".
    static CElementSchedule Chemistry(const CFood& food);
    // A building's "水泵/水管" schedule.
    static CElementSchedule PumpAndPipes(const CBuilding& building);

    const QString& Name() const { return m_name; }
    bool ScalesALoad() const { return m_scales; }
    // The refusal of the schedule where a day it is read for does not resolve to hours, why being
    // the cause (CRunSchedules): "<element>：<caption>的值“<name>”无效，<why>"; with no name given
    // "…的值“空”无效，请指定时间表".
    CInvalidValue Refusal(const QString& why) const;

private:
    CElementSchedule(const CElementBase& element, const QString& name, const char* caption, bool scales = true)
        : m_element(&element), m_name(name), m_caption(caption), m_scales(scales)
    {
    }
    const CElementBase* m_element;
    QString m_name;
    const char* m_caption; // UTF-8
    bool m_scales;
};
