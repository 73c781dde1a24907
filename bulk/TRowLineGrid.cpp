/*
 * Draws a line under each shown row of a page, from a widget that covers the page behind its other
 * children. It filters the events of the page and of the rows added: a page resize changes its
 * geometry, and a row moved, resized, shown or hidden causes a repaint. No line position is
 * stored, since paintEvent asks LineYs afresh.
 */
#include "bulk/TRowLineGrid.h"

#include <QEvent>
#include <QPainter>


TRowLineGrid::TRowLineGrid(QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("RowLineGrid"));
    setEnabled(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(page->rect());
    lower();
    page->installEventFilter(this);
}

void TRowLineGrid::AddRow(QWidget* line)
{
    m_rows << line;
    line->installEventFilter(this);
}

QList<QWidget*> TRowLineGrid::ShownRows() const
{
    QList<QWidget*> shown;
    // isVisibleTo judges the row relative to the page, so rows count as shown even while the page
    // itself is hidden.
    for (QWidget* row : m_rows)
        if (row->isVisibleTo(parentWidget()))
            shown << row;
    return shown;
}

int TRowLineGrid::RowCount() const
{
    return static_cast<int>(ShownRows().size());
}

QList<int> TRowLineGrid::LineYs() const
{
    QList<int> ys;
    // Rows stand 2 pixels apart: the line runs in the gap under its row.
    for (QWidget* row : ShownRows())
        ys << row->mapTo(parentWidget(), QPoint(0, row->height())).y();
    return ys;
}

QColor TRowLineGrid::LineColour()
{
    return QColor(192, 192, 192);
}

bool TRowLineGrid::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == parentWidget() && type == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)
        update();
    return QWidget::eventFilter(watched, event);
}

void TRowLineGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(LineColour());
    for (int y : LineYs())
        painter.drawLine(0, y, width() - 1, y);
}
