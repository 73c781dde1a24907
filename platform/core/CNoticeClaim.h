#pragma once
#include "platform/core/CFileLock.h"

#include <QString>
#include <QStringList>

#include <vector>

// The notices of a user's copy of the data (CDataNotice) that one process tells: the notice written
// since the last one was taken, and those whose teller ended before telling them. A notice taken is
// held under a lock the system releases with its holder, so that it is told by one process, and
// again only when that process ended without telling it.
class CNoticeClaim
{
public:
    // The notice the copy's makers write into.
    static QString OpenNotice(const QString& copyFolder);

    // Takes the notices and reads their lines, the oldest notice first; called while the copy is
    // locked, as its makers write the open notice. withOpen false leaves the open notice to the
    // start that finishes what it tells.
    void Take(const QString& programFolder, const QString& copyFolder, bool withOpen = true);
    const QStringList& Lines() const { return m_lines; }
    // Removes the notices taken: they were told.
    void Told();

private:
    struct STaken
    {
        QString Path;
        CFileLock Lock;
    };
    void Read(const QString& path, const QString& programFolder, const QString& copyFolder);

    std::vector<STaken> m_taken;
    QStringList m_lines;
};
