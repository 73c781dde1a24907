#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

class CCalculate_Room;
struct RoomCalcContext;

// People and lighting reach a room's loads only through its people and lighting elements; the
// room's density and lighting power alone size nothing but its fresh air. A room whose density
// or lighting power promises a load it has no element for would get 0 without a word, so a run
// notes such rooms (for the design types that use these elements) and, when it ends, posts one
// warning line per room and kind. A run started below a room holds that branch alone and says
// nothing of the room's people or lighting.
class CInternalGainCheck
{
public:
    // Notes the room, named by context.RoomPath, when it lacks an element its values ask for.
    void AddRoom(int designType, const CCalculate_Room& room, const RoomCalcContext& context);
    // The warning lines of the rooms noted so far, in the order met.
    const QStringList& WarningLines() const { return m_lines; }
    // Posts the lines to the warning category of the message panel and forgets them.
    void Report();

private:
    QStringList m_lines;
    QSet<QString> m_noted;
};
