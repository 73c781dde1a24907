#include "upgrade/CProjectUpgradeChain.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "upgrade/ProjectSchemaSteps.h"
#include "upgrade/SchemaStatements.h"

#include <initializer_list>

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

// Whether the query's first field counts rows.
bool Counts(CDbQuery& query, const CSQLStatement& statement)
{
    OpenQueryGuarded(query, statement);
    return query.Field(0).toInt() > 0;
}

QString IdList(const QList<int>& ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

// Step 40 offers the load options to the monthly and daily air-conditioning calculations, which no
// user can change: the ticks alone are theirs.
SMark MonthlyDailyLoadOptions()
{
    const QString options = QStringLiteral("select count(*) from OutputOption where ID in (%1) and %2")
                                .arg(IdList(ProjectSchemaSteps::MonthlyDailyLoadOptions()));
    const QString offered = options.arg(
        QStringLiteral("IsACLoadMonthlyCalculation_Output >= 0 and IsACLoadDailyCalculation_Output >= 0"));
    const QString withheld = options.arg(
        QStringLiteral("(IsACLoadMonthlyCalculation_Output < 0 or IsACLoadDailyCalculation_Output < 0)"));
    return {[offered](CVersionControl& context) { return Counts(context.Query, offered); },
            QStringLiteral("逐月和逐日空调负荷计算已输出负荷统计和逐时负荷（输出选项 193 等）"),
            QStringLiteral("逐月和逐日空调负荷计算不输出负荷统计和逐时负荷（输出选项 193 等）"), 0,
            [withheld](CVersionControl& context) { return Counts(context.Query, withheld); }};
}

// Step 42 declares the room-use powers and coefficients REAL. Step 39 adds them so in this program:
// only their lack tells.
SMark RoomUseRealColumns()
{
    const auto lacks = [](CVersionControl& context) {
        OpenQueryGuarded(context.Query, "select name, type from pragma_table_info('RoomOccupation')");
        for (context.Query.First(); !context.Query.Eof(); context.Query.Next())
            if (ProjectSchemaSteps::RoomUseRealColumns().contains(context.Query.Field(0).toString(), Qt::CaseInsensitive) &&
                context.Query.Field(1).toString().compare(QStringLiteral("REAL"), Qt::CaseInsensitive) != 0)
                return true;
        return false;
    };
    return {{}, QString(), QStringLiteral("表 RoomOccupation 的功率和系数列不是 REAL 类型"), 0, lacks};
}

// Step 44 leaves no unit after 指标 in an option's name. What a name lacks is named one by one with
// the other names (CheckVersionTag).
SMark ShortenedOptionNames()
{
    const auto holds = [](CVersionControl& context) {
        OpenQueryGuarded(context.Query, "select OutputOptionName from OutputOption where OutputOptionName like '%指标%'");
        bool any = false;
        for (context.Query.First(); !context.Query.Eof(); context.Query.Next()) {
            const QString name = context.Query.Field(0).toString();
            if (ProjectSchemaSteps::ShortenedOptionName(name) != name)
                return false;
            any = true;
        }
        return any;
    };
    return {holds, QStringLiteral("输出选项的名称在“指标”之后已没有单位"), QString(), 0,
            [](CVersionControl&) { return false; }};
}

// Step 48 words the choices of AreaTypeForCalIndex anew; the opening adds the row in the old words
// where it is missing, so only a row in the old words lacks the step.
SMark AreaTypeChoices()
{
    const auto worded = [](const QString& choices) {
        return [choices](CVersionControl& context) {
            return Counts(context.Query,
                          {"select count(*) from Initialization where I_Name = 'AreaTypeForCalIndex' and I_ValueList = ?",
                           {choices}});
        };
    };
    return {worded(SchemaStatements::AreaTypeChoices()),
            QStringLiteral("缺省值 AreaTypeForCalIndex 的选项已是“%1”").arg(SchemaStatements::AreaTypeChoices()),
            QStringLiteral("缺省值 AreaTypeForCalIndex 的选项仍是“%1”").arg(SchemaStatements::AreaTypeChoicesBefore48()),
            0, worded(SchemaStatements::AreaTypeChoicesBefore48())};
}

using SRows = QList<std::pair<QString, QString>>;

SRows Registry(std::initializer_list<const char*> keys)
{
    SRows rows;
    for (const char* key : keys)
        rows.append({QStringLiteral("tbl_registry"), QString::fromLatin1(key)});
    return rows;
}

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
    // Each step with the first thing it adds that adding again would fail, or a value it writes
    // that tells it ran, and the registry rows, default values and output options it writes; every
    // column and table it adds is found by running it (CheckVersionTag).
    struct SProjectStep
    {
        void (*Run)(CVersionControl&);
        SMark Mark;
        SRows Rows;
    };
    const std::vector<SProjectStep> steps{
        {Step21, Column("Building", "seltype_area"), Default("autorefresh") + Registry({"curbuildingid", "stdtypeindex"})},
        {Step22, {}, Registry({"maxtime"})},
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
        {Step34, {}, Registry({"ShowZeroRow"})},
        {Step35, {}, Registry({"DetailedPrintStype"})},
        {Step36, {}, Registry({"PrintAllBuilding"})},
        {Step37, Column("InsideWall", "Winter_Heat_Transfer"), {}},
        {Step38, Column("OutsideWindow", "ShieldType"), {}},
        // Step 41 runs step 39 again where it is missing.
        {Step39, Column("Room", "WinterHeatGainCoefficient", 42), {}},
        {Step40, MonthlyDailyLoadOptions(), {}},
        {Step41, {}, {}},
        {Step42, RoomUseRealColumns(), {}},
        {Step43, Row("Initialization", 57), Default("newwind_steadystate")},
        {Step44, ShortenedOptionNames(), {}},
        // Default values 60 and 61 are copies of 20, made only where it exists.
        {Step45, Column("Building", "WaterYield"), Options(617, 644)},
        {Step46, Column("OutsideWindow_Lib", "Inside_Sunshade"), Options(645, 652)},
        {Step47, Column("Room", "IsHouseholdMetering"), Options(653, 654)},
        {Step48, AreaTypeChoices(), {}},
        {Step49, Column("Building", "HIsOutputLoadStatisticsData"), {}},
        {Step50, Column("RoomOccupation", "ElecUnit"), Registry({"BeOpenLowVersion"})},
        {Step51, Column("Room", "Height"), Options(655, 662)},
        {Step52, Column("ElectronicEquipment", "PowerDensity"), {}}};
    for (int i = 0; i < static_cast<int>(steps.size()); ++i)
        add(21 + i, 21 + i, QStringLiteral("Step%1").arg(21 + i), steps[i].Run, steps[i].Mark, steps[i].Rows);
    // 53 and 54 share a step, as do 55 and 56.
    add(53, 54, QStringLiteral("Step53"), Step53, Row("Initialization", 64), Default("ACLoadPlusFullYearPercent"));
    add(55, 56, QStringLiteral("Step55"), Step55, Column("Ceiling", "bWinter_Heat_Transfer"), Options(663, 680));
    add(57, 57, QStringLiteral("Step57"), Step57, Column("InsideWall", "Temperature_Range"), {});
    add(58, 58, QStringLiteral("Step58"), Step58, Column("Room", "RoomKey"), {});
    chain.Refresh = RefreshProjectDatabase;
    return chain;
}
} // namespace

const CProjectUpgradeChain& CProjectUpgradeChain::Program()
{
    static const CProjectUpgradeChain chain = MakeProjectChain();
    return chain;
}
