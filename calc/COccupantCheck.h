#pragma once
#include <QSet>
#include <QStringList>

struct RoomCalcContext;

// A room's people come from its people density, and with them the outdoor air of a room that takes
// it per person. A conditioned room of a type that counts people (design types 2 to 5) whose
// density is 0, as a room use without occupants leaves it, gets no people load and no such outdoor
// air, and nothing else shows it: a run notes such rooms and, when it ends, posts one warning line
// for each.
class COccupantCheck
{
public:
    // Notes the room of the context when its design type counts people and it has none;
    // context.RoomPath names it, once however often it is calculated.
    void AddRoom(int designType, const RoomCalcContext& context);
    // The warning lines of the rooms noted so far.
    const QStringList& WarningLines() const { return m_lines; }
    // Posts the lines to the warning category of the message panel and forgets the rooms.
    void Report();
    // Forgets the rooms noted so far.
    void Clear()
    {
        m_lines.clear();
        m_noted.clear();
    }

private:
    QStringList m_lines;
    QSet<QString> m_noted;
};
