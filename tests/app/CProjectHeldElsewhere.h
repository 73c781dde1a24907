#pragma once
#include "project/CProjectOpenLock.h"

#include <QProcess>
#include <QString>

// Another program holding a project open, as a second copy of the program does while the project
// is open in it: a process of its own holds the project's lock until this object goes.
class CProjectHeldElsewhere
{
public:
    explicit CProjectHeldElsewhere(const QString& database)
    {
        m_process.start(QStringLiteral("flock"), {QStringLiteral("--shared"), CProjectOpenLock::LockFile(database),
                                                  QStringLiteral("-c"), QStringLiteral("echo held; exec cat")});
        m_held = m_process.waitForReadyRead(10000) && m_process.readAll().startsWith("held");
    }
    ~CProjectHeldElsewhere()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    CProjectHeldElsewhere(const CProjectHeldElsewhere&) = delete;
    CProjectHeldElsewhere& operator=(const CProjectHeldElsewhere&) = delete;

    bool Held() const { return m_held; }
    qint64 Process() const { return m_process.processId(); }

private:
    QProcess m_process;
    bool m_held = false;
};
