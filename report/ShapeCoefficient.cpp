#include "report/EnergyChecks.h"

#include "model/CBuilding.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "report/CEnergyCheckData.h"

namespace {
const QStringList& ChoiceColumns()
{
    static const QStringList columns = {QStringLiteral("seltype_area"), QStringLiteral("figure_area"),
                                        QStringLiteral("seltype_cubage"), QStringLiteral("figure_cubage"),
                                        QStringLiteral("figure_coff")};
    return columns;
}
} // namespace

double ComputeBuildingVolume(const QString& name)
{
    const int id = CEnergyCheckData::FindBuildingIdByName(name);
    CDbQuery& query = TDM_Project::Current().qryTemp;
    query.Close();
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select a.IsLWInputArea, a.Length, a.Width, a.Area, "
                                                         "b.StoreyHeight from Room a join Storey b on b.ID = "
                                                         "a.parent_id where b.IsBelowGroundStorey = 0 and "
                                                         "b.parent_id = ?"),
                                          {id}));
    double volume = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        const double floor = CRoom::FloorAreaOf(query.Field(0).toInt(), query.Field(1).toDouble(),
                                                query.Field(2).toDouble(), query.Field(3).toDouble());
        volume += floor * query.Field(4).toDouble();
    }
    query.Close();
    return volume;
}

double ComputeOuterSurfaceArea(const QString& name)
{
    const int id = CEnergyCheckData::FindBuildingIdByName(name);
    double area = 0;
    for (const SEnvelopeSource* source :
         {&EnvelopeSource::OutsideWall, &EnvelopeSource::Roof, &EnvelopeSource::BlindStorey,
          &EnvelopeSource::GlassCurtainWall, &EnvelopeSource::GlassRoof, &EnvelopeSource::ProjectionFloor,
          &EnvelopeSource::GapWall})
        for (const SEnvelopeElement& element : CEnergyCheckData::Elements(*source, id))
            area += element.Area;
    return area;
}

double ComputeShapeCoefficient(const QString& name, double& area, double& volume)
{
    area = ComputeOuterSurfaceArea(name);
    volume = ComputeBuildingVolume(name);
    return volume != 0 ? area / volume : 0;
}

namespace {
struct SStoreyRow
{
    int Id;
    QString Name;
};

// The building's storeys in tree order (in ID order without a loaded tree), each by its name.
QList<SStoreyRow> StoreysInOrder(int buildingId)
{
    QList<SStoreyRow> storeys;
    CNodeData* building = CTreeView2DB::Exists()
                              ? CTreeView2DB::Current().Root().FindNode(CBuilding::TypeCode, buildingId)
                              : nullptr;
    if (building) {
        building->Traverse([&storeys](CNodeData* node) {
            if (node->Type() == CStorey::TypeCode)
                storeys << SStoreyRow{node->GetElementId(), node->Caption()};
            return false;
        });
        return storeys;
    }
    CDbQuery& query = TDM_Project::Current().qryTemp;
    query.Close();
    OpenQueryGuarded(
        query, CSQLStatement(QStringLiteral("select ID, Name from Storey where parent_id = ? order by ID"),
                             {buildingId}));
    for (query.First(); !query.Eof(); query.Next())
        storeys << SStoreyRow{query.Field(0).toInt(), query.Field(1).toString()};
    query.Close();
    return storeys;
}

// Elements of the tables in the rooms of the storey.
int CountInRooms(int storeyId, std::initializer_list<const char*> tables)
{
    int count = 0;
    for (const char* table : tables)
        count += TDM_Project::Current().QueryInt(CSQLStatement(
            QStringLiteral(
                "select count(*) from %1 e join Room r on r.ID = e.parent_id where r.parent_id = ?")
                .arg(QLatin1String(table)),
            {storeyId}));
    return count;
}
} // namespace

QStringList ShapeCoefficientWarnings(const QString& name)
{
    const int id = CEnergyCheckData::FindBuildingIdByName(name);
    QStringList lines;
    QString top;
    int topId = -1;
    for (const SStoreyRow& storey : StoreysInOrder(id)) {
        const QString caption = QStringLiteral("“%1”").arg(storey.Name);
        TDM_Project& project = TDM_Project::Current();
        if (project.QueryInt(CSQLStatement(
                QStringLiteral("select IsBelowGroundStorey from Storey where ID = ?"), {storey.Id})) != 0)
            continue;
        CDbQuery& query = project.qryTemp;
        query.Close();
        OpenQueryGuarded(query,
                         CSQLStatement(QStringLiteral("select r.IsLWInputArea, r.Length, r.Width, r.Area, "
                                                      "s.StoreyHeight from Room r join Storey s on s.ID = "
                                                      "r.parent_id where s.ID = ?"),
                                       {storey.Id}));
        int rooms = 0;
        int empty = 0;
        double height = 0;
        for (query.First(); !query.Eof(); query.Next()) {
            ++rooms;
            height = query.Field(4).toDouble();
            if (!(CRoom::FloorAreaOf(query.Field(0).toInt(), query.Field(1).toDouble(),
                                     query.Field(2).toDouble(), query.Field(3).toDouble()) > 0))
                ++empty;
        }
        query.Close();
        if (rooms == 0)
            continue;
        if (!(height > 0))
            lines << QStringLiteral("楼层%1的层高为0，其房间未计入建筑体积。").arg(caption);
        else if (empty > 0)
            lines << QStringLiteral("楼层%1有%2个房间的面积为0，未计入建筑体积。").arg(caption).arg(empty);
        if (CountInRooms(storey.Id, {"OutsideWall", "GlassCurtainWall", "GapWall"}) == 0)
            lines << QStringLiteral("楼层%1的房间没有外墙、玻璃幕墙或缝墙，建筑外表面积未计入该层的外墙。")
                         .arg(caption);
        top = caption;
        topId = storey.Id;
    }
    if (topId >= 0 && CountInRooms(topId, {"Roof", "GlassRoof", "BlindStorey"}) == 0)
        lines << QStringLiteral(
                     "顶层%1的房间没有屋顶、玻璃屋顶或闷顶，建筑外表面积未计入屋顶，体形系数偏小。")
                     .arg(top);
    return lines;
}

SShapeCoefficientChoice LoadShapeCoefficientChoice(const QString& name)
{
    const std::vector<double> stored =
        CEnergyCheckData::ReadStored(CEnergyCheckData::FindBuildingIdByName(name), ChoiceColumns());
    SShapeCoefficientChoice choice;
    choice.AreaType = static_cast<int>(stored[0]) == 1 ? 1 : 0;
    choice.Area = stored[1];
    choice.VolumeType = static_cast<int>(stored[2]) == 1 ? 1 : 0;
    choice.Volume = stored[3];
    choice.Coefficient = stored[4];
    return choice;
}

void StoreShapeCoefficientChoice(const QString& name, const SShapeCoefficientChoice& choice)
{
    const int id = CEnergyCheckData::FindBuildingIdByName(name);
    CEnergyCheckData::Store(
        id, ChoiceColumns(),
        {double(choice.AreaType), choice.Area, double(choice.VolumeType), choice.Volume, choice.Coefficient});
    // The building element writes these columns when it is saved; it must not put back old ones.
    if (!CTreeView2DB::Exists())
        return;
    if (CNodeData* node = CTreeView2DB::Current().Root().FindNode(CBuilding::TypeCode, id))
        if (auto* building = dynamic_cast<CBuilding*>(node->Element())) {
            building->figure_area = choice.Area;
            building->figure_cubage = choice.Volume;
            building->figure_coff = choice.Coefficient;
        }
}
