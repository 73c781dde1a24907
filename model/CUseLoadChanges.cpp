#include "model/CUseLoadChanges.h"

#include "model/CElectricEquipment.h"
#include "model/CElectronicEquipment.h"
#include "model/CFood.h"
#include "model/CHeatingEquipment.h"
#include "model/CLighting.h"
#include "model/CNodeData.h"
#include "model/CPeople.h"
#include "model/NameTables.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

QString Power(double value, bool perArea)
{
    return Number(value) + (perArea ? QStringLiteral(" W/m²") : QStringLiteral(" W"));
}

QString Pick(int index, const QStringList& names)
{
    return names.value(index, QString::number(index));
}

QString Where(const CElementBase& element)
{
    return element.Node ? element.Node->NodePath() : element.Name;
}

QString Joined(const QStringList& parts)
{
    return parts.join(QStringLiteral("；"));
}
} // namespace

QList<CUseLoadChanges::SFigure> CUseLoadChanges::Figures(const CElementBase& element)
{
    const auto schedule = [](const CLoadElement& load) {
        return SFigure{QStringLiteral("时间表"), load.ScheduleName};
    };
    if (const auto* e = dynamic_cast<const CPeople*>(&element))
        return {{QStringLiteral("劳动类型"), Pick(e->LaborType, CPeople::LaborTypeNames())}, schedule(*e)};
    if (const auto* e = dynamic_cast<const CLighting*>(&element))
        return {{QStringLiteral("白炽灯功率"), Power(e->LampPower, false)},
                {QStringLiteral("暗装荧光灯功率"), Power(e->ConcealedFluorescencePower, false)},
                {QStringLiteral("明装荧光灯(镇流器在空调房间内)功率"),
                 Power(e->ExposedFluorescencePower_Inside, false)},
                {QStringLiteral("明装荧光灯(镇流器在空调房间外)功率"),
                 Power(e->ExposedFluorescencePower_Outside, false)},
                {QStringLiteral("同时使用系数"), Number(e->SimultaneousUseCoefficient)},
                schedule(*e)};
    if (const auto* e = dynamic_cast<const CHeatingEquipment*>(&element))
        return {{QStringLiteral("安装功率"), Power(e->Power, e->TypeP != 0)},
                {QStringLiteral("同时使用系数"), Number(e->SimultaneousUseCoefficient)},
                {QStringLiteral("利用系数"), Number(e->UsageCoefficient)},
                {QStringLiteral("负荷系数"), Number(e->LoadCoefficient)},
                {QStringLiteral("通风保温系数"), Number(e->VentilationCoefficient)},
                schedule(*e)};
    if (const auto* e = dynamic_cast<const CElectronicEquipment*>(&element)) {
        const CElectronicEquipment::SMethodInput input = e->MethodInput();
        QList<SFigure> figures{
            {QStringLiteral("计算方法"), CElectronicEquipment::MethodName(e->EleCatMethod)},
            {QStringLiteral("设备功率"), Power(input.Power, input.PerArea)}};
        const char* const coefficients[] = {"同时使用系数", "利用系数", "负荷系数"};
        for (size_t i = 0; i < std::size(coefficients); ++i)
            if (!std::isnan(input.Coefficients[i]))
                figures << SFigure{QString::fromUtf8(coefficients[i]), Number(input.Coefficients[i])};
        figures << schedule(*e);
        return figures;
    }
    if (const auto* e = dynamic_cast<const CElectricEquipment*>(&element))
        return {{QStringLiteral("安装功率"), Power(e->Power, e->TypeP != 0)},
                {QStringLiteral("设备位置"), Pick(e->EquipmentLocation, CElectricEquipment::LocationNames())},
                {QStringLiteral("同时使用系数"), Number(e->SimultaneousUseCoefficient)},
                {QStringLiteral("负荷系数"), Number(e->LoadMultiple_Move)},
                {QStringLiteral("利用系数"), Number(e->InputPowerMultiple_Move)},
                {QStringLiteral("输入功率系数"), Number(e->InputPowerCoefficient)},
                {QStringLiteral("电动机效率"), Number(e->ElectromotorEfficient)},
                schedule(*e)};
    if (const auto* e = dynamic_cast<const CFood*>(&element))
        return {{QStringLiteral("就餐人数"), QString::number(e->PeopleQuantity) + QStringLiteral("人")},
                schedule(*e),
                {QStringLiteral("化学反应时间表"), e->Chemistry_Time}};
    return {};
}

QString CUseLoadChanges::AddedCounts() const
{
    QList<int> kinds;
    for (int type : m_addedTypes)
        if (!kinds.contains(type))
            kinds << type;
    QStringList counts;
    for (int type : std::as_const(kinds))
        counts << QStringLiteral("%1个%2").arg(m_addedTypes.count(type)).arg(ElementTypeName(type));
    return counts.join(QStringLiteral("、"));
}

QString CUseLoadChanges::ListedNote(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : QStringLiteral("\n房间用途添加和替换的负荷数值已列在“其它信息”中。");
}

void CUseLoadChanges::Added(const CElementBase& element, const QString& use)
{
    m_addedTypes << element.Type();
    QStringList values;
    for (const SFigure& figure : Figures(element))
        values << figure.first + QLatin1Char(' ') + figure.second;
    m_lines << QStringLiteral("%1：按房间用途[%2]添加（%3）").arg(Where(element), use, Joined(values));
}

void CUseLoadChanges::Reached(const QList<SFigure>& before, const CElementBase& element, const QString& use,
                              EUseSizing sizing)
{
    QStringList changed = Changes(before, Figures(element));
    if (!changed.isEmpty())
        m_changedLoads.insert(&element);
    // A use that gives none of the load: what happened to its size is said, as the use did not size it.
    const QString size = SizeCaption(element.Type());
    const QString none = QStringLiteral("该用途不计此项");
    if (sizing == EUseSizing::Dropped) {
        for (QString& change : changed)
            if (change.startsWith(size + QLatin1Char(' ')))
                change += QStringLiteral("（原用途所给，%1）").arg(none);
    } else if (sizing == EUseSizing::Kept) {
        for (const SFigure& figure : Figures(element))
            if (figure.first == size)
                changed << QStringLiteral("%1 %2 保留（非用途所给，%3）").arg(figure.first, figure.second, none);
    } else if (sizing == EUseSizing::Untold) {
        for (const SFigure& figure : Figures(element))
            if (figure.first == size) {
                changed << QStringLiteral("%1 %2 保留（无法判断是否为原用途所给：工程由早先的版本建立，当时未记录；%3）")
                               .arg(figure.first, figure.second, none);
                if (auto* node = dynamic_cast<CNodeData*>(element.Node))
                    m_untold.append({node, use, figure.first + QLatin1Char(' ') + figure.second});
            }
    }
    if (!changed.isEmpty())
        m_lines << QStringLiteral("%1：按房间用途[%2]，%3").arg(Where(element), use, Joined(changed));
}

void CUseLoadChanges::Resized(const QList<SFigure>& before, const CElementBase& element, double fromArea,
                              double toArea)
{
    const QStringList changed = Changes(before, Figures(element));
    if (changed.isEmpty())
        return;
    m_resized << Where(element);
    m_lines << QStringLiteral("%1：随房间面积 %2 m² → %3 m²，%4")
                   .arg(Where(element), Number(fromArea), Number(toArea), Joined(changed));
}

void CUseLoadChanges::Relit(const QList<SFigure>& before, const CElementBase& element, double fromDensity,
                            double toDensity, double floorArea)
{
    const QStringList changed = Changes(before, Figures(element));
    if (changed.isEmpty())
        return;
    m_resized << Where(element);
    m_lines << QStringLiteral("%1：随照明标准 %2 W/m² → %3 W/m²（房间面积 %4 m²），%5")
                   .arg(Where(element), Number(fromDensity), Number(toDensity), Number(floorArea), Joined(changed));
}

void CUseLoadChanges::KeptTyped(const CElementBase& element, double fromArea, double toArea)
{
    const auto* lighting = dynamic_cast<const CLighting*>(&element);
    if (!lighting)
        return;
    const double lamps = lighting->LampPower + lighting->ConcealedFluorescencePower +
                         lighting->ExposedFluorescencePower_Inside + lighting->ExposedFluorescencePower_Outside;
    m_lines << QStringLiteral("%1：房间面积 %2 m² → %3 m²，灯具功率 %4 保留（输入值，非按照明标准所给）")
                   .arg(Where(element), Number(fromArea), Number(toArea), Power(lamps, false));
}

QStringList CUseLoadChanges::Changes(const QList<SFigure>& before, const QList<SFigure>& after)
{
    QStringList changed;
    for (const SFigure& now : after) {
        // An electronic equipment's coefficients follow its method: one it did not take before is new.
        const auto old = std::find_if(before.cbegin(), before.cend(),
                                      [&](const SFigure& figure) { return figure.first == now.first; });
        const QString was = old == before.cend() ? QStringLiteral("—") : old->second;
        if (was != now.second)
            changed << QStringLiteral("%1 %2 → %3").arg(now.first, was, now.second);
    }
    return changed;
}

QString CUseLoadChanges::SizeCaption(int type)
{
    switch (type) {
    case 6:
    case 8:
        return QStringLiteral("安装功率");
    case 7:
        return QStringLiteral("设备功率");
    case 25:
        return QStringLiteral("就餐人数");
    default:
        return QString();
    }
}
