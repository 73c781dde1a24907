#pragma once
#include "library/forms/TTOccupationFrameBase.h"

class QLabel;

// The record frame of the room-use editor form: the 26 shared columns, the six schedule choosers
// and the installed equipment powers with their simultaneous-use coefficients (39 columns).
class TRoomOccupationFields : public TTOccupationFrameBase
{
    Q_OBJECT
public:
    explicit TRoomOccupationFields(QWidget* owner);

    void RefreshLists() override;
    void ExchangeData(CHvacData& bag, bool load) override;

    // The coefficient columns a new record leaves to the table's defaults.
    static const QStringList& DefaultedKeys();

private:
    // The form shows no unit lists: a value's caption names the unit its record keeps it in.
    struct SUnitCaption
    {
        QString valueKey;
        QString unitKey;
        QString caption;
        QStringList units;
        QLabel* label = nullptr;
    };
    std::vector<SUnitCaption> m_unitCaptions;
};
