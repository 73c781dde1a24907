#include "platform/core/CFileTextDecoder.h"

#include "platform/core/CGbkCodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {
bool IsControl(unsigned char b)
{
    return b < 0x20 || b == 0x7F;
}

bool HasControl(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return IsControl(static_cast<unsigned char>(b)); });
}

bool IsAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

// Whether each two-byte sign of the GBK reading is one of GB 2312, whose bytes both lie from 0xA1
// on: names and captions use no other.
bool ReadsAsGb2312(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
            continue;
        if (i + 1 >= bytes.size() || lead < 0xA1 || static_cast<unsigned char>(bytes[i + 1]) < 0xA1)
            return false;
        ++i;
    }
    return true;
}

// Chinese in UTF-8: three bytes a character, whose GBK reading falls outside GB 2312 ("办公" read
// as "鍔炲叕").
bool ReadsAsUtf8Chinese(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0xE0; }) &&
           !ReadsAsGb2312(bytes);
}

bool IsHan(char16_t u)
{
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF);
}

// One of the 3,755 characters of GB 2312's first level, those in common use.
bool IsCommonHan(QChar c)
{
    const QByteArray gbk = CGbkCodec::ToGbk(QString(c));
    return gbk.size() == 2 && static_cast<unsigned char>(gbk[0]) >= 0xB0 &&
           static_cast<unsigned char>(gbk[0]) <= 0xD7 && static_cast<unsigned char>(gbk[1]) >= 0xA1;
}

// How garbled a reading looks: characters out of common use (rare Chinese characters, letters of
// scripts no name here is written in), Latin letters run into Chinese within a word, and signs
// between two Chinese characters. A text read in the wrong code shows them: UTF-8 'Café' as GBK
// 'Caf茅', '泡沫' as '娉℃搏'; GBK '目' as UTF-8 'Ŀ'.
int Oddness(const QString& text)
{
    enum class Kind
    {
        Blank, // ASCII other than letters
        Sign,  // any other sign
        Latin,
        Han
    };
    int odd = 0;
    Kind last = Kind::Blank, beforeLast = Kind::Blank;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        Kind kind = Kind::Sign;
        if (u < 0x80) {
            kind = c.isLetter() ? Kind::Latin : Kind::Blank;
        } else if (IsHan(u)) {
            kind = Kind::Han;
            odd += IsCommonHan(c) ? 0 : 1;
        } else if (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7) {
            kind = Kind::Latin; // accented Latin letters
        } else if (u < 0xC0 || (u >= 0x0370 && u <= 0x03FF) || (u >= 0x2000 && u <= 0x22FF) ||
                   (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF)) {
            // Latin-1 signs (°, ², ·), Greek letters as symbols, punctuation, units, mathematics,
            // Chinese and full-width signs.
        } else {
            ++odd;
        }
        if ((kind == Kind::Latin && last == Kind::Han) || (kind == Kind::Han && last == Kind::Latin))
            ++odd;
        if (kind == Kind::Han && last == Kind::Sign && beforeLast == Kind::Han)
            ++odd;
        beforeLast = last;
        last = kind;
    }
    return odd;
}

// The text when the bytes are UTF-16 of mostly Latin letters and digits: NUL bytes on one side of
// at least half the pairs, and none on the other.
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
    if (decoder.hasError() || text.isEmpty() ||
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
        return std::nullopt;
    return text;
}

// A reading of bytes no code reads whole, for naming them: what is no character is U+FFFD.
QString Shown(const QByteArray& bytes, bool utf8)
{
    QString text = utf8 ? QString::fromUtf8(bytes) : CGbkCodec::FromGbk(bytes);
    for (QChar& c : text)
        if (c.category() == QChar::Other_PrivateUse || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar::ReplacementCharacter;
    return text;
}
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

CFileTextDecoder::Code CFileTextDecoder::Judge(const QByteArray& bytes)
{
    if (IsAscii(bytes) || HasControl(bytes))
        return Code::None;
    const std::optional<QString> utf8 = CGbkCodec::StrictUtf8(bytes);
    const std::optional<QString> gbk = CGbkCodec::StrictGbk(bytes);
    if (!utf8)
        return gbk ? Code::Gbk : Code::Unreadable;
    if (!gbk || ReadsAsUtf8Chinese(bytes))
        return Code::Utf8;
    const int utf8Oddness = Oddness(*utf8);
    const int gbkOddness = Oddness(*gbk);
    if (utf8Oddness == gbkOddness)
        return Code::None;
    return utf8Oddness < gbkOddness ? Code::Utf8 : Code::Gbk;
}

void CFileTextDecoder::Decode(bool mustFitGbk)
{
    int utf8Texts = 0, gbkTexts = 0;
    for (SText& text : m_texts) {
        text.Shows = Judge(text.Bytes);
        utf8Texts += text.Shows == Code::Utf8 ? 1 : 0;
        gbkTexts += text.Shows == Code::Gbk ? 1 : 0;
    }
    // The format's GBK where the texts show as much of it as of UTF-8; UTF-8 where they show neither.
    m_utf8File = utf8Texts > gbkTexts || gbkTexts == 0;
    for (SText& text : m_texts)
        Read(text, mustFitGbk);
}

void CFileTextDecoder::Read(SText& text, bool mustFitGbk) const
{
    text.Problem.clear();
    const QByteArray& bytes = text.Bytes;
    if (HasControl(bytes)) {
        if (std::optional<QString> utf16 = Utf16(bytes)) {
            text.Text = *utf16;
            text.Problem = QStringLiteral("是UTF-16编码");
            return;
        }
        const auto control = *std::find_if(bytes.begin(), bytes.end(),
                                           [](char b) { return IsControl(static_cast<unsigned char>(b)); });
        // Shown in the code its other bytes show.
        QByteArray rest = bytes;
        rest.removeIf([](char b) { return IsControl(static_cast<unsigned char>(b)); });
        const Code shows = Judge(rest);
        text.Text = Shown(bytes, shows == Code::None || shows == Code::Unreadable ? m_utf8File : shows == Code::Utf8);
        text.Problem = QStringLiteral("含有控制字符0x%1").arg(static_cast<unsigned char>(control), 2, 16, QLatin1Char('0'));
        return;
    }
    switch (text.Shows) {
    case Code::Unreadable:
        text.Text = Shown(bytes, m_utf8File);
        text.Problem = QStringLiteral("含有GBK和UTF-8都不能读的字节");
        return;
    case Code::Utf8:
        text.Text = *CGbkCodec::StrictUtf8(bytes);
        if (!m_utf8File)
            text.Problem = QStringLiteral("是UTF-8编码，而文件的其他文字是GBK编码");
        break;
    case Code::Gbk:
        text.Text = *CGbkCodec::StrictGbk(bytes);
        if (m_utf8File)
            text.Problem = QStringLiteral("是GBK编码，而文件的其他文字是UTF-8编码");
        return;
    case Code::None:
        text.Text = m_utf8File ? QString::fromUtf8(bytes) : CGbkCodec::FromGbk(bytes);
        break;
    }
    if (mustFitGbk && text.Problem.isEmpty() && !CGbkCodec::CanEncode(text.Text)) {
        QString signs;
        for (qsizetype i = 0; i < text.Text.size(); ++i) {
            const qsizetype length = text.Text.at(i).isHighSurrogate() && i + 1 < text.Text.size() ? 2 : 1;
            const QString sign = text.Text.mid(i, length);
            if (!CGbkCodec::CanEncode(sign) && !signs.contains(sign))
                signs += sign;
            i += length - 1;
        }
        text.Problem = QStringLiteral("含有GBK编码不能保存的字符“%1”").arg(signs);
    }
}
