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
