#include "climate/CWeatherDailyStatistics.h"

#include "model/NameTables.h"

#include <QList>
#include <QRegularExpression>

namespace {
constexpr int kHours = 24;
constexpr int kHoursOfYear = 365 * kHours;

// The leading decimal number of the field; 0 when it starts with none.
double LeadingNumber(const QByteArray& field)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(QString::fromLatin1(field));
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

QList<QByteArray> Fields(QByteArray line)
{
    line.replace('\t', ' ');
    QList<QByteArray> fields = line.split(' ');
    fields.removeAll(QByteArray());
    return fields;
}
} // namespace

CWeatherDailyStatistics::SStats CWeatherDailyStatistics::DailyStats(const double values[24])
{
    SStats stats{values[0], values[0], values[0]};
    double sum = values[0];
    for (int i = 1; i < kHours; ++i) {
        sum += values[i];
        if (values[i] > stats.Max)
            stats.Max = values[i];
        if (values[i] < stats.Min)
            stats.Min = values[i];
    }
    stats.Mean = sum * (1.0 / kHours);
    return stats;
}

QString CWeatherDailyStatistics::Read(const QByteArray& text, std::vector<SDay>& days)
{
    days.clear();
    QList<QByteArray> lines = text.split('\n');
    // A final line break ends the last line rather than starting an empty one.
    if (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() < kHoursOfYear)
        return QStringLiteral("逐时气象数据只有%1行，全年需要%2行").arg(lines.size()).arg(kHoursOfYear);

    std::vector<SDay> year;
    year.reserve(365);
    int line = 0;
    for (int month = 0; month < 12; ++month) {
        for (int day = 0; day < DaysOfMonth(month); ++day) {
            double dry[kHours];
            double wet[kHours];
            for (int hour = 0; hour < kHours; ++hour, ++line) {
                const QList<QByteArray> fields = Fields(lines[line].trimmed());
                if (fields.size() < 5)
                    return QStringLiteral("逐时气象数据第%1行不足5个数据").arg(line + 1);
                dry[hour] = LeadingNumber(fields[3]);
                wet[hour] = LeadingNumber(fields[4]);
            }
            year.push_back({month + 1, day + 1, DailyStats(dry), DailyStats(wet)});
        }
    }
    days = std::move(year);
    return QString();
}
