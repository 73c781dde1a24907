#include "upgrade/ProjectDatabaseUpgrade.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbError.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/core/SqlName.h"
#include "upgrade/CDeferredRollingBackup.h"
#include "upgrade/CProjectUpgradeChain.h"
#include "upgrade/CUnfinishedUpgrade.h"
#include "upgrade/CVersionControl.h"
#include "upgrade/ProjectBackup.h"
#include "upgrade/ProjectSchemaSteps.h"
#include "upgrade/ProjectVersionCheck.h"
#include "upgrade/SchemaStatements.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace {
const char* const OutputOptionInsert =
    "insert into OutputOption (ID,OutputOptionName,FatherID,IsACLoadSimpleEstimation_Output,"
    "IsACLoadItemsEstimation_Output,IsACLoadIntelligentEstimation_Output,IsACLoadCalculation_Output,"
    "IsACLoadMonthlyCalculation_Output,IsACLoadDailyCalculation_Output,IsHeatingLoadCalculation_Output,"
    "IsHeatingLoadMonthlyCalculation_Output,IsHeatingLoadDailyCalculation_Output) "
    "values (?,?,?,?,?,?,?,?,?,?,?,?)";

// "No row" counts as 0.
int QueryCount(CDbQuery& query, const CSQLStatement& statement)
{
    OpenQueryGuarded(query, statement);
    return query.Eof() ? 0 : query.Field(0).toInt();
}

// The first field of the first row as a whole number; false when there is no row or no number.
bool QueryWholeNumber(CDbQuery& query, const CSQLStatement& statement, int& value, QString& text)
{
    OpenQueryGuarded(query, statement);
    if (query.Eof())
        return false;
    text = query.Field(0).toString();
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

void EnsureInitializationRow(CDbQuery& query, int id, const QString& name, const QString& nameType,
                             const QString& remark, const QString& valueList)
{
    if (QueryCount(query, {"select count(1) from Initialization where I_Name = ?", {name}}) > 0)
        return;
    ExecQueryGuarded(query, {"insert into Initialization (ID,I_Name,I_EditType,I_NameType,I_Remark,"
                             "I_ValueType,I_Value,I_ValueList) values(?,?,?,?,?,?,?,?)",
                             {id, name, 1, nameType, remark, 0, 0, valueList}});
}

void WriteProjectVersion(CVersionControl& context, int version)
{
    const int rows =
        ExecQueryGuarded(context.Query, {"update tbl_registry set f_value = ? where f_key='prjversion'",
                                         {QString::number(version)}});
    if (rows < 1)
        throw Exception(QStringLiteral("无法在 tbl_registry 中记录工程的数据库版本 %1。").arg(version));
}

// The lowest version a newer project may be opened with. A project that does not say is treated
// as needing its own version, so it is refused rather than read by a program that may not
// understand it.
int ReadOpenLowVersion(CVersionControl& context, int storedVersion)
{
    int version = 0;
    QString text;
    if (!QueryWholeNumber(context.Query, "select f_value from tbl_registry where f_key = 'BeOpenLowVersion'",
                          version, text))
        return storedVersion;
    return version;
}

// Table rebuilds inside a step drop and recreate tables; with foreign keys enforced, dropping a
// parent table would delete the rows of its children through their cascading links. The pragma
// has no effect inside a transaction, so it is set around the whole chain.
class CForeignKeysOff
{
public:
    explicit CForeignKeysOff(const CDbConnection& connection) : m_query(connection)
    {
        ExecQueryGuarded(m_query, "PRAGMA foreign_keys=OFF");
    }
    ~CForeignKeysOff()
    {
        if (m_restored)
            return;
        try {
            Restore();
        } catch (const Exception&) {
            // Only reached while the failure that ended the chain propagates; that one is reported.
        }
    }
    CForeignKeysOff(const CForeignKeysOff&) = delete;
    CForeignKeysOff& operator=(const CForeignKeysOff&) = delete;

    void Restore()
    {
        m_restored = true;
        ExecQueryGuarded(m_query, "PRAGMA foreign_keys=ON");
    }

private:
    CDbQuery m_query;
    bool m_restored = false;
};

void RunChain(CVersionControl& context, const CProjectUpgradeChain& chain)
{
    CForeignKeysOff foreignKeysOff(context.Connection);
    bool begun = false;
    const auto beforeStep = [&context, &begun](const CProjectUpgradeChain::SStep& step) {
        // The oldest format gets its version table together with the tree conversion, so that a
        // failed conversion leaves the database in the format a later opening recognises.
        if (step.FirstVersion == CProjectUpgradeChain::NoRegistryVersion)
            CreateVersionTable(context);
        // Where the upgrade began goes with its first step, so that an opening after a kill between
        // two steps knows that it goes on with an upgrade.
        if (!begun)
            CUnfinishedUpgrade::Begin(context, context.StoredVersion);
        begun = true;
    };
    const auto finish = [&context, &chain] {
        ExecQueryGuarded(context.Query,
                         "update OutputOption set IsHeatingLoadCalculation_Output=-1 where ID=654");
        // The steps gave the oldest formats their parent links.
        EnsureParentIndexes(context);
        chain.Refresh(context);
    };
    chain.Run(context, context.Connection, context.StoredVersion, CurrentProjectSchemaVersion, beforeStep, finish,
              [&context](int version) {
                  WriteProjectVersion(context, version);
                  if (version == CurrentProjectSchemaVersion)
                      CUnfinishedUpgrade::End(context);
              });
    foreignKeysOff.Restore();
}

// The standing corrections, and the chain's refresh when one is given, in one transaction. A
// failure leaves the file as it was: the project stays closed, and its message says so.
void RunCorrections(CVersionControl& context, const CProjectUpgradeChain* refreshing)
{
    try {
        CDbTransaction transaction(context.Connection);
        RunStandingCorrections(context);
        if (refreshing && refreshing->Refresh)
            refreshing->Refresh(context);
        transaction.Commit();
    } catch (const Exception& e) {
        const QString message = QStringLiteral("工程没有打开，工程文件未作任何修改：") + e.Message();
        if (dynamic_cast<const CDbUserCause*>(&e))
            throw CDbUserCause(message);
        throw Exception(message);
    }
}

QString BackupMissedNotice(const QString& reason)
{
    return QStringLiteral("打开工程时未能备份工程文件，工程照常打开，但这次没有备份。\n") + reason;
}

// The full backup is named after the project (its file name without the extension) and the
// release it came from, as in Office3.7.vlz.
QString FullBackupName(const QString& projectPath, int storedVersion)
{
    return QFileInfo(projectPath).completeBaseName() + GetVersionLabel(storedVersion) +
           QStringLiteral(".vlz");
}

QString BackupFolderOf(const QString& projectPath)
{
    return QFileInfo(projectPath).absoluteDir().filePath(QStringLiteral("Backup"));
}

QString FullBackupPath(const QString& projectPath, int storedVersion)
{
    return QDir(BackupFolderOf(projectPath)).filePath(QStringLiteral("Full/") + FullBackupName(projectPath, storedVersion));
}

// Where the user finds a copy of the project to go back to: its full backups, else the newest
// copy in the backup folder.
QString BackupHint(const QString& projectPath)
{
    const QDir backup(BackupFolderOf(projectPath));
    QStringList full;
    for (int version : {CurrentProjectSchemaVersion, 0}) {
        const QString path = FullBackupPath(projectPath, version);
        if (QFileInfo(path).isFile() && !full.contains(path))
            full << QDir::toNativeSeparators(path);
    }
    if (!full.isEmpty())
        return QStringLiteral("可以用升级前的备份“%1”恢复工程。").arg(full.join(QStringLiteral("”或“")));
    const QStringList rolling = backup.entryList({QStringLiteral("*.vlz")}, QDir::Files, QDir::Time);
    if (!rolling.isEmpty())
        return QStringLiteral("可以用备份文件夹“%1”中打开工程时留下的备份恢复工程，最新的是“%2”。")
            .arg(QDir::toNativeSeparators(backup.path()), rolling.first());
    return QStringLiteral("工程所在的文件夹中没有它的备份。");
}

// An upgrade that failed before any step of it stayed (a full disk) leaves the project at its
// version, which the next opening backs up again under the same name: the copy it took is the
// project as it stands, and left beside it, it takes the room that opening needs.
void RemoveUnusedFullBackup(CVersionControl& context, const QString& projectPath, int version)
{
    try {
        int startedFrom = version;
        if (ReadProjectVersion(context) != version || CUnfinishedUpgrade::StartedFrom(context, startedFrom))
            return;
    } catch (const Exception&) {
        // What of the upgrade stayed cannot be read: the copy of the project as it was stays too.
        return;
    }
    const QString backup = FullBackupPath(projectPath, version);
    if (!QFile::remove(backup))
        return;
    // The folders this opening made for it, when nothing else is in them.
    QDir folder = QFileInfo(backup).absoluteDir();
    const QString full = folder.dirName();
    if (folder.cdUp() && folder.rmdir(full))
        QDir(QFileInfo(projectPath).absolutePath()).rmdir(QStringLiteral("Backup"));
}

bool HasRegistry(CDbQuery& query)
{
    return QueryCount(query, "select count(1) from sqlite_master where type = 'table' and "
                             "name = 'tbl_registry' collate nocase") > 0;
}

// A stored version that no step is entered at (below the first step, or -1 written into a version
// table) names no format this program knows: the chain would stamp it current without a step run,
// and every later run would miss the columns the steps add. Refused before anything is written.
void RefuseUncoveredVersion(CVersionControl& context, const CProjectUpgradeChain& chain,
                            const QString& projectPath)
{
    const int version = context.StoredVersion;
    const bool covered = chain.EntryIndex(version) >= 0 &&
                         (version != CProjectUpgradeChain::NoRegistryVersion || !HasRegistry(context.Query));
    if (covered)
        return;
    int lowest = CurrentProjectSchemaVersion;
    for (const CProjectUpgradeChain::SStep& step : chain.Steps)
        if (step.FirstVersion != CProjectUpgradeChain::NoRegistryVersion)
            lowest = std::min(lowest, step.FirstVersion);
    throw Exception(
        QStringLiteral(
            "工程“%1”记录的数据库版本是%2，本程序只能升级版本%3到%4的工程（或没有版本记录的最旧格式），"
            "无法确定它缺少哪些升级步骤，因此工程没有打开，未作任何修改。\n%5")
            .arg(QDir::toNativeSeparators(projectPath))
            .arg(version)
            .arg(lowest)
            .arg(CurrentProjectSchemaVersion - 1)
            .arg(BackupHint(projectPath)));
}

// The first of a long list of findings, and how many there are in all.
QString Listed(const QStringList& items)
{
    constexpr int shown = 12;
    const QString more = items.size() > shown ? QStringLiteral("……共%1处").arg(items.size()) : QString();
    return items.mid(0, shown).join(QStringLiteral("；")) + more;
}

// Why a version is not borne out by its tables, empty when it is: tables older than the version
// (of an older program, tagged with a newer version) would open without what the steps add and
// fail at the first calculation that reads it, or halfway through the steps still to run; tables
// newer than the version would make the steps fail halfway and leave a project that fails at
// every later opening. Names what differs.
QString MisleadingVersionReason(CVersionControl& context, const CProjectUpgradeChain& chain,
                                const QString& projectPath)
{
    const SVersionTagCheck check =
        CheckVersionTag(context.Connection, context.StoredVersion, context.NewProject, chain);
    if (check.BearsOut())
        return QString();
    const QString version = context.StoredVersion == CProjectUpgradeChain::NoRegistryVersion
                                ? QStringLiteral("没有记录数据库版本")
                                : QStringLiteral("记录的数据库版本是%1").arg(context.StoredVersion);
    // What is there already comes first: a step that cannot add it leaves the rest of what it
    // adds missing as well.
    if (!check.Ahead.isEmpty())
        return QStringLiteral("工程“%1”%2，但其中的表已是更新的版本（%3），版本记录与数据表不符。"
                              "按记录的版本升级会在中途失败，因此工程没有打开，未作任何修改。")
            .arg(QDir::toNativeSeparators(projectPath), version, Listed(check.Ahead + check.Failing));
    return QStringLiteral("工程“%1”%2，但其中的表是更旧的版本（%3），版本记录与数据表不符。"
                          "按记录的版本打开，计算或升级会在中途失败，因此工程没有打开，未作任何修改。")
        .arg(QDir::toNativeSeparators(projectPath), version, Listed(check.Behind + check.Failing));
}

// Refused before anything is written, naming what differs and the backups.
void RefuseMisleadingVersion(CVersionControl& context, const CProjectUpgradeChain& chain,
                             const QString& projectPath)
{
    if (const QString reason = MisleadingVersionReason(context, chain, projectPath); !reason.isEmpty())
        throw Exception(reason + QLatin1Char('\n') + BackupHint(projectPath));
}
} // namespace

QString CurrentVersionRefusal(const QString& projectPath)
{
    static int counter = 0;
    CDbConnection connection(QStringLiteral("version_tag_%1").arg(++counter));
    try {
        connection.Open(projectPath);
        if (const QString reason = NotAProjectFileReason(connection); !reason.isEmpty())
            return reason;
        CDbQuery query(connection);
        CVersionControl context{query, connection};
        context.StoredVersion = ReadProjectVersion(context);
        if (context.StoredVersion != CurrentProjectSchemaVersion &&
            (context.StoredVersion < CurrentProjectSchemaVersion ||
             ReadOpenLowVersion(context, context.StoredVersion) > CurrentProjectSchemaVersion))
            return QStringLiteral("工程“%1”记录的数据库版本是%2，本程序的版本是%3。")
                .arg(QDir::toNativeSeparators(projectPath))
                .arg(context.StoredVersion)
                .arg(CurrentProjectSchemaVersion);
        return MisleadingVersionReason(context, CProjectUpgradeChain::Program(), projectPath);
    } catch (const Exception& e) {
        return e.Message();
    }
}

QString NotAProjectFileReason(const CDbConnection& connection)
{
    // Every project, of the oldest format too, has its parameter table; without it the version
    // would read as that of the oldest format.
    CDbQuery query(connection);
    if (QueryCount(query, "select count(1) from sqlite_master where type = 'table' and "
                          "name = 'ProjectParameter' collate nocase") > 0)
        return QString();
    return QStringLiteral("“%1”不是工程文件（文件是空的，或其中没有工程数据），无法打开。")
        .arg(QDir::toNativeSeparators(connection.FileName()));
}

int ReadProjectVersion(CVersionControl& context)
{
    if (!HasRegistry(context.Query))
        return CProjectUpgradeChain::NoRegistryVersion;
    int version = 0;
    QString text;
    if (QueryWholeNumber(context.Query, "select f_value from tbl_registry where f_key = 'prjversion'",
                         version, text))
        return version;
    if (context.Query.Eof())
        throw Exception(QStringLiteral("无法读取工程的数据库版本：tbl_registry 中没有 prjversion。"));
    throw Exception(
        QStringLiteral("无法读取工程的数据库版本：tbl_registry 中 prjversion 的值“%1”不是整数。").arg(text));
}

QString GetVersionLabel(int version)
{
    return version < 43 ? QStringLiteral("3.7") : QStringLiteral("4.0");
}

QString GetProgramVersionText(int requiredVersion)
{
    return requiredVersion == 51 ? QStringLiteral("4.0.106") : QStringLiteral("最新");
}

namespace {
struct SOption
{
    int id;
    const char* name;
    int fatherId;
    std::array<int, 9> flags; // design types 0 to 8
};

// Each option the table lacks, with the flags it is shipped with; an option there keeps the
// user's choices.
void InsertMissingOptions(CDbQuery& query, std::initializer_list<SOption> options)
{
    for (const SOption& option : options) {
        if (QueryCount(query, {"select count(1) from OutputOption where ID = ?", {option.id}}) > 0)
            continue;
        QVariantList values{option.id, QString::fromUtf8(option.name), option.fatherId};
        for (int flag : option.flags)
            values << flag;
        ExecQueryGuarded(query, {OutputOptionInsert, values});
    }
}
// The detailed-input tables of curtain walls and gap walls, and the curtain walls' load rows of the
// types that had none.
void EnsureCurtainAndGapWallOptions(CVersionControl& context)
{
    constexpr std::array<int, 9> all{1, 1, 1, 1, 1, 1, 1, 1, 1};
    InsertMissingOptions(context.Query,
                         {
                             {681, "玻璃幕墙", 137, all},
                             {682, "朝向", 681, all},
                             {683, "构造名称", 681, all},
                             {684, "面积(m^2)", 681, all},
                             {685, "遮阳", 681, all},
                             {686, "缝墙", 137, all},
                             {687, "构造名称", 686, all},
                             {688, "面积(m^2)", 686, all},
                             {689, "玻璃幕墙负荷", 192, {-1, -1, -1, -1, 0, 0, -1, -1, -1}},
                             {690, "玻璃幕墙负荷", 310, {-1, -1, -1, -1, 0, 0, -1, -1, -1}},
                             {691, "玻璃幕墙采暖负荷", 192, {-1, -1, -1, -1, -1, -1, 0, 0, 0}},
                             {692, "玻璃幕墙采暖负荷", 310, {-1, -1, -1, -1, -1, -1, -1, 0, 0}},
                         });
}
// The winter indoor cooling of the detailed type's statistics (a server room cools all year).
void EnsureWinterIndoorCoolingOptions(CVersionControl& context)
{
    constexpr std::array<int, 9> detailed{-1, -1, -1, 1, -1, -1, -1, -1, -1};
    InsertMissingOptions(context.Query, {{693, "冬季室内冷负荷(全热)", 192, detailed},
                                         {694, "冬季室内冷负荷(显热)", 192, detailed}});
}
} // namespace

void EnsureCalcBookNoteOptions(CVersionControl& context)
{
    CDbQuery& query = context.Query;
    if (QueryCount(query, "select count(1) from OutputOption where ID = 613") > 0)
        return;
    InsertMissingOptions(query, {
                                    {613, "计算书说明", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
                                    {614, "冬季得热修正系数", 613, {-1, -1, -1, 1, -1, -1, -1, -1, -1}},
                                    {615, "冬季空调负荷是否采用稳态计算法", 613, {-1, -1, 1, 1, -1, -1, -1, -1, -1}},
                                    {616, "新风负荷是否采用稳态计算法 ", 613, {-1, -1, 1, 1, -1, -1, -1, -1, -1}},
                                });
}

// Each is an update or an insert guarded by a count of the rows it would change: an opening that finds
// the file as it should be writes nothing, so that it reads a project another program reads or keeps
// a write waiting on.
void RunStandingCorrections(CVersionControl& context)
{
    CDbQuery& query = context.Query;
    const auto rename = [&query](int id, const QString& name) {
        if (QueryCount(query, {"select count(1) from OutputOption where ID = ? and OutputOptionName is not ?", {id, name}}) > 0)
            ExecQueryGuarded(query, {"update OutputOption set OutputOptionName = ? where ID = ?", {name, id}});
    };
    rename(385, QStringLiteral("屋顶热负荷"));
    // The statistics of the monthly and daily types: offered again where an older program withdrew
    // them; a choice the user made stays.
    for (const char* column : {"IsACLoadMonthlyCalculation_Output", "IsACLoadDailyCalculation_Output",
                               "IsHeatingLoadMonthlyCalculation_Output", "IsHeatingLoadDailyCalculation_Output"})
        if (QueryCount(query, QStringLiteral("select count(1) from OutputOption where ID=192 and %1 = -1")
                                  .arg(QString::fromLatin1(column))) > 0)
            ExecQueryGuarded(query, QStringLiteral("update OutputOption set %1 = 1 where ID=192 and %1 = -1")
                                        .arg(QString::fromLatin1(column)));
    EnsureInitializationRow(query, 58, QStringLiteral("AreaTypeForCalIndex"), QStringLiteral("总体信息"),
                            QStringLiteral("计算负荷单位面积指标依据"),
                            SchemaStatements::AreaTypeChoicesBefore48());
    EnsureInitializationRow(query, 59, QStringLiteral("ContainSunSolarWinter"),
                            QStringLiteral("空调负荷计算"), QStringLiteral("冬季空调是否考虑太阳辐射"),
                            QStringLiteral("否|是"));
    EnsureCalcBookNoteOptions(context);
    EnsureCurtainAndGapWallOptions(context);
    EnsureWinterIndoorCoolingOptions(context);
    const std::array<std::pair<int, QString>, 6> renames{{
        {197, QStringLiteral("夏季室内湿负荷(g/h)")},
        {206, QStringLiteral("冬季室内湿负荷(g/h)")},
        {315, QStringLiteral("夏季室内湿负荷(g/h)")},
        {323, QStringLiteral("冬季室内湿负荷(g/h)")},
        {481, QStringLiteral("室内湿负荷(g/h)")},
        {520, QStringLiteral("室内湿负荷(g/h)")},
    }};
    for (const auto& [id, name] : renames)
        rename(id, name);
    if (QueryCount(query, "select count(1) from OutputOption where (ID=468 or ID=469) and "
                          "(IsHeatingLoadCalculation_Output is not -1 or IsHeatingLoadMonthlyCalculation_Output is not -1 "
                          "or IsHeatingLoadDailyCalculation_Output is not -1)") > 0)
        ExecQueryGuarded(query,
                         "update OutputOption set IsHeatingLoadCalculation_Output=-1,"
                         "IsHeatingLoadMonthlyCalculation_Output=-1,IsHeatingLoadDailyCalculation_Output=-1 "
                         "where ID=468 or ID=469");
    // Rooms that a program of an earlier version added have no key, which their copies would record.
    if (SchemaStatements::HasColumn(query, QStringLiteral("Room"), QStringLiteral("RoomKey")))
        ProjectSchemaSteps::GiveRoomsKeys(query);
    EnsureParentIndexes(context);
}

void EnsureParentIndexes(CVersionControl& context)
{
    CDbQuery& query = context.Query;
    OpenQueryGuarded(query, "select m.name from sqlite_master m, pragma_table_info(m.name) c "
                            "where m.type = 'table' and c.name = 'parent_id' collate nocase order by m.name");
    QStringList tables;
    for (query.First(); !query.Eof(); query.Next())
        tables << query.Field(0).toString();
    // A table, view or trigger of the user's may bear an index's name: the index takes the next
    // name free of them, so that no name of the user's stops the opening.
    OpenQueryGuarded(query, "select name, type = 'index' from sqlite_master");
    QSet<QString> taken;
    QSet<QString> indexes;
    for (query.First(); !query.Eof(); query.Next())
        (query.Field(1).toInt() != 0 ? indexes : taken).insert(query.Field(0).toString().toLower());
    query.Close();
    for (const QString& table : tables) {
        const QString first = QStringLiteral("idx_%1_parent_id").arg(table);
        QString name = first;
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = QStringLiteral("%1_%2").arg(first).arg(n);
        // One there already is left as it is, as "if not exists" would, without a write.
        if (!indexes.contains(name.toLower()))
            ExecQueryGuarded(query, QStringLiteral("create index if not exists %1 on %2 (parent_id)")
                                        .arg(QuoteSqlName(name), QuoteSqlName(table)));
    }
}

void CreateVersionTable(CVersionControl& context)
{
    ExecQueryGuarded(context.Query, "create table tbl_registry (f_key TEXT COLLATE NOCASE,f_value TEXT)");
    ExecQueryGuarded(context.Query, "insert into tbl_registry (f_key,f_value) values('prjversion','20')");
}

int UpgradeProjectDatabase(CDbConnection& projectCon, CDbQuery& query, int& storedVersion, bool newProject,
                           QString* notice, bool rollingBackup)
{
    return UpgradeProjectDatabase(projectCon, query, storedVersion, newProject,
                                  CProjectUpgradeChain::Program(), notice, rollingBackup);
}

int UpgradeProjectDatabase(CDbConnection& projectCon, CDbQuery& query, int& storedVersion, bool newProject,
                           const CProjectUpgradeChain& chain, QString* notice, bool rollingBackup)
{
    CVersionControl context{query, projectCon, newProject};
    if (const QString reason = NotAProjectFileReason(projectCon); !reason.isEmpty())
        throw Exception(reason);
    context.StoredVersion = ReadProjectVersion(context);
    storedVersion = context.StoredVersion;
    const int version = context.StoredVersion;

    const QString projectPath = projectCon.FileName();
    if (version > CurrentProjectSchemaVersion) {
        const int openLow = ReadOpenLowVersion(context, version);
        if (openLow > CurrentProjectSchemaVersion)
            return openLow;
        // A newer program's file that this program may open holds at least what this version does.
        RefuseMisleadingVersion(context, chain, projectPath);
        RunCorrections(context, nullptr);
        return 0;
    }

    if (version == CurrentProjectSchemaVersion) {
        RefuseMisleadingVersion(context, chain, projectPath);
        // The rolling backup is a safety net, not a condition of opening: nothing is changed but
        // the standing corrections. The file is kept aside without a name while they run and
        // becomes the backup once they are in: an opening that fails or is killed (a full disk)
        // leaves no copy taking the room the next opening needs.
        QString reason;
        std::optional<CDeferredRollingBackup> kept;
        // A project just made holds nothing of the user's yet: a copy of it would only take the
        // place of the older copies in the folder, those of a project it replaced among them.
        rollingBackup = rollingBackup && !newProject;
        if (rollingBackup && !notice) {
            BackupProjectFile(projectPath, QString());
        } else if (rollingBackup) {
            kept.emplace(projectPath);
            if (!kept->IsKept() && !TryBackupProjectFile(projectPath, QString(), QDateTime::currentDateTime(), reason))
                *notice = BackupMissedNotice(reason);
        }
        RunCorrections(context, &chain);
        if (kept && kept->IsKept() && !kept->MakeBackup(reason))
            *notice = BackupMissedNotice(reason);
        return 0;
    }

    RefuseUncoveredVersion(context, chain, projectPath);
    if (!chain.CanUpgradeFrom(version))
        throw Exception(
            QStringLiteral("此工程的数据库版本为%1，本程序不能将其升级到版本%2，工程未作任何修改。")
                .arg(version)
                .arg(CurrentProjectSchemaVersion));
    RefuseMisleadingVersion(context, chain, projectPath);
    // An upgrade an earlier opening left between two steps goes on from there. The backup taken
    // before its first step holds the project as it was; the half-upgraded file does not replace it.
    int startedFrom = version;
    const bool resumed = version != CProjectUpgradeChain::NoRegistryVersion &&
                         CUnfinishedUpgrade::StartedFrom(context, startedFrom) && startedFrom < version;
    const QString firstBackup = FullBackupPath(projectPath, startedFrom);
    const bool firstBackupKept = resumed && QFileInfo(firstBackup).isFile();
    if (!firstBackupKept)
        BackupProjectFile(projectPath, FullBackupName(projectPath, version));
    try {
        RunCorrections(context, nullptr);
        RunChain(context, chain);
    } catch (const Exception&) {
        if (!firstBackupKept)
            RemoveUnusedFullBackup(context, projectPath, version);
        throw;
    }
    if (resumed && notice)
        *notice = CUnfinishedUpgrade::Note(projectPath, startedFrom, version, CurrentProjectSchemaVersion,
                                           firstBackupKept ? firstBackup : QString());
    return -1;
}
