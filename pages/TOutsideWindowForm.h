#pragma once
#include "pages/TOutsideOpeningForm.h"

class QLabel;

// The page of an outside window (type 10): the crack length row "可开启外窗缝隙长度m:" under the
// first row in the heating design types, the shading group directly below whatever row is shown.
class TOutsideWindowForm : public TOutsideOpeningForm
{
    Q_OBJECT
public:
    explicit TOutsideWindowForm(QWidget* host = nullptr);

    QLabel* Label4; // the crack length's caption

protected:
    void LayOut(int designType) override;
    double DefaultCrackLength(int mode, double width, double height, double typedArea) const override;
};
