#pragma once
#include <QString>

class QFile;

// The program's own folder for temporary files: made at its first use inside the system's
// temporary folder under a name nobody can guess, open to this user alone, made again when it has
// been removed meanwhile, and removed with what it holds when the program ends. Every temporary file of the
// program is made in it under a unique name (a QTemporaryFile on Path() + "/<name>-XXXXXX.<ext>"), so that
// neither another user nor a second running program can read, replace or block it.
//
// While the program runs it holds a lock on its folder (flock), which the system lets go of however
// the program ends: a folder nobody holds is one a killed program left.
class CPrivateTempFolder
{
public:
    // The folder without a trailing separator; empty when it cannot be made (Problem() says why).
    static QString Path();
    // Why the folder could not be made, in the system's words; empty when it was.
    static QString Problem();
    // Opens file for reading and writing as a file without a name in the folder: nobody else can
    // open it, and it is gone with the process however that ends (also killed). False with the
    // cause when the folder holds no such file.
    static bool OpenUnnamedFile(QFile& file, const QString& folder, QString& problem);
    // Removes from the system's temporary folder the folders this user's killed programs left,
    // with what they hold. A folder whose program still runs (it holds the lock), another user's,
    // and one whose lock cannot be tried are left alone. Called once at start.
    static void RemoveLeftovers();
};
