#pragma once
#include "model/CElementBase.h"

#include <QList>
#include <QString>

class CEleAttrs;
class CLIB_RoomOccupation;
class COccupationFields;
class CUseLoadChanges;

// A room (type 3, table Room), the level at which loads are calculated. Its parent_id names its
// storey, also when the room sits in a folder. The room refers to one room-use record (RoomUse)
// whose design conditions, densities, indexes and schedules it copies when a use is applied.
class CRoom : public CElementBase
{
public:
    static constexpr int TypeCode = 3;

    CRoom() : CElementBase(TypeCode) {}

    SCoordinate Coord;
    int ACRoomQuantity = 0; // counted as an air-conditioned cooling room
    int HLRoomQuantity = 0; // counted in the heating-load design types 6 to 8
    QString PrimaryAirSystemName;
    QString OutsideAirSystemName;
    QString ScheduleName; // fresh-air schedule
    int IsOutputIndoorParameter = 0;
    int IsOutputLoadCalculationParameter = 0;
    int IsOutputLoadStatisticsData = 0;
    int IsOutputLoadHourlyData = 0;
    int IsLWInputArea = 0;          // 1 area entered, 0 length × width
    double Length = 0;              // m
    double Width = 0;               // m
    double Area = 0;                // m²
    int RoomUse = 0;                // RoomOccupation ID, stored as text
    int RoomType = 0;               // 0 轻型, 1 中型, 2 重型
    double SummerACTemperature = 0; // ℃
    double WinterACTemperature = 0;
    double WinterHeatingTemperature = 0;
    double TemperatureVariation = 0;
    double TemperatureVariation_Heating = 0;
    double SummerACRH = 0; // %
    double WinterACRH = 0;
    double WinterHeatingRH = 0;
    double RHVariation = 0;
    double RHVariation_Heating = 0;
    int InputTypeofPeopleDensity = 0; // 0 人/m², 1 m²/人, 2 人
    double PeopleDensity = 0;
    double LightingPower = 0;            // W/m²
    double Noise = 0;                    // dB(A)
    int InputTypeofOutsideAirSupply = 0; // 0 m³/p.h, 1 m³/h.m², 2 m³/h, 3 次/h
    double OutsideAirSupply = 0;
    double MaximumAirVelocity = 0; // m/s
    double TotalCoolIndex = 0;     // W/m², as the other indexes
    double TotalHeatIndex = 0;
    double EnclosureCoolIndex = 0;
    double EnclosureHeatIndex = 0;
    double PeopleCoolIndex = 0;
    double PeopleHeatIndex = 0;
    double OutsideAirCoolIndex = 0;
    double OutsideAirHeatIndex = 0;
    double OthersCoolIndex = 0;
    double PthersHeatIndex = 0;
    int BuildingType = 0;  // building and room category, 0..8
    int PartitionType = 0; // internal partitions, 0..5
    int IsIndustryBuilding = 0;
    double TemperatureGradient = 0; // ℃/m
    double WinterHeatRebateCoefficient = 0;
    int IsWinterHeatRebateCoefficient = 0;
    int IsWinter_Heat_Transfer = 0;
    int IsHeating_Flood_Solar = 0;
    double WinterHeatGainCoefficient = 0;
    double WindQuantity = 0;   // m³/h
    double WindFanTemRise = 0; // ℃
    double WindPipeTemRise = 0;
    QString Fan_Time;
    double Maintenance_Gain = 0; // g/h
    QString Maintenance_Time;
    int IsFenCengAir = 0;
    double FenCengAir = 0; // %
    int IsHouseholdMetering = 0;
    int Is_WinterHeatGainCoefficient = 0;
    int NewWind_Type = 0;
    double NewWind_Temp_St = 0; // ℃
    double NewWind_Temp_Wt = 0;
    double NewWind_Humidity_Sh = 0; // %
    double NewWind_Humidity_Wh = 0;
    int bOutputHL = 0;
    int HIsOutputLoadStatisticsData = 0;
    int HIsOutputLoadHourlyData = 0;
    double Height = 0;       // m
    int ACHRoomQuantity = 0; // counted as an air-conditioned heating room
    // The room's own key and the key of the room it was copied from (CRoomLineage).
    QString RoomKey;
    QString MadeFromKey;

    // Takes the default use ("RoomUse") and the storey's winter flags and height. Raises when a
    // default is missing or not a number, or when the default use has no record.
    bool SetDefaults() override;
    void GetCoordinates(double& x, double& y, double& z, double& x0, double& y0, double& z0) const override;
    void ExchangeAttrs(CEleAttrs& attrs) override;

    // The floor area, m², as the calculation takes it: the entered Area for IsLWInputArea 1, else
    // Length × Width (a room has no "同房间面积"). FloorAreaOf for the columns read elsewhere.
    double FloorArea() const;
    static double FloorAreaOf(int mode, double length, double width, double area);
    // The room's floor area as a column expression of a select over Room (alias with its dot, or
    // empty): the stored Area only where it was entered, else length × width.
    static QString FloorAreaSql(const QString& alias = QString());

    // Persons per m² of floor from a people density in its unit (0 人/m², 1 m²/人, 2 人 in the
    // room of that area); 0 for an unknown unit or what gives no person.
    static double PersonsPerAreaOf(int unit, double density, double area);
    // m³/h of outdoor air from a supply in its unit (0 m³/p.h, 1 m³/h.m², 2 m³/h, 3 air changes),
    // for a room of that floor area and height holding the persons per m² given; 0 for an unknown
    // unit.
    static double OutdoorAirVolumeOf(int unit, double supply, double personsPerArea, double area, double height);

    // The comfort level of the summer and winter air-conditioning temperatures (℃), the one
    // judgement whichever design type shows the room: "舒适度等级:" followed by "冷I级" below 26 and
    // "冷II级" from 26 on, then "/热II级" below 22 and "/热I级" from 22 on.
    static QString ComfortLevel(double summer, double winter);
    // The room's comfort level, ComfortLevel of its two air-conditioning temperatures: the value of
    // its Comfort column, which is never set on its own.
    QString Comfort() const;

    // The room-use record of RoomUse (cached; see GetRoomOccupation); raises
    // "材料[ID:%d]不存在，请重新指定材料" when the library has no such record.
    CLIB_RoomOccupation& GetOccupation() const;
    // What the room's results are listed with follows whether it is counted: its cooling results
    // while it is cooled or heated by air conditioning; its heating results by its heating flag,
    // taken when that flag changes (a listing set otherwise stays until then).
    void FollowCoolingCount();
    void FollowHeatingCount();
    // Copies the fields asked for into the room, each named by the record column it comes from
    // (the fresh-air schedule by "NewWindScheduleName", the units with their values). Only the
    // whole record makes the use the room's (RoomUse): a room given some of another use's fields
    // keeps its own use, so that its name never disagrees with the values it holds. The heating
    // category BuildingType is the room's own: the use's LaborType is the people's kind of work,
    // another list altogether. Unless roomOnly, the people, lighting, equipment and food elements
    // below the room's node take the use too and are written; false when one of them could not be
    // written (the others still are). A kind the use sizes above 0 (a density or power among the
    // fields asked for) that the room has no element of, disabled ones counting, is added first
    // with its defaults, so that no load of the use is left out; never a second one. An equipment
    // power, lamps or diners the use gives as 0 is none given: a load that holds what the room's use
    // before the call (RoomUse as it was) gave, lamps what the room's density gave, goes with it, to
    // 0; one of another size was typed and stays. A size given (the people's kind of work too) goes
    // to the loads of the kind that held the former use's, else to the first that holds none, else
    // to the first (TakersOf): the others of the kind keep theirs. changes, when given, receives each
    // element added and each value replaced, old and new, and each load kept or dropped, for the user
    // to read. The room's own row is not written. A use without a record raises (after RoomUse is set, for the whole record).
    // earlier, when given: versions of the room's use as it was before its record was edited, which the room's
    // loads may still hold; a load one of them gave is the use's, as one the record gives now is.
    bool ApplyOccupation(int roomUseId, bool roomOnly, const COccupationFields& fields,
                         CUseLoadChanges* changes = nullptr, const QList<CLIB_RoomOccupation>* earlier = nullptr);
    // For a room just made, whichever road made it: adds under its node a load of each kind its use
    // sizes above 0 (people, lighting, the three equipments, diners) that it has none of, sized by
    // the use as applying it sizes them, written and listed in changes. false when one could not be
    // made or written.
    bool AddUseLoads(CUseLoadChanges* changes = nullptr);
    // What the room's lamps and diners are sized by: its floor (FloorArea), its Area column and its
    // lighting density (W/m²).
    struct SFloor
    {
        double FloorArea = 0;
        double Area = 0;
        double LightingPower = 0;
    };
    SFloor Floor() const;
    // The room's lighting density (by more than DensityStep) or floor (by more than AreaStep) changed
    // from what former holds. Lamps that held the former density over the former floor take the
    // density over the floor now (in the lamp column the default LightingPowerTo names); a new density
    // above 0 that no lamps held goes to the first lighting that holds none, else to the first
    // (TakersOf). Lamps of another power were typed and stay, told as kept with the lighting that
    // took the density.
    // Diners that are what the room's use gave the former Area are what it gives the Area now; diners
    // of another number were typed and stay. Each changed is written and listed in changes. false
    // when one could not be written.
    bool FollowArea(const SFloor& former, CUseLoadChanges* changes = nullptr);
    // The least change of a floor area (m²) that its lamps follow: less is a rounding of the same floor.
    static constexpr double AreaStep = 0.001;
    // The least change of a lighting density (W/m²) that is a new density.
    static constexpr double DensityStep = 0.001;
    // The types of the loads the room's use sizes above 0 (people, lighting, the three equipments,
    // diners) that it holds no element of, disabled ones counting, in that order. Raises as
    // GetOccupation does.
    QList<int> LackedUseLoads() const;
    // Whether elements of the type are loads a room use sizes and adds (people, lighting, the three
    // equipments, food): a room holds one of each as a rule.
    static bool IsUseLoadType(int type);
};
