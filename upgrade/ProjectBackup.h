#pragma once
#include <QString>

class QDateTime;
class QFileDevice;

// Copies the project database file into the folder "Backup" beside it before the file is changed.
//
// With an empty fileName, the rolling backup: "Backup/<yyyyMMddHHmmss>.vlz" from the local time
// (a copy of the same second replaces the earlier one). Afterwards the rolling copies of today and
// of the two most recent earlier days on which copies were made remain; older ones are deleted.
// Only names of that form count as copies: other files in the folder, and copies dated after
// today (the clock was set back), are never deleted.
//
// With a fileName, the full backup "Backup/Full/<fileName>"; a file of that name with other
// content is kept there as "<its name>_<its modification time yyyyMMddHHmmss>.vlz" ("_2", "_3"...
// where that is taken): full backups are never deleted nor replaced by other content.
//
// The copy is complete or absent: an earlier file of the same name is replaced only once the new
// copy is whole. A failed copy raises Exception, telling that the project was not changed; nothing
// is deleted then. A copy that cannot be deleted while thinning out stays.
void BackupProjectFile(const QString& projectPath, const QString& fileName);
// The same with the local time given.
void BackupProjectFile(const QString& projectPath, const QString& fileName, const QDateTime& now);
// The same reporting a failed copy instead of raising: false, with which file could not be copied
// where and why in reason.
bool TryBackupProjectFile(const QString& projectPath, const QString& fileName, const QDateTime& now,
                          QString& reason);
// Copies a project database file whole or not at all: the target, written beside and moved into
// place, replaces a file of its name only once complete, without a journal of the old one left
// beside it. False, with "无法将 <from> 复制到 <to>：<cause>" in reason, when it fails.
bool CopyProjectFile(const QString& from, const QString& to, QString& reason);
// The rolling backup of the project made from a copy of its file taken earlier (named after that
// time and read from its start), for a run that keeps the file as it was until it knows whether
// the file changed. A failure names the project file as the source.
bool TryBackupProjectCopy(const QString& projectPath, QFileDevice& copy, const QDateTime& now, QString& reason);
