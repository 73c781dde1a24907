#pragma once
#include "platform/core/CFileLock.h"

#include <QString>
#include <QStringList>

#include <vector>

// A set of files replaced together: each new file is first written completely beside the file it
// replaces, and only once all are written are they moved into place. Until Commit every target is
// as it was; a set that is dropped without Commit leaves nothing behind. A move is a rename within
// one folder, so each target holds at every moment either its old or its new content.
//
// Each copy is locked (CFileLock) from its making until it is moved into place or removed, and the
// system lets go of the lock however the program ends: the clearing of another program's opening or
// save-as in the same folder removes only the copies nobody holds, those whose writer is gone.
class CStagedFiles
{
public:
    CStagedFiles() = default;
    // Removes the copies that were not moved into place.
    ~CStagedFiles();
    CStagedFiles(const CStagedFiles&) = delete;
    CStagedFiles& operator=(const CStagedFiles&) = delete;

    // The permissions of a copy: the source's, writable by its owner; or those of a file the user
    // makes anew (read and write as the user's umask allows), for a copy of a file of the program's.
    enum class EPermissions
    {
        Source,
        New,
    };

    // Copies source to a new file in the folder of target (which must exist), named after the
    // target with six characters and a mark appended ("<target>.XXXXXX.staged"). False, with the
    // reason in message.
    bool Stage(const QString& source, const QString& target, QString& message,
               EPermissions permissions = EPermissions::Source);
    // The same for a database file: the journal files beside the target go before it is replaced.
    bool StageDatabase(const QString& source, const QString& target, QString& message,
                       EPermissions permissions = EPermissions::Source);
    // Marks a file for removal after the moves: a file of the replaced set that the new set lacks.
    // A file that does not exist then, or that a copy of the set is moved to, stays.
    void StageRemoval(const QString& target);
    // Moves the copies into place in the order staged, then removes the marked files. The journal
    // files of the database targets go first; when one cannot, nothing is moved. Otherwise false,
    // with the reason in message, at the first move that fails; the moves done before it stay done.
    bool Commit(QString& message);

    // Removes the copies of the target left by a program that ended before it moved them into
    // place, and those of earlier versions and of a QSaveFile of the target ("<target>.XXXXXX") whose
    // six characters mix capitals, small letters and digits. A copy a running program holds stays.
    // Returns how many.
    static int RemoveStaleCopies(const QString& target);
    // Removes the marked copies ("<target>.XXXXXX.staged") of every target in the folder (and its
    // subfolders with withSubfolders) left by a program that ended before it moved them into
    // place. A copy a running program holds stays. Returns how many.
    static int RemoveMarkedCopies(const QString& folder, bool withSubfolders);

private:
    struct SFile
    {
        QString Copy;
        QString Target;
        bool Database = false;
        // Held while the copy lives; not locked on a file system that keeps no locks.
        CFileLock Lock{QString()};
    };
    std::vector<SFile> m_files;
    QStringList m_removals;
};
