#include "calc/CCalculate_MaterialManager.h"

#include "calc/CCalculateHostBase.h"
#include "calc/ResultByType.h"
#include "library/CreateLibraryRecord.h"
#include "model/CFieldRanges.h"
#include "model/CInvalidValue.h"
#include "model/CMaterialBase.h"
#include "model/CNodeData.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CTool.h"

namespace {
constexpr int kScheduleKind = 17;
} // namespace

CCalculate_MaterialManager::CCalculate_MaterialManager() = default;

CCalculate_MaterialManager::~CCalculate_MaterialManager() = default;

CMaterialBase* CCalculate_MaterialManager::GetMaterial(int kind, const CNodeData* node, int id)
{
    CMaterialBase* record = Load(kind, QString(), id, node, nullptr, true);
    if (record && m_refuseInvalid)
        RefuseInvalid(kind, id, *record, node);
    return record;
}

CMaterialBase* CCalculate_MaterialManager::FindMaterial(int kind, int id)
{
    return Load(kind, QString(), id, nullptr, nullptr, false);
}

void CCalculate_MaterialManager::CheckMaterial(int kind, const CNodeData* node, int id)
{
    if (const CMaterialBase* record = Load(kind, QString(), id, node, nullptr, false))
        RefuseInvalid(kind, id, *record, node);
    else if (kind != kScheduleKind && kind >= 0 && kind < LibraryKindCount && CreateLibraryRecord(kind)) {
        // The refusal tells the cause: the lookups of the same run that follow keep still.
        m_missingTold[kind].insert(id);
        throw CInvalidValue(node ? node->GetFullPath(QStringLiteral("~")) : QString(),
                            QStringLiteral("%1构造").arg(LibraryName(kind)), QStringLiteral("ID:%1").arg(id),
                            QStringLiteral("构造库中没有这条记录，请重新指定构造"));
    }
}

void CCalculate_MaterialManager::RefuseInvalid(int kind, int id, const CMaterialBase& record,
                                               const CNodeData* node) const
{
    // Made only for a refusal: every element of every room passes here.
    const auto path = [node] { return node ? node->GetFullPath(QStringLiteral("~")) : QString(); };
    const auto invalid = m_invalid[kind].constFind(id);
    if (invalid != m_invalid[kind].cend())
        throw CInvalidValue(path(),
                            QStringLiteral("%1构造“%2”的%3")
                                .arg(LibraryName(kind), record.Name, CFieldRanges::CaptionOf(invalid->first)),
                            invalid->second);
    // Heating reads the winter coefficient alone; the air-conditioning types read both.
    constexpr int kFirstHeating = 6;
    const bool heating = CurrentDesignType() >= kFirstHeating;
    for (const QString& column : m_unset[kind].value(id))
        if (!heating || column != QLatin1String("K_S"))
            throw CInvalidValue(path(),
                                QStringLiteral("%1构造“%2”的%3")
                                    .arg(LibraryName(kind), record.Name, CFieldRanges::CaptionOf(column)),
                                QStringLiteral("0"), QStringLiteral("该构造还没有传热系数，请输入或计算传热系数"));
}

CMaterialBase* CCalculate_MaterialManager::LoadMaterial(int kind, const QString& name, int id,
                                                        const QString& ownerPath)
{
    return Load(kind, name, id, nullptr, &ownerPath, true);
}

CMaterialBase* CCalculate_MaterialManager::Load(int kind, const QString& name, int id, const CNodeData* node,
                                                const QString* ownerPath, bool reportMissing)
{
    // Schedules are read by the day-schedule lookup; kinds beyond the library kinds have no table.
    if (kind == kScheduleKind || kind < 0 || kind >= LibraryKindCount)
        return nullptr;
    if (CMaterialBase* cached = m_maps[kind].Get(id))
        return cached;
    std::unique_ptr<CMaterialBase> record = CreateLibraryRecord(kind);
    if (!record)
        return nullptr;

    CDbQuery& query = TDM_Project::Current().MaterialParamTable;
    query.Close();
    OpenQueryGuarded(
        query,
        CSQLStatement(QStringLiteral(" select * from %1 where id = ? ").arg(LibraryTableName(kind)), {id}));
    if (query.IsOpen() && query.RecordCount() > 0) {
        query.First();
        record->DataSet = &query;
        record->Load(QString());
        QString column;
        QString value;
        if (record->FindInvalidValue(column, value))
            m_invalid[kind].insert(id, {column, value});
        if (std::vector<QString> unset = record->UnsetColumns(); !unset.empty())
            m_unset[kind].insert(id, std::move(unset));
        CMaterialBase* raw = record.get();
        m_maps[kind].Set(id, raw);
        m_lists[kind].push_back(std::move(record));
        return raw;
    }
    if (!reportMissing || m_missingTold[kind].contains(id))
        return nullptr;
    m_missingTold[kind].insert(id);
    // The owner's path is worked out for the message alone: records are asked for per element.
    const QString path = ownerPath ? *ownerPath : node ? node->GetFullPath(QStringLiteral("~")) : QString();
    CCalculateHostBase::PostMessage(QStringLiteral("[%1] %2材料[%3 ID:%4]不存在，请重新指定材料")
                                        .arg(path, LibraryName(kind), name)
                                        .arg(id));
    return nullptr;
}
