#include "tests/support/CFileSizeLimit.h"

#include <QFile>

#include <csignal>
#include <gtest/gtest.h>

CFileSizeLimit::CFileSizeLimit(rlim_t bytes)
{
    // Past the limit the kernel sends SIGXFSZ, which ends the process unless ignored; ignored, the
    // write fails with EFBIG.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_saved), 0);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

CFileSizeLimit::~CFileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_signal);
}

void CFileSizeLimit::Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray CFileSizeLimit::Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
