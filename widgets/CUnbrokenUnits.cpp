#include "widgets/CUnbrokenUnits.h"

namespace {
constexpr QChar kWordJoiner(0x2060);
} // namespace

QString CUnbrokenUnits::Shown(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        shown += text[i];
        if (text[i] == QLatin1Char('/') && i > 0 && i + 1 < text.size() && !text[i - 1].isSpace() &&
            !text[i + 1].isSpace())
            shown += kWordJoiner;
    }
    return shown;
}

QString CUnbrokenUnits::Plain(const QString& text)
{
    return QString(text).remove(kWordJoiner);
}
