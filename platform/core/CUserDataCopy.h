#pragma once
#include "platform/core/CMergeRules.h"

#include <QString>
#include <QStringList>

// A user's copy of the data of a program folder the user may not write (an installed program):
// System/, lib/, lg/, CustomTool/, Project/, Module/, IssueData/, User/ and PlugConfig.data, in a
// folder of its own for each program folder under the user's data folder, named after the program
// folder's canonical path (a reinstallation to the same place finds it again). The program files
// (executable, libraries, PlugIn/) stay in the program folder.
//
// Beside the copy, ".shipped/" keeps the installed files as they were when last taken. When the
// installation changes, the copy is brought forward: files new to it are added; a file the user
// left as it was taken is replaced; the databases the user's records go into (system data,
// system parameters, base materials) take the installation's new and corrected records while the
// user's own records and changes stay (CDatabaseMerge); any other file the user changed keeps the
// user's version. What was brought forward is told once.
//
// A first copy is made beside the copy's place and moved there only when whole, so a stop (a full
// disk, a killed process) leaves no half copy: the next start makes it again. Processes starting
// together take turns: one makes or brings forward the copy while the others wait for it.
class CUserDataCopy
{
public:
    CUserDataCopy(const QString& programFolder, const QString& userDataRoot, const CMergeRules& rules);

    // The copy's folder, with a trailing '/'.
    QString Folder() const { return m_folder; }

    // Makes the copy or brings it forward. False when files could not be copied; error then names
    // the file and the cause (a full disk, no permission). A database that could not be brought
    // forward does not stop the program: the notice says so, and the next start tries again.
    bool Prepare(QString& error);

    // The lines that tell what was brought forward; empty on a first copy of nothing earlier and
    // when the installation did not change.
    const QStringList& Notice() const { return m_notice; }

    // The files of the data, relative to the program folder.
    static QStringList DataFiles(const QString& programFolder);

private:
    bool MakeFirstCopy(QString& error);
    // Where a first copy is made, beside the copy's place.
    QString PartFolder() const;
    bool TakeAll(QString& error);
    // A first copy takes the user's files of the one copy earlier versions shared between program
    // folders (all but the projects, which stay where the recent projects name them). Which
    // installation they were taken from is not known: they are brought forward without a base.
    bool AdoptSharedCopy(QString& error);
    bool Take(const QString& relative, QString& error);
    bool TakeWithoutBase(const QString& relative, const QByteArray& now, QString& error);
    bool TakeOwn(const QString& relative, QString& error);
    bool Merge(const QString& relative, bool withBase, QString& error);
    bool Copy(const QString& from, const QString& to, QString& error) const;
    void TellChanges(bool adopted);

    QString m_programFolder;
    QString m_root;
    QString m_name;
    QString m_folder;
    // The folder written: the copy, or the first copy while it is made.
    QString m_work;
    CMergeRules m_rules;
    QStringList m_notice;
    int m_filesAdded = 0;
    int m_filesReplaced = 0;
    int m_recordsAdded = 0;
    int m_recordsUpdated = 0;
    int m_recordsKept = 0;
    QStringList m_keptFiles;
    QStringList m_differentFiles;
    QStringList m_clashes;
    QStringList m_failures;
    QStringList m_deferred;
};
