#pragma once
#include <QHash>
#include <QString>

class CElementBase;
class CNodeData;

// Where a room comes from: a key of its own, which it keeps for good (through renames, moves among
// its siblings, resizing, a cut and paste, a tracing again in its place), and the key of the room it
// was copied from (a paste, 批量复制, 房间镜像, 楼层组 应用, a storey's or a building's copy), empty
// for a room made anew. Rooms another file brings (合并工程, a new project from a template) record
// nothing of that file. Stored in Room.RoomKey and Room.MadeFromKey.
class CRoomLineage
{
public:
    QString Key;
    QString MadeFrom;

    // 32 hexadecimal digits, as the upgrade gives them.
    static QString NewKey();
    // The room's, as its element holds it; empty for a node that is no room or cannot be loaded.
    static CRoomLineage Of(CNodeData& room);
    // A room row about to be written for the first time, whatever it took over in memory: a key of
    // its own, and madeFrom (the key of the room it is a copy of) as its record. Other elements are
    // left alone.
    static void Begin(CElementBase& element, const QString& madeFrom = QString());

    // The room made in the place of the room of this lineage carries it on, inside the caller's tree
    // edit: it takes the key, and the record where it has none of its own (a room traced again; a
    // copy keeps what it was copied from). False when its row cannot be written.
    bool PassTo(CNodeData& room) const;
    // A cut: each room at or below copy is the room at its position at or below source, key and
    // record. False when a row cannot be written.
    static bool Follow(CNodeData& source, CNodeData& copy);

    // Every room of the open project, key to record.
    static QHash<QString, QString> ProjectRecords();
    // The key and ID of every room of the open project, taken before another file is merged in;
    // Forget then gives each room not among them (brought by the merge) a key of its own and no
    // record.
    static QHash<QString, int> ProjectKeys();
    static void Forget(const QHash<QString, int>& kept);
    // Of a new project made from a template: no room records anything.
    static void ForgetRecords();

private:
    bool Write(CNodeData& room, bool record) const;
};
