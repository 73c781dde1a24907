#include "platform/core/CGbkCodec.h"

#include "platform/core/CFileCommit.h"
#include "platform/core/CFileTextDecoder.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QStringDecoder>
#include <QTextCodec>

namespace {
QTextCodec* Gbk()
{
    // GB18030 is a superset of GBK that decodes every GBK byte sequence the same way.
    static QTextCodec* codec = QTextCodec::codecForName("GBK") ? QTextCodec::codecForName("GBK")
                                                                : QTextCodec::codecForName("GB18030");
    return codec;
}
} // namespace

QByteArray CGbkCodec::ToGbk(const QString& text)
{
    return Gbk()->fromUnicode(text);
}

QString CGbkCodec::FromGbk(const QByteArray& bytes)
{
    // The codec drops a lead byte at the end, its second byte missing, unsaid ("Caf\xe9" would be
    // "Caf"): a line end after it, which no second byte is, makes it U+FFFD as within a text.
    QString text = Gbk()->toUnicode(bytes + '\n');
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString CGbkCodec::SignsNotHeld(const QString& text)
{
    QString signs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString sign = text.mid(i, length);
        if (StrictGbk(ToGbk(sign)) != sign && !signs.contains(sign))
            signs += sign;
        i += length - 1;
    }
    return signs;
}

std::optional<QString> CGbkCodec::StrictGbk(const QByteArray& bytes)
{
    QString text = FromGbk(bytes);
    // The codec reports no errors: what it cannot read is dropped or replaced, so it does not
    // come back as the same bytes.
    if (ToGbk(text) != bytes)
        return std::nullopt;
    for (const QChar c : text)
        if (c == QChar::ReplacementCharacter || c.category() == QChar::Other_PrivateUse)
            return std::nullopt;
    return text;
}

std::optional<QString> CGbkCodec::StrictUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

void CGbkCodec::WriteLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    // GBK, unless the reading rule would not give it back (a sign GBK lacks, bytes it takes as UTF-8).
    const QByteArray bytes = CFileTextDecoder::EncodeWhole(text, CTextCode(CTextCode::Kind::Gbk));
    if (QString reason; !CFileCommit::Write(path, bytes, reason))
        throw Exception(QStringLiteral("文件%1无法写入：%2").arg(QDir::toNativeSeparators(path), reason));
}
