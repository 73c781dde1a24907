// The property pages hold what is typed to the physical limits the run holds values to, on the
// demonstration project under the user's mouse and keys: a value no building can have is named
// when another node is clicked, the node stays selected with what was typed and nothing of it is
// stored; a value that is possible but unusual is stored and named in the message panel's warnings.
#include "tests/support/ChooseInList.h"
#include "tests/app/DemoWindowFixture.h"

#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "pages/TOutsideWallForm.h"
#include "pages/TOutsideWindowForm.h"
#include "pages/TRoofForm.h"
#include "pages/TRoomForm.h"
#include "pages/TSelectivityFram.h"
#include "platform/core/CSQLStatement.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {
class PhysicalLimitsPagesTest : public DemoWindowFixture
{
protected:
    static void Type(TControlEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    QString Stored(const QString& sql) { return TDM_Project::Current().QueryString(CSQLStatement(sql)); }
    // Clicks the other node; the messages the click brought.
    QStringList Leave(CNodeData* to)
    {
        m_dialogs->Messages.clear();
        m_user->ClickItem(to->TreeItem());
        return m_dialogs->Messages;
    }
};
} // namespace

TEST_F(PhysicalLimitsPagesTest, ARoomValueNoBuildingCanHaveIsNamedAndNotStored)
{
    m_user->ShowEveryRow();
    CNodeData* office = Node(3, QStringLiteral("办公室1"));
    CNodeData* meeting = Node(3, QStringLiteral("会议室1"));
    ASSERT_TRUE(office && meeting);
    // The room's stored column, named in %2.
    const QString row = QStringLiteral("select %2 from Room where ID = %1").arg(office->GetElementId());
    const struct
    {
        std::function<TControlEdit*(TRoomForm&)> box;
        const char* column;
        const char* typed;
        const char* named;
    } cases[] = {
        {[](TRoomForm& p) { return p.Edit_PeopleDensity; }, "PeopleDensity", "1000000000", "“人员密度”的值“1000000000”无效"},
        {[](TRoomForm& p) { return p.Edit_PeopleDensity; }, "PeopleDensity", "19", "人员密度的值“19”无效，每平方米不能多于10人"},
        {[](TRoomForm& p) { return p.Edit_OutsideAirSupply; }, "OutsideAirSupply", "1000000000", "“新风量”的值“1000000000”无效"},
        {[](TRoomForm& p) { return p.Edit_Height; }, "Height", "0.2", "高度的值“0.2”无效，房间高度应不小于1m"},
        {[](TRoomForm& p) { return p.SelectivityFram1->Edit_Area; }, "Area", "0.000000001",
         "面积的值“1e-09”无效，房间面积应不小于0.5m²"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        m_user->ClickItem(office->TreeItem());
        auto* page = qobject_cast<TRoomForm*>(m_window->OpenPage());
        ASSERT_NE(page, nullptr);
        TControlEdit* box = c.box(*page);
        const QString shown = box->text();
        const QString stored = Stored(row.arg(QString::fromLatin1(c.column)));
        Type(box, QString::fromLatin1(c.typed));

        const QStringList refusal = Leave(meeting);
        ASSERT_EQ(refusal.size(), 1);
        EXPECT_TRUE(refusal[0].contains(QString::fromUtf8(c.named))) << refusal[0].toStdString();
        EXPECT_EQ(m_window->SelectedItem(), office->TreeItem());
        EXPECT_EQ(m_window->OpenPage(), page);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(Stored(row.arg(QString::fromLatin1(c.column))), stored);

        // Mended, the room is left without a word.
        Type(box, shown);
        EXPECT_TRUE(Leave(meeting).isEmpty());
        EXPECT_EQ(m_window->SelectedItem(), meeting->TreeItem());
    }

    // Three persons per m²: more than the room-use tables hold, possible all the same.
    m_user->ClickItem(office->TreeItem());
    auto* page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Edit_InputTypeofPeopleDensity->currentIndex(), 0);
    Type(page->Edit_PeopleDensity, QStringLiteral("3"));
    EXPECT_TRUE(Leave(meeting).isEmpty());
    EXPECT_EQ(Stored(row.arg(QStringLiteral("PeopleDensity"))).toDouble(), 3.0);
    const QStringList warnings = CSysOutputManage::Instance().Lines(SysOutputWarning);
    EXPECT_TRUE(warnings.contains(office->GetFullPath(QStringLiteral("~")) +
                                  QStringLiteral("：人员密度相当于每平方米3人，不常见（常见不超过2人），请确认")))
        << warnings.join(QLatin1Char('\n')).toStdString();

    // A room 200 m high in its storey of 3.3 m: a hall through the storeys above, to be confirmed.
    m_user->ClickItem(office->TreeItem());
    page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    Type(page->Edit_Height, QStringLiteral("200"));
    EXPECT_TRUE(Leave(meeting).isEmpty());
    EXPECT_EQ(Stored(row.arg(QStringLiteral("Height"))).toDouble(), 200.0);
    EXPECT_TRUE(CSysOutputManage::Instance().Lines(SysOutputWarning).contains(
        office->GetFullPath(QStringLiteral("~")) + QStringLiteral("：房间高度200m高于所在楼层的层高3.3m，请确认")))
        << CSysOutputManage::Instance().Lines(SysOutputWarning).join(QLatin1Char('\n')).toStdString();
}

TEST_F(PhysicalLimitsPagesTest, AWindowLargerThanItsWallIsNamedAndNotStored)
{
    m_user->ShowEveryRow();
    CNodeData* office = Node(3, QStringLiteral("办公室1"));
    CNodeData* wall = office ? office->Child(0) : nullptr;
    CNodeData* window = wall ? wall->Child(0) : nullptr;
    ASSERT_TRUE(window);
    m_user->ClickItem(window->TreeItem());
    auto* page = qobject_cast<TOutsideWindowForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    // 10 x 3.3 m in the wall of 6 x 3.3 m.
    Type(page->SelectivityFram1->Edit_Length, QStringLiteral("10"));
    Type(page->SelectivityFram1->Edit_Width, QStringLiteral("3.3"));
    const QStringList refusal = Leave(office);
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_TRUE(refusal[0].contains(QStringLiteral("门窗面积之和的值“33”无效，大于外墙1的面积19.8m²"))) << refusal[0].toStdString();
    EXPECT_EQ(m_window->SelectedItem(), window->TreeItem());
    EXPECT_EQ(Stored(QStringLiteral("select Length || ' x ' || Height from OutsideWindow where ID = %1")
                         .arg(window->GetElementId())),
              QStringLiteral("3.0 x 1.8"));
}

TEST_F(PhysicalLimitsPagesTest, APowerOrAWallBeyondItsRoomIsNamedAndNotStored)
{
    m_user->ShowEveryRow();
    CNodeData* office = Node(3, QStringLiteral("办公室1"));
    ASSERT_NE(office, nullptr);
    const auto child = [office](int type) -> CNodeData* {
        for (int i = 0; i < office->ChildCount(); ++i)
            if (office->Child(i)->Type() == type)
                return office->Child(i);
        return nullptr;
    };
    const struct
    {
        int type;
        const char* table;
        const char* box;
        const char* column;
        const char* typed;
        const char* named;
    } cases[] = {
        // A lamp of 10 MW, an outside wall a kilometre long.
        {5, "Lighting", "Edit_LampPower", "LampPower", "10000000", "不能超过2000W"},
        {9, "OutsideWall", "Edit_Length", "Length", "1000", "长度的值“1000”无效，大于长6m、宽5m的房间最长的边6m"},
    };
    for (const auto& c : cases) {
        CNodeData* node = child(c.type);
        ASSERT_NE(node, nullptr) << c.type;
        SCOPED_TRACE(node->Caption().toStdString());
        const QString row = QStringLiteral("select %1 from %2 where ID = %3")
                                .arg(QLatin1String(c.column), QLatin1String(c.table))
                                .arg(node->GetElementId());
        const QString stored = Stored(row);
        m_user->ClickItem(node->TreeItem());
        QWidget* page = m_window->OpenPage();
        ASSERT_NE(page, nullptr);
        auto* box = page->findChild<TControlEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        const QString shown = box->text();
        Type(box, QString::fromLatin1(c.typed));
        const QStringList refusal = Leave(office);
        ASSERT_EQ(refusal.size(), 1);
        EXPECT_TRUE(refusal[0].contains(QString::fromUtf8(c.named))) << refusal[0].toStdString();
        EXPECT_EQ(m_window->SelectedItem(), node->TreeItem());
        EXPECT_EQ(Stored(row), stored);
        Type(box, shown);
        EXPECT_TRUE(Leave(office).isEmpty());
    }
}

// An outside wall laid flat ("0-水平") is held to its room's plan as a roof is: 26 m of it in the
// office of 6 × 5 m is named and not stored. A facing no compass has, met in the file, shows as no
// facing and is named when the wall's page commits, until a facing is chosen.
TEST_F(PhysicalLimitsPagesTest, AWallLaidFlatOrOfAStrayFacingIsNamedAndNotStored)
{
    m_user->ShowEveryRow();
    CNodeData* office = Node(3, QStringLiteral("办公室1"));
    ASSERT_NE(office, nullptr);
    CNodeData* wall = nullptr;
    for (int i = 0; i < office->ChildCount() && !wall; ++i)
        if (office->Child(i)->Type() == 9)
            wall = office->Child(i);
    ASSERT_NE(wall, nullptr);
    const QString row = QStringLiteral("select Direction || ' ' || Length from OutsideWall where ID = %1").arg(wall->GetElementId());
    const QString stored = Stored(row);

    m_user->ClickItem(wall->TreeItem());
    auto* page = qobject_cast<TOutsideWallForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    const QString facing = page->Edit_Direction->currentText();
    auto* length = page->findChild<TControlEdit*>(QStringLiteral("Edit_Length"));
    ASSERT_NE(length, nullptr);
    const QString shown = length->text();
    ChooseInList(page->Edit_Direction, QStringLiteral("0-水平"));
    Type(length, QStringLiteral("26"));
    QStringList refusal = Leave(office);
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_TRUE(refusal[0].contains(QStringLiteral("面积的值“85.8”无效，水平的墙大于长6m、宽5m的房间的楼板所能有的45m²")))
        << refusal[0].toStdString();
    EXPECT_EQ(m_window->SelectedItem(), wall->TreeItem());
    EXPECT_EQ(Stored(row), stored);
    ChooseInList(page->Edit_Direction, facing);
    Type(length, shown);
    EXPECT_TRUE(Leave(office).isEmpty());

    // Facing 9 in the file: the page shows no facing and keeps the code while the wall is changed
    // (the run names it); a facing chosen replaces it. The empty list was stored as -1.
    TDM_Project::Current().ExecSQL({QStringLiteral("update OutsideWall set Direction = 9 where ID = ?"), {wall->GetElementId()}});
    wall->ReleaseElements(false, true);
    m_user->ClickItem(wall->TreeItem());
    page = qobject_cast<TOutsideWallForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Edit_Direction->currentIndex(), -1);
    length = page->findChild<TControlEdit*>(QStringLiteral("Edit_Length"));
    Type(length, QStringLiteral("5"));
    EXPECT_TRUE(Leave(office).isEmpty());
    EXPECT_EQ(Stored(row), QStringLiteral("9 5.0"));
    m_user->ClickItem(wall->TreeItem());
    ChooseInList(page->Edit_Direction, QStringLiteral("1-南"));
    EXPECT_TRUE(Leave(office).isEmpty());
    EXPECT_EQ(Stored(row), QStringLiteral("1 5.0"));
}

// The pages hold a steep roof over the room's breadth across its facing and a wall under a roof to
// the roof's own rise, as the run does: 办公室1's roof of 1700 m² at 89.9° facing south over the
// room's side of 6 m (8 m with the corners) rises 212.5 m; its wall typed 22 m high under the roof
// turned to 1 m² at 60° stands above twice the room (6.6 m) and the roof's rise of 0.2 m. Each was
// stored, the roof held over the plan's longest line (10.6 m), the wall to a rise of 18.4 m.
TEST_F(PhysicalLimitsPagesTest, ASteepRoofOverItsSideOrAWallAboveItsRoofsRiseIsNamedAndNotStored)
{
    m_user->ShowEveryRow();
    CNodeData* office = Node(3, QStringLiteral("办公室1"));
    ASSERT_NE(office, nullptr);
    CNodeData* roof = nullptr;
    CNodeData* wall = nullptr;
    for (int i = 0; i < office->ChildCount(); ++i) {
        if (office->Child(i)->Type() == 17)
            roof = office->Child(i);
        if (office->Child(i)->Type() == 9 && !wall)
            wall = office->Child(i);
    }
    ASSERT_TRUE(roof && wall);
    const QString roofRow = QStringLiteral("select Direction || ' ' || Obliquity || ' ' || IsLWInputArea || ' ' || Area "
                                           "from Roof where ID = %1")
                                .arg(roof->GetElementId());
    const QString storedRoof = Stored(roofRow);

    m_user->ClickItem(roof->TreeItem());
    auto* roofPage = qobject_cast<TRoofForm*>(m_window->OpenPage());
    ASSERT_NE(roofPage, nullptr);
    ChooseInList(roofPage->Edit_Direction, QStringLiteral("1-南"));
    Type(roofPage->Edit_Obliquity, QStringLiteral("89.9"));
    QTest::mouseClick(roofPage->SelectivityFram1->Check_IsLWInputArea, Qt::LeftButton);
    Type(roofPage->SelectivityFram1->Edit_Area, QStringLiteral("1700"));
    QStringList refusal = Leave(office);
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_TRUE(refusal[0].contains(QStringLiteral("面积的值“1700”无效，倾角89.9°的屋面竖直投影1700m²，在长6m、宽5m的房间"
                                                   "朝向南的一边8m（四边各加2m，计入墙角的墙厚）上至少高出212.5m")))
        << refusal[0].toStdString();
    EXPECT_EQ(m_window->SelectedItem(), roof->TreeItem());
    EXPECT_EQ(Stored(roofRow), storedRoof);
    Type(roofPage->SelectivityFram1->Edit_Area, QStringLiteral("1500"));
    EXPECT_TRUE(Leave(office).isEmpty());
    EXPECT_EQ(Stored(roofRow), QStringLiteral("1 89.9 1 1500.0"));

    TDM_Project::Current().ExecSQL(
        {QStringLiteral("update Roof set Area = 1, Obliquity = 60 where ID = ?"), {roof->GetElementId()}});
    roof->ReleaseElements(false, true);
    const QString wallRow = QStringLiteral("select Height from OutsideWall where ID = %1").arg(wall->GetElementId());
    const QString storedWall = Stored(wallRow);
    m_user->ClickItem(wall->TreeItem());
    auto* wallPage = qobject_cast<TOutsideWallForm*>(m_window->OpenPage());
    ASSERT_NE(wallPage, nullptr);
    const QString shown = wallPage->SelectivityFram1->Edit_Width->text();
    Type(wallPage->SelectivityFram1->Edit_Width, QStringLiteral("22"));
    refusal = Leave(office);
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_TRUE(refusal[0].contains(QStringLiteral("高度的值“22”无效，大于房间高度3.3m的2倍与坡屋面升起的0.2m之和")))
        << refusal[0].toStdString();
    EXPECT_EQ(m_window->SelectedItem(), wall->TreeItem());
    EXPECT_EQ(Stored(wallRow), storedWall);
    Type(wallPage->SelectivityFram1->Edit_Width, shown);
    EXPECT_TRUE(Leave(office).isEmpty());
}
