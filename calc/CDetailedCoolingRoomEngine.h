#pragma once
#include "calc/CRoomLoadEngineBase.h"
#include "calc/RoomCalcContext.h"

class CCalculate_Result_IsACLoadCalculation;

// The room engine of the detailed air-conditioning type 3: the summer and winter design-day loads
// of a room element kind by kind, and the pump and pipe load of its building.
class CDetailedCoolingRoomEngine : public CRoomLoadEngineBase
{
public:
    explicit CDetailedCoolingRoomEngine(CCalculate_Manager& manager) : m_manager(manager) {}

    // A room that has its result keeps it and counts again in the index areas.
    bool CalculateRoomLoads(CCalculate_Manager& manager, CCalculate_Room& room,
                            const CElementDetailCallback& detail) override;
    // The pump and pipe load of a building under design type 3, into its result record.
    void CalculatePumpAndPipeLoad(CCalculate_Manager& manager, CCalculate_Building& building) override;

    // Design type 3: the detailed air-conditioning loads of the room, element kind by kind.
    void CalculateACLoadDetailed(RoomCalcContext& context, CCalculate_Room& room);
    // Reads the design weather and the branch's Initialization settings; sets context.WinterSteady.
    ACDesignConditions ReadACDesignConditions(RoomCalcContext& context);
    // Summer outputs: times CoolPlusFactor when CoolPlusOn.
    static void ApplyACSummerFactors(const RoomCalcContext& context, float* values24);
    // Winter outputs: times HeatRebateFactor when rebate (envelope, outdoor air, infiltration),
    // then times CoolPlusFactor when CoolPlusOn.
    static void ApplyACWinterFactors(const RoomCalcContext& context, float* values24, bool rebate);
    // Winter solar arrays: zeroed unless "ContainSunSolarWinter" is 1.
    static void ApplyACWinterSolarSwitch(const ACDesignConditions& conditions, float* values24);
    // Adds summer24 to each summer destination when SummerCooling, winter24 to each winter
    // destination when WinterAC (null destinations are skipped).
    static void AddACSeasonPair(const RoomCalcContext& context, float* summerDestination,
                                const float* summer24, float* winterDestination, const float* winter24);
    // Fan and duct temperature rise and enclosure moisture of the room (arrays 108, 109, 116-119).
    void CalculateACRoomLevelLoads(RoomCalcContext& context, CCalculate_Result_IsACLoadCalculation& result);
    // The room totals, the unit conversion and the room's share of the index areas. The winter
    // design day's heating counts no moisture as heat (CHeatedHour).
    void CalculateACTotals(RoomCalcContext& context, CCalculate_Result_IsACLoadCalculation& result);

    // Detailed passes: outdoor air and internal loads.
    void CalculateACOutdoorAir(RoomCalcContext& context, const ACDesignConditions& conditions,
                               CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACPeople(RoomCalcContext& context, const ACDesignConditions& conditions,
                           CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACLighting(RoomCalcContext& context, const ACDesignConditions& conditions,
                             CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACHeatingEquipment(RoomCalcContext& context, const ACDesignConditions& conditions,
                                     CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACElectricEquipment(RoomCalcContext& context, const ACDesignConditions& conditions,
                                      CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACElectronicEquipment(RoomCalcContext& context, const ACDesignConditions& conditions,
                                        CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    // Food with its chemical reaction.
    void CalculateACFood(RoomCalcContext& context, const ACDesignConditions& conditions,
                         CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACEvaporating(RoomCalcContext& context, const ACDesignConditions& conditions,
                                CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACInfiltration(RoomCalcContext& context, const ACDesignConditions& conditions,
                                 CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);

    // Detailed passes: outside walls with their doors and windows; glass curtain walls.
    void CalculateACOutsideWalls(RoomCalcContext& context, const ACDesignConditions& conditions,
                                 CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACGlassCurtainWalls(RoomCalcContext& context, const ACDesignConditions& conditions,
                                      CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);

    // Detailed passes: floors, roofs, ground and inner envelope.
    void CalculateACCeilings(RoomCalcContext& context, const ACDesignConditions& conditions,
                             CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACFloors(RoomCalcContext& context, const ACDesignConditions& conditions,
                           CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACBlindStoreys(RoomCalcContext& context, const ACDesignConditions& conditions,
                                 CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACGlassRoofs(RoomCalcContext& context, const ACDesignConditions& conditions,
                               CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACGrounds(RoomCalcContext& context, const ACDesignConditions& conditions,
                            CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACBasementWalls(RoomCalcContext& context, const ACDesignConditions& conditions,
                                  CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACProjectionFloors(RoomCalcContext& context, const ACDesignConditions& conditions,
                                     CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACGapWalls(RoomCalcContext& context, const ACDesignConditions& conditions,
                             CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACInsideWalls(RoomCalcContext& context, const ACDesignConditions& conditions,
                                CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    void CalculateACRoofs(RoomCalcContext& context, const ACDesignConditions& conditions,
                          CCalculate_Room& room, CCalculate_Result_IsACLoadCalculation& result);
    // The season's factors on an envelope output: the summer one, or the winter one with the rebate.
    static void ApplySeasonFactors(const RoomCalcContext& context, ACSeason s, float* values);

private:
    CCalculate_Manager& m_manager;
};
