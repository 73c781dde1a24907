// Every row of 批量修改 whose field an element page edits too, swept on two rooms alike in the
// demonstration: the same edit made on 甲's page and by the batch row on 乙 leaves the two rooms'
// rows alike and the run giving them the same loads. A row that wrote a value without what the run
// reads it behind (自定义冬季得热修正系数 without its tick) left 乙 with a value no run read.
#include "tests/app/DemoWindowFixture.h"

#include "bulk/CBatchRoomRows.h"
#include "bulk/TBatchRoom.h"
#include "bulk/TPageTabs.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CNodeDataBuffer.h"
#include "climate/forms/TScheduleFram.h"
#include "library/forms/TMaterialSelectForm.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "model/CEleAttrs.h"
#include "model/CElementManage.h"
#include "model/CFieldSwitches.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TElementParamEdit.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/ChooseInList.h"
#include "widgets/CBulkTree.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"
#include "widgets/TControlStringGrid.h"
#include "widgets/TPopupTree.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cmath>
#include <map>

namespace batch_row_twin {
// Values typed, sound for the elements of a room of 5 x 4 m.
const std::map<QString, QString> kTyped = {
    {"Length", "4.2"}, {"Width", "1.8"}, {"Height", "2.7"}, {"Area", "6.5"}, {"Direction_Angle", "10"},
    {"Quantity", "2"}, {"ApertureLength", "7.5"}, {"OutsideShield_B", "1.1"}, {"OutsideShield_H", "1.3"},
    {"OutsideShield_f", "0.2"}, {"OutsideShield_g", "0.25"}, {"OutsideShield_l", "0.4"}, {"OutsideShield_m", "0.45"},
    {"SummerACTemperature", "25"}, {"WinterACTemperature", "19"}, {"SummerACRH", "55"}, {"WinterACRH", "40"},
    {"LightingPower", "8"}, {"PeopleDensity", "0.2"}, {"OutsideAirSupply", "25"},
    {"WinterHeatGainCoefficient", "0.6"}, {"WinterHeatingTemperature", "17"}, {"WinterHeatingRH", "35"},
    {"TemperatureGradient", "0.5"}, {"PeopleClassifyCoeffient", "0.9"}, {"LampPower", "120"},
    {"SimultaneousUseCoefficient", "0.7"}, {"ExposedFluorescencePower_Inside", "80"},
    {"ExposedFluorescencePower_Outside", "85"}, {"ConcealedFluorescencePower", "90"}, {"Power", "400"},
    {"VentilationCoefficient", "0.8"}, {"UsageCoefficient", "0.75"}, {"LoadCoefficient", "0.6"},
    {"HumidityLoad", "20"}, {"NormalSimUseCoefficient", "0.65"}, {"NormalUsageCoefficient", "0.7"},
    {"NormalLoadCoefficient", "0.55"}, {"HeatRelease", "300"}, {"PowerDensity", "12"},
    {"LoadMultiple_Move", "0.6"}, {"InputPowerMultiple_Move", "0.7"}, {"InputPowerCoefficient", "0.8"},
    {"ElectromotorEfficient", "0.85"}, {"Summer_NearRoomDeltaT", "3"}, {"Winter_NearRoomDeltaT", "4"},
    {"Coefficient", "0.6"}, {"Temperature_Range", "5"}, {"NearRoomDeltaT_Sum", "3"}, {"NearRoomDeltaT_Win", "4"},
    {"Coefficient_Value", "0.6"}, {"Shield", "0.8"}, {"RibDistance", "0.6"}, {"RibHeight", "0.3"},
    {"Obliquity", "30"}, {"PeopleQuantity", "12"}, {"Chemistry_NoRatio", "0.9"}, {"Chemistry_Ratio", "0.8"},
    {"Chemistry_Max_Value", "2"}, {"Chemistry_Heat_Value", "35000"}, {"Chemistry_Moisure_Gain", "0.1"},
    {"SurfaceArea", "2"}, {"WaterTemperature", "40"}, {"PeopleQUantity", "30"},
};
// Sizes of windows, doors and skylights, which stand within a wall or roof of the sizes above.
// A room of 6 x 5 m, 3 m high.
const std::map<QString, QString> kRoomTyped = {{"Length", "6"}, {"Width", "5"}, {"Area", "30"}, {"Height", "3"}};
const std::map<QString, QString> kOpeningTyped = {{"Length", "1.5"}, {"Width", "1.0"}, {"Height", "1.2"}, {"Area", "1.6"}};
// The condition grid's cells of the room page, by column: (grid column, grid row).
const std::map<QString, std::pair<int, int>> kGridCells = {
    {"SummerACTemperature", {1, 1}}, {"WinterACTemperature", {2, 1}}, {"SummerACRH", {1, 2}},
    {"WinterACRH", {2, 2}},          {"WinterHeatingTemperature", {1, 1}}, {"WinterHeatingRH", {1, 2}},
};
// A choice that needs a room named with it is the rows' of room names; the others are swept.
const std::map<QString, int> kHeatedRoomChoice = {{"13", 3}, {"16", 2}, {"21", 6}};

// The type an element of the type stands in: windows and doors in a wall, skylights in a roof, the
// rest in the room.
int HolderType(int type)
{
    return CElementManage::Current().GetParentType(type);
}

void ClickBox(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The tabs above the control opened and the control scrolled into view, as a hand gets to it.
void Reveal(QWidget* control)
{
    for (QWidget* up = control; up; up = up->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(up->parentWidget() ? up->parentWidget()->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(up) >= 0 && tabs->currentWidget() != up) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(up)).center());
        }
    }
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up))
            scroll->ensureWidgetVisible(control);
}

void TypeInto(QWidget* box, const QString& text)
{
    Reveal(box);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// A record of the project, pressed in the drop-down of the construction or use field.
void PickRecord(TEleMaterialEdit* field, const QString& name)
{
    Reveal(field);
    QTest::mouseClick(field->Label1, Qt::LeftButton);
    QTreeWidget* tree = TMaterialSelectForm::Shared().TMaterialTreeFrame1->TreeView1;
    QTreeWidgetItem* project = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == QStringLiteral("当前工程数据"))
            project = tree->topLevelItem(i);
    ASSERT_NE(project, nullptr);
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItem* each : found)
        for (QTreeWidgetItem* up = each; up; up = up->parent())
            if (up == project)
                item = each;
    ASSERT_NE(item, nullptr) << name.toStdString();
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    // The press chooses; the hand lets go after it.
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    ASSERT_FALSE(TMaterialSelectForm::Shared().isVisible());
}

// A room clicked in the room drop-down the button opened: the one of the caption, or without one
// the first room other than 甲 and 乙, whose caption it answers.
void PickRoom(QWidget* button, QString& caption)
{
    Reveal(button);
    QTest::mouseClick(button, Qt::LeftButton);
    TPopupTree& popup = TPopupTree::SharedPopupTree();
    ASSERT_TRUE(popup.isVisible());
    QTreeWidgetItem* room = nullptr;
    for (QTreeWidgetItemIterator it(&popup); *it && !room; ++it)
        if ((*it)->childCount() == 0 &&
            (caption.isEmpty() ? (*it)->text(0) != QStringLiteral("甲") && (*it)->text(0) != QStringLiteral("乙")
                               : (*it)->text(0) == caption))
            room = *it;
    ASSERT_NE(room, nullptr) << caption.toStdString();
    caption = room->text(0);
    for (QTreeWidgetItem* up = room->parent(); up; up = up->parent())
        up->setExpanded(true);
    popup.scrollToItem(room);
    const QPoint at = popup.viewport()->mapTo(&popup, popup.visualItemRect(room).center());
    QTest::mouseClick(popup.windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_FALSE(popup.isVisible());
}

// What a row writes, found from 甲's element as it stands.
struct SEdit
{
    QString Text;   // a number typed, a schedule's or record's name, a room's caption
    int Value = -1; // a list's or tick's value as stored
};

class BatchRowPageTwin : public DemoWindowFixture
{
protected:
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        CNodeData* storey = Node(2, QString());
        ASSERT_NE(storey, nullptr);
        for (const QString& caption : {QStringLiteral("甲"), QStringLiteral("乙")}) {
            CNodeData* room = storey->CreateChild(3, caption, nullptr, 0);
            ASSERT_NE(room, nullptr);
            ASSERT_TRUE(room->RenameNode(caption));
            std::map<int, CNodeData*> holders{{3, room}};
            for (int type : {9, 13, 17})
                holders[type] = room->CreateChild(type, QString(), nullptr, 0);
            for (const SBatchPage& page : CBatchRoomRows::Pages())
                if (page.Type != 3 && page.Type != 9 && page.Type != 13 && page.Type != 17)
                    ASSERT_NE(holders[HolderType(page.Type)]->CreateChild(page.Type, QString(), nullptr, 0), nullptr);
            m_rooms.push_back(room);
        }
        // A room downstairs and one upstairs, which a floor and a ceiling name as the heated room
        // beyond them.
        CNodeData* downstairs = storey->Parent()->CreateChild(2, QStringLiteral("地下一层"), nullptr, 0);
        ASSERT_NE(downstairs, nullptr);
        ASSERT_TRUE(downstairs->MoveBy(-10));
        CNodeData* below = downstairs->CreateChild(3, QString(), nullptr, 0);
        ASSERT_NE(below, nullptr);
        ASSERT_TRUE(below->RenameNode(QStringLiteral("楼下房间")));
        CNodeData* upstairs = storey->Parent()->CreateChild(2, QStringLiteral("二层"), nullptr, 0);
        ASSERT_NE(upstairs, nullptr);
        CNodeData* above = upstairs->CreateChild(3, QString(), nullptr, 0);
        ASSERT_NE(above, nullptr);
        ASSERT_TRUE(above->RenameNode(QStringLiteral("楼上房间")));
        m_window->ReloadTreeView();
        m_user->ShowEveryRow();
    }

    // The node of the type at or below the room, the first in pre-order.
    static CNodeData* Of(CNodeData* room, int type) { return type == 3 ? room : FindType(room, type); }
    static CNodeData* FindType(CNodeData* node, int type)
    {
        for (int i = 0; i < node->ChildCount(); ++i) {
            if (node->Child(i)->Type() == type)
                return node->Child(i);
            if (CNodeData* found = FindType(node->Child(i), type))
                return found;
        }
        return nullptr;
    }
    // Every stored column of the room's rows, element by element in pre-order, but those that
    // name the row, its parent and its place.
    static QStringList Rows(CNodeData* room)
    {
        QList<CNodeData*> nodes{room};
        room->CollectDescendants(nodes);
        QStringList rows;
        for (CNodeData* node : nodes) {
            if (node->Type() < 3)
                continue;
            CDbQuery query(TDM_Project::Current().ProjectCon);
            OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select * from %1 where ID = ?")
                                                      .arg(ElementTableName(node->Type())),
                                                  {node->GetElementId()}));
            QStringList values;
            for (int f = 0; f < query.FieldCount(); ++f) {
                const QString name = query.FieldNames().at(f);
                // What names the row, and each room's own key and record.
                if (name == QLatin1String("ID") || name == QLatin1String("Name") || name == QLatin1String("parent_id") ||
                    name == QLatin1String("RoomKey") || name == QLatin1String("MadeFromKey"))
                    continue;
                values << name + QLatin1Char('=') + query.Field(f).toString();
            }
            rows << ElementTableName(node->Type()) + QLatin1Char(':') + values.join(QLatin1Char(' '));
        }
        return rows;
    }
    // "Column=value" pairs of one number, but for the last digits of a product computed one way or
    // another (4.2 x 1.8 typed into the area box as 7.56, or kept as 7.5600000000000005).
    static bool SameNumber(const QString& a, const QString& b)
    {
        bool okA = false;
        bool okB = false;
        const double x = a.section(QLatin1Char('='), 1).toDouble(&okA);
        const double y = b.section(QLatin1Char('='), 1).toDouble(&okB);
        return okA && okB && a.section(QLatin1Char('='), 0, 0) == b.section(QLatin1Char('='), 0, 0) &&
               std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    // The columns in which 甲's rows (the page's) and 乙's (the batch's) differ; empty when none do.
    static std::string Differences(const QStringList& page, const QStringList& batch)
    {
        QStringList differ;
        for (int i = 0; i < std::max(page.size(), batch.size()); ++i) {
            const QStringList a = page.value(i).split(QLatin1Char(' '));
            const QStringList b = batch.value(i).split(QLatin1Char(' '));
            for (int c = 0; c < std::max(a.size(), b.size()); ++c)
                if (a.value(c) != b.value(c) && !SameNumber(a.value(c), b.value(c)))
                    differ << QStringLiteral("%1: 页面 %2 / 批量 %3").arg(page.value(i).section(QLatin1Char(':'), 0, 0),
                                                                       a.value(c), b.value(c));
        }
        return differ.join(QLatin1Char('\n')).toStdString();
    }
    // The load summary of the room, its name left out.
    QStringList Run(CNodeData* room)
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer results;
        CSysOutputManage& output = CSysOutputManage::Instance();
        output.ClearOutput(SysOutputLoad);
        CCalculate_Manager manager;
        manager.OutputLoadSummary(room->TreeItem());
        QStringList lines = output.Lines(SysOutputLoad);
        lines.replaceInStrings(room->Caption(), QStringLiteral("<房间>"));
        return lines;
    }

    // The edit of the row, chosen from 甲's element so that it changes something.
    SEdit EditOf(const SBatchRow& row, int index)
    {
        SEdit edit;
        CElementBase* element = Of(m_rooms[0], row.Type)->LoadElement();
        const QString column = QString::fromLatin1(row.Attribute);
        const QVariant current = EleAttrsReadColumn(*element, column);
        switch (row.Input) {
        case EBatchInput::Number:
        case EBatchInput::Count:
        case EBatchInput::WholePart: {
            const bool opening = HolderType(row.Type) != 3;
            const std::map<QString, QString>& sizes = row.Type == 3 ? kRoomTyped : kOpeningTyped;
            edit.Text = (row.Type == 3 || opening) && sizes.count(column) ? sizes.at(column) : kTyped.at(column);
            // A value the element holds already would change nothing.
            if (std::fabs(current.toDouble() - edit.Text.toDouble()) < 1e-9)
                edit.Text = row.Input == EBatchInput::Number ? QString::number(edit.Text.toDouble() / 2)
                                                             : QString::number(edit.Text.toInt() + 1);
            break;
        }
        case EBatchInput::Flag:
        case EBatchInput::ColdAir:
            edit.Value = current.toInt() != 0 ? 0 : 1;
            break;
        case EBatchInput::List: {
            const int count = static_cast<int>(row.Items.size());
            edit.Value = (current.toInt() + 1) % count;
            const auto heated = kHeatedRoomChoice.find(QString::number(row.Type));
            if (column == QLatin1String("AdjacentRoomStatus_Heating") && heated != kHeatedRoomChoice.end() &&
                edit.Value == heated->second)
                edit.Value = (edit.Value + 1) % count;
            break;
        }
        case EBatchInput::Construction: {
            const QString table = LibraryTableName(row.Kind);
            edit.Text = TDM_Project::Current().QueryString(
                CSQLStatement(QStringLiteral("select Name from %1 where ID <> ? order by ID limit 1").arg(table),
                              {current.toInt()}));
            break;
        }
        case EBatchInput::Schedule: {
            const QStringList names = ScheduleNames();
            for (const QString& name : names)
                if (!name.isEmpty() && name != current.toString()) {
                    edit.Text = name;
                    break;
                }
            break;
        }
        case EBatchInput::Names:
            // A ceiling's room lies upstairs, a floor's downstairs; a wall's is the room the page's
            // drop-down offers first.
            if (row.Type == 16)
                edit.Text = QStringLiteral("楼上房间");
            else if (row.Type == 21)
                edit.Text = QStringLiteral("楼下房间");
            break;

        }
        Q_UNUSED(index);
        return edit;
    }
    static QStringList ScheduleNames()
    {
        CDbQuery query(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select Name from Schedule order by ID")));
        QStringList names;
        for (query.First(); !query.Eof(); query.Next())
            names << query.AsString(QStringLiteral("Name"));
        return names;
    }

    // The edit made on 甲's page, the page committed by a click on the storey.
    void EditOnPage(const SBatchRow& row, SEdit& edit)
    {
        CNodeData* node = Of(m_rooms[0], row.Type);
        m_user->ClickItem(node->TreeItem());
        TElementParamEdit* page = m_window->OpenPage();
        ASSERT_NE(page, nullptr);
        if (row.Switch) {
            const SBatchRow& list = CBatchRoomRows::Rows()[static_cast<size_t>(
                CBatchRoomRows::Find(row.Type, QString::fromLatin1(row.Switch)))];
            QString none;
            ASSERT_NO_FATAL_FAILURE(SetOnPage(page, QString::fromLatin1(list.Attribute), none, row.Choices.first()));
        } else if (const SFieldSwitch* behind = CFieldSwitches::Find(row.Type, QString::fromLatin1(row.Attribute))) {
            // The page shows the box only behind its tick: the same edit ticks it.
            QString none;
            ASSERT_NO_FATAL_FAILURE(SetOnPage(page, QString::fromLatin1(behind->Switch), none, behind->Values.first()));
        }
        ASSERT_NO_FATAL_FAILURE(
            SetOnPage(page, QString::fromLatin1(row.Attribute), edit.Text, edit.Value, row.Input, row.Items.value(edit.Value)));
        m_user->ClickItem(Node(2, QString())->TreeItem());
    }
    // The page's control of the column set as a hand sets it; a list's entry found by the batch
    // row's text for it where the page's list words it alike (a curtain wall's facings start at 南).
    void SetOnPage(TElementParamEdit* page, const QString& column, QString& text, int value,
                   EBatchInput input = EBatchInput::List, const QString& entry = QString())
    {
        QWidget* control = page->ColumnControl(column);
        if (!control)
            control = page->findChild<QWidget*>(QStringLiteral("Edit_") + column);
        ASSERT_NE(control, nullptr) << "no page twin for " << column.toStdString();
        if (auto* grid = qobject_cast<TControlStringGrid*>(control)) {
            const auto [gridColumn, gridRow] = kGridCells.at(column);
            Reveal(grid);
            const QRect cell = grid->visualRect(grid->model()->index(gridRow, gridColumn));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            // The first key opens the cell's editor, which takes the keys after it.
            for (const QChar key : text)
                QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (auto* box = qobject_cast<TControlEdit*>(control)) {
            if (input == EBatchInput::Names) {
                QWidget* button = page->findChild<QWidget*>(QStringLiteral("Button1"));
                ASSERT_NE(button, nullptr);
                ASSERT_NO_FATAL_FAILURE(PickRoom(button, text));
            } else {
                TypeInto(box, text);
            }
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            Reveal(list);
            ChooseInList(list, list->findText(entry) >= 0 ? entry : list->itemText(value));
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            Reveal(check);
            if (check->isChecked() != (value != 0))
                ClickBox(check);
        } else if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
            Reveal(group);
            ClickBox(group->Button(value));
        } else if (auto* field = qobject_cast<TEleMaterialEdit*>(control)) {
            ASSERT_NO_FATAL_FAILURE(PickRecord(field, text));
        } else if (auto* frame = qobject_cast<TScheduleFram*>(control)) {
            Reveal(frame);
            ChooseInList(frame->Edit_ScheduleName, text);
        } else {
            FAIL() << "a page control of an unknown kind for " << column.toStdString();
        }
    }

    // The same edit by the batch row on 乙, applied.
    void EditInBatch(TBatchRoom& dialog, int index, const SEdit& edit)
    {
        const SBatchRow& row = CBatchRoomRows::Rows()[static_cast<size_t>(index)];
        const QString caption =
            QString::fromUtf8(CBatchRoomRows::Pages()[static_cast<size_t>(CBatchRoomRows::PageOf(row.Type))].Caption)
                .trimmed();
        for (QToolButton* tab : dialog.AdvPageControl2->findChildren<QToolButton*>())
            if (tab->text() == caption)
                QTest::mouseClick(tab, Qt::LeftButton);
        if (row.Switch) {
            const int list = CBatchRoomRows::Find(row.Type, QString::fromLatin1(row.Switch));
            ASSERT_NO_FATAL_FAILURE(SetInBatch(dialog, list, QString(), row.Choices.first()));
        }
        ASSERT_NO_FATAL_FAILURE(SetInBatch(dialog, index, edit.Text, edit.Value));
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    }
    void SetInBatch(TBatchRoom& dialog, int index, QString text, int value)
    {
        const SBatchRow& row = CBatchRoomRows::Rows()[static_cast<size_t>(index)];
        const QString control = QString::fromLatin1(row.Control);
        QCheckBox* check = dialog.RowCheck(row.Type, control);
        Reveal(check);
        if (!check->isChecked())
            ClickBox(check);
        QWidget* input = dialog.RowInput(row.Type, control);
        switch (row.Input) {
        case EBatchInput::Number:
        case EBatchInput::Count:
        case EBatchInput::WholePart:
            TypeInto(input, text);
            break;
        case EBatchInput::List:
        case EBatchInput::Flag: {
            auto* list = static_cast<QComboBox*>(input);
            ChooseInList(list, list->itemText(value));
            break;
        }
        case EBatchInput::ColdAir: {
            auto* list = static_cast<QComboBox*>(input);
            ChooseInList(list, list->itemText(value != 0 ? 0 : 1));
            break;
        }
        case EBatchInput::Construction:
            ASSERT_NO_FATAL_FAILURE(PickRecord(static_cast<TEleMaterialEdit*>(input), text));
            break;
        case EBatchInput::Schedule:
            ChooseInList(static_cast<TScheduleFram*>(input)->Edit_ScheduleName, text);
            break;
        case EBatchInput::Names:
            ASSERT_NO_FATAL_FAILURE(PickRoom(dialog.RowButton(row.Type, control), text));
            break;
        }
    }

    // The rows offered in the design type, but those offered in the one before, swept one by one.
    void Sweep(int designType, int before = -1)
    {
        ASSERT_TRUE(m_user->ChooseDesignType(designType));
        TBatchRoom dialog(m_window.get());
        dialog.resize(1366, 700);
        dialog.show();
        QTest::mouseClick(dialog.CheckTreeView3->viewport(), Qt::LeftButton, {},
                          dialog.CheckTreeView3->PictureRect(ItemOf(dialog, m_rooms[1])).center());
        ASSERT_EQ(dialog.CheckedRooms(), QList<CNodeData*>{m_rooms[1]});
        const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
        int type = -1;
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const SBatchRow& row = rows[static_cast<size_t>(i)];
            if (!row.Offered(designType) || (before >= 0 && row.Offered(before)))
                continue;
            if (type != row.Type && type >= 0)
                EXPECT_EQ(Differences(Run(m_rooms[0]), Run(m_rooms[1])), "") << "the run after the rows of type " << type;
            type = row.Type;
            ++m_swept;
            SCOPED_TRACE(QStringLiteral("%1 %2 (%3)")
                             .arg(row.Type)
                             .arg(QString::fromUtf8(row.Caption), QString::fromLatin1(row.Attribute))
                             .toStdString());
            SEdit edit = EditOf(row, i);
            const int messages = m_dialogs->Messages.size();
            EditOnPage(row, edit);
            EXPECT_EQ(m_dialogs->Messages.size(), messages) << m_dialogs->Messages.join(QLatin1Char('\n')).toStdString();
            EditInBatch(dialog, i, edit);
            ASSERT_EQ(m_dialogs->Messages.size(), messages + 1);
            EXPECT_TRUE(m_dialogs->Messages.last().startsWith(QStringLiteral("修改成功")))
                << m_dialogs->Messages.last().toStdString();
            EXPECT_EQ(Differences(Rows(m_rooms[0]), Rows(m_rooms[1])), "");
        }
        EXPECT_EQ(Differences(Run(m_rooms[0]), Run(m_rooms[1])), "") << "the run after the rows of type " << type;
        dialog.close();
    }
    static QTreeWidgetItem* ItemOf(TBatchRoom& dialog, const CNodeData* node)
    {
        for (QTreeWidgetItem* item : CBulkTree::Items(*dialog.CheckTreeView3))
            if (CBulkTree::NodeOf(item) == node) {
                dialog.CheckTreeView3->scrollToItem(item);
                return item;
            }
        return nullptr;
    }

    std::vector<CNodeData*> m_rooms; // 甲, 乙
    int m_swept = 0;                 // rows swept

    // Whether 甲's page of the type offers the column in the design type chosen: the tree shows an
    // element of the type, and the page clicked there shows the column's control, or the tick or
    // choice it is read behind.
    bool PageOffers(int type, const QString& column)
    {
        CNodeData* node = Of(m_rooms[0], type);
        if (!node || !node->TreeItem())
            return false;
        if (m_window->OpenPage() == nullptr || m_shownNode != node) {
            m_user->ClickItem(node->TreeItem());
            m_shownNode = node;
        }
        TElementParamEdit* page = m_window->OpenPage();
        if (!page)
            return false;
        const auto shown = [page](const QString& name) {
            QWidget* control = page->ColumnControl(name);
            if (!control)
                control = page->findChild<QWidget*>(QStringLiteral("Edit_") + name);
            return control && control->isVisibleTo(page);
        };
        const SFieldSwitch* behind = CFieldSwitches::Find(type, column);
        return shown(column) || (behind && shown(QString::fromLatin1(behind->Switch)));
    }
    // Whether 批量修改 offers the row, as a hand finds it: its page's tab, the room page's tab, and,
    // behind a list, that list ticked and turned to the row's first choice.
    static bool BatchOffers(TBatchRoom& dialog, const SBatchRow& row)
    {
        const int page = CBatchRoomRows::PageOf(row.Type);
        const QString caption = QString::fromUtf8(CBatchRoomRows::Pages()[static_cast<size_t>(page)].Caption).trimmed();
        QToolButton* tab = nullptr;
        for (QToolButton* each : dialog.AdvPageControl2->findChildren<QToolButton*>())
            if (each->text() == caption)
                tab = each;
        if (!tab || !tab->isVisible())
            return false;
        if (!tab->isChecked())
            QTest::mouseClick(tab, Qt::LeftButton);
        if (row.Type == 3) {
            QTabBar* bar = dialog.RoomTabs->tabBar();
            if (!bar->isTabVisible(row.Tab))
                return false;
            if (bar->currentIndex() != row.Tab)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(row.Tab).center());
        }
        if (row.Switch) {
            const QString list = QString::fromLatin1(row.Switch);
            QCheckBox* tick = dialog.RowCheck(row.Type, list);
            if (!tick->isVisible())
                return false;
            if (!tick->isChecked())
                ClickBox(tick);
            auto* choices = static_cast<QComboBox*>(dialog.RowInput(row.Type, list));
            if (!row.Choices.contains(choices->currentIndex())) {
                QTest::mouseClick(choices, Qt::LeftButton);
                QAbstractItemView* view = choices->view();
                for (int at = view->currentIndex().row(); at != row.Choices.first(); at += at < row.Choices.first() ? 1 : -1)
                    QTest::keyClick(view, at < row.Choices.first() ? Qt::Key_Down : Qt::Key_Up);
                QTest::keyClick(view, Qt::Key_Return);
            }
        }
        QCheckBox* check = dialog.RowCheck(row.Type, QString::fromLatin1(row.Control));
        Reveal(check);
        return check->isVisible();
    }

    CNodeData* m_shownNode = nullptr; // the node whose page PageOffers clicked last
};

// Every row of 批量修改, in every design type, against its page in the main window: the editor
// offers a field where, and only where, the page of an element of its kind offers it. In a cooling
// type the outside door's page shows no "外门类型", nor a ceiling's in the intelligent estimate its
// winter heat, nor the food page the chemical reactions outside the detailed run; the heating types
// show no people at all. The quick estimates offer no batch editing.
TEST_F(BatchRowPageTwin, EveryRowIsOfferedInTheDesignTypesItsPageOffersIt)
{
    const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
    for (int designType = 0; designType <= 8; ++designType) {
        SCOPED_TRACE(QStringLiteral("设计类型 %1").arg(designType).toStdString());
        ASSERT_TRUE(m_user->ChooseDesignType(designType));
        m_shownNode = nullptr;
        std::vector<bool> page(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            page[i] = PageOffers(rows[i].Type, QString::fromLatin1(rows[i].Attribute));
        if (designType <= 1) {
            EXPECT_FALSE(m_window->Action(QStringLiteral("atc_BatchAlter"))->isEnabled());
            continue;
        }
        std::vector<bool> batch(rows.size());
        CModalSteps steps;
        steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
            for (size_t i = 0; i < rows.size(); ++i)
                batch[i] = BatchOffers(dialog, rows[i]);
            QTest::mouseClick(dialog.Button7, Qt::LeftButton);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("atc_BatchAlter")));
        ASSERT_EQ(steps.Pending(), 0);
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(batch[i], page[i]) << rows[i].Type << " " << rows[i].Caption << " (" << rows[i].Attribute
                                         << "): 批量修改 " << batch[i] << ", 页面 " << page[i];
        // The cells the pages' own layout names.
        const struct
        {
            int type;
            const char* control;
            QList<int> offeredIn;
        } known[] = {
            {11, "Edit_DoorType", {6, 7, 8}},          // 外门类型
            {11, "ComboBox20", {6, 7, 8}},             // 考虑外门开启冲入冷风耗热量
            {16, "ComboBox43", {3, 4, 5}},             // 楼板 是否考虑冬季传热(空调)
            {25, "ControlEdit142", {3}},               // 化学反应负荷系数
            {4, "Edit_LaborType", {2, 3, 4, 5}},       // 人员 劳动类型
            {9, "ControlEdit50", {3, 4, 5, 6, 7, 8}},  // 外墙 长
        };
        for (const auto& cell : known)
            EXPECT_EQ(batch[static_cast<size_t>(CBatchRoomRows::Find(cell.type, QString::fromLatin1(cell.control)))],
                      cell.offeredIn.contains(designType))
                << cell.type << " " << cell.control;
    }
}

TEST_F(BatchRowPageTwin, EveryRowWritesWhatItsPageWritesAndTheRunReadsIt)
{
    Sweep(3);
    Sweep(6, 3);
    EXPECT_EQ(m_swept, static_cast<int>(CBatchRoomRows::Rows().size())) << "every row has its page twin";
}
} // namespace batch_row_twin
