#include "calc/CIndexArea.h"

#include "model/CDefaultValue.h"

QString CIndexArea::AreasText(double coolingArea, double heatingArea)
{
    return QStringLiteral("冷指标面积:%1m^2 热指标面积:%2m^2")
        .arg(QString::number(coolingArea, 'f', 2), QString::number(heatingArea, 'f', 2));
}

void CIndexArea::Reset()
{
    s_coolingArea = 0;
    s_heatingArea = 0;
}

void CIndexArea::AddRoomArea(double coolingPeak, double heatingPeak, double roomArea)
{
    if (coolingPeak > 0)
        s_coolingArea += roomArea;
    if (heatingPeak < 0)
        s_heatingArea += roomArea;
}

void CIndexArea::SetBuildingArea(double coolingArea, double heatingArea)
{
    if (CDefaultValue::Int(QStringLiteral("AreaTypeForCalIndex")) != 1)
        return;
    s_coolingArea = coolingArea;
    s_heatingArea = heatingArea;
}
