#pragma once
#include "model/CWinterOptionPushDown.h"

class QCheckBox;
class TElementParamEdit;

// A winter option box of the building, storey or room page, ticked by the user.
namespace CPageWinterOption {
// Hands the box's state down below the page's node (CWinterOptionPushDown). Nothing while the page
// loads, for a template element without node or without a project. A failure is told and the box
// shows again what the rows hold.
void Push(TElementParamEdit& page, QCheckBox* box, CWinterOptionPushDown::EOption option);
} // namespace CPageWinterOption
