#pragma once
#include "pages/TElementParamEdit.h"

class QLabel;

// The page of an element type whose own property page does not exist yet: the node's path and its
// element type, nothing to edit.
class TNodeInfoPage : public TElementParamEdit
{
    Q_OBJECT
public:
    explicit TNodeInfoPage(QWidget* host = nullptr);

    void LoadData() override;
    QString PathText() const;
    QString TypeText() const;

private:
    QLabel* m_path;
    QLabel* m_type;
};
