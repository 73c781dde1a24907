#include "bulk/CBatchElementAdd.h"

#include "model/CNodeData.h"
#include "model/CTreeEdit.h"
#include "platform/core/CTool.h"

int CBatchElementAdd::AddUnder(const QList<CNodeData*>& parents, int type, const CElementBase& templateElement)
{
    if (parents.isEmpty())
        return 0;
    CProgressScope progress(500, QStringLiteral("正在添加数据......"));
    CTreeEdit edit;
    int created = 0;
    for (CNodeData* parent : parents) {
        if (!parent || !parent->CreateChild(type, QString(), &templateElement, 0))
            return 0;
        ++created;
        progress.Step();
    }
    edit.Commit();
    return created;
}
