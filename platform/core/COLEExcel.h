#pragma once
#include <QMap>
#include <QString>
#include <utility>

// In place of spreadsheet automation: the one sheet of a new workbook, filled cell by cell and
// written as an .xlsx file. Cells are addressed by column X and row Y, both counted from 1. A text
// that reads wholly as a finite number is stored as a number, as the spreadsheet stores a value
// typed into a cell; any other text stays text.
class COLEExcel
{
public:
    // Shown in the failure messages and used as the sheet's name.
    QString SheetName = QStringLiteral("Sheet1");

    // Raises Exception "SetCellValue 错误的CELL位置 X:%d Y:%d" for X or Y below 1, and
    // "SetCellValue 发生错误  Sheet:%s X:%d Y:%d  Value:%s " for a cell a workbook cannot hold
    // (beyond its last row or column, or a text longer than a cell takes); the sheet is untouched.
    void SetCellValue(int x, int y, const QString& value);

    // Writes the workbook to the file, which is replaced only once the whole workbook was made.
    // Raises Exception with the file's name and the reason when it cannot be written.
    void SaveAs(const QString& fileName) const;

private:
    QMap<std::pair<int, int>, QString> m_cells; // (row, column) from 1 -> text
};
