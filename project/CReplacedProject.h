#pragma once
#include <QString>
#include <QStringList>

class QDateTime;

// A project that a new project or a copy of the same name is about to replace: which files are
// it, what it holds, the question before it goes, and a whole copy of its files, kept before any
// of them is touched.
class CReplacedProject
{
public:
    // The project whose database is named database ("<folder>/<name>.VLZ"): that database first,
    // then the companions that load with it (the CAD model, the operating schemes and the ".dat"
    // and ".rst" files of its name). "X.vlz" is the project X as much as "X.VLZ" (打开工程 lists
    // both): each file as the folder spells it, and every spelling the folder holds.
    explicit CReplacedProject(const QString& database);

    // Its files, the database first; those that do not exist are listed as they would be named.
    const QStringList& Files() const { return m_files; }
    // Whether any file of it is there: a CAD model or schemes left without their database would
    // load as the replacement's own.
    bool Exists() const;
    // Whether one of its files is that file (also through another spelling of the path).
    bool Holds(const QString& file) const;

    // "含2个楼层、8个房间", read from its database read-only, or that its content could not be read.
    QString Contents() const;
    // When another program has the project open (CProjectOpenLock), the refusal that says so,
    // naming the project, what would have replaced it (action: "覆盖", "另存为它") and the holder's
    // process where known; empty when none has.
    QString OpenElsewhere(const QString& action) const;

    // Asks whether the project, when it exists, and the drawings named (files of its folder's CAD,
    // by their path there, that the replacement brings with other content) may be replaced by
    // replacement ("新工程"), naming them, what the project holds and where they are kept; Enter,
    // Escape and the close box keep them. True for 覆盖.
    bool Confirm(const QString& replacement, const QStringList& drawings = {}) const;

    // Copies every existing file, each whole and under its own name, and the subfolders named of
    // the project's folder, into a new folder "Backup/<database name>_<yyyyMMddHHmmss>" beside the
    // database ("_2", "_3"... appended where that folder exists: an earlier copy is never
    // replaced), with the folder's plug-in settings and drawings that open with it, and names the
    // folder in kept. False, with the reason, when a copy fails: the folder and the copies made go
    // again. The project's own files are only read.
    bool Keep(const QDateTime& now, const QStringList& subfolders, QString& kept, QString& reason) const;

private:
    QStringList m_files;
};
