#pragma once
// A statement another running copy of the program commits on a database file this one has open,
// through a connection of its own.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

inline void WrittenByAnotherCopy(const QString& path, const QString& sql)
{
    const QString name = QStringLiteral("another_running_copy");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery query(other);
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}
