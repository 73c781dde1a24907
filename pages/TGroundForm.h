#pragma once
#include "pages/TEnvelopeForm.h"

// The page of a ground slab (type 22): construction, area and position only (the slab's
// GroundType is not on the page).
class TGroundForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TGroundForm(QWidget* host = nullptr);
};
