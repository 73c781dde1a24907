/*
 * Builds parameterized update, insert and row-count statements for one table from a list of field
 * and value pairs. The Add methods collect pairs and, apart from them, integer conditions; the
 * const Make methods then read both without using them up, so one filled object can yield an
 * update and the count that matches it. Values travel as bound parameters, while table, field and
 * condition text goes into the SQL as given.
 */
#include "upgrade/CSQLMaker.h"

#include "platform/core/Exception.h"

#include <cmath>

CSQLMaker::CSQLMaker(const QString& tableName) : m_pairs(true), m_tableName(tableName)
{
}

CSQLMaker::~CSQLMaker() = default;

CSQLMaker& CSQLMaker::Append(const QString& field, const QVariant& value)
{
    m_pairs.Add(new CSQLData{field, value});
    return *this;
}

// Turns a value written as SQL text into a typed one: unquoted "12" is bound as an integer, "1.5"
// as a real, "abc" as text and an empty string as NULL.
CSQLMaker& CSQLMaker::AddSQLField(const QString& field, const QString& value, bool quoted)
{
    // A null QString would be bound as NULL, so it becomes an empty, non-null string first.
    if (quoted)
        return Append(field, value.isNull() ? QString("") : value);
    if (value.isEmpty())
        return Append(field, QVariant());
    // Integers are tried before reals, since a double cannot hold every 64-bit integer exactly.
    bool ok = false;
    const qlonglong asInt = value.toLongLong(&ok);
    if (ok)
        return Append(field, asInt);
    const double asReal = value.toDouble(&ok);
    if (ok && std::isfinite(asReal))
        return Append(field, asReal);
    return Append(field, value);
}

CSQLMaker& CSQLMaker::AddIntField(const QString& field, int value)
{
    return Append(field, value);
}

CSQLMaker& CSQLMaker::AddFloatField(const QString& field, double value)
{
    return Append(field, value);
}

CSQLMaker& CSQLMaker::AddValueField(const QString& field, const QVariant& value)
{
    return Append(field, value);
}

CSQLMaker& CSQLMaker::AddIntCondition(const QString& field, int value, const QString& op)
{
    // The operator becomes part of the SQL text and cannot be bound, hence the fixed list; an
    // empty one means "=".
    static const QStringList allowed = {"=", "<>", "<", ">", "<=", ">="};
    const QString trimmed = op.trimmed();
    if (!trimmed.isEmpty() && !allowed.contains(trimmed))
        throw Exception(QStringLiteral("不支持的比较运算符: %1").arg(op));
    if (!m_extraCondition.isEmpty())
        m_extraCondition += QStringLiteral(" and ");
    m_extraCondition += field + (trimmed.isEmpty() ? QStringLiteral(" = ") : ' ' + trimmed + ' ') + '?';
    m_extraValues << value;
    return *this;
}

// The condition brings its own "where", as further conditions are joined to it by "and". Marks are
// positional, so values must follow the text: pairs, condition, added conditions.
CSQLStatement CSQLMaker::MakeUpdateSQL(const QString& condition, const QVariantList& conditionValues) const
{
    CSQLStatement statement(QStringLiteral("update ") + m_tableName + QStringLiteral(" set "));
    for (int i = 0; i < m_pairs.Count(); ++i) {
        const CSQLData* pair = m_pairs.Get(i);
        if (i > 0)
            statement.Text += ',';
        statement.Text += '[' + pair->Field + QStringLiteral("] = ?");
        statement.Values << pair->Value;
    }
    statement.Text += ' ' + condition;
    statement.Values << conditionValues;
    if (!m_extraCondition.isEmpty()) {
        statement.Text += condition.isEmpty() ? QStringLiteral(" where (") : QStringLiteral(" and (");
        statement.Text += m_extraCondition + ')';
        statement.Values << m_extraValues;
    }
    return statement;
}

CSQLStatement CSQLMaker::MakeMatchSQL() const
{
    CSQLStatement statement(QStringLiteral("select count(*) from ") + m_tableName + QStringLiteral(" where 1"));
    for (int i = 0; i < m_pairs.Count(); ++i) {
        const CSQLData* pair = m_pairs.Get(i);
        // "is" also matches NULL to NULL, which "=" never does; "where 1" lets each pair begin
        // with "and".
        statement.Text += QStringLiteral(" and [") + pair->Field + QStringLiteral("] is ?");
        statement.Values << pair->Value;
    }
    if (!m_extraCondition.isEmpty()) {
        statement.Text += QStringLiteral(" and (") + m_extraCondition + ')';
        statement.Values << m_extraValues;
    }
    return statement;
}

// Uses the pairs alone, not the added conditions: fields A and B give "([A],[B]) values(?,?);".
CSQLStatement CSQLMaker::MakeInsertSQL() const
{
    QString fields;
    QString marks;
    QVariantList values;
    for (int i = 0; i < m_pairs.Count(); ++i) {
        const CSQLData* pair = m_pairs.Get(i);
        if (i > 0) {
            fields += ',';
            marks += ',';
        }
        fields += '[' + pair->Field + ']';
        marks += '?';
        values << pair->Value;
    }
    return CSQLStatement(QStringLiteral("insert into ") + m_tableName + QStringLiteral(" (") + fields +
                             QStringLiteral(") values(") + marks + QStringLiteral(");"),
                         values);
}
