#pragma once
#include <QString>
#include <QStringList>

// The copies of a user's data in the user's data folder: the one earlier versions kept for every
// program folder right in the data folder (the shared copy), and one per program folder
// (CUserDataCopy), each named "<folder name>-<hash of its path>". A start marks the copy it used,
// so that a program folder new to the user takes over the copy the user worked in last, wherever
// it was installed.
class CUserDataCopies
{
public:
    // The name of the copy of a program folder: readable for a person looking into the data
    // folder, unique for the program folder's canonical path.
    static QString CopyName(const QString& programFolder);

    // Notes that the copy was used now. Best effort: the mark only ranks the copies.
    static void MarkUsed(const QString& copyFolder);

    struct SChoice
    {
        // The copy to take over, without a trailing '/'; empty when the user has none.
        QString Folder;
        // It is the shared copy: nothing of it is known to come from an installation.
        bool Shared = false;
        // The other copies, used less recently, without a trailing '/'.
        QStringList Others;
    };
    // The copy used last among those in root, the copy named ownName left aside; a copy of a
    // program folder goes before the shared copy used at the same time.
    static SChoice Choose(const QString& root, const QString& ownName);
};
