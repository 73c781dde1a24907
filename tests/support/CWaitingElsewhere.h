#pragma once
// Another running copy of the program that keeps a confirmed write waiting on a database file: its
// lock held and its record of what waits there, as the program leaves them (base: the record's path
// without its suffix). Land writes the edit and lets the record go, as that copy does within a second
// of the file being free.
#include "platform/core/CFileLock.h"
#include "tests/support/CFakeToolDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

class CWaitingElsewhere
{
public:
    CWaitingElsewhere(const QString& base, const QString& file, const QString& dialog = QStringLiteral("外墙"))
        : m_base(base), m_file(file), m_lock(base + QStringLiteral(".lock"))
    {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(base).path()));
        EXPECT_EQ(m_lock.TryLock(), CFileLock::EState::Locked);
        QFile text(base + QStringLiteral(".txt"));
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QStringLiteral("%1\t数据库文件“%1”：在“%2”中所做的修改（其他程序占用该文件）\n").arg(file, dialog).toUtf8());
    }
    ~CWaitingElsewhere()
    {
        if (m_landing.joinable())
            m_landing.join();
        QFile::remove(m_base + QStringLiteral(".txt"));
    }
    CWaitingElsewhere(const CWaitingElsewhere&) = delete;
    CWaitingElsewhere& operator=(const CWaitingElsewhere&) = delete;

    // Unlocked once the other copy's write has landed.
    CFileLock& Lock() { return m_lock; }

    // Whether the dialogs asked 重试 or 取消 naming what another running copy keeps waiting on the
    // file, made in the dialog of that caption; told: every message box shown, one a line.
    static bool Named(const CFakeToolDialogs& dialogs, const QString& file, QString* told = nullptr,
                      const QString& dialog = QStringLiteral("外墙"))
    {
        QStringList boxes;
        bool asked = false;
        for (const auto& box : dialogs.MessageBoxes) {
            boxes << box.caption + QStringLiteral("：") + box.message;
            asked = asked || (box.caption == QStringLiteral("修改尚未写入") && box.message.contains(file) &&
                              box.message.contains(QStringLiteral("另一个运行中的本程序")) &&
                              box.message.contains(QStringLiteral("在“%1”中所做的修改").arg(dialog)));
        }
        if (told)
            *told = boxes.join(QLatin1Char('\n'));
        return asked;
    }

    // The edit written to the file through a connection of the other copy's, then the record let
    // go; in any thread, once.
    void Land(const QString& sql)
    {
        if (!m_lock.IsLocked())
            return;
        const QString name = QStringLiteral("other_copy_%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(m_file);
            if (other.open())
                QSqlQuery(other).exec(sql);
            other.close();
        }
        QSqlDatabase::removeDatabase(name);
        QFile::remove(m_base + QStringLiteral(".txt"));
        m_lock.Unlock(true);
    }
    void LandAfter(int milliseconds, const QString& sql)
    {
        m_landing = std::thread([this, milliseconds, sql] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            Land(sql);
        });
    }

private:
    QString m_base;
    QString m_file;
    CFileLock m_lock;
    std::thread m_landing;
};
