#pragma once
#include "platform/core/CFileLock.h"

#include <QString>

#include <functional>

// The lock under which a user's copies of the data are made and brought forward: on the user's
// data folder itself, one for all its copies (a copy may be taken over by another program
// folder's first start), which the system releases with its holder. A file system that locks no
// folders locks a file in it.
//
// The folder is the user's alone: made with no access for others, and a folder of the user's that
// others could enter loses that access, so that no other account can open it, and so lock it.
// A folder of another account is neither written nor locked, nor is a folder made inside another
// account's folder; the message names the owner. A holder of another account is named too.
class CUserDataLock
{
public:
    explicit CUserDataLock(const QString& root);

    // Makes the folder when missing and locks it, waiting at most waitMs for another holder;
    // waiting takes the one line that says what the start waits for, as the wait begins. copy is
    // the copy the start prepares, which the messages name. False with the message when the
    // folder is another account's, cannot be made or opened, or stays held.
    bool Take(const QString& copy, int waitMs, const std::function<void(const QString&)>& waiting, QString& error);

    // Clears, while held, what earlier layouts and stopped starts left beside the copies once
    // nothing holds it: a lock file of a single copy and the folders first copies were made in.
    void RemoveLeftovers() const;

    // The message for a folder of the user's data that belongs to another account; empty when it
    // is the user's own (or is missing).
    static QString NotOwnMessage(const QString& folder);
    // The message for a run as root with the home folder of another account (sudo -E), where all
    // root would write (its data, the file dialogs' settings) that account could no longer change;
    // empty for any other run.
    static QString ForeignHomeMessage(const QString& home);
    // The same for the folders XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME name, where Qt and
    // the program keep their settings, data and caches (sudo -E with root's own home keeps them).
    static QString ForeignSettingsMessage();

private:
    static QString ForeignFolderMessage(const QString& named, const QString& folder);
    bool Make(QString& error) const;
    QString HeldMessage(const QString& copy, int seconds) const;
    QString HolderLine(int seconds) const;

    QString m_root;
    CFileLock m_lock;
};
