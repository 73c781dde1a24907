// The batch room editor (TBatchRoom) and its apply (CBatchRoomApply) on a copy of the blank
// project: the row table against the element classes, the area, lighting and winter rules, the
// conversions and refusals, the write order, the all-or-nothing apply, and the dialog's pages.
#include "tests/bulk/BulkFixture.h"
#include "tests/bulk/BulkTreeTicks.h"
#include "tests/climate/forms/CModalSteps.h"

#include "bulk/CBatchInputError.h"
#include "bulk/CBatchRoomApply.h"
#include "bulk/CBatchRoomInputs.h"
#include "bulk/CBatchRoomRows.h"
#include "bulk/TBatchRoom.h"
#include "bulk/TPageTabs.h"
#include "bulk/TRowLineGrid.h"
#include "model/CEleAttrs.h"
#include "model/CElementManage.h"
#include "model/CProjectData.h"
#include "platform/core/Exception.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TPopupTree.h"

#include <QApplication>
#include <QScopeGuard>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QWindow>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <tuple>

namespace {
// A click as the window system delivers it, to the window under the pointer, where a modal dialog
// blocks any window but its own.
void ClickThroughWindow(QTreeWidget& popup, const QTreeWidgetItem* item)
{
    const QPoint at = popup.viewport()->mapTo(&popup, popup.visualItemRect(item).center());
    QTest::mouseClick(popup.windowHandle(), Qt::LeftButton, {}, at);
}

void ClickBox(QCheckBox* check)
{
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(6, check->height() / 2));
}

class BatchRoom : public BulkFixture
{
protected:
    // A room under the storey, sized 5 x 4 m (area 20 m²) and stored.
    CNodeData* Room()
    {
        CNodeData* room = Make(m_storey, 3);
        Set(room, "Length", 5.0);
        Set(room, "Width", 4.0);
        Set(room, "Area", 20.0);
        Set(room, "IsLWInputArea", 0);
        return room;
    }
    static void Set(CNodeData* node, const char* column, const QVariant& value)
    {
        CElementBase* element = node->LoadElement();
        EleAttrsWriteColumn(*element, QString::fromLatin1(column), value);
        ASSERT_EQ(element->UpdateRecord(), 1);
    }
    static QVariant Memory(CNodeData* node, const char* column)
    {
        return EleAttrsReadColumn(*node->LoadElement(), QString::fromLatin1(column));
    }
    // The stored column of the node's row.
    QString Stored(CNodeData* node, const char* column)
    {
        return Column(QStringLiteral("select %1 from %2 where ID = %3")
                          .arg(QString::fromLatin1(column), GetElementTableName(node->Type()))
                          .arg(node->GetElementId()))
            .value(0);
    }
    static void Tick(CBatchRoomInputs& inputs, int type, const char* control, const QString& text)
    {
        SBatchRowInput& row = inputs.Row(type, QString::fromLatin1(control));
        row.Ticked = true;
        row.Text = text;
    }
    static void Choose(CBatchRoomInputs& inputs, int type, const char* control, int index, bool tick = true)
    {
        SBatchRowInput& row = inputs.Row(type, QString::fromLatin1(control));
        row.Ticked = tick;
        row.Index = index;
    }
    // Every row written from now on, in order, as "<table> <ID>".
    void LogWrites()
    {
        Exec(QStringLiteral("create temp table if not exists log(seq integer primary key autoincrement, what text)"));
        for (const char* table : {"Room", "OutsideWall", "InsideWall", "Lighting", "Ceiling"})
            Exec(QStringLiteral("create temp trigger if not exists log_%1 after update of Status on %1 begin "
                                "insert into log(what) values('%1 ' || new.ID); end")
                     .arg(QString::fromLatin1(table)));
        Exec(QStringLiteral("delete from temp.log"));
    }
    QStringList Log() { return Column(QStringLiteral("select what from temp.log order by seq")); }
    // Clicks the page's tab.
    static void ClickTab(TBatchRoom& form, int type)
    {
        const QString caption =
            QString::fromUtf8(CBatchRoomRows::Pages()[static_cast<size_t>(CBatchRoomRows::PageOf(type))].Caption).trimmed();
        for (QToolButton* tab : form.AdvPageControl2->findChildren<QToolButton*>())
            if (tab->text() == caption)
                QTest::mouseClick(tab, Qt::LeftButton);
        ASSERT_EQ(form.ActivePage(), CBatchRoomRows::PageOf(type));
    }
    // Opens the row's list with the mouse (ticking the row first when it is not) and moves to the
    // item with the arrow keys, Enter choosing it.
    static void PickByKeys(TBatchRoom& form, int type, const char* control, int item)
    {
        QCheckBox* check = form.RowCheck(type, QString::fromLatin1(control));
        if (!check->isChecked())
            QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(6, check->height() / 2));
        auto* list = static_cast<QComboBox*>(form.RowInput(type, QString::fromLatin1(control)));
        ASSERT_TRUE(list->isEnabled());
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        for (int at = view->currentIndex().row(); at != item; at += at < item ? 1 : -1)
            QTest::keyClick(view, at < item ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
    }
    // Clicks the node's item in the tree.
    static void ClickItem(QTreeWidget& tree, const CNodeData* node)
    {
        for (QTreeWidgetItem* item : CBulkTree::Items(tree))
            if (CBulkTree::NodeOf(item) == node) {
                tree.scrollToItem(item);
                const QRect rect = tree.visualItemRect(item);
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(rect.right() - 4, rect.center().y()));
            }
        ASSERT_EQ(CBulkTree::NodeOf(tree.currentItem()), node);
    }
    // Ticks or unticks the room (a storey: its rooms) by its box in the dialog's tree.
    static void TickRoom(TCheckTreeView& tree, const CNodeData* room)
    {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(ItemOf(tree, room)).center());
    }
    // On the page of the type: the heating list's "采暖房间" chosen by the keys, the room row ticked
    // and the first room of the caption (of as many as the drop-down is expected to show) picked
    // from its drop-down with the mouse.
    static void PickHeatedNeighbour(TBatchRoom& dialog, int type, const char* list, int heated, const char* names,
                                    const QString& caption, int shown = 1)
    {
        ClickTab(dialog, type);
        PickByKeys(dialog, type, list, heated);
        QCheckBox* check = dialog.RowCheck(type, QString::fromLatin1(names));
        if (!check->isChecked())
            ClickBox(check);
        QWidget* button = dialog.RowButton(type, QString::fromLatin1(names));
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        TPopupTree& popup = TPopupTree::SharedPopupTree();
        ASSERT_TRUE(popup.isVisible());
        const QList<QTreeWidgetItem*> found = popup.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), shown);
        ClickThroughWindow(popup, found.first());
        ASSERT_FALSE(popup.isVisible());
    }
    // Page y just under each of the rows.
    static QList<int> LineBottoms(const TBatchRoom& form, int type, const QStringList& controls)
    {
        QList<int> ys;
        for (const QString& control : controls) {
            QWidget* line = form.RowLine(type, control);
            ys << line->mapTo(form.RowGrid(type, control)->parentWidget(), QPoint(0, line->height())).y();
        }
        return ys;
    }
    // Whether the grid's line colour runs along each page y, in the gap beside the rows.
    static QList<bool> GridLinesDrawn(TRowLineGrid& grid, const QList<int>& ys)
    {
        QWidget* page = grid.parentWidget();
        const QImage image = page->grab().toImage();
        const QColor line = grid.LineColour();
        QList<bool> drawn;
        for (int y : ys) {
            const qreal ratio = image.devicePixelRatio();
            const QColor pixel = image.pixelColor(qRound(page->width() / 2 * ratio), qRound(y * ratio));
            drawn << (pixel == line);
        }
        return drawn;
    }
    // The project tree shown with the item at the path selected, and the heating design type 7
    // current as the project's until the test resets it.
    void HeatingWithSelected(CProjectData& heating, const QString& path)
    {
        Show();
        m_host.View.Select(ItemAt(m_host.View, path));
        heating.DesignType = 7;
        CProjectData::SetCurrent(&heating);
    }
    // The apply over the room is refused, naming the holder and why.
    static void ExpectRefused(const CBatchRoomInputs& inputs, CNodeData* room, const CNodeData* holder, const char* refusal)
    {
        CBatchRoomApply apply(inputs);
        try {
            apply.Apply({room});
            ADD_FAILURE() << "applied";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("%1：%2，工程未作任何修改。")
                                       .arg(holder->GetFullPath(QStringLiteral("~")), QString::fromUtf8(refusal)));
        }
    }
    static QString Row(const char* table, CNodeData* node)
    {
        return QStringLiteral("%1 %2").arg(QString::fromLatin1(table)).arg(node->GetElementId());
    }
};
} // namespace

TEST_F(BatchRoom, EveryRowWritesAColumnOfItsElementClass)
{
    const std::vector<SBatchPage>& pages = CBatchRoomRows::Pages();
    ASSERT_EQ(pages.size(), 26u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(pages[static_cast<size_t>(i)].Type, i + 3);
    EXPECT_EQ(pages[25].Type, 29);
    EXPECT_EQ(CBatchRoomRows::PageOf(28), -1);

    for (const SBatchRow& row : CBatchRoomRows::Rows()) {
        SCOPED_TRACE(std::string(row.Caption) + " " + row.Control);
        const std::unique_ptr<CElementBase> element = CElementManage::CreateElement(row.Type);
        ASSERT_TRUE(element);
        for (const char* column : {row.Attribute, row.Second, row.AltAttribute})
            if (column) {
                EXPECT_TRUE(EleAttrsReadColumn(*element, QString::fromLatin1(column)).isValid()) << column;
            }
        if (row.Switch) {
            const int list = CBatchRoomRows::Find(row.Type, QString::fromLatin1(row.Switch));
            ASSERT_GE(list, 0);
            EXPECT_EQ(CBatchRoomRows::Rows()[static_cast<size_t>(list)].Input, EBatchInput::List);
        }
    }
    for (const SBatchPage& page : pages) {
        QString first;
        QString second;
        if (!CBatchRoomRows::Dimensions(page.Type, first, second))
            continue;
        const std::unique_ptr<CElementBase> element = CElementManage::CreateElement(page.Type);
        for (const QString& column : {first, second, QStringLiteral("Area"), QStringLiteral("IsLWInputArea")})
            EXPECT_TRUE(EleAttrsReadColumn(*element, column).isValid()) << page.Type << column.toStdString();
    }
}

TEST_F(BatchRoom, SizesGiveTheAreaOrTheTypedArea)
{
    struct Case
    {
        const char* length; // null: not ticked
        const char* area;
        double expectedArea;
        int typed;
    };
    // The wall is 3 m high with a typed area of 10 m².
    const Case cases[] = {
        {"5", nullptr, 15, 0},
        {nullptr, "12", 12, 1},
        {"5", "12", 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length ? c.length : "-") + " " + (c.area ? c.area : "-"));
        CNodeData* room = Room();
        CNodeData* wall = Make(room, 9);
        Set(wall, "Height", 3.0);
        Set(wall, "Area", 10.0);
        Set(wall, "IsLWInputArea", 1);
        CBatchRoomInputs inputs;
        if (c.length)
            Tick(inputs, 9, "ControlEdit50", QString::fromLatin1(c.length));
        if (c.area)
            Tick(inputs, 9, "ControlEdit52", QString::fromLatin1(c.area));
        CBatchRoomApply apply(inputs);
        EXPECT_EQ(apply.Apply({room}), 1);
        EXPECT_EQ(Stored(wall, "Area").toDouble(), c.expectedArea);
        EXPECT_EQ(Stored(wall, "IsLWInputArea").toInt(), c.typed);
        EXPECT_EQ(Memory(wall, "Area").toDouble(), c.expectedArea);
        if (c.length) {
            EXPECT_EQ(Stored(wall, "Length").toDouble(), 5);
        }
    }
}

// A window's crack length follows a size or an area written while it holds the default of the size
// input before (width + 2 x height, two sashes; by its area, a square window: 3·√area), as on the
// window's page; one typed, or written with the size, stays as given.
TEST_F(BatchRoom, AWindowsCrackLengthFollowsItsSizeWhileItHoldsItsDefault)
{
    struct Case
    {
        double crack;      // stored before, for a window 1.5 m wide and 1.8 m high
        const char* box;   // the row written: width 3 m (ControlEdit53) or area 4 m² (ControlEdit48)
        const char* typed; // the crack length row; null: not ticked
        double expected;
    };
    const Case cases[] = {
        {5.1, "ControlEdit53", nullptr, 6.6},
        {4.0, "ControlEdit53", nullptr, 4.0},
        {5.1, "ControlEdit53", "7", 7.0},
        {5.1, "ControlEdit48", nullptr, 6.0},
        {4.0, "ControlEdit48", nullptr, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.crack));
        CNodeData* room = Room();
        CNodeData* window = Make(Make(room, 9), 10);
        Set(window, "Length", 1.5);
        Set(window, "Height", 1.8);
        Set(window, "ApertureLength", c.crack);
        // The crack length row is the heating types'.
        CProjectData project;
        project.DesignType = c.typed ? 7 : 3;
        CProjectData::SetCurrent(&project);
        const auto reset = qScopeGuard([] { CProjectData::SetCurrent(nullptr); });
        CBatchRoomInputs inputs;
        Tick(inputs, 10, c.box, QString::fromLatin1(std::string(c.box) == "ControlEdit53" ? "3" : "4"));
        if (c.typed)
            Tick(inputs, 10, "ControlEdit56", QString::fromLatin1(c.typed));
        CBatchRoomApply apply(inputs);
        EXPECT_EQ(apply.Apply({room}), 1);
        EXPECT_NEAR(Stored(window, "ApertureLength").toDouble(), c.expected, 1e-9);
    }
}

TEST_F(BatchRoom, TheRoomsLightingPowerGoesWhereTheDefaultSays)
{
    struct Case
    {
        const char* to;
        double lamp, concealed, inside, outside;
    };
    // Room 20 m² at 11 W/m²; the lamps start at 1, 2, 3 and 4 W.
    const Case cases[] = {
        {"2", 0, 0, 220, 0},
        {"0", 220, 0, 0, 0},
        {"7", 1, 2, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        m_defaults.SetValue(QStringLiteral("LightingPowerTo"), QString::fromLatin1(c.to));
        CNodeData* room = Room();
        CNodeData* folder = Make(room, 30);
        CNodeData* lighting = Make(folder, 5); // in a folder: still the room's
        Set(lighting, "LampPower", 1.0);
        Set(lighting, "ConcealedFluorescencePower", 2.0);
        Set(lighting, "ExposedFluorescencePower_Inside", 3.0);
        Set(lighting, "ExposedFluorescencePower_Outside", 4.0);
        LogWrites();
        CBatchRoomInputs inputs;
        Tick(inputs, 3, "ControlEdit156", QStringLiteral("11"));
        // The lighting page's own lamp power gives way to the rule.
        Tick(inputs, 5, "ControlEdit2", QStringLiteral("99"));
        CBatchRoomApply apply(inputs);
        EXPECT_EQ(apply.Apply({room}), 1);
        EXPECT_EQ(Stored(lighting, "LampPower").toDouble(), c.to[0] == '7' ? 99 : c.lamp);
        EXPECT_EQ(Stored(lighting, "ConcealedFluorescencePower").toDouble(), c.concealed);
        EXPECT_EQ(Stored(lighting, "ExposedFluorescencePower_Inside").toDouble(), c.inside);
        EXPECT_EQ(Stored(lighting, "ExposedFluorescencePower_Outside").toDouble(), c.outside);
        EXPECT_EQ(Stored(room, "LightingPower").toDouble(), 11);
        // Lighting page, lighting rule (stored in every case), room.
        EXPECT_EQ(Log(), QStringList({Row("Lighting", lighting), Row("Lighting", lighting), Row("Room", room)}));
    }
}

TEST_F(BatchRoom, ALightingDefaultThatIsNoWholeNumberRefusesBeforeAnythingIsWritten)
{
    CNodeData* room = Room();
    Make(room, 5);
    for (const char* to : {"x", "", "2.5"}) {
        SCOPED_TRACE(to);
        m_defaults.SetValue(QStringLiteral("LightingPowerTo"), QString::fromLatin1(to));
        CBatchRoomInputs inputs;
        Tick(inputs, 3, "ControlEdit153", QStringLiteral("6"));
        EXPECT_THROW(CBatchRoomApply{inputs}, Exception);
    }
    EXPECT_EQ(Stored(room, "Width").toDouble(), 4);
    // Without a size or density ticked the default is not read.
    CBatchRoomInputs inputs;
    Tick(inputs, 3, "ControlEdit155", QStringLiteral("3.6"));
    EXPECT_EQ(CBatchRoomApply(inputs).Apply({room}), 1);
    EXPECT_EQ(Stored(room, "Height").toDouble(), 3.6);
}

TEST_F(BatchRoom, NumbersAreReadAsTheirRowsSayOrRefusedNamingTheBox)
{
    CNodeData* room = Room();
    CNodeData* food = Make(room, 25);
    CNodeData* attic = Make(room, 19);
    CBatchRoomInputs inputs;
    Tick(inputs, 25, "ControlEdit139", QStringLiteral("12.9"));
    Tick(inputs, 19, "ControlEdit114", QStringLiteral("0.6"));
    EXPECT_EQ(CBatchRoomApply(inputs).Apply({room}), 1);
    EXPECT_EQ(Stored(food, "PeopleQuantity"), QStringLiteral("12"));
    EXPECT_EQ(Stored(attic, "RibDistance").toDouble(), 0.6);

    struct Case
    {
        int type;
        const char* control;
        const char* text;
        const char* message;
    };
    // A count of 2.5 windows is refused, not stored as 0.
    const Case cases[] = {
        {10, "ControlEdit55", "2.5", "“外窗”页的“数量”中的“2.5”不是整数，请输入整数后再修改。"},
        {9, "ControlEdit50", "abc", "“外墙”页的“长（m）”中的“abc”不是数值，请输入数值后再修改。"},
        {3, "ControlEdit152", "", "“房间”页的“长（m）”中的“”不是数值，请输入数值后再修改。"},
        // Numbers outside the physical range of their column.
        {10, "ControlEdit55", "-2", "“外窗”页的“数量”的值“-2”无效，应在0到10000之间，请改正后再修改。"},
        {10, "ControlEdit55", "20000", "“外窗”页的“数量”的值“20000”无效，应在0到10000之间，请改正后再修改。"},
        {9, "ControlEdit50", "-5", "“外墙”页的“长（m）”的值“-5”无效，应在0到1000之间，请改正后再修改。"},
        {3, "ControlEdit152", "1e300", "“房间”页的“长（m）”的值“1e300”无效，应在0到1000之间，请改正后再修改。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CBatchRoomInputs bad;
        Tick(bad, 25, "ControlEdit139", QStringLiteral("3"));
        Tick(bad, c.type, c.control, QString::fromUtf8(c.text));
        try {
            CBatchRoomApply apply(bad);
            ADD_FAILURE() << "accepted";
        } catch (const CBatchInputError& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
            EXPECT_EQ(error.Row, CBatchRoomRows::Find(c.type, QString::fromLatin1(c.control)));
        }
    }
    EXPECT_EQ(Stored(food, "PeopleQuantity"), QStringLiteral("12"));
}

TEST_F(BatchRoom, RowsBehindAListAreWrittenForTheirChoice)
{
    CNodeData* room = Room();
    CNodeData* wall = Make(room, 13);
    CNodeData* ceiling = Make(room, 16);
    CNodeData* equipment = Make(room, 7);
    Set(wall, "Summer_NearRoomDeltaT", 1.0);
    Set(ceiling, "NearRoomDeltaT_Sum", 2.0);
    Set(equipment, "NormalSimUseCoefficient", 0.1);
    Set(equipment, "SimultaneousUseCoefficient", 0.2);

    // A difference needs "直接输入…" (4) on its cooling list, on the wall as on the ceiling: a row
    // hidden behind another choice writes nothing a run would not read.
    CBatchRoomInputs inputs;
    Choose(inputs, 13, "ComboBox21", 0, false);
    Tick(inputs, 13, "ControlEdit83", QStringLiteral("7"));
    Choose(inputs, 16, "ComboBox28", 0, false);
    Tick(inputs, 16, "ControlEdit96", QStringLiteral("8"));
    Choose(inputs, 7, "ComboBox2", 2, false);
    Tick(inputs, 7, "ControlEdit16", QStringLiteral("0.9"));
    LogWrites();
    EXPECT_FALSE(CBatchRoomApply(inputs).HasWrites());
    EXPECT_EQ(Stored(wall, "Summer_NearRoomDeltaT").toDouble(), 1);
    EXPECT_EQ(Stored(ceiling, "NearRoomDeltaT_Sum").toDouble(), 2);
    EXPECT_EQ(Log(), QStringList());

    Choose(inputs, 13, "ComboBox21", 4, false);
    Choose(inputs, 16, "ComboBox28", 4, false);
    for (int method : {0, 1}) {
        Choose(inputs, 7, "ComboBox2", method, false);
        Tick(inputs, 7, "ControlEdit16", method == 0 ? QStringLiteral("0.5") : QStringLiteral("0.6"));
        CBatchRoomApply(inputs).Apply({room});
    }
    EXPECT_EQ(Stored(wall, "Summer_NearRoomDeltaT").toDouble(), 7);
    EXPECT_EQ(Stored(ceiling, "NearRoomDeltaT_Sum").toDouble(), 8);
    EXPECT_EQ(Stored(equipment, "NormalSimUseCoefficient").toDouble(), 0.5);
    EXPECT_EQ(Stored(equipment, "SimultaneousUseCoefficient").toDouble(), 0.6);
}

// A value the run reads only behind a tick or a choice is written with it, whether or not the row of
// that tick or choice is ticked: the choice the editor shows beside the value, or the tick set. A
// switch that already reads the value (a window shaded inside and outside) stays.
TEST_F(BatchRoom, AValueReadBehindASwitchIsWrittenWithTheSwitch)
{
    struct SCase
    {
        const char* what;
        int type;
        const char* row;
        const char* text;
        const char* list; // the list the row stands behind, as it shows
        int shown;
        const char* column;
        const char* switchColumn;
        int before;
        int after;
        int designType = 3; // one that offers the row
    };
    const SCase cases[] = {
        {"the room's winter gain coefficient", 3, "ControlEdit162", "0.6", nullptr, -1, "WinterHeatGainCoefficient",
         "Is_WinterHeatGainCoefficient", 0, 1},
        {"a wall's summer difference", 13, "ControlEdit83", "5", "ComboBox21", 4, "Summer_NearRoomDeltaT",
         "AdjacentRoomStatus", 1, 4},
        {"a wall's discount", 13, "ControlEdit82", "0.7", "ComboBox21", 5, "Coefficient", "AdjacentRoomStatus", 4, 5},
        {"a wall's typed heating difference", 13, "ControlEdit81", "6", "ComboBox24", 4, "Temperature_Range",
         "AdjacentRoomStatus_Heating", 1, 4, 7},
        {"a ceiling's winter difference", 16, "ControlEdit97", "3", "ComboBox28", 4, "NearRoomDeltaT_Win",
         "AdjacentRoomStatus", 0, 4},
        {"a floor's typed heating difference", 21, "ControlEdit128", "4", "ComboBox34", 7, "Temperature_Range",
         "AdjacentRoomStatus_Heating", 5, 7, 7},
        {"a window's outside shade", 10, "ControlEdit57", "1.2", "ComboBox16", 2, "OutsideShield_B", "ShieldType", 0, 2},
        {"a window shaded both ways", 10, "ControlEdit57", "1.3", "ComboBox16", 2, "OutsideShield_B", "ShieldType", 3, 3},
        {"a door's inside shade", 11, "ComboBox18", "2", "ComboBox19", 3, "InsideShieldMaterials", "ShieldType", 2, 3},
        {"electronic equipment's power", 7, "ControlEdit14", "300", "ComboBox2", 1, "Power", "EleCatMethod", 2, 1},
        {"electronic equipment's heat release", 7, "ControlEdit19", "250", "ComboBox2", 2, "HeatRelease",
         "EleCatMethod", 0, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CNodeData* room = Room();
        CNodeData* node = c.type == 3 ? room : Make(c.type == 10 || c.type == 11 ? Make(room, 9) : room, c.type);
        Set(node, c.switchColumn, c.before);
        CProjectData project;
        project.DesignType = c.designType;
        CProjectData::SetCurrent(&project);
        const auto reset = qScopeGuard([] { CProjectData::SetCurrent(nullptr); });
        CBatchRoomInputs inputs;
        if (c.list)
            Choose(inputs, c.type, c.list, c.shown, false);
        SBatchRowInput& row = inputs.Row(c.type, QString::fromLatin1(c.row));
        row.Ticked = true;
        row.Text = QString::fromLatin1(c.text);
        row.Index = QString::fromLatin1(c.text).toInt();
        ASSERT_EQ(CBatchRoomApply(inputs).Apply({room}), 1);
        const double expected = CBatchRoomRows::Rows()[static_cast<size_t>(CBatchRoomRows::Find(c.type, QString::fromLatin1(c.row)))].Input ==
                                        EBatchInput::List
                                    ? row.Index
                                    : QString::fromLatin1(c.text).toDouble();
        EXPECT_EQ(Stored(node, c.column).toDouble(), expected);
        EXPECT_EQ(Stored(node, c.switchColumn).toInt(), c.after);
    }
}

TEST_F(BatchRoom, EachRoomIsWrittenWholeBeforeTheNext)
{
    m_defaults.SetValue(QStringLiteral("LightingPowerTo"), QStringLiteral("1"));
    CNodeData* a = Room();
    CNodeData* aWall = Make(a, 9);
    CNodeData* aLighting = Make(a, 5);
    CNodeData* aInside = Make(a, 13);
    Set(aInside, "Winter_Heat_Transfer", 0);
    CNodeData* b = Room();
    CNodeData* bWall = Make(b, 9);
    LogWrites();

    CBatchRoomInputs inputs;
    Tick(inputs, 9, "ControlEdit50", QStringLiteral("6"));
    Tick(inputs, 3, "ControlEdit153", QStringLiteral("5"));
    Choose(inputs, 3, "ComboBox37", 1);
    EXPECT_EQ(CBatchRoomApply(inputs).Apply({a, b}), 2);
    EXPECT_EQ(Log(), QStringList({Row("OutsideWall", aWall), Row("Lighting", aLighting), Row("InsideWall", aInside),
                                  Row("Room", a), Row("OutsideWall", bWall), Row("Room", b)}));
    EXPECT_EQ(Stored(a, "Area").toDouble(), 25);
    EXPECT_EQ(Stored(aLighting, "ConcealedFluorescencePower").toDouble(),
              25 * Memory(a, "LightingPower").toDouble());
    EXPECT_EQ(Stored(aInside, "Winter_Heat_Transfer").toInt(), 1);
    EXPECT_EQ(Stored(a, "IsWinter_Heat_Transfer").toInt(), 1);
}

TEST_F(BatchRoom, AFailureLeavesRowsAndObjectsAsTheyWere)
{
    CNodeData* a = Room();
    CNodeData* aWall = Make(a, 9);
    CNodeData* b = Room();
    Make(b, 9);
    const double length = Memory(aWall, "Length").toDouble();
    // The second room's row is refused quietly, then with an error of the database.
    for (const char* action : {"ignore", "abort, 'refused'"}) {
        SCOPED_TRACE(action);
        Exec(QStringLiteral("create trigger t before update on Room when old.ID = %1 begin select raise(%2); end")
                 .arg(b->GetElementId())
                 .arg(QString::fromLatin1(action)));
        CBatchRoomInputs inputs;
        Tick(inputs, 9, "ControlEdit50", QStringLiteral("9"));
        Tick(inputs, 3, "ControlEdit155", QStringLiteral("4.2"));
        CBatchRoomApply apply(inputs);
        EXPECT_THROW(apply.Apply({a, b}), Exception);
        EXPECT_EQ(Stored(aWall, "Length").toDouble(), length);
        EXPECT_EQ(Memory(aWall, "Length").toDouble(), length);
        EXPECT_EQ(Stored(a, "Height").toDouble(), Memory(a, "Height").toDouble());
        EXPECT_NE(Memory(a, "Height").toDouble(), 4.2);
        Exec(QStringLiteral("drop trigger t"));
    }
}

// Values written together are held to what ties them: a room 0.2 m high has no volume to condition,
// nor does its floor of 20 m² carry a lamp of 10 MW.
TEST_F(BatchRoom, AWrittenRoomThatBreaksARuleRefusesTheApply)
{
    CNodeData* room = Room();
    CNodeData* lighting = Make(room, 5);
    const struct
    {
        CNodeData* node;
        int type;
        const char* control;
        const char* column;
        const char* typed;
        const char* refusal;
    } cases[] = {
        {room, 3, "ControlEdit155", "Height", "0.2", "高度的值“0.2”无效，房间高度应不小于1m"},
        {lighting, 5, "ControlEdit2", "LampPower", "10000000",
         "照明功率之和的值“10000000”无效，相当于每平方米地面500000W（房间地面20m²），不能超过2000W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QString stored = Stored(c.node, c.column);
        CBatchRoomInputs inputs;
        Tick(inputs, c.type, c.control, QString::fromLatin1(c.typed));
        ExpectRefused(inputs, room, c.node, c.refusal);
        EXPECT_EQ(Stored(c.node, c.column), stored);
        EXPECT_EQ(Memory(c.node, c.column).toDouble(), stored.toDouble());
    }

    // Two lamps of 30 kW: 1.5 kW/m² each, 3 kW/m² together.
    Make(room, 5);
    const QString stored = Stored(lighting, "LampPower");
    CBatchRoomInputs inputs;
    Tick(inputs, 5, "ControlEdit2", QStringLiteral("30000"));
    CBatchRoomApply apply(inputs);
    try {
        apply.Apply({room});
        ADD_FAILURE() << "applied";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), room->GetFullPath(QStringLiteral("~")) +
                                   QStringLiteral("：房间的照明功率之和的值“60000”无效，相当于每平方米地面3000W（房间地面20m²），"
                                                  "不能超过2000W，工程未作任何修改。"));
    }
    EXPECT_EQ(Stored(lighting, "LampPower"), stored);
}

// "朝向" set to "0-水平" lays the room's outside walls flat over it: with "长" they are held to the
// room's plan as a roof is (a slab of the 5 × 4 m room is at most 30 m²), each and together, and the
// apply is refused naming why.
TEST_F(BatchRoom, OutsideWallsLaidFlatAreHeldToTheRoomsPlan)
{
    CNodeData* room = Room();
    CNodeData* walls[] = {Make(room, 9), Make(room, 9)};
    for (CNodeData* wall : walls) {
        Set(wall, "IsLWInputArea", 0);
        Set(wall, "Direction", 1);
        Set(wall, "Length", 4.0);
        Set(wall, "Height", 3.3);
    }
    const struct
    {
        const char* length;
        CNodeData* holder;
        const char* refusal;
    } cases[] = {
        {"16", walls[0], "面积的值“52.8”无效，水平的墙大于长5m、宽4m的房间的楼板所能有的30m²"},
        {"8", walls[0], "长度的值“8”无效，水平的墙长8m、宽3.3m，放不进长5m、宽4m的房间的平面（四边各加2m，计入墙角的墙厚）"},
        {"5", room, "房间水平的墙的水平投影之和的值“33”无效，大于长5m、宽4m的房间的楼板所能有的30m²"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        CBatchRoomInputs inputs;
        Choose(inputs, 9, "ComboBox12", 0);
        Tick(inputs, 9, "ControlEdit50", QString::fromLatin1(c.length));
        ExpectRefused(inputs, room, c.holder, c.refusal);
        for (CNodeData* wall : walls) {
            EXPECT_EQ(Stored(wall, "Direction"), QStringLiteral("1"));
            EXPECT_EQ(Stored(wall, "Length").toDouble(), 4.0);
        }
    }
}

// The roofs' sizes written are held to the room together: two faces at 89.9° of no facing given,
// 1000 m² each (999.998 m² seen from the side), pass the 5 × 4 m room alone (over the longest line
// of its plan, hypot(7, 6) = 9.2 m, they rise 108.5 m) and together rise 216.9 m, higher than a room
// can be (200 m); facing south and north, 750 m² each stand over the room's longer side (7 m with
// the corners) and rise together 214.3 m (they were written); a glass roof steeper than 60° takes a
// horizontal surface's sun. Each apply is refused naming why, nothing written.
TEST_F(BatchRoom, RoofsWrittenAreHeldToTheRoomTogether)
{
    CNodeData* room = Room();
    CNodeData* roofs[] = {Make(room, 17), Make(room, 17)};
    for (CNodeData* roof : roofs) {
        Set(roof, "IsLWInputArea", 1);
        Set(roof, "Area", 0.0);
        Set(roof, "Obliquity", 89.9);
        Set(roof, "Direction", 0);
    }
    CNodeData* glass = Make(room, 20);
    Set(glass, "Obliquity", 0.0);
    const struct
    {
        int type;
        const char* control;
        const char* typed;
        CNodeData* holder;
        const char* refusal;
    } cases[] = {
        {17, "ControlEdit103", "1000", room,
         "房间未定朝向的倾角不小于60°的屋面竖直投影之和的值“2000”无效，并排在长5m、宽4m的房间上（平面最长9.2m）"
         "至少高出216.9m，超过房间所能有的高度200m"},
        {20, "ControlEdit119", "61", glass,
         "倾角的值“61”无效，倾角大于60°的玻璃屋顶近于竖直，而计算按水平面取日射，应作为玻璃幕墙输入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CBatchRoomInputs inputs;
        Tick(inputs, c.type, c.control, QString::fromLatin1(c.typed));
        ExpectRefused(inputs, room, c.holder, c.refusal);
        EXPECT_EQ(Stored(roofs[0], "Area").toDouble(), 0);
        EXPECT_EQ(Stored(glass, "Obliquity").toDouble(), 0);
    }

    Set(roofs[0], "Direction", 1);
    Set(roofs[1], "Direction", 5);
    CBatchRoomInputs faced;
    Tick(faced, 17, "ControlEdit103", QStringLiteral("750"));
    ExpectRefused(faced, room, room,
                  "房间朝向北和南的倾角不小于60°的屋面竖直投影之和（朝向相反的相加，朝向相近的按其投影计）的值“1500”无效，"
                  "并排在长5m、宽4m的房间朝向北的一边7m（四边各加2m，计入墙角的墙厚）上至少高出214.3m，"
                  "超过房间所能有的高度200m");
    EXPECT_EQ(Stored(roofs[0], "Area").toDouble(), 0);
}

// A possible but unusual value is written and named once, by the room's path, when it comes in:
// not again when the rooms already hold it, not for a usual value.
TEST_F(BatchRoom, AnUnusualValueIsWrittenAndNamedWhenItComesIn)
{
    CNodeData* a = Room();
    CNodeData* b = Room();
    const auto applied = [&](const QString& summer) {
        CBatchRoomInputs inputs;
        Tick(inputs, 3, "ControlEdit161", summer);
        CBatchRoomApply apply(inputs);
        apply.Apply({a, b});
        return apply.Unusual();
    };
    const QStringList warned = applied(QStringLiteral("32"));
    ASSERT_EQ(warned.size(), 2) << warned.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warned[0].startsWith(a->GetFullPath(QStringLiteral("~")) + QStringLiteral("：")));
    EXPECT_TRUE(warned[0].contains(QStringLiteral("夏季空调设计温度"))) << warned[0].toStdString();
    EXPECT_TRUE(warned[1].startsWith(b->GetFullPath(QStringLiteral("~")) + QStringLiteral("：")));
    EXPECT_EQ(Stored(a, "SummerACTemperature").toDouble(), 32);
    EXPECT_TRUE(applied(QStringLiteral("32")).isEmpty());
    EXPECT_TRUE(applied(QStringLiteral("26")).isEmpty());
}

TEST_F(BatchRoom, TheDialogSaysWhatItDid)
{
    CNodeData* a = Room();
    CNodeData* b = Room();
    CNodeData* bWall = Make(b, 9);
    TBatchRoom form;
    form.FormShow();
    EXPECT_TRUE(form.CheckedRooms().isEmpty());

    form.Button1Click();
    form.CheckTreeView3->SetCheck(form.CheckTreeView3->topLevelItem(0), false);
    EXPECT_EQ(form.CheckedRooms(), QList<CNodeData*>({a, b}));
    form.Button1Click();
    // Only outside windows, which neither room has.
    form.RowCheck(10, QStringLiteral("ControlEdit53"))->setChecked(true);
    static_cast<QLineEdit*>(form.RowInput(10, QStringLiteral("ControlEdit53")))->setText(QStringLiteral("2"));
    form.Button1Click();
    EXPECT_EQ(form.Changes(), 0);

    // A box without a number is named, its page shown, nothing written.
    form.RowCheck(9, QStringLiteral("ControlEdit50"))->setChecked(true);
    form.Button1Click();
    EXPECT_EQ(form.ActivePage(), CBatchRoomRows::PageOf(9));
    static_cast<QLineEdit*>(form.RowInput(9, QStringLiteral("ControlEdit50")))->setText(QStringLiteral("7"));
    form.Button1Click();
    EXPECT_EQ(form.Changes(), 1);
    EXPECT_EQ(Stored(bWall, "Length").toDouble(), 7);
    EXPECT_EQ(Dialogs().Messages,
              QStringList({"请选择修改节点!", "请勾选要修改的参数!", "勾选的房间中没有要修改的元素，工程未作任何修改。",
                           "“外墙”页的“长（m）”中的“”不是数值，请输入数值后再修改。", "修改成功!已修改1个元素。"}));
}

TEST_F(BatchRoom, APageShowsTheFirstTickedRoomThatHoldsItsKind)
{
    CNodeData* a = Room();
    CNodeData* b = Room();
    Set(a, "Height", 3.1);
    CNodeData* wall = Make(b, 9);
    Set(wall, "Length", 8.5);
    CNodeData* door = Make(wall, 11);
    Set(door, "IsColdAir", 1);
    TBatchRoom form;
    form.FormShow();
    form.CheckTreeView3->SetCheck(form.CheckTreeView3->topLevelItem(0), false);
    form.ShowCurrentPage();
    EXPECT_EQ(static_cast<QLineEdit*>(form.RowInput(3, QStringLiteral("ControlEdit155")))->text(),
              QStringLiteral("3.1"));
    form.SetActivePage(CBatchRoomRows::PageOf(9));
    EXPECT_EQ(static_cast<QLineEdit*>(form.RowInput(9, QStringLiteral("ControlEdit50")))->text(),
              QStringLiteral("8.5"));
    form.SetActivePage(CBatchRoomRows::PageOf(11));
    EXPECT_EQ(static_cast<QComboBox*>(form.RowInput(11, QStringLiteral("ComboBox20")))->currentIndex(), 0);

    // Ticking a row enables exactly its inputs.
    QCheckBox* length = form.RowCheck(9, QStringLiteral("ControlEdit50"));
    EXPECT_FALSE(form.RowInput(9, QStringLiteral("ControlEdit50"))->isEnabled());
    length->setChecked(true);
    EXPECT_TRUE(form.RowInput(9, QStringLiteral("ControlEdit50"))->isEnabled());
    EXPECT_FALSE(form.RowInput(9, QStringLiteral("ControlEdit51"))->isEnabled());
    QCheckBox* construction = form.RowCheck(9, QStringLiteral("EleMaterialEdit1"));
    construction->setChecked(true);
    EXPECT_TRUE(form.RowButton(9, QStringLiteral("EleMaterialEdit1"))->isEnabled());
}

// The values beside the rows are the highlighted room's, not the first ticked room's.
// A facing the wall's file lacks (NULL, '', '南') is shown as none and kept by an apply of the wall's
// other columns; a facing chosen, even "0-水平", is written, and one ticked with none chosen is
// refused. Any column applied wrote the 0 the facing read as.
TEST_F(BatchRoom, AFacingTheFileLacksIsShownAsNoneAndKeptWhenOtherColumnsAreWritten)
{
    CNodeData* room = Room();
    CNodeData* wall = Make(room, 9);
    Set(wall, "Height", 3.0);
    const auto facing = [&] {
        return Column(QStringLiteral("select typeof(Direction) || ':' || ifnull(Direction, '') from OutsideWall where ID = %1")
                          .arg(wall->GetElementId()))
            .value(0);
    };
    for (const char* stored : {"NULL", "''", "'南'"}) {
        SCOPED_TRACE(stored);
        Exec(QStringLiteral("update OutsideWall set Direction = %1").arg(QString::fromUtf8(stored)));
        wall->ReleaseElements(false, true);
        const QString before = facing();
        {
            TBatchRoom form;
            form.FormShow();
            form.CheckTreeView3->SetCheck(form.CheckTreeView3->topLevelItem(0), false);
            form.ShowCurrentPage();
            form.SetActivePage(CBatchRoomRows::PageOf(9));
            EXPECT_EQ(static_cast<QComboBox*>(form.RowInput(9, QStringLiteral("ComboBox12")))->currentIndex(), -1);
        }
        for (const char* control : {"ControlEdit50", "ControlEdit51"}) {
            CBatchRoomInputs inputs;
            Tick(inputs, 9, control, QStringLiteral("4"));
            CBatchRoomApply apply(inputs);
            EXPECT_EQ(apply.Apply({room}), 1);
            EXPECT_EQ(facing(), before) << control;
        }
    }
    CBatchRoomInputs none;
    Choose(none, 9, "ComboBox12", -1);
    EXPECT_THROW(CBatchRoomApply{none}, CBatchInputError);
    CBatchRoomInputs flat;
    Choose(flat, 9, "ComboBox12", 0);
    CBatchRoomApply apply(flat);
    EXPECT_EQ(apply.Apply({room}), 1);
    EXPECT_EQ(facing(), QStringLiteral("integer:0"));
}

TEST_F(BatchRoom, APageShowsTheHighlightedRoom)
{
    CNodeData* first = Room();
    CNodeData* second = Room();
    Set(Make(first, 5), "LampPower", 5400.0);
    Set(Make(second, 5), "LampPower", 8100.0);
    TBatchRoom form;
    form.show();
    TCheckTreeView& tree = *form.CheckTreeView3;
    tree.expandAll();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(tree.topLevelItem(0)).center());
    ASSERT_EQ(form.CheckedRooms(), QList<CNodeData*>({first, second}));
    ClickTab(form, 5);
    const auto lamps = [&form] { return static_cast<QLineEdit*>(form.RowInput(5, QStringLiteral("ControlEdit2")))->text(); };
    for (auto [room, shown] : {std::pair{second, "8100"}, {first, "5400"}, {second, "8100"}}) {
        ClickItem(tree, room);
        EXPECT_EQ(lamps(), QString::fromLatin1(shown));
    }
}

TEST_F(BatchRoom, RowsFollowTheDesignTypeAndTheirLists)
{
    TBatchRoom form;
    form.FormShow();
    auto shown = [&form](int type) {
        QStringList captions;
        for (const SBatchRow& row : CBatchRoomRows::Rows())
            if (row.Type == type && form.RowShown(type, QString::fromLatin1(row.Control)))
                captions << QString::fromUtf8(row.Caption);
        return captions;
    };
    auto* method = static_cast<QComboBox*>(form.RowInput(7, QStringLiteral("ComboBox2")));
    method->setCurrentIndex(2);
    EXPECT_EQ(shown(7), QStringList({"计算方法", "设备负荷值", "单位", "时间表"}));
    method->setCurrentIndex(3);
    EXPECT_EQ(shown(7), QStringList({"计算方法", "功率密度w/m^2", "时间表"}));
    method->setCurrentIndex(0);
    EXPECT_EQ(shown(7).size(), 7);

    // Cooling (3 without a project): the cooling rows of the inside wall and the cooling tab. The
    // wall's flag changes only the winter air-conditioning load, and says so.
    EXPECT_TRUE(shown(13).contains(QStringLiteral("是否考虑冬季内墙传热(空调)"))) << shown(13).join(' ').toStdString();
    EXPECT_FALSE(form.RowShown(13, QStringLiteral("ComboBox24")));
    EXPECT_FALSE(form.RowShown(13, QStringLiteral("ControlEdit83")));
    static_cast<QComboBox*>(form.RowInput(13, QStringLiteral("ComboBox21")))->setCurrentIndex(4);
    EXPECT_TRUE(form.RowShown(13, QStringLiteral("ControlEdit83")));
    EXPECT_FALSE(form.RowShown(10, QStringLiteral("ControlEdit56")));
    EXPECT_TRUE(form.RoomTabs->isTabVisible(1));
    EXPECT_FALSE(form.RoomTabs->isTabVisible(2));
    auto* shade = static_cast<QComboBox*>(form.RowInput(10, QStringLiteral("ComboBox16")));
    shade->setCurrentIndex(1);
    EXPECT_TRUE(form.RowShown(10, QStringLiteral("ComboBox17")));
    EXPECT_FALSE(form.RowShown(10, QStringLiteral("ControlEdit57")));
    shade->setCurrentIndex(2);
    EXPECT_FALSE(form.RowShown(10, QStringLiteral("ComboBox17")));
    EXPECT_TRUE(form.RowShown(10, QStringLiteral("ControlEdit62")));

    CProjectData heating;
    heating.DesignType = 7;
    CProjectData::SetCurrent(&heating);
    TBatchRoom heatingForm;
    heatingForm.FormShow();
    for (int page = 0; page < 26; ++page)
        heatingForm.SetActivePage(page);
    EXPECT_FALSE(heatingForm.RoomTabs->isTabVisible(1));
    EXPECT_TRUE(heatingForm.RoomTabs->isTabVisible(2));
    EXPECT_TRUE(heatingForm.RowShown(10, QStringLiteral("ControlEdit56")));
    EXPECT_TRUE(heatingForm.RowShown(11, QStringLiteral("ComboBox20")));
    EXPECT_TRUE(heatingForm.RowShown(13, QStringLiteral("ComboBox24")));
    EXPECT_FALSE(heatingForm.RowShown(13, QStringLiteral("ComboBox21")));
    // A cooling list on item 4 shows nothing while it is itself hidden.
    static_cast<QComboBox*>(heatingForm.RowInput(13, QStringLiteral("ComboBox21")))->setCurrentIndex(4);
    EXPECT_FALSE(heatingForm.RowShown(13, QStringLiteral("ControlEdit83")));
    CProjectData::SetCurrent(nullptr);
}

TEST_F(BatchRoom, TheElectronicEquipmentGridHasARowPerRowShownForTheMethod)
{
    TBatchRoom form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ClickTab(form, 7);
    TRowLineGrid* grid = form.RowGrid(7, QStringLiteral("ComboBox2"));
    ASSERT_TRUE(grid);
    // Each unit list stands beside its number, on the number's grid row.
    const QStringList methodOneRows = {"ComboBox2", "ControlEdit14", "ControlEdit16", "ControlEdit17", "ControlEdit18",
                                       "ScheduleFram5"};
    QTRY_COMPARE(grid->RowCount(), 6);
    EXPECT_EQ(form.RowLine(7, QStringLiteral("ComboBox3"))->parentWidget(), form.RowLine(7, QStringLiteral("ControlEdit14")));
    EXPECT_EQ(grid->LineYs(), LineBottoms(form, 7, methodOneRows));
    const QList<int> sixLines = grid->LineYs();
    EXPECT_EQ(GridLinesDrawn(*grid, sixLines), QList<bool>({true, true, true, true, true, true}));

    auto* method = static_cast<QComboBox*>(form.RowInput(7, QStringLiteral("ComboBox2")));
    PickByKeys(form, 7, "ComboBox2", 2);
    ASSERT_EQ(method->currentIndex(), 2);
    QTRY_COMPARE(grid->RowCount(), 3);
    QTRY_COMPARE(grid->LineYs(), LineBottoms(form, 7, {"ComboBox2", "ControlEdit19", "ScheduleFram5"}));
    // The lines of the rows gone are no longer drawn.
    EXPECT_EQ(GridLinesDrawn(*grid, grid->LineYs()), QList<bool>({true, true, true}));
    EXPECT_EQ(GridLinesDrawn(*grid, sixLines.mid(3)), QList<bool>({false, false, false}));

    // Back and forth with the arrow keys on the closed list, which keeps the focus.
    for (const auto& [key, index, rows] : {std::tuple{Qt::Key_Up, 1, 6}, {Qt::Key_Down, 2, 3}, {Qt::Key_Down, 3, 3}}) {
        QTest::keyClick(method, key);
        ASSERT_EQ(method->currentIndex(), index);
        QTRY_COMPARE(grid->RowCount(), rows);
    }
    QTRY_COMPARE(grid->LineYs(), LineBottoms(form, 7, {"ComboBox2", "ControlEdit1", "ScheduleFram5"}));
}

TEST_F(BatchRoom, TheRoomDropDownOpensAtItsPagesAnchorRowWithTheProjectTreesBuilding)
{
    // Rooms of two buildings: the project tree has a room of the first selected, the dialog's
    // tree a room of the second.
    Make(m_storey, 3, QStringLiteral("甲"));
    Make(m_storey, 3, QStringLiteral("甲"));
    CNodeData* b = Make(Make(Make(&Root(), 1), 2), 3, QStringLiteral("乙"));
    CProjectData heating;
    HeatingWithSelected(heating, QStringLiteral("大楼1/楼层1/甲1"));

    TBatchRoom form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // A row is ticked first, so that its inputs can be used.
    const auto tick = [&form](int type, const char* control) {
        QCheckBox* check = form.RowCheck(type, QString::fromLatin1(control));
        QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(6, check->height() / 2));
        ASSERT_TRUE(check->isChecked());
    };
    ClickItem(*form.CheckTreeView3, b);

    struct SCase
    {
        int Type;
        const char* HeatingList;
        int Heated;
        const char* Names;
        const char* Storey;
        const char* Anchor; // the row the drop-down's corner stands on
    };
    // The inside wall's anchor, a cooling row, is hidden in heating types: the heating row that
    // closes up into its place takes it.
    const SCase cases[] = {{21, "ComboBox34", 6, "ControlEdit127", "ControlEdit129", "ComboBox35"},
                           {16, "ComboBox27", 2, "ControlEdit99", "ControlEdit167", "EleMaterialEdit8"},
                           {13, "ComboBox24", 3, "Edit_AdjacentRoomName", nullptr, "ComboBox26"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Type);
        ClickTab(form, c.Type);
        PickByKeys(form, c.Type, c.HeatingList, c.Heated);
        if (!form.RowCheck(c.Type, QString::fromLatin1(c.Names))->isChecked())
            tick(c.Type, c.Names);
        QWidget* button = form.RowButton(c.Type, QString::fromLatin1(c.Names));
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);

        TPopupTree& popup = TPopupTree::SharedPopupTree();
        ASSERT_TRUE(popup.isVisible());
        EXPECT_EQ(popup.geometry().topLeft(), form.RowLine(c.Type, QString::fromLatin1(c.Anchor))->mapToGlobal(QPoint(0, 0)));
        EXPECT_NE(popup.geometry().topLeft(), form.RowLine(c.Type, QString::fromLatin1(c.Names))->mapToGlobal(QPoint(0, 0)));
        EXPECT_TRUE(popup.findItems(QStringLiteral("乙1"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        const QList<QTreeWidgetItem*> found = popup.findItems(QStringLiteral("甲2"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(popup.viewport(), Qt::LeftButton, Qt::NoModifier, popup.visualItemRect(found.first()).center());
        EXPECT_FALSE(popup.isVisible());
        EXPECT_EQ(static_cast<QLineEdit*>(form.RowInput(c.Type, QString::fromLatin1(c.Names)))->text(), QStringLiteral("甲2"));
        if (c.Storey) {
            EXPECT_EQ(form.findChild<QLineEdit*>(QString::fromLatin1(c.Storey))->text(), QStringLiteral("楼层1"));
        }
        EXPECT_EQ(static_cast<QComboBox*>(form.RowInput(c.Type, QString::fromLatin1(c.HeatingList)))->currentIndex(),
                  c.Heated);
    }

    // Without a building above the project tree's selection, the node chosen on the left decides.
    m_host.View.Select(m_host.View.TopItem(0));
    QTest::mouseClick(form.RowButton(13, QStringLiteral("Edit_AdjacentRoomName")), Qt::LeftButton);
    TPopupTree& popup = TPopupTree::SharedPopupTree();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.findItems(QStringLiteral("乙1"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    EXPECT_TRUE(popup.findItems(QStringLiteral("甲1"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    QTest::mouseClick(popup.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(Dialogs().Messages.isEmpty());
    CProjectData::SetCurrent(nullptr);
}

// The room drop-down of a heating neighbour answers before its row is ticked, and a pick ticks the
// row; an unheated stair picked for "采暖房间" takes the option of its kind (no outside openings),
// which is said, as a heated room keeps it.
TEST_F(BatchRoom, TheNeighbourDropDownAnswersBeforeItsRowIsTickedAndKeepsWhatTheRoomAllows)
{
    Make(m_storey, 3, QStringLiteral("甲"));
    CNodeData* stair = Make(m_storey, 3, QStringLiteral("楼梯间"));
    Set(stair, "HLRoomQuantity", 0);
    CProjectData heating;
    HeatingWithSelected(heating, QStringLiteral("大楼1/楼层1/甲1"));
    TBatchRoom form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const struct
    {
        int Type;
        const char* HeatingList;
        int Heated;
        const char* Names;
        int Stairs; // "无外门窗的非采暖房间"
    } cases[] = {{21, "ComboBox34", 6, "ControlEdit127", 5},
                 {16, "ComboBox27", 2, "ControlEdit99", 1},
                 {13, "ComboBox24", 3, "Edit_AdjacentRoomName", 2}};
    const auto pick = [&](int type, const char* names, const QString& caption) {
        QWidget* button = form.RowButton(type, QString::fromLatin1(names));
        QTRY_VERIFY(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        TPopupTree& popup = TPopupTree::SharedPopupTree();
        ASSERT_TRUE(popup.isVisible());
        const QList<QTreeWidgetItem*> found = popup.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        ClickThroughWindow(popup, found.first());
        ASSERT_FALSE(popup.isVisible());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        ClickTab(form, c.Type);
        PickByKeys(form, c.Type, c.HeatingList, c.Heated);
        QCheckBox* names = form.RowCheck(c.Type, QString::fromLatin1(c.Names));
        ASSERT_FALSE(names->isChecked());
        auto* status = static_cast<QComboBox*>(form.RowInput(c.Type, QString::fromLatin1(c.HeatingList)));
        pick(c.Type, c.Names, QStringLiteral("甲1"));
        EXPECT_TRUE(names->isChecked());
        EXPECT_EQ(static_cast<QLineEdit*>(form.RowInput(c.Type, QString::fromLatin1(c.Names)))->text(), QStringLiteral("甲1"));
        EXPECT_EQ(status->currentIndex(), c.Heated);
        EXPECT_TRUE(Dialogs().Messages.isEmpty());

        pick(c.Type, c.Names, stair->Caption());
        EXPECT_EQ(status->currentIndex(), c.Stairs);
        EXPECT_EQ(Dialogs().Messages, QStringList{QStringLiteral("邻室“%1”不采暖，邻室状况由“采暖房间”改为“无外门窗的非采暖房间”")
                                                      .arg(stair->Caption())});
        Dialogs().Messages.clear();
    }
    CProjectData::SetCurrent(nullptr);
}

namespace {
// Types into the box as a user does: clicked, everything selected, the text typed.
void Type(QWidget* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}
} // namespace

// A storey of rooms 0 × 0 m in the real modal dialog: 长 typed on the room page stays while other
// pages are shown and rooms unticked and ticked again; "修改" says what it changed, then, with 长
// ticked again, that nothing more changes; "取消" drops what was typed.
TEST_F(BatchRoom, TypedValuesStayUntilAppliedAndTheMessageCountsTheChanges)
{
    QList<CNodeData*> rooms;
    for (int i = 0; i < 3; ++i) {
        rooms << Make(m_storey, 3);
        Set(rooms.last(), "Length", 0.0);
        Set(rooms.last(), "Width", 0.0);
    }
    CNodeData* wall = Make(rooms[1], 9);
    Set(wall, "Height", 2.8);
    TBatchRoom form;
    form.resize(1366, 700);
    CModalSteps steps;
    QStringList shown;
    steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
        CRejectAtEnd guard(dialog);
        TCheckTreeView& tree = *dialog.CheckTreeView3;
        TickRoom(tree, m_storey);
        ASSERT_EQ(dialog.CheckedRooms(), rooms);
        auto* length = static_cast<QLineEdit*>(dialog.RowInput(3, QStringLiteral("ControlEdit152")));
        ClickBox(dialog.RowCheck(3, QStringLiteral("ControlEdit152")));
        Type(length, QStringLiteral("4"));
        ClickTab(dialog, 4);
        ClickTab(dialog, 3);
        shown << length->text();
        // A room unticked and ticked again.
        TickRoom(tree, rooms[0]);
        TickRoom(tree, rooms[0]);
        ASSERT_EQ(dialog.CheckedRooms(), rooms);
        shown << length->text();
        // An untyped, unticked row follows the rooms.
        shown << static_cast<QLineEdit*>(dialog.RowInput(3, QStringLiteral("ControlEdit153")))->text();
        ClickBox(dialog.RowCheck(3, QStringLiteral("ControlEdit153")));
        Type(dialog.RowInput(3, QStringLiteral("ControlEdit153")), QStringLiteral("3"));
        ClickTab(dialog, 9);
        ClickBox(dialog.RowCheck(9, QStringLiteral("ControlEdit51")));
        Type(dialog.RowInput(9, QStringLiteral("ControlEdit51")), QStringLiteral("3.2"));
        ClickTab(dialog, 3);

        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        // Ticked again, the row shows what the rooms now hold.
        ClickBox(dialog.RowCheck(3, QStringLiteral("ControlEdit152")));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        // Typed and cancelled: the room's value comes back, the window stays open, as the tip of
        // "取消" says where the pointer rests on it.
        Type(length, QStringLiteral("9"));
        QHelpEvent hover(QEvent::ToolTip, dialog.Button8->rect().center(),
                         dialog.Button8->mapToGlobal(dialog.Button8->rect().center()));
        QCoreApplication::sendEvent(dialog.Button8, &hover);
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("窗口不关闭；关闭请按“关闭”"))) << QToolTip::text().toStdString();
        QTest::mouseClick(dialog.Button8, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        shown << length->text();
        QTest::mouseClick(dialog.Button7, Qt::LeftButton);
    });
    form.exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(shown, QStringList({"4", "4", "0", "4"}));
    EXPECT_EQ(Dialogs().Messages,
              QStringList({"修改成功!已修改3个房间、1个元素。", "勾选的房间已是输入的值，工程没有变化。"}));
    for (CNodeData* room : rooms) {
        EXPECT_EQ(Stored(room, "Length").toDouble(), 4);
        EXPECT_EQ(Stored(room, "Area").toDouble(), 12);
    }
    EXPECT_EQ(Stored(wall, "Height").toDouble(), 3.2);
    EXPECT_EQ(form.Changes(), 4);
}

// A box clicked into is typed over: the room's 0 in 长 gives way to the 4 typed, not "04", and so
// does a value typed earlier when the box is clicked again.
TEST_F(BatchRoom, ABoxClickedIsTypedOver)
{
    CNodeData* room = Make(m_storey, 3);
    Set(room, "Length", 0.0);
    TBatchRoom form;
    form.resize(1366, 700);
    CModalSteps steps;
    QStringList shown;
    steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
        CRejectAtEnd guard(dialog);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        TCheckTreeView& tree = *dialog.CheckTreeView3;
        TickRoom(tree, m_storey);
        auto* length = static_cast<QLineEdit*>(dialog.RowInput(3, QStringLiteral("ControlEdit152")));
        auto* width = static_cast<QLineEdit*>(dialog.RowInput(3, QStringLiteral("ControlEdit153")));
        ClickBox(dialog.RowCheck(3, QStringLiteral("ControlEdit152")));
        ClickBox(dialog.RowCheck(3, QStringLiteral("ControlEdit153")));
        shown << length->text();
        QTest::mouseClick(length, Qt::LeftButton);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        shown << length->text();
        QTest::mouseClick(width, Qt::LeftButton);
        QTest::mouseClick(length, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
        shown << length->text();
        QTest::mouseClick(dialog.Button7, Qt::LeftButton);
    });
    form.exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(shown, QStringList({"0", "4", "6"}));
}

// The room-use row applies the whole use, as "应用于工程" does, and the page says so under it: a
// room of electronic equipment by the office method (15 W/m²) ticked with 教室 takes the
// classroom's conditions, its people's day and its 5 W/m² of equipment; a row typed beside the use
// (照明标准 7 W/m² for the classroom's 9) is written over it.
TEST_F(BatchRoom, TheRoomUseRowAppliesTheWholeUse)
{
    constexpr int kClassroom = 10;
    CNodeData* room = Room();
    CNodeData* people = Make(room, 4);
    CNodeData* lighting = Make(room, 5);
    CNodeData* electronic = Make(room, 7);
    Set(electronic, "EleCatMethod", 3);
    Set(electronic, "PowerDensity", 15.0);
    CBatchRoomInputs inputs;
    SBatchRowInput& use = inputs.Row(3, QStringLiteral("EleMaterialEdit18"));
    use.Ticked = true;
    use.Id = kClassroom;
    use.Name = QStringLiteral("教室");
    Tick(inputs, 3, "ControlEdit156", QStringLiteral("7"));
    CBatchRoomApply apply(inputs);
    EXPECT_EQ(apply.Apply({room}), 1);
    EXPECT_EQ(apply.ChangedRooms(), 1);
    EXPECT_EQ(Stored(room, "RoomUse").toInt(), kClassroom);
    EXPECT_EQ(Stored(room, "PeopleDensity").toDouble(), 0.72);
    EXPECT_EQ(Stored(room, "LightingPower").toDouble(), 7);
    EXPECT_EQ(Stored(people, "ScheduleName"), QStringLiteral("学校人员-公共建筑节能标准"));
    // 7 W/m² over the room's 20 m².
    EXPECT_EQ(Stored(lighting, "ExposedFluorescencePower_Inside").toDouble() +
                  Stored(lighting, "ConcealedFluorescencePower").toDouble() + Stored(lighting, "LampPower").toDouble() +
                  Stored(lighting, "ExposedFluorescencePower_Outside").toDouble(),
              140);
    EXPECT_EQ(Stored(electronic, "EleCatMethod").toInt(), 0);
    EXPECT_EQ(Stored(electronic, "Power").toDouble(), 5);
    EXPECT_EQ(Stored(electronic, "TypeP").toInt(), 1);

    TBatchRoom form;
    form.resize(1366, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* note = form.findChild<QLabel*>(QStringLiteral("RoomUseNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("应用于工程")));
    EXPECT_TRUE(note->text().contains(QStringLiteral("整个")));
    QWidget* row = form.RowLine(3, QStringLiteral("EleMaterialEdit18"));
    const QRect rowRect(row->mapTo(&form, QPoint(0, 0)), row->size());
    const QRect noteRect(note->mapTo(&form, QPoint(0, 0)), note->size());
    EXPECT_GE(noteRect.top(), rowRect.bottom());
    EXPECT_LE(noteRect.top() - rowRect.bottom(), 12) << "right under the row";
    EXPECT_TRUE(form.rect().contains(noteRect));
    EXPECT_LE(note->heightForWidth(note->width()), note->height() + 1) << "the note is not cut";
}

// "邻室状况(采暖)" set to 采暖房间 with the room row under it left unticked: the wall, slab or floor
// would name no room and every heating run would drop it. The apply is refused naming it and why,
// and nothing is written; with the room named the same row is taken.
TEST_F(BatchRoom, AHeatedRoomChosenWithoutItsRoomIsRefused)
{
    struct SCase
    {
        int type;
        const char* status;
        int heated;
        const char* names;
    };
    const SCase cases[] = {{13, "ComboBox24", 3, "Edit_AdjacentRoomName"},
                           {16, "ComboBox27", 2, "ControlEdit99"},
                           {21, "ComboBox34", 6, "ControlEdit127"}};
    // A wall's room beyond stands in its storey, a slab's in the one above, a floor's in the one below.
    CNodeData* beside = Make(m_storey, 3, QStringLiteral("邻室"));
    CNodeData* above = Make(Make(m_building, 2), 3, QStringLiteral("邻室"));
    CNodeData* lower = Make(m_building, 2);
    ASSERT_TRUE(lower->MoveBy(-2));
    CNodeData* below = Make(lower, 3, QStringLiteral("邻室"));
    // The heating rows, offered in the heating design types.
    CProjectData heating;
    heating.DesignType = 7;
    CProjectData::SetCurrent(&heating);
    const auto reset = qScopeGuard([] { CProjectData::SetCurrent(nullptr); });
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.type);
        CNodeData* neighbour = c.type == 13 ? beside : c.type == 16 ? above : below;
        CNodeData* room = Room();
        CNodeData* element = Make(room, c.type);
        const auto link = [&] {
            return Stored(element, "AdjacentRoomStatus_Heating") + ' ' + Stored(element, "AdjacentRoomID");
        };
        const QString before = link();
        CBatchRoomInputs inputs;
        Choose(inputs, c.type, c.status, c.heated);
        QString refusal;
        try {
            CBatchRoomApply(inputs).Apply({room});
        } catch (const Exception& e) {
            refusal = e.Message();
        }
        EXPECT_EQ(refusal, QStringLiteral("%1：邻室状况为“采暖房间”，但没有指定邻室，请点房间名称框右侧的房间图标按钮（选择邻室）"
                                          "选择邻室，或改选其他邻室状况，工程未作任何修改。")
                               .arg(element->GetFullPath(QStringLiteral("~"))));
        EXPECT_EQ(link(), before);

        SBatchRowInput& names = inputs.Row(c.type, QString::fromLatin1(c.names));
        names.Ticked = true;
        names.Text = neighbour->Caption();
        names.Id = neighbour->GetElementId();
        names.SecondText = neighbour->Parent()->Caption();
        EXPECT_EQ(CBatchRoomApply(inputs).Apply({room}), 1);
        EXPECT_EQ(link(), QStringLiteral("%1 %2").arg(c.heated).arg(neighbour->GetElementId()));
    }
}

// A slab or floor takes the room picked itself, which lies above or below one storey: rooms of two
// storeys ticked together cannot all take it, and the apply says so; the rooms of one storey can.
TEST_F(BatchRoom, ASlabsRoomIsPickedForTheRoomsOfOneStorey)
{
    CNodeData* upper = Make(m_building, 2);
    CNodeData* below = Room();
    CNodeData* above = Make(upper, 3);
    CNodeData* top = Make(upper, 3, QStringLiteral("顶层房间"));
    CNodeData* ceilingBelow = Make(below, 16);
    Make(above, 16);
    CProjectData heating;
    heating.DesignType = 7;
    CProjectData::SetCurrent(&heating);
    const auto reset = qScopeGuard([] { CProjectData::SetCurrent(nullptr); });
    for (int type : {16, 21}) {
        SCOPED_TRACE(type);
        CBatchRoomInputs inputs;
        Choose(inputs, type, type == 16 ? "ComboBox27" : "ComboBox34", type == 16 ? 2 : 6);
        SBatchRowInput& names = inputs.Row(type, QString::fromLatin1(type == 16 ? "ControlEdit99" : "ControlEdit127"));
        names.Ticked = true;
        names.Text = top->Caption();
        names.Id = top->GetElementId();
        names.SecondText = upper->Caption();
        QString refusal;
        try {
            CBatchRoomApply(inputs).Apply({below, above});
        } catch (const Exception& e) {
            refusal = e.Message();
        }
        if (type == 16) {
            EXPECT_EQ(refusal, QStringLiteral("勾选的房间分属2个楼层（%1、%2），楼板的邻室“%3”只在一个楼层之上或之下，"
                                              "请按楼层分别修改，工程未作任何修改。")
                                   .arg(m_storey->Caption(), upper->Caption(), top->Caption()));
        } else {
            // The rooms hold no floor: nothing stands in the way.
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        }
    }
    EXPECT_EQ(Stored(ceilingBelow, "AdjacentRoomID").toInt(), -1);

    CBatchRoomInputs inputs;
    Choose(inputs, 16, "ComboBox27", 2);
    SBatchRowInput& names = inputs.Row(16, QStringLiteral("ControlEdit99"));
    names.Ticked = true;
    names.Text = top->Caption();
    names.Id = top->GetElementId();
    EXPECT_EQ(CBatchRoomApply(inputs).Apply({below}), 1);
    EXPECT_EQ(Stored(ceilingBelow, "AdjacentRoomID").toInt(), top->GetElementId());
}

// In the real modal dialog the room drop-down is a window of the dialog: it takes the click that
// picks a room.
TEST_F(BatchRoom, TheRoomDropDownTakesTheInputInTheModalDialog)
{
    CNodeData* neighbour = Make(m_storey, 3, QStringLiteral("邻室"));
    CNodeData* room = Make(m_storey, 3, QStringLiteral("本室"));
    CProjectData heating;
    HeatingWithSelected(heating, QStringLiteral("大楼1/楼层1/本室1"));
    TBatchRoom form;
    form.resize(1366, 700);
    CModalSteps steps;
    QString picked, storey;
    steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
        CRejectAtEnd guard(dialog);
        ClickItem(*dialog.CheckTreeView3, room);
        ClickTab(dialog, 16);
        PickByKeys(dialog, 16, "ComboBox27", 2);
        QCheckBox* names = dialog.RowCheck(16, QStringLiteral("ControlEdit99"));
        if (!names->isChecked())
            ClickBox(names);
        QWidget* button = dialog.RowButton(16, QStringLiteral("ControlEdit99"));
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        TPopupTree& popup = TPopupTree::SharedPopupTree();
        ASSERT_TRUE(popup.isVisible());
        EXPECT_EQ(popup.window()->windowHandle()->transientParent(), dialog.windowHandle());
        const QList<QTreeWidgetItem*> found = popup.findItems(neighbour->Caption(), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        ClickThroughWindow(popup, found.first());
        EXPECT_FALSE(popup.isVisible());
        picked = static_cast<QLineEdit*>(dialog.RowInput(16, QStringLiteral("ControlEdit99")))->text();
        storey = dialog.findChild<QLineEdit*>(QStringLiteral("ControlEdit167"))->text();
        if (popup.isVisible())
            popup.hide();
        QTest::mouseClick(dialog.Button7, Qt::LeftButton);
    });
    form.exec();
    CProjectData::SetCurrent(nullptr);
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(picked, neighbour->Caption());
    EXPECT_EQ(storey, m_storey->Caption());
}

// Two guest rooms in the real modal dialog: "高" set for the first, then only "群体系数" for the
// second on the people page. Once applied, every row is unticked, on every page: the height is
// not written again into the room ticked next.
TEST_F(BatchRoom, AnAppliedRowIsNotWrittenAgainIntoTheRoomsTickedNext)
{
    CNodeData* first = Room();
    CNodeData* second = Room();
    for (CNodeData* room : {first, second})
        Set(room, "Height", 2.8);
    CNodeData* people = Make(second, 4);
    TBatchRoom form;
    form.resize(1366, 700);
    CModalSteps steps;
    QList<bool> heightTicked;
    steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
        CRejectAtEnd guard(dialog);
        TCheckTreeView& tree = *dialog.CheckTreeView3;
        const auto clickRoom = [&tree](const CNodeData* room) { TickRoom(tree, room); };
        clickRoom(first);
        ASSERT_EQ(dialog.CheckedRooms(), QList<CNodeData*>{first});
        QCheckBox* height = dialog.RowCheck(3, QStringLiteral("ControlEdit155"));
        ClickBox(height);
        Type(dialog.RowInput(3, QStringLiteral("ControlEdit155")), QStringLiteral("3.1"));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        heightTicked << height->isChecked() << dialog.RowInput(3, QStringLiteral("ControlEdit155"))->isEnabled();

        clickRoom(first);
        clickRoom(second);
        ASSERT_EQ(dialog.CheckedRooms(), QList<CNodeData*>{second});
        ClickTab(dialog, 4);
        ClickBox(dialog.RowCheck(4, QStringLiteral("Edit_PeopleClassifyCoeffient")));
        Type(dialog.RowInput(4, QStringLiteral("Edit_PeopleClassifyCoeffient")), QStringLiteral("0.77"));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        heightTicked << height->isChecked();
        QTest::mouseClick(dialog.Button7, Qt::LeftButton);
    });
    form.exec();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(heightTicked, QList<bool>({false, false, false}));
    // The second apply wrote the people only: no room is said to have changed.
    EXPECT_EQ(Dialogs().Messages, QStringList({"修改成功!已修改1个房间。", "修改成功!已修改1个元素。"}));
    EXPECT_EQ(Stored(first, "Height").toDouble(), 3.1);
    EXPECT_EQ(Stored(second, "Height").toDouble(), 2.8);
    EXPECT_EQ(Stored(people, "PeopleClassifyCoeffient").toDouble(), 0.77);
}

// Rooms ticked for an apply stay ticked, perhaps scrolled out of view: the next apply that would
// reach one the user has not ticked again names it and writes nothing unless told to; a room
// unticked and ticked again, or a room ticked afresh, is the user's own choice and asks nothing.
TEST_F(BatchRoom, RoomsTickedForAnEarlierApplyAreNamedBeforeTheNextReachesThem)
{
    CNodeData* first = Room();
    CNodeData* second = Room();
    CNodeData* third = Room();
    for (CNodeData* room : {first, second, third})
        Set(room, "Height", 2.8);
    TBatchRoom form;
    form.resize(1366, 700);
    Dialogs().MessageBoxAnswers = {7, 6};
    CModalSteps steps;
    QStringList questions;
    steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
        CRejectAtEnd guard(dialog);
        TCheckTreeView& tree = *dialog.CheckTreeView3;
        const auto apply = [&](const QString& height) {
            ClickBox(dialog.RowCheck(3, QStringLiteral("ControlEdit155")));
            Type(dialog.RowInput(3, QStringLiteral("ControlEdit155")), height);
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        };
        TickRoom(tree, first);
        apply(QStringLiteral("3.0"));
        // The first stays ticked while the second is ticked: asked, declined, asked again, taken.
        TickRoom(tree, second);
        ASSERT_EQ(dialog.CheckedRooms(), QList<CNodeData*>({first, second}));
        apply(QStringLiteral("3.1"));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        // Both were this apply's: the third ticked now, the two unticked and ticked again.
        TickRoom(tree, third);
        for (CNodeData* room : {first, second, first, second})
            TickRoom(tree, room);
        apply(QStringLiteral("3.2"));
        QTest::mouseClick(dialog.Button7, Qt::LeftButton);
    });
    form.exec();
    EXPECT_EQ(steps.Pending(), 0);
    for (const CFakeToolDialogs::SMessageBox& box : Dialogs().MessageBoxes)
        questions << box.message;
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0], questions[1]);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("以下1个房间是上次修改时勾选的，仍然勾选着，本次修改也将写入它们：\n%1\n")
                                            .arg(first->GetFullPath(QStringLiteral("~")))))
        << questions[0].toStdString();
    EXPECT_EQ(Dialogs().MessageBoxes[0].defaultButton, 2) << "取消 unless told";
    EXPECT_EQ(Dialogs().Messages, QStringList({"修改成功!已修改1个房间。", "修改成功!已修改2个房间。",
                                               "修改成功!已修改3个房间。"}));
    for (CNodeData* room : {first, second, third})
        EXPECT_EQ(Stored(room, "Height").toDouble(), 3.2);
}

// A hotel of storeys alike, in the real modal dialog: the guest rooms of two storeys ticked, "内墙"
// → "邻室状况(采暖)" 采暖房间 → "…" → the corridor of the first storey → "修改". Each wall is
// linked by its ID to the corridor of its own storey, as the wall's page links it. With a guest
// room ticked on a storey that has no corridor the apply is refused, naming the room and why,
// and nothing is written.
TEST_F(BatchRoom, AHeatingNeighbourSetInBatchIsTheRoomOfEachWallsStorey)
{
    struct SStorey
    {
        CNodeData* Node;
        QList<CNodeData*> Guests;
        CNodeData* Corridor = nullptr;
    };
    QList<SStorey> storeys;
    for (int s = 0; s < 3; ++s) {
        SStorey storey{s == 0 ? m_storey : Make(m_building, 2), {}};
        for (int g = 0; g < 2; ++g) {
            storey.Guests << Make(storey.Node, 3, QStringLiteral("客房"));
            Make(storey.Guests.last(), 13);
        }
        // The third storey has no corridor.
        if (s < 2) {
            storey.Corridor = Make(storey.Node, 3);
            ASSERT_TRUE(storey.Corridor->RenameNode(QStringLiteral("走廊")));
        }
        storeys << storey;
    }
    CProjectData heating;
    HeatingWithSelected(heating, QStringLiteral("大楼1/楼层1/") + storeys[0].Guests[0]->Caption());
    const auto links = [this, &storeys] {
        QStringList rows;
        for (const SStorey& storey : storeys)
            for (CNodeData* guest : storey.Guests)
                rows << Column(QStringLiteral("select printf('%d %d %s', AdjacentRoomStatus_Heating, AdjacentRoomID, "
                                              "ifnull(AdjacentRoomName, '')) from InsideWall where parent_id = %1")
                                   .arg(guest->GetElementId()))
                            .value(0);
        return rows;
    };
    const QStringList before = links();

    TBatchRoom form;
    form.resize(1366, 700);
    CModalSteps steps;
    QStringList afterRefusal;
    steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
        CRejectAtEnd guard(dialog);
        TCheckTreeView& tree = *dialog.CheckTreeView3;
        for (const SStorey& storey : storeys)
            for (CNodeData* guest : storey.Guests)
                TickRoom(tree, guest);
        ClickItem(tree, storeys[0].Guests[0]);
        PickHeatedNeighbour(dialog, 13, "ComboBox24", 3, "Edit_AdjacentRoomName", QStringLiteral("走廊"), 2);

        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        afterRefusal = links();
        // The third storey's rooms unticked, the same rows apply to the others.
        for (CNodeData* guest : storeys[2].Guests)
            TickRoom(tree, guest);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        QTest::mouseClick(dialog.Button7, Qt::LeftButton);
    });
    form.exec();
    CProjectData::SetCurrent(nullptr);
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(afterRefusal, before);
    ASSERT_EQ(Dialogs().Messages.size(), 2);
    EXPECT_EQ(Dialogs().Messages[0],
              QStringLiteral("%1：所在楼层“%2”没有名为“走廊”的房间，内墙的邻室须在本楼层，工程未作任何修改。")
                  .arg(storeys[2].Guests[0]->GetFullPath(QStringLiteral("~")), storeys[2].Node->Caption()));
    EXPECT_EQ(Dialogs().Messages[1], QStringLiteral("修改成功!已修改4个元素。"));
    QStringList expected;
    for (const SStorey& storey : storeys)
        for (int g = 0; g < 2; ++g)
            expected << (storey.Corridor ? QStringLiteral("3 %1 走廊").arg(storey.Corridor->GetElementId())
                                         : before[expected.size()]);
    EXPECT_EQ(links(), expected);
}

// A kindergarten's 活动室 with two partitions, one to the 寝室 (naming no room yet) and one linked to
// the unheated 楼梯间, in the real modal dialog: ticked with another 活动室 whose two partitions name
// no room, "内墙" → "邻室状况(采暖)" 采暖房间 → "…" → 寝室 → "修改". Which wall of the second room faces
// the 寝室 is not known: the apply is refused naming both walls, and nothing is written. With that
// room unticked, the neighbour goes onto the wall that names no room; the stair wall keeps its room
// and option, so its heat loss stays.
TEST_F(BatchRoom, ANeighbourSetInBatchGoesOnlyOntoTheWallThatFacesIt)
{
    CNodeData* activity = Make(m_storey, 3, QStringLiteral("活动室"));
    CNodeData* other = Make(m_storey, 3, QStringLiteral("活动室"));
    CNodeData* bedroom = Make(m_storey, 3, QStringLiteral("寝室"));
    CNodeData* stair = Make(m_storey, 3, QStringLiteral("楼梯间"));
    CNodeData* toBedroom = Make(activity, 13);
    CNodeData* toStair = Make(activity, 13);
    Set(toStair, "AdjacentRoomID", stair->GetElementId());
    Set(toStair, "AdjacentRoomName", stair->Caption());
    Set(toStair, "AdjacentRoomStatus_Heating", 0);
    const QList<CNodeData*> otherWalls{Make(other, 13), Make(other, 13)};
    CProjectData heating;
    HeatingWithSelected(heating, QStringLiteral("大楼1/楼层1/") + activity->Caption());
    const auto link = [this](CNodeData* wall) {
        return Column(QStringLiteral("select printf('%d %d %s', AdjacentRoomStatus_Heating, AdjacentRoomID, "
                                     "ifnull(AdjacentRoomName, '')) from InsideWall where ID = %1")
                          .arg(wall->GetElementId()))
            .value(0);
    };
    const QString stairLink = link(toStair);
    const QString otherLink = link(otherWalls[0]);

    TBatchRoom form;
    form.resize(1366, 700);
    CModalSteps steps;
    QStringList afterRefusal;
    steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
        CRejectAtEnd guard(dialog);
        TCheckTreeView& tree = *dialog.CheckTreeView3;
        TickRoom(tree, activity);
        TickRoom(tree, other);
        ClickItem(tree, activity);
        PickHeatedNeighbour(dialog, 13, "ComboBox24", 3, "Edit_AdjacentRoomName", bedroom->Caption());

        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        afterRefusal << link(toBedroom) << link(toStair) << link(otherWalls[0]) << link(otherWalls[1]);
        TickRoom(tree, other);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        QTest::mouseClick(dialog.Button7, Qt::LeftButton);
    });
    form.exec();
    CProjectData::SetCurrent(nullptr);
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(afterRefusal, QStringList({QStringLiteral("0 -1 "), stairLink, otherLink, otherLink}));
    ASSERT_EQ(Dialogs().Messages.size(), 2);
    EXPECT_EQ(Dialogs().Messages[0],
              QStringLiteral("%1：有2面内墙（%2、%3）没有指定邻室，不能确定哪一面与“%4”相邻，请在各内墙页上分别指定，"
                             "工程未作任何修改。")
                  .arg(other->GetFullPath(QStringLiteral("~")), otherWalls[0]->Caption(), otherWalls[1]->Caption(),
                       bedroom->Caption()));
    EXPECT_EQ(Dialogs().Messages[1], QStringLiteral("修改成功!已修改1个元素。"));
    EXPECT_EQ(link(toBedroom), QStringLiteral("3 %1 %2").arg(bedroom->GetElementId()).arg(bedroom->Caption()));
    EXPECT_EQ(link(toStair), stairLink);
}

// The heating neighbour's typed difference names the room beyond (邻室), as the pages do.
TEST_F(BatchRoom, TheTypedDifferenceNamesTheNeighbouringRoom)
{
    int typed = 0;
    for (const SBatchRow& row : CBatchRoomRows::Rows()) {
        QStringList texts = row.Items;
        texts << QString::fromUtf8(row.Caption);
        for (const QString& text : texts) {
            EXPECT_FALSE(text.contains(QStringLiteral("临室"))) << text.toStdString();
            typed += text.contains(QStringLiteral("直接输入邻室温差(邻室室温-本室室温)")) ? 1 : 0;
        }
    }
    // The inside wall's cooling entry; the heating entry and its box of the inside wall, the
    // ceiling and the floor.
    EXPECT_EQ(typed, 7);
}

// A room's comfort level is what its air-conditioning temperatures give, whichever way they are
// written: 批量修改 of the summer temperature stores the level the page shows (26 ℃ class II in
// summer, the use's 22 ℃ class I in winter).
TEST_F(BatchRoom, TheComfortLevelFollowsTheTemperaturesWritten)
{
    CNodeData* room = Room();
    for (const char* summer : {"26", "25"}) {
        CBatchRoomInputs inputs;
        Tick(inputs, 3, "ControlEdit161", QString::fromLatin1(summer));
        CBatchRoomApply apply(inputs);
        apply.Apply({room});
        const QString level = QStringLiteral("舒适度等级:%1/热I级")
                                  .arg(QString::fromLatin1(summer) == QStringLiteral("26") ? QStringLiteral("冷II级")
                                                                                             : QStringLiteral("冷I级"));
        EXPECT_EQ(Stored(room, "Comfort"), level) << summer;
        EXPECT_EQ(Stored(room, "WinterACTemperature").toDouble(), 22);
    }
}

// One apply that gives new rooms (0 m²) their size and their walls a length holds the walls to the
// room's new size: 6 x 5 m rooms with 6 m walls are nothing unusual, and nothing is named.
TEST_F(BatchRoom, WallsWrittenWithTheirRoomsSizeAreHeldToTheNewSize)
{
    QList<CNodeData*> rooms;
    for (int i = 0; i < 3; ++i) {
        CNodeData* room = Make(m_storey, 3);
        Make(room, 9);
        rooms << room;
    }
    ASSERT_EQ(Stored(rooms[0], "Length").toDouble() * Stored(rooms[0], "Width").toDouble(), 0);
    CBatchRoomInputs inputs;
    Tick(inputs, 3, "ControlEdit152", QStringLiteral("6"));
    Tick(inputs, 3, "ControlEdit153", QStringLiteral("5"));
    Tick(inputs, 9, "ControlEdit50", QStringLiteral("6"));
    CBatchRoomApply apply(inputs);
    EXPECT_EQ(apply.Apply(rooms), 3);
    EXPECT_TRUE(apply.Unusual().isEmpty()) << apply.Unusual().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Stored(rooms[2], "Area").toDouble(), 30);
    EXPECT_EQ(Column(QStringLiteral("select count(*) from OutsideWall where Length = 6")).value(0), QStringLiteral("3"));
}

// Every row's caption reads whole on every page, whichever design type shows it: the column of a
// page is as wide as its widest caption ("直接输入邻室温差(邻室室温-本室室温)" under heating,
// "折扣系数(以通风良好的非空调房间为依据)" under cooling), the same for all its rows.
TEST_F(BatchRoom, EveryCaptionReadsWhole)
{
    for (const int designType : {3, 7}) {
        SCOPED_TRACE(designType);
        CProjectData project;
        project.DesignType = designType;
        CProjectData::SetCurrent(&project);
        TBatchRoom form;
        form.resize(900, 600);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (const char* list : {"ComboBox21", "ComboBox24"})
            static_cast<QComboBox*>(form.RowInput(13, QString::fromLatin1(list)))->setCurrentIndex(designType == 7 ? 4 : 5);
        for (const SBatchPage& page : CBatchRoomRows::Pages()) {
            ClickTab(form, page.Type);
            int column = -1;
            for (const SBatchRow& row : CBatchRoomRows::Rows()) {
                QCheckBox* caption = form.RowCheck(row.Type, QString::fromLatin1(row.Control));
                if (row.Type != page.Type || !caption->isVisible())
                    continue;
                EXPECT_GE(caption->width(), caption->sizeHint().width()) << row.Caption;
                if (row.OnLineAbove || row.Type == CRoom::TypeCode)
                    continue;
                if (column < 0)
                    column = caption->width();
                EXPECT_EQ(caption->width(), column) << row.Caption;
            }
        }
        CProjectData::SetCurrent(nullptr);
    }
}
