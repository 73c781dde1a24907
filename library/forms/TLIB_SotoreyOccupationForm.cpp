/*
 * Builds the editor window for library kind 18 and decides which commands are open for the node
 * selected in the tree. The click handlers pass straight on to commands of the base class, so what
 * lives here is the layout, the enabling rules and the hooks for a failed save and for closing.
 * The constructor makes the controls, lays them out and then runs MetrailTreeChange once, which
 * needs the buttons and the note to exist. From then on the selected record's root decides between
 * editing it and copying it.
 */
#include "library/forms/TLIB_SotoreyOccupationForm.h"

#include "library/forms/TMetrailTree.h"
#include "library/forms/TTStoreyOccupation.h"
#include "model/CMaterialParamNameList.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The base class and the clearing in Closed both take this number, so the editor and the name list
// it empties stay on the same kind.
constexpr int StoreyUseKind = 18;
} // namespace

TLIB_SotoreyOccupationForm::TLIB_SotoreyOccupationForm(QWidget* owner)
    : TLIB_OccupationFormBase(owner, QStringLiteral("楼层用途"), QStringLiteral("StoreyOccupation"), StoreyUseKind,
                              new TTStoreyOccupation(nullptr))
{
    // A null handler is allowed: the button is then made without a click connection, as 取消 is
    // below, which works through its modal result instead.
    auto button = [this](const QString& caption, const QString& name, void (TLIB_SotoreyOccupationForm::*handler)()) {
        auto* result = new TBMPButton(caption, this);
        result->setObjectName(name);
        if (handler)
            connect(result, &TBMPButton::OnClick, this, handler);
        return result;
    };
    Button1 = button(QStringLiteral("添加"), QStringLiteral("Button1"), &TLIB_SotoreyOccupationForm::Button1Click);
    Button5 = button(QStringLiteral("更名"), QStringLiteral("Button5"), &TLIB_SotoreyOccupationForm::Button5Click);
    Button2 = button(QStringLiteral("删除"), QStringLiteral("Button2"), &TLIB_SotoreyOccupationForm::Button2Click);
    Button3 = button(QStringLiteral("拷贝"), QStringLiteral("Button3"), &TLIB_SotoreyOccupationForm::Button3Click);
    BtnGuide = button(QStringLiteral("导入"), QStringLiteral("BtnGuide"), &TLIB_SotoreyOccupationForm::BtnGuideClick);
    BtnExport = button(QStringLiteral("导出"), QStringLiteral("BtnExport"), &TLIB_SotoreyOccupationForm::BtnExportClick);
    FlatButton2 = button(QStringLiteral("确定"), QStringLiteral("FlatButton2"), &TLIB_SotoreyOccupationForm::FlatButton2Click);
    BMPButton1 = button(QStringLiteral("取消"), QStringLiteral("BMPButton1"), nullptr);
    BMPButton1->SetModalResult(mrCancel);
    Label27 = new QLabel(QStringLiteral("注：“拷贝”的功能为将系统库中的数据拷贝到工程库中"), this);
    Label27->setObjectName(QStringLiteral("Label27"));
    Label27->setStyleSheet(QStringLiteral("color: red"));
    Label27->setWordWrap(true);

    // The fixed size constraint below holds the window at its size hint, so this minimum is what
    // gives the tree its room; the user cannot drag the window larger.
    MetrailTree1->setMinimumSize(220, 300);
    auto* left = new QVBoxLayout;
    left->addWidget(MetrailTree1, 1);
    auto* row1 = new QHBoxLayout;
    for (TBMPButton* each : {Button1, Button5, Button2, Button3})
        row1->addWidget(each);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(BtnGuide);
    row2->addWidget(BtnExport);
    row2->addStretch();
    left->addLayout(row1);
    left->addLayout(row2);
    left->addWidget(Label27);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(Fields, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(FlatButton2);
    bottom->addWidget(BMPButton1);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Brings the buttons, the fields and the note into line with the selection before the window
    // is first seen.
    MetrailTreeChange();
}

void TLIB_SotoreyOccupationForm::MetrailTreeChange()
{
    // A refusal to leave the shown record ends the handler here, so the fields and buttons still
    // belong to that record.
    if (!LeaveShown())
        return;
    const TMetrailTree::SNodeInfo record = MetrailTree1->GetSelectedRecord();
    if (record.IsRecord) {
        ShowSelected(record.Root, record.Name, record.ID);
        const bool project = record.Root == ProjectRoot;
        for (TBMPButton* each : {Button2, Button1, Button5})
            each->setEnabled(project);
        // Copying goes from the system library into the project, so a record already under
        // ProjectRoot has nothing to offer it.
        Button3->setEnabled(!project);
    } else {
        for (TBMPButton* each : {Button1, Button2, Button3, Button5})
            each->setEnabled(false);
        ForgetShown();
    }
    // This comes last so that it overrides the choice above: a system record enables Button3
    // there, and without a project it is disabled again here.
    if (!ProjectOpen()) {
        for (TBMPButton* each : {Button1, Button2, Button3, Button5})
            each->setEnabled(false);
        Label27->hide();
    }
}

void TLIB_SotoreyOccupationForm::Button1Click()
{
    AddCommand();
}

void TLIB_SotoreyOccupationForm::Button5Click()
{
    RenameCommand();
}

void TLIB_SotoreyOccupationForm::Button2Click()
{
    DeleteCommand();
}

void TLIB_SotoreyOccupationForm::Button3Click()
{
    CopyCommand();
}

void TLIB_SotoreyOccupationForm::BtnGuideClick()
{
    ImportCommand();
}

void TLIB_SotoreyOccupationForm::BtnExportClick()
{
    ExportCommand();
}

void TLIB_SotoreyOccupationForm::FlatButton2Click()
{
    OkCommand(false);
}

void TLIB_SotoreyOccupationForm::SaveFailed(const Exception& failure)
{
    CTool::Current().ShowMessage(failure.Message());
}

void TLIB_SotoreyOccupationForm::Closed()
{
    // Existence is asked first, so the list is used only when there is one, and just the names of
    // this kind are cleared.
    if (CMaterialParamNameList::Exists())
        CMaterialParamNameList::Current().ClearList(StoreyUseKind);
}
