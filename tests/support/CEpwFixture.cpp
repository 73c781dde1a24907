#include "tests/support/CEpwFixture.h"

#include <cmath>

namespace {
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// ASHRAE Handbook Fundamentals 2017 ch. 1, eq. 5 (ice, −100..0 ℃) and 6 (water, 0..200 ℃), Pa.
double SaturationPressure(double t)
{
    const double T = t + 273.15;
    if (t < 0)
        return std::exp(-5.6745359e3 / T + 6.3925247 - 9.6778430e-3 * T + 6.2215701e-7 * T * T +
                        2.0747825e-9 * T * T * T - 9.4840240e-13 * T * T * T * T + 4.1635019 * std::log(T));
    return std::exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
                    1.4452093e-8 * T * T * T + 6.5459673 * std::log(T));
}

// Humidity ratio from dry bulb and wet bulb, eq. 33 (wet bulb at or above 0 ℃) and 35 (below).
double RatioOf(double t, double wetBulb, double p)
{
    const double pws = SaturationPressure(wetBulb);
    const double ws = 0.621945 * pws / (p - pws);
    if (wetBulb >= 0)
        return ((2501 - 2.326 * wetBulb) * ws - 1.006 * (t - wetBulb)) / (2501 + 1.86 * t - 4.186 * wetBulb);
    return ((2830 - 0.24 * wetBulb) * ws - 1.006 * (t - wetBulb)) / (2830 + 1.86 * t - 2.1 * wetBulb);
}

QByteArray Number(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}
} // namespace

const CEpwFixture::SStation CEpwFixture::Beijing{"Beijing", "Beijing", "545110", 39.80, 116.47, 8, 31.3, 100800};
const CEpwFixture::SStation CEpwFixture::Guangzhou{"Guangzhou", "Guangdong", "592870", 23.17, 113.33, 8, 41.0,
                                                   100700};
const CEpwFixture::SStation CEpwFixture::Harbin{"Harbin", "Heilongjiang", "509530", 45.75, 126.77, 8, 142.3, 99200};
const CEpwFixture::SStation CEpwFixture::Urumqi{"Urumqi", "Xinjiang", "514630", 43.78, 87.62, 8, 935.0, 90600};

double CEpwFixture::DewPoint(double t, double wetBulb, double p)
{
    const double w = RatioOf(t, wetBulb, p);
    const double pw = p * w / (0.621945 + w);
    double low = -100, high = t;
    for (int i = 0; i < 80; ++i) {
        const double mid = (low + high) / 2;
        (SaturationPressure(mid) < pw ? low : high) = mid;
    }
    return (low + high) / 2;
}

double CEpwFixture::HumidityRatio(double t, double wetBulb, double p)
{
    return RatioOf(t, wetBulb, p);
}

bool CEpwFixture::SameWetBulb(double t, double written, double read, double p, double tolerance)
{
    if (std::abs(read - written) <= tolerance)
        return true;
    return std::abs(written) < 0.5 && std::abs(read) < 0.5 &&
           std::abs(RatioOf(t, read, p) - RatioOf(t, written, p)) < 7e-6;
}

QList<QByteArray> CEpwFixture::Lines() const
{
    const SStation& s = Station;
    QList<QByteArray> lines{
        "LOCATION," + QByteArray(s.City) + "," + s.Region + ",CHN,CSWD," + s.Station + "," + Number(s.Latitude, 2) +
            "," + Number(s.Longitude, 2) + "," + Number(s.TimeZone, 1) + "," + Number(s.Elevation, 1),
        "DESIGN CONDITIONS,0",
        "TYPICAL/EXTREME PERIODS,0",
        "GROUND TEMPERATURES,0",
        QByteArray("HOLIDAYS/DAYLIGHT SAVINGS,") + (LeapYear ? "Yes" : "No") + ",0,0,0",
        "COMMENTS 1,Synthetic year of the tests",
        "COMMENTS 2,",
        "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31",
    };
    int day = 0;
    for (int m = 0; m < 12; ++m) {
        const int days = kMonthDays[m] + (LeapYear && m == 1 ? 1 : 0);
        for (int d = 0; d < days; ++d) {
            // 29 February repeats 28 February's hours; the days after it go on with the year.
            const int yearDay = (LeapYear && m == 1 && d == 28) ? day - 1 : day;
            for (int h = 0; h < CSyntheticWeatherYear::Hours; ++h) {
                const double t = Year.DryBulb[yearDay][h];
                const double wetBulb = Year.WetBulb[yearDay][h];
                const double dewPoint = DewPoint(t, wetBulb, s.Pressure);
                const double rh = 100 * SaturationPressure(dewPoint) / SaturationPressure(t);
                const double global = Global(yearDay, h);
                lines << "2005," + QByteArray::number(m + 1) + "," + QByteArray::number(d + 1) + "," +
                             QByteArray::number(h + 1) + ",60,?9?9?9?9E0?9?9?9*9*9?9?9?9?9?9?9?9?9*_*9*9*9*9*9," +
                             Number(t, 3) + "," + Number(dewPoint, 3) + "," + Number(rh, 0) + "," +
                             Number(s.Pressure, 0) + ",0,1415,300," + Number(global, 2) + ",0," + Number(global, 2) +
                             ",0,0,0,0,180,2.5,5,3,16.1,77777,9,999999999,20,0.1,0,88,0.2,0,1.0";
            }
            if (!(LeapYear && m == 1 && d == 28))
                ++day;
        }
    }
    return lines;
}

double CEpwFixture::Global(int day, int hour) const
{
    // A clear sky under the station's sun on the file's clock, over the hour the value stands for:
    // Haurwitz's clear-sky global irradiance, 1098 cos θz exp(−0.059 / cos θz) W/m² (Reno, Hansen &
    // Stein, Global Horizontal Irradiance Clear Sky Models, Sandia 2012), the sun by Duffie & Beckman
    // (Solar Engineering of Thermal Processes, eq. 1.6.1b declination and 1.5.3 equation of time,
    // after Spencer), the hour in six-minute steps. The sky gives nothing while the sun is down.
    constexpr double kPi = 3.14159265358979323846;
    constexpr int kSteps = 10;
    const double b = 2 * kPi * day / CSyntheticWeatherYear::Days;
    const double declination = 0.006918 - 0.399912 * std::cos(b) + 0.070257 * std::sin(b) - 0.006758 * std::cos(2 * b) +
                               0.000907 * std::sin(2 * b) - 0.002697 * std::cos(3 * b) + 0.00148 * std::sin(3 * b);
    const double equationOfTime = 229.2 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) -
                                           0.014615 * std::cos(2 * b) - 0.04089 * std::sin(2 * b));
    const double latitude = Station.Latitude * kPi / 180;
    double sum = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double clock = hour + (i + 0.5) / kSteps;
        const double solar = clock + (Station.Longitude - 15 * Station.TimeZone) / 15 + equationOfTime / 60;
        const double hourAngle = 15 * (solar - 12) * kPi / 180;
        const double cosZenith = std::sin(latitude) * std::sin(declination) +
                                 std::cos(latitude) * std::cos(declination) * std::cos(hourAngle);
        if (cosZenith > 0)
            sum += 1098 * cosZenith * std::exp(-0.059 / cosZenith);
    }
    return std::round(100 * sum / kSteps) / 100;
}

QByteArray CEpwFixture::Join(const QList<QByteArray>& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}
