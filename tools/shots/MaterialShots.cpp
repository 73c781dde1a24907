#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "library/forms/TBaseEdit.h"
#include "library/forms/TBaseMaterialForm.h"

#include <QTreeWidget>

void AddMaterialFormShots(FormShotList& shots)
{
    // The layers of the first shipped outside wall, inside first.
    shots.push_back({QStringLiteral("TBaseEdit"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TBaseEdit>(&window, 0, QStringLiteral("外墙"), 1);
                         form->Source = 0;
                         form->LoadLayers();
                         form->show();
                         form->TreeView1->expandAll();
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
    // A general material chosen in its category.
    shots.push_back({QStringLiteral("TBaseMaterialForm"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TBaseMaterialForm>(&window);
                         form->show();
                         form->TreeView1->expandAll();
                         const auto found = form->TreeView1->findItems(QStringLiteral("钢筋混凝土"),
                                                                       Qt::MatchExactly | Qt::MatchRecursive);
                         if (!found.isEmpty())
                             form->TreeView1->setCurrentItem(found.first());
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
}
