#include "platform/core/CDbTransactions.h"

#include "platform/core/CDbError.h"
#include "platform/core/CDbTransactionsRecords.h"
#include "platform/core/CRowImages.h"
#include "platform/core/CStatementReplay.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <memory>
#include <set>

using namespace DbTransactions;

namespace {
// The scope and the scopes opened in it: itself and every later one still open.
std::vector<int> ScopeAndInner(int scope)
{
    std::vector<int> ids;
    for (const SScope& each : State().Scopes)
        if (each.Id == scope || !ids.empty())
            ids.push_back(each.Id);
    return ids;
}

// The scope the scope was opened in, or 0.
int ScopeAround(int scope)
{
    int around = 0;
    for (const SScope& each : State().Scopes) {
        if (each.Id == scope)
            return around;
        around = each.Id;
    }
    return 0;
}

bool Holds(const std::vector<int>& ids, int owner)
{
    return std::find(ids.begin(), ids.end(), owner) != ids.end();
}

// Where a scope's writes lie on a connection against the earlier writes of the scopes around it.
struct SPlace
{
    enum EKind
    {
        Nothing,
        // Nothing unconfirmed beneath: they are kept where they are.
        OnTop,
        // Above earlier writes of the scopes around it, nothing else between or above: they can
        // be written again beneath them.
        Beneath,
        // Among units or kept writes, or in a transaction not at hand.
        Tangled
    };
    EKind Kind = Nothing;
    std::size_t Confirmed = 0; // the first level of the scope's writes
    std::size_t Earlier = 0;   // the first level of the earlier unconfirmed writes
};

SPlace PlaceOf(const SConnection& records, const std::vector<int>& ids)
{
    SPlace place;
    const std::vector<SLevel>& levels = records.Levels;
    const auto confirmed = std::find_if(levels.begin(), levels.end(), [&](const SLevel& level) { return Holds(ids, level.Owner); });
    if (confirmed == levels.end())
        return place;
    place.Confirmed = static_cast<std::size_t>(confirmed - levels.begin());
    const auto earlier = std::find_if(levels.begin(), confirmed, [](const SLevel& level) { return level.Owner > 0; });
    place.Kind = SPlace::OnTop;
    if (earlier == confirmed)
        return place;
    place.Earlier = static_cast<std::size_t>(earlier - levels.begin());
    place.Kind = SPlace::Beneath;
    for (std::size_t i = place.Earlier; i < levels.size(); ++i)
        if (i < place.Confirmed ? levels[i].Owner <= 0 : !Holds(ids, levels[i].Owner))
            place.Kind = SPlace::Tangled;
    if (records.Foreign || records.Detached)
        place.Kind = SPlace::Tangled;
    return place;
}

QSqlError Exec(const QString& connection, const CSQLStatement& statement)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (query.prepare(statement.Text)) {
        for (const QVariant& value : statement.Values)
            query.addBindValue(value);
        if (query.exec())
            return QSqlError();
    }
    QSqlError error = query.lastError();
    return error.type() == QSqlError::NoError ? QSqlError(QString(), QStringLiteral("unknown failure"), QSqlError::UnknownError)
                                              : error;
}

// The rows of the main database that the logged statements from..to touched; false where one
// touched another database.
bool TouchedRows(const SConnection& records, std::size_t from, std::size_t to, std::set<CRowImages::SKey>& rows)
{
    for (std::size_t i = from; i < to; ++i)
        for (const SRowTouch& touch : records.Log[i].Touches) {
            if (touch.Schema != QLatin1String("main"))
                return false;
            if (!touch.Table.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
                rows.insert({touch.Table, touch.RowId});
        }
    return true;
}

// The rows the unconfirmed writes of the scopes around the scope's touched on the connection.
std::set<CRowImages::SKey> EarlierRows(const SConnection& records, const std::vector<int>& ids)
{
    std::set<CRowImages::SKey> rows;
    for (std::size_t i = 0; i < records.Levels.size(); ++i)
        if (records.Levels[i].Owner > 0 && !Holds(ids, records.Levels[i].Owner))
            TouchedRows(records, records.Levels[i].LogAt,
                        i + 1 < records.Levels.size() ? records.Levels[i + 1].LogAt : records.Log.size(), rows);
    return rows;
}

// The names of the scopes around whose unconfirmed writes made or changed a row the scope needs; the
// connections holding them.
QStringList NeededEarlier(const CDbTransactions::SConfirmation& ask, const std::vector<int>& ids,
                          std::set<QString>& connections)
{
    QStringList names;
    for (const CDbTransactions::SConfirmation::SRow& need : ask.Needs) {
        auto& all = State().Connections;
        const auto records = all.find(need.Connection);
        if (records == all.end() || !EarlierRows(records->second, ids).count({need.Table, need.RowId}))
            continue;
        connections.insert(need.Connection);
        std::vector<SLevel> earlier;
        for (const SLevel& level : records->second.Levels)
            if (level.Owner > 0 && !Holds(ids, level.Owner))
                earlier.push_back(level);
        for (const QString& name : WhereOf(earlier))
            if (!names.contains(name))
                names << name;
    }
    return names;
}

// Writes the levels from index on again above its savepoint, rolled back to, as they were first
// written. Where that fails, the transaction is given up and its log written again whole.
void PutBack(const QString& connection, SConnection& records, std::size_t index)
{
    QSqlError error = Run(connection, QStringLiteral("ROLLBACK TO ") + records.Levels[index].Name);
    std::size_t next = records.Levels[index].LogAt;
    const auto writeUpTo = [&](std::size_t end) {
        for (; !error.isValid() && next < end; ++next)
            error = Exec(connection, records.Log[next].Statement);
    };
    for (std::size_t i = index + 1; i < records.Levels.size() && !error.isValid(); ++i) {
        writeUpTo(records.Levels[i].LogAt);
        if (!error.isValid())
            error = Run(connection, QStringLiteral("SAVEPOINT ") + records.Levels[i].Name);
    }
    writeUpTo(records.Log.size());
    if (error.isValid())
        Detach(connection, records);
}

// A scope's writes on one connection, written again beneath the earlier writes of the scope
// around it: alone into the file, the earlier ones back on top, unconfirmed as before.
struct SBeneath
{
    QString Connection;
    SPlace Place;
    // The earlier levels' scopes and statements, outermost first.
    std::vector<std::pair<int, std::vector<SWrittenStatement>>> Earlier;
    QStringList Where;
    std::vector<CRowImages::SKey> Rows;
    // The rows as they stood with both.
    std::shared_ptr<CRowImages> WithBoth;
    // The scope's statements as written again.
    std::vector<SWrittenStatement> Written;
};

// Rolls back to the earlier writes and writes the scope's statements again without them. False,
// all put back as it was, where a statement then touches other rows or leaves other values in the
// rows the earlier writes did not touch: the scope's writes need the earlier ones.
bool WriteBeneath(SBeneath& move, SConnection& records)
{
    const QString& connection = move.Connection;
    const std::size_t earlierLog = records.Levels[move.Place.Earlier].LogAt;
    const std::size_t confirmedLog = records.Levels[move.Place.Confirmed].LogAt;
    for (std::size_t i = move.Place.Earlier; i < move.Place.Confirmed; ++i) {
        const std::size_t end = i + 1 < move.Place.Confirmed ? records.Levels[i + 1].LogAt : confirmedLog;
        move.Earlier.push_back({records.Levels[i].Owner,
                                {records.Log.begin() + static_cast<std::ptrdiff_t>(records.Levels[i].LogAt),
                                 records.Log.begin() + static_cast<std::ptrdiff_t>(end)}});
    }
    std::set<CRowImages::SKey> earlierRows;
    std::set<CRowImages::SKey> rows;
    if (!TouchedRows(records, earlierLog, confirmedLog, earlierRows) ||
        !TouchedRows(records, confirmedLog, records.Log.size(), rows))
        return false;
    std::vector<CRowImages::SKey> scopeOnly;
    for (const CRowImages::SKey& row : rows)
        if (!earlierRows.count(row))
            scopeOnly.push_back(row);
    rows.insert(earlierRows.begin(), earlierRows.end());
    move.Rows.assign(rows.begin(), rows.end());
    move.WithBoth = std::make_shared<CRowImages>(connection);
    if (!move.WithBoth->Read(move.Rows))
        return false;
    if (Run(connection, QStringLiteral("ROLLBACK TO ") + records.Levels[move.Place.Earlier].Name).isValid())
        return false;
    CRowTouches::Watch(connection);
    const std::vector<SWrittenStatement> statements(records.Log.begin() + static_cast<std::ptrdiff_t>(confirmedLog),
                                                    records.Log.end());
    bool alone = CStatementReplay::Replay(connection, statements, move.Written);
    if (alone) {
        CRowImages without(connection);
        alone = without.Read(scopeOnly) && without.Differing(*move.WithBoth).empty();
    }
    if (!alone)
        PutBack(connection, records, move.Place.Earlier);
    return alone;
}

// Makes the level of the earlier writes the kept level of the scope's writes written again.
void KeepBeneath(SBeneath& move, SConnection& records)
{
    SLevel& level = records.Levels[move.Place.Earlier];
    level.Owner = kKept;
    level.Where = move.Where;
    records.Levels.resize(move.Place.Earlier + 1);
    records.Log.resize(level.LogAt);
    for (SWrittenStatement& written : move.Written)
        records.Log.push_back(std::move(written));
}

// Begins a level of the scope on the connection, as its first write there would.
QSqlError BeginLevel(const QString& connection, SConnection& records, int owner)
{
    const QString name = QStringLiteral("undo_%1").arg(++State().LastLevel);
    if (!records.Detached)
        if (QSqlError error = Run(connection, QStringLiteral("SAVEPOINT ") + name); error.isValid())
            return error;
    records.Levels.push_back({name, owner, records.Writes, {}, records.Log.size()});
    return QSqlError();
}

// Writes the statements into the top level, or into the log alone where the file cannot take them now.
QSqlError WriteInto(const QString& connection, SConnection& records, const std::vector<CSQLStatement>& statements)
{
    for (const CSQLStatement& statement : statements) {
        CRowTouches::Start();
        const QSqlError error = records.Detached ? QSqlError() : Exec(connection, statement);
        std::vector<SRowTouch> touched = CRowTouches::Take();
        if (error.isValid())
            return error;
        records.Log.push_back({statement, std::move(touched)});
        ++records.Writes;
    }
    return QSqlError();
}

// Writes the earlier writes back on top of the scope's kept writes, each level for its scope, by
// their statements where they touch the rows they first touched; the rows that either touched are
// then written as they stood with both (where an earlier write and the scope's touched one row, it
// is the scope's that came last). Where the statements touch other rows, or the file cannot take
// them now, the rows alone are written back, as the outermost scope's. Answers the sentence naming
// the writes where the database refused them.
QString WriteEarlierBack(SBeneath& move, SConnection& records)
{
    const QString& connection = move.Connection;
    Sync(connection, records);
    CRowTouches::Watch(connection);
    const std::size_t first = records.Levels.size();
    bool byStatements = !records.Detached;
    for (auto& [owner, statements] : move.Earlier) {
        if (!byStatements || BeginLevel(connection, records, owner).isValid()) {
            byStatements = false;
            break;
        }
        std::vector<SWrittenStatement> written;
        byStatements = CStatementReplay::Replay(connection, statements, written);
        for (SWrittenStatement& each : written) {
            records.Log.push_back(std::move(each));
            ++records.Writes;
        }
    }
    if (!byStatements && records.Levels.size() > first && EndFrom(connection, records, first, false))
        Detach(connection, records);
    std::vector<CRowImages::SKey> rows = move.Rows;
    if (!records.Detached) {
        CRowImages now(connection);
        if (now.Read(move.Rows))
            rows = move.WithBoth->Differing(now);
    }
    QSqlError error;
    if (!byStatements && !rows.empty())
        error = BeginLevel(connection, records, move.Earlier.front().first);
    if (!error.isValid() && !rows.empty()) {
        // Rows of a parent and its children come back in any order.
        std::vector<CSQLStatement> statements{CSQLStatement("PRAGMA defer_foreign_keys = ON")};
        for (CSQLStatement& statement : move.WithBoth->WriteBack(rows))
            statements.push_back(std::move(statement));
        statements.push_back(CSQLStatement("PRAGMA defer_foreign_keys = OFF"));
        error = WriteInto(connection, records, statements);
    }
    GiveUpEmptyScopeLevels(connection, records);
    if (!error.isValid())
        return QString();
    QStringList where;
    for (const auto& [owner, statements] : move.Earlier)
        where << ScopeName(owner);
    if (records.Levels.size() > first)
        EndFrom(connection, records, first, false);
    return QStringLiteral("数据库文件“%1”未能重新写入%2：%3。它们已撤销，没有写入文件。")
        .arg(FileOf(connection), WhatWasWritten(where, QString()), CauseOf(error, connection));
}
} // namespace

std::vector<CDbTransactions::SRefusal> CDbTransactions::Confirm(int scope, const SConfirmation& ask)
{
    const CTellChanges tell;
    SState& state = State();
    const std::vector<int> ids = ScopeAndInner(scope);
    // A scope that holds nothing (what it wrote was confirmed, or left to the scope around it) keeps
    // nothing, and asks nothing about the rows it refers to.
    std::set<QString> wrote;
    for (const auto& [connection, records] : state.Connections)
        if (PlaceOf(records, ids).Kind != SPlace::Nothing)
            wrote.insert(connection);
    if (wrote.empty())
        return {};
    // Written again beneath the earlier writes on every connection where they lie on some, or
    // nowhere: what is kept is kept whole.
    std::vector<SBeneath> beneath;
    std::set<QString> needing;
    QStringList earlier = NeededEarlier(ask, ids, needing);
    bool alone = earlier.isEmpty();
    for (auto& [connection, records] : state.Connections) {
        if (Sync(connection, records))
            continue;
        if (KeptLevels(records) == 0) {
            records.Cause.clear();
            records.Since = QDateTime();
        }
        const SPlace place = PlaceOf(records, ids);
        if (place.Kind != SPlace::Beneath && place.Kind != SPlace::Tangled)
            continue;
        const auto confirmed = records.Levels.begin() + static_cast<std::ptrdiff_t>(place.Confirmed);
        const std::vector<SLevel> below(records.Levels.begin() + static_cast<std::ptrdiff_t>(place.Earlier), confirmed);
        const std::vector<SLevel> above(confirmed, records.Levels.end());
        SBeneath move;
        move.Connection = connection;
        move.Place = place;
        move.Where = WhereOf(above);
        if (alone && place.Kind == SPlace::Beneath && WriteBeneath(move, records)) {
            beneath.push_back(std::move(move));
            continue;
        }
        alone = false;
        for (const QString& name : WhereOf(below))
            if (!earlier.contains(name))
                earlier << name;
    }
    const int around = ScopeAround(scope);
    if (!alone) {
        for (const SBeneath& move : beneath)
            PutBack(move.Connection, state.Connections[move.Connection], move.Place.Earlier);
        beneath.clear();
        const bool keepEarlier = around == 0 || (ask.KeepEarlier && ask.KeepEarlier(earlier));
        for (auto& [connection, records] : state.Connections) {
            if (PlaceOf(records, ids).Kind == SPlace::Nothing && !needing.count(connection))
                continue;
            for (SLevel& level : records.Levels) {
                if (level.Owner <= 0 || (!keepEarlier && !Holds(ids, level.Owner)))
                    continue;
                if (keepEarlier) {
                    level.Where = {ScopeName(level.Owner)};
                    level.Owner = kKept;
                } else {
                    // Left to the scope around it, to be confirmed or undone with its own writes.
                    level.Owner = around;
                }
            }
        }
        if (!keepEarlier)
            return {};
    }
    for (auto& [connection, records] : state.Connections) {
        const auto move = std::find_if(beneath.begin(), beneath.end(), [&](const SBeneath& each) { return each.Connection == connection; });
        if (move != beneath.end()) {
            KeepBeneath(*move, records);
            continue;
        }
        for (SLevel& level : records.Levels)
            if (Holds(ids, level.Owner)) {
                level.Where = {ScopeName(level.Owner)};
                level.Owner = kKept;
            }
    }
    // The files the scope wrote are written now, waiting for a reader; what waited on others before
    // is tried as the file is, and told only where it is lost: the status bar names what waits.
    std::vector<SRefusal> refusals;
    for (auto& [connection, records] : state.Connections) {
        const bool written = wrote.count(connection) > 0 || needing.count(connection) > 0;
        if (auto refusal = FlushOne(connection, records, written); refusal && (written || refusal->Lost))
            refusals.push_back(std::move(*refusal));
    }
    if (ask.Tell)
        ask.Tell(refusals);
    QStringList failures;
    for (SBeneath& move : beneath)
        if (const QString failure = WriteEarlierBack(move, state.Connections[move.Connection]); !failure.isEmpty())
            failures << failure;
    if (!failures.isEmpty())
        throw CDbUserCause(failures.join(QLatin1Char('\n')));
    return refusals;
}

bool CDbTransactions::HandOver(int scope)
{
    SState& state = State();
    const int around = ScopeAround(scope);
    const std::vector<int> ids = ScopeAndInner(scope);
    if (around == 0)
        return false;
    for (auto& [connection, records] : state.Connections)
        for (SLevel& level : records.Levels)
            if (Holds(ids, level.Owner))
                level.Owner = around;
    const auto open = std::find_if(state.Scopes.begin(), state.Scopes.end(), [&](const SScope& each) { return each.Id == scope; });
    state.Scopes.erase(open, state.Scopes.end());
    return true;
}
