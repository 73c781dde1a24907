#include "widgets/TellRefusedEdit.h"

#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <exception>

bool TellRefusedEdit(const QString& caption, const QString& what, const std::function<void()>& edit)
{
    QString cause;
    try {
        edit();
        return true;
    } catch (const Exception& failure) {
        cause = failure.Message();
    } catch (const std::exception& failure) {
        cause = QString::fromLocal8Bit(failure.what());
    }
    CTool::Current().ShowMessageBox(caption, QStringLiteral("%1：\n%2").arg(what, cause), 6, 1);
    return false;
}
