#include "pages/TNetAreaLine.h"

#include "model/CElementBase.h"
#include "pages/TSelectivityFram.h"
#include "pages/TellPageFailure.h"
#include "widgets/TBMPButton.h"

#include <QHBoxLayout>
#include <QLabel>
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
    m_net = m_frame->TypedArea() - (Openings ? Openings() : 0.0);
    // Judged as shown: a difference of rounding error is 0.00 in black, never -0.00 in red.
    const double shown = std::round(m_net * 100) / 100 + 0.0;
    NetArea->setText(QStringLiteral("净面积:%1 (m^2)").arg(shown, 0, 'f', 2));
    NetArea->setStyleSheet(shown < 0 ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}
