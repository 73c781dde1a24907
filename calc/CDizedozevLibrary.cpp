/*
 * Gives the rest of the program one object through which to reach the building load calculations
 * of the dizedozev library. Each method hands its arguments, in the same order, to the free
 * function of the same name and returns whatever that function returns. The leading :: is
 * essential: without it the name would resolve to the member itself and the call would recurse
 * without end. Nothing is checked, allocated or stored on the way, so results reach the caller
 * only through its own buffers or the return value, and any settings made by the Set methods live
 * on the library side.
 */
#include "calc/CDizedozevLibrary.h"

#include "calclib/dizedozev.h"

// Builds the object on the first call and hands out the same one by reference afterwards. Since
// C++11 the language guarantees that this first construction happens once even when several
// threads arrive together. Callers must not delete the result.
CDizedozevLibrary& CDizedozevLibrary::Instance()
{
    static CDizedozevLibrary library;
    return library;
}

// No object is passed along with the seven values, so the setting cannot differ from one holder of
// the instance to another. The last two pressures go summer first, then winter; both are floats,
// so the compiler cannot tell them apart.
void CDizedozevLibrary::SetDesignContext(float longitude, float timeZone, float dailyRange, float clarity,
                                         int32_t groundGrade, float summerPressure, float winterPressure)
{
    ::SetDesignContext(longitude, timeZone, dailyRange, clarity, groundGrade, summerPressure, winterPressure);
}

// Takes no arguments and touches nothing in this object, because none of the values given to
// SetDesignContext are kept here; the reset is entirely the library's work.
void CDizedozevLibrary::ResetDesignContext()
{
    ::ResetDesignContext();
}

// Fills two hourly results in one call, total24 before sensible24. Both are float pointers, so
// exchanging them compiles and simply swaps the two results. The schedule is const here and is
// only read.
void CDizedozevLibrary::GetCL_Person(float area, float personsPerM2, int32_t roomType, float roomTemp,
                                     int32_t laborType, float clusterCoef, int32_t steady, int32_t winter,
                                     float coef, const float* sched24, float* total24, float* sensible24)
{
    ::GetCL_Person(area, personsPerM2, roomType, roomTemp, laborType, clusterCoef, steady, winter, coef,
                   sched24, total24, sensible24);
}

// Shares the occupancy inputs of GetCL_Person but takes no roomType, steady, winter or coef, and
// has one result array. An argument list copied from that method therefore has to be thinned out,
// not just cut at the end.
void CDizedozevLibrary::GetDL_Person(float area, float personsPerM2, float roomTemp, int32_t laborType,
                                     float clusterCoef, const float* sched24, float* moisture24)
{
    ::GetDL_Person(area, personsPerM2, roomTemp, laborType, clusterCoef, sched24, moisture24);
}

// The four lamp amounts and the simultaneous factor are five floats in a row, so their order is
// the only thing that tells them apart. The integers lampshadeType, steady and winter follow as
// another run with the same property.
void CDizedozevLibrary::GetCL_Light(int32_t roomType, float incandescent, float exposedBallastOutside,
                                    float exposedBallastInside, float concealed, float simultaneous,
                                    int32_t lampshadeType, int32_t steady, int32_t winter, float coef,
                                    const float* sched24, float* out24)
{
    ::GetCL_Light(roomType, incandescent, exposedBallastOutside, exposedBallastInside, concealed,
                  simultaneous, lampshadeType, steady, winter, coef, sched24, out24);
}

// From power to ventilation there are five adjacent floats, then two integers, then coef. An
// argument slipped by one place across that border still compiles: a coef of 0.8 landing in an
// int32_t parameter is cut to 0.
void CDizedozevLibrary::GetCL_HeatingEquipment(int32_t roomType, float power, float simultaneous, float usage,
                                               float load, float ventilation, int32_t steady, int32_t winter,
                                               float coef, const float* sched24, float* out24)
{
    ::GetCL_HeatingEquipment(roomType, power, simultaneous, usage, load, ventilation, steady, winter, coef,
                             sched24, out24);
}

// c1, c2 and c3 are passed on by position and nothing here combines them, so their meaning and
// order are fixed by the library function alone.
void CDizedozevLibrary::GetCL_ElectronicEquipment(int32_t roomType, float power, float c1, float c2, float c3,
                                                  int32_t steady, int32_t winter, float coef,
                                                  const float* sched24, float* out24)
{
    ::GetCL_ElectronicEquipment(roomType, power, c1, c2, c3, steady, winter, coef, sched24, out24);
}

// Differs from GetCL_ElectronicEquipment by the integer location, which sits directly before
// steady and winter. Leaving it out shifts the two flags one place to the left.
void CDizedozevLibrary::GetCL_ElectricEquipment(int32_t roomType, float power, float useCoef, float inputCoef,
                                                float efficiency, int32_t location, int32_t steady,
                                                int32_t winter, float coef, const float* sched24,
                                                float* out24)
{
    ::GetCL_ElectricEquipment(roomType, power, useCoef, inputCoef, efficiency, location, steady, winter, coef,
                              sched24, out24);
}

// The shortest of the equipment calls: no steady, winter or coef, only the room type, the gain and
// the schedule that is read to fill out24.
void CDizedozevLibrary::GetDL_Equipment(int32_t roomType, float moistureGain, const float* sched24,
                                        float* out24)
{
    ::GetDL_Equipment(roomType, moistureGain, sched24, out24);
}

// The number of diners is an int32_t, so a fractional head count is cut before it reaches the
// library: 12.7 diners arrive as 12. Any fraction has to go into clusterCoef instead.
void CDizedozevLibrary::GetCL_Addition_Food(int32_t diners, float clusterCoef, int32_t steady, int32_t winter,
                                            float coef, const float* sched24, float* out24)
{
    ::GetCL_Addition_Food(diners, clusterCoef, steady, winter, coef, sched24, out24);
}

// Takes the same diners, clusterCoef and schedule as GetCL_Addition_Food without the three
// arguments between them, so both can be fed from one set of inputs when the two results must
// agree.
void CDizedozevLibrary::GetDL_Addition_Food(int32_t diners, float clusterCoef, const float* sched24,
                                            float* out24)
{
    ::GetDL_Addition_Food(diners, clusterCoef, sched24, out24);
}

// Works in double throughout, unlike the other internal gains above. The schedule and the three
// result arrays must be double arrays too; a float buffer used elsewhere will not compile, and a
// cast would be wrong because 24 doubles take 192 bytes against 96 for floats. The results come in
// the order moisture, total, latent.
void CDizedozevLibrary::GetCL_ChemicalReaction(double incompleteCombustion, double loadRatio, double maxFuel,
                                               double heatValue, double moistureYield, const double* sched24,
                                               double* moisture24, double* total24, double* latent24)
{
    ::GetCL_ChemicalReaction(incompleteCombustion, loadRatio, maxFuel, heatValue, moistureYield, sched24,
                             moisture24, total24, latent24);
}

// The result pointer is not last here: roomTemp, roomRH and p follow out24. Keep that in mind when
// adapting a call from the other gains, where the output closes the list.
void CDizedozevLibrary::GetCL_Addition_Vapor_Precision(float surfaceArea, float waterTemp, int32_t steady,
                                                       int32_t winter, float coef, const float* sched24,
                                                       float* out24, float roomTemp, float roomRH, float p)
{
    ::GetCL_Addition_Vapor_Precision(surfaceArea, waterTemp, steady, winter, coef, sched24, out24, roomTemp,
                                     roomRH, p);
}

// Has winter and coef but no steady, so it is not the same list as GetCL_Addition_Vapor_Precision
// with another name. Passing steady, winter and coef as three arguments in the old places would
// shift the schedule pointer and fail to compile.
void CDizedozevLibrary::GetDL_Addition_Vapor_Precision(float surfaceArea, float waterTemp, int32_t winter,
                                                       float coef, const float* sched24, float* out24,
                                                       float roomTemp, float roomRH, float p)
{
    ::GetDL_Addition_Vapor_Precision(surfaceArea, waterTemp, winter, coef, sched24, out24, roomTemp, roomRH,
                                     p);
}

// Reads three hourly arrays, db24, wb24 and sched24, and can write two, load24 and spare24. Both
// outputs are passed straight through, so the caller has to supply spare24 as well, even if it has
// no use for the contents. airChanges comes after the outputs.
void CDizedozevLibrary::GetCL_Addition_Infiltration_N(float area, float height, float p, float roomTemp,
                                                      float roomRH, const float* db24, const float* wb24,
                                                      float personsPerHour, int32_t doorType,
                                                      const float* sched24, float* load24, float* spare24,
                                                      float airChanges)
{
    ::GetCL_Addition_Infiltration_N(area, height, p, roomTemp, roomRH, db24, wb24, personsPerHour, doorType,
                                    sched24, load24, spare24, airChanges);
}

// The first ten arguments match those of GetCL_Addition_Infiltration_N in order and type, so one
// set of room and weather inputs serves both calls. After them comes a single output, with no
// spare array and no airChanges.
void CDizedozevLibrary::GetDL_Addition_Infiltration(float area, float height, float p, float roomTemp,
                                                    float roomRH, const float* db24, const float* wb24,
                                                    float personsPerHour, int32_t doorType,
                                                    const float* sched24, float* moisture24)
{
    ::GetDL_Addition_Infiltration(area, height, p, roomTemp, roomRH, db24, wb24, personsPerHour, doorType,
                                  sched24, moisture24);
}

// Yields four hourly arrays from one call, in the order volume, total, sensible, moisture.
// GetCL_ChemicalReaction puts moisture first instead, so the output order cannot be carried over
// from one to the other.
void CDizedozevLibrary::GetCL_FreshAir_D(float volume, float p, float roomTemp, float roomRH,
                                         const float* db24, const float* wb24, const float* sched24,
                                         float* volume24, float* total24, float* sensible24,
                                         float* moisture24)
{
    ::GetCL_FreshAir_D(volume, p, roomTemp, roomRH, db24, wb24, sched24, volume24, total24, sensible24,
                       moisture24);
}

// There is no schedule and no season or weather input: the 24 values depend on the arguments area
// and index plus whatever the library itself holds.
void CDizedozevLibrary::GetCL_Enclose_Simple(float area, float index, float* out24)
{
    ::GetCL_Enclose_Simple(area, index, out24);
}

// Uses double for the inputs, the schedule and the result, so the float schedule arrays of the
// person or light calls cannot be reused here without copying each value into a double array.
void CDizedozevLibrary::GetCL_FanAndDuct(double airVolume, double fanRise, double ductRise,
                                         const double* sched24, double* out24)
{
    ::GetCL_FanAndDuct(airVolume, fanRise, ductRise, sched24, out24);
}

// One gain and one schedule give two results, moisture24 first and latent24 second. Both are
// double pointers, so only the order separates them.
void CDizedozevLibrary::GetDL_Enclosure(double moistureGain, const double* sched24, double* moisture24,
                                        double* latent24)
{
    ::GetDL_Enclosure(moistureGain, sched24, moisture24, latent24);
}

// Has the same types in the same order as GetCL_FanAndDuct: one flow, two rises, a schedule and a
// result. A call aimed at the wrong one of the two compiles without complaint.
void CDizedozevLibrary::GetCL_PumpAndPipe(double waterFlow, double pumpRise, double pipeRise,
                                          const double* sched24, double* out24)
{
    ::GetCL_PumpAndPipe(waterFlow, pumpRise, pipeRise, sched24, out24);
}

// out24 stands in the middle of the list, after steady, and ten more arguments follow it. Wind
// speeds are given winter first, then summer. The directional factors run north, east, south-east,
// south, and directionAngle is a double at the very end, separate from the integer direction
// further up.
void CDizedozevLibrary::GetCL_OutEnclose_Wall_v2005_Angle(
    float latitude, float twg, float twk, float twgDay, float peak, float summerRoom, float room,
    int32_t direction, float k, float beta, float xi, float area, int32_t steady, float* out24, float height,
    float elevation, float winterWind, float summerWind, int32_t month, float coefNorth, float coefEast,
    float coefSouthEast, float coefSouth, double directionAngle)
{
    ::GetCL_OutEnclose_Wall_v2005_Angle(latitude, twg, twk, twgDay, peak, summerRoom, room, direction, k,
                                        beta, xi, area, steady, out24, height, elevation, winterWind,
                                        summerWind, month, coefNorth, coefEast, coefSouthEast, coefSouth,
                                        directionAngle);
}

// Leaves out direction, the four directional factors and directionAngle of the wall call and adds
// the integer color between area and steady. With color forgotten, steady would slide into its
// place.
void CDizedozevLibrary::GetCL_OutEnclose_Roof(float latitude, float twg, float twk, float twgDay, float peak,
                                              float summerRoom, float room, float k, float beta, float xi,
                                              float area, int32_t color, int32_t steady, float* out24,
                                              float height, float elevation, float winterWind,
                                              float summerWind, int32_t month)
{
    ::GetCL_OutEnclose_Roof(latitude, twg, twk, twgDay, peak, summerRoom, room, k, beta, xi, area, color,
                            steady, out24, height, elevation, winterWind, summerWind, month);
}

// Has roomType where the roof call has none, and has no beta, xi or color. The tail from out24 to
// month is the same as for the roof, so the height, elevation and wind inputs can be shared.
void CDizedozevLibrary::GetCL_OutEnclose_Window(float latitude, float twg, float twk, float twgDay,
                                                float peak, float summerRoom, float room, int32_t roomType,
                                                float k, float area, int32_t steady, float* out24,
                                                float height, float elevation, float winterWind,
                                                float summerWind, int32_t month)
{
    ::GetCL_OutEnclose_Window(latitude, twg, twk, twgDay, peak, summerRoom, room, roomType, k, area, steady,
                              out24, height, elevation, winterWind, summerWind, month);
}

// Direction comes after month here, whereas GetCL_OutEnclose_Wall_v2005_Angle takes it before k.
// Because direction, roomType and month are all int32_t, an order copied from the wall call can
// put the wrong number into the wrong place without an error.
void CDizedozevLibrary::GetCL_OutEnclose_Window_2014_Angle(
    float latitude, float twg, float twk, float twgDay, float peak, float summerRoom, float room,
    int32_t roomType, float k, float area, int32_t steady, float* out24, float height, float elevation,
    float winterWind, float summerWind, int32_t month, int32_t direction, float coefNorth, float coefEast,
    float coefSouthEast, float coefSouth, double directionAngle)
{
    ::GetCL_OutEnclose_Window_2014_Angle(latitude, twg, twk, twgDay, peak, summerRoom, room, roomType, k,
                                         area, steady, out24, height, elevation, winterWind, summerWind,
                                         month, direction, coefNorth, coefEast, coefSouthEast, coefSouth,
                                         directionAngle);
}

// Takes 27 arguments, among them six shade floats in the order B, H, L, M, F, G, which is not
// alphabetical. quantity follows them as an integer directly before out24. roomType and direction
// are adjacent integers near the front, as are shieldType, airSupplyType and insideShieldMaterials
// further on.
void CDizedozevLibrary::GetCL_OutEnclose_Solar_Angle(
    float latitude, float longitude, float twg, int32_t roomType, int32_t direction, float k,
    float solarFactor, int32_t shieldType, int32_t airSupplyType, int32_t insideShieldMaterials, float area,
    int32_t steady, int32_t winter, float coef, int32_t month, int32_t day, int32_t groundGrade,
    float timeZone, float shadeB, float shadeH, float shadeL, float shadeM, float shadeF, float shadeG,
    int32_t quantity, float* out24, double directionAngle)
{
    ::GetCL_OutEnclose_Solar_Angle(latitude, longitude, twg, roomType, direction, k, solarFactor, shieldType,
                                   airSupplyType, insideShieldMaterials, area, steady, winter, coef, month,
                                   day, groundGrade, timeZone, shadeB, shadeH, shadeL, shadeM, shadeF, shadeG,
                                   quantity, out24, directionAngle);
}

// Equals GetCL_OutEnclose_Solar_Angle without the three shield and air supply choices, the six
// shade floats and quantity, which brings 27 arguments down to 17. What remains keeps the same
// relative order.
void CDizedozevLibrary::GetCL_SkyWindow_Solar_Angle(float latitude, float longitude, float twg,
                                                    int32_t roomType, int32_t direction, float k,
                                                    float solarFactor, float area, int32_t steady,
                                                    int32_t winter, float coef, int32_t month, int32_t day,
                                                    int32_t groundGrade, float timeZone, float* out24,
                                                    double directionAngle)
{
    ::GetCL_SkyWindow_Solar_Angle(latitude, longitude, twg, roomType, direction, k, solarFactor, area, steady,
                                  winter, coef, month, day, groundGrade, timeZone, out24, directionAngle);
}

// mean sits third, between twg and twk, which the outside wall call does not have. Dropping it
// would move every later temperature one place forward. adjacentStatus precedes steady, and deltaT
// and coefficient come after the result pointer.
void CDizedozevLibrary::GetCL_InEnclose_Wall_v2005(float latitude, float twg, float mean, float twk,
                                                   float twgDay, float peak, float summerRoom, float room,
                                                   float k, float beta, float xi, float area,
                                                   int32_t adjacentStatus, int32_t steady, float* out24,
                                                   float deltaT, float coefficient)
{
    ::GetCL_InEnclose_Wall_v2005(latitude, twg, mean, twk, twgDay, peak, summerRoom, room, k, beta, xi, area,
                                 adjacentStatus, steady, out24, deltaT, coefficient);
}

// The integers roomType and adjacentStatus come together before k, while the wall version has
// adjacentStatus after area. There is no beta or xi, as in the outside window calls.
void CDizedozevLibrary::GetCL_InEnclose_Window_v2005(float latitude, float twg, float mean, float twk,
                                                     float twgDay, float peak, float summerRoom, float room,
                                                     int32_t roomType, int32_t adjacentStatus, float k,
                                                     float area, int32_t steady, float* out24, float deltaT,
                                                     float coefficient)
{
    ::GetCL_InEnclose_Window_v2005(latitude, twg, mean, twk, twgDay, peak, summerRoom, room, roomType,
                                   adjacentStatus, k, area, steady, out24, deltaT, coefficient);
}

// Has exactly the argument list of GetCL_InEnclose_Wall_v2005. The function name is the only
// difference, so choosing between wall and floor is entirely up to the caller.
void CDizedozevLibrary::GetCL_InEnclose_Floor_v2005(float latitude, float twg, float mean, float twk,
                                                    float twgDay, float peak, float summerRoom, float room,
                                                    float k, float beta, float xi, float area,
                                                    int32_t adjacentStatus, int32_t steady, float* out24,
                                                    float deltaT, float coefficient)
{
    ::GetCL_InEnclose_Floor_v2005(latitude, twg, mean, twk, twgDay, peak, summerRoom, room, k, beta, xi, area,
                                  adjacentStatus, steady, out24, deltaT, coefficient);
}

// Combines the front of the inner enclosure calls, including mean, with the height, elevation,
// wind and month tail of the roof call. It has no adjacentStatus, deltaT or coefficient.
void CDizedozevLibrary::GetCL_ProjectionFloor(float latitude, float twg, float mean, float twk, float twgDay,
                                              float peak, float summerRoom, float room, float k, float beta,
                                              float xi, float area, int32_t steady, float* out24,
                                              float height, float elevation, float winterWind,
                                              float summerWind, int32_t month)
{
    ::GetCL_ProjectionFloor(latitude, twg, mean, twk, twgDay, peak, summerRoom, room, k, beta, xi, area,
                            steady, out24, height, elevation, winterWind, summerWind, month);
}

// gapWallType takes the place that adjacentStatus has in GetCL_InEnclose_Wall_v2005. Both are
// int32_t, so a value meant for one is accepted as the other. Nothing follows out24 here.
void CDizedozevLibrary::GetCL_GapWall(float latitude, float twg, float mean, float twk, float twgDay,
                                      float peak, float summerRoom, float room, float k, float beta, float xi,
                                      float area, int32_t gapWallType, int32_t steady, float* out24)
{
    ::GetCL_GapWall(latitude, twg, mean, twk, twgDay, peak, summerRoom, room, k, beta, xi, area, gapWallType,
                    steady, out24);
}

// Needs no outdoor temperatures: the two sides are given as room and groundSide, in that order,
// and month is the only time input although 24 values come back.
void CDizedozevLibrary::GetCL_Ground(float room, float groundSide, float k, float area, int32_t month,
                                     float* out24)
{
    ::GetCL_Ground(room, groundSide, k, area, month, out24);
}

// Same arguments in the same order as GetCL_Ground, so one set of inputs can be used for both and
// only the called function decides the treatment.
void CDizedozevLibrary::GetCL_BasementWall(float room, float groundSide, float k, float area, int32_t month,
                                           float* out24)
{
    ::GetCL_BasementWall(room, groundSide, k, area, month, out24);
}

// The single pointer must lead to room for 12 times 24, that is 288 floats in one block. It is a
// flat float pointer, so an array of twelve separate row pointers does not fit.
void CDizedozevLibrary::GetDB12(float twg, float rangeSummer, float twk, float* out12x24)
{
    ::GetDB12(twg, rangeSummer, twk, out12x24);
}

// Fills a block of the same 288 float size as GetDB12. The summer pressure precedes the winter
// one, but the temperatures and the range are interleaved: twg, tws, rangeSummer, twk, and then
// rhWinter.
void CDizedozevLibrary::GetWB12(float pSummer, float pWinter, float twg, float tws, float rangeSummer,
                                float twk, float rhWinter, float* out12x24)
{
    ::GetWB12(pSummer, pWinter, twg, tws, rangeSummer, twk, rhWinter, out12x24);
}

// Takes the two seasonal pressures, summer first, and needs room for 12 floats.
void CDizedozevLibrary::GetpMonthly(float pSummer, float pWinter, float* out12)
{
    ::GetpMonthly(pSummer, pWinter, out12);
}

// Takes the same two inputs as GetpMonthly but needs room for 365 floats. A buffer sized for the
// monthly call would be overrun by 353 values, and the compiler cannot notice because both
// parameters are plain float pointers. The size leaves no slot for a leap day.
void CDizedozevLibrary::GetpDaily(float pSummer, float pWinter, float* out365)
{
    ::GetpDaily(pSummer, pWinter, out365);
}

// Only reads the two hourly arrays and writes nothing back; the answer is the return value alone.
uint8_t CDizedozevLibrary::GetIsUsingepsilon(float p, float twi, float rhWinter, const float* db24,
                                             const float* wb24)
{
    // The byte is passed back as it comes, without turning it into a bool, so a caller that needs
    // to tell several non-zero values apart still can.
    return ::GetIsUsingepsilon(p, twi, rhWinter, db24, wb24);
}

// The winter pair twi and rhWinter comes before the pair tsi and rhSummer, the reverse of the
// summer-first order of the pressure calls. t and rh carry no size in their names, unlike the
// hourly arrays, so check the library declaration before choosing their buffers.
void CDizedozevLibrary::GetIndoortRH(float p, float twi, float rhWinter, float tsi, float rhSummer,
                                     const float* db24, const float* wb24, float* t, float* rh)
{
    ::GetIndoortRH(p, twi, rhWinter, tsi, rhSummer, db24, wb24, t, rh);
}

// The input is one flat block of 8760 times 7, or 61320 floats, where 8760 is 365 days of 24
// hours. A leap year series of 8784 hours does not match that size. The three results come in the
// order max, mean, min, one float per day in each.
void CDizedozevLibrary::GetAverageWD(const float* data8760x7, float* max365, float* mean365, float* min365)
{
    ::GetAverageWD(data8760x7, max365, mean365, min365);
}

// Extends GetCL_OutEnclose_Solar_Angle by two read-only hourly arrays, globalHorizontal24 and
// dailyMean24, placed between out24 and directionAngle. Everything before them is unchanged, so a
// caller can switch between the two by adding or dropping just that pair.
void CDizedozevLibrary::GetCL_OutEnclose_Solar_Daily_Angle(
    float latitude, float longitude, float twg, int32_t roomType, int32_t direction, float k,
    float solarFactor, int32_t shieldType, int32_t airSupplyType, int32_t insideShieldMaterials, float area,
    int32_t steady, int32_t winter, float coef, int32_t month, int32_t day, int32_t groundGrade,
    float timeZone, float shadeB, float shadeH, float shadeL, float shadeM, float shadeF, float shadeG,
    int32_t quantity, float* out24, const float* globalHorizontal24, const float* dailyMean24,
    double directionAngle)
{
    ::GetCL_OutEnclose_Solar_Daily_Angle(
        latitude, longitude, twg, roomType, direction, k, solarFactor, shieldType, airSupplyType,
        insideShieldMaterials, area, steady, winter, coef, month, day, groundGrade, timeZone, shadeB, shadeH,
        shadeL, shadeM, shadeF, shadeG, quantity, out24, globalHorizontal24, dailyMean24, directionAngle);
}

// Relates to GetCL_SkyWindow_Solar_Angle as the other daily call does to its plain form: the same
// two arrays are inserted after out24. const keeps them apart from the output only for the reader,
// since a writable array is accepted in all three places.
void CDizedozevLibrary::GetCL_SkyWindow_Solar_Daily_Angle(float latitude, float longitude, float twg,
                                                          int32_t roomType, int32_t direction, float k,
                                                          float solarFactor, float area, int32_t steady,
                                                          int32_t winter, float coef, int32_t month,
                                                          int32_t day, int32_t groundGrade, float timeZone,
                                                          float* out24, const float* globalHorizontal24,
                                                          const float* dailyMean24, double directionAngle)
{
    ::GetCL_SkyWindow_Solar_Daily_Angle(latitude, longitude, twg, roomType, direction, k, solarFactor, area,
                                        steady, winter, coef, month, day, groundGrade, timeZone, out24,
                                        globalHorizontal24, dailyMean24, directionAngle);
}

// The range comes first and twn second, although GetDB12 and GetDB12_Heating start with a
// temperature and put the range after it. Both are floats, so the usual order would be accepted
// silently.
void CDizedozevLibrary::GetTWN(float rangeSummer, float twn, float* out24)
{
    ::GetTWN(rangeSummer, twn, out24);
}

// Has the shape of GetDB12 with twn in the place of twk, and fills a block of the same 288 floats.
// The two calls cannot be told apart by types, so the third argument must be picked to suit the
// name.
void CDizedozevLibrary::GetDB12_Heating(float twg, float rangeSummer, float twn, float* out12x24)
{
    ::GetDB12_Heating(twg, rangeSummer, twn, out12x24);
}

// Keeps no copy of the area, so it cannot be read back through this object; a caller that needs to
// restore an earlier value has to remember it.
void CDizedozevLibrary::SetRoomOpeningArea(float area)
{
    ::SetRoomOpeningArea(area);
}

// The only method here that delivers its result as a float return value, so there is no buffer to
// supply. It is given just the count of walls with windows.
float CDizedozevLibrary::GetHL_AirChanges(int32_t wallsWithWindows)
{
    return ::GetHL_AirChanges(wallsWithWindows);
}

// Separate from the roomType argument that many of the load calls take: setting it here does not
// change what those wrappers pass on, because each forwards its own parameter.
void CDizedozevLibrary::SetRoomType(int32_t roomType)
{
    ::SetRoomType(roomType);
}

// Takes the season as an int32_t named winter, the same form as the winter argument of the load
// calls, which still have to be given theirs explicitly.
void CDizedozevLibrary::SetStepSeason(int32_t winter)
{
    ::SetStepSeason(winter);
}

// The order north, east, south-east, south is the one used by the four factors inside the wall and
// window calls, so one set of variables can serve both routes. Those calls forward their own four
// factors regardless of what is set here.
void CDizedozevLibrary::SetOrientationCoefficients(float north, float east, float southEast, float south)
{
    ::SetOrientationCoefficients(north, east, southEast, south);
}

// After directionAngle comes a tail that many of the heating calls below share: rate0 by value,
// then nine float pointers in the mixed order rate1, rate2, block0, rate3, rate4, rate5, block1,
// block2, block3. block0 sits between the rates, so a list sorted by name would compile and send
// results to the wrong places. The blocks carry no size.
void CDizedozevLibrary::GetHL_OutWall_Angle_v2012(int32_t direction, float area, float k, float tn,
                                                  const float* profile24, int32_t industry, float height,
                                                  float gradient, float coefNorth, float coefEast,
                                                  float coefSouthEast, float coefSouth, float windPlus,
                                                  float elevation, float windSpeed, float* out24,
                                                  double directionAngle, float rate0, float* rate1,
                                                  float* rate2, float* block0, float* rate3, float* rate4,
                                                  float* rate5, float* block1, float* block2, float* block3)
{
    ::GetHL_OutWall_Angle_v2012(direction, area, k, tn, profile24, industry, height, gradient, coefNorth,
                                coefEast, coefSouthEast, coefSouth, windPlus, elevation, windSpeed, out24,
                                directionAngle, rate0, rate1, rate2, block0, rate3, rate4, rate5, block1,
                                block2, block3);
}

// Takes 48 arguments and has two hourly results, infiltration24 before total24. wallLoss24 is a
// const input, so the wall loss must be worked out before this call. Elevation and windSpeed come
// before the directional factors here, but after them in GetHL_OutWall_Angle_v2012. reserved is a
// double and must be passed even so, or rate0 would take its place and the pointers would no
// longer line up.
void CDizedozevLibrary::GetHL_OutWindow_Angle_v2012(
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
    ::GetHL_OutWindow_Angle_v2012(
        direction, area, k, tn, profile24, industry, height, gradient, elevation, windSpeed, isColdAir,
        doorType, storeyCount, coefNorth, coefEast, coefSouthEast, coefSouth, windPlus, crackExponent,
        orientationFactor, thermalPressureCoef, windPressureDiff, simplified, estimation, wallsWithWindows,
        roomArea, wallLoss24, buildingHeight, crackLength, tightnessGrade, partitionType, shaftTemp, latitude,
        twg, infiltration24, total24, directionAngle, reserved, rate0, rate1, rate2, block0, rate3, rate4,
        rate5, block1, block2, block3);
}

// Delivers six separate results instead of an hourly array, and has none of the rate and block
// tail. grade is an int32_t pointer among float pointers, so it needs its own integer variable;
// the tightnessGrade input is taken by value and stays unchanged. Elevation comes before height
// here, the other way round from the heating calls that take both.
void CDizedozevLibrary::GetHL_CrackAir_v2012(float elevation, float height, float windSpeed, float crackExponent,
                                          float orientationFactor, float thermalPressureCoef,
                                          float windPressureDiff, int32_t simplified, float buildingHeight,
                                          float crackLength, int32_t tightnessGrade, int32_t partitionType,
                                          float shaftTemp, float outdoorTemp, float* l0, float* m,
                                          float* airFlow, float* crackCoef, int32_t* grade,
                                          float* thermalPressure)
{
    ::GetHL_CrackAir_v2012(elevation, height, windSpeed, crackExponent, orientationFactor, thermalPressureCoef,
                           windPressureDiff, simplified, buildingHeight, crackLength, tightnessGrade, partitionType,
                           shaftTemp, outdoorTemp, l0, m, airFlow, crackCoef, grade, thermalPressure);
}

// storeyCount, status and adjacentTemp describe the neighbouring side and come right after the
// profile. nearRoomDelta follows out24 and stands directly before rate0; both are floats, so
// exchanging them is not caught.
void CDizedozevLibrary::GetHL_IndoorWindow_v2012(float area, float k, float tn, const float* profile24,
                                                 int32_t storeyCount, int32_t status, float adjacentTemp,
                                                 int32_t industry, float height, float gradient, float* out24,
                                                 float nearRoomDelta, float rate0, float* rate1, float* rate2,
                                                 float* block0, float* rate3, float* rate4, float* rate5,
                                                 float* block1, float* block2, float* block3)
{
    ::GetHL_IndoorWindow_v2012(area, k, tn, profile24, storeyCount, status, adjacentTemp, industry, height,
                               gradient, out24, nearRoomDelta, rate0, rate1, rate2, block0, rate3, rate4,
                               rate5, block1, block2, block3);
}

// Matches GetHL_IndoorWindow_v2012 type for type. The difference after out24 is called
// thisMinusNeighbour, which fixes its sign: with 20 in this room and 15 next door the value is 5,
// and the reverse case gives -5.
void CDizedozevLibrary::GetHL_IndoorWall_v2012(float area, float k, float tn, const float* profile24,
                                               int32_t storeyCount, int32_t status, float adjacentTemp,
                                               int32_t industry, float height, float gradient, float* out24,
                                               float thisMinusNeighbour, float rate0, float* rate1,
                                               float* rate2, float* block0, float* rate3, float* rate4,
                                               float* rate5, float* block1, float* block2, float* block3)
{
    ::GetHL_IndoorWall_v2012(area, k, tn, profile24, storeyCount, status, adjacentTemp, industry, height,
                             gradient, out24, thisMinusNeighbour, rate0, rate1, rate2, block0, rate3, rate4,
                             rate5, block1, block2, block3);
}

// Like the indoor wall call but without storeyCount, so status is the first integer after the
// profile. A storey count left in by mistake would be read as status and push the rest out of
// line.
void CDizedozevLibrary::GetHL_Ceiling_v2012(float area, float k, float tn, const float* profile24,
                                            int32_t status, float adjacentTemp, int32_t industry,
                                            float height, float gradient, float* out24,
                                            float temperatureRange, float rate0, float* rate1, float* rate2,
                                            float* block0, float* rate3, float* rate4, float* rate5,
                                            float* block1, float* block2, float* block3)
{
    ::GetHL_Ceiling_v2012(area, k, tn, profile24, status, adjacentTemp, industry, height, gradient, out24,
                          temperatureRange, rate0, rate1, rate2, block0, rate3, rate4, rate5, block1, block2,
                          block3);
}

// Has the same list as GetHL_Ceiling_v2012, so only the name chosen by the caller decides whether
// the surface is treated as ceiling or floor.
void CDizedozevLibrary::GetHL_Floor_v2012(float area, float k, float tn, const float* profile24,
                                          int32_t status, float adjacentTemp, int32_t industry, float height,
                                          float gradient, float* out24, float temperatureRange, float rate0,
                                          float* rate1, float* rate2, float* block0, float* rate3,
                                          float* rate4, float* rate5, float* block1, float* block2,
                                          float* block3)
{
    ::GetHL_Floor_v2012(area, k, tn, profile24, status, adjacentTemp, industry, height, gradient, out24,
                        temperatureRange, rate0, rate1, rate2, block0, rate3, rate4, rate5, block1, block2,
                        block3);
}

// Direction and obliquity come after the profile pointer here. obliquity is a float between two
// integers, so a slip with direction or industry would cut its fraction without an error.
void CDizedozevLibrary::GetHL_Skylight_Angle_v2012(float area, float k, float tn, const float* profile24,
                                                   int32_t direction, float obliquity, int32_t industry,
                                                   float height, float gradient, float elevation,
                                                   float windSpeed, float* out24, double directionAngle,
                                                   float rate0, float* rate1, float* rate2, float* block0,
                                                   float* rate3, float* rate4, float* rate5, float* block1,
                                                   float* block2, float* block3)
{
    ::GetHL_Skylight_Angle_v2012(area, k, tn, profile24, direction, obliquity, industry, height, gradient,
                                 elevation, windSpeed, out24, directionAngle, rate0, rate1, rate2, block0,
                                 rate3, rate4, rate5, block1, block2, block3);
}

// Takes direction and obliquity before tn, unlike GetHL_Skylight_Angle_v2012, which has them after
// the profile. From industry to the end the two lists agree, so only the front has to be
// rearranged when one call is written from the other.
void CDizedozevLibrary::GetHL_Roof_Angle_v2012(float area, float k, int32_t direction, float obliquity,
                                               float tn, const float* profile24, int32_t industry,
                                               float height, float gradient, float elevation, float windSpeed,
                                               float* out24, double directionAngle, float rate0, float* rate1,
                                               float* rate2, float* block0, float* rate3, float* rate4,
                                               float* rate5, float* block1, float* block2, float* block3)
{
    ::GetHL_Roof_Angle_v2012(area, k, direction, obliquity, tn, profile24, industry, height, gradient,
                             elevation, windSpeed, out24, directionAngle, rate0, rate1, rate2, block0, rate3,
                             rate4, rate5, block1, block2, block3);
}

// Needs elevation and windSpeed but no direction, obliquity or directionAngle, so rate0 follows
// out24 at once. A leftover angle would be taken as rate0.
void CDizedozevLibrary::GetHL_BlindStory_v2012(float area, float k, float tn, const float* profile24,
                                               int32_t industry, float height, float gradient,
                                               float elevation, float windSpeed, float* out24, float rate0,
                                               float* rate1, float* rate2, float* block0, float* rate3,
                                               float* rate4, float* rate5, float* block1, float* block2,
                                               float* block3)
{
    ::GetHL_BlindStory_v2012(area, k, tn, profile24, industry, height, gradient, elevation, windSpeed, out24,
                             rate0, rate1, rate2, block0, rate3, rate4, rate5, block1, block2, block3);
}

// Has no wind, elevation, neighbour or direction inputs: out24 follows gradient directly, and the
// shared tail follows out24.
void CDizedozevLibrary::GetHL_Ground_v2012(float area, float k, float tn, const float* profile24,
                                           int32_t industry, float height, float gradient, float* out24,
                                           float rate0, float* rate1, float* rate2, float* block0,
                                           float* rate3, float* rate4, float* rate5, float* block1,
                                           float* block2, float* block3)
{
    ::GetHL_Ground_v2012(area, k, tn, profile24, industry, height, gradient, out24, rate0, rate1, rate2,
                         block0, rate3, rate4, rate5, block1, block2, block3);
}

// Shares its list with GetHL_Ground_v2012. Unlike GetCL_Ground and GetCL_BasementWall, neither
// heating call takes a ground side temperature or a month.
void CDizedozevLibrary::GetHL_BasementWall_v2012(float area, float k, float tn, const float* profile24,
                                                 int32_t industry, float height, float gradient, float* out24,
                                                 float rate0, float* rate1, float* rate2, float* block0,
                                                 float* rate3, float* rate4, float* rate5, float* block1,
                                                 float* block2, float* block3)
{
    ::GetHL_BasementWall_v2012(area, k, tn, profile24, industry, height, gradient, out24, rate0, rate1, rate2,
                               block0, rate3, rate4, rate5, block1, block2, block3);
}

// Has the same list as GetHL_BlindStory_v2012, with elevation and windSpeed between gradient and
// out24. Calls for surfaces without wind inputs cannot be adapted by changing the name alone.
void CDizedozevLibrary::GetHL_OutFloor_v2012(float area, float k, float tn, const float* profile24,
                                             int32_t industry, float height, float gradient, float elevation,
                                             float windSpeed, float* out24, float rate0, float* rate1,
                                             float* rate2, float* block0, float* rate3, float* rate4,
                                             float* rate5, float* block1, float* block2, float* block3)
{
    ::GetHL_OutFloor_v2012(area, k, tn, profile24, industry, height, gradient, elevation, windSpeed, out24,
                           rate0, rate1, rate2, block0, rate3, rate4, rate5, block1, block2, block3);
}

// gapWallType is an integer placed between out24 and rate0, where the ceiling and floor calls have
// the float temperatureRange. A range of 2.5 passed here by mistake would become type 2.
void CDizedozevLibrary::GetHL_FengWall_v2012(float area, float k, float tn, const float* profile24,
                                             int32_t industry, float height, float gradient, float* out24,
                                             int32_t gapWallType, float rate0, float* rate1, float* rate2,
                                             float* block0, float* rate3, float* rate4, float* rate5,
                                             float* block1, float* block2, float* block3)
{
    ::GetHL_FengWall_v2012(area, k, tn, profile24, industry, height, gradient, out24, gapWallType, rate0,
                           rate1, rate2, block0, rate3, rate4, rate5, block1, block2, block3);
}

// Takes eight pairs, each an amount followed by its own hourly schedule, four named consumption
// and then four named emission. The schedules are numbered only by position: sched5 belongs to
// emissionEquipment. Because the pairs all have the same types, exchanging two whole pairs
// compiles and moves an amount to another heading. All eight end up in a single out24, so the
// separate shares cannot be recovered from the result.
void CDizedozevLibrary::GetHL_Others(float consumptionWater, const float* sched1, float consumptionColdObject,
                                     const float* sched2, float consumptionVentilation, const float* sched3,
                                     float consumptionOther, const float* sched4, float emissionEquipment,
                                     const float* sched5, float emissionHotDuct, const float* sched6,
                                     float emissionHotObject, const float* sched7, float emissionOther,
                                     const float* sched8, float* out24)
{
    ::GetHL_Others(consumptionWater, sched1, consumptionColdObject, sched2, consumptionVentilation, sched3,
                   consumptionOther, sched4, emissionEquipment, sched5, emissionHotDuct, sched6,
                   emissionHotObject, sched7, emissionOther, sched8, out24);
}

// The check answers in two ways: the returned byte and the values behind rMin and r. Each pointer
// refers to a float owned by the caller, not to an hourly array.
uint8_t CDizedozevLibrary::CheckMinK_OutWall(float k, float d, float tn, float rhn, float tw, float twMin,
                                             int32_t industry, float storeyHeight, float gradient,
                                             int32_t buildingType, float* rMin, float* r)
{
    // The order rMin, then r matters, as both are float pointers; exchanged, the required and the
    // other value would trade places while the returned byte looked the same.
    return ::CheckMinK_OutWall(k, d, tn, rhn, tw, twMin, industry, storeyHeight, gradient, buildingType, rMin,
                               r);
}

// Takes wallRMin as an input, so the minimum for the wall has to be known first, for instance from
// the rMin that CheckMinK_OutWall writes. It needs no temperatures, humidity or building type of
// its own.
uint8_t CDizedozevLibrary::CheckMinK_OutDoor(float wallRMin, float k, float* rMin, float* r)
{
    // wallRMin is passed by value and rMin by pointer, so a caller may use the same variable for
    // both; the wall figure is then lost once the library writes to it.
    return ::CheckMinK_OutDoor(wallRMin, k, rMin, r);
}

// Extends the outside wall check by storeyCount, status and adjacentTemp after twMin.
// thisMinusNeighbour stands after the two outputs and follows the sign in its name, as in
// GetHL_IndoorWall_v2012, so the same variable can go to both.
uint8_t CDizedozevLibrary::CheckMinK_IndoorWall_v2005(float k, float d, float tn, float rhn, float tw,
                                                      float twMin, int32_t storeyCount, int32_t status,
                                                      float adjacentTemp, int32_t industry,
                                                      float storeyHeight, float gradient,
                                                      int32_t buildingType, float* rMin, float* r,
                                                      float thisMinusNeighbour)
{
    // tw and twMin are still handed over although the other side is described by status and
    // adjacentTemp, so the caller must fill them with something meaningful in either case.
    return ::CheckMinK_IndoorWall_v2005(k, d, tn, rhn, tw, twMin, storeyCount, status, adjacentTemp, industry,
                                        storeyHeight, gradient, buildingType, rMin, r, thisMinusNeighbour);
}

// Drops storeyCount from the indoor wall list and ends in temperatureRange instead of
// thisMinusNeighbour. Both endings are floats, so a signed difference would be accepted where a
// range is expected.
uint8_t CDizedozevLibrary::CheckMinK_Ceiling_v2005(float k, float d, float tn, float rhn, float tw,
                                                   float twMin, int32_t status, float adjacentTemp,
                                                   int32_t industry, float storeyHeight, float gradient,
                                                   int32_t buildingType, float* rMin, float* r,
                                                   float temperatureRange)
{
    return ::CheckMinK_Ceiling_v2005(k, d, tn, rhn, tw, twMin, status, adjacentTemp, industry, storeyHeight,
                                     gradient, buildingType, rMin, r, temperatureRange);
}

// Takes the same arguments in the same order as CheckMinK_Ceiling_v2005, so a caller can prepare
// one set and choose the function by surface.
uint8_t CDizedozevLibrary::CheckMinK_Floor_v2005(float k, float d, float tn, float rhn, float tw, float twMin,
                                                 int32_t status, float adjacentTemp, int32_t industry,
                                                 float storeyHeight, float gradient, int32_t buildingType,
                                                 float* rMin, float* r, float temperatureRange)
{
    return ::CheckMinK_Floor_v2005(k, d, tn, rhn, tw, twMin, status, adjacentTemp, industry, storeyHeight,
                                   gradient, buildingType, rMin, r, temperatureRange);
}

// Shares its list with CheckMinK_OutWall. The surfaces exposed to outdoor air use tw and twMin
// with no neighbour status.
uint8_t CDizedozevLibrary::CheckMinK_Roof(float k, float d, float tn, float rhn, float tw, float twMin,
                                          int32_t industry, float storeyHeight, float gradient,
                                          int32_t buildingType, float* rMin, float* r)
{
    return ::CheckMinK_Roof(k, d, tn, rhn, tw, twMin, industry, storeyHeight, gradient, buildingType, rMin,
                            r);
}

// The third check with the list of CheckMinK_OutWall, next to CheckMinK_Roof. If one of the three
// library functions gains a parameter, the others will not follow by themselves, and the wrapper
// and its declaration must change with it.
uint8_t CDizedozevLibrary::CheckMinK_OutFloor(float k, float d, float tn, float rhn, float tw, float twMin,
                                              int32_t industry, float storeyHeight, float gradient,
                                              int32_t buildingType, float* rMin, float* r)
{
    return ::CheckMinK_OutFloor(k, d, tn, rhn, tw, twMin, industry, storeyHeight, gradient, buildingType,
                                rMin, r);
}

// ribHeight and ribDistance are inserted after d, giving six more floats before the first integer
// than k and d alone. Leaving out just one of them shifts the temperatures, and industry then
// receives a storey height.
uint8_t CDizedozevLibrary::CheckMinK_BlindStory(float k, float d, float ribHeight, float ribDistance,
                                                float tn, float rhn, float tw, float twMin, int32_t industry,
                                                float storeyHeight, float gradient, int32_t buildingType,
                                                float* rMin, float* r)
{
    return ::CheckMinK_BlindStory(k, d, ribHeight, ribDistance, tn, rhn, tw, twMin, industry, storeyHeight,
                                  gradient, buildingType, rMin, r);
}

// The second argument is the integer groundType, while the other surface checks have the float d
// there. A d of 2.5 passed out of habit would be cut to 2 and taken as a ground type.
uint8_t CDizedozevLibrary::CheckMinK_Ground(float k, int32_t groundType, float tn, float rhn, float tw,
                                            float twMin, int32_t industry, float storeyHeight, float gradient,
                                            int32_t buildingType, float* rMin, float* r)
{
    return ::CheckMinK_Ground(k, groundType, tn, rhn, tw, twMin, industry, storeyHeight, gradient,
                              buildingType, rMin, r);
}

// gapWallType comes last, after rMin and r, whereas GetHL_FengWall_v2012 has it before rate0. Up
// to r the list is that of CheckMinK_OutWall.
uint8_t CDizedozevLibrary::CheckMinK_FengWall(float k, float d, float tn, float rhn, float tw, float twMin,
                                              int32_t industry, float storeyHeight, float gradient,
                                              int32_t buildingType, float* rMin, float* r,
                                              int32_t gapWallType)
{
    return ::CheckMinK_FengWall(k, d, tn, rhn, tw, twMin, industry, storeyHeight, gradient, buildingType,
                                rMin, r, gapWallType);
}

// Takes a second pair, recordK and recordD, right after k and d. All four are floats in a row, so
// mixing up the pairs is accepted and would change which values are checked.
uint8_t CDizedozevLibrary::CheckMinK_BasementWall(float k, float d, float recordK, float recordD, float tn,
                                                  float rhn, float tw, float twMin, int32_t industry,
                                                  float storeyHeight, float gradient, int32_t buildingType,
                                                  float* rMin, float* r)
{
    // The two pairs are forwarded separately, with no choice or merging between them here; how
    // they are weighed against each other is decided in the library function.
    return ::CheckMinK_BasementWall(k, d, recordK, recordD, tn, rhn, tw, twMin, industry, storeyHeight,
                                    gradient, buildingType, rMin, r);
}
