#pragma once
#include "pages/TEnvelopeForm.h"

class QComboBox;

// The page of an attic with a ribbed slab (type 19): rib height, clear distance between the ribs
// and the outer colour.
class TBlindStoreyForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TBlindStoreyForm(QWidget* host = nullptr);

    TControlEdit* Edit_RibHeight;   // "肋高m:"
    TControlEdit* Edit_RibDistance; // "肋间净距m:"
    QComboBox* Edit_Color;          // "颜色:"
};
