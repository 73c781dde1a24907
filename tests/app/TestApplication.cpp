#include "tests/app/TestApplication.h"

#include "platform/ui/CDoubleClickRest.h"

#include <QApplication>

void EnsureTestApplication()
{
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
    // The rule the program installs at start for every pop-up: a test clicking as a hand does meets it.
    CDoubleClickRest::Install();
}
