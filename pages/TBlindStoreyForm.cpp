#include "pages/TBlindStoreyForm.h"

#include "model/CBlindStorey.h"
#include "pages/CPageControls.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>

using namespace CPageControls;

TBlindStoreyForm::TBlindStoreyForm(QWidget* host) : TEnvelopeForm(CBlindStorey::TypeCode, host)
{
    Edit_RibHeight = NumberBox(Panel_Fields, "Edit_RibHeight");
    BindReal(Edit_RibHeight, QStringLiteral("RibHeight"), QStringLiteral("肋高m"));
    AddFieldRow(QStringLiteral("肋高m:"), {Edit_RibHeight});
    Edit_RibDistance = NumberBox(Panel_Fields, "Edit_RibDistance");
    BindReal(Edit_RibDistance, QStringLiteral("RibDistance"), QStringLiteral("肋间净距m"));
    AddFieldRow(QStringLiteral("肋间净距m:"), {Edit_RibDistance});
    Edit_Color = List(Panel_Fields, "Edit_Color", ColorEntries());
    BindList(Edit_Color, QStringLiteral("Color"));
    AddFieldRow(QStringLiteral("颜色:"), {Edit_Color});
}
