#pragma once
#include <QPoint>
#include <QPolygon>

class QBrush;
class QPainter;

// The compass angle of p seen from the centre, in whole degrees clockwise from straight up (pixel
// coordinates, y downwards), 0 to 359; 0 when p is the centre.
int DirectionAngle(QPoint centre, QPoint p);

// The needle arrow from `from` to `to`: a head at least 10 pixels long, however short the needle.
QPolygon DirectionArrowPolygon(QPoint from, QPoint to);

// Fills the needle arrow with the brush and gives back its outline, so that a caller can tell
// what it covered.
QPolygon DrawDirectionArrow(QPainter& painter, QPoint from, QPoint to, const QBrush& brush);
