#include "calc/CWinterGainNote.h"

#include "calc/CCalculateHostBase.h"
#include "calc/RoomCalcContext.h"
#include "model/CRoom.h"

#include <algorithm>

namespace {
constexpr int kMonthly = 4;
constexpr int kDaily = 5;

QString Coefficient(double value)
{
    return QString::number(value, 'f', 2);
}

// "判为冬季的月份" or "判为冬季的日子".
QString WinterSteps(int designType)
{
    return designType == kDaily ? QStringLiteral("判为冬季的日子") : QStringLiteral("判为冬季的月份");
}

// Whether the coefficient changes the gains: 1 leaves them as they are (to the printed decimals).
bool Scales(double coefficient)
{
    return Coefficient(coefficient) != Coefficient(1.0);
}
} // namespace

QString CWinterGainNote::ProjectText(int designType, double coefficient)
{
    return QStringLiteral("%1计算中%2，人员、照明、设备和食物的得热和散湿以及透过玻璃的太阳辐射得热都乘以"
                          "冬季得热修正系数%3（在“工程参数库→参数初始化”的“空调负荷计算”中设定；房间可在"
                          "房间页勾选“自定义冬季得热修正系数”另设）")
        .arg(designType == kDaily ? QStringLiteral("逐日") : QStringLiteral("逐月"), WinterSteps(designType),
             Coefficient(coefficient));
}

QString CWinterGainNote::RoomText(int designType, const QString& roomPath, double coefficient)
{
    return QStringLiteral("房间[%1]在%2，人员、照明、设备和食物的得热和散湿以及太阳辐射得热乘以其自定义冬季"
                          "得热修正系数%3（在房间页“自定义冬季得热修正系数”中设定）")
        .arg(roomPath, WinterSteps(designType), Coefficient(coefficient));
}

QStringList CWinterGainNote::RoomLines(int designType, const QList<QPair<QString, double>>& rooms, bool all)
{
    // By the coefficient as printed, in the order the rooms came.
    QList<QPair<QString, QStringList>> groups;
    for (const auto& [path, coefficient] : rooms) {
        const QString printed = Coefficient(coefficient);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& each) { return each.first == printed; });
        if (group == groups.end())
            groups.append({printed, {path}});
        else
            group->second << path;
    }
    QStringList lines;
    for (const auto& [printed, paths] : std::as_const(groups)) {
        if (paths.size() == 1) {
            lines << RoomText(designType, paths.first(), printed.toDouble());
            continue;
        }
        const QString rule = QStringLiteral("在%1，人员、照明、设备和食物的得热和散湿以及太阳辐射得热乘以其自定义冬季得热修正系数%2"
                                            "（在房间页“自定义冬季得热修正系数”中设定）")
                                 .arg(WinterSteps(designType), printed);
        if (all && groups.size() == 1)
            lines << QStringLiteral("各房间") + rule;
        else
            lines << QStringLiteral("以下%1个房间%2：[%3]").arg(paths.size()).arg(rule, paths.join(QStringLiteral("]、[")));
    }
    return lines;
}

void CWinterGainNote::AddRoom(int designType, const RoomCalcContext& context, bool winterSteps)
{
    if ((designType != kMonthly && designType != kDaily) || !winterSteps || !context.Room ||
        m_noted.contains(context.RoomPath))
        return;
    m_noted.insert(context.RoomPath);
    m_designType = designType;
    if (context.Room->Is_WinterHeatGainCoefficient != 0) {
        if (Scales(context.WinterGainFactor))
            m_rooms.append({context.RoomPath, context.WinterGainFactor});
        return;
    }
    m_project = true;
    m_projectCoefficient = context.WinterGainFactor;
}

QStringList CWinterGainNote::Lines() const
{
    QStringList lines;
    if (m_project && Scales(m_projectCoefficient))
        lines << ProjectText(m_designType, m_projectCoefficient);
    return lines + RoomLines(m_designType, m_rooms, m_rooms.size() == m_noted.size());
}

void CWinterGainNote::Report()
{
    for (const QString& line : Lines()) {
        if (m_posted.contains(line))
            continue;
        m_posted.insert(line);
        // A note of how the run counts, not of anything to check: the other information, so that
        // it raises no notice of warnings after every run.
        CCalculateHostBase::PostOutputLine(CCalculateHostBase::OtherCategory, line);
    }
}

void CWinterGainNote::Clear()
{
    *this = CWinterGainNote();
}
