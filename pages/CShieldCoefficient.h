#pragma once

class QLabel;
class QWidget;
class TControlEdit;

// The shading coefficient of skylights and glass roofs, 0 to 1, in the box "Edit_Shield".
namespace CShieldCoefficient {
// The box (below 0 it reads as 0) and the note "(取值范围为：0-1)" that stands beside it.
TControlEdit* Box(QWidget* parent);
QLabel* Note(QWidget* parent);
// The coefficient to store: a value above 1, or one that is not at least 0, becomes 1 with the
// notice "遮阳系数超出范围" (caption "错误").
double InRange(double value);
} // namespace CShieldCoefficient
