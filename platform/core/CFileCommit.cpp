#include "platform/core/CFileCommit.h"

#include "platform/core/CFileWriteError.h"

#include <QByteArray>
#include <QSaveFile>

bool CFileCommit::Commit(QSaveFile& file, QString& reason)
{
    if (file.error() == QFileDevice::NoError && file.flush()) {
        if (file.commit())
            return true;
        reason = CFileWriteError::Reason(file);
        return false;
    }
    reason = CFileWriteError::Reason(file);
    // Without this the commit would still put the temporary file in place.
    file.cancelWriting();
    file.commit();
    return false;
}

bool CFileCommit::Write(const QString& path, const QByteArray& bytes, QString& reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = CFileWriteError::Reason(file);
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        reason = CFileWriteError::Reason(file);
        file.cancelWriting();
        file.commit();
        return false;
    }
    return Commit(file, reason);
}
