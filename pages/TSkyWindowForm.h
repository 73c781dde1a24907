#pragma once
#include "pages/TEnvelopeForm.h"

// The page of a skylight (type 18): the number of identical ones and the shading coefficient, 0 to
// 1 (CShieldCoefficient).
class TSkyWindowForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TSkyWindowForm(QWidget* host = nullptr);

    TControlEdit* Edit_Quantity; // "数量:"
    TControlEdit* Edit_Shield;   // "遮阳系数:"

protected:
    void SaveFields(CEnvelopeElement& element) override;
};
