#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Settings files that the installation ships and the user's program writes too, brought into a
// user's copy line by line rather than kept or replaced whole.
class CSettingFileMerge
{
public:
    // The user's list of plug-ins switched on (PlugConfig.data) with those the installation switches
    // on and its base did not (all it switches on when there is no base) added after the user's
    // lines, in the code and with the line ends of the user's file; added names them. Names match
    // without regard to letter case, as the program reads them.
    static QByteArray PlugInsAdded(const QByteArray& mine, const QByteArray& installed, const QByteArray* base,
                                   QStringList& added);

    // The installation's language configuration (lg/config.ini) with the user's choice of language
    // (that of the user's file, mine) kept where the installation offers that language. The
    // installation's own choice is that of whoever ran it there: without a choice of the user's
    // (mine empty) the program's own language (cn) is chosen, where the installation offers it.
    static QByteArray LanguageKept(const QByteArray& mine, const QByteArray& installed);
};
