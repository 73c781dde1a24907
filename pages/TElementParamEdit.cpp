#include "pages/TElementParamEdit.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CElementBase.h"
#include "pages/TellPageFailure.h"
#include "project/CProjectLifecycleHostBase.h"
#include "project/CSystemGlobalData.h"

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

void TElementParamEdit::LinkScheduleFrame(TScheduleFram* frame)
{
    connect(frame, &TScheduleFram::CommitPage, this, [this] {
        // The main window commits its current page in one transaction; a page without a tree node
        // (bulk editing) only copies its boxes into its element.
        CSystemGlobalData* global = CSystemGlobalData::Exists() ? &CSystemGlobalData::Current() : nullptr;
        if (global && global->Host() && Element && Element->Node)
            global->Host()->CommitCurrentEditor();
        else
            TellPageFailure([this] { SaveData(); });
    });
    connect(frame, &TScheduleFram::ReloadPage, this, [this, frame] {
        if (CElementBase* element = frame->Element())
            Element = element;
        if (Element)
            LoadData();
    });
}

TElementParamEdit* OwningPage(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* page = qobject_cast<TElementParamEdit*>(w))
            return page;
    return nullptr;
}
