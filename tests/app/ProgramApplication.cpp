#include "tests/app/ProgramApplication.h"

#include "platform/ui/CDoubleClickRest.h"
#include "platform/ui/TApplication.h"

bool EnsureProgramApplication()
{
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new TApplication(argc, argv);
    // The rule the program installs at start for every pop-up: a test clicking as a hand does meets it.
    CDoubleClickRest::Install();
    return dynamic_cast<TApplication*>(QCoreApplication::instance()) != nullptr;
}
