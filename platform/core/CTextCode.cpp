#include "platform/core/CTextCode.h"

#include "platform/core/CGbkCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString CTextCode::Name() const
{
    switch (m_kind) {
    case Kind::Gbk:
        return QStringLiteral("GBK");
    case Kind::Utf8:
        return QStringLiteral("UTF-8");
    default:
        return QStringLiteral("UTF-16");
    }
}

QByteArray CTextCode::Mark() const
{
    switch (m_kind) {
    case Kind::Utf8:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case Kind::Utf16LE:
        return QByteArrayLiteral("\xFF\xFE");
    case Kind::Utf16BE:
        return QByteArrayLiteral("\xFE\xFF");
    default:
        return QByteArray();
    }
}

QByteArray CTextCode::Encode(const QString& text) const
{
    QByteArray bytes = m_marked ? Mark() : QByteArray();
    switch (m_kind) {
    case Kind::Gbk:
        return CGbkCodec::ToGbk(text);
    case Kind::Utf8:
        return bytes + text.toUtf8();
    default:
        return bytes +
               QStringEncoder(m_kind == Kind::Utf16BE ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE,
                              QStringEncoder::Flag::Stateless)
                   .encode(text);
    }
}

QString CTextCode::Decode(const QByteArray& bytes) const
{
    const QByteArray mark = Mark();
    const QByteArray body = !mark.isEmpty() && bytes.startsWith(mark) ? bytes.mid(mark.size()) : bytes;
    switch (m_kind) {
    case Kind::Gbk:
        return CGbkCodec::FromGbk(body);
    case Kind::Utf8:
        return QString::fromUtf8(body);
    default:
        return QStringDecoder(m_kind == Kind::Utf16BE ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                              QStringDecoder::Flag::Stateless)
            .decode(body);
    }
}
