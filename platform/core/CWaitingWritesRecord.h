#pragma once
#include "platform/core/CFileLock.h"

#include <QString>
#include <QStringList>

#include <memory>

// What waits to be written (CDbTransactions::Waiting) kept on disk while it waits, so that the start
// after a program was killed or crashed names what it lost: each running program keeps its record in
// the folder given (the program data's), locked while it runs (the system lets the lock go however
// the program ends), and removes it when nothing waits any more or it ends in order.
class CWaitingWritesRecord
{
public:
    // Watches what waits while it lives.
    explicit CWaitingWritesRecord(const QString& folder);
    ~CWaitingWritesRecord();
    CWaitingWritesRecord(const CWaitingWritesRecord&) = delete;
    CWaitingWritesRecord& operator=(const CWaitingWritesRecord&) = delete;

    // The folder of the records below the program data folder.
    static QString FolderIn(const QString& dataFolder);
    // What the records of programs that ended while writes waited name, one line each, each file's
    // line followed by those of the records and values waiting for it (CWaitingValues), indented;
    // the records are removed as they are read. Those of programs still running stay.
    static QStringList TakeLost(const QString& folder);
    // What the records of other programs running now keep waiting on the file, in the same lines:
    // this program reading the file apart from them would read it without them.
    static QStringList WaitingElsewhere(const QString& folder, const QString& file);
    // The same once they landed or, looking again every tenth of a second, the time given ran out:
    // a program lands what waits within a second of the file being free.
    static QStringList WaitingElsewhereAfter(const QString& folder, const QString& file, int milliseconds);
    // The notice that names them, for the user; empty for none.
    static QString LostNotice(const QStringList& lost);

private:
    void Changed();
    void Remove();

    QString m_base;
    std::unique_ptr<CFileLock> m_lock;
    QByteArray m_written;
    int m_watch = 0;
};
