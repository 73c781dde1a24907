#include "pages/TProjectionFloorForm.h"

#include "model/CProjectionFloor.h"

TProjectionFloorForm::TProjectionFloorForm(QWidget* host) : TEnvelopeForm(CProjectionFloor::TypeCode, host) {}
