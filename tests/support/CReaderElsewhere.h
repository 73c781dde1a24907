#pragma once
#include <QProcess>
#include <QString>

// Another program reading a database file, as a second copy of the program or hold-read does: a
// process of its own (the sqlite3 shell) holds a read transaction on it until Release or the end.
class CReaderElsewhere
{
public:
    explicit CReaderElsewhere(const QString& database);
    ~CReaderElsewhere();
    CReaderElsewhere(const CReaderElsewhere&) = delete;
    CReaderElsewhere& operator=(const CReaderElsewhere&) = delete;

    // Whether the process holds its read.
    bool Reading() const { return m_reading; }
    void Release();

private:
    QProcess m_process;
    bool m_reading = false;
};
