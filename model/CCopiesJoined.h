#pragma once
#include <QList>
#include <QString>

class CNodeData;

// What plain copies (a room, storey or building pasted under a node, 批量复制) belong to beside the
// tree, as their sources do: the air systems and operating schemes of the rooms and the storey groups
// of the storeys. The notice of every copy road names them, so that no load moves unseen.
class CCopiesJoined
{
public:
    // "已向新风系统“二层新风”加入房间：…", "已向楼层组“标准层”加入复制的楼层：…" and "已向运行方案“办公”加入复制的
    // 房间：…", a line each, for the copies and everything below them; empty when they joined nothing.
    static QString Notice(const QList<CNodeData*>& copies);
};
