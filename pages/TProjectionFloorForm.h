#pragma once
#include "pages/TEnvelopeForm.h"

// The page of a floor above outdoor air (type 23): construction, area and position only.
class TProjectionFloorForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TProjectionFloorForm(QWidget* host = nullptr);
};
