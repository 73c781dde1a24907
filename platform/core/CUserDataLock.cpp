#include "platform/core/CUserDataLock.h"

#include "platform/core/CFileOwner.h"
#include "platform/core/CFileWriteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// The system's error in the user's words where they are known.
QString ErrorText(int error)
{
    const QString known = CFileWriteError::KnownCause(error);
    return known.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : known;
}

// The account that holds the lock when it is another than the user's; -1 otherwise.
qint64 OtherAccount(qint64 holder)
{
    const qint64 account = CFileOwner::ProcessAccount(holder);
    return account >= 0 && account != CFileOwner::Own() ? account : -1;
}

// The account whose folder the path is in, or would be made in, where the program runs as root
// and would leave there files that account cannot change; -1 otherwise.
qint64 ForeignOwner(const QString& path)
{
    if (CFileOwner::Own() != 0)
        return -1;
    const qint64 owner = CFileOwner::Owner(CFileOwner::NearestExisting(path));
    return owner > 0 ? owner : -1;
}

// What the administrator running in an account's folder is to do instead.
QString RunAsAdvice(const QString& owner, const QString& admin)
{
    return QStringLiteral("请以账户%1运行本程序，或以%2运行时使用%2自己的主目录（例如用sudo -H而不是sudo -E）。").arg(owner, admin);
}
} // namespace

CUserDataLock::CUserDataLock(const QString& root) : m_root(QDir::cleanPath(root)), m_lock(m_root) {}

QString CUserDataLock::NotOwnMessage(const QString& folder)
{
    const qint64 owner = CFileOwner::Owner(folder);
    const qint64 own = CFileOwner::Own();
    if (owner < 0 || owner == own)
        return QString();
    const QString name = CFileOwner::AccountName(owner);
    const QString me = CFileOwner::AccountName(own);
    // The administrator may write anywhere, but what it leaves there the user can no longer change.
    if (own == 0)
        return QStringLiteral("用户数据目录%1属于账户%2；本程序以账户%3运行，为免留下%2无法改动的文件，没有在其中写入，也没有启动。")
                   .arg(ShownPath(folder), name, me) +
               RunAsAdvice(name, me);
    return QStringLiteral("用户数据目录%1属于账户%2，不属于运行本程序的账户%3（可能是以%2身份运行本程序时留下的），本程序不在其中写入，"
                          "没有启动。请由%2或管理员将它交还给%3（chown -R %3 %1）后再启动。")
        .arg(ShownPath(folder), name, me);
}

QString CUserDataLock::ForeignHomeMessage(const QString& home)
{
    return ForeignFolderMessage(QStringLiteral("主目录%1").arg(ShownPath(home)), home);
}

QString CUserDataLock::ForeignSettingsMessage()
{
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = qEnvironmentVariable(variable);
        // Qt takes a relative path for none.
        if (folder.isEmpty() || QDir::isRelativePath(folder))
            continue;
        if (const QString message = ForeignFolderMessage(
                QStringLiteral("%1所指的文件夹%2").arg(QLatin1String(variable), ShownPath(folder)), folder);
            !message.isEmpty())
            return message;
    }
    return QString();
}

QString CUserDataLock::ForeignFolderMessage(const QString& named, const QString& folder)
{
    const qint64 owner = ForeignOwner(folder);
    if (owner < 0)
        return QString();
    const QString name = CFileOwner::AccountName(owner);
    return QStringLiteral("本程序以账户root运行，而%1属于账户%2；为免在其中留下%2无法改动的文件，本程序没有在其中写入，"
                          "也没有启动。")
               .arg(named, name) +
           RunAsAdvice(name, QStringLiteral("root"));
}

bool CUserDataLock::Make(QString& error) const
{
    if (QFileInfo::exists(m_root))
        return true;
    if (const qint64 owner = ForeignOwner(m_root); owner >= 0) {
        const QString name = CFileOwner::AccountName(owner);
        error = QStringLiteral("用户数据目录%1将建在账户%2的文件夹%3中；本程序以账户root运行，为免留下%2无法改动的文件，"
                               "没有在其中写入，也没有启动。")
                    .arg(ShownPath(m_root), name, ShownPath(CFileOwner::NearestExisting(m_root))) +
                RunAsAdvice(name, QStringLiteral("root"));
        return false;
    }
    const QByteArray path = QFile::encodeName(m_root);
    if (!QDir().mkpath(QFileInfo(m_root).absolutePath()) || (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)) {
        error = QStringLiteral("无法建立用户数据目录%1：%2").arg(ShownPath(m_root), CFileWriteError::FolderCause(m_root));
        return false;
    }
    return true;
}

bool CUserDataLock::Take(const QString& copy, int waitMs, const std::function<void(const QString&)>& waiting,
                         QString& error)
{
    if (!Make(error))
        return false;
    if (const QString foreign = NotOwnMessage(m_root); !foreign.isEmpty()) {
        error = foreign;
        return false;
    }
    // Others lose what access they had (earlier versions made the folder open to all); the user's
    // own access stays as the user set it. Nothing is written when it is so already.
    struct stat info {};
    const QByteArray path = QFile::encodeName(m_root);
    if (::stat(path.constData(), &info) == 0 && (info.st_mode & 077) != 0)
        ::chmod(path.constData(), info.st_mode & 0700);

    // The note fits the wait window; the message of a wait given up names the copy.
    const int seconds = (waitMs + 999) / 1000;
    const auto note = [&] {
        if (waiting)
            waiting(HolderLine(seconds));
    };
    CFileLock::EState state = m_lock.Lock(waitMs, note);
    if (state == CFileLock::EState::Unavailable && m_lock.OpenError() != 0) {
        error = QStringLiteral("无法打开用户数据目录%1：%2。为免同时启动的程序互相破坏其中的数据，本程序没有启动。")
                    .arg(ShownPath(m_root), ErrorText(m_lock.OpenError()));
        return false;
    }
    if (state == CFileLock::EState::Unavailable) {
        m_lock = CFileLock(m_root + QStringLiteral("/.lock"));
        state = m_lock.Lock(waitMs, note);
    }
    if (state == CFileLock::EState::Held) {
        error = HeldMessage(copy, seconds);
        return false;
    }
    if (state == CFileLock::EState::Unavailable) {
        const int cause = m_lock.OpenError();
        error = QStringLiteral("无法锁定用户数据目录%1：%2。为免同时启动的程序互相破坏其中的数据，本程序没有启动。")
                    .arg(ShownPath(m_root),
                         cause == 0 ? QStringLiteral("它所在的文件系统不支持文件锁")
                                    : QStringLiteral("%1无法打开（%2）").arg(ShownPath(m_lock.Path()), ErrorText(cause)));
        if (cause != 0 && QFileInfo::exists(m_lock.Path()))
            error += QStringLiteral("请删除%1后再启动。").arg(ShownPath(m_lock.Path()));
        return false;
    }
    return true;
}

QString CUserDataLock::HolderLine(int seconds) const
{
    const qint64 holder = m_lock.Holder();
    const qint64 other = OtherAccount(holder);
    if (other >= 0)
        return QStringLiteral("账户%1的程序（进程号%2）正在使用您的用户数据目录，请稍候（最多%3秒）……")
            .arg(CFileOwner::AccountName(other))
            .arg(holder)
            .arg(seconds);
    return QStringLiteral("另一个程序正在准备用户数据，请稍候（最多%1秒）……").arg(seconds);
}

QString CUserDataLock::HeldMessage(const QString& copy, int seconds) const
{
    const qint64 holder = m_lock.Holder();
    const qint64 other = OtherAccount(holder);
    if (other >= 0)
        return QStringLiteral("账户%3的程序（进程号%4）锁定您的用户数据目录%1已超过%2秒，本程序没有启动。该程序不是您的，"
                              "您无法将它结束：请由账户%3或管理员将它结束后再启动。")
            .arg(ShownPath(m_root))
            .arg(seconds)
            .arg(CFileOwner::AccountName(other))
            .arg(holder);
    return QStringLiteral("另一个程序准备用户数据目录%1已超过%2秒仍未完成，本程序没有启动。请等它完成或将它结束后再启动。")
        .arg(ShownPath(copy))
        .arg(seconds);
}

void CUserDataLock::RemoveLeftovers() const
{
    const QDir root(m_root);
    // A lock of one copy ("<copy>.lock", a file or a folder), which an earlier layout kept beside
    // it: gone once no program of that layout holds it, whoever left it and whatever its mode.
    static const QRegularExpression oldLock(QStringLiteral("^.+-[0-9a-f]{12}\\.lock$"));
    for (const QFileInfo& entry :
         root.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!oldLock.match(entry.fileName()).hasMatch())
            continue;
        CFileLock lock(entry.absoluteFilePath());
        const CFileLock::EState state = lock.TryLock();
        if (state == CFileLock::EState::Held ||
            (state == CFileLock::EState::Unavailable && lock.Holder() != 0))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
        lock.Unlock();
    }
    // A first copy is made in a folder of its start's own, ".<copy>.part-XXXXXX", under this lock:
    // one there while the lock is held is a stopped start's, of whichever program folder.
    static const QRegularExpression staging(QStringLiteral("^\\..+-[0-9a-f]{12}\\.part(-.+)?$"));
    for (const QFileInfo& entry : root.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (staging.match(entry.fileName()).hasMatch())
            QDir(entry.absoluteFilePath()).removeRecursively();
}
