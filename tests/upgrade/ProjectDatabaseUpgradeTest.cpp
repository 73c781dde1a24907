#include "upgrade/ProjectDatabaseUpgrade.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "tests/support/CTestProgramFolder.h"
#include "tests/upgrade/COldSchema.h"
#include "tests/upgrade/CSampleProjectFile.h"
#include "upgrade/CProjectUpgradeChain.h"
#include "upgrade/CVersionControl.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {
// A copy of the new-project template, "Office.VLZ" in a folder of its own, opened as the project.
class CTestProject
{
public:
    CTestProject()
        : m_connection(QStringLiteral("upgrade_project_%1").arg(++s_counter)), m_query(m_connection)
    {
        EXPECT_TRUE(m_dir.isValid());
        EXPECT_TRUE(
            QFile::copy(GeneratedProgramFolder() + QStringLiteral("/Project/ProjectModule.dat"), Path()));
        QFile(Path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        m_connection.Open(Path());
    }

    QString Path() const { return m_dir.filePath(QStringLiteral("Office.VLZ")); }
    QString Folder(const QString& relative) const { return m_dir.filePath(relative); }
    CDbConnection& Connection() { return m_connection; }
    CDbQuery& Query() { return m_query; }

    void Exec(const CSQLStatement& statement)
    {
        CDbQuery query(m_connection);
        query.SetSQL(statement);
        query.ExecSQL();
    }
    QString Scalar(const CSQLStatement& statement)
    {
        CDbQuery query(m_connection);
        query.SetSQL(statement);
        query.Open();
        return query.Field(0).toString();
    }
    // Sets prjversion; no value drops tbl_registry (the oldest format).
    void StoreVersion(const std::optional<QString>& version)
    {
        if (!version)
            Exec("drop table tbl_registry");
        else
            Exec({"update tbl_registry set f_value = ? where f_key = 'prjversion'", {*version}});
    }
    QString StoredVersion() { return Scalar("select f_value from tbl_registry where f_key = 'prjversion'"); }
    QByteArray Bytes() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList Entries(const QString& relative) const
    {
        return QDir(Folder(relative)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Undoes every standing correction, as in a project written before they existed.
    void UndoStandingCorrections()
    {
        Exec("update OutputOption set OutputOptionName = 'x' where ID in (385,197,206,315,323,481,520)");
        Exec("update OutputOption set IsACLoadMonthlyCalculation_Output=0,IsACLoadDailyCalculation_Output=0,"
             "IsHeatingLoadCalculation_Output=0,IsHeatingLoadMonthlyCalculation_Output=0,"
             "IsHeatingLoadDailyCalculation_Output=0 where ID in (192,468,469,654)");
        // Statistics withdrawn by an older program from three of the monthly and daily types; the
        // fourth (daily cooling) was switched off by the user.
        Exec("update OutputOption set IsACLoadMonthlyCalculation_Output=-1,"
             "IsHeatingLoadMonthlyCalculation_Output=-1,IsHeatingLoadDailyCalculation_Output=-1 where ID=192");
        Exec("delete from Initialization where I_Name in ('AreaTypeForCalIndex','ContainSunSolarWinter')");
        Exec("delete from OutputOption where ID between 613 and 616");
        Exec("delete from OutputOption where ID between 681 and 692");
    }
    // The rows the standing corrections write, as the user's options and default values show them:
    // the renamed options by name, the others with their parent and their nine design-type flags.
    QString CorrectedRows()
    {
        return Scalar(
            "select (select group_concat(r, '; ') from (select case when ID in (197,206,315,323,385,481,520) "
            "then ID || ':' || OutputOptionName else ID || ':' || OutputOptionName || ':' || FatherID || ':' "
            "|| "
            "IsACLoadSimpleEstimation_Output || IsACLoadItemsEstimation_Output || "
            "IsACLoadIntelligentEstimation_Output || IsACLoadCalculation_Output || "
            "IsACLoadMonthlyCalculation_Output || IsACLoadDailyCalculation_Output || "
            "IsHeatingLoadCalculation_Output || IsHeatingLoadMonthlyCalculation_Output || "
            "IsHeatingLoadDailyCalculation_Output end as r from OutputOption "
            "where ID in (192,197,206,315,323,385,468,469,481,520,613,614,615,616,681,684,685,686,688,689,690,691,"
            "692) order by ID)) || ' | ' || "
            "(select group_concat(r, '; ') from (select ID || ':' || I_Name || ':' || I_EditType || ':' || "
            "I_NameType || ':' || I_Remark || ':' || I_ValueType || ':' || I_Value || ':' || I_ValueList as "
            "r "
            "from Initialization where I_Name in ('AreaTypeForCalIndex','ContainSunSolarWinter') order by "
            "ID))");
    }
    QString Heating654()
    {
        return Scalar("select IsHeatingLoadCalculation_Output from OutputOption where ID = 654");
    }
    QString ForeignKeys() { return Scalar("PRAGMA foreign_keys"); }

private:
    static inline int s_counter = 0;
    QTemporaryDir m_dir;
    CDbConnection m_connection;
    CDbQuery m_query;
};

// What each step and the refresh step saw: "<name>@<prjversion in the registry>".
struct SChainLog
{
    QStringList Calls;
    QList<int> RefreshStoredVersions;
    QList<bool> NewProjectFlags;
};

QString RegistryVersion(CVersionControl& context)
{
    OpenQueryGuarded(context.Query, "select f_value from tbl_registry where f_key = 'prjversion'");
    return context.Query.Field(0).toString();
}

// The program's chain with every step and the refresh step recording their calls. The recording
// steps add and write nothing, so the current template stands for a project at any version.
CProjectUpgradeChain RecordingChain(SChainLog& log)
{
    CProjectUpgradeChain chain = CProjectUpgradeChain::Program();
    for (CProjectUpgradeChain::SStep& step : chain.Steps) {
        step.Mark = {};
        step.Rows = {};
        step.Run = [&log, name = step.Name](CVersionControl& context) {
            if (context.Trial)
                return; // the version check's run in memory
            log.Calls << name + '@' + RegistryVersion(context);
            log.NewProjectFlags << context.NewProject;
        };
    }
    chain.Refresh = [&log](CVersionControl& context) {
        log.Calls << QStringLiteral("Refresh@") + RegistryVersion(context);
        log.RefreshStoredVersions << context.StoredVersion;
    };
    return chain;
}

QStringList StepNames(int first, int last)
{
    QStringList names;
    for (int version = first; version <= last; ++version)
        names << QStringLiteral("Step%1").arg(version);
    return names;
}

QStringList Names(const QStringList& calls)
{
    QStringList names;
    for (const QString& call : calls)
        names << call.section('@', 0, 0);
    return names;
}

// Independent of the template: the undone rows as the corrections must leave them.
const QString CorrectedRowsText =
    "192:负荷统计数据:0:111110011; 197:夏季室内湿负荷(g/h); 206:冬季室内湿负荷(g/h); "
    "315:夏季室内湿负荷(g/h); 323:冬季室内湿负荷(g/h); 385:屋顶热负荷; "
    "468:回风系统划分:0:111100-1-1-1; 469:新风系统划分:0:111100-1-1-1; "
    "481:室内湿负荷(g/h); 520:室内湿负荷(g/h); 613:计算书说明:0:111111111; "
    "614:冬季得热修正系数:613:-1-1-11-1-1-1-1-1; 615:冬季空调负荷是否采用稳态计算法:613:-1-111-1-1-1-1-1; "
    "616:新风负荷是否采用稳态计算法 :613:-1-111-1-1-1-1-1; "
    // The tables of curtain walls and gap walls, and the curtain walls' loads of the types 4 to 8.
    "681:玻璃幕墙:137:111111111; 684:面积(m^2):681:111111111; 685:遮阳:681:111111111; "
    "686:缝墙:137:111111111; 688:面积(m^2):686:111111111; 689:玻璃幕墙负荷:192:-1-1-1-100-1-1-1; "
    "690:玻璃幕墙负荷:310:-1-1-1-100-1-1-1; 691:玻璃幕墙采暖负荷:192:-1-1-1-1-1-1000; "
    "692:玻璃幕墙采暖负荷:310:-1-1-1-1-1-1-100 | "
    "58:AreaTypeForCalIndex:1:总体信息:计算负荷单位面积指标依据:0:0:空调面积|建筑面积; "
    "59:ContainSunSolarWinter:1:空调负荷计算:冬季空调是否考虑太阳辐射:0:0:否|是";

class ProjectDatabaseUpgradeTest : public ::testing::Test
{
protected:
    // The tables of a project are compared with the new-project template there; it is only read.
    void SetUp() override { CProgramFolder::SetPath(GeneratedProgramFolder()); }
    void TearDown() override { CProgramFolder::SetPath(QString()); }
};
} // namespace

// A current project is backed up by a rolling copy, corrected, refreshed and loaded; opening it
// again changes nothing more.
TEST_F(ProjectDatabaseUpgradeTest, CurrentProjectIsCorrectedRefreshedAndBackedUp)
{
    CTestProject project;
    project.UndoStandingCorrections();
    const QByteArray before = project.Bytes();
    SChainLog log;
    const CProjectUpgradeChain chain = RecordingChain(log);

    int stored = 0;
    EXPECT_EQ(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, chain), 0);
    EXPECT_EQ(stored, 59);
    EXPECT_EQ(project.StoredVersion(), "59");
    EXPECT_EQ(log.Calls, QStringList{"Refresh@59"});
    EXPECT_EQ(log.RefreshStoredVersions, QList<int>{59});
    EXPECT_EQ(project.CorrectedRows(), CorrectedRowsText);
    EXPECT_EQ(project.Heating654(), "0"); // the closing statement of an upgrade does not run

    const QStringList backups = project.Entries("Backup");
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d{14}\\.vlz$").match(backups[0]).hasMatch())
        << backups[0].toStdString();
    QFile copy(project.Folder("Backup/" + backups[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), before); // taken before anything was written

    const QString rows = project.Scalar("select (select count(*) from OutputOption) || '/' || "
                                        "(select count(*) from Initialization)");
    EXPECT_EQ(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, chain), 0);
    EXPECT_EQ(project.CorrectedRows(), CorrectedRowsText);
    EXPECT_EQ(project.Scalar("select (select count(*) from OutputOption) || '/' || "
                             "(select count(*) from Initialization)"),
              rows);
}

// The inserts of the corrections go by name (default values) and by option 613 alone.
TEST_F(ProjectDatabaseUpgradeTest, CorrectionInsertsAreGuardedByNameAndByOption613)
{
    CTestProject project;
    project.Exec("update Initialization set ID = 900 where I_Name = 'AreaTypeForCalIndex'");
    project.Exec("delete from OutputOption where ID between 614 and 616");
    SChainLog log;
    int stored = 0;
    UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, RecordingChain(log));
    EXPECT_EQ(
        project.Scalar("select group_concat(ID) from Initialization where I_Name = 'AreaTypeForCalIndex'"),
        "900");
    EXPECT_EQ(project.Scalar("select group_concat(ID) from OutputOption where ID between 613 and 616"),
              "613");
}

// Element rows are looked up, summed and deleted by their parent: every parent link of the
// new-project template is indexed, and a lookup by parent takes its index. A project written
// without the indexes, of this version or of a newer one this program may open, has them once it
// is opened (an older one with its upgrade: SchemaChainTest), and opening it again adds none; a
// table or view of the user's bearing an index's name stopped the opening with the statement's text.
TEST_F(ProjectDatabaseUpgradeTest, EveryParentLinkIsIndexedInNewAndOpenedProjects)
{
    const auto linked = [](CTestProject& project) {
        return project.Scalar("select group_concat(name) from (select m.name from sqlite_master m, "
                              "pragma_table_info(m.name) c where m.type = 'table' and c.name = 'parent_id' "
                              "order by m.name)");
    };
    const auto indexed = [](CTestProject& project) {
        return project.Scalar("select group_concat(tbl_name) from (select m.tbl_name from sqlite_master m, "
                              "pragma_index_info(m.name) i where m.type = 'index' and i.name = 'parent_id' "
                              "order by m.tbl_name)");
    };
    CTestProject blank;
    const QString links = linked(blank);
    EXPECT_EQ(links.count(',') + 1, 29) << links.toStdString();
    EXPECT_EQ(indexed(blank), links);
    CDbQuery plan(blank.Connection());
    OpenQueryGuarded(plan, "explain query plan select * from InsideWall where parent_id = 1");
    EXPECT_EQ(plan.AsString("detail"), "SEARCH InsideWall USING INDEX idx_InsideWall_parent_id (parent_id=?)");

    for (const QString& version : {QStringLiteral("59"), QStringLiteral("60")}) {
        SCOPED_TRACE(version.toStdString());
        CTestProject project;
        CDbQuery indexes(project.Connection());
        OpenQueryGuarded(indexes, "select name from sqlite_master where type = 'index' and sql is not null");
        for (indexes.First(); !indexes.Eof(); indexes.Next())
            project.Exec(QStringLiteral("drop index %1").arg(indexes.Field(0).toString()));
        ASSERT_EQ(indexed(project), "");
        project.StoreVersion(version); // the template may be opened from 58 on
        // The user's own table and view under an index's name stop neither the opening nor the index.
        project.Exec("create table IDX_Room_parent_id (note TEXT)");
        project.Exec("create view idx_OutsideWall_parent_id as select 1");

        int stored = 0;
        EXPECT_EQ(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false), 0);
        EXPECT_EQ(indexed(project), links);
        const QString count = project.Scalar("select count(*) from sqlite_master where type = 'index'");
        EXPECT_EQ(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false), 0);
        EXPECT_EQ(project.Scalar("select count(*) from sqlite_master where type = 'index'"), count);
        EXPECT_EQ(project.Scalar("select count(*) from sqlite_master where name in ('IDX_Room_parent_id', "
                                 "'idx_OutsideWall_parent_id') and type in ('table', 'view')"),
                  "2");
    }
}

// A project of a newer program opens when it says this version may open it, and then gets the
// corrections only. Otherwise the result is the version it needs, and nothing at all is written.
// A newer project that does not say which version may open it is refused as needing its own.
TEST_F(ProjectDatabaseUpgradeTest, NewerProjectIsOpenedOrRefusedByItsLowestVersion)
{
    struct SCase
    {
        QString version;
        std::optional<QString> openLow;
        int result;
    };
    const QList<SCase> cases{
        {"60", "51", 0},  {"60", "59", 0}, {"62", "60", 60},
        {"62", "61", 61}, {"62", {}, 62},  {"62", QStringLiteral("abc"), 62},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.version.toStdString() + "/" + c.openLow.value_or("(none)").toStdString());
        CTestProject project;
        project.UndoStandingCorrections();
        project.StoreVersion(c.version);
        project.Exec("delete from tbl_registry where f_key = 'BeOpenLowVersion'");
        if (c.openLow)
            project.Exec(
                {"insert into tbl_registry (f_key,f_value) values('BeOpenLowVersion',?)", {*c.openLow}});
        const QByteArray before = project.Bytes();
        SChainLog log;

        int stored = 0;
        EXPECT_EQ(
            UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, RecordingChain(log)),
            c.result);
        EXPECT_EQ(stored, c.version.toInt());
        EXPECT_EQ(project.StoredVersion(), c.version);
        EXPECT_TRUE(log.Calls.isEmpty());
        EXPECT_FALSE(QFile::exists(project.Folder("Backup")));
        if (c.result > 0) {
            EXPECT_EQ(project.Bytes(), before);
        } else {
            EXPECT_EQ(project.CorrectedRows(), CorrectedRowsText);
        }
    }
}

// An older project gets a full backup named after its release, then every step from its own to
// the last, the closing statement and the refresh step; the version after each step is recorded
// before the next one starts, and 58 at the end.
TEST_F(ProjectDatabaseUpgradeTest, OlderProjectRunsTheChainFromItsStep)
{
    struct SCase
    {
        std::optional<QString> version; // none: no tbl_registry
        QStringList calls;              // exact calls, or only the names when checkNamesOnly
        QString fullBackup;
        bool checkNamesOnly = false;
    };
    const QStringList lastSteps{"Step53", "Step55", "Step57", "Step58", "Refresh"};
    const QList<SCase> cases{
        {{}, QStringList{"TreeConversion"} + StepNames(21, 52) + lastSteps, "Office3.7.vlz", true},
        {"42", StepNames(42, 52) + lastSteps, "Office3.7.vlz", true},
        {"43", StepNames(43, 52) + lastSteps, "Office4.0.vlz", true},
        {"44", StepNames(44, 52) + lastSteps, "Office4.0.vlz", true},
        {"52", {"Step52@52", "Step53@53", "Step55@55", "Step57@57", "Step58@58", "Refresh@58"}, "Office4.0.vlz"},
        {"54", {"Step53@54", "Step55@55", "Step57@57", "Step58@58", "Refresh@58"}, "Office4.0.vlz"},
        {"56", {"Step55@56", "Step57@57", "Step58@58", "Refresh@58"}, "Office4.0.vlz"},
        {"57", {"Step57@57", "Step58@58", "Refresh@58"}, "Office4.0.vlz"},
        {"58", {"Step58@58", "Refresh@58"}, "Office4.0.vlz"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.version.value_or("(no tbl_registry)").toStdString());
        CTestProject project;
        project.UndoStandingCorrections();
        project.StoreVersion(c.version);
        const QByteArray before = project.Bytes();
        const int version = c.version ? c.version->toInt() : -1;
        const bool newProject = version % 2 == 0;
        SChainLog log;

        int stored = 0;
        EXPECT_EQ(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, newProject,
                                         RecordingChain(log)),
                  -1);
        EXPECT_EQ(stored, version);
        EXPECT_EQ(project.StoredVersion(), "59");
        EXPECT_EQ(c.checkNamesOnly ? Names(log.Calls) : log.Calls, c.calls);
        EXPECT_EQ(log.RefreshStoredVersions, QList<int>{version});
        EXPECT_TRUE(log.NewProjectFlags.count(newProject) == log.NewProjectFlags.size());
        EXPECT_EQ(project.CorrectedRows(), CorrectedRowsText);
        EXPECT_EQ(project.Heating654(), "-1");
        EXPECT_EQ(project.ForeignKeys(), "1");

        EXPECT_EQ(project.Entries("Backup"), QStringList{"Full"});
        EXPECT_EQ(project.Entries("Backup/Full"), QStringList{c.fullBackup});
        QFile full(project.Folder("Backup/Full/" + c.fullBackup));
        ASSERT_TRUE(full.open(QIODevice::ReadOnly));
        EXPECT_EQ(full.readAll(), before);
    }
    // The oldest format is entered with the version table made for it.
    CTestProject project;
    project.StoreVersion({});
    SChainLog log;
    int stored = 0;
    UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, RecordingChain(log));
    EXPECT_EQ(log.Calls.mid(0, 2), (QStringList{"TreeConversion@20", "Step21@21"}));
}

// A failing step takes back its own changes only; the project keeps the version reached before it,
// and the next opening goes on from there, says so and keeps the backup of the project as it was.
TEST_F(ProjectDatabaseUpgradeTest, FailedStepKeepsEarlierStepsAndResumes)
{
    CTestProject project;
    project.StoreVersion("50");
    const QByteArray before = project.Bytes();
    SChainLog log;
    CProjectUpgradeChain failing = RecordingChain(log);
    failing.Steps[failing.EntryIndex(52)].Run = [](CVersionControl& context) {
        ExecQueryGuarded(context.Query, "alter table Room add column Probe int");
        ExecQueryGuarded(context.Query,
                         "update tbl_registry set f_value = 'changed' where f_key = 'maxtime'");
        throw Exception(QStringLiteral("探测失败"));
    };

    int stored = 0;
    try {
        UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, failing);
        ADD_FAILURE() << "the failed step was not reported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("探测失败"));
    }
    EXPECT_EQ(log.Calls, (QStringList{"Step50@50", "Step51@51"}));
    EXPECT_EQ(project.StoredVersion(), "52");
    EXPECT_EQ(project.Scalar("select count(*) from pragma_table_info('Room') where name = 'Probe'"), "0");
    EXPECT_EQ(project.Scalar("select f_value from tbl_registry where f_key = 'maxtime'"), "10");
    EXPECT_EQ(project.ForeignKeys(), "1");

    log = SChainLog();
    QString notice;
    EXPECT_EQ(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, RecordingChain(log),
                                     &notice),
              -1);
    EXPECT_EQ(stored, 52);
    EXPECT_EQ(log.Calls, (QStringList{"Step52@52", "Step53@53", "Step55@55", "Step57@57", "Step58@58", "Refresh@58"}));
    EXPECT_EQ(project.StoredVersion(), "59");
    EXPECT_TRUE(notice.contains(QStringLiteral("上次从数据库版本50开始的升级没有完成")) &&
                notice.contains(QStringLiteral("这次已从版本52继续升级到59")))
        << notice.toStdString();
    EXPECT_EQ(project.Entries("Backup/Full"), QStringList{"Office4.0.vlz"});
    QFile full(project.Folder("Backup/Full/Office4.0.vlz"));
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    EXPECT_EQ(full.readAll(), before);
}

// A step may rebuild a parent table: the rows of its children survive, and the links are
// enforced again afterwards.
TEST_F(ProjectDatabaseUpgradeTest, StepRebuildingAParentTableKeepsTheChildren)
{
    CTestProject project;
    project.StoreVersion("56");
    project.Exec("insert into Building (ID, Name) values (1, 'B')");
    project.Exec("insert into Storey (ID, Name, parent_id) values (1, 'S', 1)");
    project.Exec("insert into Room (ID, Name, parent_id) values (1, 'R', 1)");
    SChainLog log;
    CProjectUpgradeChain chain = RecordingChain(log);
    chain.Steps.back().Run = [](CVersionControl& context) {
        ExecQueryGuarded(context.Query, "create table Storey_new as select * from Storey");
        ExecQueryGuarded(context.Query, "drop table Storey");
        ExecQueryGuarded(context.Query, "alter table Storey_new rename to Storey");
    };

    int stored = 0;
    EXPECT_EQ(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, chain), -1);
    EXPECT_EQ(project.Scalar("select count(*) from Room"), "1");
    EXPECT_EQ(project.ForeignKeys(), "1");
}

// A current project whose rolling backup cannot be made still opens, corrected, with the user
// warned; a caller that has nowhere to put the warning gets the failure instead.
TEST_F(ProjectDatabaseUpgradeTest, FailedRollingBackupOfACurrentProjectIsAWarning)
{
    CTestProject project;
    project.UndoStandingCorrections();
    QFile blocker(project.Folder("Backup")); // a file where the backup folder must go
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SChainLog log;
    const CProjectUpgradeChain chain = RecordingChain(log);

    int stored = 0;
    QString warning;
    EXPECT_EQ(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, chain, &warning),
              0);
    EXPECT_TRUE(warning.startsWith(QStringLiteral("打开工程时未能备份工程文件，工程照常打开")))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(QDir::toNativeSeparators(project.Path()))) << warning.toStdString();
    EXPECT_EQ(project.CorrectedRows(), CorrectedRowsText);
    EXPECT_EQ(log.Calls, QStringList{"Refresh@59"});

    project.UndoStandingCorrections();
    const QByteArray before = project.Bytes();
    EXPECT_THROW(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, chain),
                 Exception);
    EXPECT_EQ(project.Bytes(), before);
}

// An empty file and a database of another program are not projects: refused untouched, and not
// taken for a project of the oldest format.
TEST_F(ProjectDatabaseUpgradeTest, FileWithoutProjectTablesIsNotAProjectFile)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("Empty.VLZ"));
    const QString other = dir.filePath(QStringLiteral("Other.VLZ"));
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        CDbConnection connection(QStringLiteral("upgrade_other"));
        connection.Open(other, true);
        CDbQuery query(connection);
        ExecQueryGuarded(query, "create table tbl_registry (f_key TEXT, f_value TEXT)");
        ExecQueryGuarded(query, "create table Notes (ID INTEGER PRIMARY KEY, Text TEXT)");
    }
    for (const QString& path : {empty, other}) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        CDbConnection connection(QStringLiteral("upgrade_not_a_project"));
        connection.Open(path);
        CDbQuery query(connection);
        int stored = 0;
        QString warning;
        try {
            UpgradeProjectDatabase(connection, query, stored, false, &warning);
            ADD_FAILURE() << "the file was accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("“%1”不是工程文件（文件是空的，或其中没有工程数据），无法打开。")
                          .arg(QDir::toNativeSeparators(path)));
        }
        query.Close();
        connection.Close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Backup"))));
    }
}

// Nothing is written into a project whose version cannot be read, that needs a step this program
// lacks, or whose full backup before an upgrade cannot be made; the user reads why.
TEST_F(ProjectDatabaseUpgradeTest, ProjectIsLeftUnchangedWhenItCannotBeUpgraded)
{
    struct SCase
    {
        const char* name;
        std::optional<QString> version;
        QString blockedBackup; // a file standing where the backup's folder must go
        bool incompleteChain;  // the program's chain without step 52
        QString message; // the start of the message
    };
    const QString backupFailed = QStringLiteral("备份工程文件失败，工程未作任何修改。\n");
    const QList<SCase> cases{
        {"no prjversion row",
         QStringLiteral("(none)"),
         {},
         false,
         QStringLiteral("无法读取工程的数据库版本：tbl_registry 中没有 prjversion。")},
        {"prjversion not a number",
         QStringLiteral("57abc"),
         {},
         false,
         QStringLiteral("无法读取工程的数据库版本：tbl_registry 中 prjversion 的值“57abc”不是整数。")},
        {"empty prjversion",
         QString(""),
         {},
         false,
         QStringLiteral("无法读取工程的数据库版本：tbl_registry 中 prjversion 的值“”不是整数。")},
        {"steps not in this program",
         QStringLiteral("50"),
         {},
         true,
         QStringLiteral("此工程的数据库版本为50，本程序不能将其升级到版本59，工程未作任何修改。")},
        {"oldest format, steps not in this program",
         {},
         {},
         true,
         QStringLiteral("此工程的数据库版本为-1，本程序不能将其升级到版本59，工程未作任何修改。")},
        {"full backup fails", QStringLiteral("50"), QStringLiteral("Backup/Full"), false, backupFailed},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTestProject project;
        project.UndoStandingCorrections();
        if (c.version == QStringLiteral("(none)"))
            project.Exec("delete from tbl_registry where f_key = 'prjversion'");
        else
            project.StoreVersion(c.version);
        if (!c.blockedBackup.isEmpty()) {
            QDir().mkpath(QFileInfo(project.Folder(c.blockedBackup)).path());
            QFile blocker(project.Folder(c.blockedBackup));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        const QByteArray before = project.Bytes();
        SChainLog log;
        const CProjectUpgradeChain recording = RecordingChain(log);
        CProjectUpgradeChain incomplete = CProjectUpgradeChain::Program();
        incomplete.Steps[incomplete.EntryIndex(52)].Run = {};

        int stored = 0;
        QString warning; // given as the program gives it: only a rolling backup may fail with a warning
        try {
            UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false,
                                   c.incompleteChain ? incomplete : recording, &warning);
            ADD_FAILURE() << "the project was accepted";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(c.message)) << e.Message().toStdString();
        }
        EXPECT_EQ(project.Bytes(), before);
        EXPECT_TRUE(log.Calls.isEmpty());
        if (c.blockedBackup.isEmpty()) {
            EXPECT_FALSE(QFile::exists(project.Folder("Backup")));
        }
    }
}

// A version lower than the tables (the current template marked as an older version) would run steps
// that add what is there already and fail halfway through, at every later opening again: such a
// project is refused before anything is written, and the user is told where its backup is.
TEST_F(ProjectDatabaseUpgradeTest, TablesNewerThanTheirVersionAreRefusedUnchanged)
{
    struct SCase
    {
        std::optional<QString> version; // none: no tbl_registry
        QString backupFile;             // made before, "Full/..." by an earlier upgrade
        QString found;                  // what the message names of the newer tables
        QString backup;                 // and of the backup
    };
    const QList<SCase> cases{
        {"44",
         {},
         QStringLiteral("输出选项的名称在“指标”之后已没有单位"),
         QStringLiteral("工程所在的文件夹中没有它的备份。")},
        {"52", "Full/Office4.0.vlz", QStringLiteral("表 ElectronicEquipment 已有列 PowerDensity"),
         QStringLiteral("可以用升级前的备份“%1”恢复工程。")},
        {"56", "20240305090703.vlz", QStringLiteral("表 Ceiling 已有列 bWinter_Heat_Transfer"),
         QStringLiteral("中打开工程时留下的备份恢复工程，最新的是“20240305090703.vlz”。")},
        {{}, {}, QStringLiteral("已有表 tbl_tree"), {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.version.value_or("(no tbl_registry)").toStdString());
        CTestProject project;
        project.StoreVersion(c.version);
        if (!c.backupFile.isEmpty()) {
            QDir().mkpath(QFileInfo(project.Folder("Backup/" + c.backupFile)).path());
            QFile backup(project.Folder("Backup/" + c.backupFile));
            ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
        }
        const QStringList backups = project.Entries("Backup") + project.Entries("Backup/Full");
        const QByteArray before = project.Bytes();

        int stored = 0;
        try {
            UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false);
            ADD_FAILURE() << "the project was accepted";
        } catch (const Exception& e) {
            const QString message = e.Message();
            EXPECT_TRUE(message.contains(QStringLiteral("版本记录与数据表不符"))) << message.toStdString();
            EXPECT_TRUE(message.contains(c.found)) << message.toStdString();
            if (!c.backup.isEmpty()) {
                const QString backup =
                    c.backup.arg(QDir::toNativeSeparators(project.Folder("Backup/" + c.backupFile)));
                EXPECT_TRUE(message.endsWith(backup)) << message.toStdString();
            }
        }
        EXPECT_EQ(project.Bytes(), before);
        EXPECT_EQ(project.Entries("Backup") + project.Entries("Backup/Full"), backups);
    }
}

// A version higher than the tables (tables of an older program tagged with a newer version) opened
// without a word and failed at the first calculation ("找不到字段: WindQuantity"), in the last step
// ("表 Room 中没有列 IsFenCengAir。"), at every run after an upgrade without step 43's default value,
// or doubled the units in the book when step 44 was skipped: refused before anything is written,
// naming what the tables lack of what the version promises (a version below the current one by
// the first thing each step adds, when that is missing; else every column, row and name). Tables
// that a later step still completes open.
TEST_F(ProjectDatabaseUpgradeTest, TablesOlderThanTheirVersionAreRefusedNamingWhatIsMissing)
{
    const QStringList from45{"表 Building 没有列 WaterYield",
                             "表 OutsideWindow_Lib 没有列 Inside_Sunshade",
                             "表 Room 没有列 IsHouseholdMetering",
                             "缺省值 AreaTypeForCalIndex 的选项仍是“空调面积|建筑面积”",
                             "表 Building 没有列 HIsOutputLoadStatisticsData",
                             "表 RoomOccupation 没有列 ElecUnit",
                             "表 Room 没有列 Height",
                             "表 ElectronicEquipment 没有列 PowerDensity"};
    const QString from53 = QStringLiteral("表 Initialization 没有 ID 为 64 的行");
    const QString from55 = QStringLiteral("表 Ceiling 没有列 bWinter_Heat_Transfer");
    struct SCase
    {
        int tables;      // the schema version the tables are at
        QString tag;     // the version recorded
        QString missing; // how the list of what is missing begins; none: opened
        const char* change = nullptr; // made to the tables first
    };
    const QList<SCase> cases{
        {59, "59", QStringLiteral("表 Room 没有列 WindQuantity）"), "alter table Room drop column WindQuantity"},
        {43, "44", QStringLiteral("表 Initialization 没有 ID 为 57 的行）")},
        {44, "45", QStringLiteral("输出选项 77 名为“热惰性指标(W/m2)”，应为“热惰性指标”；")},
        {44, "60", QStringLiteral("表 Building 没有列 WaterYield；表 Building 没有列 WaterPumpTemRise；")},
        {44, "59", QStringLiteral("表 Building 没有列 WaterYield；表 Building 没有列 WaterPumpTemRise；")},
        {44, "57", (from45 + QStringList{from53, from55}).join(QStringLiteral("；")) + QStringLiteral("）")},
        {44, "56", (from45 + QStringList{from53}).join(QStringLiteral("；")) + QStringLiteral("）")},
        {44, "46", from45.first() + QStringLiteral("）")},
        {52, "57", QStringLiteral("表 ElectronicEquipment 没有列 PowerDensity；")},
        {56, "59", QStringLiteral("表 Room 没有列 RoomKey；表 Room 没有列 MadeFromKey；表 HeatingEquipment 没有列 UseSize；表 ElectronicEquipment 没有列 UseSize；表 ElectricEquipment 没有列 UseSize；表 Food 没有列 UseSize；表 InsideWall 没有列 Temperature_Range；表 Ceiling 没有列 bWinter_Heat_Transfer；")},
        {56, "57", from55 + QStringLiteral("）")},
        {57, "58", QStringLiteral("表 InsideWall 没有列 Temperature_Range）")},
        {58, "59", QStringLiteral("表 Room 没有列 RoomKey；表 Room 没有列 MadeFromKey；表 HeatingEquipment 没有列 UseSize；表 ElectronicEquipment 没有列 UseSize；表 ElectricEquipment 没有列 UseSize；表 Food 没有列 UseSize）")},
        // Step 41 adds the columns of step 39 that a project of 40 lacks.
        {39, "40", {}},
        {44, "44", {}},
    };
    CTestProgramFolder folder;
    for (const SCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("tables %1 tagged %2").arg(c.tables).arg(c.tag).toStdString());
        CSampleProjectFile project(folder.Path());
        if (c.tables < 59)
            COldSchema::DowngradeProject(project.Connection(), c.tables);
        if (c.change)
            project.Exec(QString::fromUtf8(c.change));
        project.Exec({"update tbl_registry set f_value = ? where f_key = 'prjversion'", {c.tag}});
        // A newer program's project that programs from 51 on may open.
        if (c.tag == QStringLiteral("60"))
            project.Exec("insert into tbl_registry (f_key,f_value) values ('BeOpenLowVersion','51')");
        QFile file(project.Path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        int stored = 0;
        if (c.missing.isEmpty()) {
            EXPECT_EQ(UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false), -1);
            EXPECT_EQ(project.Scalar("select f_value from tbl_registry where f_key = 'prjversion'"), "59");
            continue;
        }
        try {
            UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false);
            ADD_FAILURE() << "the project was accepted";
        } catch (const Exception& e) {
            const QString line = e.Message().section('\n', 0, 0);
            EXPECT_TRUE(line.startsWith(QStringLiteral("工程“%1”记录的数据库版本是%2，但其中的表是更旧的版本（%3")
                                            .arg(QDir::toNativeSeparators(project.Path()), c.tag, c.missing)))
                << line.toStdString();
            EXPECT_TRUE(line.endsWith(QStringLiteral("），版本记录与数据表不符。按记录的版本打开，计算或升级会在中途失败，"
                                                     "因此工程没有打开，未作任何修改。")))
                << line.toStdString();
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        EXPECT_FALSE(QFile::exists(project.Folder("Backup")));
    }
}

// A version that no step is entered at (below the first step, or -1 written into the version table)
// would be stamped current without a step run: refused, the file byte for byte as it was, and the
// user told why and where the backups are.
TEST_F(ProjectDatabaseUpgradeTest, AVersionNoStepCoversIsRefusedUnchanged)
{
    for (const char* version : {"-5", "0", "19", "20", "-1"}) {
        SCOPED_TRACE(version);
        CTestProject project;
        project.StoreVersion(QString::fromLatin1(version));
        const QByteArray before = project.Bytes();
        SChainLog log;

        int stored = 0;
        QString warning;
        try {
            UpgradeProjectDatabase(project.Connection(), project.Query(), stored, false, RecordingChain(log),
                                   &warning);
            ADD_FAILURE() << "the project was accepted";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(
                QStringLiteral("工程“%1”记录的数据库版本是%2，本程序只能升级版本21到58的工程")
                    .arg(QDir::toNativeSeparators(project.Path()), version)))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("工程所在的文件夹中没有它的备份。")))
                << e.Message().toStdString();
        }
        EXPECT_TRUE(log.Calls.isEmpty());
        EXPECT_EQ(project.Bytes(), before);
        EXPECT_FALSE(QFile::exists(project.Folder("Backup")));
    }
}
