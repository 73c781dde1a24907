#pragma once
#include <QList>
#include <QWidget>

// The lines behind a page of rows, drawn as a disabled string grid that shows only its row lines:
// one grid row per row line shown, its line under the row. Rows hidden leave no grid row, so the
// grid closes up with them.
class TRowLineGrid : public QWidget
{
public:
    // Lies behind the page's other children and covers the page.
    explicit TRowLineGrid(QWidget* page);

    // Appends a row line (a child of the page, or of a group on it), top to bottom.
    void AddRow(QWidget* line);
    // Rows of the grid: the row lines shown on the page.
    int RowCount() const;
    // Page y of the line under each grid row.
    QList<int> LineYs() const;
    static QColor LineColour();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QWidget*> ShownRows() const;

    QList<QWidget*> m_rows;
};
