#pragma once
#include "calc/CRoomLoadEngineBase.h"

class CCalculate_Result_IsACLoadStepCalculation;
class CSeasonBounds;
struct RoomCalcContext;

// The room engine of the monthly (4) and daily (5) air-conditioning types: the element passes of
// the detailed calculation run once per month's design day or per day of the weather year.
class CStepCoolingRoomEngine : public CRoomLoadEngineBase
{
public:
    explicit CStepCoolingRoomEngine(CCalculate_Manager& manager) : m_manager(manager) {}

    bool CalculateRoomLoads(CCalculate_Manager& manager, CCalculate_Room& room,
                            const CElementDetailCallback& detail) override;
    // The step types have no pump and pipe load.
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}

    // The values of one step (a month's design day or a day of the year), of one pass of the
    // element routines over its steps, and the daily climate of a room (ACStepArgs.h).
    struct ACStep;
    struct ACStepPass;
    struct ACDailyClimate;
    // Design type 4: the design day of every month into the room's 12 step records, from the
    // monthly climate the library derives from the design weather.
    void CalculateACLoadMonthly(RoomCalcContext& context, CCalculate_Room& room);
    // Design type 5: every day of the year into the room's 365 step records, from the project's
    // annual hourly weather: two passes (winter and summer indoor state), each hour taken from the
    // pass that needs conditioning, then the operating scheme's hours. Raises when the project has
    // no usable annual hourly weather (the user has been told).
    void CalculateACLoadDaily(RoomCalcContext& context, CCalculate_Room& room);
    // One pass of every element over the 365 days with the indoor state of day d at
    // passTemperature[d] (℃), passHumidity[d] (%): loads times FullYearPlusFactor, then the indoor
    // sums of each record (SumIndoorLoads) and the record converted to the project's unit. In the
    // heating pass (heats) the hours whose indoor sensible load heats are hours the room is heated
    // on the days its heating counts (climate.HeatedDay), and their outdoor air is treated as
    // theirs (COutdoorAirBand).
    void CalculateRoomDailyACLoads(CCalculate_Room& room, const RoomCalcContext& context,
                                   const ACDailyClimate& climate, const float* passTemperature,
                                   const float* passHumidity, bool heats,
                                   CCalculate_Result_IsACLoadStepCalculation* result);
    // The element passes of the monthly and daily types, in the order of the detailed calculation:
    // every element of the room once per step, added into records[step] (people and lighting
    // written into it). Leaves the sums to the caller.
    void CalculateACStepElements(const RoomCalcContext& context, CCalculate_Room& room,
                                 const ACStepPass& pass, CCalculate_Result_IsACLoadStepCalculation* records);
    // The room's day d hour h from the winter pass W or the summer pass S: on a winter day W when
    // it has an indoor heating load (its sensible load heats: CHeatedHour), else S when that has an
    // indoor cooling load, else W with the room loads cleared; on other days the same with S
    // first, but that on a day the room's heating counts (heatedDay) an hour W heats is S's only
    // where S's sensible load cools, its moisture alone making no heated hour cooled. W treats the
    // air of its hours that heat as a heated room's on those days, S never (COutdoorAirBand): an
    // hour takes W's air only where it takes W's heating on such a day, else S's. Every day is
    // summed afterwards.
    static void MergeACDailyPasses(const int* winterDay, const int* heatedDay,
                                   const CCalculate_Result_IsACLoadStepCalculation* winterPass,
                                   const CCalculate_Result_IsACLoadStepCalculation* summerPass,
                                   CCalculate_Result_IsACLoadStepCalculation* room);
    // Whether a step (month of 12, day of 365) counts as winter: one in the heating season alone
    // does, one in the cooling season alone does not, and one in both or neither as the weather
    // judged it (byWeather).
    static bool IsWinterStep(const CSeasonBounds& seasons, int step, int steps, bool byWeather);
    // Whether a step keeps its outdoor air between the two indoor states (COutdoorAirBand): a
    // winter step does, and one lying in both seasons, however the weather judged it.
    static bool IsBandStep(const CSeasonBounds& seasons, int step, int steps, bool winter);
    // Whether the room's heating counts in a step: it lies in the heating season and the room's air
    // conditioning heats (WinterAC). Its hours that lose heat are then hours it is heated at.
    static bool IsHeatedStep(const CSeasonBounds& seasons, const RoomCalcContext& context, int step,
                             int steps);
    // Each step keeps the loads of the seasons it lies in (KeepSeasons), and of those only what the
    // room's air conditioning does: its cooling when it cools (ACRoomQuantity), its heating when it
    // heats (ACHRoomQuantity), as the other air-conditioning types leave out a side it is not for;
    // a step lying in seasons none of which the room is conditioned in carries no outdoor airflow.
    static void KeepSeasons(const CSeasonBounds& seasons, const RoomCalcContext& context,
                            CCalculate_Result_IsACLoadStepCalculation* records, int steps);
    // The indoor state of one day: the warmer of (tempA, rhA) and (tempB, rhB) when the day's
    // highest outdoor value reaches their midpoint, else the cooler. pressure and wetBulb24 are
    // ignored. Always true.
    static bool SelectDayIndoorState(float pressure, float tempA, float rhA, float tempB, float rhB,
                                     const float* dryBulb24, const float* wetBulb24, float& temp, float& rh);

private:
    CCalculate_Manager& m_manager;
};
