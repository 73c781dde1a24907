#include "library/TDataModule2.h"

#include "platform/core/CProgramFolder.h"

TDataModule2::TDataModule2()
{
    ADOQuery1.SetConnection(ADOConnection1);
}

QString TDataModule2::DatabasePath() const
{
    return CProgramFolder::Resolve(QStringLiteral("Lib\\Material.mdb"));
}

CDbConnection& TDataModule2::Connection()
{
    if (!ADOConnection1.IsOpen())
        ADOConnection1.Open(DatabasePath());
    return ADOConnection1;
}

int TDataModule2::OpenMaterialQuery(const CSQLStatement& statement)
{
    Connection();
    ADOQuery1.Close();
    ADOQuery1.SetSQL(statement);
    ADOQuery1.Open();
    return ADOQuery1.RecordCount();
}

void TDataModule2::ExecMaterialQuery(const CSQLStatement& statement)
{
    Connection();
    ADOQuery1.Close();
    ADOQuery1.SetSQL(statement);
    ADOQuery1.ExecSQL();
}
