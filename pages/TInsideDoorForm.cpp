/*
 * Adds a quantity box as one further row to the envelope page of an inside door.
 */
#include "pages/TInsideDoorForm.h"

#include "widgets/TControlEdit.h"

#include "model/CInsideDoor.h"

TInsideDoorForm::TInsideDoorForm(QWidget* host) : TEnvelopeForm(CInsideDoor::TypeCode, host)
{
    Edit_Quantity = MakeQuantityBox(Panel_Fields);
    AddFieldRow(QStringLiteral("数量:"), {Edit_Quantity});
}
