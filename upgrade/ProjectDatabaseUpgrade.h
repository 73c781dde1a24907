#pragma once
#include <QString>

class CDbConnection;
class CDbQuery;
class CProjectUpgradeChain;
struct CVersionControl;

// The schema version of a project database this program writes.
constexpr int CurrentProjectSchemaVersion = 59;
// The first schema version whose rooms took the loads their use sizes whichever road made them: the
// rooms of a project older than it may lack them (its offices their equipment).
constexpr int UseLoadsSchemaVersion = 59;
// The tbl_registry key the upgrade to UseLoadsSchemaVersion leaves in an older project: the rooms
// lacking their use's loads are still to be offered to the user. Whatever program upgraded the file
// (the book tool asks nothing), the program offers them at its next opening and removes the key once
// the user answered.
constexpr const char* UseLoadsOfferKey = "UseLoadsOfferDue";
// The UseSize of a load the upgrade to UseLoadsSchemaVersion found holding a size it cannot tell the
// use's or the user's: neither is assumed when a use that gives none is applied.
constexpr double UseSizeUntold = -1;

// Brings the open project database to the current schema version. The project opening calls it
// right after opening the project connection and before loading anything, with the connection,
// the project query and whether the database was just copied from the new-project template.
//
// Result: 0 load the project (current, or newer but openable by this program); -1 load it, it has
// been upgraded; above 0 refuse it: the lowest schema version the project may be opened with
// (GetProgramVersionText names the program). storedVersion receives the version read before
// anything ran (-1 for a database without tbl_registry).
//
// A database without the project parameter table (an empty file, another program's database) is
// not a project file: refused with Exception before anything is read or written.
//
// Nothing is written into a refused project. Before anything is written into a project the file
// is backed up: a rolling backup for a current project (with a notice, the file is kept aside
// without a name and written into "Backup" once the corrections are in, so that a failed or killed
// opening leaves no copy behind; none for a newProject), a full backup before an upgrade. A failed full backup raises
// Exception and the project stays as it was. A failed rolling backup does not keep a current
// project from opening: its reason goes to notice, for the user; without a notice it raises as a
// full backup does. Corrections that fail (a full disk) leave the file as it was, and the message
// says that the project stayed closed. Without rollingBackup the caller has kept the file
// aside itself (CDeferredRollingBackup). Every opening that is not refused gets
// the standing corrections of output options and default values. Each schema step runs in a
// transaction that also records the version reached, so a failure (or a kill) keeps the steps done
// before it and a later opening resumes there: it keeps the full backup taken before the first step,
// and notice tells the user that the upgrade went on and nothing was lost (CUnfinishedUpgrade).
// A project that needs a step this program lacks, without a
// readable version, with a version no step is entered at (below the first step, or -1 written into
// its version table), or whose tables do not bear out its version (CheckVersionTag: they hold what a
// step from its version on adds, or lack a table, column, default value or output option name that
// a project of its version holds; the current version and a newer one it may open too), is refused
// with Exception before anything is written; the last two name the project's backups. Failed
// statements raise Exception with the statement attached.
int UpgradeProjectDatabase(CDbConnection& projectCon, CDbQuery& query, int& storedVersion, bool newProject,
                           QString* notice = nullptr, bool rollingBackup = true);
// The same with a chain of its own.
int UpgradeProjectDatabase(CDbConnection& projectCon, CDbQuery& query, int& storedVersion, bool newProject,
                           const CProjectUpgradeChain& chain, QString* notice = nullptr,
                           bool rollingBackup = true);

// Why a project file that another program changed in place (the project merge) cannot be opened
// without an upgrade as a project of this version: it is no project, records another version, or
// its tables do not bear its version out (CheckVersionTag), in words for the user; empty when it
// can. Writes nothing.
QString CurrentVersionRefusal(const QString& projectPath);

// Why the open database is no project file (it lacks the project parameter table: an empty file,
// another program's database), in words for the user; empty for a project. Writes nothing.
QString NotAProjectFileReason(const CDbConnection& connection);

// The stored prjversion, or -1 when the database has no tbl_registry. Writes nothing; a
// tbl_registry without a whole-number prjversion raises Exception.
int ReadProjectVersion(CVersionControl& context);

// Release label of a stored version, used in the full backup's name: "3.7" below 43, else "4.0".
QString GetVersionLabel(int version);
// The program that opens a project needing the given version: "4.0.106" for 51, else "最新".
QString GetProgramVersionText(int requiredVersion);

// Adds the calculation-book note options 613 to 616 when option 613 is missing.
void EnsureCalcBookNoteOptions(CVersionControl& context);
// The corrections of output options and default values that every opened project receives,
// whatever its version, and its parent links' indexes; running them again changes nothing.
void RunStandingCorrections(CVersionControl& context);
// An index "idx_<table>_parent_id" on the parent link of every table that has one, where it is
// missing: element rows are looked up, summed and deleted by their parent. The new-project template
// holds the same.
void EnsureParentIndexes(CVersionControl& context);
// The version table of the oldest format, made with the tree conversion: prjversion 20.
void CreateVersionTable(CVersionControl& context);
