#include "pages/TCeilingForm.h"

#include "model/CCeiling.h"

TCeilingForm::TCeilingForm(QWidget* host)
    : TAdjacentSlabForm(
          CCeiling::TypeCode,
          {QStringLiteral("楼上房间状况"),
           {QStringLiteral("0-有外门窗的非采暖房间"), QStringLiteral("1-无外门窗的非采暖房间"),
            QStringLiteral("2-采暖房间"), QStringLiteral("3-直接输入邻室温差(邻室室温-本室室温)")},
           "Edit_AdjacentRoomStoreyName"},
          host)
{
}
