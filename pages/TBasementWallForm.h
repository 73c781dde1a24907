#pragma once
#include "pages/TEnvelopeForm.h"

// The page of a basement wall (type 29): construction, area and position only.
class TBasementWallForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TBasementWallForm(QWidget* host = nullptr);
};
