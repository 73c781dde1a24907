#pragma once
#include "pages/TAdjacentSlabForm.h"

// The page of a floor towards the room or basement below (type 21).
class TFloorForm : public TAdjacentSlabForm
{
    Q_OBJECT
public:
    explicit TFloorForm(QWidget* host = nullptr);
};
