/*
 * Runs the room deletion dialog. Showing it fills the tree with rooms; Button2Click builds one
 * CNodeDeletion from the ticked ones and uses it for the question, the deletion and the closing
 * notice. The dialog stays open for further deletions, and the main window is refreshed when it
 * closes. The selection kept since construction spans all deletions of one session.
 */
#include "bulk/TBatchDelete.h"

#include "bulk/CBulkDialogFrame.h"
#include "model/CNodeDeletion.h"
#include "model/CNodeStateKeep.h"
#include "model/CRoom.h"
#include "platform/core/CTool.h"
#include "widgets/CBulkTree.h"
#include "widgets/ModalResult.h"
#include "widgets/TCheckTreeView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TBatchDelete::TBatchDelete(QWidget* owner) : TProgramDialog(owner, NoCancel)
{
    setObjectName(QStringLiteral("TBatchDelete"));
    setWindowTitle(QStringLiteral("删除房间"));

    auto* group = new QGroupBox(QStringLiteral("删除房间节点"), this);
    CheckTreeView2 = CBulkDialogFrame::CheckTree(group, QStringLiteral("CheckTreeView2"));

    Button2 = new QPushButton(QStringLiteral("删除"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("关闭"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    connect(Button2, &QPushButton::clicked, this, &TBatchDelete::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TBatchDelete::Button3Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    CBulkDialogFrame::Apply(*this, 321, 441);
    // The main tree's selection, before a room that holds it may go.
    m_mainSelection = std::make_unique<CNodeStateKeep>(CNodeStateKeep::EKeep::Selection);
}

// Defined here, where CNodeStateKeep is a complete type, as deleting the held object requires.
TBatchDelete::~TBatchDelete() = default;

void TBatchDelete::showEvent(QShowEvent* event)
{
    // Not again when the window comes back from being minimised: what was ticked and chosen stays.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TBatchDelete::FormShow()
{
    CBulkDialogFrame::FillUnticked(*CheckTreeView2, CRoom::TypeCode);
}

void TBatchDelete::Button2Click()
{
    // Nothing is deleted yet: the object only holds the chosen rooms until RunAndTell.
    CNodeDeletion deletion(CBulkTree::TickedNodes(*CheckTreeView2, CRoom::TypeCode));
    if (deletion.IsEmpty()) {
        CTool::Current().ShowMessage(QStringLiteral("请选择删除房间"));
        return;
    }
    // Any answer other than 6 returns with the tree and its ticks as they were.
    if (CTool::Current().AskBeforeLoss(QStringLiteral("确认删除"), deletion.Question(), 0,
                                       QStringLiteral("是"), QStringLiteral("否")) != 6)
        return;
    if (!deletion.RunAndTell())
        return;
    // Asks the same object that ran the deletion, so it has to live until this message; the notice
    // is added only when Orphaned has entries.
    CTool::Current().ShowMessage(deletion.Orphaned().isEmpty()
                                     ? QStringLiteral("删除成功")
                                     : QStringLiteral("删除成功\n\n") + deletion.Notice());
    // Reads the rooms again, so the deleted ones leave the tree and cannot be ticked a second
    // time.
    FormShow();
}

void TBatchDelete::Button3Click()
{
    CBulkDialogFrame::RefreshMainWindow();
    // Released only after the main window has been refreshed, and before the dialog closes. A
    // second call finds it already null, which reset accepts.
    m_mainSelection.reset();
    done(mrCancel);
}

void TBatchDelete::reject()
{
    Button3Click();
}
