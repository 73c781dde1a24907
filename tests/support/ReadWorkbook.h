#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The cells of a .xlsx file read back with unzip: sheet names in order and, per sheet, "A1"-style
// cell references to their text (numbers as the file stores them).
struct SWorkbook
{
    QStringList sheets;
    QList<QMap<QString, QString>> cells;
};
SWorkbook ReadWorkbook(const QString& file);
