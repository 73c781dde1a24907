#include "pages/TBuildingRotating.h"

#include "platform/core/CTool.h"
#include "widgets/CNumberText.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TBuildingRotating::TBuildingRotating(QWidget* parent) : TProgramDialog(parent, CancelUndoes)
{
    setObjectName(QStringLiteral("BuildingRotating"));
    setWindowTitle(QStringLiteral("大楼旋转"));
    Label1 = new QLabel(QStringLiteral("正时针旋转:"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("45"), QStringLiteral("90"), QStringLiteral("135"),
                         QStringLiteral("180"), QStringLiteral("225"), QStringLiteral("270"),
                         QStringLiteral("315")});
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setMinimumWidth(110);
    Label2 = new QLabel(QStringLiteral("度"), this);
    Button1 = new TBMPButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->SetDefault(true);
    Button2 = new TBMPButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->SetCancel(true);
    Button2->SetModalResult(mrCancel);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(14);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(ComboBox1, 0, 1);
    layout->addWidget(Label2, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons, 1, 0, 1, 3);
    setFixedSize(sizeHint());

    connect(Button1, &TBMPButton::OnClick, this, &TBuildingRotating::Button1Click);
}

double TBuildingRotating::Angle() const
{
    return CNumberText::ToDouble(ComboBox1->currentText().trimmed()).value_or(0);
}

void TBuildingRotating::Button1Click()
{
    if (Angle() > 0) {
        done(mrOk);
        return;
    }
    CTool::Current().ShowMessage(QStringLiteral("禁止输入负数或为零"));
}
