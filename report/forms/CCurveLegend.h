#pragma once
#include <QColor>
#include <QList>
#include <QWidget>

class QChart;
class QPainter;
class QScrollArea;

// The legend of the load curve window: one entry per series, a short line in its colour and its
// whole name, in columns of one width (the widest name's) as many as the width allows and as many
// rows as the entries need, so that every name reads whole however many curves there are. A
// series not drawn (hidden, or not on the tab shown) keeps its entry, greyed.
class CCurveLegend : public QWidget
{
public:
    struct SEntry
    {
        QString Name;
        QColor Colour;
        bool Drawn = true;
    };

    explicit CCurveLegend(QWidget* parent = nullptr);

    void SetEntries(const QList<SEntry>& entries);
    const QList<SEntry>& Entries() const { return m_entries; }
    // Where entry i lies in the legend at its present width; its name starts after the line.
    QRect EntryRect(int index) const;
    // Where the name of entry i is written.
    QRect NameRect(int index) const;

    // Draws the legend laid out at that width (not at its scrolled view's) from that y on, as the
    // saved and printed pictures take it under their chart.
    void RenderBelow(QPainter& painter, int top, int width) const;
    // A scroll area "LegendScroll" under the parent showing the legend at its width, scrolling
    // down when it is taller.
    QScrollArea* InScrollArea(QWidget* parent);
    // The chart's value labels with thousands separated ("12,345").
    static void GroupThousands(QChart& chart);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The legend's cells at one width, measured once: every name is measured for the widest.
    struct SGrid
    {
        int Cell = 0;
        int Columns = 1;
        int Row = 0;
    };
    SGrid GridAt(int width) const;
    static QRect EntryRectIn(const SGrid& grid, int index);
    void Paint(QPainter& painter, int width) const;
    int CellWidth() const;
    int RowHeight() const;
    int Columns(int width, int cell) const;

    QList<SEntry> m_entries;
};
