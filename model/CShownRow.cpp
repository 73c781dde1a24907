#include "model/CShownRow.h"

#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CElementManage.h"
#include "model/CFieldSwitches.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QHash>
#include <QSet>

void CShownRow::Shown(const CElementBase& element)
{
    m_columns.clear();
    m_names.clear();
    if (element.TableName().isEmpty() || element.ID < 0)
        return;
    m_type = element.Type();
    m_id = element.ID;
    m_names = EleAttrsColumns(element);
    m_columns = EleAttrsReadAll(element);
}

bool CShownRow::Holds(const CElementBase& element) const
{
    return !m_columns.isEmpty() && element.Type() == m_type && element.ID == m_id;
}

std::unique_ptr<CElementBase> CShownRow::InFile(const CElementBase& element)
{
    if (element.TableName().isEmpty() || !TDM_Project::Exists() || !TDM_Project::Current().ProjectCon.IsOpen())
        return nullptr;
    std::unique_ptr<CElementBase> read = CElementManage::CreateElement(element.Type());
    if (!read)
        return nullptr;
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, {QStringLiteral("select * from %1 where ID = ?").arg(element.TableName()), {element.ID}});
    if (query.RecordCount() == 0)
        return nullptr;
    query.First();
    read->ID = element.ID;
    read->Node = element.Node;
    read->LoadFromDataSet(query);
    return read;
}

bool CShownRow::Same(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return EleAttrsSameValue(a, b);
}

QString CShownRow::QuantityOf(int type, const QString& column)
{
    if (const SFieldSwitch* behind = CFieldSwitches::Find(type, column))
        return QString::fromLatin1(behind->Switch);
    static const QString unitOf = QStringLiteral("InputTypeof");
    if (column.startsWith(unitOf))
        return column.mid(unitOf.size());
    static const QString unit = QStringLiteral("Unit");
    if (column.size() > unit.size() && column.endsWith(unit))
        return column.chopped(unit.size());
    static const QSet<QString> sizes{QStringLiteral("IsLWInputArea"), QStringLiteral("Length"), QStringLiteral("Width"),
                                     QStringLiteral("Area")};
    if (sizes.contains(column))
        return QStringLiteral("Area");
    return column;
}

void CShownRow::BackToShown(CElementBase& element, const CElementBase& inFile) const
{
    if (!Holds(element))
        return;
    const QList<QVariant> here = EleAttrsReadAll(element);
    const QList<QVariant> there = EleAttrsReadAll(inFile);
    for (int i = 0; i < m_names.size() && i < here.size() && i < there.size(); ++i)
        if (Same(here[i], there[i]) && !Same(there[i], m_columns[i]))
            EleAttrsWriteColumn(element, m_names[i], m_columns[i]);
}

CShownRow::SMerge CShownRow::Merge(CElementBase& element, const CElementBase& inFile) const
{
    SMerge merge;
    merge.Columns = EleAttrsColumns(element);
    merge.Here = EleAttrsReadAll(element);
    if (!Holds(element) || merge.Columns != m_names)
        return merge;
    const QList<QVariant> there = EleAttrsReadAll(inFile);
    struct SQuantity
    {
        bool Typed = false;
        bool Changed = false;
        bool Differs = false;
        QList<int> Columns;
    };
    QHash<QString, SQuantity> quantities;
    QStringList order;
    for (int i = 0; i < m_names.size() && i < there.size(); ++i) {
        const QString quantity = QuantityOf(element.Type(), m_names[i]);
        if (!quantities.contains(quantity))
            order << quantity;
        SQuantity& q = quantities[quantity];
        q.Typed = q.Typed || !Same(merge.Here[i], m_columns[i]);
        q.Changed = q.Changed || !Same(there[i], m_columns[i]);
        q.Differs = q.Differs || !Same(merge.Here[i], there[i]);
        q.Columns << i;
    }
    for (const QString& name : std::as_const(order)) {
        const SQuantity& q = quantities[name];
        if (!q.Changed || !q.Differs)
            continue;
        for (int i : q.Columns) {
            const SColumn column{m_names[i], m_columns[i], there[i], merge.Here[i]};
            if (!q.Typed) {
                if (!Same(there[i], m_columns[i])) {
                    element.TakeColumnFrom(inFile, m_names[i]);
                    merge.Taken << column;
                }
            } else if (!Same(there[i], m_columns[i]) || !Same(merge.Here[i], m_columns[i])) {
                merge.Both << column;
            }
        }
    }
    return merge;
}

void CShownRow::ShownAsThere(const QList<SColumn>& columns)
{
    for (const SColumn& column : columns)
        if (const qsizetype i = m_names.indexOf(column.Name); i >= 0)
            m_columns[i] = column.There;
}
