#include "calc/LoadSummaryBlocks.h"

#include "calc/CCalculateHostBase.h"

#include <QRegularExpression>

namespace {

bool BlockBelongsTo(int block, int kind)
{
    if (block == kTotalsBlock)
        return kind >= 0 && kind <= 3;
    return block == kind;
}

QString Number(double value)
{
    return QString::number(value, 'f', 2);
}

// The unit after a figure: none where the label names its own (moisture, air volume).
QString UnitAfter(const QString& label, const QString& loadUnit)
{
    if (loadUnit.isEmpty() || label.contains(QStringLiteral("(g/h)")) ||
        label.contains(QStringLiteral("(m^3/h)")))
        return QString();
    return QLatin1Char(' ') + loadUnit;
}
} // namespace

QString FormatSummaryLine(const SSummaryLine& line, const SSummaryValues& values)
{
    const QString remark = values.Remark ? values.Remark(line.Array) : QString();
    QString text = line.Text ? QString::fromUtf8(line.Text) : values.Caption(line.Array);
    const QString peak = Number(values.Peak(line.Array)) + UnitAfter(text, values.LoadUnit) + remark;
    if (!line.Text)
        return text + QStringLiteral(": ") + peak + QLatin1Char(' ');
    if (!text.contains(QLatin1Char('%')))
        return text + QStringLiteral(": ") + peak + QLatin1Char(' ');
    if (values.Steady && values.Steady(line.Array)) {
        static const QRegularExpression hour(QStringLiteral("\\s*发生时刻\\s*:\\s*%s"));
        text.remove(hour);
    }

    QString out;
    int numbers = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar code = text[i + 1];
            if (code == QLatin1Char('f')) {
                out += numbers++ == 0 ? peak : Number(values.Index(line.Array));
                ++i;
                continue;
            }
            if (code == QLatin1Char('s')) {
                out += values.PeakHour(line.Array);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void PrintSummaryBlocks(std::span<const SSummaryLine> lines, int kind, ESummaryChoice choice,
                        const SSummaryValues& values)
{
    if (lines.empty())
        return;
    size_t first = 0;
    if (choice != ESummaryChoice::Every) {
        while (first < lines.size() && !BlockBelongsTo(lines[first].Block, kind))
            ++first;
        if (first == lines.size())
            return;
    }
    const int block = lines[first].Block;
    const bool toTheEnd = choice != ESummaryChoice::TotalsOrOwn || block == kTotalsBlock;
    for (size_t i = first; i < lines.size() && (toTheEnd || lines[i].Block == block); ++i) {
        const SSummaryLine& line = lines[i];
        if (line.OnlyKind == kAnyNodeKind || line.OnlyKind == kind)
            CCalculateHostBase::PostOutputLine(CCalculateHostBase::LoadCategory, FormatSummaryLine(line, values));
    }
}
