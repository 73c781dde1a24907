#include "bulk/TBatchAdd.h"

#include "bulk/CBatchElementAdd.h"
#include "bulk/CBulkDialogFrame.h"
#include "bulk/TPageTabs.h"
#include "model/CElementBase.h"
#include "model/CElementManage.h"
#include "model/NameTables.h"
#include "pages/TInsideWallForm.h"
#include "pages/TNetAreaLine.h"
#include "pages/TOutsideWallForm.h"
#include "platform/core/CTool.h"
#include "widgets/CBulkTree.h"
#include "widgets/ModalResult.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TPopupTree.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr int kOutsideWallType = 9;

constexpr const char* kCaptions[TBatchAdd::PageCount] = {
    "  人员", "  照明", "电热设备", "电子设备", "电动设备", "  外墙", "  外窗",     "  外门", "玻璃幕墙",
    "  内墙", "  内窗", "  内门",   "  楼板",   "  屋顶",   "  天窗", "  闷顶",     "玻璃屋顶", "  地板",
    "  地面", "悬空地板", "  缝墙", "食物及其它", "水面蒸发", "空气渗透", "地下室外墙",
};
} // namespace

TBatchAdd::TBatchAdd(QWidget* owner) : TProgramDialog(owner, NoCancel)
{
    setObjectName(QStringLiteral("TBatchAdd"));
    setWindowTitle(QStringLiteral("添加房间元素"));

    Label23 = new QLabel(QStringLiteral("请先操作右侧再操作左侧,即确定要添加元素再选择房间源"), this);
    Label23->setObjectName(QStringLiteral("Label23"));
    Label23->setStyleSheet(QStringLiteral("color: red;"));
    Label23->setWordWrap(true);

    auto* source = new QGroupBox(QStringLiteral("房间源"), this);
    CheckTreeView1 = CBulkDialogFrame::CheckTree(source, QStringLiteral("CheckTreeView1"));

    AdvPageControl4 = new TPageTabs(7, this);
    AdvPageControl4->setObjectName(QStringLiteral("AdvPageControl4"));
    for (int i = 0; i < PageCount; ++i) {
        auto* sheet = new QWidget;
        // A page taller or wider than the fixed window scrolls instead of being cut off.
        auto* scroll = new QScrollArea(sheet);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto* host = new QWidget;
        // The page sits at the top of its column, the stretch below it.
        auto* column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch(1);
        scroll->setWidget(host);
        auto* add = new QPushButton(QStringLiteral("添加"), sheet);
        add->setObjectName(QStringLiteral("Button1"));
        auto* close = new QPushButton(QStringLiteral("关闭"), sheet);
        close->setObjectName(QStringLiteral("Button6"));
        connect(add, &QPushButton::clicked, this, &TBatchAdd::Button1Click);
        connect(close, &QPushButton::clicked, this, &TBatchAdd::Button6Click);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(add);
        buttons->addWidget(close);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll, 1);
        layout->addLayout(buttons);
        AdvPageControl4->AddPage(sheet, PageCaption(i));
        m_hosts << host;
        m_addButtons << add;
        m_closeButtons << close;
    }
    connect(AdvPageControl4, &TPageTabs::CurrentChanged, this, &TBatchAdd::AdvPageControl4Change);

    // The tree keeps the width of its longest name: the pages would take every pixel the tabs leave.
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(Label23);
    leftLayout->addWidget(source, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(left);
    layout->addWidget(AdvPageControl4, 1);
    CBulkDialogFrame::Apply(*this, 707, 606);
}

QString TBatchAdd::PageCaption(int page)
{
    return page >= 0 && page < PageCount ? QString::fromUtf8(kCaptions[page]) : QString();
}

int TBatchAdd::AddedType(int page)
{
    if (page < 0 || page >= PageCount)
        return -1;
    // Type 28 (others) has no page: the last page adds basement walls.
    return page == PageCount - 1 ? 29 : page + 4;
}

int TBatchAdd::ParentType(int page)
{
    const int type = AddedType(page);
    return type < 0 ? -1 : CElementManage::Current().GetParentType(type);
}

void TBatchAdd::showEvent(QShowEvent* event)
{
    // Not again when the window comes back from being minimised: what was ticked and chosen stays.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TBatchAdd::FormShow()
{
    ShowTemplatePage();
}

void TBatchAdd::AdvPageControl4Change()
{
    TPopupTree::SharedPopupTree().clear();
    ShowTemplatePage();
}

void TBatchAdd::ShowTemplatePage()
{
    const int page = AdvPageControl4->CurrentIndex();
    const int type = AddedType(page);
    CBulkDialogFrame::FillUnticked(*CheckTreeView1, ParentType(page));

    QWidget* host = m_hosts.value(page);
    TElementParamEdit* shown = m_template.Show(type, host);
    if (auto* column = shown ? qobject_cast<QVBoxLayout*>(host->layout()) : nullptr) {
        column->removeWidget(shown);
        column->insertWidget(0, shown, 0, Qt::AlignLeft);
    }
    // A template belongs to no room: no neighbour to pick, no openings to subtract.
    if (auto* wall = qobject_cast<TInsideWallForm*>(shown))
        wall->Panel2->hide();
    else if (auto* outside = qobject_cast<TOutsideWallForm*>(shown))
        outside->NetAreaLine->NetArea->hide();
}

void TBatchAdd::Button1Click()
{
    const int page = AdvPageControl4->CurrentIndex();
    const int type = AddedType(page);
    const int parentType = ParentType(page);
    if (!m_template.Element())
        return;
    // A box of the template that cannot be stored is named, and nothing is added.
    if (!m_template.Save())
        return;
    const QList<CNodeData*> parents = CBulkTree::TickedNodes(*CheckTreeView1, parentType);
    CTool& tool = CTool::Current();
    if (parents.isEmpty()) {
        tool.ShowMessage(QStringLiteral("请选择含有[%1]的节点").arg(ElementTypeName(parentType)));
        return;
    }
    if (!CBatchElementAdd::AcceptZeroArea(parents, type, *m_template.Element()))
        return;
    if (!CBatchElementAdd::AcceptSecondOfKind(parents, type))
        return;
    const int added = CBatchElementAdd::AddUnder(parents, type, *m_template.Element());
    if (added == 0) {
        tool.ShowMessage(QStringLiteral("[%1]未能添加，工程未作任何修改。").arg(ElementTypeName(type)));
        return;
    }
    // The dialog shows what it holds before it says so: the parents unticked, the tree as the user
    // opened it, and the template with the construction and sizes just added, for the next add.
    CBulkTree::UntickAll(*CheckTreeView1);
    tool.ShowMessage(CBatchElementAdd::AddedNotice(type, added));
    CBulkDialogFrame::RefreshMainWindow();
}

void TBatchAdd::Button6Click()
{
    CBulkDialogFrame::RefreshMainWindow();
    done(mrCancel);
}

void TBatchAdd::reject()
{
    Button6Click();
}
