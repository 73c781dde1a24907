#pragma once
#include <QString>
#include <QStringList>

class CDbQuery;

// Inside walls whose number names a room of another storey, as pastes of earlier versions left
// them: the room beyond an inside wall stands in its own storey, so each takes the room of that
// name there, or holds the name alone (CRoomBeyond::Place), rather than be refused by every heating
// run. Run on every project opened, inside the caller's transaction; writing again changes nothing.
namespace CWallLinkRepair {
// Repairs them; one line per wall, e.g. "大楼~二层~客房~内墙1：指定的邻室“走廊”在楼层“一层”，不在所在
// 楼层“二层”，已改为本楼层的“走廊”".
QStringList Run(CDbQuery& query);
// The note that lists them under a heading; empty when there are none.
QString Notice(const QStringList& lines);
} // namespace CWallLinkRepair
