#include "report/engine/CReportPainter.h"

#include "report/engine/CReportPage.h"

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>

namespace {
constexpr double Units = 100.0; // drawing units per millimetre

QPageSize::PageSizeId PaperId(const QString& paper)
{
    const QString name = paper.trimmed().toUpper();
    if (name == QLatin1String("A3"))
        return QPageSize::A3;
    if (name == QLatin1String("A5"))
        return QPageSize::A5;
    if (name == QLatin1String("B5"))
        return QPageSize::B5;
    if (name == QLatin1String("LETTER"))
        return QPageSize::Letter;
    return QPageSize::A4;
}

Qt::Alignment HorizontalFlag(CReportTemplate::Align align)
{
    switch (align) {
    case CReportTemplate::Align::Center:
        return Qt::AlignHCenter;
    case CReportTemplate::Align::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

QRectF ToUnits(const QRectF& mm)
{
    return QRectF(mm.x() * Units, mm.y() * Units, mm.width() * Units, mm.height() * Units);
}

const QString& InkFamily()
{
    static const QString family = QStringLiteral("Noto Sans CJK SC");
    return family;
}

// Whether the family has the character with a glyph that leaves ink.
bool HasInk(const QString& family, bool bold, char32_t c, bool& supported)
{
    QFont font(family);
    font.setPixelSize(100);
    font.setBold(bold);
    const QRawFont raw = QRawFont::fromFont(font);
    // Qt maps a family it does not have to another one: only the family asked for counts.
    supported = raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) == 0 &&
                raw.supportsCharacter(c);
    if (!supported)
        return false;
    const QString text = QString::fromUcs4(&c, 1);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    return !glyphs.isEmpty() && !raw.pathForGlyph(glyphs.first()).isEmpty();
}

// True when the first of the families that has the character draws it blank (WenQuanYi Micro Hei
// has empty glyphs for ℃, ℉, Ⅴ, Ⅹ, the pinyin tone letters and a few more) and the ink family
// draws it. Answers are kept: a book asks for the same few characters again and again.
bool NeedsInkFamily(const QFont& font, char32_t c)
{
    if (c <= 0x7F || QChar::isSpace(c))
        return false;
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QString key = font.families().join(QLatin1Char('|')) + (font.bold() ? u'b' : u'r') +
                        QString::fromUcs4(&c, 1);
    QMutexLocker lock(&mutex);
    if (const auto it = known.constFind(key); it != known.cend())
        return it.value();
    bool needs = false;
    for (const QString& family : font.families()) {
        bool supported = false;
        const bool ink = HasInk(family, font.bold(), c, supported);
        if (!supported)
            continue;
        bool inkSupported = false;
        needs = !ink && family != InkFamily() && HasInk(InkFamily(), font.bold(), c, inkSupported);
        break;
    }
    known.insert(key, needs);
    return needs;
}

// One line in the rectangle, centred vertically. A line holding characters the font draws blank
// is drawn in runs, those characters from the ink family on the same baseline; the text stays
// the characters given, so a PDF's text layer reads them.
void DrawLine(QPainter& painter, const QRectF& rect, Qt::Alignment horizontal, const QString& line,
              const QFont& font)
{
    QList<std::pair<QString, bool>> runs;
    bool any = false;
    for (qsizetype i = 0; i < line.size();) {
        const char32_t c = line.at(i).isHighSurrogate() && i + 1 < line.size()
                               ? QChar::surrogateToUcs4(line.at(i), line.at(i + 1))
                               : line.at(i).unicode();
        const qsizetype length = c > 0xFFFF ? 2 : 1;
        const bool ink = NeedsInkFamily(font, c);
        any = any || ink;
        if (runs.isEmpty() || runs.last().second != ink)
            runs.append({QString(), ink});
        runs.last().first += line.mid(i, length);
        i += length;
    }
    if (!any) {
        painter.setFont(font);
        painter.drawText(rect, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, line);
        return;
    }
    QFont inkFont = font;
    inkFont.setFamilies({InkFamily()});
    const QFontMetricsF metrics(font);
    const QFontMetricsF inkMetrics(inkFont);
    double total = 0;
    for (const auto& [text, ink] : runs)
        total += (ink ? inkMetrics : metrics).horizontalAdvance(text);
    double x = rect.x();
    if (horizontal & Qt::AlignHCenter)
        x += (rect.width() - total) / 2;
    else if (horizontal & Qt::AlignRight)
        x += rect.width() - total;
    const double baseline = rect.y() + (rect.height() - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    for (const auto& [text, ink] : runs) {
        painter.setFont(ink ? inkFont : font);
        painter.drawText(QPointF(x, baseline), text);
        x += (ink ? inkMetrics : metrics).horizontalAdvance(text);
    }
}
} // namespace

QFont CReportPainter::FontFor(const CReportTemplate::SFont& font)
{
    QFont result;
    QStringList families;
    if (!font.family.isEmpty())
        families << font.family;
    // WenQuanYi Micro Hei gives each ideograph a glyph of its own: in Noto Sans CJK a Kangxi radical
    // shares the glyph of its ideograph, and the PDF writer's text layer then reads the radical. The
    // few characters WenQuanYi draws blank (℃ among them) are drawn from Noto (PaintPage).
    families << ReportFamily() << QStringLiteral("Noto Sans CJK SC");
    result.setFamilies(families);
    result.setPixelSize(qMax(1, qRound(font.pointSize * 25.4 / 72.0 * Units)));
    result.setBold(font.bold);
    // Without shaping the PDF writer maps every glyph back to its character, so the text of a PDF can
    // be searched and copied; hinting off keeps widths the same at every resolution.
    result.setStyleStrategy(QFont::PreferNoShaping);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

QString CReportPainter::ReportFamily()
{
    return QStringLiteral("WenQuanYi Micro Hei");
}

QSizeF CReportPainter::PaperSize(const QString& paper)
{
    return QPageSize(PaperId(paper)).size(QPageSize::Millimeter);
}

QPageLayout CReportPainter::LayoutOf(const CReportPage& page)
{
    return QPageLayout(QPageSize(PaperId(page.paper)),
                       page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void CReportPainter::PaintPage(QPainter& painter, const CReportPage& page, double dotsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(dotsPerMm / Units, dotsPerMm / Units);
    QPen pen(Qt::black);
    pen.setWidthF(0.12 * Units);
    for (const CReportPage::SItem& item : page.items) {
        const QRectF rect = ToUnits(item.rect);
        if (!item.background.isEmpty()) {
            const QColor color(item.background);
            if (color.isValid())
                painter.fillRect(rect, color);
        }
        if (item.kind == CReportPage::SItem::Kind::Picture) {
            QImage image;
            if (!image.loadFromData(item.picture) || image.isNull() || rect.isEmpty())
                continue;
            QSizeF size = image.size();
            size.scale(rect.size(), Qt::KeepAspectRatio);
            const QRectF target(rect.x() + (rect.width() - size.width()) / 2,
                                rect.y() + (rect.height() - size.height()) / 2, size.width(), size.height());
            painter.drawImage(target, image);
        } else if (!item.lines.isEmpty()) {
            const QFont font = FontFor(item.font);
            painter.setPen(Qt::black);
            const double lineHeight = item.lineHeight * Units;
            const double total = lineHeight * item.lines.size();
            double y = rect.y() + qMax(0.0, (rect.height() - total) / 2);
            const double x = rect.x() + item.padding * Units;
            const double width = qMax(0.0, rect.width() - 2 * item.padding * Units);
            for (const QString& line : item.lines) {
                DrawLine(painter, QRectF(x, y, width, lineHeight), HorizontalFlag(item.align), line, font);
                y += lineHeight;
            }
        }
        if (item.border) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
        }
    }
    painter.restore();
}
