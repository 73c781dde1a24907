#include "pages/TGroundForm.h"

#include "model/CGround.h"

TGroundForm::TGroundForm(QWidget* host) : TEnvelopeForm(CGround::TypeCode, host) {}
