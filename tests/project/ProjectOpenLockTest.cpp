// The lock every program holds on a project it has open: held by one or by several, it tells that
// the project is open elsewhere; the last holder takes its file away, and a file a killed program
// left behind tells nothing.
#include "project/CProjectOpenLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

TEST(ProjectOpenLock, OpenElsewhereWhileAnyHolderHasItAndTheLastOneTakesItsFileAway)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString project = folder.filePath(QStringLiteral("工程.VLZ"));
    const QString file = CProjectOpenLock::LockFile(project);
    EXPECT_EQ(file, folder.filePath(QStringLiteral(".工程.VLZ.lock")));
    qint64 holder = -1;
    EXPECT_FALSE(CProjectOpenLock::OpenElsewhere(project, holder));
    EXPECT_EQ(holder, 0);

    auto first = std::make_unique<CProjectOpenLock>(project);
    auto second = std::make_unique<CProjectOpenLock>(project);
    ASSERT_TRUE(first->IsHeld() && second->IsHeld()) << "two programs may have one project open";
    EXPECT_TRUE(CProjectOpenLock::OpenElsewhere(project, holder));
    EXPECT_EQ(holder, QCoreApplication::applicationPid());
    first.reset();
    EXPECT_TRUE(CProjectOpenLock::OpenElsewhere(project, holder));
    EXPECT_TRUE(QFile::exists(file)) << "the other holder keeps it";
    second.reset();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(CProjectOpenLock::OpenElsewhere(project, holder));

    // Left behind by a program that was killed: held by nobody.
    QFile left(file);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    EXPECT_FALSE(CProjectOpenLock::OpenElsewhere(project, holder));
    CProjectOpenLock again(project);
    EXPECT_TRUE(again.IsHeld());
}
