// "合并工程" without the merge library and with merges that fail or succeed.
#include "model/CTreeView2DB.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "project/CProjectMerge.h"
#include "project/CSystemGlobalData.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ProjectMergeTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
    }
    QString Backup() const { return CProjectMerge::BackupPath(m_projectPath); }
    int Rooms() const
    {
        QList<CNodeData*> nodes;
        CTreeView2DB::Current().Root().CollectDescendants(nodes);
        return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [](CNodeData* n) { return n->Type() == 3; }));
    }
};
} // namespace

TEST(ProjectMergeNameTest, TheBackupReplacesTheTextAfterTheLastDot)
{
    EXPECT_EQ(CProjectMerge::BackupPath(QStringLiteral("/p/a.b/A.VLZ")), QStringLiteral("/p/a.b/A.temp"));
    EXPECT_EQ(CProjectMerge::BackupPath(QStringLiteral("/p/A")), QStringLiteral("/temp"));
}

// The message says why: the library that merges is not part of this program.
TEST_F(ProjectMergeTest, WithoutTheMergeLibraryTheProjectIsRestoredAndOpenAgain)
{
    MainWindowUser user(*m_window);
    ASSERT_TRUE(user.Run(QStringLiteral("Action_MergePrj")));
    EXPECT_EQ(
        m_dialogs->Messages.value(m_dialogs->Messages.size() - 1),
        QStringLiteral(
            "工程合并失败!!!\n找不到工程合并库“libMergerPrj.so”：合并工程要由它来完成，本程序没有附带它。\n"
            "工程已恢复为合并前的样子。"));
    EXPECT_FALSE(QFile::exists(Backup()));
    EXPECT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_EQ(Rooms(), 2);
    EXPECT_NE(Item(3, QStringLiteral("房间1")), nullptr) << "the tree view is filled again";
}

TEST_F(ProjectMergeTest, AFailedMergeLeavesTheFileByteForByteAsItWasAndAStaleBackupIsNotUsed)
{
    QFile stale(Backup());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("an old backup");
    stale.close();
    QByteArray before;
    QByteArray backup;
    const bool merged = CProjectMerge::Run([&](const QString& path, QString& why) {
        why = QStringLiteral("所选文件不是工程文件。");
        before = Read(path);
        backup = Read(Backup());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("half-merged");
        return false;
    });
    EXPECT_FALSE(merged);
    EXPECT_EQ(m_dialogs->Messages.value(m_dialogs->Messages.size() - 1),
              QStringLiteral("工程合并失败!!!\n所选文件不是工程文件。\n工程已恢复为合并前的样子。"));
    EXPECT_EQ(backup, before);
    EXPECT_EQ(Read(m_projectPath), before);
    EXPECT_FALSE(QFile::exists(Backup()));
    EXPECT_EQ(Rooms(), 2);
}

// The backup a failed merge kept, and named, goes only when the user says so: Enter keeps it and
// merges nothing.
TEST_F(ProjectMergeTest, ABackupAlreadyThereIsAskedAboutAndKeptByEnter)
{
    QFile kept(Backup());
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("the project before a merge that failed");
    kept.close();
    const QByteArray project = Read(m_projectPath);
    bool called = false;
    m_dialogs->MessageBoxAnswers = {2};
    EXPECT_FALSE(CProjectMerge::Run([&](const QString&, QString&) { return called = true; }));
    EXPECT_FALSE(called);
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_EQ(m_dialogs->MessageBoxes[0].defaultButton, 2) << "Enter keeps the backup";
    EXPECT_TRUE(m_dialogs->MessageBoxes[0].message.contains(QDir::toNativeSeparators(Backup())))
        << m_dialogs->MessageBoxes[0].message.toStdString();
    EXPECT_EQ(Read(Backup()), "the project before a merge that failed");
    EXPECT_EQ(Read(m_projectPath), project);
    EXPECT_TRUE(m_dialogs->Messages.filter(QStringLiteral("工程合并失败")).isEmpty());
    EXPECT_EQ(Rooms(), 2);

    m_dialogs->MessageBoxAnswers = {6};
    EXPECT_TRUE(CProjectMerge::Run([&](const QString&, QString&) { return called = true; }));
    EXPECT_TRUE(called);
    EXPECT_FALSE(QFile::exists(Backup()));
}

TEST_F(ProjectMergeTest, ASuccessfulMergeKeepsTheMergedFileAndLeavesNoBackup)
{
    const QString other = NewProject(QStringLiteral("另一个.VLZ"));
    const bool merged = CProjectMerge::Run([&](const QString& path, QString&) {
        // The merge library's stand-in: the merged project is the blank one.
        QFile::remove(path);
        return QFile::copy(other, path);
    });
    EXPECT_TRUE(merged);
    EXPECT_FALSE(QFile::exists(Backup()));
    EXPECT_TRUE(m_dialogs->Messages.filter(QStringLiteral("工程合并失败")).isEmpty());
    EXPECT_EQ(Rooms(), 0);
}

// The rooms a merge brings record nothing of their file, though it were a copy of this project
// (its rooms' keys the keys of rooms here): they get keys of their own. The rooms here keep theirs.
TEST_F(ProjectMergeTest, RoomsAMergeBringsRecordNothingOfTheirFile)
{
    const auto column = [this](const QString& sql) {
        CDbConnection connection(QStringLiteral("merge_rooms"));
        connection.Open(m_projectPath);
        CDbQuery query(connection);
        OpenQueryGuarded(query, sql);
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values << query.Field(0).toString();
        return values;
    };
    const QStringList keys = column(QStringLiteral("select RoomKey from Room order by ID"));
    ASSERT_EQ(keys.size(), 2);
    ASSERT_EQ(keys[0].size(), 32);
    const auto exec = [](const QString& path, const CSQLStatement& statement) {
        CDbConnection connection(QStringLiteral("merge_library"));
        connection.Open(path);
        CDbQuery query(connection);
        ExecQueryGuarded(query, statement);
    };
    // The second room was copied from the first.
    exec(m_projectPath, {QStringLiteral("update Room set MadeFromKey = ? where RoomKey = ?"), {keys[0], keys[1]}});
    const bool merged = CProjectMerge::Run([&](const QString& path, QString&) {
        exec(path, {QStringLiteral("insert into Room (ID, Name, parent_id, RoomKey, MadeFromKey) "
                                   "select max(ID) + 1, '并入的房间', parent_id, ?, ? from Room"),
                    {keys[1], keys[0]}});
        return true;
    });
    ASSERT_TRUE(merged);
    const QStringList after = column(QStringLiteral("select RoomKey || '|' || coalesce(MadeFromKey, '') from Room order by ID"));
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], keys[0] + QLatin1Char('|'));
    EXPECT_EQ(after[1], keys[1] + QLatin1Char('|') + keys[0]);
    EXPECT_EQ(after[2].size(), 33) << after[2].toStdString();
    EXPECT_TRUE(after[2].endsWith(QLatin1Char('|')) && !keys.contains(after[2].chopped(1))) << after[2].toStdString();
}

// The merged file is opened again without an upgrade: one whose tables lack what its version
// promises would fail at the first run, so the merge is taken back, naming what is missing.
TEST_F(ProjectMergeTest, AMergedFileWhoseTablesDoNotBearOutItsVersionIsTakenBack)
{
    const QByteArray before = Read(m_projectPath);
    const bool merged = CProjectMerge::Run([&](const QString& path, QString&) {
        CDbConnection connection(QStringLiteral("merge_result"));
        connection.Open(path);
        CDbQuery query(connection);
        query.SetSQL(CSQLStatement("alter table Room drop column WindQuantity"));
        query.ExecSQL();
        return true;
    });
    EXPECT_FALSE(merged);
    const QString message = m_dialogs->Messages.value(m_dialogs->Messages.size() - 1);
    EXPECT_TRUE(message.startsWith(QStringLiteral("工程合并失败!!!\n工程“%1”记录的数据库版本是59，但其中的表是更旧的版本"
                                                  "（表 Room 没有列 WindQuantity）")
                                       .arg(QDir::toNativeSeparators(m_projectPath))))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("\n工程已恢复为合并前的样子。"))) << message.toStdString();
    EXPECT_EQ(Read(m_projectPath), before);
    EXPECT_EQ(Rooms(), 2);
}

TEST_F(ProjectMergeTest, WithoutABackupTheMergeIsNotAttempted)
{
    ASSERT_TRUE(QDir().mkpath(Backup())); // a folder in the backup's place cannot be replaced
    const QByteArray before = Read(m_projectPath);
    bool called = false;
    EXPECT_FALSE(CProjectMerge::Run([&](const QString&, QString&) { return called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(Read(m_projectPath).size(), before.size());
    // The cause is named, in Chinese.
    const QString message = m_dialogs->Messages.value(m_dialogs->Messages.size() - 1);
    const QString head = QStringLiteral("工程合并失败!!!\n无法把工程文件备份到“%1”，为了能够恢复工程，没有进行合并。\n无法将 %2 复制到 %1：")
                             .arg(QDir::toNativeSeparators(Backup()), QDir::toNativeSeparators(m_projectPath));
    EXPECT_TRUE(message.startsWith(head)) << message.toStdString();
    const QString cause = message.mid(head.size()).section(QLatin1Char('\n'), 0, 0);
    EXPECT_FALSE(cause.isEmpty());
    EXPECT_FALSE(cause.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << cause.toStdString();
    EXPECT_EQ(Rooms(), 2);
    QDir().rmdir(Backup());
}
