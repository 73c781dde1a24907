#include "platform/core/CCsvFile.h"

#include "platform/core/CFileCommit.h"
#include "platform/core/CTextCode.h"
#include "platform/core/Exception.h"

#include <QDir>

QString CCsvFile::Row(const QStringList& cells)
{
    QStringList quoted;
    for (const QString& cell : cells) {
        if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
            !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r'))) {
            quoted << cell;
            continue;
        }
        QString text = cell;
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        quoted << QLatin1Char('"') + text + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(','));
}

QByteArray CCsvFile::Bytes(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    return CTextCode(CTextCode::Kind::Utf8, true).Encode(text);
}

void CCsvFile::Write(const QString& path, const QStringList& lines)
{
    if (QString reason; !CFileCommit::Write(path, Bytes(lines), reason))
        throw Exception(QStringLiteral("文件%1无法写入：%2").arg(QDir::toNativeSeparators(path), reason));
}
