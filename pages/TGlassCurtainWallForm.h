#pragma once
#include "pages/TEnvelopeForm.h"

class QComboBox;

// The page of a glass curtain wall (type 12): its orientation among the eight that are not
// horizontal (entry index + 1 = Direction; a stored 0 selects none, and none selected stores 0)
// with the angle within the orientation's sector, the supply air and the inside shading.
class TGlassCurtainWallForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TGlassCurtainWallForm(QWidget* host = nullptr);

    QComboBox* Edit_Direction;             // "朝向:", "1-南" to "8-东南"
    TControlEdit* Direction_Angle;         // 0 to 45 degrees
    QComboBox* Edit_AirSupplyType;         // "送风情况："
    QComboBox* Edit_ShieldType;            // "遮阳类型："
    QComboBox* Edit_InsideShieldMaterials; // "内遮阳材料及颜色：", disabled under "0-无遮阳"

    void Edit_ShieldTypeChange();

protected:
    void LoadFields(CEnvelopeElement& element) override;
    void SaveFields(CEnvelopeElement& element) override;
};
