#pragma once
#include "bulk/CElementMaterialItem.h"

#include "platform/ui/TProgramDialog.h"
#include <vector>

class QFrame;
class TBMPButton;
class TCheckTreeView;
class TConstructionRows;
class TEleMaterialEdit;

// The dialog "围护结构材料批量设置": the user ticks rooms and envelope kinds, picks a construction for
// each ticked kind, and " 修改" gives every element of those kinds in the ticked rooms that
// construction (windows, doors and sky windows through the walls and roofs carrying them), then
// closes with mrOk. A ticked kind without a construction is skipped. The writes are one edit: when
// one fails nothing is kept, the dialog closes with mrCancel and the error passes on.
class TStructure_ReworkForm : public TProgramDialog
{
    Q_OBJECT
public:
    static constexpr int RowCount = 17;

    explicit TStructure_ReworkForm(QWidget* owner = nullptr);

    const CElementMaterialItem& Item(int row) const { return m_items[static_cast<size_t>(row)]; }
    // Element rows changed by the last " 修改".
    int ChangedRows() const { return m_changed; }

    void FormShow();
    // row -1: nothing selected.
    void ListView1SelectItem(int row);
    void FlatButton2Click();
    void BMPButton1Click();

    TCheckTreeView* CheckTreeView1;
    TConstructionRows* ListView1;
    QFrame* Panel1;
    TEleMaterialEdit* EleMaterialEdit1;
    TBMPButton* FlatButton2;
    TBMPButton* BMPButton1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MaterialChanged(int id, const QString& category, const QString& name);
    int Apply();

    std::vector<CElementMaterialItem> m_items;
    int m_selectedRow = -1;
    int m_changed = 0;
};
