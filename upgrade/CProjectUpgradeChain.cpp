#include "upgrade/CProjectUpgradeChain.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "upgrade/ProjectSchemaSteps.h"
#include "upgrade/SchemaStatements.h"

namespace {
using SMark = CProjectUpgradeChain::SMark;

SMark Column(const char* table, const char* column, int heldFrom = 0)
{
    return {[table, column](CVersionControl& context) {
                return SchemaStatements::HasColumn(context.Query, table, column);
            },
            QStringLiteral("表 %1 已有列 %2").arg(table, column), QStringLiteral("表 %1 没有列 %2").arg(table, column),
            heldFrom};
}

SMark Table(const char* table)
{
    return {[table](CVersionControl& context) { return SchemaStatements::HasTable(context.Query, table); },
            QStringLiteral("已有表 %1").arg(table), QStringLiteral("没有表 %1").arg(table)};
}

// A row of a table keyed by ID. Rows are data: a project without one is not held back.
SMark Row(const char* table, int id)
{
    return {[table, id](CVersionControl& context) {
                OpenQueryGuarded(context.Query,
                                 {QStringLiteral("select count(*) from %1 where ID = ?").arg(table), {id}});
                return context.Query.Field(0).toInt() > 0;
            },
            QStringLiteral("表 %1 已有 ID 为 %2 的行").arg(table).arg(id), QString()};
}

CProjectUpgradeChain MakeProjectChain()
{
    using namespace ProjectSchemaSteps;
    CProjectUpgradeChain chain;
    const auto add = [&chain](int first, int last, const QString& name, CProjectUpgradeChain::Function run,
                              SMark mark) {
        chain.Steps.push_back({first, last, name, std::move(run), std::move(mark)});
    };
    add(CProjectUpgradeChain::NoRegistryVersion, CProjectUpgradeChain::NoRegistryVersion,
        QStringLiteral("TreeConversion"), TreeConversion, Table("tbl_tree"));
    // Each step with the first thing it adds that adding again would fail.
    const std::vector<std::pair<void (*)(CVersionControl&), SMark>> steps{
        {Step21, Column("Building", "seltype_area")},
        {Step22, {}},
        {Step23, Column("ProjectParameter", "yeartotal_fromtime")},
        {Step24, Table("tbl_config")},
        {Step25, Table("Material_detail")},
        {Step26, Column("InsideWall", "Winter_NearRoomDeltaT")},
        {Step27, Column("Room", "HLRoomQuantity")},
        {Step28, Column("Material_detail", "Multiplier")},
        {Step29, Column("OutsideWall", "Direction_Angle")},
        {Step30, Column("Building", "Direction_Angle")},
        {Step31, Column("HeatingEquipment", "TypeP")},
        {Step32, Row("OutputOption", 607)},
        {Step33, Row("OutputOption", 611)},
        {Step34, {}},
        {Step35, {}},
        {Step36, {}},
        {Step37, Column("InsideWall", "Winter_Heat_Transfer")},
        {Step38, Column("OutsideWindow", "ShieldType")},
        // Step 41 runs step 39 again where it is missing.
        {Step39, Column("Room", "WinterHeatGainCoefficient", 42)},
        {Step40, {}},
        {Step41, {}},
        {Step42, {}},
        {Step43, Row("Initialization", 57)},
        {Step44, {}},
        {Step45, Column("Building", "WaterYield")},
        {Step46, Column("OutsideWindow_Lib", "Inside_Sunshade")},
        {Step47, Column("Room", "IsHouseholdMetering")},
        {Step48, {}},
        {Step49, Column("Building", "HIsOutputLoadStatisticsData")},
        {Step50, Column("RoomOccupation", "ElecUnit")},
        {Step51, Column("Room", "Height")},
        {Step52, Column("ElectronicEquipment", "PowerDensity")}};
    for (int i = 0; i < static_cast<int>(steps.size()); ++i)
        add(21 + i, 21 + i, QStringLiteral("Step%1").arg(21 + i), steps[i].first, steps[i].second);
    // 53 and 54 share a step, as do 55 and 56.
    add(53, 54, QStringLiteral("Step53"), Step53, Row("Initialization", 64));
    add(55, 56, QStringLiteral("Step55"), Step55, Column("Ceiling", "bWinter_Heat_Transfer"));
    chain.Refresh = RefreshProjectDatabase;
    return chain;
}
} // namespace

const CProjectUpgradeChain& CProjectUpgradeChain::Program()
{
    static const CProjectUpgradeChain chain = MakeProjectChain();
    return chain;
}
