#include "platform/ui/TFileDialog.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTreeView>

namespace {
// Room for the detail view's four columns with a name of some length.
constexpr QSize kLeastSize(760, 460);
} // namespace

TFileDialog::TFileDialog(QWidget* owner, const QString& title, const QString& start, const QString& filter)
    : QFileDialog(owner, title, start, filter)
{
}

QString TFileDialog::ChooseFolder(QWidget* owner, const QString& title, const QString& start)
{
    TFileDialog dialog(owner, title, start, QString());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void TFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // A dialog of the desktop's own has no such view: it lays its columns out itself.
    auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    resize(size().expandedTo(kLeastSize));
}
