#include "calc/CElementSchedule.h"

#include "model/CBuilding.h"
#include "model/CFood.h"
#include "model/CLoadElement.h"
#include "model/CRoom.h"

CElementSchedule CElementSchedule::Of(const CLoadElement& element)
{
    return {element, element.ScheduleName, "时间表"};
}

CElementSchedule CElementSchedule::OutdoorAir(const CRoom& room)
{
    return {room, room.ScheduleName, "新风时间表"};
}

CElementSchedule CElementSchedule::FanAndDuct(const CRoom& room)
{
    return {room, room.Fan_Time, "风机/风管时间表", room.WindQuantity != 0};
}

CElementSchedule CElementSchedule::Envelope(const CRoom& room)
{
    return {room, room.Maintenance_Time, "围护结构时间表", room.Maintenance_Gain != 0};
}

CElementSchedule CElementSchedule::Chemistry(const CFood& food)
{
    return {food, food.Chemistry_Time, "化学反应时间表", food.Chemistry_Max_Value != 0};
}

CElementSchedule CElementSchedule::PumpAndPipes(const CBuilding& building)
{
    return {building, building.Water_Time, "水泵/水管时间表", building.WaterYield != 0};
}

CInvalidValue CElementSchedule::Refusal(const QString& why) const
{
    const QString subject = m_element->Node ? m_element->Node->NodePath() : QString();
    const QString caption = QString::fromUtf8(m_caption);
    if (m_name.isEmpty())
        return CInvalidValue(subject, caption, QStringLiteral("空"), QStringLiteral("请指定时间表"));
    return CInvalidValue(subject, caption, m_name, why);
}
