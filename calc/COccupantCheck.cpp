/*
 * Gathers a warning for each conditioned room without occupants and posts them together at the
 * end. AddRoom queues the lines, and Report sends them and then calls Clear.
 */
#include "calc/COccupantCheck.h"

#include "calc/CCalculateHostBase.h"
#include "calc/RoomCalcContext.h"
#include "model/CRoom.h"

namespace {
constexpr int kNoPeopleCategory = 0;    // the warnings
constexpr int kFirstCountingType = 2;   // the intelligent estimate
constexpr int kLastCountingType = 5;    // the daily cooling loads
constexpr int kOutdoorAirPerPerson = 0; // InputTypeofOutsideAirSupply: m³/(h·person)
} // namespace

void COccupantCheck::AddRoom(int designType, const RoomCalcContext& context)
{
    // Design types 2 to 5 pass, with summer cooling or winter air conditioning sufficing. The path
    // test keeps a room added twice from getting a second line.
    if (designType < kFirstCountingType || designType > kLastCountingType || !context.Room ||
        (!context.SummerCooling && !context.WinterAC) || context.PersonsPerArea > 0 ||
        m_noted.contains(context.RoomPath))
        return;
    m_noted.insert(context.RoomPath);
    // Outdoor air entered per person also falls to zero without people, so only then does the line
    // mention it.
    const bool airPerPerson = context.Room->InputTypeofOutsideAirSupply == kOutdoorAirPerPerson;
    m_lines << QStringLiteral(
                   "房间[%1]的人员密度为0，%2。请在房间页输入人员密度，或选用给出人员密度的房间用途。")
                   .arg(context.RoomPath, airPerPerson ? QStringLiteral("不计人员负荷，按人数计算的新风量为0")
                                                       : QStringLiteral("不计人员负荷"));
}

void COccupantCheck::Report()
{
    for (const QString& line : m_lines)
        CCalculateHostBase::PostOutputLine(kNoPeopleCategory, line);
    Clear();
}
