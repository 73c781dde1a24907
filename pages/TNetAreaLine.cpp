#include "pages/TNetAreaLine.h"

#include "model/CElementBase.h"
#include "pages/TSelectivityFram.h"
#include "pages/TellPageFailure.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <cmath>

TNetAreaLine::TNetAreaLine(const TSelectivityFram* frame, QWidget* parent) : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("Panel_NetArea"));
    NetArea = new QLabel(this);
    NetArea->setObjectName(QStringLiteral("NetArea"));
    NetArea->setMinimumWidth(150);
    Update = new TBMPButton(QStringLiteral("刷新"), this);
    Update->setObjectName(QStringLiteral("Update"));
    Update->setFixedSize(50, 22);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(NetArea);
    row->addWidget(Update);
    row->addStretch(1);
    connect(Update, &TBMPButton::OnClick, this, &TNetAreaLine::UpdateClick);
    for (TControlEdit* size : {frame->Edit_Length, frame->Edit_Width, frame->Edit_Area})
        connect(size, &QLineEdit::textChanged, this, &TNetAreaLine::ShowNet);
    for (QRadioButton* mode : {frame->RadioButton2, frame->Check_IsLWInputArea, frame->rbsamewithroom})
        connect(mode, &QRadioButton::toggled, this, &TNetAreaLine::ShowNet);
}

void TNetAreaLine::Load(const CElementBase& element)
{
    setVisible(element.Node != nullptr);
    if (element.Node)
        Refresh();
}

void TNetAreaLine::UpdateClick()
{
    TellPageFailure([this] { Refresh(); });
}

void TNetAreaLine::Refresh()
{
    m_openings = Openings ? Openings() : 0.0;
    ShowNet();
}

void TNetAreaLine::ShowNet()
{
    m_net = m_frame->TypedArea() - m_openings;
    // Judged as shown: a difference of rounding error is 0.00 in black, never -0.00 in red.
    const double shown = std::round(m_net * 100) / 100 + 0.0;
    NetArea->setText(QStringLiteral("净面积:%1 (m^2)").arg(shown, 0, 'f', 2));
    NetArea->setStyleSheet(shown < 0 ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}
