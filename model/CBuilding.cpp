#include "model/CBuilding.h"

#include "model/CCountedRooms.h"
#include "model/CDefaultValue.h"
#include "model/CEleAttrs.h"
#include "model/CMaterialParamNameList.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <algorithm>

namespace {
const QString kBelowGround[2] = {QStringLiteral(" and ifnull(a.IsBelowGroundStorey, 0) = 0"),
                                 QStringLiteral(" and ifnull(a.IsBelowGroundStorey, 0) = 1")};

QString StoreyFilter(int filter)
{
    return filter == 0 || filter == 1 ? kBelowGround[filter] : QString();
}

// The floor of a room b of the selects: sized by length × width, that area, never an Area stored
// before the sizes changed.
QString RoomArea()
{
    return CRoom::FloorAreaSql(QStringLiteral("b."));
}

// The rooms b counted as conditioned for the design type: those the air conditioning cools, the
// heated ones under the heating types.
QString ConditionedRooms()
{
    return IsHeatingDesignType() ? QStringLiteral("b.HLRoomQuantity=1") : QStringLiteral("b.ACRoomQuantity=1");
}

// The rooms b a cooling or heating index rests on: those the air conditioning cools or heats, the
// heated ones under the heating types.
QString IndexRooms(bool cooling)
{
    if (IsHeatingDesignType())
        return QStringLiteral("b.HLRoomQuantity=1");
    return cooling ? QStringLiteral("b.ACRoomQuantity=1") : QStringLiteral("b.ACHRoomQuantity=1");
}

// The first field of the statement's first row as a real; an empty sum (null) and no row read 0.
double FirstRealOf(CDbQuery* query, const CSQLStatement& statement)
{
    if (!query)
        throw Exception(QStringLiteral("元素没有数据集，无法统计面积"));
    OpenQueryGuarded(*query, statement);
    if (query->RecordCount() == 0)
        return 0;
    query->First();
    return query->Field(0).toDouble();
}
} // namespace

int ResolveAreaType(int areaType)
{
    return areaType == -1 ? CDefaultValue::Int(QStringLiteral("AreaTypeForCalIndex")) : areaType;
}

bool IsHeatingDesignType()
{
    const int type = CProjectData::Current().DesignType;
    return type >= 6 && type <= 8;
}

bool CBuilding::SetDefaults()
{
    Status = 1;
    Coord.Clear();
    GroundArea = 0;
    OverGroundBuildingArea = 0;
    BelowGroundBuildingArea = 0;
    BuildingHeight = 3;
    IsOutputIndoorParameter = 1;
    IsOutputLoadCalculationParameter = 1;
    IsOutputLoadStatisticsData = 1;
    IsOutputLoadHourlyData = 1;
    SiloTemperature = 18;
    Direction_Angle = 0;
    IsWinterHeatRebateCoefficient = 0;
    IsWinter_Heat_Transfer = 1;
    IsHeating_Flood_Solar = 0;
    figure_area = 0;
    figure_coff = 0;
    figure_cubage = 0;
    WaterYield = 0;
    WaterPumpTemRise = 0;
    WaterPipeTemRise = 0;
    bOutputHL = 1;
    HIsOutputLoadStatisticsData = 1;
    HIsOutputLoadHourlyData = 1;
    Water_Time = CMaterialParamNameList::Current().GetScheduleNameById(
        CDefaultValue::Int(QStringLiteral("ScheduleName_Water")));
    return true;
}

void CBuilding::GetCoordinates(double& x, double& y, double& z, double& x0, double& y0, double& z0) const
{
    Coord.Get(x, y, z, x0, y0, z0);
}

void CBuilding::ExchangeAttrs(CEleAttrs& attrs)
{
    CElementBase::ExchangeAttrs(attrs);
    Coord.Exchange(attrs);
    EleAttrsExchangeDouble(attrs, QStringLiteral("GroundArea"), GroundArea);
    EleAttrsExchangeDouble(attrs, QStringLiteral("OverGroundBuildingArea"), OverGroundBuildingArea);
    EleAttrsExchangeDouble(attrs, QStringLiteral("BelowGroundBuildingArea"), BelowGroundBuildingArea);
    EleAttrsExchangeDouble(attrs, QStringLiteral("BuildingHeight"), BuildingHeight);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputIndoorParameter"), IsOutputIndoorParameter);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputLoadCalculationParameter"),
                        IsOutputLoadCalculationParameter);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputLoadStatisticsData"), IsOutputLoadStatisticsData);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputLoadHourlyData"), IsOutputLoadHourlyData);
    EleAttrsExchangeDouble(attrs, QStringLiteral("SiloTemperature"), SiloTemperature);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Direction_Angle"), Direction_Angle);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsWinterHeatRebateCoefficient"),
                        IsWinterHeatRebateCoefficient);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsWinter_Heat_Transfer"), IsWinter_Heat_Transfer);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsHeating_Flood_Solar"), IsHeating_Flood_Solar);
    EleAttrsExchangeDouble(attrs, QStringLiteral("figure_area"), figure_area);
    EleAttrsExchangeDouble(attrs, QStringLiteral("figure_coff"), figure_coff);
    EleAttrsExchangeDouble(attrs, QStringLiteral("figure_cubage"), figure_cubage);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WaterYield"), WaterYield);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WaterPumpTemRise"), WaterPumpTemRise);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WaterPipeTemRise"), WaterPipeTemRise);
    EleAttrsExchangeString(attrs, QStringLiteral("Water_Time"), Water_Time);
    EleAttrsExchangeInt(attrs, QStringLiteral("bOutputHL"), bOutputHL);
    EleAttrsExchangeInt(attrs, QStringLiteral("HIsOutputLoadStatisticsData"), HIsOutputLoadStatisticsData);
    EleAttrsExchangeInt(attrs, QStringLiteral("HIsOutputLoadHourlyData"), HIsOutputLoadHourlyData);
}

double CBuilding::GetRoomArea(int filter)
{
    QString sql = QStringLiteral("select sum(%1) from Storey as a,Room as b where a.ID=b.parent_id and a.parent_id=? and ")
                      .arg(RoomArea()) +
                  ConditionedRooms();
    sql += StoreyFilter(filter);
    return FirstRealOf(m_Query, {sql, {ID}});
}

double CBuilding::GetStoreyAreaSum(int filter)
{
    // Every storey: its declared area, or its rooms' where they are larger, whatever they are used for.
    QString sql = QStringLiteral("select sum(max(a.StoreyArea, coalesce((select sum(%1) from Room as b where "
                                 "b.parent_id=a.ID), 0))) from Storey as a where a.parent_id=?")
                      .arg(RoomArea());
    sql += StoreyFilter(filter);
    return FirstRealOf(m_Query, {sql, {ID}});
}

double CBuilding::GetBuildingArea(int filter)
{
    if (filter == 0)
        return std::max(OverGroundBuildingArea, GetStoreyAreaSum(0));
    if (filter == 1)
        return std::max(BelowGroundBuildingArea, GetStoreyAreaSum(1));
    return GetBuildingArea(0) + GetBuildingArea(1);
}

double CBuilding::GetIndexArea(int areaType)
{
    // Rooms a run leaves out (闲置) carry no load: nor do they count in what its indexes divide by.
    const CCountedRooms counted(Node);
    if (counted.LeavesOut())
        return ResolveAreaType(areaType) == 0 ? counted.FloorArea(CCountedRooms::Conditioned)
                                              : CountedBuildingArea(counted);
    return ResolveAreaType(areaType) == 0 ? GetRoomArea(-1) : GetBuildingArea(-1);
}

void CBuilding::GetLoadIndexAreas(double& coolingArea, double& heatingArea, int areaType)
{
    const CCountedRooms counted(Node);
    if (counted.LeavesOut() && ResolveAreaType(areaType) == 0) {
        coolingArea = counted.FloorArea(CCountedRooms::CoolingIndexed);
        heatingArea = counted.FloorArea(CCountedRooms::HeatingIndexed);
    } else if (counted.LeavesOut())
        coolingArea = heatingArea = CountedBuildingArea(counted);
    else if (ResolveAreaType(areaType) == 0)
        GetCountedRoomAreas(coolingArea, heatingArea);
    else
        coolingArea = heatingArea = GetBuildingArea(-1);
}

double CBuilding::CountedBuildingArea(const CCountedRooms& counted)
{
    // The storeys the run takes whole keep their building area; of the others only the rooms it
    // counts. The building's own typed areas include what it leaves out, and give way.
    double area = 0;
    for (CNodeData* storey : counted.WholeStoreys()) {
        const bool held = storey->Element() != nullptr;
        if (auto* element = dynamic_cast<CStorey*>(storey->LoadElement()))
            area += element->GetBuildingArea();
        if (!held)
            storey->ReleaseElements(false, true);
    }
    for (CNodeData* storey : counted.PartStoreys())
        area += CCountedRooms(storey).FloorArea();
    return area;
}

void CBuilding::GetCountedRoomAreas(double& coolingArea, double& heatingArea)
{
    const QString head = QStringLiteral(
        "select sum(%1) from Storey as a,Room as b where a.ID=b.parent_id and a.parent_id=? and ").arg(RoomArea());
    coolingArea = FirstRealOf(m_Query, {head + IndexRooms(true), {ID}});
    heatingArea = FirstRealOf(m_Query, {head + IndexRooms(false), {ID}});
}

double CBuilding::GetStoreyHeightSum(int filter)
{
    QString sql = QStringLiteral("select sum(StoreyHeight) from Storey  where parent_id=?");
    if (filter == 0 || filter == 1)
        sql += QStringLiteral(" and ifnull(IsBelowGroundStorey, 0) = %1").arg(filter);
    return FirstRealOf(m_Query, {sql, {ID}});
}

int CBuilding::GetAboveGroundStoreyCount()
{
    return static_cast<int>(
        FirstRealOf(m_Query, {QStringLiteral("select count(*) from Storey where parent_id=? and ifnull(IsBelowGroundStorey, 0) = 0"),
                              {ID}}));
}

double CBuilding::UpdateBuildingHeight(int filter)
{
    BuildingHeight = std::max(BuildingHeight, GetStoreyHeightSum(filter));
    return BuildingHeight;
}
