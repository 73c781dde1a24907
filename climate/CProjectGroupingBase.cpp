/*
 * Keeps named groups in two tables: one row per group name in m_table, and the same name repeated
 * in the m_column of each member row of m_memberTable. Table and column names go into the SQL
 * text, while group names and IDs are bound as values. All statements run through the one query
 * m_query, so a result must be read out before the next statement. The methods that touch member
 * rows work inside a savepoint, commit it, and only then release the loaded elements.
 */
#include "climate/CProjectGroupingBase.h"

#include "platform/core/CSavepoint.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "platform/core/CTool.h"

// TDM_Project must exist before a grouping is built, since the query takes its connection here.
CProjectGroupingBase::CProjectGroupingBase(const QString& table, const QString& column,
                                           const QString& memberTable)
    : m_query(TDM_Project::Current().ProjectCon), m_table(table), m_column(column), m_memberTable(memberTable)
{
}

QList<SBuildingRef> CProjectGroupingBase::Buildings()
{
    OpenQueryGuarded(m_query, CSQLStatement("select ID, Name from Building order by ID"));
    QList<SBuildingRef> buildings;
    for (m_query.First(); !m_query.Eof(); m_query.Next())
        buildings.append({m_query.Field(0).toInt(), m_query.Field(1).toString()});
    return buildings;
}

QStringList CProjectGroupingBase::Names()
{
    OpenQueryGuarded(m_query, CSQLStatement(QStringLiteral("select %1 from %2").arg(m_column, m_table)));
    QStringList names;
    for (m_query.First(); !m_query.Eof(); m_query.Next())
        names << m_query.Field(0).toString();
    return names;
}

bool CProjectGroupingBase::Listed(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

void CProjectGroupingBase::ReleaseLoadedElements()
{
    if (CTreeView2DB::Exists())
        CTreeView2DB::Current().Root().ReleaseElements(true, true);
}

// The name is trimmed only for the blank test; the insert stores it as typed.
bool CProjectGroupingBase::NewName(const QString& name)
{
    if (name.trimmed().isEmpty() || Listed(Names(), name))
        return false;
    ExecQueryGuarded(
        m_query,
        CSQLStatement(QStringLiteral("insert into %1 (%2) values(?) ").arg(m_table, m_column), {name}));
    return true;
}

bool CProjectGroupingBase::Rename(const QString& oldName, const QString& newName)
{
    // Listed ignores case, so changing only the case, "Office" to "OFFICE", finds the group itself
    // and is turned down.
    if (newName.trimmed().isEmpty() || newName == oldName || Listed(Names(), newName))
        return false;
    CSavepoint savepoint(ConnectionName());
    // Both tables store the name under the same column, so one statement text serves for both. The
    // savepoint keeps members from pointing at a name the group table no longer has.
    for (const QString& table : {m_table, m_memberTable})
        ExecQueryGuarded(
            m_query,
            CSQLStatement(
                QStringLiteral("update %1 set %2= ? where %2 = ? COLLATE NOCASE").arg(table, m_column),
                {newName, oldName}));
    savepoint.Commit();
    ReleaseLoadedElements();
    return true;
}

void CProjectGroupingBase::Delete(const QString& name)
{
    CSavepoint savepoint(ConnectionName());
    ExecQueryGuarded(
        m_query,
        CSQLStatement(QStringLiteral("delete from %1 where %2 = ? COLLATE NOCASE").arg(m_table, m_column),
                      {name}));
    ExecQueryGuarded(
        m_query,
        CSQLStatement(
            QStringLiteral("update %1 set %2= '' where %2 = ? COLLATE NOCASE").arg(m_memberTable, m_column),
            {name}));
    savepoint.Commit();
    ReleaseLoadedElements();
}

void CProjectGroupingBase::Assign(const QString& name, const QList<int>& memberIds)
{
    CSavepoint savepoint(ConnectionName());
    const QString update = QStringLiteral("update %1 set %2=? where ID=?").arg(m_memberTable, m_column);
    for (int id : memberIds)
        ExecQueryGuarded(m_query, CSQLStatement(update, {name, id}));
    savepoint.Commit();
    ReleaseLoadedElements();
}

QList<int> CProjectGroupingBase::AssignFree(const QString& name, const QList<int>& memberIds)
{
    CSavepoint savepoint(ConnectionName());
    const QString select = QStringLiteral("select %2 from %1 where ID=?").arg(m_memberTable, m_column);
    const QString update = QStringLiteral("update %1 set %2=? where ID=?").arg(m_memberTable, m_column);
    QList<int> elsewhere;
    for (int id : memberIds) {
        m_query.Close();
        OpenQueryGuarded(m_query, CSQLStatement(select, {id}));
        // An ID without a row reads as free; the update below then matches nothing.
        const QString now = m_query.Eof() ? QString() : m_query.Field(0).toString();
        m_query.Close();
        // With name "A", a row holding "a" is already in the group and is rewritten as "A", while
        // a row holding "B" is left alone and its ID returned.
        if (!now.isEmpty() && now.compare(name, Qt::CaseInsensitive) != 0) {
            elsewhere << id;
            continue;
        }
        ExecQueryGuarded(m_query, CSQLStatement(update, {name, id}));
    }
    savepoint.Commit();
    ReleaseLoadedElements();
    return elsewhere;
}

void CProjectGroupingBase::Remove(const QString& name, const QList<int>& memberIds)
{
    CSavepoint savepoint(ConnectionName());
    // The name in the condition protects a row that has meanwhile moved to another group.
    const QString update =
        QStringLiteral("update %1 set %2='' where ID=? and %2=? COLLATE NOCASE").arg(m_memberTable, m_column);
    for (int id : memberIds)
        ExecQueryGuarded(m_query, CSQLStatement(update, {id, name}));
    savepoint.Commit();
    ReleaseLoadedElements();
    // Called after the commit, so an override sees the members already gone and an exception from
    // it no longer undoes the removal.
    MembersLeft(name);
}
