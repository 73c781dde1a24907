#pragma once
// A database's rows as text, to tell whether a command changed anything.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Every row of the tables (every table when none is named), in table and rowid order: the table's
// name, then each value with its type, bytes in hex.
inline QStringList DatabaseRows(const QSqlDatabase& db, QStringList tables = {})
{
    if (tables.isEmpty()) {
        QSqlQuery list(QStringLiteral("select name from sqlite_master where type = 'table' order by name"),
                       db);
        while (list.next())
            tables << list.value(0).toString();
    }
    QStringList rows;
    for (const QString& table : tables) {
        QSqlQuery query(QStringLiteral("select * from \"%1\" order by rowid").arg(table), db);
        while (query.next()) {
            QStringList values{table};
            for (int i = 0; i < query.record().count(); ++i) {
                const QVariant value = query.value(i);
                values << (value.typeId() == QMetaType::QByteArray
                               ? QString::fromLatin1(value.toByteArray().toHex())
                               : value.toString()) +
                              QLatin1Char(':') + QString::fromLatin1(value.typeName());
            }
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}
