#include "platform/ui/TProgramDialog.h"

#include "platform/ui/CCancelUndo.h"

TProgramDialog::TProgramDialog(QWidget* owner, EExits exits) : QDialog(owner), m_exits(exits)
{
}

void TProgramDialog::done(int result)
{
    if (!CCancelUndo::Closing(*this, result))
        return;
    QDialog::done(result);
}
