#pragma once
#include "widgets/CSysOutputDispatchBase.h"

#include <QString>
#include <memory>

// One line of the message panel: the text as shown, the line's action, owned by the line, and
// whether a calculation run wrote it (its results, warnings, errors and notes hold for the design
// type it ran under).
struct CSysOutputInfo
{
    QString text;
    std::unique_ptr<CSysOutputDispatchBase> action;
    bool fromRun = false;
};
