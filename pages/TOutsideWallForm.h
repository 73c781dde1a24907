#pragma once
#include "pages/TEnvelopeForm.h"

class QComboBox;
class TNetAreaLine;

// The page of an outside wall (type 9): orientation and its angle within the orientation's
// 45-degree sector, and below the area the wall's net area with "刷新".
class TOutsideWallForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TOutsideWallForm(QWidget* host = nullptr);

    QComboBox* Edit_Direction;    // "朝向:"
    TControlEdit* DirectionAngle; // Direction_Angle, 0 to 45 degrees
    TNetAreaLine* NetAreaLine;

protected:
    void LoadFinished(CEnvelopeElement& element) override;
};
