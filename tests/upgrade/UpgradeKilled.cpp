// An upgrade killed between two of its steps, in a process of its own:
// upgrade_killed <program folder> <project> <version> runs the program's upgrade of the project and
// kills itself (SIGKILL) as the step entered at the version begins: the steps before it are done,
// that one is not. Ends 1, saying so, when it was not killed.
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/Exception.h"
#include "upgrade/CProjectUpgradeChain.h"
#include "upgrade/ProjectDatabaseUpgrade.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "upgrade_killed <program folder> <project> <version>\n");
        return 2;
    }
    CProgramFolder::SetPath(arguments.at(1));
    CProjectUpgradeChain chain = CProjectUpgradeChain::Program();
    CProjectUpgradeChain::SStep& step = chain.Steps.at(static_cast<size_t>(chain.EntryIndex(arguments.at(3).toInt())));
    // The check of the version tag runs the steps on a copy in memory first.
    step.Run = [run = step.Run](CVersionControl& context) {
        if (!context.Trial)
            ::kill(::getpid(), SIGKILL);
        run(context);
    };
    try {
        CDbConnection connection(QStringLiteral("killed"));
        connection.Open(arguments.at(2));
        CDbQuery query(connection);
        int stored = 0;
        UpgradeProjectDatabase(connection, query, stored, false, chain);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().toUtf8().constData());
    }
    std::fprintf(stderr, "the upgrade was not killed\n");
    return 1;
}
