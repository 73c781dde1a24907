#include "report/engine/CUnbreakableRuns.h"

bool CUnbreakableRuns::IsSign(QChar c)
{
    return c == QChar(0x00B7) || c == QChar(0x00B3) || c == QChar(0x00B2) || c == QChar(0x2103) ||
           c == QChar(0x00B0);
}

bool CUnbreakableRuns::Binds(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || IsSign(c) || c == QLatin1Char('/') ||
           c == QLatin1Char('^');
}

bool CUnbreakableRuns::InRun(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if ((c.unicode() > 32 && c.unicode() < 127) || IsSign(c))
        return true;
    if (c.script() != QChar::Script_Han)
        return false;
    const auto joinsNext = [](QChar before) {
        return before == QChar(0x00B7) || before == QLatin1Char('/') || before == QLatin1Char('(');
    };
    const auto joinsLast = [](QChar after) { return after == QChar(0x00B7) || after == QLatin1Char('/'); };
    return (i > 0 && joinsNext(text.at(i - 1))) || (i + 1 < text.size() && joinsLast(text.at(i + 1)));
}
