#pragma once

// What the drawing settings dialogs ("图纸设置", the edge coordinates, the layers) ask of the
// modelling window that showed them. The dialogs outlive any one window, so they hold this
// link rather than the window class itself.
class ICADModelingWindow
{
public:
    virtual ~ICADModelingWindow() = default;

    // North angle in whole degrees as typed (the window normalises it), unit index 0..5,
    // origin in drawing units.
    virtual void ApplyDrawingSettings(int north, int unit, double originX, double originY) = 0;
    // The next two clicks on the drawing give the north direction.
    virtual void BeginDirectionPick() = 0;
    // Corners e and e+1 (0 after the last) of the edited polygon get these coordinates.
    virtual void ApplyEdgePoints(int edge, double x1, double y1, double x2, double y2) = 0;
    // The next click on the drawing gives a point for the edge coordinate dialog.
    virtual void BeginPointPick() = 0;
    virtual void SetLayerVisible(int layer, bool visible) = 0;
    virtual void SetAllLayersVisible(int layerCount, bool visible) = 0;
    // The settings dialog closed: the window releases its "配置" button.
    virtual void DrawingSettingsClosed() = 0;
};
