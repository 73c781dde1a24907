/*
 * Collects the texts a widget paints, each with its box and the clip in force, without putting a
 * pixel anywhere. The widget is rendered onto a paint device that copies its metrics, and QPainter
 * hands every state change and text to that device's engine. The engine follows transformation and
 * clip as they change, so each text is stored with the state current when it was drawn.
 */
#include "tests/tools/CPaintedTexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <QWidget>

namespace {
// Draws nothing: keeps the texts with the transformation and clip they were drawn under.
class CRecordingEngine : public QPaintEngine
{
public:
    // Claiming all features makes QPainter pass transformations and clips on instead of emulating
    // them itself.
    explicit CRecordingEngine(const QRectF& whole) : QPaintEngine(QPaintEngine::AllFeatures), m_whole(whole) {}

    bool begin(QPaintDevice*) override
    {
        // Transformation and clip start afresh with each painter, but the texts gathered so far
        // stay.
        m_transform = QTransform();
        m_clip = m_whole;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}

    void updateState(const QPaintEngineState& state) override
    {
        // The transformation is taken first, because clips arrive in logical coordinates and are
        // mapped through it. Clips are kept as bounding rectangles, so a rounded or rotated one
        // counts as larger than it is.
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyClipRegion)
            Clip(state.clipOperation(), m_transform.mapRect(QRectF(state.clipRegion().boundingRect())));
        if (dirty & DirtyClipPath)
            Clip(state.clipOperation(), m_transform.map(state.clipPath()).boundingRect());
        if ((dirty & DirtyClipEnabled) && !state.isClipEnabled())
            m_clip = m_whole;
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // The point given is on the baseline: at (10, 20) with ascent 12, descent 3 and width 40
        // the box is (10, 8) sized 40 x 15, before mapping.
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        m_texts.push_back({item.text(), m_transform.mapRect(box), m_clip});
    }

    std::vector<CPaintedTexts::SText> m_texts;

private:
    void Clip(Qt::ClipOperation operation, const QRectF& rect)
    {
        if (operation == Qt::NoClip)
            m_clip = m_whole;
        else if (operation == Qt::IntersectClip)
            m_clip &= rect;
        else
            m_clip = rect & m_whole;
    }

    QRectF m_whole;
    QTransform m_transform;
    QRectF m_clip;
};

// A surface of the widget's size and resolution, so that its fonts measure as on the screen.
class CRecordingDevice : public QPaintDevice
{
public:
    explicit CRecordingDevice(const QWidget& widget)
        : m_widget(widget), m_engine(QRectF(QPointF(0, 0), QSizeF(widget.size())))
    {
    }
    ~CRecordingDevice() override = default;
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<CPaintedTexts::SText>& Texts() { return m_engine.m_texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_widget.width();
        case PdmHeight:
            return m_widget.height();
        // Both ratios come out as 1, which keeps the recorded boxes in the widget's logical
        // pixels.
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmDevicePixelRatio:
            return 1;
        case PdmDpiX:
            return m_widget.logicalDpiX();
        case PdmDpiY:
            return m_widget.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_widget.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_widget.physicalDpiY();
        case PdmWidthMM:
            return m_widget.widthMM();
        case PdmHeightMM:
            return m_widget.heightMM();
        case PdmNumColors:
            return m_widget.colorCount();
        default:
            return m_widget.depth();
        }
    }

private:
    const QWidget& m_widget;
    // Mutable because paintEngine() is const yet must hand out an engine that can be changed.
    mutable CRecordingEngine m_engine;
};
} // namespace

std::vector<CPaintedTexts::SText> CPaintedTexts::Of(QWidget* widget)
{
    if (!widget || widget->size().isEmpty())
        return {};
    CRecordingDevice device(*widget);
    // Empty render flags leave out child widgets, so only the widget's own texts are recorded.
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return std::move(device.Texts());
}
