// Only regular files of at most the size given are read; everything else is refused with the cause.
#include "platform/core/CRegularFile.h"
#include "tests/support/CFileVariants.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(RegularFile, OnlyRegularFilesUpToTheLimitAreRead)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    QFile small(path("small.txt"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("0123456789");
    small.close();
    ASSERT_TRUE(QFile::link(path("small.txt"), path("link.txt")));
    ASSERT_TRUE(QDir().mkpath(path("folder")));

    struct SCase
    {
        const char* name;
        qint64 limit;
        QString cause; // empty: read whole
    };
    const SCase cases[] = {
        {"small.txt", 10, QString()},
        {"link.txt", 10, QString()}, // a link to a regular file is followed
        {"small.txt", 9, QStringLiteral("文件大于此类文件的上限9字节")},
        {"missing.txt", 10, QStringLiteral("文件不存在")},
        {"folder", 10, QStringLiteral("这是一个文件夹，不是文件")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = "unchanged";
        QString cause;
        EXPECT_EQ(CRegularFile::Read(path(c.name), c.limit, bytes, cause), c.cause.isEmpty());
        EXPECT_EQ(cause, c.cause);
        EXPECT_EQ(bytes, c.cause.isEmpty() ? QByteArray("0123456789") : QByteArray("unchanged"));
    }

    for (const FileVariants::SMaker& maker : FileVariants::NonRegularFiles()) {
        SCOPED_TRACE(maker.what);
        const QString name = dir.filePath(QString::fromLatin1(maker.what).replace('/', '_'));
        ASSERT_TRUE(maker.make(name));
        QByteArray bytes;
        QString cause;
        QFile file;
        EXPECT_FALSE(CRegularFile::Read(name, 1 << 20, bytes, cause));
        EXPECT_EQ(cause, QStringLiteral("不是普通文件（设备、管道或套接字），不能读取"));
        EXPECT_FALSE(CRegularFile::Open(file, name, 1 << 20, cause));
        EXPECT_FALSE(file.isOpen());
    }
}
