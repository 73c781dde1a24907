#include "platform/core/CDbTransactions.h"

#include "platform/core/CDbError.h"
#include "platform/core/CDbTransactionsRecords.h"
#include "platform/core/CRowImages.h"
#include "platform/core/CStatementReplay.h"
#include "platform/core/Exception.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <map>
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

// The rows of the main database that the statement touched; false where it touched another database.
bool TouchedRows(const SWrittenStatement& statement, std::set<CRowImages::SKey>& rows)
{
    for (const SRowTouch& touch : statement.Touches) {
        if (touch.Schema != QLatin1String("main"))
            return false;
        if (!touch.Table.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
            rows.insert({touch.Table, touch.RowId});
    }
    return true;
}

// The same of the logged statements from..to.
bool TouchedRows(const SConnection& records, std::size_t from, std::size_t to, std::set<CRowImages::SKey>& rows)
{
    for (std::size_t i = from; i < to; ++i)
        if (!TouchedRows(records.Log[i], rows))
            return false;
    return true;
}

// Where the log of the levels from index on begins and ends.
std::size_t LogAtLevel(const SConnection& records, std::size_t index)
{
    return index < records.Levels.size() ? records.Levels[index].LogAt : records.Log.size();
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

// The names of the scopes around whose unconfirmed writes made or changed a row the scope needs; those
// rows, by connection.
QStringList NeededEarlier(const CDbTransactions::SConfirmation& ask, const std::vector<int>& ids,
                          std::map<QString, std::set<CRowImages::SKey>>& connections)
{
    QStringList names;
    for (const CDbTransactions::SConfirmation::SRow& need : ask.Needs) {
        auto& all = State().Connections;
        const auto records = all.find(need.Connection);
        if (records == all.end() || !EarlierRows(records->second, ids).count({need.Table, need.RowId}))
            continue;
        connections[need.Connection].insert({need.Table, need.RowId});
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
// around it: alone into the file, the earlier ones back on top, unconfirmed as before. Earlier
// statements it is pulled with go beneath with it, and stand with it.
struct SBeneath
{
    QString Connection;
    SPlace Place;
    // The earlier levels' scopes and statements, outermost first, without those pulled.
    std::vector<std::pair<int, std::vector<SWrittenStatement>>> Earlier;
    QStringList Where;
    // The scopes the pulled statements were written in.
    QStringList PulledFrom;
    std::vector<CRowImages::SKey> Rows;
    // The rows as they stood with both.
    std::shared_ptr<CRowImages> WithBoth;
    // The scope's statements as written again.
    std::vector<SWrittenStatement> Written;
    // Of the rows the pulled statements touched, those that end otherwise than the file held them,
    // by name where they have one; and how many there are.
    QStringList Changed;
    int ChangedRows = 0;
};

// Rolls back to the earlier writes and writes the scope's statements again without them, after the
// earlier ones pulled (log indices, in order). False, all put back as it was, where a statement then
// touches other rows or leaves other values in the rows the remaining earlier writes did not touch:
// the scope's writes need those.
bool WriteBeneath(SBeneath& move, SConnection& records, const std::vector<std::size_t>& pulled = {})
{
    const QString& connection = move.Connection;
    const std::size_t confirmedLog = LogAtLevel(records, move.Place.Confirmed);
    std::vector<SWrittenStatement> statements;
    std::set<CRowImages::SKey> earlierRows;
    std::set<CRowImages::SKey> pulledRows;
    std::set<CRowImages::SKey> rows;
    QStringList pulledFrom;
    for (std::size_t i = move.Place.Earlier; i < move.Place.Confirmed; ++i) {
        std::vector<SWrittenStatement> rest;
        bool any = false;
        for (std::size_t k = records.Levels[i].LogAt; k < LogAtLevel(records, i + 1) && k < confirmedLog;
             ++k) {
            const bool pulling = std::binary_search(pulled.begin(), pulled.end(), k);
            if (!TouchedRows(records.Log[k], pulling ? pulledRows : earlierRows))
                return false;
            (pulling ? statements : rest).push_back(records.Log[k]);
            any = any || pulling;
        }
        if (any && !pulledFrom.contains(ScopeName(records.Levels[i].Owner)))
            pulledFrom << ScopeName(records.Levels[i].Owner);
        move.Earlier.push_back({records.Levels[i].Owner, std::move(rest)});
    }
    move.PulledFrom = pulledFrom;
    for (const QString& name : move.Where)
        if (!pulledFrom.contains(name))
            pulledFrom << name;
    move.Where = pulledFrom;
    if (!TouchedRows(records, confirmedLog, records.Log.size(), rows))
        return false;
    statements.insert(statements.end(), records.Log.begin() + static_cast<std::ptrdiff_t>(confirmedLog),
                      records.Log.end());
    rows.insert(pulledRows.begin(), pulledRows.end());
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
    const std::vector<CRowImages::SKey> pulledKeys(pulledRows.begin(), pulledRows.end());
    CRowImages inFile(connection);
    bool alone = inFile.Read(pulledKeys);
    CRowTouches::Watch(connection);
    alone = alone && CStatementReplay::Replay(connection, statements, move.Written);
    if (alone) {
        CRowImages without(connection);
        alone = without.Read(scopeOnly) && without.Differing(*move.WithBoth).empty();
    }
    CRowImages kept(connection);
    if (alone && !pulledKeys.empty() && (alone = kept.Read(pulledKeys)))
        for (const CRowImages::SKey& row : kept.Differing(inFile)) {
            ++move.ChangedRows;
            const QString name = kept.NameOf(row).isEmpty() ? inFile.NameOf(row) : kept.NameOf(row);
            if (!name.isEmpty() && !move.Changed.contains(name))
                move.Changed << name;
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
// Where the earlier writes lie on a connection the scope wrote nothing to: its place is above them.
SPlace PlaceAboveEarlier(const SConnection& records, const std::vector<int>& ids)
{
    SPlace place;
    const std::vector<SLevel>& levels = records.Levels;
    const auto earlier = std::find_if(levels.begin(), levels.end(), [&](const SLevel& level) {
        return level.Owner > 0 && !Holds(ids, level.Owner);
    });
    if (earlier == levels.end())
        return place;
    place.Earlier = static_cast<std::size_t>(earlier - levels.begin());
    place.Confirmed = levels.size();
    place.Kind = SPlace::Beneath;
    for (std::size_t i = place.Earlier; i < levels.size(); ++i)
        if (levels[i].Owner <= 0)
            place.Kind = SPlace::Tangled;
    if (records.Foreign || records.Detached)
        place.Kind = SPlace::Tangled;
    return place;
}

// The earlier statements (log indices, in order) that touched one of the rows.
std::vector<std::size_t> Touching(const SConnection& records, const SPlace& place,
                                  const std::set<CRowImages::SKey>& rows)
{
    std::vector<std::size_t> found;
    for (std::size_t k = records.Levels[place.Earlier].LogAt; k < LogAtLevel(records, place.Confirmed); ++k) {
        std::set<CRowImages::SKey> touched;
        TouchedRows(records.Log[k], touched);
        if (std::any_of(touched.begin(), touched.end(),
                        [&](const CRowImages::SKey& row) { return rows.count(row) > 0; }))
            found.push_back(k);
    }
    return found;
}

// Writes the scope's writes again beneath the earlier ones on every connection where they lie on
// them or the scope needs rows of theirs, after the earlier statements of the rows it needs, and
// where that does not stand, of the rows it touches too. False, all put back, where even that does
// not stand without the rest of the earlier writes.
bool PullBeneath(const std::vector<int>& ids, const std::map<QString, std::set<CRowImages::SKey>>& needed,
                 std::vector<SBeneath>& beneath)
{
    for (auto& [connection, records] : State().Connections) {
        SPlace place = PlaceOf(records, ids);
        const auto need = needed.find(connection);
        if (place.Kind == SPlace::Nothing && need != needed.end())
            place = PlaceAboveEarlier(records, ids);
        if (place.Kind == SPlace::Nothing || (place.Kind == SPlace::OnTop && need == needed.end()))
            continue;
        bool stands = false;
        if (place.Kind == SPlace::Beneath) {
            std::set<CRowImages::SKey> rows =
                need != needed.end() ? need->second : std::set<CRowImages::SKey>{};
            const std::vector<std::size_t> needs = Touching(records, place, rows);
            TouchedRows(records, LogAtLevel(records, place.Confirmed), records.Log.size(), rows);
            const std::vector<std::size_t> touches = Touching(records, place, rows);
            for (const std::vector<std::size_t>* pulled : {&needs, &touches}) {
                if (stands || (pulled == &touches && touches == needs))
                    continue;
                SBeneath move;
                move.Connection = connection;
                move.Place = place;
                move.Where = WhereOf({records.Levels.begin() + static_cast<std::ptrdiff_t>(place.Confirmed),
                                      records.Levels.end()});
                stands = WriteBeneath(move, records, *pulled);
                if (stands)
                    beneath.push_back(std::move(move));
            }
        }
        if (!stands) {
            for (const SBeneath& move : beneath)
                PutBack(move.Connection, State().Connections[move.Connection], move.Place.Earlier);
            beneath.clear();
            return false;
        }
    }
    return true;
}

// The names of the records the earlier unconfirmed writes touched on the connections, as they stand.
QStringList EarlierNames(const std::vector<int>& ids, const std::set<QString>& connections)
{
    QStringList names;
    for (const QString& connection : connections) {
        const std::set<CRowImages::SKey> rows = EarlierRows(State().Connections[connection], ids);
        CRowImages now(connection);
        if (!now.Read({rows.begin(), rows.end()}))
            continue;
        for (const CRowImages::SKey& row : rows)
            if (const QString name = now.NameOf(row); !name.isEmpty() && !names.contains(name))
                names << name;
    }
    return names;
}

// Leaves what the scope wrote on the connections to the scope around it, to be confirmed or undone
// with its own writes.
void LeaveTo(int around, const std::vector<int>& ids, const std::set<QString>& connections)
{
    CDbTransactions::SLeft& left = State().LastLeft;
    left.To = ScopeName(around);
    for (const QString& connection : connections) {
        for (SLevel& level : State().Connections[connection].Levels)
            if (Holds(ids, level.Owner))
                level.Owner = around;
        left.Files << FileOf(connection);
    }
}
} // namespace

std::vector<CDbTransactions::SRefusal> CDbTransactions::Confirm(int scope, const SConfirmation& ask)
{
    const CTellChanges tell;
    SState& state = State();
    state.LastLeft = {};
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
    std::map<QString, std::set<CRowImages::SKey>> needed;
    QStringList earlier = NeededEarlier(ask, ids, needed);
    std::set<QString> involved = wrote;
    for (const auto& [connection, rows] : needed)
        involved.insert(connection);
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
        // What goes with the scope's writes is only what they rest on, where that stands alone.
        if (around != 0 && PullBeneath(ids, needed, beneath)) {
            SEarlier question;
            int changed = 0;
            for (const SBeneath& move : beneath) {
                changed += move.ChangedRows;
                for (const QString& name : move.PulledFrom)
                    if (!question.Where.contains(name))
                        question.Where << name;
                for (const QString& name : move.Changed)
                    if (!question.Records.contains(name))
                        question.Records << name;
            }
            // Earlier writes that end as the file held them (a record added and then deleted) go unasked.
            if (changed > 0 && !(ask.KeepEarlier && ask.KeepEarlier(question))) {
                for (const SBeneath& move : beneath)
                    PutBack(move.Connection, state.Connections[move.Connection], move.Place.Earlier);
                LeaveTo(around, ids, involved);
                return {};
            }
        } else {
            const SEarlier question{earlier, EarlierNames(ids, involved), true};
            if (around != 0 && !(ask.KeepEarlier && ask.KeepEarlier(question))) {
                LeaveTo(around, ids, involved);
                return {};
            }
            for (const QString& connection : involved)
                for (SLevel& level : state.Connections[connection].Levels)
                    if (level.Owner > 0) {
                        level.Where = {ScopeName(level.Owner)};
                        level.Owner = kKept;
                    }
        }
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
        const bool written = involved.count(connection) > 0;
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
    state.LastLeft = {};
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

CDbTransactions::SLeft CDbTransactions::LastLeft()
{
    return State().LastLeft;
}

QStringList CDbTransactions::ReadBeneathUnconfirmed(const QString& connection, CRowImages& rows)
{
    const CTellChanges tell;
    SState& state = State();
    SConnection* records = Find(connection);
    if (!records || state.Scopes.empty() || records->Foreign)
        return {};
    Sync(connection, *records);
    EnsureAttached(connection, *records, QStringLiteral("无法读取："));
    // The innermost scope's own writes, and those of scopes kept however they end, are not given up
    // to read beneath.
    std::vector<int> ids = ScopeAndInner(state.Scopes.back().Id);
    for (const SScope& each : state.Scopes)
        if (each.Kept)
            ids.push_back(each.Id);
    const auto first = std::find_if(records->Levels.begin(), records->Levels.end(), [&](const SLevel& level) {
        return level.Owner > 0 && !Holds(ids, level.Owner);
    });
    const std::set<CRowImages::SKey> touched = EarlierRows(*records, ids);
    if (first == records->Levels.end() || touched.empty())
        return {};
    const std::size_t index = static_cast<std::size_t>(first - records->Levels.begin());
    std::vector<SLevel> unconfirmed;
    for (std::size_t i = index; i < records->Levels.size(); ++i)
        if (records->Levels[i].Owner > 0 && !Holds(ids, records->Levels[i].Owner))
            unconfirmed.push_back(records->Levels[i]);
    if (const QSqlError error = Run(connection, QStringLiteral("ROLLBACK TO ") + records->Levels[index].Name);
        error.isValid())
        throw CDbUserCause(QStringLiteral("无法读取：") + CauseOf(error, connection));
    const bool read = rows.Read({touched.begin(), touched.end()});
    // Written again as they were, the edits stay their dialogs' to confirm or give up.
    PutBack(connection, *records, index);
    if (!read)
        throw Exception(
            QStringLiteral("无法读取数据库文件“%1”中尚未确认的修改之前的数据").arg(FileOf(connection)));
    return WhereOf(unconfirmed);
}
