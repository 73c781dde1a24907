#pragma once
#include "pages/TAdjacentSlabForm.h"

// The page of a ceiling towards the room above (type 16).
class TCeilingForm : public TAdjacentSlabForm
{
    Q_OBJECT
public:
    explicit TCeilingForm(QWidget* host = nullptr);
};
