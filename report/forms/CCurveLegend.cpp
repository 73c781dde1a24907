#include "report/forms/CCurveLegend.h"

#include <QChart>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

namespace {
constexpr int kMargin = 6;
constexpr int kLine = 18; // the colour line before a name
constexpr int kGap = 6;   // between the line and its name
constexpr int kSpacing = 14; // between two columns
} // namespace

CCurveLegend::CCurveLegend(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CurveLegend"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void CCurveLegend::SetEntries(const QList<SEntry>& entries)
{
    m_entries = entries;
    updateGeometry();
    update();
}

int CCurveLegend::CellWidth() const
{
    int widest = 0;
    for (const SEntry& entry : m_entries)
        widest = std::max(widest, fontMetrics().horizontalAdvance(entry.Name));
    return kLine + kGap + widest + kSpacing;
}

int CCurveLegend::RowHeight() const
{
    return fontMetrics().height() + 4;
}

int CCurveLegend::Columns(int width, int cell) const
{
    return std::max(1, (width - 2 * kMargin + kSpacing) / cell);
}

CCurveLegend::SGrid CCurveLegend::GridAt(int width) const
{
    SGrid grid;
    grid.Cell = CellWidth();
    grid.Columns = Columns(width, grid.Cell);
    grid.Row = RowHeight();
    return grid;
}

int CCurveLegend::heightForWidth(int width) const
{
    if (m_entries.isEmpty())
        return 0;
    const SGrid grid = GridAt(width);
    const int rows = (static_cast<int>(m_entries.size()) + grid.Columns - 1) / grid.Columns;
    return rows * grid.Row + 2 * kMargin;
}

// Measured at the width of a curve window: at a single column the legend would ask its window for
// the height of every name one under the other.
QSize CCurveLegend::sizeHint() const
{
    const int width = std::max(CellWidth() + 2 * kMargin, 1000);
    return QSize(width, heightForWidth(width));
}

QSize CCurveLegend::minimumSizeHint() const
{
    return QSize(CellWidth() + 2 * kMargin - kSpacing, sizeHint().height());
}

QRect CCurveLegend::EntryRect(int index) const
{
    return EntryRectIn(GridAt(width()), index);
}

QRect CCurveLegend::EntryRectIn(const SGrid& grid, int index)
{
    return QRect(kMargin + (index % grid.Columns) * grid.Cell, kMargin + (index / grid.Columns) * grid.Row,
                 grid.Cell - kSpacing, grid.Row);
}

QRect CCurveLegend::NameRect(int index) const
{
    return EntryRect(index).adjusted(kLine + kGap, 0, 0, 0);
}

void CCurveLegend::Paint(QPainter& painter, int width) const
{
    const QColor grey(160, 160, 160);
    const SGrid grid = GridAt(width);
    for (int i = 0; i < m_entries.size(); ++i) {
        const SEntry& entry = m_entries[i];
        const QRect cell = EntryRectIn(grid, i);
        const int middle = cell.center().y();
        painter.setPen(QPen(entry.Drawn ? entry.Colour : grey, 2));
        painter.drawLine(cell.left(), middle, cell.left() + kLine, middle);
        painter.setPen(entry.Drawn ? palette().color(QPalette::WindowText) : grey);
        painter.drawText(cell.adjusted(kLine + kGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, entry.Name);
    }
}

void CCurveLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, width());
}

void CCurveLegend::RenderBelow(QPainter& painter, int top, int width) const
{
    // Laid out here, not by resizing the widget: the scroll area holding it would size it back
    // to its view at once, and the names would be placed for the window's width.
    painter.save();
    painter.translate(0, top);
    painter.fillRect(QRect(0, 0, width, heightForWidth(width)), Qt::white);
    painter.setFont(font());
    Paint(painter, width);
    painter.restore();
}

QScrollArea* CCurveLegend::InScrollArea(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("LegendScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(this);
    return scroll;
}

void CCurveLegend::GroupThousands(QChart& chart)
{
    // The C locale omits group separators; Chinese separates thousands with commas.
    chart.setLocale(QLocale(QLocale::Chinese, QLocale::China));
    chart.setLocalizeNumbers(true);
}
