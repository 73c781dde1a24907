#include "model/CBuildingRotation.h"

#include "model/CBuilding.h"
#include "model/CNodeData.h"
#include "model/CTreeEdit.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kDirectionToOctant[9] = {-1, 4, 5, 6, 7, 0, 1, 2, 3};
constexpr int kOctantToDirection[8] = {5, 6, 7, 8, 1, 2, 3, 4};

struct STable
{
    const char* Name;
    int Type;
};
constexpr STable kTurnedTables[] = {
    {"OutsideWall", 9}, {"GlassCurtainWall", 12}, {"GlassRoof", 20}, {"Roof", 17}};

// An angle to a millionth of a degree: 10.1 + 90 - 90 is 10.1 again, not 10.099999999999994.
double Kept(double degrees)
{
    constexpr double kMillionths = 1e6;
    return std::round(degrees * kMillionths) / kMillionths;
}

// The sum within one turn, 0 to below 360; computed in doubles, so no turn overflows.
double WithinOneTurn(double sum)
{
    double degrees = Kept(std::fmod(sum, 360.0));
    if (degrees < 0)
        degrees += 360;
    return degrees >= 360 ? 0 : degrees;
}

struct SRow
{
    QVariant Direction;
    QVariant Angle;
    int ID;
};

// A stored number; NULL is none given, neither a facing to turn nor an angle (not "0-水平", not 0°).
std::optional<double> Stored(const QVariant& value)
{
    bool ok = false;
    const double number = value.isNull() ? 0 : value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

QString PathOf(CNodeData& building, const STable& table, int id)
{
    if (CNodeData* node = building.FindNode(table.Type, id))
        return node->NodePath();
    return QStringLiteral("%1 ID=%2").arg(QLatin1String(table.Name)).arg(id);
}

} // namespace

std::optional<double> CBuildingRotation::Azimuth(int direction, double angle)
{
    if (direction < 1 || direction > 8 || !std::isfinite(angle))
        return std::nullopt;
    return 45.0 * kDirectionToOctant[direction] + angle;
}

std::pair<int, double> CBuildingRotation::FacingOfAzimuth(double azimuth)
{
    double degrees = std::fmod(azimuth, 360.0);
    if (degrees < 0)
        degrees += 360;
    const int octant = std::clamp(static_cast<int>(degrees / 45), 0, 7);
    return {kOctantToDirection[octant], degrees - 45.0 * octant};
}

std::optional<CBuildingRotation::SFacing> CBuildingRotation::Turn(int direction, double angle, double turn)
{
    const auto azimuth = angle >= 0 ? Azimuth(direction, angle) : std::nullopt;
    if (!azimuth || !std::isfinite(turn))
        return std::nullopt;
    const auto [turned, within] = FacingOfAzimuth(WithinOneTurn(*azimuth + turn));
    return SFacing{turned, Kept(within)};
}

double CBuildingRotation::TurnedBuildingAngle(double angle, double turn)
{
    return WithinOneTurn((std::isfinite(angle) ? angle : 0) + turn);
}

CBuildingRotation::SResult CBuildingRotation::Rotate(CBuilding& building, double turn)
{
    auto* node = dynamic_cast<CNodeData*>(building.Node);
    if (!node)
        return {};
    if (!std::isfinite(turn) || turn <= 0)
        throw Exception(QStringLiteral("禁止输入负数或为零"));
    TDM_Project& project = TDM_Project::Current();
    SResult result;

    // Begun first: the building takes the angle another copy turned it to since it was read.
    CTreeEdit edit;
    const double buildingAngle = TurnedBuildingAngle(building.Direction_Angle, turn);
    CDbQuery query(project.ProjectCon);
    for (const STable& table : kTurnedTables) {
        OpenQueryGuarded(query,
                         {QStringLiteral("select d.Direction,d.Direction_Angle,d.ID from Storey b "
                                         "join Room c on c.parent_id=b.ID join %1 d on d.parent_id=c.ID "
                                         "where b.parent_id=? order by d.ID")
                              .arg(QLatin1String(table.Name)),
                          {building.ID}});
        std::vector<SRow> rows;
        for (query.First(); !query.Eof(); query.Next())
            rows.push_back({query.Field(0), query.Field(1), query.Field(2).toInt()});
        for (const SRow& row : rows) {
            const std::optional<double> direction = Stored(row.Direction);
            const std::optional<double> angle = Stored(row.Angle);
            if (direction && *direction == 0)
                continue;
            std::optional<SFacing> facing;
            if (direction && angle && *direction >= 1 && *direction <= 8 &&
                *direction == std::floor(*direction))
                facing = Turn(static_cast<int>(*direction), *angle, turn);
            if (!facing) {
                result.Skipped << PathOf(*node, table, row.ID);
                continue;
            }
            project.ExecSQL({QStringLiteral("update %1 set Direction=?,Direction_Angle=? where ID=?")
                                 .arg(QLatin1String(table.Name)),
                             {facing->Direction, facing->Angle, row.ID}});
            ++result.Turned;
        }
    }
    project.ExecSQL(
        {QStringLiteral("update Building set Direction_Angle=? where ID=?"), {buildingAngle, building.ID}});
    CTreeEdit::OnCommit([node, buildingAngle] {
        if (auto* turned = dynamic_cast<CBuilding*>(node->Element()))
            turned->Direction_Angle = buildingAngle;
        node->ReleaseElements(true, false);
    });
    edit.Commit();
    return result;
}
