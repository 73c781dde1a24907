#pragma once
#include "pages/CCoordinateBar.h"
#include "pages/TElementParamEdit.h"

// Base of the pages whose element keeps an origin but no position of its own (the project, a
// folder): while such a page is shown the coordinate bar holds the origin alone, its X Y Z half
// hidden until the page is hidden again. Without a bar registered nothing is shown and the origin
// stays as it was.
template <typename TElement> class TOriginPage : public TElementParamEdit
{
public:
    using TElementParamEdit::TElementParamEdit;

    void LoadData() override
    {
        TElementParamEdit::LoadData();
        auto* element = dynamic_cast<TElement*>(Element);
        if (CCoordinateBar* bar = CCoordinateBar::Current(); bar && element) {
            bar->ShowOrigin(element->X0, element->Y0, element->Z0);
            bar->SetRelativeVisible(false);
        }
    }
    void SaveData() override
    {
        TElementParamEdit::SaveData();
        auto* element = dynamic_cast<TElement*>(Element);
        if (CCoordinateBar* bar = CCoordinateBar::Current(); bar && element)
            bar->ReadOrigin(element->X0, element->Y0, element->Z0);
    }

protected:
    void hideEvent(QHideEvent* event) override
    {
        TElementParamEdit::hideEvent(event);
        // Only the page's own hide: the main window hidden or minimised keeps the bar as it is.
        if (CCoordinateBar* bar = CCoordinateBar::Current(); bar && isHidden())
            bar->SetRelativeVisible(true);
    }
};
