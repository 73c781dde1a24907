#pragma once
#include "bulk/CTemplatePage.h"

#include "platform/ui/TProgramDialog.h"
#include <QSet>
#include <memory>

class COrientationBoxes;
class CNodeData;
class QGroupBox;
class QLineEdit;
class TBMPButton;
class TCheckTreeView;

// "添加<type>": one element of a type, with the values of a template page, under every ticked
// parent (rooms, or the walls and roofs that carry openings). The parents can be narrowed by a
// part of their name and, for the openings of outside walls and roofs, by orientation.
//
// "添加" with no parent ticked says "请选择<parent type>节点" and stays open, as it does when a box of
// the template cannot be stored (the box is named). Elements that would have no area, and a second
// load of a kind into rooms that hold one (CBatchElementAdd::AcceptSecondOfKind), are named in a
// question first; "否" adds nothing. The add is one tree edit: when any element
// cannot be created nothing is kept and the dialog stays open (a database error passes to the
// program's error display); otherwise it closes with mrOk.
class TBatch_AddForm : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TBatch_AddForm(QWidget* owner = nullptr);
    ~TBatch_AddForm() override;

    // Sets the type to add, its parent type and a fresh template page of the type in Panel1.
    void SetType(int type);
    int ElementType() const { return m_type; }
    int ParentType() const { return m_parentType; }
    CTemplatePage& Template() { return m_template; }
    // How many elements the last "添加" created.
    int AddedCount() const { return m_added; }
    // Parents that passed the filters when the tree was last filled.
    int PassedCount() const { return m_passed; }

    void FormShow();
    void BMPButton2Click();
    void FlatButton2Click();
    void BMPButton1Click();

    QGroupBox* GroupBox1;
    TCheckTreeView* CheckTreeView1;
    QLineEdit* NodeName;
    TBMPButton* BMPButton2;
    QWidget* Panel1;
    TBMPButton* FlatButton2;
    TBMPButton* BMPButton1;

    COrientationBoxes& Orientation() const { return *m_orientation; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyFilters();
    // IDs of the parent elements facing a ticked orientation, read from the parent type's table.
    QSet<int> OrientedParents() const;
    bool Passes(const CNodeData& node);

    std::unique_ptr<COrientationBoxes> m_orientation;
    CTemplatePage m_template;
    int m_type = -1;
    int m_parentType = -1;
    bool m_orientationOn = false;
    QSet<int> m_oriented;
    int m_passed = 0;
    int m_added = 0;
};
