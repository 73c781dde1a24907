#pragma once
#include "pages/TEnvelopeForm.h"

class QComboBox;

// The page of a roof (type 17): orientation with its angle, outer colour and tilt.
class TRoofForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TRoofForm(QWidget* host = nullptr);

    QComboBox* Edit_Direction;     // "朝向:"
    TControlEdit* Direction_Angle; // 0 to 45 degrees
    QComboBox* Edit_Color;         // "颜色:"
    TControlEdit* Edit_Obliquity;  // "倾角°:"
};
