#include "project/CStagedFiles.h"

#include "platform/core/CDbJournal.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CRegularFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <filesystem>
#include <limits>
#include <system_error>

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

CStagedFiles::~CStagedFiles()
{
    for (const SFile& file : m_files)
        QFile::remove(file.Copy);
}

bool CStagedFiles::Stage(const QString& source, const QString& target, QString& message)
{
    auto fail = [&](const QString& reason) {
        message = QStringLiteral("无法把“%1”复制为“%2”：%3").arg(Native(source), Native(target), reason);
        return false;
    };
    // A FIFO or a device beside the project would hang the copy or fill the disk.
    QFile in;
    if (QString cause; !CRegularFile::Open(in, source, std::numeric_limits<qint64>::max(), cause))
        return fail(cause);
    // The copy's name keeps the target's, so that one left by a crash shows what it belongs to, and
    // ends in a mark no name of the user's has, so that such a copy can be removed later.
    QTemporaryFile out(target + QStringLiteral(".XXXXXX.staged"));
    out.setAutoRemove(false);
    if (!out.open())
        return fail(CFileWriteError::Cause(out.errorString()));
    const QString copy = out.fileName();
    auto failCopy = [&](const QString& reason) {
        out.close();
        QFile::remove(copy);
        return fail(reason);
    };
    constexpr qint64 chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray data = in.read(chunk);
        if (data.isEmpty() && in.error() != QFileDevice::NoError)
            return failCopy(CFileWriteError::Cause(in.errorString()));
        if (out.write(data) != data.size())
            return failCopy(CFileWriteError::Reason(out));
    }
    if (in.error() != QFileDevice::NoError)
        return failCopy(CFileWriteError::Cause(in.errorString()));
    if (!out.flush())
        return failCopy(CFileWriteError::Reason(out));
    out.close();
    // A temporary file is private; the copy takes the permissions a copied file has.
    if (!QFile::setPermissions(copy, in.permissions() | QFileDevice::WriteOwner)) {
        QFile::remove(copy);
        return fail(QStringLiteral("无法设置文件权限"));
    }
    m_files.push_back({copy, target});
    return true;
}

bool CStagedFiles::StageDatabase(const QString& source, const QString& target, QString& message)
{
    if (!Stage(source, target, message))
        return false;
    m_files.back().Database = true;
    return true;
}

void CStagedFiles::StageRemoval(const QString& target)
{
    m_removals << target;
}

bool CStagedFiles::Commit(QString& message)
{
    for (const SFile& file : m_files)
        if (file.Database && !CDbJournal::Remove(file.Target, message))
            return false;
    while (!m_files.empty()) {
        const SFile file = m_files.front();
        std::error_code error;
        std::filesystem::rename(FsPath(file.Copy), FsPath(file.Target), error);
        if (error) {
            message = QStringLiteral("无法替换文件“%1”：%2")
                          .arg(Native(file.Target), QString::fromLocal8Bit(error.message().c_str()));
            return false;
        }
        m_files.erase(m_files.begin());
    }
    while (!m_removals.isEmpty()) {
        const QString target = m_removals.takeFirst();
        const QFileInfo info(target);
        if (!info.exists() && !info.isSymLink())
            continue;
        QFile file(target);
        if (!file.remove()) {
            message = QStringLiteral("无法删除文件“%1”：%2")
                          .arg(Native(target), CFileWriteError::Cause(file.errorString()));
            return false;
        }
    }
    return true;
}

int CStagedFiles::RemoveStaleCopies(const QString& target)
{
    const QFileInfo info(target);
    const QRegularExpression copy(QStringLiteral("^%1\\.([A-Za-z0-9]{6})(\\.staged)?$")
                                      .arg(QRegularExpression::escape(info.fileName())));
    // Copies of earlier versions and of QSaveFile carry only the six random characters: taken only
    // when these mix capitals, small letters and digits, so a word the user added ("backup",
    // "old123") keeps its file.
    static const QRegularExpression randomMix(QStringLiteral("^(?=.*[A-Z])(?=.*[a-z])(?=.*[0-9])"));
    const QDir folder = info.absoluteDir();
    int removed = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = copy.match(name);
        if (!match.hasMatch() || (match.captured(2).isEmpty() && !randomMix.match(match.captured(1)).hasMatch()))
            continue;
        if (QFile::remove(folder.filePath(name)))
            ++removed;
    }
    return removed;
}

int CStagedFiles::RemoveMarkedCopies(const QString& folder, bool withSubfolders)
{
    static const QRegularExpression marked(QStringLiteral("^.+\\.[A-Za-z0-9]{6}\\.staged$"));
    int removed = 0;
    QDirIterator it(folder, {QStringLiteral("*.staged")}, QDir::Files | QDir::Hidden,
                    withSubfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        if (marked.match(it.fileName()).hasMatch() && QFile::remove(path))
            ++removed;
    }
    return removed;
}
