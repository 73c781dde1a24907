#include "bulk/CRoomUseApplier.h"

#include "bulk/TTChangeUseForm.h"
#include "widgets/ModalResult.h"

#include <QListWidget>

bool CRoomUseApplier::Run(int useId, const QStringList& tickedFields, const QList<CLIB_RoomOccupation>& earlier)
{
    TTChangeUseForm form;
    form.PresetUseId = useId;
    form.PresetUseVersions = earlier;
    for (int i = 0; i < TTChangeUseForm::FieldCount && i < form.CheckListBox2->count(); ++i)
        if (tickedFields.contains(TTChangeUseForm::FieldName(i)))
            form.CheckListBox2->item(i)->setCheckState(Qt::Checked);
    // The dialog closes with 确定 only once the use went into the rooms.
    return form.exec() == mrOk;
}
