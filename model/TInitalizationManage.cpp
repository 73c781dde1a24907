#include "model/TInitalizationManage.h"

#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QFileInfo>
#include <QSqlDatabase>

#include <cmath>

namespace {
QString OpenFileOf(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return {};
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    return db.isOpen() ? db.databaseName() : QString();
}

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return a == b || QFileInfo(a) == QFileInfo(b);
}
} // namespace

int ParseListIndex(const QString& valueList)
{
    if (!valueList.startsWith(QLatin1Char('I')))
        return -1;
    const QString digits = valueList.mid(1, 7);
    int i = 0;
    while (i < digits.size() && digits[i].isSpace())
        ++i;
    bool negative = false;
    if (i < digits.size() && (digits[i] == QLatin1Char('+') || digits[i] == QLatin1Char('-'))) {
        negative = digits[i] == QLatin1Char('-');
        ++i;
    }
    long value = 0;
    for (; i < digits.size() && digits[i] >= QLatin1Char('0') && digits[i] <= QLatin1Char('9'); ++i)
        value = value * 10 + (digits[i].unicode() - '0');
    return static_cast<int>(negative ? -value : value);
}

namespace {
QString Named(const CInitalizationData& row)
{
    return QStringLiteral("初始化参数“%1”").arg(row.I_Remark.isEmpty() ? row.I_Name : row.I_Remark);
}

QString CheckBounds(const CInitalizationData& row, double value)
{
    bool ok = false;
    const double minimum = row.I_MinValue.trimmed().toDouble(&ok);
    if (ok && value < minimum)
        return QStringLiteral("%1的值%2小于最小值%3").arg(Named(row), row.I_Value.trimmed(), row.I_MinValue.trimmed());
    const double maximum = row.I_MaxValue.trimmed().toDouble(&ok);
    if (ok && value > maximum)
        return QStringLiteral("%1的值%2大于最大值%3").arg(Named(row), row.I_Value.trimmed(), row.I_MaxValue.trimmed());
    return {};
}

QString NotWhole(const CInitalizationData& row)
{
    return QStringLiteral("%1的值“%2”不是有效的整数").arg(Named(row), row.I_Value);
}
} // namespace

QString CheckInitValue(const CInitalizationData& row)
{
    const QString text = row.I_Value.trimmed();
    bool ok = false;
    if (row.I_EditType != 0) {
        if (row.I_ValueType != 0 && row.I_ValueType != 2)
            return {};
        const int value = text.toInt(&ok);
        if (!ok)
            return NotWhole(row);
        if (row.I_ValueType == 0 && row.ListIndex < 0 && (value < 0 || value >= row.I_ValueList.split('|').size()))
            return QStringLiteral("%1的值%2不是可选的项").arg(Named(row), text);
        return {};
    }
    switch (row.I_ValueType) {
    case 0: {
        const int value = text.toInt(&ok);
        return ok ? CheckBounds(row, value) : NotWhole(row);
    }
    case 1: {
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return QStringLiteral("%1的值“%2”不是有效的数值").arg(Named(row), row.I_Value);
        return CheckBounds(row, value);
    }
    case 3:
        for (const QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QStringLiteral("%1的值“%2”只能由数字组成").arg(Named(row), row.I_Value);
        return {};
    default:
        return {};
    }
}

TInitalizationManage::TInitalizationManage() = default;

TInitalizationManage::~TInitalizationManage()
{
    Clear();
}

void TInitalizationManage::Load(CDbQuery& query)
{
    Clear();
    m_connectionName = query.ConnectionName();
    m_fileName = OpenFileOf(m_connectionName);
    m_readVersion = CDbConnection::DataVersion(m_connectionName);
    const int count = CTool::OpenQuery(query, "select * from Initialization order by ID");
    // Reading on from a query that did not open would only find nothing or fail again.
    if (count < 0)
        return;
    for (int recno = 1; recno <= count; ++recno) {
        query.MoveTo(recno);
        auto row = std::make_unique<CInitalizationData>();
        row->I_Name = query.AsString("I_Name");
        row->I_NameType = query.AsString("I_NameType");
        row->I_Remark = query.AsString("I_Remark");
        row->I_ValueType = query.AsInt("I_ValueType");
        row->I_EditType = query.AsInt("I_EditType");
        row->I_Value = query.AsString("I_Value");
        row->I_ValueList = query.AsString("I_ValueList");
        row->I_MaxValue = query.AsString("I_MaxValue");
        row->I_MinValue = query.AsString("I_MinValue");
        row->ListIndex = ParseListIndex(row->I_ValueList);
        m_rows.push_back(std::move(row));
    }
}

bool TInitalizationManage::LoadAgainIfWritten()
{
    if (m_connectionName.isEmpty() || m_readVersion < 0 || !SameFile(OpenFileOf(m_connectionName), m_fileName))
        return false;
    for (const auto& row : m_rows)
        if (row->Changed)
            return false;
    if (CDbConnection::DataVersion(m_connectionName) == m_readVersion)
        return false;
    CDbQuery query(m_connectionName);
    Load(query);
    return true;
}

void TInitalizationManage::WriteToSource(const std::function<void(CDbQuery&)>& write) const
{
    CDbConnection privateConnection(m_connectionName + QStringLiteral("_InitializationSave"));
    CDbQuery query(m_connectionName);
    if (!SameFile(OpenFileOf(m_connectionName), m_fileName)) {
        privateConnection.Open(m_fileName);
        query.SetConnection(privateConnection);
    }
    write(query);
}

void TInitalizationManage::Save()
{
    bool pending = false;
    for (const auto& row : m_rows)
        pending = pending || row->Changed;
    if (!pending || m_connectionName.isEmpty())
        return;

    try {
        WriteToSource([this](CDbQuery& query) {
            for (const auto& row : m_rows) {
                if (!row->Changed)
                    continue;
                CTool::ExecQuery(query, CSQLStatement(" update Initialization set I_Value = ? where I_Name = ? ",
                                                      {row->I_Value, row->I_Name}));
                row->Changed = false;
            }
        });
    } catch (const Exception& e) {
        // The database the values belong to is gone; they cannot be kept anywhere else.
        if (CTool::Exists())
            CTool::Current().ShowMessage(e.Message());
        for (const auto& row : m_rows)
            row->Changed = false;
    }
}

void TInitalizationManage::Store(const std::vector<CInitalizationData>& edited)
{
    std::vector<const CInitalizationData*> changed;
    for (const CInitalizationData& row : edited) {
        if (!row.Changed)
            continue;
        const QString problem = CheckInitValue(row);
        if (!problem.isEmpty())
            throw Exception(problem);
        changed.push_back(&row);
    }
    if (changed.empty())
        return;
    if (m_connectionName.isEmpty())
        throw Exception(QStringLiteral("初始化参数没有从数据库读入，无法保存"));

    WriteToSource([&changed](CDbQuery& query) {
        CSavepoint all(query.ConnectionName());
        for (const CInitalizationData* row : changed)
            ExecQueryGuarded(query, CSQLStatement(" update Initialization set I_Value = ? where I_Name = ? ",
                                                  {row->I_Value, row->I_Name}));
        all.Commit();
    });
    for (const CInitalizationData* row : changed)
        for (const auto& mine : m_rows)
            if (mine->I_Name == row->I_Name) {
                mine->I_Value = row->I_Value;
                mine->Changed = false;
            }
}

void TInitalizationManage::Clear()
{
    Save();
    m_rows.clear();
}

CInitalizationData* TInitalizationManage::Find(const QString& name) const
{
    for (const auto& row : m_rows)
        if (row->I_Name == name)
            return row.get();
    return nullptr;
}

QString TInitalizationManage::GetInitValue(const QString& name) const
{
    const CInitalizationData* row = Find(name);
    return row ? row->I_Value : QString();
}

QString TInitalizationManage::Caption(const QString& name) const
{
    const CInitalizationData* row = Find(name);
    CInitalizationData named;
    named.I_Name = name;
    return Named(row ? *row : named);
}

namespace {
[[noreturn]] void ThrowNotANumber(const QString& name, const QString& text, const char* kind)
{
    throw Exception(QStringLiteral("参数初始化中“%1”的值“%2”不是有效的%3，请在“参数初始化”中改正后再计算。")
                        .arg(name, text, QString::fromUtf8(kind)));
}
} // namespace

double TInitalizationManage::GetInitNumber(const QString& name) const
{
    const QString text = GetInitValue(name);
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        ThrowNotANumber(name, text, "数值");
    return value;
}

int TInitalizationManage::GetInitInteger(const QString& name) const
{
    const QString text = GetInitValue(name);
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        ThrowNotANumber(name, text, "整数");
    return value;
}

void TInitalizationManage::SetValue(const QString& name, const QString& value)
{
    if (CInitalizationData* row = Find(name)) {
        row->I_Value = value;
        row->Changed = true;
    }
}

CInitalizationData* TInitalizationManage::GetItem(int position)
{
    if (position < 0 || position >= GetCount())
        return nullptr;
    return m_rows[static_cast<size_t>(position)].get();
}
