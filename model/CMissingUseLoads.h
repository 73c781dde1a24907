#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class CNodeData;
class CUseLoadChanges;

// The rooms below a node that lack a load their use sizes (CRoom::LackedUseLoads). Rooms of a
// project made before rooms took their use's loads whichever road made them lack their use's
// equipment; a room the user emptied of a kind lacks it by choice. So they are never added unasked:
// named, and added, all in one edit, when the user agrees.
class CMissingUseLoads
{
public:
    // Looks through every room below the node (the project's root for the whole project); a room
    // whose use the library holds no more is passed over.
    explicit CMissingUseLoads(CNodeData& under);

    bool IsEmpty() const { return m_rooms.isEmpty(); }
    qsizetype Count() const { return m_rooms.size(); }
    // One line a room: its path, its use and the kinds it lacks ("示例办公楼~一层~办公室101（办公室）：
    // 电子设备").
    QStringList Lines() const;
    // The lead, the first ListedRooms lines ("……等N个房间" for the rest) and the question whether to
    // add what they lack.
    QString Question(const QString& lead) const;
    // Adds to every room the loads it lacks, sized by its use as a room just made takes them
    // (CRoom::AddUseLoads), in one edit, and shows them in the tree: false, nothing added, when one
    // could not be written. changes then lists each added.
    bool Add(CUseLoadChanges& changes);
    enum class EOutcome
    {
        Kept,       // no room lacks a load, or the user kept the project as it is
        Added,      // changes lists what was added
        NotWritten, // the user agreed and a room could not be written: nothing was added
    };
    // Asks Question through the tool's question box, "是" adding, "否" and Enter keeping the project
    // as it is. Nothing is asked where no room lacks a load.
    EOutcome Offer(const QString& lead, CUseLoadChanges& changes);

    // The rooms a question lists, the rest counted.
    static constexpr int ListedRooms = 10;

private:
    struct SRoom
    {
        CNodeData* Node;
        QString Line;
    };
    void Collect(CNodeData& node);

    QList<SRoom> m_rooms;
};
