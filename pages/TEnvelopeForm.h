#pragma once
#include "pages/TElementParamEdit.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

class CEnvelopeElement;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class TBMPButton;
class TControlEdit;
class TEleMaterialEdit;
class TRadioGroup;
class TSelectivityFram;
struct SEnvelopePage;

// Base of the seventeen envelope pages (walls, windows, doors, slabs, roofs, ground). A page shows
// the element's construction with the "..." pick button, its own fields, the area frame inside
// "面积输入" and the position in the main window's coordinate bar.
//
// Own fields are bound to element columns by name (BindList, BindReal, ...); loading and saving
// run over the bindings, and a page adds steps of its own in the hooks. LoadData lays the page out
// for the design type, then fills construction, bound fields, LoadFields, area and position, and
// last runs LoadFinished, all under the loading flag: showing never changes the element or a row.
// A value the file lacks (NULL, a text that is no number) is shown as none (CPageMissing).
// SaveData first checks every number box registered (CheckInput): a box that holds no number, or
// a value above the maximum of a box bound with refuseAboveMax, raises CPageInputError naming the
// box before anything changes. Then it stores the bound fields, SaveFields, the area, the
// construction (its name read anew from the project's library) and the position; a box still
// showing a value as none, and a list showing nothing, store nothing.
class TEnvelopeForm : public TElementParamEdit
{
    Q_OBJECT
public:
    // typeCode: one of EnvelopePages().
    explicit TEnvelopeForm(int typeCode, QWidget* host = nullptr);

    void LoadData() override;
    void SaveData() override;
    // The bound controls, the boxes of the area frame and the construction frame (material_id).
    QWidget* ColumnControl(const QString& column) const override;

    const SEnvelopePage& Page() const { return *m_page; }
    // The element when it is of the page's type; null otherwise.
    CEnvelopeElement* Envelope() const;
    // The design type the last LoadData laid the page out for.
    int DesignType() const { return m_designType; }
    // Whether the page shows the column's field in that design type (CFieldDesignTypes).
    bool Offered(const char* column) const;

    // The "..." button: the construction pick flow of the frame, on the frame's current item.
    virtual void PickClick();

    // The orientations "0-水平" to "8-东南", entry index = Direction.
    static QStringList DirectionEntries();
    // "0-深色", "1-中色", "2-浅色".
    static QStringList ColorEntries();
    // Selects the entry; an index outside the entries selects none.
    static void Select(QComboBox* list, int index);

    QLabel* Label_Construction; // "结构名称:"
    TEleMaterialEdit* EleMaterialEdit1;
    TBMPButton* PickButton; // "...": object name Button1 on the outside wall page, Button2 on the others
    QWidget* Panel_Fields;  // the page's own rows, between the construction and the area
    QGridLayout* FieldsGrid;
    QGroupBox* GroupBox_Area; // "面积输入"
    TSelectivityFram* SelectivityFram1;

protected:
    // Hooks, in the order LoadData and SaveData run them. The base versions do nothing.
    virtual void LayOut(int designType);
    virtual void LoadFields(CEnvelopeElement& element);
    virtual void LoadFinished(CEnvelopeElement& element);
    virtual void SaveFields(CEnvelopeElement& element);
    // Raises CPageInputError for what cannot be stored; the base checks every registered number
    // box. Overrides call the base.
    virtual void CheckInput() const;

    // The page's rows, top to bottom: construction, Panel_Fields, GroupBox_Area; pages add theirs.
    QVBoxLayout* Rows() const { return m_rows; }
    // A row of Panel_Fields: the caption right-aligned (none when empty), then the widgets side by
    // side (a box, its unit, ...); answers the row.
    int AddFieldRow(const QString& caption, std::initializer_list<QWidget*> widgets);
    // A radio group of the entries, one below the other and close together, so that the long
    // groups of the adjacent-room pages fit the page area.
    static TRadioGroup* MakeChoiceGroup(QWidget* parent, const char* name, const QString& caption,
                                        const QStringList& entries);
    // Puts the widgets beside the entry of such a group, in the columns from the one given on.
    static void PlaceBesideEntry(TRadioGroup* group, int entry, int column,
                                 std::initializer_list<QWidget*> widgets);
    // The boxes of the cooling group of the room beyond: "冬" and "夏" with their boxes beside the
    // entry of the typed differences (4), the coefficient beside the next one.
    static void PlaceDifferenceBoxes(TRadioGroup* group, TControlEdit* winter, TControlEdit* summer,
                                     TControlEdit* coefficient);
    // A free-text box "0~45度之间" for Direction_Angle, 0 to 45; below 0 it stores 0, above 45 it is
    // refused. Bound to the column.
    TControlEdit* MakeAngleBox(QWidget* parent, const char* name);
    // The free-text box "Edit_Quantity" for the number of identical openings, a whole number, bound
    // to Quantity.
    TControlEdit* MakeQuantityBox(QWidget* parent);

    // Controls bound to a column of the element (an integer column for lists, choices and checks).
    void BindList(QComboBox* list, const QString& column);
    void BindChoice(TRadioGroup* group, const QString& column);
    // Ticked when the column is not 0; stores 1 or 0.
    void BindCheck(QCheckBox* box, const QString& column);
    // Number boxes, named by their caption when refused.
    void BindReal(TControlEdit* box, const QString& column, const QString& caption,
                  bool refuseAboveMax = false);
    void BindInteger(TControlEdit* box, const QString& column, const QString& caption);

    // A number box the page loads and stores itself, checked with the bound ones.
    void AddNumber(TControlEdit* box, const QString& caption, bool integer = false,
                   bool refuseAboveMax = false);
    // The number of a registered box as it is stored (below its minimum the minimum); raises
    // CPageInputError for a box that holds no number.
    double Real(const TControlEdit* box) const;
    int Integer(const TControlEdit* box) const;

private:
    enum class EBinding
    {
        List,
        Choice,
        Check,
        Number
    };
    struct SBinding
    {
        QWidget* control;
        QString column;
        EBinding kind;
    };
    struct SNumber
    {
        const TControlEdit* box;
        QString caption;
        bool integer;
        bool refuseAboveMax;
    };
    const SNumber& NumberOf(const TControlEdit* box) const;
    // The boxes of the area frame with their columns: length, the second size, area.
    std::vector<std::pair<TControlEdit*, QString>> AreaBoxes() const;
    void LoadBinding(const SBinding& binding, const CEnvelopeElement& element);
    void StoreBinding(const SBinding& binding, CEnvelopeElement& element) const;

    const SEnvelopePage* m_page;
    QVBoxLayout* m_rows;
    std::vector<SBinding> m_bindings;
    std::vector<SNumber> m_numbers;
    int m_designType = 0;
};
