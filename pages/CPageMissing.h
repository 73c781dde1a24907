#pragma once
#include <QString>

class CElementBase;
class QWidget;

// How a page shows a value its element keeps as stored (a NULL or a text that is no number in the
// file, CElementBase::HoldsStoredValue): as no value, never as the 0 it reads as. A number box is
// left empty, a list and a choice of buttons show nothing, a check box is half ticked. A control
// left so stores nothing, and the row keeps what it holds; a value the user gives it is stored.
namespace CPageMissing {
// Shows no value in the control (a TControlEdit, QComboBox, QCheckBox or TRadioGroup) when the
// element keeps the column as stored, and answers whether it does; otherwise the control is left
// for the page to fill and no longer counts as showing a missing value.
bool Show(QWidget* control, const CElementBase& element, const QString& column);
// Whether the control still shows a value as missing, as Show left it: nothing to store. A value
// the user gives it is stored as given (EleAttrsWriteColumn), even where it is the 0 the missing
// value reads as.
bool Untouched(const QWidget* control);
} // namespace CPageMissing
