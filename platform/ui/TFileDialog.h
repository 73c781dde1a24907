#pragma once
#include <QFileDialog>

// The program's file dialog: Qt's own, its detail view's size, type and date columns as wide as
// what they show ("28.4 KiB", "2026/1/15 15:20"), the name column taking the rest; a column read
// in part ("28…iB") would mislead.
class TFileDialog : public QFileDialog
{
public:
    TFileDialog(QWidget* owner, const QString& title, const QString& start, const QString& filter);

    // An existing folder chosen from start; empty when the user cancels.
    static QString ChooseFolder(QWidget* owner, const QString& title, const QString& start);

protected:
    void showEvent(QShowEvent* event) override;
};
