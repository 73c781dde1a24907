#include "library/forms/OpenLibraryEditor.h"

#include "library/forms/TLIB_GlazingForms.h"
#include "library/forms/TLIB_GroundForms.h"
#include "library/forms/TLIB_LayeredForms.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TLIB_SotoreyOccupationForm.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TTLibManageForm.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "model/CQORConfig.h"
#include "widgets/ModalResult.h"

#include <QApplication>
#include <memory>

QDialog* CreateLibraryEditorForm(int kind, QWidget* owner)
{
    switch (kind) {
    case 0:
        return new TLIB_OutsideWallForm(owner);
    case 1:
        return new TLIB_InsideWallForm(owner);
    case 2:
        return new TLIB_CeilingForm(owner);
    case 3:
        return new TLIB_FloorForm(owner);
    case 4:
        return new TLIB_RoofForm(owner);
    case 5:
        return new TLIB_BlindStoreyForm(owner);
    case 6:
        return new TLIB_OutsideWindowForm(owner);
    case 7:
        return new TLIB_OutsideDoorForm(owner);
    case 8:
        return new TLIB_GlassCurtainWallForm(owner);
    case 9:
        return new TLIB_GlassRoofForm(owner);
    case 10:
        return new TLIB_InsideWindowForm(owner);
    case 11:
        return new TLIB_InsideDoorForm(owner);
    case 12:
        return new TLIB_SkyWindowForm(owner);
    case 13:
        return new TLIB_GroundForm(owner);
    case 14:
        return new TLIB_ProjectionFloorForm(owner);
    case 15:
        return new TLIB_GapWallForm(owner);
    case 19:
        return new TLIB_BasementWallForm(owner);
    case 16:
        return new TLIB_RoomOccupationForm(owner);
    case 18:
        return new TLIB_SotoreyOccupationForm(owner);
    default:
        return nullptr;
    }
}

QString OpenLibraryEditor(int kind, int preselectId)
{
    QWidget* owner = QApplication::activeWindow();
    if (CQORConfig().ReadConfigString(QStringLiteral("lib"), QStringLiteral("mode")) ==
        QLatin1String("new")) {
        TTLibManageForm manager(owner);
        manager.SetLibraryKind(kind);
        manager.TMaterialTreeFrame1->SelectById(preselectId);
        manager.exec();
        return {};
    }
    const std::unique_ptr<QDialog> form(CreateLibraryEditorForm(kind, owner));
    if (!form)
        return {};
    auto* tree = form->findChild<TMetrailTree*>(QStringLiteral("MetrailTree1"), Qt::FindDirectChildrenOnly);
    if (tree)
        tree->SelectRecordById(preselectId);
    if (form->exec() != mrOk || !tree)
        return {};
    const TMetrailTree::SNodeInfo record = tree->GetSelectedRecord();
    return record.IsRecord ? record.Name : QString();
}
