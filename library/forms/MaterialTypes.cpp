#include "library/forms/MaterialTypes.h"

#include <QLabel>
#include <QLineEdit>

const QStringList& MaterialTypeCaptions()
{
    static const QStringList captions = {QStringLiteral("一般材料"), QStringLiteral("内表面空气层"),
                                         QStringLiteral("外表面空气层"), QStringLiteral("中间空气间层")};
    return captions;
}

void ApplyMaterialType(int type, QLineEdit* thickness, QLineEdit* density, QLineEdit* specificHeat,
                       QLabel* coefficientLabel)
{
    thickness->setEnabled(true);
    if (type == 1 || type == 2) {
        thickness->setEnabled(false);
        thickness->setText(QStringLiteral("0"));
    }
    const bool air = type >= 1 && type <= 3;
    for (QLineEdit* edit : {density, specificHeat}) {
        edit->setEnabled(!air);
        if (air)
            edit->setText(QStringLiteral("0"));
    }
    coefficientLabel->setText(air ? QStringLiteral("换热系数(W/m^2.℃):") : QStringLiteral("导热系数(W/m.℃):"));
}
