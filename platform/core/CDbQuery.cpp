#include "platform/core/CDbQuery.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbError.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/Exception.h"
#include "platform/core/SqlName.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <algorithm>
#include <sqlite3.h>

namespace {
// The key under which FieldIndex finds a name: folded character by character, as the
// case-insensitive comparison of names folds them.
QString FieldKey(const QString& name)
{
    QString key = name;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key.at(i).unicode();
        // Plain letters first: names are ASCII, and a string without capitals is shared, not copied.
        if (c >= u'A' && c <= u'Z')
            key[i] = QChar(c + (u'a' - u'A'));
        else if (c >= 0x80)
            key[i] = key.at(i).toCaseFolded();
    }
    return key;
}

// Whether the prepared statement may change the database: told by SQLite itself, which counts
// every statement but a read and the transaction and attachment statements.
bool Writes(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return true;
    return sqlite3_stmt_readonly(*static_cast<sqlite3_stmt* const*>(handle.constData())) == 0;
}

// Every statement of the program runs here.
QSqlQuery Prepare(const QString& connection, const CSQLStatement& statement)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isValid() || !db.isOpen())
        throw Exception(QStringLiteral("数据库连接未打开"));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(statement.Text))
        CDbError::Raise(query.lastError(), db.databaseName());
    const bool writes = Writes(query);
    if (!writes)
        CDbTransactions::BeforeStatement(connection);
    if (writes)
        CDbTransactions::BeforeWrite(connection);
    for (const QVariant& value : statement.Values)
        query.addBindValue(value);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        // A failure with which SQLite ended the transaction took earlier writes with it: told too.
        if (const QString loss = CDbTransactions::AfterFailure(connection); !loss.isEmpty()) {
            try {
                CDbError::Raise(error, db.databaseName());
            } catch (const Exception& e) {
                throw CDbUserCause(e.Message() + QLatin1Char('\n') + loss);
            }
        }
        CDbError::Raise(error, db.databaseName());
    }
    if (writes)
        CDbTransactions::Written(connection, statement);
    return query;
}
} // namespace

CDbQuery::CDbQuery(const CDbConnection& connection) : m_connection(connection.Name()) {}

void CDbQuery::SetConnection(const CDbConnection& connection)
{
    m_connection = connection.Name();
}

void CDbQuery::Close()
{
    m_state = EditState::Browse;
    m_buffer.clear();
    m_fields.clear();
    m_fieldIndex.clear();
    m_spelledIndex.clear();
    // Given back, not kept: a long-lived query would hold the largest result it ever read.
    m_values = QVector<QVariant>();
    m_rowCount = 0;
    m_recno = 0;
    m_open = false;
}

void CDbQuery::Open()
{
    Close();
    QSqlQuery query = Prepare(m_connection, m_statement);
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        m_fields << record.fieldName(i);
        const QString key = FieldKey(m_fields.last());
        if (!m_fieldIndex.contains(key)) { // a duplicate name finds its first column
            m_fieldIndex.insert(key, i);
            m_spelledIndex.insert(m_fields.last(), i);
        }
    }
    // One block for all rows: a block per row cost a search of the heap each.
    const int columns = static_cast<int>(m_fields.size());
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            m_values.push_back(query.value(i));
        ++m_rowCount;
    }
    m_open = true;
}

int CDbQuery::ExecSQL()
{
    Close();
    QSqlQuery query = Prepare(m_connection, m_statement);
    return query.numRowsAffected();
}

QVector<QVariant> CDbQuery::Row(int row) const
{
    return m_values.mid(Cell(row, 0), m_fields.size());
}

void CDbQuery::Next()
{
    if (m_recno < RecordCount())
        ++m_recno;
}

void CDbQuery::MoveTo(int recno)
{
    m_recno = qBound(0, recno - 1, RecordCount());
}

int CDbQuery::FieldIndex(const QString& name) const
{
    // Most callers spell a name as the table does.
    const auto spelled = m_spelledIndex.constFind(name);
    if (spelled != m_spelledIndex.cend())
        return *spelled;
    return m_fieldIndex.value(FieldKey(name), -1);
}

QVariant CDbQuery::Field(int index) const
{
    if (index < 0 || index >= m_fields.size())
        throw Exception(QStringLiteral("字段序号超出范围: %1").arg(index));
    if (m_state != EditState::Browse)
        return m_buffer[index];
    if (Eof())
        return {};
    return m_values[Cell(m_recno, index)];
}

QVariant CDbQuery::FieldByName(const QString& name) const
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw Exception(QStringLiteral("找不到字段: %1").arg(name));
    return Field(index);
}

QString CDbQuery::AsString(const QString& name) const
{
    return FieldByName(name).toString();
}

int CDbQuery::AsInt(const QString& name) const
{
    return FieldByName(name).toInt();
}

double CDbQuery::AsDouble(const QString& name) const
{
    return FieldByName(name).toDouble();
}

QString CDbQuery::UpdateTable() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    // The name plain, in brackets, or quoted with its quote character doubled inside.
    static const QRegularExpression from(
        QStringLiteral(
            "\\bfrom\\s+(?:([A-Za-z_][A-Za-z0-9_]*)|\\[([^\\]]+)\\]|`((?:[^`]|``)+)`|\"((?:[^\"]|\"\")+)\")"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = from.match(m_statement.Text);
    if (!match.hasMatch())
        return QString();
    if (match.hasCaptured(1))
        return match.captured(1);
    if (match.hasCaptured(2))
        return match.captured(2);
    if (match.hasCaptured(3))
        return match.captured(3).replace(QStringLiteral("``"), QStringLiteral("`"));
    return match.captured(4).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

void CDbQuery::Edit()
{
    if (m_state != EditState::Browse)
        return;
    if (!m_open || Eof())
        throw Exception(QStringLiteral("没有可编辑的当前记录"));
    m_buffer = Row(m_recno);
    m_given = QVector<bool>(m_fields.size(), false);
    m_state = EditState::Edit;
}

void CDbQuery::Append()
{
    if (!m_open)
        throw Exception(QStringLiteral("数据集未打开"));
    m_buffer = QVector<QVariant>(m_fields.size());
    m_state = EditState::Insert;
}

void CDbQuery::SetFieldValue(const QString& name, const QVariant& value)
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw Exception(QStringLiteral("找不到字段: %1").arg(name));
    if (m_state == EditState::Browse)
        throw Exception(QStringLiteral("数据集不在编辑状态，不能修改字段: %1").arg(name));
    m_buffer[index] = value;
    if (index < m_given.size())
        m_given[index] = true;
}

void CDbQuery::Cancel()
{
    m_state = EditState::Browse;
    m_buffer.clear();
}

void CDbQuery::Post(EWrite write)
{
    if (m_state == EditState::Browse)
        return;
    const QString table = UpdateTable();
    if (table.isEmpty())
        throw Exception(QStringLiteral("无法确定要更新的数据表\nSQL:%1").arg(m_statement.Text));
    if (m_state == EditState::Edit)
        PostUpdate(table, write);
    else
        PostInsert(table);
    m_state = EditState::Browse;
    m_buffer.clear();
}

namespace {
// Strict on purpose: writing an unchanged column costs nothing, skipping a changed one loses an
// edit (a picture replaced by one of equal size is compared byte by byte).
bool SameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.typeId() == b.typeId() && a == b;
}
} // namespace

void CDbQuery::PostUpdate(const QString& table, EWrite write)
{
    const QVector<QVariant> original = Row(m_recno);
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (SameValue(original[i], m_buffer[i]) && (write == EWrite::Changed || !m_given.value(i)))
            continue;
        sets << QuoteSqlName(m_fields[i]) + QStringLiteral(" = ?");
        values << m_buffer[i];
    }
    if (!sets.isEmpty()) {
        QString where;
        const int id = FieldIndex(QStringLiteral("ID"));
        if (id >= 0) {
            where = QuoteSqlName(m_fields[id]) + QStringLiteral(" = ?");
            values << original[id];
        } else {
            QStringList match;
            for (int i = 0; i < m_fields.size(); ++i) {
                // An empty blob reads back as a null array, which Qt binds as NULL: match either.
                if (original[i].typeId() == QMetaType::QByteArray && original[i].toByteArray().isEmpty()) {
                    match << QStringLiteral("(%1 IS NULL OR length(%1) = 0)").arg(QuoteSqlName(m_fields[i]));
                    continue;
                }
                match << QuoteSqlName(m_fields[i]) + QStringLiteral(" IS ?");
                values << original[i];
            }
            where = QStringLiteral("rowid = (select rowid from %1 where %2 limit 1)")
                        .arg(QuoteSqlName(table), match.join(QStringLiteral(" and ")));
        }
        const CSQLStatement update(QStringLiteral("update %1 set %2 where %3")
                                       .arg(QuoteSqlName(table), sets.join(QStringLiteral(", ")), where),
                                   values);
        Prepare(m_connection, update);
    }
    std::copy(m_buffer.cbegin(), m_buffer.cend(), m_values.begin() + Cell(m_recno, 0));
}

void CDbQuery::PostInsert(const QString& table)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_buffer[i].isNull())
            continue; // the column's default applies, as for a field never set
        names << QuoteSqlName(m_fields[i]);
        marks << QStringLiteral("?");
        values << m_buffer[i];
    }
    const QString text =
        names.isEmpty()
            ? QStringLiteral("insert into %1 default values").arg(QuoteSqlName(table))
            : QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(QuoteSqlName(table), names.join(QStringLiteral(",")), marks.join(QStringLiteral(",")));
    QSqlQuery query = Prepare(m_connection, CSQLStatement(text, values));
    const int id = FieldIndex(QStringLiteral("ID"));
    if (id >= 0 && m_buffer[id].isNull())
        m_buffer[id] = query.lastInsertId();
    m_values.append(m_buffer);
    ++m_rowCount;
    m_recno = RecordCount() - 1;
}
