#pragma once
#include <QByteArray>
#include <QString>

class QFile;

// Opening of the files the program reads from users, projects and its own folder. Only a regular
// file (a link to one is followed) of at most the size its format can have is opened: a device, a
// FIFO or a socket would hang the reader or feed it without end. The causes are Chinese texts
// without the file name, for the caller's message to name the file.
class CRegularFile
{
public:
    // Opens the file read-only into file. False with the cause when it is missing, not a regular
    // file, larger than maxBytes or cannot be read.
    static bool Open(QFile& file, const QString& path, qint64 maxBytes, QString& cause);
    // The whole file, at most maxBytes (also when the file grows while it is read).
    static bool Read(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& cause);
    // Why the path names no regular file that can be reached, in words for the user: missing, a
    // folder, a device, or a folder on the way the user may not enter (named); empty for a regular
    // file. missing tells the first case apart.
    static QString PathProblem(const QString& path, bool* missing = nullptr);
    // Whether both paths name the same file, also through another spelling of the path or a link.
    static bool SameFile(const QString& first, const QString& second);
    // Whether both are regular files of the same bytes (read in pieces: a drawing may be large).
    static bool SameContent(const QString& first, const QString& second);
    // A size as people read it ("16 MB", "512 KB", "80字节").
    static QString SizeText(qint64 bytes);
};
