#pragma once
// The state of one room's heating calculation (design types 6, 7 and 8), shared by its element
// passes. Internal to those passes.
#include "calc/ACEnvelopeArgs.h"
#include "calc/CCalcLibraryBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CHeatingRoomEngine.h"
#include "calc/CHeatingStepMemo.h"
#include "calc/RoomCalcContext.h"
#include "platform/core/Exception.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdint.h>
#include <type_traits>
#include <utility>
#include <vector>

class CElementBase;

// Arguments of SHeatingRun::StepValues that change from step to step: the step's outdoor
// temperatures, the step's loss of the outside wall in hand (a day of zeros when not OfWall) and
// the place of the step's output I.
namespace HeatingStep {
struct Profile
{
};
struct WallLoss
{
    bool OfWall = true;
};
template <int I> struct Output
{
};
template <typename T> inline constexpr int OutputCount = 0;
template <int I> inline constexpr int OutputCount<Output<I>> = 1;
} // namespace HeatingStep

struct CHeatingRoomEngine::SHeatingRun
{
    static constexpr int Hours = 24;

    // Result arrays the passes write.
    enum Array : int
    {
        Total = 0,
        OutsideWall = 1,
        Infiltration = 2,
        OutsideWindow = 3,
        OutsideDoor = 4,
        InsideWall = 5,
        InsideWindow = 6,
        InsideDoor = 7,
        GapWall = 8,
        Roof = 9,
        GlassRoof = 10,
        BlindStorey = 11,
        Ceiling = 12,
        Floor = 13,
        ProjectionFloor = 14,
        SkyWindow = 15,
        OutsideWallWithOpenings = 16,
        InsideWallWithOpenings = 17,
        RoofWithSkyWindows = 18,
        Ground = 19,
        BasementWall = 20,
        Others = 21,
        Envelope = 22,
        GlassCurtainWall = 23,
        EquipmentCapacity = 24,
        ExchangeAll = 25,
        ExchangeInsideWalls = 26,
        ExchangeInsideWallsOnly = 27,
        ExchangeInsideWallsAgain = 28,
        ExchangeInsideWindows = 29,
        ExchangeInsideDoors = 30,
        ExchangeCeilings = 31,
        ExchangeFloors = 32,
    };

    // Reads the room's and the project weather's values; the profiles and counts are the
    // caller's to fill.
    SHeatingRun(CCalculate_Manager& manager, RoomCalcContext& context, CCalculate_Room& room, int designType);

    CCalculate_Manager& Manager;
    RoomCalcContext& Context;
    CCalculate_Room& Room;
    CCalcLibraryBase& Library;
    // Design type 6: one step on the design day, with the plus factor and the element-detail
    // callback. Types 7 and 8 have neither.
    bool Detailed = true;
    int Steps = 1;                                                     // 1, 12 or 365
    CCalculate_Result_IsHeatingLoadStepCalculation* Records = nullptr; // one per step
    const float* Profiles = nullptr; // Steps rows of 24 outdoor temperatures, the run's
    uint64_t Filled = 0;             // bit k: array k has been added to at some step
    // The steps of elements met before in the run; null or disabled: every step calls the library.
    CHeatingStepMemo* Memo = nullptr;
    // The room's opening area as the library was given it: the opening function reads it.
    float OpeningArea = 0;

    // The orientation corrections (north, east, south-east, south) and the wind addition of the
    // defaults, percent.
    struct SOrientation
    {
        float North, East, SouthEast, South, WindPlus;
    };
    // Read when an element of the room first needs them (a setting that is not a number stops the
    // room there), then kept for its other elements.
    const SOrientation& Orientation();
    // Orientation() after handing its coefficients to the library, once per room, for the roofs,
    // skylights and glass roofs, whose calls carry none (the library applies them to those of 60°
    // or steeper): library state that the memo key of those calls must hold.
    const SOrientation& RoofOrientation();

    // Room group of every call: indoor design temperature, industry flag, height, gradient.
    float Tn = 0;
    int32_t Industry = 0;
    float Height = 0;
    float Gradient = 0;
    float RoomArea = 0;
    int32_t PartitionType = 0;
    // Exposure: elevation of the current storey and the winter wind speed.
    float Elevation = 0;
    float WindSpeed = 0;
    float Latitude = 0;
    float SummerDryBulb = 0;
    float SiloTemperature = 0;
    // The sides of the room that hold windows or glass curtain walls.
    int32_t SidesWithWindows = 0;
    // The loss of the outside wall in hand at every step, handed to its doors and windows, and
    // the memo key it was found or kept under.
    const float* WallLoss = nullptr;
    CHeatingStepMemo::Key WallKey;
    // The allowed minimum thermal resistance of the outside wall in hand, left by the wall's check
    // for the checks of its doors.
    float WallRMin = 0;
    // Where the design day of an element is computed: the outside wall's apart, since its doors
    // and windows read it while they compute theirs.
    std::vector<float> WallSteps;
    std::vector<float> Scratch;
    // The key of the last StepValues call with the memo.
    CHeatingStepMemo::Key Key;
    // The steps of the monthly and daily types wait to be added, element after element, in one
    // pass over the records with the room's totals: the arrays and the steps of each element, in
    // order.
    struct SPendingSteps
    {
        int Array;
        const float* Values;
    };
    std::vector<SPendingSteps> Pending;
    // Steps computed for this room that the memo did not keep.
    std::vector<std::unique_ptr<float[]>> OwnSteps;

    const float* Profile(int step) const { return Profiles + static_cast<size_t>(step) * Hours; }
    // Adds 24 values into the array of the step's record.
    void Add(int step, int array, const float* values);
    // Adds each step's 24 values (values + 24 step) into every listed array of the
    // step's record: the design day at once, the steps of the monthly and daily types with the
    // room's totals (Pending), which values must outlive (StepValues's do).
    void AddSteps(std::initializer_list<int> arrays, const float* values);
    // Times HeatPlusFactor when the plus factor applies (design type 6 with HeatPlusOn).
    void ApplyPlus(float* values) const;
    // The element-detail callback of design type 6, when the caller gave one: rows 0 to 3 of
    // DetailBlocks take the plus factor first when scaleBlocks; DetailRates element 6 becomes
    // parentValue when one is given. area: the element's area as the loss took it (net of
    // openings, times the quantity), handed on as the callback's factor for the book to print.
    void Detail(CElementBase* element, double area, const float* loads, const float* extra,
                bool scaleBlocks = true, const float* parentValue = nullptr);

    // The minimum thermal-resistance check of one element in the current building and storey
    // (CCalculate_Manager::CheckMinResistance). rMin is the place of the allowed minimum: the
    // room's WallRMin for outside walls and their doors, else a zeroed place of the call. The
    // verdict is not used by the loads.
    void CheckResistance(int kind, const CCalculate_Manager::CheckSubject& subject, double k, double d,
                         const QString& name, float* rMin = nullptr);
    // Whether the element-detail callback will be called (design type 6 with a callback).
    bool WantsDetail() const;
    // A heating function of the library with the given arguments followed by the detail tail:
    // DetailRates element 0, the addresses of elements 1 and 2, DetailBlocks row 0, elements 3 to
    // 5, rows 1 to 3. Without a callback to read them the tail's outputs are not asked for.
    template <typename... Params, typename... Args>
    void CallWithTail(void (CCalcLibraryBase::*function)(Params...), Args&&... args)
    {
        float* rates = Context.DetailRates;
        if (!WantsDetail()) {
            (Library.*function)(std::forward<Args>(args)..., rates[0], nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr);
            return;
        }
        float(*blocks)[Hours] = Context.DetailBlocks;
        (Library.*function)(std::forward<Args>(args)..., rates[0], &rates[1], &rates[2], blocks[0], &rates[3],
                            &rates[4], &rates[5], blocks[1], blocks[2], blocks[3]);
    }

    // Calls the heating function once per step (CallWithTail) with the arguments, the step's
    // values put in place of the HeatingStep placeholders, into scratch: output I of step s at
    // 24 (I Steps + s). Then finish(values) and the plus factor over them. Returns those values,
    // or, for an element whose arguments (and the library state listed in state) all repeat
    // those of one met before in the run, that element's values from the memo without a call:
    // read them, never write them. Arguments are scalars or placeholders. With more than one
    // step the values returned stay until the room is done (the memo's, or the room's own copy);
    // the design day's are scratch's until the next call.
    template <typename Finish, typename... Params, typename... Args>
    const float* StepValuesOf(std::vector<float>& scratch, std::initializer_list<float> state, Finish&& finish,
                              void (CCalcLibraryBase::*function)(Params...), const Args&... args)
    {
        constexpr int outputs = (0 + ... + HeatingStep::OutputCount<Args>);
        static_assert(outputs > 0);
        const size_t count = static_cast<size_t>(outputs) * static_cast<size_t>(Steps) * Hours;
        // The detailed type has one step, a plus factor and a detail tail: nothing to repeat.
        const bool memo = Memo && Memo->Enabled() && !Detailed;
        if (memo) {
            Key.clear();
            AddKey(function);
            for (float value : state)
                AddKey(value);
            AddKey(Context.DetailRates[0]);
            (AddKey(args), ...);
            if (const float* kept = Memo->Find(Key))
                return kept;
        }
        scratch.resize(count);
        float* values = scratch.data();
        for (int step = 0; step < Steps; ++step)
            CallWithTail(function, StepArg(args, step, values)...);
        finish(values);
        for (size_t first = 0; first < count; first += Hours)
            ApplyPlus(values + first);
        const float* kept = memo ? Memo->Keep(Key, values, count) : nullptr;
        if (kept || Steps == 1)
            return kept ? kept : values;
        return KeepOwn(values, count);
    }
    // StepValuesOf into Scratch, with neither state nor finish.
    template <typename... Params, typename... Args>
    const float* StepValues(void (CCalcLibraryBase::*function)(Params...), const Args&... args)
    {
        return StepValuesOf(Scratch, {}, [](float*) {}, function, args...);
    }

private:
    std::optional<SOrientation> m_orientation;
    bool m_roofOrientationSet = false;

    template <typename T> const T& StepArg(const T& arg, int, float*) const { return arg; }
    const float* StepArg(HeatingStep::Profile, int step, float*) const { return Profile(step); }
    const float* StepArg(HeatingStep::WallLoss wall, int step, float*) const;
    template <int I> float* StepArg(HeatingStep::Output<I>, int step, float* values) const
    {
        return values + (static_cast<size_t>(I) * static_cast<size_t>(Steps) + static_cast<size_t>(step)) * Hours;
    }

    // The exact bits of an argument (integers widened), a placeholder (the wall loss by the key of
    // the wall's steps) or the function into Key.
    template <typename T> void AddKey(const T& value)
    {
        static_assert(std::is_integral_v<T> || std::is_same_v<T, float> || std::is_same_v<T, double>,
                      "a memo key takes scalars and placeholders only");
        if constexpr (std::is_integral_v<T>) {
            const auto wide = static_cast<int64_t>(value);
            AddBytes(&wide, sizeof wide);
        } else {
            AddBytes(&value, sizeof value);
        }
    }
    template <typename... Params> void AddKey(void (CCalcLibraryBase::*function)(Params...))
    {
        AddBytes(&function, sizeof function);
    }
    void AddKey(HeatingStep::Profile) { Key.push_back(0x50); }
    void AddKey(HeatingStep::WallLoss wall);
    template <int I> void AddKey(HeatingStep::Output<I>) { Key.push_back(0x4f00 + I); }
    void AddBytes(const void* bytes, size_t size);
    // A copy of the values in OwnSteps.
    const float* KeepOwn(const float* values, size_t count);
};

namespace HeatingPass {

// The construction record of the element's library kind; raises when it is missing (the material
// cache has already reported it in the message list).
template <typename TRecord>
const TRecord& RequireRecord(CCalculate_Manager& manager, int kind, const CBaseData& entry, int materialId)
{
    const TRecord* record = ACEnvelope::RecordOf<TRecord>(manager, kind, entry, materialId);
    if (!record)
        throw Exception(QStringLiteral("[%1]的构造在构造库中找不到").arg(entry.Caption));
    return *record;
}

// The tree item of an entry's node, for the adjacent-room lookup.
CTreeItem* ItemOf(const CBaseData& entry);

} // namespace HeatingPass
