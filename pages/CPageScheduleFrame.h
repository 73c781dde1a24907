#pragma once
#include <QString>

class CElementBase;
class TElementParamEdit;
class TScheduleFram;

// A schedule frame on a property page: the page's handler of the frame's "..." button names the
// column before the frame's picker runs, the page is stored before the manager opens and shown
// again afterwards.
namespace CPageScheduleFrame {
// Connects the frame's requests to store the page before the manager opens and to show it again
// afterwards; the frame's own "..." handler stays.
void Link(TElementParamEdit* page, TScheduleFram* frame);
// Puts the page's own handler in place of the frame's on the "..." button, then links the frame.
void Connect(TElementParamEdit* page, TScheduleFram* frame, void (TElementParamEdit::*handler)());
template <typename Page> void Connect(Page* page, TScheduleFram* frame, void (Page::*handler)())
{
    Connect(static_cast<TElementParamEdit*>(page), frame,
            static_cast<void (TElementParamEdit::*)()>(handler));
}
// Points the frame at the element's column and runs its picker; nothing without an element.
void RunPicker(TScheduleFram* frame, CElementBase* element, const QString& column);
} // namespace CPageScheduleFrame
