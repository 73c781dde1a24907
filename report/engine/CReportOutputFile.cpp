#include "report/engine/CReportOutputFile.h"

#include "platform/core/CFileCommit.h"

bool CReportOutputFile::Save(const QString& fileName, const QByteArray& bytes, QString& error)
{
    if (QString reason; !CFileCommit::Write(fileName, bytes, reason)) {
        error = QStringLiteral("无法写入文件%1：%2").arg(fileName, reason);
        return false;
    }
    return true;
}
