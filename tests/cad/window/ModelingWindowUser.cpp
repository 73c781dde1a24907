#include "tests/cad/window/ModelingWindowUser.h"

#include "cad/forms/TCADModelingForm.h"
#include "cad/forms/TCADPaintBox.h"
#include "tests/cad/DxfFixture.h"
#include "tests/support/CFakeToolDialogs.h"

#include <QTest>
#include <QToolButton>

const std::vector<CCADPoint> ModelingWindowUser::Outline = {{1000, 1000}, {21000, 1000}, {21000, 11000}, {1000, 11000}};
const std::vector<CCADPoint> ModelingWindowUser::West = {{1000, 1000}, {11000, 1000}, {11000, 11000}, {1000, 11000}};
const std::vector<CCADPoint> ModelingWindowUser::East = {{11000, 1000}, {21000, 1000}, {21000, 11000}, {11000, 11000}};

QByteArray ModelingWindowUser::PlanDxf()
{
    DxfFixture dxf;
    dxf.Section("ENTITIES")
        .Line("0", 0, 0, 22000, 0)
        .Line("0", 22000, 0, 22000, 12000)
        .Line("0", 22000, 12000, 0, 12000)
        .Line("0", 0, 12000, 0, 0)
        .Line("WALL", 1000, 1000, 21000, 1000)
        .Line("WALL", 21000, 1000, 21000, 11000)
        .Line("WALL", 21000, 11000, 1000, 11000)
        .Line("WALL", 1000, 11000, 1000, 1000)
        .Line("WALL", 11000, 1000, 11000, 11000)
        .EndSection()
        .End();
    return dxf.Data();
}

bool ModelingWindowUser::ChooseDrawing(TCADModelingForm& form, CFakeToolDialogs& dialogs, const QString& path)
{
    dialogs.FileAnswers.append(path);
    form.SpeedButton1Click();
    return form.Underlay().IsOpen();
}

QPoint ModelingWindowUser::Pixel(const TCADModelingForm& form, const CCADPoint& point)
{
    return {int(form.Underlay().DrawingToScreenX(point.x)), int(form.Underlay().DrawingToScreenY(point.y))};
}

void ModelingWindowUser::Click(TCADModelingForm& form, const QPoint& at, Qt::MouseButton button,
                               Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(form.PaintBox1, button, modifiers, at);
}

void ModelingWindowUser::Trace(TCADModelingForm& form, QToolButton* mode, const std::vector<CCADPoint>& corners)
{
    QTest::mouseClick(mode, Qt::LeftButton);
    for (const CCADPoint& corner : corners)
        Click(form, Pixel(form, corner));
    Click(form, Pixel(form, corners.front()), Qt::RightButton);
}
