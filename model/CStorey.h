#pragma once
#include "model/CElementBase.h"

#include <QString>

class CEleAttrs;

// A storey (type 2, table Storey, parent_id = its building). Its area statistics count rooms as
// CBuilding's do, on the element's data set m_Query.
class CStorey : public CElementBase
{
public:
    static constexpr int TypeCode = 2;

    CStorey() : CElementBase(TypeCode) {}

    SCoordinate Coord;
    QString StoreyGroupName;
    int IsACStorey = 0;
    int IsHeatingStorey = 0;
    int IsBelowGroundStorey = 0;
    double StoreyHeight = 0; // m
    double StoreyArea = 0;   // declared floor area, m²
    int StoreyUse = 0;       // StoreyOccupation ID, stored as text
    int IsOutputIndoorParameter = 0;
    int IsOutputLoadCalculationParameter = 0;
    int IsOutputLoadStatisticsData = 0;
    int IsOutputLoadHourlyData = 0;
    int IsWinterHeatRebateCoefficient = 0;
    int IsWinter_Heat_Transfer = 0;
    int IsHeating_Flood_Solar = 0;
    int bOutputHL = 0;
    int HIsOutputLoadStatisticsData = 0;
    int HIsOutputLoadHourlyData = 0;

    // Takes the winter flags from the building above; raises when the default "StoreyUse" is
    // missing or not a number.
    bool SetDefaults() override;
    void GetCoordinates(double& x, double& y, double& z, double& x0, double& y0, double& z0) const override;
    void ExchangeAttrs(CEleAttrs& attrs) override;

    // Areas, m², from the stored model alone, as CBuilding's: the conditioned rooms' area
    // ("空调面积", "采暖面积": cooled rooms, heated ones under the heating types).
    double GetRoomArea();
    // Every room of the storey, whatever it is used for.
    double GetAllRoomArea();
    // The building area ("建筑面积"): the larger of StoreyArea and GetAllRoomArea.
    double GetBuildingArea();
    // Area type 0: GetRoomArea; otherwise GetBuildingArea. -1 reads the default.
    double GetIndexArea(int areaType);
    // The areas the cooling and the heating load indexes divide by. Area type 0:
    // GetCountedRoomAreas; otherwise both GetBuildingArea. -1 reads the default.
    void GetLoadIndexAreas(double& coolingArea, double& heatingArea, int areaType);
    // Heating types: both the HLRoomQuantity area; otherwise the ACRoomQuantity and the
    // ACHRoomQuantity areas.
    void GetCountedRoomAreas(double& coolingArea, double& heatingArea);
    // Rooms of the storey whose Height is oldHeight (within half a millimetre) take newHeight, and
    // so do the outside, inside and curtain walls of the storey's rooms at that height: they took the
    // storey's height when they were made, while a height typed apart stays. Answers how many rows
    // changed. A failing statement raises "执行数据发生异常:\n%s\n执行的语句:%s".
    int ChangeRoomHeights(double newHeight, double oldHeight);
};
