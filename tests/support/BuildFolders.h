#pragma once
// The folders of the build whose tests run. CTest gives each build's tests its own in the
// environment; a test started by hand finds them from its own file, which the build writes into
// <build>/tests. No path of a build is compiled into the tests' code: one object file serves the
// plain and the sanitizer build alike.
#include <QString>

// The generated program folder: DIDIVOV_BIN_DIR, else <build>/generated.
QString GeneratedProgramFolder();
// The folder of the test executables, the programs they start and the test plug-ins (plugins/):
// DIDIVOV_TEST_DIR, else the running test's own folder.
QString TestBuildFolder();
// The book tool of the generated program folder.
QString BookTool();
// A program of the tests (user_data_start, upgrade_killed, ...) in the tests' folder.
QString TestProgram(const QString& name);
// The test plug-in built by the target of that name (testplug_full, ...).
QString TestPlugIn(const QString& target);
