#include "app/TVoro_Main.h"
#include "widgets/CHistoryManage.h"

#include "model/CElementManage.h"
#include "model/CNodeClipboard.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "pages/CPageCycle.h"
#include "pages/TElementParamEdit.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"

#include <QAction>
#include <QGroupBox>

namespace {
// Element types whose minimum thermal resistance is checked in the heating design types.
constexpr int kThermalCheckTypes[] = {9, 11, 13, 22, 17, 21, 23, 24, 19, 29};

bool IsThermalCheckType(int type)
{
    for (int t : kThermalCheckTypes)
        if (t == type)
            return true;
    return false;
}
} // namespace

TElementParamEdit* TVoro_Main::OpenPage() const
{
    return m_pages->Current();
}

bool TVoro_Main::CommitCurrentEditor(QString* failure)
{
    return m_pages->CommitCurrentEditor(failure);
}

void TVoro_Main::HideOpenPage()
{
    m_pages->HideCurrent();
}

bool TVoro_Main::PageShowsNodeWithin(const CNodeData& top) const
{
    for (const CNodeData* node = m_pages->CurrentNode(); node; node = node->Parent())
        if (node == &top)
            return true;
    return false;
}

bool TVoro_Main::CommitOpenPageBeside(const QList<CNodeData*>& going)
{
    // A page of a node that goes with them need not take what it holds.
    for (const CNodeData* node : going)
        if (node && PageShowsNodeWithin(*node))
            return true;
    return m_pages->CommitCurrentEditor();
}

void TVoro_Main::ShowOpenPageAgain()
{
    CNodeData* node = m_pages->CurrentNode();
    if (node && node->TreeItem())
        ShowElementEditor(node->TreeItem());
}

bool TVoro_Main::CloseOpenPage()
{
    CNodeData* node = m_pages->CurrentNode();
    QString why;
    if (node && !m_pages->CommitCurrentEditor(&why, &why)) {
        // The edits would go with the page: the user mends them, or lets them go knowingly.
        const QString question =
            QStringLiteral("“%1”的修改未能保存：\n%2\n\n放弃这些修改吗？选“返回修改”可回到该页改正。")
                .arg(CSystemGlobalData::GetTreePath(node->TreeItem()), why);
        if (CTool::Current().AskBeforeLoss(QStringLiteral("修改未保存"), question, 0, QStringLiteral("放弃修改"),
                                           QStringLiteral("返回修改")) != 6)
            return false;
        // What a write stopped half-way left in the element goes too: it is read from its row again.
        node->ReleaseElements(false, true);
    }
    HideOpenPage();
    return true;
}

void TVoro_Main::ShowElementEditor(CTreeItem* item)
{
    if (!item || !item->Node()) {
        m_pages->HideCurrent();
        return;
    }
    m_pages->ShowElementEditor(item);
}

void TVoro_Main::EnablePageControls(bool enabled)
{
    if (TElementParamEdit* page = m_pages->Current())
        page->SetControlsEnabled(enabled);
}

void TVoro_Main::ReloadTreeView()
{
    HideOpenPage();
    CTreeView2DB::Current().FillTreeView(m_treeView, nullptr, true);
}

void TVoro_Main::UpdateNodeActions(CTreeItem* item)
{
    if (!item)
        return;
    // The project page too: it shows the project's origin, the X0 Y0 Z0 half of the bar.
    m_coordinateGroupBox->show();
    ApplyNodeCommands(item);
}

void TVoro_Main::ApplyNodeCommands(CTreeItem* item)
{
    const bool open = CSystemGlobalData::Exists() && CSystemGlobalData::Current().IsProjectOpen();
    if (!open)
        item = nullptr;
    const int type = item ? item->Type() : -1;
    const int designType = open ? CSystemGlobalData::Current().DesignType : -1;
    if (designType == 0 || designType == 1)
        Action(QStringLiteral("Action_ADD"))->setEnabled(false);
    Action(QStringLiteral("ToolButton3"))->setEnabled(designType >= 6 && designType <= 8 && IsThermalCheckType(type));
    Action(QStringLiteral("Action_CAD"))->setEnabled(type == 2);
    const bool child = item && item->Parent() != nullptr;
    Action(QStringLiteral("Action_Delete"))->setEnabled(child);
    const bool active = item && CElementManage::IsActiveImage(item->ImageIndex());
    Action(QStringLiteral("Action_Enabled"))->setEnabled(child && !active);
    Action(QStringLiteral("Action_DisEnabled"))->setEnabled(child && active);
    // Nothing copied, or what was copied is gone with its project or deleted: nothing to paste.
    Action(QStringLiteral("Action_Paste"))
        ->setEnabled(open && CNodeClipboard::Exists() && CNodeClipboard::Current().Holds());
}

void TVoro_Main::ShowSelectedPath()
{
    CTreeItem* item = m_treeView.Selected();
    if (!item)
        return;
    SetPathCaption(CSystemGlobalData::GetTreePath(item));
}

void TVoro_Main::ShowNoSelection()
{
    // Nothing is selected (the node was deleted): no path, no page and no commands of a node.
    SetPathCaption(QString());
    HideOpenPage();
    m_coordinateGroupBox->hide();
    ApplyNodeCommands(nullptr);
}

void TVoro_Main::RefreshSelectedPage()
{
    CTreeItem* item = m_treeView.Selected();
    if (!item || !item->Node())
        return;
    item->Node()->ReleaseElements(false, true);
    ShowElementEditor(item);
}

void TVoro_Main::ShowNodeHeader(CTreeItem* item)
{
    CSystemGlobalData& global = CSystemGlobalData::Current();
    global.RememberSelected(*item->Node());
    SetPathCaption(CSystemGlobalData::GetTreePath(item));
}

void TVoro_Main::TreeView1Change(CTreeItem* item)
{
    if (!item || !item->Node() || m_keepingPage)
        return;
    ShowNodeHeader(item);
    if (!m_pages->CommitCurrentEditor()) {
        KeepPreviousNode();
        return;
    }
    ShowElementEditor(item);
    UpdateNodeActions(item);
    CHistoryManage::Instance().Push(item);
}

void TVoro_Main::KeepPreviousNode()
{
    // The page refused what it holds: its node is selected again and the page stays as typed, so the
    // user can mend it.
    CNodeData* node = m_pages->CurrentNode();
    CTreeItem* previous = node ? node->TreeItem() : nullptr;
    if (!previous)
        return;
    m_keepingPage = true;
    m_treeView.Select(previous);
    m_keepingPage = false;
    ShowNodeHeader(previous);
    // A mouse press that asked for the change goes on to highlight the row it hit after this
    // returns; the highlight goes back to the kept node once the press is over.
    QMetaObject::invokeMethod(this, [this] { MirrorSelection(); }, Qt::QueuedConnection);
}

void TVoro_Main::Action_RelativeCoordinateExecute(QAction* sender)
{
    // The actions are checkable: the trigger has already toggled the sender, so its new state
    // tells whether it was checked before.
    if (!sender || sender->isChecked() == false) {
        if (sender)
            sender->setChecked(true);
        return;
    }
    const int mode = sender->data().toInt();
    Action(QStringLiteral("Action_RelativeCoordinate"))->setChecked(false);
    Action(QStringLiteral("Action_AbsoluteCoordinate"))->setChecked(false);
    sender->setChecked(true);
    if (!CSystemGlobalData::Current().IsProjectOpen())
        return;
    CTool::ExecQuery(TDM_Project::Current().ProjectParameter,
                     CSQLStatement(QStringLiteral("update ProjectParameter set Coordinate = %1 ").arg(mode)));
    CSystemGlobalData::Current().ProjectData().Coordinate = mode;
}

void TVoro_Main::m_X0Change() {}

void TVoro_Main::Action1Execute() {}

void TVoro_Main::Action2Execute() {}
