#pragma once
#include "tests/model/ModelFixture.h"

#include "library/TDataModule2.h"
#include "model/CMaterialParamNameList.h"

#include <functional>
#include <memory>

class CDbConnection;
class CMaterialNode;
class QDialog;
class TTLibManageForm;

// Library kind 0, the outside walls; a wall of the system library (ID 5, 标准材料); the refusal to
// delete a record in use.
inline constexpr int kOutsideWall = 0;
inline const QString kSystemWall = QStringLiteral("240粘土砖墙(内外抹灰)");
inline const QString kInUse = QStringLiteral("该材料正在被工程(或参数初始化)使用，不可删除!!!");

// The model fixture with the application object, the name lists on the project, the base-material
// data module and the library manager's helpers: a manager prepared for a kind, a record node by
// caption, and a modal pick driven by a script run inside the dialog's loop.
class LibraryFormsFixture : public ModelFixture
{
protected:
    LibraryFormsFixture();
    void SetUp() override;

    std::unique_ptr<TTLibManageForm> Manager(int kind);
    // The first record of the caption under the root (null when none).
    static CMaterialNode* Record(CMaterialNode* root, const QString& caption);
    // PickLibraryItem with the script run on the open manager.
    static int Pick(int kind, int currentId, const std::function<void(TTLibManageForm&)>& script);
    void ExecProject(const QString& sql);
    // Every row of the table, one line each: every value with its stored type and all its digits.
    static QString TypedRows(CDbConnection& connection, const QString& table);
    // The layers of the outside-wall construction in the database, inside first, one line each.
    static QStringList WallLayers(CDbConnection& connection, int id);
    // Runs the script on the next modal dialog from inside its loop, then cancels it when it is
    // still open.
    static void ScriptNextModal(const std::function<void(QDialog&)>& script);

    CMaterialParamNameList m_names;
    TDataModule2 m_materials; // the base materials of the test's program folder
};
