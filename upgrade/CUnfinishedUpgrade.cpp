#include "upgrade/CUnfinishedUpgrade.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "upgrade/CProjectUpgradeChain.h"
#include "upgrade/CVersionControl.h"

#include <QDir>

namespace {
const char* const Key = "UpgradeStartedFrom";
}

void CUnfinishedUpgrade::Begin(CVersionControl& context, int fromVersion)
{
    // A resumed upgrade keeps the start of the first: its backup is the project as it was.
    ExecQueryGuarded(context.Query,
                     {"insert into tbl_registry (f_key,f_value) select ?,? where not exists "
                      "(select 1 from tbl_registry where f_key = ?)",
                      {QString::fromLatin1(Key), QString::number(fromVersion), QString::fromLatin1(Key)}});
}

bool CUnfinishedUpgrade::StartedFrom(CVersionControl& context, int& version)
{
    OpenQueryGuarded(context.Query, {"select f_value from tbl_registry where f_key = ?", {QString::fromLatin1(Key)}});
    if (context.Query.Eof())
        return false;
    bool ok = false;
    version = context.Query.Field(0).toString().trimmed().toInt(&ok);
    return ok;
}

void CUnfinishedUpgrade::End(CVersionControl& context)
{
    ExecQueryGuarded(context.Query, {"delete from tbl_registry where f_key = ?", {QString::fromLatin1(Key)}});
}

QString CUnfinishedUpgrade::Note(const QString& projectPath, int startedFrom, int stoppedAt, int current,
                                 const QString& backup)
{
    const QString start = startedFrom == CProjectUpgradeChain::NoRegistryVersion
                              ? QStringLiteral("没有版本记录的最旧格式")
                              : QStringLiteral("数据库版本%1").arg(startedFrom);
    QString note = QStringLiteral("工程“%1”上次从%2开始的升级没有完成（程序在升级中途被结束或出错），停在了版本%3。"
                                  "这次已从版本%3继续升级到%4，此前完成的升级步骤都保留着，工程数据没有丢失。")
                       .arg(QDir::toNativeSeparators(projectPath), start)
                       .arg(stoppedAt)
                       .arg(current);
    if (!backup.isEmpty())
        note += QStringLiteral("升级前的工程备份是“%1”。").arg(QDir::toNativeSeparators(backup));
    return note;
}
