#include "model/NameTables.h"

#include "platform/core/Exception.h"

#include <cmath>

namespace {
struct SLibraryKind
{
    const char* name;
    const char* table;
    const char* record;
    int shape;
    int elementType;
};

const SLibraryKind LibraryKinds[LibraryKindCount] = {
    {"外墙", "OutsideWall_Lib", "OutsideWall", 0, 9},
    {"内墙", "InsideWall_Lib", "InsideWall", 0, 13},
    {"楼板", "Ceiling_Lib", "Ceiling", 0, 16},
    {"地板", "Floor_Lib", "Floor", 0, 21},
    {"屋顶", "Roof_Lib", "Roof", 0, 17},
    {"闷顶", "BlindStorey_Lib", "BlindStorey", 0, 19},
    {"外窗", "OutsideWindow_Lib", "OutsideWindow", 0, 10},
    {"外门", "OutsideDoor_Lib", "OutsideDoor", 0, 11},
    {"玻璃幕墙", "GlassCurtainWall_Lib", "GlassCurtainWall", 0, 12},
    {"玻璃屋顶", "GlassRoof_Lib", "GlassRoof", 0, 20},
    {"内窗", "InsideWindow_Lib", "InsideWindow", 0, 14},
    {"内门", "InsideDoor_Lib", "InsideDoor", 0, 15},
    {"天窗", "SkyWindow_Lib", "SkyWindow", 0, 18},
    {"地面", "Ground_Lib", "Ground", 0, 22},
    {"悬空地板", "ProjectionFloor_Lib", "ProjectionFloor", 0, 23},
    {"缝墙", "GapWall_Lib", "GapWall", 0, 24},
    {"房间用途", "RoomOccupation", "RoomOccupation", 1, -1},
    {"时间表", "Schedule", "Schedule", 2, -1},
    {"楼层用途", "StoreyOccupation", "StoreyOccupation", 1, -1},
    {"地下室外墙", "BasementWall_Lib", "BasementWall", 0, 29},
    {"气象资料", "WeatherParameter", "WeatherParameter", 3, -1},
};

struct SElementName
{
    const char* table;
    const char* name;
};

const SElementName ElementNames[ElementTypeCount] = {
    {"Project", "工程"},
    {"Building", "大楼"},
    {"Storey", "楼层"},
    {"Room", "房间"},
    {"People", "人员"},
    {"Lighting", "照明"},
    {"HeatingEquipment", "电热设备"},
    {"ElectronicEquipment", "电子设备"},
    {"ElectricEquipment", "电动设备"},
    {"OutsideWall", "外墙"},
    {"OutsideWindow", "外窗"},
    {"OutsideDoor", "外门"},
    {"GlassCurtainWall", "玻璃幕墙"},
    {"InsideWall", "内墙"},
    {"InsideWindow", "内窗"},
    {"InsideDoor", "内门"},
    {"Ceiling", "楼板"},
    {"Roof", "屋顶"},
    {"SkyWindow", "天窗"},
    {"BlindStorey", "闷顶"},
    {"GlassRoof", "玻璃屋顶"},
    {"Floor", "地板"},
    {"Ground", "地面"},
    {"ProjectionFloor", "悬空地板"},
    {"GapWall", "缝墙"},
    {"Food", "食物及其它"},
    {"Evaporating", "水面蒸发"},
    {"Infiltration", "空气渗透"},
    {"Others", "其它"},
    {"BasementWall", "地下室外墙"},
    {"SubTree", "子树"},
};

const int EnvelopeTypes[EnvelopeKindCount] = {9,  10, 11, 12, 13, 14, 15, 16, 17,
                                              18, 19, 20, 21, 22, 23, 24, 29};

const char* const DesignTypeNames[DesignTypeCount] = {
    "空调负荷简单估算", "空调负荷分项估算", "空调负荷智能估算", "空调负荷详细计算", "空调负荷逐月计算",
    "空调负荷逐日计算", "采暖负荷详细计算", "采暖负荷逐月计算", "采暖负荷逐日计算"};

const int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int MonthStarts[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

const char* const Digits[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

const char* const PartitionTypeNamesUtf8[PartitionTypeCount] = {
    "开敞空间",
    "有内门或房门，密闭性差",
    "有内门或房门，密闭性好",
    "有前室门、楼梯间门或走廊两端设门，密闭性差",
    "有前室门、楼梯间门或走廊两端设门，密闭性好",
    "定制",
};

int Checked(int index, int count, const char* table)
{
    if (index < 0 || index >= count)
        throw Exception(QStringLiteral("%1的序号%2超出范围").arg(QString::fromUtf8(table)).arg(index));
    return index;
}
} // namespace

QString LibraryName(int kind)
{
    return QString::fromUtf8(LibraryKinds[Checked(kind, LibraryKindCount, "库类型")].name);
}

QString LibraryTableName(int kind)
{
    return QString::fromUtf8(LibraryKinds[Checked(kind, LibraryKindCount, "库类型")].table);
}

QString LibraryRecordName(int kind)
{
    return QString::fromUtf8(LibraryKinds[Checked(kind, LibraryKindCount, "库类型")].record);
}

int LibraryShape(int kind)
{
    return LibraryKinds[Checked(kind, LibraryKindCount, "库类型")].shape;
}

int LibraryElementType(int kind)
{
    return LibraryKinds[Checked(kind, LibraryKindCount, "库类型")].elementType;
}

QString ElementTableName(int type)
{
    return QString::fromUtf8(ElementNames[Checked(type, ElementTypeCount, "构件类型")].table);
}

QString ElementTypeName(int type)
{
    return QString::fromUtf8(ElementNames[Checked(type, ElementTypeCount, "构件类型")].name);
}

QString TableCaption(const QString& table)
{
    for (const SLibraryKind& kind : LibraryKinds)
        if (table.compare(QLatin1String(kind.table), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(kind.name);
    for (const SElementName& element : ElementNames)
        if (table.compare(QLatin1String(element.table), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(element.name);
    return QString();
}

int EnvelopeElementType(int index)
{
    return EnvelopeTypes[Checked(index, EnvelopeKindCount, "围护结构类型")];
}

QString EnvelopeKindName(int index)
{
    return ElementTypeName(EnvelopeElementType(index));
}

QString DesignTypeName(int designType)
{
    return QString::fromUtf8(DesignTypeNames[Checked(designType, DesignTypeCount, "计算类型")]);
}

QString InsideShadeMaterialName(int material)
{
    static const char* const names[InsideShadeMaterialCount] = {
        "涤棉平纹布-白色", "涤棉平纹布-浅绿", "涤棉平纹布-浅蓝", "尼龙绸-白色",
        "尼龙绸-浅绿",     "尼龙绸-浅蓝",     "密织布-深黄、深绿、紫红", "活动百叶窗-灰白色"};
    return QString::fromUtf8(names[Checked(material, InsideShadeMaterialCount, "内遮阳材料")]);
}

QString PartitionTypeName(int partitionType)
{
    return QString::fromUtf8(PartitionTypeNamesUtf8[Checked(partitionType, PartitionTypeCount, "内部隔断情况")]);
}

QStringList PartitionTypeNames()
{
    QStringList names;
    for (const char* name : PartitionTypeNamesUtf8)
        names << QString::fromUtf8(name);
    return names;
}

QStringList RoomChoiceNames(const QString& column)
{
    if (column == QLatin1String("RoomType"))
        return {QStringLiteral("轻型"), QStringLiteral("中型"), QStringLiteral("重型")};
    if (column == QLatin1String("InputTypeofPeopleDensity"))
        return {QStringLiteral("人/m^2"), QStringLiteral("m^2/人"), QStringLiteral("人")};
    if (column == QLatin1String("InputTypeofOutsideAirSupply"))
        return {QStringLiteral("m^3/p.h"), QStringLiteral("m^3/h.m^2"), QStringLiteral("m^3/h"), QStringLiteral("次/h")};
    if (column == QLatin1String("BuildingType"))
        return {QStringLiteral("居住建筑、医院和幼儿园等"), QStringLiteral("办公建筑、学校和门诊部等"),
                QStringLiteral("其他公共建筑和工业企业辅建筑物（潮湿的房间除外）"), QStringLiteral("室内空气干燥的工业建筑"),
                QStringLiteral("室内空气湿度正常的工业建筑"),
                QStringLiteral("室内空气潮湿的公共建筑、工业建筑，不允许墙和顶棚内表面结露"),
                QStringLiteral("室内空气潮湿的公共建筑、工业建筑，仅不允许顶棚内表面结露"),
                QStringLiteral("室内空气潮湿且具有腐蚀性介质的工业建筑"),
                QStringLiteral("室内散热量大于23W/m^3，且计算相对湿度不大于50%的工业建筑")};
    if (column == QLatin1String("PartitionType"))
        return PartitionTypeNames();
    return {};
}

int DaysOfMonth(int month)
{
    return MonthDays[Checked(month, 12, "月份")];
}

int MonthFirstDay(int month)
{
    return MonthStarts[Checked(month, 12, "月份")];
}

QString ChineseNumeral(int number)
{
    Checked(number - 1, 31, "中文数字");
    const int tens = number / 10;
    const int ones = number % 10;
    QString text;
    if (tens > 1)
        text += QString::fromUtf8(Digits[tens]);
    if (tens > 0)
        text += QStringLiteral("十");
    text += QString::fromUtf8(Digits[ones]);
    return text;
}

QString DecimalFormat(int decimals)
{
    Checked(decimals, 5, "小数位数");
    return decimals == 0 ? QStringLiteral("0.") : QStringLiteral("0.") + QString(decimals, '0');
}

QString FormatFloatTrimmed(const QString& pattern, double value)
{
    const int point = pattern.indexOf('.');
    const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    // Half away from zero, as the printed tables expect, rather than the binary tie rule.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0; // no "-0"
    QString text = QString::number(rounded, 'f', decimals);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text;
}

void NotifyElementPageLoad() {}

void NotifyMainFormClose() {}
