/*
 * Ties a schedule frame to the property page it sits on. Connect redirects the frame's button to
 * the page's handler, which can call RunPicker to name the column and start the frame's own
 * picker. Link answers the frame's two requests, one to store the page and one to show it again.
 */
#include "pages/CPageScheduleFrame.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CElementBase.h"
#include "pages/TElementParamEdit.h"
#include "pages/TellPageFailure.h"
#include "project/CProjectLifecycleHostBase.h"
#include "widgets/TBMPButton.h"

namespace CPageScheduleFrame {

void Connect(TElementParamEdit* page, TScheduleFram* frame, void (TElementParamEdit::*handler)())
{
    // Without this the frame's own handler would run beside the page's on each click.
    QObject::disconnect(frame->FlatButton1, &TBMPButton::OnClick, frame, &TScheduleFram::FlatButton1Click);
    QObject::connect(frame->FlatButton1, &TBMPButton::OnClick, page, [page, handler] { (page->*handler)(); });
    Link(page, frame);
}

void Link(TElementParamEdit* page, TScheduleFram* frame)
{
    // The connections are made anew on each call, so linking the same pair twice would commit and
    // reload twice.
    QObject::connect(frame, &TScheduleFram::CommitPage, page, [page] {
        // The main window commits its current page in one transaction; a page without a tree
        // node (bulk editing) only copies its boxes into its element.
        CProjectLifecycleHostBase* mainWindow = TElementParamEdit::MainWindow();
        if (mainWindow && page->ElementNode())
            mainWindow->CommitCurrentEditor();
        else
            TellPageFailure([page] { page->SaveData(); });
    });
    QObject::connect(frame, &TScheduleFram::ReloadPage, page, [page, frame] {
        // The frame's element, when it has one, replaces the page's before loading, so the boxes
        // are filled from the object the frame works on.
        if (CElementBase* element = frame->Element())
            page->Element = element;
        if (page->Element)
            page->LoadData();
    });
}

void RunPicker(TScheduleFram* frame, CElementBase* element, const QString& column)
{
    if (!element)
        return;
    // The element and column must be set first, because the picker started next works on them.
    frame->SetElement(element, column);
    frame->FlatButton1Click();
}

} // namespace CPageScheduleFrame
