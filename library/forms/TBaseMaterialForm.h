#pragma once
#include "platform/ui/TProgramDialog.h"
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CMaterialTree;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TBMPButton;
class TControlEdit;

// The base-material editor "基础材料" (Lib\Material.mdb): the category tree of a material type,
// categories and materials added, renamed and deleted at once, and the four values of a material
// (thickness, conductivity or heat-exchange coefficient, density, specific heat) stored when the
// selection or the type leaves it and on 保存, once one of them was changed: a box left as shown
// keeps the value read (an empty box for a value the material lacks). A changed value box that
// holds no number is named and nothing is stored; the selection then stays. 取消 puts back the
// values shown on selection.
// Needs TDataModule2; database failures are shown and change nothing.
class TBaseMaterialForm : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TBaseMaterialForm(QWidget* owner = nullptr);
    ~TBaseMaterialForm() override;

    // Event handlers, callable from tests.
    void ComboBox1Change();
    void BMPButton3Click(); // 新增材料分类
    void BMPButton1Click(); // 新增材料
    void BMPButton5Click(); // 保存
    void BMPButton6Click(); // 取消
    void ChangeNameClick();
    void DeleteNodeClick();
    // Stores the shown material; false after telling the user why nothing was stored.
    bool StoreCurrentMaterial();
    // Values the file refused (another program holds it, the disk is full) stay in their boxes:
    // 关闭, Esc and the close box name them and close only when the user gives them up.
    void done(int result) override;

    QComboBox* ComboBox1;
    QTreeWidget* TreeView1;
    TBMPButton* BMPButton1;
    TBMPButton* BMPButton2;
    TBMPButton* BMPButton3;
    TBMPButton* BMPButton5;
    TBMPButton* BMPButton6;
    QGroupBox* GroupBox1;
    QWidget* Panel1;
    QLabel* Label3;
    TControlEdit* Edit2;
    TControlEdit* Edit3;
    TControlEdit* Edit4;
    TControlEdit* Edit5;
    QMenu* PopupMenu1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TreeView1Change(QTreeWidgetItem* current);
    void ShowPopup(const QPoint& position);
    void UpdatePanels();
    QTreeWidgetItem* SelectedMaterial() const;
    // Runs a change; a failure is shown and answers false.
    bool Guarded(const std::function<void()>& work);
    // The value boxes with the captions they are named by, in order.
    std::vector<std::pair<TControlEdit*, QString>> ValueBoxes() const;

    std::unique_ptr<CMaterialTree> m_tree;
    QTreeWidgetItem* m_shown = nullptr; // the material whose values the boxes hold
    QStringList m_restore;
    int m_type = 0;
    // The last store of the shown material was refused by the file.
    bool m_refused = false;
};
