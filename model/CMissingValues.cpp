/*
 * Turns the missing value an element reports into a ready message, for one element or for the
 * first such element of a subtree.
 */
#include "model/CMissingValues.h"

#include "model/CElementBase.h"
#include "model/CFieldRanges.h"
#include "model/CInvalidValue.h"
#include "model/CNodeData.h"

std::optional<QString> CMissingValues::Of(const CElementBase& element, const QString& path)
{
    QString column;
    QString value;
    if (!element.FindMissingValue(column, value))
        return std::nullopt;
    return CInvalidValue(path, CFieldRanges::CaptionOf(column, element.TableName()), value).Text();
}

std::optional<QString> CMissingValues::Below(CNodeData& node)
{
    std::optional<QString> found;
    node.Traverse([&found](CNodeData* visited) {
        if (const CElementBase* element = visited->LoadElement())
            found = Of(*element, visited->GetFullPath(QStringLiteral("~")));
        // True ends the walk; going on would let a later element without such a value overwrite
        // found with none.
        return found.has_value();
    });
    return found;
}
