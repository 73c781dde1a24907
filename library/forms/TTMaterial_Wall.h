#pragma once
#include "library/forms/TTMaterial_BaseForm.h"

class QPushButton;

// The record frame of the opaque layered constructions (walls, slabs, roofs, blind storeys,
// projecting floors, gap walls). "材料编辑" opens the layer editor on the values shown, which
// writes the values the layers give into the record's row with the layers; they come back into
// the boxes and the record's node however the editor closes. A record not yet stored cannot be
// edited there ("请先点击保存").
class TTMaterial_Wall : public TTMaterial_BaseForm
{
    Q_OBJECT
public:
    explicit TTMaterial_Wall(QWidget* owner);

    void ExchangeData(CHvacData& bag, bool load) override;
    void ShowRecordState() override;
    void Button8Click();

    QPushButton* Button8;
    QLabel* Label12;
};
