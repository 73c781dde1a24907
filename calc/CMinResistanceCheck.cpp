#include "calc/CMinResistanceCheck.h"

#include "calc/ACEnvelopeArgs.h"
#include "calc/CCalcLibraryBase.h"
#include "calc/CCalculateHostBase.h"
#include "climate/CLIB_WeatherParameter.h"
#include "library/CLibraryRecords.h"
#include "model/CAdjacentRoomSlab.h"
#include "model/CBasementWall.h"
#include "model/CBlindStorey.h"
#include "model/CFloor.h"
#include "model/CGapWall.h"
#include "model/CGround.h"
#include "model/CInsideWall.h"
#include "model/CInvalidValue.h"
#include "model/CNodeData.h"
#include "model/COutsideDoor.h"
#include "model/COutsideWall.h"
#include "model/CProjectionFloor.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/CTreeItem.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>
#include <stdint.h>

using ACEnvelope::ElementOf;
using ACEnvelope::RecordOf;

namespace {

constexpr int kWarningIcon = 0;
constexpr int kNoticeStyle = 6;

enum Kind : int
{
    OutsideWall = 9,
    OutsideDoor = 11,
    InsideWall = 13,
    Ceiling = 16,
    Roof = 17,
    BlindStorey = 19,
    Floor = 21,
    Ground = 22,
    ProjectionFloor = 23,
    GapWall = 24,
    BasementWall = 29,
};

const char* KindText(int kind)
{
    switch (kind) {
    case OutsideWall:
        return "外墙";
    case OutsideDoor:
        return "外门";
    case InsideWall:
        return "内墙";
    case Ceiling:
        return "楼板";
    case Roof:
        return "屋顶";
    case BlindStorey:
        return "闷顶";
    case Floor:
        return "地板";
    case Ground:
        return "地面";
    case ProjectionFloor:
        return "悬空地板";
    case GapWall:
        return "缝墙";
    case BasementWall:
        return "地下室外墙";
    default:
        return nullptr;
    }
}

// The room and climate values every check takes, as the library takes them.
struct SRoomInputs
{
    float Tn, Rhn, Tw, TwMin;
    int32_t Industry;
    float StoreyHeight, Gradient;
    int32_t BuildingType;
};

SRoomInputs ReadRoomInputs(const CRoom& room, const CStorey& storey)
{
    const CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    return {static_cast<float>(room.WinterHeatingTemperature),
            static_cast<float>(room.WinterHeatingRH),
            static_cast<float>(weather.WinterHeatingDesignDrybulbTemperature),
            static_cast<float>(weather.WinterLowestDesignDrybulbTemperature),
            room.IsIndustryBuilding != 0 ? 1 : 0,
            static_cast<float>(storey.StoreyHeight),
            static_cast<float>(room.TemperatureGradient),
            static_cast<int32_t>(room.BuildingType)};
}

template <typename T> T& SubjectElement(const CCalculate_Manager::CheckSubject& subject)
{
    auto* element = dynamic_cast<T*>(subject.Element);
    if (!element)
        throw Exception(QStringLiteral("传热阻校核缺少构件"));
    return *element;
}

template <typename T> const T& SubjectRecord(const CCalculate_Manager::CheckSubject& subject)
{
    const auto* record = dynamic_cast<const T*>(subject.Record);
    if (!record)
        throw Exception(QStringLiteral("传热阻校核缺少构造"));
    return *record;
}

// The space beyond an inside wall, ceiling or floor as the heating loads take it: the option
// that follows the room beyond and that room's temperature while the option is "采暖房间".
struct SBeyond
{
    int Status = -1;
    float Temperature = 0.0f;
};

// The library check of the kind, beyond for the kinds with a space beyond.
uint8_t CallLibrary(CCalcLibraryBase& library, int kind, const SRoomInputs& in, int32_t storeyCount,
                    const CCalculate_Manager::CheckSubject& subject, double k, double d, const SBeyond& beyond,
                    float& rMin, float& r)
{
    const float fk = static_cast<float>(k), fd = static_cast<float>(d);
    switch (kind) {
    case OutsideWall:
        return library.CheckMinK_OutWall(fk, fd, in.Tn, in.Rhn, in.Tw, in.TwMin, in.Industry, in.StoreyHeight,
                                         in.Gradient, in.BuildingType, &rMin, &r);
    case OutsideDoor:
        // The wall's minimum arrives in the place the door's minimum is written to.
        return library.CheckMinK_OutDoor(rMin, fk, &rMin, &r);
    case InsideWall: {
        const auto& wall = SubjectElement<CInsideWall>(subject);
        return library.CheckMinK_IndoorWall_v2005(fk, fd, in.Tn, in.Rhn, in.Tw, in.TwMin, storeyCount,
                                                  beyond.Status, beyond.Temperature, in.Industry,
                                                  in.StoreyHeight, in.Gradient, in.BuildingType, &rMin, &r,
                                                  -static_cast<float>(wall.Temperature_Range));
    }
    case Ceiling:
    case Floor: {
        const auto& slab = SubjectElement<CAdjacentRoomSlab>(subject);
        const auto check = kind == Ceiling ? &CCalcLibraryBase::CheckMinK_Ceiling_v2005
                                           : &CCalcLibraryBase::CheckMinK_Floor_v2005;
        return (library.*check)(fk, fd, in.Tn, in.Rhn, in.Tw, in.TwMin, beyond.Status,
                                beyond.Temperature, in.Industry, in.StoreyHeight, in.Gradient, in.BuildingType, &rMin,
                                &r, static_cast<float>(slab.Temperature_Range));
    }
    case Roof:
        SubjectElement<CRoof>(subject);
        return library.CheckMinK_Roof(fk, fd, in.Tn, in.Rhn, in.Tw, in.TwMin, in.Industry, in.StoreyHeight,
                                      in.Gradient, in.BuildingType, &rMin, &r);
    case BlindStorey: {
        const auto& attic = SubjectElement<CBlindStorey>(subject);
        return library.CheckMinK_BlindStory(
            fk, fd, static_cast<float>(attic.RibHeight), static_cast<float>(attic.RibDistance), in.Tn, in.Rhn,
            in.Tw, in.TwMin, in.Industry, in.StoreyHeight, in.Gradient, in.BuildingType, &rMin, &r);
    }
    case Ground: {
        const auto& record = SubjectRecord<CLIB_Ground>(subject);
        return library.CheckMinK_Ground(static_cast<float>(record.K_W), record.GroundType, in.Tn, in.Rhn,
                                        in.Tw, in.TwMin, in.Industry, in.StoreyHeight, in.Gradient,
                                        in.BuildingType, &rMin, &r);
    }
    case ProjectionFloor:
        SubjectElement<CProjectionFloor>(subject);
        return library.CheckMinK_OutFloor(fk, fd, in.Tn, in.Rhn, in.Tw, in.TwMin, in.Industry,
                                          in.StoreyHeight, in.Gradient, in.BuildingType, &rMin, &r);
    case GapWall: {
        const auto& gap = SubjectElement<CGapWall>(subject);
        return library.CheckMinK_FengWall(fk, fd, in.Tn, in.Rhn, in.Tw, in.TwMin, in.Industry,
                                          in.StoreyHeight, in.Gradient, in.BuildingType, &rMin, &r,
                                          gap.GapWallType);
    }
    case BasementWall: {
        const auto& record = SubjectRecord<CLIB_BasementWall>(subject);
        return library.CheckMinK_BasementWall(
            fk, fd, static_cast<float>(record.K_W), static_cast<float>(record.D), in.Tn, in.Rhn, in.Tw,
            in.TwMin, in.Industry, in.StoreyHeight, in.Gradient, in.BuildingType, &rMin, &r);
    }
    default:
        return 0;
    }
}

// The library check without a weather value it may need (the heating design temperature or the
// lowest daily mean left empty): the library weighs them by the construction's thermal inertia and
// its neighbours, so it is asked twice, with stand-ins 20 K apart. The same minimum both times means
// the construction does not depend on the missing values and the verdict holds; otherwise nothing
// is returned. A door's allowance is its wall's minimum (rMin on entry): an unknown one stays
// unknown.
std::optional<uint8_t> CallLibraryWithout(CCalcLibraryBase& library, int kind, const SRoomInputs& in,
                                          int32_t storeyCount,
                                          const CCalculate_Manager::CheckSubject& subject, double k, double d,
                                          const SBeyond& beyond, float& rMin, float& r)
{
    if (kind == OutsideDoor && std::isnan(rMin))
        return std::nullopt;
    const bool noTw = std::isnan(in.Tw), noTwMin = std::isnan(in.TwMin);
    if (!noTw && !noTwMin)
        return CallLibrary(library, kind, in, storeyCount, subject, k, d, beyond, rMin, r);
    constexpr float kStandInStep = 20.0f;
    SRoomInputs warm = in, cold = in;
    if (noTw) {
        warm.Tw = 0.0f;
        cold.Tw = -kStandInStep;
    }
    if (noTwMin) {
        warm.TwMin = warm.Tw;
        cold.TwMin = cold.Tw - kStandInStep;
    }
    float warmMin = rMin, warmR = 0, coldMin = rMin, coldR = 0;
    const uint8_t verdict =
        CallLibrary(library, kind, warm, storeyCount, subject, k, d, beyond, warmMin, warmR);
    CallLibrary(library, kind, cold, storeyCount, subject, k, d, beyond, coldMin, coldR);
    if (warmMin != coldMin)
        return std::nullopt;
    rMin = warmMin;
    r = warmR;
    return verdict;
}

// The weather values the check lacks (a door lacks those of its wall), and where the user enters
// them and finds them published: no value is made up for a station that lacks one. Every element
// that needs them lacks them alike: the first of a run is named, with where to type them, and the
// others are not listed.
QStringList MissingValues(const SRoomInputs& in)
{
    QStringList names;
    if (std::isnan(in.Tw))
        names << QStringLiteral("冬季采暖室外设计干球温度");
    if (std::isnan(in.TwMin))
        names << QStringLiteral("冬季最低日平均室外计算干球温度");
    return names;
}

QStringList MissingValueLines(const QString& element, const QStringList& names)
{
    QStringList hints;
    for (const QString& name : names)
        hints << (name.startsWith(QStringLiteral("冬季采暖"))
                      ? QStringLiteral("“冬季采暖室外设计干球温度℃”（GB 50736附录A）")
                      : QStringLiteral("“冬季最低日平均室外计算干球温度℃”（GB 50176附录A中本地的累年最低日平均温度）"));
    return {QStringLiteral("%1：气象参数缺少%2，未能校核最小传热阻；其余需要此值的围护结构（热惰性指标D≤6者）同样"
                           "未能校核，不逐一列出。")
                .arg(element, names.join(QStringLiteral("、"))),
            QStringLiteral("请在菜单“设计参数 → 气象参数”中填写%1，再校核最小传热阻。").arg(hints.join(QStringLiteral("、")))};
}

// What the ground's floor surface was taken to be: the category its construction record holds.
QString GroundSurfaceBasis(const CLIB_Ground& record)
{
    static const char* const classes[] = {"Ⅰ", "Ⅱ", "Ⅲ"};
    const QStringList texts = CLIB_Ground::GroundTypeTexts();
    if (record.GroundType < 0 || record.GroundType >= texts.size())
        return QStringLiteral("地面构造“%1”的地面类别未知，面层按吸热最多的Ⅲ类判断").arg(record.Name);
    // The list shows "0-…": the line gives the words alone.
    return QStringLiteral("按地面构造“%1”所设的地面类别（%2，吸热%3类）判断")
        .arg(record.Name, texts.at(record.GroundType).section(QLatin1Char('-'), 1),
             QString::fromUtf8(classes[record.GroundType]));
}

// Lines of many rooms stand in one list: each names its room first, by its path, since rooms of
// different storeys often bear one name.
QString VerdictLine(const QString& room, const QString& name, int kind, float r, float rMin, bool conforming,
                    const QString& groundBasis)
{
    static const QString good =
        QStringLiteral("%1(%2)的传热阻为%3 m^2℃/W，该围护结构的允许最小传热阻为%4 m^2℃/W，符合规范要求。");
    static const QString bad = QStringLiteral("%1(%2)的传热阻为%3 m^2℃/W，该围护结构的允许最小传热阻为%4 "
                                              "m^2℃/W，不符合规范要求，请重新设计该围护结构。");
    // A ground is judged by the heat its surface draws from the foot, not by a least resistance:
    // "允许最小传热阻为0.00" would read as a limit met.
    // The surface is seldom entered: the line says which category it was judged by.
    static const QString groundGood = QStringLiteral(
        "%1(%2)的传热阻为%3 m^2℃/W，地面不校核最小传热阻；%4，其面层材料的吸热类别符合规范要求"
        "（实际面层与此不同时，请修改该地面构造的地面类别）。");
    static const QString groundBad = QStringLiteral(
        "%1(%2)的传热阻为%3 m^2℃/W，地面不校核最小传热阻；%4，其面层材料的吸热类别不符合规范要求，"
        "请重新设计该围护结构。");
    const QString resistance = QString::number(static_cast<double>(r), 'f', 2);
    if (kind == Ground)
        return QStringLiteral("[%1] ").arg(room) +
               (conforming ? groundGood : groundBad)
                   .arg(name, QString::fromUtf8(KindText(kind)), resistance, groundBasis);
    return QStringLiteral("[%1] ").arg(room) + (conforming ? good : bad)
                                                   .arg(name, QString::fromUtf8(KindText(kind)), resistance,
                                                        QString::number(static_cast<double>(rMin), 'f', 2));
}

} // namespace

bool CMinResistanceCheck::Check(int kind, const CCalculate_Building& building,
                                const CCalculate_Storey& storey, CCalculate_Room& room,
                                const CCalculate_Manager::CheckSubject& subject, double k, double d,
                                float& rMin, float& r, const QString& name)
{
    if (!KindText(kind))
        return false;
    m_manager.ComputeElementArea(room.Entry);
    const CRoom& roomElement = ElementOf<CRoom>(room.Entry);
    const CStorey& storeyElement = ElementOf<CStorey>(storey.Entry);

    if (kind == Ground && SubjectRecord<CLIB_Ground>(subject).K_W <= 0.0) {
        if (CTool::Exists())
            CTool::Current().ShowMessageBox(QStringLiteral("警告"),
                                            QStringLiteral("地面相关系数勿设为零，请修正！"), kNoticeStyle,
                                            kWarningIcon);
        return true;
    }

    SBeyond beyond;
    if (kind == InsideWall || kind == Ceiling || kind == Floor) {
        CElementBase* element = subject.Element;
        const auto* node = element ? dynamic_cast<const CNodeData*>(element->Node) : nullptr;
        double adjacent = 0.0;
        try {
            if (!m_manager.GetAdjacentRoom(kind, &building, &storey, element, node ? node->TreeItem() : nullptr,
                                           adjacent))
                return false;
        } catch (const CInvalidValue& refusal) {
            // Checked alone, the element is named where its verdict would stand.
            CCalculateHostBase::PostOutputLine(4, refusal.Text());
            return false;
        }
        // The option as the loads take it, which the lookup above has said where it differs.
        if (element)
            beyond.Status = m_manager.AdjacentRooms().HeatingStatus(*element, room.Entry.Id.toInt());
        beyond.Temperature = static_cast<float>(adjacent);
    }

    const SRoomInputs inputs = ReadRoomInputs(roomElement, storeyElement);
    // A staircase wall's allowance depends on the building's height above ground, which must not
    // change with the part of the tree the user selected.
    const int32_t storeys = kind == InsideWall ? building.AboveGroundStoreyCount() : 0;
    const std::optional<uint8_t> verdict = CallLibraryWithout(
        m_manager.CalcLibrary(), kind, inputs, storeys, subject, k, d, beyond, rMin, r);
    const QString roomPath = CCalculate_Manager::NodePath(room.Entry, false);
    if (!verdict) {
        // The doors of the wall cannot be checked either.
        rMin = std::numeric_limits<float>::quiet_NaN();
        const QStringList missing = MissingValues(inputs);
        if (m_manager.TakeRunNote(missing.join(QLatin1Char(','))))
            for (const QString& line : MissingValueLines(
                     QStringLiteral("[%1] %2(%3)").arg(roomPath, name, QString::fromUtf8(KindText(kind))), missing))
                CCalculateHostBase::PostOutputLine(4, line);
        return false;
    }
    const bool conforming = *verdict != 0;
    if (m_manager.TakeCheckLine(subject.Node))
        CCalculateHostBase::PostOutputLine(
            4, VerdictLine(roomPath, name, kind, r, rMin, conforming,
                           kind == Ground ? GroundSurfaceBasis(SubjectRecord<CLIB_Ground>(subject))
                                          : QString()));
    return conforming;
}

namespace {

// The construction of the element's kind; null when it is missing (the material cache has told
// the user).
template <typename TElement, typename TRecord>
const TRecord* ElementRecord(CCalculate_Manager& manager, const CBaseData& entry, TElement*& element)
{
    element = &ElementOf<TElement>(entry);
    return RecordOf<TRecord>(manager, TRecord::Kind, entry, element->material_id);
}

} // namespace

void CMinResistanceCheck::CheckItem(CTreeItem* item)
{
    const CBaseData* entry = nullptr;
    const int kind = m_manager.BuildStructureToNode(item, entry);
    if (!entry || kind == Ceiling || !KindText(kind))
        return;
    m_manager.ComputeElementArea(*entry);
    const CCalculate_Building& building = *m_manager.CurrentBuilding();
    const CCalculate_Storey& storey = *m_manager.CurrentStorey();
    CCalculate_Room& room = *m_manager.CurrentRoom();
    float rMin = 0, r = 0;

    // Kinds with a layered construction, checked with its K_W and D.
    auto layered = [&](auto* element, auto* record, bool withElement) {
        if (!record)
            return;
        Check(kind, building, storey, room, {withElement ? element : nullptr, nullptr}, record->K_W,
              record->D, rMin, r, record->Name);
    };
    switch (kind) {
    case OutsideWall: {
        COutsideWall* wall = nullptr;
        const auto* record = ElementRecord<COutsideWall, CLIB_OutsideWall>(m_manager, *entry, wall);
        layered(wall, record, false);
        return;
    }
    case OutsideDoor: {
        COutsideDoor* door = nullptr;
        const auto* record = ElementRecord<COutsideDoor, CLIB_OutsideDoor>(m_manager, *entry, door);
        const CCalculate_OutsideWall* wallEntry = m_manager.CurrentOutsideWall();
        if (!record || !wallEntry)
            return;
        // The door's allowance is a share of its wall's minimum: the wall is worked out as the heating
        // calculation does before its doors, but its verdict is not asked for and gets no line.
        COutsideWall* wall = nullptr;
        const auto* wallRecord =
            ElementRecord<COutsideWall, CLIB_OutsideWall>(m_manager, *wallEntry->Wall, wall);
        if (!wallRecord)
            return;
        m_manager.ComputeElementArea(room.Entry);
        const SRoomInputs inputs =
            ReadRoomInputs(ElementOf<CRoom>(room.Entry), ElementOf<CStorey>(storey.Entry));
        float wallR = 0;
        if (!CallLibraryWithout(m_manager.CalcLibrary(), OutsideWall, inputs, 0, {}, wallRecord->K_W,
                                wallRecord->D, SBeyond{}, rMin, wallR))
            rMin = std::numeric_limits<float>::quiet_NaN();
        Check(kind, building, storey, room, {}, record->K_W, 0.0, rMin, r, record->Name);
        return;
    }
    case InsideWall: {
        CInsideWall* wall = nullptr;
        layered(wall, ElementRecord<CInsideWall, CLIB_InsideWall>(m_manager, *entry, wall), true);
        return;
    }
    case Roof: {
        CRoof* roof = nullptr;
        layered(roof, ElementRecord<CRoof, CLIB_Roof>(m_manager, *entry, roof), true);
        return;
    }
    case BlindStorey: {
        CBlindStorey* attic = nullptr;
        layered(attic, ElementRecord<CBlindStorey, CLIB_BlindStorey>(m_manager, *entry, attic), true);
        return;
    }
    case Floor: {
        CFloor* floor = nullptr;
        layered(floor, ElementRecord<CFloor, CLIB_Floor>(m_manager, *entry, floor), true);
        return;
    }
    case ProjectionFloor: {
        CProjectionFloor* floor = nullptr;
        layered(floor, ElementRecord<CProjectionFloor, CLIB_ProjectionFloor>(m_manager, *entry, floor), true);
        return;
    }
    case GapWall: {
        CGapWall* gap = nullptr;
        layered(gap, ElementRecord<CGapWall, CLIB_GapWall>(m_manager, *entry, gap), true);
        return;
    }
    case Ground: {
        CGround* ground = nullptr;
        if (const auto* record = ElementRecord<CGround, CLIB_Ground>(m_manager, *entry, ground))
            Check(kind, building, storey, room, {nullptr, record}, 0.0, 0.0, rMin, r, record->Name);
        return;
    }
    case BasementWall: {
        CBasementWall* wall = nullptr;
        if (const auto* record = ElementRecord<CBasementWall, CLIB_BasementWall>(m_manager, *entry, wall))
            Check(kind, building, storey, room, {nullptr, record}, 0.0, 0.0, rMin, r, record->Name);
        return;
    }
    default:
        return;
    }
}
