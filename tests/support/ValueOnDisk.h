#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

// The first value a query answers, read from a database file as another program reads it (a
// read-only connection of its own): what the file holds, whatever the program keeps waiting.
// "(unread)" where the file cannot be read.
inline QString ValueOnDisk(const QString& path, const QString& sql)
{
    const QString name = QStringLiteral("value_on_disk_") + QUuid::createUuid().toString(QUuid::Id128);
    QString value = QStringLiteral("(unread)");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                value = query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}
