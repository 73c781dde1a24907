#pragma once
#include "widgets/EControlMode.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;
class TBMPButton;
class TControlEdit;

// The controls the property pages are made of, named as the pages name them so that tests,
// translations and screenshots find them by object name.
namespace CPageControls {
// A typed number box (decimal by default) of the given width.
TControlEdit* NumberBox(QWidget* parent, const char* name, int width = 80, EControlMode mode = MFLOAT);
QCheckBox* Check(QWidget* parent, const char* name, const QString& caption);
// 1 for a ticked box, 0 otherwise, as the flag columns store it.
int Flag(const QCheckBox* box);
// A command button of a page, all of one size.
TBMPButton* Button(QWidget* parent, const char* name, const QString& caption);
// A drop-down list with its entries, nothing else typed into it.
QComboBox* List(QWidget* parent, const char* name, const QStringList& entries);
// A caption standing right-aligned before its box.
QLabel* Caption(QWidget* parent, const QString& text);
// A grid of caption-and-box rows with the pages' margins.
QGridLayout* PairGrid(QWidget* panel);
// A number box with its caption in the grid's row, in the first or second pair of columns.
TControlEdit* NumberPair(QGridLayout* grid, int row, int pair, const QString& caption, const char* name);
} // namespace CPageControls
