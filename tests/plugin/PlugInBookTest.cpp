// The example plug-in's report in the demonstration project's book written by didivov_book.
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CTestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A copy of the demonstration project with its plug-in choice.
class PlugInBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDir demo(GeneratedProgramFolder() + QStringLiteral("/User/示例工程"));
        for (const char* name : {"示例工程.VLZ", "OutPutConfig.data"}) {
            const QString target = m_dir.filePath(QString::fromUtf8(name));
            ASSERT_TRUE(QFile::copy(demo.filePath(QString::fromUtf8(name)), target)) << name;
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    QString Project() const { return m_dir.filePath(QStringLiteral("示例工程.VLZ")); }
    // The book of the design type as text.
    QString Book(const QString& type)
    {
        const QString out = m_dir.filePath(QStringLiteral("book%1.txt").arg(type));
        QProcess process;
        process.start(BookTool(), {Project(), out, QStringLiteral("--type"), type});
        EXPECT_TRUE(process.waitForFinished(180000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
};
} // namespace

TEST_F(PlugInBookTest, TheDemoBookEndsWithTheRoomAreaReportOfItsDesignTypeOnly)
{
    const QString detailed = Book(QStringLiteral("3"));
    const qsizetype report = detailed.lastIndexOf(QStringLiteral("房间面积表"));
    ASSERT_GE(report, 0);
    EXPECT_GT(detailed.indexOf(QStringLiteral("合计"), report), report);
    // Rooms of equal names on other storeys stay apart: each is named by its path.
    EXPECT_GT(detailed.indexOf(QStringLiteral("示例办公楼~一层~办公室101"), report), report);
    EXPECT_GT(detailed.indexOf(QStringLiteral("示例办公楼~二层~会议室203"), report), report);
    // The plug-in serves the detailed cooling type only.
    EXPECT_FALSE(Book(QStringLiteral("0")).contains(QStringLiteral("房间面积表")));
}

// A room sized by length and width keeps in its Area column what it held before, which no load
// reads: the table printed it ("nan", "-100.00", 1e300 in full, a total of nan).
TEST_F(PlugInBookTest, TheRoomAreaReportPrintsTheAreaTheLoadsAreComputedWith)
{
    const struct
    {
        const char* room;
        const char* update;   // of its Room row
        const char* expected; // length × width of the demonstration rooms, or the area entered
    } rooms[] = {
        {"示例办公楼~一层~大堂", "Area = 'nan'", "54.00"},
        {"示例办公楼~一层~办公室101", "Area = 'inf'", "36.00"},
        {"示例办公楼~一层~会议室102", "Area = -100", "45.00"},
        {"示例办公楼~一层~办公室103", "Area = 1e300", "30.00"},
        {"示例办公楼~二层~办公室204", "IsLWInputArea = 1, Area = 40", "40.00"},
    };
    {
        CDbConnection connection(QStringLiteral("plug_in_book"));
        connection.Open(Project());
        CDbQuery query(connection);
        for (const auto& room : rooms) {
            const QString name = QString::fromUtf8(room.room).section('~', -1);
            const QString storey = QString::fromUtf8(room.room).section('~', 1, 1);
            ExecQueryGuarded(query, {QStringLiteral("update Room set %1 where Name = ? and parent_id = "
                                                    "(select ID from Storey where Name = ?)")
                                         .arg(QString::fromUtf8(room.update)),
                                     {name, storey}});
        }
    }
    const QString book = Book(QStringLiteral("3"));
    const QString report = book.mid(book.lastIndexOf(QStringLiteral("房间面积表")));
    for (const auto& room : rooms) {
        const QRegularExpression row(
            QStringLiteral("\\t%1\\t([^\\n]*)").arg(QRegularExpression::escape(QString::fromUtf8(room.room))));
        EXPECT_EQ(row.match(report).captured(1), QString::fromUtf8(room.expected)) << room.room;
    }
    // 54 + 36 + 45 + 30 on the first storey, 54 + 36 + 45 + 40 on the second.
    EXPECT_TRUE(report.contains(QStringLiteral("合计\t340.00"))) << report.toStdString();
}
