#pragma once
#include <QDateTime>
#include <QFile>
#include <QString>

// The rolling backup of a run that mostly only reads a project (the command-line book): the file
// as it was at the start is kept aside, and becomes the rolling backup, under the time of the
// start, only when the run changed the file. A run that changed nothing adds no copy to "Backup".
// An upgrade backs the file up in full as always. An opening keeps the file aside the same way
// while it corrects it, and always makes the backup once the corrections are in.
//
// The copy aside is a file without a name, in the program's private temporary folder or, where
// that cannot hold it (a full temporary folder), in the project's own folder: a run that is killed
// leaves nothing behind.
class CDeferredRollingBackup
{
public:
    // Keeps the file aside. When that fails (Problem() says why), the opening takes the rolling
    // backup itself as usual.
    explicit CDeferredRollingBackup(const QString& projectPath);
    CDeferredRollingBackup(const CDeferredRollingBackup&) = delete;
    CDeferredRollingBackup& operator=(const CDeferredRollingBackup&) = delete;

    bool IsKept() const { return m_copy.isOpen(); }
    const QString& Problem() const { return m_problem; }
    // After the run, with the project closed: true when the file is unchanged or its backup was
    // made; false with the cause in reason.
    bool Finish(QString& reason);
    // The rolling backup from the file kept aside, whether or not the file changed since (an
    // opening's backup holds the file as it was before the work on it); false with the cause.
    bool MakeBackup(QString& reason);

private:
    bool KeepIn(const QString& folder);

    QString m_projectPath;
    QFile m_copy;
    QString m_problem;
    QDateTime m_started;
};
