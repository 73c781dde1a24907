#include "platform/core/COLEExcel.h"

#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/Exception.h"
#include "platform/core/CPrivateTempFolder.h"
#include "platform/core/CStderrMute.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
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
    QTemporaryDir folder(CPrivateTempFolder::Path() + QStringLiteral("/workbook-XXXXXX"));
    if (!folder.isValid())
        throw Exception(FailedWrite(fileName, CFileWriteError::Cause(folder.errorString())));
    const QString path = folder.filePath(QStringLiteral("book.xlsx"));
    const CStderrMute mute;
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        throw Exception(FailedWrite(fileName, QStringLiteral("无法创建工作簿")));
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
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        // The library's own text guesses at permissions; the system's error says what happened.
        const QString known = CFileWriteError::KnownCause(errno);
        throw Exception(
            FailedWrite(fileName, known.isEmpty() ? QString::fromUtf8(lxw_strerror(closed)) : known));
    }

    QFile made(path);
    if (!made.open(QIODevice::ReadOnly))
        throw Exception(FailedWrite(fileName, CFileWriteError::Cause(made.errorString())));
    if (QString reason; !CFileCommit::Write(fileName, made.readAll(), reason))
        throw Exception(FailedWrite(fileName, reason));
}
