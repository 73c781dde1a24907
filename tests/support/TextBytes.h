#pragma once
// A text's bytes in each code another program may write it in, made with Qt's own codecs (not the
// program's), for the tables of the readers' tests.
#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QTextCodec>

#include <vector>

namespace TextBytes {
enum class Code
{
    Gbk,
    Utf8,
    Utf8Marked,
    Utf16LE,
    Utf16LEMarked,
    Utf16BE,
    Utf16BEMarked
};

struct SCode
{
    const char* name;
    Code code;
};

inline const std::vector<SCode>& AllCodes()
{
    static const std::vector<SCode> codes = {
        {"GBK", Code::Gbk},
        {"UTF-8", Code::Utf8},
        {"UTF-8 with byte-order mark", Code::Utf8Marked},
        {"UTF-16LE", Code::Utf16LE},
        {"UTF-16LE with byte-order mark", Code::Utf16LEMarked},
        {"UTF-16BE", Code::Utf16BE},
        {"UTF-16BE with byte-order mark", Code::Utf16BEMarked},
    };
    return codes;
}

// The text's bytes; a mark, where the code has one, in front.
inline QByteArray Of(const QString& text, Code code)
{
    const auto utf16 = [&text](QStringConverter::Encoding encoding) {
        return QByteArray(QStringEncoder(encoding, QStringConverter::Flag::Stateless).encode(text));
    };
    switch (code) {
    case Code::Gbk:
        return QTextCodec::codecForName("GBK")->fromUnicode(text);
    case Code::Utf8:
        return text.toUtf8();
    case Code::Utf8Marked:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Code::Utf16LE:
        return utf16(QStringConverter::Utf16LE);
    case Code::Utf16LEMarked:
        return QByteArray("\xFF\xFE") + utf16(QStringConverter::Utf16LE);
    case Code::Utf16BE:
        return utf16(QStringConverter::Utf16BE);
    case Code::Utf16BEMarked:
        return QByteArray("\xFE\xFF") + utf16(QStringConverter::Utf16BE);
    }
    return QByteArray();
}

inline bool IsUtf16(Code code)
{
    return code >= Code::Utf16LE;
}

// Names in the alphabets beyond Western Europe's and a sign of units, as a user abroad or a program
// of another language writes them in UTF-8: GBK reads each as Chinese, every sign of them valid
// GBK too.
inline const std::vector<QString>& OtherAlphabetNames()
{
    static const std::vector<QString> names = {
        QStringLiteral("Αθήνα"), QStringLiteral("Θεσσαλονίκη"),                              // Greek
        QStringLiteral("Gdańsk"), QStringLiteral("Łódź"), QStringLiteral("Plzeň"), QStringLiteral("İzmir"), // Latin Extended
        QStringLiteral("Москва"), QStringLiteral("Київ"),                                   // Cyrillic
        QStringLiteral("25°C"),                                                             // a unit's sign
    };
    return names;
}

// How GBK reads the bytes of the text in UTF-8 ("Gdańsk" as "Gda艅sk").
inline QString GbkReadingOfUtf8(const QString& text)
{
    return QTextCodec::codecForName("GBK")->toUnicode(text.toUtf8());
}
} // namespace TextBytes
