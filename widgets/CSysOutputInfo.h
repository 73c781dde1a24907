#pragma once
#include "widgets/CSysOutputDispatchBase.h"

#include <QString>
#include <memory>

// One line of the message panel: the text as shown, the line's action, owned by the line,
// whether a calculation run wrote it (its results, warnings, errors and notes hold for the design
// type it ran under), and whether it is a note of the project's or the program's files (what
// opening the project found), which stays until the user clears it.
struct CSysOutputInfo
{
    QString text;
    std::unique_ptr<CSysOutputDispatchBase> action;
    bool fromRun = false;
    bool note = false;
};
