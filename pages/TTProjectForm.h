#pragma once
#include "model/CProject.h"
#include "pages/TOriginPage.h"

// The project node's page: no controls of its own; the coordinate bar holds the project's origin
// alone while it is shown.
class TTProjectForm : public TOriginPage<CProject>
{
    Q_OBJECT
public:
    explicit TTProjectForm(QWidget* host = nullptr);
};
