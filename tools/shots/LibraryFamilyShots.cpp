#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "library/forms/TAddMaterial.h"
#include "library/forms/TLIB_GlazingForms.h"
#include "library/forms/TLIB_GroundForms.h"
#include "library/forms/TLIB_LayeredForms.h"
#include "library/forms/TMetrailTree.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {
// The form with a record of the first category of the project library shown, else the system
// library's: the one named, else the first.
template <class TForm> std::unique_ptr<QWidget> EditorForm(TVoro_Main& window, const QString& record = {})
{
    auto form = std::make_unique<TForm>(&window);
    TMetrailTree* tree = form->MetrailTree1;
    QTreeWidgetItem* root = tree->RootItem(1)->childCount() ? tree->RootItem(1) : tree->RootItem(0);
    root->setExpanded(true);
    if (QTreeWidgetItem* category = root->child(0)) {
        category->setExpanded(true);
        QTreeWidgetItem* shown = category->childCount() ? category->child(0) : category;
        for (int i = 0; i < category->childCount(); ++i)
            if (category->child(i)->text(0) == record)
                shown = category->child(i);
        tree->TreeView1->setCurrentItem(shown);
    }
    return form;
}
} // namespace

void AddLibraryFamilyFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TLIB_OutsideWallForm"), [](TVoro_Main& window) { return EditorForm<TLIB_OutsideWallForm>(window); }});
    // The window of the longest glass description shipped.
    shots.push_back({QStringLiteral("TLIB_OutsideWindowForm"), [](TVoro_Main& window) {
                         return EditorForm<TLIB_OutsideWindowForm>(window, QStringLiteral("三层Low-E中空玻璃塑钢窗"));
                     }});
    shots.push_back({QStringLiteral("TLIB_GlassRoofForm"), [](TVoro_Main& window) { return EditorForm<TLIB_GlassRoofForm>(window); }});
    shots.push_back({QStringLiteral("TLIB_GroundForm"), [](TVoro_Main& window) { return EditorForm<TLIB_GroundForm>(window); }});
    shots.push_back(
        {QStringLiteral("TAddMaterial"), [](TVoro_Main& window) {
             auto dialog = std::make_unique<TAddMaterial>(&window);
             dialog->CatergoryName->addItems({QStringLiteral("标准材料"), QStringLiteral("节能墙体")});
             dialog->NameEdit->setText(QStringLiteral("200加气混凝土砌块墙"));
             dialog->CatergoryName->setCurrentIndex(1);
             return std::unique_ptr<QWidget>(std::move(dialog));
         }});
}
