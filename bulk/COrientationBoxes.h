#pragma once
#include <QList>
#include <QString>
#include <array>

class QCheckBox;
class QWidget;

// The nine orientation boxes of the bulk filters ("东" ... "水平"), each tagged with its orientation
// code (1 south, clockwise in steps of 45 degrees to 8 south-east; 0 horizontal), all ticked at
// start.
class COrientationBoxes
{
public:
    static constexpr int Count = 9;

    // Creates CheckBox1 .. CheckBox9 as children of the parent (the caller lays them out).
    explicit COrientationBoxes(QWidget* parent);

    QCheckBox* Box(int index) const { return m_boxes[static_cast<size_t>(index)]; }
    static int Tag(int index);
    // Enables boxes 1 to 8 when compass is true, "水平" when horizontal is true; the rest disabled.
    void Enable(bool compass, bool horizontal);
    // Whether any box is enabled.
    bool AnyEnabled() const;
    // The codes of the boxes that are enabled and ticked, in box order.
    QList<int> TickedCodes() const;
    // "Direction in (-1,c1,c2,...)": -1 keeps the list valid when no code is given, and matches no
    // element then.
    static QString DirectionCondition(const QList<int>& codes);

private:
    std::array<QCheckBox*, Count> m_boxes{};
};
