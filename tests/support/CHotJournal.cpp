#include "tests/support/CHotJournal.h"
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

void CHotJournal::Leave(const QString& path)
{
    const QString name = QStringLiteral("HotJournal");
    const QByteArray before = ReadFileBytes(path);
    QByteArray file;
    QByteArray journal;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // A small cache makes the write spill into the file before it ends.
        ASSERT_TRUE(query.exec("PRAGMA cache_size = 10"));
        ASSERT_TRUE(db.transaction());
        // Every page holding rows goes into the journal as it was, then the file grows.
        QStringList tables;
        ASSERT_TRUE(query.exec("select name from sqlite_master where type = 'table' and name not like 'sqlite_%'"));
        while (query.next())
            tables << query.value(0).toString();
        for (const QString& table : tables)
            ASSERT_TRUE(query.exec(QStringLiteral("update \"%1\" set rowid = rowid").arg(table)));
        ASSERT_TRUE(query.exec("create table HotJournalPad (x blob)"));
        for (int i = 0; i < 64; ++i)
            ASSERT_TRUE(query.exec("insert into HotJournalPad values (randomblob(4000))"));
        file = ReadFileBytes(path);
        journal = ReadFileBytes(path + QStringLiteral("-journal"));
        query = QSqlQuery();
        db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    ASSERT_FALSE(journal.isEmpty());
    ASSERT_NE(file, before);
    WriteFileBytes(path, file);
    WriteFileBytes(path + QStringLiteral("-journal"), journal);
}
