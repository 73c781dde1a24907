/*
 * Asks for one name in a small dialog that ends with mrOk only when something was typed, and with
 * mrCancel by the cancel button or reject().
 */
#include "library/forms/TNewNameForm.h"

#include "platform/core/CTool.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

TNewNameForm::TNewNameForm(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("NewNameForm"));
    setWindowTitle(QStringLiteral("请输入......"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(283, 128);

    Label1 = new QLabel(QStringLiteral("请输入名称"), this);
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    const SOkCancelRow buttons = MakeOkCancelRow(
        this, {.OkName = QStringLiteral("BMPButton2"), .CancelName = QStringLiteral("BMPButton1"), .Centred = true});
    BMPButton2 = buttons.Ok;
    BMPButton1 = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(NameEdit);
    layout->addStretch();
    layout->addLayout(buttons.Row);

    connect(BMPButton2, &TBMPButton::OnClick, this, &TNewNameForm::BMPButton2Click);
    connect(BMPButton1, &TBMPButton::OnClick, this, &TNewNameForm::BMPButton1Click);
    // Needs the size set above: 283 x 128 has its centre at (141, 63), so on an available area of
    // 1920 x 1040 from the origin, centred at (959, 519), the dialog moves to (818, 456).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TNewNameForm::BMPButton2Click()
{
    // Only a wholly empty text is refused, and the dialog stays open with the cursor back in the
    // field; blanks alone pass.
    if (NameEdit->text().isEmpty()) {
        CTool::Current().ShowMessage(QStringLiteral("信息栏不能为空!!!"));
        NameEdit->setFocus();
        return;
    }
    done(mrOk);
}

void TNewNameForm::BMPButton1Click()
{
    done(mrCancel);
}

// Qt calls this for Escape, so that way out gives the same result as the cancel button.
void TNewNameForm::reject()
{
    done(mrCancel);
}
