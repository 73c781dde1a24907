#include "cad/forms/DirectionArrow.h"

#include <QBrush>
#include <QPainter>
#include <cmath>
#include <numbers>

int DirectionAngle(QPoint centre, QPoint p)
{
    if (p == centre)
        return 0;
    const int cx = centre.x();
    const int cy = centre.y();
    const double t = std::atan2(std::abs(cx - p.x()), std::abs(cy - p.y()));
    double angle = 0.0;
    if (p.x() >= cx)
        angle = p.y() >= cy ? std::numbers::pi - t : t;
    else
        angle = p.y() < cy ? 2.0 * std::numbers::pi - t : std::numbers::pi + t;
    // Straight up from the left half gives exactly 2π: that is north again.
    return static_cast<int>(angle * 180.0 / std::numbers::pi) % 360;
}

QPolygon DirectionArrowPolygon(QPoint from, QPoint to)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return QPolygon({from, from, from, from});
    const double l = std::max(1.5 * length, 10.0);
    const double h = l / 3.0;
    const double alpha = std::atan(h / l);
    const double scale = std::hypot(h, l) / length;
    const auto turned = [&](double angle) {
        return QPointF((dx * std::cos(angle) - dy * std::sin(angle)) * scale,
                       (dx * std::sin(angle) + dy * std::cos(angle)) * scale);
    };
    const QPointF tip(to);
    const QPointF a = tip - turned(alpha);
    const QPointF b = tip - turned(-alpha);
    const auto truncated = [](QPointF p) { return QPoint(static_cast<int>(p.x()), static_cast<int>(p.y())); };
    return QPolygon({from, truncated(a), to, truncated(b)});
}

QPolygon DrawDirectionArrow(QPainter& painter, QPoint from, QPoint to, const QBrush& brush)
{
    const QPolygon arrow = DirectionArrowPolygon(from, to);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPolygon(arrow, Qt::OddEvenFill);
    painter.restore();
    return arrow;
}
