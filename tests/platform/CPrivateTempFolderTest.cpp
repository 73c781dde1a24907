#include "platform/core/CPrivateTempFolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

// The program's temporary files go into one folder of its own: inside the system's temporary
// folder, under a name that differs from run to run, open to this user alone, and there whenever
// it is asked for.
TEST(CPrivateTempFolder, IsTheUsersAloneUnderANameOfItsOwn)
{
    const QString path = CPrivateTempFolder::Path();
    ASSERT_FALSE(path.isEmpty()) << CPrivateTempFolder::Problem().toStdString();
    EXPECT_TRUE(CPrivateTempFolder::Problem().isEmpty());
    EXPECT_EQ(CPrivateTempFolder::Path(), path);
    const QFileInfo folder(path);
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(folder.fileName().startsWith(QStringLiteral("didivov-")));
    EXPECT_NE(folder.fileName(), QStringLiteral("didivov-XXXXXX"));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Removed meanwhile (a cleaner of the temporary folder), it is made again.
    ASSERT_TRUE(QDir(path).removeRecursively());
    const QString again = CPrivateTempFolder::Path();
    EXPECT_TRUE(QFileInfo(again).isDir());
    EXPECT_NE(again, path);
}
