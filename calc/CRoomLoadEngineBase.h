#pragma once
#include <functional>

class CCalculate_Building;
class CCalculate_Manager;
class CCalculate_Room;
class CElementBase;

// Called by the detailed heating calculation after each element it calculates, with the element,
// its detail rates (7 values; 13 when flag is 1, the last six an opening's cold-air infiltration by
// the crack method, RoomCalcContext::DetailRates; flag 2 marks an opening whose infiltration is
// estimated by the room's air changes), detail blocks (8 x 24), its 24 hourly loads, a second array of 24
// values, the flag and the element's area as the calculation took it (m², net of openings, times
// the quantity). Only the heating-load calculation book supplies one.
using CElementDetailCallback = std::function<void(CElementBase* element, float* rates, float (*blocks)[24],
                                                  float* loads, float* extra, int flag, double factor)>;

// A room engine: the loads of one room and the pump and pipe load of a building. The manager has
// one per family of design types (CEstimateRoomEngine 0-2, CDetailedCoolingRoomEngine 3,
// CStepCoolingRoomEngine 4-5, CHeatingRoomEngine 6-8) and picks it by design type; one given to
// it (CCalculate_Manager::SetRoomEngine) is called in their place for every room and building.
class CRoomLoadEngineBase
{
public:
    virtual ~CRoomLoadEngineBase() = default;

    // True when the room was calculated, reused or skipped; false when the run's stop flag was set
    // on entry or the room failed (then reported and the stop flag set).
    virtual bool CalculateRoomLoads(CCalculate_Manager& manager, CCalculate_Room& room,
                                    const CElementDetailCallback& detail) = 0;
    // Adds the building's pump and pipe load into its result record.
    virtual void CalculatePumpAndPipeLoad(CCalculate_Manager& manager, CCalculate_Building& building) = 0;
};
