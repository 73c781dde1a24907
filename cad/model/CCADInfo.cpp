#include "cad/model/CCADInfo.h"

#include <QList>

CCADInfo& CCADInfo::Global()
{
    static CCADInfo model;
    return model;
}

CADStoreyInfo* CCADInfo::Get(int index) const
{
    auto* node = m_storeys.NodeAt(index);
    return node ? node->item : nullptr;
}

int CCADInfo::Add(CADStoreyInfo* storey)
{
    // A null record would later be written as if it were a storey.
    if (!storey)
        return -1;
    return m_storeys.Add(storey);
}

CADStoreyInfo* CCADInfo::FindStorey(int storeyId) const
{
    for (auto* node = m_storeys.NodeAt(0); node; node = node->next)
        if (node->item->storeyId == storeyId)
            return node->item;
    return nullptr;
}

void CCADInfo::Clear()
{
    m_storeys.Clear();
    m_loadFailedFile.clear();
    m_loadError.clear();
    m_guessed.Clear();
}

void CCADInfo::SetLoadFailed(const QString& path, const QString& message)
{
    m_loadFailedFile = path;
    m_loadError = message;
}

int CCADInfo::UsualNorth() const
{
    QList<int> norths;
    QList<int> counts;
    for (int i = 0; i < Count(); ++i) {
        const CDWGInfo& drawing = Get(i)->drawing;
        if (drawing.fileName.isEmpty())
            continue;
        const qsizetype at = norths.indexOf(drawing.north);
        if (at < 0) {
            norths << drawing.north;
            counts << 1;
        } else {
            ++counts[at];
        }
    }
    qsizetype most = -1;
    for (qsizetype i = 0; i < counts.size(); ++i)
        if (most < 0 || counts[i] > counts[most])
            most = i;
    return most < 0 ? 0 : norths[most];
}
