#pragma once
#include "pages/TEnvelopeForm.h"
#include "pages/TShieldGroup.h"

class QComboBox;

// Base of the outside window and outside door pages: the number of identical openings and the
// supply air in the first row, the page's heating row or panel below it (crack length, shown where
// CFieldDesignTypes offers it, the heating design types, and in every design type on the template
// of a bulk dialog, where openings are made for the heating calculation too), then the shading
// group "遮阳设置" and its legend.
//
// The crack length follows the size typed, the area typed and the choice between them while it
// holds the default of the size input shown before (DefaultCrackLength; 0 for no size): a new
// opening takes the default of its size or area, one whose crack length was typed, or stored
// otherwise, keeps it.
//
// Every value is stored whatever is shown; an outside-shading box that is empty or no number is
// refused before anything is stored. The picture-shown flag follows the presses of the legend
// button; "..." hides a legend shown that way before the picker opens.
class TOutsideOpeningForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    void PickClick() override;
    // The legend button: the frame's own press, and the flag inverted.
    void ViewPictureButtonFrame1FlatButton1Click();
    bool PictureShown() const { return m_pictureShown; }

    TControlEdit* Edit_Quantity;       // "数量:"
    QComboBox* Edit_AirSupplyType;     // "送风情况:"
    TControlEdit* Edit_ApertureLength; // crack length, m
    TShieldGroup* GroupBox2;           // "遮阳设置"

protected:
    // apertureCaption names the crack length box when it is refused; the page places the box.
    TOutsideOpeningForm(int typeCode, const TShieldGroup::SMetrics& metrics, const QString& apertureCaption,
                        QWidget* host);
    // The row of FieldsGrid between the first row and the shading group.
    int HeatingRow() const { return m_firstRow + 1; }
    // Whether the crack length is shown in the design type the page is laid out for.
    bool CrackLengthShown() const;
    // The crack length of one opening of the size input (mode as IsLWInputArea; typedArea the
    // area it stands for), m.
    virtual double DefaultCrackLength(int mode, double width, double height, double typedArea) const = 0;

    void LoadFinished(CEnvelopeElement& element) override;

private:
    double ShownSizeDefault() const;
    void FollowSize();

    int m_firstRow;
    double m_sizeDefault = 0; // DefaultCrackLength of the size shown before
    bool m_pictureShown = false;
};
