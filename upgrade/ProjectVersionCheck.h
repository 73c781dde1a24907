#pragma once
#include <QStringList>

class CDbConnection;
class CProjectUpgradeChain;

// How a project's tables bear out the schema version it records.
struct SVersionTagCheck
{
    // What the tables hold of the steps the version still needs (they are newer than it says).
    QStringList Ahead;
    // What they lack of what a database at the version holds (they are older than it says).
    QStringList Behind;
    // Steps from the version on that would fail on the tables for another cause, each with why:
    // named with the others, but no reason to refuse (the upgrade keeps the steps before a failed
    // one and resumes there).
    QStringList Failing;

    bool BearsOut() const { return Ahead.isEmpty() && Behind.isEmpty(); }
};

// Compares the project's tables with what its stored version promises. A database at a version
// holds every table and column of the current version but what the steps from that version on
// add, and the rows the steps before it write (CUpgradeChain::SStep::Rows): so the standing
// corrections and the steps from the version on are run on a copy of its tables in memory (with
// the rows of the keyed tables: default values, output options), and
// what they leave is compared with the new-project template (CProjectContents), names of output
// options too. The current version, and a newer one that this program may open (without names),
// need only the corrections, which run in the project in a transaction taken back. The marks of
// the chain name tables newer than the version. Writes nothing into the project; the chain's
// steps must be able to run from the version (CUpgradeChain::CanUpgradeFrom), and the project's
// connection must have no transaction open. A missing template raises Exception.
SVersionTagCheck CheckVersionTag(CDbConnection& project, int storedVersion, bool newProject,
                                 const CProjectUpgradeChain& chain);
