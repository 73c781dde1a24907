// Writers of the program's core that replace a file: a write whose flush fails (the disk takes no
// more) leaves the old file whole and says why in Chinese, where Qt's commit alone would put an
// empty file in its place and answer true.
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CIniFile.h"
#include "platform/core/COLEExcel.h"
#include "platform/core/CSettingFileMerge.h"
#include "platform/core/CXMLDocument.h"
#include "platform/core/CXMLNode.h"
#include "platform/core/Exception.h"
#include "tests/support/CFileSizeLimit.h"

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {
const QString kTooLarge = QStringLiteral("文件超过了系统允许的大小");
} // namespace

TEST(CFileCommit, AFailedWriteOfEveryCoreWriterKeepsTheOldFileAndNamesTheCause)
{
    QTemporaryDir dir;
    struct SWriter
    {
        const char* name;
        const char* file;
        // The failure the writer reports: its error text, or empty when it said it wrote.
        std::function<QString(const QString&)> write;
    };
    const auto thrown = [](const std::function<void()>& act) {
        try {
            act();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    const SWriter writers[] = {
        {"the helper itself", "plain.dat",
         [](const QString& path) {
             QString reason;
             return CFileCommit::Write(path, "new bytes", reason) ? QString() : reason;
         }},
        {"an INI file (lg/config.ini)", "config.ini",
         [](const QString& path) {
             QString reason;
             return CIniFile(path).WriteString(QStringLiteral("setting"), QStringLiteral("default"),
                                               QStringLiteral("en"), &reason)
                        ? QString()
                        : reason;
         }},
        {"the GBK text writer", "lines.txt",
         [&](const QString& path) {
             return thrown([&] { CGbkCodec::WriteLines(path, {QStringLiteral("新的一行")}); });
         }},
        {"the XML writer", "doc.xml",
         [&](const QString& path) {
             CXMLDocument document;
             document.GetRootNode()->Name = QStringLiteral("root");
             document.GetRootNode()->AddChild(QStringLiteral("item"))->Text = QStringLiteral("新");
             return thrown([&] { document.CreateNewFile(path); });
         }},
        {"the workbook writer", "book.xlsx",
         [&](const QString& path) {
             COLEExcel excel;
             excel.SheetName = QStringLiteral("气象");
             excel.SetCellValue(1, 1, QStringLiteral("北京"));
             return thrown([&] { excel.SaveAs(path); });
         }},
    };
    for (const SWriter& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QString path = dir.filePath(QString::fromLatin1(writer.file));
        const QByteArray old = "[setting]\ndefault=cn\n";
        CFileSizeLimit::Write(path, old);
        QString failure;
        {
            CFileSizeLimit full;
            failure = writer.write(path);
        }
        EXPECT_EQ(CFileSizeLimit::Read(path), old);
        EXPECT_TRUE(failure.contains(kTooLarge)) << failure.toStdString();
        // Nothing of the attempt is left beside the file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QString::fromLatin1(writer.file)),
                  QStringList{QString::fromLatin1(writer.file)});
    }
}

// The causes a user meets are told in Chinese, from the error number or from the system's text
// (which Qt may give after the file's name); any other cause keeps the system's words.
TEST(CFileCommit, TheCausesAUserMeetsAreNamedInChinese)
{
    const struct
    {
        int number;
        const char* text;
        const char* cause;
    } cases[] = {
        {ENOSPC, "No space left on device", "磁盘空间不足"},
        {EDQUOT, "Disk quota exceeded", "磁盘空间不足"},
        {EROFS, "Read-only file system", "磁盘是只读的，不能写入"},
        {EACCES, "Cannot open /p/a.run: Permission denied", "没有访问权限"},
        {EPERM, "Operation not permitted", "操作不被允许"},
        {EFBIG, "File too large", "文件超过了系统允许的大小"},
        {EIO, "Input/output error", "读写磁盘时出错"},
        {EXDEV, "Invalid cross-device link", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CFileWriteError::KnownCause(c.number), QString::fromUtf8(c.cause));
        EXPECT_EQ(CFileWriteError::KnownCause(QString::fromUtf8(c.text)), QString::fromUtf8(c.cause));
    }
}
