/*
 * Makes the input box and note for a coefficient between 0 and 1 and checks the value before it is
 * stored.
 */
#include "pages/CShieldCoefficient.h"

#include "pages/CPageControls.h"
#include "platform/core/CTool.h"
#include "widgets/TControlEdit.h"

#include <QLabel>

namespace CShieldCoefficient {

TControlEdit* Box(QWidget* parent)
{
    TControlEdit* box = CPageControls::NumberBox(parent, "Edit_Shield", 60);
    box->SetMinValue(QStringLiteral("0"));
    box->SetMaxValue(QStringLiteral("1"));
    return box;
}

QLabel* Note(QWidget* parent)
{
    return new QLabel(QStringLiteral("(取值范围为：0-1)"), parent);
}

double InRange(double value)
{
    // Written as "not at least 0" because every ordered comparison with NaN is false; "value < 0"
    // would let NaN through.
    if (value > 1 || !(value >= 0)) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), QStringLiteral("遮阳系数超出范围"), 6, 2);
        return 1;
    }
    return value;
}

} // namespace CShieldCoefficient
