#include "library/forms/TLIB_RoomOccupationForm.h"

#include "library/forms/CRoomUseApplierBase.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TRoomOccupationFields.h"
#include "model/CLIB_RoomOccupation.h"
#include "model/CMaterialParamNameList.h"
#include "model/CRoomOccupationCache.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbError.h"
#include "platform/core/CTool.h"
#include "platform/ui/CCommandScope.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

TLIB_RoomOccupationForm::TLIB_RoomOccupationForm(QWidget* owner)
    : TLIB_OccupationFormBase(owner, QStringLiteral("房间用途"), QStringLiteral("RoomOccupation"),
                              CLIB_RoomOccupation::Kind, new TRoomOccupationFields(nullptr))
{
    RoomFields = static_cast<TRoomOccupationFields*>(Fields);
    SetShownId(-1);
    auto action = [this](const QString& name, const QString& caption, QStyle::StandardPixmap glyph,
                         void (TLIB_RoomOccupationForm::*handler)()) {
        auto* result = new QAction(QApplication::style()->standardIcon(glyph), caption, this);
        result->setObjectName(name);
        connect(result, &QAction::triggered, this, handler);
        return result;
    };
    Action_new = action(QStringLiteral("Action_new"), QStringLiteral("添加(&W)"), QStyle::SP_FileIcon,
                        &TLIB_RoomOccupationForm::Action_newExecute);
    Action_rename = action(QStringLiteral("Action_rename"), QStringLiteral("更名(&V)"),
                           QStyle::SP_FileDialogDetailedView, &TLIB_RoomOccupationForm::Action_renameExecute);
    Action_del = action(QStringLiteral("Action_del"), QStringLiteral("删除(&X)"), QStyle::SP_TrashIcon,
                        &TLIB_RoomOccupationForm::Action_delExecute);
    Action_import = action(QStringLiteral("Action_import"), QStringLiteral("导入(&Y)"), QStyle::SP_ArrowDown,
                           &TLIB_RoomOccupationForm::Action_importExecute);
    Action_export = action(QStringLiteral("Action_export"), QStringLiteral("导出(&Z)"), QStyle::SP_ArrowUp,
                           &TLIB_RoomOccupationForm::Action_exportExecute);
    Action_copytoprj = action(QStringLiteral("Action_copytoprj"), QStringLiteral("复制到工程库(&U)"),
                              QStyle::SP_FileLinkIcon, &TLIB_RoomOccupationForm::Action_copytoprjExecute);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->addActions({Action_new, Action_rename, Action_del});
    ToolBar1->addSeparator();
    ToolBar1->addActions({Action_import, Action_export});
    ToolBar1->addSeparator();
    ToolBar1->addAction(Action_copytoprj);

    BMPButton1 = new TBMPButton(QStringLiteral("应用于工程"), this);
    BMPButton1->setObjectName(QStringLiteral("BMPButton1"));
    FlatButton2 = new TBMPButton(QStringLiteral("确定"), this);
    FlatButton2->setObjectName(QStringLiteral("FlatButton2"));
    FlatButton3 = new TBMPButton(QStringLiteral("取消"), this);
    FlatButton3->setObjectName(QStringLiteral("FlatButton3"));
    FlatButton3->SetModalResult(mrCancel);
    connect(BMPButton1, &TBMPButton::OnClick, this, &TLIB_RoomOccupationForm::BMPButton1Click);
    connect(FlatButton2, &TBMPButton::OnClick, this, &TLIB_RoomOccupationForm::FlatButton2Click);

    MetrailTree1->setMinimumSize(220, 360);
    auto* body = new QHBoxLayout;
    body->addWidget(MetrailTree1);
    body->addWidget(Fields, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BMPButton1);
    bottom->addStretch();
    bottom->addWidget(FlatButton2);
    bottom->addWidget(FlatButton3);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(ToolBar1);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    MetrailTreeChange();
}

void TLIB_RoomOccupationForm::showEvent(QShowEvent* event)
{
    TLIB_OccupationFormBase::showEvent(event);
    MetrailTreeChange();
}

void TLIB_RoomOccupationForm::MetrailTreeChange()
{
    if (!LeaveShown())
        return;
    for (QAction* command : {Action_new, Action_copytoprj, Action_del, Action_rename})
        command->setEnabled(false);
    BMPButton1->setEnabled(false);
    const TMetrailTree::SNodeInfo record = MetrailTree1->GetSelectedRecord();
    if (!record.IsRecord)
        return;
    // What the rooms may hold of the record: as it is before the user edits it.
    if (record.Root == ProjectRoot)
        m_versions.Shown(record.ID);
    ShowSelected(record.Root, record.Name, record.ID);
    if (record.Root == ProjectRoot) {
        for (QAction* command : {Action_new, Action_del, Action_rename})
            command->setEnabled(true);
        BMPButton1->setEnabled(true);
    } else {
        Action_copytoprj->setEnabled(ProjectOpen());
    }
}

void TLIB_RoomOccupationForm::Action_newExecute()
{
    AddCommand();
}

void TLIB_RoomOccupationForm::Action_renameExecute()
{
    RenameCommand();
}

void TLIB_RoomOccupationForm::Action_delExecute()
{
    DeleteCommand();
}

void TLIB_RoomOccupationForm::Action_copytoprjExecute()
{
    CopyCommand();
}

void TLIB_RoomOccupationForm::Action_importExecute()
{
    ImportCommand();
}

void TLIB_RoomOccupationForm::Action_exportExecute()
{
    ExportCommand();
}

void TLIB_RoomOccupationForm::BMPButton1Click()
{
    // The use as shown is the command's to write, the edits of other records the form's.
    CCommandScope apply(QStringLiteral("应用于工程"));
    // What was typed here goes into the use; the rooms take it as the file then holds it, what
    // another copy wrote since it was shown named first.
    if (!SaveShown() || !GoOnAsFiled(QStringLiteral("应用于工程")))
        return;
    ClearRoomOccupationCache();
    // The dialog lists the project's room uses by name: it must see this form's adds and renames.
    if (CMaterialParamNameList::Exists())
        CMaterialParamNameList::Current().ClearList(CLIB_RoomOccupation::Kind);
    const int useId = RecordId() != 0 && RecordRoot() == ProjectRoot ? RecordId() : -1;
    // The rooms refer to the use: one the form added or changed and nobody confirmed goes with them.
    if (useId > 0)
        if (CDbConnection* project = MetrailTree1->GetConnection(ProjectRoot))
            apply.Needs(project->Name(), QStringLiteral("RoomOccupation"), useId);
    // Once the rooms use the record as saved, both stand, however the form closes; an apply given
    // up leaves the record's edits to this form's 确定 or 取消.
    if (CRoomUseApplierBase::Exists() && CRoomUseApplierBase::Current().Run(useId, {}, m_versions.Of(useId))) {
        m_versions.Applied(useId);
        apply.Keep();
    }
}

void TLIB_RoomOccupationForm::FlatButton2Click()
{
    OkCommand(true);
}

QVariantMap TLIB_RoomOccupationForm::NewRecordValues() const
{
    QVariantMap values = TLIB_OccupationFormBase::NewRecordValues();
    for (const QString& key : TRoomOccupationFields::DefaultedKeys())
        values.remove(key);
    // Equipment per m² of floor, as every shipped use gives it: a use fits rooms of any size.
    constexpr int kPerArea = 1;
    for (const char* unit : {"ElecUnit", "ElecPowerUnit", "ElecHeatUnit"})
        values.insert(QString::fromLatin1(unit), kPerArea);
    return values;
}

void TLIB_RoomOccupationForm::SaveFailed(const Exception& failure)
{
    // A cause the user can act on (the file in use, a full disk) is named; the rest is the format.
    if (dynamic_cast<const CDbUserCause*>(&failure))
        CTool::Current().ShowMessage(failure.Message());
    else
        CTool::Current().ShowMessage(QStringLiteral("保存发生异常，可能是格式不匹配！！！"));
}

void TLIB_RoomOccupationForm::Closed()
{
    ClearRoomOccupationCache();
    if (CMaterialParamNameList::Exists())
        CMaterialParamNameList::Current().ClearList(CLIB_RoomOccupation::Kind);
}
