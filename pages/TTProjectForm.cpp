#include "pages/TTProjectForm.h"

#include "model/CProject.h"
#include "pages/COriginBar.h"

TTProjectForm::TTProjectForm(QWidget* host) : TElementParamEdit(host)
{
    setObjectName(QStringLiteral("TProjectForm"));
}

void TTProjectForm::LoadData()
{
    TElementParamEdit::LoadData();
    if (auto* project = dynamic_cast<CProject*>(Element))
        COriginBar::Show(project->X0, project->Y0, project->Z0);
}

void TTProjectForm::SaveData()
{
    TElementParamEdit::SaveData();
    if (auto* project = dynamic_cast<CProject*>(Element))
        COriginBar::Read(project->X0, project->Y0, project->Z0);
}

void TTProjectForm::hideEvent(QHideEvent* event)
{
    TElementParamEdit::hideEvent(event);
    // Only the page's own hide: the main window hidden or minimised keeps the bar as it is.
    if (isHidden())
        COriginBar::Restore();
}
