#include "calc/CInternalGainCheck.h"

#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Room.h"
#include "calc/RoomCalcContext.h"
#include "model/CElementManage.h"
#include "model/CRoom.h"
#include "model/NameTables.h"

namespace {
constexpr int kPeople = 4;
constexpr int kLighting = 5;

bool UsedBy(int kind, int designType)
{
    return CElementManage::Exists() && CElementManage::Current().Info(kind).UsedByDesignType(designType);
}
} // namespace

void CInternalGainCheck::AddRoom(int designType, const CCalculate_Room& room, const RoomCalcContext& context)
{
    if (!context.Room || !room.WholeRoom || m_noted.contains(context.RoomPath))
        return;
    const CRoom& element = *context.Room;
    bool noted = false;
    if (context.PersonsPerArea > 0 && room.People.empty() && UsedBy(kPeople, designType)) {
        m_lines << QStringLiteral(
                       "房间[%1]的人员密度为%2人/m^2，但房间下没有人员元素，人员负荷和湿负荷按0计算。")
                       .arg(context.RoomPath,
                            FormatFloatTrimmed(QStringLiteral("0.00"), context.PersonsPerArea));
        noted = true;
    }
    if (element.LightingPower > 0 && room.Lighting.empty() && UsedBy(kLighting, designType)) {
        m_lines << QStringLiteral("房间[%1]的照明功率密度为%2W/m^2，但房间下没有照明元素，照明负荷按0计算。")
                       .arg(context.RoomPath,
                            FormatFloatTrimmed(QStringLiteral("0.00"), element.LightingPower));
        noted = true;
    }
    if (noted)
        m_noted.insert(context.RoomPath);
}

void CInternalGainCheck::Report()
{
    for (const QString& line : m_lines)
        CCalculateHostBase::PostOutputLine(CCalculateHostBase::WarningCategory, line);
    m_lines.clear();
    m_noted.clear();
}
