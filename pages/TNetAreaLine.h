#pragma once
#include <QWidget>
#include <functional>

class CElementBase;
class QLabel;
class TBMPButton;
class TSelectivityFram;

// The net area of a wall: the gross area as the area frame holds it typed (length x height when
// the size is entered, else the area box) less the windows and doors stored under the wall,
// shown as "净面积:%.2f (m^2)", black, or red below zero. It follows the size as it is typed;
// "刷新" reads the openings again, which count once their rows are written from their own pages.
// An element without tree node (a bulk dialog's template) has no openings to count: the line is
// hidden then.
class TNetAreaLine : public QWidget
{
    Q_OBJECT
public:
    TNetAreaLine(const TSelectivityFram* frame, QWidget* parent);

    // m², of the rows stored under the wall; may raise a database error.
    std::function<double()> Openings;

    // Hidden without tree node, else shown and refreshed.
    void Load(const CElementBase& element);
    // "刷新"; a failure is told to the user.
    void UpdateClick();
    double Net() const { return m_net; }

    QLabel* NetArea;
    TBMPButton* Update;

private:
    // Reads the openings and shows the net area.
    void Refresh();
    // Shows the net area of the size typed and the openings last read.
    void ShowNet();

    const TSelectivityFram* m_frame;
    double m_openings = 0;
    double m_net = 0;
};
