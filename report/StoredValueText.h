#pragma once
#include <QString>

// An entered value as the calculation book prints it: two decimals, and more where the stored
// value has them (a people density of 0.125 prints 0.125, not 0.13), at most four. Loads and
// other results keep their two decimals; this is for what the user typed.
QString StoredValueText(double value);
