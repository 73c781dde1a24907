#pragma once
#include "report/engine/CReportTemplate.h"

#include <QFont>
#include <QSizeF>

class QPainter;
class QPageLayout;
class CReportPage;

// Draws laid-out pages on any device: preview pictures, the printer, PDF and TIF. Fonts are sized in
// hundredths of a millimetre, so text measures the same on every device and the paginator's line
// breaks hold everywhere.
class CReportPainter
{
public:
    // The font of a template font, in units of 0.01 mm, falling back to the report family, then to
    // Noto Sans CJK SC, for any character the named family lacks.
    static QFont FontFor(const CReportTemplate::SFont& font);
    // The family of every printed text that names none: its text layer in PDF files reads back as
    // the characters drawn.
    static QString ReportFamily();
    // Sheet size in millimetres of a paper name ("A4", "A3", ...), portrait; A4 for unknown names.
    static QSizeF PaperSize(const QString& paper);
    // The page layout of the page, without margins.
    static QPageLayout LayoutOf(const CReportPage& page);
    // Draws the page with the painter's origin at the sheet's top-left corner; dotsPerMm is the
    // device's resolution. A character that the font taking it draws without ink (WenQuanYi Micro
    // Hei's ℃) is drawn from Noto Sans CJK SC, so every sign shows and the text stays searchable.
    static void PaintPage(QPainter& painter, const CReportPage& page, double dotsPerMm);
};
