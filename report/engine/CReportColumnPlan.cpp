#include "report/engine/CReportColumnPlan.h"

#include "report/engine/CReportPainter.h"
#include "report/engine/CUnbreakableRuns.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <limits>

namespace {
using SColumn = CReportTemplate::SColumn;

constexpr double ColumnUnits = 100.0;       // font units per millimetre (see CReportPainter::FontFor)
constexpr double Slack = 0.05;        // millimetres kept free of the measured width
constexpr double LeastShare = 0.5;    // of its template width a column keeps whatever it holds
constexpr double MostKeyShare = 0.5;  // of the page the repeated key columns may take

// Measures the runs that must stay on one line (CUnbreakableRuns). Printed text is laid out without
// shaping, so a run's width is the sum of its characters' advances (the slack covers rounding): no
// run is copied.
class CRunWidths
{
public:
    explicit CRunWidths(const CReportTemplate::SFont& font) : m_metrics(CReportPainter::FontFor(font))
    {
        for (int c = First; c <= Last; ++c)
            m_advance[c - First] = m_metrics.horizontalAdvance(QChar(c)) / ColumnUnits;
    }

    double Of(const QString& text)
    {
        double widest = 0;
        CUnbreakableRuns::ForEach(text, [&](qsizetype start, qsizetype length) {
            double run = 0;
            for (qsizetype i = start; i < start + length; ++i)
                run += Advance(text.at(i));
            widest = std::max(widest, run);
        });
        return widest;
    }

private:
    double Advance(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= First && u <= Last)
            return m_advance[u - First];
        auto known = m_others.constFind(u);
        if (known == m_others.constEnd())
            known = m_others.insert(u, m_metrics.horizontalAdvance(c) / ColumnUnits);
        return known.value();
    }

    static constexpr char16_t First = 33; // the printable Latin characters, blank excluded
    static constexpr char16_t Last = 126;
    QFontMetricsF m_metrics;
    double m_advance[Last - First + 1] = {};
    QHash<char16_t, double> m_others; // the unit signs and the Chinese characters of units
};

// Widths of the columns filling the page: max(least, s * template) for the largest s up to the cap
// whose sum is the page width. Least widths that do not fit between them are shrunk in proportion.
QList<double> Fill(const QList<double>& templates, const QList<double>& least, double pageWidth, double cap)
{
    const auto sum = [&](double s) {
        double total = 0;
        for (int i = 0; i < templates.size(); ++i)
            total += std::max(least.at(i), s * templates.at(i));
        return total;
    };
    QList<double> widths;
    const double floorSum = sum(0);
    if (floorSum >= pageWidth) {
        for (double w : least)
            widths.append(floorSum > 0 ? w * pageWidth / floorSum : 0);
        return widths;
    }
    double high = 1;
    while (sum(high) < pageWidth && high < 1e6)
        high *= 2;
    double low = 0;
    for (int step = 0; step < 60; ++step) {
        const double mid = (low + high) / 2;
        (sum(mid) < pageWidth ? low : high) = mid;
    }
    const double s = std::min(low, cap);
    for (int i = 0; i < templates.size(); ++i)
        widths.append(std::max(least.at(i), s * templates.at(i)));
    return widths;
}

// The scale of Fill's result (the widths of the columns that are not held at their least width).
double ScaleOf(const QList<double>& templates, const QList<double>& least, const QList<double>& widths)
{
    double scale = std::numeric_limits<double>::max();
    for (int i = 0; i < templates.size(); ++i)
        if (templates.at(i) > 0 && widths.at(i) > least.at(i) + 1e-9)
            scale = std::min(scale, widths.at(i) / templates.at(i));
    return scale;
}
// The columns in order cut into as few parts as fit the width, the parts as even as that allows
// (a table of 26 columns in two parts of 13, not 24 and 2).
QList<QList<int>> Split(const QList<int>& columns, const QList<double>& least, double width)
{
    QList<QList<int>> greedy;
    double used = 0;
    for (int c : columns) {
        if (greedy.isEmpty() || used + least.at(c) > width) {
            greedy.append(QList<int>());
            used = 0;
        }
        greedy.last().append(c);
        used += least.at(c);
    }
    const qsizetype count = greedy.size();
    if (count < 2)
        return greedy;
    double total = 0;
    for (int c : columns)
        total += least.at(c);
    QList<QList<int>> even(1);
    double before = 0;
    used = 0;
    for (int c : columns) {
        const double quota = total * static_cast<double>(even.size()) / static_cast<double>(count);
        if (!even.last().isEmpty() && (before + least.at(c) / 2 > quota || used + least.at(c) > width)) {
            even.append(QList<int>());
            used = 0;
        }
        even.last().append(c);
        used += least.at(c);
        before += least.at(c);
    }
    return even.size() == count ? even : greedy;
}
} // namespace

QList<CReportColumnPlan::SPart> CReportColumnPlan::Plan(const QList<const SColumn*>& columns,
                                                        const QList<QStringList>& rows,
                                                        const CReportTemplate::SFont& cellFont,
                                                        const CReportTemplate::SFont& titleFont, double pageWidth,
                                                        double padding)
{
    const int count = static_cast<int>(columns.size());
    if (count == 0)
        return {};
    CRunWidths cells(cellFont);
    CRunWidths titles(titleFont);
    QList<double> templates;
    QList<double> least;
    for (int c = 0; c < count; ++c) {
        const SColumn& column = *columns.at(c);
        double text = std::max(titles.Of(column.title), cells.Of(column.widest));
        for (const QStringList& row : rows)
            text = std::max(text, cells.Of(row.value(c)));
        templates.append(column.width);
        const double need = text > 0 ? text + 2 * padding + Slack : 0;
        least.append(std::min(pageWidth, std::max(need, LeastShare * column.width)));
    }

    double leastSum = 0;
    for (double w : least)
        leastSum += w;
    if (leastSum <= pageWidth) {
        SPart whole;
        for (int c = 0; c < count; ++c)
            whole.columns.append(c);
        whole.widths = Fill(templates, least, pageWidth, std::numeric_limits<double>::max());
        return {whole};
    }

    // Too wide: parts of the page width, the key columns on the left of each.
    QList<int> keys;
    double keyWidth = 0;
    for (int c = 0; c < count; ++c)
        if (columns.at(c)->repeat) {
            keys.append(c);
            keyWidth += least.at(c);
        }
    if (keys.isEmpty()) {
        keys.append(0);
        keyWidth = least.at(0);
    }
    if (keyWidth > MostKeyShare * pageWidth) {
        keys.clear();
        keyWidth = 0;
    }
    QList<int> others;
    for (int c = 0; c < count; ++c)
        if (!keys.contains(c))
            others.append(c);
    QList<QList<int>> parts = Split(others, least, pageWidth - keyWidth);
    if (parts.isEmpty())
        parts.append(QList<int>());

    QList<SPart> plan;
    double cap = std::numeric_limits<double>::max();
    for (const QList<int>& columnsOfPart : parts) {
        SPart p;
        p.columns = keys + columnsOfPart;
        std::sort(p.columns.begin(), p.columns.end());
        QList<double> t;
        QList<double> l;
        for (int c : p.columns) {
            t.append(templates.at(c));
            l.append(least.at(c));
        }
        p.widths = Fill(t, l, pageWidth, cap);
        // Later parts keep the proportions of the first rather than stretch their few columns.
        if (plan.isEmpty())
            cap = ScaleOf(t, l, p.widths);
        plan.append(p);
    }
    return plan;
}
