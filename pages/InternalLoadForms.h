#pragma once
#include "pages/TInternalLoadForm.h"

// The internal-load pages that are their table of fields and nothing more.

// People (type 4): kind of work, group coefficient, schedule.
class TPeopleForm : public TInternalLoadForm
{
    Q_OBJECT
public:
    explicit TPeopleForm(QWidget* host = nullptr);
};

// Lighting (type 5): lamp powers in W, coefficient, lampshade, schedule.
class TLightingForm : public TInternalLoadForm
{
    Q_OBJECT
public:
    explicit TLightingForm(QWidget* host = nullptr);
};

// Electric heating equipment (type 6): power with its unit, coefficients, moisture, schedule.
class THeatingEquipmentForm : public TInternalLoadForm
{
    Q_OBJECT
public:
    explicit THeatingEquipmentForm(QWidget* host = nullptr);
};

// Electric motor equipment (type 8): power with its unit, coefficients, moisture, where motor and
// machine stand, schedule.
class TElectricEquipmentForm : public TInternalLoadForm
{
    Q_OBJECT
public:
    explicit TElectricEquipmentForm(QWidget* host = nullptr);
};

// An evaporating water surface (type 26): area, water temperature, schedule.
class TEvaporatingForm : public TInternalLoadForm
{
    Q_OBJECT
public:
    explicit TEvaporatingForm(QWidget* host = nullptr);
};

// Other heat and moisture gains and losses (type 28), in W, with their schedule.
class TOthersForm : public TInternalLoadForm
{
    Q_OBJECT
public:
    explicit TOthersForm(QWidget* host = nullptr);
};
