#pragma once
#include <QString>
#include <QStringList>

class QDateTime;

// A project that a new project of the same name is about to replace: what it holds, for the
// question, and a whole copy of its files, kept before any of them is touched.
class CReplacedProject
{
public:
    // files: the project's database first, then the companions that load with it; those that do
    // not exist are skipped. The database is read here, read-only: nothing of it is written.
    explicit CReplacedProject(const QStringList& files);

    // Its storeys and rooms; -1 each when the database cannot be read.
    int Storeys() const { return m_storeys; }
    int Rooms() const { return m_rooms; }
    // "含2个楼层、8个房间", or that its content could not be read.
    QString Contents() const;

    // Copies every existing file, each whole and under its own name, into a new folder
    // "Backup/<database name>_<yyyyMMddHHmmss>" beside the database ("_2", "_3"... appended where
    // that folder exists: an earlier copy is never replaced), and names the folder in kept. False,
    // with the reason, when a copy fails: the folder and the copies made go again. The project's own
    // files are only read.
    bool Keep(const QDateTime& now, QString& kept, QString& reason) const;

private:
    QStringList m_files;
    int m_storeys = -1;
    int m_rooms = -1;
};
