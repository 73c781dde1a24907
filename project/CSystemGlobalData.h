#pragma once
#include "climate/CSiteWaterSurfaceHeat.h"
#include "model/CProjectData.h"
#include "project/CTracedRoomOutlines.h"
#include "platform/core/CCurrent.h"
#include "platform/core/CWholeFileSave.h"

#include <QString>

#include <memory>

class CProjectLifecycleHostBase;
class CNodeData;
class CProjectOpenLock;
class CTreeItem;

// Which rooms a calculation covers: all of them (mode 0) or those of the named operating scheme
// (mode 1, set by the operating-scheme command while its dialog runs).
class CCurRunSolInfo
{
public:
    int Mode = 0;
    QString SchemeName;
    int PlugInIndex = 0; // set by the operating-scheme dialog

    // Whether the scheme of that name lists the room; false when no scheme bears the name.
    bool ContainsId(int roomId) const;
};

// The one global project object: whether a project is open and which one, the current design
// type and operating-scheme selection, and the only place where the program switches between
// no project and a project open. Registered as Current() while it lives; it installs the
// program-wide project parameters (CProjectData) and serves as their host.
//
// It needs, while it works, the program-wide CTool, TDM_SysParam, TDM_Project, CElementManage,
// TInitalizationManage, CMaterialParamNameList and CTreeView2DB; CNodeClipboard and
// CRoomOccupationCache are cleared when they exist, and the project weather
// (CLIB_WeatherParameter), when it exists, is reloaded on every opening.
class CSystemGlobalData : public CCurrent<CSystemGlobalData>
{
public:
    static constexpr const char* SlotName = "CSystemGlobalData";
    static constexpr const char* ProductCaption = "DID-IVOV V4.0";
    static constexpr const char* ProjectCaptionFormat = "DID-IVOV V4.0 工程文件:%1 ";
    static constexpr const char* NewerProjectMessage =
        "你打开的工程是高版本生成的，为保证数据安全，请使用高版本的软件打开";

    CSystemGlobalData();
    ~CSystemGlobalData();

    void SetHost(CProjectLifecycleHostBase* host) { m_host = host; }
    CProjectLifecycleHostBase* Host() const { return m_host; }
    // Off for a run that keeps the project file aside itself and backs it up only when the run
    // changed it (CDeferredRollingBackup); on by default.
    void SetRollingBackupOnOpen(bool on) { m_rollingBackup = on; }
    // Off for a run that only reads a project for itself (the command-line book): the project it
    // opens is not offered as the program's last one, and one another running copy has open opens
    // unasked; on by default.
    void SetRecordActiveProject(bool on) { m_recordActive = on; }

    // Saves and closes the open project, then opens the project file; an empty path enters the
    // state without a project. storedVersion receives the schema version the file held before
    // the upgrade (-1 when no file was read); created is handed to the upgrade (the project was
    // just made from the blank project).
    //
    // A file OpenRefusal refuses raises Exception naming why, before the open project is closed:
    // it stays open; so does a file on which confirmed writes still wait, here or in another running
    // copy of the program, once the user gives up waiting (CWritesWaitFirst), and a file another
    // running copy has open that the user chose not to open (COpeningDeclined; asked only while the
    // project opened is recorded, SetRecordActiveProject). A project written by a newer program is refused untouched, with the user
    // told. A failure while opening or loading raises after the program is back in the state
    // without a project; the file is left as the upgrade left it, and nothing of the half-loaded
    // project is saved. "ActiveProjectName" is recorded only for a project that opened completely
    // (and while SetRecordActiveProject is on). An open page whose edits cannot be written and
    // that the user goes back to mend (CloseOpenPage of the host) stops it first: the project stays
    // open as it is, and nothing else happens.
    void OpenProject(const QString& path, int& storedVersion, bool created = false);
    void OpenProject(const QString& path)
    {
        int version = -1;
        OpenProject(path, version, false);
    }
    // Writes the project parameters, the current building list, the operating schemes and the
    // CAD model of the open project; nothing without one. Each writes only what was changed here
    // since it was read or written, what another program (another running copy of the program)
    // wrote meanwhile staying unless the user chooses to write over it (CProjectData::SaveProjectData,
    // CWholeFileSave). A CAD or operating-scheme file that
    // failed to load at opening is left as it is, with the user told for the CAD file. A file whose
    // texts read in two codes at opening is written with a line in the message panel saying in
    // which code they now stand, kept there when the save is that of closing the project.
    // waitingAsked: confirmed writes still waiting are left to what follows, which asks about them
    // itself (the closing of the connection, 另存为 before it copies the file), not told as a failure.
    void SaveProject(bool waitingAsked = false);
    // The open page closed as OpenProject closes it; false when the user went back to mend it.
    // For a command that does work of its own before the project is closed.
    bool CloseOpenPage();
    // Writes the CAD model of the open project beside its file, for a road that has just put rooms
    // traced in it (or copied with it) into the database, which holds them at once: every run,
    // the book tool's from the file too, then holds those rooms to the same outlines. A failure is
    // told; nothing without an open project.
    void SaveCadModel();
    // Writes the operating schemes of the open project beside its file, once they have changed
    // (the scheme manager closed on other schemes, a tree edit moved or dropped a scheme's rooms):
    // the rooms are in the project file at once, and the book tool reads the schemes from theirs,
    // so that its figures are the window's and its file names no room the project no longer holds.
    // A scheme file that failed to load at opening is kept as it is; a failure is told; nothing
    // without an open project.
    void SaveRunSchemes();
    // Reads the operating schemes again where another program (another running copy of the
    // program) wrote their file since it was read here and none was changed here, so that what is
    // shown and run is what the file holds.
    void TakeRunSchemesWrittenElsewhere();
    // The same of the CAD model, before the drawing opens on it.
    void TakeCadModelWrittenElsewhere();

    // Makes the design type current: refreshes the window, refills the tree for it keeping the
    // open rows, selects the node selected last (the root when the type does not show it),
    // rebuilds the element tool bar. Nothing for the current type, nor while the open page stops
    // it as it stops OpenProject. For the
    // daily calculations (5, 8) without annual hourly weather the user is told after the switch.
    // The project file keeps its type until it is saved (a run of another type by the book tool).
    void SetDesignType(int designType);
    // The user's choice of a design type: made current as above and written into the open
    // project at once.
    void ChooseDesignType(int designType);
    // Makes the design type stored in the project current and enables the project actions.
    bool CheckDesignType();

    // The project (0) always; a type outside 0..30 or a design type outside 0..8 never; else the
    // type's design-type flag (6, 7 and 8 share one).
    static bool IsElementTypeUsed(int type, int designType);
    bool IsElementTypeUsed(int type) const { return IsElementTypeUsed(type, DesignType); }
    // Whether an element of the type may be added under the item: a folder anywhere, anything
    // under a folder that has only folders above it, else only under the type's parent type.
    static bool CanAddElement(const CTreeItem* item, int type);
    // Captions from the top down joined with "~", leaving out the project and folders; empty
    // for null.
    static QString GetTreePath(const CTreeItem* item);
    // Elevation (m) of the storey shown by the item: its Z0, in relative coordinates plus the
    // Z0 of the project, the building and the folders between; when that is not above zero, the
    // heights of the above-ground storeys before it in the building.
    double GetElevation(const CTreeItem* item) const;

    bool IsProjectOpen() const { return !m_projectFilePath.isEmpty(); }
    const QString& ProjectFilePath() const { return m_projectFilePath; }
    const QString& ProjectName() const { return m_projectName; }
    const QString& ProjectFolder() const { return m_projectFolder; }
    // The CAD model file of a project database.
    static QString CadFileName(const QString& projectPath);
    // The project name of a path: the file name up to its first "."; empty without a dot.
    static QString ProjectNameOf(const QString& path);
    // Why the file cannot be opened as a project (missing, an exchange file, not a database,
    // without project tables, read-only, holding triggers or views), in words for the user; empty
    // when it may be opened. Writes nothing. Refusals that need the upgrade (a newer project, a
    // version no step covers) come from the opening itself.
    static QString OpenRefusal(const QString& path);

    CProjectData& ProjectData() { return m_projectData; }
    // Remembers the node as the one selected last (NodeFullPath), unless the text stored names it
    // already: a project only looked at keeps its text, "" for the root included.
    void RememberSelected(const CNodeData& node);
    // The node NodeFullPath names, else the tree's root: the one the tree selects.
    CNodeData* RememberedNode() const;

    CCurRunSolInfo CurRunSolInfo;
    int DesignType = 0; // 0..8; -1 without a project

private:
    // The project parameters reach the window and the operating schemes through this.
    class CDataHost : public CProjectDataHost
    {
    public:
        explicit CDataHost(CSystemGlobalData& owner) : m_owner(owner) {}
        // The project whose operating schemes are read and written; empty while the scheme
        // file that failed to load must be kept, so that saving neither deletes nor rewrites it.
        QString ProjectFilePath() const override;
        void ShowCoordinateMode(bool relative) override;
        void ClearRunSchemes() override;
        void LoadRunSchemeFile(const QString& fileName) override;
        void SaveRunSchemeFile(const QString& fileName) override;
        void DesignTypeTaken(int designType) override;

    private:
        CSystemGlobalData& m_owner;
    };

    void CloseProject();
    void EnterNoProjectState();
    // False when the project needs a newer program.
    bool LoadProject(const QString& path, int& storedVersion, bool created);
    // Names the schedules whose week rows name a day schedule that is missing, before a run refuses
    // the rooms that read those days.
    static void ReportMissingDaySchedules();
    // Links the inside walls that name a room of another storey in their own storey
    // (CWallLinkRepair), and the floor slabs and floors that name a room not beyond them to the
    // room that is (CSlabLinkRepair); the warning that says which. Where that cannot be written (a
    // full disk) the project opens as it is and the warning says so; where the file cannot be read
    // after it either, it throws: the project stays closed.
    QString RepairLinks();
    void ShowMessage(const QString& message);
    // A line of the save in the message panel's warnings.
    void SayOfSave(const QString& note);
    // Writes the CAD model file where the model changed here since it was read or written (a file
    // another program wrote since is asked about, CWholeFileSave); why not, empty when it was
    // written or kept (see SaveProject).
    QString WriteCadModel();
    // Reads the CAD model file of the open project into the program's model, as LoadCadInfoFile
    // answers.
    int ReadCadModel();

    CProjectLifecycleHostBase* m_host = nullptr;
    CDataHost m_dataHost{*this};
    CProjectData m_projectData;
    // The rooms traced in the open project's CAD model, to which the value rules hold them.
    CTracedRoomOutlines m_roomOutlines;
    // The heat of the water surfaces at the project's site, to which the value rules hold them.
    CSiteWaterSurfaceHeat m_waterSurfaceHeat;
    QString m_projectFilePath;
    QString m_projectName;
    QString m_projectFolder;
    // Held while the project is open: another program does not replace it unasked.
    std::unique_ptr<CProjectOpenLock> m_openLock;
    // The open project has been loaded completely: only then may it be saved.
    bool m_loaded = false;
    bool m_rollingBackup = true;
    bool m_recordActive = true;
    // The operating-scheme file that could not be read at opening; it is never rewritten.
    QString m_failedRunFile;
    // What the program read or wrote last of the CAD model file and of the operating-scheme file.
    CWholeFileSave m_cadFile{QStringLiteral("CAD模型文件")};
    CWholeFileSave m_runFile{QStringLiteral("运行方案文件")};
    // The lines the last save added to the message panel.
    QStringList m_saveNotes;
};
