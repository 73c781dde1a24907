#pragma once
#include "tests/support/BuildFolders.h"

#include <QString>
#include <QTemporaryDir>

// A private copy of the generated program folder (build/generated: the program folder as the build
// wrote it, which a run from build/bin leaves as it is; without the executables and the libraries,
// but with the psychrometric library the runs of the detailed design types need) in a temporary
// folder, installed as the program folder for the test's lifetime.
class CTestProgramFolder
{
public:
    CTestProgramFolder();
    ~CTestProgramFolder();
    QString Path() const { return m_dir.path() + '/'; }
    QString File(const QString& relative) const { return m_dir.path() + '/' + relative; }
    // Copies a library the program loads by name from the generated folder; true when it is there.
    bool AddLibrary(const QString& fileName) const;
    // Takes a library away, so that its absence can be tested.
    bool RemoveLibrary(const QString& fileName) const;

private:
    QTemporaryDir m_dir;
};

// A copy of the generated demonstration project "示例工程.VLZ" in the folder, the user's to write,
// with the SQL applied through sqlite3 (none when empty); its path, empty when the copy or the
// SQL failed.
QString CopyOfDemoProject(const QString& folder, const QString& sql = QString());
