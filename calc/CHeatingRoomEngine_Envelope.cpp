// Heating losses of the outside walls with their doors and windows, and of the glass curtain walls:
// transmission with the orientation and wind additions, and for the openings the cold air that
// leaks in through their cracks, which the library returns inside the opening's total.
#include "calc/CCalculate_OutsideWall.h"
#include "calc/CCalculate_Room.h"
#include "calc/SHeatingRun.h"
#include "library/CLibraryRecords.h"
#include "model/CDefaultValue.h"
#include "model/CGlassCurtainWall.h"
#include "model/COutsideDoor.h"
#include "model/COutsideWall.h"
#include "model/COutsideWindow.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

using ACEnvelope::ElementOf;
using ACEnvelope::StartElement;
using HeatingPass::RequireRecord;
using Run = CHeatingRoomEngine::SHeatingRun;

namespace {

constexpr int kHours = Run::Hours;
// These numbers go to RequireRecord next to the matching CLIB_ record type. Number and type are
// named separately at each call, so they have to be changed together.
constexpr int kOutsideWallLibrary = 0;
constexpr int kOutsideWindowLibrary = 6;
constexpr int kOutsideDoorLibrary = 7;
constexpr int kGlassCurtainWallLibrary = 8;

float InitFloat(const char* name)
{
    return static_cast<float>(CDefaultValue::Real(QLatin1String(name)));
}

// The settings of cold-air infiltration through the cracks of doors, windows and curtain walls.
struct SInfiltrationKeys
{
    // ReadInfiltrationKeys fills this struct by position, so the order of the members is the order
    // of its list. Two swapped floats would still compile and hand the library the wrong
    // coefficient.
    float CrackExponent, OrientationFactor, ThermalPressure, WindPressure;
    int32_t Simplified, Estimation;
};

SInfiltrationKeys ReadInfiltrationKeys()
{
    // A braced list is evaluated from left to right, so when several settings do not convert, the
    // first one in this order is the one that stops the run.
    return {InitFloat("DoorWindowWindInfiltration"),
            InitFloat("OutDoorWindowWindCoefficent"),
            InitFloat("DoorWindowHeatPressure"),
            InitFloat("DoorWindowWindPressure"),
            CDefaultValue::Int(QStringLiteral("IsDWLSimplified")),
            CDefaultValue::Int(QStringLiteral("IsDWLEstimation"))};
}

// The infiltration settings of one room's run, read when an opening first needs them (a setting that
// is not a number stops the room there) and then kept for its other openings.
struct SRoomKeys
{
    // The reference points into this object, so it may be used only as long as the SRoomKeys of
    // the calling pass lives.
    const SInfiltrationKeys& Infiltration()
    {
        // When reading raises, the optional stays empty, so no half-read set of settings is ever
        // kept.
        if (!m_infiltration)
            m_infiltration = ReadInfiltrationKeys();
        return *m_infiltration;
    }

private:
    std::optional<SInfiltrationKeys> m_infiltration;
};

// An outside door, window or glass curtain wall as the opening function takes it.
struct SOpening
{
    // Not owned: it points at the model element, which is passed on to the detail callback.
    CElementBase* Element = nullptr;
    int32_t Direction = 0;
    double DirectionAngle = 0;
    // The area and the crack length cover all pieces of the entry, since the callers multiply by
    // the quantity before they fill them in.
    double Area = 0;
    double K = 0;
    int32_t IsColdAir = 0;
    int32_t DoorType = 0;
    double CrackLength = 0;
    // -1 stands for a construction whose grade is not exactly one of "I" to "V", as
    // HeatingTightnessGrade returns it.
    int32_t Grade = -1;
    int32_t SidesWithWindows = 0;
    // The result array of the transmission part; doors and windows also add it into the wall's
    // array with its openings.
    int TransmissionArray = 0;
    // False for a glass curtain wall, which belongs to no outside wall: its transmission then
    // stays out of the wall's array with openings, and the library call is told so through
    // WallLoss.
    bool OfWall = true;
};

// For the book: the terms of the crack method at the hour the opening lets the most cold air in.
void CrackDetail(Run& run, const SOpening& o, const SInfiltrationKeys& infiltration, const float* leak)
{
    // Magnitudes are compared, so the sign of the loss does not matter, and the strict comparison
    // keeps the earliest of equal hours. With 300 at hour 3 and 500 at hours 6 and 7, hour 6 is
    // taken; a day of zeros gives hour 0.
    int hour = 0;
    for (int h = 1; h < kHours; ++h)
        if (std::fabs(leak[h]) > std::fabs(leak[hour]))
            hour = h;
    float* rates = run.Context.DetailRates;
    // The grade goes in by value and comes back through a pointer. Starting from the opening's own
    // grade leaves a defined value to show if the library does not write one.
    int32_t grade = o.Grade;
    float l0 = 0, m = 0, air = 0, alpha1 = 0, cr = 0;
    // The outdoor temperature is taken from the last step because the caller passes the leak of
    // that same step; hour and temperature have to belong to the same day.
    run.Library.GetHL_CrackAir_v2012(run.Elevation, run.Height, run.WindSpeed, infiltration.CrackExponent,
                                     infiltration.OrientationFactor, infiltration.ThermalPressure,
                                     infiltration.WindPressure, infiltration.Simplified,
                                     static_cast<float>(run.Context.AboveGroundHeight),
                                     static_cast<float>(o.CrackLength), o.Grade, run.PartitionType,
                                     run.SiloTemperature, run.Profile(run.Steps - 1)[hour], &l0, &m, &air, &alpha1,
                                     &grade, &cr);
    // Six terms go into slots 7 to 12 of the detail rates, in this order. The coefficient alpha1
    // is received from the library but not shown.
    const float values[] = {static_cast<float>(o.CrackLength), l0, m, air, static_cast<float>(grade), cr};
    std::copy(std::begin(values), std::end(values), rates + 7);
    run.Context.DetailInfiltration = 1;
}

// One library call per step; the infiltration part is taken out of the total, both take the
// plus factor and go into their arrays; then the callback with both parts.
void RunOpening(Run& run, const SOpening& o, SRoomKeys& keys)
{
    using namespace HeatingStep;
    const Run::SOrientation& orientation = run.Orientation();
    // Fetched before the library call, so a setting that does not convert raises before anything
    // of this opening has been added to the result arrays.
    const SInfiltrationKeys& infiltration = keys.Infiltration();
    // Length of one output block: 12 monthly steps of 24 hours make 288 values. The buffer holds
    // two such blocks, the infiltration first and the total behind it.
    const size_t stepValues = static_cast<size_t>(run.Steps) * kHours;
    // The lambda turns the second block from total into transmission by subtracting the first: a
    // total of 500 with a leak of 120 becomes 380. Without it the cold air would be counted twice,
    // once in the infiltration array and once in the opening's own.
    const float* leak = run.StepValuesOf(
        run.Scratch, {run.OpeningArea},
        [stepValues](float* values) {
            float* transmission = values + stepValues;
            for (size_t i = 0; i < stepValues; ++i)
                transmission[i] -= values[i];
        },
        &CCalcLibraryBase::GetHL_OutWindow_Angle_v2012, o.Direction, static_cast<float>(o.Area),
        static_cast<float>(o.K), run.Tn, Profile{}, run.Industry, run.Height, run.Gradient, run.Elevation,
        run.WindSpeed, o.IsColdAir, o.DoorType, static_cast<int32_t>(run.Context.StoreyCount),
        orientation.North, orientation.East, orientation.SouthEast, orientation.South, orientation.WindPlus,
        infiltration.CrackExponent, infiltration.OrientationFactor, infiltration.ThermalPressure,
        infiltration.WindPressure, infiltration.Simplified, infiltration.Estimation, o.SidesWithWindows,
        run.RoomArea, WallLoss{o.OfWall}, static_cast<float>(run.Context.AboveGroundHeight),
        static_cast<float>(o.CrackLength), o.Grade, run.PartitionType, run.SiloTemperature, run.Latitude,
        run.SummerDryBulb, Output<0>{}, Output<1>{}, o.DirectionAngle, -1.0);
    const float* transmission = leak + stepValues;
    // The leak goes into the infiltration array alone. The arrays of the opening and of the wall
    // with its openings receive transmission only.
    run.AddSteps({Run::Infiltration}, leak);
    if (o.OfWall)
        run.AddSteps({o.TransmissionArray, Run::OutsideWallWithOpenings}, transmission);
    else
        run.AddSteps({o.TransmissionArray}, transmission);
    // Offset of the last step within a block: 288 - 24 = 264 for twelve steps, and 0 for the
    // single design day.
    const size_t lastStep = stepValues - kHours;
    // Set before the callback below, which reads the context: 2 marks the estimate by air changes,
    // 1 the crack method with its terms filled in.
    if (run.WantsDetail()) {
        if (infiltration.Estimation)
            run.Context.DetailInfiltration = 2;
        else
            CrackDetail(run, o, infiltration, leak + lastStep);
    }
    run.Detail(o.Element, o.Area, transmission + lastStep, leak + lastStep);
}

} // namespace

// The openings are walked twice: first to take their areas off the wall, then, after the wall's
// own loss is known, to calculate them. The wall has to come in between because the calls of its
// openings refer to its loss.
void CHeatingRoomEngine::CalculateHeatingOutsideWalls(SHeatingRun& run)
{
    // Shared by all walls of the room. A room without doors and windows never reads the
    // infiltration settings, so a bad one does not stop it here.
    SRoomKeys keys;
    for (const auto& outsideWall : run.Room.OutsideWalls) {
        COutsideWall& wall = StartElement<COutsideWall>(m_manager, *outsideWall->Wall);
        const auto& record = RequireRecord<CLIB_OutsideWall>(m_manager, kOutsideWallLibrary,
                                                             *outsideWall->Wall, wall.material_id);

        // The net area does not depend on "IsGetNetWallArea": an outside wall always loses its
        // openings.
        double area = CCalculate_Manager::SelectArea(wall.IsLWInputArea, wall.Length, wall.Height, wall.Area,
                                                     run.RoomArea);
        // Every piece counts: a wall of 20 with two doors of 2 and three windows of 1.5 keeps 20 -
        // 4 - 4.5 = 11.5.
        for (const auto& entry : outsideWall->Doors) {
            const COutsideDoor& door = StartElement<COutsideDoor>(m_manager, *entry);
            area -= CCalculate_Manager::SelectArea(door.IsLWInputArea, door.Length, door.Height, door.Area,
                                                   run.RoomArea) *
                    door.Quantity;
        }
        for (const auto& entry : outsideWall->Windows) {
            const COutsideWindow& window = StartElement<COutsideWindow>(m_manager, *entry);
            area -= CCalculate_Manager::SelectArea(window.IsLWInputArea, window.Length, window.Height,
                                                   window.Area, run.RoomArea) *
                    window.Quantity;
        }
        // The wall's check runs before those of its doors, and both are handed the same
        // run.WallRMin.
        run.CheckResistance(wall.TypeCode, {nullptr, nullptr, outsideWall->Wall->Node}, record.K_W, record.D,
                            record.Name, &run.WallRMin);
        // Openings larger than their wall, say 12 in a wall of 10, would leave -2 and a loss of
        // the opposite sign; the wall then counts as having no area of its own.
        if (area < 0.0)
            area = 0.0;

        const Run::SOrientation& orientation = run.Orientation();
        // The wall's steps get a buffer of their own, since each of its openings writes to
        // run.Scratch while the wall's loss is still needed.
        run.WallLoss = run.StepValuesOf(
            run.WallSteps, {}, [](float*) {}, &CCalcLibraryBase::GetHL_OutWall_Angle_v2012,
            static_cast<int32_t>(wall.Direction), static_cast<float>(area), static_cast<float>(record.K_W),
            run.Tn, HeatingStep::Profile{}, run.Industry, run.Height, run.Gradient, orientation.North,
            orientation.East, orientation.SouthEast, orientation.South, orientation.WindPlus, run.Elevation,
            run.WindSpeed, HeatingStep::Output<0>{}, wall.Direction_Angle);
        // Copied straight after the wall's call, before the openings make theirs.
        run.WallKey = run.Key;
        // The first array holds the bare wall; the second also collects the transmission of its
        // doors and windows in RunOpening.
        run.AddSteps({SHeatingRun::OutsideWall, SHeatingRun::OutsideWallWithOpenings}, run.WallLoss);
        run.Detail(&wall, area, run.WallLoss, run.Context.DetailExtra);

        // One record serves all doors and windows of the wall. A field that differs between
        // openings must be set in both loops, or the value of the opening before carries over.
        SOpening opening;
        opening.Direction = wall.Direction;
        opening.DirectionAngle = wall.Direction_Angle;
        opening.SidesWithWindows = run.SidesWithWindows;
        for (const auto& entry : outsideWall->Doors) {
            // Only fetched here, as the area loop above has already started this element.
            COutsideDoor& door = ElementOf<COutsideDoor>(*entry);
            const auto& doorRecord =
                RequireRecord<CLIB_OutsideDoor>(m_manager, kOutsideDoorLibrary, *entry, door.material_id);
            opening.Element = &door;
            opening.Area = CCalculate_Manager::SelectArea(door.IsLWInputArea, door.Length, door.Height,
                                                          door.Area, run.RoomArea) *
                           door.Quantity;
            opening.K = doorRecord.K_W;
            opening.IsColdAir = door.IsColdAir;
            opening.DoorType = door.DoorType;
            // Total crack length of the entry: two doors with 6 each give 12.
            opening.CrackLength = door.Quantity * door.ApertureLength;
            opening.Grade = HeatingTightnessGrade(doorRecord.ExfiltrationGrade);
            // Doors are checked with a thermal inertia argument of 0; windows get no resistance
            // check.
            run.CheckResistance(door.TypeCode, {nullptr, nullptr, entry->Node}, doorRecord.K_W, 0.0,
                                doorRecord.Name, &run.WallRMin);
            opening.TransmissionArray = SHeatingRun::OutsideDoor;
            RunOpening(run, opening, keys);
        }
        for (const auto& entry : outsideWall->Windows) {
            COutsideWindow& window = ElementOf<COutsideWindow>(*entry);
            const auto& windowRecord = RequireRecord<CLIB_OutsideWindow>(m_manager, kOutsideWindowLibrary,
                                                                         *entry, window.material_id);
            opening.Element = &window;
            opening.Area = CCalculate_Manager::SelectArea(window.IsLWInputArea, window.Length, window.Height,
                                                          window.Area, run.RoomArea) *
                           window.Quantity;
            opening.K = windowRecord.K_W;
            // Cleared because the record may still hold the values of the wall's last door.
            opening.IsColdAir = 0;
            opening.DoorType = 0;
            opening.CrackLength = window.Quantity * window.ApertureLength;
            opening.Grade = HeatingTightnessGrade(windowRecord.ExfiltrationGrade);
            opening.TransmissionArray = SHeatingRun::OutsideWindow;
            RunOpening(run, opening, keys);
        }
    }
}

void CHeatingRoomEngine::CalculateHeatingGlassCurtainWalls(SHeatingRun& run)
{
    SRoomKeys keys;
    for (const auto& entry : run.Room.Elements(CGlassCurtainWall::TypeCode)) {
        CGlassCurtainWall& curtain = StartElement<CGlassCurtainWall>(m_manager, *entry);
        const auto& record = RequireRecord<CLIB_GlassCurtainWall>(m_manager, kGlassCurtainWallLibrary, *entry,
                                                                  curtain.material_id);
        // A fresh record for each curtain wall, so the cold-air flag, door type and crack length
        // stay at their defaults of 0.
        SOpening opening;
        opening.Element = &curtain;
        opening.Direction = curtain.Direction;
        opening.DirectionAngle = curtain.Direction_Angle;
        // Unlike doors and windows, a curtain wall entry has no quantity: its area is used as it
        // is.
        opening.Area = CCalculate_Manager::SelectArea(curtain.IsLWInputArea, curtain.Length, curtain.Height,
                                                      curtain.Area, run.RoomArea);
        opening.K = record.K_W;
        opening.Grade = HeatingTightnessGrade(record.ExfiltrationGrade);
        opening.SidesWithWindows = run.SidesWithWindows;
        opening.TransmissionArray = SHeatingRun::GlassCurtainWall;
        opening.OfWall = false;
        RunOpening(run, opening, keys);
    }
}
