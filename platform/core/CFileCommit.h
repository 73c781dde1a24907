#pragma once
#include <QString>

class QByteArray;
class QSaveFile;

// The end of every write through QSaveFile. A write of a few kilobytes stays in the file's buffer
// until the commit, and a commit whose flush fails (a full disk) still renames the empty temporary
// file over the target and answers true. Here the buffer is flushed and checked before the commit,
// and the commit after it, so that a failed write leaves the old file whole and says why.
class CFileCommit
{
public:
    // Flushes and commits an open file. False when a write before, the flush or the commit
    // failed: the temporary file is discarded, the target is as it was, and reason holds the
    // cause in Chinese (CFileWriteError::Reason).
    static bool Commit(QSaveFile& file, QString& reason);
    // Opens the path through QSaveFile, writes the bytes and commits them as above.
    static bool Write(const QString& path, const QByteArray& bytes, QString& reason);
};
