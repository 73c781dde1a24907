#include "pages/TElementParamEdit.h"

#include "model/CNodeData.h"
#include "model/CNodeTreeView.h"
#include "model/CTreeItem.h"
#include "project/CProjectLifecycleHostBase.h"
#include "pages/TellPageFailure.h"
#include "project/CSystemGlobalData.h"
#include "report/TMatReport.h"

#include <QFont>
#include <QPalette>

TElementParamEdit::TElementParamEdit(QWidget* host) : QWidget(host)
{
    setObjectName(QStringLiteral("ElementParamEdit"));
    setWindowTitle(QStringLiteral("ElementParamEditBase"));
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0xE3, 0xEC, 0xEE));
    setPalette(look);
    setFont(QFont(QStringLiteral("宋体"), 9));
    // Every page sits at (1, 1) in its host, hidden until the cycle shows it.
    move(1, 1);
    hide();
}

CNodeData* TElementParamEdit::ElementNode() const
{
    return Element ? dynamic_cast<CNodeData*>(Element->Node) : nullptr;
}

CProjectLifecycleHostBase* TElementParamEdit::MainWindow()
{
    return CSystemGlobalData::Exists() ? CSystemGlobalData::Current().Host() : nullptr;
}

void TElementParamEdit::PreviewMaterials(int level) const
{
    if (!ElementNode())
        return;
    const int id = Element->ID;
    TellPageFailure([id, level] {
        TMatReport report;
        report.LoadMaterials(id, level);
        report.ShowReports();
    });
}

void TElementParamEdit::AddInSeries(const QString& kind)
{
    CNodeData* node = ElementNode();
    CTreeItem* item = node ? node->TreeItem() : nullptr;
    CProjectLifecycleHostBase* mainWindow = MainWindow();
    if (!item || !mainWindow || !mainWindow->ShowBatchStoreyRoomForm(item, kind))
        return;
    node->BuildTreeItems(item, nullptr, true);
    if (item->View())
        item->View()->Expand(item);
}

void TElementParamEdit::SetControlsEnabled(bool enabled)
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

TElementParamEdit* OwningPage(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* page = qobject_cast<TElementParamEdit*>(w))
            return page;
    return nullptr;
}
