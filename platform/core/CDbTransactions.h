#pragma once
#include "platform/core/CRowTouches.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct CSQLStatement;
class CRowImages;

// Every transaction and savepoint on the program's database connections begins and ends here, and
// every statement that writes passes BeforeWrite, so that one rule holds for all of them: what the
// user confirmed stands, and nothing else they wrote; an undo scope (a dialog whose 取消 gives up
// what was written while it was open, a command inside it) undoes what was written in it and not
// confirmed; a commit the database refuses is told with its cause and loses nothing it can keep.
//
// - A unit of its own (CSavepoint, CDbTransaction, CTreeEdit) is a savepoint of its connection; the
//   outermost one commits by COMMIT, after which SQLite's own state (sqlite3_get_autocommit) says
//   whether a refused commit ended the transaction (a full disk can) or kept it (another program
//   reading the file).
// - An undo scope takes its savepoint on a connection at its first write there, or at the first unit
//   begun there, beneath the unit's own; one whose unit wrote nothing is given up as the unit ends.
//   A scope that only reads holds no lock.
// - Confirm keeps what one scope wrote (with the scopes opened in it), on every connection, and
//   commits it. Written after earlier, unconfirmed writes of the scopes around it, it is written
//   again beneath them (each statement touching the rows it first touched, the rows it inserted
//   under their first rowids) and the earlier writes back on top as they read, so that their
//   scope's 取消 still gives them up. What the
//   database refuses to commit is kept as a log of its statements, the transaction given up so that
//   other programs may still read the file; the next statement on the connection writes it again
//   beneath itself, and a commit takes it: the end of a unit, the next confirmation, Flush, the
//   connection's closing.
// - Where SQLite ended a transaction itself (a commit or a statement a full disk refuses), what it
//   held waits in the same way; only what lay in a transaction begun outside these records is lost,
//   and named.
//
// User-interface thread only.
class CDbTransactions
{
public:
    // A commit that did not reach the file.
    struct SRefusal
    {
        QString File;
        // The database's cause, in Chinese.
        QString Cause;
        // SQLite ended the transaction: what it held is not in the file and cannot be written again.
        bool Lost = false;
        // Where what was not written had been written: the undo scopes' names, in order.
        QStringList Where;

        // One sentence naming the file, the cause and what waits or was lost.
        QString Describe() const;
    };

    // A unit of its own: Begin answers its savepoint's name, which Commit or Rollback ends. Each raises
    // Exception (CDbUserCause for a cause the user can act on) where the database refuses; a unit the
    // database ended itself has nothing left to roll back, and its Commit raises naming the loss.
    static QString Begin(const QString& connection);
    static void Commit(const QString& connection, const QString& level);
    static void Rollback(const QString& connection, const QString& level);
    // Rollback for an owner that ends without committing (a destructor): nothing may leave it, so a
    // refusal is told through the tool's dialogs.
    static void Abandon(const QString& connection, const QString& level) noexcept;

    // Before a statement that only reads: what waits to be written is written again first, so that
    // the program reads what it wrote; raises where it cannot be.
    static void BeforeStatement(const QString& connection);
    // The write funnel: before a statement that changes the database runs on the connection. Raises
    // where the undo scope's savepoint is refused, so that nothing is written that 取消 could not undo.
    static void BeforeWrite(const QString& connection);
    // After a statement that changed the database ran on the connection: held with the open
    // transaction, to be written again should SQLite end it.
    static void Written(const QString& connection, const CSQLStatement& statement);
    // After a statement failed on the connection: where SQLite ended the transaction with it, the
    // sentence naming what was lost with it; else empty.
    static QString AfterFailure(const QString& connection);
    // Before the connection closes: what it holds is committed, as a confirmation would, but what a
    // dialog still open wrote to it and did not confirm is first asked about (保留 or 放弃修改); a
    // commit the database refuses is asked about through the tool's dialogs (重试 or 放弃修改).
    static void Closing(const QString& connection);

    // Undo scopes nest; the innermost open one takes what is written. what: the scope's name in the
    // messages (the dialog's caption); kept: what it writes is kept however it ends (a dialog without
    // 取消), so that it counts as confirmed already for ReadBeneathUnconfirmed.
    static int OpenScope(const QString& what, bool kept = false);
    // Whether the scope has written since it opened or since the last confirmation.
    static bool Wrote(int scope);
    // Rolls back what the scope wrote since the last confirmation and closes it. Raises where the
    // database refuses; the scope is closed all the same.
    static void Undo(int scope);
    // Closes the scope; what it wrote and was not confirmed is rolled back (a dialog destroyed unseen).
    static void CloseScope(int scope);

    // The earlier, unconfirmed writes a confirmation cannot be kept without.
    struct SEarlier
    {
        // The scopes around that wrote them, outermost first.
        QStringList Where;
        // The records they made or changed that go with the confirmation, by name where they have
        // one (RoomOccupation's Name); with All, every record they touched.
        QStringList Records;
        // Every unconfirmed write of those scopes goes with it, not only the records it rests on.
        bool All = false;
    };
    // What a confirmation asks of the user.
    struct SConfirmation
    {
        // The scope's writes cannot stand without earlier, unconfirmed writes of the scopes around
        // it: whether these are kept with them. Unanswered, they are not.
        std::function<bool(const SEarlier& earlier)> KeepEarlier;
        // What did not reach the file, told before the earlier writes go back on top, so that a
        // Flush may try again.
        std::function<void(const std::vector<SRefusal>&)> Tell;
        // Rows the scope's writes refer to without writing them (the use the rooms took): where
        // earlier unconfirmed writes made or changed one, the scope's writes cannot stand without them.
        struct SRow
        {
            QString Connection;
            QString Table;
            qint64 RowId = 0;
        };
        std::vector<SRow> Needs;
    };
    // What the scope and the scopes opened in it wrote stands: it is committed, and what the scopes
    // around it wrote before and did not confirm stays theirs to confirm or undo, read as before.
    // Where the scope's writes cannot be written without those (a statement then touches other rows,
    // or leaves other values, or a row it needs is theirs), KeepEarlier decides: kept too, or the
    // scope's writes left to the scope around it, unconfirmed. What is kept too is only the earlier
    // writes of the records the scope's writes touch or need, where these stand without the rest;
    // else all of them. Earlier writes that the scope's leave as the file held them (a record added
    // and deleted) are kept without a question. Answers what did not reach the file; raises where
    // the earlier writes could not be written back.
    static std::vector<SRefusal> Confirm(int scope, const SConfirmation& ask = {});
    // What the last confirmation left to the scope around it, unconfirmed (KeepEarlier answered no):
    // that scope's name and the files; empty where it kept what it held, and once a scope closes.
    struct SLeft
    {
        QString To;
        QStringList Files;
    };
    static SLeft LastLeft();
    // Reads into rows the rows that the unconfirmed writes of every open scope but the innermost (and
    // those kept however they end) touched on the connection, as they stand beneath those writes: as
    // the file holds them, with what was confirmed. Answers those scopes' names; none, nothing read,
    // where none of theirs lies on the connection. Raises where the connection cannot read (what
    // waits cannot be written again).
    static QStringList ReadBeneathUnconfirmed(const QString& connection, CRowImages& rows);
    // Closes the scope, what it wrote and did not confirm going to the scope it was opened in;
    // false, nothing done, where there is none.
    static bool HandOver(int scope);
    // Commits what is kept where nothing above it is still open. wait: as long as the database waits
    // for a reader to finish; else only where the file is free now.
    static std::vector<SRefusal> Flush(bool wait);
    // What waits to be written to one file: confirmed, not yet in the file.
    struct SWaiting
    {
        QString File;
        // Where it was written: the undo scopes' names, then the places of the edits made outside
        // any dialog that joined it (SetPlaceOfEdits), in order.
        QStringList Where;
        // The statements that wait.
        int Statements = 0;
        // Why the file refused them last, in Chinese; empty before any refusal.
        QString Cause;
        // When the file first refused them.
        QDateTime Since;

        // The file and what waits for it: "数据库文件“…/SysData.dat”：在“外墙”中所做的修改".
        QString Describe() const;
    };
    // Every file with writes waiting, one entry each.
    static std::vector<SWaiting> Waiting();
    // The rows what waits on one connection to the file touches, each once in the order first
    // touched, with what became of it in the end (Inserted, Updated, Deleted).
    struct SWaitingRows
    {
        QString Connection;
        std::vector<SRowTouch> Rows;
    };
    static std::vector<SWaitingRows> WaitingRows(const QString& file);
    // changed is called as a call of this class ends that changed what Waiting answers: writes began
    // to wait, later ones joined them, they landed or were lost. Answers the watch's id.
    static int Watch(std::function<void()> changed);
    static void Unwatch(int watcher);
    // Names where an edit made outside any dialog was made (the node whose page is on show), for the
    // edits that join writes waiting; empty for none.
    static void SetPlaceOfEdits(std::function<QString()> place);
    // Writes what waits on the file on every connection to it, waiting as long as the database waits
    // for a reader; answers the commits that did not reach it. What still waits then: Waiting.
    static std::vector<SRefusal> FlushFile(const QString& file);
    // Whether kept writes wait for a commit on any connection.
    static bool HasKept();
    // The statements that wrote so far, on every connection: a count that only grows.
    static quint64 Writes();
    // Whether any undo scope is open.
    static bool AnyScope();
};
