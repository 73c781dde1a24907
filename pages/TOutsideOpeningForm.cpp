#include "pages/TOutsideOpeningForm.h"

#include "library/forms/TViewPictureButtonFrame.h"
#include "model/CEleAttrs.h"
#include "pages/CPageControls.h"
#include "pages/TSelectivityFram.h"
#include "widgets/CNumberText.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <cmath>
#include <optional>
#include <utility>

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

    for (TControlEdit* size : {SelectivityFram1->Edit_Length, SelectivityFram1->Edit_Width, SelectivityFram1->Edit_Area})
        connect(size, &QLineEdit::textChanged, this, &TOutsideOpeningForm::FollowSize);
    for (QRadioButton* mode :
         {SelectivityFram1->RadioButton2, SelectivityFram1->Check_IsLWInputArea, SelectivityFram1->rbsamewithroom})
        connect(mode, &QRadioButton::toggled, this, &TOutsideOpeningForm::FollowSize);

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
    m_sizeDefault = ShownSizeDefault();
}

bool TOutsideOpeningForm::CrackLengthShown() const
{
    return Offered("ApertureLength") || (Element && !ElementNode());
}

double TOutsideOpeningForm::ShownSizeDefault() const
{
    int mode = 0;
    double length = 0, width = 0, area = 0;
    SelectivityFram1->GetArea(mode, length, width, area);
    return DefaultCrackLength(mode, EleAttrReadReal(SelectivityFram1->Edit_Length->text()),
                              EleAttrReadReal(SelectivityFram1->Edit_Width->text()), SelectivityFram1->TypedArea());
}

void TOutsideOpeningForm::FollowSize()
{
    if (Loading())
        return;
    const double followed = std::exchange(m_sizeDefault, ShownSizeDefault());
    const std::optional<double> crack = CNumberText::ToDouble(Edit_ApertureLength->text().trimmed());
    if (crack && std::fabs(*crack - followed) < 1e-9)
        Edit_ApertureLength->setText(EleAttrRealText(m_sizeDefault));
}
