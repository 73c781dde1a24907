#pragma once
#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;
class TBMPButton;

// How a dialog's closing pair "确定" and "取消" behaves. The names are the buttons' object names
// (empty for none), by which tests find them.
struct SOkCancelSpec
{
    QString OkName{};
    QString CancelName{};
    // Enter anywhere in the window clicks "确定".
    bool OkDefault = true;
    // "取消" (also clicked by Escape) ends the dialog with this result; 0 leaves it to OnClick.
    int CancelResult = 0;
    // The pair in the middle of its row instead of at its right end.
    bool Centred = false;
};

struct SOkCancelRow
{
    TBMPButton* Ok = nullptr;
    TBMPButton* Cancel = nullptr;
    QHBoxLayout* Row = nullptr;
};

// The program's buttons "确定" and "取消" made on the parent and laid out in a row of their own,
// for the caller to add to its layout.
SOkCancelRow MakeOkCancelRow(QWidget* parent, const SOkCancelSpec& spec = {});

struct SPushOkCancelRow
{
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QHBoxLayout* Row = nullptr;
};

// Plain push buttons "确定" (the default) and "取消" at the right end of a row, ending the dialog
// with mrOk and mrCancel.
SPushOkCancelRow MakePushOkCancelRow(QDialog* dialog);
