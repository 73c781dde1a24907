#pragma once
#include "platform/core/CCurrent.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"

// The data module of the base-material database "Lib\Material.mdb" (tables Material, tbl_tree,
// Product). Made at start-up with the other data modules; its connection opens on first use, so a
// run that never touches the base materials never opens the file.
class TDataModule2 : public CCurrent<TDataModule2>
{
public:
    static constexpr const char* SlotName = "TDataModule2";

    TDataModule2();

    // The open connection; raises Exception naming the file when it cannot be opened.
    CDbConnection& Connection();
    QString DatabasePath() const;

    // Runs the select on ADOQuery1 and answers its record count; failures raise the database's
    // message unwrapped.
    int OpenMaterialQuery(const CSQLStatement& statement);
    void ExecMaterialQuery(const CSQLStatement& statement);

    CDbConnection ADOConnection1{QStringLiteral("Material")};
    CDbQuery ADOQuery1;
};
