#include "pages/TSubTreeForm.h"

#include "model/CSubTree.h"
#include "pages/COriginBar.h"

#include <QLabel>
#include <QVBoxLayout>

TSubTreeForm::TSubTreeForm(QWidget* host)
    : TElementParamEdit(host), Label1(new QLabel(QStringLiteral("本节点用于更快更好地创建和管理建筑元素"), this))
{
    setObjectName(QStringLiteral("SubTreeForm"));
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(Label1);
    layout->addStretch(1);
}

void TSubTreeForm::LoadData()
{
    TElementParamEdit::LoadData();
    if (auto* folder = dynamic_cast<CSubTree*>(Element))
        COriginBar::Show(folder->X0, folder->Y0, folder->Z0);
}

void TSubTreeForm::SaveData()
{
    TElementParamEdit::SaveData();
    if (auto* folder = dynamic_cast<CSubTree*>(Element))
        COriginBar::Read(folder->X0, folder->Y0, folder->Z0);
}

void TSubTreeForm::hideEvent(QHideEvent* event)
{
    TElementParamEdit::hideEvent(event);
    // Only the page's own hide: the main window hidden or minimised keeps the bar as it is.
    if (isHidden())
        COriginBar::Restore();
}
