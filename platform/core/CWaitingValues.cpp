/*
 * Turns the rows touched by transactions waiting on a file into lines of text by comparing two
 * images of each row. The new image is read through the waiting connection, the old one through a
 * separate read-only connection that sees what is committed in the file. Of collects the row keys,
 * reads both images, and passes them to Record for the row's name and to Changes for its differing
 * columns. The names set through SetNames are shared state; where one is not installed or returns
 * empty, a fallback built from the database's own names stands.
 */
#include "platform/core/CWaitingValues.h"

#include "platform/core/CDbTransactions.h"
#include "platform/core/CRowImages.h"
#include "platform/core/SqliteHandle.h"

#include <QSqlDatabase>
#include <QUuid>

#include <sqlite3.h>

namespace {
CWaitingValues::SNames& Names()
{
    static CWaitingValues::SNames names;
    return names;
}

QString TableName(const QString& table)
{
    const QString name = Names().Table ? Names().Table(table) : QString();
    return name.isEmpty() ? table : name;
}

QString ColumnName(const QString& table, const QString& column)
{
    const QString name = Names().Column ? Names().Column(table, column) : QString();
    return name.isEmpty() ? column : name;
}

QString Shown(const QVariant& value)
{
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return QStringLiteral("（空）");
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, not
    // 0.30000000000000004.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// The file as it stands, read apart from the program's connections (and from what waits in them).
class CFileAsItStands
{
public:
    explicit CFileAsItStands(const QString& file)
        : m_name(QStringLiteral("waiting_values_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        // Read-only also keeps SQLite from creating the file when it is missing.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
    }
    ~CFileAsItStands()
    {
        // The temporary handle is gone by the end of this statement; removeDatabase needs that, as
        // Qt warns about a connection still in use.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    CFileAsItStands(const CFileAsItStands&) = delete;
    CFileAsItStands& operator=(const CFileAsItStands&) = delete;
    const QString& Name() const { return m_name; }

private:
    QString m_name;
};
} // namespace

QString CWaitingValues::Record(const QString& connection, const QString& table, qint64 rowId, const QStringList& columns,
               const std::optional<QVariantList>& row)
{
    if (Names().Record)
        if (const QString named = Names().Record(connection, table, rowId); !named.isEmpty())
            return named;
    const int name = columns.indexOf(QStringLiteral("Name"));
    const QString named = row && name >= 0 ? row->at(name).toString() : QString();
    return named.isEmpty() ? QStringLiteral("%1（第%2条记录）").arg(TableName(table)).arg(rowId)
                           : QStringLiteral("%1“%2”").arg(TableName(table), named);
}

QStringList CWaitingValues::Changes(const QString& table, const QStringList& columns, const QVariantList& old,
                                    const QVariantList& now)
{
    QStringList changes;
    // Stops at the shortest list, so images of unequal length are compared over their common
    // columns.
    for (int c = 0; c < columns.size() && c < old.size() && c < now.size(); ++c) {
        if (old.at(c) == now.at(c))
            continue;
        const QString column = ColumnName(table, columns[c]);
        changes << (now.at(c).typeId() == QMetaType::QByteArray
                        ? column + QStringLiteral("已修改")
                        : QStringLiteral("%1 %2 → %3").arg(column, Shown(old.at(c)), Shown(now.at(c))));
    }
    return changes;
}

void CWaitingValues::SetNames(SNames names)
{
    Names() = std::move(names);
}

QStringList CWaitingValues::Of(const QString& file, int most)
{
    QStringList lines;
    int rest = 0;
    for (const CDbTransactions::SWaitingRows& waiting : CDbTransactions::WaitingRows(file)) {
        std::vector<CRowImages::SKey> keys;
        for (const SRowTouch& row : waiting.Rows)
            keys.push_back({row.Table, row.RowId});
        // With most at 20, 18 lines written and 5 keys, 2 are shown and 3 go to rest. The max
        // keeps a negative remainder from becoming a huge size_t.
        const std::size_t shown = std::min(keys.size(), static_cast<std::size_t>(std::max(0, most - int(lines.size()))));
        rest += int(keys.size() - shown);
        keys.resize(shown);
        // Only a transaction still open holds what waits; one SQLite ended holds nothing to read.
        sqlite3* handle = SqliteHandle(waiting.Connection);
        // sqlite3_get_autocommit is zero inside an open transaction and nonzero again once SQLite
        // has rolled it back.
        const bool held = handle && !sqlite3_get_autocommit(handle);
        CRowImages after(waiting.Connection);
        const bool afterRead = held && after.Read(keys);
        const CFileAsItStands stands(file);
        CRowImages before(stands.Name());
        const bool beforeRead = before.Read(keys);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const SRowTouch& row = waiting.Rows[i];
            const CRowImages::SKey& key = keys[i];
            const QStringList columns = afterRead ? after.Columns(key.Table) : before.Columns(key.Table);
            const auto old = beforeRead ? before.Values(key) : std::nullopt;
            const auto now = afterRead ? after.Values(key) : std::nullopt;
            if (row.Kind == SRowTouch::Inserted) {
                lines << QStringLiteral("新增") + Record(waiting.Connection, key.Table, key.RowId, columns, now);
                continue;
            }
            // Named from the file where the row is there: a deleted row is gone from the waiting
            // transaction, and a renamed one keeps the name the file still has.
            const QString record = Record(old ? stands.Name() : waiting.Connection, key.Table, key.RowId, columns, old ? old : now);
            if (row.Kind == SRowTouch::Deleted) {
                lines << QStringLiteral("删除") + record;
                continue;
            }
            // An update needs both images; with either unread, the record is still listed, without
            // values.
            if (!old || !now) {
                lines << record + QStringLiteral("：已修改（修改的值无法读出）");
                continue;
            }
            const QStringList changes = Changes(key.Table, columns, *old, *now);
            // Written again as it was: nothing to enter again.
            if (!changes.isEmpty())
                lines << record + QStringLiteral("：") + changes.join(QStringLiteral("，"));
        }
    }
    if (rest > 0)
        lines << QStringLiteral("……另有%1条记录的修改").arg(rest);
    return lines;
}
