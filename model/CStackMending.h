#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class CNodeData;

// After a road has put a storey over or under another (a paste, 楼层组 "应用", 批量设置楼层 and
// 批量添加楼层, 置前/置后, a storey deleted): the roofs under rooms that now cover them and the 地面
// above the lowest storey, of the storeys the road touched and of those now over and under them
// (CStoreyStack). The user is asked storey by storey, Enter keeping the model as it is; on 是 a
// roof whose room is now covered passes up to the room over it where that room has no roof and
// nothing covers it all (a storey put over a top storey takes its roofs), else it goes, and every
// such 地面 goes. A building that reads as listed top-down is left as it is (the run names it). Read
// and done inside the road's edit, so that its 取消 takes it back.
class CStackMending
{
public:
    // storeys: those the road put, moved or wrote over; a building stands for all of its storeys.
    // standing: roofs and 地面 that misfit before the road (Misfits), left out of the question.
    CStackMending(CNodeData& root, const QList<const CNodeData*>& storeys,
                  const QSet<const CNodeData*>& standing = {});
    // The roofs and 地面 the question would name now: a road that sizes rooms reads them before, so
    // that its question names only what the new sizes brought (a storey whose rooms now cover all of
    // the storey under it).
    static QSet<const CNodeData*> Misfits(CNodeData& root, const QList<const CNodeData*>& storeys);

    bool IsEmpty() const { return m_storeys.isEmpty(); }
    // Storey by storey what would go or pass up, and why.
    QString Question() const;
    // Asks (是 and 否, Enter keeping the model); on 是 mends and tells what went and what stayed.
    // False only when a row cannot be written: the caller's edit then takes everything back.
    bool AskAndMend();
    // Mends without asking (the tests' and the question's 是). False when a row cannot be written.
    bool Mend();
    // After Mend: "已去掉…", "…移到其上的房间…", with the roofs kept where a storey covers part.
    QString Notice() const;

private:
    struct SMove
    {
        CNodeData* Element = nullptr;
        CNodeData* To = nullptr;         // the room it passes up to; none: it goes
        const CNodeData* From = nullptr; // its room before
    };
    struct SStorey
    {
        const CNodeData* Node = nullptr;
        QString Why;          // "之上是楼层“三层”（其房间覆盖本房间）"
        QList<SMove> Roofs;   // under rooms that cover them
        QList<SMove> Grounds; // above the lowest storey
        QString GroundWhy;    // "之下是楼层“地下一层”（其房间承托本房间）"
        QStringList Partly;   // rooms whose roofs stay: a storey over covers part of them
    };
    static QString Lines(const SStorey& storey, bool done);

    QList<SStorey> m_storeys;
    bool m_mended = false;
};
