#pragma once
#include "pages/TElementParamEdit.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class CLoadElement;
class QGridLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;

// What a control of an internal-load page is and how it shows its column.
enum class ELoadControl
{
    Real,     // typed decimal box, a real column in the general text
    Count,    // free-text box, an integer column in decimal; only whole numbers are stored
    List,     // drop-down list, the integer column as its selected index (-1 for none)
    Unit,     // the list "W" / "W/m^2" beside the box before it, the column as its index
    Schedule, // schedule frame, the column a schedule name
};

// One control of a page: the object name the page gives it, the caption before it (a schedule
// frame's own label when set, "时间表:" otherwise), the column it shows (none: the page stores it
// itself), the framed group it sits in (none: outside any frame) and a list's entries.
struct SLoadField
{
    ELoadControl Kind;
    const char* Control;
    const char* Caption;
    const char* Column;
    const char* Group = nullptr;
    QStringList Entries = {};
};

// Base of the pages of a room's internal loads (people, lighting, equipment, food, evaporating
// water, infiltration, other loads): the page is built from its table of fields, laid out in the
// table's order with consecutive fields of one group in one frame.
//
// LoadData shows every column and the position and changes nothing, neither the element nor a row;
// a value the file lacks (NULL, a text that is no number) is shown as none (CPageMissing).
// SaveData reads every control first: a box whose text is no number (a count box: no whole number)
// is refused with CPageInputError naming its caption, and the element stays as it was. A box whose
// text is still the one shown stores the exact value shown; a control still showing a value as
// none, and a list showing nothing, store nothing.
class TInternalLoadForm : public TElementParamEdit
{
    Q_OBJECT
public:
    void LoadData() override;
    void SaveData() override;

    CLoadElement* LoadElement() const;
    QWidget* ColumnControl(const QString& column) const override;
    // The control of that object name, null when the page has none.
    QWidget* Control(const QString& name) const;
    // The caption shown before a control, null for a control without one.
    QLabel* CaptionOf(const QWidget* control) const;
    // The frame of the group with that caption, null when there is none.
    QGroupBox* Group(const QString& caption) const;

protected:
    using CColumnValues = std::vector<std::pair<QString, QVariant>>;

    TInternalLoadForm(QWidget* host, const QString& objectName, const std::vector<SLoadField>& fields);

    // Binds the page again when its element was given back while shown (a calculation or a manager
    // window releases the loaded elements): the schedule frames find it anew through its tree
    // node. False when the page has no element.
    bool BindAgain();
    // Columns the page stores beyond its table, read from its own controls; may refuse.
    virtual CColumnValues OwnColumns() const { return {}; }
    // Reads the table's controls, then writes them, the extra columns and the position into the
    // element; a refusal leaves the element untouched.
    void StoreColumns(const CColumnValues& extra);

    // A new section below the others, framed with a caption or, for an empty one, not.
    QGridLayout* AddSection(const QString& group);
    // A caption and its control as the next row of a section; answers the caption.
    QLabel* AddRow(QGridLayout* section, const QString& caption, QWidget* control);
    // The column of sections, to put what is not a section above or below them.
    QVBoxLayout* Sections() const { return m_sections; }
    // Shows or hides a control with its caption and the unit list beside it.
    void SetRowVisible(QWidget* control, bool visible);
    // The text a refusal names a control by: its caption without the closing colon.
    static QString RefusalName(const QString& caption);

private:
    struct SField
    {
        SLoadField Field;
        QWidget* Widget;
        QLabel* Caption;
        QWidget* Cell; // a box with the unit list beside it, null for a control standing alone
    };

    void Build(const std::vector<SLoadField>& fields);
    // The table's columns as the controls hold them; raises CPageInputError.
    CColumnValues ReadFields() const;

    std::vector<SField> m_fields;
    QVBoxLayout* m_sections = nullptr;
};
