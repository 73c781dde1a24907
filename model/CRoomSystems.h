#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class CNodeData;

// The air systems a room belongs to: a return-air system (回风系统, Room.PrimaryAirSystemName) and an
// outdoor-air system (新风系统, Room.OutsideAirSystemName), by name, empty for none. Like its
// operating schemes they belong to the room's place: a room made in another's place takes that
// room's (GiveTo), a room written over in place keeps its own, and a copy has its source's.
class CRoomSystems
{
public:
    static constexpr int KindCount = 2;
    // The Room columns, in kind order.
    static const QStringList& Columns();

    // The room's, as its element holds them; none when it cannot be loaded.
    static CRoomSystems Of(CNodeData& room);
    bool IsEmpty() const;
    bool operator==(const CRoomSystems& other) const;
    // "回风系统“一层回风”、新风系统“一层新风”", the systems named.
    QStringList Named() const;
    // The room takes them, inside the caller's tree edit; false when its row cannot be written.
    bool GiveTo(CNodeData& room) const;

    // The rooms a road takes from or adds to each system.
    class CChanges
    {
    public:
        void Leave(const CRoomSystems& systems, const QString& roomPath) { Add(systems, roomPath, false); }
        void Join(const CRoomSystems& systems, const QString& roomPath) { Add(systems, roomPath, true); }
        // verb + "从新风系统“三层新风”中去掉房间：…" and verb + "向新风系统“二层新风”加入房间：…", a line
        // per system and way, in the order met; empty when nothing changes.
        QString Lines(const QString& verb) const;

    private:
        struct SChange
        {
            int Kind;
            QString System;
            bool Joins;
            QStringList Paths;
        };
        void Add(const CRoomSystems& systems, const QString& roomPath, bool joins);
        QList<SChange> m_changes;
    };

private:
    QString m_names[KindCount];
};
