#pragma once
#include "pages/CPageInputError.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QWidget>
#include <exception>

// Runs work for a page; what it raises (a box the page refuses, a database or conversion failure)
// is told to the user, with the focus put in the box named, and false is answered. The page stays
// as it is.
template <typename Work> bool TellPageFailure(Work&& work)
{
    try {
        work();
        return true;
    } catch (const CPageInputError& error) {
        CTool::Current().ShowMessage(error.Message());
        if (QWidget* field = error.Field())
            field->setFocus();
    } catch (const Exception& error) {
        CTool::Current().ShowMessage(error.Message());
    } catch (const std::exception& error) {
        CTool::Current().ShowMessage(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
