// A caller that knows the calculation library only by the argument lists it was given: it loads the
// library from the program folder, declares every function from its list, calls it on a Beijing
// summer and winter design day and relies on every output being written whole, finite and within
// its bounds. The same call through dizedozev.h must give the same values, so that a list changed in
// the header and the library together shows here.
#include "calclib/dizedozev.h"
#include "tests/calclib/SharedObject.h"
#include "tests/support/CSyntheticWeatherYear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <numeric>
#include <ostream>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace declared_lists {

// Beijing and its design weather; a medium office room of 30 m² on the third floor of six.
constexpr float kLatitude = 39.8f, kLongitude = 116.47f, kTimeZone = 8.0f, kClarity = 0.8f;
// The same value reaches the library twice, through SetDesignContext in SetUp and as the
// groundGrade argument of the irradiance and solar rows, so the run settings and the arguments
// describe one place.
constexpr int32_t kGroundGrade = 2;
// kTwg fills both the twg and the twgDay argument of the outer and inner blocks. kTwp and kTwk
// become the mean of the summer and the winter day in MakeDay, while kTwn is the outdoor value
// given to the heating climate rows and to the minimum resistance rows.
constexpr float kTwg = 33.5f, kTws = 26.4f, kTwp = 29.6f, kTwk = -9.9f, kWinterRH = 44.0f, kTwn = -7.6f;
// kTwMin goes in beside kTwn in the resistance rows and has to stay the colder of the two, here
// -11.8 against -7.6. kRange is both a run setting and, in the GetDB row, the distance from the
// day's peak down to its minimum.
constexpr float kTwMin = -11.8f, kRange = 7.5f;
constexpr float kSummerPressure = 100020.0f, kWinterPressure = 102170.0f;
constexpr float kSummerWind = 2.1f, kWinterWind = 2.6f, kElevation = 6.0f;
// The outer and inner blocks pass kSummerRoom on both days and the day's own room temperature
// after it. On the summer day the two are equal at 26, on the winter day the functions get 26 and
// 20.
constexpr float kSummerRoom = 26.0f, kSummerRoomRH = 55.0f, kWinterRoom = 20.0f, kWinterRoomRH = 40.0f;
// The heating and resistance rows use kHeatedRoom on both days instead of the day's room value.
// They therefore also run with the summer day's dry bulb as their outdoor profile, and their
// outputs must be finite there too.
constexpr float kHeatedRoom = 18.0f, kRoomArea = 30.0f, kRoomHeight = 3.0f, kGradient = 0.3f;
constexpr int32_t kRoomType = 1, kSouth = 1, kStoreys = 6;
constexpr float kGain = 1.0f, kIntermittent = 0.0f;
// A double, unlike the constants around it, because the lists declare directionAngle as double.
constexpr double kAngle = 10.0;
constexpr float kNorth = 10.0f, kEast = -5.0f, kSouthEast = -15.0f, kSouthCoef = -20.0f;

// Plaster, brick and polystyrene, inside to outside.
constexpr float kThickness[] = {20.0f, 240.0f, 50.0f}, kConductivity[] = {0.87f, 0.81f, 0.042f},
                kCorrection[] = {1.0f, 1.0f, 1.2f}, kDensity[] = {1700.0f, 1800.0f, 20.0f},
                kSpecificHeat[] = {1.05f, 1.05f, 1.38f};

// Built on the first call and kept until the program ends, so the rows, MakeDay and HourlyTable
// read the same year and may hold pointers into it between calls.
const CSyntheticWeatherYear& Year()
{
    static const CSyntheticWeatherYear year;
    return year;
}

// One design day of a step: what changes between the summer and the winter call.
struct DesignDay
{
    // Shown by SCOPED_TRACE with each failure of the day's run, which is the only way to tell the
    // two days apart in the report.
    const char* name;
    // The month and the day of the month count from 1. winter is 0 or 1 held as an int32_t, the
    // type the lists give that argument. dayOfMonth is read by the daily solar rows only; the
    // other solar rows pass the fixed day 21 of the same month.
    int32_t month, dayOfMonth, winter;
    float peak; // the month's highest hourly dry bulb
    float mean; // third value of the inner design block
    float room, roomRH, pressure;
    float ground; // ground side of slabs and basement walls
    // The lists take these as plain pointers to 24 floats, so the arrays live in the day itself
    // and stay valid while a row runs. dailyMean repeats a single number 24 times because the
    // daily solar functions expect the mean as an hourly array.
    float dryBulb[24], wetBulb[24], global[24], dailyMean[24], schedule[24], ones[24], wallLoss[24];
    // The same factors as schedule, kept a second time because some lists take const double* and a
    // float array cannot be passed there.
    double scheduleD[24];
};

// Fills a day from row yearDay of the synthetic year, counted from 0, plus the fixed indoor and
// design values of the season. Nothing checks that yearDay, month and dayOfMonth name the same
// date, so the caller must keep them in step: January 16 is yearDay 15, month 1, dayOfMonth 16.
DesignDay MakeDay(const char* name, int yearDay, int32_t month, int32_t dayOfMonth, bool winter)
{
    // The empty braces zero each member first, so a field added to the struct later starts at a
    // known value rather than an indeterminate one.
    DesignDay d{};
    d.name = name;
    d.month = month;
    d.dayOfMonth = dayOfMonth;
    d.winter = winter ? 1 : 0;
    d.mean = winter ? kTwk : kTwp;
    d.room = winter ? kWinterRoom : kSummerRoom;
    d.roomRH = winter ? kWinterRoomRH : kSummerRoomRH;
    d.pressure = winter ? kWinterPressure : kSummerPressure;
    d.ground = winter ? -4.0f : 27.0f;
    const CSyntheticWeatherYear& year = Year();
    // The sum runs over the 24 hours, night zeros included, and is divided by 24, not by the
    // number of sunlit hours. HourlyTable forms its mean column in the same way, and the two must
    // stay alike.
    const float globalMean = std::accumulate(year.Global[yearDay], year.Global[yearDay] + 24, 0.0f) / 24.0f;
    for (int h = 0; h < 24; ++h) {
        d.dryBulb[h] = year.DryBulb[yearDay][h];
        d.wetBulb[h] = year.WetBulb[yearDay][h];
        d.global[h] = year.Global[yearDay][h];
        d.dailyMean[h] = globalMean;
        // Full use from hour 8 through 17, half use at 18 and 19, none otherwise. Hour 17 gives 1,
        // hour 18 gives 0.5, hour 20 gives 0. The mix of zero, partial and full hours makes the
        // functions work through idle hours as well, where the output must still be written.
        d.schedule[h] = h >= 8 && h < 18 ? 1.0f : (h < 20 && h >= 18 ? 0.5f : 0.0f);
        // The factors 0, 0.5 and 1 are exact in both types, so the float and the double rows see
        // identical schedules.
        d.scheduleD[h] = d.schedule[h];
        d.ones[h] = 1.0f;
        // A fixed figure for the wallLoss24 input of the window heating row. That row does not use
        // the result of the wall row, so each row can run alone and in any order.
        d.wallLoss[h] = -300.0f;
    }
    // Has to follow the loop, since it reads the dry bulbs copied there. Taking the peak from the
    // hours themselves keeps it consistent with the profile that is passed beside it in other
    // rows.
    d.peak = *std::max_element(d.dryBulb, d.dryBulb + 24);
    return d;
}

// The weather year as the hourly table holds it: month, day, hour, dry bulb, wet bulb, global
// horizontal irradiance and that day's mean of it.
const float* HourlyTable()
{
    // The lambda runs once, at the first call, and the vector is never changed afterwards, so the
    // pointer returned below stays valid until the program ends. It holds 365 x 24 x 7 = 61320
    // floats, one group of seven per hour.
    static const std::vector<float> table = [] {
        std::vector<float> t;
        const CSyntheticWeatherYear& year = Year();
        // A year without a leap day. The lengths add up to 365, which is what keeps the day index
        // inside the year's arrays and the table at 8760 hours.
        static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // d is not reset with the month and so runs from 0 to 364 across the year, while m and i
        // restart from 0 and are stored plus one. The first hour of February 1 is written with d =
        // 31 as month 2, day 1, hour 0.
        for (int m = 0, d = 0; m < 12; ++m)
            for (int i = 0; i < lengths[m]; ++i, ++d) {
                // One mean for each day, repeated in its 24 records. Hours are stored as 0 to 23,
                // unlike month and day, which start at 1.
                const float mean = std::accumulate(year.Global[d], year.Global[d] + 24, 0.0f) / 24.0f;
                for (int h = 0; h < 24; ++h)
                    t.insert(t.end(), {float(m + 1), float(i + 1), float(h), year.DryBulb[d][h],
                                       year.WetBulb[d][h], year.Global[d][h], mean});
            }
        return t;
    }();
    return table.data();
}

// What an output holds before the call, and what stays in the guard behind it.
template <typename T> T Mark()
{
    // For the floating types the mark is a NaN, so an element the function leaves alone fails the
    // finite test without a separate flag. Its payload bits differ from those of the usual default
    // NaN, which lets the guard check tell the mark from a NaN that was written. Integers have no
    // such value, so INT32_MIN stands for unwritten and an output that really held it would be
    // reported.
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<float>(0x7fc0beefu);
    else if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<double>(0x7ff8beefbeefbeefull);
    else
        return INT32_MIN;
}

// The outputs of one run of a row, each marked and followed by a marked guard, and the values the
// calls returned.
class Probe
{
public:
    // Only the reference is kept, so the library must outlive the probe. throughList decides for
    // the probe's whole life which of the two declarations its calls use.
    Probe(const SharedObject& lib, bool throughList) : m_lib(lib), m_throughList(throughList) {}

    // Returns room for n values that stays valid as long as the probe does. Rows call this inside
    // the argument list of Call, and C++ leaves the order in which arguments are evaluated open,
    // so the output number in a failure counts arrays in the order they were taken, which need not
    // be the order of the parameters. Both runs of a row share one compiled expression and so
    // number their arrays alike.
    float* Floats(int n) { return Take(m_floats, n); }
    double* Doubles(int n) { return Take(m_doubles, n); }
    int32_t* Ints(int n) { return Take(m_ints, n); }

    // Calls the function as List declares it, or as dizedozev.h does.
    template <typename List, typename Header, typename... Args>
    void Call(const char* name, Header, Args... args)
    {
        // Both kinds of run look the function up by name in the loaded library. The pointer passed
        // as Header is not called; only its type is used, for the cast below.
        void* symbol = m_lib.Symbol(name);
        // A fatal assertion leaves this function only, not the row or the test. The outputs then
        // still hold their marks, so a missing symbol is followed by failures for the arrays that
        // were never filled.
        ASSERT_NE(symbol, nullptr) << name;
        using Result = std::invoke_result_t<List*, Args...>;
        // Both branches are compiled for each row, whichever one runs, so the arguments must
        // convert implicitly to the parameters of the list and of the header alike. A difference
        // the compiler can convert, such as int against float, gets past it and has to show in the
        // values.
        const auto call = [&] {
            if (m_throughList)
                return reinterpret_cast<List*>(symbol)(args...);
            // A lambda with two return statements must yield one type in both, so the header's
            // result is converted to the type the list declares. For void functions the cast to
            // void is allowed and does nothing.
            return static_cast<Result>(reinterpret_cast<Header>(symbol)(args...));
        };
        // A void result cannot be stored, and the branch has to be chosen while compiling for such
        // rows to build at all. Other results become double, which holds the uint8_t flags of the
        // lists exactly.
        if constexpr (std::is_void_v<Result>)
            call();
        else
            m_returned.push_back(static_cast<double>(call()));
    }

    // Meant to be called after the row has run. It adds non-fatal failures, so one call reports
    // bad outputs of all three types and the test goes on to the comparison.
    void ExpectWrittenWholeWithinBounds() const
    {
        Expect(m_floats, "float");
        Expect(m_doubles, "double");
        Expect(m_ints, "integer");
    }

    // Flattens the run into one list: float arrays first, then double, then integer, then returned
    // values, each in the order taken and without the guards. That order explains the index in a
    // comparison failure. In GetCL_FreshAir_D, with four arrays of 24, value 50 is hour 2 of the
    // third array taken, since 50 - 48 = 2. Floats and int32_t values convert to double without
    // loss, so equality there means equality here.
    std::vector<double> Values() const
    {
        std::vector<double> all;
        Append(m_floats, all);
        Append(m_doubles, all);
        Append(m_ints, all);
        all.insert(all.end(), m_returned.begin(), m_returned.end());
        return all;
    }

private:
    // Counted in elements, not bytes. A function that writes up to 16 elements too many still
    // lands in memory the probe owns, so the overrun is reported instead of damaging something
    // else.
    static constexpr int kGuard = 16;
    template <typename T> struct Slot
    {
        std::vector<T> values;
        // The length the row asked for, without the guard; values is longer than this by kGuard.
        int size;
    };

    // Adding to the end of a deque leaves its existing elements where they are, so pointers handed
    // out earlier stay good while a row takes further arrays. A row with DETAIL_TAIL takes at
    // least nine before its call is made.
    template <typename T> static T* Take(std::deque<Slot<T>>& arrays, int n)
    {
        // Output and guard get the same mark in one allocation. Floats(24) allocates 40 elements:
        // 0 to 23 belong to the function, 24 to 39 must come back unchanged.
        arrays.push_back({std::vector<T>(n + kGuard, Mark<T>()), n});
        return arrays.back().values.data();
    }

    // Checks the arrays of one type, first the part to be filled and then the guard behind it.
    // Each part stops at its first bad element, so an array that was not filled at all gives one
    // failure rather than 24 or 8760.
    template <typename T> static void Expect(const std::deque<Slot<T>>& arrays, const char* kind)
    {
        const T mark = Mark<T>();
        for (size_t k = 0; k < arrays.size(); ++k) {
            const Slot<T>& s = arrays[k];
            for (int i = 0; i < s.size; ++i) {
                const T v = s.values[i];
                // For floating types this rejects an untouched element as well as a NaN or
                // infinity the function computed; the message does not separate the two. Integers
                // can only be compared with the mark.
                const bool written = std::is_floating_point_v<T> ? std::isfinite(double(v)) : v != mark;
                if (!written) {
                    ADD_FAILURE() << kind << " output " << k << " not written with a finite value at " << i;
                    break;
                }
            }
            // The guard is compared byte by byte because the floating mark is a NaN, which is
            // unequal even to itself; an ordinary comparison would report each untouched guard.
            // The reported index counts from the start of the array, so with 24 values the first
            // element past the end is 24.
            for (int i = s.size; i < s.size + kGuard; ++i)
                if (std::memcmp(&s.values[i], &mark, sizeof(T)) != 0) {
                    ADD_FAILURE() << kind << " output " << k << " written past its " << s.size
                                  << " values, at " << i;
                    break;
                }
        }
    }

    // Stops at size, so guard elements never reach the comparison. For floats they would fail it
    // even when untouched, being NaN.
    template <typename T> static void Append(const std::deque<Slot<T>>& arrays, std::vector<double>& all)
    {
        for (const Slot<T>& s : arrays)
            all.insert(all.end(), s.values.begin(), s.values.begin() + s.size);
    }

    const SharedObject& m_lib;
    const bool m_throughList;
    // One container per element type, so the number k in a failure message counts within its type:
    // float output 0 and integer output 0 can belong to the same row.
    std::deque<Slot<float>> m_floats;
    std::deque<Slot<double>> m_doubles;
    std::deque<Slot<int32_t>> m_ints;
    // Stays empty for functions returning void. Rows without output arrays but with a result, such
    // as GetIsUsingepsilon, are compared through this alone.
    std::vector<double> m_returned;
};

// One function: its name and a run of it on a design day, outputs taken from the probe.
struct Row
{
    const char* name;
    // A plain function pointer, which a lambda converts to only if it captures nothing. Rows
    // therefore take whatever varies from p and d, and the rest from constants and functions of
    // this namespace.
    void (*run)(Probe& p, const DesignDay& d);
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of Row. Without it the parameter would be shown as raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

// A row calling name as List, its declaration written from the function's argument list.
// clang-format off
#define LISTED(name, List, ...) \
    Row{#name, [](Probe& p, const DesignDay& d) { p.Call<List>(#name, &name, __VA_ARGS__); }}
// clang-format on

// The argument groups the envelope functions share.
#define OUTER_BLOCK(d) kLatitude, kTwg, kTwk, kTwg, (d).peak, kSummerRoom, (d).room
// Eight values where the outer block has seven: the day's mean stands third, between kTwg and
// kTwk. All are floats, so using the wrong block can only be noticed by the compiler through the
// number of arguments.
#define INNER_BLOCK(d) kLatitude, kTwg, (d).mean, kTwk, kTwg, (d).peak, kSummerRoom, (d).room
// The winter wind comes before the summer wind, the reverse of the pressures elsewhere, which go
// summer first. Both are floats, so a swapped pair would compile.
#define OUTDOOR_TAIL(d) kRoomHeight, kElevation, kWinterWind, kSummerWind, (d).month
#define ORIENTATION kNorth, kEast, kSouthEast, kSouthCoef
// Must follow DETAIL_LIST entry by entry: the intermittent rate, then nine outputs, of which the
// third and the last three hold 24 hours and the other five a single value. That makes 5 + 4 x 24
// = 101 floats. A single value where 24 are due would be caught as a write into the guard.
#define DETAIL_TAIL(p)                                                                                       \
    kIntermittent, (p).Floats(1), (p).Floats(1), (p).Floats(24), (p).Floats(1), (p).Floats(1),               \
        (p).Floats(1), (p).Floats(24), (p).Floats(24), (p).Floats(24)
// Closes the parameter list of the heating functions. It is a macro because a function type cannot
// take in a shared run of parameters any other way, and it is expanded both in the shared lists
// above the table and inside single rows.
#define DETAIL_LIST                                                                                          \
    float intermittentRate, float *kRate, float *alphaRate, float *basicLoss24, float *orientationRate,      \
        float *windRate, float *additionRate, float *orientationLoss24, float *windLoss24,                   \
        float *otherLoss24
// The two single-value outputs of the resistance checks. Rows match it with two p.Floats(1), which
// stand last except where a list adds one more input behind them.
#define CHECK_OUT float *rMin, float *r

// Lists that several functions share.
using InsideCoolingList = void(float latitude, float twg, float mean, float twk, float twgDay, float peak,
                               float summerRoom, float room, float k, float beta, float xi, float area,
                               int32_t adjacentStatus, int32_t steady, float* out24, float deltaT,
                               float coefficient);
using GroundCoolingList = void(float room, float groundSide, float k, float area, int32_t month,
                               float* out24);
using NeighbourHeatingList = void(float area, float k, float tn, const float* profile24, int32_t storeyCount,
                                  int32_t status, float adjacentTemp, int32_t industry, float height,
                                  float gradient, float* out24, float difference, DETAIL_LIST);
using SlabHeatingList = void(float area, float k, float tn, const float* profile24, int32_t status,
                             float adjacentTemp, int32_t industry, float height, float gradient, float* out24,
                             float temperatureRange, DETAIL_LIST);
using ExposedHeatingList = void(float area, float k, float tn, const float* profile24, int32_t industry,
                                float height, float gradient, float elevation, float windSpeed, float* out24,
                                DETAIL_LIST);
using GroundHeatingList = void(float area, float k, float tn, const float* profile24, int32_t industry,
                               float height, float gradient, float* out24, DETAIL_LIST);
using ResistanceCheckList = uint8_t(float k, float d, float tn, float rhn, float tw, float twMin,
                                    int32_t industry, float storeyHeight, float gradient,
                                    int32_t buildingType, CHECK_OUT);
using NeighbourCheckList = uint8_t(float k, float d, float tn, float rhn, float tw, float twMin,
                                   int32_t status, float adjacentTemp, int32_t industry, float storeyHeight,
                                   float gradient, int32_t buildingType, CHECK_OUT, float temperatureRange);

// One row per function, and each becomes a test of its own. The list in a row is written out by
// hand and not derived from the header, since a derived one would change with the header and
// compare equal. Names p and d in the arguments are the parameters of the lambda that LISTED wraps
// around the call. The size given to p.Floats must be the full count the function writes: 12 * 24
// = 288 for twelve daily profiles, 12 * 9 = 108 for the irradiance table.
const Row kRows[] = {
    // Weather parameters
    LISTED(GetMax, void(const float* values24, float* maxValue, float* minValue), d.dryBulb, p.Floats(1),
           p.Floats(1)),
    LISTED(GetDB, void(float maxValue, float minValue, float* profile24), d.peak, d.peak - kRange,
           p.Floats(24)),
    LISTED(GetDB12, void(float twg, float summerRange, float twk, float* profiles12x24), kTwg, kRange, kTwk,
           p.Floats(12 * 24)),
    LISTED(GetWB12,
           void(float summerPressure, float winterPressure, float twg, float tws, float summerRange,
                float twk, float winterRH, float* profiles12x24),
           kSummerPressure, kWinterPressure, kTwg, kTws, kRange, kTwk, kWinterRH, p.Floats(12 * 24)),
    LISTED(GetMaxSHG12,
           void(float latitude, float longitude, float timeZone, int32_t groundGrade, float* irradiance12x9,
                float clarity, int32_t mode, int32_t year),
           kLatitude, kLongitude, kTimeZone, kGroundGrade, p.Floats(12 * 9), kClarity, 0, 2003),
    LISTED(SunriseSunset, void(float latitude, float* sunrise365, float* sunset365), kLatitude, p.Floats(365),
           p.Floats(365)),
    Row{"Get8760hData",
        [](Probe& p, const DesignDay&) {
            // The process id keeps test processes running side by side from writing and removing
            // each other's file. Within one process the row runs four times, two probes on each of
            // two days, and reuses the name.
            const std::string path =
                ::testing::TempDir() + "listed_year_" + std::to_string(getpid()) + ".qsw";
            // The stream is a temporary that is destroyed at the end of this statement, which
            // flushes and closes the file before the library opens it. Given a name, it would
            // still be open, possibly with data in its buffer, during the call.
            std::ofstream(path, std::ios::binary) << Year().FileText().toStdString();
            // The string owning the path is a local of the lambda, so the pointer is valid for the
            // whole call. The output is the full year, 8760 x 7 = 61320 floats, and each of them
            // must be finite.
            p.Call<void(const char* path, float* hourly8760x7)>("Get8760hData", &Get8760hData, path.c_str(),
                                                                p.Floats(8760 * 7));
            // Reached even when the symbol is missing, because the assertion in Call returns from
            // Call only. The file therefore does not stay behind in the temporary folder.
            std::remove(path.c_str());
        }},
    LISTED(GetAverageWD, void(const float* hourly8760x7, float* daily1, float* dailyMean365, float* daily3),
           HourlyTable(), p.Floats(365), p.Floats(365), p.Floats(365)),
    // Climate of the monthly, daily and heating types
    LISTED(GetDB12_Heating, void(float twg, float summerRange, float heatingDesign, float* profiles12x24),
           kTwg, kRange, kTwn, p.Floats(12 * 24)),
    LISTED(GetTWN, void(float summerRange, float heatingDesign, float* profile24), kRange, kTwn,
           p.Floats(24)),
    LISTED(GetpMonthly, void(float summerPressure, float winterPressure, float* pressure12), kSummerPressure,
           kWinterPressure, p.Floats(12)),
    LISTED(GetpDaily, void(float summerPressure, float winterPressure, float* pressure365), kSummerPressure,
           kWinterPressure, p.Floats(365)),
    LISTED(GetIsUsingepsilon,
           uint8_t(float pressure, float winterRoom, float winterRoomRH, const float* dryBulb24,
                   const float* wetBulb24),
           d.pressure, kWinterRoom, kWinterRoomRH, d.dryBulb, d.wetBulb),
    LISTED(GetIndoortRH,
           void(float pressure, float winterRoom, float winterRoomRH, float summerRoom, float summerRoomRH,
                const float* dryBulb24, const float* wetBulb24, float* room, float* roomRH),
           d.pressure, kWinterRoom, kWinterRoomRH, kSummerRoom, kSummerRoomRH, d.dryBulb, d.wetBulb,
           p.Floats(1), p.Floats(1)),
    // Start-up, operating hours and constructions
    Row{"SetLibDir",
        [](Probe& p, const DesignDay&) {
            // Held in a local so that the pointer passed on the next line does not refer to a
            // temporary that is already gone.
            const std::string folder = SharedObject::Folder();
            // The function has no output and returns nothing, so both value lists are empty and
            // equal. The row shows only that the name resolves and that the call comes back
            // through either declaration.
            p.Call<void(const char* programFolder)>("SetLibDir", &SetLibDir, folder.c_str());
        }},
    LISTED(GetTimefromTable, void(const float* factors24, int32_t* beginHour, int32_t* endHour), d.schedule,
           p.Ints(1), p.Ints(1)),
    LISTED(Get_WallParameters_D_Multiplier,
           void(int32_t layers, const float* thickness, const float* conductivity, const float* correction,
                const float* density, const float* specificHeat, float* totalThickness, float* k, float* beta,
                float* nu, float* xi, float* nuInner, float* xiInner, float* inertia),
           3, kThickness, kConductivity, kCorrection, kDensity, kSpecificHeat, p.Floats(1), p.Floats(1),
           p.Floats(1), p.Floats(1), p.Floats(1), p.Floats(1), p.Floats(1), p.Floats(1)),
    // Internal gains
    LISTED(GetCL_Person,
           void(float area, float personsPerArea, int32_t roomType, float roomTemp, int32_t laborType,
                float clusterCoef, int32_t steady, int32_t winter, float gain, const float* schedule24,
                float* total24, float* sensible24),
           kRoomArea, 0.1f, kRoomType, d.room, 1, 0.93f, 0, d.winter, kGain, d.schedule, p.Floats(24),
           p.Floats(24)),
    LISTED(GetDL_Person,
           void(float area, float personsPerArea, float roomTemp, int32_t laborType, float clusterCoef,
                const float* schedule24, float* moisture24),
           kRoomArea, 0.1f, d.room, 1, 0.93f, d.schedule, p.Floats(24)),
    LISTED(GetCL_Light,
           void(int32_t roomType, float lampPower, float exposedOutside, float exposedInside, float concealed,
                float simultaneous, int32_t lampshadeType, int32_t steady, int32_t winter, float gain,
                const float* schedule24, float* out24),
           kRoomType, 200.0f, 100.0f, 100.0f, 300.0f, 0.8f, 1, 0, d.winter, kGain, d.schedule, p.Floats(24)),
    LISTED(GetCL_HeatingEquipment,
           void(int32_t roomType, float power, float simultaneous, float usage, float load, float ventilation,
                int32_t steady, int32_t winter, float gain, const float* schedule24, float* out24),
           kRoomType, 2000.0f, 0.8f, 0.7f, 0.6f, 0.5f, 0, d.winter, kGain, d.schedule, p.Floats(24)),
    LISTED(GetCL_ElectricEquipment,
           void(int32_t roomType, float power, float useCoef, float inputCoef, float efficiency,
                int32_t location, int32_t steady, int32_t winter, float gain, const float* schedule24,
                float* out24),
           kRoomType, 3000.0f, 0.8f, 0.9f, 0.85f, 1, 0, d.winter, kGain, d.schedule, p.Floats(24)),
    LISTED(GetCL_ElectronicEquipment,
           void(int32_t roomType, float power, float c1, float c2, float c3, int32_t steady, int32_t winter,
                float gain, const float* schedule24, float* out24),
           kRoomType, 600.0f, 0.8f, 0.9f, 0.5f, 0, d.winter, kGain, d.schedule, p.Floats(24)),
    LISTED(GetDL_Equipment,
           void(int32_t roomType, float humidityLoad, const float* schedule24, float* moisture24), kRoomType,
           200.0f, d.schedule, p.Floats(24)),
    LISTED(GetCL_Addition_Food,
           void(int32_t diners, float clusterCoef, int32_t steady, int32_t winter, float gain,
                const float* schedule24, float* out24),
           8, 0.93f, 0, d.winter, kGain, d.schedule, p.Floats(24)),
    LISTED(GetDL_Addition_Food,
           void(int32_t diners, float clusterCoef, const float* schedule24, float* moisture24), 8, 0.93f,
           d.schedule, p.Floats(24)),
    LISTED(GetCL_ChemicalReaction,
           void(double incomplete, double loadRatio, double maxFuel, double heatValue, double moistureYield,
                const double* schedule24, double* moisture24, double* total24, double* latent24),
           0.05, 0.8, 2.0, 35000.0, 1.6, d.scheduleD, p.Doubles(24), p.Doubles(24), p.Doubles(24)),
    LISTED(GetCL_Addition_Vapor_Precision,
           void(float surfaceArea, float waterTemp, int32_t steady, int32_t winter, float gain,
                const float* schedule24, float* out24, float roomTemp, float roomRH, float pressure),
           4.0f, 30.0f, 0, d.winter, kGain, d.schedule, p.Floats(24), d.room, d.roomRH, d.pressure),
    LISTED(GetDL_Addition_Vapor_Precision,
           void(float surfaceArea, float waterTemp, int32_t winter, float gain, const float* schedule24,
                float* moisture24, float roomTemp, float roomRH, float pressure),
           4.0f, 30.0f, d.winter, kGain, d.schedule, p.Floats(24), d.room, d.roomRH, d.pressure),
    LISTED(GetCL_Addition_Infiltration_N,
           void(float area, float height, float pressure, float roomTemp, float roomRH,
                const float* dryBulb24, const float* wetBulb24, float peoplePerHour, int32_t doorType,
                const float* schedule24, float* out24, float* further24, float airChanges),
           kRoomArea, kRoomHeight, d.pressure, d.room, d.roomRH, d.dryBulb, d.wetBulb, 20.0f, 1, d.schedule,
           p.Floats(24), p.Floats(24), 0.5f),
    LISTED(GetDL_Addition_Infiltration,
           void(float area, float height, float pressure, float roomTemp, float roomRH,
                const float* dryBulb24, const float* wetBulb24, float peoplePerHour, int32_t doorType,
                const float* schedule24, float* moisture24),
           kRoomArea, kRoomHeight, d.pressure, d.room, d.roomRH, d.dryBulb, d.wetBulb, 20.0f, 1, d.schedule,
           p.Floats(24)),
    // Outdoor air, room and building
    LISTED(GetCL_FreshAir_D,
           void(float volume, float pressure, float roomTemp, float roomRH, const float* dryBulb24,
                const float* wetBulb24, const float* schedule24, float* volume24, float* total24,
                float* sensible24, float* further24),
           300.0f, d.pressure, d.room, d.roomRH, d.dryBulb, d.wetBulb, d.schedule, p.Floats(24), p.Floats(24),
           p.Floats(24), p.Floats(24)),
    LISTED(GetCL_Enclose_Simple, void(float area, float index, float* out24), kRoomArea, 40.0f, p.Floats(24)),
    LISTED(GetCL_FanAndDuct,
           void(double airVolume, double fanRise, double ductRise, const double* schedule24, double* out24),
           1500.0, 1.0, 0.5, d.scheduleD, p.Doubles(24)),
    LISTED(GetDL_Enclosure,
           void(double moistureGain, const double* schedule24, double* moisture24, double* latent24), 50.0,
           d.scheduleD, p.Doubles(24), p.Doubles(24)),
    LISTED(GetCL_PumpAndPipe,
           void(double waterFlow, double pumpRise, double pipeRise, const double* schedule24, double* out24),
           20.0, 1.5, 0.5, d.scheduleD, p.Doubles(24)),
    // Envelope cooling
    LISTED(GetCL_OutEnclose_Wall_v2005_Angle,
           void(float latitude, float twg, float twk, float twgDay, float peak, float summerRoom, float room,
                int32_t direction, float k, float beta, float xi, float area, int32_t steady, float* out24,
                float height, float elevation, float winterWind, float summerWind, int32_t month, float north,
                float east, float southEast, float south, double directionAngle),
           OUTER_BLOCK(d), kSouth, 0.6f, 0.3f, 8.5f, 12.0f, 0, p.Floats(24), OUTDOOR_TAIL(d), ORIENTATION,
           kAngle),
    LISTED(GetCL_OutEnclose_Roof,
           void(float latitude, float twg, float twk, float twgDay, float peak, float summerRoom, float room,
                float k, float beta, float xi, float area, int32_t color, int32_t steady, float* out24,
                float height, float elevation, float winterWind, float summerWind, int32_t month),
           OUTER_BLOCK(d), 0.5f, 0.25f, 10.0f, 30.0f, 1, 0, p.Floats(24), OUTDOOR_TAIL(d)),
    LISTED(GetCL_OutEnclose_Window,
           void(float latitude, float twg, float twk, float twgDay, float peak, float summerRoom, float room,
                int32_t roomType, float k, float area, int32_t steady, float* out24, float height,
                float elevation, float winterWind, float summerWind, int32_t month),
           OUTER_BLOCK(d), kRoomType, 2.4f, 3.6f, 0, p.Floats(24), OUTDOOR_TAIL(d)),
    LISTED(GetCL_OutEnclose_Window_2014_Angle,
           void(float latitude, float twg, float twk, float twgDay, float peak, float summerRoom, float room,
                int32_t roomType, float k, float area, int32_t steady, float* out24, float height,
                float elevation, float winterWind, float summerWind, int32_t month, int32_t direction,
                float north, float east, float southEast, float south, double directionAngle),
           OUTER_BLOCK(d), kRoomType, 2.4f, 3.6f, 0, p.Floats(24), OUTDOOR_TAIL(d), kSouth, ORIENTATION,
           kAngle),
    LISTED(GetCL_OutEnclose_Solar_Angle,
           void(float latitude, float longitude, float twg, int32_t roomType, int32_t direction, float k,
                float solarFactor, int32_t shieldType, int32_t airSupplyType, int32_t insideShieldMaterials,
                float area, int32_t steady, int32_t winter, float gain, int32_t month, int32_t day,
                int32_t groundGrade, float timeZone, float shadeB, float shadeH, float shadeL, float shadeM,
                float shadeF, float shadeG, int32_t quantity, float* out24, double directionAngle),
           kLatitude, kLongitude, kTwg, kRoomType, kSouth, 2.4f, 0.5f, 3, 0, 1, 3.6f, 0, d.winter, kGain,
           d.month, 21, kGroundGrade, kTimeZone, 1.8f, 2.0f, 0.6f, 0.3f, 0.2f, 0.1f, 1, p.Floats(24), kAngle),
    LISTED(GetCL_OutEnclose_Solar_Daily_Angle,
           void(float latitude, float longitude, float twg, int32_t roomType, int32_t direction, float k,
                float solarFactor, int32_t shieldType, int32_t airSupplyType, int32_t insideShieldMaterials,
                float area, int32_t steady, int32_t winter, float gain, int32_t month, int32_t day,
                int32_t groundGrade, float timeZone, float shadeB, float shadeH, float shadeL, float shadeM,
                float shadeF, float shadeG, int32_t quantity, float* out24, const float* globalHorizontal24,
                const float* dailyMean24, double directionAngle),
           kLatitude, kLongitude, kTwg, kRoomType, kSouth, 2.4f, 0.5f, 3, 0, 1, 3.6f, 0, d.winter, kGain,
           d.month, d.dayOfMonth, kGroundGrade, kTimeZone, 1.8f, 2.0f, 0.6f, 0.3f, 0.2f, 0.1f, 1,
           p.Floats(24), d.global, d.dailyMean, kAngle),
    LISTED(GetCL_SkyWindow_Solar_Angle,
           void(float latitude, float longitude, float twg, int32_t roomType, int32_t direction, float k,
                float solarFactor, float area, int32_t steady, int32_t winter, float gain, int32_t month,
                int32_t day, int32_t groundGrade, float timeZone, float* out24, double directionAngle),
           kLatitude, kLongitude, kTwg, kRoomType, 0, 2.6f, 0.5f, 2.0f, 0, d.winter, kGain, d.month, 21,
           kGroundGrade, kTimeZone, p.Floats(24), kAngle),
    LISTED(GetCL_SkyWindow_Solar_Daily_Angle,
           void(float latitude, float longitude, float twg, int32_t roomType, int32_t direction, float k,
                float solarFactor, float area, int32_t steady, int32_t winter, float gain, int32_t month,
                int32_t day, int32_t groundGrade, float timeZone, float* out24,
                const float* globalHorizontal24, const float* dailyMean24, double directionAngle),
           kLatitude, kLongitude, kTwg, kRoomType, 0, 2.6f, 0.5f, 2.0f, 0, d.winter, kGain, d.month,
           d.dayOfMonth, kGroundGrade, kTimeZone, p.Floats(24), d.global, d.dailyMean, kAngle),
    LISTED(GetCL_InEnclose_Wall_v2005, InsideCoolingList, INNER_BLOCK(d), 1.5f, 0.6f, 5.0f, 15.0f, 1, 0,
           p.Floats(24), 3.0f, 0.5f),
    LISTED(GetCL_InEnclose_Window_v2005,
           void(float latitude, float twg, float mean, float twk, float twgDay, float peak, float summerRoom,
                float room, int32_t roomType, int32_t adjacentStatus, float k, float area, int32_t steady,
                float* out24, float deltaT, float coefficient),
           INNER_BLOCK(d), kRoomType, 1, 2.0f, 2.0f, 0, p.Floats(24), 3.0f, 0.5f),
    LISTED(GetCL_InEnclose_Floor_v2005, InsideCoolingList, INNER_BLOCK(d), 1.8f, 0.5f, 4.0f, 30.0f, 1, 0,
           p.Floats(24), 2.0f, 0.5f),
    LISTED(GetCL_ProjectionFloor,
           void(float latitude, float twg, float mean, float twk, float twgDay, float peak, float summerRoom,
                float room, float k, float beta, float xi, float area, int32_t steady, float* out24,
                float height, float elevation, float winterWind, float summerWind, int32_t month),
           INNER_BLOCK(d), 0.5f, 0.4f, 6.0f, 30.0f, 0, p.Floats(24), OUTDOOR_TAIL(d)),
    LISTED(GetCL_GapWall,
           void(float latitude, float twg, float mean, float twk, float twgDay, float peak, float summerRoom,
                float room, float k, float beta, float xi, float area, int32_t gapWallType, int32_t steady,
                float* out24),
           INNER_BLOCK(d), 1.2f, 0.5f, 5.0f, 10.0f, 0, 0, p.Floats(24)),
    LISTED(GetCL_Ground, GroundCoolingList, d.room, d.ground, 0.3f, 30.0f, d.month, p.Floats(24)),
    LISTED(GetCL_BasementWall, GroundCoolingList, d.room, d.ground, 0.5f, 20.0f, d.month, p.Floats(24)),
    // Heating
    LISTED(GetHL_OutWall_Angle_v2012,
           void(int32_t direction, float area, float k, float tn, const float* profile24, int32_t industry,
                float height, float gradient, float north, float east, float southEast, float south,
                float windPlus, float elevation, float windSpeed, float* out24, double directionAngle,
                DETAIL_LIST),
           kSouth, 12.0f, 0.6f, kHeatedRoom, d.dryBulb, 0, kRoomHeight, kGradient, ORIENTATION, 10.0f,
           kElevation, kWinterWind, p.Floats(24), kAngle, DETAIL_TAIL(p)),
    LISTED(GetHL_OutWindow_Angle_v2012,
           void(int32_t direction, float area, float k, float tn, const float* profile24, int32_t industry,
                float height, float gradient, float elevation, float windSpeed, int32_t isColdAir,
                int32_t doorType, int32_t storeyCount, float north, float east, float southEast, float south,
                float windPlus, float windInfiltration, float windCoefficient, float heatPressure,
                float windPressure, int32_t simplified, int32_t estimation, int32_t wallsWithWindows,
                float roomArea, const float* wallLoss24, float aboveGroundHeight, float apertureLength,
                int32_t tightnessGrade, int32_t partitionType, float siloTemperature, float latitude,
                float twg, float* infiltration24, float* total24, double directionAngle, double reserved,
                DETAIL_LIST),
           kSouth, 3.6f, 2.4f, kHeatedRoom, d.dryBulb, 0, kRoomHeight, kGradient, kElevation, kWinterWind, 1,
           1, kStoreys, ORIENTATION, 10.0f, 0.67f, 0.7f, 0.5f, 0.7f, 0, 0, 1, kRoomArea, d.wallLoss, 18.0f,
           7.2f, 2, 1, 5.0f, kLatitude, kTwg, p.Floats(24), p.Floats(24), kAngle, -1.0, DETAIL_TAIL(p)),
    LISTED(GetHL_IndoorWindow_v2012, NeighbourHeatingList, 2.0f, 2.0f, kHeatedRoom, d.dryBulb, kStoreys, 1,
           10.0f, 0, kRoomHeight, kGradient, p.Floats(24), 3.0f, DETAIL_TAIL(p)),
    LISTED(GetHL_IndoorWall_v2012, NeighbourHeatingList, 15.0f, 1.5f, kHeatedRoom, d.dryBulb, kStoreys, 1,
           10.0f, 0, kRoomHeight, kGradient, p.Floats(24), -3.0f, DETAIL_TAIL(p)),
    LISTED(GetHL_Ceiling_v2012, SlabHeatingList, 30.0f, 1.8f, kHeatedRoom, d.dryBulb, 1, 10.0f, 0,
           kRoomHeight, kGradient, p.Floats(24), 2.0f, DETAIL_TAIL(p)),
    LISTED(GetHL_Floor_v2012, SlabHeatingList, 30.0f, 1.8f, kHeatedRoom, d.dryBulb, 1, 10.0f, 0, kRoomHeight,
           kGradient, p.Floats(24), 2.0f, DETAIL_TAIL(p)),
    LISTED(GetHL_Skylight_Angle_v2012,
           void(float area, float k, float tn, const float* profile24, int32_t direction, float obliquity,
                int32_t industry, float height, float gradient, float elevation, float windSpeed,
                float* out24, double directionAngle, DETAIL_LIST),
           2.0f, 2.6f, kHeatedRoom, d.dryBulb, kSouth, 15.0f, 0, kRoomHeight, kGradient, kElevation,
           kWinterWind, p.Floats(24), kAngle, DETAIL_TAIL(p)),
    LISTED(GetHL_Roof_Angle_v2012,
           void(float area, float k, int32_t direction, float obliquity, float tn, const float* profile24,
                int32_t industry, float height, float gradient, float elevation, float windSpeed,
                float* out24, double directionAngle, DETAIL_LIST),
           30.0f, 0.5f, kSouth, 15.0f, kHeatedRoom, d.dryBulb, 0, kRoomHeight, kGradient, kElevation,
           kWinterWind, p.Floats(24), kAngle, DETAIL_TAIL(p)),
    LISTED(GetHL_BlindStory_v2012, ExposedHeatingList, 30.0f, 0.8f, kHeatedRoom, d.dryBulb, 0, kRoomHeight,
           kGradient, kElevation, kWinterWind, p.Floats(24), DETAIL_TAIL(p)),
    LISTED(GetHL_Ground_v2012, GroundHeatingList, 30.0f, 0.3f, kHeatedRoom, d.dryBulb, 0, kRoomHeight,
           kGradient, p.Floats(24), DETAIL_TAIL(p)),
    LISTED(GetHL_BasementWall_v2012, GroundHeatingList, 20.0f, 0.5f, kHeatedRoom, d.dryBulb, 0, kRoomHeight,
           kGradient, p.Floats(24), DETAIL_TAIL(p)),
    LISTED(GetHL_OutFloor_v2012, ExposedHeatingList, 30.0f, 0.5f, kHeatedRoom, d.dryBulb, 0, kRoomHeight,
           kGradient, kElevation, kWinterWind, p.Floats(24), DETAIL_TAIL(p)),
    LISTED(GetHL_FengWall_v2012,
           void(float area, float k, float tn, const float* profile24, int32_t industry, float height,
                float gradient, float* out24, int32_t gapWallType, DETAIL_LIST),
           10.0f, 1.2f, kHeatedRoom, d.dryBulb, 0, kRoomHeight, kGradient, p.Floats(24), 0, DETAIL_TAIL(p)),
    LISTED(GetHL_Others,
           void(float water, const float* schedule1, float coldObject, const float* schedule2,
                float ventilation, const float* schedule3, float otherConsumption, const float* schedule4,
                float equipment, const float* schedule5, float hotDuct, const float* schedule6,
                float hotObject, const float* schedule7, float otherEmission, const float* schedule8,
                float* out24),
           500.0f, d.ones, 200.0f, d.ones, 300.0f, d.ones, 100.0f, d.ones, 800.0f, d.ones, 100.0f, d.ones,
           50.0f, d.ones, 100.0f, d.ones, p.Floats(24)),
    // Minimum thermal resistance
    LISTED(CheckMinK_OutWall, ResistanceCheckList, 0.6f, 4.5f, kHeatedRoom, 40.0f, kTwn, kTwMin, 0,
           kRoomHeight, kGradient, 0, p.Floats(1), p.Floats(1)),
    LISTED(CheckMinK_OutDoor, uint8_t(float wallRMin, float k, CHECK_OUT), 0.8f, 2.5f, p.Floats(1),
           p.Floats(1)),
    LISTED(CheckMinK_IndoorWall_v2005,
           uint8_t(float k, float d, float tn, float rhn, float tw, float twMin, int32_t storeyCount,
                   int32_t status, float adjacentTemp, int32_t industry, float storeyHeight, float gradient,
                   int32_t buildingType, CHECK_OUT, float negatedNearRoomDelta),
           1.5f, 3.0f, kHeatedRoom, 40.0f, kTwn, kTwMin, kStoreys, 1, 10.0f, 0, kRoomHeight, kGradient, 0,
           p.Floats(1), p.Floats(1), -3.0f),
    LISTED(CheckMinK_Ceiling_v2005, NeighbourCheckList, 1.8f, 2.5f, kHeatedRoom, 40.0f, kTwn, kTwMin, 1,
           10.0f, 0, kRoomHeight, kGradient, 0, p.Floats(1), p.Floats(1), 2.0f),
    LISTED(CheckMinK_Floor_v2005, NeighbourCheckList, 1.8f, 2.5f, kHeatedRoom, 40.0f, kTwn, kTwMin, 1, 10.0f,
           0, kRoomHeight, kGradient, 0, p.Floats(1), p.Floats(1), 2.0f),
    LISTED(CheckMinK_Roof, ResistanceCheckList, 0.5f, 3.5f, kHeatedRoom, 40.0f, kTwn, kTwMin, 0, kRoomHeight,
           kGradient, 0, p.Floats(1), p.Floats(1)),
    LISTED(CheckMinK_BlindStory,
           uint8_t(float k, float d, float ribHeight, float ribDistance, float tn, float rhn, float tw,
                   float twMin, int32_t industry, float storeyHeight, float gradient, int32_t buildingType,
                   CHECK_OUT),
           0.8f, 3.0f, 0.3f, 1.2f, kHeatedRoom, 40.0f, kTwn, kTwMin, 0, kRoomHeight, kGradient, 0,
           p.Floats(1), p.Floats(1)),
    LISTED(CheckMinK_Ground,
           uint8_t(float k, int32_t groundType, float tn, float rhn, float tw, float twMin, int32_t industry,
                   float storeyHeight, float gradient, int32_t buildingType, CHECK_OUT),
           0.3f, 1, kHeatedRoom, 40.0f, kTwn, kTwMin, 0, kRoomHeight, kGradient, 0, p.Floats(1), p.Floats(1)),
    LISTED(CheckMinK_OutFloor, ResistanceCheckList, 0.5f, 3.0f, kHeatedRoom, 40.0f, kTwn, kTwMin, 0,
           kRoomHeight, kGradient, 0, p.Floats(1), p.Floats(1)),
    LISTED(CheckMinK_FengWall,
           uint8_t(float k, float d, float tn, float rhn, float tw, float twMin, int32_t industry,
                   float storeyHeight, float gradient, int32_t buildingType, CHECK_OUT, int32_t gapWallType),
           1.2f, 3.0f, kHeatedRoom, 40.0f, kTwn, kTwMin, 0, kRoomHeight, kGradient, 0, p.Floats(1),
           p.Floats(1), 0),
    LISTED(CheckMinK_BasementWall,
           uint8_t(float k, float d, float recordK, float recordD, float tn, float rhn, float tw, float twMin,
                   int32_t industry, float storeyHeight, float gradient, int32_t buildingType, CHECK_OUT),
           0.5f, 4.0f, 0.5f, 4.0f, kHeatedRoom, 40.0f, kTwn, kTwMin, 0, kRoomHeight, kGradient, 0,
           p.Floats(1), p.Floats(1)),
};

#undef CHECK_OUT
#undef DETAIL_LIST
#undef DETAIL_TAIL
#undef ORIENTATION
#undef OUTDOOR_TAIL
#undef INNER_BLOCK
#undef OUTER_BLOCK
#undef LISTED

// GoogleTest builds a new fixture for each row, so the run settings are made before and reset
// after each function. Within a row they are set once and serve four calls: the list run and the
// header run of the summer day, then the same of the winter day.
class DeclaredArgumentLists : public ::testing::TestWithParam<Row>
{
protected:
    // The run settings the program gives before a room's calls, as dizedozev.h declares them.
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no row runs without a
        // library. dlerror is evaluated only when the check fails and then gives the loader's own
        // reason.
        ASSERT_TRUE(m_lib.Loaded()) << dlerror();
        // The settings must be in place before the first row call. They are the same constants the
        // rows pass as arguments, so a function that reads a pressure or the clarity from the
        // context and one that gets it as a parameter work with equal numbers.
        m_lib.Function("SetDesignContext", &SetDesignContext)(kLongitude, kTimeZone, kRange, kClarity,
                                                              kGroundGrade, kSummerPressure, kWinterPressure);
        // A library without it is the export test's to report; the other rows still run.
        if (auto setRoomType = m_lib.Function("SetRoomType", &SetRoomType))
            setRoomType(kRoomType);
    }
    // GoogleTest calls this even after SetUp has failed, hence the check: with no library loaded
    // there is nothing to look the function up in.
    void TearDown() override
    {
        if (m_lib.Loaded())
            m_lib.Function("ResetDesignContext", &ResetDesignContext)();
    }

    // Constructed before SetUp and destroyed after TearDown, so it outlives the probes of the test
    // body, which hold a reference to it.
    SharedObject m_lib{"libdizedozev.so"};
};

// Through its list every function fills what the caller reads: each output wholly, with finite values
// and nothing past its end, and with the values the same call through dizedozev.h gives.
TEST_P(DeclaredArgumentLists, CallThroughTheListFillsEveryOutput)
{
    const Row& row = GetParam();
    // The first argument after the name is the index into the synthetic year, counted from 0, so
    // 15 goes with January 16. Both days are built again for each row, and a row cannot affect the
    // inputs of the next one.
    for (const DesignDay& day : {MakeDay("summer", CSyntheticWeatherYear::HottestDay, 7, 18, false),
                                 MakeDay("winter", 15, 1, 16, true)}) {
        SCOPED_TRACE(day.name);
        // New probes for each day, so the arrays start out marked again and a value left from the
        // summer run cannot pass for one written in winter.
        Probe throughList(m_lib, true), throughHeader(m_lib, false);
        row.run(throughList, day);
        // Only the list run is checked in this way. A float or double the header run leaves
        // unwritten is still noticed below, because its NaN compares unequal to anything.
        throughList.ExpectWrittenWholeWithinBounds();
        // The same lambda with the same day, so the two runs differ only in the declaration used
        // for the call. It is the second call into the same loaded library, and equal values also
        // require that the first call left nothing behind that changes the second.
        row.run(throughHeader, day);
        const std::vector<double> listed = throughList.Values(), declared = throughHeader.Values();
        // Fatal because the loop below indexes both lists with one counter. They differ in length
        // only if one run took other arrays or recorded a result the other did not.
        ASSERT_EQ(listed.size(), declared.size());
        // No tolerance: the same machine code with the same inputs should give the same numbers,
        // and a misplaced argument may shift them only slightly. A NaN on either side counts as a
        // difference. Only the first difference is reported, since one wrong argument tends to
        // disturb a whole profile.
        for (size_t i = 0; i < listed.size(); ++i)
            if (listed[i] != declared[i]) {
                ADD_FAILURE() << "value " << i << ": " << listed[i] << " through the list, " << declared[i]
                              << " through dizedozev.h";
                break;
            }
    }
}

// ValuesIn takes the whole table, so a row added to kRows becomes a test without any change here.
INSTANTIATE_TEST_SUITE_P(Library, DeclaredArgumentLists, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // The function name becomes the last part of the test name, so one
                             // function can be picked with a filter such as *GetMax. GoogleTest
                             // requires these names to be unique and made of letters, digits and
                             // underscores, so a function cannot have two rows under the same
                             // name.
                             return std::string(info.param.name);
                         });

} // namespace declared_lists
