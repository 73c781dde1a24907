#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "bulk/TConstructionRows.h"
#include "bulk/TDetail_StructureRework.h"
#include "bulk/TStructure_ReworkForm.h"
#include "model/TDM_Project.h"
#include "pages/TEleMaterialEdit.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "widgets/TCheckTreeView.h"

#include <QApplication>
#include <QTreeWidget>

namespace {
struct SRecord
{
    int Id = -1;
    QString Category;
    QString Name;
};

// The last construction of the demonstration project's library table.
SRecord LastRecord(const QString& table)
{
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ID, catergory, Name from %1 order by ID desc").arg(table)));
    if (query.Eof())
        return {};
    return {query.AsInt(QStringLiteral("ID")), query.AsString(QStringLiteral("catergory")),
            query.AsString(QStringLiteral("Name"))};
}

// Shown at once, so that the chooser lands over a laid-out row.
template <typename Form>
void ShowLaidOut(Form& form)
{
    form.show();
    QApplication::processEvents();
}
} // namespace

void AddStructureReworkFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TStructure_ReworkForm"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TStructure_ReworkForm>(&window);
                         ShowLaidOut(*form);
                         form->CheckTreeView1->SetCheck(form->CheckTreeView1->topLevelItem(0), false);
                         for (const auto& [row, table] : {std::pair{1, "OutsideWall"}, std::pair{7, "OutsideWindow"}}) {
                             const SRecord record = LastRecord(QString::fromLatin1(table) + QStringLiteral("_Lib"));
                             form->ListView1->SetTicked(row, true);
                             form->ListView1->selectRow(row);
                             form->EleMaterialEdit1->SetValue(record.Id, record.Category, record.Name);
                         }
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
    shots.push_back({QStringLiteral("TDetail_StructureRework"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TDetail_StructureRework>(&window);
                         ShowLaidOut(*form);
                         if (form->ListView1->rowCount() > 0) {
                             const SRecord record = LastRecord(QStringLiteral("OutsideWall_Lib"));
                             form->ListView1->SetTicked(0, true);
                             form->ListView1->selectRow(0);
                             form->EleMaterialEdit1->SetValue(record.Id, record.Category, record.Name);
                         }
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
}
