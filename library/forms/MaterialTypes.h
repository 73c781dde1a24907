#pragma once
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

// The base-material and layer types by index: 0 "一般材料", 1 "内表面空气层", 2 "外表面空气层",
// 3 "中间空气间层".
const QStringList& MaterialTypeCaptions();

// The value boxes as a type allows them: the surface air layers (1, 2) have no thickness, the air
// types (1 to 3) no density and specific heat (those boxes are disabled and set to "0") and a
// heat-exchange coefficient in place of a conductivity, as the label then says.
void ApplyMaterialType(int type, QLineEdit* thickness, QLineEdit* density, QLineEdit* specificHeat,
                       QLabel* coefficientLabel);

// The column of the type box "材料类型" (filled with the captions) above the category tree.
QVBoxLayout* MaterialTypeColumn(QWidget* owner, QComboBox* types, QTreeWidget* tree);
