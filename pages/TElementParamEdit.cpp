#include "pages/TElementParamEdit.h"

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
