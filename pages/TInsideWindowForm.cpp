/*
 * Adds a quantity box as one further row to the envelope page of an inside window.
 */
#include "pages/TInsideWindowForm.h"

#include "widgets/TControlEdit.h"

#include "model/CInsideWindow.h"

TInsideWindowForm::TInsideWindowForm(QWidget* host) : TEnvelopeForm(CInsideWindow::TypeCode, host)
{
    Edit_Quantity = MakeQuantityBox(Panel_Fields);
    AddFieldRow(QStringLiteral("数量:"), {Edit_Quantity});
}
