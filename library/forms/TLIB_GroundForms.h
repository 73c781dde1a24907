#pragma once
#include "library/forms/TLIB_BaseForm.h"

// The library editor forms of ground slabs ("地面") and basement walls ("地下室外墙"): insulation,
// thickness and heat-transfer coefficients typed in, with the ground class or the thermal inertia
// index. No layers: the copy button is "Button8".

class TLIB_GroundForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_GroundForm(QWidget* owner = nullptr);
};

class TLIB_BasementWallForm : public TLIB_BaseForm
{
    Q_OBJECT
public:
    explicit TLIB_BasementWallForm(QWidget* owner = nullptr);
};
