#include "pages/COriginBar.h"

#include "pages/CCoordinateBar.h"

void COriginBar::Show(double x0, double y0, double z0)
{
    if (CCoordinateBar* bar = CCoordinateBar::Current()) {
        bar->ShowOrigin(x0, y0, z0);
        bar->SetRelativeVisible(false);
    }
}

void COriginBar::Read(double& x0, double& y0, double& z0)
{
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->ReadOrigin(x0, y0, z0);
}

void COriginBar::Restore()
{
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->SetRelativeVisible(true);
}
