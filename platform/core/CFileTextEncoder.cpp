#include "platform/core/CFileTextEncoder.h"

#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CGbkCodec.h"

#include <algorithm>

QByteArray CFileTextEncoder::Bytes(const QString& text)
{
    if (!CFileTextDecoder::ReadsBack(text, true) && !m_unreadable.contains(text))
        m_unreadable << text;
    if (m_utf8)
        return CFileTextDecoder::Utf8Bytes(text);
    m_texts << text;
    return CGbkCodec::ToGbk(text);
}

bool CFileTextEncoder::ReadsBack() const
{
    return m_utf8 || NotReadBackFromGbk(m_texts, true).isEmpty();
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

QString CFileTextEncoder::SavedNote(const QString& file) const
{
    return QStringLiteral("%1已按%2编码保存，其中的文字按打开时所读的写入（打开时它们也可按另一种编码读取）。")
        .arg(file, m_utf8 ? QStringLiteral("UTF-8") : QStringLiteral("GBK"));
}
