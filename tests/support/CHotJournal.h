#pragma once
#include <QString>

// A database as a program that ended in the middle of a write leaves it: pages of the write in the
// file, the pages as they were (every page holding rows, and the first) in its journal beside it
// ("<file>-journal"). The next opening plays the journal back.
class CHotJournal
{
public:
    // Leaves the database at the path so; fails the test when the write did not reach the file.
    static void Leave(const QString& path);
};
