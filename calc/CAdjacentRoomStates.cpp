#include "calc/CAdjacentRoomStates.h"

#include "calc/CCalculateHostBase.h"
#include "model/CAdjacentRoomLink.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CInsideWall.h"
#include "model/CRoom.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"

#include <cmath>

namespace {
constexpr int kAdjacentWarningCategory = 0;
constexpr int kInsideWallKind = 13;
constexpr int kCeilingKind = 16;
constexpr int kFloorKind = 21;
// Cooling options of an unconditioned room beyond (0 to 3) and the coefficient.
constexpr int kLastUnconditionedOption = 3;
constexpr int kCoefficientOption = 5;
// Differences closer than this are one: the stored numbers are typed to a tenth of a degree.
constexpr double kSameDifference = 0.05;

QString AdjacentKindText(int kind)
{
    switch (kind) {
    case kInsideWallKind:
        return QStringLiteral("[内墙]");
    case kCeilingKind:
        return QStringLiteral("[楼板]");
    default:
        return QStringLiteral("[地板]");
    }
}

QString Degrees(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral("℃");
}

QString SeasonText(bool summer)
{
    return summer ? QStringLiteral("夏季") : QStringLiteral("冬季");
}
} // namespace

const CNeighbourRoom* CAdjacentRoomStates::Room(int roomId)
{
    if (!m_rooms)
        m_rooms = CNeighbourRoom::ReadAll();
    const auto found = m_rooms->constFind(roomId);
    return found == m_rooms->constEnd() ? nullptr : &*found;
}

const CRoomBeyond& CAdjacentRoomStates::Rooms()
{
    if (!m_beyond)
        m_beyond = CAdjacentRoomLink::ProjectRooms();
    return *m_beyond;
}

int CAdjacentRoomStates::BeyondId(const CElementBase& element, int ownRoomId)
{
    const CRoomBeyond::SLink link = CAdjacentRoomLink::Of(element, ownRoomId);
    return link.Kind != 0 ? Rooms().Find(link).RoomId : -1;
}

QString CAdjacentRoomStates::WhyNoRoomBeyond(const CElementBase& element, int ownRoomId)
{
    return Rooms().Why(CAdjacentRoomLink::Of(element, ownRoomId));
}

QString CAdjacentRoomStates::WhyUnfound(const CElementBase& element, int ownRoomId)
{
    const CRoomBeyond::SLink link = CAdjacentRoomLink::Of(element, ownRoomId);
    const CRoomBeyond::EFound how = Rooms().Find(link).How;
    return link.Kind != 0 && how != CRoomBeyond::EFound::ByNumber && how != CRoomBeyond::EFound::ByName &&
                   how != CRoomBeyond::EFound::NoneNamed
               ? Rooms().Why(link)
               : QString();
}

void CAdjacentRoomStates::Warn(const QString& text)
{
    if (m_warned.contains(text))
        return;
    m_warned.insert(text);
    CCalculateHostBase::PostOutputLine(kAdjacentWarningCategory, text);
}

int CAdjacentRoomStates::HeatingStatus(int kind, int status, int roomId, const PathOf& elementPath)
{
    const int heated = CNeighbourRoom::HeatedRoomStatus(kind);
    // The options before "采暖房间" are those of an unheated space; after it comes the typed difference.
    if (heated < 0 || status < 0 || status > heated)
        return status;
    const CNeighbourRoom* room = Room(roomId);
    if (!room)
        return status;
    int taken = status;
    if (room->Heated)
        taken = heated;
    else if (status == heated)
        taken = room->HeatingStatus(kind);
    if (taken != status && elementPath)
        Warn(QStringLiteral("%1%2[邻室“%3”%4，按“%5”计算]")
                 .arg(AdjacentKindText(kind), elementPath(), room->Name,
                      room->Heated ? QStringLiteral("采暖") : QStringLiteral("不采暖"),
                      CNeighbourRoom::HeatingStatusText(kind, taken)));
    return taken;
}

int CAdjacentRoomStates::HeatingStatus(const CElementBase& element, int ownRoomId, const PathOf& elementPath)
{
    int kind = 0, status = 0;
    double typed = 0;
    if (const auto* wall = dynamic_cast<const CInsideWall*>(&element)) {
        kind = kInsideWallKind;
        status = wall->AdjacentRoomStatus_Heating;
        typed = wall->Temperature_Range;
    } else if (const auto* slab = dynamic_cast<const CAdjacentRoomSlab*>(&element)) {
        kind = slab->Type();
        status = slab->AdjacentRoomStatus_Heating;
        typed = slab->Temperature_Range;
    } else {
        return -1;
    }
    const int roomId = BeyondId(element, ownRoomId);
    if (status == CNeighbourRoom::TypedDifferenceStatus(kind)) {
        const CNeighbourRoom* room = Room(roomId);
        const CNeighbourRoom* own = Room(ownRoomId);
        // Typed as just the two rooms' own difference, it follows the room as "采暖房间" does.
        if (room && own &&
            std::fabs(typed - (room->WinterHeatingTemperature - own->WinterHeatingTemperature)) < kSameDifference)
            return room->Heated ? CNeighbourRoom::HeatedRoomStatus(kind)
                                : HeatingStatus(kind, CNeighbourRoom::HeatedRoomStatus(kind), roomId, elementPath);
    }
    return HeatingStatus(kind, status, roomId, elementPath);
}

void CAdjacentRoomStates::CheckTypedHeatingDifference(int kind, int roomId, int ownRoomId, double typed,
                                                      const PathOf& elementPath)
{
    const CNeighbourRoom* room = Room(roomId);
    const CNeighbourRoom* own = Room(ownRoomId);
    if (!room || !own || !room->Heated)
        return;
    const double design = room->WinterHeatingTemperature - own->WinterHeatingTemperature;
    if (std::fabs(typed - design) < kSameDifference)
        return;
    Warn(QStringLiteral("%1%2[邻室“%3”采暖，两房间室内设计温度之差为%4，按输入的邻室温差%5计算]")
             .arg(AdjacentKindText(kind), elementPath(), room->Name, Degrees(design), Degrees(typed)));
}

namespace {
// The element of the room beyond that faces this one: a wall's wall, a ceiling's floor above, a
// floor's ceiling below.
struct SBack
{
    const char* Table;
    const char* Name;
    const char* Through;
};

SBack BackOf(int kind)
{
    return kind == kCeilingKind ? SBack{"Floor", "地板", "此楼板"}
           : kind == kFloorKind ? SBack{"Ceiling", "楼板", "此地板"}
                                : SBack{"InsideWall", "内墙", "此墙"};
}
} // namespace

const QList<CRoomBeyond::SStoredLink>& CAdjacentRoomStates::LinksOf(int roomId)
{
    if (!m_links) {
        CDbQuery query(TDM_Project::Current().ProjectCon);
        QHash<int, QList<CRoomBeyond::SStoredLink>> links;
        for (const CRoomBeyond::SStoredLink& link : CRoomBeyond::ReadLinks(query))
            links[link.Link.OwnRoomId] << link;
        m_links = std::move(links);
    }
    static const QList<CRoomBeyond::SStoredLink> none;
    const auto found = m_links->constFind(roomId);
    return found == m_links->constEnd() ? none : *found;
}

bool CAdjacentRoomStates::NamedBack(int kind, int roomId, int ownRoomId)
{
    const auto key = std::make_tuple(kind, roomId, ownRoomId);
    auto found = m_namedBack.find(key);
    if (found == m_namedBack.end()) {
        // The elements of the room beyond find their rooms by the same rule as this one.
        bool named = false;
        for (const CRoomBeyond::SStoredLink& link : LinksOf(roomId))
            if (link.Table == QLatin1String(BackOf(kind).Table) && Rooms().Find(link.Link).RoomId == ownRoomId)
                named = true;
        found = m_namedBack.emplace(key, named).first;
    }
    return found->second;
}

bool CAdjacentRoomStates::OneSidedGain(int kind, int roomId, int ownRoomId)
{
    const CNeighbourRoom* room = Room(roomId);
    const CNeighbourRoom* own = Room(ownRoomId);
    return room && own && room->Heated && room->WinterHeatingTemperature > own->WinterHeatingTemperature &&
           !NamedBack(kind, roomId, ownRoomId);
}

void CAdjacentRoomStates::CheckNamedBack(int kind, int roomId, int ownRoomId, const PathOf& elementPath)
{
    const CNeighbourRoom* room = Room(roomId);
    if (!room || NamedBack(kind, roomId, ownRoomId))
        return;
    const SBack back = BackOf(kind);
    // That room counts no loss through it: a gain of this room from it would be heat from nowhere.
    const QString counted = OneSidedGain(kind, roomId, ownRoomId) ? QStringLiteral("，本房间也不计其得热")
                                                                  : QString();
    Warn(QStringLiteral("%1%2[邻室“%3”没有以本房间为邻室的%4，经%5的传热不计入该房间%6]")
             .arg(AdjacentKindText(kind), elementPath(), room->Name, QString::fromUtf8(back.Name),
                  QString::fromUtf8(back.Through), counted));
}

float CAdjacentRoomStates::HeatingHeight(int kind, int status, int roomId, float roomTemp, float adjacentTemp,
                                         bool industrial, float height)
{
    // An industrial room's height sets its own temperature, which the neighbour's must not replace.
    if (industrial || status != CNeighbourRoom::HeatedRoomStatus(kind) || !(adjacentTemp > roomTemp))
        return height;
    const CNeighbourRoom* room = Room(roomId);
    if (!room)
        return height;
    return room->Industrial ? 0.0f : static_cast<float>(room->Height);
}

CAdjacentRoomStates::SCooling CAdjacentRoomStates::Cooling(const CInsideWall& wall, const CRoom& room, bool summer,
                                                           const PathOf& elementPath)
{
    return Cooling({kInsideWallKind, wall.ID, wall.AdjacentRoomStatus, BeyondId(wall, room.ID),
                    summer ? wall.Summer_NearRoomDeltaT : wall.Winter_NearRoomDeltaT, wall.Coefficient},
                   room, summer, elementPath);
}

CAdjacentRoomStates::SCooling CAdjacentRoomStates::Cooling(const CAdjacentRoomSlab& slab, const CRoom& room,
                                                           bool summer, const PathOf& elementPath)
{
    return Cooling({slab.Type(), slab.ID, slab.AdjacentRoomStatus, BeyondId(slab, room.ID),
                    summer ? slab.NearRoomDeltaT_Sum : slab.NearRoomDeltaT_Win, slab.Coefficient_Value},
                   room, summer, elementPath);
}

CAdjacentRoomStates::SCooling CAdjacentRoomStates::Cooling(const SCoolingColumns& element, const CRoom& room,
                                                           bool summer, const PathOf& elementPath)
{
    const float stored = static_cast<float>(element.Stored);
    const CNeighbourRoom* neighbour = Room(element.RoomId);
    if (!neighbour)
        return {element.Status, stored};
    const double design = summer ? neighbour->SummerACTemperature - room.SummerACTemperature
                                 : neighbour->WinterACTemperature - room.WinterACTemperature;
    // Elements are met at every step of every season: each is said once, its text made once.
    const quint64 key = (static_cast<quint64>(static_cast<quint32>(element.Kind)) << 33) |
                        (static_cast<quint64>(static_cast<quint32>(element.Id)) << 1) | (summer ? 1u : 0u);
    const bool mayTell = elementPath && !m_coolingSaid.contains(key);
    // A difference typed as just the rooms' own (what drawing imports of earlier versions wrote
    // between rooms held alike) follows the room, as an option of an unconditioned room does.
    const bool typedAsRooms =
        element.Status == CNeighbourRoom::kEnteredDifference && std::fabs(stored - design) < kSameDifference;
    const bool optionFollows = element.Status >= 0 && element.Status <= kLastUnconditionedOption;
    if (!(summer ? neighbour->SummerCooled : neighbour->WinterConditioned)) {
        if (!typedAsRooms)
            return {element.Status, stored};
        if (mayTell) {
            m_coolingSaid.insert(key);
            Warn(QStringLiteral("%1%2[邻室“%3”%4不空调，输入的邻室温差%5即两房间室内设计温度之差，按“%6”计算]")
                     .arg(AdjacentKindText(element.Kind), elementPath(), neighbour->Name, SeasonText(summer),
                          Degrees(stored), CNeighbourRoom::CoolingStatusText(CNeighbourRoom::kLittleHeatRelease)));
        }
        return {CNeighbourRoom::kLittleHeatRelease, stored};
    }
    const bool follows = optionFollows || typedAsRooms;
    const SCooling taken = follows ? SCooling{CNeighbourRoom::kEnteredDifference, static_cast<float>(design), true}
                                   : SCooling{element.Status, stored};
    if (!mayTell)
        return taken;
    m_coolingSaid.insert(key);
    QString what;
    // Rooms held alike exchange nothing: following such a room is no news.
    if (optionFollows && std::fabs(design) >= kSameDifference)
        what = QStringLiteral("按两房间室内设计温度之差%1计算").arg(Degrees(design));
    else if (!follows && element.Status == CNeighbourRoom::kEnteredDifference &&
             std::fabs(stored - design) >= kSameDifference)
        what = QStringLiteral("两房间室内设计温度之差为%1，按输入的邻室温差%2计算").arg(Degrees(design), Degrees(stored));
    else if (element.Status == kCoefficientOption)
        what = QStringLiteral("按输入的折扣系数%1计算").arg(element.Coefficient);
    if (!what.isEmpty())
        Warn(QStringLiteral("%1%2[邻室“%3”%4空调，%5]")
                 .arg(AdjacentKindText(element.Kind), elementPath(), neighbour->Name, SeasonText(summer),
                      what));
    return taken;
}

QString CAdjacentRoomStates::CoolingNote(int status, int roomId, int ownRoomId, double summerTyped,
                                         double winterTyped)
{
    const CNeighbourRoom* room = Room(roomId);
    const CNeighbourRoom* own = Room(ownRoomId);
    if (!room || !own)
        return QString();
    QStringList seasons;
    for (const bool summer : {true, false}) {
        const double design = summer ? room->SummerACTemperature - own->SummerACTemperature
                                     : room->WinterACTemperature - own->WinterACTemperature;
        const bool conditioned = summer ? room->SummerCooled : room->WinterConditioned;
        const bool typedAsRooms = status == CNeighbourRoom::kEnteredDifference &&
                                  std::fabs((summer ? summerTyped : winterTyped) - design) < kSameDifference;
        const bool follows = (status >= 0 && status <= kLastUnconditionedOption) || typedAsRooms;
        QString taken;
        if (follows && conditioned)
            taken = QStringLiteral("按两房间室内设计温度之差%1计算").arg(Degrees(design));
        else if (typedAsRooms)
            taken = QStringLiteral("该房间不空调，输入的邻室温差即两房间室内设计温度之差，按“%1”计算")
                        .arg(CNeighbourRoom::CoolingStatusText(CNeighbourRoom::kLittleHeatRelease));
        else if (status == CNeighbourRoom::kEnteredDifference)
            taken = QStringLiteral("按输入的邻室温差计算");
        else if (status == kCoefficientOption)
            taken = QStringLiteral("按输入的折扣系数计算");
        else if (follows)
            taken = QStringLiteral("该房间不空调，按所选邻室状况计算");
        seasons << SeasonText(summer) + taken;
    }
    return QStringLiteral("邻室“%1”是本工程的房间：%2").arg(room->Name, seasons.join(QStringLiteral("；")));
}
