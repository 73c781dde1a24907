#pragma once
#include "pages/CCoordinateBar.h"

class QLineEdit;
class QWidget;

// The coordinate bar over the main window's six boxes: X, Y, Z in Panel3, then X0, Y0, Z0.
// Registered as the pages' bar for its lifetime.
class CMainCoordinateBar final : public CCoordinateBar
{
public:
    // edits in the order X, Y, Z, X0, Y0, Z0; relativePanel holds the first three.
    CMainCoordinateBar(QLineEdit* const (&edits)[6], QWidget* relativePanel);
    ~CMainCoordinateBar() override;
    CMainCoordinateBar(const CMainCoordinateBar&) = delete;
    CMainCoordinateBar& operator=(const CMainCoordinateBar&) = delete;

    void Show(const SCoordinate& c) override;
    void Read(SCoordinate& c) const override;
    void ShowOrigin(double x0, double y0, double z0) override;
    void ReadOrigin(double& x0, double& y0, double& z0) const override;
    void SetRelativeVisible(bool visible) override;

private:
    void Put(int index, double value);
    double Get(int index) const;

    QLineEdit* m_edits[6];
    QWidget* m_relativePanel;
};
