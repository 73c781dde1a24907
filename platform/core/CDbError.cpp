#include "platform/core/CDbError.h"

#include "platform/core/CFileWriteError.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <cerrno>

namespace {
// SQLite's primary result codes; the extended codes carry them in their low byte.
int ExtendedCode(const QSqlError& error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    return numeric ? code : -1;
}

int PrimaryCode(const QSqlError& error)
{
    const int code = ExtendedCode(error);
    return code < 0 ? -1 : (code & 0xff);
}

// SQLITE_READONLY_DBMOVED: the file was moved, renamed or deleted while it was open.
constexpr int SqliteReadonlyDbMoved = 8 | (4 << 8);

QString Cause(int code)
{
    switch (code) {
    case 1: // SQLITE_ERROR: a statement the database cannot run
        return QStringLiteral("SQL语句执行失败");
    case 3: // SQLITE_PERM
        return QStringLiteral("没有访问数据库文件的权限");
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("数据库正被其他程序占用，请稍后再试");
    case 7: // SQLITE_NOMEM
        return QStringLiteral("内存不足");
    case 8: // SQLITE_READONLY
        return QStringLiteral("数据库文件或其所在文件夹是只读的，无法写入");
    case 10: // SQLITE_IOERR
        return QStringLiteral("读写数据库文件时发生磁盘错误");
    case 11: // SQLITE_CORRUPT
        return QStringLiteral("数据库文件已损坏");
    case 13: // SQLITE_FULL
        return QStringLiteral("磁盘空间不足，数据无法写入");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("无法打开数据库文件");
    case 19: // SQLITE_CONSTRAINT
        return QStringLiteral("数据不符合数据库的约束（重复、为空或引用了不存在的记录）");
    case 26: // SQLITE_NOTADB
        return QStringLiteral("文件不是有效的数据库");
    default:
        return QStringLiteral("数据库操作失败");
    }
}

bool IsUserCode(int code)
{
    switch (code) {
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 13:
    case 14:
    case 26:
        return true;
    default:
        return false;
    }
}

// Why a database file could not be opened or read where the file itself tells: SQLite says only
// that it could not. Empty when the file tells nothing.
QString PathCause(const QString& path)
{
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("这是一个文件夹，不是数据库文件");
    if (!QFileInfo(file.absolutePath()).isDir())
        return QStringLiteral("数据库文件所在的文件夹不存在");
    // A new file cannot be made in a folder that takes none (a read-only disk).
    const QString folderCause = CFileWriteError::WriteAccessCause(file.absolutePath());
    if (!file.exists())
        return folderCause.isEmpty() ? QStringLiteral("数据库文件已被移走或删除") : folderCause;
    if (!file.isReadable())
        return QStringLiteral("没有读取数据库文件的权限");
    // A write makes its journal beside the file.
    if (folderCause == CFileWriteError::KnownCause(EROFS))
        return folderCause;
    if (!folderCause.isEmpty())
        return QStringLiteral("数据库文件所在的文件夹不能写入，写入时无法在其中建立日志文件");
    if (CFileWriteError::DiskFull(path))
        return QStringLiteral("磁盘空间不足");
    return QString();
}
} // namespace

QString CDbError::Describe(const QSqlError& error, const QString& path)
{
    const int primary = PrimaryCode(error);
    if ((primary == 10 || primary == 14) && !path.isEmpty())
        if (const QString cause = PathCause(path); !cause.isEmpty())
            return cause;
    const QString cause = Cause(primary);
    const QString detail = !error.databaseText().isEmpty() ? error.databaseText() : error.driverText();
    return detail.isEmpty() || IsUserCode(primary) ? cause : QStringLiteral("%1：%2").arg(cause, detail);
}

bool CDbError::IsUserCause(const QSqlError& error)
{
    return IsUserCode(PrimaryCode(error));
}

void CDbError::Raise(const QSqlError& error, const QString& path)
{
    // SQLite tells a statement only that it could not open a file, or that a file moved away
    // underneath it is "read-only": the file is named with why.
    if (!path.isEmpty()) {
        const QString shown = QDir::toNativeSeparators(path);
        if (ExtendedCode(error) == SqliteReadonlyDbMoved) {
            // A file in its place tells nothing: the one written was moved or replaced.
            const QString cause = PathCause(path);
            throw CDbUserCause(QStringLiteral("无法写入数据库文件%1：%2")
                                   .arg(shown, cause.isEmpty() ? QStringLiteral("数据库文件在打开后被移走或换成了另一个文件")
                                                               : cause));
        }
        if (PrimaryCode(error) == 14) {
            const QString cause = PathCause(path);
            throw CDbUserCause(cause.isEmpty() ? QStringLiteral("无法打开数据库文件%1").arg(shown)
                                               : QStringLiteral("无法打开数据库文件%1：%2").arg(shown, cause));
        }
    }
    if (IsUserCause(error))
        throw CDbUserCause(path.isEmpty() ? Describe(error) : NamingFile(Describe(error), path));
    throw Exception(Describe(error));
}

QString CDbError::NamingFile(const QString& cause, const QString& path)
{
    return QStringLiteral("%1（数据库文件：%2）").arg(cause, QDir::toNativeSeparators(path));
}

void CDbError::RaiseGuarded(const QString& head, const Exception& failure, const QString& statement)
{
    if (dynamic_cast<const CDbUserCause*>(&failure))
        throw CDbUserCause(failure.Message());
    throw Exception(QStringLiteral("%1:\n%2\n执行的语句:%3").arg(head, failure.Message(), statement));
}

void CDbError::RaiseGuarded(const QString& head, const QSqlError& error, const QString& statement)
{
    if (IsUserCause(error))
        throw CDbUserCause(Describe(error));
    RaiseGuarded(head, Exception(Describe(error)), statement);
}
