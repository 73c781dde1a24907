#include "model/CRoom.h"

#include "upgrade/CRoomBeyond.h"
#include "model/CDefaultValue.h"
#include "model/CEleAttrs.h"
#include "model/COccupationFields.h"
#include "model/CRoomOccupationCache.h"
#include "model/CStorey.h"
#include "model/ElementArea.h"

bool CRoom::SetDefaults()
{
    Name.clear();
    ACRoomQuantity = 1;
    HLRoomQuantity = 1;
    PrimaryAirSystemName.clear();
    OutsideAirSystemName.clear();
    IsLWInputArea = 0;
    Length = Width = Area = 0;
    ACHRoomQuantity = 1;
    InputTypeofPeopleDensity = 0;
    InputTypeofOutsideAirSupply = 0;

    ApplyOccupation(CDefaultValue::Int(QStringLiteral("RoomUse")), true, COccupationFields());

    RoomType = 1;
    Status = 1;
    BuildingType = 0; // the room category is not the use's kind of work
    PartitionType = 0;
    IsIndustryBuilding = 0;
    IsOutputIndoorParameter = 1;
    IsOutputLoadCalculationParameter = 1;
    IsOutputLoadStatisticsData = 1;
    IsOutputLoadHourlyData = 1;
    TemperatureGradient = 0;
    WinterHeatGainCoefficient = CDefaultValue::Real(QStringLiteral("WinterHeatGainCoefficient"));

    if (const auto* storey =
            Node ? dynamic_cast<const CStorey*>(Node->AncestorElement(CStorey::TypeCode)) : nullptr) {
        IsWinterHeatRebateCoefficient = storey->IsWinterHeatRebateCoefficient;
        IsWinter_Heat_Transfer = storey->IsWinter_Heat_Transfer;
        IsHeating_Flood_Solar = storey->IsHeating_Flood_Solar;
        Height = storey->StoreyHeight;
    } else {
        IsWinterHeatRebateCoefficient = 0;
        IsWinter_Heat_Transfer = 1;
        IsHeating_Flood_Solar = 0;
        Height = 0;
    }

    WinterHeatRebateCoefficient = 1;
    IsFenCengAir = 0;
    FenCengAir = 100;
    WindQuantity = WindPipeTemRise = WindFanTemRise = 0;
    Maintenance_Gain = 0;
    IsHouseholdMetering = 0;
    Is_WinterHeatGainCoefficient = 0;
    NewWind_Type = 0;
    NewWind_Temp_St = SummerACTemperature;
    NewWind_Temp_Wt = WinterACTemperature;
    NewWind_Humidity_Sh = SummerACRH;
    NewWind_Humidity_Wh = WinterACRH;
    bOutputHL = 1;
    HIsOutputLoadStatisticsData = 1;
    HIsOutputLoadHourlyData = 1;
    return true;
}

double CRoom::FloorArea() const
{
    return FloorAreaOf(IsLWInputArea, Length, Width, Area);
}

double CRoom::FloorAreaOf(int mode, double length, double width, double area)
{
    constexpr int kEntered = 1, kSized = 0;
    return ElementArea(mode == kEntered ? kEntered : kSized, length, width, area, area);
}

QString CRoom::FloorAreaSql(const QString& alias)
{
    return CRoomBeyond::FloorAreaSql(alias);
}

double CRoom::PersonsPerAreaOf(int unit, double density, double area)
{
    switch (unit) {
    case 0:
        return density;
    case 1:
        return density > 0 ? 1.0 / density : 0.0;
    case 2:
        return area > 0 ? density / area : 0.0;
    default:
        return 0.0;
    }
}

double CRoom::OutdoorAirVolumeOf(int unit, double supply, double personsPerArea, double area, double height)
{
    switch (unit) {
    case 0:
        return supply * personsPerArea * area;
    case 1:
        return area * supply;
    case 2:
        return supply;
    case 3:
        return supply * area * height;
    default:
        return 0.0;
    }
}

void CRoom::GetCoordinates(double& x, double& y, double& z, double& x0, double& y0, double& z0) const
{
    Coord.Get(x, y, z, x0, y0, z0);
}

void CRoom::ExchangeAttrs(CEleAttrs& attrs)
{
    CElementBase::ExchangeAttrs(attrs);
    Coord.Exchange(attrs);
    EleAttrsExchangeInt(attrs, QStringLiteral("ACRoomQuantity"), ACRoomQuantity);
    EleAttrsExchangeInt(attrs, QStringLiteral("HLRoomQuantity"), HLRoomQuantity);
    EleAttrsExchangeString(attrs, QStringLiteral("PrimaryAirSystemName"), PrimaryAirSystemName);
    EleAttrsExchangeString(attrs, QStringLiteral("OutsideAirSystemName"), OutsideAirSystemName);
    EleAttrsExchangeString(attrs, QStringLiteral("ScheduleName"), ScheduleName);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputIndoorParameter"), IsOutputIndoorParameter);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputLoadCalculationParameter"),
                        IsOutputLoadCalculationParameter);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputLoadStatisticsData"), IsOutputLoadStatisticsData);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsOutputLoadHourlyData"), IsOutputLoadHourlyData);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsLWInputArea"), IsLWInputArea);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Length"), Length);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Width"), Width);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Area"), Area);
    EleAttrsExchangeIntText(attrs, QStringLiteral("RoomUse"), RoomUse);
    EleAttrsExchangeInt(attrs, QStringLiteral("RoomType"), RoomType);
    EleAttrsExchangeDouble(attrs, QStringLiteral("SummerACTemperature"), SummerACTemperature);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WinterACTemperature"), WinterACTemperature);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WinterHeatingTemperature"), WinterHeatingTemperature);
    EleAttrsExchangeDouble(attrs, QStringLiteral("TemperatureVariation"), TemperatureVariation);
    EleAttrsExchangeDouble(attrs, QStringLiteral("TemperatureVariation_Heating"),
                           TemperatureVariation_Heating);
    EleAttrsExchangeDouble(attrs, QStringLiteral("SummerACRH"), SummerACRH);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WinterACRH"), WinterACRH);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WinterHeatingRH"), WinterHeatingRH);
    EleAttrsExchangeDouble(attrs, QStringLiteral("RHVariation"), RHVariation);
    EleAttrsExchangeDouble(attrs, QStringLiteral("RHVariation_Heating"), RHVariation_Heating);
    EleAttrsExchangeInt(attrs, QStringLiteral("InputTypeofPeopleDensity"), InputTypeofPeopleDensity);
    EleAttrsExchangeDouble(attrs, QStringLiteral("PeopleDensity"), PeopleDensity);
    EleAttrsExchangeDouble(attrs, QStringLiteral("LightingPower"), LightingPower);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Noise"), Noise);
    EleAttrsExchangeInt(attrs, QStringLiteral("InputTypeofOutsideAirSupply"), InputTypeofOutsideAirSupply);
    EleAttrsExchangeDouble(attrs, QStringLiteral("OutsideAirSupply"), OutsideAirSupply);
    EleAttrsExchangeDouble(attrs, QStringLiteral("MaximumAirVelocity"), MaximumAirVelocity);
    EleAttrsExchangeDouble(attrs, QStringLiteral("TotalCoolIndex"), TotalCoolIndex);
    EleAttrsExchangeDouble(attrs, QStringLiteral("TotalHeatIndex"), TotalHeatIndex);
    EleAttrsExchangeDouble(attrs, QStringLiteral("EnclosureCoolIndex"), EnclosureCoolIndex);
    EleAttrsExchangeDouble(attrs, QStringLiteral("EnclosureHeatIndex"), EnclosureHeatIndex);
    EleAttrsExchangeDouble(attrs, QStringLiteral("PeopleCoolIndex"), PeopleCoolIndex);
    EleAttrsExchangeDouble(attrs, QStringLiteral("PeopleHeatIndex"), PeopleHeatIndex);
    EleAttrsExchangeDouble(attrs, QStringLiteral("OutsideAirCoolIndex"), OutsideAirCoolIndex);
    EleAttrsExchangeDouble(attrs, QStringLiteral("OutsideAirHeatIndex"), OutsideAirHeatIndex);
    EleAttrsExchangeDouble(attrs, QStringLiteral("OthersCoolIndex"), OthersCoolIndex);
    EleAttrsExchangeDouble(attrs, QStringLiteral("PthersHeatIndex"), PthersHeatIndex);
    EleAttrsExchangeInt(attrs, QStringLiteral("BuildingType"), BuildingType);
    EleAttrsExchangeInt(attrs, QStringLiteral("PartitionType"), PartitionType);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsIndustryBuilding"), IsIndustryBuilding);
    EleAttrsExchangeDouble(attrs, QStringLiteral("TemperatureGradient"), TemperatureGradient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WinterHeatRebateCoefficient"), WinterHeatRebateCoefficient);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsWinterHeatRebateCoefficient"),
                        IsWinterHeatRebateCoefficient);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsWinter_Heat_Transfer"), IsWinter_Heat_Transfer);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsHeating_Flood_Solar"), IsHeating_Flood_Solar);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WinterHeatGainCoefficient"), WinterHeatGainCoefficient);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WindQuantity"), WindQuantity);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WindFanTemRise"), WindFanTemRise);
    EleAttrsExchangeDouble(attrs, QStringLiteral("WindPipeTemRise"), WindPipeTemRise);
    EleAttrsExchangeString(attrs, QStringLiteral("Fan_Time"), Fan_Time);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Maintenance_Gain"), Maintenance_Gain);
    EleAttrsExchangeString(attrs, QStringLiteral("Maintenance_Time"), Maintenance_Time);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsFenCengAir"), IsFenCengAir);
    EleAttrsExchangeDouble(attrs, QStringLiteral("FenCengAir"), FenCengAir);
    // The level is what the temperatures give: another one read from a row (an older program's)
    // is dropped, and every row written holds the level judged.
    QString comfort = Comfort();
    EleAttrsExchangeString(attrs, QStringLiteral("Comfort"), comfort);
    EleAttrsExchangeInt(attrs, QStringLiteral("IsHouseholdMetering"), IsHouseholdMetering);
    EleAttrsExchangeInt(attrs, QStringLiteral("Is_WinterHeatGainCoefficient"), Is_WinterHeatGainCoefficient);
    EleAttrsExchangeInt(attrs, QStringLiteral("NewWind_Type"), NewWind_Type);
    EleAttrsExchangeDouble(attrs, QStringLiteral("NewWind_Temp_St"), NewWind_Temp_St);
    EleAttrsExchangeDouble(attrs, QStringLiteral("NewWind_Temp_Wt"), NewWind_Temp_Wt);
    EleAttrsExchangeDouble(attrs, QStringLiteral("NewWind_Humidity_Sh"), NewWind_Humidity_Sh);
    EleAttrsExchangeDouble(attrs, QStringLiteral("NewWind_Humidity_Wh"), NewWind_Humidity_Wh);
    EleAttrsExchangeInt(attrs, QStringLiteral("bOutputHL"), bOutputHL);
    EleAttrsExchangeInt(attrs, QStringLiteral("HIsOutputLoadStatisticsData"), HIsOutputLoadStatisticsData);
    EleAttrsExchangeInt(attrs, QStringLiteral("HIsOutputLoadHourlyData"), HIsOutputLoadHourlyData);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Height"), Height);
    EleAttrsExchangeInt(attrs, QStringLiteral("ACHRoomQuantity"), ACHRoomQuantity);
    EleAttrsExchangeString(attrs, QStringLiteral("RoomKey"), RoomKey);
    EleAttrsExchangeString(attrs, QStringLiteral("MadeFromKey"), MadeFromKey);
}

void CRoom::FollowCoolingCount()
{
    const int output = ACRoomQuantity == 1 || ACHRoomQuantity == 1 ? 1 : 0;
    IsOutputLoadStatisticsData = output;
    IsOutputLoadHourlyData = output;
}

void CRoom::FollowHeatingCount()
{
    bOutputHL = HLRoomQuantity;
    HIsOutputLoadStatisticsData = HLRoomQuantity;
    HIsOutputLoadHourlyData = HLRoomQuantity;
}

CLIB_RoomOccupation& CRoom::GetOccupation() const
{
    return GetRoomOccupation(RoomUse);
}

QString CRoom::Comfort() const
{
    return ComfortLevel(SummerACTemperature, WinterACTemperature);
}

QString CRoom::ComfortLevel(double summer, double winter)
{
    return QStringLiteral("舒适度等级:") + (summer < 26 ? QStringLiteral("冷I级") : QStringLiteral("冷II级")) +
           (winter < 22 ? QStringLiteral("/热II级") : QStringLiteral("/热I级"));
}

