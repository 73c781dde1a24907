/*
 * Asks for a material name and a category in a small form and ends it with mrOk or mrCancel. The
 * constructor lays out the boxes and wires both buttons; the OK handler ends the dialog only once
 * both texts are filled, while the cancel button and reject() share one result.
 */
#include "library/forms/TAddMaterial.h"

#include "platform/core/CTool.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

TAddMaterial::TAddMaterial(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("AddMaterial"));
    setWindowTitle(QStringLiteral("添加新材料"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(303, 170);

    Label1 = new QLabel(QStringLiteral("请输入新的材料名称"), this);
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    Label2 = new QLabel(QStringLiteral("请选择已有材料类型"), this);
    CatergoryName = new QComboBox(this);
    CatergoryName->setObjectName(QStringLiteral("CatergoryName"));
    CatergoryName->setEditable(true);
    // A category typed by hand stays in the edit line, where currentText() reads it; Enter does
    // not add it to the list.
    CatergoryName->setInsertPolicy(QComboBox::NoInsert);
    CatergoryName->setCurrentIndex(-1);
    const SOkCancelRow buttons = MakeOkCancelRow(
        this, {.OkName = QStringLiteral("BMPButton2"), .CancelName = QStringLiteral("BMPButton1"), .Centred = true});
    BMPButton2 = buttons.Ok;
    BMPButton1 = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(NameEdit);
    layout->addWidget(Label2);
    layout->addWidget(CatergoryName);
    layout->addStretch();
    layout->addLayout(buttons.Row);

    connect(BMPButton2, &TBMPButton::OnClick, this, &TAddMaterial::BMPButton2Click);
    connect(BMPButton1, &TBMPButton::OnClick, this, &TAddMaterial::BMPButton1Click);
    // Relies on the resize above: 303 by 170 has its centre at (151, 84), so a screen centre of
    // (960, 520) puts the window at (809, 436).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAddMaterial::BMPButton2Click()
{
    if (NameEdit->text().isEmpty() || CatergoryName->currentText().isEmpty()) {
        CTool::Current().ShowMessage(QStringLiteral("信息栏不能为空!"));
        return;
    }
    done(mrOk);
}

void TAddMaterial::BMPButton1Click()
{
    done(mrCancel);
}

// QDialog's own reject() would end with QDialog::Rejected; this gives Esc the cancel button's
// result.
void TAddMaterial::reject()
{
    done(mrCancel);
}
