#pragma once
#include "platform/ui/TProgramDialog.h"

class ICADModelingWindow;
class QCheckBox;
class QListWidget;
class QListWidgetItem;

// Which layers of the drawing underlay are shown. Each modelling window owns one, filled once when
// its first drawing is loaded; it stays on top until the user closes it.
class TLayersForm : public TProgramDialog
{
    Q_OBJECT
public:
    TLayersForm(ICADModelingWindow* window, QWidget* parent);

    void AddLayer(const QString& name, bool shown);

    void CheckListBox1Click(QListWidgetItem* item);
    void CheckBox1Click();
    void CheckBox2Click();

    QListWidget* CheckListBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // "全选" or "全不选": only a box that became checked shows or hides every layer, in one call.
    void CheckAllClick(QCheckBox* clicked, QCheckBox* other, bool shown);

    ICADModelingWindow* m_window = nullptr;
};
