#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class CTreeItem;

// What opening, saving and closing a project need from the main window and from the subsystems
// above the data model (weather, operating schemes, energy checks, calculation-book options,
// plug-ins, history). The program installs one with CSystemGlobalData::SetHost; tests install a
// recording fake. Every operation does nothing by default, so a missing part of the program
// leaves the project data as they are.
class CProjectLifecycleHostBase
{
public:
    virtual ~CProjectLifecycleHostBase() = default;

    // --- main window
    // Commits the open property page, hides it and forgets it; nothing when none is open. A page
    // that cannot be written (a value it refuses, a failed write) goes only when the user lets its
    // edits go: false, the page shown as typed, when the user goes back to mend it.
    virtual bool CloseOpenPage() { return true; }
    // Commits the open property page and keeps it shown. With failure given, a failure to write it
    // (other than a value the page refuses, which is told) is handed back there instead of told.
    // False when it could not be written: a command that reads the project stops there, so that it
    // neither runs without the page's edits nor shows the page again without them.
    virtual bool CommitCurrentEditor(QString* failure = nullptr) { return true; }
    // Empties the six categories of the message panel.
    virtual void ClearMessages() {}
    // Adds a line to the warning category of the message panel: a note of the project's files,
    // which stays until the user has seen it (the commands' clearing keeps it).
    virtual void AddWarning(const QString& text) {}
    // Adds the note that names the texts of a file read in two codes or by a guess, and calls
    // shown once the user has been shown it (the window: on the screen; without a window: printed),
    // never when not.
    virtual void AddReadingNote(const QString& text, const std::function<void()>& shown) { AddWarning(text); }
    // Empties what the message panel shows of a design type's results (the loads, the thermal
    // checks and what the runs warned and noted): another design type is chosen, whose results
    // they are not.
    virtual void ClearRunResults() {}
    // Closes the search window, or collapses the search area when there is none.
    virtual void CloseSearch() {}
    // Forgets the back-navigation history of selected nodes.
    virtual void ClearHistory() {}
    virtual void SetCaption(const QString& caption) {}
    // The seventh entry of the main menu bar ("系统参数库(&R)" or "工程参数库(&R)").
    virtual void SetLibraryMenuCaption(const QString& caption) {}
    // The caption above the property page (GroupBox1).
    virtual void SetPathCaption(const QString& caption) {}
    virtual void SetWeatherActionVisible(bool visible) {}
    // Hides the ten current-building actions.
    virtual void HideCurrentBuildingActions() {}
    // The action state of the main window and its element tool bar.
    virtual void EnableProjectActions(bool enabled) {}
    virtual void RefreshMainWindow() {}
    virtual void ClearElementToolbar() {}
    virtual void BuildElementToolbar(int designType) {}
    // Shows the design type's action (0..8) as chosen.
    virtual void CheckDesignTypeAction(int designType) {}
    // Updates the node-dependent actions for the selected tree item.
    virtual void UpdateNodeActions(CTreeItem* item) {}
    // Checks the relative or the absolute coordinate action and unchecks the other.
    virtual void ShowCoordinateMode(bool relative) {}
    // The dialog that adds storeys in series under the item's building (kind "Storey") or rooms
    // under its storey (kind "Room"); true when it closed with OK, having made them.
    virtual bool ShowBatchStoreyRoomForm(CTreeItem* item, const QString& kind) { return false; }

    // --- other subsystems
    // The project weather of the open project (table WeatherParameter).
    virtual void LoadProjectWeather() {}
    // Whether the project weather holds the annual hourly data the daily calculations need.
    virtual bool HasAnnualWeather() { return true; }
    virtual void LoadEnergyCheckSettings() {}
    virtual void LoadOutputParams() {}
    // The building list of the current-building actions, also written back on save.
    virtual void FillCurrentBuildingActions() {}
    // The output plug-ins chosen in "OutPutConfig.data" of the project folder.
    virtual void LoadOutputConfig(const QString& projectFolder) {}

    // --- operating schemes
    virtual void ClearRunSchemes() {}
    // Reads the schemes from the file (which exists). False, with the reason in message (shown
    // by the caller), when the file cannot be read; the schemes are then empty and the file is
    // kept as it is until the project is opened again.
    virtual bool LoadRunSchemeFile(const QString& fileName, QString& message) { return true; }
    // Writes the current schemes to the file, replacing it only once they are written whole;
    // raises on failure. Returns a line for the user where the file's names read in two codes at
    // opening (the code they now stand in); empty otherwise.
    virtual QString SaveRunSchemeFile(const QString& fileName) { return QString(); }
    // The current schemes as their file would hold them, to tell whether they changed since it was
    // read or written; empty where the host keeps none.
    virtual QByteArray RunSchemeBytes() { return QByteArray(); }
    // The room identifiers of the scheme with the name; null when no scheme bears it.
    virtual const QList<int>* SchemeRooms(const QString& schemeName) { return nullptr; }
};
