#pragma once
#include "library/CHvacData.h"
#include "library/forms/CRoomUseVersions.h"
#include "library/forms/TTOccupationFrameBase.h"

class TBMPButton;

// The record frame of the room-use library: the shared design conditions, schedules, equipment
// powers and their units. It keeps the record as last shown, so that "应用于工程" (offered for
// records of the current project) ticks exactly the fields changed and saved since.
class TTMaterial_RoomOccupation : public TTOccupationFrameBase
{
    Q_OBJECT
public:
    explicit TTMaterial_RoomOccupation(QWidget* owner);

    // The schedule names of the library's database as the items of the nine schedule lists.
    void RefreshLists() override;
    void ExchangeData(CHvacData& bag, bool load) override;
    // The fields whose text differs from the record as shown, unit keys standing for their values.
    QStringList ChangedFields();
    void BMPButton1Click();

    TBMPButton* BMPButton1;

private:
    // Where the use's row holds other values than the frame shows (another running copy of the
    // program wrote them since), the frame shows the row, names the values and asks whether the
    // rooms take it so; Enter does not. True where nothing differs.
    bool TakeTheUseAsFiled();

    CHvacData m_shown;
    CRoomUseVersions m_versions;
};
