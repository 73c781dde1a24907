#pragma once
#include <QString>
#include <QStringList>

// The files and folders of the program folder that the program reads only when a command needs
// them (the system databases it opens at start are not among them).
class CProgramFiles
{
public:
    // Those missing, as paths relative to the program folder.
    static QStringList Missing();
    // The message panel's line naming them, with where they come from (the program folder, or for
    // the user's copy of the data the installation); empty when none is missing.
    static QString MissingNote();
};
