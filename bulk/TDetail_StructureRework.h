#pragma once
#include "bulk/CElementMessage.h"
#include "bulk/COrientationBoxes.h"
#include "model/CNodeFilter.h"

#include "platform/ui/TProgramDialog.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QTreeWidgetItem;
class TBMPButton;
class TCheckTreeView;
class TConstructionRows;
class TEleMaterialEdit;
struct CSQLStatement;

// The dialog "围护结构详细批量修改": for one envelope kind, the elements whose name contains the
// text of "名称包含：" stand in a check tree; "进行筛选" ticks those that also face a ticked
// orientation. The ticked elements are listed one row per construction in use ("<category>:<name>",
// the same text across library records falls into one row); for any row the user picks a new
// construction, and " 修改" gives it to the elements of the ticked rows whose construction
// changed, in one edit, says "成功修改了%d个围护结构" and lists them anew. The dialog stays open until
// "关闭".
class TDetail_StructureRework : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TDetail_StructureRework(QWidget* owner = nullptr);

    int CurrentType() const { return m_type; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const CElementMessage& Row(int row) const { return m_rows[row]; }
    // The selection of "进行筛选": element IDs of the kind by orientation (for the kinds that have
    // one) and by name part.
    CSQLStatement FilterStatement() const;

    void FormShow();
    void Element_BoxChange();
    void BMPButton3Click();
    void CheckTreeView1ManualStatueChanged(QTreeWidgetItem* item);
    // row -1: nothing selected.
    void ListView1SelectItem(int row);
    void FlatButton2Click();
    void BMPButton1Click();

    QComboBox* Element_Box;
    TCheckTreeView* CheckTreeView1;
    QLineEdit* NodeName;
    COrientationBoxes Orientations;
    TBMPButton* BMPButton3;
    TConstructionRows* ListView1;
    QFrame* Panel1;
    TEleMaterialEdit* EleMaterialEdit1;
    TBMPButton* FlatButton2;
    TBMPButton* BMPButton1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PrepareKind();
    void ApplyFilter();
    void RebuildList();
    void MaterialChanged(int id, const QString& category, const QString& name);

    int m_type = 9;
    QString m_table;
    int m_editRow = -1;
    // Elements of the kind that passed the name part when the tree was last filled.
    int m_passed = 0;
    CNodeFilter m_filter;
    QList<CElementMessage> m_rows;
};
