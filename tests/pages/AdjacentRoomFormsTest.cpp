#include "tests/pages/EnvelopeFixture.h"

#include "model/CAdjacentRoomSlab.h"
#include "model/CCeiling.h"
#include "model/CElementManage.h"
#include "model/CInsideWall.h"
#include "pages/TAdjacentSlabForm.h"
#include "pages/TCeilingForm.h"
#include "pages/TFloorForm.h"
#include "pages/TInsideWallForm.h"
#include "pages/TNetAreaLine.h"
#include "pages/TSelectivityFram.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TPopupTree.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QRadioButton>
#include <QWindow>
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// What one of the three pages shows of its neighbour.
struct SNeighbour
{
    TControlEdit* name;
    TControlEdit* storey; // null on the inside wall page
    TRadioGroup* heating;
    TRadioGroup* cooling;
    TBMPButton* button;
};

SNeighbour NeighbourOf(TEnvelopeForm* page)
{
    if (auto* wall = dynamic_cast<TInsideWallForm*>(page))
        return {wall->Edit_AdjacentRoomName, nullptr, wall->Edit_AdjacentRoomStatus_Heating,
                wall->Edit_AdjacentRoomStatus, wall->Button1};
    auto* slab = dynamic_cast<TAdjacentSlabForm*>(page);
    return {slab->Edit_AdjacentRoomName, slab->Edit_AdjacentRoomStoreyName,
            slab->Edit_AdjacentRoomStatus_Heating, slab->RadioGroup1, slab->Button1};
}

// One of the three pages: its table, its storey column, the heating entry of a heated room and the
// columns of the cooling choice (option, summer and winter difference, coefficient).
struct SPage
{
    int type;
    const char* table;
    const char* storeyColumn; // empty for the inside wall
    int heatedEntry;
    const char* coolingColumns;
};

const SPage kAdjacentPages[] = {
    {13, "InsideWall", "", 3, "AdjacentRoomStatus, Summer_NearRoomDeltaT, Winter_NearRoomDeltaT, Coefficient"},
    {16, "Ceiling", "AdjacentRoomStoreyName", 2, "AdjacentRoomStatus, NearRoomDeltaT_Sum, NearRoomDeltaT_Win, Coefficient_Value"},
    {21, "Floor", "AdjacentRoomStoryName", 6, "AdjacentRoomStatus, NearRoomDeltaT_Sum, NearRoomDeltaT_Win, Coefficient_Value"},
};

class AdjacentRoomFormsTest : public EnvelopeFixture
{
protected:
    // Below 楼层1, 楼层0 with 办公室0, which the floors lie against.
    void SetUp() override
    {
        EnvelopeFixture::SetUp();
        CNodeData* building = m_storey->Parent();
        CNodeData* lower = Make(building, 2);
        ASSERT_TRUE(lower->RenameNode(QStringLiteral("楼层0")));
        ASSERT_TRUE(lower->MoveBy(-building->ChildCount()));
        m_office0 = Make(lower, 3);
        ASSERT_TRUE(m_office0->RenameNode(QStringLiteral("办公室0")));
    }
    // Opens the room drop-down of the page and releases the button on the room of the caption.
    static void PickRoom(const SNeighbour& neighbour, const QString& caption)
    {
        neighbour.button->click();
        TPopupTree& popup = TPopupTree::SharedPopupTree();
        ASSERT_TRUE(popup.isVisible());
        const QList<QTreeWidgetItem*> found = popup.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        const QPoint at = popup.visualItemRect(found.first()).center();
        QMouseEvent release(QEvent::MouseButtonRelease, at, popup.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(popup.viewport(), &release);
        EXPECT_FALSE(popup.isVisible());
    }
    QString Stored(const SPage& page, int id, const QString& columns)
    {
        return Row(QString::fromLatin1(page.table), columns, id);
    }
    // The room a page's element is linked to: a wall's in its own storey (楼层1), a floor slab's in
    // the one above (楼层2), a floor's in the one below (楼层0).
    CNodeData* Beyond(const SPage& page) const
    {
        return page.type == 16 ? m_office2 : page.type == 21 ? m_office0 : m_office1;
    }
    static QString NameColumns(const SPage& page)
    {
        return QStringLiteral("AdjacentRoomID, AdjacentRoomName") +
               (*page.storeyColumn ? QStringLiteral(", ") + QString::fromLatin1(page.storeyColumn)
                                   : QString());
    }

    CNodeData* m_office0 = nullptr;
};

} // namespace

TEST_F(AdjacentRoomFormsTest, PanelsFollowTheDesignType)
{
    struct SCase
    {
        int designType;
        bool heating, winterTransfer;
    };
    const SCase cases[] = {{1, false, false}, {4, false, true}, {7, true, false}};
    for (const SPage& p : kAdjacentPages) {
        CNodeData* node = Add(p.type);
        for (const SCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 in design type %2").arg(p.table).arg(c.designType).toStdString());
            m_data.DesignType = c.designType;
            TEnvelopeForm* page = Show(node);
            auto shown = [page](const QWidget* w) { return w->isVisibleTo(page); };
            if (auto* wall = dynamic_cast<TInsideWallForm*>(page)) {
                EXPECT_EQ(shown(wall->Panel3), !c.heating);
                EXPECT_EQ(shown(wall->Panel2), c.heating);
                EXPECT_EQ(shown(wall->CheckBox1), !c.heating);
                EXPECT_EQ(shown(wall->CheckBox_TransHeat_Between), c.heating);
                EXPECT_TRUE(shown(wall->NetAreaLine));
                // Either check box takes the same place.
                const QCheckBox* check = c.heating ? wall->CheckBox_TransHeat_Between : wall->CheckBox1;
                EXPECT_EQ(check->x(), wall->GroupBox_Area->x() + 4);
                EXPECT_GT((c.heating ? wall->Panel2 : wall->Panel3)->y(), wall->NetAreaLine->y());
            } else {
                auto* slab = dynamic_cast<TAdjacentSlabForm*>(page);
                EXPECT_EQ(shown(slab->Panel4), !c.heating);
                EXPECT_EQ(shown(slab->Panel2), c.heating);
                EXPECT_EQ(shown(slab->CheckBox_TransHeat_Between), c.heating);
                EXPECT_EQ(shown(slab->Air_TransHeat), c.winterTransfer);
                EXPECT_GT((c.heating ? slab->Panel2 : slab->Panel4)->y(), slab->GroupBox_Area->y());
            }
        }
    }
}

// The inside wall's second length is its height, and its heat-transfer option counts in winter
// alone (a summer load through it is always counted).
TEST_F(AdjacentRoomFormsTest, TheInsideWallPageNamesItsHeightAndItsWinterOption)
{
    m_data.DesignType = 3;
    auto* wall = dynamic_cast<TInsideWallForm*>(Show(Add(13)));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->SelectivityFram1->Label3->text(), QStringLiteral("高(m)"));
    EXPECT_EQ(wall->CheckBox1->text(), QStringLiteral("是否考虑冬季内墙传热"));
}

TEST_F(AdjacentRoomFormsTest, APickedRoomIsStoredAndFollowsItsRenameAndDeletion)
{
    m_data.DesignType = 7;
    std::vector<CNodeData*> nodes;
    QStringList stored;
    for (const SPage& p : kAdjacentPages) {
        SCOPED_TRACE(p.table);
        CNodeData* node = Add(p.type);
        nodes.push_back(node);
        CNodeData* beyond = Beyond(p);
        const QString caption = beyond->Caption(), storey = beyond->Parent()->Caption();
        const int id = node->GetElementId();
        Exec(QStringLiteral("update %1 set AdjacentRoomStatus = 5 where ID = %2")
                 .arg(QString::fromLatin1(p.table))
                 .arg(id));
        node->ReleaseElements(false, true);

        TEnvelopeForm* page = Show(node);
        SNeighbour neighbour = NeighbourOf(page);
        EXPECT_TRUE(neighbour.name->text().isEmpty());
        PickRoom(neighbour, caption);
        EXPECT_EQ(neighbour.name->text(), caption);
        if (neighbour.storey) {
            EXPECT_EQ(neighbour.storey->text(), storey);
        }
        EXPECT_EQ(neighbour.heating->ItemIndex(), p.heatedEntry);
        EXPECT_EQ(neighbour.cooling->ItemIndex(), 5);
        ASSERT_TRUE(Commit());
        stored << QString::number(beyond->GetElementId()) + QLatin1Char('|') + caption +
                      (*p.storeyColumn ? QLatin1Char('|') + storey : QString());
        EXPECT_EQ(Stored(p, id, NameColumns(p)), stored.last());
        EXPECT_EQ(Stored(p, id, QStringLiteral("AdjacentRoomStatus_Heating, AdjacentRoomStatus")),
                  QStringLiteral("%1|5").arg(p.heatedEntry));

        // Renamed: the rename carries the present name into the element and its row, and the page
        // shows it.
        ASSERT_TRUE(beyond->RenameNode(QStringLiteral("会议室")));
        page = Reload(node);
        neighbour = NeighbourOf(page);
        EXPECT_EQ(neighbour.name->text(), QStringLiteral("会议室"));
        EXPECT_EQ(node->Element()->GetAttribute(QStringLiteral("AdjacentRoomName")), QStringLiteral("会议室"));
        EXPECT_EQ(Stored(p, id, QStringLiteral("AdjacentRoomName")), QStringLiteral("会议室"));
        ASSERT_TRUE(Commit());
        EXPECT_EQ(Stored(p, id, QStringLiteral("AdjacentRoomName")), QStringLiteral("会议室"));

        // Picked on another storey: its own storey's name.
        if (neighbour.storey) {
            PickRoom(neighbour, QStringLiteral("办公室1"));
            EXPECT_EQ(neighbour.storey->text(), QStringLiteral("楼层1"));
            page = Reload(node); // not committed: the row keeps 会议室
            EXPECT_EQ(NeighbourOf(page).name->text(), QStringLiteral("会议室"));
        }
        beyond->RenameNode(caption);
    }

    // Deleted: the link finds no room, and the page shows the names it holds, which the next save
    // keeps, so that the room is found again once it is back under that name.
    for (CNodeData* office : {m_office0, m_office1, m_office2})
        ASSERT_TRUE(office->DeleteNodeRows(true));
    for (size_t i = 0; i < nodes.size(); ++i) {
        const SPage& p = kAdjacentPages[i];
        SCOPED_TRACE(p.table);
        const QStringList names = stored[static_cast<qsizetype>(i)].split(QLatin1Char('|'));
        SNeighbour neighbour = NeighbourOf(Reload(nodes[i]));
        EXPECT_EQ(neighbour.name->text(), names[1]);
        if (neighbour.storey) {
            EXPECT_EQ(neighbour.storey->text(), names[2]);
        }
        // "采暖房间" without its room would be refused: an unheated room's option is stored.
        QRadioButton* unheated = neighbour.heating->Button(1);
        QTest::mouseClick(unheated, Qt::LeftButton, {}, QPoint(6, unheated->height() / 2));
        ASSERT_TRUE(Commit());
        EXPECT_EQ(Stored(p, nodes[i]->GetElementId(), NameColumns(p)), stored[static_cast<qsizetype>(i)]);
    }
}

// "采暖房间" clicked on the page with no room picked: the element would name no room and every heating
// run would drop it. The save is refused saying why, the row keeps what it held; once a room is
// picked the same choice is stored with it.
TEST_F(AdjacentRoomFormsTest, AHeatedRoomWithoutItsRoomIsNotStored)
{
    m_data.DesignType = 7;
    for (const SPage& p : kAdjacentPages) {
        SCOPED_TRACE(p.table);
        CNodeData* node = Add(p.type);
        const int id = node->GetElementId();
        const QString before = Stored(p, id, QStringLiteral("AdjacentRoomStatus_Heating, AdjacentRoomID"));
        Dialogs().Messages.clear();
        SNeighbour neighbour = NeighbourOf(Show(node));
        QRadioButton* heated = neighbour.heating->Button(p.heatedEntry);
        ASSERT_NE(heated, nullptr);
        QTest::mouseClick(heated, Qt::LeftButton, {}, QPoint(6, heated->height() / 2));
        ASSERT_EQ(neighbour.heating->ItemIndex(), p.heatedEntry);
        EXPECT_FALSE(Commit());
        EXPECT_EQ(Dialogs().Messages,
                  QStringList{QStringLiteral("邻室状况为“采暖房间”，但没有指定邻室，请点房间名称框右侧的房间图标按钮"
                                             "（选择邻室）选择邻室，或改选其他邻室状况，请改正后再保存。")});
        EXPECT_EQ(Stored(p, id, QStringLiteral("AdjacentRoomStatus_Heating, AdjacentRoomID")), before);

        PickRoom(neighbour, Beyond(p)->Caption());
        ASSERT_TRUE(Commit());
        EXPECT_EQ(Stored(p, id, QStringLiteral("AdjacentRoomStatus_Heating, AdjacentRoomID")),
                  QStringLiteral("%1|%2").arg(p.heatedEntry).arg(Beyond(p)->GetElementId()));
    }
}

TEST_F(AdjacentRoomFormsTest, APickedRoomSurvivesTheElementBeingReadAnewBeforeTheCommit)
{
    // A calculation or a manager window may give the elements back while the page is shown; the
    // commit then stores the page into the element read anew, ID and name together.
    m_data.DesignType = 7;
    CNodeData* node = Add(CInsideWall::TypeCode);
    SNeighbour neighbour = NeighbourOf(Show(node));
    PickRoom(neighbour, QStringLiteral("办公室1"));
    node->ReleaseElements(false, true);
    ASSERT_TRUE(Commit());
    EXPECT_EQ(Row(QStringLiteral("InsideWall"), QStringLiteral("AdjacentRoomID, AdjacentRoomName"),
                  node->GetElementId()),
              QStringLiteral("%1|办公室1").arg(m_office1->GetElementId()));
}

// The heating panel's typed difference and the cooling panel's "冬" box are two values: neither box
// shows or changes the other's.
TEST_F(AdjacentRoomFormsTest, TheHeatingAndTheWinterCoolingDifferencesAreTypedApart)
{
    CNodeData* node = Add(CInsideWall::TypeCode);
    const auto stored = [&] {
        return Row(QStringLiteral("InsideWall"), QStringLiteral("Temperature_Range, Winter_NearRoomDeltaT"),
                   node->GetElementId());
    };
    m_data.DesignType = 6;
    auto* wall = dynamic_cast<TInsideWallForm*>(Show(node));
    wall->Edit_HL_NearRoomDeltaT->setText(QStringLiteral("-5"));
    ASSERT_TRUE(Commit());
    EXPECT_EQ(stored(), QStringLiteral("-5.0|0.0"));
    m_data.DesignType = 2;
    wall = dynamic_cast<TInsideWallForm*>(Reload(node));
    EXPECT_EQ(wall->Edit_Winter_NearRoomDeltaT->text(), QStringLiteral("0"));
    wall->Edit_Winter_NearRoomDeltaT->setText(QStringLiteral("3"));
    ASSERT_TRUE(Commit());
    EXPECT_EQ(stored(), QStringLiteral("-5.0|3.0"));
    m_data.DesignType = 7;
    wall = dynamic_cast<TInsideWallForm*>(Reload(node));
    EXPECT_EQ(wall->Edit_HL_NearRoomDeltaT->text(), QStringLiteral("-5"));
}

// A wall linked to a room of the project takes what is typed under "直接输入邻室温差": its boxes
// take the keys and the row keeps what was typed.
TEST_F(AdjacentRoomFormsTest, ADifferenceIsTypedOnAWallLinkedToARoom)
{
    CNodeData* node = Add(CInsideWall::TypeCode);
    Exec(QStringLiteral("update InsideWall set AdjacentRoomID = %1, AdjacentRoomStatus = 4 where ID = %2")
             .arg(m_office1->GetElementId())
             .arg(node->GetElementId()));
    node->ReleaseElements(false, true);
    m_data.DesignType = 3;
    auto* wall = dynamic_cast<TInsideWallForm*>(Show(node));
    ASSERT_NE(wall, nullptr);
    wall->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wall->window()));
    for (const auto& [box, text] : {std::pair{wall->Edit_Summer_NearRoomDeltaT, "2"},
                                    std::pair{wall->Edit_Winter_NearRoomDeltaT, "-4"}}) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    ASSERT_TRUE(Commit());
    EXPECT_EQ(Row(QStringLiteral("InsideWall"), QStringLiteral("AdjacentRoomStatus, Summer_NearRoomDeltaT, "
                                                              "Winter_NearRoomDeltaT, AdjacentRoomID"),
                  node->GetElementId()),
              QStringLiteral("4|2.0|-4.0|%1").arg(m_office1->GetElementId()));
}

// A wall, slab or floor linked to a room of the project says on its cooling page what the runs take
// of that room: the two rooms' design difference in a season the room is conditioned, whatever of
// the first four options shows, and the option chosen when it is not or a value is typed.
TEST_F(AdjacentRoomFormsTest, TheCoolingPageOfALinkedElementSaysWhatTheRunsTake)
{
    m_data.DesignType = 3;
    const auto degrees = [](double value) { return QString::number(value, 'f', 1) + QStringLiteral("℃"); };
    for (const SPage& p : kAdjacentPages) {
        SCOPED_TRACE(p.table);
        CNodeData* node = Add(p.type);
        CNodeData* beyond = Beyond(p);
        Exec(QStringLiteral("update %1 set AdjacentRoomID = %2, AdjacentRoomStatus = 1 where ID = %3")
                 .arg(QLatin1String(p.table))
                 .arg(beyond->GetElementId())
                 .arg(node->GetElementId()));
        Exec(QStringLiteral("update Room set ACRoomQuantity = 1, ACHRoomQuantity = 1, SummerACTemperature = 24, "
                            "WinterACTemperature = 22 where ID = %1")
                 .arg(beyond->GetElementId()));
        const int own = Row(QString::fromLatin1(p.table), QStringLiteral("parent_id"), node->GetElementId()).toInt();
        Exec(QStringLiteral("update Room set SummerACTemperature = 26, WinterACTemperature = 20 where ID = %1").arg(own));
        node->ReleaseElements(false, true);
        TEnvelopeForm* page = Show(node);
        auto* note = page->findChild<QLabel*>(QStringLiteral("Label_AdjacentCooling"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisibleTo(page));
        const QString room = beyond->Caption();
        EXPECT_EQ(note->text(), QStringLiteral("邻室“%1”是本工程的房间：夏季按两房间室内设计温度之差%2计算；"
                                               "冬季按两房间室内设计温度之差%3计算")
                                    .arg(room, degrees(-2), degrees(2)));

        Exec(QStringLiteral("update Room set ACHRoomQuantity = 0 where ID = %1").arg(beyond->GetElementId()));
        page = Show(node);
        EXPECT_TRUE(note->text().endsWith(QStringLiteral("冬季该房间不空调，按所选邻室状况计算"))) << note->text().toStdString();
        page->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));
        QTest::mouseClick(NeighbourOf(page).cooling->Button(4), Qt::LeftButton);
        EXPECT_EQ(note->text(), QStringLiteral("邻室“%1”是本工程的房间：夏季按输入的邻室温差计算；冬季按输入的邻室温差计算")
                                    .arg(room));
        // Typed as the two rooms' own difference, a value follows the room as the runs take it.
        auto* wall = dynamic_cast<TInsideWallForm*>(page);
        auto* slab = dynamic_cast<TAdjacentSlabForm*>(page);
        const std::pair<QLineEdit*, const char*> typed[] = {
            {wall ? wall->Edit_Summer_NearRoomDeltaT : slab->ControlEdit_Sum, "-2"},
            {wall ? wall->Edit_Winter_NearRoomDeltaT : slab->ControlEdit_Win, "2"}};
        for (const auto& [box, text] : typed) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        EXPECT_EQ(note->text(), QStringLiteral("邻室“%1”是本工程的房间：夏季按两房间室内设计温度之差%2计算；冬季该房间不空调，"
                                               "输入的邻室温差即两房间室内设计温度之差，按“散热量很少（如办公室等）”计算")
                                    .arg(room, degrees(-2)));
    }
    // An element linked to no room says nothing.
    TEnvelopeForm* page = Show(Add(CInsideWall::TypeCode));
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("Label_AdjacentCooling"))->isVisibleTo(page));
}

TEST_F(AdjacentRoomFormsTest, TheDropDownOpensOnceAndClosingOutsideChangesNothing)
{
    m_data.DesignType = 7;
    auto* wall = dynamic_cast<TInsideWallForm*>(Show(Add(CInsideWall::TypeCode)));
    TPopupTree& popup = TPopupTree::SharedPopupTree();
    wall->Button1->click();
    ASSERT_TRUE(popup.isVisible());
    const int rows = popup.topLevelItem(0) ? 1 : 0;
    wall->Button1->click(); // open already: nothing else happens
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.topLevelItemCount(), rows);

    const QPoint outside(popup.viewport()->width() + 5, 2);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, popup.viewport()->mapToGlobal(outside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popup.viewport(), &release);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(wall->Edit_AdjacentRoomName->text().isEmpty());
    EXPECT_EQ(wall->AdjacentRoomId(), -1);
}

TEST_F(AdjacentRoomFormsTest, ATemplateWithoutTreeNodeLoadsAndStoresWithoutTheTree)
{
    m_data.DesignType = 7;
    TCeilingForm page;
    auto ceiling = std::unique_ptr<CElementBase>(CElementManage::CreateElement(CCeiling::TypeCode));
    auto& slab = dynamic_cast<CAdjacentRoomSlab&>(*ceiling);
    slab.AdjacentRoomID = m_office1->GetElementId();
    slab.AdjacentRoomName = QStringLiteral("旧名");
    page.Element = ceiling.get();
    page.LoadData();
    page.Button1->click();
    EXPECT_FALSE(TPopupTree::SharedPopupTree().isVisible());
    page.Edit_Temperature_Range->setText(QStringLiteral("6"));
    page.SaveData();
    EXPECT_EQ(slab.Temperature_Range, 6);
    EXPECT_EQ(slab.AdjacentRoomID, m_office1->GetElementId());
}

TEST_F(AdjacentRoomFormsTest, TheInsideWallsNetAreaCountsItsInsideWindowsAndDoors)
{
    CNodeData* node = Add(CInsideWall::TypeCode);
    Exec(QStringLiteral("update InsideWall set IsLWInputArea = 1, Area = 10 where ID = %1")
             .arg(node->GetElementId()));
    for (const auto& [type, table] : {std::pair{14, "InsideWindow"}, std::pair{15, "InsideDoor"}})
        Exec(QStringLiteral("update %1 set IsLWInputArea = 1, Area = 1.5, Quantity = 2 where ID = %2")
                 .arg(QString::fromLatin1(table))
                 .arg(Add(type, node)->GetElementId()));
    node->ReleaseElements(false, true);
    auto* wall = dynamic_cast<TInsideWallForm*>(Show(node));
    EXPECT_EQ(wall->NetAreaLine->NetArea->text(), QStringLiteral("净面积:4.00 (m^2)"));
}

// A new inside wall's net area follows its size as it is typed: 5 m by 3 m, 15 m², without "刷新".
TEST_F(AdjacentRoomFormsTest, ANewInsideWallsNetAreaFollowsTheSizeTyped)
{
    auto* wall = dynamic_cast<TInsideWallForm*>(Show(Add(CInsideWall::TypeCode)));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->NetAreaLine->NetArea->text(), QStringLiteral("净面积:0.00 (m^2)"));
    for (const auto& [box, text] : {std::pair{wall->SelectivityFram1->Edit_Width, "3"},
                                    std::pair{wall->SelectivityFram1->Edit_Length, "5"}}) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    EXPECT_EQ(wall->NetAreaLine->NetArea->text(), QStringLiteral("净面积:15.00 (m^2)"));
}

// The heating neighbour's typed entry names the room beyond (邻室) on every page.
TEST_F(AdjacentRoomFormsTest, TheTypedDifferenceNamesTheNeighbouringRoom)
{
    m_data.DesignType = 7;
    for (const SPage& p : kAdjacentPages) {
        SCOPED_TRACE(p.table);
        TRadioGroup* heating = NeighbourOf(Show(Add(p.type))).heating;
        QStringList typed;
        for (int i = 0; heating->Button(i); ++i)
            if (heating->Button(i)->text().contains(QStringLiteral("直接输入")))
                typed << heating->Button(i)->text();
        ASSERT_EQ(typed.size(), 1);
        EXPECT_TRUE(typed[0].contains(QStringLiteral("直接输入邻室温差(邻室室温-本室室温)"))) << typed[0].toStdString();
    }
}

// A link held by the room's name alone (an older file; a room deleted and drawn again) is the room
// of that name in the element's storey, or in the storey a slab names: the page shows it with its
// storey, and a save keeps the names rather than writing empty ones over the link.
TEST_F(AdjacentRoomFormsTest, ALinkHeldByNameIsShownAndKeptBySaving)
{
    m_data.DesignType = 7;
    for (const SPage& p : kAdjacentPages) {
        SCOPED_TRACE(p.table);
        CNodeData* node = Add(p.type);
        const int id = node->GetElementId();
        Exec(QStringLiteral("update %1 set AdjacentRoomID = -1, AdjacentRoomName = '办公室1', AdjacentRoomStatus_Heating = %2%3 "
                            "where ID = %4")
                 .arg(QString::fromLatin1(p.table))
                 .arg(p.heatedEntry)
                 .arg(*p.storeyColumn ? QStringLiteral(", %1 = '楼层1'").arg(QString::fromLatin1(p.storeyColumn)) : QString())
                 .arg(id));
        node->ReleaseElements(false, true);
        TEnvelopeForm* page = Show(node);
        SNeighbour neighbour = NeighbourOf(page);
        EXPECT_EQ(neighbour.name->text(), QStringLiteral("办公室1"));
        if (neighbour.storey) {
            EXPECT_EQ(neighbour.storey->text(), QStringLiteral("楼层1"));
        }
        auto* between = page->findChild<QCheckBox*>(QStringLiteral("CheckBox_TransHeat_Between"));
        ASSERT_NE(between, nullptr);
        QTest::mouseClick(between, Qt::LeftButton, {}, QPoint(6, between->height() / 2));
        ASSERT_TRUE(Commit());
        EXPECT_EQ(Stored(p, id, NameColumns(p) + QStringLiteral(", TransHeat_Between")),
                  QStringLiteral("-1|办公室1") + (*p.storeyColumn ? QStringLiteral("|楼层1") : QString()) +
                      QStringLiteral("|1"));
    }
}

// A room picked keeps the heating option chosen unless the room's state contradicts it: an unheated
// stair picked for "采暖房间" takes the option of its kind (no outside openings), and the page says
// so; picked for an unheated option, that option stays.
TEST_F(AdjacentRoomFormsTest, APickKeepsTheHeatingOptionChosenUnlessTheRoomContradictsIt)
{
    m_data.DesignType = 7;
    CNodeData* stair = Make(m_storey, 3);
    ASSERT_TRUE(stair->RenameNode(QStringLiteral("楼梯间")));
    Exec(QStringLiteral("update Room set HLRoomQuantity = 0 where ID = %1").arg(stair->GetElementId()));
    const struct
    {
        int type;
        int chosenUnheated; // "有外门窗的…" of the page
        int stairs;         // "无外门窗的非采暖房间" of the page
    } cases[] = {{13, 0, 2}, {16, 0, 1}, {21, 4, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const SPage& p = *std::find_if(std::begin(kAdjacentPages), std::end(kAdjacentPages),
                                       [&](const SPage& page) { return page.type == c.type; });
        TEnvelopeForm* page = Show(Add(c.type));
        SNeighbour neighbour = NeighbourOf(page);
        auto* note = page->findChild<QLabel*>(QStringLiteral("Label_AdjacentHeating"));
        ASSERT_NE(note, nullptr);
        for (const int chosen : {c.chosenUnheated, p.heatedEntry}) {
            QRadioButton* option = neighbour.heating->Button(chosen);
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            PickRoom(neighbour, QStringLiteral("楼梯间"));
            EXPECT_EQ(neighbour.name->text(), QStringLiteral("楼梯间"));
            if (chosen == c.chosenUnheated) {
                EXPECT_EQ(neighbour.heating->ItemIndex(), chosen);
                EXPECT_FALSE(note->isVisible());
            } else {
                EXPECT_EQ(neighbour.heating->ItemIndex(), c.stairs);
                EXPECT_TRUE(note->isVisible());
                EXPECT_EQ(note->text(), QStringLiteral("邻室“楼梯间”不采暖，邻室状况由“采暖房间”改为“无外门窗的非采暖房间”"));
            }
        }
        ASSERT_TRUE(Commit());
    }
}

// A room picked (and picked again, the same one) in a heating design type keeps the cooling option
// chosen with the differences or coefficient typed beside it, on the inside wall, the floor slab and
// the floor alike: a slab typed +3 K in summer and -2 K in winter keeps them for the cooling runs.
// The heating option stays too unless the room contradicts it: "无外门窗的非采暖房间" towards the
// heated 办公室1 becomes "采暖房间", which the page says.
TEST_F(AdjacentRoomFormsTest, APickKeepsTheCoolingOptionAndWhatWasTypedBesideIt)
{
    struct SCase
    {
        int cooling;
        const char* typed; // summer, winter difference and coefficient, as set
        int heatingFromHeated; // the heating option chosen, from the page's "采暖房间" entry
        bool contradicted;
    };
    const SCase cases[] = {
        {4, "3, -2, 1", +1, false}, // typed differences, both seasons
        {0, "0, 0, 1", -1, true},   // a well-ventilated room without air conditioning
        {5, "0, 0, 0.6", 0, false}, // a coefficient
    };
    for (const SPage& p : kAdjacentPages) {
        for (const SCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, cooling option %2").arg(QLatin1String(p.table)).arg(c.cooling).toStdString());
            m_data.DesignType = 7;
            CNodeData* node = Add(p.type);
            const int id = node->GetElementId();
            const QStringList columns = QString::fromLatin1(p.coolingColumns).split(QStringLiteral(", "));
            const QStringList typed = QString::fromLatin1(c.typed).split(QStringLiteral(", "));
            Exec(QStringLiteral("update %1 set %2 = %3, %4 = %5, %6 = %7, %8 = %9, AdjacentRoomStatus_Heating = %10 "
                                "where ID = %11")
                     .arg(QLatin1String(p.table), columns[0])
                     .arg(c.cooling)
                     .arg(columns[1], typed[0], columns[2], typed[1], columns[3], typed[2])
                     .arg(p.heatedEntry + c.heatingFromHeated)
                     .arg(id));
            node->ReleaseElements(false, true);
            const QString cooling = Stored(p, id, QString::fromLatin1(p.coolingColumns));

            TEnvelopeForm* page = Show(node);
            SNeighbour neighbour = NeighbourOf(page);
            auto* note = page->findChild<QLabel*>(QStringLiteral("Label_AdjacentHeating"));
            ASSERT_NE(note, nullptr);
            const int heating = c.contradicted ? p.heatedEntry : p.heatedEntry + c.heatingFromHeated;
            const QString beyond = Beyond(p)->Caption();
            for (int pick = 0; pick < 2; ++pick) {
                PickRoom(neighbour, beyond);
                EXPECT_EQ(neighbour.cooling->ItemIndex(), c.cooling);
                EXPECT_EQ(neighbour.heating->ItemIndex(), heating);
                // Said once, when the pick changed it.
                EXPECT_EQ(note->text(), c.contradicted && pick == 0
                                            ? QStringLiteral("邻室“%1”采暖，邻室状况由“无外门窗的非采暖房间”改为“采暖房间”")
                                                  .arg(beyond)
                                            : QString());
            }
            ASSERT_TRUE(Commit());
            EXPECT_EQ(Stored(p, id, QString::fromLatin1(p.coolingColumns)), cooling);
            EXPECT_EQ(Stored(p, id, QStringLiteral("AdjacentRoomStatus_Heating, AdjacentRoomID")),
                      QStringLiteral("%1|%2").arg(heating).arg(Beyond(p)->GetElementId()));

            // The cooling page shows what was chosen and typed, and says what the runs take of the room.
            m_data.DesignType = 3;
            page = Reload(node);
            EXPECT_EQ(NeighbourOf(page).cooling->ItemIndex(), c.cooling);
            auto* wall = dynamic_cast<TInsideWallForm*>(page);
            auto* slab = dynamic_cast<TAdjacentSlabForm*>(page);
            const QLineEdit* boxes[] = {wall ? wall->Edit_Summer_NearRoomDeltaT : slab->ControlEdit_Sum,
                                        wall ? wall->Edit_Winter_NearRoomDeltaT : slab->ControlEdit_Win,
                                        wall ? wall->Edit_Coefficient : slab->ControlEdit_Ration};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(boxes[i]->text(), typed[i]);
            auto* said = page->findChild<QLabel*>(QStringLiteral("Label_AdjacentCooling"));
            EXPECT_TRUE(said->text().startsWith(QStringLiteral("邻室“%1”是本工程的房间：").arg(beyond)))
                << said->text().toStdString();
        }
    }
}

// A double-click on a room of the drop-down, as a hand makes it: the first click goes to the
// drop-down, which closes on it, and the second, at the same point within the double-click
// interval, to the window then under the pointer, the page's, where an option button of the
// heating group lies under the room picked. The room is picked once and the option the pick chose
// stays; the button under it is not pressed.
TEST_F(AdjacentRoomFormsTest, ADoubleClickOnARoomPicksItAndPressesNothingUnderTheDropDown)
{
    m_data.DesignType = 7;
    for (const SPage& p : kAdjacentPages) {
        SCOPED_TRACE(p.table);
        TEnvelopeForm* page = Show(Add(p.type));
        QWidget* window = page->window();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        SNeighbour neighbour = NeighbourOf(page);
        QTest::mouseClick(neighbour.button, Qt::LeftButton);
        TPopupTree& popup = TPopupTree::SharedPopupTree();
        ASSERT_TRUE(popup.isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));

        // A room whose row lies over an option of the heating group not chosen.
        QPoint at;
        QString room;
        QRadioButton* under = nullptr;
        for (QTreeWidgetItem* item : popup.findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
            if (TPopupTree::TypeOf(item) != 3)
                continue;
            const QPoint global = popup.viewport()->mapToGlobal(popup.visualItemRect(item).center());
            auto* option = qobject_cast<QRadioButton*>(window->childAt(window->mapFromGlobal(global)));
            if (option && !option->isChecked() && neighbour.heating->isAncestorOf(option)) {
                at = global;
                room = item->text(0);
                under = option;
                break;
            }
        }
        ASSERT_NE(under, nullptr) << "no room of the drop-down lies over an option of the heating group";

        QWindow* dropDown = popup.windowHandle();
        QWindow* behind = window->windowHandle();
        const int first = QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        const int second = first + 80;
        qt_handleMouseEvent(dropDown, dropDown->mapFromGlobal(at), at, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, first);
        qt_handleMouseEvent(dropDown, dropDown->mapFromGlobal(at), at, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, first);
        ASSERT_FALSE(popup.isVisible());
        EXPECT_EQ(neighbour.name->text(), room);
        const int picked = neighbour.heating->ItemIndex();
        qt_handleMouseEvent(behind, behind->mapFromGlobal(at), at, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, second);
        qt_handleMouseEvent(behind, behind->mapFromGlobal(at), at, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, second);
        QTest::lastMouseTimestamp = second + QTest::mouseDoubleClickInterval;
        QApplication::processEvents();

        EXPECT_FALSE(under->isChecked());
        EXPECT_EQ(neighbour.heating->ItemIndex(), picked);
        EXPECT_EQ(neighbour.name->text(), room);
        // The next click is a click again.
        QTest::mouseClick(under, Qt::LeftButton, {}, QPoint(6, under->height() / 2));
        EXPECT_TRUE(under->isChecked());
        window->hide();
    }
}
