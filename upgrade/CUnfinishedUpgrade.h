#pragma once
#include <QString>

struct CVersionControl;

// The record of an upgrade under way: the version a project had when the first step of its upgrade
// ran, kept in tbl_registry from that step's transaction to the one that writes the current version.
// A project that still holds it was left between two steps (the program was killed, or a step
// failed); the next opening goes on from the step reached and tells the user so.
class CUnfinishedUpgrade
{
public:
    // Records the version the upgrade starts from, unless an earlier upgrade's start is recorded.
    // Called in the transaction of the first step, once tbl_registry exists.
    static void Begin(CVersionControl& context, int fromVersion);
    // The version an earlier upgrade that did not finish started from; false when none is recorded.
    static bool StartedFrom(CVersionControl& context, int& version);
    // Removes the record, in the transaction that writes the current version.
    static void End(CVersionControl& context);
    // What the opening that finished the upgrade tells: where it started and stopped, that nothing
    // of it was lost, and the backup made before its first step (none when empty).
    static QString Note(const QString& projectPath, int startedFrom, int stoppedAt, int current,
                        const QString& backup);
};
