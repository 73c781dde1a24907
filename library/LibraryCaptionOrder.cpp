#include "library/LibraryCaptionOrder.h"

#include "platform/core/CGbkCodec.h"

#include <QByteArray>

namespace {
// The leading digits without their leading zeros: empty when the caption's number is 0 (no
// digits, or zeros only). Compared by length then digits, so no number is too long.
QByteArray LeadingNumber(const QByteArray& bytes)
{
    int end = 0;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
        ++end;
    int start = 0;
    while (start < end && bytes[start] == '0')
        ++start;
    return bytes.mid(start, end - start);
}

// The value of a run of Chinese numerals ("十二" 12, "二十" 20, "一百零五" 105).
qint64 ChineseNumber(const QString& run)
{
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    qint64 total = 0;
    qint64 section = 0;
    qint64 digit = 0;
    for (const QChar c : run) {
        const qsizetype value = digits.indexOf(c);
        if (value >= 0) {
            digit = value;
            continue;
        }
        const qint64 unit = c == QChar(0x5341) ? 10 : c == QChar(0x767E) ? 100 : c == QChar(0x5343) ? 1000 : 10000;
        if (unit == 10000) {
            total = (total + section + digit) * unit;
            section = 0;
        } else {
            section += (digit == 0 ? 1 : digit) * unit;
        }
        digit = 0;
    }
    return total + section + digit;
}

bool IsChineseNumeral(QChar c)
{
    return QStringLiteral("零一二三四五六七八九十百千万").contains(c);
}

// The caption's GBK bytes with each run of Chinese numerals replaced by its value: a byte below
// every character's, then the value in twelve decimal digits.
QByteArray SortKey(const QString& caption)
{
    QByteArray key;
    qsizetype i = 0;
    while (i < caption.size()) {
        qsizetype end = i;
        const bool numeral = IsChineseNumeral(caption[i]);
        while (end < caption.size() && IsChineseNumeral(caption[end]) == numeral)
            ++end;
        const QString run = caption.mid(i, end - i);
        if (numeral)
            key += '\x01' + QByteArray::number(ChineseNumber(run)).rightJustified(12, '0');
        else
            key += CGbkCodec::ToGbk(run);
        i = end;
    }
    return key;
}

int CompareNumbers(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}
} // namespace

bool LibraryCaptionLess(const QString& a, const QString& b)
{
    const QByteArray bytesA = SortKey(a);
    const QByteArray bytesB = SortKey(b);
    const QByteArray numberA = LeadingNumber(bytesA);
    const QByteArray numberB = LeadingNumber(bytesB);
    if (!numberA.isEmpty() && !numberB.isEmpty()) {
        const int order = CompareNumbers(numberA, numberB);
        return order != 0 ? order < 0 : bytesA < bytesB;
    }
    // A numbered caption stands for the slot of captions starting with "1"; no caption without a
    // number starts with a digit other than 0, so the slot lies between them by bytes.
    static const QByteArray slot("1");
    const QByteArray& keyA = numberA.isEmpty() ? bytesA : slot;
    const QByteArray& keyB = numberB.isEmpty() ? bytesB : slot;
    return keyA < keyB;
}
