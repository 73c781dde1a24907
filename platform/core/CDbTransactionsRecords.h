#pragma once
// The records CDbTransactions keeps of the connections' transactions and of the undo scopes, and the
// steps its parts share. Internal to CDbTransactions's own files.
#include "platform/core/CDbTransactions.h"
#include "platform/core/CRowTouches.h"

#include <QDateTime>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace DbTransactions {
constexpr int kUnit = 0;
constexpr int kKept = -1;

struct SLevel
{
    QString Name;
    // kUnit, kKept, or the id of the undo scope whose writes it holds.
    int Owner = kUnit;
    // The connection's writes in effect when it began: a scope's level with as many holds nothing.
    quint64 Writes = 0;
    // Of a kept level: the scopes whose writes it holds.
    QStringList Where;
    // The statements written beneath it: the connection's log as it began.
    std::size_t LogAt = 0;
};

struct SConnection
{
    std::vector<SLevel> Levels; // innermost last
    quint64 Writes = 0;
    // Every statement the open transaction holds, in order: where SQLite ends the transaction
    // itself (a commit that a full disk refuses), they are written into a new one, so that what
    // the user did is kept rather than lost.
    std::vector<SWrittenStatement> Log;
    // The transaction was given up (a refused commit) or ended by SQLite, and the log is not
    // written again yet: the levels stand for what waits in it, and nothing more is written first.
    bool Detached = false;
    // The file's data version as the transaction was given up: another program's commit since
    // means the log would be written over what it did not see.
    qint64 DataVersion = 0;
    // What a log that could not be written again held, to be answered as lost.
    std::optional<QStringList> LostMeanwhile;
    // A transaction begun outside these records lay beneath the first level: it is its owner's to
    // commit, and the levels end by savepoint statements alone.
    bool Foreign = false;
    // Of kept writes that did not reach the file: why, and since when.
    QString Cause;
    QDateTime Since;
};

struct SScope
{
    int Id = 0;
    QString What;
    bool Kept = false;
};

struct SState
{
    std::map<QString, SConnection> Connections;
    std::vector<SScope> Scopes; // innermost last
    int LastScope = 0;
    int LastLevel = 0;
    quint64 Writes = 0;
    std::vector<std::pair<int, std::function<void()>>> Watchers;
    int LastWatcher = 0;
    std::function<QString()> PlaceOfEdits;
    // The calls of the public functions under way: only the outermost tells of a change.
    int Depth = 0;
    CDbTransactions::SLeft LastLeft;
};

SState& State();
SConnection* Find(const QString& connection);

QString FileOf(const QString& connection);
QString ScopeName(int id);
// The scopes whose writes the levels hold, each once, outermost first.
QStringList WhereOf(const std::vector<SLevel>& levels);
// "在“…”中所做的修改" for the scopes named, or none where there is no name.
QString WhatWasWritten(const QStringList& where, const QString& none);
// Runs a statement of the transactions themselves; the failure, or an invalid error for none.
QSqlError Run(const QString& connection, const QString& sql);
// The cause a failure shows: the database's, or that another program wrote the file meanwhile.
QString CauseOf(const QSqlError& error, const QString& connection);
// Gives the transaction up, its log kept, and writes the log again at once where it can.
void Detach(const QString& connection, SConnection& records);
// Where SQLite ended the transaction itself, what it held is written again now or as soon as it
// fits; answers what was lost instead.
std::optional<QStringList> Sync(const QString& connection, SConnection& records);
// Ends the level at index and every level above it; the database's refusal, if any.
std::optional<QSqlError> EndFrom(const QString& connection, SConnection& records, std::size_t index, bool commit);
// Nothing is written above a log that waits to be written again: it goes first, or the write is
// refused, naming the cause and what waits.
void EnsureAttached(const QString& connection, SConnection& records,
                    const QString& head = QStringLiteral("无法写入："));
// Gives up the scopes' savepoints on top that hold nothing.
void GiveUpEmptyScopeLevels(const QString& connection, SConnection& records);
// The kept levels, beneath every open one.
std::size_t KeptLevels(const SConnection& records);
// Commits what is kept on the connection where nothing above it is open; the refusal, if any. wait:
// as long as the database waits for a reader; else only where the file is free now.
std::optional<CDbTransactions::SRefusal> FlushOne(const QString& connection, SConnection& records, bool wait);

// Tells the watchers where what waits changed once the outermost public call ends.
class CTellChanges
{
public:
    CTellChanges();
    ~CTellChanges();
    CTellChanges(const CTellChanges&) = delete;
    CTellChanges& operator=(const CTellChanges&) = delete;

private:
    // What waited as the outermost call began: file, where, statements, cause.
    std::vector<std::tuple<QString, QStringList, int, QString>> m_before;
};
} // namespace DbTransactions
