/*
 * Runs an editing dialog over one kind of library record, with a tree to choose from, a frame for
 * the values and, for some kinds, a picture. SetLibraryKind must come first, since it creates the
 * frame that showing a record relies on. A new selection passes through SelectionChanged, which
 * stores the controls into the node being left before it shows the next; CurrentItem marks the
 * item the controls belong to. SaveTree hands what is pending in the nodes to the database.
 * Closing goes through done, which settles unsaved edits before the dialog ends.
 */
#include "library/forms/TTLibManageForm.h"

#include "library/CHvacData.h"
#include "library/CMaterialNode.h"
#include "library/CRoomUseRefusal.h"
#include "library/forms/TEditPicture.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "library/forms/TTMaterial_Glazing.h"
#include "library/forms/TTMaterial_Ground.h"
#include "library/forms/TTMaterial_RoomOccupation.h"
#include "library/forms/TTMaterial_Wall.h"
#include "library/forms/TTStoreyOccupation.h"
#include "model/CFieldRanges.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CRoomOccupationCache.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "platform/ui/CCancelUndo.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QApplication>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kYes = 6;

bool HasOpenProject()
{
    return TDM_Project::Exists() && TDM_Project::Current().ProjectCon.IsOpen();
}

TTMaterial_BaseForm* CreateRecordFrame(int kind, QWidget* host)
{
    // Kinds 9 and 12 share one frame, and a kind without a case of its own gets the wall frame, so
    // a new kind needs a case here unless the wall's boxes fit it.
    switch (kind) {
    case 6:
        return new TTMaterial_OutsideWindow(host);
    case 7:
        return new TTMaterial_OutsideDoor(host);
    case 8:
        return new TTMaterial_GlassCurtainWall(host);
    case 9:
    case 12:
        return new TTMaterial_GlassRoof_SkyWindow(host);
    case 10:
        return new TTMaterial_InsideWindow(host);
    case 11:
        return new TTMaterial_InsideDoor(host);
    case 13:
        return new TTMaterial_Ground(host);
    case 16:
        return new TTMaterial_RoomOccupation(host);
    case 18:
        return new TTStoreyOccupation(host);
    case 19:
        return new TTMaterial_BasementWall(host);
    default:
        return new TTMaterial_Wall(host);
    }
}

constexpr int kNo = 7;

// 是 saves (Enter takes it); 否 gives the edits up; 取消, Esc and the close box stay with them.
int AskSave(const QString& message)
{
    constexpr int kYesNoCancel = 3;
    return CTool::Current().ShowMessageBox(QStringLiteral("警告"), message, kYesNoCancel, 0, QStringLiteral("是"),
                                           QStringLiteral("否"));
}

// 是 deletes or gives edits up: Enter takes 否.
int AskBeforeLoss(const QString& message)
{
    return CTool::Current().AskBeforeLoss(QStringLiteral("警告"), message, 0, QStringLiteral("是"),
                                          QStringLiteral("否"));
}
} // namespace

TTLibManageForm::TTLibManageForm(QWidget* parent) : TProgramDialog(parent, CancelUndoes)
{
    setObjectName(QStringLiteral("TLibManageForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(753, 572);
    setAutoFillBackground(true);

    ActionToolBar1 = new QToolBar(this);
    ActionToolBar1->setObjectName(QStringLiteral("ActionToolBar1"));
    ActionToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QStyle* style = QApplication::style();
    auto action = [&](const char* name, const QString& text, QStyle::StandardPixmap icon, void (TTLibManageForm::*slot)()) {
        auto* act = new QAction(style->standardIcon(icon), text, this);
        act->setObjectName(QString::fromLatin1(name));
        ActionToolBar1->addAction(act);
        connect(act, &QAction::triggered, this, slot);
        return act;
    };
    act_clone = action("act_clone", QStringLiteral("创建副本(&Y)"), QStyle::SP_FileDialogNewFolder,
                       &TTLibManageForm::act_cloneExecute);
    act_rename = action("act_rename", QStringLiteral("更名(&V)"), QStyle::SP_FileDialogDetailedView,
                        &TTLibManageForm::act_renameExecute);
    act_delete = action("act_delete", QStringLiteral("删除(&Z)"), QStyle::SP_TrashIcon, &TTLibManageForm::act_deleteExecute);
    ActionToolBar1->addSeparator();
    act_movetoprj = action("act_movetoprj", QStringLiteral("添加到工程库(&W)"), QStyle::SP_ArrowRight,
                           &TTLibManageForm::act_movetoprjExecute);
    act_movetosys = action("act_movetosys", QStringLiteral("添加到系统库(&X)"), QStyle::SP_ArrowLeft,
                           &TTLibManageForm::act_movetosysExecute);

    GroupBox1 = new QGroupBox(QStringLiteral("目录结构"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    TMaterialTreeFrame1 = new TTMaterialTreeFrame(GroupBox1);
    auto* treeLayout = new QVBoxLayout(GroupBox1);
    treeLayout->addWidget(TMaterialTreeFrame1);
    GroupBox2 = new QGroupBox(QStringLiteral("详细参数"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox3 = new QGroupBox(QStringLiteral("图示"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    EditPicture1 = new TEditPicture(GroupBox3);
    auto* pictureLayout = new QVBoxLayout(GroupBox3);
    pictureLayout->addWidget(EditPicture1);

    BMPButton1 = new TBMPButton(QStringLiteral("确定"), this);
    BMPButton2 = new TBMPButton(QStringLiteral("取消"), this);
    BMPButton3 = new TBMPButton(QStringLiteral("保存"), this);
    BMPButton1->setObjectName(QStringLiteral("BMPButton1"));
    BMPButton2->setObjectName(QStringLiteral("BMPButton2"));
    BMPButton3->setObjectName(QStringLiteral("BMPButton3"));
    connect(BMPButton1, &TBMPButton::OnClick, this, &TTLibManageForm::OkClick);
    connect(BMPButton2, &TBMPButton::OnClick, this, &TTLibManageForm::CancelClick);
    connect(BMPButton3, &TBMPButton::OnClick, this, [this] { SaveClick(); });
    UpdateActionStates();
}

// The frame has to exist before LoadTree runs: LoadTree makes a root current, OnSelect then calls
// SelectionChanged, and ShowCurrentNode goes straight to RecordFrame.
void TTLibManageForm::SetLibraryKind(int kind)
{
    m_libKind = kind;
    RecordFrame = CreateRecordFrame(kind, GroupBox2);
    RecordFrame->Manager = this;
    RecordFrame->RefreshLists();
    RecordFrame->move(20, 20);
    RecordFrame->hide();

    const bool construction = LibraryShape(kind) == 0;
    const int toolBarHeight = ActionToolBar1->sizeHint().height();
    const int top = toolBarHeight + 4;
    const int width = std::max(RecordFrame->width(), 300) + 40;
    const int recordHeight = RecordFrame->height() + 40;
    // With a picture the height must hold the record box, a gap of 6 and at least 200 for the
    // picture. A frame 400 high gives recordHeight 440 and treeHeight max(480, 646) = 646, leaving
    // 646 - 440 - 6 = 200; one 200 high gives 240 and 480, leaving 234.
    const int treeHeight = std::max(480, construction ? recordHeight + 6 + 200 : recordHeight);
    GroupBox1->setGeometry(8, top, 260, treeHeight);
    const int left = GroupBox1->geometry().right() + 8;
    if (construction) {
        GroupBox2->setGeometry(left, top, width, recordHeight);
        GroupBox3->setGeometry(left, top + recordHeight + 6, width, treeHeight - recordHeight - 6);
    } else {
        GroupBox2->setGeometry(left, top, width, treeHeight);
        GroupBox3->setGeometry(left, top, width, 0);
    }
    GroupBox3->setVisible(construction);
    // GroupBox3 sets the form's right edge even when hidden, which is why the branch without a
    // picture still gives it the same left and width, with height 0.
    const int formWidth = GroupBox3->x() + GroupBox3->width() + 10;
    const int buttonTop = top + treeHeight + 10;
    setFixedSize(formWidth, buttonTop + 22 + 10);
    ActionToolBar1->setGeometry(0, 0, formWidth, toolBarHeight);
    BMPButton3->setGeometry(formWidth - 20 - 75, buttonTop, 75, 22);
    BMPButton1->setGeometry(formWidth / 2 - 2 - 75, buttonTop, 75, 22);
    BMPButton2->setGeometry(formWidth / 2 + 2, buttonTop, 75, 22);

    TMaterialTreeFrame1->OnSelect = [this](QTreeWidgetItem* item) { SelectionChanged(item); };
    TMaterialTreeFrame1->LoadTree(kind);
    CurrentItem = nullptr;
    ShowCurrentNode();
    UpdateActionStates();
    setWindowTitle(QStringLiteral("%1编辑").arg(LibraryName(kind)));
}

CMaterialNode* TTLibManageForm::CurrentNode() const
{
    return TTMaterialTreeFrame::NodeOf(CurrentItem);
}

void TTLibManageForm::SelectionChanged(QTreeWidgetItem* item)
{
    // Returning for the item already shown lets delete and copy call this directly after
    // SelectNode, whose signal may have done the work already.
    if (item == CurrentItem)
        return;
    if (!StoreCurrentNode()) {
        // The shown record keeps its place until its boxes hold numbers.
        const QSignalBlocker blocker(TMaterialTreeFrame1->TreeView1);
        TMaterialTreeFrame1->TreeView1->setCurrentItem(CurrentItem);
        return;
    }
    CurrentItem = item;
    ShowCurrentNode();
    UpdateActionStates();
}

// True also means there was nothing to store: no current item, a root or category, or a record
// without data. The controls are read into a separate CHvacData first, so a refusal leaves the
// node's data as it was.
bool TTLibManageForm::StoreCurrentNode()
{
    CMaterialNode* node = CurrentNode();
    if (!node || node->NodeKind != CMaterialNode::KindRecord || !RecordFrame)
        return true;
    CHvacData* data = node->GetData();
    if (!data)
        return true;
    if (!RecordFrame->CheckNumbers())
        return false;
    CHvacData fresh;
    RecordFrame->ExchangeData(fresh, false);
    if (LibraryShape(m_libKind) == 0)
        fresh.Blob = EditPicture1->SavePicture();
    // A room use is held as its rooms will be, as its editor holds it; one stored so before stops
    // no one from browsing.
    if (m_libKind == CLIB_RoomOccupation::Kind)
        if (const QString refusal = CRoomUseRefusal::Of(*data, fresh);
            !refusal.isEmpty() && refusal != CRoomUseRefusal::Of(*data)) {
            CTool::Current().ShowMessageBox(QStringLiteral("警告"), refusal + QStringLiteral("，请改正后再保存。"), 6, 0);
            return false;
        }
    // Equal values leave the state alone, so merely looking at a record does not make it pending.
    // A new record stays StateNew when edited, as only a clean one becomes StateModified.
    if (!data->IsEqual(fresh)) {
        data->Assign(fresh);
        if (node->State == CMaterialNode::StateClean)
            node->State = CMaterialNode::StateModified;
    }
    return true;
}

void TTLibManageForm::ShowCurrentNode()
{
    CMaterialNode* node = CurrentNode();
    CHvacData* data = nullptr;
    if (node && node->NodeKind == CMaterialNode::KindRecord) {
        try {
            data = node->GetData();
        } catch (const Exception& e) {
            CTool::Current().ShowMessage(e.Message());
        }
    }
    // An empty selection, a root, a category and a record whose data failed to load all end here,
    // with no controls on show.
    if (!data) {
        RecordFrame->hide();
        EditPicture1->hide();
        return;
    }
    RecordFrame->show();
    EditPicture1->show();
    // ShownNode is set before the boxes are filled, so the frame already knows which record the
    // values belong to.
    RecordFrame->ShownNode = node;
    RecordFrame->ExchangeData(*data, true);
    if (LibraryShape(m_libKind) == 0)
        EditPicture1->LoadPicture(data->Blob, node->Caption);
}

void TTLibManageForm::UpdateActionStates()
{
    act_delete->setEnabled(false);
    act_rename->setEnabled(false);
    act_clone->setEnabled(false);
    act_movetoprj->setVisible(false);
    act_movetosys->setVisible(false);
    CMaterialNode* node = CurrentNode();
    if (!node || node->NodeKind != CMaterialNode::KindRecord)
        return;
    const int source = node->GetSource();
    const bool open = HasOpenProject();
    // With a project open only its own records are editable; without one the system library's are.
    // So a system record beside an open project can be added to the project but not renamed or
    // cloned. A record from neither source is not editable and offers 添加到系统库, plus 添加到工程库 while a
    // project is open.
    const bool editable = source == CMaterialNode::SourceProject || (!open && source == CMaterialNode::SourceSystem);
    bool deletable = false;
    try {
        deletable = node->CanDelete();
    } catch (const Exception& e) {
        CTool::Current().ShowMessage(e.Message());
    }
    act_delete->setEnabled(deletable);
    act_rename->setEnabled(editable);
    act_clone->setEnabled(editable);
    act_movetoprj->setVisible(source != CMaterialNode::SourceProject && open);
    act_movetosys->setVisible(source != CMaterialNode::SourceSystem);
}

bool TTLibManageForm::HasChanges()
{
    StoreCurrentNode();
    return TMaterialTreeFrame1->HasModified();
}

bool TTLibManageForm::SaveClick()
{
    if (!StoreCurrentNode())
        return false;
    // Saving frees the deleted records: the frame must not keep showing one of them.
    if (RecordFrame && RecordFrame->ShownNode && RecordFrame->ShownNode->State == CMaterialNode::StateDeleted)
        RecordFrame->ShownNode = nullptr;
    if (!SaveTree())
        return false;
    // The record shown as its row now stands where another copy wrote values into it meanwhile.
    if (CMaterialNode* node = CurrentNode(); RecordFrame && node && RecordFrame->ShownNode == node && node->Data) {
        // Reads the controls back and compares them with the node, so the boxes are refilled only
        // when the saved values differ from those on show.
        CHvacData onShow;
        RecordFrame->ExchangeData(onShow, false);
        if (!node->Data->IsEqual(onShow))
            ShowCurrentNode();
    }
    // A new record has its ID now: the frame offers what needs a stored record.
    if (RecordFrame)
        RecordFrame->ShowRecordState();
    UpdateActionStates();
    // The cache goes only after a successful write, so that room uses read before it are not taken
    // for the stored ones afterwards.
    if (m_libKind == 16 && CRoomOccupationCache::Exists())
        ClearRoomOccupationCache();
    // What 保存 wrote stands, however the manager closes afterwards.
    CCancelUndo::Keep(this);
    return true;
}

void TTLibManageForm::OkClick()
{
    if (SaveTree())
        done(mrOk);
}

bool TTLibManageForm::SaveTree()
{
    // Collected before the write, while StateNew and StateModified still tell which records are
    // about to be stored, and put out only once it has succeeded. Records whose Data is null are
    // passed over.
    QStringList unset;
    for (const auto& root : TMaterialTreeFrame1->Roots())
        root->ForEachPostOrder([&unset](CMaterialNode& node) {
            if (node.NodeKind != CMaterialNode::KindRecord || !node.Data ||
                (node.State != CMaterialNode::StateNew && node.State != CMaterialNode::StateModified))
                return;
            for (auto value = node.Data->Values.cbegin(); value != node.Data->Values.cend(); ++value)
                if (CFieldRanges::IsUnset(value.key(), value.value().toDouble()))
                    unset.prepend(QStringLiteral("“%1”的%2为0：还没有传热系数，计算不能使用此记录，请输入或计算传热系数")
                                      .arg(node.Caption, CFieldRanges::CaptionOf(value.key())));
        });
    try {
        TTMaterial_BaseForm* frame = RecordFrame;
        TMaterialTreeFrame1->SaveAll([frame](const QString& key) { return frame ? frame->CaptionOf(key) : key; });
    } catch (const Exception& e) {
        CTool::Current().ShowMessage(QStringLiteral("保存失败，数据未作任何修改：\n%1").arg(e.Message()));
        return false;
    }
    for (const QString& text : unset)
        CSysOutputManage::Instance().AddOutputLine(SysOutputWarning, text);
    return true;
}

void TTLibManageForm::CancelClick()
{
    done(mrCancel);
}

void TTLibManageForm::reject()
{
    CancelClick();
}

void TTLibManageForm::done(int result)
{
    // Once closing has been settled, a further call goes straight to the base, so the questions
    // are not put twice.
    if (m_closing)
        return TProgramDialog::done(result);
    CMaterialNode* node = CurrentNode();
    if (node && RecordFrame && !RecordFrame->InvalidNumberCaption().isEmpty()) {
        const QString caption = RecordFrame->InvalidNumberCaption().trimmed();
        if (AskBeforeLoss(
                QStringLiteral("“%1”的值不是有效的数值，此记录的修改将不会保存。是否关闭？").arg(caption)) !=
            kYes)
            return;
        // Without a current item StoreCurrentNode has nothing to do, so SaveClick below can still
        // write the other records instead of stopping at the box without a valid number.
        CurrentItem = nullptr; // its edits are given up
    } else {
        StoreCurrentNode();
    }
    if (TMaterialTreeFrame1->HasModified()) {
        const int answer = AskSave(QStringLiteral("数据已经被修改，是否保存？"));
        if (answer == kYes) {
            if (!SaveClick())
                return; // the edits stay for another try
            // A save made at this question turns even 取消 into mrOk, so PickLibraryItem goes on to
            // answer the selected record's ID.
            result = mrOk;
        } else if (answer != kNo) {
            // Neither 是 nor 否: the window stays open with its edits pending. 否 instead falls
            // through and closes with the result it came with, and the unsaved edits go with the
            // form.
            return;
        }
    }
    m_closing = true;
    TProgramDialog::done(result);
}

void TTLibManageForm::act_deleteExecute()
{
    CMaterialNode* node = CurrentNode();
    if (!node || node->NodeKind != CMaterialNode::KindRecord || !node->CanDelete())
        return;
    // A record of one name may stand in several of the libraries shown: say which one goes.
    if (AskBeforeLoss(QStringLiteral("确认删除%1中的%2[%3]？")
                          .arg(node->GetRoot()->Caption, LibraryName(node->LibKind), node->Caption)) != kYes)
        return;
    CMaterialNode* parent = node->Parent;
    // Cleared so that the next SelectionChanged has no record to store: this one is going, and its
    // item may no longer exist after MarkDeleted.
    CurrentItem = nullptr;
    {
        const QSignalBlocker blocker(TMaterialTreeFrame1->TreeView1);
        node->MarkDeleted();
    }
    TMaterialTreeFrame1->SelectNode(parent);
    // Needed when the view, its signals blocked, had already moved its current item to the parent:
    // SelectNode then changes nothing and emits nothing. If the signal did come, this call returns
    // at once.
    SelectionChanged(TMaterialTreeFrame1->TreeView1->currentItem());
}

void TTLibManageForm::act_renameExecute()
{
    CMaterialNode* node = CurrentNode();
    if (!node || node->NodeKind != CMaterialNode::KindRecord)
        return;
    QString name = node->Caption;
    // Asks until Rename accepts the name or Input answers anything but kYes. An empty name or one
    // that Rename refuses brings the box up again, with name passed back in.
    while (true) {
        if (CTool::Current().Input(QStringLiteral("新名称:  "), name, 0, QStringLiteral("更名  ")) != kYes)
            return;
        if (name.isEmpty())
            continue;
        if (node->Rename(name))
            break;
    }
    // The new caption can change the record's place. Sorting moves the items without replacing
    // them, so CurrentItem still points at this record's item.
    TMaterialTreeFrame1->TreeView1->sortItems(0, Qt::AscendingOrder);
    UpdateActionStates();
}

void TTLibManageForm::CopyCurrentTo(CMaterialNode* root, bool noQuestion)
{
    CMaterialNode* node = CurrentNode();
    if (!node || node->NodeKind != CMaterialNode::KindRecord || !root)
        return;
    // Stored first so that the copy takes the edits still in the boxes; if they cannot be stored,
    // nothing is copied.
    if (!StoreCurrentNode())
        return;
    // Makes the SelectionChanged below load the controls again even when no copy came about and
    // the same item is selected.
    CurrentItem = nullptr;
    CMaterialNode* copy = nullptr;
    try {
        const QSignalBlocker blocker(TMaterialTreeFrame1->TreeView1);
        copy = node->CopyTo(root, noQuestion);
    } catch (const Exception& e) {
        CTool::Current().ShowMessage(e.Message());
    }
    TMaterialTreeFrame1->SelectNode(copy ? copy : node);
    SelectionChanged(TMaterialTreeFrame1->TreeView1->currentItem());
}

void TTLibManageForm::act_cloneExecute()
{
    if (CMaterialNode* node = CurrentNode())
        CopyCurrentTo(node->GetRoot(), true);
}

void TTLibManageForm::act_movetoprjExecute()
{
    if (CMaterialNode* project = TMaterialTreeFrame1->GetProjectRoot())
        CopyCurrentTo(project, false);
}

void TTLibManageForm::act_movetosysExecute()
{
    CopyCurrentTo(TMaterialTreeFrame1->GetSystemRoot(), false);
}

// SelectById fires the selection signal, so the record is already on show when the dialog opens.
// The nodes live as long as the form, which is why the ID is fetched here, before the form is
// destroyed. -1 also stands for a selected root or category, and for a copy into the project that
// was not made or threw.
int PickLibraryItem(int kind, int currentId, QWidget* parent)
{
    TTLibManageForm form(parent);
    form.SetLibraryKind(kind);
    form.TMaterialTreeFrame1->SelectById(currentId);
    if (form.exec() != mrOk)
        return -1;
    try {
        CMaterialNode* node = form.TMaterialTreeFrame1->GetSelectedMaterial();
        return node ? node->ID : -1;
    } catch (const Exception& e) {
        CTool::Current().ShowMessage(e.Message());
        return -1;
    }
}
