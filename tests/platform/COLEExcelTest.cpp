#include "platform/core/COLEExcel.h"
#include "platform/core/Exception.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/ReadWorkbook.h"

#include <QFile>
#include <QRegularExpression>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(COLEExcel, CellsOutsideTheSheetAreRefusedWithTheirPlace)
{
    const struct
    {
        int x;
        int y;
        QString value;
        QString message;
    } cases[] = {
        {0, 1, QStringLiteral("a"), QStringLiteral("SetCellValue 错误的CELL位置 X:0 Y:1")},
        {3, 0, QStringLiteral("a"), QStringLiteral("SetCellValue 错误的CELL位置 X:3 Y:0")},
        {-2, -5, QStringLiteral("a"), QStringLiteral("SetCellValue 错误的CELL位置 X:-2 Y:-5")},
        // One column past the last a sheet has (XFD, 16384).
        {16385, 2, QStringLiteral("值"), QStringLiteral("SetCellValue 发生错误  Sheet:气象 X:16385 Y:2  Value:值 ")},
        {1, 1048577, QStringLiteral("值"), QStringLiteral("SetCellValue 发生错误  Sheet:气象 X:1 Y:1048577  Value:值 ")},
    };
    for (const auto& c : cases) {
        COLEExcel excel;
        excel.SheetName = QStringLiteral("气象");
        try {
            excel.SetCellValue(c.x, c.y, c.value);
            ADD_FAILURE() << c.x << ',' << c.y << " accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(COLEExcel, NumbersAreStoredAsNumbersAndTextAsText)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("book.xlsx"));
    COLEExcel excel;
    excel.SheetName = QStringLiteral("气象资料");
    excel.SetCellValue(1, 1, QStringLiteral("12.50")); // a number is written as the number
    excel.SetCellValue(2, 1, QStringLiteral("12a"));
    excel.SetCellValue(27, 3, QStringLiteral("北京"));
    excel.SetCellValue(2, 1, QStringLiteral("-3.25e1")); // the last value set holds
    excel.SaveAs(file);

    const SWorkbook book = ReadWorkbook(file);
    ASSERT_EQ(book.sheets, QStringList{QStringLiteral("气象资料")});
    const QMap<QString, QString> expected{{QStringLiteral("A1"), QStringLiteral("12.5")},
                                          {QStringLiteral("B1"), QStringLiteral("-32.5")},
                                          {QStringLiteral("AA3"), QStringLiteral("北京")}};
    EXPECT_EQ(book.cells.first(), expected);
}

TEST(COLEExcel, AFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plain"));
    {
        QFile plain(file);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    COLEExcel excel;
    excel.SetCellValue(1, 1, QStringLiteral("x"));
    // A path below a plain file: no folder can hold it.
    const QString impossible = file + QStringLiteral("/book.xlsx");
    try {
        excel.SaveAs(impossible);
        ADD_FAILURE() << "a file below a file was written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("无法写入工作簿 ") + impossible)) << e.Message().toStdString();
    }
}

// The spreadsheet library prints English lines of its own on the terminal, also for what the
// program handles: a sheet name it refuses (the book then takes its default name), a full disk
// (the program says so in Chinese). None of them reach the terminal.
TEST(COLEExcel, TheLibrarysOwnLinesStayOffTheTerminal)
{
    QTemporaryDir folder;
    COLEExcel excel;
    excel.SheetName = QStringLiteral("气象/资料?");
    excel.SetCellValue(1, 1, QStringLiteral("x"));
    testing::internal::CaptureStderr();
    excel.SaveAs(folder.filePath(QStringLiteral("named.xlsx")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const QString full = folder.filePath(QStringLiteral("full.xlsx"));
    QString message;
    testing::internal::CaptureStderr();
    {
        // Room for what the library would say, none for a whole workbook.
        CFileSizeLimit disk(4096);
        try {
            excel.SaveAs(full);
        } catch (const Exception& e) {
            message = e.Message();
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The workbook is made in the temporary folder first: that is the folder without room.
    EXPECT_TRUE(message.startsWith(QStringLiteral("无法写入工作簿 %1：无法在临时文件夹%2中生成工作簿：")
                                       .arg(full, QDir::toNativeSeparators(QDir::tempPath()))))
        << message.toStdString();
    EXPECT_FALSE(QString(message)
                     .remove(full)
                     .remove(QDir::toNativeSeparators(QDir::tempPath()))
                     .contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << message.toStdString();
}
