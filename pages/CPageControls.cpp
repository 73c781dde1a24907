#include "pages/CPageControls.h"

#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace CPageControls {

TControlEdit* NumberBox(QWidget* parent, const char* name, int width, EControlMode mode)
{
    auto* box = new TControlEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetControlMode(mode);
    box->setFixedWidth(width);
    return box;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

int Flag(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

TBMPButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new TBMPButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(96, 24);
    return button;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& entries)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(entries);
    return list;
}

QLabel* Caption(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QGridLayout* PairGrid(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    return grid;
}

TControlEdit* NumberPair(QGridLayout* grid, int row, int pair, const QString& caption, const char* name)
{
    QWidget* parent = grid->parentWidget();
    TControlEdit* box = NumberBox(parent, name);
    grid->addWidget(Caption(parent, caption), row, pair * 2);
    grid->addWidget(box, row, pair * 2 + 1, Qt::AlignLeft);
    return box;
}

} // namespace CPageControls
