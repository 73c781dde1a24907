// The detailed input tables of the calculation book: one table per kind of load and envelope
// element, room by room, with the values each element entered the calculation with.
#include "report/CCalculationBook.h"

#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Building.h"
#include "calc/CCalculate_Manager.h"
#include "calc/FixedWidthText.h"
#include "calc/ResultByType.h"
#include "calclib/dizedozev.h"
#include "model/CElectronicEquipment.h"
#include "model/CFacingSides.h"
#include "model/CElementBase.h"
#include "model/CDefaultValue.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CInsideWall.h"
#include "model/CRoom.h"
#include "model/NameTables.h"
#include "report/CAdjacentRoomCells.h"
#include "report/COutputParam.h"
#include "report/COutputParams.h"
#include "report/StoredValueText.h"
#include "report/engine/CQORReport.h"
#include "platform/core/CProgramFolder.h"

#include <algorithm>
#include <cmath>
#include <vector>

enum class BookDetailCell
{
    Text,
    Construction, // the name of the construction record the calculation read
    Int,
    Real,
    Power, // with its unit: the element's TypeP tells W from W/m²
    // Electronic equipment: the power of its method with its unit, and the coefficient the method
    // scales it by (the column's Attribute "0".."2" names which), "—" where the method takes none.
    MethodPower,
    MethodCoefficient,
    Method,          // the caption of the electronic element's method
    MotorEfficiency, // the efficiency of the motors an electronic element is taken as, else nothing
    MotorLocation,   // where an electric element's motor and machine stand
    Area,
    Direction,
    Labour,
    Shade, // inner and outer shades, from the element's ShieldType, InsideShieldMaterials and OutsideShield
    SchedulePeak, // the largest factor of the schedule the column's Attribute names, on the design day
    BeginHour,
    EndHour
};

// One column a child option writes: its field, the element column it reads and how it prints.
struct SBookDetailColumn
{
    int Option;
    const char* Field;
    const char* Attribute;
    BookDetailCell Shape;
};

// One table: its template, its option and the columns of its child options (after the path and
// the element caption, or for people and lighting after the room path alone), then the columns
// every row writes whatever is ticked: what else the load multiplies by (Option 0).
struct SBookDetailTable
{
    const char* Template;
    int Option;
    const char* PathField;
    std::vector<SBookDetailColumn> Columns;
    std::vector<SBookDetailColumn> Always = {};
};

namespace {
constexpr int kEnvelopeOption = 137;
constexpr int kAreaWidth = 24;
using STable = SBookDetailTable;
using SColumn = SBookDetailColumn;
using Cell = BookDetailCell;

// Schedules of the load elements are named by "ScheduleName"; the chemical reaction by its own.
const STable kPeople{"People.grf", 81, "RoomName", {}};
const STable kLighting{"Lighting.grf", 87, "RoomName", {}};
const STable kHeatingEquipment{"HeatingEquipment.grf", 470, "RoomName",
                               {{92, "Power", "Power", Cell::Power},
                                {93, "SimultaneousUseCoefficient", "SimultaneousUseCoefficient", Cell::Real},
                                {94, "UsageCoefficient", "UsageCoefficient", Cell::Real},
                                {95, "LoadCoefficient", "LoadCoefficient", Cell::Real},
                                {96, "VentilationCoefficient", "VentilationCoefficient", Cell::Real},
                                {97, "HumidityLoad", "HumidityLoad", Cell::Real},
                                {98, "BeginTime", "ScheduleName", Cell::BeginHour},
                                {99, "EndTime", "ScheduleName", Cell::EndHour}},
                               {{0, "SchedulePeak", "ScheduleName", Cell::SchedulePeak}}};
const STable kElectronicEquipment{"ElectronicEquipment.grf", 471, "RoomName",
                                  {{100, "Power", "", Cell::MethodPower},
                                   {101, "SimultaneousUseCoefficient", "0", Cell::MethodCoefficient},
                                   {102, "UsageCoefficient", "1", Cell::MethodCoefficient},
                                   {103, "LoadCoefficient", "2", Cell::MethodCoefficient},
                                   {104, "BeginTime", "ScheduleName", Cell::BeginHour},
                                   {105, "EndTime", "ScheduleName", Cell::EndHour}},
                                  {{0, "Method", "", Cell::Method},
                                   {0, "MotorEfficiency", "", Cell::MotorEfficiency},
                                   {0, "SchedulePeak", "ScheduleName", Cell::SchedulePeak}}};
const STable kElectricEquipment{"ElectricEquipment.grf", 472, "RoomName",
                                {{106, "Power", "Power", Cell::Power},
                                 {107, "SimultaneousUseCoefficient", "SimultaneousUseCoefficient", Cell::Real},
                                 {108, "ElectromotorEfficient", "ElectromotorEfficient", Cell::Real},
                                 {109, "HumidityLoad", "HumidityLoad", Cell::Real},
                                 {110, "BeginTime", "ScheduleName", Cell::BeginHour},
                                 {111, "EndTime", "ScheduleName", Cell::EndHour}},
                                {{0, "LoadMultiple_Move", "LoadMultiple_Move", Cell::Real},
                                 {0, "InputPowerMultiple_Move", "InputPowerMultiple_Move", Cell::Real},
                                 {0, "InputPowerCoefficient", "InputPowerCoefficient", Cell::Real},
                                 {0, "EquipmentLocation", "EquipmentLocation", Cell::MotorLocation},
                                 {0, "SchedulePeak", "ScheduleName", Cell::SchedulePeak}}};
const STable kFood{"Food.grf", 112, "RoomName",
                   {{113, "PeopleQuantity", "PeopleQuantity", Cell::Int},
                    {114, "PeopleClassifyCoeffient", "PeopleClassifyCoeffient", Cell::Real},
                    {115, "BeginTime", "ScheduleName", Cell::BeginHour},
                    {116, "EndTime", "ScheduleName", Cell::EndHour}}};
const STable kChemistry{"Chemistry.grf", 645, "RoomName",
                        {{646, "Chemistry_NoRatio", "Chemistry_NoRatio", Cell::Real},
                         {647, "Chemistry_Ratio", "Chemistry_Ratio", Cell::Real},
                         {648, "Chemistry_Max_Value", "Chemistry_Max_Value", Cell::Real},
                         {649, "Chemistry_Heat_Value", "Chemistry_Heat_Value", Cell::Real},
                         {650, "Chemistry_Moisure_Gain", "Chemistry_Moisure_Gain", Cell::Real},
                         {651, "BeginTime", "Chemistry_Time", Cell::BeginHour},
                         {652, "EndTime", "Chemistry_Time", Cell::EndHour}}};
const STable kSurface{"Surface.grf", 117, "RoomName",
                      {{118, "SurfaceArea", "SurfaceArea", Cell::Real},
                       {119, "WaterTemperature", "WaterTemperature", Cell::Real},
                       {120, "BeginTime", "ScheduleName", Cell::BeginHour},
                       {121, "EndTime", "ScheduleName", Cell::EndHour}}};
const STable kInfiltration{"Infiltration.grf", 122, "RoomName",
                           {{123, "PeopleQuantity", "PeopleQUantity", Cell::Int},
                            {124, "BeginTime", "ScheduleName", Cell::BeginHour},
                            {125, "EndTime", "ScheduleName", Cell::EndHour}}};
const STable kOthers{"Others.grf", 126, "RoomName",
                     {{127, "HeatConsumption_Water", "HeatConsumption_Water", Cell::Real},
                      {128, "HeatConsumption_ColdObject", "HeatConsumption_ColdObject", Cell::Real},
                      {129, "HeatConsumption_Ventilation", "HeatConsumption_Ventilation", Cell::Real},
                      {130, "HeatConsumption_Other", "HeatConsumption_Other", Cell::Real},
                      {131, "HeatEmission_Equipment", "HeatEmission_Equipment", Cell::Real},
                      {132, "HeatEmission_HotDuct", "HeatEmission_HotDuct", Cell::Real},
                      {133, "HeatEmission_HotObject", "HeatEmission_HotObject", Cell::Real},
                      {134, "HeatEmission_Other", "HeatEmission_Other", Cell::Real},
                      {135, "Humidity_Other", "Humidity_Other", Cell::Real},
                      {136, "DeHumidity_Other", "DeHumidity_Other", Cell::Real}}};
const STable kOutsideWall{"OutsideWall.grf",
                          138,
                          "RoomName",
                          {{139, "Direction", "Direction", Cell::Direction},
                           {140, "OutsideWallName", "OutsideWallName", Cell::Construction},
                           {141, "OutsideWallArea", "Area", Cell::Area}}};
const STable kOutsideWindow{"OutsideWindow.grf",
                            603,
                            "OutsideWallName",
                            {{142, "OutsideWindowName", "OutsideWindowName", Cell::Construction},
                             {143, "Quantity", "Quantity", Cell::Int},
                             {144, "Area", "Area", Cell::Area}},
                            {{0, "Shade", "ShieldType", Cell::Shade}}};
const STable kOutsideDoor{"OutsideDoor.grf",
                          602,
                          "OutsideWallName",
                          {{146, "OutsideDoorName", "OutsideDoorName", Cell::Construction},
                           {147, "Quantity", "Quantity", Cell::Int},
                           {148, "Area", "Area", Cell::Area}},
                          {{0, "Shade", "ShieldType", Cell::Shade}}};
const STable kGlassCurtainWall{"GlassCurtainWall.grf",
                               681,
                               "RoomName",
                               {{682, "Direction", "Direction", Cell::Direction},
                                {683, "GlassCurtainWallName", "GlassCurtainWallName", Cell::Construction},
                                {684, "Area", "Area", Cell::Area},
                                {685, "Shade", "ShieldType", Cell::Shade}}};
const STable kInsideWall{
    "InsideWall.grf",
    150,
    "RoomName",
    {{151, "InsideWallName", "InsideWallName", Cell::Construction}, {152, "Area", "Area", Cell::Area}}};
const STable kInsideDoor{"InsideDoor.grf",
                         604,
                         "InsideWallName",
                         {{156, "InsideDoorName", "InsideDoorName", Cell::Construction},
                          {157, "Quantity", "Quantity", Cell::Int},
                          {158, "Area", "Area", Cell::Area}}};
const STable kInsideWindow{"InsideWindow.grf",
                           605,
                           "InsideWallName",
                           {{153, "InsideWindowName", "InsideWindowName", Cell::Construction},
                            {154, "Quantity", "Quantity", Cell::Int},
                            {155, "Area", "Area", Cell::Area}}};
const STable kRoof{"Roof.grf",
                   159,
                   "RoomName",
                   {{160, "Direction", "Direction", Cell::Direction},
                    {161, "RoofName", "RoofName", Cell::Construction},
                    {162, "Obliquity", "Obliquity", Cell::Real},
                    {163, "Area", "Area", Cell::Area}}};
const STable kSkyWindow{"SkyWindow.grf",
                        606,
                        "RoofName",
                        {{164, "SkyWindowName", "SkyWindowName", Cell::Construction},
                         {165, "Quantity", "Quantity", Cell::Int},
                         {166, "Area", "Area", Cell::Area}},
                        {{0, "Shield", "Shield", Cell::Real}}};
const STable kGlassRoof{"GlassRoof.grf",
                        167,
                        "RoomName",
                        {{168, "Direction", "Direction", Cell::Direction},
                         {169, "GlassRoofName", "GlassRoofName", Cell::Construction},
                         {170, "Obliquity", "Obliquity", Cell::Real},
                         {171, "Area", "Area", Cell::Area}},
                        {{0, "Shield", "Shield", Cell::Real}}};
const STable kBlindStorey{"BlindStorey.grf",
                          172,
                          "RoomName",
                          {{173, "BlindStoreyName", "BlindStoreyName", Cell::Construction},
                           {174, "Area", "Area", Cell::Area},
                           {175, "RibHeight", "RibHeight", Cell::Real},
                           {176, "RibDistance", "RibDistance", Cell::Real}}};
const STable kCeiling{
    "Ceiling.grf",
    177,
    "RoomName",
    {{178, "CeilingName", "CeilingName", Cell::Construction}, {179, "Area", "Area", Cell::Area}}};
const STable kFloor{"Floor.grf",
                    180,
                    "RoomName",
                    {{181, "FloorName", "FloorName", Cell::Construction}, {182, "Area", "Area", Cell::Area}}};
const STable kProjectionFloor{"ProjectionFloor.grf",
                              183,
                              "RoomName",
                              {{184, "ProjectionFloorName", "ProjectionFloorName", Cell::Construction},
                               {185, "Area", "Area", Cell::Area}}};
const STable kGround{
    "Ground.grf",
    186,
    "RoomName",
    {{187, "GroundName", "GroundName", Cell::Construction}, {188, "Area", "Area", Cell::Area}}};
const STable kBasementWall{
    "BasementWall.grf",
    591,
    "RoomName",
    {{592, "BasementWallName", "BasementWallName", Cell::Construction}, {593, "Area", "Area", Cell::Area}}};
const STable kGapWall{
    "GapWall.grf",
    686,
    "RoomName",
    {{687, "GapWallName", "GapWallName", Cell::Construction}, {688, "Area", "Area", Cell::Area}}};

// The tables in the order they are made and printed.
const STable* const kTables[] = {&kPeople,       &kLighting,         &kHeatingEquipment, &kElectronicEquipment,
                                 &kElectricEquipment, &kFood,    &kChemistry,        &kSurface,
                                 &kInfiltration,  &kOthers,          &kOutsideWall,      &kOutsideWindow,
                                 &kOutsideDoor,   &kGlassCurtainWall, &kInsideWall,      &kInsideDoor,
                                 &kInsideWindow,  &kRoof,            &kSkyWindow,        &kGlassRoof,
                                 &kBlindStorey,   &kCeiling,         &kFloor,            &kProjectionFloor,
                                 &kGround,        &kBasementWall,    &kGapWall};
constexpr int kFirstEnvelopeTable = 10;

// Element kinds of the room lists that print straight from the room, with their tables.
const std::pair<int, const STable*> kLoadLists[] = {{6, &kHeatingEquipment}, {7, &kElectronicEquipment},
                                                    {8, &kElectricEquipment}, {25, &kFood},
                                                    {25, &kChemistry},        {26, &kSurface},
                                                    {27, &kInfiltration},     {28, &kOthers}};
const std::pair<int, const STable*> kEnvelopeLists[] = {{20, &kGlassRoof},       {19, &kBlindStorey},
                                                        {16, &kCeiling},         {21, &kFloor},
                                                        {23, &kProjectionFloor}, {22, &kGround},
                                                        {29, &kBasementWall},    {24, &kGapWall}};

// The facing as the envelope page shows it, its angle too: "东南偏28°".
QString DirectionName(const CElementBase& element, int direction)
{
    const QString name =
        CFacingSides::Name(direction, element.GetAttribute(QStringLiteral("Direction_Angle")).toDouble());
    return name.isEmpty() ? QStringLiteral("-") : name;
}

QString LabourName(int labour)
{
    static const char* const names[] = {"静坐", "极轻劳动", "轻劳动", "中等劳动", "重劳动"};
    return labour >= 0 && labour <= 4 ? QString::fromUtf8(names[labour]) : QStringLiteral("-");
}

QString PowerText(double power, bool perArea)
{
    return StoredValueText(power) + (perArea ? QStringLiteral(" W/m²") : QStringLiteral(" W"));
}

QString MethodPowerText(const CElectronicEquipment::SMethodInput& input)
{
    return std::isnan(input.Power) ? QStringLiteral("—") : PowerText(input.Power, input.PerArea);
}

// What shades a window, door or curtain wall, as its loads take it: the inner shade by its material,
// the outer one by its sizes (ShieldType 1 inner, 2 outer, 3 both).
QString ShadeText(const CElementBase& element)
{
    const int type = element.GetAttribute(QStringLiteral("ShieldType")).toInt();
    QStringList shades;
    if (type == 1 || type == 3) {
        const int material = element.GetAttribute(QStringLiteral("InsideShieldMaterials")).toInt();
        shades << (material >= 0 && material < InsideShadeMaterialCount
                       ? QStringLiteral("内遮阳：") + InsideShadeMaterialName(material)
                       : QStringLiteral("内遮阳"));
    }
    if (type == 2 || type == 3) {
        QStringList sizes;
        for (const char* size : {"B", "H", "l", "f", "m", "g"})
            sizes << QStringLiteral("%1=%2").arg(QLatin1String(size),
                                                StoredValueText(element.GetAttribute(
                                                    QStringLiteral("OutsideShield_") + QLatin1String(size)).toDouble()));
        shades << QStringLiteral("外遮阳：%1 m").arg(sizes.join(QLatin1Char(' ')));
    }
    return shades.isEmpty() ? QStringLiteral("无") : shades.join(QStringLiteral("；"));
}

// "0.00" (two decimals, no grouping) centred in 24 characters.
QString AreaText(double area)
{
    return PadTextFixedWidth(kAreaWidth, QString::number(area, 'f', 2), 0);
}

// Persons in a room from its density and its floor area (m²), as the loads take them before the
// cluster coefficient: not cut to a whole number.
double PersonsIn(const CRoom& room)
{
    return CRoom::PersonsPerAreaOf(room.InputTypeofPeopleDensity, room.PeopleDensity, room.Area) * room.Area;
}

// The table prints a wall's whole area, its openings in it; the loads take it so or less them.
QString OutsideWallAreaNote(int designType)
{
    // The estimates take the envelope from indexes.
    if (designType <= 2)
        return QStringLiteral("外墙面积为含门窗的毛面积。");
    const bool net = designType >= 6 || CDefaultValue::Int(QStringLiteral("IsGetNetWallArea")) != 0;
    return net ? QStringLiteral("外墙面积为含门窗的毛面积；负荷按扣除其上门窗后的净面积计算。")
               : QStringLiteral("外墙面积为含门窗的毛面积；负荷按此面积计算，不扣除门窗（初始化参数“外墙面积是否扣除门窗面积”为否）。");
}

// How the electronic equipment taken as motors comes to its load from the printed figures.
QString MotorEquipmentNote()
{
    return QStringLiteral("计算方法为“%1”的电子设备，设备在室外、电动机在室内，房间得热 = 功率 × 同时使用系数 × 利用系数 × "
                          "(1 - η)/η，η——电动机效率。")
        .arg(CElectronicEquipment::MethodName(1));
}

// How electric equipment comes to its load from the printed figures.
QString ElectricEquipmentNote()
{
    return QStringLiteral("电动设备房间得热 = 功率 × 同时使用系数 × 负荷系数 × 利用系数 × 输入功率系数 × f，η——电动机效率："
                          "电动机和工艺设备均在室内f = 1/η，只有电动机在室内f = (1 - η)/η，只有工艺设备在室内f = 1。");
}

QString MotorLocationName(int location)
{
    static const char* const names[] = {"电动机和工艺设备均在室内", "只有电动机在室内", "只有工艺设备在室内"};
    return location >= 0 && location <= 2 ? QString::fromUtf8(names[location]) : QStringLiteral("-");
}

// The tables of the elements beyond which a space lies: what the run took there is printed.
bool PartitionTable(const STable& table)
{
    return &table == &kInsideWall || &table == &kCeiling || &table == &kFloor;
}

const SColumn* FindColumn(const STable& table, int option)
{
    for (const SColumn& column : table.Columns)
        if (column.Option == option)
            return &column;
    return nullptr;
}

// The options of a carrier's openings, passed over without a message in the carrier's rows.
bool IsOpeningOption(const STable& table, int option)
{
    if (&table == &kOutsideWall)
        return option == 602 || option == 603;
    if (&table == &kInsideWall)
        return option == 604 || option == 605;
    if (&table == &kRoof)
        return option == 606;
    return false;
}
} // namespace

// The working state of one call: the tables made, with their row counters.
struct CCalculationBook::SDetailOpen
{
    CQORReport* Report = nullptr;
    int Rows = 0;
    // The ticked child options of the table, in their stored order.
    std::vector<int> Children;
    bool MotorEquipment = false; // a row of electronic equipment taken as motors
    bool Several = false;        // rows of a room holding several people or lighting elements
};

struct CCalculationBook::SDetailTables
{
    std::vector<SDetailOpen> Open = std::vector<SDetailOpen>(std::size(kTables));
    bool Envelope = false;
};

void CCalculationBook::BuildDetailedInputTables()
{
    if (!m_options.IsOutput(80))
        return;
    Progress(QStringLiteral("正在处理详细计算参数"));
    DetailReportList.Clear();
    m_detailRooms = 0;
    m_reportedErrorIds.clear();

    SDetailTables tables;
    tables.Envelope = m_options.IsOutput(kEnvelopeOption);
    const int designType = CurrentDesignType();
    for (size_t t = 0; t < std::size(kTables); ++t) {
        const STable& table = *kTables[t];
        if (!m_options.IsOutput(table.Option) || (static_cast<int>(t) >= kFirstEnvelopeTable && !tables.Envelope))
            continue;
        const QString path =
            TemplatePath(QStringLiteral("lib/Report/") + QString::fromLatin1(table.Template));
        auto* report = new CQORReport;
        report->LoadReportTemplate(path);
        // A table too wide for a portrait page is drawn landscape, as its template is.
        report->m_Landscape = report->ReportObject().Landscape();
        report->AddReportField(QString::fromLatin1(table.PathField));
        if (&table == &kPeople) {
            for (const char* field : {"PeopleCount", "PeopleUsed", "LaborType", "PeopleClassifyCoeffient",
                                      "SchedulePeak", "BeginTime", "EndTime"})
                report->AddReportField(QString::fromLatin1(field));
        } else if (&table == &kLighting) {
            for (const char* field :
                 {"LampPower", "YingGuangPower", "SimultaneousUseCoefficient", "SchedulePeak", "BeginTime", "EndTime"})
                report->AddReportField(QString::fromLatin1(field));
        } else {
            report->AddReportField(QStringLiteral("Name"));
            for (const SColumn& column : table.Columns)
                report->AddReportField(QString::fromLatin1(column.Field));
            for (const SColumn& column : table.Always)
                report->AddReportField(QString::fromLatin1(column.Field));
            // What a partition's heat to and from the space beyond was taken with.
            if (PartitionTable(table))
                for (const char* field : {"AdjacentRoomStatus", "NearRoomDeltaT"})
                    report->AddReportField(QString::fromLatin1(field));
            if (COutputParam* option = m_options.FindOutputParam(table.Option))
                for (const COutputParam* child : option->Children)
                    if (child->Flag(designType) >= 1)
                        tables.Open[t].Children.push_back(child->ID);
        }
        DetailReportList.Add(report);
        tables.Open[t].Report = report;
    }

    for (const auto& building : m_manager.Buildings())
        for (const auto& storey : building->Storeys)
            for (const auto& room : storey->Rooms) {
                m_manager.ComputeElementArea(room->Entry);
                const auto* element = dynamic_cast<CRoom*>(room->Entry.GetElement());
                if (!element || element->IsOutputLoadCalculationParameter == 0)
                    continue;
                ++m_detailRooms;
                WriteDetailRows(tables, *room, *element, RoomPath(building->Entry, storey->Entry, room->Entry));
            }

    for (size_t t = 0; t < std::size(kTables); ++t) {
        SDetailOpen& open = tables.Open[t];
        if (open.Report && open.Rows == 0)
            DetailReportList.Delete(DetailReportList.IndexOf(open.Report));
        else if (open.Report && kTables[t] == &kOutsideWall)
            open.Report->AddReportNote(OutsideWallAreaNote(designType));
        else if (open.Report && kTables[t] == &kElectronicEquipment && open.MotorEquipment)
            open.Report->AddReportNote(MotorEquipmentNote());
        else if (open.Report && kTables[t] == &kElectricEquipment)
            open.Report->AddReportNote(ElectricEquipmentNote());
        else if (open.Report && open.Several && kTables[t] == &kPeople)
            open.Report->AddReportNote(QStringLiteral("房间有多个人员元素时，房间的人数由它们均分：每个人员元素一行，房间栏写至该元素，"
                                                      "人数为其分得的人数，各按其劳动强度、群集系数和时间表计算。"));
        else if (open.Report && open.Several && kTables[t] == &kLighting)
            open.Report->AddReportNote(QStringLiteral("房间有多个照明元素时每个照明元素一行，房间栏写至该元素；"
                                                      "房间的照明负荷为其各照明元素负荷之和。"));
    }
}

void CCalculationBook::WriteDetailRows(SDetailTables& tables, CCalculate_Room& room, const CRoom& element,
                                       const QString& path)
{
    auto open = [&](const STable& table) -> SDetailOpen* {
        for (size_t t = 0; t < std::size(kTables); ++t)
            if (kTables[t] == &table)
                return tables.Open[t].Report ? &tables.Open[t] : nullptr;
        return nullptr;
    };
    CAdjacentRoomCells beyond(m_manager, CurrentDesignType());
    auto write = [&](SDetailOpen& target, const STable& table, const CBaseData& entry, const QString& owner) {
        const int row = target.Rows;
        WriteDetailRow(target, table, entry, owner);
        if (PartitionTable(table) && target.Rows > row)
            WriteAdjacentCells(target, table, row, beyond, entry, element);
    };
    auto list = [&](const STable& table, const CBaseDataList& entries, const QString& owner) {
        if (SDetailOpen* target = open(table))
            for (const auto& entry : entries)
                write(*target, table, *entry, owner);
    };

    // Every people and lighting element the run counted gives its row; of several in a room each
    // row names its element.
    const auto owner = [&](SDetailOpen& target, const CBaseDataList& entries, const CBaseData& entry) {
        if (entries.size() < 2)
            return path;
        target.Several = true;
        return path + QStringLiteral("~") + entry.Caption;
    };
    if (SDetailOpen* target = open(kPeople))
        for (const auto& entry : room.People)
            WritePeopleRow(*target, *entry, element, owner(*target, room.People, *entry), room.PeopleFraction());
    if (SDetailOpen* target = open(kLighting))
        for (const auto& entry : room.Lighting)
            WriteLightingRow(*target, *entry, owner(*target, room.Lighting, *entry));
    for (const auto& [kind, table] : kLoadLists)
        list(*table, room.Elements(kind), path);
    if (!tables.Envelope)
        return;
    for (const auto& wall : room.OutsideWalls) {
        const bool carrier = open(kOutsideWall) != nullptr;
        if (carrier)
            WriteDetailRow(*open(kOutsideWall), kOutsideWall, *wall->Wall, path);
        const QString owner = path + QStringLiteral("~") + wall->Wall->Caption;
        if (carrier) {
            list(kOutsideDoor, wall->Doors, owner);
            list(kOutsideWindow, wall->Windows, owner);
        }
    }
    list(kGlassCurtainWall, room.Elements(12), path);
    for (const auto& wall : room.InsideWalls) {
        SDetailOpen* target = open(kInsideWall);
        if (!target)
            continue;
        write(*target, kInsideWall, *wall->Wall, path);
        const QString owner = path + QStringLiteral("~") + wall->Wall->Caption;
        list(kInsideDoor, wall->Doors, owner);
        list(kInsideWindow, wall->Windows, owner);
    }
    for (const auto& roof : room.Roofs) {
        const bool carrier = open(kRoof) != nullptr;
        if (carrier) {
            WriteDetailRow(*open(kRoof), kRoof, *roof->Roof, path);
            list(kSkyWindow, roof->SkyWindows, path + QStringLiteral("~") + roof->Roof->Caption);
        }
    }
    for (const auto& [kind, table] : kEnvelopeLists)
        list(*table, room.Elements(kind), path);
}

std::optional<double> CCalculationBook::SchedulePeak(const QString& name)
{
    float factors[24];
    if (!m_manager.GetDaySchedule(name, CoolingDesignType() ? 7 : 1, kScheduleDesignDay, factors).isEmpty())
        return std::nullopt;
    return *std::max_element(std::begin(factors), std::end(factors));
}

bool CCalculationBook::ScheduleHours(const QString& name, int& begin, int& end)
{
    // The hours a schedule is on during the design day of the season the design type calculates:
    // July for cooling, January for heating.
    float factors[24];
    if (!m_manager.GetDaySchedule(name, CoolingDesignType() ? 7 : 1, kScheduleDesignDay, factors).isEmpty())
        return false;
    int32_t first = 0;
    int32_t last = 0;
    GetTimefromTable(factors, &first, &last);
    begin = first;
    end = last;
    return true;
}

void CCalculationBook::SetScheduleCell(CQORReport& report, int row, int column, std::optional<double> value)
{
    // A day that does not resolve has no factor: its zeros are no figure of the schedule.
    if (value)
        report.SetReportCellFormat(row, column, *value, "%.2f");
    else
        report.SetReportCell(row, column, QStringLiteral("—"));
}

void CCalculationBook::WritePeopleRow(SDetailOpen& table, const CBaseData& entry, const CRoom& room,
                                      const QString& path, double share)
{
    CElementBase* people = entry.GetElement();
    if (!people)
        return;
    CQORReport& report = *table.Report;
    const int row = table.Rows;
    report.SetReportCell(row, 0, path);
    const double cluster = people->GetAttribute(QStringLiteral("PeopleClassifyCoeffient")).toDouble();
    if (m_options.IsOutput(82)) {
        // The count and, beside it, the persons the loads take: the count times the cluster
        // coefficient (3.6 persons at 0.9 are 3.24), so that neither is mistaken for the other.
        const double persons = PersonsIn(room) * share;
        report.SetReportCellFormat(row, 1, persons, "%.2f");
        report.SetReportCellFormat(row, 2, persons * std::max(0.0, cluster), "%.2f");
    }
    report.SetReportCell(row, 3, LabourName(people->GetAttribute(QStringLiteral("LaborType")).toInt()));
    report.SetReportCell(row, 4, StoredValueText(cluster));
    SetScheduleCell(report, row, 5, SchedulePeak(people->GetAttribute(QStringLiteral("ScheduleName"))));
    WriteHourColumns(report, row, *people, 85, 86, 6);
    ++table.Rows;
}

void CCalculationBook::WriteLightingRow(SDetailOpen& table, const CBaseData& entry, const QString& path)
{
    CElementBase* lighting = entry.GetElement();
    if (!lighting)
        return;
    auto value = [&](const char* name) { return lighting->GetAttribute(QString::fromLatin1(name)).toDouble(); };
    CQORReport& report = *table.Report;
    const int row = table.Rows;
    report.SetReportCell(row, 0, path);
    report.SetReportCell(row, 1, StoredValueText(value("LampPower")));
    report.SetReportCell(row, 2,
                         StoredValueText(value("ConcealedFluorescencePower") + value("ExposedFluorescencePower_Inside") +
                                         value("ExposedFluorescencePower_Outside")));
    // The factors the installed power is scaled by in the loads.
    report.SetReportCell(row, 3, StoredValueText(value("SimultaneousUseCoefficient")));
    SetScheduleCell(report, row, 4, SchedulePeak(lighting->GetAttribute(QStringLiteral("ScheduleName"))));
    WriteHourColumns(report, row, *lighting, 90, 91, 5);
    ++table.Rows;
}

void CCalculationBook::WriteHourColumns(CQORReport& report, int row, const CElementBase& element, int beginOption,
                                        int endOption, int beginColumn)
{
    const bool begin = m_options.IsOutput(beginOption);
    const bool end = m_options.IsOutput(endOption);
    if (!begin && !end)
        return;
    int first = 0;
    int last = 0;
    const bool hours = ScheduleHours(element.GetAttribute(QStringLiteral("ScheduleName")), first, last);
    const auto write = [&](int column, int hour) {
        if (hours)
            report.SetReportCellInt(row, column, hour);
        else
            report.SetReportCell(row, column, QStringLiteral("—"));
    };
    if (begin)
        write(beginColumn, first);
    if (end)
        write(beginColumn + 1, last);
}

void CCalculationBook::WriteDetailRow(SDetailOpen& table, const SBookDetailTable& kind,
                                      const CBaseData& entry, const QString& owner)
{
    m_manager.ComputeElementArea(entry);
    CElementBase* element = entry.GetElement();
    if (!element)
        return;
    CQORReport& report = *table.Report;
    const int row = table.Rows;
    report.SetReportCell(row, 0, owner);
    report.SetReportCell(row, 1, entry.Caption);
    for (int option : table.Children) {
        const SColumn* column = FindColumn(kind, option);
        if (!column) {
            if (!IsOpeningOption(kind, option))
                ReportUnhandledOption(option);
            continue;
        }
        WriteDetailCell(table, row, 2 + static_cast<int>(column - kind.Columns.data()), *column, entry, *element);
    }
    for (size_t i = 0; i < kind.Always.size(); ++i)
        WriteDetailCell(table, row, 2 + static_cast<int>(kind.Columns.size() + i), kind.Always[i], entry, *element);
    ++table.Rows;
}

void CCalculationBook::WriteAdjacentCells(SDetailOpen& table, const SBookDetailTable& kind, int row,
                                          CAdjacentRoomCells& beyond, const CBaseData& entry, const CRoom& room)
{
    CAdjacentRoomCells::SCells cells;
    if (const auto* wall = dynamic_cast<const CInsideWall*>(entry.GetElement()))
        cells = beyond.Of(*wall, room);
    else if (const auto* slab = dynamic_cast<const CAdjacentRoomSlab*>(entry.GetElement()))
        cells = beyond.Of(*slab, room);
    else
        return;
    const int column = 2 + static_cast<int>(kind.Columns.size() + kind.Always.size());
    table.Report->SetReportCell(row, column, cells.Status);
    table.Report->SetReportCell(row, column + 1, cells.Delta);
}

void CCalculationBook::WriteDetailCell(SDetailOpen& table, int row, int index, const SBookDetailColumn& column,
                                       const CBaseData& entry, const CElementBase& element)
{
    CQORReport& report = *table.Report;
    const auto* electronic = dynamic_cast<const CElectronicEquipment*>(&element);
    // A value the element could not read (NULL, no number) prints as none, not as what its field
    // holds instead: a facing not given is no "水平".
    if (element.HoldsStoredValue(QString::fromLatin1(column.Attribute))) {
        report.SetReportCell(row, index, QStringLiteral("—"));
        return;
    }
    const QString value = element.GetAttribute(QString::fromLatin1(column.Attribute));
    switch (column.Shape) {
    case Cell::Text:
        report.SetReportCell(row, index, value);
        break;
    case Cell::Construction:
        report.SetReportCell(row, index, ConstructionName(entry, value));
        break;
    case Cell::Int:
        report.SetReportCellInt(row, index, value.toInt());
        break;
    case Cell::Real:
        report.SetReportCell(row, index, StoredValueText(value.toDouble()));
        break;
    case Cell::Power:
        report.SetReportCell(row, index,
                             PowerText(value.toDouble(), element.GetAttribute(QStringLiteral("TypeP")).toInt() != 0));
        break;
    case Cell::MethodPower:
        if (electronic)
            report.SetReportCell(row, index, MethodPowerText(electronic->MethodInput()));
        break;
    case Cell::MethodCoefficient:
        if (electronic) {
            const double coefficient = electronic->MethodInput().Coefficients[QByteArray(column.Attribute).toInt()];
            report.SetReportCell(row, index, std::isnan(coefficient) ? QStringLiteral("—") : StoredValueText(coefficient));
        }
        break;
    case Cell::Method:
        if (electronic)
            report.SetReportCell(row, index, CElectronicEquipment::MethodName(electronic->EleCatMethod));
        break;
    case Cell::MotorEfficiency:
        // Written only where the method takes it, so that a table without such a row shows no column.
        if (const double efficiency = electronic ? electronic->MethodInput().Efficiency : std::nan("");
            !std::isnan(efficiency)) {
            report.SetReportCell(row, index, StoredValueText(efficiency));
            table.MotorEquipment = true;
        }
        break;
    case Cell::MotorLocation:
        report.SetReportCell(row, index, MotorLocationName(value.toInt()));
        break;
    case Cell::Area:
        report.SetReportCell(row, index, AreaText(value.toDouble()));
        break;
    case Cell::Direction:
        report.SetReportCell(row, index, DirectionName(element, value.toInt()));
        break;
    case Cell::Labour:
        report.SetReportCell(row, index, LabourName(value.toInt()));
        break;
    case Cell::Shade:
        report.SetReportCell(row, index, ShadeText(element));
        break;
    case Cell::SchedulePeak:
        SetScheduleCell(report, row, index, SchedulePeak(value));
        break;
    case Cell::BeginHour:
    case Cell::EndHour: {
        int first = 0;
        int last = 0;
        if (ScheduleHours(value, first, last))
            report.SetReportCellInt(row, index, column.Shape == Cell::BeginHour ? first : last);
        else
            report.SetReportCell(row, index, QStringLiteral("—"));
        break;
    }
    }
}

void CCalculationBook::ReportUnhandledOption(int option)
{
    // One line per option and book: the same option is met in every row of its table.
    if (m_reportedErrorIds.contains(option))
        return;
    m_reportedErrorIds.insert(option);
    CCalculateHostBase::PostOutputLine(CCalculateHostBase::ErrorCategory, QStringLiteral("计算书不能输出第%1项，该项已略过（System Error ID:%1 Did not handle）").arg(option));
}

QString CCalculationBook::EmptyDetailNote() const
{
    return m_detailRooms == 0
               ? QStringLiteral("没有选择输出详细计算参数的房间：请在“输出”对话框的“详细计算参数”中勾选房间。")
               : QStringLiteral("所选房间没有“详细计算参数”中勾选的负荷项目和围护结构。");
}
