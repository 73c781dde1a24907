#pragma once
// Another running copy of the program that keeps a confirmed write waiting on a database file: its
// lock held and its record of what waits there, as the program leaves them (base: the record's path
// without its suffix).
#include "platform/core/CFileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

class CWaitingElsewhere
{
public:
    CWaitingElsewhere(const QString& base, const QString& file, const QString& dialog = QStringLiteral("外墙"))
        : m_lock(base + QStringLiteral(".lock"))
    {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(base).path()));
        EXPECT_EQ(m_lock.TryLock(), CFileLock::EState::Locked);
        QFile text(base + QStringLiteral(".txt"));
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QStringLiteral("%1\t数据库文件“%1”：在“%2”中所做的修改（其他程序占用该文件）\n").arg(file, dialog).toUtf8());
    }
    // Unlocked once the other copy's write has landed.
    CFileLock& Lock() { return m_lock; }

private:
    CFileLock m_lock;
};
