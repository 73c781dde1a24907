#pragma once
#include "pages/TOutsideOpeningForm.h"

class QCheckBox;
class QLabel;

// The page of an outside door (type 11). Its heating panel Panel1 (design types 6 to 8) holds the
// crack length, "考虑外门开启冲入冷风耗热量" and the door type, which can be chosen only while that
// box is ticked; on a bulk template in another design type it holds the crack length alone. The
// shading group stands directly below the panel, or in its place when it is hidden. IsColdAir
// ticks the box only when it is 1 and is stored as 1 or 0.
class TOutsideDoorForm : public TOutsideOpeningForm
{
    Q_OBJECT
public:
    explicit TOutsideDoorForm(QWidget* host = nullptr);

    // The door type follows the cold-air box.
    void Edit_IsColdAirClick();

    QWidget* Panel1;
    QCheckBox* Edit_IsColdAir;
    QComboBox* Edit_DoorType; // "外门类型："

protected:
    void LayOut(int designType) override;
    double DefaultCrackLength(int mode, double width, double height, double typedArea) const override;
    void LoadFields(CEnvelopeElement& element) override;
    void SaveFields(CEnvelopeElement& element) override;

private:
    QLabel* m_apertureCaption;
    QLabel* m_doorTypeCaption;
};
