#pragma once
#include <QStringList>

class CNodeData;

// How the project tree in the file differs from the one this program read and holds: nodes another
// program (another running copy of the program) added, deleted, moved, renamed or made idle or
// active since. A road that reads the tree held here (a run) would compute without what was added
// and with what was deleted; a node whose row is gone is not to be written again.
class CTreeWrittenElsewhere
{
public:
    // One line a change, the node named by its place in the tree ("删除：示例办公楼~一层~办公室103");
    // a node's own change only, not those of the nodes below it. None where the tree cannot be read,
    // and none unasked where no other program committed since the tree was last found unchanged.
    static QStringList Changes(const CNodeData& root);
    // Whether the node's row of the tree is gone from the file (deleted elsewhere).
    static bool Gone(const CNodeData& node);
    // The places of the nodes at and below the node whose rows are gone, in tree order.
    static QStringList GoneBelow(CNodeData& node);
};
