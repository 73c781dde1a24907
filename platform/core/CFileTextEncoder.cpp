#include "platform/core/CFileTextEncoder.h"

#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CGuessedTexts.h"

#include <algorithm>

CFileTextEncoder CFileTextEncoder::ForPass(int pass, const CGuessedTexts* guessed)
{
    using Kind = CTextCode::Kind;
    const Kind kinds[PassCount] = {Kind::Gbk, Kind::Utf8, Kind::Utf16LE, Kind::Utf8};
    return CFileTextEncoder(CTextCode(kinds[pass], true), pass < PassCount - 1 ? guessed : nullptr);
}

QByteArray CFileTextEncoder::Bytes(const QString& text)
{
    if (!CFileTextDecoder::ReadsBack(text, true) && !m_unreadable.contains(text))
        m_unreadable << text;
    const QByteArray* kept = m_guessed ? m_guessed->KeptBytes(text) : nullptr;
    const QByteArray bytes = kept ? *kept : text.isEmpty() ? QByteArray() : m_code.Encode(text);
    m_texts << text;
    m_bytes << bytes;
    m_kept << (kept != nullptr);
    return bytes;
}

bool CFileTextEncoder::ReadsBack() const
{
    const bool gbk = m_code.GetKind() == CTextCode::Kind::Gbk;
    if (!KeptGuesses() && !m_code.IsUtf16())
        return !gbk || NotReadBackFromGbk(m_texts, true).isEmpty();
    // The bytes as written: the kept ones read as they did, named again.
    CFileTextDecoder decoder;
    for (const QByteArray& bytes : m_bytes)
        decoder.Add(bytes);
    decoder.Decode();
    for (int i = 0; i < m_texts.size(); ++i)
        if (!decoder.Problem(i).isEmpty() || decoder.Text(i) != m_texts[i] ||
            (gbk && !m_kept[i] && decoder.Named(i)))
            return false;
    return true;
}

QStringList CFileTextEncoder::NotReadBackFromGbk(const QStringList& texts, bool silently)
{
    // The code of a file is judged over all its texts: each must be held by GBK, and the file of
    // them must be taken as GBK.
    CFileTextDecoder decoder;
    for (const QString& text : texts)
        decoder.Add(CGbkCodec::ToGbk(text));
    decoder.Decode();
    const bool silent = !silently || decoder.ReadingNote(QString()).isEmpty();
    QStringList differing;
    for (int i = 0; i < texts.size(); ++i)
        if ((!decoder.Problem(i).isEmpty() || decoder.Text(i) != texts[i] ||
             !CFileTextDecoder::ReadsBack(texts[i], false) ||
             (!silent &&
              std::any_of(texts[i].begin(), texts[i].end(), [](QChar c) { return c.unicode() >= 0x80; }))) &&
            !differing.contains(texts[i]))
            differing << texts[i];
    return differing;
}

QString CFileTextEncoder::SavedNote(const QString& file, const CTextCode& code)
{
    return QStringLiteral("%1已按%2编码保存，其中的文字按打开时所读的写入。").arg(file, code.Name());
}
