// The comfort level of a room through the main window, under the heating and the cooling design
// types, with the summer and winter temperatures on the class boundaries (26 and 22 ℃, GB 50736
// comfort classes I and II): one judgement whichever page shows the room, and the level stored is
// the level shown.
#include "tests/app/DemoWindowFixture.h"

#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_Project.h"
#include "pages/TRoomForm.h"
#include "platform/core/CSQLStatement.h"
#include "widgets/TControlStringGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
constexpr int kComfortRoom = 3;
constexpr int kComfortCoolingType = 3;
const QString kComfortOffice = QStringLiteral("办公室101");
const QString kComfortOther = QStringLiteral("办公室103");
// What an earlier build stored after a look at the heating page.
const QString kComfortStoredBefore = QStringLiteral("舒适度等级:冷I级/热II级");
} // namespace

class RoomComfortRoadTest : public DemoWindowFixture
{
protected:
    RoomComfortRoadTest()
    {
        Office = true;
        DemoDesignType = 6;
    }
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        TDM_Project::Current().ExecSQL(CSQLStatement(
            QStringLiteral("update Room set SummerACTemperature = 26, WinterACTemperature = 22, "
                           "WinterHeatingTemperature = 18, TemperatureVariation_Heating = 1, Comfort = ? "
                           "where Name = ?"),
            {kComfortStoredBefore, kComfortOffice}));
        Node(kComfortRoom, kComfortOffice)->ReleaseElements(false, true);
        m_user->ShowEveryRow();
    }
    QString Stored() const
    {
        return TDM_Project::Current().QueryString(
            CSQLStatement(QStringLiteral("select Comfort from Room where Name = ?"), {kComfortOffice}));
    }
    TRoomForm* Open(const QString& room)
    {
        m_user->ClickItem(Item(kComfortRoom, room));
        return qobject_cast<TRoomForm*>(m_window->OpenPage());
    }
    // A cell of the condition grid typed over: a double click opens its editor, Return closes it.
    static void TypeCell(TControlStringGrid* grid, int column, int row, const QString& text)
    {
        QTableWidgetItem* cell = grid->item(row, column);
        ASSERT_NE(cell, nullptr);
        const QPoint at = grid->visualItemRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible())
                editor = open;
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(grid->Cell(column, row), text);
    }
};

// A level stored by an earlier build that the temperatures do not give is shown as they give it
// and stored so when the page is left, under either design type.
TEST_F(RoomComfortRoadTest, TheLevelShownIsTheLevelStoredUnderEitherDesignType)
{
    // 26 ℃ is class II in summer, 22 ℃ class I in winter.
    const QString judged = QStringLiteral("舒适度等级:冷II级/热I级");
    ASSERT_NE(Open(kComfortOffice), nullptr);
    Open(kComfortOther);
    EXPECT_EQ(Stored(), judged);
    ASSERT_TRUE(m_user->ChooseDesignType(kComfortCoolingType));
    TRoomForm* page = Open(kComfortOffice);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Label20->text(), judged);
    Open(kComfortOther);
    EXPECT_EQ(Stored(), judged);
}

TEST_F(RoomComfortRoadTest, ATypedTemperatureStoresTheLevelItGives)
{
    ASSERT_TRUE(m_user->ChooseDesignType(kComfortCoolingType));
    const struct
    {
        const char* summer;
        const char* winter;
        const char* level;
    } cases[] = {
        {"25.9", "22", "舒适度等级:冷I级/热I级"},
        {"26", "21.9", "舒适度等级:冷II级/热II级"},
        {"26", "22", "舒适度等级:冷II级/热I级"},
    };
    for (const auto& c : cases) {
        TRoomForm* page = Open(kComfortOffice);
        ASSERT_NE(page, nullptr);
        TypeCell(page->ControlStringGrid1, 1, 1, QString::fromLatin1(c.summer));
        TypeCell(page->ControlStringGrid1, 2, 1, QString::fromLatin1(c.winter));
        EXPECT_EQ(page->Label20->text(), QString::fromUtf8(c.level)) << c.summer << " " << c.winter;
        Open(kComfortOther);
        EXPECT_EQ(Stored(), QString::fromUtf8(c.level)) << c.summer << " " << c.winter;
    }
}
