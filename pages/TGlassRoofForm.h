#pragma once
#include "pages/TEnvelopeForm.h"

class QComboBox;

// The page of a glass roof (type 20): orientation "0-水平" to "8-东南" with the angle within its
// sector, the tilt and the shading coefficient, 0 to 1 (CShieldCoefficient).
class TGlassRoofForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TGlassRoofForm(QWidget* host = nullptr);

    QComboBox* Edit_Direction;     // "朝向:"
    TControlEdit* Direction_Angle; // 0 to 45 degrees
    TControlEdit* Edit_Obliquity;  // "倾角°:"
    TControlEdit* Edit_Shield;     // "遮阳系数:"

protected:
    void SaveFields(CEnvelopeElement& element) override;
};
