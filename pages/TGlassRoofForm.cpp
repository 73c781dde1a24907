#include "pages/TGlassRoofForm.h"

#include "model/CGlassRoof.h"
#include "pages/CPageControls.h"
#include "pages/CShieldCoefficient.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QLabel>

using namespace CPageControls;

TGlassRoofForm::TGlassRoofForm(QWidget* host) : TEnvelopeForm(CGlassRoof::TypeCode, host)
{
    Edit_Direction = List(Panel_Fields, "Edit_Direction", DirectionEntries());
    BindList(Edit_Direction, QStringLiteral("Direction"));
    Direction_Angle = MakeAngleBox(Panel_Fields, "Direction_Angle");
    AddFieldRow(QStringLiteral("朝向:"),
                {Edit_Direction, Direction_Angle, new QLabel(QStringLiteral("度"), Panel_Fields)});
    Edit_Obliquity = NumberBox(Panel_Fields, "Edit_Obliquity", 60);
    BindReal(Edit_Obliquity, QStringLiteral("Obliquity"), QStringLiteral("倾角°"));
    AddFieldRow(QStringLiteral("倾角°:"), {Edit_Obliquity});
    Edit_Shield = CShieldCoefficient::Box(Panel_Fields);
    BindReal(Edit_Shield, QStringLiteral("Shield"), QStringLiteral("遮阳系数"));
    AddFieldRow(QStringLiteral("遮阳系数:"), {Edit_Shield, CShieldCoefficient::Note(Panel_Fields)});
}

void TGlassRoofForm::SaveFields(CEnvelopeElement& element)
{
    auto& roof = static_cast<CGlassRoof&>(element);
    roof.Shield = CShieldCoefficient::InRange(roof.Shield);
}
