#include "pages/TOutsideOpeningForm.h"

#include "library/forms/TViewPictureButtonFrame.h"
#include "pages/CPageControls.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

using namespace CPageControls;

TOutsideOpeningForm::TOutsideOpeningForm(int typeCode, const TShieldGroup::SMetrics& metrics,
                                         const QString& apertureCaption, QWidget* host)
    : TEnvelopeForm(typeCode, host)
{
    Edit_Quantity = MakeQuantityBox(Panel_Fields);
    Edit_AirSupplyType = List(Panel_Fields, "Edit_AirSupplyType",
                              {QStringLiteral("0-沿窗面送风"), QStringLiteral("1-非沿窗面送风")});
    BindList(Edit_AirSupplyType, QStringLiteral("AirSupplyType"));
    m_firstRow =
        AddFieldRow(QStringLiteral("数量:"),
                    {Edit_Quantity, Caption(Panel_Fields, QStringLiteral("送风情况:")), Edit_AirSupplyType});

    Edit_ApertureLength = NumberBox(Panel_Fields, "Edit_ApertureLength", 60);
    BindReal(Edit_ApertureLength, QStringLiteral("ApertureLength"), apertureCaption);

    GroupBox2 = new TShieldGroup(metrics, Panel_Fields);
    FieldsGrid->addWidget(GroupBox2, HeatingRow() + 1, 0, 1, 2, Qt::AlignLeft);
    BindList(GroupBox2->Edit_ShieldType, QStringLiteral("ShieldType"));
    BindList(GroupBox2->Edit_InsideShieldMaterials, QStringLiteral("InsideShieldMaterials"));
    for (const TShieldGroup::SOutsideBox& outside : GroupBox2->OutsideBoxes())
        BindReal(outside.Box, outside.Column, outside.Caption);

    // The page's handler stands in for the frame's own, which it runs.
    TBMPButton* legend = GroupBox2->ViewPictureButtonFrame1->FlatButton1;
    disconnect(legend, &TBMPButton::OnClick, GroupBox2->ViewPictureButtonFrame1, nullptr);
    connect(legend, &TBMPButton::OnClick, this,
            &TOutsideOpeningForm::ViewPictureButtonFrame1FlatButton1Click);
}

void TOutsideOpeningForm::ViewPictureButtonFrame1FlatButton1Click()
{
    GroupBox2->ViewPictureButtonFrame1->FlatButton1Click();
    m_pictureShown = !m_pictureShown;
}

void TOutsideOpeningForm::PickClick()
{
    // The always-on-top legend would stand over the picker.
    if (m_pictureShown) {
        GroupBox2->ViewPictureButtonFrame1->FlatButton1Click();
        m_pictureShown = false;
    }
    TEnvelopeForm::PickClick();
}

void TOutsideOpeningForm::LoadFinished(CEnvelopeElement&)
{
    GroupBox2->ApplyShieldType();
}
