/*
 * Runs the room copy dialog: one tree of rooms to copy, one of storeys to copy into. Showing the
 * window fills both trees, and the copy buttons all lead to Button4Click, which reads the ticks at
 * that moment, passes them to CBatchRoomCopy and turns the result into a message. After a
 * successful copy both trees and the main tree are rebuilt. Every way of closing shown here passes
 * through Button3Click.
 */
#include "bulk/TBatchCopy.h"

#include "bulk/CBatchRoomCopy.h"
#include "bulk/CBulkDialogFrame.h"
#include "model/CCopiedNeighbours.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/CTreeView2DB.h"
#include "platform/core/CTool.h"
#include "widgets/CBulkTree.h"
#include "widgets/ModalResult.h"
#include "widgets/TCheckTreeView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TBatchCopy::TBatchCopy(QWidget* owner) : TProgramDialog(owner, NoCancel)
{
    setObjectName(QStringLiteral("TBatchCopy"));
    setWindowTitle(QStringLiteral("复制房间"));

    auto* sources = new QGroupBox(QStringLiteral("源节点"), this);
    CheckTreeView2 = CBulkDialogFrame::CheckTree(sources, QStringLiteral("CheckTreeView2"));
    auto* targets = new QGroupBox(QStringLiteral("目标节点"), this);
    CheckTreeView5 = CBulkDialogFrame::CheckTree(targets, QStringLiteral("CheckTreeView5"));
    CheckBox1 = new QCheckBox(QStringLiteral("仅复制对应楼层"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    // The three copy buttons differ only in their tag. The inner lambda holds its own copy of the
    // tag, since the parameter is gone by the time a click arrives.
    const auto button = [this](const QString& caption, const char* name, int tag) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setProperty("Tag", tag);
        connect(made, &QPushButton::clicked, this, [this, tag] { Button4Click(tag); });
        return made;
    };
    Button4 = button(QStringLiteral("复制"), "Button4", 0);
    Button1 = button(QStringLiteral("南北镜像->"), "Button1", 1);
    Button2 = button(QStringLiteral("东西镜像->"), "Button2", 2);
    // Hidden widgets take no room in a Qt layout, so the middle column shows "复制" alone, centred
    // between the two stretches.
    Button1->hide();
    Button2->hide();
    Button3 = new QPushButton(QStringLiteral("关闭"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    connect(Button3, &QPushButton::clicked, this, &TBatchCopy::Button3Click);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(Button4);
    middle->addWidget(Button1);
    middle->addWidget(Button2);
    middle->addStretch(1);
    auto* trees = new QHBoxLayout;
    trees->addWidget(sources, 1);
    trees->addLayout(middle);
    trees->addWidget(targets, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addStretch(1);
    bottom->addWidget(Button3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(trees, 1);
    layout->addLayout(bottom);
    CBulkDialogFrame::Apply(*this, 578, 443);
}

void TBatchCopy::showEvent(QShowEvent* event)
{
    // Not again when the window comes back from being minimised: what was ticked and chosen stays.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TBatchCopy::FormShow()
{
    // Refilling drops the ticks in both trees, so this runs only on a real show and after a
    // successful copy.
    CBulkDialogFrame::FillUnticked(*CheckTreeView2, CRoom::TypeCode);
    CBulkDialogFrame::FillUnticked(*CheckTreeView5, CStorey::TypeCode);
}

void TBatchCopy::Button4Click(int mode)
{
    const CBatchRoomCopy::SResult result =
        CBatchRoomCopy::Copy(CBulkTree::TickedNodes(*CheckTreeView2, CRoom::TypeCode),
                             CBulkTree::TickedNodes(*CheckTreeView5, CStorey::TypeCode), CheckBox1->isChecked(), mode);
    CTool& tool = CTool::Current();
    // The order of the three tests matters: a count of 0 says something about the chosen storeys
    // only once the copy has not failed and a pair was found. Each of them returns before
    // FormShow, so the user can correct the ticks and try again.
    if (result.Failed) {
        tool.ShowMessage(QStringLiteral("房间复制未能完成，工程未作任何修改。"));
        return;
    }
    if (!result.PairFound) {
        tool.ShowMessage(QStringLiteral("请选择操作节点||目标节点!"));
        return;
    }
    if (result.Copied == 0) {
        tool.ShowMessage(QStringLiteral("所选房间不在勾选的楼层中，未复制任何房间。"));
        return;
    }
    // The open property page may show a node the copy has changed.
    if (CProjectTreeHostBase* host = CTreeView2DB::Current().Host())
        host->HideOpenPage();
    // The copies are rooms too, so the source tree has to be read again before they can be ticked
    // in their turn.
    FormShow();
    CBulkDialogFrame::ReloadMainTree();
    QStringList notices{QStringLiteral("复制成功!"), CCopiedNeighbours::Notice(result.LeftByName), result.Joined};
    // QString() equals any empty string, so notices with nothing to say drop out and leave no
    // blank paragraphs. With both empty the message is just "复制成功!".
    notices.removeAll(QString());
    tool.ShowMessage(notices.join(QStringLiteral("\n\n")));
}

void TBatchCopy::Button3Click()
{
    CBulkDialogFrame::RefreshMainWindow();
    // Ends through done and not reject, which is overridden to call this method and would recurse
    // without end. The result is mrCancel even when rooms were copied.
    done(mrCancel);
}

void TBatchCopy::reject()
{
    Button3Click();
}
