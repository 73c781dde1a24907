#include "model/COutsideWindow.h"

#include "model/CEleAttrs.h"

#include <algorithm>
#include <cmath>

COutsideWindow::COutsideWindow() : CEnvelopeElement(TypeCode, 6, QStringLiteral("OutsideWindowName")) {}

double COutsideWindow::SashCrackLength(double width, double height)
{
    return 2 * (width / 2 + height);
}

double COutsideWindow::DefaultCrackLength(int mode, double width, double height, double typedArea)
{
    if (mode == 0)
        return SashCrackLength(width, height);
    const double side = std::sqrt(std::max(typedArea, 0.0));
    return AssumedCrackLength(SashCrackLength(side, side));
}

double COutsideWindow::DefaultCrackLength() const
{
    return DefaultCrackLength(IsLWInputArea, Length, Height, SizedArea());
}

bool COutsideWindow::SetDefaults()
{
    ClearNameAndStatus();
    SetMaterialDefaults();
    Quantity = 1;
    AirSupplyType = DefaultInt(QStringLiteral("AirSupplyType"));
    ApertureLength = 0;
    IsLWInputArea = 0;
    Length = 0;
    Height = 0;
    Area = 0;
    ShieldType = 0;
    InsideShieldMaterials = 0;
    OutsideShield = SOutsideShield();
    return true;
}

void COutsideWindow::ExchangeAttrs(CEleAttrs& attrs)
{
    CEnvelopeElement::ExchangeAttrs(attrs);
    ExchangeMaterialId(attrs);
    ExchangeMaterialName(attrs);
    EleAttrsExchangeInt(attrs, QStringLiteral("Quantity"), Quantity);
    EleAttrsExchangeInt(attrs, QStringLiteral("AirSupplyType"), AirSupplyType);
    EleAttrsExchangeDouble(attrs, QStringLiteral("ApertureLength"), ApertureLength);
    ExchangeArea(attrs);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Height"), Height);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Area"), Area);
    EleAttrsExchangeInt(attrs, QStringLiteral("ShieldType"), ShieldType);
    EleAttrsExchangeInt(attrs, QStringLiteral("InsideShieldMaterials"), InsideShieldMaterials);
    OutsideShield.Exchange(attrs);
}
