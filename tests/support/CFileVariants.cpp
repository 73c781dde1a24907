#include "tests/support/CFileVariants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace FileVariants
{
std::vector<SMaker> NonRegularFiles()
{
    return {
        {"FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"link to /dev/zero", [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"link to /dev/null", [](const QString& path) { return QFile::link(QStringLiteral("/dev/null"), path); }},
    };
}

bool MakeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

QList<qsizetype> CutOffsets(qsizetype size)
{
    QList<qsizetype> offsets;
    for (qsizetype offset : {qsizetype(0), qsizetype(1), qsizetype(7), size / 4, size / 2, size * 3 / 4, size - 1})
        if (offset >= 0 && offset < size && !offsets.contains(offset))
            offsets << offset;
    return offsets;
}

QList<QByteArray> BitFlips(const QByteArray& bytes, int count)
{
    QList<QByteArray> flipped;
    if (bytes.isEmpty())
        return flipped;
    for (int i = 0; i < count; ++i) {
        QByteArray copy = bytes;
        const qsizetype at = (bytes.size() - 1) * i / qMax(1, count - 1);
        copy[at] = char(copy[at] ^ (1 << (i % 8)));
        flipped << copy;
    }
    return flipped;
}

QByteArray NestedXml(const char* tag, int depth)
{
    const QByteArray open = QByteArray("<") + tag + ">";
    const QByteArray close = QByteArray("</") + tag + ">";
    return open.repeated(depth) + close.repeated(depth);
}
} // namespace FileVariants
