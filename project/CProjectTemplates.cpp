/*
 * Keeps a list of project templates in step with the files behind it. Make puts the file in place
 * before adding its row, and List drops rows whose file has gone, so a row is meant to stand for a
 * usable file. Paths come from FileOf, which relies on NameProblem to turn unusable names into an
 * empty path. List, Exists and Make share one program-wide query and close it when they finish
 * normally, while Parameters opens the template file over a connection of its own.
 */
#include "project/CProjectTemplates.h"

#include "model/TDM_SysParam.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbJournal.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

QString CProjectTemplates::NameProblem(const QString& name)
{
    // Keeps the messages short: a name of 41 characters or more is shown as its first 40 and an
    // ellipsis. The checks below still use the full name.
    const QString shown = name.size() > 40 ? name.left(40) + QStringLiteral("…") : name;
    if (name.trimmed().isEmpty())
        return QStringLiteral("模板名称不能为空。");
    const bool control =
        std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || control ||
        name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QStringLiteral(
                   "模板名称“%1”不能用作文件名：名称中不能含有“/”、“\\”或控制字符，也不能是“.”或“..”。"
                   "请换一个名称。")
            .arg(shown);
    // The limit counts encoded bytes with the suffix, not characters. With UTF-8 file names, 83
    // Chinese characters take 249 bytes and ".MDU" 4, which is 253 and fits; 84 give 256 and are
    // refused.
    if (QFile::encodeName(name + QStringLiteral(".MDU")).size() > 255)
        return QStringLiteral("模板名称“%1”太长，不能用作文件名。请换一个短些的名称。").arg(shown);
    return QString();
}

QString CProjectTemplates::FileOf(const QString& name)
{
    if (!NameProblem(name).isEmpty())
        return QString();
    return CProgramFolder::Resolve(QStringLiteral("Module")) + QLatin1Char('/') + name +
           QStringLiteral(".MDU");
}

QStringList CProjectTemplates::List()
{
    CDbQuery& query = TDM_SysParam::Current().Module;
    OpenQueryGuarded(query, CSQLStatement("select ID, Name from ModuleData order by ID"));
    QStringList names;
    // The rows to delete are collected first because the deletes run on the same query, which is
    // still being walked in the loop below. A second row with a name already listed is passed over
    // but not deleted.
    QList<qint64> gone;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString name = query.AsString(QStringLiteral("Name"));
        // A name that cannot be a file name has no file either.
        if (!QFileInfo(FileOf(name)).isFile())
            gone << query.Field(0).toLongLong();
        else if (!names.contains(name))
            names << name;
    }
    query.Close();
    for (qint64 id : gone)
        ExecQueryGuarded(query, CSQLStatement("delete from ModuleData where ID = ?", {id}));
    query.Close();
    return names;
}

bool CProjectTemplates::Exists(const QString& name)
{
    CDbQuery& query = TDM_SysParam::Current().Module;
    OpenQueryGuarded(query, CSQLStatement("select count(*) from ModuleData where Name = ?", {name}));
    const bool found = query.Field(0).toInt() > 0;
    query.Close();
    return found;
}

bool CProjectTemplates::Make(const QString& name, const QString& projectFile, QString& message)
{
    // An empty message together with false means the user has already been told, which happens
    // where the folder cannot be made. Other failures leave their text in message for the caller
    // to show.
    message = NameProblem(name);
    if (!message.isEmpty())
        return false;
    const QString folder = CProgramFolder::Resolve(QStringLiteral("Module"));
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), QStringLiteral("无法创建文件夹"), 6, 1);
        return false;
    }
    // The template is the project as confirmed: what waits for another program goes first.
    try {
        CWaitingWritesFirst::Land(projectFile, QStringLiteral("生成模板"));
    } catch (const Exception& e) {
        message = e.Message();
        return false;
    }
    const QString target = FileOf(name);
    // A journal left beside an earlier template of this name would be taken as belonging to the
    // new file, so it goes before the copy arrives.
    if (!CDbJournal::Remove(target, message))
        return false;
    // QFile::copy does not overwrite, so an earlier template has to be removed first. If the
    // removal fails, the copy fails too and is reported below.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (!QFile::copy(projectFile, target)) {
        message = QStringLiteral("无法将当前工程复制为模板文件%1").arg(target);
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    // A time of exactly midnight is left out, so such a row shows the date alone.
    const QString date = now.time() == QTime(0, 0) ? locale.toString(now.date(), QLocale::ShortFormat)
                                                   : locale.toString(now, QLocale::ShortFormat);
    CDbQuery& query = TDM_SysParam::Current().Module;
    try {
        // The row comes last: inserted before the file existed, it could be deleted by List as a
        // row without a file.
        ExecQueryGuarded(query, CSQLStatement("insert into ModuleData (Name, Date) values (?, ?)", {name, date}));
    } catch (const Exception& e) {
        // Unlisted, the copy would be a file no one sees or removes.
        query.Close();
        QFile::remove(target);
        message = QStringLiteral("模板“%1”未能保存：%2").arg(name, e.Message());
        return false;
    }
    query.Close();
    return true;
}

std::optional<CProjectTemplates::SParameters> CProjectTemplates::Parameters(const QString& name)
{
    const QString file = FileOf(name);
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    try {
        CDbConnection connection(QStringLiteral("TemplateParameters"));
        connection.OpenReadOnly(file);
        // Stays without a value when ProjectParameter has no row, so the caller gets the same
        // answer as for a missing template.
        std::optional<SParameters> read;
        {
            CDbQuery query(connection);
            OpenQueryGuarded(query, CSQLStatement("select ProjectName, ProjectNumber, Owner, Designer, Checker, Examiner, "
                                                  "Unit from ProjectParameter"));
            // The fields fill SParameters by position, so the select list and the members of the
            // struct must keep the same order.
            if (!query.Eof())
                read = SParameters{query.Field(0).toString(), query.Field(1).toString(), query.Field(2).toString(),
                                   query.Field(3).toString(), query.Field(4).toString(), query.Field(5).toString(),
                                   query.Field(6).toInt()};
            query.Close();
        }
        connection.Close();
        return read;
    } catch (const Exception&) {
        // A template that cannot be read shows nothing: making the project from it says why.
        return std::nullopt;
    }
}
