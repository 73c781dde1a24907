#include "platform/core/CFileWriteError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {
// A file whose disk takes only the first bytes of a write, as Qt reports a full disk during a
// large write: fewer bytes written and no error.
class CShortFile : public QFile
{
public:
    using QFile::QFile;
    int Cause = ENOSPC;

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 taken = QFile::writeData(data, std::min<qint64>(length, 4));
        errno = Cause;
        return taken;
    }
};
} // namespace

// The user reads the cause of a failed write in Chinese, the full disk by name.
TEST(CFileWriteError, AFullDiskIsNamed)
{
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // Every write to this device fails as on a full disk.
        QFile full(QStringLiteral("/dev/full"));
        ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        EXPECT_EQ(full.write("data"), -1);
        EXPECT_EQ(CFileWriteError::Reason(full), QStringLiteral("磁盘空间不足"));
        EXPECT_EQ(CFileWriteError::Message(QStringLiteral("/dev/full"), full),
                  QStringLiteral("不能写入文件/dev/full\n磁盘空间不足"));
    }
    QTemporaryDir dir;
    const struct
    {
        const char* name;
        int cause;
        const char* reason;
    } cases[] = {
        {"cut short by the full disk", ENOSPC, "磁盘空间不足"},
        {"cut short by the user's quota", EDQUOT, "磁盘空间不足"},
        {"cut short for no reason given", 0, "数据没有全部写入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CShortFile file(dir.filePath(QStringLiteral("short.txt")));
        file.Cause = c.cause;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray data(64, 'x');
        ASSERT_LT(file.write(data), data.size());
        EXPECT_EQ(CFileWriteError::Reason(file), QString::fromUtf8(c.reason));
    }
}
