#pragma once
#include "pages/TElementParamEdit.h"

// The project node's page: no controls of its own; the coordinate bar holds the project's origin
// alone while it is shown.
class TTProjectForm : public TElementParamEdit
{
    Q_OBJECT
public:
    explicit TTProjectForm(QWidget* host = nullptr);

    void LoadData() override;
    void SaveData() override;

protected:
    void hideEvent(QHideEvent* event) override;
};
