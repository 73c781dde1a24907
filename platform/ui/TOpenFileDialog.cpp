#include "platform/ui/TOpenFileDialog.h"

#include "platform/core/CRegularFile.h"

#include <QFileInfo>
#include <QMessageBox>

TOpenFileDialog::TOpenFileDialog(QWidget* owner, const QString& title, const QString& start,
                                 const QString& filter)
    : TFileDialog(owner, title, start, filter)
{
    // Any name may be typed: the existing-file mode greys "打开" out for a file it cannot see.
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptOpen);
}

void TOpenFileDialog::accept()
{
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo(files.first()).isDir()) {
        bool missing = false;
        CRegularFile::PathProblem(files.first(), &missing);
        if (missing) {
            QMessageBox::warning(this, windowTitle(),
                                 QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                                     .arg(QFileInfo(files.first()).fileName()));
            return;
        }
    }
    TFileDialog::accept();
}
