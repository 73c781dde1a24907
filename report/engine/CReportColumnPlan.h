#pragma once
#include "report/engine/CReportTemplate.h"

#include <QList>
#include <QStringList>

// How the shown columns of a table share the width of the page. A number or a unit never breaks:
// every column is at least as wide as the widest run its cells and title hold that must stay on one
// line (CUnbreakableRuns: "-16450.26", "10:00", "m³/(h·人)"), as the widest text its
// template declares, and as half its template width; what is left of the page is shared in
// proportion to the template widths, so a table with hidden columns still spans the page. A table
// whose columns cannot all fit is printed in parts (the paginator puts the same rows of every part
// together), each part repeating the key columns (those marked repeat, else the first) on the left.
// Needs a QGuiApplication (fonts).
class CReportColumnPlan
{
public:
    struct SPart
    {
        QList<int> columns;   // indexes into the shown columns, left to right
        QList<double> widths; // millimetres, padding included
    };

    // rows: the cells of every row, one per shown column. padding: left and right inset of a cell.
    static QList<SPart> Plan(const QList<const CReportTemplate::SColumn*>& columns,
                             const QList<QStringList>& rows, const CReportTemplate::SFont& cellFont,
                             const CReportTemplate::SFont& titleFont, double pageWidth, double padding);
};
