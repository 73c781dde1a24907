/*
 * Exercises the pages for loads inside a room: people, equipment, food, infiltration and similar.
 * The fixture puts one element of each type into a room and makes a fake coordinate bar and its
 * project data current. A table links page controls to database columns and drives the round trip,
 * while further tests cover exact values, refused input and the rules of single pages. A typical
 * test writes a row, releases the element, shows the page, commits and reads the row back. Since a
 * commit takes the coordinates from the fake bar, tests comparing a whole element first give the
 * bar that element's own coordinates.
 */
#include "tests/pages/PageFixture.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CEleAttrs.h"
#include "model/CFieldRanges.h"
#include "model/CElementBase.h"
#include "model/CElementManage.h"
#include "model/CFieldRanges.h"
#include "model/CLoadElement.h"
#include "model/CProjectData.h"
#include "pages/CCoordinateBar.h"
#include "pages/CPageCycle.h"
#include "pages/CreateEditForm.h"
#include "pages/TElectronicEquipmentForm.h"
#include "pages/TFoodForm.h"
#include "pages/TInfiltrationForm.h"
#include "pages/TInternalLoadForm.h"
#include "platform/core/CDbQuery.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <map>
#include <memory>

namespace {

// Type codes of the pages that have tests of their own; the other types are written as plain
// numbers in the tables below.
constexpr int kElectronic = 7;
constexpr int kInfiltration = 27;
constexpr int kFood = 25;
// The fixture creates an element for each of these, and the general tests loop over them. A new
// type also needs rows in kControls.
const int kLoadTypes[] = {4, 5, 6, 7, 8, 25, 26, 27, 28};

// The coordinate boxes of the main window: what was shown, and what the user typed.
class CFakeCoordinateBar : public CCoordinateBar
{
public:
    void Show(const SCoordinate& c) override { Shown = c; }
    // Hands out Typed whatever Show received. A test that sets nothing here therefore commits the
    // bar's current Typed value, not the coordinates shown.
    void Read(SCoordinate& c) const override { c = Typed; }
    void ShowOrigin(double, double, double) override {}
    void ReadOrigin(double&, double&, double&) const override {}
    void SetRelativeVisible(bool) override {}
    SCoordinate Shown;
    SCoordinate Typed;
};

// Every column of an element with its exact value.
std::map<QString, QVariant> Columns(CElementBase& element)
{
    // The element reports its columns into attrs, so no list of names is kept here and a new
    // column is compared without further work.
    CEleAttrs attrs;
    element.ExchangeAttrs(attrs);
    std::map<QString, QVariant> columns;
    for (const CEleAttr* attr : attrs.Attributes())
        columns[attr->Name] = attr->Exact.isValid() ? attr->Exact : QVariant(attr->Value);
    return columns;
}

// A room with one element of every internal-load type, shown in the tree, and the page cycle of
// the main window with the program's pages.
class LoadPagesTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        CProjectData::SetCurrent(&m_data);
        // Both globals point to members of this fixture and must be in place before a page is
        // shown; TearDown takes them back.
        CCoordinateBar::SetCurrent(&m_bar);
        CNodeData* storey = Make(Make(&Root(), 1), 2);
        CNodeData* room = Make(storey, 3);
        for (int type : kLoadTypes)
            m_nodes[type] = Make(room, type);
        // A second element of type 4, which Reload uses to move away from any page, including that
        // of type 4 itself.
        m_other = Make(room, 4);
        Show();
    }
    void TearDown() override
    {
        CCoordinateBar::SetCurrent(nullptr);
        CProjectData::SetCurrent(nullptr);
    }

    // The node, if given, takes precedence over the type. The result is null when the page is not
    // an internal-load form.
    TInternalLoadForm* ShowPage(int type, CNodeData* node = nullptr)
    {
        return dynamic_cast<TInternalLoadForm*>(
            m_cycle.ShowElementEditor((node ? node : m_nodes[type])->TreeItem()));
    }
    // The page shown again on an element read anew from its row.
    TInternalLoadForm* Reload(int type)
    {
        // Takes the page off the element before it is released. The element is then read from its
        // row, so the values shown afterwards must have been stored.
        m_cycle.ShowElementEditor(m_other->TreeItem());
        m_nodes[type]->ReleaseElements(false, true);
        return ShowPage(type);
    }
    // Loads the element if it was released. The reference must not be kept across a
    // ReleaseElements call.
    CElementBase& Element(int type) { return *m_nodes[type]->LoadElement(); }
    // Asks the database directly and goes past the element in memory, so it proves what a commit
    // really wrote.
    QVariant Stored(int type, const QString& column)
    {
        CDbQuery query(m_project.ProjectCon);
        // Names of columns and tables cannot be bound as parameters, so they go into the text; the
        // id is bound.
        OpenQueryGuarded(query, {QStringLiteral("select %1 from %2 where ID = ?")
                                     .arg(column, GetElementTableName(type)),
                                 {m_nodes[type]->GetElementId()}});
        query.First();
        return query.Field(0);
    }
    // Writes the element's columns into its row and gives the loaded object back.
    void Write(int type, const std::map<QString, QVariant>& columns)
    {
        // Changes the loaded element and saves it as a whole, so columns that are not named keep
        // their values.
        for (const auto& [column, value] : columns)
            EleAttrsWriteColumn(Element(type), column, value);
        // Exactly one row must be updated. On failure only this helper returns, and the calling
        // test runs on.
        ASSERT_EQ(Element(type).UpdateRecord(), 1);
        m_nodes[type]->ReleaseElements(false, true);
    }

    CProjectData m_data;
    CFakeCoordinateBar m_bar;
    std::map<int, CNodeData*> m_nodes;
    CNodeData* m_other = nullptr;
    QWidget m_area;
    // Declared after m_area, whose address it takes, and thus destroyed before it.
    CPageCycle m_cycle{&m_area, &CreateEditForm};
};

// The controls of the pages and the columns they edit, as the pages are specified.
enum class EControl
{
    // A text box with a real number, compared after passing through EleAttrRealText.
    Real,
    // A text box that takes whole numbers only.
    Count,
    // A combo box whose index is the stored value.
    List,
    // A schedule frame whose chosen name is stored as text.
    Schedule,
    // An editable combo box that holds a number or the word for automatic calculation.
    AirChanges
};
struct SControl
{
    int type;
    // The name by which the page finds the control; it must match to the letter, odd spellings
    // included.
    const char* control;
    // Often the control's name without its prefix, but not by rule: on page 7 the load coefficient
    // box edits NormalLoadCoefficient under method 0.
    const char* column;
    // Decides which class the control is cast to, without a check at run time, so a wrong kind
    // here is undefined behaviour and not a failed test.
    EControl kind;
};
const SControl kControls[] = {
    {4, "Edit_LaborType", "LaborType", EControl::List},
    {4, "Edit_PeopleClassifyCoeffient", "PeopleClassifyCoeffient", EControl::Real},
    {4, "ScheduleFram1", "ScheduleName", EControl::Schedule},
    {5, "Edit_LampPower", "LampPower", EControl::Real},
    {5, "Edit_SimultaneousUseCoefficient", "SimultaneousUseCoefficient", EControl::Real},
    {5, "Edit_ExposedFluorescencePower_Inside", "ExposedFluorescencePower_Inside", EControl::Real},
    {5, "Edit_ExposedFluorescencePower_Outside", "ExposedFluorescencePower_Outside", EControl::Real},
    {5, "Edit_ConcealedFluorescencePower", "ConcealedFluorescencePower", EControl::Real},
    {5, "Check_LampshadeType", "LampshadeType", EControl::List},
    {5, "ScheduleFram1", "ScheduleName", EControl::Schedule},
    {6, "Edit_Power", "Power", EControl::Real},
    {6, "ComBox1", "TypeP", EControl::List},
    {6, "Edit_SimultaneousUseCoefficient", "SimultaneousUseCoefficient", EControl::Real},
    {6, "Edit_UsageCoefficient", "UsageCoefficient", EControl::Real},
    {6, "Edit_LoadCoefficient", "LoadCoefficient", EControl::Real},
    {6, "Edit_VentilationCoefficient", "VentilationCoefficient", EControl::Real},
    {6, "Edit_HumidityLoad", "HumidityLoad", EControl::Real},
    {6, "ScheduleFram1", "ScheduleName", EControl::Schedule},
    // The electronic equipment page under method 0; the method tests cover the others.
    {7, "Edit_Power", "Power", EControl::Real},
    {7, "ComBox1", "TypeP", EControl::List},
    {7, "Edit_SimultaneousUseCoefficient", "NormalSimUseCoefficient", EControl::Real},
    {7, "Edit_UsageCoefficient", "NormalUsageCoefficient", EControl::Real},
    {7, "Edit_LoadCoefficient", "NormalLoadCoefficient", EControl::Real},
    {7, "Edit_HeatRelease", "HeatRelease", EControl::Real},
    {7, "ComboBox_HeatReleaseUnit", "HeatReleaseUnit", EControl::List},
    {7, "Edit_PowerDensity", "PowerDensity", EControl::Real},
    {7, "ScheduleFram1", "ScheduleName", EControl::Schedule},
    {8, "Edit_Power", "Power", EControl::Real},
    {8, "ComBox1", "TypeP", EControl::List},
    {8, "Edit_SimultaneousUseCoefficient", "SimultaneousUseCoefficient", EControl::Real},
    {8, "Edit_LoadMultiple_Move", "LoadMultiple_Move", EControl::Real},
    {8, "Edit_InputPowerCoefficient", "InputPowerCoefficient", EControl::Real},
    {8, "Edit_InputPowerMultiple_Move", "InputPowerMultiple_Move", EControl::Real},
    {8, "Edit_ElectromotorEfficient", "ElectromotorEfficient", EControl::Real},
    {8, "Edit_HumidityLoad", "HumidityLoad", EControl::Real},
    {8, "Check_EquipmentLocation", "EquipmentLocation", EControl::List},
    {8, "ScheduleFram1", "ScheduleName", EControl::Schedule},
    {25, "Edit_PeopleQuantity", "PeopleQuantity", EControl::Count},
    {25, "Edit_PeopleClassifyCoeffient", "PeopleClassifyCoeffient", EControl::Real},
    {25, "ScheduleFram1", "ScheduleName", EControl::Schedule},
    {25, "Edit_Chemistry_NoRatio", "Chemistry_NoRatio", EControl::Real},
    {25, "Edit_Chemistry_Ratio", "Chemistry_Ratio", EControl::Real},
    {25, "Edit_Chemistry_Max_Value", "Chemistry_Max_Value", EControl::Real},
    {25, "Edit_Chemistry_Heat_Value", "Chemistry_Heat_Value", EControl::Real},
    {25, "Edit_Chemistry_Moisure_Gain", "Chemistry_Moisure_Gain", EControl::Real},
    {25, "ScheduleFram3", "Chemistry_Time", EControl::Schedule},
    {26, "Edit_SurfaceArea", "SurfaceArea", EControl::Real},
    {26, "Edit_WaterTemperature", "WaterTemperature", EControl::Real},
    {26, "ScheduleFram1", "ScheduleName", EControl::Schedule},
    {27, "Edit_PeopleQUantity", "PeopleQUantity", EControl::Count},
    {27, "Edit_DoorType", "DoorType", EControl::List},
    {27, "ScheduleFram1", "ScheduleName", EControl::Schedule},
    {27, "ComboBox1", "n_data", EControl::AirChanges},
    {28, "Edit_HeatConsumption_Water", "HeatConsumption_Water", EControl::Real},
    {28, "Edit_HeatConsumption_ColdObject", "HeatConsumption_ColdObject", EControl::Real},
    {28, "Edit_HeatConsumption_Ventilation", "HeatConsumption_Ventilation", EControl::Real},
    {28, "Edit_HeatConsumption_Other", "HeatConsumption_Other", EControl::Real},
    {28, "Edit_HeatEmission_Equipment", "HeatEmission_Equipment", EControl::Real},
    {28, "Edit_HeatEmission_HotDuct", "HeatEmission_HotDuct", EControl::Real},
    {28, "Edit_HeatEmission_HotObject", "HeatEmission_HotObject", EControl::Real},
    {28, "Edit_HeatEmission_Other", "HeatEmission_Other", EControl::Real},
    {28, "Edit_Humidity_Other", "Humidity_Other", EControl::Real},
    {28, "Edit_DeHumidity_Other", "DeHumidity_Other", EControl::Real},
    {28, "ScheduleFram1", "ScheduleName", EControl::Schedule},
};

// What the control shows, in the form the column stores it.
QVariant Shown(const TInternalLoadForm& page, const SControl& c)
{
    // The casts below trust the kind given in the table. Boxes yield text, lists an index, and
    // schedules and air changes the text chosen.
    QWidget* control = page.Control(QString::fromLatin1(c.control));
    switch (c.kind) {
    case EControl::Real:
    case EControl::Count:
        return static_cast<TControlEdit*>(control)->text();
    case EControl::List:
        return static_cast<QComboBox*>(control)->currentIndex();
    case EControl::Schedule:
        return static_cast<TScheduleFram*>(control)->Edit_ScheduleName->currentText();
    case EControl::AirChanges:
        return static_cast<QComboBox*>(control)->currentText();
    }
    return {};
}

} // namespace

// Changes every control in the table, commits once per page and checks each column in the row,
// then does the same on the page loaded anew. Two controls wired to each other's column are found
// because the numbers typed differ.
TEST_F(LoadPagesTest, EveryControlRoundTripsThroughTheCommitAndAReload)
{
    for (int type : kLoadTypes) {
        SCOPED_TRACE(type);
        TInternalLoadForm* page = ShowPage(type);
        ASSERT_NE(page, nullptr);
        // A distinct value for every control, none of them the one loaded.
        std::vector<std::pair<const SControl*, QVariant>> typed;
        // Counts the controls of this page and makes the values distinct.
        int n = 0;
        for (const SControl& c : kControls) {
            if (c.type != type)
                continue;
            SCOPED_TRACE(c.control);
            QWidget* control = page->Control(QString::fromLatin1(c.control));
            ASSERT_NE(control, nullptr);
            ++n;
            switch (c.kind) {
            case EControl::Real: {
                // Within what a room can have: a factor below 1, a water temperature below 100 ℃.
                const SFieldRange* range = CFieldRanges::Find(QString::fromLatin1(c.column));
                // For n = 1, a column without a narrow range gets 1001.125, and one whose maximum
                // lies below that gets 0.0625 × 2 = 0.125. The small values stay between 0.0625
                // and 0.9375. All of them are exact in binary, so the comparisons below need no
                // tolerance.
                const double value = range && range->Max < 1000 + n + 0.125 ? 0.0625 * (n % 15 + 1) : 1000 + n + 0.125;
                static_cast<TControlEdit*>(control)->setText(EleAttrRealText(value));
                typed.emplace_back(&c, value);
                break;
            }
            case EControl::Count:
                // The third control, say, gets 103.
                static_cast<TControlEdit*>(control)->setText(QString::number(100 + n));
                typed.emplace_back(&c, 100 + n);
                break;
            case EControl::List: {
                auto* list = static_cast<QComboBox*>(control);
                // Moves on by one and wraps around; from index 2 of 3 entries it returns to 0. A
                // list with nothing chosen (-1) also goes to 0.
                list->setCurrentIndex((list->currentIndex() + 1) % list->count());
                typed.emplace_back(&c, list->currentIndex());
                break;
            }
            case EControl::Schedule: {
                QComboBox* list = static_cast<TScheduleFram*>(control)->Edit_ScheduleName;
                // The list must have enough entries for the choice by n to vary. The check also
                // keeps the modulo below from dividing by zero.
                ASSERT_GE(list->count(), 10);
                const int index = n % list->count();
                // If n happens to hit the entry already chosen, the next one is taken, so there is
                // a change to store.
                list->setCurrentIndex(index == list->currentIndex() ? (index + 1) % list->count() : index);
                typed.emplace_back(&c, list->currentText());
                break;
            }
            case EControl::AirChanges:
                static_cast<QComboBox*>(control)->setEditText(QStringLiteral("7.5"));
                typed.emplace_back(&c, 7.5);
                break;
            }
        }
        // Six different numbers, so that mixed-up coordinates are noticed; the first is read back
        // as X0, the second as Y0 and the last as Z.
        m_bar.Typed = {1.5, 2.5, 3.5, 4.25, 5.25, 6.25};
        ASSERT_TRUE(m_cycle.CommitCurrentEditor()) << Dialogs().Messages.join('\n').toStdString();

        for (const auto& [c, value] : typed) {
            SCOPED_TRACE(c->column);
            // Schedule names are compared as text and everything else as a number, whatever type
            // the database hands back.
            if (value.typeId() == QMetaType::QString)
                EXPECT_EQ(Stored(type, QString::fromLatin1(c->column)).toString(), value.toString());
            else
                EXPECT_EQ(Stored(type, QString::fromLatin1(c->column)).toDouble(), value.toDouble());
        }
        EXPECT_EQ(Stored(type, QStringLiteral("X0")).toDouble(), 1.5);
        EXPECT_EQ(Stored(type, QStringLiteral("Z")).toDouble(), 6.25);

        page = Reload(type);
        for (const auto& [c, value] : typed) {
            SCOPED_TRACE(c->control);
            const bool real = value.typeId() == QMetaType::Double;
            // Reals, air changes among them, are expected in the text form that the page gives
            // them. Indices and names are compared as they were typed.
            EXPECT_EQ(Shown(*page, *c), real ? QVariant(EleAttrRealText(value.toDouble())) : value);
        }
        // The bar must have received the stored coordinates when the page was shown again.
        EXPECT_EQ(m_bar.Shown.Y0, 2.5);
    }
}

// Guards against two kinds of silent loss: a page that writes while loading, and a commit that
// replaces a stored number with its shortened text.
TEST_F(LoadPagesTest, ShowingChangesNothingAndAnUnchangedCommitKeepsEveryValueExactly)
{
    for (int type : kLoadTypes) {
        SCOPED_TRACE(type);
        // Reals that the general text of 15 digits cannot hold.
        std::map<QString, QVariant> values;
        int n = 0;
        // The first such column becomes 1.1 / 3 = 0.3666…, which changes if it is cut to 15 digits
        // and read back.
        for (const auto& [column, value] : Columns(Element(type)))
            if (value.typeId() == QMetaType::Double && column != QLatin1String("n_data"))
                values[column] = (++n + 0.1) / 3;
        values[QStringLiteral("n_data")] = 1.0 / 3;
        // Under method 1 the page shows the other set of coefficients than in the round trip
        // above.
        if (type == kElectronic)
            values[QStringLiteral("EleCatMethod")] = 1;
        Write(type, values);
        // Write released the element, so this is the state as read from the row.
        const std::map<QString, QVariant> before = Columns(Element(type));

        // Whatever stores the page while showing it would take these coordinates.
        m_bar.Typed = {9, 9, 9, 9, 9, 9};
        ShowPage(type);
        EXPECT_EQ(Columns(Element(type)), before) << "showing changed the element";
        // Gives the bar the element's own coordinates; the commit would otherwise store the nines
        // and differ for that reason alone.
        m_bar.Typed = dynamic_cast<CLoadElement&>(Element(type)).Coord;
        ASSERT_TRUE(m_cycle.CommitCurrentEditor());
        // Forces the last comparison to read the row and not the element that the page worked on.
        m_nodes[type]->ReleaseElements(false, true);
        EXPECT_EQ(Columns(Element(type)), before) << "an unchanged commit changed a value";
    }
}

// The message must quote the caption and the text typed. Counts have a wording of their own, so
// "2.5" is refused as not whole, while "1,5" is refused as no number at all.
TEST_F(LoadPagesTest, BoxesThatHoldNoNumberAreRefusedByName)
{
    struct SCase
    {
        int type;
        const char* control;
        const char* text;
        const char* message;
    };
    const SCase cases[] = {
        {5, "Edit_LampPower", "abc", "“白炽灯功率(W)”中的“abc”不是数值，请输入数值后再保存。"},
        {5, "Edit_LampPower", "", "“白炽灯功率(W)”中的“”不是数值，请输入数值后再保存。"},
        {28, "Edit_HeatConsumption_Water", "1,5", "“水分蒸发的耗热量”中的“1,5”不是数值，请输入数值后再保存。"},
        {25, "Edit_PeopleQuantity", "2.5", "“就餐人数”中的“2.5”不是整数，请输入整数后再保存。"},
        {27, "Edit_PeopleQUantity", "十", "“人流量(人/h)”中的“十”不是整数，请输入整数后再保存。"},
        {7, "Edit_LoadCoefficient", "x", "“负荷系数”中的“x”不是数值，请输入数值后再保存。"},
        {27, "ComboBox1", "次数", "“换气次数(次/h)”中的“次数”不是数值，请输入数值后再保存。"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.control);
        Dialogs().Messages.clear();
        TInternalLoadForm* page = ShowPage(c.type);
        // Taken after the page is shown, so it isolates what the refused commit does.
        const std::map<QString, QVariant> before = Columns(Element(c.type));
        QWidget* control = page->Control(QString::fromLatin1(c.control));
        // Plain boxes and the editable air-change list take their text through different calls.
        if (auto* box = qobject_cast<QLineEdit*>(control))
            box->setText(QString::fromUtf8(c.text));
        else
            static_cast<QComboBox*>(control)->setEditText(QString::fromUtf8(c.text));
        // A good value typed beside it is not stored either.
        m_bar.Typed.X = 99;
        EXPECT_FALSE(m_cycle.CommitCurrentEditor());
        EXPECT_EQ(Dialogs().Messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(Columns(Element(c.type)), before);
        // Checks the row as well as the element, since X was good and could have been stored by
        // itself.
        EXPECT_NE(Stored(c.type, QStringLiteral("X")).toDouble(), 99);
    }
}

// The number -1 stands for automatic calculation in both directions. Typed text counts by its
// leading number, so "2次" gives 2 and " 3.5次/h" gives 3.5.
TEST_F(LoadPagesTest, AirChangesAreANumberOrAutomatic)
{
    struct SCase
    {
        double loaded;
        // A third is shown with 15 digits. Leaving that text or typing the same one again must
        // keep the exact 1.0 / 3, so the page may convert only a text that differs.
        const char* shown;
        const char* typed; // null: left as shown
        double stored;
    };
    const SCase cases[] = {
        {-1, "自动计算", nullptr, -1},  {-1, "自动计算", "0.5", 0.5}, {-1, "自动计算", "2次", 2},
        {0.5, "0.5", "自动计算", -1},   {0, "0", nullptr, 0},         {1.0 / 3, "0.333333333333333", nullptr, 1.0 / 3},
        {1.0 / 3, "0.333333333333333", "0.333333333333333", 1.0 / 3}, {4, "4", " 3.5次/h", 3.5},
    };
    for (const SCase& c : cases) {
        // Cases without typed text are named by what they show.
        SCOPED_TRACE(c.typed ? c.typed : c.shown);
        Write(kInfiltration, {{QStringLiteral("n_data"), c.loaded}});
        auto* page = static_cast<TInfiltrationForm*>(ShowPage(kInfiltration));
        EXPECT_EQ(page->ComboBox1->currentText(), QString::fromUtf8(c.shown));
        // A null means that nothing is typed, which tests the plain commit of a loaded value.
        if (c.typed)
            page->ComboBox1->setEditText(QString::fromUtf8(c.typed));
        ASSERT_TRUE(m_cycle.CommitCurrentEditor());
        EXPECT_EQ(Stored(kInfiltration, QStringLiteral("n_data")).toDouble(), c.stored);
    }
}

// The warning appears for the text "0" and for nothing else tried here: neither an empty value nor
// " 0" with a blank counts, nor a missing default.
TEST_F(LoadPagesTest, InfiltrationWarnsWhenTheDefaultsLeaveItOut)
{
    const struct
    {
        const char* value;
        bool warned;
    } cases[] = {{"0", true}, {"1", false}, {"", false}, {" 0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Set before the page is shown, because the test expects the label to follow at that
        // moment.
        m_defaults.SetValue(QStringLiteral("IsCalculateAirInfiltration"), QString::fromUtf8(c.value));
        auto* page = static_cast<TInfiltrationForm*>(ShowPage(kInfiltration));
        // isVisibleTo asks whether the label would show if the page did, so it works although the
        // host widget is never shown in this test.
        EXPECT_EQ(page->Label4->isVisibleTo(page), c.warned);
        if (c.warned) {
            EXPECT_EQ(page->Label4->text(), QStringLiteral("警告：门窗空气渗透在初始化参数中设置为不考虑"));
        }
    }
    m_defaults.Clear(); // no such default at all
    auto* page = static_cast<TInfiltrationForm*>(ShowPage(kInfiltration));
    EXPECT_FALSE(page->Label4->isVisibleTo(page));
}

// Methods 0 and 1 use the same three boxes for different columns. A switch must first put the
// boxes into the columns of the method being left and then load those of the new one.
TEST_F(LoadPagesTest, ElectronicCoefficientsFollowTheMethodShown)
{
    // All six numbers differ, so a value read from the wrong set is recognised at once.
    Write(kElectronic, {{QStringLiteral("EleCatMethod"), 0},
                        {QStringLiteral("NormalSimUseCoefficient"), 0.8},
                        {QStringLiteral("NormalUsageCoefficient"), 0.9},
                        {QStringLiteral("NormalLoadCoefficient"), 0.5},
                        {QStringLiteral("SimultaneousUseCoefficient"), 0.6},
                        {QStringLiteral("UsageCoefficient"), 0.7},
                        {QStringLiteral("LoadCoefficient"), 0.4}});
    auto* page = static_cast<TElectronicEquipmentForm*>(ShowPage(kElectronic));
    auto shown = [page] {
        return QStringList{page->Edit_SimultaneousUseCoefficient->text(), page->Edit_UsageCoefficient->text(),
                           page->Edit_LoadCoefficient->text()}
            .join(' ');
    };
    // Clicks the button as a user would, so the page's own handling of a switch runs.
    auto choose = [page](int method) { page->RadioGroup_EleCatMethod->Button(method)->click(); };
    EXPECT_EQ(shown(), QStringLiteral("0.8 0.9 0.5"));
    EXPECT_FALSE(page->Label6->isVisibleTo(page));
    choose(1);
    EXPECT_EQ(shown(), QStringLiteral("0.6 0.7 0.4"));
    EXPECT_TRUE(page->Label6->isVisibleTo(page));
    // Changed without a commit; the value must survive the way to method 0 and back.
    page->Edit_SimultaneousUseCoefficient->setText(QStringLiteral("0.65"));
    choose(0);
    EXPECT_EQ(shown(), QStringLiteral("0.8 0.9 0.5"));
    choose(1);
    EXPECT_EQ(shown(), QStringLiteral("0.65 0.7 0.4"));

    // The element given back behind the page (a calculation ran): the switch finds it anew.
    m_nodes[kElectronic]->ReleaseElements(false, true);
    // The page has to notice that its element is gone. A pointer still set here would lead the
    // switch below to a released object.
    ASSERT_EQ(page->Element, nullptr);
    page->Edit_LoadCoefficient->setText(QStringLiteral("0.45"));
    choose(0);
    EXPECT_EQ(shown(), QStringLiteral("0.8 0.9 0.5"));
    // The 0.45 typed after the release was put into the newly loaded element before the boxes
    // changed to method 0.
    EXPECT_EQ(EleAttrsReadColumn(Element(kElectronic), QStringLiteral("LoadCoefficient")).toDouble(), 0.45);
    choose(1);

    // A box that cannot be stored keeps the method shown.
    page->Edit_UsageCoefficient->setText(QStringLiteral("七"));
    // The switch would have to store the box with "七" first. That fails, so the button chosen, the
    // current method and the boxes shown all stay at method 1.
    choose(2);
    EXPECT_EQ(Dialogs().Messages, QStringList{QStringLiteral("“利用系数(安装系数)”中的“七”不是数值，请输入数值后再保存。")});
    EXPECT_EQ(page->RadioGroup_EleCatMethod->ItemIndex(), 1);
    EXPECT_EQ(page->CurrentMethod, 1);
    EXPECT_TRUE(page->Edit_UsageCoefficient->isVisibleTo(page));
}

// Methods 0 and 1 need power and coefficients, 2 a heat release with its unit, and 3 a power
// density. Captions must be hidden along with their boxes.
TEST_F(LoadPagesTest, ElectronicMethodsShowTheirOwnInputs)
{
    auto* page = static_cast<TElectronicEquipmentForm*>(ShowPage(kElectronic));
    struct SCase
    {
        int method;
        // Which of the three groups of inputs is expected to show.
        bool power, heatRelease, density;
    };
    for (const SCase& c : {SCase{0, true, false, false}, SCase{1, true, false, false}, SCase{2, false, true, false},
                           SCase{3, false, false, true}}) {
        SCOPED_TRACE(c.method);
        page->RadioGroup_EleCatMethod->Button(c.method)->click();
        EXPECT_EQ(page->Edit_Power->isVisibleTo(page), c.power);
        EXPECT_EQ(page->ComBox1->isVisibleTo(page), c.power);
        EXPECT_EQ(page->CaptionOf(page->Edit_Power)->isVisibleTo(page), c.power);
        EXPECT_EQ(page->Edit_LoadCoefficient->isVisibleTo(page), c.power);
        EXPECT_EQ(page->Edit_HeatRelease->isVisibleTo(page), c.heatRelease);
        EXPECT_EQ(page->Control(QStringLiteral("ComboBox_HeatReleaseUnit"))->isVisibleTo(page), c.heatRelease);
        EXPECT_EQ(page->Edit_PowerDensity->isVisibleTo(page), c.density);
    }
    // Under method 2 the load row comes first and the schedule right below it.
    m_area.show();
    page->RadioGroup_EleCatMethod->Button(2)->click();
    // Lets pending layout work finish; before that the positions read below could still be the old
    // ones.
    QApplication::processEvents();
    QWidget* schedule = page->Control(QStringLiteral("ScheduleFram1"));
    // Both positions are mapped into the page because the controls need not share a parent.
    const int loadRow = page->Edit_HeatRelease->mapTo(page, QPoint()).y();
    EXPECT_LT(loadRow, schedule->mapTo(page, QPoint()).y());
    // Allows two box heights and 12 pixels, which would be exceeded if the hidden rows still took
    // up space in between.
    EXPECT_LT(schedule->mapTo(page, QPoint()).y() - loadRow, 2 * page->Edit_HeatRelease->height() + 12);
    EXPECT_EQ(page->CaptionOf(page->Edit_HeatRelease)->text(), QStringLiteral("设备负荷值"));
}

// Method 3 uses no coefficients. The commit must not write the hidden boxes into either set, so
// 0.8 and 0.6 have to stay in the row.
TEST_F(LoadPagesTest, ElectronicCommitUnderMethodThreeKeepsBothCoefficientSets)
{
    Write(kElectronic, {{QStringLiteral("EleCatMethod"), 1},
                        {QStringLiteral("NormalSimUseCoefficient"), 0.8},
                        {QStringLiteral("SimultaneousUseCoefficient"), 0.6}});
    auto* page = static_cast<TElectronicEquipmentForm*>(ShowPage(kElectronic));
    page->RadioGroup_EleCatMethod->Button(3)->click();
    page->Edit_PowerDensity->setText(QStringLiteral("12.5"));
    ASSERT_TRUE(m_cycle.CommitCurrentEditor());
    EXPECT_EQ(Stored(kElectronic, QStringLiteral("EleCatMethod")).toInt(), 3);
    EXPECT_EQ(Stored(kElectronic, QStringLiteral("PowerDensity")).toDouble(), 12.5);
    EXPECT_EQ(Stored(kElectronic, QStringLiteral("NormalSimUseCoefficient")).toDouble(), 0.8);
    EXPECT_EQ(Stored(kElectronic, QStringLiteral("SimultaneousUseCoefficient")).toDouble(), 0.6);
}

// A method code of 7 has no button, so the page chooses none and hides the inputs of all methods.
// Neither showing nor committing may replace the 7 with -1.
TEST_F(LoadPagesTest, ElectronicMethodWithoutEntryShowsNoMethodAndIsKept)
{
    Write(kElectronic, {{QStringLiteral("EleCatMethod"), 7}, {QStringLiteral("TypeP"), 5}});
    auto* page = static_cast<TElectronicEquipmentForm*>(ShowPage(kElectronic));
    // Read from memory after showing; TypeP 5 would have changed if loading the page had stored
    // it.
    EXPECT_EQ(EleAttrsReadColumn(Element(kElectronic), QStringLiteral("TypeP")).toInt(), 5) << "showing stored";
    EXPECT_EQ(page->RadioGroup_EleCatMethod->ItemIndex(), -1);
    EXPECT_EQ(page->CurrentMethod, -1);
    EXPECT_FALSE(page->Edit_Power->isVisibleTo(page));
    EXPECT_FALSE(page->Edit_HeatRelease->isVisibleTo(page));
    EXPECT_FALSE(page->Edit_PowerDensity->isVisibleTo(page));
    ASSERT_TRUE(m_cycle.CommitCurrentEditor());
    EXPECT_EQ(Stored(kElectronic, QStringLiteral("EleCatMethod")).toInt(), 7);
}

// The group is visible for design type 3 and hidden for the others tried. Its values must pass
// through a commit unchanged in both states.
TEST_F(LoadPagesTest, ChemistryGroupOnlyForTheDetailedCoolingCalculation)
{
    // The sum is slightly more than 0.3 in binary, so storing the text of the box would yield a
    // different double.
    const double ratio = 0.1 + 0.2; // not held by 15 digits
    Write(kFood, {{QStringLiteral("Chemistry_Ratio"), ratio}, {QStringLiteral("Chemistry_Max_Value"), 4.5}});
    for (int designType : {0, 2, 3, 6}) {
        SCOPED_TRACE(designType);
        // Set before showing the page, since visibility is checked right after it.
        m_data.DesignType = designType;
        auto* page = static_cast<TFoodForm*>(ShowPage(kFood));
        EXPECT_EQ(page->Chemistry_grp4->isVisibleTo(page), designType == 3);
        EXPECT_EQ(page->Chemistry_grp4->title(), QStringLiteral("化学反应"));
        ASSERT_TRUE(m_cycle.CommitCurrentEditor());
        EXPECT_EQ(Stored(kFood, QStringLiteral("Chemistry_Ratio")).toDouble(), ratio);
        EXPECT_EQ(Stored(kFood, QStringLiteral("Chemistry_Max_Value")).toDouble(), 4.5);
    }
}

// The calculation library reads the fuel's moisture yield as kg of water per m³ of fuel (burning
// natural gas gives about 1.6): the page says so, and 100, which no fuel gives, is out of range.
TEST_F(LoadPagesTest, TheFuelMoistureYieldIsInKilogramsPerCubicMetreAsTheLibraryReadsIt)
{
    m_data.DesignType = 3;
    auto* page = static_cast<TFoodForm*>(ShowPage(kFood));
    EXPECT_EQ(page->CaptionOf(page->Control(QStringLiteral("Edit_Chemistry_Moisure_Gain")))->text(),
              QStringLiteral("燃料单位散湿量(kg/m^3):"));
    const QString column = QStringLiteral("Chemistry_Moisure_Gain");
    EXPECT_TRUE(CFieldRanges::Accepts(column, 1.6));
    // Zero belongs to the range; anything negative tried below does not.
    EXPECT_TRUE(CFieldRanges::Accepts(column, 0));
    EXPECT_FALSE(CFieldRanges::Accepts(column, 100));
    EXPECT_FALSE(CFieldRanges::Accepts(column, -1));
}

TEST_F(LoadPagesTest, ListValuesWithoutEntryShowNothingChosen)
{
    // LampshadeType 3 lies outside the list and must show an empty choice, while TypeP 1 is a
    // valid code and must show its unit.
    Write(5, {{QStringLiteral("LampshadeType"), 3}});
    Write(6, {{QStringLiteral("TypeP"), 1}});
    TInternalLoadForm* lighting = ShowPage(5);
    EXPECT_EQ(static_cast<QComboBox*>(lighting->Control(QStringLiteral("Check_LampshadeType")))->currentIndex(), -1);
    // Kept for the run to name; it was stored as -1.
    ASSERT_TRUE(m_cycle.CommitCurrentEditor());
    EXPECT_EQ(Stored(5, QStringLiteral("LampshadeType")).toInt(), 3);

    TInternalLoadForm* heating = ShowPage(6);
    EXPECT_EQ(static_cast<QComboBox*>(heating->Control(QStringLiteral("ComBox1")))->currentText(),
              QStringLiteral("W/m^2"));
}

// A page must also work on an element that hangs on no tree node and has no page cycle around it.
// The test does by hand what the cycle otherwise does: set the element, load, save.
TEST_F(LoadPagesTest, PagesOfTemplateElementsWithoutNodeShowAndStore)
{
    for (int type : kLoadTypes) {
        SCOPED_TRACE(type);
        // The host widget is the parent, yet the unique_ptr destroys the page at the end of each
        // pass, long before the widget goes.
        std::unique_ptr<TElementParamEdit> page(CreateEditForm(type, &m_area));
        std::unique_ptr<CElementBase> element = CElementManage::CreateElement(type);
        element->SetDefaults();
        const std::map<QString, QVariant> before = Columns(*element);
        // The page does not own the element; the test holds it.
        page->Element = element.get();
        page->LoadData();
        EXPECT_EQ(Columns(*element), before);
        // Relies on every type having at least one row in kControls, because the result is
        // dereferenced without a check.
        const SControl& first = *std::find_if(std::begin(kControls), std::end(kControls),
                                              [type](const SControl& c) { return c.type == type; });
        // Only a real-number box is changed. Types 4, 25 and 27 start with a list or a count, so
        // for them the test proves that saving untouched values alters nothing.
        if (first.kind == EControl::Real)
            static_cast<TControlEdit*>(static_cast<TInternalLoadForm*>(page.get())
                                           ->Control(QString::fromLatin1(first.control)))
                ->setText(QStringLiteral("42"));
        // Keeps the save from changing the coordinates, which the comparison of all columns below
        // would report.
        m_bar.Typed = dynamic_cast<CLoadElement&>(*element).Coord;
        // Stores into the element alone, which is why the results are read from it and not from a
        // table.
        page->SaveData();
        if (first.kind == EControl::Real)
            EXPECT_EQ(EleAttrsReadColumn(*element, QString::fromLatin1(first.column)).toDouble(), 42);
        else
            EXPECT_EQ(Columns(*element), before);
    }
}
