#include "calc/CRunInputCheck.h"

#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Room.h"
#include "calc/CHeatingRoomEngine.h"
#include "calc/RoomDesignState.h"
#include "climate/CLIB_WeatherParameter.h"
#include "model/CElementBase.h"
#include "model/CElementManage.h"
#include "model/CEnvelopeElement.h"
#include "model/CFieldRanges.h"
#include "model/CNeighbourLinks.h"
#include "model/CNeighbourRoom.h"
#include "model/CNodeData.h"
#include "model/COutsideDoor.h"
#include "model/COutsideWindow.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CValueRules.h"
#include "model/TDM_Project.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"

#include <limits>

namespace {
constexpr int kIntelligentEstimate = 2;
constexpr int kFirstHeatingType = 6;
constexpr float kIrradianceMax = 2000.0f;
const QString kWeatherSubject = QStringLiteral("气象参数");
const QString kDefaultsSubject = QStringLiteral("初始化参数");

// How the heating types take cold-air infiltration in place of an infiltration element.
QString HeatingInfiltrationNote()
{
    return CHeatingRoomEngine::InfiltrationByAirChanges()
               ? QStringLiteral("（采暖的冷风渗透按房间有外窗或玻璃幕墙的面数取换气次数估算）")
               : QStringLiteral("（采暖的冷风渗透按门窗缝隙长度计算）");
}


// The refusal of a value read as text, with why where it is a number its column (of the table,
// where it is a list of its own there) does not take.
CInvalidValue Invalid(const QString& subject, const QString& column, const QString& value,
                      const QString& table = QString())
{
    bool number = false;
    const QString reason = CFieldRanges::ReasonText(column, value.toDouble(&number), table);
    const QString caption = CFieldRanges::CaptionOf(column, table);
    if (!number || reason.isEmpty())
        return CInvalidValue(subject, caption, value);
    return CInvalidValue(subject, caption, value, reason);
}

bool Refuses(const QString& column, double value)
{
    const SFieldRange* range = CFieldRanges::Find(column);
    return range && !CFieldRanges::Accepts(*range, value);
}

void CheckNumber(const QString& subject, const QString& column, double value)
{
    if (Refuses(column, value))
        throw Invalid(subject, column, CFieldRanges::ValueText(value));
}

// The design values the run computes with: the design days and the library's context of every
// type, the cooling and humidity values of the cooling types, the heating design temperature of the
// heating types. Empty, such a value is refused rather than taken as 0. The others are shown and
// printed only, have the library's own default (an empty atmospheric clarity: the ASHRAE clear
// sky), or are named by the check that reads them (the lowest daily mean).
bool ReadByRun(const QString& column, int designType)
{
    static const QSet<QString> every{QStringLiteral("Latitude"),
                                     QStringLiteral("Longitude"),
                                     QStringLiteral("WinterBarometric"),
                                     QStringLiteral("SummerBarometric"),
                                     QStringLiteral("WinterWindSpeed"),
                                     QStringLiteral("SummerAirConditioningDesignDrybulbTemperature"),
                                     QStringLiteral("SummerTemperatueRange")};
    static const QSet<QString> cooling{
        QStringLiteral("SummerWindSpeed"), QStringLiteral("WinterAirConditioningDesignDrybulbTemperature"),
        QStringLiteral("SummerAirConditioningDesignWetbulbTemperature"),
        QStringLiteral("WinterAirConditioningDesignRelativeHumidity"),
        QStringLiteral("SummerAirConditioningDailyAverageDesignDrybulbTemperature")};
    static const QSet<QString> heating{QStringLiteral("WinterHeatingDesignDrybulbTemperature")};
    return every.contains(column) || (designType >= kFirstHeatingType ? heating : cooling).contains(column);
}

// A heating run reads neither the summer design day's wet bulb nor its daily mean: what ties them
// to the dry bulb and the range is a doubt about the cooling values, not about its own.
std::optional<CInvalidValue> SummerDayTie(CValueRules::SDesignWeather weather)
{
    weather.WinterHeatingDryBulb = weather.WinterAirConditioningDryBulb = std::numeric_limits<double>::quiet_NaN();
    return CValueRules::WeatherRefusal(weather);
}

CValueRules::SDesignWeather WithoutSummerDay(CValueRules::SDesignWeather weather)
{
    weather.SummerWetBulb = weather.SummerDailyMean = std::numeric_limits<double>::quiet_NaN();
    return weather;
}

// Outdoor temperatures take the range of the design dry bulb.
bool IsTemperature(float value)
{
    static const SFieldRange& range =
        *CFieldRanges::Find(QStringLiteral("SummerAirConditioningDesignDrybulbTemperature"));
    return CFieldRanges::Accepts(range, value);
}
} // namespace

QString CRunInputCheck::PathOf(const CBaseData& entry)
{
    return entry.Node ? entry.Node->GetFullPath(QStringLiteral("~")) : entry.Caption;
}

void CRunInputCheck::CheckEntry(CCalculate_Manager& manager, const CBaseData& entry, int designType)
{
    const bool room = entry.Kind == CRoom::TypeCode;
    // A room's area worked out from its size is its floor area from here on; an envelope
    // element's is worked out again from the sizes checked here.
    if (room)
        manager.ComputeElementArea(entry);
    const CElementBase* element = entry.GetElement();
    if (!element)
        return;
    const auto* envelope = room ? nullptr : dynamic_cast<const CEnvelopeElement*>(element);
    const auto* roomElement = room ? dynamic_cast<const CRoom*>(element) : nullptr;
    // A stored area that the size input replaces is not read; the values held now are.
    const bool areaFromSize = (roomElement && roomElement->IsLWInputArea != 1) ||
                              (envelope && envelope->IsLWInputArea != 1);
    // Nor is a flag of the room the design type does not decide by.
    QStringList notRead = roomElement ? DesignFlagsNotReadBy(designType) : QStringList();
    if (areaFromSize)
        notRead << QStringLiteral("Area");
    QString column;
    QString value;
    if (element->FindInvalidValue(column, value) &&
        (!notRead.contains(column) || element->FindInvalidValue(column, value, true, notRead)))
        throw Invalid(PathOf(entry), column, value, element->TableName());
    // The path is made only for a refusal: every element of every room passes here.
    const auto checkArea = [&entry](double sized) {
        if (Refuses(QStringLiteral("Area"), sized))
            CheckNumber(PathOf(entry), QStringLiteral("Area"), sized);
    };
    if (roomElement && areaFromSize)
        checkArea(roomElement->Area);
    if (envelope && envelope->IsLWInputArea != 1)
        checkArea(envelope->SizedArea());
    // The construction too, before any load of the room is worked out.
    if (envelope)
        manager.MaterialManager().CheckMaterial(envelope->LibraryKind(), entry.Node, envelope->material_id);
}

double CRunInputCheck::CheckedInitValue(const QString& key, double value)
{
    CheckNumber(kDefaultsSubject, key, value);
    return value;
}

void CRunInputCheck::CheckRoom(CCalculate_Manager& manager, CCalculate_Room& room, int designType)
{
    if (CCalculate_Building* building = manager.CurrentBuilding())
        CheckBuilding(manager, building->Entry, designType);
    CheckDefaults();
    CheckEntry(manager, room.Entry, designType);
    const QString path = PathOf(room.Entry);
    const auto* roomElement = dynamic_cast<const CRoom*>(room.Entry.GetElement());
    // The estimates from indexes read the floor alone; the others the room's volume and its people.
    const bool readsLoads = designType >= kIntelligentEstimate;
    if (roomElement) {
        if (auto refusal = CValueRules::RoomRefusal(*roomElement, CValueRules::EStage::Run, readsLoads))
            throw refusal->WithSubject(path);
        Warn(path, roomElement->UnusualValues());
        if (readsLoads)
            Warn(path, CValueRules::RoomUnusual(*roomElement));
    }
    if (!readsLoads)
        return;
    CheckWeather(designType);
    WarnOmissions(room, designType);
    if (roomElement && CLIB_WeatherParameter::Exists()) {
        const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
        Warn(path, CValueRules::RoomAgainstWeather(*roomElement, weather.SummerAirConditioningDesignDrybulbTemperature,
                                                   weather.WinterHeatingDesignDrybulbTemperature));
    }
    // The kinds the design type takes part in are the kinds it reads; the others are not loaded.
    CElementManage* registry = CElementManage::Exists() ? &CElementManage::Current() : nullptr;
    auto reads = [&](const CBaseData* entry) {
        return entry && (!registry || registry->Info(entry->Kind).UsedByDesignType(designType));
    };
    // The tops and bottoms are held to the storeys over and under the room where the type reads them.
    if (!registry || registry->Info(CRoof::TypeCode).UsedByDesignType(designType))
        WarnStack(manager, room.Entry);
    const CValueRules::SRoomSpace space = roomElement ? CValueRules::SpaceOf(*roomElement) : CValueRules::SRoomSpace();
    // The elements read, held to the room together once each is held to it alone.
    std::vector<const CElementBase*> read;
    auto check = [&](const CBaseData* entry) {
        if (!reads(entry))
            return;
        CheckEntry(manager, *entry, designType);
        WarnUnfoundLink(manager, *entry, designType);
        if (const CElementBase* element = entry->GetElement()) {
            if (auto refusal = CValueRules::ElementRefusal(*element, space))
                throw refusal->WithSubject(PathOf(*entry));
            QStringList unusual = element->UnusualValues();
            unusual << CValueRules::ElementUnusual(*element, space);
            // Kept at no size on purpose or not, such an element passes through the run unseen.
            if (const auto* envelope = dynamic_cast<const CEnvelopeElement*>(element);
                envelope && !(CValueRules::OpeningArea(*envelope) > 0))
                unusual << QStringLiteral("面积为0 m²，不产生负荷（尺寸、面积或数量为0）");
            if (!unusual.isEmpty())
                Warn(PathOf(*entry), unusual);
            read.push_back(element);
        }
    };
    auto checkAll = [&](const CBaseDataList& entries) {
        for (const auto& entry : entries)
            check(entry.get());
    };
    checkAll(room.People);
    checkAll(room.Lighting);
    for (const CBaseDataList& list : room.ElementLists)
        checkAll(list);
    for (const auto& roof : room.Roofs) {
        check(roof->Roof.get());
        checkAll(roof->SkyWindows);
        if (reads(roof->Roof.get()))
            CheckOpenings(*roof->Roof, roof->SkyWindows);
    }
    for (const auto& wall : room.InsideWalls) {
        check(wall->Wall.get());
        checkAll(wall->Windows);
        checkAll(wall->Doors);
        if (reads(wall->Wall.get()))
            CheckOpenings(*wall->Wall, wall->Windows, wall->Doors);
    }
    for (const auto& wall : room.OutsideWalls) {
        check(wall->Wall.get());
        checkAll(wall->Windows);
        checkAll(wall->Doors);
        if (reads(wall->Wall.get()))
            CheckOpenings(*wall->Wall, wall->Windows, wall->Doors);
    }
    if (auto refusal = CValueRules::RoomElementsRefusal(read, space))
        throw refusal->WithSubject(path);
    Warn(path, CValueRules::RoomElementsUnusual(read, space));
}

void CRunInputCheck::CheckOpenings(const CBaseData& holder, const CBaseDataList& openings)
{
    CheckOpenings(holder, openings, {});
}

void CRunInputCheck::CheckOpenings(const CBaseData& holder, const CBaseDataList& windows,
                                   const CBaseDataList& doors)
{
    const auto* element = dynamic_cast<const CEnvelopeElement*>(holder.GetElement());
    if (!element || (windows.empty() && doors.empty()))
        return;
    double openings = 0;
    for (const CBaseDataList* list : {&windows, &doors})
        for (const auto& entry : *list)
            if (const auto* opening = dynamic_cast<const CEnvelopeElement*>(entry->GetElement()))
                openings += CValueRules::OpeningArea(*opening);
    if (auto refusal = CValueRules::OpeningsRefusal(holder.Caption, element->SizedArea(), openings))
        throw refusal->WithSubject(PathOf(holder));
}

void CRunInputCheck::Warn(const QString& subject, const QStringList& texts)
{
    Say(subject, texts, CCalculateHostBase::WarningCategory);
}

void CRunInputCheck::Note(const QString& subject, const QString& text)
{
    Say(subject, {text}, CCalculateHostBase::OtherCategory);
}

void CRunInputCheck::Say(const QString& subject, const QStringList& texts, int category)
{
    for (const QString& text : texts) {
        const QString line = QStringLiteral("%1：%2").arg(subject, text);
        if (m_warned.contains(line))
            continue;
        m_warned.insert(line);
        CCalculateHostBase::PostOutputLine(category, line);
    }
}

void CRunInputCheck::WarnOmissions(const CCalculate_Room& room, int designType)
{
    constexpr int kDetailedCooling = 3, kFirstHeating = 6, kInfiltration = 27, kOthers = 28;
    if (designType < kDetailedCooling)
        return;
    const bool heating = designType >= kFirstHeating;
    // Leaving out people, lighting, equipment, food and water is the heating types' method: no gain
    // is credited against the loss. An infiltration element under heating (whose cold air comes
    // through the cracks of windows and doors) and the other loads, a heating kind, under cooling
    // would be expected to count.
    const int ignored = heating ? kInfiltration : kOthers;
    // The tree shows no element of a kind the design type leaves out, nor does the structure
    // built from it hold one: the room's nodes are looked at. That the method takes such a load
    // otherwise, or not at all, is a note: no load of the room is in doubt.
    if (room.Entry.Node) {
        QList<CNodeData*> below;
        room.Entry.Node->CollectDescendants(below);
        for (const CNodeData* node : below)
            if (node->Type() == ignored && node->IsActive())
                Note(node->GetFullPath(QStringLiteral("~")),
                     CElementManage::NotCalculatedText() + (heating ? HeatingInfiltrationNote() : QString()));
    }
    if (!heating || CHeatingRoomEngine::InfiltrationByAirChanges())
        return;
    for (const auto& wall : room.OutsideWalls)
        for (const CBaseDataList* openings : {&wall->Windows, &wall->Doors})
            for (const auto& entry : *openings) {
                const CElementBase* element = entry->GetElement();
                const auto* window = dynamic_cast<const COutsideWindow*>(element);
                const auto* door = dynamic_cast<const COutsideDoor*>(element);
                if ((!window && !door) || (window ? window->ApertureLength : door->ApertureLength) > 0)
                    continue;
                Warn(PathOf(*entry), {QStringLiteral("没有可开启部分的缝隙长度，不计入冷风渗透耗热量")});
            }
}

void CRunInputCheck::WarnUnfoundLink(CCalculate_Manager& manager, const CBaseData& entry, int designType)
{
    const CElementBase* element = entry.GetElement();
    const int kind = element ? element->Type() : -1;
    if (CNeighbourRoom::HeatedRoomStatus(kind) < 0)
        return;
    const int ownRoomId = element->Node ? element->Node->ParentElementId() : -1;
    const QString why = manager.AdjacentRooms().WhyUnfound(*element, ownRoomId);
    if (why.isEmpty())
        return;
    const auto status = [element](const char* column) {
        return element->GetAttribute(QString::fromLatin1(column)).toInt();
    };
    const int heating = status("AdjacentRoomStatus_Heating");
    if (designType >= kFirstHeatingType && heating == CNeighbourRoom::HeatedRoomStatus(kind))
        return;
    Warn(PathOf(entry), {why + QStringLiteral("，未按该房间计算，") +
                         CNeighbourLinks::TakenWithoutRoom(kind, heating, status("AdjacentRoomStatus"),
                                                           CNeighbourLinks::TypedOf(*element))});
}

void CRunInputCheck::WarnStack(CCalculate_Manager& manager, const CBaseData& room)
{
    if (!room.Node)
        return;
    if (!m_stack) {
        CNodeData* root = room.Node;
        while (root->Parent())
            root = root->Parent();
        m_stack.emplace(*root, manager.AdjacentRooms().Rooms());
    }
    Warn(PathOf(room), m_stack->Contradictions(*room.Node));
    if (const CNodeData* storey = room.Node->GetStoreyNode())
        Warn(storey->GetFullPath(QStringLiteral("~")), m_stack->StoreyNotes(*storey));
}

void CRunInputCheck::CheckDefaults()
{
    if (!m_defaultsChecked) {
        m_defaultsChecked = true;
        if (TInitalizationManage::Exists()) {
            TInitalizationManage& defaults = TInitalizationManage::Current();
            for (int i = 0; i < defaults.GetCount() && !m_defaultsFailure; ++i) {
                const CInitalizationData& row = *defaults.GetItem(i);
                constexpr int kTyped = 0, kWhole = 0, kReal = 1;
                if (row.I_EditType != kTyped || (row.I_ValueType != kWhole && row.I_ValueType != kReal))
                    continue;
                bool number = false;
                const double value = row.I_Value.trimmed().toDouble(&number);
                // A text that is no number is refused where the run reads it.
                if (!number || CheckInitValue(row).isEmpty())
                    continue;
                const QString caption =
                    CFieldRanges::Find(row.I_Name) ? CFieldRanges::CaptionOf(row.I_Name) : row.I_Remark;
                const QString low = row.I_MinValue.trimmed(), high = row.I_MaxValue.trimmed();
                const QString reason = low.isEmpty()    ? QStringLiteral("应不大于%1").arg(high)
                                       : high.isEmpty() ? QStringLiteral("应不小于%1").arg(low)
                                                        : QStringLiteral("应在%1到%2之间").arg(low, high);
                m_defaultsFailure = CInvalidValue(kDefaultsSubject, caption, CFieldRanges::ValueText(value), reason);
            }
        }
    }
    if (m_defaultsFailure)
        throw *m_defaultsFailure;
}

void CRunInputCheck::CheckBuilding(CCalculate_Manager& manager, const CBaseData& building, int designType)
{
    // Once per run: a building or storey that fails is no longer remembered as checked, so every
    // room below it fails in turn.
    if (!building.Node || m_checkedBuildings.contains(building.Node))
        return;
    CheckEntry(manager, building, designType);
    // The storey heights reach the heating loads through the database, folders and storeys outside
    // the selection included.
    const CElementBase* element = building.GetElement();
    if (element && TDM_Project::Exists()) {
        CDbQuery query(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(query, {QStringLiteral("select Name, StoreyHeight, StoreyArea from Storey where parent_id = ?"),
                                 {element->ID}});
        for (query.First(); !query.Eof(); query.Next()) {
            const QString subject = PathOf(building) + QLatin1Char('~') + query.AsString(QStringLiteral("Name"));
            for (const QString& column : {QStringLiteral("StoreyHeight"), QStringLiteral("StoreyArea")}) {
                const QVariant stored = query.FieldByName(column);
                const auto number = CFieldRanges::StoredNumber(stored);
                if (!number || stored.isNull())
                    throw CInvalidValue(subject, CFieldRanges::CaptionOf(column), CFieldRanges::ValueText(stored));
                CheckNumber(subject, column, *number);
            }
        }
    }
    m_checkedBuildings.insert(building.Node);
}

void CRunInputCheck::CheckWeather(int designType)
{
    if (!m_weatherChecked) {
        m_weatherChecked = true;
        try {
            if (!CLIB_WeatherParameter::Exists())
                return;
            const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
            for (const auto& [column, text] : weather.UnreadableValues())
                if (CFieldRanges::Find(column))
                    throw CInvalidValue(kWeatherSubject, CFieldRanges::CaptionOf(column), text);
            for (const CWeatherLocation::SDesignValue& value : CWeatherLocation::DesignValues()) {
                const QString column = QString::fromLatin1(value.Column);
                if (!CWeatherLocation::HasValue(weather.*value.Member) && ReadByRun(column, designType))
                    throw CInvalidValue(kWeatherSubject, CFieldRanges::CaptionOf(column),
                                        QStringLiteral("空"));
            }
            if (auto refusal = weather.DesignValueRefusal()) {
                const auto tie = designType >= kFirstHeatingType ? SummerDayTie(weather.TiedDesignValues()) : std::nullopt;
                if (!tie || tie->Message() != refusal->Message())
                    throw refusal->WithSubject(kWeatherSubject);
                Warn(kWeatherSubject,
                     {tie->Message() + QStringLiteral("；供暖负荷计算不用夏季的湿球温度和日平均温度，请确认")});
                if (auto winter = CValueRules::WeatherRefusal(WithoutSummerDay(weather.TiedDesignValues())))
                    throw winter->WithSubject(kWeatherSubject);
            }
            for (const CWeatherLocation::SDesignValue& value : CWeatherLocation::DesignValues())
                if (const QString text = CFieldRanges::UnusualText(QString::fromLatin1(value.Column), weather.*value.Member);
                    !text.isEmpty())
                    Warn(kWeatherSubject, {text});
            Warn(kWeatherSubject, CValueRules::WeatherUnusual(weather.TiedDesignValues()));
            CheckNumber(kWeatherSubject, QStringLiteral("TimeZone"), weather.TimeZone);
            for (int month = 0; month < 12; ++month)
                CheckNumber(kWeatherSubject, QStringLiteral("GroundTemperature_%1").arg(month + 1),
                            weather.GroundTemperature[month]);
            for (int kind = 0; kind < 2; ++kind)
                for (int month = 0; month < 12; ++month)
                    for (int hour = 0; hour < 24; ++hour) {
                        const float value = weather.TemperatureParameter.Temperature[kind][month][hour];
                        if (!IsTemperature(value))
                            throw CInvalidValue(kWeatherSubject,
                                                QStringLiteral("%1月设计日%2时%3")
                                                    .arg(month + 1)
                                                    .arg(hour)
                                                    .arg(kind == 0 ? QStringLiteral("干球温度")
                                                                   : QStringLiteral("湿球温度")),
                                                CFieldRanges::ValueText(value));
                    }
        } catch (const CInvalidValue& e) {
            m_weatherFailure = e;
        }
    }
    if (m_weatherFailure)
        throw *m_weatherFailure;
}

void CRunInputCheck::CheckHourlyWeather()
{
    if (m_hourlyChecked || !CLIB_WeatherParameter::Exists())
        return;
    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    if (!weather.HourlyDataLoaded)
        return;
    const QString subject = kWeatherSubject + QStringLiteral("~逐时气象数据");
    static const char* const captions[] = {"干球温度", "湿球温度", "水平面总辐射"};
    for (int hour = 0; hour < CLIB_WeatherParameter::YearHours; ++hour) {
        const float* row = weather.HourlyData[hour];
        const bool fine[] = {IsTemperature(row[3]), IsTemperature(row[4]),
                             row[5] >= 0.0f && row[5] <= kIrradianceMax};
        for (int i = 0; i < 3; ++i)
            if (!fine[i])
                throw CInvalidValue(subject,
                                    QStringLiteral("第%1天%2时%3")
                                        .arg(hour / 24 + 1)
                                        .arg(hour % 24)
                                        .arg(QString::fromUtf8(captions[i])),
                                    CFieldRanges::ValueText(row[3 + i]));
    }
    m_hourlyChecked = true;
}
