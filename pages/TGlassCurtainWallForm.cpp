#include "pages/TGlassCurtainWallForm.h"

#include "model/CEleAttrs.h"
#include "model/CGlassCurtainWall.h"
#include "pages/CPageControls.h"
#include "pages/CPageMissing.h"
#include "pages/TShieldGroup.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QLabel>

using namespace CPageControls;

TGlassCurtainWallForm::TGlassCurtainWallForm(QWidget* host) : TEnvelopeForm(CGlassCurtainWall::TypeCode, host)
{
    Edit_Direction = List(Panel_Fields, "Edit_Direction", DirectionEntries().mid(1));
    Direction_Angle = MakeAngleBox(Panel_Fields, "Direction_Angle");
    AddFieldRow(QStringLiteral("朝向:"),
                {Edit_Direction, Direction_Angle, new QLabel(QStringLiteral("度"), Panel_Fields)});
    Edit_AirSupplyType = List(Panel_Fields, "Edit_AirSupplyType",
                              {QStringLiteral("0-沿玻璃幕墙面送风"), QStringLiteral("1-非沿玻璃幕墙面送风")});
    BindList(Edit_AirSupplyType, QStringLiteral("AirSupplyType"));
    AddFieldRow(QStringLiteral("送风情况："), {Edit_AirSupplyType});
    Edit_ShieldType =
        List(Panel_Fields, "Edit_ShieldType", {QStringLiteral("0-无遮阳"), QStringLiteral("1-内遮阳")});
    BindList(Edit_ShieldType, QStringLiteral("ShieldType"));
    AddFieldRow(QStringLiteral("遮阳类型："), {Edit_ShieldType});
    Edit_InsideShieldMaterials =
        List(Panel_Fields, "Edit_InsideShieldMaterials", TShieldGroup::InsideMaterialEntries());
    BindList(Edit_InsideShieldMaterials, QStringLiteral("InsideShieldMaterials"));
    AddFieldRow(QStringLiteral("内遮阳材料及颜色："), {Edit_InsideShieldMaterials});
    connect(Edit_ShieldType, &QComboBox::currentIndexChanged, this, &TGlassCurtainWallForm::Edit_ShieldTypeChange);
}

void TGlassCurtainWallForm::Edit_ShieldTypeChange()
{
    // Without inside shading the material means nothing; it stays shown and keeps its value.
    Edit_InsideShieldMaterials->setEnabled(Edit_ShieldType->currentIndex() != 0);
}

void TGlassCurtainWallForm::LoadFields(CEnvelopeElement& element)
{
    const QString direction = QStringLiteral("Direction");
    if (!CPageMissing::Show(Edit_Direction, element, direction))
        Select(Edit_Direction, static_cast<CGlassCurtainWall&>(element).Direction - 1);
    Edit_ShieldTypeChange();
}

void TGlassCurtainWallForm::SaveFields(CEnvelopeElement& element)
{
    // A list showing nothing (no facing given, or one it has no entry for) keeps the element's.
    if (Edit_Direction->currentIndex() >= 0)
        EleAttrsWriteColumn(element, QStringLiteral("Direction"), Edit_Direction->currentIndex() + 1);
}
