// didivov_book on a project other programs have open: it reads one another program reads, writing
// nothing to it, and one on which another program keeps confirmed writes waiting it reads only once
// they landed, or says which wait and writes no book.
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CFakeToolDialogs.h"
#include "tests/support/CReaderElsewhere.h"
#include "tests/support/CTestProgramFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {
QByteArray Digest(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

class BookToolBesideOtherPrograms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        m_project = CopyOfDemoProject(m_folder.File(QStringLiteral("User")));
        ASSERT_FALSE(m_project.isEmpty());
    }
    void Start(const QString& book)
    {
        m_tool.start(BookTool(), {m_project, book, QStringLiteral("--summary"), QStringLiteral("--bin"), m_folder.Path()});
        ASSERT_TRUE(m_tool.waitForStarted(10000));
    }
    // Exit status; errors: its error output.
    int Finish(QString& errors, QString* summary = nullptr)
    {
        EXPECT_TRUE(m_tool.waitForFinished(120000));
        errors = QString::fromUtf8(m_tool.readAllStandardError());
        if (summary)
            *summary = QString::fromUtf8(m_tool.readAllStandardOutput());
        return m_tool.exitCode();
    }

    CTestProgramFolder m_folder;
    QString m_project;
    QProcess m_tool;
};
} // namespace

// Looking at a project writes nothing to it, so another program reading it stops nothing: the
// tool's opening wrote (a standing correction of the same value), waited for the reader and gave up.
TEST_F(BookToolBesideOtherPrograms, AProjectAnotherProgramReadsIsReadAndLeftAsItWas)
{
    const QByteArray before = Digest(m_project);
    CReaderElsewhere reader(m_project);
    ASSERT_TRUE(reader.Reading());
    Start(m_folder.File(QStringLiteral("book.txt")));
    QString errors;
    EXPECT_EQ(Finish(errors), 0) << errors.toStdString();
    reader.Release();
    EXPECT_EQ(Digest(m_project), before) << "the book tool wrote to a project it only read";
}

// A wall's coefficient confirmed in this program (the test's process) while a third program reads the
// project: the book tool waits for the write, reading the new coefficient once it landed, or names
// it and writes no book where it does not land meanwhile.
TEST_F(BookToolBesideOtherPrograms, AWriteAnotherProgramKeepsWaitingIsWaitedForOrNamed)
{
    CTool tool(std::make_unique<CFakeToolDialogs>());
    QString errors;
    QString asShipped;
    Start(m_folder.File(QStringLiteral("shipped.txt")));
    ASSERT_EQ(Finish(errors, &asShipped), 0) << errors.toStdString();

    const CWaitingWritesRecord record(CWaitingWritesRecord::FolderIn(m_folder.Path()));
    CDbConnection connection(QStringLiteral("book_beside_program"));
    connection.Open(m_project);
    QSqlQuery(connection.Database()).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    for (const bool lands : {false, true}) {
        SCOPED_TRACE(lands ? "the reader leaves while the tool waits" : "the reader stays");
        std::optional<CReaderElsewhere> reader(std::in_place, m_project);
        ASSERT_TRUE(reader->Reading());
        const int scope = CDbTransactions::OpenScope(QStringLiteral("外墙"));
        CDbQuery query(connection);
        query.SetSQL({"update OutsideWall_Lib set K_S = ? where ID = 1", {lands ? 1.5 : 1.2}});
        query.ExecSQL();
        ASSERT_EQ(CDbTransactions::Confirm(scope).size(), 1u);
        CDbTransactions::CloseScope(scope);

        Start(m_folder.File(QStringLiteral("book.txt")));
        QByteArray told;
        if (lands) {
            // Once the tool says it waits, the other program leaves and the write lands.
            m_tool.setReadChannel(QProcess::StandardError);
            while (!told.contains("等待它们写入") && m_tool.waitForReadyRead(10000))
                told += m_tool.readAllStandardError();
            reader.reset();
            EXPECT_TRUE(CDbTransactions::Flush(false).empty());
        }
        QString summary;
        const int status = Finish(errors, &summary);
        errors.prepend(QString::fromUtf8(told));
        if (lands) {
            EXPECT_EQ(status, 0) << errors.toStdString();
            EXPECT_TRUE(errors.contains(QStringLiteral("等待它们写入"))) << errors.toStdString();
            EXPECT_NE(summary, asShipped) << "the book was read without the wall's new coefficient";
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(errors.contains(QStringLiteral("计算书没有写出")) && errors.contains(QStringLiteral("“外墙”")) &&
                        errors.contains(m_project))
                << errors.toStdString();
            reader.reset();
            EXPECT_TRUE(CDbTransactions::Flush(false).empty());
        }
    }
    connection.Close();
}
