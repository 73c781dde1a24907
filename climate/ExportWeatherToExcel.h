#pragma once
#include <QString>

class CDbQuery;

// The column number, from 1, of a column's letters: one capital gives its place in the alphabet
// (A 1 .. Z 26), two capitals XY give 26 × X + Y (AA 27, AZ 52, BA 53, BB 54). Any other text
// gives 0, which no cell accepts.
int ColumnLetterToIndex(const QString& letters);

// Writes the weather library (table WeatherData of the query's database) into a new workbook at
// fileName: a heading row, then one row per location in the order the table gives its rows. A
// location is its library, country, area and city together, so one city in two libraries takes two
// rows; a location met again takes the values of its later row. Column A names the library; B to
// BB hold the location and its 43 values at their fixed columns, the columns between stay empty.
// False when the query failed (CTool told the user); raises Exception when the workbook cannot be
// written, leaving any file of that name as it was.
bool ExportWeatherToExcel(CDbQuery& query, const QString& fileName);
