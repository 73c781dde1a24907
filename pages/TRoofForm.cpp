#include "pages/TRoofForm.h"

#include "model/CRoof.h"
#include "pages/CPageControls.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QLabel>

using namespace CPageControls;

TRoofForm::TRoofForm(QWidget* host) : TEnvelopeForm(CRoof::TypeCode, host)
{
    Edit_Direction = List(Panel_Fields, "Edit_Direction", DirectionEntries());
    BindList(Edit_Direction, QStringLiteral("Direction"));
    Direction_Angle = MakeAngleBox(Panel_Fields, "Direction_Angle");
    AddFieldRow(QStringLiteral("朝向:"),
                {Edit_Direction, Direction_Angle, new QLabel(QStringLiteral("度"), Panel_Fields)});
    Edit_Color = List(Panel_Fields, "Edit_Color", ColorEntries());
    BindList(Edit_Color, QStringLiteral("Color"));
    AddFieldRow(QStringLiteral("颜色:"), {Edit_Color});
    Edit_Obliquity = NumberBox(Panel_Fields, "Edit_Obliquity");
    BindReal(Edit_Obliquity, QStringLiteral("Obliquity"), QStringLiteral("倾角°"));
    AddFieldRow(QStringLiteral("倾角°:"), {Edit_Obliquity});
}
