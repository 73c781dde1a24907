#pragma once
#include "calc/CRoomLoadEngineBase.h"
#include "model/CFacingSides.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CCalcLibraryBase;
class CElementBase;
class CHeatingStepMemo;
struct RoomCalcContext;

// The room engine of the heating design types 6, 7 and 8: the heating losses of a room, element
// kind by kind. Keeps the run's outdoor profiles and the steps of the elements met so far for as
// long as the manager it serves.
class CHeatingRoomEngine : public CRoomLoadEngineBase
{
public:
    explicit CHeatingRoomEngine(CCalculate_Manager& manager);
    ~CHeatingRoomEngine() override;

    bool CalculateRoomLoads(CCalculate_Manager& manager, CCalculate_Room& room,
                            const CElementDetailCallback& detail) override;
    // The heating types have no pump and pipe load.
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}

    // The heating losses of the room, element kind by kind, into its result record: the winter
    // design day (6) with the plus factor and the element-detail callback; a design day per month
    // (7) or every day of the project's hourly weather (8) into the room's 12 or 365 records. Every
    // type names the heat exchanged between dwellings apart from the load, in arrays 25 to 32.
    // Raises when the daily type finds no hourly weather (the
    // user has been told), a construction record is missing or an Initialization value does not
    // convert.
    void CalculateHeatingLoads(RoomCalcContext& context, CCalculate_Room& room);
    // The state of one room's heating calculation, shared by its passes (SHeatingRun.h).
    struct SHeatingRun;
    // Outside walls, each with its doors and then its windows.
    void CalculateHeatingOutsideWalls(SHeatingRun& run);
    void CalculateHeatingGlassCurtainWalls(SHeatingRun& run);
    // Inside walls, each after its doors and windows; skipped with them when the adjacent room
    // named by the wall is missing.
    void CalculateHeatingInsideWalls(SHeatingRun& run);
    // Floor slabs (kind 16) or floors (21); skipped when the adjacent room they name is missing.
    void CalculateHeatingSlabs(SHeatingRun& run, int kind);
    // Roofs, each after its skylights.
    void CalculateHeatingRoofs(SHeatingRun& run);
    // The kinds with one array: attics (19), glass roofs (20), ground (22), basement walls (29),
    // projection floors (23), gap walls (24).
    void CalculateHeatingElements(SHeatingRun& run, int kind);
    void CalculateHeatingOtherLoads(SHeatingRun& run);
    // The sides of the room that hold windows or glass curtain walls (CFacingSides), whose count sets
    // the air-change rate of the infiltration estimate; however many walls a side is entered as.
    static std::vector<CFacingSides::Side> WindowSides(CCalculate_Manager& manager, CCalculate_Room& room);
    // Whether the heating types take cold-air infiltration by air changes ("IsDWLEstimation" a whole
    // number other than 0, as the run passes it on) rather than through the cracks of the openings.
    // A value that is no whole number is none (the run refuses it).
    static bool InfiltrationByAirChanges();
    // Air-tightness grade index of a construction: 0..4 for "I".."V" exactly, else -1.
    static int HeatingTightnessGrade(const QString& grade);

private:
    // The heating option and typed difference (neighbour minus this room) the run passes for an
    // inside wall, floor slab or floor, with the room beyond its link finds: its option as it
    // follows that room, and a warmer heated room that does not name this one back as 0 K, since
    // that room counts no loss through it. The warnings name a typed difference unlike the two
    // heated rooms' design temperatures and a room beyond that does not name this one back.
    struct SBeyondTaken
    {
        int32_t Status;
        int RoomId;
        float Typed;
    };
    SBeyondTaken TakeBeyond(const SHeatingRun& run, int kind, const CElementBase& element, double typed);

    CCalculate_Manager& m_manager;
    // The outdoor profiles of the run, built by the library named for the design type named (-1:
    // none yet), and the steps of the elements calculated so far.
    std::vector<float> m_heatingProfiles;
    int m_heatingProfileType = -1;
    const CCalcLibraryBase* m_heatingProfileLibrary = nullptr;
    std::unique_ptr<CHeatingStepMemo> m_heatingMemo;
};
