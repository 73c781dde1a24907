#include "platform/core/CDataNotice.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

namespace {
void ExecNotice(CDbQuery& query, const CSQLStatement& statement)
{
    query.SetSQL(statement);
    query.ExecSQL();
}

void MakeNoticeTables(CDbQuery& query, const QString& schema)
{
    ExecNotice(query, QStringLiteral("create table if not exists %1.item (kind INTEGER NOT NULL, text TEXT NOT NULL, "
                               "unique (kind, text))")
                    .arg(schema));
    ExecNotice(query, QStringLiteral("create table if not exists %1.count (name TEXT PRIMARY KEY, n INTEGER NOT NULL)").arg(schema));
}

QString NoticeConnectionName()
{
    return QStringLiteral("notice-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString NativeFolder(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// A folder of FolderText as the user reads it: "<folder>不完整（缺少…）", or "不完整" alone where
// what it lacks was not kept.
std::pair<QString, QString> FolderAndLacks(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {text, QStringLiteral("不完整")};
    return {text.left(tab), QStringLiteral("不完整（缺少%1）").arg(text.mid(tab + 1))};
}
} // namespace

QString CDataNotice::FolderText(const QString& folder, const QStringList& lacks)
{
    return lacks.isEmpty() ? folder : folder + QLatin1Char('\t') + lacks.join(QStringLiteral("、"));
}

void CDataNotice::Note(EItem item, const QString& text) const
{
    CDbConnection connection(NoticeConnectionName());
    connection.Open(m_path, true);
    CDbQuery query(connection);
    MakeNoticeTables(query, QStringLiteral("main"));
    Note(query, QStringLiteral("main"), item, text);
}

void CDataNotice::Attach(CDbQuery& query, const QString& path, const QString& schema)
{
    ExecNotice(query, {QStringLiteral("attach database ? as %1").arg(schema), {path}});
    MakeNoticeTables(query, schema);
}

void CDataNotice::Note(CDbQuery& query, const QString& schema, EItem item, const QString& text)
{
    ExecNotice(query, {QStringLiteral("insert or ignore into %1.item (kind, text) values (?, ?)").arg(schema),
                 {static_cast<int>(item), text}});
}

void CDataNotice::Count(CDbQuery& query, const QString& schema, int added, int updated)
{
    for (const auto& [name, n] : {std::pair{QStringLiteral("added"), added}, std::pair{QStringLiteral("updated"), updated}}) {
        ExecNotice(query, {QStringLiteral("insert or ignore into %1.count (name, n) values (?, 0)").arg(schema), {name}});
        ExecNotice(query, {QStringLiteral("update %1.count set n = n + ? where name = ?").arg(schema), {n, name}});
    }
}

QStringList CDataNotice::Lines(const QString& programFolder, const QString& copyFolder) const
{
    if (!QFileInfo(m_path).isFile())
        return {};
    CDbConnection connection(NoticeConnectionName());
    connection.Open(m_path);
    CDbQuery query(connection);
    MakeNoticeTables(query, QStringLiteral("main"));
    QHash<int, QStringList> items;
    query.SetSQL(QStringLiteral("select kind, text from item order by rowid"));
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        items[query.Field(0).toInt()] << query.Field(1).toString();
    QHash<QString, int> counts;
    query.SetSQL(QStringLiteral("select name, n from count"));
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        counts[query.Field(0).toString()] = query.Field(1).toInt();
    const auto list = [&](EItem item) { return items.value(static_cast<int>(item)); };
    const auto joined = [&](EItem item) { return list(item).join(QStringLiteral("、")); };

    const int added = counts.value(QStringLiteral("added"));
    const int updated = counts.value(QStringLiteral("updated"));
    const int files = list(EItem::AddedFile).size() + list(EItem::ReplacedFile).size();
    const QString program = NativeFolder(programFolder);
    // The installation's news only where it was seen to change; what else arrived (a merge that
    // waited, a copy taken without bases) is told as brought, not as an update.
    const bool update = !list(EItem::Update).isEmpty() || !list(EItem::AddedFile).isEmpty();
    const bool adopted = !list(EItem::Adopted).isEmpty();
    // What came from the installation, apart from what the copy itself lacked or was taken from.
    bool installed = added + updated > 0;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        if (!QList<EItem>{EItem::Adopted, EItem::OtherCopy, EItem::Restored, EItem::SetAside, EItem::NewerCopy,
                          EItem::HalfMadeCopy, EItem::Update, EItem::GivenBack, EItem::GivenBackKept,
                          EItem::GivenBackUnreadable}
                 .contains(static_cast<EItem>(it.key())))
            installed = true;
    QStringList lines;
    for (const QString& text : list(EItem::SetAside)) {
        const auto [folder, lacks] = FolderAndLacks(text);
        lines << QStringLiteral("您的用户数据目录%1%2，已移到%3，其中的文件都在那里；用户数据目录已重新建立%4。")
                     .arg(NativeFolder(copyFolder), lacks, folder,
                          adopted ? QStringLiteral("，并沿用了此前的用户数据") : QString());
    }
    for (const QString& text : list(EItem::GivenBack)) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        const QString folder = tab < 0 ? text : text.left(tab);
        // Set aside from the place of this copy, or of a copy it took over.
        const qsizetype infix = folder.lastIndexOf(QStringLiteral(".incomplete-"));
        QString line = QStringLiteral("较早的版本曾把您的用户数据目录%1当作不完整移到%2；其中的记录已并入现在使用的用户数据目录，"
                                      "那里原有的记录和修改都已保留；%2中的其他文件（如User文件夹里的工程）仍在原处。")
                           .arg(infix > 0 ? folder.left(infix) : NativeFolder(copyFolder), folder);
        if (tab >= 0)
            line += QStringLiteral("其中%1的数据库版本与本程序的不同，没有并入。").arg(text.mid(tab + 1));
        lines << line;
        QStringList kept;
        for (const QString& record : list(EItem::GivenBackKept))
            if (record.startsWith(folder + QLatin1Char('\t')))
                kept << record.mid(folder.size() + 1);
        if (!kept.isEmpty())
            lines << QStringLiteral("%1中的以下记录与您现在使用的不同，保留了现在使用的：%2").arg(folder, kept.join(QStringLiteral("、")));
    }
    for (const QString& text : list(EItem::GivenBackUnreadable)) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        lines << QStringLiteral("%1中的%2无法读取，其中的记录没有并入现在使用的用户数据目录。").arg(text.left(tab), text.mid(tab + 1));
    }
    // What this program uses instead is the copy it took over, told next, or the installation's.
    const QString installationsOwn =
        adopted ? QString() : QStringLiteral("，本程序使用程序目录%1中的数据").arg(program);
    if (!list(EItem::NewerCopy).isEmpty())
        lines << QStringLiteral("您的用户数据目录%1由较新版本的程序使用过，其中的数据库本程序无法读取，没有沿用；"
                                "较新版本的程序仍可使用它%2。")
                     .arg(joined(EItem::NewerCopy), installationsOwn);
    for (const QString& text : list(EItem::HalfMadeCopy)) {
        const auto [folder, lacks] = FolderAndLacks(text);
        lines << QStringLiteral("您的用户数据目录%1%2，没有沿用%3；其中的文件仍在原处。").arg(folder, lacks, installationsOwn);
    }
    if (adopted) {
        lines << QStringLiteral("已沿用此前的用户数据%1中的记录、模板和设置；其中User文件夹里的工程仍在原处。")
                     .arg(NativeFolder(list(EItem::Adopted).first()));
        if (!list(EItem::OtherCopy).isEmpty())
            lines << QStringLiteral("您的以下用户数据目录使用得较早，没有沿用，其中的记录和修改仍在原处：%1")
                         .arg(joined(EItem::OtherCopy));
        if (added + updated + files > 0)
            lines << QStringLiteral("程序目录%1中的数据已一并带入：新增记录%2条，更新记录%3条，新增或更新文件%4个。")
                         .arg(program)
                         .arg(added)
                         .arg(updated)
                         .arg(files);
    } else if (installed) {
        lines << QStringLiteral("程序目录%1中的数据已%2带入您的用户数据目录%3：新增记录%4条，更新记录%5条，"
                                "新增或更新文件%6个；您自己的记录和修改都已保留。")
                     .arg(program, update ? QStringLiteral("随新安装更新，已") : QString(), NativeFolder(copyFolder))
                     .arg(added)
                     .arg(updated)
                     .arg(files);
    }
    if (!list(EItem::Restored).isEmpty())
        lines << QStringLiteral("以下文件在您的用户数据目录%1中缺失，已从程序目录%2恢复：%3")
                     .arg(NativeFolder(copyFolder), program, joined(EItem::Restored));
    if (!list(EItem::UnsureRecord).isEmpty())
        lines << QStringLiteral("以下记录与新安装的不同，无从判断是否由您修改，保留了您的：%1").arg(joined(EItem::UnsureRecord));
    if (!list(EItem::KeptFile).isEmpty())
        lines << QStringLiteral("以下文件您改过，保留了您的版本，没有换成新安装的：%1").arg(joined(EItem::KeptFile));
    if (!list(EItem::DifferentFile).isEmpty())
        lines << QStringLiteral("以下文件与新安装的不同，保留了您的版本，新安装的在程序目录%1中：%2")
                     .arg(program, joined(EItem::DifferentFile));
    if (!list(EItem::PlugIn).isEmpty())
        lines << QStringLiteral("新安装启用的插件已在您的插件设置中启用：%1").arg(joined(EItem::PlugIn));
    if (!list(EItem::PlugInOff).isEmpty())
        lines << QStringLiteral("新安装启用的以下插件在您沿用的插件设置中没有启用，保留了您的设置：%1。需要启用时，请在文件%2"
                                "末尾为每个插件加入一行，内容是插件名称（%3），保存后重新启动程序。")
                     .arg(joined(EItem::PlugInOff),
                          QDir::toNativeSeparators(QDir(copyFolder).filePath(QStringLiteral("PlugConfig.data"))),
                          QStringLiteral("“") + list(EItem::PlugInOff).join(QStringLiteral("”“")) + QStringLiteral("”"));
    if (!list(EItem::Clash).isEmpty())
        lines << QStringLiteral("以下新安装的记录与您的记录冲突，保留了您的，新安装的没有带入：%1").arg(joined(EItem::Clash));
    return lines;
}
