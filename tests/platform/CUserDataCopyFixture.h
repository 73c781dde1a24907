#pragma once
#include "platform/core/CUserDataCopy.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Program folders of data version 1 to 5, the copy earlier versions shared, and what tests read
// back from a user's copy.
namespace UserDataFixture {
void Sql(const QString& database, const QStringList& statements);
QStringList Rows(const QString& database, const QString& select);
void WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

// Version 2 ships one more city, corrects a value of the system data and a day schedule, and adds a
// report template. Version 3 adds a city with its climate zone, a room use, a day schedule, a base
// material with its node in the material tree and a plug-in switched on, and corrects a climate
// zone and a language. Version 4 corrects two cities and switches on one more plug-in; version 5
// corrects a day schedule. Every version ships its own language file, release data and formulas.
void MakeProgramFolder(const QString& folder, int version);

// The copy earlier versions shared, made from an installation of version 1 without numbering the
// user's records apart: the user's city and base material took the numbers version 3 gives its
// new ones (3 上海, 2 胶粉聚苯颗粒保温浆料), the user's node in the material tree the number 4
// (the editor's maximum plus two), and the user's room use 会议室 the number of version 3's 实验室.
// The user also changed a formula file.
void MakeSharedCopy(const QString& root);

// Every table of every database of a copy and every other file, to compare two copies.
QString Contents(const QString& folder);
} // namespace UserDataFixture

class CUserDataCopyTestBase : public ::testing::Test
{
protected:
    CUserDataCopy Copy(const QString& program) const;
    QString Install(const QString& name, int version);
    // The folder of the first copy of the program folder, empty when it could not be made.
    QString FirstCopy(const QString& program) const;
    QString UserRoot() const { return m_dir.filePath(QStringLiteral("home/.local/share/didivov")); }
    // The cities of the copy's system data by number: "北京|-7.6 天津|-9.4".
    static QString Cities(const CUserDataCopy& copy);
    static QString Notice(const CUserDataCopy& copy) { return copy.Notice().join(QLatin1Char('\n')); }
    // The notice as the program tells it: shown, then not told again.
    static QString Told(CUserDataCopy& copy);

    QTemporaryDir m_dir;
};
