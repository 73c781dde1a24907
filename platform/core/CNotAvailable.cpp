#include "platform/core/CNotAvailable.h"

#include "platform/core/CTool.h"

QString CNotAvailable::Text()
{
    return QStringLiteral("该功能在本版本中尚未提供。");
}

void CNotAvailable::Tell(const QString& command)
{
    QString name = command;
    name.remove(QLatin1Char('&'));
    name = name.trimmed();
    CTool::Current().ShowMessageBox(
        QStringLiteral("提示"), (name.isEmpty() ? QString() : QStringLiteral("“%1”：").arg(name)) + Text(), 6,
        2);
}
