#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// How a row of the batch room editor takes its value and turns it into its column.
enum class EBatchInput
{
    Number,       // decimal box, a real column
    Count,        // box for a whole number (a fraction is refused), an integer column
    WholePart,    // decimal box, its whole part (toward zero) into an integer column
    List,         // drop-down list, the item index
    Flag,         // yes/no list, 1 for any item but the first
    ColdAir,      // "是" / "否": 1 for the first item, 0 otherwise
    Construction, // library frame with its "..." button, the record ID it holds
    Schedule,     // schedule list, the schedule name shown
    Names,        // read-only name boxes filled by the room drop-down: the room's caption (and its storey's)
};

// One row of a page: a check box captioned with the field, the input (object name Control) and the
// column of the page's element it shows and writes. Second names a second column written by the
// same row with the second control: the unit list beside a box, the storey name box beside the
// room name box, or (for a construction, no control) the column that keeps the record's name.
struct SBatchRow
{
    int Type = 0; // the page's element type
    const char* Caption = "";
    const char* Control = "";
    EBatchInput Input = EBatchInput::Number;
    const char* Attribute = "";
    QStringList Items;
    const char* Second = nullptr;
    const char* SecondControl = nullptr;
    QStringList SecondItems;
    const char* Switch = nullptr; // the list of the page whose choice shows the row
    QList<int> Choices;
    // A row with a switch is written only while the switch shows one of the choices; with
    // AltAttribute the column follows the choice: Attribute for the first, AltAttribute for the second.
    const char* AltAttribute = nullptr;
    int Kind = -1;                // library kind of a construction row
    const char* Button = nullptr; // "..." of a construction, drop-down of a name row, "图例"
    const char* Group = nullptr;  // the framed group the row stands in
    int Tab = 0;                  // room page: 0 "基本信息", 1 cooling "计算信息", 2 heating "计算信息"
    bool OnLineAbove = false;     // stands beside the row before it: a unit list beside its power

    // Whether the row is shown: in the design types that take its page's elements and whose page
    // offers its column (CFieldDesignTypes), and, behind a switch, while the switch is shown and
    // shows one of the choices.
    bool Shown(int designType, int switchIndex, bool switchShown) const;
    // The design-type half of that: the page and its column offered in the design type.
    bool Offered(int designType) const;
    // The column the row writes while the switch shows the index; empty when it writes nothing then.
    QString WrittenColumn(int switchIndex) const;
};

// One page of the editor: its element type and tab caption.
struct SBatchPage
{
    int Type;
    const char* Caption;
};

// The pages and rows of the batch room editor: one table serves building the dialog, showing an
// element on a page, enabling and hiding rows, and the apply.
namespace CBatchRoomRows {
// The 26 pages in tab order: the room (3), the types 4 to 27, the basement wall (29).
const std::vector<SBatchPage>& Pages();
// Page index of an element type; -1 for a type without a page.
int PageOf(int type);
// Whether the page is offered in the design type: the design type takes the type's elements, so
// that the project tree shows them (the room always; every page without an element registry).
bool PageOffered(int type, int designType);
// Every row of every page, page after page, each page's rows in their order.
const std::vector<SBatchRow>& Rows();
// Index into Rows() of the page's row with that control; -1 when none.
int Find(int type, const QString& control);
// The area rule of a type with sizes: its two dimension columns; false for a type without.
bool Dimensions(int type, QString& first, QString& second);
} // namespace CBatchRoomRows
