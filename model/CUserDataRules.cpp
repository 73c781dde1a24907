#include "model/CUserDataRules.h"

#include "model/NameTables.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "upgrade/SystemDatabaseUpgrade.h"

#include <QUuid>

namespace {
const QString Name = QStringLiteral("Name");
constexpr int ConstructionShape = 0;
constexpr int WeekSchedulesOfASchedule = 12;
// The constructions and their layers; the base materials are lib/Material.mdb's.
const QString SystemData = QStringLiteral("System/SysData.dat");
} // namespace

CMergeRules CUserDataRules::Rules()
{
    CMergeRules rules;
    for (int kind = 0; kind < LibraryKindCount; ++kind) {
        const QString table = LibraryTableName(kind);
        if (LibraryShape(kind) == ConstructionShape) {
            // A construction's name is its own within its category.
            rules.Tables << CMergeRules::STable{table, LibraryName(kind), {Name}, {QStringLiteral("catergory"), Name}, {}};
            // Its layers, and the base materials they were taken from, go with it.
            rules.Links << CMergeRules::SLink{QStringLiteral("Material_detail"), {QStringLiteral("StructID")}, table,
                                              {QStringLiteral("ID")}, QStringLiteral("Type"), kind, {}, true}
                        << CMergeRules::SLink{QStringLiteral("MaterialEdit"), {QStringLiteral("struct_id")}, table,
                                              {QStringLiteral("ID")}, QStringLiteral("type"), kind, {}, true};
        } else if (table != QLatin1String("WeatherParameter")) {
            // Room and storey uses and schedules: flat libraries.
            rules.Tables << CMergeRules::STable{table, LibraryName(kind), {Name}, {Name}, {}};
        }
    }
    rules.Tables << CMergeRules::STable{QStringLiteral("DaySchedule"), QStringLiteral("日时间表"),
                                        {QStringLiteral("DayScheduleName")}, {QStringLiteral("DayScheduleName")}, {}}
                 << CMergeRules::STable{QStringLiteral("WeekSchedule"), QStringLiteral("周时间表"), {}, {}, {}}
                 // Projects take a city's values by its names; nothing keeps its number.
                 << CMergeRules::STable{QStringLiteral("WeatherData"),
                                        QStringLiteral("气象城市"),
                                        {QStringLiteral("Lib_name"), QStringLiteral("Area"), QStringLiteral("City")},
                                        {QStringLiteral("Lib_name"), QStringLiteral("Country"), QStringLiteral("Area"),
                                         QStringLiteral("City")},
                                        {},
                                        false,
                                        true}
                 << CMergeRules::STable{QStringLiteral("ClimateZone"),
                                        QStringLiteral("气候分区"),
                                        {QStringLiteral("Area"), QStringLiteral("City")},
                                        {QStringLiteral("Area"), QStringLiteral("City")},
                                        {}}
                 << CMergeRules::STable{QStringLiteral("Initialization"), QStringLiteral("默认值"),
                                        {QStringLiteral("I_Name")}, {QStringLiteral("I_Name")}, {}}
                 << CMergeRules::STable{QStringLiteral("OutputOption"), QStringLiteral("输出选项"),
                                        {QStringLiteral("OutputOptionName")}, {}, {}}
                 // A layer is its construction's (its kind and number) at its place; its own
                 // number, which the installations give anew, means nothing.
                 << CMergeRules::STable{QStringLiteral("Material_detail"),
                                        QStringLiteral("构造层"),
                                        {},
                                        {QStringLiteral("Type"), QStringLiteral("StructID"), QStringLiteral("ItemIndex")},
                                        {},
                                        true}
                 // The material tree finds a material by its number; the layers taken from it keep
                 // their own values, and the number pairs them with their MaterialEdit rows.
                 << CMergeRules::STable{QStringLiteral("Material"), QStringLiteral("基础材料"), {Name}, {Name}, {}, false, true}
                 << CMergeRules::STable{QStringLiteral("tbl_tree"), QStringLiteral("基础材料树的节点"),
                                        {QStringLiteral("f_caption")}, {}, QStringLiteral("f_parentid"), false, true}
                 // A setting may hold a list: several rows under one name. The recent projects
                 // and the last one (CSysRegistry) are each user's.
                 << CMergeRules::STable{QStringLiteral("RegistryTable"),
                                        QStringLiteral("设置"),
                                        {Name},
                                        {},
                                        {},
                                        false,
                                        false,
                                        Name,
                                        {QStringLiteral("ProjectFileName"), QStringLiteral("ActiveProjectName")}}
                 << CMergeRules::STable{QStringLiteral("ModuleData"), QStringLiteral("工程模板"), {Name}, {Name}, {}};
    rules.Links << CMergeRules::SLink{QStringLiteral("tbl_tree"), {QStringLiteral("f_dataid")}, QStringLiteral("Material"),
                                      {QStringLiteral("ID")}, {}, 0, {}}
                // A layer and its MaterialEdit row name the base material they were taken from.
                << CMergeRules::SLink{QStringLiteral("Material_detail"), {QStringLiteral("MaterialID")},
                                      QStringLiteral("Material"), {QStringLiteral("ID")}, {}, 0, SystemData}
                << CMergeRules::SLink{QStringLiteral("MaterialEdit"), {QStringLiteral("basematerial_id")},
                                      QStringLiteral("Material"), {QStringLiteral("ID")}, {}, 0, SystemData}
                // A climate zone belongs to the cities of its area and city.
                << CMergeRules::SLink{QStringLiteral("ClimateZone"), {QStringLiteral("Area"), QStringLiteral("City")},
                                      QStringLiteral("WeatherData"), {QStringLiteral("Area"), QStringLiteral("City")}, {}, 0, {}};
    for (int week = 1; week <= WeekSchedulesOfASchedule; ++week)
        rules.Links << CMergeRules::SLink{QStringLiteral("Schedule"), {QStringLiteral("WeekSchedule_%1").arg(week)},
                                          QStringLiteral("WeekSchedule"), {QStringLiteral("ID")}, {}, 0, {}};
    // A project template is its record and its file.
    rules.RecordFiles << CMergeRules::SRecordFile{QStringLiteral("System/SysParam.dat"), QStringLiteral("ModuleData"), Name,
                                                  QStringLiteral("Module/%1.MDU")};
    // The system data with the system parameters, which its steps write too.
    rules.UpgradeSchema = [](const QString& dataFolder) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        CDbConnection sysData(QStringLiteral("upgrade-data-") + id);
        CDbConnection sysParam(QStringLiteral("upgrade-param-") + id);
        sysData.Open(CProgramFolder::ResolveIn(dataFolder, SystemData));
        // A folder that holds none has nothing of its own there: the steps that write none run.
        sysParam.Open(CProgramFolder::ResolveIn(dataFolder, QStringLiteral("System/SysParam.dat")), true);
        CDbQuery dataQuery(sysData);
        CDbQuery paramQuery(sysParam);
        UpgradeSystemDatabase(sysData, sysParam, dataQuery, paramQuery);
    };
    return rules;
}
