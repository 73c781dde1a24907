#pragma once
#include "model/CEnvelopeElement.h"

// A window of an outside wall (table OutsideWindow, parent OutsideWall, construction library
// OutsideWindow_Lib). Area is the area of one window; Quantity identical windows are counted.
class COutsideWindow : public CEnvelopeElement
{
public:
    static constexpr int TypeCode = 10;

    COutsideWindow();

    int Quantity = 0;
    int AirSupplyType = 0;         // 0 air supplied along the window, 1 not
    double ApertureLength = 0;     // length of the openable gaps, m
    double Height = 0;             // m
    int ShieldType = 0;            // 0 none, 1 inner only, 2 outer only, 3 inner and outer
    int InsideShieldMaterials = 0; // inner shading material and colour, 0..7
    SOutsideShield OutsideShield;

    double SecondSize() const override { return Height; }
    // The crack length of a window that opens by one sash of half its width over its full height:
    // the sash's perimeter, width + 2 × height (m, per window).
    static double SashCrackLength(double width, double height);
    // The crack length a window has unless one is typed, m: by its sizes when they are entered
    // (mode 0, IsLWInputArea), else by the area the input stands for (typedArea, ElementArea), as a
    // square window of that area, the shape of the common 1.5 × 1.5 m window (C1515 of the opening
    // series GB/T 5824): 3·√area.
    static double DefaultCrackLength(int mode, double width, double height, double typedArea);
    // DefaultCrackLength of the element's own size input.
    double DefaultCrackLength() const;
    // Whether the window names an interior shade (ShieldType 1 or 3).
    bool HasInteriorShade() const { return ShieldType == 1 || ShieldType == 3; }

    // Name empty, the default construction, Quantity 1, AirSupplyType the default "AirSupplyType",
    // everything else 0, Status 1. A missing or non-numeric default raises.
    bool SetDefaults() override;
    void ExchangeAttrs(CEleAttrs& attrs) override;
};
