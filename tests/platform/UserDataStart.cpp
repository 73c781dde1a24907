// One start of the per-user copy of the data, in a process of its own as the program and the book
// tool make it: UserDataStart <program folder> <user's data folder> [longest wait in ms]. Prints the
// notice and tells it, ending 0; on a failure prints the cause and ends 1.
#include "model/CUserDataRules.h"
#include "platform/core/CUserDataCopy.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fprintf(stderr, "UserDataStart <program folder> <user's data folder> [longest wait in ms]\n");
        return 2;
    }
    CUserDataCopy copy(arguments.at(1), arguments.at(2), CUserDataRules::Rules());
    if (arguments.size() == 4)
        copy.SetLockWait(arguments.at(3).toInt());
    QString error;
    if (!copy.Prepare(error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    for (const QString& line : copy.Notice())
        std::printf("%s\n", line.toUtf8().constData());
    copy.Told();
    return 0;
}
