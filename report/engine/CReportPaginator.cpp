#include "report/engine/CReportPaginator.h"

#include "report/engine/CReportColumnPlan.h"
#include "report/engine/CReportPainter.h"
#include "report/engine/CUnbreakableRuns.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace {
using SItem = CReportFlow::SItem;
using SControl = CReportTemplate::SControl;

constexpr double FontUnits = 100.0;     // font units per millimetre (see CReportPainter::FontFor)
constexpr double CellPadding = 0.8; // left and right inset of table cells
constexpr double CellSpacing = 0.6; // top and bottom inset of table cells
constexpr double Epsilon = 1e-6;
constexpr double PartGap = 3;       // between the parts of a table too wide for the page

// A font of the open table, made once for all its cells.
struct STableFont
{
    STableFont() = default;
    explicit STableFont(const CReportTemplate::SFont& from)
        : font(CReportPainter::FontFor(from)), metrics(font), lineHeight(metrics.lineSpacing() / FontUnits)
    {
    }
    QFont font;
    QFontMetricsF metrics{font};
    double lineHeight = 0;
};

// A page band whose texts hold the page number wait until the page count is known.
struct SDeferred
{
    int page;
    int item;
    const CReportTemplate* report;
    QString text;
    double height;
};

class CLayout
{
public:
    QList<CReportPage> Run(const QList<SItem>& flow);

private:
    void PlaceBand(const CReportTemplate& report, const CReportTemplate::SBand& band,
                   const QStringList& texts);
    // grow: the height added to the band for its controls that grow (see BandGrowth).
    void PlaceControls(const CReportTemplate& report, const CReportTemplate::SBand& band,
                       const QStringList* texts, double top, double grow = 0);
    // What the band needs beyond its height for the lines of its growing texts on this page.
    double BandGrowth(const CReportTemplate& report, const CReportTemplate::SBand& band,
                      const QStringList& texts) const;
    void Need(double height);
    void StartPage();
    // The table whose TableBegin is flow[begin] and TableEnd flow[end], in one or more parts.
    void PlaceTable(const QList<SItem>& flow, qsizetype begin, qsizetype end);
    void BeginTable(const SItem& item, const CReportColumnPlan::SPart& part);
    // Places the rows and group bands flow[from..to) in the open part; with pageOnly it stops before
    // the first that the current page cannot take, once a row is placed, and returns its index.
    qsizetype PlaceItems(const QList<SItem>& flow, qsizetype from, qsizetype to, const CReportColumnPlan::SPart& part,
                         bool pageOnly);
    // The cells of the row that the part prints.
    static QStringList CellsOf(const SItem& row, const CReportColumnPlan::SPart& part);
    double ItemHeight(const SItem& item, const CReportColumnPlan::SPart& part) const;
    // The height of the items with the titles above them.
    double ItemsHeight(const QList<SItem>& flow, qsizetype from, qsizetype to,
                       const CReportColumnPlan::SPart& part) const;
    // Horizontal scale of the report's bands on the current page: its width between the margins
    // over the width the template was drawn for (a report printed turned, or on a page begun by a
    // report of other margins).
    double BandScale(const CReportTemplate& report) const;
    void PlaceRow(const QStringList& cells, bool title);
    double RowHeight(const QStringList& cells, bool title, QList<QStringList>& lines) const;
    const CReportTemplate* Current() const { return m_stack.isEmpty() ? nullptr : m_stack.last(); }
    const CReportTemplate* PageBandOwner(bool header) const;
    void ResolveDeferred();

    QList<CReportPage> m_pages;
    bool m_open = false; // the last page takes more content
    double m_y = 0;
    double m_top = 0;
    double m_bottom = 0;
    double m_left = 0;
    double m_width = 0;
    QList<const CReportTemplate*> m_stack;
    QList<SDeferred> m_deferred;

    // The open table.
    const CReportTemplate* m_table = nullptr;
    STableFont m_cellFont;
    STableFont m_titleFont;
    QList<const CReportTemplate::SColumn*> m_columns;
    QList<double> m_x;
    QList<double> m_widths;
    QStringList m_titles;
    bool m_titlePending = false;
    int m_rows = 0;
};

QList<CReportPage> CLayout::Run(const QList<SItem>& flow)
{
    const CReportTemplate* root = flow.isEmpty() ? nullptr : flow.first().report;
    for (qsizetype i = 0; i < flow.size(); ++i) {
        const SItem& item = flow.at(i);
        switch (item.kind) {
        case SItem::Kind::SectionBegin:
            m_stack.append(item.report);
            break;
        case SItem::Kind::SectionEnd:
            if (!m_stack.isEmpty())
                m_stack.removeLast();
            break;
        case SItem::Kind::PageBreak:
            m_open = false;
            break;
        case SItem::Kind::Band:
            if (item.band)
                PlaceBand(*item.report, *item.band, item.texts);
            break;
        case SItem::Kind::TableBegin: {
            qsizetype end = i + 1;
            while (end < flow.size() && flow.at(end).kind != SItem::Kind::TableEnd)
                ++end;
            PlaceTable(flow, i, end);
            i = end;
            break;
        }
        case SItem::Kind::Row:
        case SItem::Kind::TableEnd:
            break;
        }
    }
    if (m_pages.isEmpty() && root) {
        m_stack = {root};
        StartPage();
    }
    ResolveDeferred();
    return m_pages;
}

const CReportTemplate* CLayout::PageBandOwner(bool header) const
{
    for (int i = m_stack.size() - 1; i >= 0; --i)
        if (header ? m_stack.at(i)->PageHeader() : m_stack.at(i)->PageFooter())
            return m_stack.at(i);
    return nullptr;
}

void CLayout::StartPage()
{
    const CReportTemplate* report = Current();
    CReportPage page;
    page.paper = report->Paper();
    page.landscape = report->Landscape();
    const QSizeF portrait = CReportPainter::PaperSize(page.paper);
    page.size = page.landscape ? QSizeF(portrait.height(), portrait.width()) : portrait;
    // Pages of one table hold about as many items as the one before: grown once, not item by item.
    if (!m_pages.isEmpty())
        page.items.reserve(m_pages.last().items.size());
    m_pages.append(page);
    m_open = true;

    m_left = report->LeftMargin();
    m_width = qMax(10.0, page.size.width() - report->LeftMargin() - report->RightMargin());
    m_top = report->TopMargin();
    m_bottom = page.size.height() - report->BottomMargin();
    if (const CReportTemplate* owner = PageBandOwner(true)) {
        PlaceControls(*owner, *owner->PageHeader(), nullptr, m_top);
        m_top += owner->PageHeader()->height;
    }
    if (const CReportTemplate* owner = PageBandOwner(false)) {
        m_bottom -= owner->PageFooter()->height;
        PlaceControls(*owner, *owner->PageFooter(), nullptr, m_bottom);
    }
    m_y = m_top;
    if (m_table)
        m_titlePending = m_table->ShowTitles();
}

void CLayout::Need(double height)
{
    if (m_open) {
        const CReportPage& page = m_pages.last();
        const CReportTemplate* report = Current();
        const bool sameSheet = page.landscape == report->Landscape() && page.paper == report->Paper();
        const bool fits = m_y + height <= m_bottom + Epsilon || m_y <= m_top + Epsilon;
        if (!sameSheet || !fits)
            m_open = false;
    }
    if (!m_open)
        StartPage();
}

// Controls of a band placed at the given top; null texts mean page band texts, resolved at the end.
void CLayout::PlaceControls(const CReportTemplate& report, const CReportTemplate::SBand& band,
                            const QStringList* texts, double top, double grow)
{
    CReportPage& page = m_pages.last();
    const double scale = BandScale(report);
    for (size_t i = 0; i < band.controls.size(); ++i) {
        const SControl& control = *band.controls[i];
        if (control.kind == CReportTemplate::ControlKind::SubReport)
            continue;
        CReportPage::SItem item;
        const double height = control.canGrow ? control.height + grow : control.height;
        item.rect = QRectF(m_left + control.left * scale, top + control.top, control.width * scale, height);
        item.font = control.font;
        item.align =
            control.align == CReportTemplate::Align::Auto ? CReportTemplate::Align::Left : control.align;
        item.border = control.border;
        item.background = control.background;
        item.lineHeight = CReportPaginator::LineHeight(control.font);
        if (control.kind == CReportTemplate::ControlKind::Picture) {
            item.kind = CReportPage::SItem::Kind::Picture;
            item.picture = control.picture;
        } else if (texts) {
            const QStringList lines =
                CReportPaginator::BreakLines(texts->value(static_cast<int>(i)), control.font, item.rect.width());
            const int fit = qMax(1, static_cast<int>((height + Epsilon) / item.lineHeight));
            item.lines = lines.mid(0, fit);
        } else {
            m_deferred.append(SDeferred{static_cast<int>(m_pages.size()) - 1,
                                        static_cast<int>(page.items.size()), &report, control.text,
                                        control.height});
        }
        page.items.append(std::move(item));
    }
}

void CLayout::PlaceBand(const CReportTemplate& report, const CReportTemplate::SBand& band,
                        const QStringList& texts)
{
    if (m_table && band.kind != CReportTemplate::BandKind::ReportHeader) {
        // Group bands come after the column titles, and a group header stays with its first row.
        QList<QStringList> titleLines;
        const double title = m_titlePending ? RowHeight(m_titles, true, titleLines) : 0;
        const double keep = band.kind == CReportTemplate::BandKind::GroupHeader ? m_table->RowHeight() : 0;
        Need(title + band.height + keep);
        if (m_titlePending) {
            m_titlePending = false;
            PlaceRow(m_titles, true);
        }
    } else {
        Need(band.height);
    }
    // Measured on the page the band lands on: its width decides the lines.
    double grow = BandGrowth(report, band, texts);
    if (grow > 0 && m_y + band.height + grow > m_bottom + Epsilon && m_y > m_top + Epsilon) {
        m_open = false;
        Need(band.height + grow);
        grow = BandGrowth(report, band, texts);
    }
    PlaceControls(report, band, &texts, m_y, grow);
    m_y += band.height + grow;
}

double CLayout::BandGrowth(const CReportTemplate& report, const CReportTemplate::SBand& band,
                           const QStringList& texts) const
{
    const double scale = BandScale(report);
    double grow = 0;
    for (size_t i = 0; i < band.controls.size(); ++i) {
        const SControl& control = *band.controls[i];
        if (!control.canGrow || control.kind != CReportTemplate::ControlKind::Text)
            continue;
        const qsizetype lines =
            CReportPaginator::BreakLines(texts.value(static_cast<int>(i)), control.font, control.width * scale).size();
        grow = qMax(grow, lines * CReportPaginator::LineHeight(control.font) - control.height);
    }
    return grow;
}

double CLayout::BandScale(const CReportTemplate& report) const
{
    const QSizeF portrait = CReportPainter::PaperSize(report.Paper());
    const double drawn = (report.DesignLandscape() ? portrait.height() : portrait.width()) - report.LeftMargin() -
                         report.RightMargin();
    return drawn > 0 ? m_width / drawn : 1.0;
}

void CLayout::PlaceTable(const QList<SItem>& flow, qsizetype begin, qsizetype end)
{
    const SItem& head = flow.at(begin);
    // The width is that of the page the table begins on; a later page of another size keeps the
    // same columns.
    Need(0);
    QList<QStringList> rows;
    for (qsizetype k = begin + 1; k < end; ++k)
        if (flow.at(k).kind == SItem::Kind::Row)
            rows.append(flow.at(k).cells);
    const QList<CReportColumnPlan::SPart> parts =
        CReportColumnPlan::Plan(head.columns, rows, head.report->CellFont(), head.report->TitleFont(), m_width,
                                CellPadding);
    if (parts.size() == 1) {
        BeginTable(head, parts.first());
        PlaceItems(flow, begin + 1, end, parts.first(), false);
        m_table = nullptr;
        return;
    }
    // A table in parts goes page by page: the rows the first part fits on a page, then the same rows
    // in each further part, below on the same page when they fit there, else on a page of their own.
    qsizetype from = begin + 1;
    while (true) {
        BeginTable(head, parts.first());
        const qsizetype to = PlaceItems(flow, from, end, parts.first(), true);
        for (qsizetype p = 1; p < parts.size(); ++p) {
            BeginTable(head, parts.at(p));
            if (m_open && m_y + PartGap + ItemsHeight(flow, from, to, parts.at(p)) <= m_bottom + Epsilon)
                m_y += PartGap;
            else
                m_open = false;
            PlaceItems(flow, from, to, parts.at(p), false);
        }
        m_table = nullptr;
        if (to >= end)
            return;
        m_open = false;
        from = to;
    }
}

QStringList CLayout::CellsOf(const SItem& row, const CReportColumnPlan::SPart& part)
{
    QStringList cells;
    for (int c : part.columns)
        cells.append(row.cells.value(c));
    return cells;
}

double CLayout::ItemHeight(const SItem& item, const CReportColumnPlan::SPart& part) const
{
    QList<QStringList> lines;
    if (item.kind == SItem::Kind::Row)
        return RowHeight(CellsOf(item, part), false, lines);
    if (item.kind == SItem::Kind::Band && item.band)
        return item.band->height;
    return 0;
}

double CLayout::ItemsHeight(const QList<SItem>& flow, qsizetype from, qsizetype to,
                            const CReportColumnPlan::SPart& part) const
{
    QList<QStringList> lines;
    double height = m_table->ShowTitles() ? RowHeight(m_titles, true, lines) : 0;
    for (qsizetype k = from; k < to; ++k)
        height += ItemHeight(flow.at(k), part);
    return height;
}

qsizetype CLayout::PlaceItems(const QList<SItem>& flow, qsizetype from, qsizetype to,
                              const CReportColumnPlan::SPart& part, bool pageOnly)
{
    for (qsizetype k = from; k < to; ++k) {
        const SItem& item = flow.at(k);
        if (pageOnly && m_rows > 0) {
            QList<QStringList> lines;
            const double title = m_titlePending ? RowHeight(m_titles, true, lines) : 0;
            if (!m_open || m_y + title + ItemHeight(item, part) > m_bottom + Epsilon)
                return k;
        }
        if (item.kind == SItem::Kind::Row)
            PlaceRow(CellsOf(item, part), false);
        else if (item.kind == SItem::Kind::Band && item.band)
            PlaceBand(*item.report, *item.band, item.texts);
    }
    if (m_rows == 0)
        PlaceRow(QStringList(), false);
    return to;
}

void CLayout::BeginTable(const SItem& item, const CReportColumnPlan::SPart& part)
{
    if (m_table != item.report) {
        m_cellFont = STableFont(item.report->CellFont());
        m_titleFont = STableFont(item.report->TitleFont());
    }
    m_table = item.report;
    m_rows = 0;
    m_titlePending = m_table->ShowTitles();
    m_x.clear();
    m_widths.clear();
    m_titles.clear();
    m_columns.clear();
    double x = m_left;
    for (int i = 0; i < part.columns.size(); ++i) {
        const auto* column = item.columns.at(part.columns.at(i));
        m_columns.append(column);
        m_x.append(x);
        m_widths.append(part.widths.at(i));
        m_titles.append(column->title);
        x += part.widths.at(i);
    }
}

double CLayout::RowHeight(const QStringList& cells, bool title, QList<QStringList>& lines) const
{
    const STableFont& font = title ? m_titleFont : m_cellFont;
    const double lineHeight = font.lineHeight;
    int most = 1;
    lines.clear();
    for (int c = 0; c < m_columns.size(); ++c) {
        const QString text = cells.value(c);
        QStringList broken;
        if (!text.isEmpty())
            broken = CReportPaginator::BreakLines(text, font.font, font.metrics, m_widths.at(c) - 2 * CellPadding);
        most = qMax(most, static_cast<int>(broken.size()));
        lines.append(broken);
    }
    const double least = title ? m_table->TitleHeight() : m_table->RowHeight();
    return qMax(least, most * lineHeight + 2 * CellSpacing);
}

void CLayout::PlaceRow(const QStringList& cells, bool title)
{
    if (!m_table)
        return;
    const bool empty = cells.isEmpty();
    QList<QStringList> lines;
    const double height = empty ? 0 : RowHeight(cells, title, lines);
    if (!title) {
        QList<QStringList> titleLines;
        const double titleHeight = m_titlePending ? RowHeight(m_titles, true, titleLines) : 0;
        Need(height + titleHeight);
        if (m_titlePending) {
            m_titlePending = false;
            PlaceRow(m_titles, true);
        }
        if (empty)
            return;
        ++m_rows;
    }
    CReportPage& page = m_pages.last();
    const CReportTemplate::SFont& font = title ? m_table->TitleFont() : m_table->CellFont();
    const double lineHeight = (title ? m_titleFont : m_cellFont).lineHeight;
    for (int c = 0; c < m_columns.size(); ++c) {
        CReportPage::SItem item;
        item.rect = QRectF(m_x.at(c), m_y, m_widths.at(c), height);
        item.lines = lines.value(c);
        item.font = font;
        item.lineHeight = lineHeight;
        item.padding = CellPadding;
        item.border = m_table->CellBorder();
        CReportTemplate::Align align = m_columns.at(c)->align;
        if (title) {
            align = CReportTemplate::Align::Center;
            item.background = m_table->TitleBackground();
        } else if (align == CReportTemplate::Align::Auto) {
            align = CReportFlow::IsNumber(cells.value(c).trimmed()) ? CReportTemplate::Align::Right
                                                                    : CReportTemplate::Align::Left;
        }
        item.align = align;
        page.items.append(std::move(item));
    }
    m_y += height;
}

void CLayout::ResolveDeferred()
{
    const int count = m_pages.size();
    for (const SDeferred& d : m_deferred) {
        const auto pageVariables = [&d, count](const QString& name, QString& value) {
            if (name == QLatin1String("PageNumber"))
                value = QString::number(d.page + 1);
            else if (name == QLatin1String("PageCount"))
                value = QString::number(count);
            else
                return false;
            return true;
        };
        CReportPage::SItem& item = m_pages[d.page].items[d.item];
        const QString text = d.report->ResolveText(d.text, nullptr, pageVariables);
        const QStringList lines = CReportPaginator::BreakLines(text, item.font, item.rect.width());
        const int fit = qMax(1, static_cast<int>((d.height + Epsilon) / item.lineHeight));
        item.lines = lines.mid(0, fit);
    }
}
} // namespace

namespace {
// Joins the characters on either side where no line may break (Unicode's word joiner, which takes
// no room).
constexpr QChar kWordJoiner(0x2060);

// The text with a word joiner between every two characters of a number or a unit, so that a line
// breaks before or after it, never inside ("30.00" / "m³/(h·人)", not "30.00 m³/(h·" / "人)").
QString JoinUnbreakableRuns(const QString& text)
{
    QString joined;
    qsizetype copied = 0;
    CUnbreakableRuns::ForEach(text, [&](qsizetype start, qsizetype length) {
        joined += QStringView(text).mid(copied, start - copied);
        for (qsizetype i = start; i < start + length; ++i) {
            if (i > start)
                joined += kWordJoiner;
            joined += text.at(i);
        }
        copied = start + length;
    });
    if (copied == 0)
        return text;
    joined += QStringView(text).mid(copied);
    return joined;
}
} // namespace

QList<CReportPage> CReportPaginator::Paginate(CReportTemplate& root)
{
    return Paginate(CReportFlow::Build(root));
}

QList<CReportPage> CReportPaginator::Paginate(const QList<CReportFlow::SItem>& flow)
{
    CLayout layout;
    return layout.Run(flow);
}

QStringList CReportPaginator::BreakLines(const QString& text, const CReportTemplate::SFont& font,
                                         double width)
{
    const QFont qfont = CReportPainter::FontFor(font);
    return BreakLines(text, qfont, QFontMetricsF(qfont), width);
}

QStringList CReportPaginator::BreakLines(const QString& text, const QFont& qfont, const QFontMetricsF& metrics,
                                         double width)
{
    // Blanks around a cell's text (values centred in a fixed width) print nowhere and must not
    // make a number wrap; a leading line break is a line of its own and stays.
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    const QString trimmed = text.mid(first, last - first);
    // Most cells are one short line: measuring it is much cheaper than laying it out.
    if (!trimmed.contains(QLatin1Char('\n')) && !trimmed.contains(QLatin1Char('\r')) &&
        metrics.horizontalAdvance(trimmed) <= qMax(1.0, width * FontUnits))
        return {trimmed};
    QString prepared = JoinUnbreakableRuns(trimmed);
    prepared.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(prepared, qfont);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1.0, width * FontUnits));
        QString part = prepared.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        part.remove(kWordJoiner);
        lines.append(part.trimmed());
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

double CReportPaginator::LineHeight(const CReportTemplate::SFont& font)
{
    return QFontMetricsF(CReportPainter::FontFor(font)).lineSpacing() / FontUnits;
}
