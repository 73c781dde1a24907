#include "tests/support/CReaderElsewhere.h"

CReaderElsewhere::CReaderElsewhere(const QString& database)
{
    m_process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database});
    if (!m_process.waitForStarted(10000))
        return;
    m_process.write("begin;\nselect 'reading', count(*) from sqlite_master;\n");
    // The shell answers each statement as it runs it: the answer means the read is held.
    while (!m_reading && m_process.waitForReadyRead(10000))
        m_reading = m_process.readAll().contains("reading");
}

CReaderElsewhere::~CReaderElsewhere()
{
    Release();
}

void CReaderElsewhere::Release()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("commit;\n.quit\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_reading = false;
}
