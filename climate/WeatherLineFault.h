#pragma once
#include <QString>

// "第n行有误：" and what is wrong, for a fault found on a line of a weather file.
inline QString WeatherLineFault(int line, const QString& what)
{
    return QStringLiteral("第%1行有误：%2").arg(line).arg(what);
}
