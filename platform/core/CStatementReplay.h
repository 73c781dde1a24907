#pragma once
#include "platform/core/CRowTouches.h"

#include <QString>

#include <vector>

// Writes statements again on a connection, each touching the rows it touched when it was first
// written: a row an insert places under another rowid than the first time (the rows it followed
// then are not there now) is moved to its first one. The update hook must watch the connection.
class CStatementReplay
{
public:
    // Appends to written each statement as it ran again, with the moves after it. False where a
    // statement fails or touches other rows than the first time: written then ends with the
    // statements up to it, and what they did stays for the caller to roll back.
    static bool Replay(const QString& connection, const std::vector<SWrittenStatement>& statements,
                       std::vector<SWrittenStatement>& written);
};
