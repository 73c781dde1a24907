// Table and column names read from a database are written back into statements as one name each,
// whatever quote characters they hold.
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/SqlName.h"
#include "tests/support/CTestProgramFolder.h"
#include "upgrade/CStandardScheduleFile.h"
#include "upgrade/CTableDefinition.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QStringList Column(CDbQuery& query, const QString& sql)
{
    OpenQueryGuarded(query, CSQLStatement(sql));
    QStringList values;
    for (query.First(); !query.Eof(); query.Next())
        values << query.Field(0).toString();
    return values;
}
} // namespace

// A table as this program and as other programs write it, rebuilt with a column's type changed.
TEST(SqlNames, ATableWithQuotesInItsNamesIsReadAndRebuiltWhole)
{
    const struct
    {
        const char* name;
        const char* create;
    } cases[] = {
        {"grave accents", "create table `t``x` (`a\"b` integer, `c``d` text default 'it''s', `e]f` real)"},
        {"double quotes",
         "create table \"t`x\" (\"a\"\"b\" integer, \"c`d\" text default 'it''s', \"e]f\" real)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        CDbConnection connection(QStringLiteral("sql_names"));
        connection.Open(dir.filePath("t.db"), true);
        CDbQuery query(connection);
        ExecQueryGuarded(query, c.create);
        const QString table = QStringLiteral("t`x");
        ExecQueryGuarded(query,
                         QStringLiteral("insert into %1 values (1, 'one', 1.5)").arg(QuoteSqlName(table)));

        CTableDefinition definition = CTableDefinition::Read(query, table);
        const QString second = QStringLiteral("c`d");
        EXPECT_EQ(definition.ColumnNames(), (QStringList{"a\"b", second, "e]f"}));
        EXPECT_EQ(definition.ColumnDefinition(second), QStringLiteral("text default 'it''s'"));
        definition.SetColumnType(QStringLiteral("a\"b"), QStringLiteral("REAL"));
        definition.Rebuild(query);

        EXPECT_EQ(CTableDefinition::Read(query, table).ColumnType(QStringLiteral("a\"b")),
                  QStringLiteral("REAL"));
        EXPECT_EQ(Column(query, QStringLiteral("select typeof(%1) || ' ' || %2 || ' ' || %3 from %4")
                                    .arg(QuoteSqlName("a\"b"), QuoteSqlName(second), QuoteSqlName("e]f"),
                                         QuoteSqlName(table))),
                  QStringList{"real one 1.5"});
        ExecQueryGuarded(
            query,
            QStringLiteral("insert into %1 (%2) values (2)").arg(QuoteSqlName(table), QuoteSqlName("a\"b")));
        EXPECT_EQ(Column(query, QStringLiteral("select %1 from %2 where %3 = 2")
                                    .arg(QuoteSqlName(second), QuoteSqlName(table), QuoteSqlName("a\"b"))),
                  QStringList{"it's"});
    }
}

// A day schedule of the standard file is copied with every column both tables have.
TEST(SqlNames, ADayScheduleIsCopiedWithColumnsOfAnyName)
{
    CTestProgramFolder folder;
    const QString odd = QStringLiteral("x]y'z`");
    QString name;
    {
        CDbConnection standard(QStringLiteral("sql_names_standard"));
        standard.Open(CStandardScheduleFile::Path());
        CDbQuery query(standard);
        ExecQueryGuarded(query,
                         QStringLiteral("alter table DaySchedule add column %1 text").arg(QuoteSqlName(odd)));
        ExecQueryGuarded(query, QStringLiteral("update DaySchedule set %1 = 'odd'").arg(QuoteSqlName(odd)));
        name = Column(query, "select DayScheduleName from DaySchedule order by rowid limit 1").value(0);
    }
    ASSERT_FALSE(name.isEmpty());
    CDbConnection target(QStringLiteral("sql_names_target"));
    target.Open(folder.File(QStringLiteral("User/target.db")), true);
    CDbQuery query(target);
    ExecQueryGuarded(
        query,
        QStringLiteral("create table DaySchedule (DayScheduleName text, %1 text)").arg(QuoteSqlName(odd)));

    CStandardScheduleFile file;
    ASSERT_TRUE(file.CopyDaySchedule(query, name));
    EXPECT_EQ(
        Column(query,
               QStringLiteral("select DayScheduleName || ' ' || %1 from DaySchedule").arg(QuoteSqlName(odd))),
        QStringList{name + QStringLiteral(" odd")});
}
