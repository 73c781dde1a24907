#include "report/engine/CReportTextWriter.h"

#include "platform/core/CCsvFile.h"

namespace {
QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}
} // namespace

QByteArray CReportTextWriter::Render(const QList<CReportFlow::SItem>& flow, Format format)
{
    using Kind = CReportFlow::SItem::Kind;
    QStringList lines;
    const auto writeLine = [&](const QStringList& cells) {
        QStringList out;
        // Blanks that centre a value in a printed column are layout, not data: a spreadsheet or a
        // script reading the file must find the number alone.
        for (const QString& cell : cells)
            out.append(format == Format::Csv
                           ? cell.trimmed()
                           : OneLine(cell).replace(QLatin1Char('\t'), QLatin1Char(' ')).trimmed());
        lines << (format == Format::Csv ? CCsvFile::Row(out) : out.join(QLatin1Char('\t')));
    };
    for (const CReportFlow::SItem& item : flow) {
        switch (item.kind) {
        case Kind::Band:
            for (const QStringList& line : CReportFlow::BandLines(item))
                writeLine(line);
            break;
        case Kind::TableBegin: {
            QStringList titles;
            for (const auto* column : item.columns)
                titles.append(OneLine(column->title));
            writeLine(titles);
            break;
        }
        case Kind::Row:
            writeLine(item.cells);
            break;
        case Kind::TableEnd:
            lines << QString();
            break;
        default:
            break;
        }
    }
    if (format == Format::Csv)
        return CCsvFile::Bytes(lines);
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text.toUtf8();
}
