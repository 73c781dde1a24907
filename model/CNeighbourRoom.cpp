/*
 * Loads rooms from the open project's database and answers which heating option an element takes
 * towards such a room, with the captions of the options. Read and ReadAll share one reader, which
 * first fills the room rows and then marks those with outside openings. The options are worked out
 * from the loaded flags alone, so a room changed later in the database has to be read again. An
 * option number is also a position in the caption tables at the end, so numbers and tables must
 * change together.
 */
#include "model/CNeighbourRoom.h"

#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"

#include <iterator>

namespace {
// The same option number differs in meaning by kind: 2 is “无外门窗的非采暖房间” for an inside wall but
// “采暖房间” for a slab. A status is therefore readable only together with its kind.
constexpr int kBeyondInsideWall = 13;
constexpr int kBeyondCeiling = 16;
constexpr int kBeyondFloor = 21;
} // namespace

namespace {
// The rooms, all of them or the one of the ID.
QHash<int, CNeighbourRoom> ReadRooms(std::optional<int> roomId)
{
    const QString oneRoom = roomId ? QStringLiteral(" where ID = ?") : QString();
    const QVariantList values = roomId ? QVariantList{*roomId} : QVariantList{};
    CDbQuery query(TDM_Project::Current().ProjectCon);
    // The fields below are read by position, so a column added or moved here shifts the numbers
    // there.
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ID, Name, HLRoomQuantity, ACRoomQuantity, ACHRoomQuantity, "
                                                         "WinterHeatingTemperature, SummerACTemperature, "
                                                         "WinterACTemperature, Height, IsIndustryBuilding from Room") +
                                              oneRoom,
                                          values));
    QHash<int, CNeighbourRoom> rooms;
    rooms.reserve(query.RecordCount());
    for (query.First(); !query.Eof(); query.Next()) {
        CNeighbourRoom room;
        room.Name = query.Field(1).toString();
        room.Heated = query.Field(2).toInt() != 0;
        room.SummerCooled = query.Field(3).toInt() != 0;
        room.WinterConditioned = query.Field(4).toInt() != 0;
        room.WinterHeatingTemperature = query.Field(5).toDouble();
        room.SummerACTemperature = query.Field(6).toDouble();
        room.WinterACTemperature = query.Field(7).toDouble();
        room.Height = query.Field(8).toDouble();
        room.Industrial = query.Field(9).toInt() != 0;
        // The text may stand anywhere in the name, so renaming a room can change its option.
        room.StairWell = room.Name.contains(QStringLiteral("楼梯"));
        rooms.insert(query.Field(0).toInt(), room);
    }
    if (rooms.isEmpty())
        return rooms;
    // The rooms with windows or doors in their outside walls, or curtain walls.
    const QString ofRoom = roomId ? QStringLiteral(" and o.parent_id = ?") : QString();
    // The %1 stands in both halves of the union, which is why the room ID is bound twice. The
    // "where 1" lets the second half take the same " and ..." ending, or none.
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select o.parent_id from OutsideWall o where (exists (select 1 "
                                                         "from OutsideWindow w where w.parent_id = o.ID) or exists "
                                                         "(select 1 from OutsideDoor d where d.parent_id = o.ID))%1 "
                                                         "union select o.parent_id from GlassCurtainWall o where 1%1")
                                              .arg(ofRoom),
                                          roomId ? QVariantList{*roomId, *roomId} : QVariantList{}));
    for (query.First(); !query.Eof(); query.Next()) {
        // Looked up with find, since operator[] would add a default room, heated and nameless, for
        // a parent ID that has no room row.
        const auto room = rooms.find(query.Field(0).toInt());
        if (room != rooms.end())
            room->OutsideOpenings = true;
    }
    return rooms;
}
} // namespace

std::optional<CNeighbourRoom> CNeighbourRoom::Read(int roomId)
{
    if (roomId <= 0)
        return std::nullopt;
    const QHash<int, CNeighbourRoom> rooms = ReadRooms(roomId);
    const auto room = rooms.constFind(roomId);
    return room == rooms.constEnd() ? std::nullopt : std::optional<CNeighbourRoom>(*room);
}

QHash<int, CNeighbourRoom> CNeighbourRoom::ReadAll()
{
    return ReadRooms(std::nullopt);
}

int CNeighbourRoom::HeatedRoomStatus(int kind)
{
    switch (kind) {
    case kBeyondInsideWall:
        return 3;
    case kBeyondCeiling:
        return 2;
    case kBeyondFloor:
        return 6;
    default:
        return -1;
    }
}

int CNeighbourRoom::TypedDifferenceStatus(int kind)
{
    const int heated = HeatedRoomStatus(kind);
    // The test keeps another kind at -1; adding one to it would give 0, a valid option.
    return heated < 0 ? -1 : heated + 1;
}

int CNeighbourRoom::HeatingStatus(int kind) const
{
    if (Heated)
        return HeatedRoomStatus(kind);
    switch (kind) {
    case kBeyondInsideWall:
        // A stair well counts as one only with outside openings: without them it gives 2, like any
        // other unheated room.
        return !OutsideOpenings ? 2 : StairWell ? 0 : 1;
    case kBeyondCeiling:
        return OutsideOpenings ? 0 : 1;
    case kBeyondFloor:
        // The basement options 0 to 3 are not derived from a room; they come only from a choice,
        // which StatusOnPick can keep.
        return OutsideOpenings ? 4 : 5;
    default:
        return -1;
    }
}

int CNeighbourRoom::StatusOnPick(int kind, int chosen) const
{
    const int heated = HeatedRoomStatus(kind);
    if (heated < 0 || chosen > heated)
        return chosen;
    // Nothing chosen yet is no choice to keep.
    if (chosen < 0 || Heated != (chosen == heated))
        return HeatingStatus(kind);
    // Agreement on heated or not is enough: a floor with option 1 keeps it for an unheated room,
    // though HeatingStatus would give 4 or 5, while a heated room turns it into 6.
    return chosen;
}

QString CNeighbourRoom::PickNote(int kind, int chosen, int taken) const
{
    if (taken == chosen || chosen < 0)
        return QString();
    // One arg call fills all four places in a single pass, so a room name holding "%2" is not
    // itself replaced.
    return QStringLiteral("邻室“%1”%2，邻室状况由“%3”改为“%4”")
        .arg(Name, Heated ? QStringLiteral("采暖") : QStringLiteral("不采暖"), HeatingStatusText(kind, chosen),
             HeatingStatusText(kind, taken));
}

QString CNeighbourRoom::HeatingStatusText(int kind, int status)
{
    static const char* const wall[] = {"有外门窗的不采暖楼梯间", "有外门窗的非采暖房间", "无外门窗的非采暖房间",
                                       "采暖房间", "直接输入邻室温差"};
    static const char* const ceiling[] = {"有外门窗的非采暖房间", "无外门窗的非采暖房间", "采暖房间",
                                          "直接输入邻室温差"};
    static const char* const floor[] = {"与室外空气相通的非采暖地下室", "非采暖地下室,外墙上有窗",
                                        "非采暖地下室,外墙上无窗且位于室外地坪以上",
                                        "非采暖地下室,外墙上无窗且位于室外地坪以下",
                                        "有外门窗的非采暖房间", "无外门窗的非采暖房间", "采暖房间",
                                        "直接输入邻室温差"};
    // Taking the table by reference keeps its length for std::size; -1 or a number past its end
    // gives an empty caption.
    const auto pick = [status](const auto& texts) {
        return status >= 0 && status < static_cast<int>(std::size(texts)) ? QString::fromUtf8(texts[status])
                                                                            : QString();
    };
    switch (kind) {
    case kBeyondInsideWall:
        return pick(wall);
    case kBeyondCeiling:
        return pick(ceiling);
    case kBeyondFloor:
        return pick(floor);
    default:
        return QString();
    }
}

QString CNeighbourRoom::CoolingStatusText(int status)
{
    static const char* const texts[] = {"通风良好的非空调房间", "散热量很少（如办公室等）", "散热量<23W/m^3",
                                        "散热量为23～116W/m^3", "直接输入邻室温差(邻室室温-本室室温)",
                                        "折扣系数(以通风良好的非空调房间为依据)"};
    // The positions must agree with kLittleHeatRelease, kEnteredDifference and kCoefficient in the
    // header.
    return status >= 0 && status < static_cast<int>(std::size(texts)) ? QString::fromUtf8(texts[status]) : QString();
}

