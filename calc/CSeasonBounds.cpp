#include "calc/CSeasonBounds.h"

#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"

#include <QHash>

namespace {
constexpr int kSeasonYearDays = 365;
const QString kSeasonRemark = QStringLiteral("供冷供热季节起止日期");

struct SSeasonKey
{
    const char* Key;
    const char* Name;
};
// Per season: begin month, end month, begin day, end day.
constexpr SSeasonKey kSeasonKeys[2][4] = {
    {{"cool_beginmonth", "制冷季节起始月份"},
     {"cool_endmonth", "制冷季节终止月份"},
     {"cool_beginday", "制冷季节起始日"},
     {"cool_endday", "制冷季节终止日"}},
    {{"heat_beginmonth", "制热季节起始月份"},
     {"heat_endmonth", "制热季节终止月份"},
     {"heat_beginday", "制热季节起始日"},
     {"heat_endday", "制热季节终止日"}},
};

int SeasonDayOfYear(const CSeasonBounds::SDate& date)
{
    return MonthFirstDay(date.Month - 1) + date.Day - 1;
}

// A whole number as stored, or fallback when the text holds none.
int StoredNumber(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The date of the stored month and day; each part that does not make a date keeps the default's.
CSeasonBounds::SDate StoredDate(const QHash<QString, QString>& rows, const SSeasonKey& month, const SSeasonKey& day,
                            CSeasonBounds::SDate fallback)
{
    CSeasonBounds::SDate date{StoredNumber(rows.value(QLatin1String(month.Key)), fallback.Month),
                              StoredNumber(rows.value(QLatin1String(day.Key)), fallback.Day)};
    if (date.Month < 1 || date.Month > 12)
        date.Month = fallback.Month;
    if (!CSeasonBounds::IsDate(date.Month, date.Day))
        date.Day = CSeasonBounds::IsDate(date.Month, fallback.Day) ? fallback.Day : 1;
    return date;
}
} // namespace

CSeasonBounds::CSeasonBounds()
{
    m_begin[Cooling] = {5, 1};
    m_end[Cooling] = {10, 1};
    m_begin[Heating] = {10, 1};
    m_end[Heating] = {5, 1};
}

CSeasonBounds CSeasonBounds::Load()
{
    CSeasonBounds bounds;
    if (!TDM_Project::Exists() || !TDM_Project::Current().ProjectCon.IsOpen()) {
        bounds.m_limited = false;
        return bounds;
    }
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select count(*) from sqlite_master where type = 'table' "
                                                         "and name = 'tbl_config'")));
    if (query.Field(0).toInt() == 0) {
        bounds.m_limited = false;
        return bounds;
    }
    QHash<QString, QString> rows;
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select paramkey, paramvalue from tbl_config")));
    for (query.First(); !query.Eof(); query.Next())
        rows.insert(query.Field(0).toString().toLower(), query.Field(1).toString());
    bool any = false;
    for (const auto& season : kSeasonKeys)
        for (const SSeasonKey& key : season)
            any = any || rows.contains(QLatin1String(key.Key));
    if (!any) {
        bounds.m_limited = false;
        return bounds;
    }
    for (int s = Cooling; s <= Heating; ++s) {
        bounds.m_begin[s] = StoredDate(rows, kSeasonKeys[s][0], kSeasonKeys[s][2], bounds.m_begin[s]);
        bounds.m_end[s] = StoredDate(rows, kSeasonKeys[s][1], kSeasonKeys[s][3], bounds.m_end[s]);
    }
    return bounds;
}

void CSeasonBounds::Save() const
{
    CDbConnection& connection = TDM_Project::Current().ProjectCon;
    CDbTransaction transaction(connection);
    CDbQuery query(connection);
    for (int s = Cooling; s <= Heating; ++s) {
        const int values[4] = {m_begin[s].Month, m_end[s].Month, m_begin[s].Day, m_end[s].Day};
        for (int i = 0; i < 4; ++i) {
            const QString key = QLatin1String(kSeasonKeys[s][i].Key);
            const QString value = QString::number(values[i]);
            if (ExecQueryGuarded(query, CSQLStatement(QStringLiteral("update tbl_config set paramvalue = ? "
                                                                     "where paramkey = ?"),
                                                      {value, key})) == 0)
                ExecQueryGuarded(query, CSQLStatement(QStringLiteral("insert into tbl_config (paramkey, paramname, "
                                                                     "paramvalue, remark) values (?, ?, ?, ?)"),
                                                      {key, QString::fromUtf8(kSeasonKeys[s][i].Name), value, kSeasonRemark}));
        }
    }
    transaction.Commit();
}

bool CSeasonBounds::IsDate(int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysOfMonth(month - 1);
}

void CSeasonBounds::Set(Season season, SDate begin, SDate end)
{
    m_begin[season] = begin;
    m_end[season] = end;
    m_limited = true;
}

bool CSeasonBounds::ContainsDay(Season season, int dayOfYear) const
{
    if (!m_limited)
        return true;
    const int first = SeasonDayOfYear(m_begin[season]);
    const int last = SeasonDayOfYear(m_end[season]);
    // A season whose last day comes before its first runs over the new year.
    return first <= last ? dayOfYear >= first && dayOfYear <= last : dayOfYear >= first || dayOfYear <= last;
}

int CSeasonBounds::DaysInMonth(Season season, int month0) const
{
    if (month0 < 0 || month0 >= 12)
        return 0;
    int days = 0;
    for (int d = 0; d < DaysOfMonth(month0); ++d)
        days += ContainsDay(season, MonthFirstDay(month0) + d) ? 1 : 0;
    return days;
}

bool CSeasonBounds::ContainsStep(Season season, int step, int steps) const
{
    if (steps == 12)
        return ContainsMonth(season, step);
    if (steps == kSeasonYearDays)
        return ContainsDay(season, step);
    return true;
}

QString CSeasonBounds::Name(Season season)
{
    return season == Cooling ? QStringLiteral("制冷季节") : QStringLiteral("制热季节");
}

QString CSeasonBounds::Text(Season season) const
{
    if (!m_limited)
        return QStringLiteral("全年");
    return QStringLiteral("%1月%2日至%3月%4日")
        .arg(m_begin[season].Month)
        .arg(m_begin[season].Day)
        .arg(m_end[season].Month)
        .arg(m_end[season].Day);
}
