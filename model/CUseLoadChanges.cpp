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

// The lamp columns of a lighting, as the lines name them.
const char* const kLampCaptions[] = {"白炽灯功率", "暗装荧光灯功率", "明装荧光灯(镇流器在空调房间内)功率",
                                     "明装荧光灯(镇流器在空调房间外)功率"};

// The element as its room names it: its node's caption.
QString Caption(const CElementBase& element)
{
    const auto* node = dynamic_cast<const CNodeData*>(element.Node);
    return node ? node->Caption() : element.Name;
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
        return {{QString::fromUtf8(kLampCaptions[0]), Power(e->LampPower, false)},
                {QString::fromUtf8(kLampCaptions[1]), Power(e->ConcealedFluorescencePower, false)},
                {QString::fromUtf8(kLampCaptions[2]), Power(e->ExposedFluorescencePower_Inside, false)},
                {QString::fromUtf8(kLampCaptions[3]), Power(e->ExposedFluorescencePower_Outside, false)},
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
                              EUseSizing sizing, const CElementBase* taker)
{
    QStringList changed = Changes(before, Figures(element));
    if (!changed.isEmpty())
        m_changedLoads.insert(&element);
    // What happened to a size the use did not give the load is said: gone with the former use,
    // kept as the room's own, or kept beside the load that took the use's.
    const QString none = QStringLiteral("该用途不计此项");
    const std::optional<SFigure> size = SizeFigure(element);
    if (sizing == EUseSizing::Dropped) {
        for (QString& change : changed)
            if (SizesBy(element.Type(), change.section(QLatin1Char(' '), 0, 0)))
                change += QStringLiteral("（原用途所给，%1）").arg(none);
    } else if (size && sizing == EUseSizing::Kept) {
        changed << QStringLiteral("%1 %2 保留（非用途所给，%3）").arg(size->first, size->second, none);
    } else if (size && sizing == EUseSizing::Beside) {
        changed << QStringLiteral("%1 %2 保留（非用途所给，该用途的%1计入“%3”）")
                       .arg(size->first, size->second, taker ? Caption(*taker) : QString());
    } else if (size && sizing == EUseSizing::Untold) {
        changed << QStringLiteral("%1 %2 保留（无法判断是否为原用途所给：工程由早先的版本建立，当时未记录；%3）")
                       .arg(size->first, size->second, none);
        if (auto* node = dynamic_cast<CNodeData*>(element.Node))
            m_untold.append({node, use, size->first + QLatin1Char(' ') + size->second});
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

void CUseLoadChanges::KeptTyped(const CElementBase& element, bool density, double from, double to,
                                 const CElementBase* taker)
{
    const auto* lighting = dynamic_cast<const CLighting*>(&element);
    if (!lighting)
        return;
    const QString change = density ? QStringLiteral("照明标准 %1 W/m² → %2 W/m²").arg(Number(from), Number(to))
                                   : QStringLiteral("房间面积 %1 m² → %2 m²").arg(Number(from), Number(to));
    const QString where = taker ? QStringLiteral("；照明标准的灯具功率计入“%1”").arg(Caption(*taker)) : QString();
    m_lines << QStringLiteral("%1：%2，灯具功率 %3 保留（输入值，非按照明标准所给%4）")
                   .arg(Where(element), change, Power(lighting->Lamps(), false), where);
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

std::optional<CUseLoadChanges::SFigure> CUseLoadChanges::SizeFigure(const CElementBase& element)
{
    if (const auto* e = dynamic_cast<const CLighting*>(&element))
        return SFigure{QStringLiteral("灯具功率"), Power(e->Lamps(), false)};
    for (const SFigure& figure : Figures(element))
        if (SizesBy(element.Type(), figure.first))
            return figure;
    return std::nullopt;
}

bool CUseLoadChanges::SizesBy(int type, const QString& caption)
{
    switch (type) {
    case 4:
        return caption == QStringLiteral("劳动类型");
    case 5:
        return std::any_of(std::begin(kLampCaptions), std::end(kLampCaptions),
                           [&](const char* lamp) { return caption == QString::fromUtf8(lamp); });
    case 6:
    case 8:
        return caption == QStringLiteral("安装功率");
    case 7:
        return caption == QStringLiteral("设备功率");
    case 25:
        return caption == QStringLiteral("就餐人数");
    default:
        return false;
    }
}
