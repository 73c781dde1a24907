#pragma once

#include <QList>
#include <QString>

// Version tags a project at schema 44 may carry that its tables do not bear out, each with the
// start of the refusal it must meet (%1 the tag): every front that opens a project refuses them alike.
struct SMisleadingVersionTag
{
    QString Tag;
    QString Refusal;

    QString Expected() const { return Refusal.arg(Tag); }
};

inline QList<SMisleadingVersionTag> MisleadingVersionTags()
{
    const QString uncovered = QStringLiteral("记录的数据库版本是%1，本程序只能升级版本21到58的工程");
    const QString older = QStringLiteral("记录的数据库版本是%1，但其中的表是更旧的版本（表 Building 没有列 WaterYield；");
    // Step 44 not run: the names of the index options keep their unit, which the book adds again.
    const QString unshortened =
        QStringLiteral("记录的数据库版本是%1，但其中的表是更旧的版本（输出选项 77 名为“热惰性指标(W/m2)”，应为“热惰性指标”；");
    const QString newer = QStringLiteral("记录的数据库版本是%1，但其中的表已是更新的版本（表 Initialization 已有 ID 为 57 的行）");
    return {{QStringLiteral("-5"), uncovered}, {QStringLiteral("0"), uncovered},  {QStringLiteral("19"), uncovered},
            {QStringLiteral("20"), uncovered}, {QStringLiteral("43"), newer},     {QStringLiteral("45"), unshortened},
            {QStringLiteral("56"), older},     {QStringLiteral("57"), older},      {QStringLiteral("58"), older},
            {QStringLiteral("59"), older}};
}
