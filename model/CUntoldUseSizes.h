#pragma once
#include "model/CUseLoadChanges.h"

#include <QList>
#include <QString>

// The loads that applying a use giving none left as they were because nobody can tell whether
// their size was the room's former use's or the user's own (EUseSizing::Untold: a project made
// before the loads recorded what their use gave them). Neither is assumed: they are named and the
// use's size, none, offered; the user's answer is recorded, so that they are not asked about again.
class CUntoldUseSizes
{
public:
    explicit CUntoldUseSizes(const CUseLoadChanges& changes);

    bool IsEmpty() const { return m_loads.isEmpty(); }
    // The loads named, the first ListedLoads of them ("……等N项" for the rest), and the question.
    QString Question() const;

    enum class EOutcome
    {
        None,       // no load was left so
        Dropped,    // "是": each went to 0, as a size the former use gave goes (named in changes)
        Kept,       // "否" or Enter: each stays, recorded as the room's own
        NotWritten, // a load could not be written: nothing changed
    };
    // Asks Question through the tool's question box, Enter keeping the loads; writes the answer in
    // one edit. changes gets a line for each load dropped. A load that cannot be written is told,
    // and nothing changes.
    EOutcome Offer(CUseLoadChanges& changes);

    static constexpr int ListedLoads = 10;

private:
    // The answer written into every load: dropped to 0, or kept as the room's own.
    bool Settle(bool drop, CUseLoadChanges& changes);

    QList<CUseLoadChanges::SUntold> m_loads;
};
