#pragma once
#include "pages/CPageInputError.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QWidget>
#include <exception>

// Runs work for a page; what it raises (a box the page refuses, a database or conversion failure)
// is told to the user, with the focus put in the box named, and false is answered. The page stays
// as it is. With failure given, a failure other than a refused box is handed back there instead of
// told, for a caller that tells it with its own; with refusal given, a refused box the same way.
template <typename Work> bool TellPageFailure(Work&& work, QString* failure = nullptr, QString* refusal = nullptr)
{
    const auto tell = [failure](const QString& message) {
        if (failure)
            *failure = message;
        else
            CTool::Current().ShowMessage(message);
    };
    try {
        work();
        return true;
    } catch (const CPageInputError& error) {
        if (refusal)
            *refusal = error.Message();
        else
            CTool::Current().ShowMessage(error.Message());
        if (QWidget* field = error.Field())
            field->setFocus();
    } catch (const Exception& error) {
        tell(error.Message());
    } catch (const std::exception& error) {
        tell(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
