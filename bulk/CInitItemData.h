#pragma once
#include <QStringList>
#include <QTreeWidgetItem>

struct CInitalizationData;

// An item node of the default-value editor's tree with what it shows: the default (owned by the
// editor) and, for a choice, the texts offered and the value stored for each text at the same
// position (no values for a literal list, whose value is the position).
class CInitItemData : public QTreeWidgetItem
{
public:
    CInitItemData(QTreeWidgetItem* group, CInitalizationData* data) : QTreeWidgetItem(group), Data(data) {}

    CInitalizationData* Data;
    QStringList Texts;
    QStringList Values;
};
