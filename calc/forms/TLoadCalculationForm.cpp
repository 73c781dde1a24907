/*
 * Runs the dialog that edits operating schemes, assigns rooms to them and starts their output. The
 * selected combo box row is the key shared by nearly every action: CurrentScheme turns it into a
 * scheme by position, so the rows must stay in the order of the scheme manager. Choosing a scheme
 * turns its stored rooms into tree ticks. Manual ticks stay pending in the tree until
 * BMPButton2Click checks them against the other schemes and writes them back. Both output commands
 * pass the scheme name to the calculation host and keep node and result buffers alive for the run.
 */
#include "calc/forms/TLoadCalculationForm.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculateHostBase.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/CRunTimeMgr.h"
#include "calc/CSchemePlugInBase.h"
#include "calc/RunMayStart.h"
#include "calc/forms/TSetRunTimeModule.h"
#include "model/CNodeData.h"
#include "model/CNodeFilter.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "report/engine/CQORReport.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TRadioGroup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {
// Only nodes of this type are stored in a scheme; the ticks of the other nodes are derived from
// their children.
constexpr int kRoomType = 3;
constexpr int kModalOk = 1;
// Rooms named in the message about rooms of other schemes; the rest are counted.
constexpr int kListedConflicts = 10;

CRunTimeMgr& Schemes()
{
    return CRunTimeMgr::Current();
}

CTool& Tool()
{
    return CTool::Current();
}

// Without a current calculation host the name is dropped silently.
void SetSchemeName(const QString& name)
{
    if (CCalculateHostBase* host = CCalculateHostBase::GetCurrent())
        host->SetSchemeName(name);
}
} // namespace

// Builds and connects the widgets only; the rooms, schemes and plug-ins are read when the dialog
// is first shown.
TLoadCalculationForm::TLoadCalculationForm(QWidget* owner) : TProgramDialog(owner, NoCancel)
{
    setObjectName(QStringLiteral("LoadCalculationForm"));
    setWindowTitle(QStringLiteral("运行方案管理"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    lblModelName = new QLabel(QStringLiteral("运行方案"), this);
    cbbModelName = new QComboBox(this);
    cbbModelName->setObjectName(QStringLiteral("cbbModelName"));
    cbbModelName->setMinimumWidth(220);
    bmpbtnAddNewModelName = new TBMPButton(QStringLiteral("新方案"), this);
    bmpbtnUpdateModelName = new TBMPButton(QStringLiteral("更名"), this);
    bmpbtnDeleteModel = new TBMPButton(QStringLiteral("删除"), this);

    auto* grp2 = new QGroupBox(QStringLiteral("方案管理"), this);
    Label1 = new QLabel(QStringLiteral("方案控制区域"), grp2);
    CheckTreeView1 = new TCheckTreeView(grp2);
    CheckTreeView1->setObjectName(QStringLiteral("CheckTreeView1"));
    CheckTreeView1->setHeaderHidden(true);
    CheckTreeView1->setMinimumSize(280, 300);
    CheckTreeView1->ApplyToParent = true;
    CheckTreeView1->ApplyToChild = true;
    bmpbtnSchemeSet = new TBMPButton(QStringLiteral("方案设置"), grp2);
    // Starts without items, because FillReportList puts a new group in its place once the plug-ins
    // are known.
    RadioGroup3 = new TRadioGroup(QStringLiteral("报告清单"), {}, 1, grp2);
    BMPButton1 = new TBMPButton(QStringLiteral("显示报告"), grp2);
    BMPButton3 = new TBMPButton(QStringLiteral("重置"), grp2);
    BMPButton2 = new TBMPButton(QStringLiteral("保存"), grp2);
    Label2 = new QLabel(QStringLiteral("注:同一房间只能添加到一个运行方案中"), grp2);
    Label2->setStyleSheet(QStringLiteral("color: red;"));

    RadioGroup1 = new TRadioGroup(QStringLiteral("汇总方式"),
                                  {QStringLiteral("按月"), QStringLiteral("按日"), QStringLiteral("按时")}, 3, this);
    RadioGroup1->SetItemIndex(0);
    bmpbtnOutput = new TBMPButton(QStringLiteral("汇总输出"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(lblModelName);
    top->addWidget(cbbModelName, 1);
    top->addWidget(bmpbtnAddNewModelName);
    top->addWidget(bmpbtnUpdateModelName);
    top->addWidget(bmpbtnDeleteModel);

    auto* side = new QVBoxLayout;
    side->addWidget(bmpbtnSchemeSet);
    side->addWidget(RadioGroup3, 1);
    side->addWidget(BMPButton1);
    auto* treeColumn = new QVBoxLayout;
    treeColumn->addWidget(Label1);
    treeColumn->addWidget(CheckTreeView1, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(treeColumn, 1);
    middle->addLayout(side);
    auto* store = new QHBoxLayout;
    store->addWidget(BMPButton3);
    store->addWidget(BMPButton2);
    store->addWidget(Label2, 1);
    auto* group = new QVBoxLayout(grp2);
    group->addLayout(middle, 1);
    group->addLayout(store);

    auto* output = new QHBoxLayout;
    output->addWidget(RadioGroup1, 1);
    output->addWidget(bmpbtnOutput, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grp2, 1);
    layout->addLayout(output);

    EnableStoreButtons(false);
    CheckTreeView1->OnManualStatueChanged = [this](QTreeWidgetItem*) { CheckTreeView1ManualStatueChanged(); };
    // QComboBox::activated fires on a choice by the user, not on setCurrentIndex. Code that moves
    // the selection must therefore call cbbModelNameChange itself.
    connect(cbbModelName, &QComboBox::activated, this, [this] { cbbModelNameChange(); });
    connect(bmpbtnAddNewModelName, &TBMPButton::OnClick, this, [this] { bmpbtnAddNewModelNameClick(); });
    connect(bmpbtnUpdateModelName, &TBMPButton::OnClick, this, [this] { bmpbtnUpdateModelNameClick(); });
    connect(bmpbtnDeleteModel, &TBMPButton::OnClick, this, [this] { bmpbtnDeleteModelClick(); });
    connect(bmpbtnSchemeSet, &TBMPButton::OnClick, this, [this] { bmpbtnSchemeSetClick(); });
    connect(BMPButton1, &TBMPButton::OnClick, this, [this] { BMPButton1Click(); });
    connect(BMPButton2, &TBMPButton::OnClick, this, [this] { BMPButton2Click(); });
    connect(BMPButton3, &TBMPButton::OnClick, this, [this] { BMPButton3Click(); });
    connect(bmpbtnOutput, &TBMPButton::OnClick, this, [this] { bmpbtnOutputClick(); });

    // The layouts must be complete here, since sizeHint is computed from them; 480 by 520 is the
    // lower bound.
    setFixedSize(sizeHint().expandedTo(QSize(480, 520)));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TLoadCalculationForm::showEvent(QShowEvent* event)
{
    // A dialog that is hidden and shown again receives another show event. The flag limits filling
    // to the first one, so a later show does not discard pending ticks.
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TLoadCalculationForm::FormShow()
{
    // The tree comes first, because FillSchemeList ends by ticking the rooms of the first scheme
    // in it.
    RefreshRoomTree();
    if (Schemes().Count() > 0)
        FillSchemeList();
}

void TLoadCalculationForm::RefreshRoomTree()
{
    CheckTreeView1->clear();
    const CNodeFilter rooms(kRoomType);
    CBulkTree::Fill(*CheckTreeView1, rooms, -1, [this](QTreeWidgetItem* parent, const CTreeItem& source) {
        return CheckTreeView1->AddItem(parent, source.Text(), 0);
    });
    UncheckAll();
    FillReportList();
    if (QTreeWidgetItem* first = CheckTreeView1->topLevelItem(0))
        first->setExpanded(true);
}

void TLoadCalculationForm::FillReportList()
{
    const CCalculateHostBase* host = CCalculateHostBase::GetCurrent();
    // The names below are built in the order of this vector, because BMPButton1Click uses the
    // chosen item's index to look up the plug-in. Without a host both are empty.
    m_plugIns = host ? host->SchemePlugIns() : std::vector<CSchemePlugInBase*>();
    QStringList names;
    for (const CSchemePlugInBase* plugIn : m_plugIns)
        names << plugIn->Name();
    auto* list = new TRadioGroup(RadioGroup3->title(), names, 1, RadioGroup3->parentWidget());
    // replaceWidget searches nested layouts too, so the group box's layout finds the group in the
    // side column. It returns the old layout item, which the caller must delete; the old widget is
    // not deleted with it and needs the separate delete below.
    delete RadioGroup3->parentWidget()->layout()->replaceWidget(RadioGroup3, list);
    delete RadioGroup3;
    RadioGroup3 = list;
    RadioGroup3->SetItemIndex(0);
}

void TLoadCalculationForm::UncheckAll()
{
    for (QTreeWidgetItem* item : CBulkTree::Items(*CheckTreeView1))
        CheckTreeView1->SetState(item, 0);
}

// Row i is filled from SchemeAt(i), which sets up the match by position that CurrentScheme depends
// on.
void TLoadCalculationForm::FillSchemeList()
{
    cbbModelName->clear();
    for (int i = 0; i < Schemes().Count(); ++i)
        cbbModelName->addItem(Schemes().SchemeAt(i)->Name);
    cbbModelName->setCurrentIndex(0);
    cbbModelNameChange();
}

RunTimeSys* TLoadCalculationForm::CurrentScheme() const
{
    return Schemes().SchemeAt(cbbModelName->currentIndex());
}

void TLoadCalculationForm::cbbModelNameChange()
{
    if (RunTimeSys* scheme = CurrentScheme())
        ShowSchemeRooms(scheme);
}

// Overwrites the tick of every item from the stored rooms, so ticks not yet stored are lost;
// BMPButton3Click uses this as its reset. A null scheme clears the tree.
void TLoadCalculationForm::ShowSchemeRooms(const RunTimeSys* scheme)
{
    for (QTreeWidgetItem* item : CBulkTree::Items(*CheckTreeView1)) {
        const CNodeData* node = CBulkTree::NodeOf(item);
        // Items that are not rooms get 0 here at first; UpdateParentStates then corrects those
        // that have children.
        const bool ticked = scheme && node && node->Type() == kRoomType && scheme->RoomIds.contains(node->NodeId());
        CheckTreeView1->SetState(item, ticked ? 1 : 0);
    }
    // Works down from the first top-level item; an empty tree gives null, which the method
    // accepts.
    UpdateParentStates(CheckTreeView1->topLevelItem(0));
    EnableStoreButtons(false);
}

// Derives the states of a branch from its leaves upward: 0 is unticked, 1 ticked, 2 partly ticked.
// An item without children keeps the state it has.
void TLoadCalculationForm::UpdateParentStates(QTreeWidgetItem* item)
{
    if (!item || item->childCount() == 0)
        return;
    bool anyUnchecked = false;
    bool anyChecked = false;
    bool anyPartly = false;
    for (int i = 0; i < item->childCount(); ++i) {
        // The child must be settled before its state is read, or a change deep in the branch would
        // not reach the top.
        UpdateParentStates(item->child(i));
        const int state = TCheckTreeView::State(item->child(i));
        anyUnchecked |= state == 0;
        anyChecked |= state == 1;
        anyPartly |= state == 2;
    }
    // Two ticked children give 1 and two unticked ones 0. One of each gives 2, and a single partly
    // ticked child also gives 2, whatever its siblings are.
    const int state = !anyUnchecked && !anyPartly && anyChecked ? 1 : !anyChecked && !anyPartly ? 0 : 2;
    CheckTreeView1->SetState(item, state);
}

void TLoadCalculationForm::CheckTreeView1ManualStatueChanged()
{
    // Without a selected scheme there is nothing to store the ticks in, so the buttons stay off.
    EnableStoreButtons(CurrentScheme() != nullptr);
}

// The enabled state also serves as the record of pending ticks: BMPButton1Click reads it to decide
// whether to store first.
void TLoadCalculationForm::EnableStoreButtons(bool enabled)
{
    BMPButton2->setEnabled(enabled);
    BMPButton3->setEnabled(enabled);
}

// Rebuilds the room list from the tree instead of merging, so a stored room that has no ticked
// item in the tree drops out.
void TLoadCalculationForm::StoreSchemeRooms(RunTimeSys& scheme)
{
    scheme.RoomIds.clear();
    for (QTreeWidgetItem* item : CBulkTree::Items(*CheckTreeView1)) {
        const CNodeData* node = CBulkTree::NodeOf(item);
        if (node && node->Type() == kRoomType && TCheckTreeView::State(item) == 1)
            scheme.RoomIds.append(node->NodeId());
    }
}

// Checks every ticked room before anything is written, so a conflict leaves the scheme's stored
// rooms as they were and the ticks pending.
bool TLoadCalculationForm::BMPButton2Click()
{
    RunTimeSys* scheme = CurrentScheme();
    if (!scheme)
        return false;
    // A room in two schemes would be switched off outside the plan of the other one.
    QStringList conflicts;
    // Counted apart from the list, which stops growing at kListedConflicts. With 13 conflicts, ten
    // rooms are named and a last line gives the total of 13.
    int conflictCount = 0;
    for (QTreeWidgetItem* item : CBulkTree::Items(*CheckTreeView1)) {
        const CNodeData* node = CBulkTree::NodeOf(item);
        if (!node || node->Type() != kRoomType || TCheckTreeView::State(item) != 1)
            continue;
        for (int i = 0; i < Schemes().Count(); ++i) {
            const RunTimeSys* other = Schemes().SchemeAt(i);
            if (other == scheme || !other->RoomIds.contains(node->NodeId()))
                continue;
            if (++conflictCount <= kListedConflicts)
                conflicts << QStringLiteral("%1（%2）").arg(node->GetFullPath(QStringLiteral("~")), other->Name);
            // One other owner is enough; going on could count the same room twice.
            break;
        }
    }
    if (conflictCount > 0) {
        if (conflictCount > kListedConflicts)
            conflicts << QStringLiteral("……共%1个房间").arg(conflictCount);
        Tool().ShowMessageBox(QStringLiteral("错误"),
                              QStringLiteral("注:同一房间只能添加到一个运行方案中\n以下房间已属于其他运行方案，"
                                             "请取消勾选后再保存：\n%1")
                                  .arg(conflicts.join(QLatin1Char('\n'))),
                              6, 1);
        return false;
    }
    StoreSchemeRooms(*scheme);
    EnableStoreButtons(false);
    return true;
}

void TLoadCalculationForm::BMPButton3Click()
{
    if (RunTimeSys* scheme = CurrentScheme())
        ShowSchemeRooms(scheme);
}

void TLoadCalculationForm::bmpbtnAddNewModelNameClick()
{
    QString name = QStringLiteral("新方案");
    // Trimming serves only to refuse a blank name; the name itself is kept as typed, outer spaces
    // included.
    if (Tool().Input(QStringLiteral("方案名称"), name, 0, QStringLiteral("新增方案")) != 6 || name.trimmed().isEmpty())
        return;
    // MatchFixedString ignores letter case, so "Plan A" is refused when "plan a" exists.
    if (cbbModelName->findText(name, Qt::MatchFixedString) >= 0) {
        Tool().ShowMessageBox(QStringLiteral("错误"), QStringLiteral("使用了相同的模式名称"), 6, 1);
        return;
    }
    auto scheme = std::make_unique<RunTimeSys>();
    scheme->Name = name;
    // If the manager refuses the scheme, no row may be added, or the rows and the schemes would no
    // longer match by position.
    if (!Schemes().AddScheme(name, scheme))
        return;
    cbbModelName->addItem(name);
    cbbModelName->setCurrentIndex(cbbModelName->count() - 1);
    cbbModelNameChange();
}

void TLoadCalculationForm::bmpbtnUpdateModelNameClick()
{
    RunTimeSys* scheme = CurrentScheme();
    if (!scheme)
        return;
    QString name = scheme->Name;
    if (Tool().Input(QStringLiteral("方案新名称"), name, 0, QStringLiteral("方案更名")) != 6 || name.trimmed().isEmpty())
        return;
    // Another scheme's name is ignored as the list compares it, letter case aside; the scheme's own
    // name may change its letter case.
    const int index = cbbModelName->currentIndex();
    for (int i = 0; i < cbbModelName->count(); ++i)
        if (i != index && cbbModelName->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            return;
    // The manager finds the scheme by its present list name, so that name is looked up by row; the
    // row text follows after the rename.
    Schemes().RenameScheme(Schemes().ListName(index), name);
    cbbModelName->setItemText(index, name);
}

void TLoadCalculationForm::bmpbtnDeleteModelClick()
{
    const int index = cbbModelName->currentIndex();
    if (!CurrentScheme() || cbbModelName->currentText().isEmpty())
        return;
    if (Tool().AskBeforeLoss(QStringLiteral("删除方案"),
                             QStringLiteral("确认删除方案“%1”？").arg(cbbModelName->currentText()), 0,
                             QStringLiteral("是"), QStringLiteral("否")) != 6)
        return;
    // Must be read while the row still exists, because the manager deletes by name and the index
    // is about to point at another scheme.
    const QString listName = Schemes().ListName(index);
    // From here until DeleteScheme returns, the rows and the manager's schemes are out of step, so
    // CurrentScheme must not be used in between.
    cbbModelName->removeItem(index);
    cbbModelName->setCurrentIndex(cbbModelName->count() > 0 ? 0 : -1);
    Schemes().DeleteScheme(listName);
    // After the last scheme is deleted, cbbModelNameChange does nothing, so pending ticks would
    // leave the store buttons enabled. With a scheme left, ShowSchemeRooms turns them off.
    if (!CurrentScheme())
        EnableStoreButtons(false);
    cbbModelNameChange();
}

void TLoadCalculationForm::bmpbtnSchemeSetClick()
{
    RunTimeSys* scheme = CurrentScheme();
    if (!scheme || cbbModelName->currentText().trimmed().isEmpty())
        return;
    TSetRunTimeModule editor(this);
    editor.Flags = scheme->HourFlags;
    editor.ts1Change(0);
    // With any other dialog result the scheme's hour flags are not assigned.
    if (editor.exec() == kModalOk)
        scheme->HourFlags = editor.Flags;
}

void TLoadCalculationForm::bmpbtnOutputClick()
{
    if (!CurrentScheme()) {
        Tool().ShowMessage(QStringLiteral("请先设置方案"));
        return;
    }
    if (!RunMayStart())
        return;
    // The summary belongs to the project: it is offered beside it.
    QString path = TDM_Project::Exists() ? TDM_Project::Current().ProjectFolder() : QString();
    // The callback names the file after CsvPath has been applied, the same conversion the export
    // uses, so the dialog deals with the file that will really be written.
    if (!Tool().GetSaveFileName(QStringLiteral("汇总输出"), QStringLiteral("运行模式结果文件(*.CSV)"), path,
                                CTool::Replacing([](const QString& chosen, int) {
                                    return QStringList{CRunTimeMgr::CsvPath(chosen)};
                                })))
        return;
    // Declared before the progress object, so both buffers outlive it and last through the whole
    // export.
    CNodeDataBuffer nodeBuffer;
    CCalResultBuffer resultBuffer;
    SetSchemeName(cbbModelName->currentText());
    CCalMsgOutput progress(QStringLiteral("正在计算负荷"), this);
    try {
        // The item index is passed as the summary step: 0 by month, 1 by day, 2 by hour.
        Schemes().ExportSchemeCsv(CRunTimeMgr::CsvPath(path), RadioGroup1->ItemIndex());
    } catch (const Exception& e) {
        Tool().ShowMessage(e.Message());
    }
}

void TLoadCalculationForm::BMPButton1Click()
{
    if (!CurrentScheme()) {
        Tool().ShowMessage(QStringLiteral("请先设置方案"));
        return;
    }
    // The checks run from cheap to costly: a scheme, a chosen report, stored ticks, and then
    // permission to run.
    if (RadioGroup3->ItemIndex() < 0) {
        Tool().ShowMessage(QStringLiteral("请在右侧选择方案输出类型!!!"));
        return;
    }
    // The plug-in reports on the stored rooms, so pending ticks are stored first; ticks that break
    // the one-scheme rule stop the report.
    if (BMPButton2->isEnabled() && !BMPButton2Click())
        return;
    if (!RunMayStart())
        return;
    const int item = RadioGroup3->ItemIndex();
    // Guards the lookup below, since the index comes from the radio group and not from the vector.
    if (item >= static_cast<int>(m_plugIns.size()))
        return;
    CSchemePlugInBase& plugIn = *m_plugIns[static_cast<size_t>(item)];
    SetSchemeName(cbbModelName->currentText());
    CNodeDataBuffer nodeBuffer;
    CCalResultBuffer resultBuffer;
    // The host receives the plug-in's own index, not its position in this list.
    if (CCalculateHostBase* host = CCalculateHostBase::GetCurrent())
        host->SetSchemePlugInIndex(plugIn.Index());
    // The mode depends on the caption of the button, which is the plug-in's name: "建筑日能耗" gives 2,
    // any other name 1. Renaming that plug-in would change its mode.
    plugIn.OutPutOrMainForm(RadioGroup3->Button(item)->text() == QStringLiteral("建筑日能耗") ? 2 : 1);
    // Runs before the progress window exists, so a configuration that returns false ends the
    // command without showing one.
    if (!plugIn.RunConfig())
        return;
    CCalMsgOutput progress(QStringLiteral("负荷计算"), this);
    progress.DisableCancel();
    // A plug-in without a report does its work in RunExe; the others hand over a report to
    // preview, and a null report ends the command quietly.
    if (!plugIn.HasReport()) {
        plugIn.RunExe();
        return;
    }
    if (CQORReport* report = plugIn.GetReport())
        report->PreviewReport();
}
