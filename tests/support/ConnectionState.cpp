#include "tests/support/ConnectionState.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

bool InTransaction(const QString& connection)
{
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return false;
    const QVariant handle = db.driver()->handle();
    return sqlite3_get_autocommit(*static_cast<sqlite3* const*>(handle.constData())) == 0;
}

QString OnDisk(const QString& path, const QString& sql)
{
    const QString name = QStringLiteral("another_program_reading");
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(db);
        value = db.open() && query.exec(sql) && query.next() ? query.value(0).toString() : QStringLiteral("(unread)");
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}
