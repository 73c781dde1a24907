#include "pages/TOutsideDoorForm.h"

#include "model/CEleAttrs.h"
#include "model/COutsideDoor.h"
#include "pages/CPageControls.h"
#include "pages/CPageMissing.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

using namespace CPageControls;

namespace {
QString DoorApertureCaption()
{
    return QStringLiteral("可开启外门缝隙长度m");
}
} // namespace

TOutsideDoorForm::TOutsideDoorForm(QWidget* host)
    : TOutsideOpeningForm(COutsideDoor::TypeCode, TShieldGroup::DoorMetrics, DoorApertureCaption(), host)
{
    Panel1 = new QWidget(Panel_Fields);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Edit_IsColdAir = Check(Panel1, "Edit_IsColdAir", QStringLiteral("考虑外门开启冲入冷风耗热量"));
    Edit_DoorType =
        List(Panel1, "Edit_DoorType",
             {QStringLiteral("一道门"), QStringLiteral("两道门（有门斗）"),
              QStringLiteral("三道门（有两个门斗）"), QStringLiteral("公共建筑和工业建筑的主要出入口")});
    BindList(Edit_DoorType, QStringLiteral("DoorType"));
    // One row, so that the page fits the page area under the heating calculation.
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(6);
    m_apertureCaption = Caption(Panel1, DoorApertureCaption() + QStringLiteral("："));
    m_doorTypeCaption = Caption(Panel1, QStringLiteral("外门类型："));
    panel->addWidget(m_apertureCaption);
    panel->addWidget(Edit_ApertureLength);
    panel->addWidget(Edit_IsColdAir);
    panel->addWidget(m_doorTypeCaption);
    panel->addWidget(Edit_DoorType);
    panel->addStretch(1);
    FieldsGrid->addWidget(Panel1, HeatingRow(), 0, 1, 2);

    connect(Edit_IsColdAir, &QCheckBox::toggled, this, &TOutsideDoorForm::Edit_IsColdAirClick);
}

void TOutsideDoorForm::Edit_IsColdAirClick()
{
    Edit_DoorType->setEnabled(Edit_IsColdAir->isChecked());
}

void TOutsideDoorForm::LayOut(int)
{
    const bool crack = CrackLengthShown();
    const bool coldAir = Offered("IsColdAir");
    const bool doorType = Offered("DoorType");
    m_apertureCaption->setVisible(crack);
    Edit_ApertureLength->setVisible(crack);
    Edit_IsColdAir->setVisible(coldAir);
    m_doorTypeCaption->setVisible(doorType);
    Edit_DoorType->setVisible(doorType);
    Panel1->setVisible(crack || coldAir || doorType);
}

double TOutsideDoorForm::DefaultCrackLength(int mode, double width, double height, double typedArea) const
{
    return COutsideDoor::DefaultCrackLength(mode, width, height, typedArea);
}

void TOutsideDoorForm::LoadFields(CEnvelopeElement& element)
{
    if (!CPageMissing::Show(Edit_IsColdAir, element, QStringLiteral("IsColdAir")))
        Edit_IsColdAir->setChecked(static_cast<COutsideDoor&>(element).IsColdAir == 1);
    Edit_IsColdAirClick();
}

void TOutsideDoorForm::SaveFields(CEnvelopeElement& element)
{
    if (!CPageMissing::Untouched(Edit_IsColdAir))
        EleAttrsWriteColumn(element, QStringLiteral("IsColdAir"), Edit_IsColdAir->isChecked() ? 1 : 0);
}
