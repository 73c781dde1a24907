#include "platform/core/CFileTextDecoder.h"

#include "platform/core/CGbkCodec.h"
#include "platform/core/CReadingNote.h"
#include "platform/core/CRegularFile.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {
const QByteArray kUtf8Mark = CTextCode(CTextCode::Kind::Utf8).Mark();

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

// Whether the bytes are valid UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF), and
// then whether a sign of three or four bytes is among them; without building the text, as a
// drawing may be large.
std::optional<bool> Utf8Shape(const QByteArray& bytes)
{
    bool longSign = false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char lead = b[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else
            return std::nullopt;
        if (i + length > n || b[i + 1] < low || b[i + 1] > high)
            return std::nullopt;
        for (int k = 2; k < length; ++k)
            if (b[i + k] < 0x80 || b[i + k] > 0xBF)
                return std::nullopt;
        longSign = longSign || length > 2;
        i += length;
    }
    return longSign;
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

std::optional<QString> StrictUtf16(const QByteArray& bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                           QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    // The decoder keeps a half of a pair without its other half: no character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return std::nullopt;
    }
    return text;
}

bool InRanges(char16_t u, std::initializer_list<std::pair<char16_t, char16_t>> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [u](const auto& r) { return u >= r.first && u <= r.second; });
}

// Signs of Chinese text that UTF-16 writes without a NUL byte: punctuation, CJK symbols, kana,
// ideographs, full-width forms. Not the rare ideographs of the extension block, where two ASCII
// letters in UTF-16 fall ("AB" is U+4241).
bool IsChineseSign(char16_t u)
{
    return InRanges(u, {{0x2000, 0x206F},
                        {0x2100, 0x214F},
                        {0x3000, 0x30FF},
                        {0x4E00, 0x9FFF},
                        {0xF900, 0xFAFF},
                        {0xFF00, 0xFFEF}});
}

// What a text in UTF-16 may hold: Latin, Greek and Cyrillic letters, symbols, Chinese signs and
// signs beyond the basic plane. GBK and UTF-8 bytes read as UTF-16 fall mostly on Hangul, Yi and
// the private-use and surrogate areas instead.
bool IsUtf16TextSign(char16_t u)
{
    return u < 0x0530 || InRanges(u, {{0x2000, 0x2BFF}, {0xD800, 0xDFFF}}) || IsChineseSign(u);
}

// The text of UTF-16 bytes of the order given, when they are Chinese signs alone: what a text of
// a UTF-16 file is without a NUL byte.
std::optional<QString> ChineseUtf16(const QByteArray& bytes, bool bigEndian)
{
    std::optional<QString> text = StrictUtf16(bytes, bigEndian);
    if (!text || text->isEmpty() ||
        !std::all_of(text->begin(), text->end(), [](QChar c) { return IsChineseSign(c.unicode()); }))
        return std::nullopt;
    return text;
}

bool ReadsAsUtf16Text(const QByteArray& bytes, bool bigEndian)
{
    const std::optional<QString> text = StrictUtf16(bytes, bigEndian);
    return text &&
           std::all_of(text->begin(), text->end(), [](QChar c) { return IsUtf16TextSign(c.unicode()); });
}
} // namespace

// What the bytes show of UTF-16: a byte-order mark, or NUL bytes (a Latin letter or digit: GBK
// and UTF-8 texts hold none) where the text reads in one byte order or both as signs of text.
// The order the text itself prefers: its mark's, the one it reads in, or, where both read, the
// one that puts more of its NUL bytes on the high side ("twin" is little-endian, 一 alone either).
CFileTextDecoder::SUtf16 CFileTextDecoder::Utf16Shown(const QByteArray& bytes)
{
    SUtf16 shown;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        shown.Order = bytes.at(0) == '\xFE' ? 1 : 0;
        shown.Marked = shown.Decisive = true;
        shown.Reads[shown.Order] = StrictUtf16(bytes.mid(2), shown.Order == 1).has_value();
        return shown;
    }
    if (bytes.isEmpty() || bytes.size() % 2 != 0 || !bytes.contains('\0'))
        return shown;
    qsizetype nulls[2] = {0, 0};
    for (qsizetype i = 0; i < bytes.size(); ++i)
        nulls[i % 2] += bytes.at(i) == '\0' ? 1 : 0;
    shown.Reads[0] = ReadsAsUtf16Text(bytes, false);
    shown.Reads[1] = ReadsAsUtf16Text(bytes, true);
    shown.Decisive = shown.Reads[0] != shown.Reads[1];
    if (shown.Decisive)
        shown.Order = shown.Reads[1] ? 1 : 0;
    // The high byte of a Latin sign: the second of a pair in little-endian order.
    else if (shown.Reads[0] && nulls[0] != nulls[1])
        shown.Order = nulls[1] > nulls[0] ? 0 : 1;
    return shown;
}

namespace {
QByteArray WithoutMark(const QByteArray& bytes, const QByteArray& mark)
{
    return bytes.startsWith(mark) ? bytes.mid(mark.size()) : bytes;
}

QByteArray Utf16Body(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ? bytes.mid(2) : bytes;
}

// A character of GB 2312, the simplified Chinese of everyday text (both GBK bytes from 0xA1 on).
bool InGb2312(QChar c)
{
    const QByteArray bytes = CGbkCodec::ToGbk(QString(c));
    return bytes.size() == 2 && static_cast<unsigned char>(bytes[0]) >= 0xA1 &&
           static_cast<unsigned char>(bytes[0]) <= 0xF7 && static_cast<unsigned char>(bytes[1]) >= 0xA1 &&
           CGbkCodec::StrictGbk(bytes) == QString(c);
}

// The alphabets of names written in UTF-8 that GBK may read as Chinese: the letters of the
// languages written in Latin (Latin-1; of Latin Extended-A all but the letters of Esperanto,
// Catalan's Ŀ and the rarer signs ĸ, ŉ, Ŋ, ſ, Ĳ, Ŧ, Ĩ, Ĭ, Ŏ, Ũ, Ŭ; Romanian's Ș ș Ț ț), Greek
// (with tonos and dialytika) and Cyrillic (the Slavic alphabets, the Kazakh letters). Their signs
// of two bytes in UTF-8 are what GBK Chinese reads as in UTF-8 too ("目" as "Ŀ"), but beside the
// rarer ones (archaic, phonetic, combining signs).
enum class EScript
{
    None,
    Latin,
    Greek,
    Cyrillic
};

EScript ScriptOf(char16_t u)
{
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
        (InRanges(u, {{0xC0, 0xD6}, {0xD8, 0xF6}, {0xF8, 0x17E}, {0x218, 0x21B}}) &&
         !InRanges(u, {{0x108, 0x109}, {0x11C, 0x11D}, {0x124, 0x125}, {0x128, 0x129}, {0x12C, 0x12D},
                       {0x132, 0x135}, {0x138, 0x138}, {0x13F, 0x140}, {0x149, 0x14B}, {0x14E, 0x14F},
                       {0x15C, 0x15D}, {0x166, 0x169}, {0x16C, 0x16D}})))
        return EScript::Latin;
    if (InRanges(u, {{0x386, 0x386}, {0x388, 0x38A}, {0x38C, 0x38C}, {0x38E, 0x3A1}, {0x3A3, 0x3CE}}))
        return EScript::Greek;
    if (InRanges(u, {{0x400, 0x45F}, {0x490, 0x493}, {0x49A, 0x49B}, {0x4A2, 0x4A3}, {0x4AE, 0x4B1},
                     {0x4BA, 0x4BB}, {0x4D8, 0x4D9}, {0x4E8, 0x4E9}}))
        return EScript::Cyrillic;
    return EScript::None;
}

// Signs of units that stand beside letters and numbers: ° ± ² ³ µ ·.
bool IsUnitSign(char16_t u)
{
    return u == 0xB0 || u == 0xB1 || u == 0xB2 || u == 0xB3 || u == 0xB5 || u == 0xB7;
}

// The signs of Latin-1 (¡ to ¿, × and ÷).
bool IsLatin1Sign(char16_t u)
{
    return (u >= 0xA0 && u <= 0xBF) || u == 0xD7 || u == 0xF7;
}

// Signs of Latin-1 that stand against a letter in text: units, quotation marks, ordinals.
bool TouchesLetters(char16_t u)
{
    return IsUnitSign(u) || u == 0xAB || u == 0xBB || u == 0xA1 || u == 0xBF || u == 0xAA || u == 0xBA;
}

bool IsAsciiDigit(const QString& text, qsizetype i)
{
    return i >= 0 && i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
}

bool IsLetterAt(const QString& text, qsizetype i)
{
    return i >= 0 && i < text.size() && text.at(i).isLetter();
}

// What the UTF-8 reading of a text of two-byte signs says of it.
struct SUtf8Reading
{
    // Letters of the alphabets above, those beyond ASCII in a word of one alphabet ("ΔT" is one),
    // and signs of units alone beyond ASCII: names in European languages, units.
    bool Usual = false;
    // Signs that are no text: a letter beyond those alphabets (ǽ, ѧ, ͳ), a word of letters of two
    // alphabets ("Eλ"), a sign against a letter that stands apart from letters ("A¥"), or signs
    // alone without a letter or digit ("·").
    bool Strange = false;
    // A sign of units where units stand: ° after a digit or before C or F, ± before a digit.
    bool UnitsInPlace = false;
};

SUtf8Reading ReadUtf8(const QString& text)
{
    SUtf8Reading reading;
    bool beyondAscii = false, usual = true, letterOrDigit = false;
    // The alphabet of the word so far, of all its letters and of those beyond ASCII.
    EScript word = EScript::None, wordBeyond = EScript::None;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        const EScript own = ScriptOf(u);
        letterOrDigit = letterOrDigit || text.at(i).isLetterOrNumber();
        if (!text.at(i).isLetter()) {
            word = wordBeyond = EScript::None;
        } else {
            reading.Strange = reading.Strange || (word != EScript::None && own != word);
            word = own;
            if (u >= 0x80) {
                usual = usual && (wordBeyond == EScript::None || own == wordBeyond);
                wordBeyond = own;
            }
        }
        if (u < 0x80)
            continue;
        beyondAscii = true;
        if (own != EScript::None)
            continue;
        usual = usual && IsUnitSign(u);
        if (!IsLatin1Sign(u))
            reading.Strange = true;
        else if (!TouchesLetters(u) && (IsLetterAt(text, i - 1) || IsLetterAt(text, i + 1)))
            reading.Strange = true;
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if ((u == 0xB0 && (IsAsciiDigit(text, i - 1) || next == QLatin1Char('C') || next == QLatin1Char('F'))) ||
            (u == 0xB1 && IsAsciiDigit(text, i + 1)))
            reading.UnitsInPlace = true;
    }
    reading.Strange = reading.Strange || !letterOrDigit;
    reading.Usual = beyondAscii && usual;
    return reading;
}

// Whether UTF-8 reads a text as a word of one of the alphabets above, of two letters or more
// beyond ASCII: a name in a European language, such as GBK may read as everyday Chinese too
// ("βιβλίο" is "尾喂尾位委慰" there). A single letter is rather GBK's character (一 is "һ").
bool ReadsAsWord(const QString& utf8)
{
    const SUtf8Reading reading = ReadUtf8(utf8);
    const auto letters = std::count_if(utf8.begin(), utf8.end(), [](QChar c) {
        return c.unicode() >= 0x80 && ScriptOf(c.unicode()) != EScript::None;
    });
    return reading.Usual && !reading.Strange && letters >= 2;
}

bool IsLowerLatin(const QString& text, qsizetype i)
{
    return i >= 0 && i < text.size() && text.at(i) >= QLatin1Char('a') && text.at(i) <= QLatin1Char('z');
}

// Whether GBK reads a text as signs Chinese text rarely has: a character outside GB 2312, or one
// standing in a Latin word, beside a small letter ("Caf茅", "Z眉rich", "m虏"). The program's own
// names of such characters ("路", "Low-E位", "A楼") have none.
bool RareInGbk(const QString& gbk)
{
    for (qsizetype i = 0; i < gbk.size(); ++i)
        if (gbk.at(i).unicode() >= 0x80 &&
            (!InGb2312(gbk.at(i)) || IsLowerLatin(gbk, i - 1) || IsLowerLatin(gbk, i + 1)))
            return true;
    return false;
}

// The text with what is no character (a private-use sign, half a surrogate pair), or a control
// character, shown as U+FFFD, for naming it.
QString Shown(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || c.category() == QChar::Other_PrivateUse || IsControlChar(c))
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

const QString kSurrogate = QStringLiteral("含有UTF-8不允许的代理项编码（U+D800至U+DFFF）");
const QString kUnreadable = QStringLiteral("含有GBK和UTF-8都不能读的字节");

QString OtherCodeProblem(const QString& code, const CTextCode& file)
{
    return QStringLiteral("是%1编码，而文件的其他文字是%2编码").arg(code, file.Name());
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

bool CFileTextDecoder::ReadsBack(const QString& text, bool utf8)
{
    if (std::any_of(text.begin(), text.end(), IsControlChar))
        return false;
    if (utf8)
        return QString::fromUtf8(text.toUtf8()) == text;
    return CGbkCodec::StrictGbk(CGbkCodec::ToGbk(text)) == text;
}

QByteArray CFileTextDecoder::Utf8Bytes(const QString& text)
{
    return text.isEmpty() ? QByteArray() : CTextCode(CTextCode::Kind::Utf8, true).Encode(text);
}

CFileTextDecoder::SText CFileTextDecoder::Judge(const QByteArray& bytes, bool whole)
{
    SText text;
    text.Bytes = bytes;
    text.Utf16 = Utf16Shown(bytes);
    text.Ascii = IsAscii(bytes);
    if (text.Ascii || text.Utf16.Order >= 0)
        return text;
    text.Utf8Marked = bytes.startsWith(kUtf8Mark);
    const std::optional<bool> utf8 = Utf8Shape(WithoutMark(bytes, kUtf8Mark));
    text.Utf8 = utf8.has_value();
    text.Utf8Long = utf8.value_or(false);
    // A whole file is UTF-8 by a sign of three bytes and GBK when UTF-8 does not read it, whatever
    // GBK makes of it; a large drawing need not go through the codec for that.
    if (!whole || (text.Utf8 && !text.Utf8Long)) {
        const std::optional<QString> gbk = text.Utf8Marked ? std::nullopt : CGbkCodec::StrictGbk(bytes);
        text.Gbk = gbk.has_value();
        if (text.Gbk && text.Utf8 && !text.Utf8Long) {
            // Read in both, the text shows the code whose reading is text where the other's is not.
            const SUtf8Reading utf8 = ReadUtf8(QString::fromUtf8(bytes));
            const bool rareInGbk = RareInGbk(*gbk);
            text.Latin = utf8.Usual && (rareInGbk || utf8.UnitsInPlace);
            text.GbkShown = utf8.Strange && !rareInGbk && !utf8.UnitsInPlace;
        }
    }
    return text;
}

bool CFileTextDecoder::ShowsUtf8(const SText& text)
{
    return text.Utf8Marked || (text.Utf8 && (!text.Gbk || text.Latin));
}

bool CFileTextDecoder::LeansToUtf8(const SText& text)
{
    return ShowsUtf8(text) || (text.Utf8 && text.Utf8Long);
}

CTextCode CFileTextDecoder::JudgeFile(const std::vector<SText>& texts)
{
    // The order: what the texts that show UTF-16 prefer, those that read in one order alone (or
    // carry a mark) counting twice.
    int utf16 = 0, votes[2] = {0, 0};
    for (const SText& text : texts)
        if (text.Utf16.Order >= 0) {
            ++utf16;
            votes[text.Utf16.Order] += text.Utf16.Decisive ? 2 : 1;
        }
    if (utf16 > 0) {
        const bool order = votes[1] > votes[0];
        // Texts of other codes that UTF-16 does not read as Chinese speak against it.
        int against = 0;
        for (const SText& text : texts)
            if (text.Utf16.Order < 0 && !text.Ascii && (text.Utf8 || text.Gbk) &&
                !ChineseUtf16(text.Bytes, order))
                ++against;
        if (utf16 > against)
            return CTextCode(order ? CTextCode::Kind::Utf16BE : CTextCode::Kind::Utf16LE);
    }
    // One vote a text, for the code it shows or leans to; GBK, the format's, where as many lean to
    // each. ASCII alone is UTF-8 too, the code a text added to it is best written in.
    int utf8 = 0, gbk = 0;
    bool ascii = true;
    for (const SText& text : texts) {
        if (text.Ascii || text.Utf16.Order >= 0)
            continue;
        ascii = false;
        if (LeansToUtf8(text))
            ++utf8;
        else if (text.Gbk)
            ++gbk;
    }
    return CTextCode(ascii || utf8 > gbk ? CTextCode::Kind::Utf8 : CTextCode::Kind::Gbk);
}

void CFileTextDecoder::Decode()
{
    for (SText& text : m_texts)
        text = Judge(text.Bytes, false);
    m_code = JudgeFile(m_texts);
    for (SText& text : m_texts)
        Read(text);
    FindOtherReadings();
}

void CFileTextDecoder::Read(SText& text) const
{
    text.Problem.clear();
    text.Text.clear();
    const auto refuse = [&text](const QString& shown, const QString& problem) {
        text.Text = Shown(shown);
        text.Problem = problem;
    };
    const QByteArray& bytes = text.Bytes;
    const QByteArray utf8Body = WithoutMark(bytes, kUtf8Mark);
    const bool bigEndian = m_code.GetKind() == CTextCode::Kind::Utf16BE;
    if (text.Utf16.Order >= 0) {
        // In the file's order where it reads so, unless its mark says otherwise.
        const bool order = !text.Utf16.Marked && m_code.IsUtf16() && text.Utf16.Reads[bigEndian]
                               ? bigEndian
                               : text.Utf16.Order == 1;
        const std::optional<QString> read = StrictUtf16(Utf16Body(bytes), order);
        if (!read)
            return refuse(
                CTextCode(order ? CTextCode::Kind::Utf16BE : CTextCode::Kind::Utf16LE).Decode(bytes),
                QStringLiteral("含有UTF-16不能读的字节"));
        if (!m_code.IsUtf16())
            return refuse(*read, OtherCodeProblem(QStringLiteral("UTF-16"), m_code));
        text.Text = *read;
        text.ReadIn = m_code.GetKind();
    } else if (m_code.IsUtf16()) {
        text.ReadIn = m_code.GetKind();
        // Chinese signs alone, whose bytes may be those of ASCII letters and controls (学校 is
        // "f[!h", "。" is 02 30).
        if (const std::optional<QString> read = ChineseUtf16(bytes, bigEndian))
            text.Text = *read;
        else if (text.Ascii)
            text.Text = QString::fromLatin1(bytes);
        else if (text.Utf8)
            return refuse(QString::fromUtf8(utf8Body), OtherCodeProblem(QStringLiteral("UTF-8"), m_code));
        else if (text.Gbk)
            return refuse(CGbkCodec::FromGbk(bytes), OtherCodeProblem(QStringLiteral("GBK"), m_code));
        else
            return refuse(m_code.Decode(bytes), QStringLiteral("含有UTF-16不能读的字节"));
    } else if (text.Ascii) {
        text.Text = QString::fromLatin1(bytes);
        text.ReadIn = m_code.GetKind();
    } else {
        // A text that shows its code is read in it, one that does not in the file's.
        const bool utf8File = m_code.GetKind() == CTextCode::Kind::Utf8;
        if (text.Utf8 && (ShowsUtf8(text) || (utf8File && !text.GbkShown))) {
            text.Text = QString::fromUtf8(utf8Body);
            text.ReadIn = CTextCode::Kind::Utf8;
        } else if (utf8File && HasUtf8Surrogate(bytes)) {
            // Halves of a pair coded one by one, as some programs write UTF-8: no GBK text.
            return refuse(QString::fromUtf8(bytes), kSurrogate);
        } else if (text.Gbk) {
            text.Text = CGbkCodec::FromGbk(bytes);
            text.ReadIn = CTextCode::Kind::Gbk;
        } else {
            return refuse(utf8File ? QString::fromUtf8(utf8Body) : CGbkCodec::FromGbk(bytes),
                          HasUtf8Surrogate(bytes) ? kSurrogate : kUnreadable);
        }
    }
    const auto control = std::find_if(text.Text.begin(), text.Text.end(), IsControlChar);
    if (control == text.Text.end())
        return;
    const char16_t u = control->unicode();
    refuse(text.Text, u < 0x80 ? QStringLiteral("含有控制字符0x%1").arg(u, 2, 16, QLatin1Char('0'))
                               : QStringLiteral("含有控制字符U+%1")
                                     .arg(QString::number(u, 16).toUpper().rightJustified(4, '0')));
}

bool CFileTextDecoder::ReadInOther(const SText& text) const
{
    return !text.Ascii && !m_code.IsUtf16() && text.ReadIn != m_code.GetKind();
}

bool CFileTextDecoder::Named(int index) const
{
    const SText& text = m_texts.at(static_cast<size_t>(index));
    return text.Problem.isEmpty() && (!text.Other.isEmpty() || ReadInOther(text));
}

void CFileTextDecoder::NameOtherReading(SText& text, const CTextCode& fileCode)
{
    const auto name = [&text](const QString& code, const QString& other) {
        text.OtherCode = code;
        text.Other = Shown(other);
    };
    if (text.Ascii || text.Utf8Marked || text.Utf16.Order >= 0)
        return;
    // Read in UTF-8 where GBK reads it too (GBK is the format's code); read in GBK where UTF-8 reads
    // it with a long sign (rarely GBK, often UTF-8 pasted among GBK), as a word of a European
    // language, or as the file is not.
    if (text.ReadIn == CTextCode::Kind::Utf8 && text.Gbk) {
        name(QStringLiteral("GBK"), CGbkCodec::FromGbk(text.Bytes));
    } else if (text.ReadIn == CTextCode::Kind::Gbk && text.Utf8 &&
               (text.Utf8Long || fileCode.GetKind() == CTextCode::Kind::Utf8 ||
                ReadsAsWord(QString::fromUtf8(text.Bytes)))) {
        name(QStringLiteral("UTF-8"), QString::fromUtf8(text.Bytes));
    } else if (text.ReadIn == CTextCode::Kind::Utf8 && fileCode.GetKind() == CTextCode::Kind::Utf8) {
        std::optional<QString> utf16 = ChineseUtf16(text.Bytes, false);
        if (!utf16)
            utf16 = ChineseUtf16(text.Bytes, true);
        if (utf16)
            name(QStringLiteral("UTF-16"), *utf16);
    }
}

void CFileTextDecoder::FindOtherReadings()
{
    for (SText& text : m_texts) {
        text.OtherCode.clear();
        text.Other.clear();
    }
    if (HasProblems())
        return;
    if (m_code.IsUtf16()) {
        // Only the texts without NUL bytes read in another code too.
        for (SText& text : m_texts)
            if (!text.Ascii && !text.Utf16.Marked && text.Utf16.Order < 0 && text.Gbk) {
                text.OtherCode = QStringLiteral("GBK");
                text.Other = Shown(CGbkCodec::FromGbk(text.Bytes));
            }
        return;
    }
    bool named = false;
    for (SText& text : m_texts) {
        NameOtherReading(text, m_code);
        named = named || !text.Other.isEmpty() || ReadInOther(text);
    }
    if (m_code.GetKind() != CTextCode::Kind::Gbk)
        return;
    // Of the texts read in GBK as the file is: a file of them that UTF-8 reads as Latin and Greek
    // letters and units alone, or, none showing another code, one that GBK reads as rare
    // characters alone and UTF-16 as everyday Chinese.
    std::vector<SText*> others;
    for (SText& text : m_texts)
        if (!text.Ascii && !text.Utf8Marked && text.Utf16.Order < 0 && text.ReadIn == CTextCode::Kind::Gbk &&
            text.Other.isEmpty())
            others.push_back(&text);
    if (others.empty())
        return;
    if (std::all_of(others.begin(), others.end(), [](const SText* text) {
            return text->Utf8 && ReadUtf8(QString::fromUtf8(text->Bytes)).Usual;
        })) {
        for (SText* text : others) {
            text->OtherCode = QStringLiteral("UTF-8");
            text->Other = Shown(QString::fromUtf8(text->Bytes));
        }
        return;
    }
    if (named)
        return;
    for (const bool bigEndian : {false, true}) {
        const auto simplified = [bigEndian](const SText* text) {
            const std::optional<QString> utf16 = ChineseUtf16(text->Bytes, bigEndian);
            const QString gbk = CGbkCodec::FromGbk(text->Bytes);
            return utf16 && std::all_of(utf16->begin(), utf16->end(), InGb2312) &&
                   std::none_of(gbk.begin(), gbk.end(), InGb2312);
        };
        if (std::all_of(others.begin(), others.end(), simplified)) {
            for (SText* text : others) {
                text->OtherCode = QStringLiteral("UTF-16");
                text->Other = Shown(*ChineseUtf16(text->Bytes, bigEndian));
            }
            return;
        }
    }
}

QString CFileTextDecoder::ReadingNote(const QString& file, bool everyText) const
{
    if (HasProblems())
        return QString();
    CReadingNote note(everyText);
    for (const SText& text : m_texts)
        note.Add(text.Text, ReadInOther(text) ? CTextCode(text.ReadIn).Name() : QString(), text.OtherCode,
                 text.Other);
    return note.Text(file, m_code.Name());
}

CFileTextDecoder::SPiece CFileTextDecoder::ReadPiece(const QByteArray& bytes, const CTextCode& fileCode)
{
    SPiece piece;
    // A file behind a mark, or in UTF-16, has said its code.
    if (fileCode.IsUtf16() || fileCode.Marked()) {
        piece.Text = CTextCode(fileCode.GetKind()).Decode(bytes);
        return piece;
    }
    SText text = Judge(bytes, false);
    // Marks and NUL bytes belong to the whole file, not to a piece of it.
    text.Utf16 = SUtf16();
    CFileTextDecoder file;
    file.m_code = CTextCode(fileCode.GetKind());
    file.Read(text);
    if (!text.Problem.isEmpty()) {
        piece.Text = fileCode.Decode(bytes);
        piece.Problem = text.Problem;
        return piece;
    }
    NameOtherReading(text, fileCode);
    piece.Text = text.Text;
    piece.ReadCode = file.ReadInOther(text) ? CTextCode(text.ReadIn).Name() : QString();
    piece.OtherCode = text.OtherCode;
    piece.Other = text.Other;
    return piece;
}

std::optional<QString> CFileTextDecoder::EverydayGbk(const QByteArray& bytes)
{
    if (IsAscii(bytes))
        return std::nullopt;
    std::optional<QString> gbk = CGbkCodec::StrictGbk(bytes);
    if (gbk && RareInGbk(*gbk))
        gbk.reset();
    return gbk;
}

CTextCode CFileTextDecoder::JudgeWhole(const QByteArray& bytes)
{
    const SText text = Judge(bytes, true);
    const CTextCode code = JudgeFile({text});
    const bool marked = code.IsUtf16() ? text.Utf16.Marked : text.Utf8Marked;
    return CTextCode(code.GetKind(), marked);
}

CFileTextDecoder::SWholeText CFileTextDecoder::DecodeWhole(const QByteArray& bytes)
{
    const CTextCode code = JudgeWhole(bytes);
    return {code.Decode(bytes), code};
}

QByteArray CFileTextDecoder::EncodeWhole(const QString& text, const CTextCode& read)
{
    QByteArray bytes = read.Encode(text);
    if (DecodeWhole(bytes).Text != text)
        bytes = CTextCode(CTextCode::Kind::Utf8, true).Encode(text);
    return bytes;
}

bool CFileTextDecoder::ReadTextFile(const QString& path, QString& text, QString* cause, qint64 maxBytes,
                                    CTextCode* code)
{
    QByteArray bytes;
    QString why;
    if (!CRegularFile::Read(path, maxBytes, bytes, why)) {
        if (cause)
            *cause = why;
        return false;
    }
    SWholeText read = DecodeWhole(bytes);
    text = std::move(read.Text);
    if (code)
        *code = read.Code;
    return true;
}
