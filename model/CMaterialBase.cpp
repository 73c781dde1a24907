#include "model/CMaterialBase.h"

#include "model/CFieldRanges.h"
#include "model/NameTables.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <optional>

namespace {
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;
} // namespace

CMaterialBase::~CMaterialBase() = default;

QString CMaterialBase::TableName() const
{
    return m_kind < 0 ? QString() : LibraryTableName(m_kind);
}

void CMaterialBase::AddColumns(CColumns&) {}

CDbQuery& CMaterialBase::RequireDataSet() const
{
    if (!DataSet)
        throw Exception(QStringLiteral("材料[%1]没有指定数据集").arg(Name));
    return *DataSet;
}

void CMaterialBase::OpenByName(const QString& table, const QString& name)
{
    if (name.isEmpty())
        return;
    CDbQuery& query = RequireDataSet();
    // Names are matched as the library tables declare them, without regard to case; saying so in
    // the statement keeps that on tables of older databases that did not declare it.
    const CSQLStatement statement(
        QStringLiteral(" select * from %1 where Name = ? COLLATE NOCASE ").arg(table), {name});
    if (CTool::OpenQuery(query, statement) > 0 && query.IsOpen())
        return;
    throw Exception(QStringLiteral("材料[%1]不存在，请重新指定材料").arg(name));
}

void CMaterialBase::OpenById(const QString& table, int id)
{
    if (id == -1)
        return;
    CDbQuery& query = RequireDataSet();
    const CSQLStatement statement(QStringLiteral(" select * from %1 where ID = ? ").arg(table), {id});
    if (CTool::OpenQuery(query, statement) > 0 && query.IsOpen())
        return;
    throw Exception(QStringLiteral("材料[ID:%1]不存在，请重新指定材料").arg(id));
}

void CMaterialBase::Load(const QString& name)
{
    const QString table = TableName();
    if (table.isEmpty())
        return;
    OpenByName(table, name);
    ReadColumns();
}

void CMaterialBase::Save(const QString& name)
{
    const QString table = TableName();
    if (table.isEmpty())
        return;
    OpenByName(table, name);
    CDbQuery& query = RequireDataSet();
    if (!name.isEmpty())
        query.Edit();
    WriteColumns();
    if (!name.isEmpty())
        query.Post();
}

void CMaterialBase::ReadColumns()
{
    const CDbQuery& query = RequireDataSet();
    CColumns columns;
    AddColumns(columns);
    Name = query.AsString(QStringLiteral("Name"));
    m_unreadable.clear();
    // The stored value of a numeric column; one that is no number is noted for the range check.
    auto stored = [&](const QString& name) {
        QVariant value = query.FieldByName(name);
        if (!CFieldRanges::StoredNumber(value))
            m_unreadable.emplace_back(name, CFieldRanges::ValueText(value));
        return value;
    };
    for (const SColumn& column : columns) {
        const QString name = QString::fromLatin1(column.Name);
        std::visit(Overloaded{[&](QString* text) { *text = query.AsString(name); },
                              [&](double* real) { *real = stored(name).toDouble(); },
                              [&](int* integer) { *integer = stored(name).toInt(); },
                              [&](QByteArray* bytes) { *bytes = query.FieldByName(name).toByteArray(); }},
                   column.Member);
    }
}

bool CMaterialBase::FindInvalidValue(QString& column, QString& value) const
{
    for (const auto& [name, text] : m_unreadable)
        if (CFieldRanges::Find(name)) {
            column = name;
            value = text;
            return true;
        }
    CColumns columns;
    // Listing the columns only names the members.
    const_cast<CMaterialBase*>(this)->AddColumns(columns);
    for (const SColumn& each : columns) {
        const QString name = QString::fromLatin1(each.Name);
        std::optional<double> number;
        if (const auto* real = std::get_if<double*>(&each.Member))
            number = **real;
        else if (const auto* integer = std::get_if<int*>(&each.Member))
            number = **integer;
        const SFieldRange* range = CFieldRanges::Find(name);
        if (number && range && !CFieldRanges::Accepts(*range, *number)) {
            column = name;
            value = CFieldRanges::ValueText(*number);
            return true;
        }
    }
    return false;
}

std::vector<QString> CMaterialBase::UnsetColumns() const
{
    CColumns columns;
    const_cast<CMaterialBase*>(this)->AddColumns(columns);
    std::vector<QString> unset;
    for (const SColumn& each : columns)
        if (const auto* real = std::get_if<double*>(&each.Member))
            if (CFieldRanges::IsUnset(QString::fromLatin1(each.Name), **real))
                unset.push_back(QString::fromLatin1(each.Name));
    return unset;
}

void CMaterialBase::WriteColumns()
{
    CDbQuery& query = RequireDataSet();
    CColumns columns;
    AddColumns(columns);
    query.SetFieldValue(QStringLiteral("Name"), Name);
    for (const SColumn& column : columns) {
        const QString name = QString::fromLatin1(column.Name);
        std::visit(Overloaded{[&](QString* text) { query.SetFieldValue(name, *text); },
                              [&](double* real) { query.SetFieldValue(name, *real); },
                              [&](int* integer) { query.SetFieldValue(name, *integer); },
                              // No picture is stored as null, as a row without one reads.
                              [&](QByteArray* bytes) {
                                  query.SetFieldValue(name, bytes->isEmpty() ? QVariant() : QVariant(*bytes));
                              }},
                   column.Member);
    }
}
