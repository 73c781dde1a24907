#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "bulk/CBatchRoomRows.h"
#include "bulk/CInitItemData.h"
#include "bulk/TBatchRoom.h"
#include "bulk/TInitData_Edit.h"
#include "bulk/TStorey_Room_Form.h"
#include "bulk/TTChangeUseForm.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "pages/TMirrorForm.h"
#include "widgets/TCheckTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

namespace {
// The first node of the type in the demonstration project.
CNodeData* First(int type)
{
    return CTreeView2DB::Current().Root().FindNodeByCaption(type, QString());
}

SFormShot Series(const QString& name, int type, const QString& kind)
{
    return {name, [type, kind](TVoro_Main& window) {
                auto form = std::make_unique<TStorey_Room_Form>(&window, First(type), kind);
                form->Storey_Count->setText(QStringLiteral("5"));
                form->Low_Count->setText(QStringLiteral("1"));
                form->Room_Count->setText(QStringLiteral("12"));
                return std::unique_ptr<QWidget>(std::move(form));
            }};
}

// The default-value editor of the demonstration project with the item's group open and its
// editor on show.
SFormShot DefaultValues(const QString& name, const QString& item)
{
    return {name, [item](TVoro_Main& window) {
                auto form = std::make_unique<TInitData_Edit>(&window);
                form->ProjectMode = true;
                form->ADOQuery1.SetConnection(TDM_SysParam::Current().ADOConnection2);
                form->ADOQuery2.SetConnection(TDM_Project::Current().ProjectCon);
                form->show();
                if (CInitItemData* node = form->ItemNode(item)) {
                    form->TreeView1->expandItem(node->parent());
                    form->TreeView1->setCurrentItem(node);
                }
                return std::unique_ptr<QWidget>(std::move(form));
            }};
}

// The batch room editor with the demonstration project's rooms ticked and a few rows ticked, on
// the page of the type.
SFormShot BatchRoom(const QString& name, int type)
{
    return {name, [type](TVoro_Main& window) {
                auto form = std::make_unique<TBatchRoom>(&window);
                form->FormShow();
                form->CheckTreeView3->SetCheck(form->CheckTreeView3->topLevelItem(0), false);
                form->SetActivePage(CBatchRoomRows::PageOf(type));
                form->ShowCurrentPage();
                if (type == 3) {
                    form->RowCheck(3, QStringLiteral("ControlEdit155"))->setChecked(true);
                    form->RowCheck(3, QStringLiteral("EleMaterialEdit18"))->setChecked(true);
                } else if (type == 7) {
                    static_cast<QComboBox*>(form->RowInput(7, QStringLiteral("ComboBox2")))->setCurrentIndex(0);
                    form->RowCheck(7, QStringLiteral("ComboBox2"))->setChecked(true);
                    form->RowCheck(7, QStringLiteral("ControlEdit14"))->setChecked(true);
                    form->RowCheck(7, QStringLiteral("ComboBox3"))->setChecked(true);
                } else {
                    static_cast<QComboBox*>(form->RowInput(10, QStringLiteral("ComboBox16")))->setCurrentIndex(3);
                    form->RowCheck(10, QStringLiteral("ControlEdit55"))->setChecked(true);
                    form->RowCheck(10, QStringLiteral("ComboBox16"))->setChecked(true);
                }
                return std::unique_ptr<QWidget>(std::move(form));
            }};
}
} // namespace

void AddBulkFormShots(FormShotList& shots)
{
    shots.push_back(Series(QStringLiteral("TStorey_Room_Form"), 1, QStringLiteral("Storey")));
    shots.push_back(Series(QStringLiteral("TStorey_Room_Form-room"), 2, QStringLiteral("Room")));
    shots.push_back({QStringLiteral("TTChangeUseForm"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TTChangeUseForm>(&window);
                         if (const auto* room = dynamic_cast<const CRoom*>(First(3)->LoadElement()))
                             form->PresetUseId = room->RoomUse;
                         form->RadioButton2->setChecked(true);
                         form->CheckListBox2->item(0)->setCheckState(Qt::Checked);
                         form->CheckListBox2->item(1)->setCheckState(Qt::Checked);
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
    shots.push_back(DefaultValues(QStringLiteral("TInitData_Edit"), QStringLiteral("RoofColor")));
    shots.push_back(DefaultValues(QStringLiteral("TInitData_Edit-number"), QStringLiteral("PeopleClassifyCoeffient")));
    shots.push_back(DefaultValues(QStringLiteral("TInitData_Edit-library"), QStringLiteral("InsideWallName")));
    shots.push_back(BatchRoom(QStringLiteral("TBatchRoom"), 3));
    shots.push_back(BatchRoom(QStringLiteral("TBatchRoom-window"), 10));
    shots.push_back(BatchRoom(QStringLiteral("TBatchRoom-electronic"), 7));
    shots.push_back({QStringLiteral("TMirrorForm"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TMirrorForm>(&window);
                         form->SetTarget(First(3));
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
}
