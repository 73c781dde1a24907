#pragma once
#include <QString>
#include <QtGlobal>

class QSqlDatabase;

// One named connection to an SQLite database file (in place of an ADO connection).
// Foreign keys are enforced on every connection. Non-copyable; closing removes the connection.
class CDbConnection
{
public:
    explicit CDbConnection(const QString& name);
    ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    // Opens the file; a missing file is an error unless create is set. Raises Exception with the
    // file's path and the database's message on failure. An open connection is closed first. What
    // another connection of the program keeps waiting to be written to the file goes first
    // (CWaitingWritesFirst), or the opening is refused naming it.
    void Open(const QString& path, bool create = false);
    // The same for reading only: nothing can be written to the file through this connection, and
    // a file that needs writing before it can be read (a journal left to roll back) fails.
    void OpenReadOnly(const QString& path);
    void Close();
    bool IsOpen() const;
    const QString& Name() const { return m_name; }
    const QString& FileName() const { return m_fileName; }
    // Which opening of the program the connection is in: each opening of any connection has a number
    // of its own, so that what was seen of a file through one opening is not taken for another's.
    quint64 OpenSerial() const { return m_openSerial; }
    QSqlDatabase Database() const;
    // A number that changes whenever another connection to the file (another program's among them)
    // commits, read on the connection of the name: a writer's own commits leave it; -1 where it
    // cannot be read.
    static qint64 DataVersion(const QString& connection);

    // Levels of the connection's transactions (CDbTransactions), innermost last. Each raises
    // Exception where the database refuses.
    void BeginTransaction();
    void Commit();
    void Rollback();

private:
    void OpenWith(const QString& path, bool create, const QString& options);

    QString m_name;
    QString m_fileName;
    quint64 m_openSerial = 0;
};

// All or nothing: rolls back in its destructor unless Commit() was called.
class CDbTransaction
{
public:
    explicit CDbTransaction(CDbConnection& connection);
    ~CDbTransaction();
    CDbTransaction(const CDbTransaction&) = delete;
    CDbTransaction& operator=(const CDbTransaction&) = delete;
    void Commit();

private:
    CDbConnection& m_connection;
    bool m_done = false;
};
