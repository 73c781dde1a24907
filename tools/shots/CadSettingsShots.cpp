#include "tools/shots/CFormShots.h"

#include "cad/forms/TCADPointSetForm.h"
#include "cad/forms/TDrectionSet.h"
#include "cad/forms/TLayersForm.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>

// The three drawing settings dialogs of the modelling window, filled as a user meets them.
void AddCadSettingsFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TDrectionSet"), [](TVoro_Main&) -> std::unique_ptr<QWidget> {
                         auto dialog = std::make_unique<TDrectionSet>();
                         dialog->ShowSettings(30, 0, 1250.5, -300, nullptr);
                         return dialog;
                     }});
    shots.push_back({QStringLiteral("TCADPointSetForm"), [](TVoro_Main&) -> std::unique_ptr<QWidget> {
                         auto dialog = std::make_unique<TCADPointSetForm>();
                         dialog->ShowEdge(nullptr, 4, 43200, 18000, 0, 18000, 5, QRect());
                         dialog->ControlEdit3->setText(QStringLiteral("600"));
                         return dialog;
                     }});
    shots.push_back({QStringLiteral("TLayersForm"), [](TVoro_Main&) -> std::unique_ptr<QWidget> {
                         auto form = std::make_unique<TLayersForm>(nullptr, nullptr);
                         for (const char* layer : {"0", "WALL", "WINDOW", "DOOR", "AXIS", "DIM", "TEXT", "FURNITURE"})
                             form->AddLayer(QString::fromLatin1(layer), QByteArray(layer) != "FURNITURE");
                         return form;
                     }});
}
