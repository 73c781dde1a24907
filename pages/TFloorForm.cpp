#include "pages/TFloorForm.h"

#include "model/CFloor.h"

TFloorForm::TFloorForm(QWidget* host)
    : TAdjacentSlabForm(
          CFloor::TypeCode,
          {QStringLiteral("楼下房间状况"),
           {QStringLiteral("0-与室外空气相通的非采暖地下室"), QStringLiteral("1-非采暖地下室,外墙上有窗"),
            QStringLiteral("2-非采暖地下室,外墙上无窗且位于室外地坪以上"),
            QStringLiteral("3-非采暖地下室,外墙上无窗且位于室外地坪以下"),
            QStringLiteral("4-有外门窗的非采暖房间"), QStringLiteral("5-无外门窗的非采暖房间"),
            QStringLiteral("6-采暖房间"), QStringLiteral("7-直接输入邻室温差(邻室室温-本室室温)")},
           "Edit_AdjacentRoomStoryName"},
          host)
{
}
