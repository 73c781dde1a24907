#include "platform/core/CFileTextDecoder.h"

#include "platform/core/CGbkCodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

bool IsControlByte(unsigned char b)
{
    return b < 0x20 || b == 0x7F;
}

bool HasControlByte(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return IsControlByte(static_cast<unsigned char>(b)); });
}

// A control character of Unicode: C0, DEL, C1 and the line and paragraph separators, which break
// a name across lines as a line feed does.
bool IsControlChar(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

bool IsAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

// A text marked as UTF-8 by the byte-order mark in front of it.
std::optional<QString> MarkedUtf8(const QByteArray& bytes)
{
    if (!bytes.startsWith(kUtf8Mark))
        return std::nullopt;
    return CGbkCodec::StrictUtf8(bytes.mid(kUtf8Mark.size()));
}

// The text of the bytes as UTF-16 when every 16-bit unit, in the byte order given, is a Chinese
// character of the basic block. No text holding a character of GB 2312 reads so in either order:
// one of its two bytes, both from 0xA1 on, always falls on a unit's high byte.
std::optional<QString> ChineseUnits(const QByteArray& bytes, bool bigEndian)
{
    if (bytes.isEmpty() || bytes.size() % 2 != 0)
        return std::nullopt;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto high = static_cast<unsigned char>(bytes.at(bigEndian ? i : i + 1));
        if (high < 0x4E || high > 0x9F)
            return std::nullopt;
    }
    return QStringDecoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                          QStringDecoder::Flag::Stateless)
        .decode(bytes);
}

// The text when the bytes are UTF-16: behind a byte-order mark, or with NUL bytes on one side of
// at least half the pairs and none on the other (mostly Latin letters and digits). Nothing else
// tells UTF-16 from GBK: any name of Chinese characters in GBK reads as some signs of UTF-16.
std::optional<QString> Utf16(const QByteArray& bytes)
{
    QByteArray data = bytes;
    std::optional<bool> bigEndian;
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        bigEndian = data.at(0) == '\xFE';
        data.remove(0, 2);
    }
    if (data.isEmpty() || data.size() % 2 != 0)
        return std::nullopt;
    qsizetype nulls[2] = {0, 0};
    for (qsizetype i = 0; i < data.size(); ++i)
        nulls[i % 2] += data.at(i) == '\0' ? 1 : 0;
    const qsizetype pairs = data.size() / 2;
    if (!bigEndian.has_value() && nulls[0] * 2 >= pairs && nulls[1] == 0)
        bigEndian = true;
    else if (!bigEndian.has_value() && nulls[1] * 2 >= pairs && nulls[0] == 0)
        bigEndian = false;
    if (!bigEndian.has_value())
        return std::nullopt;
    QStringDecoder decoder(*bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                           QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    if (decoder.hasError() || text.isEmpty() || std::any_of(text.begin(), text.end(), IsControlChar))
        return std::nullopt;
    return text;
}

// A surrogate code point written as three bytes of UTF-8 (as some programs write the halves of a
// character beyond the basic plane), which UTF-8 does not allow.
bool HasUtf8Surrogate(const QByteArray& bytes)
{
    for (qsizetype i = 0; i + 2 < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) == 0xED && static_cast<unsigned char>(bytes[i + 1]) >= 0xA0 &&
            static_cast<unsigned char>(bytes[i + 1]) <= 0xBF && static_cast<unsigned char>(bytes[i + 2]) >= 0x80 &&
            static_cast<unsigned char>(bytes[i + 2]) <= 0xBF)
            return true;
    return false;
}

// The text with what is no character, or a control character, shown as U+FFFD, for naming it.
QString Shown(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_PrivateUse || IsControlChar(c))
            c = QChar::ReplacementCharacter;
    return text;
}

QString Shown(const QByteArray& bytes, bool utf8)
{
    return Shown(utf8 ? QString::fromUtf8(bytes) : CGbkCodec::FromGbk(bytes));
}

const QString kUtf16 = QStringLiteral("是UTF-16编码");
const QString kSurrogate = QStringLiteral("含有UTF-8不允许的代理项编码（U+D800至U+DFFF）");
} // namespace

int CFileTextDecoder::Add(const QByteArray& bytes)
{
    SText text;
    text.Bytes = bytes;
    m_texts.push_back(std::move(text));
    return Count() - 1;
}

bool CFileTextDecoder::HasProblems() const
{
    return std::any_of(m_texts.begin(), m_texts.end(), [](const SText& text) { return !text.Problem.isEmpty(); });
}

bool CFileTextDecoder::ReadsBack(const QString& text, bool utf8)
{
    if (std::any_of(text.begin(), text.end(), IsControlChar))
        return false;
    if (utf8)
        return QString::fromUtf8(text.toUtf8()) == text;
    const QByteArray bytes = CGbkCodec::ToGbk(text);
    const std::optional<QString> read = CGbkCodec::StrictGbk(bytes);
    return read && *read == text && !MarkedUtf8(bytes);
}

QByteArray CFileTextDecoder::Utf8Bytes(const QString& text)
{
    return text.isEmpty() ? QByteArray() : kUtf8Mark + text.toUtf8();
}

CFileTextDecoder::Code CFileTextDecoder::Judge(const QByteArray& bytes)
{
    if (IsAscii(bytes) || HasControlByte(bytes))
        return Code::None;
    if (MarkedUtf8(bytes))
        return Code::Utf8;
    const bool utf8 = CGbkCodec::StrictUtf8(bytes).has_value();
    if (utf8)
        return CGbkCodec::StrictGbk(bytes) ? Code::Both : Code::Utf8;
    if (Utf16(bytes))
        return Code::Utf16;
    return CGbkCodec::StrictGbk(bytes) ? Code::Gbk : Code::Unreadable;
}

void CFileTextDecoder::Decode()
{
    int utf8Texts = 0, gbkTexts = 0;
    for (SText& text : m_texts) {
        text.Shows = Judge(text.Bytes);
        utf8Texts += text.Shows == Code::Utf8 ? 1 : 0;
        gbkTexts += text.Shows == Code::Gbk ? 1 : 0;
    }
    m_utf8File = utf8Texts > gbkTexts;
    for (SText& text : m_texts)
        Read(text);
}

void CFileTextDecoder::Read(SText& text) const
{
    text.Problem.clear();
    const QByteArray& bytes = text.Bytes;
    if (HasControlByte(bytes)) {
        if (std::optional<QString> utf16 = Utf16(bytes)) {
            text.Text = *utf16;
            text.Problem = kUtf16;
            return;
        }
        const auto control = *std::find_if(bytes.begin(), bytes.end(),
                                           [](char b) { return IsControlByte(static_cast<unsigned char>(b)); });
        // Shown in the code its other bytes show.
        QByteArray rest = bytes;
        rest.removeIf([](char b) { return IsControlByte(static_cast<unsigned char>(b)); });
        const Code shows = Judge(rest);
        text.Text = Shown(bytes, shows == Code::Utf8 || (m_utf8File && shows != Code::Gbk));
        text.Problem = QStringLiteral("含有控制字符0x%1").arg(static_cast<unsigned char>(control), 2, 16, QLatin1Char('0'));
        return;
    }
    const auto refuse = [&text](const QString& shown, const QString& problem) {
        text.Text = shown;
        text.Problem = problem;
    };
    switch (text.Shows) {
    case Code::Utf16:
        return refuse(Utf16(bytes).value_or(QString()), kUtf16);
    case Code::Unreadable:
        return refuse(Shown(bytes, m_utf8File),
                      HasUtf8Surrogate(bytes) ? kSurrogate : QStringLiteral("含有GBK和UTF-8都不能读的字节"));
    case Code::Utf8:
        text.Text = MarkedUtf8(bytes).value_or(CGbkCodec::StrictUtf8(bytes).value_or(QString()));
        if (!m_utf8File)
            return refuse(Shown(text.Text), QStringLiteral("是UTF-8编码，而文件的其他文字是GBK编码"));
        break;
    case Code::Gbk:
        if (m_utf8File && HasUtf8Surrogate(bytes))
            return refuse(Shown(bytes, true), kSurrogate);
        if (m_utf8File)
            return refuse(Shown(bytes, false), QStringLiteral("是GBK编码，而文件的其他文字是UTF-8编码"));
        text.Text = *CGbkCodec::StrictGbk(bytes);
        break;
    case Code::Both:
        text.Text = m_utf8File ? *CGbkCodec::StrictUtf8(bytes) : *CGbkCodec::StrictGbk(bytes);
        break;
    case Code::None:
        text.Text = QString::fromLatin1(bytes);
        break;
    }
    // What UTF-8 holds beyond the control bytes: C1 signs and the line and paragraph separators.
    const auto control = std::find_if(text.Text.begin(), text.Text.end(), IsControlChar);
    if (control != text.Text.end())
        return refuse(Shown(text.Text),
                      QStringLiteral("含有控制字符U+%1").arg(QString::number(control->unicode(), 16).toUpper().rightJustified(4, '0')));
    FindOtherReading(text);
}

void CFileTextDecoder::FindOtherReading(SText& text) const
{
    text.OtherCode.clear();
    text.Other.clear();
    // A file of GBK is GBK by its format: what another code would make of its texts is no question,
    // or every name this program wrote would be named at each opening. Only a file that is UTF-8 by
    // a text that GBK does not read, without marks, is taken by a guess worth naming.
    if (!m_utf8File)
        return;
    if (text.Shows == Code::Both) {
        text.OtherCode = QStringLiteral("GBK");
        text.Other = Shown(text.Bytes, false);
        return;
    }
    if (text.Shows != Code::Utf8 || MarkedUtf8(text.Bytes))
        return;
    std::optional<QString> utf16 = ChineseUnits(text.Bytes, false);
    if (!utf16)
        utf16 = ChineseUnits(text.Bytes, true);
    if (utf16) {
        text.OtherCode = QStringLiteral("UTF-16");
        text.Other = *utf16;
    }
}

QString CFileTextDecoder::ReadingNote(const QString& file) const
{
    constexpr int kNamed = 5;
    if (HasProblems())
        return QString();
    QStringList named;
    for (const SText& text : m_texts) {
        const QString line = QStringLiteral("“%1”按%2编码则读作“%3”").arg(text.Text, text.OtherCode, text.Other);
        if (!text.Other.isEmpty() && !named.contains(line))
            named << line;
    }
    if (named.isEmpty())
        return QString();
    QString note = QStringLiteral("%1的文字按%2编码读取，其中").arg(file, m_utf8File ? QStringLiteral("UTF-8") : QStringLiteral("GBK"));
    note += named.mid(0, kNamed).join(QStringLiteral("，"));
    if (named.size() > kNamed)
        note += QStringLiteral("等%1项文字").arg(named.size());
    return note + QStringLiteral("。");
}
