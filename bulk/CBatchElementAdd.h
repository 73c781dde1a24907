#pragma once
#include <QList>

class CElementBase;
class CNodeData;

// One new element of a type, with a template's values, under each of many parents (the add of the
// batch dialogs). Each is named after its type with the first free number ("人员2" beside
// "人员1"). The whole add is one tree edit: either every parent gets its element or none does.
class CBatchElementAdd
{
public:
    // Creates the children under the parents, stepping the progress "正在添加数据......" (a fixed
    // total of 500); the number created, or 0 with nothing kept when a creation fails (a refused
    // placement or a row that cannot be written). An exception passes after the rollback, with the
    // progress closed.
    static int AddUnder(const QList<CNodeData*>& parents, int type, const CElementBase& templateElement);
};
