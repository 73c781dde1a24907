/*
 * Names, recognises and removes the files SQLite leaves beside a database. Remove clears the three
 * fixed names and stops at the first that stays, while the super-journal sweep works from a folder
 * listing and passes over what it cannot judge. Both the sweep and the name test rely on one
 * pattern for the super-journal ending.
 */
#include "platform/core/CDbJournal.h"

#include "platform/core/CFileWriteError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {
// "<file>-mj" and nine hex digits, as SQLite names them.
const QRegularExpression& SuperJournalName()
{
    static const QRegularExpression name(QStringLiteral("-mj[0-9A-Fa-f]{9}$"));
    return name;
}
// A super-journal lists the journals it names, each ended by a zero byte; it is a few of them long.
constexpr qint64 MaxSuperJournalBytes = 1 << 16;
} // namespace

QStringList CDbJournal::Files(const QString& databasePath)
{
    return {databasePath + QStringLiteral("-journal"), databasePath + QStringLiteral("-wal"),
            databasePath + QStringLiteral("-shm")};
}

bool CDbJournal::Remove(const QString& databasePath, QString& message)
{
    for (const QString& path : Files(databasePath)) {
        const QFileInfo info(path);
        // exists() follows links, so a link whose target is gone counts as missing; isSymLink()
        // catches it and the link is removed too.
        if (!info.exists() && !info.isSymLink())
            continue;
        QFile file(path);
        if (!file.remove()) {
            message = QStringLiteral("无法删除“%1”：%2。\n它是上次写入“%3”时中断留下的日志文件，"
                                     "留在那里会在下次打开时写入新文件、损坏数据，因此文件没有被替换。")
                          .arg(QDir::toNativeSeparators(path), CFileWriteError::Cause(file.errorString()),
                               QDir::toNativeSeparators(databasePath));
            // Files earlier in the list may already be gone by now; the caller must not replace
            // the database.
            return false;
        }
    }
    return true;
}

bool CDbJournal::IsJournalName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String("-journal")) || fileName.endsWith(QLatin1String("-wal")) ||
           fileName.endsWith(QLatin1String("-shm")) || SuperJournalName().match(fileName).hasMatch();
}

void CDbJournal::RemoveStaleSuperJournals(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    const QDir folder = database.absoluteDir();
    for (const QString& name : folder.entryList({database.fileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden)) {
        // The wildcard also lets through names such as "a.db-mj12"; only exactly nine hex digits
        // at the end pass here.
        if (!SuperJournalName().match(name).hasMatch())
            continue;
        QFile super(folder.filePath(name));
        // A file too large or unreadable is left alone, as its journals cannot be told.
        if (super.size() > MaxSuperJournalBytes || !super.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> journals = super.readAll().split('\0');
        super.close();
        const bool names = std::any_of(journals.begin(), journals.end(), [](const QByteArray& journal) {
            // The closing zero byte makes split yield an empty last piece: "a\0b\0" gives "a", "b"
            // and "". It names no journal and is skipped.
            return !journal.isEmpty() && QFileInfo::exists(QFile::decodeName(journal));
        });
        if (!names)
            super.remove();
    }
}
