#include "climate/CWeatherOverwrite.h"

#include "platform/core/CTool.h"

namespace {
constexpr int kLinesListed = 15;

QString YearText(const CWeatherLocation& location)
{
    return QStringLiteral("%1，%2字节")
        .arg(location.RIZARIR_WeatherName, QString::number(location.HourlyBlob.size()));
}
} // namespace

CWeatherOverwrite::CWeatherOverwrite(const CWeatherLocation& shown, const CLIB_WeatherData* place,
                                     const CLIB_WeatherData& taken)
    : m_station(QStringLiteral("%1（%2）").arg(taken.City, taken.Lib_name))
{
    for (const QString& column : CProjectWeatherEdits::Columns()) {
        const double value = CProjectWeatherEdits::ValueOf(shown, column);
        const double library = CProjectWeatherEdits::ValueOf(taken, column);
        if (!CProjectWeatherEdits::Differ(column, value, library))
            continue;
        if (place &&
            !CProjectWeatherEdits::Differ(column, value, CProjectWeatherEdits::ValueOf(*place, column)))
            continue;
        m_values.push_back({column, value, library});
    }
    const bool ownYear = !shown.HourlyBlob.isEmpty() && shown.HourlyBlob != taken.HourlyBlob &&
                         (!place || shown.HourlyBlob != place->HourlyBlob);
    if (ownYear)
        m_yearLine = QStringLiteral("8760h逐时气象数据：%1（%2）")
                         .arg(YearText(shown), taken.HourlyBlob.isEmpty()
                                                   ? QStringLiteral("气象库中没有")
                                                   : QStringLiteral("气象库") + YearText(taken));
}

QStringList CWeatherOverwrite::Lines() const
{
    QStringList lines;
    for (const CProjectWeatherEdits::SEdit& value : m_values)
        lines << CProjectWeatherEdits::EditText(value);
    if (!m_yearLine.isEmpty())
        lines << m_yearLine;
    return lines;
}

bool CWeatherOverwrite::Confirm() const
{
    if (IsEmpty())
        return true;
    const QStringList lines = Lines();
    QStringList listed = lines.mid(0, kLinesListed);
    if (lines.size() > kLinesListed)
        listed << QStringLiteral("……共%1项").arg(lines.size());
    return CTool::Current().AskBeforeLoss(
               QStringLiteral("覆盖工程气象参数"),
               QStringLiteral("选择%1，将覆盖工程中以下与之不同的气象参数：\n%2\n\n"
                              "覆盖：取%1的数据；使用原：保留工程原有的数据。")
                   .arg(m_station, listed.join(QLatin1Char('\n'))),
               3, QStringLiteral("覆盖"), QStringLiteral("使用原")) == 6;
}
