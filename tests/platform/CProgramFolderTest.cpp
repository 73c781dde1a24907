#include "platform/core/CProgramFiles.h"
#include "platform/core/CProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
class CProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("lib/Report"));
        Touch("lib/reportA.fr3");
        Touch("lib/Report/main.grf");
    }
    void TearDown() override { CProgramFolder::SetPath(QString()); }

    void Touch(const QString& relative)
    {
        QFile file(Root() + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString Root() const { return m_dir.path() + '/'; }

    QTemporaryDir m_dir;
};
} // namespace

TEST_F(CProgramFolderTest, MatchesExistingComponentsWhateverTheirCase)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"Lib\\reportA.fr3", "lib/reportA.fr3"},
        {"lib\\Report\\main.grf", "lib/Report/main.grf"},
        {"LIB\\report\\MAIN.GRF", "lib/Report/main.grf"},
        {"lib/REPORT/", "lib/Report"},
        {"\\lib\\\\report\\main.grf", "lib/Report/main.grf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString resolved = CProgramFolder::ResolveIn(m_dir.path(), c.path);
        EXPECT_EQ(resolved, Root() + c.expected);
        EXPECT_TRUE(QFile::exists(resolved));
    }
}

TEST_F(CProgramFolderTest, KeepsComponentsAfterAMissingOneAsWritten)
{
    EXPECT_EQ(CProgramFolder::ResolveIn(m_dir.path(), "LIB\\Img\\Report\\MAIN.grf"),
              Root() + "lib/Img/Report/MAIN.grf");
    EXPECT_EQ(CProgramFolder::ResolveIn(m_dir.path(), "Lib\\Report\\New.grf"), Root() + "lib/Report/New.grf");
    EXPECT_EQ(CProgramFolder::ResolveIn(Root() + "absent", "Lib\\Report"), Root() + "absent/Lib/Report");
}

TEST_F(CProgramFolderTest, ResolveWorksBelowTheInstalledProgramFolder)
{
    CProgramFolder::SetPath(m_dir.path());
    EXPECT_EQ(CProgramFolder::Path(), Root());
    EXPECT_EQ(CProgramFolder::Resolve("LIB\\Report\\Main.grf"), Root() + "lib/Report/main.grf");
}

// With the data in the user's copy, the note on missing files named that copy "程序文件夹" and
// advised a reinstallation that cannot restore a file of the copy: it names the copy, and says what
// brings the file back.
TEST_F(CProgramFolderTest, MissingFilesOfTheUsersCopyAreNamedAsTheCopysWithWhatBringsThemBack)
{
    const QString program = Root() + "program/";
    const QString copy = Root() + "copy/";
    const char* const needed[] = {"System/Schedule_New.dat", "Project/ProjectModule.dat", "lib/Material.mdb",
                                  "IssueData/SysData.dat",   "lib/Loadformula.txt",       "lib/Loadformula_Heat.txt",
                                  "lib/Loadformula_Index.txt"};
    for (const QString& folder : {program, copy}) {
        for (const char* file : needed) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(folder + file).absolutePath()));
            Touch(QDir(Root()).relativeFilePath(folder + file));
        }
        ASSERT_TRUE(QDir().mkpath(folder + "lib/Report"));
    }
    CProgramFolder::SetPath(program);
    CProgramFolder::SetDataPath(copy);
    ASSERT_TRUE(QFile::remove(copy + "lib/Loadformula.txt"));
    EXPECT_EQ(CProgramFiles::MissingNote(),
              QStringLiteral("用户数据目录“%1”中缺少：lib/Loadformula.txt。用到它们的功能无法使用，"
                             "重新启动程序时将从程序文件夹“%2”恢复。")
                  .arg(copy, program));
    ASSERT_TRUE(QFile::remove(program + "lib/Loadformula.txt"));
    EXPECT_EQ(CProgramFiles::MissingNote(),
              QStringLiteral("用户数据目录“%1”中缺少：lib/Loadformula.txt，程序文件夹“%2”中也没有。"
                             "用到它们的功能无法使用，请重新安装程序。")
                  .arg(copy, program));
}
