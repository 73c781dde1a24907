#include "pages/TNodeInfoPage.h"

#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/NameTables.h"
#include "project/CSystemGlobalData.h"

#include <QFormLayout>
#include <QLabel>

TNodeInfoPage::TNodeInfoPage(QWidget* host)
    : TElementParamEdit(host), m_path(new QLabel(this)), m_type(new QLabel(this))
{
    setObjectName(QStringLiteral("NodeInfoPage"));
    auto* layout = new QFormLayout(this);
    m_path->setObjectName(QStringLiteral("NodePath"));
    m_type->setObjectName(QStringLiteral("NodeType"));
    m_path->setWordWrap(true);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addRow(QStringLiteral("位置:"), m_path);
    layout->addRow(QStringLiteral("类型:"), m_type);
}

void TNodeInfoPage::LoadData()
{
    TElementParamEdit::LoadData();
    if (!Element)
        return;
    // The tree's own path (without project and folders) where the element has a node.
    const auto* node = dynamic_cast<const CNodeData*>(Element->Node);
    const CTreeItem* item = node ? node->TreeItem() : nullptr;
    const QString path = item ? CSystemGlobalData::GetTreePath(item) : QString();
    m_path->setText(!path.isEmpty() ? path : item ? item->Text() : Element->Name);
    m_type->setText(ElementTypeName(Element->Type()));
}

QString TNodeInfoPage::PathText() const
{
    return m_path->text();
}

QString TNodeInfoPage::TypeText() const
{
    return m_type->text();
}
