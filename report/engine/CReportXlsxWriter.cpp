#include "report/engine/CReportXlsxWriter.h"

#include "platform/core/CScratchWorkbook.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QSet>
#include <cmath>
#include <list>

#include <cerrno>
#include <xlsxwriter.h>

namespace {
using SItem = CReportFlow::SItem;

QString SheetName(const QString& wanted, QSet<QString>& used)
{
    QString base;
    for (const QChar c : wanted.trimmed())
        base += QStringLiteral("[]:*?/\\").contains(c) ? QLatin1Char('_') : c;
    if (base.isEmpty())
        base = QStringLiteral("Sheet%1").arg(used.size() + 1);
    base = base.left(31);
    QString name = base;
    for (int n = 2; used.contains(name.toLower()); ++n) {
        const QString suffix = QStringLiteral("(%1)").arg(n);
        name = base.left(31 - suffix.size()) + suffix;
    }
    used.insert(name.toLower());
    return name;
}

// A value the book prints with its unit ("15.00 W/m²", "10.00 m³/(h·人)"): the number and the unit,
// so that the cell holds a number that sums and shows its unit by its format. Only these units:
// a name such as "101 办公室" stays text.
bool SplitValueAndUnit(const QString& text, QString& number, QString& unit)
{
    static const QSet<QString> units = {QStringLiteral("W"),         QStringLiteral("kW"),
                                        QStringLiteral("W/m²"),      QStringLiteral("kcal/h"),
                                        QStringLiteral("m²"),        QStringLiteral("m³/h"),
                                        QStringLiteral("m³/(h·人)"), QStringLiteral("m³/(h·m²)"),
                                        QStringLiteral("次/h"),      QStringLiteral("人/m²"),
                                        QStringLiteral("m²/人"),     QStringLiteral("人"),
                                        QStringLiteral("g/h")};
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank <= 0)
        return false;
    number = text.left(blank);
    unit = text.mid(blank + 1);
    return CReportFlow::IsNumber(number) && units.contains(unit);
}

uint8_t PaperCode(const QString& paper)
{
    const QString name = paper.trimmed().toUpper();
    if (name == QLatin1String("A3"))
        return 8;
    if (name == QLatin1String("A5"))
        return 11;
    if (name == QLatin1String("B5"))
        return 13;
    if (name == QLatin1String("LETTER"))
        return 1;
    return 9;
}

class CWorkbook
{
public:
    CWorkbook(lxw_workbook* book, bool sameAsPrint) : m_book(book), m_sameAsPrint(sameAsPrint)
    {
        m_text = workbook_add_format(m_book);
        format_set_border(m_text, LXW_BORDER_THIN);
        format_set_text_wrap(m_text);
        format_set_align(m_text, LXW_ALIGN_VERTICAL_CENTER);
        m_title = workbook_add_format(m_book);
        format_set_border(m_title, LXW_BORDER_THIN);
        format_set_bold(m_title);
        format_set_text_wrap(m_title);
        format_set_align(m_title, LXW_ALIGN_CENTER);
        format_set_align(m_title, LXW_ALIGN_VERTICAL_CENTER);
        format_set_pattern(m_title, LXW_PATTERN_SOLID);
        format_set_bg_color(m_title, 0xE8E8E8);
        m_indented = workbook_add_format(m_book);
        format_set_border(m_indented, LXW_BORDER_THIN);
        format_set_text_wrap(m_indented);
        format_set_align(m_indented, LXW_ALIGN_VERTICAL_CENTER);
        format_set_indent(m_indented, 1);
    }

    void Write(const QList<SItem>& flow);

private:
    void Sheet(const CReportTemplate& report);
    // Thin border, centred vertically, the decimals given and the unit after the number when one
    // is given.
    lxw_format* NumberFormat(int decimals, const QString& unit = QString());
    void WriteNumber(int column, const QString& number, const QString& unit)
    {
        const int point = static_cast<int>(number.indexOf(QLatin1Char('.')));
        const int decimals = point < 0 ? 0 : static_cast<int>(number.size()) - point - 1;
        worksheet_write_number(m_sheet, m_row, column, number.toDouble(), NumberFormat(decimals, unit));
    }
    void WriteText(int column, const QString& text, lxw_format* format)
    {
        worksheet_write_string(m_sheet, m_row, column, text.toUtf8().constData(), format);
    }
    // The band's pictures at the current row, one under the other, the rows moved past them.
    void WritePictures(const SItem& band);

    lxw_workbook* m_book;
    bool m_sameAsPrint;
    lxw_format* m_text;
    lxw_format* m_title;
    lxw_format* m_indented;
    QHash<QString, lxw_format*> m_numbers;
    lxw_worksheet* m_sheet = nullptr;
    QString m_wantedName;
    bool m_newSheet = true;
    bool m_repeated = false;
    int m_row = 0;
    QHash<int, double> m_widths;
    QSet<QString> m_names;
    // The pictures' bytes, which the library reads when the workbook is closed.
    std::list<QByteArray> m_pictures;
};

void CWorkbook::WritePictures(const SItem& band)
{
    if (!band.band)
        return;
    constexpr double kRowPixels = 20; // the sheet's default row height, 15 points
    for (const auto& control : band.band->controls) {
        if (control->kind != CReportTemplate::ControlKind::Picture || control->picture.isEmpty())
            continue;
        // PNG whatever the picture was made as: the library reads that format in every version.
        const QImage image = QImage::fromData(control->picture);
        if (image.isNull())
            continue;
        Sheet(*band.report);
        QByteArray& png = m_pictures.emplace_back();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        worksheet_insert_image_buffer(m_sheet, m_row, 0, reinterpret_cast<const unsigned char*>(png.constData()),
                                      static_cast<size_t>(png.size()));
        m_row += static_cast<int>(std::ceil(image.height() / kRowPixels)) + 1;
    }
}

lxw_format* CWorkbook::NumberFormat(int decimals, const QString& unit)
{
    QString pattern = decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
    if (!unit.isEmpty())
        pattern += QStringLiteral(" \"%1\"").arg(unit);
    auto it = m_numbers.find(pattern);
    if (it != m_numbers.end())
        return it.value();
    lxw_format* format = workbook_add_format(m_book);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    format_set_num_format(format, pattern.toUtf8().constData());
    m_numbers.insert(pattern, format);
    return format;
}

void CWorkbook::Sheet(const CReportTemplate& report)
{
    if (m_sheet && !m_newSheet)
        return;
    const QString name = SheetName(m_wantedName, m_names);
    m_sheet = workbook_add_worksheet(m_book, name.toUtf8().constData());
    m_newSheet = false;
    m_repeated = false;
    m_row = 0;
    m_widths.clear();
    if (m_sameAsPrint) {
        if (report.Landscape())
            worksheet_set_landscape(m_sheet);
        worksheet_set_paper(m_sheet, PaperCode(report.Paper()));
    }
}

void CWorkbook::Write(const QList<SItem>& flow)
{
    QList<int> sheetSections; // depths of the open sections that have a sheet of their own
    int skipDepth = -1;
    for (const SItem& item : flow) {
        if (skipDepth >= 0) {
            if (item.kind == SItem::Kind::SectionEnd && item.depth == skipDepth)
                skipDepth = -1;
            continue;
        }
        switch (item.kind) {
        case SItem::Kind::SectionBegin:
            if (item.control && !item.control->cellExport) {
                skipDepth = item.depth;
            } else if (item.depth == 0) {
                m_wantedName = item.report->Title();
            } else if (item.control && item.control->newSheet) {
                sheetSections.append(item.depth);
                m_wantedName = item.report->Title();
                m_newSheet = true;
            }
            break;
        case SItem::Kind::SectionEnd:
            if (!sheetSections.isEmpty() && sheetSections.last() == item.depth) {
                // What follows the sub-report in its parent starts a sheet of its own.
                sheetSections.removeLast();
                m_newSheet = true;
                m_wantedName.clear();
            }
            break;
        case SItem::Kind::Band:
            for (const QStringList& line : CReportFlow::BandLines(item)) {
                Sheet(*item.report);
                for (int c = 0; c < line.size(); ++c)
                    WriteText(c, line.at(c), nullptr);
                ++m_row;
            }
            WritePictures(item);
            break;
        case SItem::Kind::TableBegin:
            Sheet(*item.report);
            for (int c = 0; c < item.columns.size(); ++c) {
                WriteText(c, item.columns.at(c)->title, m_title);
                // Excel counts column widths in characters; about 2 mm each.
                const double width = qBound(4.0, item.columns.at(c)->width / 2.0, 80.0);
                if (width > m_widths.value(c, 0)) {
                    m_widths.insert(c, width);
                    worksheet_set_column(m_sheet, c, c, width, nullptr);
                }
            }
            if (m_sameAsPrint && !m_repeated) {
                worksheet_repeat_rows(m_sheet, m_row, m_row);
                m_repeated = true;
            }
            ++m_row;
            break;
        case SItem::Kind::Row:
            Sheet(*item.report);
            for (int c = 0; c < item.cells.size(); ++c) {
                const QString text = item.cells.at(c).trimmed();
                QString number;
                QString unit;
                if (CReportFlow::IsNumber(text)) {
                    WriteNumber(c, text, QString());
                } else if (SplitValueAndUnit(text, number, unit)) {
                    WriteNumber(c, number, unit);
                } else {
                    // The blanks and tabs that align a cell on the page are no part of its text: a
                    // cell the page indents is indented by its format.
                    const QString& cell = item.cells.at(c);
                    const bool indented = !cell.isEmpty() && cell.front().isSpace() && !text.isEmpty();
                    WriteText(c, text, indented ? m_indented : m_text);
                }
            }
            ++m_row;
            break;
        case SItem::Kind::TableEnd:
            ++m_row;
            break;
        case SItem::Kind::PageBreak:
            break;
        }
    }
    if (!m_sheet && !flow.isEmpty())
        Sheet(*flow.first().report);
}
} // namespace

bool CReportXlsxWriter::Render(const QList<SItem>& flow, bool sameAsPrint, QByteArray& bytes, QString& error)
{
    CScratchWorkbook scratch;
    if (!scratch.Book()) {
        error = scratch.Problem();
        return false;
    }
    CWorkbook workbook(scratch.Book(), sameAsPrint);
    workbook.Write(flow);
    return scratch.Finish(bytes, error);
}
