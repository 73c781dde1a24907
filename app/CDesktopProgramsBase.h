#pragma once
#include <QString>

// Finding and starting the desktop's own programs (a text editor, a calculator) and opening a file
// or folder with the program the desktop gives its type. The program uses the system's search path
// and the desktop's associations; tests install a fake, so that nothing is started.
class CDesktopProgramsBase
{
public:
    virtual ~CDesktopProgramsBase() = default;
    // The path of the executable of that name on the search path; empty when there is none.
    virtual QString Find(const QString& name) const = 0;
    // Starts the program on its own, in the working folder (empty: the current one); false when
    // it could not be started.
    virtual bool Start(const QString& program, const QString& workingFolder) = 0;
    // Opens the file or folder with the desktop's program for its type; false when it does not
    // exist, no program is known for its type or the desktop could not start one.
    virtual bool Open(const QString& path) = 0;
};
