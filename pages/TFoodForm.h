#pragma once
#include "pages/TInternalLoadForm.h"

// Food and chemical reactions (type 25): diners with their schedule, and the chemical reaction
// group with its own schedule. The group is shown only for the detailed cooling calculation (design
// type 3); hidden, its boxes keep what was loaded and store it unchanged.
class TFoodForm : public TInternalLoadForm
{
    Q_OBJECT
public:
    explicit TFoodForm(QWidget* host = nullptr);

    void LoadData() override;

    QGroupBox* Chemistry_grp4;
};
