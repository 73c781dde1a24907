#pragma once
#include <QString>
#include <optional>

class CElementBase;
class CNodeData;

// The values a project file lacks or holds outside their sets that elements keep as stored
// (CElementBase::FindMissingValue): a copy would carry them into new rows as if they were values,
// so the writers that copy elements (a paste, "批量复制", "批量添加" from a template) refuse them by
// name, as the run refuses them.
class CMissingValues
{
public:
    // "<path>：<caption>的值“<value>”无效" of the element; none when it keeps no such value.
    static std::optional<QString> Of(const CElementBase& element, const QString& path);
    // The same of the first element at or below the node (pre-order) that keeps one.
    static std::optional<QString> Below(CNodeData& node);
};
