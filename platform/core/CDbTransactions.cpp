#include "platform/core/CDbTransactions.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbError.h"
#include "platform/core/CDbReaders.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CDbTransactionsRecords.h"
#include "platform/core/CRowTouches.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/core/SqliteHandle.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sqlite3.h>

namespace DbTransactions {
SState& State()
{
    static SState state;
    return state;
}

bool InTransaction(const QString& connection)
{
    sqlite3* handle = SqliteHandle(connection);
    return handle && sqlite3_get_autocommit(handle) == 0;
}

QString FileOf(const QString& connection)
{
    return QDir::toNativeSeparators(QSqlDatabase::database(connection, false).databaseName());
}

QString ScopeName(int id)
{
    for (const SScope& scope : State().Scopes)
        if (scope.Id == id)
            return scope.What;
    return QString();
}

// The scopes whose writes the levels hold, each once, outermost first.
QStringList WhereOf(const std::vector<SLevel>& levels)
{
    QStringList where;
    for (const SLevel& level : levels) {
        const QStringList names = level.Owner == kKept ? level.Where : QStringList{ScopeName(level.Owner)};
        for (const QString& name : names)
            if (!name.isEmpty() && !where.contains(name))
                where << name;
    }
    return where;
}

QString WhatWasWritten(const QStringList& where, const QString& none)
{
    if (where.isEmpty())
        return none;
    QStringList quoted;
    for (const QString& name : where)
        quoted << QStringLiteral("“%1”").arg(name);
    return QStringLiteral("在%1中所做的修改").arg(quoted.join(QStringLiteral("、")));
}

// Runs a statement of the transactions themselves; the failure, or an invalid error for none.
QSqlError Run(const QString& connection, const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (query.exec(sql))
        return QSqlError();
    QSqlError error = query.lastError();
    if (error.type() == QSqlError::NoError)
        error = QSqlError(QString(), QStringLiteral("unknown failure"), QSqlError::UnknownError);
    return error;
}

const QString kChangedMeanwhile = QStringLiteral("其他程序在此期间写入了该文件");

// The cause a failure shows: the database's, or that another program wrote the file meanwhile.
QString CauseOf(const QSqlError& error, const QString& connection)
{
    if (error.driverText() == kChangedMeanwhile)
        return kChangedMeanwhile;
    return CDbError::Describe(error, QSqlDatabase::database(connection, false).databaseName());
}

[[noreturn]] void Raise(const QString& head, const QSqlError& error, const QString& connection,
                        const QString& loss = QString())
{
    QString message = head + CauseOf(error, connection);
    if (CDbError::IsUserCause(error))
        message = CDbError::NamingFile(message, FileOf(connection));
    if (!loss.isEmpty())
        message += QLatin1Char('\n') + loss;
    if (CDbError::IsUserCause(error) || !loss.isEmpty())
        throw CDbUserCause(message);
    throw Exception(message);
}

// Whether waiting may let the failure pass: the file in use, no room, a failing disk. Anything else
// (another program's row where the log adds one, the file changed meanwhile) never will.
bool Passing(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    // SQLITE_BUSY, LOCKED, NOMEM, READONLY, IOERR, FULL, CANTOPEN, PROTOCOL
    return ok && (code == 5 || code == 6 || code == 7 || code == 8 || code == 10 || code == 13 || code == 14 || code == 15);
}

// Writes the logged statements again into a new transaction, each level's savepoint where it
// began; the failure, or an invalid error where all were written. A failure leaves no transaction.
QSqlError Replay(const QString& connection, const SConnection& records)
{
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    std::size_t next = 0;
    const auto writeUpTo = [&](std::size_t end) {
        for (; next < end && next < records.Log.size(); ++next) {
            QSqlQuery query(db);
            bool ran = query.prepare(records.Log[next].Statement.Text);
            for (const QVariant& value : records.Log[next].Statement.Values)
                query.addBindValue(value);
            if (!ran || !query.exec()) {
                QSqlError error = query.lastError();
                return error.type() == QSqlError::NoError
                           ? QSqlError(QString(), QStringLiteral("unknown failure"), QSqlError::UnknownError)
                           : error;
            }
        }
        return QSqlError();
    };
    QSqlError error;
    for (const SLevel& level : records.Levels) {
        error = writeUpTo(level.LogAt);
        if (!error.isValid())
            error = Run(connection, QStringLiteral("SAVEPOINT ") + level.Name);
        if (error.isValid())
            break;
    }
    if (!error.isValid())
        error = writeUpTo(records.Log.size());
    // Holding the file now, the version tells whether anyone committed since it was given up.
    if (!error.isValid() && records.DataVersion >= 0 && CDbConnection::DataVersion(connection) != records.DataVersion)
        error = QSqlError(kChangedMeanwhile, QString(), QSqlError::TransactionError);
    if (error.isValid() && InTransaction(connection))
        Run(connection, QStringLiteral("ROLLBACK"));
    return error;
}

// Opens the transaction a detached connection's levels stand for; the failure, or an invalid error.
// Where another program wrote the file meanwhile, the log is given up, to be answered as lost.
QSqlError Reattach(const QString& connection, SConnection& records)
{
    if (!records.Detached)
        return QSqlError();
    const QSqlError error = Replay(connection, records);
    if (!error.isValid()) {
        records.Detached = false;
    } else if (!Passing(error)) {
        records.LostMeanwhile = WhereOf(records.Levels);
        records.Levels.clear();
        records.Log.clear();
        records.Detached = false;
    }
    return error;
}

// Gives the transaction up, its log kept, and writes the log again at once where it can: the
// connection then holds the file against other writers, but not against readers.
void Detach(const QString& connection, SConnection& records)
{
    // A transaction SQLite ended may have left its journal to be rolled back by the next reader,
    // which the version counts as a change: read first, and where that fails too it tells nothing (-1).
    const bool ours = InTransaction(connection);
    if (ours)
        Run(connection, QStringLiteral("ROLLBACK"));
    records.Detached = true;
    const bool readable = ours || !Run(connection, QStringLiteral("SELECT count(*) FROM sqlite_master")).isValid();
    records.DataVersion = readable ? CDbConnection::DataVersion(connection) : -1;
    Reattach(connection, records);
}

// SQLite ends a transaction itself on some failures (a full disk, an I/O error). What it held is
// written again now, or as soon as it fits; what a transaction begun elsewhere held, or a log
// another program wrote over meanwhile, is lost, and answered.
std::optional<QStringList> Sync(const QString& connection, SConnection& records)
{
    if (records.LostMeanwhile) {
        QStringList where = *records.LostMeanwhile;
        records.LostMeanwhile.reset();
        return where;
    }
    if (records.Levels.empty() || records.Detached || InTransaction(connection))
        return std::nullopt;
    if (!records.Foreign) {
        Detach(connection, records);
        return Sync(connection, records);
    }
    QStringList where = WhereOf(records.Levels);
    records.Levels.clear();
    records.Log.clear();
    records.Foreign = false;
    return where;
}

QString LossSentence(const QStringList& where)
{
    return QStringLiteral("数据库已撤销%1，它们没有写入文件。").arg(WhatWasWritten(where, QStringLiteral("尚未写入文件的修改")));
}

// Ends the level at index and every level above it.
std::optional<QSqlError> EndFrom(const QString& connection, SConnection& records, std::size_t index, bool commit)
{
    const SLevel& level = records.Levels[index];
    const bool outermost = index == 0 && !records.Foreign;
    QSqlError error;
    if (commit)
        error = Reattach(connection, records);
    if (error.isValid())
        return error;
    if (records.Detached)
        ; // undone in the log alone: the file never held it
    else if (outermost)
        error = Run(connection, commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    else if (commit)
        error = Run(connection, QStringLiteral("RELEASE ") + level.Name);
    else {
        error = Run(connection, QStringLiteral("ROLLBACK TO ") + level.Name);
        if (!error.isValid())
            error = Run(connection, QStringLiteral("RELEASE ") + level.Name);
    }
    if (error.isValid())
        return error;
    if (!commit) {
        records.Writes = level.Writes;
        records.Log.resize(level.LogAt);
    }
    records.Levels.resize(index);
    if (records.Levels.empty()) {
        records.Foreign = false;
        records.Detached = false;
        records.Log.clear();
    }
    return std::nullopt;
}

// A scope's savepoint that holds nothing gives up its lock as soon as what ran in it ends.
void GiveUpEmptyScopeLevels(const QString& connection, SConnection& records)
{
    while (!records.Levels.empty() && records.Levels.back().Owner > 0 &&
           records.Levels.back().Writes == records.Writes) {
        // Holding nothing, it loses nothing: where the database refuses to let it go, it stays.
        if (EndFrom(connection, records, records.Levels.size() - 1, false))
            return;
    }
}

void EnsureAttached(const QString& connection, SConnection& records, const QString& head)
{
    const QSqlError error = Reattach(connection, records);
    if (!error.isValid())
        return;
    QString message;
    if (const auto lost = Sync(connection, records))
        message = QStringLiteral("%1：%2没有写入文件。").arg(CauseOf(error, connection), WhatWasWritten(*lost, QStringLiteral("此前的修改")));
    else
        message = QStringLiteral("%1。%2已保留，将在能够写入时写入。")
                      .arg(CauseOf(error, connection), WhatWasWritten(WhereOf(records.Levels), QStringLiteral("此前的修改")));
    throw CDbUserCause(head + message);
}

// The innermost scope holds what is written next on the connection.
void EnsureScopeLevel(const QString& connection, SConnection& records)
{
    SState& state = State();
    if (state.Scopes.empty())
        return;
    const int scope = state.Scopes.back().Id;
    for (const SLevel& level : records.Levels)
        if (level.Owner == scope)
            return;
    if (records.Levels.empty())
        records.Foreign = InTransaction(connection);
    const QString name = QStringLiteral("undo_%1").arg(++state.LastLevel);
    if (const QSqlError error = Run(connection, QStringLiteral("SAVEPOINT ") + name); error.isValid())
        Raise(QStringLiteral("无法开始事务："), error, connection);
    records.Levels.push_back({name, scope, records.Writes, {}, records.Log.size()});
}

// The connection's busy timeout, in milliseconds.
int Patience(const QString& connection)
{
    QSqlQuery timeout(QSqlDatabase::database(connection, false));
    return timeout.exec(QStringLiteral("PRAGMA busy_timeout")) && timeout.next() ? timeout.value(0).toInt() : 0;
}

// Sets the connection's busy timeout while it lives (handle null: leaves it).
struct SPatience
{
    SPatience(sqlite3* handle, int milliseconds, int own) : Handle(handle), Own(own)
    {
        if (Handle)
            sqlite3_busy_timeout(Handle, milliseconds);
    }
    ~SPatience()
    {
        if (Handle)
            sqlite3_busy_timeout(Handle, Own);
    }
    SPatience(const SPatience&) = delete;
    SPatience& operator=(const SPatience&) = delete;
    sqlite3* Handle;
    int Own = 0;
};

// How long a retry's commit waits for a reader that began after it looked: SQLite turns new readers
// away meanwhile, so one that only reads a moment (another program's writer trying the file) goes.
constexpr int kCommitMomentMs = 200;

QSqlError ReaderRefusal()
{
    // SQLITE_BUSY, as a commit beside the reader would have been refused.
    return QSqlError(QString(), QStringLiteral("database is locked"), QSqlError::TransactionError, QStringLiteral("5"));
}

std::optional<CDbTransactions::SRefusal> FlushOne(const QString& connection, SConnection& records, bool wait)
{
    if (const auto lost = Sync(connection, records))
        return CDbTransactions::SRefusal{FileOf(connection), QStringLiteral("数据库结束了事务"), true, *lost};
    if (records.Levels.empty() || records.Foreign)
        return std::nullopt;
    for (const SLevel& level : records.Levels)
        if (level.Owner != kKept)
            return std::nullopt; // what is still open above waits for its own end
    const QStringList where = WhereOf(records.Levels);
    // Without waiting, the connection's own patience comes back after the one attempt: writing the
    // log again and committing it both try the file once.
    const int own = Patience(connection);
    std::optional<SPatience> impatient;
    if (!wait)
        impatient.emplace(SqliteHandle(connection), 0, own);
    const auto refused = [&](const QSqlError& error) {
        const QString cause = CauseOf(error, connection);
        records.Cause = cause;
        if (!records.Since.isValid())
            records.Since = QDateTime::currentDateTime();
        // A commit waiting for a reader holds a lock that turns every new reader away: the log
        // keeps what it holds, so the transaction goes until the next try.
        if (!records.Detached && !records.Foreign && InTransaction(connection))
            Detach(connection, records);
        if (const auto lost = Sync(connection, records))
            return CDbTransactions::SRefusal{FileOf(connection), cause, true, *lost};
        return CDbTransactions::SRefusal{FileOf(connection), cause, false, where};
    };
    if (const QSqlError error = Reattach(connection, records); error.isValid())
        return refused(error);
    if (records.Levels.size() > 1) {
        // Savepoints nested in a transaction let go of nothing on disk: they merge into the first.
        if (const QSqlError error = Run(connection, QStringLiteral("RELEASE ") + records.Levels[1].Name); error.isValid())
            return refused(error);
        records.Levels.resize(1);
        records.Levels[0].Where = where;
    }
    // A COMMIT beside a reader takes the lock that turns new readers away, and where the reader stays
    // it has to give the transaction up to let them in, the write lock with it: another program's
    // writer waiting for that lock would write the file meanwhile, over which the log can no longer be
    // written. Holding the write lock alone, the transaction commits once no one reads the file.
    if (!records.Detached && InTransaction(connection)) {
        if (!CDbReaders::GoneWithin(connection, wait ? own : 0)) {
            records.Cause = CauseOf(ReaderRefusal(), connection);
            if (!records.Since.isValid())
                records.Since = QDateTime::currentDateTime();
            return CDbTransactions::SRefusal{FileOf(connection), records.Cause, false, where};
        }
        if (!wait)
            impatient.emplace(SqliteHandle(connection), std::min(kCommitMomentMs, own), own);
    }
    if (const auto error = EndFrom(connection, records, 0, true))
        return refused(*error);
    return std::nullopt;
}

SConnection* Find(const QString& connection)
{
    auto& connections = State().Connections;
    const auto found = connections.find(connection);
    return found == connections.end() ? nullptr : &found->second;
}

std::size_t IndexOf(const SConnection& records, const QString& level)
{
    const auto found = std::find_if(records.Levels.begin(), records.Levels.end(),
                                    [&](const SLevel& each) { return each.Name == level; });
    return static_cast<std::size_t>(found - records.Levels.begin());
}

bool AllKept(const SConnection& records)
{
    return std::all_of(records.Levels.begin(), records.Levels.end(), [](const SLevel& level) { return level.Owner == kKept; });
}

std::size_t KeptLevels(const SConnection& records)
{
    std::size_t kept = 0;
    while (kept < records.Levels.size() && records.Levels[kept].Owner == kKept)
        ++kept;
    return kept;
}

std::vector<CDbTransactions::SWaiting> WaitingNow()
{
    std::vector<CDbTransactions::SWaiting> waiting;
    for (const auto& [connection, records] : State().Connections) {
        const std::size_t kept = KeptLevels(records);
        if (kept == 0)
            continue;
        const std::vector<SLevel> levels(records.Levels.begin(), records.Levels.begin() + static_cast<std::ptrdiff_t>(kept));
        const std::size_t statements = kept < records.Levels.size() ? records.Levels[kept].LogAt : records.Log.size();
        waiting.push_back({FileOf(connection), WhereOf(levels), static_cast<int>(statements), records.Cause, records.Since});
    }
    return waiting;
}

// An edit made outside any dialog that joined what waits (written into it, or a unit of its own ending
// on it) is named by where it was made.
void NameJoined(SConnection& records)
{
    SState& state = State();
    if (!state.Scopes.empty() || !state.PlaceOfEdits || records.Levels.empty() || records.Levels.back().Owner != kKept)
        return;
    const QString place = state.PlaceOfEdits();
    if (!place.isEmpty() && !WhereOf(records.Levels).contains(place))
        records.Levels.back().Where << place;
}

namespace {
std::vector<std::tuple<QString, QStringList, int, QString>> WaitingKeys()
{
    std::vector<std::tuple<QString, QStringList, int, QString>> keys;
    for (const CDbTransactions::SWaiting& each : WaitingNow())
        keys.emplace_back(each.File, each.Where, each.Statements, each.Cause);
    return keys;
}
} // namespace

CTellChanges::CTellChanges()
{
    if (++State().Depth == 1 && !State().Watchers.empty())
        m_before = WaitingKeys();
}

CTellChanges::~CTellChanges()
{
    SState& state = State();
    if (--state.Depth > 0 || state.Watchers.empty() || m_before == WaitingKeys())
        return;
    // A watcher may stop watching as it is told.
    const auto watchers = state.Watchers;
    for (const auto& [id, watcher] : watchers)
        watcher();
}
} // namespace DbTransactions

using namespace DbTransactions;

QString CDbTransactions::SRefusal::Describe() const
{
    if (Lost)
        return QStringLiteral("数据库文件“%1”未能写入：%2。%3没有写入文件，数据库已将其撤销。")
            .arg(File, Cause, WhatWasWritten(Where, QStringLiteral("尚未写入文件的修改")));
    return QStringLiteral("数据库文件“%1”暂时无法写入：%2。%3已保留，将在能够写入时写入。")
        .arg(File, Cause, WhatWasWritten(Where, QStringLiteral("已确认的修改")));
}

QString CDbTransactions::SWaiting::Describe() const
{
    return QStringLiteral("数据库文件“%1”：%2").arg(File, WhatWasWritten(Where, QStringLiteral("已确认的修改")));
}

QString CDbTransactions::Begin(const QString& connection)
{
    const CTellChanges tell;
    SState& state = State();
    SConnection& records = state.Connections[connection];
    Sync(connection, records);
    EnsureAttached(connection, records);
    EnsureScopeLevel(connection, records);
    if (records.Levels.empty())
        records.Foreign = InTransaction(connection);
    const QString name = QStringLiteral("level_%1").arg(++state.LastLevel);
    if (const QSqlError error = Run(connection, QStringLiteral("SAVEPOINT ") + name); error.isValid()) {
        GiveUpEmptyScopeLevels(connection, records);
        Raise(QStringLiteral("无法开始事务："), error, connection);
    }
    records.Levels.push_back({name, kUnit, records.Writes, {}, records.Log.size()});
    return name;
}

void CDbTransactions::Commit(const QString& connection, const QString& level)
{
    const CTellChanges tell;
    SConnection* records = Find(connection);
    if (!records)
        throw Exception(QStringLiteral("无法提交事务：没有开始的事务"));
    if (const auto lost = Sync(connection, *records))
        throw CDbUserCause(QStringLiteral("无法提交事务：") + LossSentence(*lost));
    const std::size_t index = IndexOf(*records, level);
    if (index == records->Levels.size())
        throw Exception(QStringLiteral("无法提交事务：没有开始的事务"));
    const bool wrote = records->Levels[index].Writes != records->Writes;
    if (const auto error = EndFrom(connection, *records, index, true)) {
        const auto lost = Sync(connection, *records);
        Raise(QStringLiteral("无法提交事务："), *error, connection, lost ? LossSentence(*lost) : QString());
    }
    GiveUpEmptyScopeLevels(connection, *records);
    if (wrote)
        NameJoined(*records);
    // A unit ending above kept writes only: they go to the file with it where the file is free now,
    // else they wait together.
    if (!records->Levels.empty() && AllKept(*records))
        if (const auto refusal = FlushOne(connection, *records, false); refusal && refusal->Lost)
            throw CDbUserCause(QStringLiteral("无法提交事务：") + refusal->Describe());
}

void CDbTransactions::Rollback(const QString& connection, const QString& level)
{
    const CTellChanges tell;
    SConnection* records = Find(connection);
    if (!records || Sync(connection, *records))
        return; // ended by the database: nothing of it is left to undo
    const std::size_t index = IndexOf(*records, level);
    if (index == records->Levels.size())
        return;
    if (const auto error = EndFrom(connection, *records, index, false)) {
        // What cannot be undone by itself must not reach the file with what lies beneath it.
        const QStringList where = WhereOf(records->Levels);
        Run(connection, QStringLiteral("ROLLBACK"));
        records->Levels.clear();
        records->Log.clear();
        records->Foreign = false;
        Raise(QStringLiteral("无法撤销修改："), *error, connection, LossSentence(where));
    }
    GiveUpEmptyScopeLevels(connection, *records);
}

void CDbTransactions::Abandon(const QString& connection, const QString& level) noexcept
{
    try {
        Rollback(connection, level);
    } catch (const Exception& e) {
        try {
            if (CTool::Exists())
                CTool::Current().ShowMessageBox(QStringLiteral("错误"), e.Message(), 6, 1);
            else
                qWarning("%s", qUtf8Printable(e.Message()));
        } catch (...) {
            qWarning("%s", qUtf8Printable(e.Message()));
        }
    }
}

void CDbTransactions::BeforeStatement(const QString& connection)
{
    const CTellChanges tell;
    // What waits is read back as the program wrote it.
    if (SConnection* records = Find(connection); records && records->Detached)
        EnsureAttached(connection, *records, QStringLiteral("无法读取："));
}

void CDbTransactions::BeforeWrite(const QString& connection)
{
    const CTellChanges tell;
    SState& state = State();
    ++state.Writes;
    SConnection* records = Find(connection);
    if (!records) {
        if (state.Scopes.empty())
            return;
        records = &state.Connections[connection];
    }
    Sync(connection, *records);
    EnsureAttached(connection, *records);
    EnsureScopeLevel(connection, *records);
    ++records->Writes;
    // The rows a statement the log holds touches are logged with it: a confirmation may write it
    // again beneath earlier writes, and must see that it touches the same rows there.
    CRowTouches::Take();
    if (!records->Levels.empty() && !records->Foreign) {
        CRowTouches::Watch(connection);
        CRowTouches::Start();
    }
}

void CDbTransactions::Written(const QString& connection, const CSQLStatement& statement)
{
    const CTellChanges tell;
    std::vector<SRowTouch> touched = CRowTouches::Take();
    SConnection* records = Find(connection);
    if (!records || records->Levels.empty() || records->Foreign)
        return;
    records->Log.push_back({statement, std::move(touched)});
    NameJoined(*records);
}

QString CDbTransactions::AfterFailure(const QString& connection)
{
    const CTellChanges tell;
    CRowTouches::Take();
    SConnection* records = Find(connection);
    if (!records)
        return QString();
    const auto lost = Sync(connection, *records);
    return lost ? LossSentence(*lost) : QString();
}

void CDbTransactions::Closing(const QString& connection)
{
    const CTellChanges tell;
    SState& state = State();
    SConnection* records = Find(connection);
    if (!records)
        return;
    if (!Sync(connection, *records) && !records->Foreign) {
        // What a dialog still open wrote to it and nobody confirmed cannot be undone by its 取消
        // once the connection is gone: the user says whether it stands.
        const auto unconfirmed = std::find_if(records->Levels.begin(), records->Levels.end(),
                                              [](const SLevel& level) { return level.Owner > 0; });
        if (unconfirmed != records->Levels.end() && unconfirmed->Writes != records->Writes && CTool::Exists()) {
            const std::vector<SLevel> open(unconfirmed, records->Levels.end());
            const QString question = QStringLiteral("数据库文件“%1”即将关闭，%2还没有确认。\n保留：写入文件；"
                                                    "放弃修改：撤销这些修改。")
                                         .arg(FileOf(connection), WhatWasWritten(WhereOf(open), QStringLiteral("所做的修改")));
            if (CTool::Current().AskBeforeLoss(QStringLiteral("尚未确认的修改"), question, 0, QStringLiteral("放弃修改"),
                                               QStringLiteral("保留")) == 6)
                EndFrom(connection, *records,
                        static_cast<std::size_t>(unconfirmed - records->Levels.begin()), false);
        }
        // Nothing written to a connection that closes can be undone any more: it stands.
        for (SLevel& level : records->Levels) {
            if (level.Owner > 0)
                level.Where = {ScopeName(level.Owner)};
            level.Owner = kKept;
        }
        while (const auto refusal = FlushOne(connection, *records, true)) {
            if (!CTool::Exists())
                break;
            if (refusal->Lost) {
                CTool::Current().ShowMessageBox(QStringLiteral("错误"), refusal->Describe(), 6, 1);
                break;
            }
            const QString question = QStringLiteral("数据库文件“%1”即将关闭，但无法写入：%2。\n%3还没有写入文件。"
                                                    "请关闭占用它的程序后重试，放弃则这些修改丢失。")
                                         .arg(refusal->File, refusal->Cause,
                                              WhatWasWritten(refusal->Where, QStringLiteral("已确认的修改")));
            if (CTool::Current().AskBeforeLoss(QStringLiteral("修改尚未写入"), question, 0, QStringLiteral("放弃修改"),
                                               QStringLiteral("重试")) == 6)
                break;
        }
    }
    state.Connections.erase(connection);
}

int CDbTransactions::OpenScope(const QString& what, bool kept)
{
    SState& state = State();
    state.Scopes.push_back({++state.LastScope, what, kept});
    return state.LastScope;
}

bool CDbTransactions::Wrote(int scope)
{
    for (auto& [name, records] : State().Connections) {
        Sync(name, records);
        for (const SLevel& level : records.Levels)
            if (level.Owner == scope && level.Writes != records.Writes)
                return true;
    }
    return false;
}

void CDbTransactions::Undo(int scope)
{
    const CTellChanges tell;
    SState& state = State();
    state.LastLeft = {};
    QStringList failures;
    for (auto& [connection, records] : state.Connections) {
        Sync(connection, records);
        const auto first = std::find_if(records.Levels.begin(), records.Levels.end(),
                                        [&](const SLevel& level) { return level.Owner == scope; });
        if (first == records.Levels.end())
            continue;
        // Above it lie only the scopes opened in this one and the units begun in them: all go with it.
        const std::size_t index = static_cast<std::size_t>(first - records.Levels.begin());
        if (const auto error = EndFrom(connection, records, index, false)) {
            const QStringList where = WhereOf(records.Levels);
            Run(connection, QStringLiteral("ROLLBACK"));
            records.Levels.clear();
            records.Log.clear();
            records.Foreign = false;
            failures << QStringLiteral("无法撤销修改：%1\n%2")
                            .arg(CDbError::Describe(*error, QSqlDatabase::database(connection, false).databaseName()),
                                 LossSentence(where));
            continue;
        }
        GiveUpEmptyScopeLevels(connection, records);
        if (!records.Levels.empty() && AllKept(records))
            if (const auto refusal = FlushOne(connection, records, false); refusal && refusal->Lost)
                failures << refusal->Describe();
    }
    const auto open = std::find_if(state.Scopes.begin(), state.Scopes.end(), [&](const SScope& each) { return each.Id == scope; });
    state.Scopes.erase(open, state.Scopes.end());
    if (!failures.isEmpty())
        throw CDbUserCause(failures.join(QLatin1Char('\n')));
}

void CDbTransactions::CloseScope(int scope)
{
    Undo(scope);
}

std::vector<CDbTransactions::SRefusal> CDbTransactions::Flush(bool wait)
{
    const CTellChanges tell;
    std::vector<SRefusal> refusals;
    for (auto& [connection, records] : State().Connections)
        if (auto refusal = FlushOne(connection, records, wait))
            refusals.push_back(std::move(*refusal));
    return refusals;
}

std::vector<CDbTransactions::SWaiting> CDbTransactions::Waiting()
{
    return WaitingNow();
}

std::vector<CDbTransactions::SWaitingRows> CDbTransactions::WaitingRows(const QString& file)
{
    std::vector<SWaitingRows> waiting;
    for (const auto& [connection, records] : State().Connections) {
        const std::size_t kept = KeptLevels(records);
        if (kept == 0 || !CRegularFile::SameFile(FileOf(connection), file))
            continue;
        const std::size_t statements = kept < records.Levels.size() ? records.Levels[kept].LogAt : records.Log.size();
        SWaitingRows rows{connection, {}};
        std::map<std::pair<QString, qint64>, std::size_t> seen;
        std::vector<bool> gone;
        for (std::size_t i = 0; i < statements && i < records.Log.size(); ++i)
            for (const SRowTouch& touch : records.Log[i].Touches) {
                if (touch.Schema != QStringLiteral("main"))
                    continue;
                const auto [at, first] = seen.emplace(std::make_pair(touch.Table, touch.RowId), rows.Rows.size());
                if (first) {
                    rows.Rows.push_back(touch);
                    gone.push_back(false);
                    continue;
                }
                SRowTouch& row = rows.Rows[at->second];
                if (row.Kind == SRowTouch::Inserted)
                    // Made and taken away again while it waited: the file never sees it.
                    gone[at->second] = gone[at->second] ? touch.Kind != SRowTouch::Inserted : touch.Kind == SRowTouch::Deleted;
                else
                    row.Kind = touch.Kind == SRowTouch::Deleted ? SRowTouch::Deleted : SRowTouch::Updated;
            }
        for (std::size_t i = gone.size(); i-- > 0;)
            if (gone[i])
                rows.Rows.erase(rows.Rows.begin() + static_cast<std::ptrdiff_t>(i));
        if (!rows.Rows.empty())
            waiting.push_back(std::move(rows));
    }
    return waiting;
}

int CDbTransactions::Watch(std::function<void()> changed)
{
    SState& state = State();
    state.Watchers.emplace_back(++state.LastWatcher, std::move(changed));
    return state.LastWatcher;
}

void CDbTransactions::Unwatch(int watcher)
{
    auto& watchers = State().Watchers;
    watchers.erase(std::remove_if(watchers.begin(), watchers.end(), [&](const auto& each) { return each.first == watcher; }),
                   watchers.end());
}

void CDbTransactions::SetPlaceOfEdits(std::function<QString()> place)
{
    State().PlaceOfEdits = std::move(place);
}

std::vector<CDbTransactions::SRefusal> CDbTransactions::FlushFile(const QString& file)
{
    const CTellChanges tell;
    std::vector<SRefusal> refusals;
    for (auto& [connection, records] : State().Connections)
        if (KeptLevels(records) > 0 && CRegularFile::SameFile(FileOf(connection), file))
            if (auto refusal = FlushOne(connection, records, true))
                refusals.push_back(std::move(*refusal));
    return refusals;
}

bool CDbTransactions::HasKept()
{
    for (const auto& [connection, records] : State().Connections)
        for (const SLevel& level : records.Levels)
            if (level.Owner == kKept)
                return true;
    return false;
}

quint64 CDbTransactions::Writes()
{
    return State().Writes;
}

bool CDbTransactions::AnyScope()
{
    return !State().Scopes.empty();
}
