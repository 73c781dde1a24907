#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "bulk/TBatch_AddForm.h"
#include "bulk/TElement_Form.h"
#include "model/CNodeData.h"
#include "widgets/CBulkTree.h"
#include "widgets/TCheckTreeView.h"

#include <QCheckBox>
#include <QTreeWidget>

namespace {
// The batch add of the type with the first parent of its kind ticked in the demonstration project.
SFormShot BatchAdd(const QString& name, int type)
{
    return {name, [type](TVoro_Main&) {
                auto form = std::make_unique<TBatch_AddForm>();
                form->SetType(type);
                form->show(); // fills the tree; the ticks come after
                for (QTreeWidgetItem* item : CBulkTree::Items(*form->CheckTreeView1))
                    if (const CNodeData* node = CBulkTree::NodeOf(item); node && node->Type() == form->ParentType()) {
                        form->CheckTreeView1->SetCheck(item, false);
                        for (QTreeWidgetItem* above = item->parent(); above; above = above->parent())
                            above->setExpanded(true);
                        break;
                    }
                return std::unique_ptr<QWidget>(std::move(form));
            }};
}
} // namespace

void AddElementPaletteFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TElement_Form"),
                     [](TVoro_Main& window) { return std::unique_ptr<QWidget>(new TElement_Form(&window)); }});
    shots.push_back(BatchAdd(QStringLiteral("TBatch_AddForm"), 4));
    shots.push_back(BatchAdd(QStringLiteral("TBatch_AddForm-window"), 10));
}
