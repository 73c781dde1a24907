#pragma once
#include "report/CHeatingLoadBookBase.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class CAdjacentRoomCells;
class CCalculate_Manager;
class CCalculate_Room;
class CElementBase;
class CQORReport;
class CRoom;

// One row of the heating-load book: a text per report field, every one "0" when made.
struct CRptRecord
{
    static constexpr int FieldCount = 96;
    CRptRecord() { Texts.fill(QStringLiteral("0")); }
    std::array<QString, FieldCount> Texts;
};

// The heating-load calculation book of design type 6 ("lib/Report/HLOutput.grf"): one row per
// heat-loss element of every room whose "bOutputHL" is set, with its size, coefficients and peak
// components Q1..Qg, and after the rows of each room, storey, building and of the project a row of
// that level's peak sums, captioned "<楼层>/<房间>合计", the storey label ("<楼层>/<建筑>小计"), the
// building label ("<建筑>总计") and "大楼汇总": its area, its Q1..Qg and the index Qg per m²
// (field "AreaIndex", after the level's own fields, which the row holds as well). Element values
// are in W; the level peaks follow the project's unit. Every room counts in the sums, output or
// not: a room's sums are its elements', a partition between dwellings in its Q6 and Qg alone; a
// storey, building or the project adds its rooms' hours by the rule of every sum of rooms
// (HeatingHourShare), so that one room's surplus heats no other.
//
// A room whose calculation fails is named in a row of its own, and every sum that misses it says
// so: its storey's, its building's and the project's rows read "…小计(不完整)", "…总计(不完整)" and
// "大楼汇总(不完整)", and the head of the book says why (IncompleteReasons). A stop of the user ends
// the walk there: the sums then miss the rooms after it too.
class CHLDReport : public CHeatingLoadBookBase
{
public:
    static constexpr int HourRows = 8;
    using HourTable = float[HourRows][24];

    CHLDReport();
    ~CHLDReport() override;

    // Fills the book from the manager's built structure and previews it when any room was output.
    // A missing or unreadable template is named in one message and makes no book: null.
    CQORReport* BuildReport(CCalculate_Manager& manager) override;

    // The row callback of the room calculation, and of the summaries (kind 1, 2, 3; 99 for the
    // project with the last building standing for it). p[1..5] are printed as K (to four decimals,
    // at least two), α, Xch, Xf, Xm,
    // with the Δt of Q1 = α·K·F·Δt (field "DeltaT"); p[6] is a skylight's direction, or an inside
    // opening's wall's option of heat between dwellings. Every element prints Q1..Q4 of the hour
    // table (rows 0..3, which come filled); a partition's (inside wall, door or window, floor slab,
    // floor) loss is its Q6 when it is heat between dwellings ("TransHeat_Between", p[6] for an
    // opening), else its Q总, as every other element's Q1..Q5; Qg = Q总 + Q6. The hour table is
    // cleared on return. x: the level's area, or the element's
    // area as the calculation took it. crack: an opening's cold-air infiltration by the crack method
    // (l, L0, m, L, the grade 0..4, C_r), printed under its name; null for none. byAirChanges: an
    // opening whose infiltration the room's air changes estimate, printed under its name with n and
    // the sides of the room it is taken for.
    void WriteRow(CElementBase* element, const float* p, HourTable& table, const float* a, const float* b,
                  double x, int kind, const float* crack = nullptr, bool byAirChanges = false);

    // Copies the rows into the report and previews it.
    void FillReport();

    CQORReport& Report() const { return *m_report; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const CRptRecord& Row(int index) const { return *m_rows[static_cast<size_t>(index)]; }
    // Captions of the rooms whose calculation failed.
    const QStringList& FailedRooms() const { return m_failedRooms; }
    QStringList IncompleteReasons() const override;

    // The names of the 95 report fields in column order.
    static const QStringList& FieldNames();
    // Value of largest magnitude, the earliest hour winning a tie; 0 for all zeros.
    static float PeakOf24(const float* values);
    // Per row the value of largest magnitude, the latest hour winning a tie, times 0.8598452 in
    // a kcal/h project.
    static std::array<float, HourRows> LevelPeaks(const HourTable& sums, bool kcal);

    QString BuildingLabel, StoreyLabel, RoomLabel;
    bool RoomSelected = false;

private:
    // The level's peaks, its area x and, unless the level misses a failed room (incomplete), its
    // loads per m².
    void WriteSummary(CRptRecord& row, const HourTable& sums, int base, double x, bool incomplete) const;
    void WriteRoomData(CRptRecord& row, const CElementBase& room) const;
    // A row under the current room's heading that says something in place of figures.
    CRptRecord& AddTextRow(const QString& text);
    // The row of a room the design type does not heat, under its heading: its name and area.
    void AddRoomLeftOut(const CRoom& room);
    void AddFailedRoom(const QString& caption);
    // Above the table: the design temperatures and additions the rows rest on, and which areas.
    void AddNotes();
    // Under a partition's name: the space beyond as the run took it ("\n邻室“楼梯间”：…"); empty
    // without a calculation (rows written alone).
    QString BeyondText(int kind, const CElementBase& element) const;
    // "\n冷风渗透：换气次数n=1.00次/h，房间有外窗或玻璃幕墙的朝向2面（南、西）" of the room in hand,
    // worked out once.
    QString AirChangesText();
    // After it, where the partition (carrier: an opening's wall) brings the room the heat of a
    // warmer heated room: that it is that room's loss, with the height addition Xg it was taken with.
    QString NeighboursAdditionText(const CElementBase& carrier, const CRoom& room) const;
    // A new row of the book under the current building, storey and room labels; the sums of a
    // storey, building or the project in the group of the last room that has a row.
    CRptRecord* AddRow(bool levelSum = false);

    std::unique_ptr<CQORReport> m_report;
    std::unique_ptr<CAdjacentRoomCells> m_beyond;
    CCalculate_Manager* m_manager = nullptr;
    CCalculate_Room* m_room = nullptr;
    QString m_airChanges;
    HourTable m_roomSums{}, m_storeySums{}, m_buildingSums{}, m_projectSums{};
    int m_elementState = -1;
    int m_storeyState = -1;
    int m_buildingState = -1;
    int m_projectState = -1;
    int m_direction = 0;
    double m_angle = 0; // beside m_direction
    std::vector<std::unique_ptr<CRptRecord>> m_rows;
    QString m_printedRoomLabel;
    QStringList m_failedRooms;
    // The current storey's and building's sums miss a room; the walk was stopped.
    bool m_storeyIncomplete = false;
    bool m_buildingIncomplete = false;
    bool m_stopped = false;
    bool m_kcal = false;
};
