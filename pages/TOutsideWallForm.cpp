#include "pages/TOutsideWallForm.h"

#include "model/COutsideWall.h"
#include "pages/CPageControls.h"
#include "pages/TNetAreaLine.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TOutsideWallForm::TOutsideWallForm(QWidget* host) : TEnvelopeForm(COutsideWall::TypeCode, host)
{
    Edit_Direction = CPageControls::List(Panel_Fields, "Edit_Direction", DirectionEntries());
    BindList(Edit_Direction, QStringLiteral("Direction"));
    DirectionAngle = MakeAngleBox(Panel_Fields, "DirectionAngle");
    AddFieldRow(QStringLiteral("朝向:"),
                {Edit_Direction, DirectionAngle, new QLabel(QStringLiteral("度"), Panel_Fields)});

    NetAreaLine = new TNetAreaLine(SelectivityFram1, this);
    NetAreaLine->Openings = [this] {
        auto* wall = static_cast<COutsideWall*>(Envelope());
        return wall ? wall->GetOpeningArea(wall->ID) : 0.0;
    };
    Rows()->addWidget(NetAreaLine);
}

void TOutsideWallForm::LoadFinished(CEnvelopeElement& element)
{
    NetAreaLine->Load(element);
}
