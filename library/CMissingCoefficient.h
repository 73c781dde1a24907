#pragma once
#include <QString>
#include <QStringList>

// A construction whose heat-transfer coefficient is still 0, as "添加" makes it: the calculation
// refuses it (CFieldRanges: K 0 means "not entered yet"); the library editor, export and import
// keep it and say so.
class CMissingCoefficient
{
public:
    // Whether the stored texts of K_S and K_W leave the construction without a coefficient: one
    // of them reads as 0. An empty text (a file without the column) is not.
    static bool Lacks(const QString& summerK, const QString& winterK);
    // "<lead>以下构造还没有传热系数K（为0），使用它们的房间无法计算，请输入传热系数：“A”、“B”".
    static QString Text(const QString& lead, const QStringList& names);
};
