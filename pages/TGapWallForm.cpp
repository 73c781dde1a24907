#include "pages/TGapWallForm.h"

#include "model/CGapWall.h"
#include "pages/CPageControls.h"

#include <QComboBox>

TGapWallForm::TGapWallForm(QWidget* host) : TEnvelopeForm(CGapWall::TypeCode, host)
{
    Edit_GapWallType = CPageControls::List(
        Panel_Fields, "Edit_GapWallType",
        {QStringLiteral("0-伸缩缝墙"), QStringLiteral("1-沉降缝墙"), QStringLiteral("2-防震缝墙")});
    BindList(Edit_GapWallType, QStringLiteral("GapWallType"));
    AddFieldRow(QStringLiteral("类型:"), {Edit_GapWallType});
}
