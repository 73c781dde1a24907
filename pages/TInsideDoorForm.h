#pragma once
#include "pages/TEnvelopeForm.h"

// The page of an inside door (type 15): the number of identical ones besides the construction,
// the area and the position.
class TInsideDoorForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TInsideDoorForm(QWidget* host = nullptr);

    TControlEdit* Edit_Quantity; // "数量:"
};
