#include "tools/shots/CFormShots.h"

#include "app/TNewModuleForm.h"
#include "app/TNewProject.h"
#include "app/TOpenProject.h"
#include "app/TProjectInfoFields.h"
#include "app/TProjectSurveyForm.h"
#include "app/TVoro_Main.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TAbout.h"
#include "widgets/TChangeNameForm.h"
#include "widgets/TCustomHint.h"
#include "widgets/TLoadTypeChooseForm.h"
#include "widgets/TMsgListForm.h"
#include "widgets/TViewMaxLoadForm.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CNodeDataBuffer.h"
#include "model/CNodeData.h"
#include "model/CNodeTreeView.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "tools/CDemoProject.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
template <typename Form> SFormShot Plain(const QString& name)
{
    return {name, [](TVoro_Main& window) { return std::unique_ptr<QWidget>(new Form(&window)); }};
}

// The load summary of the demonstration's building, as "最大负荷" writes it.
QStringList BuildingLoadLines()
{
    CNodeData* node = CTreeView2DB::Current().Root().FindNodeByCaption(1, CDemoProject::BuildingCaption());
    CTreeItem* building = node ? node->TreeItem() : nullptr;
    if (!building)
        return {};
    CSysOutputManage& output = CSysOutputManage::Instance();
    CNodeDataBuffer nodeBuffer;
    CCalResultBuffer resultBuffer;
    output.ClearOutput(SysOutputLoad);
    CCalMsgOutput progress(QStringLiteral("正在计算最大负荷"), nullptr, [&] {
        CCalculate_Manager manager;
        CSysOutputManage::UpdateScope suspended(output);
        manager.OutputLoadSummary(building);
    });
    return output.Lines(SysOutputLoad);
}
} // namespace

void AddMainWindowFormShots(FormShotList& shots)
{
    shots.push_back(Plain<TNewProject>(QStringLiteral("TNewProject")));
    shots.push_back(Plain<TOpenProject>(QStringLiteral("TOpenProject")));
    // A project name of the usual length, which must read whole.
    shots.push_back({QStringLiteral("TProjectSurveyForm"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TProjectSurveyForm>(&window);
                         form->Fields->Edits[0]->setText(QStringLiteral("北京某综合办公楼空调负荷计算"));
                         form->Fields->Edits[2]->setText(QStringLiteral("北京某某房地产开发有限公司"));
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
    shots.push_back(Plain<TNewModuleForm>(QStringLiteral("TNewModuleForm")));
    shots.push_back(Plain<TAbout>(QStringLiteral("TAbout")));
    shots.push_back(Plain<TChangeNameForm>(QStringLiteral("TChangeNameForm")));
    shots.push_back(Plain<TLoadTypeChooseForm>(QStringLiteral("TLoadTypeChooseForm")));
    shots.push_back({QStringLiteral("TMsgListForm"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TMsgListForm>(&window);
                         form->AddMessage(QStringLiteral("房间[101 办公室]的总冷指标和总热指标均为0，估算负荷为0。"));
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
    // The project selected: its page with the origin in the coordinate bar, and the tool bars.
    shots.push_back({QStringLiteral("TVoro_Main-project"), [](TVoro_Main& window) {
                         if (CTreeItem* root = window.MainTreeView()->TopItem(0))
                             window.MainTreeView()->Select(root);
                         QApplication::processEvents();
                         auto picture = std::make_unique<QLabel>();
                         picture->setPixmap(ShotPicture(window));
                         picture->setFixedSize(picture->pixmap().size());
                         return std::unique_ptr<QWidget>(std::move(picture));
                     }});
    // The hint of the tree: the pointer rests on the deepest row in sight, and the hint, a window
    // of its own, is drawn into the main window's picture where the screen shows it.
    shots.push_back({QStringLiteral("TVoro_Main-hint"), [](TVoro_Main& window) {
                         QTreeWidget* tree = window.TreeWidget();
                         tree->expandAll();
                         QApplication::processEvents();
                         QTreeWidgetItem* deepest = nullptr;
                         int depth = -1;
                         for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                             int level = 0;
                             for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                                 ++level;
                             if (level > depth && tree->viewport()->rect().contains(tree->visualItemRect(*it))) {
                                 deepest = *it;
                                 depth = level;
                             }
                         }
                         auto picture = std::make_unique<QLabel>();
                         QPixmap screen = window.grab();
                         if (deepest) {
                             const QPoint at = tree->visualItemRect(deepest).center();
                             QCursor::setPos(tree->viewport()->mapToGlobal(at));
                             window.CustomHint()->ShowTreeHint(tree, at);
                             QApplication::processEvents();
                             screen = window.grab();
                             QPainter painter(&screen);
                             painter.drawPixmap(window.CustomHint()->pos() - window.mapToGlobal(QPoint(0, 0)),
                                                window.CustomHint()->grab());
                         }
                         picture->setPixmap(screen);
                         picture->setFixedSize(screen.size());
                         return std::unique_ptr<QWidget>(std::move(picture));
                     }});
    // The lines "最大负荷" shows for the first building, its long notes among them.
    shots.push_back({QStringLiteral("TViewMaxLoadForm"), [](TVoro_Main& window) {
                         auto form = std::make_unique<TViewMaxLoadForm>(&window);
                         form->SetLines(BuildingLoadLines());
                         return std::unique_ptr<QWidget>(std::move(form));
                     }});
}
