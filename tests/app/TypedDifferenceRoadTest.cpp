// An inside wall's typed differences through every road that writes one, on the office demonstration:
// 办公室101 gets a 6 x 3.3 m wall to 会议室102 marked 户间 and typed −5 K for heating, with 1 K stored
// for winter cooling (unused: its cooling option is "散热量很少"). A cooling entry (the page's "冬"
// box, the batch editor's row "冬季温差") writes the winter cooling difference alone, the batch
// editor's "直接输入…" the heating one alone, and a wall cut and pasted back keeps both: the
// office's heating load moves only where the heating difference was typed.
#include "tests/app/DemoWindowFixture.h"

#include "bulk/TBatchRoom.h"
#include "bulk/TPageTabs.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "pages/TInsideWallForm.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/ChooseInList.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <utility>

namespace {
constexpr int kRoomType = 3;
constexpr int kWallType = 13;
constexpr int kCooling = 3;
constexpr int kHeating = 6;
const QString kOffice = QStringLiteral("办公室101");
const QString kWall = QStringLiteral("户间墙");

class TypedDifferenceRoadTest : public DemoWindowFixture
{
protected:
    TypedDifferenceRoadTest()
    {
        Office = true;
        BeforeOpening = [](const QString& path) {
            CDbConnection connection(QStringLiteral("typed_difference_road"));
            connection.Open(path);
            CDbQuery query(connection);
            for (const char* sql : {
                     "insert into InsideWall (ID, Name, Status, X0, Y0, Z0, X, Y, Z, material_id, InsideWallName, "
                     "AdjacentRoomStatus, AdjacentRoomStatus_Heating, AdjacentRoomName, IsLWInputArea, Length, "
                     "Height, Area, Winter_NearRoomDeltaT, Summer_NearRoomDeltaT, Coefficient, Temperature_Range, "
                     "Winter_Heat_Transfer, TransHeat_Between, AdjacentRoomID, parent_id) select 900, '户间墙', 1, "
                     "0, 0, 0, 0, 0, 0, l.ID, l.Name, 1, 4, '会议室102', 0, 6.0, 3.3, 0, 1, 0, 1, -5, 1, 1, "
                     "(select ID from Room where Name = '会议室102'), (select ID from Room where Name = '办公室101') "
                     "from InsideWall_Lib l order by l.ID limit 1",
                     "insert into tbl_tree (f_level, f_index, f_nodeid, f_parentid, f_caption, f_imageindex, "
                     "f_elementid) select 4, 30, (select max(f_nodeid) + 1 from tbl_tree), t.f_nodeid, '户间墙', 13, "
                     "900 from tbl_tree t where t.f_imageindex = 3 and t.f_caption = '办公室101'",
                     "delete from tbl_registry where f_key = 'ElementIDMark_InsideWall'",
                     "insert into tbl_registry (f_key, f_value) values ('ElementIDMark_InsideWall', '900')"})
                ExecQueryGuarded(query, sql);
        };
    }
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        m_user->ShowEveryRow();
    }
    void Reset()
    {
        TDM_Project::Current().ExecSQL(CSQLStatement(QStringLiteral(
            "update InsideWall set AdjacentRoomStatus = 1, AdjacentRoomStatus_Heating = 4, "
            "Winter_NearRoomDeltaT = 1, Temperature_Range = -5 where Name = '户间墙'")));
        Node(kRoomType, kOffice)->ReleaseElements(true, true);
    }
    // The wall's winter cooling and heating differences, "1.0|-5.0".
    static QString Stored()
    {
        return TDM_Project::Current().QueryString(CSQLStatement(QStringLiteral(
            "select group_concat(printf('%.1f|%.1f', Winter_NearRoomDeltaT, Temperature_Range)) from InsideWall "
            "where Name = '户间墙'")));
    }
    // The office's heating load with the heat between dwellings, and that heat alone, W (negative:
    // losses).
    std::pair<double, double> Heating()
    {
        EXPECT_TRUE(m_user->ChooseDesignType(kHeating));
        const QStringList lines = MaximumLoads(Item(kRoomType, kOffice));
        const std::pair<double, double> loads{Load(lines, QStringLiteral("总采暖负荷(含户间传热): ")),
                                              Load(lines, QStringLiteral("户间传热负荷: "))};
        EXPECT_LT(loads.second, -1) << lines.join('\n').toStdString();
        return loads;
    }
    static void TypeInto(QWidget* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    // The cooling page's typed option and "冬" box, taken in by a click on the room.
    void TypeOnThePage()
    {
        ASSERT_TRUE(m_user->ChooseDesignType(kCooling));
        m_user->ClickItem(Item(kWallType, kWall));
        auto* page = qobject_cast<TInsideWallForm*>(m_window->OpenPage());
        ASSERT_NE(page, nullptr);
        QRadioButton* typed = page->Edit_AdjacentRoomStatus->Button(4);
        QTest::mouseClick(typed, Qt::LeftButton, {}, QPoint(6, typed->height() / 2));
        TypeInto(page->Edit_Winter_NearRoomDeltaT, QStringLiteral("3"));
        m_user->ClickItem(Item(kRoomType, kOffice));
    }
    // "批量修改房间" on 办公室101: on the page 内墙 the list's typed difference chosen, the number row
    // ticked and typed, "修改", "关闭".
    void TypeInTheBatchEditor(int designType, const char* list, const char* row, const QString& text)
    {
        ASSERT_TRUE(m_user->ChooseDesignType(designType));
        CModalSteps steps;
        steps.On<TBatchRoom>([&](TBatchRoom& form) {
            TCheckTreeView& tree = *form.CheckTreeView3;
            tree.expandAll();
            for (QTreeWidgetItem* each : CBulkTree::Items(tree))
                if (CBulkTree::NodeOf(each) == Node(kRoomType, kOffice)) {
                    tree.scrollToItem(each);
                    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(each).center());
                }
            ASSERT_EQ(form.CheckedRooms(), QList<CNodeData*>{Node(kRoomType, kOffice)});
            for (QToolButton* tab : form.AdvPageControl2->findChildren<QToolButton*>())
                if (tab->text().trimmed() == QStringLiteral("内墙"))
                    QTest::mouseClick(tab, Qt::LeftButton);
            QCheckBox* listCheck = form.RowCheck(kWallType, QString::fromLatin1(list));
            QTest::mouseClick(listCheck, Qt::LeftButton, {}, QPoint(6, listCheck->height() / 2));
            auto* choices = static_cast<QComboBox*>(form.RowInput(kWallType, QString::fromLatin1(list)));
            ChooseInList(choices, QStringLiteral("直接输入邻室温差(邻室室温-本室室温)"));
            QCheckBox* rowCheck = form.RowCheck(kWallType, QString::fromLatin1(row));
            QTRY_VERIFY(rowCheck->isVisible());
            QTest::mouseClick(rowCheck, Qt::LeftButton, {}, QPoint(6, rowCheck->height() / 2));
            TypeInto(form.RowInput(kWallType, QString::fromLatin1(row)), text);
            QTest::mouseClick(form.Button1, Qt::LeftButton);
            QTest::mouseClick(form.Button7, Qt::LeftButton);
        });
        EXPECT_TRUE(m_user->Run(QStringLiteral("atc_BatchAlter")));
        EXPECT_EQ(steps.Pending(), 0);
    }
    // The wall cut and pasted into its room again.
    void CutAndPasteBack()
    {
        m_user->ClickItem(Item(kWallType, kWall));
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Cut")));
        m_user->ClickItem(Item(kRoomType, kOffice));
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Paste")));
        m_user->ShowEveryRow();
    }
};
} // namespace

TEST_F(TypedDifferenceRoadTest, EachRoadWritesItsOwnDifferenceAndACoolingEntryLeavesTheHeatingLoad)
{
    Reset();
    ASSERT_EQ(Stored(), QStringLiteral("1.0|-5.0"));
    const auto [typedMinus5, dwellingsMinus5] = Heating();
    struct SRoad
    {
        const char* what;
        std::function<void()> take;
        const char* stored;
        double heatingTyped; // K
    };
    const SRoad roads[] = {
        {"page, 冬", [this] { TypeOnThePage(); }, "3.0|-5.0", -5},
        {"batch row 冬季温差", [this] { TypeInTheBatchEditor(kCooling, "ComboBox21", "ControlEdit84", "3"); },
         "3.0|-5.0", -5},
        {"batch row 直接输入", [this] { TypeInTheBatchEditor(kHeating, "ComboBox24", "ControlEdit81", "-8"); },
         "1.0|-8.0", -8},
        {"cut and pasted back", [this] { CutAndPasteBack(); }, "1.0|-5.0", -5},
    };
    for (const SRoad& road : roads) {
        SCOPED_TRACE(road.what);
        Reset();
        road.take();
        EXPECT_EQ(Stored(), QString::fromLatin1(road.stored));
        // The heat through the wall follows the typed heating difference alone.
        const double dwellings = dwellingsMinus5 * road.heatingTyped / -5;
        const auto [heating, between] = Heating();
        EXPECT_NEAR(between, dwellings, 0.02);
        EXPECT_NEAR(heating, typedMinus5 - dwellingsMinus5 + dwellings, 0.03);
    }
}
