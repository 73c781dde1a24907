#include "cad/CDxfTextDecoder.h"

#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CGbkCodec.h"

#include <QTextCodec>

#include <algorithm>

namespace {
QTextCodec* Gbk()
{
    return QTextCodec::codecForName("GBK");
}

// The Windows code page of "ANSI_nnnn", as Qt names its codec.
QTextCodec* CodecOfCodePage(const QString& codePage)
{
    const QString page = codePage.trimmed().toUpper();
    if (page.isEmpty())
        return nullptr;
    if (page == QLatin1String("ANSI_936") || page == QLatin1String("GB2312") || page == QLatin1String("GBK"))
        return Gbk();
    if (!page.startsWith(QLatin1String("ANSI_")))
        return Gbk();
    const QString number = page.mid(5);
    QByteArray name;
    if (number == QLatin1String("950"))
        name = "Big5";
    else if (number == QLatin1String("932"))
        name = "Shift_JIS";
    else if (number == QLatin1String("949"))
        name = "EUC-KR";
    else
        name = "windows-" + number.toLatin1();
    QTextCodec* codec = QTextCodec::codecForName(name);
    return codec ? codec : Gbk();
}

bool IsDoubleBytePage(const QTextCodec* codec)
{
    return codec == QTextCodec::codecForName("Big5") || codec == QTextCodec::codecForName("Shift_JIS") ||
           codec == QTextCodec::codecForName("EUC-KR");
}

// Signs that stand against letters in text: units, quotation marks, ordinals, dashes, the
// apostrophe and the ellipsis.
bool TakenByLetters(char16_t u)
{
    return QStringView(u"°±²³µ·«»‹›‘’‚“”„¡¿ªº–—…").contains(QChar(u));
}

QChar::Script ScriptOfLetter(QChar c)
{
    return c.unicode() < 0x80 ? QChar::Script_Latin : c.script();
}

// Whether the Latin words of a text are those of a Western language: a letter beyond ASCII stands
// among ASCII letters (Café, Größe), or alone between ASCII signs (à, Ø 200). A word of such
// letters alone, or one of them between signs beyond ASCII, is GBK Chinese read in a Latin page:
// 门厅 is "ÃÅÌü", 厨房 "³ø·¿".
bool LatinWordsRead(const QString& text)
{
    const auto beyondAscii = [&text](qsizetype i) { return i >= 0 && i < text.size() && text.at(i).unicode() >= 0x80; };
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        int latinBeyond = 0;
        bool ascii = false;
        for (; end < text.size() && (text.at(end).isLetter() || text.at(end).isMark()); ++end) {
            const QChar c = text.at(end);
            if (c.unicode() < 0x80)
                ascii = true;
            else if (c.script() == QChar::Script_Latin)
                ++latinBeyond;
        }
        if (!ascii && (latinBeyond > 1 || (latinBeyond == 1 && (beyondAscii(start - 1) || beyondAscii(end)))))
            return false;
        start = end == start ? end + 1 : end;
    }
    return true;
}

// Whether a single-byte code page's reading of a text is text: the letters of a word of one script
// (marks, and the signs of no script, go with any), no sign beyond ASCII against a letter beyond
// ASCII that letters do not take, and Latin words as Western languages write them. GBK Chinese read
// in a Western page is not: 外墙 is "ÍâÇ½", 办公室 "°ì¹«ÊÒ".
bool PageReadsAsText(const QString& text)
{
    if (!LatinWordsRead(text))
        return false;
    const auto beyondAsciiLetter = [&text](qsizetype i) {
        return i >= 0 && i < text.size() && text.at(i).unicode() >= 0x80 && text.at(i).isLetter();
    };
    QChar::Script word = QChar::Script_Unknown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isLetter() || c.isMark()) {
            const QChar::Script script = ScriptOfLetter(c);
            if (script == QChar::Script_Common || script == QChar::Script_Inherited)
                continue;
            if (word != QChar::Script_Unknown && script != word)
                return false;
            word = script;
            continue;
        }
        word = QChar::Script_Unknown;
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || c == QChar::ReplacementCharacter)
            return false;
        if (u >= 0x80 && !TakenByLetters(u) && (beyondAsciiLetter(i - 1) || beyondAsciiLetter(i + 1)))
            return false;
    }
    return true;
}

// Whether a code page's reading holds a sign it did not read: U+FFFD, or a control character (a
// byte a Western page leaves unassigned, 0x81, comes out as the control U+0081).
bool HasUnreadSign(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QChar::ReplacementCharacter || c.category() == QChar::Other_Control;
    });
}

// The page's reading of the bytes, where it reads every one of them.
std::optional<QString> EveryByteIn(QTextCodec& codec, const QByteArray& raw)
{
    QTextCodec::ConverterState state;
    QString text = codec.toUnicode(raw.constData(), static_cast<int>(raw.size()), &state);
    if (state.invalidChars != 0 || state.remainingChars != 0 || HasUnreadSign(text))
        return std::nullopt;
    return text;
}

// Whether a text holds a sign of three or four bytes in UTF-8.
bool HasLongSign(const QString& utf8)
{
    return std::any_of(utf8.begin(), utf8.end(), [](QChar c) { return c.unicode() >= 0x800; });
}

// The code pages of the \M+n escape: 1 Japanese, 2 traditional Chinese, 3 Korean, 5 GBK.
QTextCodec* CodecOfMif(QChar digit)
{
    switch (digit.unicode()) {
    case '1':
        return QTextCodec::codecForName("Shift_JIS");
    case '2':
        return QTextCodec::codecForName("Big5");
    case '3':
        return QTextCodec::codecForName("EUC-KR");
    case '5':
        return Gbk();
    default:
        return nullptr;
    }
}

bool IsHex(const QString& text, int from, int count)
{
    if (from + count > text.size())
        return false;
    for (int i = from; i < from + count; ++i)
        if (!isxdigit(text.at(i).toLatin1()))
            return false;
    return true;
}

// Codes that carry a value up to ';': font, height, width, colour, alignment, tracking, obliquity.
bool TakesValue(QChar code)
{
    return QStringLiteral("AaCcFfHhQqTtWwp").contains(code);
}
} // namespace

CDxfTextDecoder::CDxfTextDecoder(const std::string& version, const std::string& codePage,
                                 const CTextCode& fileCode)
    : m_codeName(CTextCode(CTextCode::Kind::Utf8).Name())
{
    const QString v = QString::fromLatin1(version.c_str()).trimmed().toUpper();
    bool numbered = false;
    const int release = v.startsWith(QLatin1String("AC")) ? v.mid(2).toInt(&numbered) : 0;
    const QString page = QString::fromLatin1(codePage.c_str()).trimmed();
    QTextCodec* codec = CodecOfCodePage(page);
    if ((numbered && release >= 1021) || fileCode.Marked()) {
        // A text neither UTF-8 nor GBK is rather in the page the drawing names.
        if (codec && codec != Gbk()) {
            m_fallback = codec;
            m_fallbackName = page.toUpper();
        }
        return;
    }
    if (codec && codec != Gbk()) {
        m_codec = codec;
        m_doubleByte = IsDoubleBytePage(codec);
        m_codeName = page.toUpper();
    } else {
        m_judged = true;
        m_fileCode = CTextCode(fileCode.GetKind() == CTextCode::Kind::Utf8 ? CTextCode::Kind::Utf8 : CTextCode::Kind::Gbk);
        m_codeName = m_fileCode.Name();
    }
}

QString CDxfTextDecoder::Decode(const std::string& bytes) const
{
    const QByteArray raw = QByteArray::fromStdString(bytes);
    if (m_codec)
        return DecodeInPage(raw);
    if (m_judged) {
        const CFileTextDecoder::SPiece piece = CFileTextDecoder::ReadPiece(raw, m_fileCode);
        return NotedPiece(piece);
    }
    // UTF-8 by the drawing's version or mark; a text of another program's GBK all the same, named;
    // one of neither in the page the drawing names, where it reads every byte.
    if (const std::optional<QString> utf8 = CGbkCodec::StrictUtf8(raw))
        return ResolveEscapes(*utf8);
    if (const std::optional<QString> gbk = CGbkCodec::StrictGbk(raw)) {
        const QString text = ResolveEscapes(*gbk);
        m_note.Add(text, CTextCode(CTextCode::Kind::Gbk).Name(), QString(), QString());
        return text;
    }
    if (m_fallback) {
        if (const std::optional<QString> page = EveryByteIn(*m_fallback, raw)) {
            const QString text = ResolveEscapes(*page);
            m_note.Add(text, m_fallbackName, QString(), QString());
            return text;
        }
    }
    return NotedPiece(CFileTextDecoder::ReadPiece(raw, CTextCode(CTextCode::Kind::Utf8)));
}

QString CDxfTextDecoder::NotedPiece(const CFileTextDecoder::SPiece& piece) const
{
    const QString text = ResolveEscapes(piece.Text);
    m_note.Add(text, piece.ReadCode, piece.OtherCode, ResolveEscapes(piece.Other));
    if (!piece.Problem.isEmpty())
        m_note.AddProblem(text, piece.Problem);
    return text;
}

QString CDxfTextDecoder::DecodeInPage(const QByteArray& raw) const
{
    QTextCodec::ConverterState state;
    const QString page = m_codec->toUnicode(raw.constData(), static_cast<int>(raw.size()), &state);
    const bool pageReads = state.invalidChars == 0 && state.remainingChars == 0 && !HasUnreadSign(page);
    const bool pageText = pageReads && (m_doubleByte || PageReadsAsText(page));
    const QString gbkName = CTextCode(CTextCode::Kind::Gbk).Name();
    const QString utf8Name = CTextCode(CTextCode::Kind::Utf8).Name();
    const std::optional<QString> utf8 = CGbkCodec::StrictUtf8(raw);
    const bool beyondAscii = std::any_of(raw.begin(), raw.end(), [](char b) { return (b & 0x80) != 0; });
    // Read in another code: named, with the page's reading where the page reads it too.
    const auto other = [&](const QString& read, const QString& code) {
        const QString text = ResolveEscapes(read);
        m_note.Add(text, code, pageReads ? m_codeName : QString(), pageReads ? ResolveEscapes(page) : QString());
        return text;
    };
    // A single-byte page's text is hardly ever UTF-8 beyond ASCII too; a double-byte page's may be.
    if (utf8 && beyondAscii && (!m_doubleByte || !pageText || HasLongSign(*utf8)))
        return other(*utf8, utf8Name);
    const std::optional<QString> gbk = CFileTextDecoder::EverydayGbk(raw);
    if (gbk && !pageText)
        return other(*gbk, gbkName);
    // Rare Chinese rather than signs the page cannot read.
    if (const std::optional<QString> rare = pageReads ? std::nullopt : CGbkCodec::StrictGbk(raw))
        return other(*rare, gbkName);
    // The page's reading, another likely one named, or what none of the three reads.
    const QString text = ResolveEscapes(page);
    if (utf8 && beyondAscii)
        m_note.Add(text, QString(), utf8Name, ResolveEscapes(*utf8));
    else if (gbk)
        m_note.Add(text, QString(), gbkName, ResolveEscapes(*gbk));
    else if (!pageReads)
        m_note.AddProblem(text, QStringLiteral("含有%1、GBK和UTF-8都不能读的字节").arg(m_codeName));
    else if (!pageText) // each byte a sign of the page, but no text of it either
        m_note.AddProblem(text, QStringLiteral("含有GBK和UTF-8都不能读的字节"));
    return text;
}

QString CDxfTextDecoder::ReadingNote(const QString& file) const
{
    return m_note.Text(file, m_codeName);
}

QString CDxfTextDecoder::ResolveEscapes(const QString& text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 2 < text.size() && text.at(i + 2) == QLatin1Char('+')) {
            const QChar kind = text.at(i + 1).toUpper();
            if (kind == QLatin1Char('U') && IsHex(text, i + 3, 4)) {
                out += QChar(text.mid(i + 3, 4).toUShort(nullptr, 16));
                i += 6;
                continue;
            }
            if (kind == QLatin1Char('M') && i + 3 < text.size() && IsHex(text, i + 4, 4)) {
                if (QTextCodec* codec = CodecOfMif(text.at(i + 3))) {
                    const ushort code = text.mid(i + 4, 4).toUShort(nullptr, 16);
                    const char pair[2] = {char(code >> 8), char(code & 0xff)};
                    out += codec->toUnicode(pair, 2);
                    i += 7;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

QString CDxfTextDecoder::PlainText(const QString& text)
{
    if (!text.contains(QLatin1String("%%")))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('%') || i + 2 >= text.size() || text.at(i + 1) != QLatin1Char('%')) {
            out += text.at(i);
            continue;
        }
        const QChar code = text.at(i + 2).toLower();
        if (code == QLatin1Char('c'))
            out += QChar(0x00D8);
        else if (code == QLatin1Char('d'))
            out += QChar(0x00B0);
        else if (code == QLatin1Char('p'))
            out += QChar(0x00B1);
        else if (code == QLatin1Char('%'))
            out += QLatin1Char('%');
        else if (code == QLatin1Char('u') || code == QLatin1Char('o')) {
            // Underline and overline switches: the underlay draws no lines for them.
        } else if (code.isDigit() && i + 4 < text.size() && text.at(i + 3).isDigit() &&
                   text.at(i + 4).isDigit()) {
            out += QChar(ushort(text.mid(i + 2, 3).toUShort()));
            i += 2;
        } else {
            out += text.mid(i, 3);
        }
        i += 2;
    }
    return out;
}

QStringList CDxfTextDecoder::MTextLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            line += c;
            continue;
        }
        const QChar code = text.at(++i);
        if (code == QLatin1Char('P')) {
            lines << PlainText(line);
            line.clear();
        } else if (code == QLatin1Char('~')) {
            line += QLatin1Char(' ');
        } else if (code == QLatin1Char('\\') || code == QLatin1Char('{') || code == QLatin1Char('}')) {
            line += code;
        } else if (code == QLatin1Char('S')) {
            // Stacked fraction "\Snum^den;" (or num/den, num#den): shown as num/den.
            const int end = text.indexOf(QLatin1Char(';'), i + 1);
            QString stack = text.mid(i + 1, (end < 0 ? text.size() : end) - i - 1);
            stack.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
            line += stack.trimmed();
            i = end < 0 ? text.size() : end;
        } else if (TakesValue(code)) {
            const int end = text.indexOf(QLatin1Char(';'), i + 1);
            i = end < 0 ? text.size() : end;
        } else if (!QStringLiteral("LlOoKkNX").contains(code)) {
            line += code;
        }
    }
    lines << PlainText(line);
    return lines;
}
