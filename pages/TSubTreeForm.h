#pragma once
#include "model/CSubTree.h"
#include "pages/TOriginPage.h"

class QLabel;

// The page of a sub-tree folder: a note on what folders are for; the coordinate bar holds the
// folder's origin alone while it is shown.
class TSubTreeForm : public TOriginPage<CSubTree>
{
    Q_OBJECT
public:
    explicit TSubTreeForm(QWidget* host = nullptr);

private:
    QLabel* Label1;
};
