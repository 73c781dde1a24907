#pragma once
// Another program on a database file the program has open: one that holds a read (a second copy
// showing a dialog, a tool browsing the file), one that holds the write lock (a second copy whose
// write waits), and a look at what the file holds, as such a program reads it.
#include "tests/support/ConnectionState.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

class CAnotherProgram
{
public:
    enum class EHolds
    {
        Read,
        Write
    };
    CAnotherProgram(const QString& path, EHolds holds = EHolds::Read)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        if (holds == EHolds::Write) {
            EXPECT_TRUE(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
            return;
        }
        EXPECT_TRUE(query.exec(QStringLiteral("BEGIN")));
        EXPECT_TRUE(query.exec(QStringLiteral("select count(*) from sqlite_master")) && query.next());
    }
    ~CAnotherProgram() { Release(); }
    CAnotherProgram(const CAnotherProgram&) = delete;
    CAnotherProgram& operator=(const CAnotherProgram&) = delete;

    // Lets go, writing nothing.
    void Release()
    {
        if (!QSqlDatabase::contains(kName))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }

    // The first value the statement reads from the file, "(unread)" where it reads none.
    static QString OnDisk(const QString& path, const QString& sql) { return ::OnDisk(path, sql); }

private:
    static inline const QString kName = QStringLiteral("another_program");
};
