/*
 * Lets tests see which values a load calculation hands to its library and in what order, while the
 * outputs it gets back follow a simple rule instead of real formulas. Record opens an entry
 * through Begin, stores the arguments through the AddArg overloads and only then fills the output
 * arrays through FillArg, so a fill rule can look at the complete call. The constness of a pointer
 * decides whether it is captured as input or written as output. The call list, the fill rule, the
 * running output number and the last step season live in the object, so earlier calls leave state
 * behind for later ones.
 */
#pragma once
#include "calc/CCalcLibraryBase.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

// One argument of a recorded call. Reals keep the value as passed (a float widened exactly).
struct RecordedArg
{
    // Tells which of the fields below carry the argument: a scalar uses Value, an input array uses
    // Values, and an output array is known by its Address. Reading a field that does not belong to
    // the kind gives its default, which looks like a genuine 0 or empty list.
    enum Kind
    {
        // Held in the double Value like a real. A double represents every 32-bit integer exactly,
        // so 2147483647 comes back unchanged.
        Int,
        // A float argument of 0.1f is kept as about 0.100000001490116, so it does not equal the
        // double 0.1. Compare it with 0.1f, or with a tolerance; an argument that was a double to
        // begin with compares directly.
        Real,
        Input, // an array the library reads: its 24 values as they were at the call
        Output // an array the library fills
    };
    Kind Type = Int;
    // Meaningful for the Int and Real kinds only.
    double Value = 0;
    std::vector<double> Values;
    // Serves to compare identity, for instance to see that two calls were given the same buffer.
    // It must not be dereferenced later, because the caller's array may be gone by the time the
    // test looks at the record.
    const void* Address = nullptr;
};

// One call to the calculation library: its name and its arguments in order.
struct RecordedCall
{
    // The library function's name without its parameters. Several functions share the same
    // parameter list, so for those this is the one thing that tells their records apart.
    QString Name;
    // Indexed from 0, while the accessors below count from 1: Real(4) concerns Args[3]. Output
    // arrays take a number too, so a scalar that follows an output is counted after it.
    std::vector<RecordedArg> Args;
    // Keeps a call's place in the whole run even when the call is looked at in a filtered list, so
    // two lists from CallsOf can be compared to see which function was called first.
    int Sequence = 0; // 0 for the first call the fake received
    // The season SetStepSeason last gave when the call was made (-1 none): library state the
    // envelope calls read, recorded with them rather than as a call of its own.
    int StepSeason = -1;

    // Accessors numbered from 1, as argument lists are written; a wrong kind or number fails the
    // test and gives 0 or an empty list.
    double Real(int number) const;
    // The kind has to match as well as the number. In GetCL_Person the third argument, roomType,
    // is an integer, so Int(3) reads it and Real(3) fails the test; the fourth, roomTemp, is the
    // reverse.
    int Int(int number) const;
    // Returns a copy of the values captured at the call, so it still shows what the library was
    // given after the caller has reused or changed its array.
    std::vector<double> Input(int number) const;
    // The pointer as the caller passed it, for comparison with another pointer only.
    const void* Address(int number) const;
    // Outputs are told apart from inputs by kind. What was written to them is not part of the
    // argument record, since arguments are recorded before the arrays are filled.
    bool IsOutput(int number) const;
    // "Name(26, 3, [24], out, …)" for failure messages: scalars with up to 7 significant digits,
    // input arrays as [first value … when they differ], outputs as "out".
    QString Text() const;
};

// A stand-in for the calculation library that records every call and fills every output array
// deterministically: value Fill(call, k, hour) for the k-th output (0-based) of the call; by
// default k + 1 at every hour, so that the sums built from the outputs can be checked by hand.
// The resistance checks fill Rmin (output 0) and R (output 1) by the same rule and answer
// conforming when the R written is at least the Rmin written (by default 2 against 1).
class CRecordingCalcLibrary : public CCalcLibraryBase
{
public:
    using FillRule = std::function<double(const RecordedCall& call, int output, int hour)>;

    // Grows as calls arrive, so a reference or iterator into it may become invalid with the next
    // library call. CallsOf hands out copies, which stay usable.
    QList<RecordedCall> Calls;
    // Starts empty, and an empty rule means the default of k + 1; assigning nullptr goes back to
    // that. The rule is asked while a call is being filled, so it must not call this same object
    // again: that would add an entry and disturb the output numbering in the middle of the outer
    // call. Its double result is rounded to float where the output array is float, so 0.1 arrives
    // as 0.1f.
    FillRule Fill;

    // A rule for the step types: the people's load (total, sensible) and the outdoor air's (its
    // airflow, its total and sensible load alike) at every hour, the indoor state 26 ℃ / 60 %,
    // every other output 0.
    static FillRule PeopleAndOutdoorAir(double people, double peopleSensible, double airflow, double air);

    // The calls of one function, in order.
    QList<RecordedCall> CallsOf(const QString& name) const;
    // The names of all calls, in order.
    QStringList Names() const;

    // --- Design context of the run ---
    void SetDesignContext(float longitude, float timeZone, float dailyRange, float clarity,
                          int32_t groundGrade, float summerPressure, float winterPressure) override;
    // Has no arguments, so its record is a name with an empty list. Record allows this because a
    // comma fold over an empty pack simply does nothing.
    void ResetDesignContext() override;
    // --- Internal gains ---
    void GetCL_Person(float area, float personsPerM2, int32_t roomType, float roomTemp, int32_t laborType,
                      float clusterCoef, int32_t steady, int32_t winter, float coef, const float* sched24,
                      float* total24, float* sensible24) override;
    // There is no roomType here, so roomTemp is argument 3, whereas it is argument 4 of
    // GetCL_Person.
    void GetDL_Person(float area, float personsPerM2, float roomTemp, int32_t laborType, float clusterCoef,
                      const float* sched24, float* moisture24) override;
    // The lamp powers are neighbouring floats, arguments 2 to 5, and the compiler accepts them in
    // any order. Give them different values in a test, or a swap goes unnoticed.
    void GetCL_Light(int32_t roomType, float incandescent, float exposedBallastOutside,
                     float exposedBallastInside, float concealed, float simultaneous, int32_t lampshadeType,
                     int32_t steady, int32_t winter, float coef, const float* sched24, float* out24) override;
    void GetCL_HeatingEquipment(int32_t roomType, float power, float simultaneous, float usage, float load,
                                float ventilation, int32_t steady, int32_t winter, float coef,
                                const float* sched24, float* out24) override;
    // The three coefficients are arguments 3, 4 and 5 and share a type, so only distinct test
    // values reveal an exchange.
    void GetCL_ElectronicEquipment(int32_t roomType, float power, float c1, float c2, float c3,
                                   int32_t steady, int32_t winter, float coef, const float* sched24,
                                   float* out24) override;
    void GetCL_ElectricEquipment(int32_t roomType, float power, float useCoef, float inputCoef,
                                 float efficiency, int32_t location, int32_t steady, int32_t winter,
                                 float coef, const float* sched24, float* out24) override;
    void GetDL_Equipment(int32_t roomType, float moistureGain, const float* sched24, float* out24) override;
    // diners is an integer count and is read with Int(1), unlike the people per area of
    // GetCL_Person, which is a real.
    void GetCL_Addition_Food(int32_t diners, float clusterCoef, int32_t steady, int32_t winter, float coef,
                             const float* sched24, float* out24) override;
    void GetDL_Addition_Food(int32_t diners, float clusterCoef, const float* sched24, float* out24) override;
    // Moisture comes first among the outputs: by the default rule moisture24 is 1, total24 is 2
    // and latent24 is 3 at every hour. A rule written for GetCL_Person, where the total is output
    // 0, would put its total into the moisture here. The arrays are double, so filled values are
    // not rounded to float.
    void GetCL_ChemicalReaction(double incompleteCombustion, double loadRatio, double maxFuel,
                                double heatValue, double moistureYield, const double* sched24,
                                double* moisture24, double* total24, double* latent24) override;
    // The room state follows the output: out24 is argument 7, roomTemp 8, roomRH 9 and p 10.
    void GetCL_Addition_Vapor_Precision(float surfaceArea, float waterTemp, int32_t steady, int32_t winter,
                                        float coef, const float* sched24, float* out24, float roomTemp,
                                        float roomRH, float p) override;
    // Without the steady flag of the cooling variant, everything from winter on moves down by one:
    // out24 is argument 6, roomTemp 7 and p 9.
    void GetDL_Addition_Vapor_Precision(float surfaceArea, float waterTemp, int32_t winter, float coef,
                                        const float* sched24, float* out24, float roomTemp, float roomRH,
                                        float p) override;
    // Two outputs are written, so by default load24 is 1 and spare24 is 2 at every hour. A caller
    // that adds both by mistake gets 3 per hour, which makes the error visible. airChanges stands
    // after them as argument 13.
    void GetCL_Addition_Infiltration_N(float area, float height, float p, float roomTemp, float roomRH,
                                       const float* db24, const float* wb24, float personsPerHour,
                                       int32_t doorType, const float* sched24, float* load24, float* spare24,
                                       float airChanges) override;
    void GetDL_Addition_Infiltration(float area, float height, float p, float roomTemp, float roomRH,
                                     const float* db24, const float* wb24, float personsPerHour,
                                     int32_t doorType, const float* sched24, float* moisture24) override;
    // --- Outdoor air, room and building loads ---
    void GetCL_FreshAir_D(float volume, float p, float roomTemp, float roomRH, const float* db24,
                          const float* wb24, const float* sched24, float* volume24, float* total24,
                          float* sensible24, float* moisture24) override;
    // The 24 values follow the fill rule and do not depend on area or index, so a test of those
    // two has to look at arguments 1 and 2 of the record, not at the result.
    void GetCL_Enclose_Simple(float area, float index, float* out24) override;
    void GetCL_FanAndDuct(double airVolume, double fanRise, double ductRise, const double* sched24,
                          double* out24) override;
    // Output 0 is the moisture and output 1 the latent load, so by default they are 1 and 2 at
    // every hour.
    void GetDL_Enclosure(double moistureGain, const double* sched24, double* moisture24,
                         double* latent24) override;
    void GetCL_PumpAndPipe(double waterFlow, double pumpRise, double pipeRise, const double* sched24,
                           double* out24) override;
    // --- Envelope cooling ---
    void GetCL_OutEnclose_Wall_v2005_Angle(float latitude, float twg, float twk, float twgDay, float peak,
                                           float summerRoom, float room, int32_t direction, float k,
                                           float beta, float xi, float area, int32_t steady, float* out24,
                                           float height, float elevation, float winterWind, float summerWind,
                                           int32_t month, float coefNorth, float coefEast,
                                           float coefSouthEast, float coefSouth,
                                           double directionAngle) override;
    // Scalars go on after the output array: out24 is argument 14, height 15 and month 19.
    void GetCL_OutEnclose_Roof(float latitude, float twg, float twk, float twgDay, float peak,
                               float summerRoom, float room, float k, float beta, float xi, float area,
                               int32_t color, int32_t steady, float* out24, float height, float elevation,
                               float winterWind, float summerWind, int32_t month) override;
    // roomType is argument 8, where the wall function has direction. Both are integers, so reading
    // the wrong function's record by number does not fail on the kind.
    void GetCL_OutEnclose_Window(float latitude, float twg, float twk, float twgDay, float peak,
                                 float summerRoom, float room, int32_t roomType, float k, float area,
                                 int32_t steady, float* out24, float height, float elevation,
                                 float winterWind, float summerWind, int32_t month) override;
    // The first 17 arguments match GetCL_OutEnclose_Window, from latitude to month. The added ones
    // follow: direction is 18, the four coefficients are 19 to 22 and directionAngle is 23.
    void GetCL_OutEnclose_Window_2014_Angle(float latitude, float twg, float twk, float twgDay, float peak,
                                            float summerRoom, float room, int32_t roomType, float k,
                                            float area, int32_t steady, float* out24, float height,
                                            float elevation, float winterWind, float summerWind,
                                            int32_t month, int32_t direction, float coefNorth, float coefEast,
                                            float coefSouthEast, float coefSouth,
                                            double directionAngle) override;
    // direction and directionAngle are separate arguments, 5 and 27. The first is an integer; the
    // second is a double and compares without float widening.
    void GetCL_OutEnclose_Solar_Angle(float latitude, float longitude, float twg, int32_t roomType,
                                      int32_t direction, float k, float solarFactor, int32_t shieldType,
                                      int32_t airSupplyType, int32_t insideShieldMaterials, float area,
                                      int32_t steady, int32_t winter, float coef, int32_t month, int32_t day,
                                      int32_t groundGrade, float timeZone, float shadeB, float shadeH,
                                      float shadeL, float shadeM, float shadeF, float shadeG,
                                      int32_t quantity, float* out24, double directionAngle) override;
    void GetCL_SkyWindow_Solar_Angle(float latitude, float longitude, float twg, int32_t roomType,
                                     int32_t direction, float k, float solarFactor, float area,
                                     int32_t steady, int32_t winter, float coef, int32_t month, int32_t day,
                                     int32_t groundGrade, float timeZone, float* out24,
                                     double directionAngle) override;
    // mean is inserted as argument 3, so twk is 4 here but 3 in the outdoor wall, roof and window
    // functions.
    void GetCL_InEnclose_Wall_v2005(float latitude, float twg, float mean, float twk, float twgDay,
                                    float peak, float summerRoom, float room, float k, float beta, float xi,
                                    float area, int32_t adjacentStatus, int32_t steady, float* out24,
                                    float deltaT, float coefficient) override;
    // roomType and adjacentStatus come before k, as arguments 9 and 10. In the indoor wall and
    // floor functions adjacentStatus is argument 13, after area.
    void GetCL_InEnclose_Window_v2005(float latitude, float twg, float mean, float twk, float twgDay,
                                      float peak, float summerRoom, float room, int32_t roomType,
                                      int32_t adjacentStatus, float k, float area, int32_t steady,
                                      float* out24, float deltaT, float coefficient) override;
    void GetCL_InEnclose_Floor_v2005(float latitude, float twg, float mean, float twk, float twgDay,
                                     float peak, float summerRoom, float room, float k, float beta, float xi,
                                     float area, int32_t adjacentStatus, int32_t steady, float* out24,
                                     float deltaT, float coefficient) override;
    void GetCL_ProjectionFloor(float latitude, float twg, float mean, float twk, float twgDay, float peak,
                               float summerRoom, float room, float k, float beta, float xi, float area,
                               int32_t steady, float* out24, float height, float elevation, float winterWind,
                               float summerWind, int32_t month) override;
    void GetCL_GapWall(float latitude, float twg, float mean, float twk, float twgDay, float peak,
                       float summerRoom, float room, float k, float beta, float xi, float area,
                       int32_t gapWallType, int32_t steady, float* out24) override;
    // Has the same parameter list as GetCL_BasementWall, so only the recorded name shows which of
    // the two was called.
    void GetCL_Ground(float room, float groundSide, float k, float area, int32_t month,
                      float* out24) override;
    void GetCL_BasementWall(float room, float groundSide, float k, float area, int32_t month,
                            float* out24) override;
    // --- Climate of the monthly and daily air-conditioning types ---
    void GetDB12(float twg, float rangeSummer, float twk, float* out12x24) override;
    // As an output of 288 values, the array sends the rule an hour that runs from 0 to 287. A rule
    // that looks up a table of 24 by hour has to reduce the number first.
    void GetWB12(float pSummer, float pWinter, float twg, float tws, float rangeSummer, float twk,
                 float rhWinter, float* out12x24) override;
    void GetpMonthly(float pSummer, float pWinter, float* out12) override;
    // With 365 values the rule's hour argument is really a day index from 0 to 364.
    void GetpDaily(float pSummer, float pWinter, float* out365) override;
    uint8_t GetIsUsingepsilon(float p, float twi, float rhWinter, const float* db24,
                              const float* wb24) override;
    void GetIndoortRH(float p, float twi, float rhWinter, float tsi, float rhSummer, const float* db24,
                      const float* wb24, float* t, float* rh) override;
    // The default rule gives 1 for max365, 2 for mean365 and 3 for min365, so the maximum lies
    // below the minimum. A test whose code relies on their order needs its own rule. The source
    // table has 8760 x 7 = 61320 values, far more than the 24 an input argument keeps.
    void GetAverageWD(const float* data8760x7, float* max365, float* mean365, float* min365) override;
    // --- Solar gains of a day of the weather year ---
    void GetCL_OutEnclose_Solar_Daily_Angle(float latitude, float longitude, float twg, int32_t roomType,
                                            int32_t direction, float k, float solarFactor, int32_t shieldType,
                                            int32_t airSupplyType, int32_t insideShieldMaterials, float area,
                                            int32_t steady, int32_t winter, float coef, int32_t month,
                                            int32_t day, int32_t groundGrade, float timeZone, float shadeB,
                                            float shadeH, float shadeL, float shadeM, float shadeF,
                                            float shadeG, int32_t quantity, float* out24,
                                            const float* globalHorizontal24, const float* dailyMean24,
                                            double directionAngle) override;
    // The two extra arrays are inputs placed after the output. They take argument numbers 17 and
    // 18 and push directionAngle to 19, but they take no output number, so out24 is still output
    // 0.
    void GetCL_SkyWindow_Solar_Daily_Angle(float latitude, float longitude, float twg, int32_t roomType,
                                           int32_t direction, float k, float solarFactor, float area,
                                           int32_t steady, int32_t winter, float coef, int32_t month,
                                           int32_t day, int32_t groundGrade, float timeZone, float* out24,
                                           const float* globalHorizontal24, const float* dailyMean24,
                                           double directionAngle) override;
    // --- Heating ---
    void GetTWN(float rangeSummer, float twn, float* out24) override;
    void GetDB12_Heating(float twg, float rangeSummer, float twn, float* out12x24) override;
    void SetRoomOpeningArea(float area) override;
    float GetHL_AirChanges(int32_t wallsWithWindows) override;
    void SetRoomType(int32_t roomType) override;
    // Leaves its value behind for the calls that follow, so it has to come before the envelope
    // calls it is meant for. Tests check it through StepSeason of those calls, not by looking for
    // this name.
    void SetStepSeason(int32_t winter) override;
    void SetOrientationCoefficients(float north, float east, float southEast, float south) override;
    // Ten outputs are numbered in parameter order: out24 is 0, rate1 1, rate2 2, block0 3, and so
    // on to block3, which is 9 and holds 10 by default. rate0 is passed by value and so is an
    // input. A bare float pointer is filled as 24 hourly values, so a buffer of another length
    // must go to Record wrapped in Outputs.
    void GetHL_OutWall_Angle_v2012(int32_t direction, float area, float k, float tn, const float* profile24,
                                   int32_t industry, float height, float gradient, float coefNorth,
                                   float coefEast, float coefSouthEast, float coefSouth, float windPlus,
                                   float elevation, float windSpeed, float* out24, double directionAngle,
                                   float rate0, float* rate1, float* rate2, float* block0, float* rate3,
                                   float* rate4, float* rate5, float* block1, float* block2,
                                   float* block3) override;
    // infiltration24 is output 0 and total24 output 1, so rate1 to block3 run from 2 to 10, one
    // higher than in the wall function. A rule that picks the load by output number has to look at
    // the call's Name as well. wallLoss24 is const, so it is captured as an input and never
    // filled.
    void GetHL_OutWindow_Angle_v2012(
        int32_t direction, float area, float k, float tn, const float* profile24, int32_t industry,
        float height, float gradient, float elevation, float windSpeed, int32_t isColdAir, int32_t doorType,
        int32_t storeyCount, float coefNorth, float coefEast, float coefSouthEast, float coefSouth,
        float windPlus, float crackExponent, float orientationFactor, float thermalPressureCoef,
        float windPressureDiff, int32_t simplified, int32_t estimation, int32_t wallsWithWindows,
        float roomArea, const float* wallLoss24, float buildingHeight, float crackLength,
        int32_t tightnessGrade, int32_t partitionType, float shaftTemp, float latitude, float twg,
        float* infiltration24, float* total24, double directionAngle, double reserved, float rate0,
        float* rate1, float* rate2, float* block0, float* rate3, float* rate4, float* rate5, float* block1,
        float* block2, float* block3) override;
    // grade is a pointer to an integer, for which AddArg has no overload. Handing it to Record
    // does not compile, so it needs handling of its own.
    void GetHL_CrackAir_v2012(float elevation, float height, float windSpeed, float crackExponent,
                                      float orientationFactor, float thermalPressureCoef, float windPressureDiff,
                                      int32_t simplified, float buildingHeight, float crackLength,
                                      int32_t tightnessGrade, int32_t partitionType, float shaftTemp,
                                      float outdoorTemp, float* l0, float* m, float* airFlow, float* crackCoef,
                                      int32_t* grade, float* thermalPressure) override;
    void GetHL_IndoorWindow_v2012(float area, float k, float tn, const float* profile24, int32_t storeyCount,
                                  int32_t status, float adjacentTemp, int32_t industry, float height,
                                  float gradient, float* out24, float nearRoomDelta, float rate0,
                                  float* rate1, float* rate2, float* block0, float* rate3, float* rate4,
                                  float* rate5, float* block1, float* block2, float* block3) override;
    // thisMinusNeighbour is signed, so exchanging the two rooms reverses it; use unequal
    // temperatures in a test to see the direction. It is argument 12, right after out24.
    void GetHL_IndoorWall_v2012(float area, float k, float tn, const float* profile24, int32_t storeyCount,
                                int32_t status, float adjacentTemp, int32_t industry, float height,
                                float gradient, float* out24, float thisMinusNeighbour, float rate0,
                                float* rate1, float* rate2, float* block0, float* rate3, float* rate4,
                                float* rate5, float* block1, float* block2, float* block3) override;
    // Has no storeyCount, so status is argument 5 and out24 argument 10, one lower than in the
    // indoor wall and window functions.
    void GetHL_Ceiling_v2012(float area, float k, float tn, const float* profile24, int32_t status,
                             float adjacentTemp, int32_t industry, float height, float gradient, float* out24,
                             float temperatureRange, float rate0, float* rate1, float* rate2, float* block0,
                             float* rate3, float* rate4, float* rate5, float* block1, float* block2,
                             float* block3) override;
    void GetHL_Floor_v2012(float area, float k, float tn, const float* profile24, int32_t status,
                           float adjacentTemp, int32_t industry, float height, float gradient, float* out24,
                           float temperatureRange, float rate0, float* rate1, float* rate2, float* block0,
                           float* rate3, float* rate4, float* rate5, float* block1, float* block2,
                           float* block3) override;
    // tn is argument 3 and direction argument 5, which differs from the roof function below. From
    // industry, argument 7, the two lists run alike.
    void GetHL_Skylight_Angle_v2012(float area, float k, float tn, const float* profile24, int32_t direction,
                                    float obliquity, int32_t industry, float height, float gradient,
                                    float elevation, float windSpeed, float* out24, double directionAngle,
                                    float rate0, float* rate1, float* rate2, float* block0, float* rate3,
                                    float* rate4, float* rate5, float* block1, float* block2,
                                    float* block3) override;
    // direction and obliquity come before tn here: argument 3 is an integer and tn is argument 5.
    // Copying the argument order of the skylight would compile, because integers and floats
    // convert silently.
    void GetHL_Roof_Angle_v2012(float area, float k, int32_t direction, float obliquity, float tn,
                                const float* profile24, int32_t industry, float height, float gradient,
                                float elevation, float windSpeed, float* out24, double directionAngle,
                                float rate0, float* rate1, float* rate2, float* block0, float* rate3,
                                float* rate4, float* rate5, float* block1, float* block2,
                                float* block3) override;
    void GetHL_BlindStory_v2012(float area, float k, float tn, const float* profile24, int32_t industry,
                                float height, float gradient, float elevation, float windSpeed, float* out24,
                                float rate0, float* rate1, float* rate2, float* block0, float* rate3,
                                float* rate4, float* rate5, float* block1, float* block2,
                                float* block3) override;
    void GetHL_Ground_v2012(float area, float k, float tn, const float* profile24, int32_t industry,
                            float height, float gradient, float* out24, float rate0, float* rate1,
                            float* rate2, float* block0, float* rate3, float* rate4, float* rate5,
                            float* block1, float* block2, float* block3) override;
    void GetHL_BasementWall_v2012(float area, float k, float tn, const float* profile24, int32_t industry,
                                  float height, float gradient, float* out24, float rate0, float* rate1,
                                  float* rate2, float* block0, float* rate3, float* rate4, float* rate5,
                                  float* block1, float* block2, float* block3) override;
    void GetHL_OutFloor_v2012(float area, float k, float tn, const float* profile24, int32_t industry,
                              float height, float gradient, float elevation, float windSpeed, float* out24,
                              float rate0, float* rate1, float* rate2, float* block0, float* rate3,
                              float* rate4, float* rate5, float* block1, float* block2,
                              float* block3) override;
    // gapWallType stands between out24 and rate0 as argument 9, which moves rate0 to 10; in
    // GetHL_Ground_v2012 rate0 is 9.
    void GetHL_FengWall_v2012(float area, float k, float tn, const float* profile24, int32_t industry,
                              float height, float gradient, float* out24, int32_t gapWallType, float rate0,
                              float* rate1, float* rate2, float* block0, float* rate3, float* rate4,
                              float* rate5, float* block1, float* block2, float* block3) override;
    // Eight pairs of an amount and its schedule: pair n has its amount at argument 2n - 1 and its
    // schedule at 2n. emissionEquipment is the fifth pair, so it is Real(9) with Input(10), and
    // out24 is argument 17. A schedule attached to the wrong amount shows up only if the test
    // schedules differ.
    void GetHL_Others(float consumptionWater, const float* sched1, float consumptionColdObject,
                      const float* sched2, float consumptionVentilation, const float* sched3,
                      float consumptionOther, const float* sched4, float emissionEquipment,
                      const float* sched5, float emissionHotDuct, const float* sched6,
                      float emissionHotObject, const float* sched7, float emissionOther, const float* sched8,
                      float* out24) override;
    // --- Minimum thermal resistance ---
    uint8_t CheckMinK_OutWall(float k, float d, float tn, float rhn, float tw, float twMin, int32_t industry,
                              float storeyHeight, float gradient, int32_t buildingType, float* rMin,
                              float* r) override;
    // wallRMin is a plain value and hence an input; rMin is the output. By default rMin becomes 1
    // and r becomes 2 whatever wallRMin was, so a test of that link must check Real(1).
    uint8_t CheckMinK_OutDoor(float wallRMin, float k, float* rMin, float* r) override;
    // thisMinusNeighbour comes after both outputs but does not affect their numbers: rMin stays
    // output 0 and r output 1.
    uint8_t CheckMinK_IndoorWall_v2005(float k, float d, float tn, float rhn, float tw, float twMin,
                                       int32_t storeyCount, int32_t status, float adjacentTemp,
                                       int32_t industry, float storeyHeight, float gradient,
                                       int32_t buildingType, float* rMin, float* r,
                                       float thisMinusNeighbour) override;
    uint8_t CheckMinK_Ceiling_v2005(float k, float d, float tn, float rhn, float tw, float twMin,
                                    int32_t status, float adjacentTemp, int32_t industry, float storeyHeight,
                                    float gradient, int32_t buildingType, float* rMin, float* r,
                                    float temperatureRange) override;
    uint8_t CheckMinK_Floor_v2005(float k, float d, float tn, float rhn, float tw, float twMin,
                                  int32_t status, float adjacentTemp, int32_t industry, float storeyHeight,
                                  float gradient, int32_t buildingType, float* rMin, float* r,
                                  float temperatureRange) override;
    uint8_t CheckMinK_Roof(float k, float d, float tn, float rhn, float tw, float twMin, int32_t industry,
                           float storeyHeight, float gradient, int32_t buildingType, float* rMin,
                           float* r) override;
    uint8_t CheckMinK_OutFloor(float k, float d, float tn, float rhn, float tw, float twMin, int32_t industry,
                               float storeyHeight, float gradient, int32_t buildingType, float* rMin,
                               float* r) override;
    // The two rib sizes are arguments 3 and 4, so tn is argument 5, where the outdoor wall check
    // has it as 3.
    uint8_t CheckMinK_BlindStory(float k, float d, float ribHeight, float ribDistance, float tn, float rhn,
                                 float tw, float twMin, int32_t industry, float storeyHeight, float gradient,
                                 int32_t buildingType, float* rMin, float* r) override;
    // Argument 2 is the integer groundType, where the other construction checks have the real d,
    // so it is read with Int(2).
    uint8_t CheckMinK_Ground(float k, int32_t groundType, float tn, float rhn, float tw, float twMin,
                             int32_t industry, float storeyHeight, float gradient, int32_t buildingType,
                             float* rMin, float* r) override;
    // Like the outdoor wall check up to r, with gapWallType added as argument 13.
    uint8_t CheckMinK_FengWall(float k, float d, float tn, float rhn, float tw, float twMin, int32_t industry,
                               float storeyHeight, float gradient, int32_t buildingType, float* rMin,
                               float* r, int32_t gapWallType) override;
    // Takes two pairs of k and d, all floats in a row. A test should give them four different
    // values, or passing one pair twice goes unnoticed.
    uint8_t CheckMinK_BasementWall(float k, float d, float recordK, float recordD, float tn, float rhn,
                                   float tw, float twMin, int32_t industry, float storeyHeight,
                                   float gradient, int32_t buildingType, float* rMin, float* r) override;

private:
    // An output of n values rather than the 24 of an hourly array.
    struct Outputs
    {
        // Not owned: it points into the caller's memory, which must have room for Count floats. A
        // single result such as an Rmin uses a Count of 1, since the plain pointer overload would
        // write 24 values over whatever follows it.
        float* Values;
        int Count;
    };

    // Records the call's arguments in order, then fills its outputs in order.
    template <typename... Args> void Record(const QString& name, Args... args)
    {
        // The two folds below must stay apart and in this order. The comma operator runs each from
        // left to right, which fixes the argument and output numbers, and finishing the first one
        // lets the fill rule read arguments that stand after an output. It also captures an input
        // before any output is written, even when both are the same array. The reference has to
        // stay valid until the last output is filled, so nothing may add to the list in between.
        RecordedCall& call = Begin(name);
        (AddArg(call, args), ...);
        (FillArg(call, args), ...);
    }
    // Picked by exact type. A type without a clear match, such as a 64-bit integer or a pointer to
    // int32_t, stops the build instead of being recorded as something else.
    static void AddArg(RecordedCall& call, int32_t value) { AddInt(call, value); }
    static void AddArg(RecordedCall& call, float value) { AddReal(call, value); }
    static void AddArg(RecordedCall& call, double value) { AddReal(call, value); }
    // The const is what marks an input. An input array handed on through a non-const pointer would
    // select the output overload, and its values would be overwritten by the fill rule.
    static void AddArg(RecordedCall& call, const float* values) { AddInput(call, values); }
    static void AddArg(RecordedCall& call, const double* values) { AddInput(call, values); }
    static void AddArg(RecordedCall& call, float* values) { AddOutput(call, values); }
    static void AddArg(RecordedCall& call, double* values) { AddOutput(call, values); }
    // Records the address alone. The length matters only to the fill step, so it does not appear
    // in the argument.
    static void AddArg(RecordedCall& call, Outputs output) { AddOutput(call, output.Values); }
    // Takes whatever is not to be filled: scalars and const pointers, which cannot convert to the
    // non-const overloads below. For float*, double* and Outputs the non-template overloads match
    // equally well and are preferred, so outputs do not end up here.
    template <typename T> void FillArg(RecordedCall&, T) {}
    void FillArg(RecordedCall& call, float* values) { FillOutput(call, values); }
    void FillArg(RecordedCall& call, double* values) { FillOutput(call, values); }
    void FillArg(RecordedCall& call, Outputs output) { FillOutputN(call, output.Values, output.Count); }

    // Has to run before the arguments are added, as the entry it returns is where they go, and it
    // takes the step season as it stands at that moment; a later SetStepSeason does not alter
    // earlier records.
    RecordedCall& Begin(const QString& name);
    static void AddInt(RecordedCall& call, int32_t value);
    // Serves both float and double. Widening a float is exact, so no digits are lost, but none are
    // gained either.
    static void AddReal(RecordedCall& call, double value);
    static void AddInput(RecordedCall& call, const float* values);
    static void AddInput(RecordedCall& call, const double* values);
    // Takes an untyped address so that float and double arrays share one function. No contents are
    // read, which allows the caller to pass an uninitialised buffer.
    static void AddOutput(RecordedCall& call, const void* address);
    // Receives no output number, so the numbering comes from the object's state. Outputs must
    // therefore be filled once each and in argument order, or later ones get another output's
    // value.
    void FillOutput(RecordedCall& call, float* values);
    void FillOutput(RecordedCall& call, double* values);
    // The first n values: value i is Fill(call, output, i).
    void FillOutputN(RecordedCall& call, float* values, int n);
    // The single place where the rule and the default meet: with an empty Fill, output 0 gives 1
    // and output 1 gives 2 at every hour. Calling an empty std::function would throw, so the check
    // for it cannot be dropped.
    double FillValue(const RecordedCall& call, int output, int hour) const;
    // Reads the two values back, so it may run only after Record has filled them, and neither
    // pointer may be null. Equal values conform: with the default 1 and 2 the answer is 1, with 2
    // and 2 also 1, and with a rule giving 3 and 2 it is 0.
    static uint8_t Verdict(const float* rMin, const float* r) { return *r >= *rMin ? 1 : 0; }

    // The running output number that the fill functions rely on. It has to be 0 again at the start
    // of each call's outputs, because the rule is promised a number counted within the call.
    int m_outputsFilled = 0;
    // The same -1 as the default of RecordedCall::StepSeason, so calls made before the first
    // SetStepSeason are recorded as having none.
    int m_stepSeason = -1;
};
