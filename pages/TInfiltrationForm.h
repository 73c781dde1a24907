#pragma once
#include "pages/TInternalLoadForm.h"

class QComboBox;

// Infiltration (type 27): the people passing the outer doors with the door type and schedule, and
// the air changes through the room's doors and windows in ComboBox1: a number, or its entry
// "自动计算" (stored as -1) for changes the calculation works out. A typed text stores the number
// it begins with ("2次" 2); a text that begins with none is refused. Label4 warns when the default
// values leave infiltration through doors and windows out of the calculation.
class TInfiltrationForm : public TInternalLoadForm
{
    Q_OBJECT
public:
    explicit TInfiltrationForm(QWidget* host = nullptr);

    void LoadData() override;

    QComboBox* ComboBox1;
    QLabel* Label4;

protected:
    CColumnValues OwnColumns() const override;
};
