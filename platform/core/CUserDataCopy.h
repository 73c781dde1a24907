#pragma once
#include "platform/core/CDataNotice.h"
#include "platform/core/CMergeRules.h"
#include "platform/core/CNoticeClaim.h"
#include "platform/core/CUserDataCopies.h"

#include <QString>
#include <QStringList>

#include <functional>

class Exception;

// A user's copy of the data of a program folder the user may not write (an installed program):
// System/, lib/, lg/, CustomTool/, Project/, Module/, IssueData/, User/ and PlugConfig.data, in a
// folder of its own for each program folder under the user's data folder, named after the program
// folder's canonical path (a reinstallation to the same place finds it again). The program files
// (executable, libraries, PlugIn/) stay in the program folder.
//
// Beside the copy, ".shipped/" keeps the installed files as they were when last taken (the bases).
// When the installation changes, the copy is brought forward: files new to it are added; the files
// the program never writes (the language files of lg/ and the release data of IssueData/) are the
// installation's, the user's choice of language kept (the one made in the installation is whoever
// ran it there's: a first copy starts in the program's own); a file the user left as it was taken is
// replaced; the plug-ins the installation switches on are switched on in the user's list too; the
// databases the user's records go into (system data, system parameters, base materials) take the
// installation's new and corrected records while the user's own records and changes stay
// (CDatabaseMerge); any other file the user changed keeps the user's version. A file or record
// that differs from the installation's where it is not known whether the user changed it (the copy
// earlier versions shared was taken over) is named as such, never as the user's change.
//
// What was brought forward is written into the copy (CDataNotice) before the bases move, and told
// once: by the start that takes it (CNoticeClaim), or by the next one when that start ended before
// telling it (Told).
//
// A first copy takes over the copy the user worked in last that this program reads (CUserDataCopies:
// another program folder's, whose bases come along, or the shared one) and names the others, those
// of a newer version apart. It is made in a folder of its own beside the copy's place and moved
// there only when whole and only where no copy is, so a stop (a full disk, a killed process) leaves
// no half copy: the next start makes it again. A copy folder left half made (neither every database
// the user's records go into nor the mark of a finished start) is set aside, named once with what
// it lacked, and made again the same way; a half-made copy of another program folder is taken by
// no one and named. A folder set aside that is whole (an earlier version judged copies otherwise)
// gives its records back to the copy in place (CSetAsideRecords), told once. A file the program
// needs that is missing from the copy is restored from the installation and named; the projects
// and the project templates are the user's to remove, and of the installation's only those it
// lists are taken, as it shipped them. What an account that
// ran the installed program in place recorded of its own (its recent projects) is taken by no copy.
// Processes starting together take turns under the lock of the user's data folder (CUserDataLock):
// one makes or brings forward a copy while the others wait for it, each saying once what it waits
// for, and none for good. No copy is made or brought forward without the lock, and a start that
// finds nothing to change writes nothing but the mark of its use (it starts on a full or read-only
// disk); a whole copy that cannot be brought forward is used as it is, and the notice says what
// waits for the next start and why.
class CUserDataCopy
{
public:
    CUserDataCopy(const QString& programFolder, const QString& userDataRoot, const CMergeRules& rules);
    virtual ~CUserDataCopy() = default;
    CUserDataCopy(CUserDataCopy&&) = default;
    CUserDataCopy& operator=(CUserDataCopy&&) = default;

    // The copy's folder, with a trailing '/'.
    QString Folder() const { return m_folder; }

    // The longest wait for another start that makes or brings forward the copy.
    static constexpr int DefaultLockWaitMs = 120000;
    void SetLockWait(int milliseconds) { m_lockWaitMs = milliseconds; }
    // Where the one line goes that says what a start waits for, as the wait begins.
    void SetWaitNote(std::function<void(const QString&)> note) { m_waitNote = std::move(note); }

    // Makes the copy or brings it forward. False when no whole copy can be had (error then names
    // the file and the cause: a full disk, no permission) or when another start kept the copy for
    // longer than the wait. What of a whole copy could not be brought forward does not stop the
    // program: the notice says so, and the next start tries again.
    bool Prepare(QString& error);

    // The lines that tell what was brought forward, also by an earlier start that ended before it
    // told it; empty on a first copy of nothing earlier and when the installation did not change.
    const QStringList& Notice() const { return m_notice; }
    // The notice was shown: it is removed from the copy and not told again.
    void Told();

    // The files of the data, relative to the program folder.
    static QStringList DataFiles(const QString& programFolder);
    // The databases the user's own records go into, relative to the program folder.
    static QStringList UserDatabases();
    // The folder of a copy that keeps the installed files as they were when last taken (the bases).
    static QString BasesFolder();
    // The folder is one a start set aside from a copy's place ("<copy>.incomplete-<time>").
    static bool IsSetAside(const QString& folder);
    // Lists the files the program folder holds now in User/ (the demonstration) and Module/ (the
    // project templates) as the installation's own, which every copy takes: the build writes it
    // once it has put them there, each with the hash of its content. Any other file there, and a
    // listed one saved over since, is an account's that ran the installed program in place. False
    // with the cause when the list cannot be written.
    static bool WriteInstalledUserFiles(const QString& programFolder, QString& error);

protected:
    // Called each time the copy has moved on for good: a base moved, or the first copy is in place
    // (relative empty). Tests stop the process here, as a kill would.
    virtual void BaseMoved(const QString& relative) { Q_UNUSED(relative); }

private:
    // Every database the user's records go into that the installation ships is there (a missing
    // base is a merge still to do), or the copy bears the mark of a finished start (what it lacks is
    // restored). Any other shape was left half made: System/ or lib/ alone, a database missing.
    bool IsWhole() const;
    bool MakeFirstCopy(QString& error);
    // Moves a copy folder that is not a whole copy out of the copy's place, so that it is made
    // again; a folder holding no file goes. A first copy that cannot be made puts it back.
    bool SetAside(QString& error);
    bool TellSetAsideAndNewer(const CUserDataCopies::SChoice& earlier, QString& error) const;
    // The folders set aside from the copy's place that no notice in place names yet.
    QStringList SetAsideHidden() const;
    // Where no copy is, puts back the latest folder set aside and never named that is whole.
    void PutBackHiddenWhole();
    // Once the copy is in its place, with the notice that names them.
    void ShowSetAside() const;
    // The folders set aside that are whole as copies are judged now (an earlier version set the
    // user's work aside), from the copy's place or from that of a copy whose records arrived in it,
    // give their records back to the copy in place, told once; the lines that say what waits for
    // the next start.
    QStringList GiveBackSetAside() const;
    QString Shipped(const QString& relative) const;
    QStringList InstalledFiles() const;
    bool TakeAll(QString& error);
    // A first copy takes the user's files of an earlier copy (all but the projects, which stay
    // where the recent projects name them). Which installation the shared copy was taken from is
    // not known: its files are brought forward without a base; another program folder's copy
    // brings its bases along.
    bool Adopt(const CUserDataCopies::SChoice& earlier, QString& error);
    bool Take(const QString& relative, QString& error);
    bool Restore(const QString& relative, QString& error);
    bool TakeWithoutBase(const QString& relative, const QByteArray& now, QString& error);
    bool TakeProgramsOwn(const QString& relative, const QByteArray& now, QString& error);
    bool KeepPlugIns(const QByteArray& mine, const QByteArray& now, QString& error);
    bool AddPlugIns(const QString& relative, const QByteArray& mine, const QByteArray& now, const QByteArray* before,
                    QString& error);
    bool TakeOwn(const QString& relative, QString& error);
    bool Merge(const QString& relative, const QByteArray& now, bool withBase, QString& error);
    // Notes that a database taken without a base waits for its merge.
    bool Waits(const QString& relative, QString& error) const;
    // The installed file becomes the base.
    bool MoveBase(const QString& relative, QString& error);
    void Moved(const QString& relative);
    // Notes what this start does that is told (m_telling); Tell notes it whatever this start does.
    bool Note(CDataNotice::EItem item, const QString& text, QString& error) const;
    bool Tell(CDataNotice::EItem item, const QString& text, QString& error) const;
    // Why a write into the copy failed, as the user can act on it: a read-only or full disk.
    QString WriteCause(const Exception& failure) const;
    bool Copy(const QString& from, const QString& to, QString& error) const;
    bool Write(const QString& path, const QByteArray& bytes, QString& error) const;
    bool Read(const QString& path, QByteArray& bytes, QString& error) const;

    QString m_programFolder;
    QString m_root;
    QString m_name;
    QString m_folder;
    // The folder written: the copy, or the first copy while it is made.
    QString m_work;
    CMergeRules m_rules;
    int m_lockWaitMs = DefaultLockWaitMs;
    std::function<void(const QString&)> m_waitNote;
    // What this start does is told: it brings an existing copy forward or takes over the shared one.
    bool m_telling = false;
    bool m_adopting = false;
    // The copy taken over, without a trailing '/'.
    QString m_adopted;
    // This start put the first copy in place.
    bool m_made = false;
    // Where this start set a half-made copy aside (hidden), while it makes the copy again.
    QString m_setAside;
    CNoticeClaim m_claim;
    QStringList m_notice;
    QStringList m_failures;
    QStringList m_deferred;
};
