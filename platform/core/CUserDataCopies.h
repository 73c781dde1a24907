#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The copies of a user's data in the user's data folder: the one earlier versions kept for every
// program folder right in the data folder (the shared copy), and one per program folder
// (CUserDataCopy), each named "<folder name>-<hash of its path>". Each start marks the copy it
// used, and the program writes the databases of the copy it works in, so that a program folder new
// to the user takes over the copy the user worked in last, wherever it was installed, when its
// program reads that copy's databases.
class CUserDataCopies
{
public:
    // The name of the copy of a program folder: readable for a person looking into the data
    // folder, unique for the program folder's canonical path.
    static QString CopyName(const QString& programFolder);

    // Notes that the copy was used now: the mark's time ranks the copies, with the times of their
    // data files. It takes no room on a disk (a full disk marks too); best effort, as it only ranks.
    static void MarkUsed(const QString& copyFolder);

    // The user databases (those programFolder ships) that a copy folder lacks when it is half
    // made: it holds neither every one of them nor the mark of a finished start. Empty for a whole
    // copy: a missing base is a merge still to do, and what a marked copy lacks is restored from
    // the installation. A folder holding none of them is no copy, marked or not (a file manager
    // that hides dot-files leaves the mark of a copy it deleted): it lacks every one it ships.
    static QStringList Lacks(const QString& folder, const QString& programFolder);

    // The name of the record, in a copy folder, of the copies whose records arrived in it.
    static QString TakenOverName();
    // The folders whose records arrived in the copy (taken over, or given back), without a trailing '/'.
    static QStringList ArrivedIn(const QString& copyFolder);
    // The records of folder arrived in the copy and folder was not used since.
    static bool Arrived(const QString& copyFolder, const QString& folder);
    // Adds folder, as it is now, to the copy's record of the copies whose records arrived in it.
    // False with the cause when the record cannot be written.
    static bool NoteArrived(const QString& copyFolder, const QString& folder, QString& error);

    struct SChoice
    {
        // The copy to take over, without a trailing '/'; empty when the user has none.
        QString Folder;
        // It is the shared copy: nothing of it is known to come from an installation.
        bool Shared = false;
        // The other copies, used less recently, without a trailing '/'.
        QStringList Others;
        // The copies used since the one taken whose databases are of a newer version than the
        // program folder's, which its program cannot read; without a trailing '/'.
        QStringList Newer;
        struct SHalfMade
        {
            QString Folder;
            QStringList Lacks;
        };
        // The copies found half made (Lacks), taken by no one, without a trailing '/'.
        std::vector<SHalfMade> HalfMade;
        // The copies whose records arrived through the one taken, with the time each was last
        // used then: as it records them, or, for a copy made by a version that kept no record, the
        // shared copy when nothing else can have been taken in its place.
        QHash<QString, qint64> Arrived;
    };
    // What a first copy that took the chosen copy over records of it and of those whose records
    // arrived through it, so that none of them is called passed over later.
    static QByteArray TakenOverRecord(const SChoice& choice);
    // The copy used last among the whole ones in root that the program of programFolder reads, the
    // copy named ownName left aside. A copy ranks by the later of its mark (none for the shared copy and
    // a copy of a version that set no mark) and the latest change of its data files, the projects
    // (User/) and the project template (Project/) left out: a program left running writes its
    // databases long after its start, while a project of the shared copy opened by a later version
    // tells nothing of which copy the user worked in. A copy of a program folder goes before the
    // shared copy used at the same time. A copy whose records arrived through the one taken (it took
    // that copy over and was not used since) is none of the others: the shared copy is known to have
    // arrived also through a copy made after its last use when no other copy could have been taken
    // then (one used after it that was there already).
    static SChoice Choose(const QString& root, const QString& ownName, const QString& programFolder);
};
