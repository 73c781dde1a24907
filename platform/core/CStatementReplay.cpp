#include "platform/core/CStatementReplay.h"

#include "platform/core/SqlName.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// The touches that matter: SQLite's own tables (the AUTOINCREMENT counters) follow the rows.
std::vector<SRowTouch> OwnRows(const std::vector<SRowTouch>& touches)
{
    std::vector<SRowTouch> own;
    for (const SRowTouch& touch : touches)
        if (!touch.Table.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
            own.push_back(touch);
    return own;
}

bool Exec(const QString& connection, const CSQLStatement& statement, std::vector<SWrittenStatement>& written)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.prepare(statement.Text))
        return false;
    for (const QVariant& value : statement.Values)
        query.addBindValue(value);
    CRowTouches::Start();
    const bool ran = query.exec();
    written.push_back({statement, CRowTouches::Take()});
    return ran;
}

bool Occupied(const QString& connection, const SRowTouch& row)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    return !query.exec(QStringLiteral("select 1 from %1.%2 where rowid = %3")
                           .arg(QuoteSqlName(row.Schema), QuoteSqlName(row.Table))
                           .arg(row.RowId)) ||
           query.next();
}

// Moves each inserted row to its first rowid, those whose place is free first.
bool MoveBack(const QString& connection, std::vector<std::pair<SRowTouch, qint64>> moves,
              std::vector<SWrittenStatement>& written)
{
    while (!moves.empty()) {
        bool moved = false;
        for (auto move = moves.begin(); move != moves.end(); ++move) {
            SRowTouch first = move->first;
            first.RowId = move->second;
            if (Occupied(connection, first))
                continue;
            const CSQLStatement statement(QStringLiteral("update %1.%2 set rowid = ? where rowid = ?")
                                              .arg(QuoteSqlName(first.Schema), QuoteSqlName(first.Table)),
                                          {move->second, move->first.RowId});
            if (!Exec(connection, statement, written))
                return false;
            moves.erase(move);
            moved = true;
            break;
        }
        if (!moved)
            return false;
    }
    return true;
}
} // namespace

bool CStatementReplay::Replay(const QString& connection, const std::vector<SWrittenStatement>& statements,
                              std::vector<SWrittenStatement>& written)
{
    for (const SWrittenStatement& first : statements) {
        if (!Exec(connection, first.Statement, written))
            return false;
        const std::vector<SRowTouch> before = OwnRows(first.Touches);
        const std::vector<SRowTouch> now = OwnRows(written.back().Touches);
        if (before.size() != now.size())
            return false;
        std::vector<std::pair<SRowTouch, qint64>> moves;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i].Kind != now[i].Kind || before[i].Schema != now[i].Schema || before[i].Table != now[i].Table)
                return false;
            if (before[i].RowId == now[i].RowId)
                continue;
            if (now[i].Kind != SRowTouch::Inserted)
                return false;
            moves.emplace_back(now[i], before[i].RowId);
        }
        // The log keeps the touches of the first writing: they are the rows the statement holds.
        written.back().Touches = first.Touches;
        if (!MoveBack(connection, std::move(moves), written))
            return false;
    }
    return true;
}
