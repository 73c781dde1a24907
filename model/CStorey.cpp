#include "model/CStorey.h"

#include "model/CBuilding.h"
#include "model/CCountedRooms.h"
#include "model/CDefaultValue.h"
#include "model/CEleAttrs.h"
#include "model/CRoom.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <algorithm>

namespace {
CDbQuery& DataSetOf(CDbQuery* query)
{
    if (!query)
        throw Exception(QStringLiteral("元素没有数据集，无法统计面积"));
    return *query;
}

// The first field of the statement's first row as a real; an empty sum (null) and no row read 0.
double SumOf(CDbQuery* query, const CSQLStatement& statement)
{
    CDbQuery& dataSet = DataSetOf(query);
    OpenQueryGuarded(dataSet, statement);
    if (dataSet.RecordCount() == 0)
        return 0;
    dataSet.First();
    return dataSet.Field(0).toDouble();
}
} // namespace

bool CStorey::SetDefaults()
{
    Name.clear();
    StoreyGroupName.clear();
    IsACStorey = 0;
    IsHeatingStorey = 0;
    IsBelowGroundStorey = 0;
    StoreyHeight = 3;
    StoreyArea = 0;
    IsOutputIndoorParameter = 1;
    IsOutputLoadCalculationParameter = 1;
    IsOutputLoadStatisticsData = 1;
    IsOutputLoadHourlyData = 1;
    StoreyUse = CDefaultValue::Int(QStringLiteral("StoreyUse"));
    Status = 1;
    if (const auto* building =
            Node ? dynamic_cast<const CBuilding*>(Node->AncestorElement(CBuilding::TypeCode)) : nullptr) {
        IsWinterHeatRebateCoefficient = building->IsWinterHeatRebateCoefficient;
        IsWinter_Heat_Transfer = building->IsWinter_Heat_Transfer;
        IsHeating_Flood_Solar = building->IsHeating_Flood_Solar;
    } else {
        IsWinterHeatRebateCoefficient = 0;
        IsWinter_Heat_Transfer = 1;
        IsHeating_Flood_Solar = 0;
    }
    bOutputHL = 1;
    HIsOutputLoadStatisticsData = 1;
    HIsOutputLoadHourlyData = 1;
    return true;
}

void CStorey::GetCoordinates(double& x, double& y, double& z, double& x0, double& y0, double& z0) const
{
    Coord.Get(x, y, z, x0, y0, z0);
}

void CStorey::ExchangeAttrs(CEleAttrs& attrs)
{
    CElementBase::ExchangeAttrs(attrs);
    Coord.Exchange(attrs);
    EleAttrsExchangeString(attrs, QStringLiteral("StoreyGroupName"), StoreyGroupName);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsACStorey"), IsACStorey);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsHeatingStorey"), IsHeatingStorey);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsBelowGroundStorey"), IsBelowGroundStorey);
    EleAttrsExchangeDouble(attrs, QStringLiteral("StoreyHeight"), StoreyHeight);
    EleAttrsExchangeDouble(attrs, QStringLiteral("StoreyArea"), StoreyArea);
    EleAttrsExchangeIntText(attrs, QStringLiteral("StoreyUse"), StoreyUse);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputIndoorParameter"), IsOutputIndoorParameter);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputLoadCalculationParameter"),
                        IsOutputLoadCalculationParameter);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputLoadStatisticsData"), IsOutputLoadStatisticsData);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputLoadHourlyData"), IsOutputLoadHourlyData);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsWinterHeatRebateCoefficient"),
                        IsWinterHeatRebateCoefficient);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsWinter_Heat_Transfer"), IsWinter_Heat_Transfer);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsHeating_Flood_Solar"), IsHeating_Flood_Solar);
    EleAttrsExchangeInt(attrs, QStringLiteral("bOutputHL"), bOutputHL);
    EleAttrsExchangeInt(attrs, QStringLiteral("HIsOutputLoadStatisticsData"), HIsOutputLoadStatisticsData);
    EleAttrsExchangeInt(attrs, QStringLiteral("HIsOutputLoadHourlyData"), HIsOutputLoadHourlyData);
}

double CStorey::GetRoomArea()
{
    // Rooms sized by length × width count that, never an Area stored before their sizes changed.
    const QString head = QStringLiteral("select sum(%1) from Room where parent_id=? and ").arg(CRoom::FloorAreaSql());
    const QString sql = head + (IsHeatingDesignType() ? QStringLiteral("HLRoomQuantity=1") : QStringLiteral("ACRoomQuantity=1"));
    return SumOf(m_Query, {sql, {ID}});
}

double CStorey::GetAllRoomArea()
{
    return SumOf(m_Query, {QStringLiteral("select sum(%1) from Room where parent_id=?").arg(CRoom::FloorAreaSql()), {ID}});
}

double CStorey::GetBuildingArea()
{
    return std::max(StoreyArea, GetAllRoomArea());
}

double CStorey::GetIndexArea(int areaType)
{
    // Rooms a run leaves out (闲置) carry no load: nor do they count in what its indexes divide by.
    const CCountedRooms counted(Node);
    if (counted.LeavesOut())
        return ResolveAreaType(areaType) == 0 ? counted.FloorArea(CCountedRooms::Conditioned)
                                              : counted.FloorArea();
    return ResolveAreaType(areaType) == 0 ? GetRoomArea() : GetBuildingArea();
}

void CStorey::GetLoadIndexAreas(double& coolingArea, double& heatingArea, int areaType)
{
    const CCountedRooms counted(Node);
    if (counted.LeavesOut()) {
        const bool rooms = ResolveAreaType(areaType) == 0;
        coolingArea = counted.FloorArea(rooms ? CCountedRooms::CoolingIndexed : nullptr);
        heatingArea = counted.FloorArea(rooms ? CCountedRooms::HeatingIndexed : nullptr);
    } else if (ResolveAreaType(areaType) == 0)
        GetCountedRoomAreas(coolingArea, heatingArea);
    else
        coolingArea = heatingArea = GetBuildingArea();
}

void CStorey::GetCountedRoomAreas(double& coolingArea, double& heatingArea)
{
    const QString head = QStringLiteral("select sum(%1) from Room where parent_id=? and ").arg(CRoom::FloorAreaSql());
    if (IsHeatingDesignType()) {
        coolingArea = heatingArea = SumOf(m_Query, {head + QStringLiteral("HLRoomQuantity=1"), {ID}});
        return;
    }
    coolingArea = SumOf(m_Query, {head + QStringLiteral("ACRoomQuantity=1"), {ID}});
    heatingArea = SumOf(m_Query, {head + QStringLiteral("ACHRoomQuantity=1"), {ID}});
}

int CStorey::ChangeRoomHeights(double newHeight, double oldHeight)
{
    // Heights are compared as numbers: a room of 3.25 m follows its storey of 3.25 m, which a
    // comparison of one-decimal texts would miss, and a room set apart by a centimetre stays.
    // A height kept writes nothing.
    if (newHeight == oldHeight)
        return 0;
    int changed = 0;
    for (const char* table : {"OutsideWall", "InsideWall", "GlassCurtainWall"})
        changed += ExecQueryGuarded(
            DataSetOf(m_Query),
            {QStringLiteral("update %1 set Height=? where abs(Height-?)<=0.0005 and parent_id in "
                            "(select ID from Room where parent_id=?)")
                 .arg(QLatin1String(table)),
             {newHeight, oldHeight, ID}});
    return changed + ExecQueryGuarded(DataSetOf(m_Query),
                                      {QStringLiteral("update Room set Height=? where abs(Height-?)<=0.0005 and parent_id=?"),
                                       {newHeight, oldHeight, ID}});
}
