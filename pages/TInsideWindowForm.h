#pragma once
#include "pages/TEnvelopeForm.h"

// The page of an inside window (type 14): the number of identical ones besides the construction,
// the area and the position.
class TInsideWindowForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TInsideWindowForm(QWidget* host = nullptr);

    TControlEdit* Edit_Quantity; // "数量:"
};
