#pragma once
#include <QIcon>
#include <QList>
#include <QString>

// The program's own pictures (small SVG drawings in the resources) for the element image list and
// the common commands. Positions of the element image list: 0 to 30 the element types (30 the
// sub-tree folder), 31 to 60 the idle elements of types 1 to 30 (the same picture, greyed), 61 the
// arrow of the element tool bar. Needs a QGuiApplication.
class CElementImages
{
public:
    static constexpr int ImageCount = 62;

    // The element image list, built once.
    static const QList<QIcon>& ElementImages();
    // The picture of an image index; a null icon outside 0..61.
    static QIcon Image(int imageIndex);
    // The picture of a main-window command by its action name; a null icon for a command without one.
    static QIcon CommandIcon(const QString& actionName);
};
