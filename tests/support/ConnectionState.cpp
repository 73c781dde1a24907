#include "tests/support/ConnectionState.h"
#include "tests/support/ValueOnDisk.h"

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
    return ValueOnDisk(path, sql);
}
