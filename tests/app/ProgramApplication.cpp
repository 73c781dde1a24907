#include "tests/app/ProgramApplication.h"

#include "platform/ui/TApplication.h"

bool EnsureProgramApplication()
{
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new TApplication(argc, argv);
    return dynamic_cast<TApplication*>(QCoreApplication::instance()) != nullptr;
}
