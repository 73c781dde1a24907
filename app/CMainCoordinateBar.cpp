#include "app/CMainCoordinateBar.h"

#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "widgets/CNumberText.h"

#include <QLineEdit>

namespace {
enum { kX, kY, kZ, kX0, kY0, kZ0 };
}

CMainCoordinateBar::CMainCoordinateBar(QLineEdit* const (&edits)[6], QWidget* relativePanel)
    : m_relativePanel(relativePanel)
{
    for (int i = 0; i < 6; ++i)
        m_edits[i] = edits[i];
    SetCurrent(this);
}

CMainCoordinateBar::~CMainCoordinateBar()
{
    if (Current() == this)
        SetCurrent(nullptr);
}

void CMainCoordinateBar::Show(const SCoordinate& c)
{
    SetRelativeVisible(true);
    for (auto [index, value] : {std::pair{kX, c.X}, {kY, c.Y}, {kZ, c.Z}, {kX0, c.X0}, {kY0, c.Y0}, {kZ0, c.Z0}})
        Put(index, value);
}

void CMainCoordinateBar::Read(SCoordinate& c) const
{
    c.X = Get(kX);
    c.Y = Get(kY);
    c.Z = Get(kZ);
    ReadOrigin(c.X0, c.Y0, c.Z0);
}

void CMainCoordinateBar::ShowOrigin(double x0, double y0, double z0)
{
    Put(kX0, x0);
    Put(kY0, y0);
    Put(kZ0, z0);
}

void CMainCoordinateBar::ReadOrigin(double& x0, double& y0, double& z0) const
{
    x0 = Get(kX0);
    y0 = Get(kY0);
    z0 = Get(kZ0);
}

void CMainCoordinateBar::SetRelativeVisible(bool visible)
{
    m_relativePanel->setVisible(visible);
}

void CMainCoordinateBar::Put(int index, double value)
{
    m_edits[index]->setText(EleAttrRealText(value));
}

double CMainCoordinateBar::Get(int index) const
{
    // A box cleared or holding no number stands for 0.
    return CNumberText::ToDouble(m_edits[index]->text()).value_or(0);
}
