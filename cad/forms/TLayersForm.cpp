#include "cad/forms/TLayersForm.h"

#include "cad/forms/CADDialogLook.h"
#include "cad/forms/ICADModelingWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

TLayersForm::TLayersForm(ICADModelingWindow* window, QWidget* parent) : TProgramDialog(parent, NoCancel), m_window(window)
{
    setObjectName(QStringLiteral("LayersForm"));
    setWindowTitle(QStringLiteral("图层"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    ApplyCADDialogFace(this);
    resize(274, 340);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckBox1 = new QCheckBox(QStringLiteral("全选"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("全不选"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));

    auto* panel = new QHBoxLayout;
    panel->setContentsMargins(8, 4, 8, 4);
    panel->addWidget(CheckBox1);
    panel->addWidget(CheckBox2);
    panel->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CheckListBox1, 1);
    layout->addLayout(panel);

    // Item changes made here are muted: only the user's check of one item reports one layer.
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TLayersForm::CheckListBox1Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TLayersForm::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TLayersForm::CheckBox2Click);
}

void TLayersForm::AddLayer(const QString& name, bool shown)
{
    const QSignalBlocker mute(CheckListBox1);
    auto* item = new QListWidgetItem(name, CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
}

void TLayersForm::CheckListBox1Click(QListWidgetItem* item)
{
    if (m_window)
        m_window->SetLayerVisible(CheckListBox1->row(item), item->checkState() == Qt::Checked);
}

void TLayersForm::CheckBox1Click()
{
    CheckAllClick(CheckBox1, CheckBox2, true);
}

void TLayersForm::CheckBox2Click()
{
    CheckAllClick(CheckBox2, CheckBox1, false);
}

void TLayersForm::CheckAllClick(QCheckBox* clicked, QCheckBox* other, bool shown)
{
    if (!clicked->isChecked())
        return;
    other->setChecked(false);
    {
        const QSignalBlocker mute(CheckListBox1);
        for (int i = 0; i < CheckListBox1->count(); ++i)
            CheckListBox1->item(i)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    }
    if (m_window)
        m_window->SetAllLayersVisible(CheckListBox1->count(), shown);
}

void TLayersForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
}
