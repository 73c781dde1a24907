#pragma once
#include <QString>
#include <QStringList>

class CDbQuery;

// Floor slabs (楼板) and floors (地板) whose link names a room that cannot lie beyond them
// (CRoomBeyond::Misplaced: of their own storey, of another building, or of a storey other than the
// one right above a slab or right below a floor), as copies of an earlier version and wrong picks
// left them. Each takes the room that lies beyond it by the rule of the copy roads (CRoomBeyond::
// Place): the room in the storey it lies against whose slab of the kind names the same room is the
// room its own was copied from, right beyond it (of its own room's name first, and where the copies
// were renamed by their storey, 办公室301 over 办公室201, the one room there whose slab names it);
// else the room of the named room's name there; else it holds the name alone. Run on every project opened, inside the caller's
// transaction; writing again changes nothing.
namespace CSlabLinkRepair {
// Repairs them; one line per slab, e.g. "大楼~三层~办公室201~地板1：指定的邻室“大堂”在楼层“一层”，地板
// 的邻室应在楼下的楼层“二层”，已改为楼下的楼层“二层”的“办公室201”".
QStringList Run(CDbQuery& query);
// The note that lists them under a heading; empty when there are none.
QString Notice(const QStringList& lines);
} // namespace CSlabLinkRepair
