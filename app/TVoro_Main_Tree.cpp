#include "app/TProjectTreeDelegate.h"
#include "app/TVoro_Main.h"
#include "bulk/TBatchAdd.h"
#include "bulk/TBatchCopy.h"
#include "bulk/TBatchDelete.h"
#include "bulk/TBatchRoom.h"
#include "bulk/TElement_Form.h"
#include "bulk/TStorey_Room_Form.h"
#include "widgets/CElementImages.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/ModalResult.h"
#include "widgets/TellRefusedEdit.h"

#include "model/CElementManage.h"
#include "model/CNodeClipboard.h"
#include "model/CNodeData.h"
#include "model/CNodeDeletion.h"
#include "model/CNodeMove.h"
#include "model/CNodeStateKeep.h"
#include "model/CPeopleShare.h"
#include "model/CRoom.h"
#include "model/CTreeEdit.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/CUseLoadChanges.h"
#include "model/NameTables.h"
#include "pages/CPageCycle.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QTreeWidget>

namespace {
constexpr int kItemRole = Qt::UserRole + 1;
constexpr int kFolderType = 30;

QLineEdit* FocusedEditor()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

qint64 NowMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}
} // namespace

// --- mirror of the core tree view

CTreeItem* TVoro_Main::TreeItemOf(QTreeWidgetItem* widgetItem) const
{
    return widgetItem ? reinterpret_cast<CTreeItem*>(widgetItem->data(0, kItemRole).value<quintptr>())
                      : nullptr;
}

void TVoro_Main::ItemAdded(CTreeItem* item)
{
    ++m_mirroring;
    QTreeWidgetItem* parent = item->Parent() ? m_widgetItems.value(item->Parent()) : nullptr;
    auto* widgetItem = new QTreeWidgetItem;
    widgetItem->setData(0, kItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
    if (parent)
        parent->addChild(widgetItem);
    else
        m_treeWidget->addTopLevelItem(widgetItem);
    m_widgetItems.insert(item, widgetItem);
    --m_mirroring;
}

void TVoro_Main::ForgetWidgetItems(CTreeItem* item)
{
    m_widgetItems.remove(item);
    for (int i = 0; i < item->Count(); ++i)
        ForgetWidgetItems(item->Item(i));
}

void TVoro_Main::ItemRemoving(CTreeItem* item)
{
    ++m_mirroring;
    QTreeWidgetItem* widgetItem = m_widgetItems.value(item);
    ForgetWidgetItems(item);
    delete widgetItem;
    --m_mirroring;
}

void TVoro_Main::ItemsCleared()
{
    ++m_mirroring;
    m_widgetItems.clear();
    m_treeWidget->clear();
    --m_mirroring;
}

void TVoro_Main::ItemRenamed(CTreeItem* item)
{
    ++m_mirroring;
    if (QTreeWidgetItem* widgetItem = m_widgetItems.value(item))
        widgetItem->setText(0, item->Text());
    --m_mirroring;
    // The selected node's path names it and its ancestors, whatever renamed them.
    CTreeItem* selected = m_treeView.Selected();
    for (CTreeItem* up = selected; up; up = up->Parent()) {
        if (up == item) {
            ShowSelectedPath();
            break;
        }
    }
}

void TVoro_Main::ItemImageChanged(CTreeItem* item)
{
    ++m_mirroring;
    if (QTreeWidgetItem* widgetItem = m_widgetItems.value(item)) {
        widgetItem->setIcon(0, CElementImages::Image(item->ImageIndex()));
        widgetItem->setForeground(0, item->IsActive()
                                         ? m_treeWidget->palette().text()
                                         : m_treeWidget->palette().brush(QPalette::Disabled, QPalette::Text));
        widgetItem->setToolTip(0, item->IsActive() ? QString() : QStringLiteral("闲置"));
        widgetItem->setData(0, TProjectTreeDelegate::IdleRole, !item->IsActive());
    }
    --m_mirroring;
    // However the selected node became idle or active, its commands and page follow at once.
    if (item == m_treeView.Selected()) {
        UpdateNodeActions(item);
        EnablePageControls(item->IsActive());
    }
}

void TVoro_Main::ItemExpanded(CTreeItem* item)
{
    ++m_mirroring;
    if (QTreeWidgetItem* widgetItem = m_widgetItems.value(item))
        widgetItem->setExpanded(true);
    --m_mirroring;
}

void TVoro_Main::ItemCollapsed(CTreeItem* item)
{
    ++m_mirroring;
    if (QTreeWidgetItem* widgetItem = m_widgetItems.value(item))
        widgetItem->setExpanded(false);
    --m_mirroring;
}

void TVoro_Main::MirrorSelection()
{
    ++m_mirroring;
    QTreeWidgetItem* widgetItem = WidgetItem(m_treeView.Selected());
    // Current and highlighted alike: the current row alone is selected.
    m_treeWidget->setCurrentItem(widgetItem);
    if (widgetItem)
        m_treeWidget->scrollToItem(widgetItem);
    --m_mirroring;
}

void TVoro_Main::SelectionChanged(CTreeItem* item)
{
    MirrorSelection();
    if (item)
        TreeView1Change(item);
    else
        ShowNoSelection();
}

void TVoro_Main::UpdateBegun()
{
    m_treeWidget->setUpdatesEnabled(false);
}

void TVoro_Main::UpdateEnded()
{
    if (m_treeView.UpdateDepth() == 0)
        m_treeWidget->setUpdatesEnabled(true);
}

void TVoro_Main::OnWidgetCurrentChanged(QTreeWidgetItem* current)
{
    if (m_mirroring)
        return;
    CTreeItem* item = TreeItemOf(current);
    if (item && item != m_treeView.Selected())
        m_treeView.Select(item);
}

void TVoro_Main::OnWidgetItemExpanded(QTreeWidgetItem* widgetItem, bool expanded)
{
    // Heard also while mirroring: showing a selected row opens the rows above it on the screen,
    // and a row open there is open for the tree, or a refill of the tree would close it. A row
    // opened by the mirror itself is open already and goes no further.
    CTreeItem* item = TreeItemOf(widgetItem);
    if (!item || item->Expanded() == expanded)
        return;
    ++m_mirroring;
    if (expanded)
        m_treeView.Expand(item);
    else
        m_treeView.Collapse(item);
    --m_mirroring;
}

void TVoro_Main::OnWidgetItemChanged(QTreeWidgetItem* widgetItem)
{
    if (m_mirroring || !m_renaming)
        return;
    CTreeItem* item = TreeItemOf(widgetItem);
    if (!item)
        return;
    QString text = widgetItem->text(0);
    TreeView1Edited(item, text);
    ++m_mirroring;
    widgetItem->setText(0, text);
    widgetItem->setFlags(widgetItem->flags() & ~Qt::ItemIsEditable);
    --m_mirroring;
}

// --- events

bool TVoro_Main::eventFilter(QObject* watched, QEvent* event)
{
    if (m_treeWidget && watched == m_treeWidget->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            TreeView1Click();
            const bool left = mouse->button() == Qt::LeftButton;
            const bool placing = left && m_actionState.CurrentElementTool() != -1;
            const bool onNoRow = left && !m_treeWidget->itemAt(mouse->position().toPoint());
            if (mouse->button() == Qt::RightButton || placing || onNoRow) {
                TreeView1MouseDown(mouse->button(), mouse->position().toPoint());
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            TreeView1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonDblClick:
            TreeView1DblClick(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        default:
            break;
        }
    } else if (m_treeWidget && watched == m_treeWidget && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !m_renaming) {
            TreeView1KeyPress(13);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TVoro_Main::TreeView1MouseDown(Qt::MouseButton button, const QPoint& pos)
{
    CTreeItem* item = TreeItemOf(m_treeWidget->itemAt(pos));
    if (button == Qt::LeftButton) {
        const int tool = m_actionState.CurrentElementTool();
        if (tool == -1) {
            // A click beside the rows selects nothing: no command acts on a node out of sight.
            if (!item && m_treeView.Selected() && m_pages->CommitCurrentEditor())
                m_treeView.Select(nullptr);
            return;
        }
        if (item)
            AddElementUnderNode(item, tool);
        ElementToolClick(-1);
    } else if (button == Qt::RightButton) {
        ElementToolClick(-1);
        if (!item)
            return;
        m_treeView.Select(item);
        // A page that refused its values keeps its node, and a menu over another row would
        // seem to offer that row's commands.
        if (m_treeView.Selected() != item)
            return;
        const QRect rect = m_treeWidget->visualItemRect(m_widgetItems.value(item));
        m_treePopup->popup(m_treeWidget->viewport()->mapToGlobal(rect.bottomLeft()));
    }
}

void TVoro_Main::TreeView1MouseMove(const QPoint& pos)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    const int tool = m_actionState.CurrentElementTool();
    if (tool != -1) {
        if (CTreeItem* item = TreeItemOf(m_treeWidget->itemAt(pos)))
            shape = CSystemGlobalData::CanAddElement(item, tool) ? Qt::DragCopyCursor : Qt::ForbiddenCursor;
    }
    m_treeWidget->viewport()->setCursor(shape);
}

void TVoro_Main::TreeView1DblClick(const QPoint& pos)
{
    // Selecting is the tree's own; renaming is reached through "更名" and the Enter key.
    if (CTreeItem* item = TreeItemOf(m_treeWidget->itemAt(pos)))
        m_treeView.Select(item);
}

void TVoro_Main::TreeView1KeyPress(int key)
{
    if (key == 13)
        StartRename();
}

void TVoro_Main::TreeView1Click()
{
    // Any click ends the permission to edit labels; an open editor commits as it loses the focus.
    m_treeWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TVoro_Main::StartRename()
{
    CTreeItem* item = m_treeView.Selected();
    QTreeWidgetItem* widgetItem = item ? m_widgetItems.value(item) : nullptr;
    if (m_renaming || !widgetItem)
        return;
    m_renaming = true;
    ++m_mirroring;
    widgetItem->setFlags(widgetItem->flags() | Qt::ItemIsEditable);
    --m_mirroring;
    m_treeWidget->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_treeWidget->editItem(widgetItem);
}

void TVoro_Main::TreeView1Edited(CTreeItem* item, QString& text)
{
    m_renaming = false;
    m_treeWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (!item || !item->Node() || text == item->Text())
        return;
    bool renamed = false;
    // Nothing may leave here: Qt's editor is committing, and would take no other commit afterwards.
    const bool written = TellRefusedEdit(QStringLiteral("更名失败"),
                                         QStringLiteral("“%1”没有更名为“%2”，工程中仍是原名").arg(item->Text(), text),
                                         [&] { renamed = item->Node()->RenameNode(text); });
    if (!written) {
        text = item->Text();
        return;
    }
    if (renamed) {
        SetPathCaption(CSystemGlobalData::GetTreePath(item));
        return;
    }
    CTool::Current().ShowMessageBox(
        QStringLiteral("更名失败"),
        QStringLiteral("请重新输入\n命名限制:1,不能含有~和@字符 2，在12个汉字长度内 "
                       "3，不可重名 4，不能为空"),
        6, 0);
    text = item->Text();
}

bool TVoro_Main::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_treeWidget->hasFocus() || m_renaming)
        return false;
    auto run = [this](const char* name) {
        QAction* action = Action(QString::fromLatin1(name));
        if (action->isEnabled())
            action->trigger();
        return true;
    };
    if (key == Qt::Key_Delete)
        return run("Action_Delete");
    if (key == Qt::Key_F2 && !modifiers)
        return run("act_edit");
    if (!(modifiers & Qt::ControlModifier))
        return false;
    switch (key) {
    case Qt::Key_V:
        return run("Action_Paste");
    case Qt::Key_C:
        return run("Action_Copy");
    case Qt::Key_X:
        return run("Action_Cut");
    case Qt::Key_F:
        return run("Action_Find");
    default:
        return false;
    }
}

// --- node commands

void TVoro_Main::Action_CopyExecute()
{
    if (m_renaming) {
        if (QLineEdit* editor = FocusedEditor())
            editor->copy();
        return;
    }
    // The copy is made from the rows: what the page holds goes into them first.
    if (!m_pages->CommitCurrentEditor())
        return;
    CNodeClipboard::Current().Copy();
    ApplyNodeCommands(m_treeView.Selected());
}

void TVoro_Main::Action_CutExecute()
{
    if (m_renaming) {
        if (QLineEdit* editor = FocusedEditor())
            editor->cut();
        return;
    }
    if (!m_pages->CommitCurrentEditor())
        return;
    CNodeClipboard::Current().Cut();
    ApplyNodeCommands(m_treeView.Selected());
}

void TVoro_Main::Action_PasteExecute()
{
    if (m_renaming) {
        if (QLineEdit* editor = FocusedEditor())
            editor->paste();
        return;
    }
    CNodeClipboard& clipboard = CNodeClipboard::Current();
    const int kind = clipboard.CanPaste(m_treeView.Selected());
    if (kind != 1 && kind != 2)
        return;
    // The paste builds the tree's items anew, and the page with them.
    if (!m_pages->CommitCurrentEditor())
        return;
    clipboard.Paste(kind);
}

void TVoro_Main::Action_DeleteExecute()
{
    CTreeItem* item = m_treeView.Selected();
    if (!item)
        return;
    if (m_renaming) {
        if (QLineEdit* editor = FocusedEditor())
            editor->del();
        return;
    }
    if (!item->Node() || !item->Parent())
        return;
    CNodeData* node = item->Node();
    CNodeDeletion deletion({node});
    if (!deletion.CommitOpenPage() ||
        CTool::Current().AskBeforeLoss(QStringLiteral("警告"), deletion.Question(), 0) != 6)
        return;
    CNodeData* parent = node->Parent();
    int place = 0;
    while (place < parent->ChildCount() && parent->Child(place) != node)
        ++place;
    if (!deletion.RunAndTell())
        return;
    // The user goes on beside what went: the next sibling, else the one before, else the parent.
    CNodeData* next = place < parent->ChildCount() ? parent->Child(place)
                      : place > 0                  ? parent->Child(place - 1)
                                                   : parent;
    if (CTreeItem* shown = next->TreeItem())
        m_treeView.Select(shown);
    if (!deletion.Orphaned().isEmpty())
        CTool::Current().ShowMessage(deletion.Notice());
}

void TVoro_Main::Action_EnabledExecute()
{
    CTreeItem* item = m_treeView.Selected();
    if (!item || !item->Node() || !m_pages->CommitCurrentEditor() ||
        !TellRefusedEdit(QStringLiteral("激活失败"), QStringLiteral("“%1”没有激活，工程未作修改").arg(item->Text()),
                         [item] { item->Node()->SetNodeStatus(true); }))
        return;
    Action(QStringLiteral("Action_Enabled"))->setEnabled(false);
    Action(QStringLiteral("Action_DisEnabled"))->setEnabled(true);
    EnablePageControls(true);
    if (const QString shared = CPeopleShare::AddedNotice(*item->Node()); !shared.isEmpty())
        CTool::Current().ShowMessageBox(QStringLiteral("激活"), shared, 6, 2);
}

void TVoro_Main::Action_DisEnabledExecute()
{
    CTreeItem* item = m_treeView.Selected();
    if (!item || !item->Node() || !m_pages->CommitCurrentEditor() ||
        !TellRefusedEdit(QStringLiteral("闲置失败"), QStringLiteral("“%1”没有闲置，工程未作修改").arg(item->Text()),
                         [item] { item->Node()->SetNodeStatus(false); }))
        return;
    Action(QStringLiteral("Action_Enabled"))->setEnabled(true);
    Action(QStringLiteral("Action_DisEnabled"))->setEnabled(false);
    EnablePageControls(false);
}

void TVoro_Main::MoveSelected(CNodeMove::EWhere where)
{
    CTreeItem* item = m_treeView.Selected();
    if (!item || !item->Parent() || !item->Node() || !item->Node()->Parent())
        return;
    CTreeItem* parentItem = item->Parent();
    CNodeData* parent = parentItem->Node();
    // The move builds the siblings' items anew and shows the page again from the row.
    if (!parent || !m_pages->CommitCurrentEditor())
        return;
    CNodeStateKeep keep;
    bool moved = false;
    if (TellRefusedEdit(QStringLiteral("移动失败"),
                        QStringLiteral("“%1”没有移动，工程中的次序不变").arg(item->Text()),
                        [&] { moved = CNodeMove::Move(*item->Node(), where); }) &&
        moved)
        parent->BuildTreeItems(parentItem, nullptr, true);
}

void TVoro_Main::Action_TopExecute()
{
    MoveSelected(CNodeMove::EWhere::Top);
}

void TVoro_Main::Action_FrontExecute()
{
    MoveSelected(CNodeMove::EWhere::Front);
}

void TVoro_Main::Action_HeirExecute()
{
    MoveSelected(CNodeMove::EWhere::Back);
}

void TVoro_Main::Action_ParentExecute()
{
    if (CTreeItem* item = m_treeView.Selected(); item && item->Parent())
        m_treeView.Select(item->Parent());
}

void TVoro_Main::Action_ExpandExecute()
{
    if (QTreeWidgetItem* widgetItem = WidgetItem(m_treeView.Selected()))
        m_treeWidget->expandRecursively(m_treeWidget->indexFromItem(widgetItem));
}

void TVoro_Main::Action_FurlExecute()
{
    QTreeWidgetItem* top = WidgetItem(m_treeView.Selected());
    if (!top)
        return;
    std::function<void(QTreeWidgetItem*)> collapse = [&collapse](QTreeWidgetItem* widgetItem) {
        for (int i = 0; i < widgetItem->childCount(); ++i)
            collapse(widgetItem->child(i));
        widgetItem->setExpanded(false);
    };
    collapse(top);
}

void TVoro_Main::act_editExecute()
{
    StartRename();
}

void TVoro_Main::Action_ADDExecute()
{
    if (!m_elementPalette) {
        m_elementPalette = new TElement_Form(this);
        m_elementPalette->BeforeAdd = [this] { return m_pages->CommitCurrentEditor(); };
        m_elementPalette->AfterAdd = [this](bool) { ShowElementEditor(m_treeView.Selected()); };
    }
    const QPoint pageArea = m_pageGroup->mapToGlobal(m_pageGroup->contentsRect().topLeft());
    m_elementPalette->ShowAt(pageArea.y(), QCursor::pos().x());
}

void TVoro_Main::atc_BatchAlterExecute()
{
    if (!m_pages->CommitCurrentEditor())
        return;
    TBatchRoom form(this);
    form.exec();
    if (form.Changes() > 0) {
        RefreshMainWindow();
        CNodeStateKeep keep;
        ReloadTreeView();
    }
    ShowElementEditor(m_treeView.Selected());
}

void TVoro_Main::atc_BatchDeleteExecute()
{
    if (!m_pages->CommitCurrentEditor())
        return;
    TBatchDelete(this).exec();
    ShowElementEditor(m_treeView.Selected());
}

void TVoro_Main::atc_BatchCopyExecute()
{
    if (!m_pages->CommitCurrentEditor())
        return;
    TBatchCopy(this).exec();
    ShowElementEditor(m_treeView.Selected());
}

void TVoro_Main::atc_BatchAddExecute()
{
    if (!m_pages->CommitCurrentEditor())
        return;
    TBatchAdd(this).exec();
    ShowElementEditor(m_treeView.Selected());
}

void TVoro_Main::atc_BatchOpExecute() {}

bool TVoro_Main::ShowBatchStoreyRoomForm(CTreeItem* item, const QString& kind)
{
    // The new storeys and rooms take their heights from the rows.
    if (!m_pages->CommitCurrentEditor())
        return false;
    return RunBatchStoreyRoomForm(item, kind, false);
}

bool TVoro_Main::RunBatchStoreyRoomForm(CTreeItem* item, const QString& kind, bool newNode)
{
    if (!item || !item->Node())
        return false;
    TStorey_Room_Form form(this, item->Node(), kind);
    form.SetForNewNode(newNode);
    return form.exec() == mrOk;
}

void TVoro_Main::AddElementUnderNode(CTreeItem* item, int type)
{
    if (!item || !item->Node())
        return;
    if (!CSystemGlobalData::CanAddElement(item, type)) {
        // A tool let go over the wrong row says where its element goes.
        if (type >= 0 && type < kFolderType)
            CTool::Current().ShowMessageBox(
                QStringLiteral("添加%1").arg(ElementTypeName(type)),
                QStringLiteral("%1要放在%2下，不能放在%3“%4”下：请点击要放入的%2。")
                    .arg(ElementTypeName(type), ElementTypeName(CElementManage::Current().GetParentType(type)),
                         ElementTypeName(item->Type()), item->Text()),
                6, 2);
        return;
    }
    // A page that refuses its values keeps its node selected, and nothing is added meanwhile.
    if (!m_pages->CommitCurrentEditor())
        return;
    CNodeData* node = item->Node();
    CNodeData* child = nullptr;
    const QString what = QStringLiteral("“%1”下没有添加%2，工程未作修改").arg(item->Text(), ElementTypeName(type));
    if (!TellRefusedEdit(QStringLiteral("添加失败"), what, [&] {
            // A room comes with its people, its lighting and the loads its use sizes, or not at all.
            CTreeEdit edit;
            child = node->CreateChild(type, QString(), nullptr, 0);
            if (!child || type != 3) {
                edit.Commit();
                return;
            }
            child->CreateChild(4, QStringLiteral("人员"), nullptr, 0);
            child->CreateChild(5, QStringLiteral("照明"), nullptr, 0);
            // The further loads its use sizes, as picking the use on the room's page adds them.
            CUseLoadChanges useLoads;
            if (auto* room = dynamic_cast<CRoom*>(child->LoadElement()))
                room->AddUseLoads(&useLoads);
            edit.Commit();
            CSysOutputManage::Instance().AddOutputLines(SysOutputOther, useLoads.Lines());
        }) ||
        !child)
        return;
    node->BuildTreeItems(item, nullptr, true);
    if (type == 1 || type == 2) {
        // "取消" in the dialog of the new building's storeys or the new storey's rooms creates
        // nothing: the node placed for it goes again.
        if (child->TreeItem() &&
            !RunBatchStoreyRoomForm(child->TreeItem(),
                                    type == 1 ? QStringLiteral("Storey") : QStringLiteral("Room"), true)) {
            child->DeleteNodeRows(true);
            node->BuildTreeItems(item, nullptr, true);
            return;
        }
    }
    node->BuildTreeItems(item, nullptr, true);
    // The new element is shown and selected, however the branches above it were left.
    for (CTreeItem* up = item; up; up = up->Parent())
        m_treeView.Expand(up);
    if (child->TreeItem())
        m_treeView.Select(child->TreeItem());
    // A second people element shares the room's persons: said at once, not first in the run.
    if (const QString shared = CPeopleShare::AddedNotice(*child); !shared.isEmpty())
        CTool::Current().ShowMessageBox(QStringLiteral("添加人员"), shared, 6, 2);
}

void TVoro_Main::ElementToolClick(int tag)
{
    const int type = m_actionState.ElementToolClick(tag, NowMs());
    if (type != -1)
        AddElementUnderNode(m_treeView.Selected(), type);
    // The bar shows the chosen tool.
    for (QAction* action : m_elementBar->actions())
        action->setChecked(action->data().toInt() == m_actionState.CurrentElementTool());
}
