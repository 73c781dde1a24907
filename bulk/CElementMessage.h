#pragma once
#include <QList>
#include <QString>

// One row of the detailed construction replacement: a construction in use and the ticked elements
// that use it. An element whose construction is not in the project's library stands in a row of
// its own material ID with Known false.
struct CElementMessage
{
    int MaterialId = 0;
    QString Category;
    QString Name;
    QList<int> ElementIds;
    bool Known = true;

    // "<category>:<name>", or "未知:<material ID>" for a construction the library lacks.
    QString Text() const
    {
        return Known ? Category + QLatin1Char(':') + Name : QStringLiteral("未知:%1").arg(MaterialId);
    }
};
