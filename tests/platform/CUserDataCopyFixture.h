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

// What the user did in a copy, in each database the user's records go into: a room use and a city,
// a project template and a recent project, a base material with its node in the material tree.
// The rows found by UsersWorkRows.
void AddUsersWork(const QString& copyFolder);
QStringList UsersWorkRows(const QString& copyFolder);

// The place a start of the previous version set the copy of program aside (named by the notice of
// the copy it made again there): "<copy>.incomplete-20260101-080000".
QString PreviousSetAside(const QString& program, const QString& root);
// What the previous version left after judging half made a copy that held the user's work
// (AddUsersWork), without what lacking is named (a base, the bases): the copy moved to
// PreviousSetAside and a copy made again in its place by taking over the shared copy, in which the
// user then added a room use and a base material of its own (会客室, 隔热涂料).
void SetAsideByThePreviousVersion(const QString& program, const QString& root, const QString& lacking);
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
