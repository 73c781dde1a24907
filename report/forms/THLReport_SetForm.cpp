/*
 * Lets the user pick buildings, storeys and rooms in a check tree, saves the picks as "bOutputHL"
 * and builds the heating-load book from the project. The first show reads the saved ticks by node
 * type and ID, copies the project tree, ties each copied item to its row and then sets the states.
 * Later clicks reach the item data through the tree's callback, so storing and the room check work
 * from that data and not from the widget. Confirming stores first, and only then decides whether a
 * calculation can start.
 */
#include "report/forms/THLReport_SetForm.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/RunMayStart.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CNodeFilter.h"
#include "model/CNodeTreeView.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/ui/CCancelUndo.h"
#include "report/CCalculationBook.h"
#include "report/CHeatingLoadBookBase.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TCheckTreeView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// These node types also index m_levels, so they must agree with the numbers FillTree passes to
// LoadLevel: 1 for Building, 2 for Storey, 3 for Room. Slot 0 of the four stays empty.
constexpr int kRoomType = 3;
constexpr int kStoreyType = 2;
} // namespace

THLReport_SetForm::THLReport_SetForm(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("THLReport_SetForm"));
    setWindowTitle(QStringLiteral("采暖负荷计算书输出设置"));
    resize(298, 441);
    setStyleSheet(QStringLiteral("THLReport_SetForm { background: #E3ECEE; }"));
    auto* group = new QGroupBox(QStringLiteral("选择输出节点"), this);
    CheckTreeView1 = new TCheckTreeView(group);
    CheckTreeView1->setHeaderHidden(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(CheckTreeView1);
    FlatButton2 = new QPushButton(QStringLiteral("确定"), this);
    BMPButton1 = new QPushButton(QStringLiteral("取消"), this);
    connect(FlatButton2, &QPushButton::clicked, this, [this] { FlatButton2Click(); });
    connect(BMPButton1, &QPushButton::clicked, this, [this] { done(1); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FlatButton2);
    buttons->addWidget(BMPButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

THLReport_SetForm::~THLReport_SetForm() = default;

void THLReport_SetForm::showEvent(QShowEvent* event)
{
    // Filled on the first show only: a second fill would replace the item data and drop ticks not
    // yet stored.
    if (!m_filled) {
        m_filled = true;
        FillTree();
    }
    QDialog::showEvent(event);
}

CHLCheckPopData* THLReport_SetForm::ItemOf(QTreeWidgetItem* item) const
{
    const auto found = m_itemData.find(item);
    return found == m_itemData.end() ? nullptr : found->second;
}

void THLReport_SetForm::LoadLevel(const char* table, int type)
{
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select ID,bOutputHL from %1").arg(QLatin1String(table))));
    for (query.First(); !query.Eof(); query.Next()) {
        auto item = std::make_unique<CHLCheckPopData>();
        item->Stored = item->Current = query.FieldByName(QStringLiteral("bOutputHL")).toInt();
        // The level map borrows the pointer, m_items owns the object. The object stays at its
        // address when the vector grows, so the pointer holds until FillTree clears both.
        m_levels[type][query.FieldByName(QStringLiteral("ID")).toInt()] = item.get();
        m_items.push_back(std::move(item));
    }
}

// Copies the source item and, recursively, its children. A node whose ID has no row in its table
// still appears in the tree but gets no item data, so its tick is never stored.
void THLReport_SetForm::AddItems(QTreeWidgetItem* parent, const CTreeItem& source)
{
    QTreeWidgetItem* item = CheckTreeView1->AddItem(parent, source.Text(), 0);
    if (CNodeData* node = source.Node()) {
        const int type = node->Type();
        // Keeps the index inside m_levels: a type of 4 or more would read past the array.
        if (type >= 1 && type <= kRoomType) {
            const auto found = m_levels[type].find(node->GetElementId());
            if (found != m_levels[type].end()) {
                found->second->Node = node;
                m_itemData[item] = found->second;
            }
        }
    }
    for (int i = 0; i < source.Count(); ++i)
        AddItems(item, *source.Item(i));
}

void THLReport_SetForm::ApplyStates(QTreeWidgetItem* item)
{
    const CHLCheckPopData* data = ItemOf(item);
    if (data)
        CheckTreeView1->SetState(item, data->Current);
    // Expanded down to the storeys: the project, buildings, folders; storeys stay closed.
    item->setExpanded(!data || data->Node == nullptr || data->Node->Type() < kStoreyType);
    for (int i = 0; i < item->childCount(); ++i)
        ApplyStates(item->child(i));
}

void THLReport_SetForm::FillTree()
{
    // Items without data, such as the project and folders, are passed over here.
    CheckTreeView1->OnNodeSatueChange = [this](QTreeWidgetItem* node) {
        if (CHLCheckPopData* data = ItemOf(node)) {
            data->Current = TCheckTreeView::State(node);
            data->Changed = true;
        }
    };
    CheckTreeView1->clear();
    // The maps hold bare pointers to tree items and item data, so they are emptied together with
    // both; an entry left behind would point to a deleted object.
    m_itemData.clear();
    m_items.clear();
    for (auto& level : m_levels)
        level.clear();
    // All three levels must be loaded before AddItems runs, which looks each node up by its ID.
    LoadLevel("Building", 1);
    LoadLevel("Storey", 2);
    LoadLevel("Room", 3);

    CNodeTreeView view;
    CNodeFilter filter(kRoomType);
    CTreeView2DB::Current().FillTreeView(view, &filter, false);
    for (int i = 0; i < view.TopCount(); ++i)
        AddItems(nullptr, *view.TopItem(i));
    CheckTreeView1->ApplyToParent = true;
    CheckTreeView1->ApplyToChild = true;
    for (int i = 0; i < CheckTreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = CheckTreeView1->topLevelItem(i);
        ApplyStates(top);
        // The project has no tick of its own: it shows what its buildings hold.
        if (top->childCount() > 0)
            CheckTreeView1->SetParentNodeStatue(top->child(0), TCheckTreeView::State(top->child(0)));
    }
}

int THLReport_SetForm::StoreChanges()
{
    int written = 0;
    for (const auto& [item, data] : m_itemData) {
        // Changed is never reset, so the comparison is what stops a second write. A room stored as
        // 1, unticked and ticked again has Changed set but Current 1, and is skipped.
        if (!data->Changed || data->Current == data->Stored || !data->Node)
            continue;
        data->Stored = data->Current;
        CElementBase* element = data->Node->LoadElement();
        if (!element)
            continue;
        // A partly checked building or storey is written as 2, which LoadLevel reads back as the
        // same state.
        element->SetAttribute(QStringLiteral("bOutputHL"), QString::number(data->Current));
        element->UpdateRecord();
        ++written;
    }
    return written;
}

// Looks at the current states, stored or not. A ticked storey without rooms does not count, and an
// empty tree gives false.
bool THLReport_SetForm::HasTickedRoom() const
{
    return std::any_of(m_itemData.begin(), m_itemData.end(), [](const auto& entry) {
        const CHLCheckPopData* data = entry.second;
        return data->Node && data->Node->Type() == kRoomType && data->Current == 1;
    });
}

void THLReport_SetForm::FlatButton2Click()
{
    // The ticks are written through the tree's elements in memory: they stand from here on, as the
    // book made with them does, however the dialog closes.
    StoreChanges();
    // Comes before every early return below, so the ticks are kept even when no room is ticked or
    // the run may not start.
    CCancelUndo::Keep(this);
    // The book has rows for ticked rooms only: without one the whole calculation would show nothing.
    if (!HasTickedRoom()) {
        CTool::Current().ShowMessageBox(QStringLiteral("信息"),
                                        QStringLiteral("没有勾选任何房间，请先勾选要输出的房间。"), 6, 2);
        return;
    }
    CProjectTreeHostBase* host = CTreeView2DB::Current().Host();
    CTreeItem* project = host && host->MainTreeView() ? host->MainTreeView()->TopItem(0) : nullptr;
    // RunMayStart is asked only once there is a project to calculate.
    if (!project || !RunMayStart())
        return;
    // The book's run checks the envelope again: its lines replace those of the last run.
    CSysOutputManage::Instance().ClearOutput(SysOutputThermalCheck);
    // The buffers and the progress display are declared before the manager, so they outlive it:
    // locals are destroyed in reverse order.
    CNodeDataBuffer nodeBuffer;
    CCalResultBuffer resultPool;
    CCalMsgOutput progress(QStringLiteral("正在计算负荷"), this);
    CCalculate_Manager manager;
    manager.BuildCalcStructureFrom(project);
    CCalculationBook::BuildHeatingLoadBook(manager);
}
