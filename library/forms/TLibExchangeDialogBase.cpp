/*
 * Builds a dialog around a tick list and turns its ticks into data for the caller. The constructor
 * lays out an empty slot for further controls, the list, the two tick boxes and the button row;
 * AddItem then fills the list one row at a time. The ticks live in the list items themselves, so
 * CheckFlags and CheckedCount read them afresh at each call and keep no copy.
 */
#include "library/forms/TLibExchangeDialogBase.h"

#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TLibExchangeDialogBase::TLibExchangeDialogBase(QWidget* parent) : TProgramDialog(parent, CancelUndoes)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    m_top = new QVBoxLayout;
    m_top->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("结构名称列表："), Panel2);
    label->setObjectName(QStringLiteral("Label2"));
    CheckListBox1 = new QListWidget(Panel2);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setFrameShape(QFrame::NoFrame);
    CheckBox1 = new QCheckBox(QStringLiteral("全选"), Panel2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("全不选"), Panel2);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // The signal is clicked, which a call of setChecked does not emit. Each handler can therefore
    // untick the other box without starting the other handler.
    connect(CheckBox1, &QCheckBox::clicked, this, &TLibExchangeDialogBase::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TLibExchangeDialogBase::CheckBox2Click);

    auto* panel = new QVBoxLayout(Panel2);
    panel->setContentsMargins(8, 8, 8, 0);
    panel->addLayout(m_top);
    panel->addWidget(label);
    panel->addWidget(CheckListBox1, 1);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(CheckBox1);
    ticks->addWidget(CheckBox2);
    ticks->addStretch();
    panel->addLayout(ticks);

    const SOkCancelRow buttons = MakeOkCancelRow(this, {.OkName = QStringLiteral("FlatButton2"),
                                                        .CancelName = QStringLiteral("BMPButton1"),
                                                        .OkDefault = false,
                                                        .CancelResult = mrCancel});
    FlatButton2 = buttons.Ok;
    BMPButton1 = buttons.Cancel;
    buttons.Row->setContentsMargins(8, 4, 8, 8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel2, 1);
    layout->addLayout(buttons.Row);
}

// The item goes to the end of the list, so its row equals the number of items added before it.
// Giving it a check state is what makes the list draw a tick box.
void TLibExchangeDialogBase::AddItem(const QString& text)
{
    auto* item = new QListWidgetItem(text, CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

// Byte i belongs to row i, so a caller can pair the flags with its records if it added them in the
// same order. Rows ticked, unticked, ticked give 1, 0, 1; an empty list gives an empty array.
QByteArray TLibExchangeDialogBase::CheckFlags() const
{
    QByteArray flags(CheckListBox1->count(), 0);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        flags[i] = CheckListBox1->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return flags;
}

int TLibExchangeDialogBase::CheckedCount() const
{
    return static_cast<int>(CheckFlags().count(char(1)));
}

// A click that unticks the box leaves the rows as they are. Ticking rows by hand does not change
// this box either, so it records the last mass action, not the state of the list.
void TLibExchangeDialogBase::CheckBox1Click()
{
    if (!CheckBox1->isChecked())
        return;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Checked);
    CheckBox2->setChecked(false);
}

void TLibExchangeDialogBase::CheckBox2Click()
{
    if (!CheckBox2->isChecked())
        return;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
    CheckBox1->setChecked(false);
}
