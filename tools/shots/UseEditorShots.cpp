#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TLIB_SotoreyOccupationForm.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TNewNameForm.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {
// The form with the first use of the project library shown, else the system library's.
template <class TForm> std::unique_ptr<QWidget> UseForm(TVoro_Main& window)
{
    auto form = std::make_unique<TForm>(&window);
    TMetrailTree* tree = form->MetrailTree1;
    QTreeWidgetItem* root = tree->RootItem(1)->childCount() ? tree->RootItem(1) : tree->RootItem(0);
    root->setExpanded(true);
    if (root->childCount())
        tree->TreeView1->setCurrentItem(root->child(0));
    return form;
}
} // namespace

void AddUseEditorFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TLIB_RoomOccupationForm"), UseForm<TLIB_RoomOccupationForm>});
    shots.push_back({QStringLiteral("TLIB_SotoreyOccupationForm"), UseForm<TLIB_SotoreyOccupationForm>});
    shots.push_back({QStringLiteral("TNewNameForm"), [](TVoro_Main& window) {
                         auto dialog = std::make_unique<TNewNameForm>(&window);
                         dialog->NameEdit->setText(QStringLiteral("小会议室"));
                         return std::unique_ptr<QWidget>(std::move(dialog));
                     }});
}
