#pragma once
#include "calc/CAdjacentRoomStates.h"
#include "calc/CCalculate_Building.h"
#include "calc/CCalculate_MaterialManager.h"
#include "calc/CConductionResponses.h"
#include "calc/CInternalGainCheck.h"
#include "calc/COccupantCheck.h"
#include "calc/CWinterGainNote.h"
#include "calc/CRoomLoadEngineBase.h"
#include "calc/CRunInputCheck.h"
#include "calc/CRunSchedules.h"
#include "calc/CSeasonBounds.h"
#include "calc/RoomCalcContext.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCalcLibraryBase;
class CDetailedCoolingRoomEngine;
class CElementBase;
class CEstimateRoomEngine;
class CHeatingRoomEngine;
class CStepCoolingRoomEngine;
class CTreeItem;

// One calculation run of one command: the calculation structure of the buildings, storeys and
// rooms below the selected tree node, the cursor of the walkers, the run's caches of library
// records and schedules, the text pages of the calculation book, and the driver that walks the
// structure room by room. A manager serves one run: the driver consumes the structure as it goes.
//
// While it calculates, a run needs the command's result pool (CCalResultBuffer) and progress
// reporter (CCalMsgOutput); the manager must be destroyed before them, since clearing the
// structure gives result records back to the pool.
class CCalculate_Manager
{
public:
    CCalculate_Manager();
    ~CCalculate_Manager();
    CCalculate_Manager(const CCalculate_Manager&) = delete;
    CCalculate_Manager& operator=(const CCalculate_Manager&) = delete;

    // --- Structure ---------------------------------------------------------------------------
    // Builds the structure for the selected item: its ancestors (folders left out, disabled nodes
    // taken), then the enabled part of its subtree. Returns the type code of the item or of its
    // nearest ancestor that is not a folder, 0 for the project or folders under it. The progress
    // gauge's maximum becomes the number of rooms placed.
    int BuildCalcStructure(CTreeItem* item);
    // Builds the structure from the item's enabled subtree alone (the item itself included),
    // without walking up and without touching the cursor.
    void BuildCalcStructureFrom(CTreeItem* item);
    // Adds the item and its enabled descendants; a disabled item is left out with its subtree.
    void AddSubtree(CTreeItem* item, int& roomCount);
    // Places the entry by its kind under the cursor, or discards it when it has no place.
    void AddNode(std::unique_ptr<CBaseData> entry, int& roomCount);

    std::vector<std::unique_ptr<CCalculate_Building>>& Buildings() { return m_buildings; }

    // The cursor: set by the builders and the walkers, read by the room engine.
    CCalculate_Building* CurrentBuilding() const { return m_currentBuilding; }
    CCalculate_Storey* CurrentStorey() const { return m_currentStorey; }
    CCalculate_Room* CurrentRoom() const { return m_currentRoom; }
    CCalculate_Roof* CurrentRoof() const { return m_currentRoof; }
    CCalculate_InsideWall* CurrentInsideWall() const { return m_currentInsideWall; }
    CCalculate_OutsideWall* CurrentOutsideWall() const { return m_currentOutsideWall; }
    void SetCurrentBuilding(CCalculate_Building* building) { m_currentBuilding = building; }
    void SetCurrentStorey(CCalculate_Storey* storey) { m_currentStorey = storey; }
    void SetCurrentRoom(CCalculate_Room* room) { m_currentRoom = room; }

    // --- Driver ------------------------------------------------------------------------------
    // Builds the structure for the item and calculates every room into the caller's total (a
    // result object of the current design type; for the step types the first of its records).
    // Returns the selected node's kind as BuildCalcStructure does, or -1 when a room failed or the
    // user stopped the run (the room in hand is then not added). A room stopped by a value it
    // cannot use (InvalidRoomCount) is left out and the others are calculated before -1 is
    // returned. Hands the node's cooling and heating index areas (GetLoadIndexAreas) to CIndexArea. A
    // completed estimate run warns of rooms whose load indexes are all 0.
    int Calculate(CTreeItem* item, void* total);
    // Called by Calculate with each room whose result it adds to the total, before adding it
    // (none: nothing is called).
    void SetRoomResultHook(std::function<void(const CCalculate_Room&)> hook) { m_roomResultHook = std::move(hook); }
    // Rooms of this manager's runs (each once, however many times it was asked for) that a value
    // the calculation cannot use kept from being calculated; each was named in the errors category.
    int InvalidRoomCount() const { return static_cast<int>(m_invalidRooms.size()); }
    // Their paths ("大楼~一层~办公室101"), in the order they were refused.
    const QStringList& InvalidRooms() const { return m_invalidRooms; }
    // Design type 3 only: calculates the item into a fresh detailed cooling record and appends its
    // hourly table (FormatHourlyResultTable) to the lines, also after a failed or stopped run; any
    // other design type appends nothing.
    void WriteHourlyResultTable(CTreeItem* item, QStringList& lines);
    // One room of an operating scheme: the structure of the room's item alone, replacing the one
    // held before so that it never grows, calculated room by room as the driver does; unless the
    // room failed or the run was stopped, the result of the room with target's id and kind moves
    // to target. Messages and the gauge are the caller's.
    void CalculateSchemeRoom(CTreeItem* item, CCalculate_Room& target);

    // The loads of one room into its result record, through the installed room engine, else the
    // engine of the design type's family (RoomEngine). False when the run was stopped, the room
    // failed (the run is then stopped too) or a value the room reads cannot be used (the run is not
    // stopped; InvalidRoomCount counts the room). A room of the daily type leaves its days as its
    // plant meets them (COperatingHourLoads::PlantDays), whichever output asked for it.
    bool CalculateRoomLoads(CCalculate_Room& room, const CElementDetailCallback& detail);
    // The pump and pipe load of a building into its result record, through the room engine.
    void CalculatePumpAndPipeLoad(CCalculate_Building& building);
    // Posts the warnings of the rooms calculated room by room outside Calculate (a book's
    // sections) that Calculate posts at its end: people and lighting without their elements, rooms
    // without people, the winter gain coefficients of the step cooling types; each room once.
    void ReportRoomWarnings();
    // The winter gain coefficients the rooms of the run used (step cooling types), which the
    // room engines note and the load summary says again.
    CWinterGainNote& WinterGainNote() { return m_winterGainNote; }
    // The project's cooling and heating seasons, read at the first use of the manager.
    const CSeasonBounds& Seasons();
    // Replaces the engines of the design types by one (not owned; null restores them).
    void SetRoomEngine(CRoomLoadEngineBase* engine) { m_roomEngine = engine; }
    // The frame every engine runs a room in: false when the run was stopped; a room that has its
    // result is kept; else the context is prepared (a room the design type does not concern keeps
    // its reset record), the inputs are checked and loads is called (none: nothing more). A value
    // that cannot be used counts the room (false, the run goes on); any other failure is posted and
    // stops the run (false).
    bool RunRoomFrame(CCalculate_Room& room, const CElementDetailCallback& detail,
                      const std::function<void(RoomCalcContext&)>& loads);
    // Captions of the entry's node and its ancestors, top first, joined with "~"; the root's only
    // when withRoot.
    static QString NodePath(const CBaseData& entry, bool withRoot);

    // 1 after construction: the room engine counts a building's storeys in the structure; the
    // driver sets 0, and the engine then reads them from the project database.
    int StoreySourceFlag() const { return m_storeySourceFlag; }
    void SetStoreySourceFlag(int flag) { m_storeySourceFlag = flag; }
    // Elevation (m) of the current storey, set by the walkers before its rooms are calculated.
    double StoreyElevation() const { return m_storeyElevation; }
    void SetStoreyElevation(double elevation) { m_storeyElevation = elevation; }
    // Load type of the condition-analysis export: 0 total, 1 sensible, 2 latent heat.
    int ConditionLoadType() const { return m_conditionLoadType; }
    void SetConditionLoadType(int type) { m_conditionLoadType = type; }

    // --- Room engine ---------------------------------------------------------------------------
    // The calculation library the room engine calls: the real one unless a test installed another
    // (not owned; null restores the real one).
    CCalcLibraryBase& CalcLibrary() const;
    void SetCalcLibrary(CCalcLibraryBase* library) { m_calcLibrary = library; }
    // Hands the project weather's location and climate to the library; done once per manager,
    // before its first room is calculated.
    void ApplyDesignContext();
    // The winter outdoor wet bulb (℃) of the project weather from the psychrometric library
    // (CPsychrometricLibrary); raises Exception naming the library when it cannot be loaded. The
    // room frame asks for it only in the design types that read it.
    double GetOutdoorWetBulb();
    // The value of largest magnitude of the 24, sign kept; the earlier hour wins a tie.
    static float FindAbsPeak24(const float* values);

    // --- Areas -------------------------------------------------------------------------------
    // Writes into the element's Area the area its size input stands for (ElementArea: length x
    // width or height, the entered area, or its room's floor area for "同房间面积"), for rooms and
    // every envelope kind, windows, doors and skylights included; other kinds are left alone. What
    // the books print after this is the area the loads were computed on.
    void ComputeElementArea(const CBaseData& entry);
    // ElementArea: a x b for mode 0, d for mode 2, c otherwise.
    static double SelectArea(int mode, double a, double b, double c, double d);
    // The area of an element passed to the library: SelectArea(areaType, length, widthOrHeight,
    // area, the room's Area).
    static double ACElementArea(const RoomCalcContext& context, int areaType, double length,
                                double widthOrHeight, double area);
    // A wall's or roof's area less its openings when NetWallArea is set (never below 0).
    static double ACNetArea(const RoomCalcContext& context, double grossArea, double openingsArea);

    // --- Caches ------------------------------------------------------------------------------
    CCalculate_MaterialManager& MaterialManager() { return m_materialManager; }
    // The decrement and lag of the run's constructions exposed to the outdoor wave.
    CConductionResponses& ConductionResponses() { return m_conductionResponses; }
    // The check of the run's inputs, which the design types call where they read more. On by
    // default; off, nothing is refused (for comparing loads with and without it).
    CRunInputCheck& InputCheck() { return m_inputCheck; }
    void SetCheckInputs(bool check) { m_checkInputs = check; }
    bool ChecksInputs() const { return m_checkInputs; }
    // The 24 hourly factors (fractions) of the schedule for the month (1..12) and day type
    // (1..10); 24 zeros where the day does not resolve to hours, and then why
    // (CRunSchedules::GetDaySchedule), else empty. A month or day type out of range is a
    // programming error and raises.
    QString GetDaySchedule(const QString& name, int month, int dayType, float* values)
    {
        return m_schedules.GetDaySchedule(name, month, dayType, values);
    }
    // The same of a schedule an element names: while a room is calculated, a day that does not
    // resolve refuses the room naming the element, its field and why.
    void GetDaySchedule(const CElementSchedule& schedule, int month, int dayType, float* values)
    {
        m_schedules.GetDaySchedule(schedule, month, dayType, values);
    }
    // Names in the errors an invalid value of what the run computes besides rooms (a building's
    // pump and pipes), each text once per run.
    void ReportInvalidValue(const CInvalidValue& refusal);
    // Index in the run's schedule list, read on first use; -1 when no schedule has the name.
    int FindSchedule(const QString& name) { return m_schedules.FindSchedule(name); }
    int FindDaySchedule(const QString& name) { return m_schedules.FindDaySchedule(name); }

    // --- Adjacent rooms ----------------------------------------------------------------------
    // The winter heating temperature of the heated room next to an inside wall (13), ceiling (16)
    // or floor (21). True when the caller can go on: 0.0 when the element's heating option, as it
    // follows the room beyond (CAdjacentRoomStates::HeatingStatus), is not "采暖房间", else the
    // adjacent room's temperature. Raises CInvalidValue naming the element when it passes
    // "采暖房间" and no room is found beyond it; false for any other kind (temperature untouched).
    bool GetAdjacentRoom(int kind, const CCalculate_Building* building, const CCalculate_Storey* storey,
                         CElementBase* element, const CTreeItem* item, double& temperature);
    // The present state of the rooms beyond elements, which their options follow in the run.
    CAdjacentRoomStates& AdjacentRooms() { return m_adjacentRooms; }
    // "building~storey~room~element" of an element of the current building and storey.
    QString ElementPath(const CElementBase& element) const;

    // --- Minimum thermal resistance -----------------------------------------------------------
    // What a check reads beside K and D, at most one of the two: the element of an inside wall,
    // ceiling, roof, attic, floor, projection floor or gap wall; the construction record of a
    // ground or basement wall; neither for outside walls and doors. Node: the checked element's
    // node, by which a run writes the element's line once however often it calculates its room.
    struct CheckSubject
    {
        CElementBase* Element = nullptr;
        const class CMaterialBase* Record = nullptr;
        const class CNodeData* Node = nullptr;
    };
    // Checks one envelope element of kind 9, 11, 13, 16, 17, 19, 21, 22, 23, 24 or 29 of the room
    // against its allowed minimum thermal resistance through the calculation library and writes
    // the verdict into message category 4. k and d: the construction's winter K (W/(m²·℃)) and
    // thermal inertia. rMin receives the allowed minimum and r the element's resistance
    // (m²·℃/W); for an outside door rMin brings in the minimum of its wall. name: the name of the
    // construction record whose k and d are checked, shown in the line. True when the element
    // conforms, and for a ground whose K_W is not positive (after a warning box, no line); false
    // when it does not conform, for an inside wall, ceiling or floor whose heated adjacent room is
    // missing (warned in category 0, no line), for any other kind (no line), and when the minimum
    // rests on a weather value left empty (the lowest daily mean of a light construction; a line
    // names it, rMin becomes NaN so the wall's doors say so too). A missing element or record of
    // the kind raises.
    bool CheckMinResistance(int kind, const CCalculate_Building& building, const CCalculate_Storey& storey,
                            CCalculate_Room& room, const CheckSubject& subject, double k, double d,
                            float& rMin, float& r, const QString& name);
    // The command "传热阻校核": checks the one element of the item (an outside wall or door, inside
    // wall, roof, attic, floor, ground, projection floor, gap wall or basement wall whose room the
    // operating scheme keeps) into category 4; writes nothing for any other item. An outside door
    // takes the minimum of its wall, worked out by the library without a line of its own.
    void CheckMinThermalResistance(CTreeItem* item);
    // True the first time this run asks for the line of the node (always without a node): a
    // room calculated again, as the calculation book does for its sections, repeats no line.
    bool TakeCheckLine(const class CNodeData* node);
    // True the first time this run asks for the note of that key: what holds for every element
    // alike is said once.
    bool TakeRunNote(const QString& key);
    // The structure of the item and its ancestors alone (folders left out), the item's building,
    // storey and room current. Returns the kind of the first node taken (-1 without one); entry
    // receives that node's entry as placed in the structure, null when it is no element or was
    // left out.
    int BuildStructureToNode(CTreeItem* item, const CBaseData*& entry);

    // --- Air systems and the condition-analysis file -------------------------------------------
    // Calculates every room of the structure (built beforehand from the whole project) that names
    // an air system and writes the condition-analysis file (GBK, CR LF): the project's outdoor
    // design states, then per primary-air and outdoor-air system its rooms' design states and peak
    // loads. The rooms keep their results. Needs the current result pool, project parameters and
    // project weather. False, and no file (an existing one is left as it was), when the user
    // stopped, a room failed, no room names a system or the file cannot be written; failure then
    // receives which, for the user: the failed room, the first rooms without a system by path, or
    // the file and why it could not be written (empty after a stop).
    bool ExportConditionAnalysisFile(const QString& path, QString* failure = nullptr);
    // Under the daily type, which days the file written last carries for each system, for the
    // message that names the file; empty under the other types.
    const QString& ConditionDaysNote() const { return m_conditionDaysNote; }
    // --- Load summary ----------------------------------------------------------------------------
    // Calculates the item under the current design type and writes its load totals into message
    // category 3 (below the header line the command has written): for the node's kind the peaks,
    // peak hours and indexes (W/m^2, also in a kcal/h project) of the design type, one block per
    // month or day for the monthly and daily types. A run that ended early prints the estimates'
    // partial values, the step types' labels only, and nothing else. A design type outside 0..8 or
    // no item prints nothing. The run's result is freed also when an exception passes.
    void OutputLoadSummary(CTreeItem* item);
    // The lines of one day of air-conditioning (heating) loads for the node kind: kinds 0..3 the
    // totals and every element kind, an element kind its own lines, any other kind none. The
    // record's totals are computed first when it has none.
    static void OutputStepLoadSummary(class CCalculate_Result_IsACLoadStepCalculation& result, int kind);
    static void OutputHeatingLoadSummary(class CCalculate_Result_IsHeatingLoadStepCalculation& result,
                                         int kind);

    // --- Load curves ---------------------------------------------------------------------------
    // Calculates the item under the current design type (2 to 8) into records of the command and
    // returns the hourly curves of the node's kind (LoadCurveTables); null for design types 0 and
    // 1, without an item, and when the run was stopped or a room failed.
    std::unique_ptr<class CLoadCurveList> BuildLoadCurves(CTreeItem* item);
    // The command "负荷曲线": the curves of the item shown in the load-curve window, or in the
    // annual chart for the daily cooling type (CLoadCurveDisplayBase); nothing is shown when
    // BuildLoadCurves gives none.
    void ShowLoadCurves(CTreeItem* item);

    // --- Text pages --------------------------------------------------------------------------
    // Appends the line to the last page; a new page is opened when there is none or the last
    // already holds more than 100 lines.
    void AddTextLine(const QString& text);
    void AddBlankLines(int count);
    void ClearTextPages();
    const QList<QStringList>& TextPages() const { return m_textPages; }

private:
    // The item's ancestors and enabled subtree placed with a fresh cursor; the kind as
    // BuildCalcStructure returns it.
    int PlaceItemAndAncestors(CTreeItem* item, int& roomCount);
    // After the ancestors of a node below a room were placed: the room holds that branch alone.
    void MarkBranchOnly(const CTreeItem* item);
    // Names in the warnings every room whose people share its persons (CPeopleShare).
    void ReportSharedPeople();
    void ClearCursor();
    // Makes the storey current with its elevation, as the program places it.
    void EnterStorey(CCalculate_Storey& storey);
    // The entries of the item and its ancestors that are not folders, topmost first, up to the
    // project (not taken); kind receives the code of the first one met, -1 without any.
    static std::vector<std::unique_ptr<CBaseData>> CollectAncestorEntries(CTreeItem* item, int& kind);
    // The installed engine, else the own engine of the design type's family (made on first use);
    // null outside 0..8.
    CRoomLoadEngineBase* RoomEngine();
    // Names the room's invalid value in the errors (each text once per run) and counts the room.
    void ReportInvalidRoom(const CCalculate_Room& room, const CInvalidValue& refusal);

    int m_textLineCount = 0;
    std::vector<std::unique_ptr<CCalculate_Building>> m_buildings;
    CCalculate_MaterialManager m_materialManager;
    CRunSchedules m_schedules{m_materialManager};
    CConductionResponses m_conductionResponses;
    QList<QStringList> m_textPages;
    double m_storeyElevation = 0;
    CCalculate_Roof* m_currentRoof = nullptr;
    CCalculate_InsideWall* m_currentInsideWall = nullptr;
    CCalculate_OutsideWall* m_currentOutsideWall = nullptr;
    CCalculate_Building* m_currentBuilding = nullptr;
    CCalculate_Storey* m_currentStorey = nullptr;
    CCalculate_Room* m_currentRoom = nullptr;
    int m_storeySourceFlag = 1;
    int m_conditionLoadType = 0;
    QString m_conditionDaysNote;
    CRoomLoadEngineBase* m_roomEngine = nullptr;
    std::function<void(const CCalculate_Room&)> m_roomResultHook;
    CRunInputCheck m_inputCheck;
    CInternalGainCheck m_gainCheck;
    COccupantCheck m_occupantCheck; // rooms without people, warned when the run ends
    CWinterGainNote m_winterGainNote;
    std::optional<CSeasonBounds> m_seasons;
    CAdjacentRoomStates m_adjacentRooms;
    bool m_checkInputs = true;
    int m_invalidRoomCount = 0; // refusals, a room counted each time
    QStringList m_invalidRooms; // their paths, each once
    QSet<QString> m_invalidTexts;
    QSet<int> m_checkLines; // node ids whose thermal-resistance line this run has written
    QSet<QString> m_runNotes;
    CCalcLibraryBase* m_calcLibrary = nullptr;
    bool m_designContextApplied = false;
    // The own engines of the design-type families, made on first use.
    std::unique_ptr<CEstimateRoomEngine> m_estimateEngine;
    std::unique_ptr<CDetailedCoolingRoomEngine> m_detailedCoolingEngine;
    std::unique_ptr<CStepCoolingRoomEngine> m_stepCoolingEngine;
    std::unique_ptr<CHeatingRoomEngine> m_heatingEngine;
};
