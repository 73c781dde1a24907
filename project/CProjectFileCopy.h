#pragma once
#include "project/CStagedFiles.h"

#include <QString>
#include <QStringList>

class QDir;

// A project is more than its database: beside "<name>.VLZ" lie the CAD model "<name>.qcd" and the
// operating schemes "<name>.run", and its folder holds the plug-in settings ("OutPutConfig.data",
// one ".config" file per plug-in) and the drawings of the CAD model ("CAD"). Copying a project
// under another name copies all of it, so that the copy opens as the original was saved.
class CProjectFileCopy
{
public:
    // What a copy over a project of the target's name replaces besides the files of the
    // target's name, once the user agreed and they were kept.
    struct SReplacing
    {
        // Files of that project the copy does not write (its database in other letters, its
        // ".dat" and ".rst"): removed once the copy is in place.
        QStringList Files;
        // Whether the drawings of the target folder's CAD that the source's folder holds under the
        // same name take the source's (false when not given).
        bool Drawings;
    };

    // Copies the project database source to target with its CAD model and operating schemes; a
    // file of the target's name replaces the one there, and a CAD model or scheme file left by an
    // earlier project of the target's name is removed when the source has none. Into another
    // folder the plug-in settings and drawings go too, without replacing files that folder
    // already holds (they belong to the projects kept there) unless replacing says so. Every file
    // is copied beside its target before any is replaced, so a copy that fails leaves the files
    // there as they were; the journal files of a database replaced go with it. The copies take the
    // permissions the user gives new files.
    // False, with the reason in message, when a file cannot be copied or confirmed writes to the
    // source still wait for another program (CWaitingWritesFirst); source and target must be
    // different files.
    static bool Copy(const QString& source, const QString& target, QString& message,
                     const SReplacing& replacing = {});
    // Whether both paths name the same file (also through another spelling of the path).
    static bool SameFile(const QString& first, const QString& second);
    // The drawings of the source's folder (by their path in its "CAD") that the target's folder
    // holds with other content; none when both are one folder. A copy would otherwise leave the
    // target's storeys tracing over another project's plan.
    static QStringList DifferingDrawings(const QString& source, const QString& target);
    // Stages copies of the plug-in settings and drawings of folder from into folder to, each one
    // to hold there missing (those there belong to the projects kept there), or, with
    // replaceDrawings, every drawing; each copy with the permissions given.
    static bool StageFolderSettings(CStagedFiles& files, const QDir& from, const QDir& to, bool replaceDrawings,
                                    QString& message,
                                    CStagedFiles::EPermissions permissions = CStagedFiles::EPermissions::Source);
    // Stages a copy of every file of folder from and its subfolders under the same path in folder
    // to (made as needed); a file there stays unless replace.
    static bool StageTree(CStagedFiles& files, const QDir& from, const QDir& to, bool replace, QString& message,
                          CStagedFiles::EPermissions permissions = CStagedFiles::EPermissions::Source);
    // Removes what a copy or a save ended before its files were moved into place left beside the
    // project's database, CAD model and operating schemes, and the marked copies ("<name>.XXXXXX.staged")
    // of any file in the project's folder and its drawings' folder: a save-as into that folder
    // killed before its files were moved into place leaves them under names of a project that
    // never came to be. The copies of a save-as still under way in another program stay.
    static void RemoveStaleCopies(const QString& projectFile);
};
