#pragma once
#include "platform/ui/TFileDialog.h"

// The dialog of an existing file to open. A name typed in that cannot be looked into but is not
// missing (a file in a folder the user may not enter, a link that leads nowhere) is handed to the
// caller, who names the cause; Qt's own dialog would not take it at all. A missing file is
// refused as Qt refuses it.
class TOpenFileDialog : public TFileDialog
{
public:
    TOpenFileDialog(QWidget* owner, const QString& title, const QString& start, const QString& filter);

    void accept() override;
};
