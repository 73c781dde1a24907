#pragma once
#include "bulk/CBatchRoomInputs.h"
#include "bulk/CCarriedRooms.h"

#include "platform/ui/TProgramDialog.h"
#include <QList>
#include <vector>

class CElementBase;
class CNodeData;
struct SBatchRow;
class QCheckBox;
class QBoxLayout;
class QTabWidget;
class QVariant;
class QVBoxLayout;
class QWidget;
class TBMPButton;
class TCheckTreeView;
class TPageTabs;
class TRowLineGrid;

// The dialog "批量修改房间": fields set at once on the ticked rooms and on every element of a kind
// inside them. The rooms are ticked in the tree "房间源"; each of the 26 pages (the room, one per
// element kind) holds rows built from CBatchRoomRows, each a check box that marks the field for
// writing and its input, enabled only while ticked. A page shows the room highlighted in the tree
// when it holds an element of its kind, else the first ticked room (breadth first) that does; rows
// follow the design type and the lists they
// depend on, hidden rows closing up over the page's grid of row lines. The adjacent-room
// drop-downs open at their page's anchor row and offer the rooms of the building of the node
// selected in the project tree.
//
// What the user typed or chose in a row, and every ticked row, stays as it is until it is applied
// or cancelled: showing a page again or changing the ticked rooms refreshes only the other rows.
//
// "修改" writes through CBatchRoomApply, all or nothing, and says how many rooms and elements it
// changed ("修改成功!已修改16个房间。"; a room counts when a value of its own changed, an element
// when its values did); no ticked room, no ticked row, no element to change and values equal to
// those stored are each told plainly. Once written, every row is unticked, on
// every page: the rooms ticked next get only what is ticked for them. The rooms stay ticked; an
// apply that would reach rooms ticked for an earlier one and not ticked again since names them and
// asks first (CCarriedRooms). "取消" drops what was typed and shows the
// page again from the rooms; "关闭" closes. The caller reloads the main tree when Changes() is
// not 0.
class TBatchRoom : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TBatchRoom(QWidget* owner = nullptr);

    void FormShow();
    // Shows the active page from the ticked rooms.
    void ShowCurrentPage();
    void Button1Click();
    void Button8Click();
    void Button7Click();
    // A 修改 the project refused leaves its rows ticked: 关闭, Esc and the close box name them and
    // close only when the user gives them up.
    void done(int result) override;

    // The ticked rooms, breadth first through the tree.
    QList<CNodeData*> CheckedRooms() const;
    // What the inputs hold, row by row.
    CBatchRoomInputs Inputs() const;
    // Rooms and elements changed by the applies since the dialog was made.
    int Changes() const { return m_changes; }
    // Design type the rows are shown for.
    int DesignType() const { return m_designType; }

    // The parts of the row of the page of that type with that control; null when it has none.
    QCheckBox* RowCheck(int type, const QString& control) const;
    QWidget* RowInput(int type, const QString& control) const;
    QWidget* RowLine(int type, const QString& control) const;
    QWidget* RowButton(int type, const QString& control) const;
    // The row-line grid behind the row's page (room page: behind its tab).
    TRowLineGrid* RowGrid(int type, const QString& control) const;
    // Whether the row is shown on its page (its page, and tab, need not be on screen).
    bool RowShown(int type, const QString& control) const;
    void SetActivePage(int index);
    int ActivePage() const;

    TCheckTreeView* CheckTreeView3;
    TPageTabs* AdvPageControl2;
    QTabWidget* RoomTabs; // TabSheet1 "基本信息", TabSheet2 and TabSheet3 "计算信息"
    TBMPButton* Button1;
    TBMPButton* Button8;
    TBMPButton* Button7;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct SRowWidgets
    {
        QWidget* Line = nullptr;
        QCheckBox* Check = nullptr;
        QWidget* Input = nullptr;
        QWidget* Second = nullptr;
        QWidget* Button = nullptr;
        TRowLineGrid* Grid = nullptr;
        bool Typed = false;
        int RoomId = -1; // a room name row: the ID of the room its box names
    };

    QWidget* BuildPage(int type);
    QWidget* BuildRoomPage();
    // The rows of the type on the tab (room page; 0 elsewhere), in table order; rows that follow
    // one another under one group go into one box of that title.
    void AddRows(int type, int tab, QWidget* page, QVBoxLayout* layout);
    void AddRow(int index, QWidget* parent, QBoxLayout* layout);
    // Shows the page from the room; with keep, the rows the user typed in or ticked keep their
    // values.
    void FillPage(int type, CNodeData* room, bool keep);
    void FillSchedules(int type, bool keep);
    // The active page from the ticked rooms (see FillPage for keep).
    void ShowPage(bool keep);
    // The same with every row refilled, nothing counted as typed any longer.
    void ShowPageAfresh();
    void UntickRows();
    // What the user typed or chose in the row stays until applied or cancelled.
    void MarkTyped(int index) { m_rows[static_cast<size_t>(index)].Typed = true; }
    bool Kept(int index) const;
    // Shows the element's value in the row: as none where the file lacks it.
    void ShowRow(int index, CElementBase& element);
    static void ShowValue(const SBatchRow& row, SRowWidgets& widgets, const QVariant& value,
                          const CElementBase& element);
    void EnablePage(int type);
    bool Shown(int index) const;
    void PickAdjacentRoom(int index);
    // Where a page's room drop-down opens: the top line of its anchor row, or, while that row is
    // hidden, of the row shown that has closed up into its place.
    QWidget* DropDownAnchor(int index) const;
    void FocusRow(int index);
    int Index(int type, const QString& control) const;
    const SRowWidgets* Widgets(int type, const QString& control) const;

    std::vector<SRowWidgets> m_rows;
    int m_designType = 3;
    int m_changes = 0;
    // The last 修改 was refused by the project file and nothing was applied or cancelled since.
    bool m_refused = false;
    bool m_filled = false;
    CCarriedRooms m_carried; // rooms ticked for an earlier apply that the user has not ticked since
};
