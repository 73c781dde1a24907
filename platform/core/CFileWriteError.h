#pragma once
#include <QString>

class QFileDevice;

// Why a file could not be written, in the words the user reads. A full disk is named as such: the
// system's text is English, and a write cut short by it leaves Qt's "Unknown error".
class CFileWriteError
{
public:
    // Call right after the write, flush or commit that failed, while errno still holds its cause.
    static QString Reason(const QFileDevice& file);
    // "不能写入文件<path>\n<reason>"
    static QString Message(const QString& path, const QFileDevice& file);
    static QString Message(const QString& path, const QString& reason);
    // Whether the disk holding the path has no room left.
    static bool DiskFull(const QString& path);
    // Why nothing can be written in a folder (or, when it is missing, in the nearest folder of it
    // that exists): a file in its place, a read-only disk, no permission (naming the folder's owner
    // when that is another account); empty when it takes writes.
    static QString WriteAccessCause(const QString& folder);
    // Why a folder could not be made there: WriteAccessCause, else a full disk.
    static QString FolderCause(const QString& folder);
    // The Chinese cause of the system errors a user meets with files (a full disk or quota, a
    // read-only disk, no permission, an operation not permitted, a file above the size limit, a
    // disk error, a missing file or folder, a folder in place of a file, a name too long, a file
    // in use, too many open files, no memory), from the error number or from the system's own text
    // for it; empty for any other error.
    static QString KnownCause(int errorNumber);
    static QString KnownCause(const QString& systemText);
    // The cause of a failed read or write from the system's text (a file's errorString()): the
    // Chinese one when it is known, else the system's words, which support needs.
    static QString Cause(const QString& systemText);
};
