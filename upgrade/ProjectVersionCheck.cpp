#include "upgrade/ProjectVersionCheck.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/core/SqlName.h"
#include "upgrade/CProjectContents.h"
#include "upgrade/CProjectUpgradeChain.h"
#include "upgrade/CVersionControl.h"
#include "upgrade/ProjectDatabaseUpgrade.h"

#include <functional>

namespace {
// The database's own words for a failed statement, without the statement.
QString Why(const Exception& e)
{
    const QString message = e.Message();
    const int statement = message.indexOf(QStringLiteral("\n执行的语句:"));
    if (statement < 0)
        return message;
    const int head = message.indexOf(QLatin1Char('\n'));
    return message.mid(head + 1, statement - head - 1).trimmed();
}

// The project's tables in a database in memory: every table as declared, empty, but for the rows
// the comparison reads, which the steps write.
void CopyTables(CDbConnection& project, CDbConnection& memory)
{
    CDbQuery query(memory);
    ExecQueryGuarded(query, "PRAGMA foreign_keys=OFF");
    ExecQueryGuarded(query, {"ATTACH DATABASE ? AS project", {project.FileName()}});
    try {
        OpenQueryGuarded(query, "select name, sql from project.sqlite_master where type = 'table' and "
                                "name not like 'sqlite\\_%' escape '\\' and sql is not null");
        QList<std::pair<QString, QString>> tables;
        for (query.First(); !query.Eof(); query.Next())
            tables.append({query.Field(0).toString(), query.Field(1).toString()});
        const QStringList keyed = CProjectContents::KeyedTables();
        for (const auto& [name, sql] : tables) {
            ExecQueryGuarded(query, sql);
            if (keyed.contains(name, Qt::CaseInsensitive))
                ExecQueryGuarded(query, QStringLiteral("insert into main.%1 select * from project.%1").arg(QuoteSqlName(name)));
        }
    } catch (...) {
        ExecQueryGuarded(query, "DETACH DATABASE project");
        throw;
    }
    ExecQueryGuarded(query, "DETACH DATABASE project");
}

// Runs the standing corrections and the steps from the entry on in the context's database and
// compares what they leave with the template.
void Judge(CVersionControl& context, int entry, const CProjectUpgradeChain& chain, SVersionTagCheck& check)
{
    // Rows a step writes a second time; the corrections alone write none.
    const QStringList repeatedBefore = entry >= 0 ? CProjectContents::Read(context.Query).Repeated() : QStringList();
    const auto attempt = [&check, &context](const QString& what, const std::function<void()>& run) {
        CSavepoint savepoint(context.Connection.Name());
        try {
            run();
            savepoint.Commit();
        } catch (const Exception& e) {
            // Adding what is there already: the tables are newer than the version.
            const QString why = Why(e);
            const QString folded = why.toLower();
            const bool there = folded.contains(QLatin1String("duplicate column")) ||
                               folded.contains(QLatin1String("already exists")) ||
                               folded.contains(QLatin1String("unique constraint"));
            (there ? check.Ahead : check.Failing) << QStringLiteral("%1会失败：%2").arg(what, why);
        }
    };
    attempt(QStringLiteral("打开工程时的修正"), [&context] { RunStandingCorrections(context); });
    if (entry >= 0)
        for (auto step = chain.Steps.begin() + entry; step != chain.Steps.end(); ++step) {
            const bool oldest = step->FirstVersion == CProjectUpgradeChain::NoRegistryVersion;
            attempt(oldest ? QStringLiteral("升级时转换工程树") : QStringLiteral("升级的第%1步").arg(step->FirstVersion),
                    [&context, &step, oldest] {
                        if (oldest)
                            CreateVersionTable(context);
                        step->Run(context);
                    });
        }

    // Every step's rows: those of the steps before the version were written by the program that
    // wrote the project, the others by the steps just run. The program reads a registry row with a
    // value for its absence: missing, it tells of a step skipped only where steps run.
    QList<std::pair<QString, QString>> rows;
    for (const CProjectUpgradeChain::SStep& step : chain.Steps)
        for (const auto& row : step.Rows)
            if (entry >= 0 || row.first.compare(QStringLiteral("tbl_registry"), Qt::CaseInsensitive) != 0)
                rows << row;
    const CProjectContents after = CProjectContents::Read(context.Query);
    check.Behind = after.Lacks(CProjectContents::Current(), rows, context.StoredVersion <= CurrentProjectSchemaVersion);
    if (entry >= 0)
        for (const QString& repeated : after.Repeated())
            if (!repeatedBefore.contains(repeated))
                check.Ahead << repeated;
}
} // namespace

SVersionTagCheck CheckVersionTag(CDbConnection& project, int storedVersion, bool newProject,
                                 const CProjectUpgradeChain& chain)
{
    SVersionTagCheck check;
    if (storedVersion >= CurrentProjectSchemaVersion) {
        // Only the standing corrections run: in the project itself, taken back.
        CDbTransaction transaction(project);
        CDbQuery query(project);
        CVersionControl context{query, project, newProject, storedVersion, true};
        Judge(context, -1, chain, check);
        return check;
    }
    {
        CDbQuery query(project);
        CVersionControl context{query, project, newProject, storedVersion};
        if (const QString found = chain.AheadOfVersion(context, storedVersion); !found.isEmpty()) {
            check.Ahead << found;
            return check;
        }
        // A step's mark missing tells at once; a project that holds them all is run in memory.
        check.Behind = chain.BehindVersion(context, storedVersion, CurrentProjectSchemaVersion);
        if (!check.Behind.isEmpty())
            return check;
    }
    static int counter = 0;
    CDbConnection memory(QStringLiteral("version_check_%1").arg(++counter));
    memory.Open(QStringLiteral(":memory:"), true);
    CopyTables(project, memory);
    CDbQuery query(memory);
    CVersionControl context{query, memory, newProject, storedVersion, true};
    Judge(context, chain.EntryIndex(storedVersion), chain, check);
    return check;
}
