// What waits to be written is named as the user finds it: a field of 工程概况 by its caption there, an
// element by its place in the project tree (its room among them), as the refusal of a second copy
// and the notice after a kill give them.
#include "tests/model/ModelFixture.h"

#include "model/CRecordNames.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CWaitingValues.h"
#include "tests/support/CReaderElsewhere.h"

#include <QFile>

TEST_F(ModelFixture, WhatWaitsIsNamedByThePageAndFieldAndTheElementsPlaceInTheTree)
{
    const QString file = m_folder.File(QStringLiteral("User/names.VLZ"));
    ASSERT_TRUE(QFile::copy(m_folder.File(QStringLiteral("User/示例工程/示例工程.VLZ")), file));
    CDbConnection connection(QStringLiteral("record_names"));
    connection.Open(file);
    CDbQuery query(connection);
    const auto exec = [&query](const char* sql) {
        query.SetSQL(CSQLStatement(QString::fromUtf8(sql)));
        query.ExecSQL();
    };
    exec("PRAGMA busy_timeout = 0");
    const int scope = CDbTransactions::OpenScope(QStringLiteral("工程概况"));
    exec("update ProjectParameter set Checker = '李工'");
    exec("update Lighting set LampPower = 594 where ID = 2");
    CReaderElsewhere reader(file);
    ASSERT_TRUE(reader.Reading());
    ASSERT_EQ(CDbTransactions::Confirm(scope).size(), 1u);
    CDbTransactions::CloseScope(scope);

    CRecordNames::Install();
    const QStringList lines = CWaitingValues::Of(file);
    CWaitingValues::SetNames({});
    EXPECT_EQ(lines, (QStringList{QStringLiteral("工程概况：校对人 （空） → 李工"),
                                  QStringLiteral("示例办公楼 › 一层 › 大堂 › 照明“照明1”：白炽灯功率 486 → 594")}))
        << lines.join(QLatin1Char('\n')).toStdString();
    reader.Release();
    EXPECT_TRUE(CDbTransactions::Flush(true).empty());
}
