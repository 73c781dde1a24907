#include "library/forms/MaterialTypes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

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

QVBoxLayout* MaterialTypeColumn(QWidget* owner, QComboBox* types, QTreeWidget* tree)
{
    types->addItems(MaterialTypeCaptions());
    tree->setHeaderHidden(true);
    auto* column = new QVBoxLayout;
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("材料类型"), owner));
    typeRow->addWidget(types, 1);
    column->addLayout(typeRow);
    column->addWidget(tree, 1);
    return column;
}
