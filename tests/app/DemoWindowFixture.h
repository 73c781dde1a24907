#pragma once
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"

#include <functional>
#include <optional>

// The program started on the demonstration project (tools/CDemoProject), as "didivov <project>"
// starts it, in a window of 1366 x 768 that takes the input, with a user's hand on it.
class DemoWindowFixture : public MainWindowFixture
{
protected:
    void SetUp() override;

    // "最大负荷" of the item's node, clicked in the tree; the lines of its list window, closed with
    // Escape (none where the run was refused and listShown is false).
    QStringList MaximumLoads(CTreeItem* item, bool listShown = true);
    // The first number after the caption in the line that begins with it; NaN when none does.
    static double Load(const QStringList& lines, const QString& caption);
    // "计算书" written to the file the file dialog is answered with, as a user picks it: the file
    // choice in the options dialog, its apply and its output button. False when the command did not run
    // or a dialog step was left.
    bool WriteBookToFile(const QString& path);

    // The design type the demonstration is stored with (set before SetUp).
    int DemoDesignType = 3;
    // The two-storey office the build ships in place of the small demonstration (set before SetUp).
    bool Office = false;
    // Called with the project's path once it is written, before the program opens it (set before
    // SetUp): files beside it.
    std::function<void(const QString&)> BeforeOpening;
    std::optional<MainWindowUser> m_user;
};
