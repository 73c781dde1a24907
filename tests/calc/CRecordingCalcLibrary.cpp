/*
 * Stands in for the calculation library in tests: an entry point does no engineering maths but
 * notes its name and arguments as a RecordedCall in Calls and writes predictable numbers into the
 * caller's output buffers. Begin opens the entry, the Add methods append arguments in order, and
 * the FillOutput methods ask FillValue for the numbers, which come from the Fill rule when a test
 * sets one. Tests then look calls up with CallsOf or Names and read arguments by 1-based number
 * through RecordedCall. The state shared between calls is Calls, the running output number
 * m_outputsFilled and the season tag m_stepSeason, so a season has to be set before the calls it
 * should mark.
 */
#include "tests/calc/CRecordingCalcLibrary.h"

#include "calc/CalcCalendar.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Shared lookup behind Real, Int and Input. Numbers start at 1 and count every recorded argument,
// outputs included. A bad number or a different kind adds a non-fatal GoogleTest failure and
// yields nullptr, so the test keeps running and the caller must supply a fallback value. The
// returned pointer refers into call.Args and stays valid only while that vector is unchanged.
const RecordedArg* ArgAt(const RecordedCall& call, int number, RecordedArg::Kind kind)
{
    // The range is checked before the subtraction below, because number 0 would otherwise turn
    // into a huge size_t index. With 5 arguments, 1 to 5 pass, while 0 and 6 are reported.
    if (number < 1 || number > static_cast<int>(call.Args.size())) {
        ADD_FAILURE() << call.Name.toStdString() << " has no argument " << number;
        return nullptr;
    }
    const RecordedArg& arg = call.Args[static_cast<size_t>(number - 1)];
    // Kinds must match exactly, with no conversion between Int and Real. A test that reads an
    // int32_t parameter through Real therefore fails, which also catches a parameter recorded
    // under the wrong type.
    if (arg.Type != kind) {
        ADD_FAILURE() << call.Name.toStdString() << " argument " << number << " is of another kind";
        return nullptr;
    }
    return &arg;
}
} // namespace

// The 0.0 returned after a failed lookup is a placeholder. It could equal a genuine recorded zero,
// so the failure added by ArgAt is what tells the two apart.
double RecordedCall::Real(int number) const
{
    const RecordedArg* arg = ArgAt(*this, number, RecordedArg::Real);
    return arg ? arg->Value : 0.0;
}

// The number is held as a double in the shared Value field. A double represents every int32_t
// exactly, so the cast back loses nothing.
int RecordedCall::Int(int number) const
{
    const RecordedArg* arg = ArgAt(*this, number, RecordedArg::Int);
    return arg ? static_cast<int>(arg->Value) : 0;
}

// Returns a copy of the values captured when the call was recorded, so later changes to the
// caller's buffer don't show. An empty vector comes back both for a null input pointer and after a
// failed lookup, but the failed lookup also marks the test as failed.
std::vector<double> RecordedCall::Input(int number) const
{
    const RecordedArg* arg = ArgAt(*this, number, RecordedArg::Input);
    return arg ? arg->Values : std::vector<double>();
}

// Does its own range check instead of using ArgAt because it accepts an argument of any kind. The
// result is meant for identity checks, such as whether two calls were given the same buffer. The
// memory may be gone by the time the test looks, so compare the pointer and don't read through it.
const void* RecordedCall::Address(int number) const
{
    if (number < 1 || number > static_cast<int>(Args.size())) {
        ADD_FAILURE() << Name.toStdString() << " has no argument " << number;
        return nullptr;
    }
    return Args[static_cast<size_t>(number - 1)].Address;
}

// A plain query: an out-of-range number gives false and adds no test failure, unlike the other
// accessors. The bounds test must stay in front of the index expression, since && stops there for
// a bad number.
bool RecordedCall::IsOutput(int number) const
{
    return number >= 1 && number <= static_cast<int>(Args.size()) &&
           Args[static_cast<size_t>(number - 1)].Type == RecordedArg::Output;
}

// Renders the call on one line for comparison or for messages. A call named f with the integer 2,
// the real 0.5, an input that starts at 1 and then changes, and an output reads "f(2, 0.5, [1 …],
// out)". Input series are cut to their first value, so two different series with the same start
// can produce the same text; use Input to compare them fully.
QString RecordedCall::Text() const
{
    QStringList parts;
    for (const RecordedArg& arg : Args) {
        switch (arg.Type) {
        case RecordedArg::Int:
        case RecordedArg::Real:
            // Seven significant digits hide the noise of widening a float to double: 0.1f is
            // stored as about 0.10000000149 but prints as 0.1. Integers share this format, so one
            // with more than seven digits is rounded and shown with an exponent.
            parts << QString::number(arg.Value, 'g', 7);
            break;
        case RecordedArg::Input: {
            // For an empty series all_of is true without running the lambda, so front() isn't
            // called on an empty vector. A null input is thus shown as "[0]", the same text as a
            // series of zeros. A series that starts with NaN counts as varying, because NaN
            // doesn't equal itself.
            const bool flat = std::all_of(arg.Values.begin(), arg.Values.end(),
                                          [&](double v) { return v == arg.Values.front(); });
            parts << QStringLiteral("[%1%2]").arg(
                QString::number(arg.Values.empty() ? 0.0 : arg.Values.front(), 'g', 7),
                flat ? QString() : QStringLiteral(" …"));
            break;
        }
        case RecordedArg::Output:
            parts << QStringLiteral("out");
            break;
        }
    }
    return Name + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Builds a Fill rule with steady answers for three entry points and 0 for everything else. The
// lambda copies the four numbers, so the rule can outlive this call. It ignores the index
// parameter, which makes every element of an output the same. The outputs are told apart by
// number, so the rule depends on the order in which the entry points pass their output pointers.
CRecordingCalcLibrary::FillRule CRecordingCalcLibrary::PeopleAndOutdoorAir(double people, double peopleSensible,
                                                                          double airflow, double air)
{
    // The return type is spelled out because the branches yield both double and int, which a
    // lambda can't deduce to one type.
    return [=](const RecordedCall& call, int output, int) -> double {
        if (call.Name == QLatin1String("GetCL_Person"))
            return output == 0 ? people : peopleSensible;
        if (call.Name == QLatin1String("GetCL_FreshAir_D"))
            return output == 0 ? airflow : output < 3 ? air : 0;
        if (call.Name == QLatin1String("GetIndoortRH"))
            return output == 0 ? 26 : 60;
        // Calls that aren't named above are answered with 0, not with the numbered default of
        // FillValue. This also reaches GetIsUsingepsilon, which takes its answer from the same
        // rule and so returns 0.
        return 0;
    };
}

// Gives copies in the order the calls were made, and an empty list when the name doesn't occur.
// The match is exact and case-sensitive. Since these are copies, changing one leaves Calls
// untouched, and Sequence still tells where the call stood among all the others.
QList<RecordedCall> CRecordingCalcLibrary::CallsOf(const QString& name) const
{
    QList<RecordedCall> calls;
    for (const RecordedCall& call : Calls)
        if (call.Name == name)
            calls << call;
    return calls;
}

// Keeps repeats and call order, so a test can check the whole sequence at once. SetStepSeason
// doesn't show up here because it makes no entry.
QStringList CRecordingCalcLibrary::Names() const
{
    QStringList names;
    for (const RecordedCall& call : Calls)
        names << call.Name;
    return names;
}

// Opens the entry for a new call and returns a reference to the stored element, so that the Add
// methods extend the log and not a local copy. The reference must be used up before the next
// Begin, because appending to Calls may move its elements.
RecordedCall& CRecordingCalcLibrary::Begin(const QString& name)
{
    RecordedCall call;
    call.Name = name;
    // Taken before the append, so it is the zero-based index of this entry: the first call gets 0,
    // the third gets 2. If Calls is emptied in between, the numbering starts again at 0.
    call.Sequence = static_cast<int>(Calls.size());
    // Copied at this moment, so a later SetStepSeason doesn't alter calls that are already in the
    // log.
    call.StepSeason = m_stepSeason;
    Calls << call;
    // Output numbers are counted per call. Without this reset the first output of a second call
    // would carry on from the previous one, and both the Fill rules and the default values would
    // shift.
    m_outputsFilled = 0;
    return Calls.last();
}

void CRecordingCalcLibrary::AddInt(RecordedCall& call, int32_t value)
{
    RecordedArg arg;
    arg.Type = RecordedArg::Int;
    arg.Value = value;
    call.Args.push_back(arg);
}

// Takes float parameters as well, widened to double. A recorded 0.1f is therefore not equal to the
// double literal 0.1, so compare it with 0.1f or with a tolerance.
void CRecordingCalcLibrary::AddReal(RecordedCall& call, double value)
{
    RecordedArg arg;
    arg.Type = RecordedArg::Real;
    arg.Value = value;
    call.Args.push_back(arg);
}

// Copies the series now, because the caller may reuse or free its buffer after the call. Exactly
// kHours elements are read whatever the real length is: a non-null buffer must hold at least that
// many, and of a longer table just the start is kept. A null pointer is still appended, with no
// values, so the arguments after it keep their numbers.
void CRecordingCalcLibrary::AddInput(RecordedCall& call, const float* values)
{
    RecordedArg arg;
    arg.Type = RecordedArg::Input;
    arg.Address = values;
    if (values)
        arg.Values.assign(values, values + kHours);
    call.Args.push_back(arg);
}

// The double counterpart of the float overload, with the same kHours length and the same handling
// of null. The values are stored without any widening, so they equal the caller's doubles exactly.
void CRecordingCalcLibrary::AddInput(RecordedCall& call, const double* values)
{
    RecordedArg arg;
    arg.Type = RecordedArg::Input;
    arg.Address = values;
    if (values)
        arg.Values.assign(values, values + kHours);
    call.Args.push_back(arg);
}

// Notes the address alone and doesn't read the buffer, which the caller may have left
// uninitialised. The numbers written into it are not part of the log, so a test has to look for
// them in the caller's own results.
void CRecordingCalcLibrary::AddOutput(RecordedCall& call, const void* address)
{
    RecordedArg arg;
    arg.Type = RecordedArg::Output;
    arg.Address = address;
    call.Args.push_back(arg);
}

// Without a Fill rule the value is the output number plus one: the first output is all 1, the
// second all 2, and so on. That lets a test see which output buffer a result was taken from, or
// whether two of them were swapped.
double CRecordingCalcLibrary::FillValue(const RecordedCall& call, int output, int hour) const
{
    return Fill ? Fill(call, output, hour) : output + 1.0;
}

void CRecordingCalcLibrary::FillOutput(RecordedCall& call, float* values)
{
    // The number is used up before the null check, so a skipped output doesn't renumber the ones
    // behind it. If the first of three pointers is null, the second still receives the values of
    // output 1, which are 2.0 by default.
    const int output = m_outputsFilled++;
    if (!values)
        return;
    // Writes kHours values, so a non-null buffer must have room for that many. Outputs of any
    // other length have to go through FillOutputN.
    for (int hour = 0; hour < kHours; ++hour)
        values[hour] = static_cast<float>(FillValue(call, output, hour));
}

// The double version for entry points that work in double. It shares the counter with the float
// version and skips the narrowing cast, so a Fill value arrives unrounded.
void CRecordingCalcLibrary::FillOutput(RecordedCall& call, double* values)
{
    const int output = m_outputsFilled++;
    if (!values)
        return;
    for (int hour = 0; hour < kHours; ++hour)
        values[hour] = FillValue(call, output, hour);
}

// Logged as an ordinary call, so its place in Calls shows whether the context was set before the
// load calls. Nothing is remembered for those later calls; unlike SetStepSeason, it leaves no tag
// on them.
void CRecordingCalcLibrary::SetDesignContext(float longitude, float timeZone, float dailyRange, float clarity,
                                             int32_t groundGrade, float summerPressure, float winterPressure)
{
    Record(QStringLiteral("SetDesignContext"), longitude, timeZone, dailyRange, clarity, groundGrade,
           summerPressure, winterPressure);
}

void CRecordingCalcLibrary::ResetDesignContext()
{
    Record(QStringLiteral("ResetDesignContext"));
}

// total24 is passed ahead of sensible24, and PeopleAndOutdoorAir relies on that when it answers
// output 0 with people and output 1 with peopleSensible. Swapping the two here would swap the
// loads in every test that uses that rule.
void CRecordingCalcLibrary::GetCL_Person(float area, float personsPerM2, int32_t roomType, float roomTemp,
                                         int32_t laborType, float clusterCoef, int32_t steady, int32_t winter,
                                         float coef, const float* sched24, float* total24, float* sensible24)
{
    Record(QStringLiteral("GetCL_Person"), area, personsPerM2, roomType, roomTemp, laborType, clusterCoef,
           steady, winter, coef, sched24, total24, sensible24);
}

// Takes neither roomType nor the steady, winter and coef group of GetCL_Person. Argument numbers
// therefore differ between the two: roomTemp is third here and fourth there.
void CRecordingCalcLibrary::GetDL_Person(float area, float personsPerM2, float roomTemp, int32_t laborType,
                                         float clusterCoef, const float* sched24, float* moisture24)
{
    Record(QStringLiteral("GetDL_Person"), area, personsPerM2, roomTemp, laborType, clusterCoef, sched24,
           moisture24);
}

void CRecordingCalcLibrary::GetCL_Light(int32_t roomType, float incandescent, float exposedBallastOutside,
                                        float exposedBallastInside, float concealed, float simultaneous,
                                        int32_t lampshadeType, int32_t steady, int32_t winter, float coef,
                                        const float* sched24, float* out24)
{
    Record(QStringLiteral("GetCL_Light"), roomType, incandescent, exposedBallastOutside, exposedBallastInside,
           concealed, simultaneous, lampshadeType, steady, winter, coef, sched24, out24);
}

void CRecordingCalcLibrary::GetCL_HeatingEquipment(int32_t roomType, float power, float simultaneous,
                                                   float usage, float load, float ventilation, int32_t steady,
                                                   int32_t winter, float coef, const float* sched24,
                                                   float* out24)
{
    Record(QStringLiteral("GetCL_HeatingEquipment"), roomType, power, simultaneous, usage, load, ventilation,
           steady, winter, coef, sched24, out24);
}

void CRecordingCalcLibrary::GetCL_ElectronicEquipment(int32_t roomType, float power, float c1, float c2,
                                                      float c3, int32_t steady, int32_t winter, float coef,
                                                      const float* sched24, float* out24)
{
    Record(QStringLiteral("GetCL_ElectronicEquipment"), roomType, power, c1, c2, c3, steady, winter, coef,
           sched24, out24);
}

// location sits between efficiency and steady, which puts sched24 tenth in the list given to
// Record. GetCL_ElectronicEquipment has no such parameter and passes its schedule ninth, so the
// numbers can't be carried over from one to the other.
void CRecordingCalcLibrary::GetCL_ElectricEquipment(int32_t roomType, float power, float useCoef,
                                                    float inputCoef, float efficiency, int32_t location,
                                                    int32_t steady, int32_t winter, float coef,
                                                    const float* sched24, float* out24)
{
    Record(QStringLiteral("GetCL_ElectricEquipment"), roomType, power, useCoef, inputCoef, efficiency,
           location, steady, winter, coef, sched24, out24);
}

void CRecordingCalcLibrary::GetDL_Equipment(int32_t roomType, float moistureGain, const float* sched24,
                                            float* out24)
{
    Record(QStringLiteral("GetDL_Equipment"), roomType, moistureGain, sched24, out24);
}

// diners is an int32_t although it is a quantity, so a test reads it with Int. The same holds for
// GetDL_Addition_Food.
void CRecordingCalcLibrary::GetCL_Addition_Food(int32_t diners, float clusterCoef, int32_t steady,
                                                int32_t winter, float coef, const float* sched24,
                                                float* out24)
{
    Record(QStringLiteral("GetCL_Addition_Food"), diners, clusterCoef, steady, winter, coef, sched24, out24);
}

void CRecordingCalcLibrary::GetDL_Addition_Food(int32_t diners, float clusterCoef, const float* sched24,
                                                float* out24)
{
    Record(QStringLiteral("GetDL_Addition_Food"), diners, clusterCoef, sched24, out24);
}

// One of the entry points that take doubles and double buffers. Its outputs run moisture24,
// total24, latent24, so with the default values a total reads 2, whereas in GetCL_Person the total
// comes first and reads 1.
void CRecordingCalcLibrary::GetCL_ChemicalReaction(double incompleteCombustion, double loadRatio,
                                                   double maxFuel, double heatValue, double moistureYield,
                                                   const double* sched24, double* moisture24, double* total24,
                                                   double* latent24)
{
    Record(QStringLiteral("GetCL_ChemicalReaction"), incompleteCombustion, loadRatio, maxFuel, heatValue,
           moistureYield, sched24, moisture24, total24, latent24);
}

// The output stands in the middle of the list: out24 is seventh, and roomTemp, roomRH and p follow
// as numbers 8 to 10. When counting argument numbers for a test, the output must be counted too.
void CRecordingCalcLibrary::GetCL_Addition_Vapor_Precision(float surfaceArea, float waterTemp, int32_t steady,
                                                           int32_t winter, float coef, const float* sched24,
                                                           float* out24, float roomTemp, float roomRH,
                                                           float p)
{
    Record(QStringLiteral("GetCL_Addition_Vapor_Precision"), surfaceArea, waterTemp, steady, winter, coef,
           sched24, out24, roomTemp, roomRH, p);
}

// Has no steady parameter, so everything from winter on sits one place earlier than in
// GetCL_Addition_Vapor_Precision. roomTemp, for instance, is seventh here and eighth there.
void CRecordingCalcLibrary::GetDL_Addition_Vapor_Precision(float surfaceArea, float waterTemp, int32_t winter,
                                                           float coef, const float* sched24, float* out24,
                                                           float roomTemp, float roomRH, float p)
{
    Record(QStringLiteral("GetDL_Addition_Vapor_Precision"), surfaceArea, waterTemp, winter, coef, sched24,
           out24, roomTemp, roomRH, p);
}

// Passes two output buffers, load24 and then spare24, followed by airChanges as the thirteenth
// value. spare24 takes an output number of its own, so it has to remain in the list even when a
// caller has no use for it.
void CRecordingCalcLibrary::GetCL_Addition_Infiltration_N(float area, float height, float p, float roomTemp,
                                                          float roomRH, const float* db24, const float* wb24,
                                                          float personsPerHour, int32_t doorType,
                                                          const float* sched24, float* load24, float* spare24,
                                                          float airChanges)
{
    Record(QStringLiteral("GetCL_Addition_Infiltration_N"), area, height, p, roomTemp, roomRH, db24, wb24,
           personsPerHour, doorType, sched24, load24, spare24, airChanges);
}

// The first ten values match GetCL_Addition_Infiltration_N one for one. After them comes a single
// output, and there is no airChanges.
void CRecordingCalcLibrary::GetDL_Addition_Infiltration(float area, float height, float p, float roomTemp,
                                                        float roomRH, const float* db24, const float* wb24,
                                                        float personsPerHour, int32_t doorType,
                                                        const float* sched24, float* moisture24)
{
    Record(QStringLiteral("GetDL_Addition_Infiltration"), area, height, p, roomTemp, roomRH, db24, wb24,
           personsPerHour, doorType, sched24, moisture24);
}

// The order volume24, total24, sensible24, moisture24 gives the output numbers 0 to 3 that
// PeopleAndOutdoorAir tests for. Its check "output < 3" breaks silently if an output is inserted
// or moved here.
void CRecordingCalcLibrary::GetCL_FreshAir_D(float volume, float p, float roomTemp, float roomRH,
                                             const float* db24, const float* wb24, const float* sched24,
                                             float* volume24, float* total24, float* sensible24,
                                             float* moisture24)
{
    Record(QStringLiteral("GetCL_FreshAir_D"), volume, p, roomTemp, roomRH, db24, wb24, sched24, volume24,
           total24, sensible24, moisture24);
}

void CRecordingCalcLibrary::GetCL_Enclose_Simple(float area, float index, float* out24)
{
    Record(QStringLiteral("GetCL_Enclose_Simple"), area, index, out24);
}

// Double-based, like GetDL_Enclosure and GetCL_PumpAndPipe. The schedule and the result are double
// buffers, so they can't be shared with the float entry points without a conversion on the
// caller's side.
void CRecordingCalcLibrary::GetCL_FanAndDuct(double airVolume, double fanRise, double ductRise,
                                             const double* sched24, double* out24)
{
    Record(QStringLiteral("GetCL_FanAndDuct"), airVolume, fanRise, ductRise, sched24, out24);
}

void CRecordingCalcLibrary::GetDL_Enclosure(double moistureGain, const double* sched24, double* moisture24,
                                            double* latent24)
{
    Record(QStringLiteral("GetDL_Enclosure"), moistureGain, sched24, moisture24, latent24);
}

void CRecordingCalcLibrary::GetCL_PumpAndPipe(double waterFlow, double pumpRise, double pipeRise,
                                              const double* sched24, double* out24)
{
    Record(QStringLiteral("GetCL_PumpAndPipe"), waterFlow, pumpRise, pipeRise, sched24, out24);
}

// direction comes eighth and moves k to ninth place. out24 is number 14, with height, the winds,
// the month and the four orientation coefficients behind it, and directionAngle closes the list as
// number 24. That last one is a double, while the other real parameters are floats.
void CRecordingCalcLibrary::GetCL_OutEnclose_Wall_v2005_Angle(
    float latitude, float twg, float twk, float twgDay, float peak, float summerRoom, float room,
    int32_t direction, float k, float beta, float xi, float area, int32_t steady, float* out24, float height,
    float elevation, float winterWind, float summerWind, int32_t month, float coefNorth, float coefEast,
    float coefSouthEast, float coefSouth, double directionAngle)
{
    Record(QStringLiteral("GetCL_OutEnclose_Wall_v2005_Angle"), latitude, twg, twk, twgDay, peak, summerRoom,
           room, direction, k, beta, xi, area, steady, out24, height, elevation, winterWind, summerWind,
           month, coefNorth, coefEast, coefSouthEast, coefSouth, directionAngle);
}

// Without a direction, k moves up to eighth place compared with the outer wall. color then fills
// the gap in front of steady, so out24 is number 14 in both lists and the values from height to
// month line up as well.
void CRecordingCalcLibrary::GetCL_OutEnclose_Roof(float latitude, float twg, float twk, float twgDay,
                                                  float peak, float summerRoom, float room, float k,
                                                  float beta, float xi, float area, int32_t color,
                                                  int32_t steady, float* out24, float height, float elevation,
                                                  float winterWind, float summerWind, int32_t month)
{
    Record(QStringLiteral("GetCL_OutEnclose_Roof"), latitude, twg, twk, twgDay, peak, summerRoom, room, k,
           beta, xi, area, color, steady, out24, height, elevation, winterWind, summerWind, month);
}

void CRecordingCalcLibrary::GetCL_OutEnclose_Window(float latitude, float twg, float twk, float twgDay,
                                                    float peak, float summerRoom, float room,
                                                    int32_t roomType, float k, float area, int32_t steady,
                                                    float* out24, float height, float elevation,
                                                    float winterWind, float summerWind, int32_t month)
{
    Record(QStringLiteral("GetCL_OutEnclose_Window"), latitude, twg, twk, twgDay, peak, summerRoom, room,
           roomType, k, area, steady, out24, height, elevation, winterWind, summerWind, month);
}

// Repeats the 17 parameters of GetCL_OutEnclose_Window in the same order and adds six: direction,
// the four coefficients and directionAngle. Argument numbers up to 17 can therefore be used for
// either call, but direction is number 18 here and not number 8 as for the outer wall.
void CRecordingCalcLibrary::GetCL_OutEnclose_Window_2014_Angle(
    float latitude, float twg, float twk, float twgDay, float peak, float summerRoom, float room,
    int32_t roomType, float k, float area, int32_t steady, float* out24, float height, float elevation,
    float winterWind, float summerWind, int32_t month, int32_t direction, float coefNorth, float coefEast,
    float coefSouthEast, float coefSouth, double directionAngle)
{
    Record(QStringLiteral("GetCL_OutEnclose_Window_2014_Angle"), latitude, twg, twk, twgDay, peak, summerRoom,
           room, roomType, k, area, steady, out24, height, elevation, winterWind, summerWind, month,
           direction, coefNorth, coefEast, coefSouthEast, coefSouth, directionAngle);
}

// The longest list of the cooling calls without daily series: the six shade values are numbers 19
// to 24, quantity is 25, out24 is 26 and directionAngle is 27. So many neighbours share a type
// that the compiler won't notice two of them exchanged, so keep this order in step with the
// signature.
void CRecordingCalcLibrary::GetCL_OutEnclose_Solar_Angle(
    float latitude, float longitude, float twg, int32_t roomType, int32_t direction, float k,
    float solarFactor, int32_t shieldType, int32_t airSupplyType, int32_t insideShieldMaterials, float area,
    int32_t steady, int32_t winter, float coef, int32_t month, int32_t day, int32_t groundGrade,
    float timeZone, float shadeB, float shadeH, float shadeL, float shadeM, float shadeF, float shadeG,
    int32_t quantity, float* out24, double directionAngle)
{
    Record(QStringLiteral("GetCL_OutEnclose_Solar_Angle"), latitude, longitude, twg, roomType, direction, k,
           solarFactor, shieldType, airSupplyType, insideShieldMaterials, area, steady, winter, coef, month,
           day, groundGrade, timeZone, shadeB, shadeH, shadeL, shadeM, shadeF, shadeG, quantity, out24,
           directionAngle);
}

// Has none of the shield, air supply, shade and quantity parameters of
// GetCL_OutEnclose_Solar_Angle. After solarFactor the numbers differ: area is eighth here and
// eleventh there, and out24 is sixteenth.
void CRecordingCalcLibrary::GetCL_SkyWindow_Solar_Angle(float latitude, float longitude, float twg,
                                                        int32_t roomType, int32_t direction, float k,
                                                        float solarFactor, float area, int32_t steady,
                                                        int32_t winter, float coef, int32_t month,
                                                        int32_t day, int32_t groundGrade, float timeZone,
                                                        float* out24, double directionAngle)
{
    Record(QStringLiteral("GetCL_SkyWindow_Solar_Angle"), latitude, longitude, twg, roomType, direction, k,
           solarFactor, area, steady, winter, coef, month, day, groundGrade, timeZone, out24, directionAngle);
}

// mean is inserted after twg, so twk and everything behind it sit one place later than in the
// GetCL_OutEnclose calls: twk is fourth here and third there. out24 is number 15, followed by
// deltaT and coefficient.
void CRecordingCalcLibrary::GetCL_InEnclose_Wall_v2005(float latitude, float twg, float mean, float twk,
                                                       float twgDay, float peak, float summerRoom, float room,
                                                       float k, float beta, float xi, float area,
                                                       int32_t adjacentStatus, int32_t steady, float* out24,
                                                       float deltaT, float coefficient)
{
    Record(QStringLiteral("GetCL_InEnclose_Wall_v2005"), latitude, twg, mean, twk, twgDay, peak, summerRoom,
           room, k, beta, xi, area, adjacentStatus, steady, out24, deltaT, coefficient);
}

// roomType and adjacentStatus come before k, and beta and xi are absent. This puts k at 11 and
// out24 at 14, while the indoor wall and floor have them at 9 and 15.
void CRecordingCalcLibrary::GetCL_InEnclose_Window_v2005(float latitude, float twg, float mean, float twk,
                                                         float twgDay, float peak, float summerRoom,
                                                         float room, int32_t roomType, int32_t adjacentStatus,
                                                         float k, float area, int32_t steady, float* out24,
                                                         float deltaT, float coefficient)
{
    Record(QStringLiteral("GetCL_InEnclose_Window_v2005"), latitude, twg, mean, twk, twgDay, peak, summerRoom,
           room, roomType, adjacentStatus, k, area, steady, out24, deltaT, coefficient);
}

// Same layout as GetCL_InEnclose_Wall_v2005, value for value, so the recorded name is what
// separates a floor from a wall.
void CRecordingCalcLibrary::GetCL_InEnclose_Floor_v2005(float latitude, float twg, float mean, float twk,
                                                        float twgDay, float peak, float summerRoom,
                                                        float room, float k, float beta, float xi, float area,
                                                        int32_t adjacentStatus, int32_t steady, float* out24,
                                                        float deltaT, float coefficient)
{
    Record(QStringLiteral("GetCL_InEnclose_Floor_v2005"), latitude, twg, mean, twk, twgDay, peak, summerRoom,
           room, k, beta, xi, area, adjacentStatus, steady, out24, deltaT, coefficient);
}

// A mixture of two layouts: it starts like the indoor elements, with mean in third place, and ends
// like the outdoor ones, with height, elevation, the two winds and month after out24.
void CRecordingCalcLibrary::GetCL_ProjectionFloor(float latitude, float twg, float mean, float twk,
                                                  float twgDay, float peak, float summerRoom, float room,
                                                  float k, float beta, float xi, float area, int32_t steady,
                                                  float* out24, float height, float elevation,
                                                  float winterWind, float summerWind, int32_t month)
{
    Record(QStringLiteral("GetCL_ProjectionFloor"), latitude, twg, mean, twk, twgDay, peak, summerRoom, room,
           k, beta, xi, area, steady, out24, height, elevation, winterWind, summerWind, month);
}

// gapWallType takes the thirteenth place, where the indoor wall has adjacentStatus. Both are
// integers, so a test that looks up the wrong call gets a plausible number and no failure about
// the kind.
void CRecordingCalcLibrary::GetCL_GapWall(float latitude, float twg, float mean, float twk, float twgDay,
                                          float peak, float summerRoom, float room, float k, float beta,
                                          float xi, float area, int32_t gapWallType, int32_t steady,
                                          float* out24)
{
    Record(QStringLiteral("GetCL_GapWall"), latitude, twg, mean, twk, twgDay, peak, summerRoom, room, k, beta,
           xi, area, gapWallType, steady, out24);
}

// The parameter list is identical to that of GetCL_BasementWall. A test that cares which of the
// two was chosen must check the name.
void CRecordingCalcLibrary::GetCL_Ground(float room, float groundSide, float k, float area, int32_t month,
                                         float* out24)
{
    Record(QStringLiteral("GetCL_Ground"), room, groundSide, k, area, month, out24);
}

void CRecordingCalcLibrary::GetCL_BasementWall(float room, float groundSide, float k, float area,
                                               int32_t month, float* out24)
{
    Record(QStringLiteral("GetCL_BasementWall"), room, groundSide, k, area, month, out24);
}

// For outputs that don't hold kHours values. Numbering and null handling match FillOutput and use
// the same counter, so both sorts can be mixed in one call. The Fill rule receives the element
// index in its third parameter, which for a table of 12 * kHours elements runs far beyond an hour
// of the day. An n of 0 writes nothing but still uses up an output number.
void CRecordingCalcLibrary::FillOutputN(RecordedCall& call, float* values, int n)
{
    const int output = m_outputsFilled++;
    if (!values)
        return;
    for (int i = 0; i < n; ++i)
        values[i] = static_cast<float>(FillValue(call, output, i));
}

// The length is stated through Outputs because the buffer holds 12 * kHours values, while
// FillOutput would stop after the first kHours and leave the rest of the table as it was.
void CRecordingCalcLibrary::GetDB12(float twg, float rangeSummer, float twk, float* out12x24)
{
    Record(QStringLiteral("GetDB12"), twg, rangeSummer, twk, Outputs{out12x24, 12 * kHours});
}

// tws enters between twg and rangeSummer, so rangeSummer is fifth and twk sixth, against second
// and third in GetDB12.
void CRecordingCalcLibrary::GetWB12(float pSummer, float pWinter, float twg, float tws, float rangeSummer,
                                    float twk, float rhWinter, float* out12x24)
{
    Record(QStringLiteral("GetWB12"), pSummer, pWinter, twg, tws, rangeSummer, twk, rhWinter,
           Outputs{out12x24, 12 * kHours});
}

// Twelve values are fewer than a day's series of out24 length, so the explicit count also keeps
// the fill from running past the end of the caller's array.
void CRecordingCalcLibrary::GetpMonthly(float pSummer, float pWinter, float* out12)
{
    Record(QStringLiteral("GetpMonthly"), pSummer, pWinter, Outputs{out12, 12});
}

void CRecordingCalcLibrary::GetpDaily(float pSummer, float pWinter, float* out365)
{
    Record(QStringLiteral("GetpDaily"), pSummer, pWinter, Outputs{out365, 365});
}

// Written out by hand instead of going through Record because the result is a return value and no
// output buffer exists. All five arguments are added before FillValue is asked, so a Fill rule can
// inspect them: p, twi and rhWinter are numbers 1 to 3, db24 is 4 and wb24 is 5.
uint8_t CRecordingCalcLibrary::GetIsUsingepsilon(float p, float twi, float rhWinter, const float* db24,
                                                 const float* wb24)
{
    RecordedCall& call = Begin(QStringLiteral("GetIsUsingepsilon"));
    AddReal(call, p);
    AddReal(call, twi);
    AddReal(call, rhWinter);
    AddInput(call, db24);
    AddInput(call, wb24);
    // The answer is the fill value of output 0 at index 0, as a byte.
    return static_cast<uint8_t>(static_cast<int>(FillValue(call, 0, 0)));
}

// t and rh point to single floats, hence the length of 1; a full series written there would
// overrun them. t comes first, which matches the 26 and 60 of PeopleAndOutdoorAir.
void CRecordingCalcLibrary::GetIndoortRH(float p, float twi, float rhWinter, float tsi, float rhSummer,
                                         const float* db24, const float* wb24, float* t, float* rh)
{
    Record(QStringLiteral("GetIndoortRH"), p, twi, rhWinter, tsi, rhSummer, db24, wb24, Outputs{t, 1},
           Outputs{rh, 1});
}

// The three outputs each hold 365 values and run max, mean, min, so the default values are 1, 2
// and 3. That puts the maximum below the minimum, so a test whose code expects ordered values
// needs its own Fill rule.
void CRecordingCalcLibrary::GetAverageWD(const float* data8760x7, float* max365, float* mean365,
                                         float* min365)
{
    Record(QStringLiteral("GetAverageWD"), data8760x7, Outputs{max365, 365}, Outputs{mean365, 365},
           Outputs{min365, 365});
}

// Follows GetCL_OutEnclose_Solar_Angle up to out24 at number 26, then inserts two input series.
// directionAngle therefore moves from 27 to 29. These inputs stand behind the output, so the
// output isn't the end of the data a test may want to check.
void CRecordingCalcLibrary::GetCL_OutEnclose_Solar_Daily_Angle(
    float latitude, float longitude, float twg, int32_t roomType, int32_t direction, float k,
    float solarFactor, int32_t shieldType, int32_t airSupplyType, int32_t insideShieldMaterials, float area,
    int32_t steady, int32_t winter, float coef, int32_t month, int32_t day, int32_t groundGrade,
    float timeZone, float shadeB, float shadeH, float shadeL, float shadeM, float shadeF, float shadeG,
    int32_t quantity, float* out24, const float* globalHorizontal24, const float* dailyMean24,
    double directionAngle)
{
    Record(QStringLiteral("GetCL_OutEnclose_Solar_Daily_Angle"), latitude, longitude, twg, roomType,
           direction, k, solarFactor, shieldType, airSupplyType, insideShieldMaterials, area, steady, winter,
           coef, month, day, groundGrade, timeZone, shadeB, shadeH, shadeL, shadeM, shadeF, shadeG, quantity,
           out24, globalHorizontal24, dailyMean24, directionAngle);
}

// Adds the same two series to GetCL_SkyWindow_Solar_Angle in the same way: numbers 1 to 16 agree,
// the series are 17 and 18, and directionAngle is 19.
void CRecordingCalcLibrary::GetCL_SkyWindow_Solar_Daily_Angle(
    float latitude, float longitude, float twg, int32_t roomType, int32_t direction, float k,
    float solarFactor, float area, int32_t steady, int32_t winter, float coef, int32_t month, int32_t day,
    int32_t groundGrade, float timeZone, float* out24, const float* globalHorizontal24,
    const float* dailyMean24, double directionAngle)
{
    Record(QStringLiteral("GetCL_SkyWindow_Solar_Daily_Angle"), latitude, longitude, twg, roomType, direction,
           k, solarFactor, area, steady, winter, coef, month, day, groundGrade, timeZone, out24,
           globalHorizontal24, dailyMean24, directionAngle);
}

void CRecordingCalcLibrary::GetTWN(float rangeSummer, float twn, float* out24)
{
    Record(QStringLiteral("GetTWN"), rangeSummer, twn, out24);
}

// Differs from GetDB12 in its third value, twn in place of twk. The output has the same size, so
// the recorded name is needed to tell which table was requested.
void CRecordingCalcLibrary::GetDB12_Heating(float twg, float rangeSummer, float twn, float* out12x24)
{
    Record(QStringLiteral("GetDB12_Heating"), twg, rangeSummer, twn, Outputs{out12x24, 12 * kHours});
}

void CRecordingCalcLibrary::SetRoomOpeningArea(float area)
{
    Record(QStringLiteral("SetRoomOpeningArea"), area);
}

// The answer comes from the argument and ignores the Fill rule: 3 walls give 1.5, and 0 walls give
// 0. A result that differs with the wall count lets a test confirm that the right count was passed
// on.
float CRecordingCalcLibrary::GetHL_AirChanges(int32_t wallsWithWindows)
{
    Record(QStringLiteral("GetHL_AirChanges"), wallsWithWindows);
    return 0.5f * static_cast<float>(wallsWithWindows);
}

void CRecordingCalcLibrary::SetRoomType(int32_t roomType)
{
    Record(QStringLiteral("SetRoomType"), roomType);
}

// Makes no log entry, so it doesn't disturb tests that compare Names or Sequence. The value is
// instead stamped on the calls that begin afterwards, and it stays in force until it is set again.
void CRecordingCalcLibrary::SetStepSeason(int32_t winter)
{
    m_stepSeason = winter;
}

void CRecordingCalcLibrary::SetOrientationCoefficients(float north, float east, float southEast, float south)
{
    Record(QStringLiteral("SetOrientationCoefficients"), north, east, southEast, south);
}

// rate0 is passed by value and counts as an input, while rate1 to rate5 are pointers to single
// floats and so are wrapped with a length of 1. The block pointers go in bare, like out24. block0
// lies between rate2 and rate3, so the outputs are not grouped by kind: in list order they run
// out24, rate1, rate2, block0, rate3, rate4, rate5, block1, block2, block3. The other GetHL calls
// with this tail keep the same order.
void CRecordingCalcLibrary::GetHL_OutWall_Angle_v2012(
    int32_t direction, float area, float k, float tn, const float* profile24, int32_t industry, float height,
    float gradient, float coefNorth, float coefEast, float coefSouthEast, float coefSouth, float windPlus,
    float elevation, float windSpeed, float* out24, double directionAngle, float rate0, float* rate1,
    float* rate2, float* block0, float* rate3, float* rate4, float* rate5, float* block1, float* block2,
    float* block3)
{
    Record(QStringLiteral("GetHL_OutWall_Angle_v2012"), direction, area, k, tn, profile24, industry, height,
           gradient, coefNorth, coefEast, coefSouthEast, coefSouth, windPlus, elevation, windSpeed, out24,
           directionAngle, rate0, Outputs{rate1, 1}, Outputs{rate2, 1}, block0, Outputs{rate3, 1},
           Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2, block3);
}

// wallLoss24 is an input series, number 27, that sits among the scalars. Two full series are
// written, infiltration24 before total24, so the single rates begin two output numbers after the
// first one here and one after it in the wall call. reserved is recorded like any other value,
// which keeps rate0 at number 39.
void CRecordingCalcLibrary::GetHL_OutWindow_Angle_v2012(
    int32_t direction, float area, float k, float tn, const float* profile24, int32_t industry, float height,
    float gradient, float elevation, float windSpeed, int32_t isColdAir, int32_t doorType,
    int32_t storeyCount, float coefNorth, float coefEast, float coefSouthEast, float coefSouth,
    float windPlus, float crackExponent, float orientationFactor, float thermalPressureCoef,
    float windPressureDiff, int32_t simplified, int32_t estimation, int32_t wallsWithWindows, float roomArea,
    const float* wallLoss24, float buildingHeight, float crackLength, int32_t tightnessGrade,
    int32_t partitionType, float shaftTemp, float latitude, float twg, float* infiltration24, float* total24,
    double directionAngle, double reserved, float rate0, float* rate1, float* rate2, float* block0,
    float* rate3, float* rate4, float* rate5, float* block1, float* block2, float* block3)
{
    Record(QStringLiteral("GetHL_OutWindow_Angle_v2012"), direction, area, k, tn, profile24, industry, height,
           gradient, elevation, windSpeed, isColdAir, doorType, storeyCount, coefNorth, coefEast,
           coefSouthEast, coefSouth, windPlus, crackExponent, orientationFactor, thermalPressureCoef,
           windPressureDiff, simplified, estimation, wallsWithWindows, roomArea, wallLoss24, buildingHeight,
           crackLength, tightnessGrade, partitionType, shaftTemp, latitude, twg, infiltration24, total24,
           directionAngle, reserved, rate0, Outputs{rate1, 1}, Outputs{rate2, 1}, block0, Outputs{rate3, 1},
           Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2, block3);
}

// grade is left out of the recorded list, since it is an int32_t pointer and the fill methods
// write float or double. The list therefore has 19 entries for 20 parameters, and thermalPressure
// is number 19. Among the outputs it is the fifth, after l0, m, airFlow and crackCoef.
void CRecordingCalcLibrary::GetHL_CrackAir_v2012(float elevation, float height, float windSpeed, float crackExponent,
                                          float orientationFactor, float thermalPressureCoef,
                                          float windPressureDiff, int32_t simplified, float buildingHeight,
                                          float crackLength, int32_t tightnessGrade, int32_t partitionType,
                                          float shaftTemp, float outdoorTemp, float* l0, float* m,
                                          float* airFlow, float* crackCoef, int32_t* grade,
                                          float* thermalPressure)
{
    Record(QStringLiteral("GetHL_CrackAir_v2012"), elevation, height, windSpeed, crackExponent, orientationFactor,
           thermalPressureCoef, windPressureDiff, simplified, buildingHeight, crackLength, tightnessGrade,
           partitionType, shaftTemp, outdoorTemp, Outputs{l0, 1}, Outputs{m, 1}, Outputs{airFlow, 1},
           Outputs{crackCoef, 1}, Outputs{thermalPressure, 1});
    // The grade is whole: the one asked for, as a library that knows it answers.
    if (grade)
        *grade = tightnessGrade;
}

// storeyCount is fifth and moves status to sixth and adjacentTemp to seventh. nearRoomDelta
// follows out24 as number 12, directly ahead of rate0.
void CRecordingCalcLibrary::GetHL_IndoorWindow_v2012(float area, float k, float tn, const float* profile24,
                                                     int32_t storeyCount, int32_t status, float adjacentTemp,
                                                     int32_t industry, float height, float gradient,
                                                     float* out24, float nearRoomDelta, float rate0,
                                                     float* rate1, float* rate2, float* block0, float* rate3,
                                                     float* rate4, float* rate5, float* block1, float* block2,
                                                     float* block3)
{
    Record(QStringLiteral("GetHL_IndoorWindow_v2012"), area, k, tn, profile24, storeyCount, status,
           adjacentTemp, industry, height, gradient, out24, nearRoomDelta, rate0, Outputs{rate1, 1},
           Outputs{rate2, 1}, block0, Outputs{rate3, 1}, Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2,
           block3);
}

// Same shape as the indoor window, with thisMinusNeighbour in the place of nearRoomDelta. Both are
// plain floats at number 12, so the name of the call decides how that number is to be read.
void CRecordingCalcLibrary::GetHL_IndoorWall_v2012(float area, float k, float tn, const float* profile24,
                                                   int32_t storeyCount, int32_t status, float adjacentTemp,
                                                   int32_t industry, float height, float gradient,
                                                   float* out24, float thisMinusNeighbour, float rate0,
                                                   float* rate1, float* rate2, float* block0, float* rate3,
                                                   float* rate4, float* rate5, float* block1, float* block2,
                                                   float* block3)
{
    Record(QStringLiteral("GetHL_IndoorWall_v2012"), area, k, tn, profile24, storeyCount, status,
           adjacentTemp, industry, height, gradient, out24, thisMinusNeighbour, rate0, Outputs{rate1, 1},
           Outputs{rate2, 1}, block0, Outputs{rate3, 1}, Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2,
           block3);
}

// Has no storeyCount, so status, adjacentTemp and the values after them are one place earlier than
// for the indoor wall. temperatureRange is number 11, behind out24.
void CRecordingCalcLibrary::GetHL_Ceiling_v2012(float area, float k, float tn, const float* profile24,
                                                int32_t status, float adjacentTemp, int32_t industry,
                                                float height, float gradient, float* out24,
                                                float temperatureRange, float rate0, float* rate1,
                                                float* rate2, float* block0, float* rate3, float* rate4,
                                                float* rate5, float* block1, float* block2, float* block3)
{
    Record(QStringLiteral("GetHL_Ceiling_v2012"), area, k, tn, profile24, status, adjacentTemp, industry,
           height, gradient, out24, temperatureRange, rate0, Outputs{rate1, 1}, Outputs{rate2, 1}, block0,
           Outputs{rate3, 1}, Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2, block3);
}

// Matches GetHL_Ceiling_v2012 in every position, including temperatureRange, so a check written
// for one can be used for the other after changing the name.
void CRecordingCalcLibrary::GetHL_Floor_v2012(float area, float k, float tn, const float* profile24,
                                              int32_t status, float adjacentTemp, int32_t industry,
                                              float height, float gradient, float* out24,
                                              float temperatureRange, float rate0, float* rate1, float* rate2,
                                              float* block0, float* rate3, float* rate4, float* rate5,
                                              float* block1, float* block2, float* block3)
{
    Record(QStringLiteral("GetHL_Floor_v2012"), area, k, tn, profile24, status, adjacentTemp, industry,
           height, gradient, out24, temperatureRange, rate0, Outputs{rate1, 1}, Outputs{rate2, 1}, block0,
           Outputs{rate3, 1}, Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2, block3);
}

// tn and profile24 come before direction and obliquity. GetHL_Roof_Angle_v2012 has these pairs the
// other way round.
void CRecordingCalcLibrary::GetHL_Skylight_Angle_v2012(float area, float k, float tn, const float* profile24,
                                                       int32_t direction, float obliquity, int32_t industry,
                                                       float height, float gradient, float elevation,
                                                       float windSpeed, float* out24, double directionAngle,
                                                       float rate0, float* rate1, float* rate2, float* block0,
                                                       float* rate3, float* rate4, float* rate5,
                                                       float* block1, float* block2, float* block3)
{
    Record(QStringLiteral("GetHL_Skylight_Angle_v2012"), area, k, tn, profile24, direction, obliquity,
           industry, height, gradient, elevation, windSpeed, out24, directionAngle, rate0, Outputs{rate1, 1},
           Outputs{rate2, 1}, block0, Outputs{rate3, 1}, Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2,
           block3);
}

// Here direction and obliquity are numbers 3 and 4, with tn and profile24 at 5 and 6. From
// industry, number 7, onwards the list agrees with the skylight, so only the first part needs
// different argument numbers.
void CRecordingCalcLibrary::GetHL_Roof_Angle_v2012(float area, float k, int32_t direction, float obliquity,
                                                   float tn, const float* profile24, int32_t industry,
                                                   float height, float gradient, float elevation,
                                                   float windSpeed, float* out24, double directionAngle,
                                                   float rate0, float* rate1, float* rate2, float* block0,
                                                   float* rate3, float* rate4, float* rate5, float* block1,
                                                   float* block2, float* block3)
{
    Record(QStringLiteral("GetHL_Roof_Angle_v2012"), area, k, direction, obliquity, tn, profile24, industry,
           height, gradient, elevation, windSpeed, out24, directionAngle, rate0, Outputs{rate1, 1},
           Outputs{rate2, 1}, block0, Outputs{rate3, 1}, Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2,
           block3);
}

// elevation and windSpeed stand between gradient and out24, which makes out24 number 10.
// GetHL_OutFloor_v2012 uses the same positions.
void CRecordingCalcLibrary::GetHL_BlindStory_v2012(float area, float k, float tn, const float* profile24,
                                                   int32_t industry, float height, float gradient,
                                                   float elevation, float windSpeed, float* out24,
                                                   float rate0, float* rate1, float* rate2, float* block0,
                                                   float* rate3, float* rate4, float* rate5, float* block1,
                                                   float* block2, float* block3)
{
    Record(QStringLiteral("GetHL_BlindStory_v2012"), area, k, tn, profile24, industry, height, gradient,
           elevation, windSpeed, out24, rate0, Outputs{rate1, 1}, Outputs{rate2, 1}, block0,
           Outputs{rate3, 1}, Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2, block3);
}

// Without elevation and windSpeed the output moves up to number 8 and rate0 to number 9.
// GetHL_BasementWall_v2012 shares this layout.
void CRecordingCalcLibrary::GetHL_Ground_v2012(float area, float k, float tn, const float* profile24,
                                               int32_t industry, float height, float gradient, float* out24,
                                               float rate0, float* rate1, float* rate2, float* block0,
                                               float* rate3, float* rate4, float* rate5, float* block1,
                                               float* block2, float* block3)
{
    Record(QStringLiteral("GetHL_Ground_v2012"), area, k, tn, profile24, industry, height, gradient, out24,
           rate0, Outputs{rate1, 1}, Outputs{rate2, 1}, block0, Outputs{rate3, 1}, Outputs{rate4, 1},
           Outputs{rate5, 1}, block1, block2, block3);
}

void CRecordingCalcLibrary::GetHL_BasementWall_v2012(float area, float k, float tn, const float* profile24,
                                                     int32_t industry, float height, float gradient,
                                                     float* out24, float rate0, float* rate1, float* rate2,
                                                     float* block0, float* rate3, float* rate4, float* rate5,
                                                     float* block1, float* block2, float* block3)
{
    Record(QStringLiteral("GetHL_BasementWall_v2012"), area, k, tn, profile24, industry, height, gradient,
           out24, rate0, Outputs{rate1, 1}, Outputs{rate2, 1}, block0, Outputs{rate3, 1}, Outputs{rate4, 1},
           Outputs{rate5, 1}, block1, block2, block3);
}

void CRecordingCalcLibrary::GetHL_OutFloor_v2012(float area, float k, float tn, const float* profile24,
                                                 int32_t industry, float height, float gradient,
                                                 float elevation, float windSpeed, float* out24, float rate0,
                                                 float* rate1, float* rate2, float* block0, float* rate3,
                                                 float* rate4, float* rate5, float* block1, float* block2,
                                                 float* block3)
{
    Record(QStringLiteral("GetHL_OutFloor_v2012"), area, k, tn, profile24, industry, height, gradient,
           elevation, windSpeed, out24, rate0, Outputs{rate1, 1}, Outputs{rate2, 1}, block0,
           Outputs{rate3, 1}, Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2, block3);
}

// gapWallType follows out24 as number 9 and pushes rate0 to number 10; otherwise the list is that
// of GetHL_Ground_v2012.
void CRecordingCalcLibrary::GetHL_FengWall_v2012(float area, float k, float tn, const float* profile24,
                                                 int32_t industry, float height, float gradient, float* out24,
                                                 int32_t gapWallType, float rate0, float* rate1, float* rate2,
                                                 float* block0, float* rate3, float* rate4, float* rate5,
                                                 float* block1, float* block2, float* block3)
{
    Record(QStringLiteral("GetHL_FengWall_v2012"), area, k, tn, profile24, industry, height, gradient, out24,
           gapWallType, rate0, Outputs{rate1, 1}, Outputs{rate2, 1}, block0, Outputs{rate3, 1},
           Outputs{rate4, 1}, Outputs{rate5, 1}, block1, block2, block3);
}

// Eight amounts alternate with their schedules, so an amount has an odd number and its schedule
// the next even one: emissionEquipment is 9 and sched5 is 10. out24 is number 17. Keep the pairs
// together, since exchanging two schedules would still compile.
void CRecordingCalcLibrary::GetHL_Others(float consumptionWater, const float* sched1,
                                         float consumptionColdObject, const float* sched2,
                                         float consumptionVentilation, const float* sched3,
                                         float consumptionOther, const float* sched4, float emissionEquipment,
                                         const float* sched5, float emissionHotDuct, const float* sched6,
                                         float emissionHotObject, const float* sched7, float emissionOther,
                                         const float* sched8, float* out24)
{
    Record(QStringLiteral("GetHL_Others"), consumptionWater, sched1, consumptionColdObject, sched2,
           consumptionVentilation, sched3, consumptionOther, sched4, emissionEquipment, sched5,
           emissionHotDuct, sched6, emissionHotObject, sched7, emissionOther, sched8, out24);
}

// rMin and r are single floats and are passed with a length of 1. The call is recorded first and
// Verdict receives the same two pointers afterwards, so whatever recording stores through them is
// in place when the verdict is formed. The other CheckMinK methods keep this order too.
uint8_t CRecordingCalcLibrary::CheckMinK_OutWall(float k, float d, float tn, float rhn, float tw, float twMin,
                                                 int32_t industry, float storeyHeight, float gradient,
                                                 int32_t buildingType, float* rMin, float* r)
{
    Record(QStringLiteral("CheckMinK_OutWall"), k, d, tn, rhn, tw, twMin, industry, storeyHeight, gradient,
           buildingType, Outputs{rMin, 1}, Outputs{r, 1});
    return Verdict(rMin, r);
}

// Takes wallRMin as its first value in place of the full set of room and outdoor conditions. A
// test can compare that number with the rMin it got from an earlier wall check to see that the
// result was carried over.
uint8_t CRecordingCalcLibrary::CheckMinK_OutDoor(float wallRMin, float k, float* rMin, float* r)
{
    Record(QStringLiteral("CheckMinK_OutDoor"), wallRMin, k, Outputs{rMin, 1}, Outputs{r, 1});
    return Verdict(rMin, r);
}

// storeyCount, status and adjacentTemp are inserted after twMin, so industry moves from seventh to
// tenth place compared with the outer wall. thisMinusNeighbour is recorded last, behind the two
// outputs, as number 16.
uint8_t CRecordingCalcLibrary::CheckMinK_IndoorWall_v2005(float k, float d, float tn, float rhn, float tw,
                                                          float twMin, int32_t storeyCount, int32_t status,
                                                          float adjacentTemp, int32_t industry,
                                                          float storeyHeight, float gradient,
                                                          int32_t buildingType, float* rMin, float* r,
                                                          float thisMinusNeighbour)
{
    Record(QStringLiteral("CheckMinK_IndoorWall_v2005"), k, d, tn, rhn, tw, twMin, storeyCount, status,
           adjacentTemp, industry, storeyHeight, gradient, buildingType, Outputs{rMin, 1}, Outputs{r, 1},
           thisMinusNeighbour);
    return Verdict(rMin, r);
}

// Lacks the storeyCount of the indoor wall check, which puts status seventh and rMin thirteenth.
// temperatureRange follows the outputs as number 15.
uint8_t CRecordingCalcLibrary::CheckMinK_Ceiling_v2005(float k, float d, float tn, float rhn, float tw,
                                                       float twMin, int32_t status, float adjacentTemp,
                                                       int32_t industry, float storeyHeight, float gradient,
                                                       int32_t buildingType, float* rMin, float* r,
                                                       float temperatureRange)
{
    Record(QStringLiteral("CheckMinK_Ceiling_v2005"), k, d, tn, rhn, tw, twMin, status, adjacentTemp,
           industry, storeyHeight, gradient, buildingType, Outputs{rMin, 1}, Outputs{r, 1}, temperatureRange);
    return Verdict(rMin, r);
}

uint8_t CRecordingCalcLibrary::CheckMinK_Floor_v2005(float k, float d, float tn, float rhn, float tw,
                                                     float twMin, int32_t status, float adjacentTemp,
                                                     int32_t industry, float storeyHeight, float gradient,
                                                     int32_t buildingType, float* rMin, float* r,
                                                     float temperatureRange)
{
    Record(QStringLiteral("CheckMinK_Floor_v2005"), k, d, tn, rhn, tw, twMin, status, adjacentTemp, industry,
           storeyHeight, gradient, buildingType, Outputs{rMin, 1}, Outputs{r, 1}, temperatureRange);
    return Verdict(rMin, r);
}

// Position for position the same list as CheckMinK_OutWall and CheckMinK_OutFloor; the recorded
// name alone distinguishes the three.
uint8_t CRecordingCalcLibrary::CheckMinK_Roof(float k, float d, float tn, float rhn, float tw, float twMin,
                                              int32_t industry, float storeyHeight, float gradient,
                                              int32_t buildingType, float* rMin, float* r)
{
    Record(QStringLiteral("CheckMinK_Roof"), k, d, tn, rhn, tw, twMin, industry, storeyHeight, gradient,
           buildingType, Outputs{rMin, 1}, Outputs{r, 1});
    return Verdict(rMin, r);
}

uint8_t CRecordingCalcLibrary::CheckMinK_OutFloor(float k, float d, float tn, float rhn, float tw,
                                                  float twMin, int32_t industry, float storeyHeight,
                                                  float gradient, int32_t buildingType, float* rMin, float* r)
{
    Record(QStringLiteral("CheckMinK_OutFloor"), k, d, tn, rhn, tw, twMin, industry, storeyHeight, gradient,
           buildingType, Outputs{rMin, 1}, Outputs{r, 1});
    return Verdict(rMin, r);
}

// ribHeight and ribDistance come right after d and push tn to fifth place. The remaining values
// keep their usual order, two places later than in the roof check, with rMin at 13 and r at 14.
uint8_t CRecordingCalcLibrary::CheckMinK_BlindStory(float k, float d, float ribHeight, float ribDistance,
                                                    float tn, float rhn, float tw, float twMin,
                                                    int32_t industry, float storeyHeight, float gradient,
                                                    int32_t buildingType, float* rMin, float* r)
{
    Record(QStringLiteral("CheckMinK_BlindStory"), k, d, ribHeight, ribDistance, tn, rhn, tw, twMin, industry,
           storeyHeight, gradient, buildingType, Outputs{rMin, 1}, Outputs{r, 1});
    return Verdict(rMin, r);
}

// The second value is groundType, an integer, where most of the sibling checks have the real
// number d. Reading it with Real would fail on the kind, so a shared test helper needs a separate
// case for the ground.
uint8_t CRecordingCalcLibrary::CheckMinK_Ground(float k, int32_t groundType, float tn, float rhn, float tw,
                                                float twMin, int32_t industry, float storeyHeight,
                                                float gradient, int32_t buildingType, float* rMin, float* r)
{
    Record(QStringLiteral("CheckMinK_Ground"), k, groundType, tn, rhn, tw, twMin, industry, storeyHeight,
           gradient, buildingType, Outputs{rMin, 1}, Outputs{r, 1});
    return Verdict(rMin, r);
}

// gapWallType comes after the outputs as number 13, so the first twelve values line up with
// CheckMinK_OutWall.
uint8_t CRecordingCalcLibrary::CheckMinK_FengWall(float k, float d, float tn, float rhn, float tw,
                                                  float twMin, int32_t industry, float storeyHeight,
                                                  float gradient, int32_t buildingType, float* rMin, float* r,
                                                  int32_t gapWallType)
{
    Record(QStringLiteral("CheckMinK_FengWall"), k, d, tn, rhn, tw, twMin, industry, storeyHeight, gradient,
           buildingType, Outputs{rMin, 1}, Outputs{r, 1}, gapWallType);
    return Verdict(rMin, r);
}

// Passes two pairs, k with d and then recordK with recordD. All four are floats at numbers 1 to 4,
// so a mix-up between the pairs shows only in the recorded values; give them different numbers in
// a test to catch it.
uint8_t CRecordingCalcLibrary::CheckMinK_BasementWall(float k, float d, float recordK, float recordD,
                                                      float tn, float rhn, float tw, float twMin,
                                                      int32_t industry, float storeyHeight, float gradient,
                                                      int32_t buildingType, float* rMin, float* r)
{
    Record(QStringLiteral("CheckMinK_BasementWall"), k, d, recordK, recordD, tn, rhn, tw, twMin, industry,
           storeyHeight, gradient, buildingType, Outputs{rMin, 1}, Outputs{r, 1});
    return Verdict(rMin, r);
}
