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

// A row of a table keyed by ID.
SMark Row(const char* table, int id)
{
    return {[table, id](CVersionControl& context) {
                OpenQueryGuarded(context.Query,
                                 {QStringLiteral("select count(*) from %1 where ID = ?").arg(table), {id}});
                return context.Query.Field(0).toInt() > 0;
            },
            QStringLiteral("表 %1 已有 ID 为 %2 的行").arg(table).arg(id),
            QStringLiteral("表 %1 没有 ID 为 %2 的行").arg(table).arg(id)};
}

using SRows = QList<std::pair<QString, QString>>;

SRows Default(const char* name)
{
    return {{QStringLiteral("Initialization"), QString::fromLatin1(name)}};
}

SRows Options(int first, int last)
{
    SRows rows;
    for (int id = first; id <= last; ++id)
        rows.append({QStringLiteral("OutputOption"), QString::number(id)});
    return rows;
}

CProjectUpgradeChain MakeProjectChain()
{
    using namespace ProjectSchemaSteps;
    CProjectUpgradeChain chain;
    const auto add = [&chain](int first, int last, const QString& name, CProjectUpgradeChain::Function run,
                              SMark mark, SRows rows) {
        chain.Steps.push_back({first, last, name, std::move(run), std::move(mark), std::move(rows)});
    };
    add(CProjectUpgradeChain::NoRegistryVersion, CProjectUpgradeChain::NoRegistryVersion,
        QStringLiteral("TreeConversion"), TreeConversion, Table("tbl_tree"), {});
    // Each step with the first thing it adds that adding again would fail, and the default values
    // and output options it writes, which the runs and the book need; every column and table it
    // adds is found by running it (CheckVersionTag). The registry rows the steps write are read
    // with a value for their absence.
    struct SProjectStep
    {
        void (*Run)(CVersionControl&);
        SMark Mark;
        SRows Rows;
    };
    const std::vector<SProjectStep> steps{
        {Step21, Column("Building", "seltype_area"), Default("autorefresh")},
        {Step22, {}, {}},
        {Step23, Column("ProjectParameter", "yeartotal_fromtime"), {}},
        {Step24, Table("tbl_config"), {}},
        {Step25, Table("Material_detail"), {}},
        {Step26, Column("InsideWall", "Winter_NearRoomDeltaT"), {}},
        {Step27, Column("Room", "HLRoomQuantity"), {}},
        {Step28, Column("Material_detail", "Multiplier"), {}},
        {Step29, Column("OutsideWall", "Direction_Angle"), {}},
        {Step30, Column("Building", "Direction_Angle"), {}},
        {Step31, Column("HeatingEquipment", "TypeP"), {}},
        {Step32, Row("OutputOption", 607), Options(607, 610)},
        {Step33, Row("OutputOption", 611), Options(611, 612)},
        {Step34, {}, {}},
        {Step35, {}, {}},
        {Step36, {}, {}},
        {Step37, Column("InsideWall", "Winter_Heat_Transfer"), {}},
        {Step38, Column("OutsideWindow", "ShieldType"), {}},
        // Step 41 runs step 39 again where it is missing.
        {Step39, Column("Room", "WinterHeatGainCoefficient", 42), {}},
        {Step40, {}, {}},
        {Step41, {}, {}},
        {Step42, {}, {}},
        {Step43, Row("Initialization", 57), Default("newwind_steadystate")},
        {Step44, {}, {}},
        // Default values 60 and 61 are copies of 20, made only where it exists.
        {Step45, Column("Building", "WaterYield"), Options(617, 644)},
        {Step46, Column("OutsideWindow_Lib", "Inside_Sunshade"), Options(645, 652)},
        {Step47, Column("Room", "IsHouseholdMetering"), Options(653, 654)},
        {Step48, {}, {}},
        {Step49, Column("Building", "HIsOutputLoadStatisticsData"), {}},
        {Step50, Column("RoomOccupation", "ElecUnit"), {}},
        {Step51, Column("Room", "Height"), Options(655, 662)},
        {Step52, Column("ElectronicEquipment", "PowerDensity"), {}}};
    for (int i = 0; i < static_cast<int>(steps.size()); ++i)
        add(21 + i, 21 + i, QStringLiteral("Step%1").arg(21 + i), steps[i].Run, steps[i].Mark, steps[i].Rows);
    // 53 and 54 share a step, as do 55 and 56.
    add(53, 54, QStringLiteral("Step53"), Step53, Row("Initialization", 64), Default("ACLoadPlusFullYearPercent"));
    add(55, 56, QStringLiteral("Step55"), Step55, Column("Ceiling", "bWinter_Heat_Transfer"), Options(663, 680));
    chain.Refresh = RefreshProjectDatabase;
    return chain;
}
} // namespace

const CProjectUpgradeChain& CProjectUpgradeChain::Program()
{
    static const CProjectUpgradeChain chain = MakeProjectChain();
    return chain;
}
