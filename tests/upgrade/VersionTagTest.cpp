// Every version a project may record against the tables of every schema version.
#include "platform/core/CDbConnection.h"
#include "tests/support/CTestProgramFolder.h"
#include "tests/upgrade/COldSchema.h"
#include "tests/upgrade/CSampleProjectFile.h"
#include "upgrade/CProjectUpgradeChain.h"
#include "upgrade/ProjectVersionCheck.h"

#include <gtest/gtest.h>

namespace {
constexpr int Oldest = -1; // no version table: the tree still in TreeData
constexpr int Current = 59;
constexpr int Newer = 60; // written by a newer program that this one may open (BeOpenLowVersion 58)

// The step a version enters, from the step table of the upgrade: 53 and 54 share one, as do 55
// and 56; a current or newer project enters none.
int Entry(int version)
{
    if (version == 54 || version == 56)
        return version - 1;
    return std::min(version, Current);
}

// The steps, by the version they are entered at, from the one a version enters up to the one
// another enters.
QList<int> StepsBetween(int from, int to)
{
    QList<int> steps;
    for (int step = Oldest; step < Current; ++step)
        if ((step == Oldest || step >= 21) && step == Entry(step) && Entry(from) <= step && step < Entry(to))
            steps << step;
    return steps;
}

// Whether tables at a schema version bear out a recorded version: whether the upgrade from the
// version leaves what the upgrade from the tables' own leaves. So where both enter the same step,
// and where only steps that change nothing there lie between them: step 41, which writes nothing
// on tables that hold step 39's columns and runs step 39 where a tag of 40 or 41 skipped it, and
// step 42 run again, which finds the column types it declares (as step 39 adds them). Every other
// step writes something that a step skipped leaves missing and a step run again finds there.
bool BearsOut(int tables, int tag)
{
    const bool skips = tag > tables;
    for (int step : skips ? StepsBetween(tables, tag) : StepsBetween(tag, tables))
        if (step != 41 && !(skips && step == 39 && Entry(tag) <= 41) && !(!skips && step == 42))
            return false;
    return true;
}

// Checks every tag against the tables of each schema version from highest down to lowest. Checks
// write nothing: one project goes down from the current version a step at a time.
void CheckEveryTag(int highest, int lowest)
{
    CTestProgramFolder folder;
    QList<int> tags;
    for (int tag = 21; tag <= Newer; ++tag)
        tags << tag;
    CSampleProjectFile project(folder.Path());
    if (highest < Current)
        COldSchema::DowngradeProject(project.Connection(), highest);
    for (int tables = highest, from = highest; tables >= lowest;
         from = tables, tables = tables == 21 ? Oldest : tables - 1) {
        if (tables < from)
            COldSchema::DowngradeProject(project.Connection(), tables, from);
        // A database without a version table reads as the oldest format, and only as it.
        for (int tag : tables == Oldest ? QList<int>{Oldest} : tags) {
            SCOPED_TRACE(QStringLiteral("tables %1 tagged %2").arg(tables).arg(tag).toStdString());
            const SVersionTagCheck check =
                CheckVersionTag(project.Connection(), tag, false, CProjectUpgradeChain::Program());
            const bool bearsOut = BearsOut(tables, tag);
            EXPECT_EQ(check.BearsOut(), bearsOut) << (check.Ahead + check.Behind).join(QLatin1Char('\n')).toStdString();
            if (!bearsOut) {
                EXPECT_FALSE(tag < tables ? check.Ahead.isEmpty() : check.Behind.isEmpty());
            }
        }
    }
}
} // namespace

// A project opens when its tables bear out the version it records, whatever version they are at:
// every table and column the version promises, the default values and output options its steps
// wrote, the names they gave, and nothing that the steps still to run add. The version 57 over
// tables without Room.WindQuantity opened and failed at the run; 44 over tables of 43 was upgraded
// without step 43's default value, after which every run failed; 45 over 44 skipped the shortening
// of names and doubled the units in the book; 58 that a program of 51 may open, over tables of 44,
// opened as current; 41 over 40 lost the load columns of the monthly book, and 23 over 22, 49 over
// 48 and 43 over 42 opened without the registry row, the wording and the column types that the
// step skipped writes. In two halves, that run side by side.
TEST(VersionTagTest, EveryTagAgainstTheTablesOfSchemaVersions26To59)
{
    CheckEveryTag(Current, 26);
}

TEST(VersionTagTest, EveryTagAgainstTheTablesOfTheOldestFormatAndSchemaVersions21To25)
{
    CheckEveryTag(25, Oldest);
}
