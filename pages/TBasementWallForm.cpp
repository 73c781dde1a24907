#include "pages/TBasementWallForm.h"

#include "model/CBasementWall.h"

TBasementWallForm::TBasementWallForm(QWidget* host) : TEnvelopeForm(CBasementWall::TypeCode, host) {}
