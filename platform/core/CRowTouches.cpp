#include "platform/core/CRowTouches.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {
std::vector<SRowTouch>& Touched()
{
    static std::vector<SRowTouch> touched;
    return touched;
}

void OnRowChanged(void*, int operation, const char* schema, const char* table, sqlite3_int64 rowId)
{
    SRowTouch touch;
    touch.Kind = operation == SQLITE_INSERT   ? SRowTouch::Inserted
                 : operation == SQLITE_DELETE ? SRowTouch::Deleted
                                              : SRowTouch::Updated;
    touch.Schema = QString::fromUtf8(schema);
    touch.Table = QString::fromUtf8(table);
    touch.RowId = rowId;
    Touched().push_back(std::move(touch));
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
    Touched().clear();
}

std::vector<SRowTouch> CRowTouches::Take()
{
    std::vector<SRowTouch> touched;
    touched.swap(Touched());
    return touched;
}
