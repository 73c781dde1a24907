#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The comma-separated files the program writes (the scheme summary, the book's CSV export, the
// load curve's data, the hourly result table): UTF-8 behind a byte-order mark, which spreadsheet
// programs take as the file's code (so Chinese and signs such as m² come out as written), and
// CR LF line ends.
class CCsvFile
{
public:
    // One line of cells; a cell holding a comma, a quote or a line break is quoted, its quotes
    // doubled.
    static QString Row(const QStringList& cells);
    // The file's bytes of the lines given (each already a row).
    static QByteArray Bytes(const QStringList& lines);
    // Writes the file beside and moves it into place, so that a failure leaves the old one whole;
    // raises Exception naming the file and the cause.
    static void Write(const QString& path, const QStringList& lines);
};
