#pragma once
#include <QByteArray>
#include <QString>

#include <sys/resource.h>

// A disk that takes no more bytes, without privileges: while it lives, this process may not make
// a regular file longer than the limit (0 by default), so a write beyond it fails as on a full disk
// (EFBIG); a write of a few kilobytes stays in Qt's buffer and fails at its flush. Devices and
// pipes are not limited. Tests keep every other write (a database, a log) out of its life.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes = 0);
    ~CFileSizeLimit();
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    // A file written before the limit, to compare with afterwards.
    static void Write(const QString& path, const QByteArray& bytes);
    static QByteArray Read(const QString& path);

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};
