#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "bulk/TBatchAdd.h"
#include "bulk/TBatchCopy.h"
#include "bulk/TBatchDelete.h"
#include "bulk/TPageTabs.h"
#include "model/CNodeData.h"
#include "widgets/CBulkTree.h"
#include "widgets/TCheckTreeView.h"

#include <QCheckBox>

namespace {
// Ticks the first `count` items of the type, as clicks would.
void TickFirst(TCheckTreeView& tree, int type, int count)
{
    for (QTreeWidgetItem* item : CBulkTree::Items(tree)) {
        const CNodeData* node = CBulkTree::NodeOf(item);
        if (count > 0 && node && node->Type() == type) {
            tree.SetCheck(item, false);
            --count;
        }
    }
}

// The add dialog on the page, with the first room ticked (and with it its walls).
SFormShot Add(const QString& name, int page)
{
    return {name, [page](TVoro_Main& window) {
                auto form = std::make_unique<TBatchAdd>(&window);
                form->show();
                form->AdvPageControl4->SetCurrentIndex(page);
                TickFirst(*form->CheckTreeView1, 3, 1);
                return std::unique_ptr<QWidget>(std::move(form));
            }};
}
} // namespace

void AddBatchDeleteCopyAddShots(FormShotList& shots)
{
    // The dialogs fill their trees when shown: show first, then tick.
    shots.push_back({QStringLiteral("TBatchDelete"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TBatchDelete>(&window);
                         form->show();
                         TickFirst(*form->CheckTreeView2, 3, 2);
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
    shots.push_back({QStringLiteral("TBatchCopy"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TBatchCopy>(&window);
                         form->show();
                         TickFirst(*form->CheckTreeView2, 3, 1);
                         TickFirst(*form->CheckTreeView5, 2, 1);
                         form->CheckBox1->setChecked(true);
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
    shots.push_back(Add(QStringLiteral("TBatchAdd"), 0));
    shots.push_back(Add(QStringLiteral("TBatchAdd-window"), 6));
}
