#pragma once
#include "pages/TElementParamEdit.h"

class QLabel;

// The page of a sub-tree folder: a note on what folders are for; the coordinate bar holds the
// folder's origin alone while it is shown.
class TSubTreeForm : public TElementParamEdit
{
    Q_OBJECT
public:
    explicit TSubTreeForm(QWidget* host = nullptr);

    void LoadData() override;
    void SaveData() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* Label1;
};
