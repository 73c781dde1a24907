// A save-as in a process of its own, as programs and book tools the user starts run side by side in
// one folder. Prints "ok" and ends 0, or prints the failure and ends 1.
//   project_save_as copy <source> <target>
//       the whole save-as of a project
//   project_save_as stage <source> <target> [<source> <target>]...
//       copies each source beside its target, prints "staged" and waits for a line on its input
//       before it moves them into place: a save-as caught between the two, for as long as it takes
#include "project/CProjectFileCopy.h"
#include "project/CStagedFiles.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {
int Told(bool done, const QString& message)
{
    std::printf("%s\n", done ? "ok" : message.toUtf8().constData());
    return done ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QString message;
    if (arguments.size() == 3 && arguments.at(0) == QStringLiteral("copy"))
        return Told(CProjectFileCopy::Copy(arguments.at(1), arguments.at(2), message), message);
    if (arguments.size() >= 3 && arguments.size() % 2 == 1 && arguments.at(0) == QStringLiteral("stage")) {
        CStagedFiles files;
        for (int i = 1; i < arguments.size(); i += 2)
            if (!files.Stage(arguments.at(i), arguments.at(i + 1), message))
                return Told(false, message);
        std::printf("staged\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        return Told(files.Commit(message), message);
    }
    std::fprintf(stderr, "project_save_as copy <source> <target> | stage <source> <target>...\n");
    return 2;
}
