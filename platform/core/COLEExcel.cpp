#include "platform/core/COLEExcel.h"

#include "platform/core/CFileCommit.h"
#include "platform/core/CScratchWorkbook.h"
#include "platform/core/Exception.h"

#include <cmath>
#include <xlsxwriter.h>

namespace {
// The limits of a worksheet of the file format.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxTextLength = 32767;

QString FailedWrite(const QString& fileName, const QString& reason)
{
    return QStringLiteral("无法写入工作簿 %1：%2").arg(fileName, reason);
}
} // namespace

void COLEExcel::SetCellValue(int x, int y, const QString& value)
{
    if (x < 1 || y < 1)
        throw Exception(QStringLiteral("SetCellValue 错误的CELL位置 X:%1 Y:%2").arg(x).arg(y));
    if (x > kMaxColumns || y > kMaxRows || value.size() > kMaxTextLength)
        throw Exception(QStringLiteral("SetCellValue 发生错误  Sheet:%1 X:%2 Y:%3  Value:%4 ")
                            .arg(SheetName)
                            .arg(x)
                            .arg(y)
                            .arg(value));
    m_cells.insert({y, x}, value);
}

void COLEExcel::SaveAs(const QString& fileName) const
{
    // The library writes a file of its own naming; its bytes then replace the target in one step.
    CScratchWorkbook scratch;
    lxw_workbook* book = scratch.Book();
    if (!book)
        throw Exception(FailedWrite(fileName, scratch.Problem()));
    lxw_worksheet* sheet = workbook_add_worksheet(book, SheetName.toUtf8().constData());
    if (!sheet)
        sheet = workbook_add_worksheet(book, nullptr);
    for (auto cell = m_cells.cbegin(); cell != m_cells.cend(); ++cell) {
        const lxw_row_t row = static_cast<lxw_row_t>(cell.key().first - 1);
        const lxw_col_t column = static_cast<lxw_col_t>(cell.key().second - 1);
        bool number = false;
        const double value = cell.value().toDouble(&number);
        if (number && std::isfinite(value))
            worksheet_write_number(sheet, row, column, value, nullptr);
        else
            worksheet_write_string(sheet, row, column, cell.value().toUtf8().constData(), nullptr);
    }
    QByteArray bytes;
    if (QString reason; !scratch.Finish(bytes, reason))
        throw Exception(FailedWrite(fileName, reason));
    if (QString reason; !CFileCommit::Write(fileName, bytes, reason))
        throw Exception(FailedWrite(fileName, reason));
}
