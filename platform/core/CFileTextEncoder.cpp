#include "platform/core/CFileTextEncoder.h"

#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CGbkCodec.h"

QByteArray CFileTextEncoder::Bytes(const QString& text)
{
    if (!CFileTextDecoder::ReadsBack(text, true) && !m_unreadable.contains(text))
        m_unreadable << text;
    if (m_utf8)
        return CFileTextDecoder::Utf8Bytes(text);
    m_readsBack = m_readsBack && CFileTextDecoder::ReadsBack(text, false);
    return CGbkCodec::ToGbk(text);
}

QString CFileTextEncoder::SavedNote(const QString& file) const
{
    return QStringLiteral("%1已按%2编码保存，其中的文字按打开时所读的写入（打开时它们也可按另一种编码读取）。")
        .arg(file, m_utf8 ? QStringLiteral("UTF-8") : QStringLiteral("GBK"));
}
