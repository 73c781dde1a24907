#include "library/CMissingCoefficient.h"

namespace {
bool IsZero(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value == 0.0;
}
} // namespace

bool CMissingCoefficient::Lacks(const QString& summerK, const QString& winterK)
{
    return IsZero(summerK) || IsZero(winterK);
}

QString CMissingCoefficient::Text(const QString& lead, const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << QStringLiteral("“%1”").arg(name);
    return QStringLiteral("%1以下构造还没有传热系数K（为0），使用它们的房间无法计算，请输入传热系数：%2")
        .arg(lead, quoted.join(QStringLiteral("、")));
}
