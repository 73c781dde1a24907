#include "library/forms/TNewNameForm.h"

#include "app/controls/ModalResult.h"
#include "app/controls/TBMPButton.h"
#include "platform/core/CTool.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

TNewNameForm::TNewNameForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("NewNameForm"));
    setWindowTitle(QStringLiteral("请输入......"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(283, 128);

    Label1 = new QLabel(QStringLiteral("请输入名称"), this);
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    BMPButton2 = new TBMPButton(QStringLiteral("确定"), this);
    BMPButton2->setObjectName(QStringLiteral("BMPButton2"));
    BMPButton2->SetDefault(true);
    BMPButton1 = new TBMPButton(QStringLiteral("取消"), this);
    BMPButton1->setObjectName(QStringLiteral("BMPButton1"));
    BMPButton1->SetCancel(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BMPButton2);
    buttons->addWidget(BMPButton1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(NameEdit);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(BMPButton2, &TBMPButton::OnClick, this, &TNewNameForm::BMPButton2Click);
    connect(BMPButton1, &TBMPButton::OnClick, this, &TNewNameForm::BMPButton1Click);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TNewNameForm::BMPButton2Click()
{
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

void TNewNameForm::reject()
{
    done(mrCancel);
}
