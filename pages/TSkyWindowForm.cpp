#include "pages/TSkyWindowForm.h"

#include "widgets/TControlEdit.h"

#include "model/CSkyWindow.h"
#include "pages/CShieldCoefficient.h"

#include <QLabel>

TSkyWindowForm::TSkyWindowForm(QWidget* host) : TEnvelopeForm(CSkyWindow::TypeCode, host)
{
    Edit_Quantity = MakeQuantityBox(Panel_Fields);
    AddFieldRow(QStringLiteral("数量:"), {Edit_Quantity});
    Edit_Shield = CShieldCoefficient::Box(Panel_Fields);
    BindReal(Edit_Shield, QStringLiteral("Shield"), QStringLiteral("遮阳系数"));
    AddFieldRow(QStringLiteral("遮阳系数:"), {Edit_Shield, CShieldCoefficient::Note(Panel_Fields)});
}

void TSkyWindowForm::SaveFields(CEnvelopeElement& element)
{
    auto& skylight = static_cast<CSkyWindow&>(element);
    skylight.Shield = CShieldCoefficient::InRange(skylight.Shield);
}
