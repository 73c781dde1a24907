#pragma once
#include "app/CDesktopProgramsBase.h"

#include <QStringList>

// Programs on a made-up search path; starting one and opening a file are only recorded, and
// opening succeeds as Opens says.
class CFakeDesktopPrograms : public CDesktopProgramsBase
{
public:
    CFakeDesktopPrograms(QStringList installed, bool starts, bool opens = true)
        : Opens(opens), m_installed(std::move(installed)), m_starts(starts)
    {
    }
    QString Find(const QString& name) const override
    {
        return m_installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    }
    bool Start(const QString& program, const QString& workingFolder) override
    {
        Started << program + QLatin1Char('@') + workingFolder;
        return m_starts;
    }
    bool Open(const QString& path) override
    {
        Opened << path;
        return Opens;
    }
    bool Opens;
    QStringList Started;
    QStringList Opened;

private:
    QStringList m_installed;
    bool m_starts;
};
