#pragma once
#include <QColor>

class QWidget;

// A colour as the forms store it: the integer 0x00BBGGRR, red in the lowest byte.
QColor ColorFromBgr(unsigned bgr);

// The light grey-blue face (15658211) of the program's dialogs, filled behind their controls.
void ApplyDialogFace(QWidget* widget);
