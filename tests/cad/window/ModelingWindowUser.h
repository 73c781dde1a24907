#pragma once
#include "cad/model/CCADPoint.h"

#include <QByteArray>
#include <QPoint>
#include <Qt>
#include <vector>

class CFakeToolDialogs;
class QString;
class QToolButton;
class TCADModelingForm;

// The modelling window driven as a user drives it, on a plan the tests write: a drawing chosen
// through "...", corners clicked where they snap, polygons traced and finished by a right click.
class ModelingWindowUser
{
public:
    // The plan, in millimetres: a border of 22 x 12 m fixes the drawing's box at (0, 0); inside
    // it a building of 20 x 10 m from (1000, 1000), split by a partition at x = 11000 into two
    // rooms.
    static QByteArray PlanDxf();
    static const std::vector<CCADPoint> Outline;
    static const std::vector<CCADPoint> West;
    static const std::vector<CCADPoint> East;

    // Chooses the drawing at the path, as "..." does; false when it did not open.
    static bool ChooseDrawing(TCADModelingForm& form, CFakeToolDialogs& dialogs, const QString& path);
    static QPoint Pixel(const TCADModelingForm& form, const CCADPoint& point);
    static void Click(TCADModelingForm& form, const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = {});
    // Clicks every corner in the mode's button, then the right button to finish the polygon.
    static void Trace(TCADModelingForm& form, QToolButton* mode, const std::vector<CCADPoint>& corners);
};
