#include "pages/TTProjectForm.h"

TTProjectForm::TTProjectForm(QWidget* host) : TOriginPage(host)
{
    setObjectName(QStringLiteral("TProjectForm"));
}
