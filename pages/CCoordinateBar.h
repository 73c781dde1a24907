#pragma once

struct SCoordinate;

// The main window's six coordinate boxes as the pages see them. The main window registers itself;
// with none registered (tests, bulk dialogs) pages show and read nothing, and the element keeps its
// position.
class CCoordinateBar
{
public:
    virtual ~CCoordinateBar() = default;

    // All six boxes, X0 Y0 Z0 and X Y Z, the relative half visible.
    virtual void Show(const SCoordinate& c) = 0;
    // Reads the six boxes into c (a box that holds no number reads 0).
    virtual void Read(SCoordinate& c) const = 0;
    // Only the origin: the three X0 Y0 Z0 boxes, the X Y Z half hidden until SetRelativeVisible.
    virtual void ShowOrigin(double x0, double y0, double z0) = 0;
    virtual void ReadOrigin(double& x0, double& y0, double& z0) const = 0;
    virtual void SetRelativeVisible(bool visible) = 0;

    static CCoordinateBar* Current() { return s_current; }
    static void SetCurrent(CCoordinateBar* bar) { s_current = bar; }

private:
    static inline CCoordinateBar* s_current = nullptr;
};
