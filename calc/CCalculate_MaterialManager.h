#pragma once
#include "platform/core/CMyMap.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <utility>
#include <memory>
#include <vector>

class CMaterialBase;
class CNodeData;

// The library records read during one calculation run, by library kind code and record ID: each
// record is read from the project database at most once and stays valid until the cache is
// destroyed (the end of the run). A record missing from its library yields null and is told once a
// run: in the message list window when it is first asked for, unless CheckMaterial has already
// refused it.
class CCalculate_MaterialManager
{
public:
    static constexpr int KindCount = 30;

    CCalculate_MaterialManager();
    ~CCalculate_MaterialManager();
    CCalculate_MaterialManager(const CCalculate_MaterialManager&) = delete;
    CCalculate_MaterialManager& operator=(const CCalculate_MaterialManager&) = delete;

    // The record of the kind with that ID; the asking element's tree node (may be null) names the
    // owner in the message about a missing record. While values are refused (SetRefuseInvalid), a
    // record holding a value the calculation cannot use (CMaterialBase::FindInvalidValue, worked
    // out once per record), or a coefficient the design type reads that is not entered yet (0),
    // raises CInvalidValue naming the node's path, the record and the value.
    CMaterialBase* GetMaterial(int kind, const CNodeData* node, int id);
    // Raises as GetMaterial does for a record holding a value the calculation cannot use, whether
    // or not values are refused, and for a record missing from its library: the element would be
    // left out of the loads.
    void CheckMaterial(int kind, const CNodeData* node, int id);
    // The record of the kind with that ID for readers that only show records: null for a missing
    // one, which the run's input check names, as it refuses the elements that name it.
    CMaterialBase* FindMaterial(int kind, int id);
    // On while a room is calculated; off for readers that only show records.
    void SetRefuseInvalid(bool refuse) { m_refuseInvalid = refuse; }
    bool RefusesInvalid() const { return m_refuseInvalid; }
    // The record of the kind with that ID, read on first use; null for schedules (kind 17), kinds
    // without a record class and missing records. A database failure raises.
    CMaterialBase* LoadMaterial(int kind, const QString& name, int id, const QString& ownerPath);

private:
    // The owner named in the message about a missing record: the path given, else the node's.
    CMaterialBase* Load(int kind, const QString& name, int id, const CNodeData* node, const QString* ownerPath,
                        bool reportMissing);
    // Raises when the record of the kind and ID was found to hold an invalid value.
    void RefuseInvalid(int kind, int id, const CMaterialBase& record, const CNodeData* node) const;

    std::array<CMyMap<int, CMaterialBase*>, KindCount> m_maps;
    std::array<std::vector<std::unique_ptr<CMaterialBase>>, KindCount> m_lists;
    // Per kind, the cached records with a value the calculation cannot use: column and value.
    std::array<QHash<int, std::pair<QString, QString>>, KindCount> m_invalid;
    // Per kind, the cached records whose heat-transfer coefficients are not entered yet.
    std::array<QHash<int, std::vector<QString>>, KindCount> m_unset;
    // Per kind, the missing records whose absence was told.
    std::array<QSet<int>, KindCount> m_missingTold;
    bool m_refuseInvalid = false;
};
