#pragma once
#include "library/forms/TTOccupationFrameBase.h"

// The record frame of the room-use editor form: the 26 shared columns, the six schedule choosers
// and the installed equipment powers with their simultaneous-use coefficients (39 columns); the
// people density, the outdoor-air supply and the equipment powers each with the list of its unit
// beside it.
class TRoomOccupationFields : public TTOccupationFrameBase
{
    Q_OBJECT
public:
    explicit TRoomOccupationFields(QWidget* owner);

    void RefreshLists() override;

    // The coefficient columns a new record leaves to the table's defaults.
    static const QStringList& DefaultedKeys();
};
