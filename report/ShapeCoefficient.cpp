#include "report/EnergyChecks.h"

#include "model/CBuilding.h"
#include "model/CNodeData.h"
#include "model/CRowWrittenElsewhere.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "report/CEnergyCheckData.h"

#include <algorithm>

namespace {
const QStringList& ChoiceColumns()
{
    static const QStringList columns = {QStringLiteral("seltype_area"), QStringLiteral("figure_area"),
                                        QStringLiteral("seltype_cubage"), QStringLiteral("figure_cubage"),
                                        QStringLiteral("figure_coff")};
    return columns;
}
} // namespace

namespace {
// The floor area and the storey height of every room of the building's above-ground storeys.
template <typename Visit> void ForRoomsAboveGround(const QString& name, Visit visit)
{
    const int id = CEnergyCheckData::FindBuildingIdByName(name);
    CDbQuery& query = TDM_Project::Current().qryTemp;
    query.Close();
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select a.IsLWInputArea, a.Length, a.Width, a.Area, "
                                                         "b.StoreyHeight from Room a join Storey b on b.ID = "
                                                         "a.parent_id where ifnull(b.IsBelowGroundStorey, 0) = 0 and "
                                                         "b.parent_id = ?"),
                                          {id}));
    for (query.First(); !query.Eof(); query.Next())
        visit(CRoom::FloorAreaOf(query.Field(0).toInt(), query.Field(1).toDouble(), query.Field(2).toDouble(),
                                 query.Field(3).toDouble()),
              query.Field(4).toDouble());
    query.Close();
}
} // namespace

double ComputeBuildingVolume(const QString& name)
{
    double volume = 0;
    ForRoomsAboveGround(name, [&volume](double floor, double height) { volume += floor * height; });
    return volume;
}

double ComputeAboveGroundArea(const QString& name)
{
    double rooms = 0;
    ForRoomsAboveGround(name, [&rooms](double floor, double) { rooms += floor; });
    const double stored = TDM_Project::Current().QueryDouble(
        CSQLStatement(QStringLiteral("select OverGroundBuildingArea from Building where ID = ?"),
                      {CEnergyCheckData::FindBuildingIdByName(name)}));
    return std::max(stored, rooms);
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
        double floor = 0;
        for (query.First(); !query.Eof(); query.Next()) {
            ++rooms;
            height = query.Field(4).toDouble();
            const double area = CRoom::FloorAreaOf(query.Field(0).toInt(), query.Field(1).toDouble(),
                                                   query.Field(2).toDouble(), query.Field(3).toDouble());
            floor += area;
            if (!(area > 0))
                ++empty;
        }
        query.Close();
        // The checks count the rooms; a storey outline of another size (a corridor or stair that
        // is no room) is named, so that the user can add it as a room or judge the difference.
        const double outline = project.QueryDouble(
            CSQLStatement(QStringLiteral("select StoreyArea from Storey where ID = ?"), {storey.Id}));
        const auto area = [](double value) { return FormatFloatTrimmed(QStringLiteral("0.00"), value); };
        if (rooms == 0) {
            if (outline > 0)
                lines << QStringLiteral("楼层%1没有房间，其楼层面积%2 m²未计入建筑体积和地上建筑面积。")
                             .arg(caption, area(outline));
            continue;
        }
        if (outline > 0 && area(outline) != area(floor))
            lines << (outline > floor
                          ? QStringLiteral("楼层%1的楼层面积%2 m²大于其房间面积之和%3 m²：建筑体积和地上建筑面积只计"
                                           "房间，其余%4 m²（如走廊、楼梯间）未计入。")
                                .arg(caption, area(outline), area(floor), area(outline - floor))
                          : QStringLiteral("楼层%1的楼层面积%2 m²小于其房间面积之和%3 m²：建筑体积和地上建筑面积按房间"
                                           "计算。")
                                .arg(caption, area(outline), area(floor)));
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
            CRowWrittenElsewhere::Written(*building, {QStringLiteral("figure_area"), QStringLiteral("figure_cubage"),
                                                      QStringLiteral("figure_coff")});
        }
}
