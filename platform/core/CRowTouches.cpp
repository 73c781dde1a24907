#include "platform/core/CRowTouches.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <cstring>
#include <sqlite3.h>

namespace {
struct SWatch
{
    bool Armed = false;
    std::vector<SRowTouch> Touched;
    // The names last met, shared by the touches that follow: one statement touches few tables.
    QString Schema;
    QString Table;
};

SWatch& Watching()
{
    static SWatch watch;
    return watch;
}

const QString& Shared(QString& last, const char* name)
{
    if (last != QLatin1String(name))
        last = QString::fromUtf8(name);
    return last;
}

void OnRowChanged(void*, int operation, const char* schema, const char* table, sqlite3_int64 rowId)
{
    SWatch& watch = Watching();
    if (!watch.Armed)
        return;
    SRowTouch touch;
    touch.Kind = operation == SQLITE_INSERT   ? SRowTouch::Inserted
                 : operation == SQLITE_DELETE ? SRowTouch::Deleted
                                              : SRowTouch::Updated;
    touch.Schema = Shared(watch.Schema, schema);
    touch.Table = Shared(watch.Table, table);
    touch.RowId = rowId;
    watch.Touched.push_back(std::move(touch));
}
} // namespace

void CRowTouches::Watch(const QString& connection)
{
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3_update_hook(*static_cast<sqlite3* const*>(handle.constData()), OnRowChanged, nullptr);
}

void CRowTouches::Start()
{
    SWatch& watch = Watching();
    watch.Touched.clear();
    watch.Armed = true;
}

std::vector<SRowTouch> CRowTouches::Take()
{
    SWatch& watch = Watching();
    watch.Armed = false;
    std::vector<SRowTouch> touched;
    touched.swap(watch.Touched);
    return touched;
}
