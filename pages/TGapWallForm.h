#pragma once
#include "pages/TEnvelopeForm.h"

class QComboBox;

// The page of a wall at a building joint (type 24): the kind of joint.
class TGapWallForm : public TEnvelopeForm
{
    Q_OBJECT
public:
    explicit TGapWallForm(QWidget* host = nullptr);

    QComboBox* Edit_GapWallType; // "类型:"
};
