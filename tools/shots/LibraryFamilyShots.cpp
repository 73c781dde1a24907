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
// The form with the first record of the project library shown, else the system library's.
template <class TForm> std::unique_ptr<QWidget> EditorForm(TVoro_Main& window)
{
    auto form = std::make_unique<TForm>(&window);
    TMetrailTree* tree = form->MetrailTree1;
    QTreeWidgetItem* root = tree->RootItem(1)->childCount() ? tree->RootItem(1) : tree->RootItem(0);
    root->setExpanded(true);
    if (QTreeWidgetItem* category = root->child(0)) {
        category->setExpanded(true);
        tree->TreeView1->setCurrentItem(category->childCount() ? category->child(0) : category);
    }
    return form;
}
} // namespace

void AddLibraryFamilyFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TLIB_OutsideWallForm"), EditorForm<TLIB_OutsideWallForm>});
    shots.push_back({QStringLiteral("TLIB_OutsideWindowForm"), EditorForm<TLIB_OutsideWindowForm>});
    shots.push_back({QStringLiteral("TLIB_GlassRoofForm"), EditorForm<TLIB_GlassRoofForm>});
    shots.push_back({QStringLiteral("TLIB_GroundForm"), EditorForm<TLIB_GroundForm>});
    shots.push_back(
        {QStringLiteral("TAddMaterial"), [](TVoro_Main& window) {
             auto dialog = std::make_unique<TAddMaterial>(&window);
             dialog->CatergoryName->addItems({QStringLiteral("标准材料"), QStringLiteral("节能墙体")});
             dialog->NameEdit->setText(QStringLiteral("200加气混凝土砌块墙"));
             dialog->CatergoryName->setCurrentIndex(1);
             return std::unique_ptr<QWidget>(std::move(dialog));
         }});
}
