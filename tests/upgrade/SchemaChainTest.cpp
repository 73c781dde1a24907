#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CTestProgramFolder.h"
#include "tests/upgrade/COldSchema.h"
#include "tests/upgrade/CSampleProjectFile.h"
#include "tests/upgrade/CSchemaSnapshot.h"
#include "upgrade/ProjectDatabaseUpgrade.h"
#include "upgrade/SystemDatabaseUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {
// The lines of one list missing from the other, for a readable failure; the order of rows does not
// count.
std::string Difference(const QStringList& actual, const QStringList& expected)
{
    QStringList lines;
    for (const QString& line : actual)
        if (!expected.contains(line))
            lines << QStringLiteral("+ ") + line;
    for (const QString& line : expected)
        if (!actual.contains(line))
            lines << QStringLiteral("- ") + line;
    QStringList sortedActual = actual;
    QStringList sortedExpected = expected;
    sortedActual.sort();
    sortedExpected.sort();
    if (lines.isEmpty() && sortedActual != sortedExpected)
        lines << QStringLiteral("(the same rows, some more often)");
    return lines.join('\n').toStdString();
}

// The upgraded database has the tables of the expected one, column by column, and the same rows:
// every row of the seed tables, and of the other tables the values of the columns the old database
// had, with the keys and links.
void ExpectSameDatabase(CDbConnection& upgraded, CDbConnection& expected,
                        const QMap<QString, QStringList>& oldColumns, const QStringList& seedTables)
{
    const QMap<QString, QString> tables = CSchemaSnapshot::Tables(upgraded);
    const QMap<QString, QString> expectedTables = CSchemaSnapshot::Tables(expected);
    EXPECT_EQ(tables.keys(), expectedTables.keys());
    for (auto it = expectedTables.begin(); it != expectedTables.end(); ++it)
        EXPECT_EQ(Difference(tables.value(it.key()).split('\n'), it.value().split('\n')), "")
            << it.key().toStdString();

    const QMap<QString, QStringList> columns = CSchemaSnapshot::Columns(expected);
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        QStringList compared = it.value();
        compared.removeAll(QStringLiteral("Old_ID"));
        if (oldColumns.contains(it.key()) && !seedTables.contains(it.key())) {
            compared.removeIf([&](const QString& column) {
                return !oldColumns[it.key()].contains(column, Qt::CaseInsensitive) &&
                       !QStringList{"ID", "parent_id", "material_id"}.contains(column);
            });
        }
        EXPECT_EQ(Difference(CSchemaSnapshot::Rows(upgraded, it.key(), compared),
                             CSchemaSnapshot::Rows(expected, it.key(), compared)),
                  "")
            << it.key().toStdString();
    }
}

// Hourly data is not offered to the monthly and daily calculations in a database from 50 or below.
const char* const NoHourlyDataForMonthlyAndDaily =
    "update OutputOption set IsACLoadMonthlyCalculation_Output=-1,IsACLoadDailyCalculation_Output=-1,"
    "IsHeatingLoadMonthlyCalculation_Output=-1,IsHeatingLoadDailyCalculation_Output=-1 where ID = 310";
} // namespace

// A project of the oldest format (version 20 once its registry exists), and projects at 44, 45, 51,
// 57 and 58, upgraded, equal a new project table by table: the same tables, columns with their types,
// defaults, collations and keys, the same indexes, the same default values, output options and
// registry rows, and the element, tree and library rows carried over with their links. Where the
// steps give older projects other values than a new one, on purpose, the new project is adjusted
// first: the intermittent-heating rate 0 keeps the heating loads of a project from before 47, and a
// project from 50 or below offers no hourly data to the monthly and daily calculations; a project
// from before 59 still has its rooms lacking their use's loads to be offered.
TEST(SchemaChainTest, UpgradedProjectEqualsANewProject)
{
    CTestProgramFolder folder;
    for (int version : {-1, 44, 45, 51, 57, 58}) {
        SCOPED_TRACE(version);
        CSampleProjectFile blank(folder.Path());
        CSampleProjectFile project(folder.Path());
        COldSchema::DowngradeProject(project.Connection(), version);
        const QMap<QString, QStringList> oldColumns = CSchemaSnapshot::Columns(project.Connection());

        int stored = 0;
        EXPECT_EQ(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false), -1);
        EXPECT_EQ(stored, version);
        if (version <= 46)
            blank.Exec("update Initialization set I_Value = '0' where ID = 62");
        if (version <= 50)
            blank.Exec(NoHourlyDataForMonthlyAndDaily);
        if (version < UseLoadsSchemaVersion)
            blank.Exec(QStringLiteral("insert into tbl_registry (f_key,f_value) values ('%1','1')")
                           .arg(QString::fromLatin1(UseLoadsOfferKey)));
        ExpectSameDatabase(project.Connection(), blank.Connection(), oldColumns,
                           {"initialization", "outputoption", "tbl_registry", "tbl_config", "tbl_tree"});
        EXPECT_EQ(Difference(CSchemaSnapshot::Indexes(project.Connection()),
                             CSchemaSnapshot::Indexes(blank.Connection())),
                  "");
        EXPECT_EQ(project.Scalar("PRAGMA foreign_keys"), "1");
        EXPECT_EQ(project.Scalar("select count(*) from pragma_foreign_key_check"), "0");
    }
}

// An upgrade killed between two steps left the project at the version of the steps done, and the
// next opening went on from there without a word, its backup of the project as it was replaced by
// the half-upgraded file. It still goes on, and says so; the backup taken before the first step
// stays, and the project ends as a whole upgrade leaves it.
TEST(SchemaChainTest, AnUpgradeKilledBetweenTwoStepsGoesOnAtTheNextOpeningAndSaysSo)
{
    CTestProgramFolder folder;
    CSampleProjectFile blank(folder.Path());
    CSampleProjectFile project(folder.Path());
    COldSchema::DowngradeProject(project.Connection(), 44);
    const QMap<QString, QStringList> oldColumns = CSchemaSnapshot::Columns(project.Connection());
    project.Connection().Close();
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes(project.Path());

    QProcess killed;
    killed.start(TestProgram(QStringLiteral("upgrade_killed")),
                 {folder.Path(), project.Path(), QStringLiteral("50")});
    ASSERT_TRUE(killed.waitForFinished(60000));
    ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit) << killed.readAllStandardError().toStdString();
    const QString backup = project.Folder(QStringLiteral("Backup/Full/Office4.0.vlz"));
    ASSERT_TRUE(bytes(backup) == before) << "the backup taken before the first step";

    CDbConnection reopened(QStringLiteral("killed_reopened"));
    reopened.Open(project.Path());
    CDbQuery query(reopened);
    OpenQueryGuarded(query, "select f_value from tbl_registry where f_key = 'prjversion'");
    ASSERT_EQ(query.Field(0).toString(), QStringLiteral("50"));
    int stored = 0;
    QString notice;
    EXPECT_EQ(UpgradeProjectDatabase(reopened, query, stored, false, &notice), -1);
    EXPECT_EQ(stored, 50);
    EXPECT_EQ(notice.toStdString(),
              QStringLiteral("工程“%1”上次从数据库版本44开始的升级没有完成（程序在升级中途被结束或出错），停在了版本50。"
                             "这次已从版本50继续升级到59，此前完成的升级步骤都保留着，工程数据没有丢失。"
                             "升级前的工程备份是“%2”。")
                  .arg(QDir::toNativeSeparators(project.Path()), QDir::toNativeSeparators(backup))
                  .toStdString());
    EXPECT_TRUE(bytes(backup) == before) << "the half-upgraded file replaced the backup";
    blank.Exec("update Initialization set I_Value = '0' where ID = 62");
    blank.Exec(NoHourlyDataForMonthlyAndDaily);
    blank.Exec(QStringLiteral("insert into tbl_registry (f_key,f_value) values ('%1','1')")
                   .arg(QString::fromLatin1(UseLoadsOfferKey)));
    ExpectSameDatabase(reopened, blank.Connection(), oldColumns,
                       {"initialization", "outputoption", "tbl_registry", "tbl_config", "tbl_tree"});

    // Finished, it is told no more.
    notice.clear();
    EXPECT_EQ(UpgradeProjectDatabase(reopened, query, stored, false, &notice), 0);
    EXPECT_EQ(notice.toStdString(), "");
}

// The system data database at 45, upgraded, equals the shipped one table by table. The shipped
// room uses hold other values than the old defaults that steps 47 and 55 correct (step 47 gives the
// electronic equipment the people's schedule, the shipped uses their equipment one), so the shipped
// database is given the same corrections first; and it offers no hourly data to the monthly and
// daily calculations, as a database from 50 or below does.
TEST(SchemaChainTest, UpgradedSystemDatabaseEqualsTheShippedOne)
{
    CTestProgramFolder folder;
    const auto open = [&folder](CDbConnection& connection, const QString& name, const QString& copy) {
        QFile::copy(folder.File("System/" + name), folder.File("User/" + copy));
        connection.Open(folder.File("User/" + copy));
    };
    CDbConnection shipped(QStringLiteral("chain_shipped"));
    CDbConnection sysData(QStringLiteral("chain_sysdata"));
    CDbConnection shippedParam(QStringLiteral("chain_shipped_param"));
    CDbConnection sysParam(QStringLiteral("chain_sysparam"));
    open(shipped, "SysData.dat", "Shipped.dat");
    open(sysData, "SysData.dat", "SysData.dat");
    open(shippedParam, "SysParam.dat", "ShippedParam.dat");
    open(sysParam, "SysParam.dat", "SysParam.dat");
    COldSchema::DowngradeSystem(sysData, sysParam, 45);
    const QMap<QString, QStringList> oldColumns = CSchemaSnapshot::Columns(sysData);

    CDbQuery dataQuery(sysData);
    CDbQuery paramQuery(sysParam);
    EXPECT_EQ(UpgradeSystemDatabase(sysData, sysParam, dataQuery, paramQuery), -1);
    CDbQuery adjust(shipped);
    ExecQueryGuarded(adjust, NoHourlyDataForMonthlyAndDaily);
    ExecQueryGuarded(adjust,
                     "update RoomOccupation set MaximumAirVelocity = 0.15 where MaximumAirVelocity = 0.25");
    for (const auto& [use, power] :
         QList<std::pair<const char*, int>>{{"办公室", 11}, {"百货商场", 12}, {"旅馆客房", 15}})
        ExecQueryGuarded(adjust, {"update RoomOccupation set LightingPower = ?, "
                                  "ElectronicEquipmentScheduleName = PeopleScheduleName where Name = ?",
                                  {power, QString::fromUtf8(use)}});
    ExpectSameDatabase(sysData, shipped, oldColumns, {"initialization", "outputoption", "tbl_sysversion"});
    ExpectSameDatabase(sysParam, shippedParam, CSchemaSnapshot::Columns(sysParam),
                       {"elementbaseperformance"});
}

// An upgrade that failed for want of room before any step of it stayed left its full backup, as
// large as the project, in Backup/Full: the next opening on that disk had no room to back the
// project up again and refused it. Such an upgrade leaves nothing beside the project; with room,
// the next opening upgrades it and keeps its one backup of the project as that opening found it.
TEST(SchemaChainTest, AnUpgradeWithoutRoomForItsStepsLeavesNoBackupBehind)
{
    CTestProgramFolder folder;
    CSampleProjectFile project(folder.Path());
    COldSchema::DowngradeProject(project.Connection(), 44);
    project.Exec("vacuum");
    project.Connection().Close();
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto version = [](CDbQuery& query) {
        OpenQueryGuarded(query, "select f_value from tbl_registry where f_key = 'prjversion'");
        return query.Field(0).toString();
    };
    const QString backups = project.Folder(QStringLiteral("Backup"));
    {
        CDbConnection connection(QStringLiteral("upgrade_full"));
        connection.Open(project.Path());
        CDbQuery query(connection);
        int stored = 0;
        {
            CFileSizeLimit full(static_cast<rlim_t>(QFileInfo(project.Path()).size()));
            EXPECT_THROW(UpgradeProjectDatabase(connection, query, stored, false), Exception);
        }
        EXPECT_EQ(version(query), QStringLiteral("44"));
    }
    EXPECT_FALSE(QFileInfo::exists(backups)) << QDir(backups + QStringLiteral("/Full")).entryList(QDir::Files).join(' ').toStdString();

    const QByteArray before = bytes(project.Path());
    CDbConnection connection(QStringLiteral("upgrade_room"));
    connection.Open(project.Path());
    CDbQuery query(connection);
    int stored = 0;
    EXPECT_EQ(UpgradeProjectDatabase(connection, query, stored, false), -1);
    EXPECT_EQ(version(query), QStringLiteral("59"));
    EXPECT_EQ(QDir(backups + QStringLiteral("/Full")).entryList(QDir::Files), QStringList{QStringLiteral("Office4.0.vlz")});
    EXPECT_TRUE(bytes(backups + QStringLiteral("/Full/Office4.0.vlz")) == before);
}
