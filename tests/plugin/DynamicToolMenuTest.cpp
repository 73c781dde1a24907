// The custom tools of CustomTool/Param.ini.
#include "app/CDynamicToolMenu.h"
#include "platform/core/CProgramFolder.h"
#include "tests/support/CFileVariants.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include "tests/app/TestApplication.h"

#include <gtest/gtest.h>

namespace {
void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}
} // namespace

TEST(DynamicToolMenuTest, SectionsWithANameAndAnExistingProgramBecomeEntriesInOrder)
{
    EnsureTestApplication();
    QTemporaryDir dir;
    CProgramFolder::SetPath(dir.path());
    const QString tools = dir.path() + QStringLiteral("/CustomTool");
    Touch(tools + QStringLiteral("/calc/tool.sh"));
    Touch(tools + QStringLiteral("/x") + tools + QStringLiteral("/y.sh"));
    QFile ini(tools + QStringLiteral("/Param.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Tools]\nCount=5\n"
              "[1]\nName=计算\nEXEPATH=[TOOLPATH]/calc/tool.sh\n"
              "[3]\nName=Twice\nEXEPATH=[TOOLPATH]/x[TOOLPATH]/y.sh\n"
              "[4]\nName=\nEXEPATH=[TOOLPATH]/calc/tool.sh\n"
              "[5]\nName=Lower\nEXEPATH=[toolpath]/calc/tool.sh\n");
    ini.close();

    const QList<CDynamicToolMenu::STool> found = CDynamicToolMenu::ReadTools();
    // [2] is missing, [4] has no name, [5]'s placeholder is in the wrong case.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].Name, QStringLiteral("计算"));
    EXPECT_EQ(found[0].Path, tools + QStringLiteral("/calc/tool.sh"));
    EXPECT_EQ(found[1].Path, tools + QStringLiteral("/x") + tools + QStringLiteral("/y.sh"));

    QMenu menu;
    CDynamicToolMenu build(&menu);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("计算"));
    EXPECT_EQ(menu.actions()[0]->statusTip(), found[0].Path);
    CProgramFolder::SetPath(QString());
}

// A count far above the sections written is read at once: only the sections present are taken.
TEST(DynamicToolMenuTest, AHugeCountTakesTheSectionsPresent)
{
    QTemporaryDir dir;
    CProgramFolder::SetPath(dir.path());
    const QString tools = dir.path() + QStringLiteral("/CustomTool");
    Touch(tools + QStringLiteral("/a.sh"));
    QFile ini(tools + QStringLiteral("/Param.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Tools]\nCount=2147483647\n[2]\nName=B\nEXEPATH=[TOOLPATH]/a.sh\n"
              "[1]\nName=A\nEXEPATH=[TOOLPATH]/a.sh\n[01]\nName=Zero\nEXEPATH=[TOOLPATH]/a.sh\n");
    ini.close();

    const QList<CDynamicToolMenu::STool> found = CDynamicToolMenu::ReadTools();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].Name, QStringLiteral("A"));
    EXPECT_EQ(found[1].Name, QStringLiteral("B"));
    CProgramFolder::SetPath(QString());
}

TEST(DynamicToolMenuTest, AMissingFileAddsNothingAndOneThatCannotBeReadIsNamed)
{
    QTemporaryDir dir;
    CProgramFolder::SetPath(dir.path());
    QString problem;
    EXPECT_TRUE(CDynamicToolMenu::ReadTools(&problem).isEmpty());
    EXPECT_TRUE(problem.isEmpty());

    // A FIFO hung the start, a link to /dev/zero grew without end.
    const QString ini = dir.path() + QStringLiteral("/CustomTool/Param.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
    std::vector<FileVariants::SMaker> makers = FileVariants::NonRegularFiles();
    makers.push_back({"larger than any settings file",
                      [](const QString& path) { return FileVariants::MakeSparseFile(path, (16 << 20) + 1); }});
    for (const FileVariants::SMaker& maker : makers) {
        SCOPED_TRACE(maker.what);
        QFile::remove(ini);
        ASSERT_TRUE(maker.make(ini));
        problem.clear();
        EXPECT_TRUE(CDynamicToolMenu::ReadTools(&problem).isEmpty());
        EXPECT_TRUE(problem.startsWith(QStringLiteral("自定义工具文件%1未读取：").arg(ini))) << problem.toStdString();
    }
    CProgramFolder::SetPath(QString());
}

// Cut anywhere or with a bit flipped, the file gives the tools it still names, never more.
TEST(DynamicToolMenuTest, CutOrBitFlippedFilesGiveAtMostTheirTools)
{
    QTemporaryDir dir;
    CProgramFolder::SetPath(dir.path());
    const QString tools = dir.path() + QStringLiteral("/CustomTool");
    Touch(tools + QStringLiteral("/a.sh"));
    const QByteArray good = "[Tools]\nCount=2\n[1]\nName=A\nEXEPATH=[TOOLPATH]/a.sh\n[2]\nName=B\nEXEPATH=[TOOLPATH]/a.sh\n";
    QList<QByteArray> variants = FileVariants::BitFlips(good, 32);
    for (qsizetype offset : FileVariants::CutOffsets(good.size()))
        variants << good.left(offset);
    for (const QByteArray& variant : variants) {
        QFile ini(tools + QStringLiteral("/Param.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(variant);
        ini.close();
        QString problem;
        EXPECT_LE(CDynamicToolMenu::ReadTools(&problem).size(), 2) << variant.toStdString();
        EXPECT_TRUE(problem.isEmpty());
    }
    CProgramFolder::SetPath(QString());
}
