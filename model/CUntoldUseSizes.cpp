#include "model/CUntoldUseSizes.h"

#include "model/CElectricEquipment.h"
#include "model/CElectronicEquipment.h"
#include "model/CFood.h"
#include "model/CHeatingEquipment.h"
#include "model/CNodeData.h"
#include "model/CTreeEdit.h"
#include "platform/core/CTool.h"

namespace {
// The load's size goes (drop) or stays as the room's own; false for an element of no such kind.
bool SettleLoad(CElementBase& element, bool drop)
{
    const auto settle = [drop](auto& load) {
        if (drop)
            load.DropUseSize();
        else
            load.UseSize = 0;
        return true;
    };
    if (auto* e = dynamic_cast<CHeatingEquipment*>(&element))
        return settle(*e);
    if (auto* e = dynamic_cast<CElectronicEquipment*>(&element))
        return settle(*e);
    if (auto* e = dynamic_cast<CElectricEquipment*>(&element))
        return settle(*e);
    if (auto* e = dynamic_cast<CFood*>(&element))
        return settle(*e);
    return false;
}
} // namespace

CUntoldUseSizes::CUntoldUseSizes(const CUseLoadChanges& changes) : m_loads(changes.Untold()) {}

QString CUntoldUseSizes::Question() const
{
    QStringList lines;
    for (const CUseLoadChanges::SUntold& load : m_loads.mid(0, ListedLoads))
        lines << QStringLiteral("%1：%2（用途[%3]不计此项）")
                     .arg(load.Node->GetFullPath(QStringLiteral("~")), load.Size, load.Use);
    if (m_loads.size() > ListedLoads)
        lines << QStringLiteral("……等%1项").arg(m_loads.size());
    return QStringLiteral("本工程由早先的版本建立，当时未记录负荷是否为房间用途所给。以下%1项负荷无法判断是原用途所给"
                          "还是输入的，已保留：\n%2\n是否按新用途将它们改为0（不计此项）？选“否”则保留，今后作为输入的数值。")
        .arg(m_loads.size())
        .arg(lines.join(QLatin1Char('\n')));
}

CUntoldUseSizes::EOutcome CUntoldUseSizes::Offer(CUseLoadChanges& changes)
{
    if (IsEmpty())
        return EOutcome::None;
    // "是" writes over loads that may be the user's: Enter and Esc keep them.
    const bool drop = CTool::Current().AskBeforeLoss(QStringLiteral("无法判断负荷是否为用途所给"), Question(), 3,
                                                     QStringLiteral("是"), QStringLiteral("否")) == 6;
    if (!Settle(drop, changes)) {
        CTool::Current().ShowMessage(QStringLiteral("负荷数据未能写入，无法判断来源的负荷保留原值。"));
        return EOutcome::NotWritten;
    }
    return drop ? EOutcome::Dropped : EOutcome::Kept;
}

bool CUntoldUseSizes::Settle(bool drop, CUseLoadChanges& changes)
{
    CUseLoadChanges settled;
    {
        CTreeEdit edit;
        for (const CUseLoadChanges::SUntold& load : m_loads) {
            load.Node->KeepElementsForUndo(false);
            CElementBase* element = load.Node->LoadElement();
            if (!element)
                return false;
            const QList<CUseLoadChanges::SFigure> before = CUseLoadChanges::Figures(*element);
            if (!SettleLoad(*element, drop) || element->UpdateRecord() != 1)
                return false;
            if (drop)
                settled.Reached(before, *element, load.Use, EUseSizing::None);
        }
        edit.Commit();
    }
    for (const QString& line : settled.Lines())
        changes.AddLine(line + QStringLiteral("（您选择按用途改为0）"));
    for (const CElementBase* element : settled.ChangedLoads())
        changes.AddChanged(*element);
    return true;
}
