#include "pages/TSubTreeForm.h"

#include <QLabel>
#include <QVBoxLayout>

TSubTreeForm::TSubTreeForm(QWidget* host)
    : TOriginPage(host), Label1(new QLabel(QStringLiteral("本节点用于更快更好地创建和管理建筑元素"), this))
{
    setObjectName(QStringLiteral("SubTreeForm"));
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(Label1);
    layout->addStretch(1);
}
