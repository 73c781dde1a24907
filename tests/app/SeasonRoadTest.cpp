// The seasons where the design type is chosen: "设计参数 > 设计类型 > 供冷供热季节" shows the project's
// cooling and heating seasons, "确定" stores the dates chosen, "取消" nothing, and the monthly
// heating summary names the season it took.
#include "tests/support/ChooseInList.h"
#include "tests/app/MainWindowFixture.h"

#include "calc/forms/TSeasonForm.h"
#include "model/CNodeData.h"
#include "model/TDM_Project.h"
#include "platform/core/CSQLStatement.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/WritingOverQuestion.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TViewMaxLoadForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Drives the season dialog through the main window and checks the result in the project's
// tbl_config table, not just on screen. OpenSeasons registers what to do in the dialog and then
// triggers the menu action; StoredHeating reads back what the dialog left in the project. The
// first test follows one heating season through confirm, cancel and the monthly calculation, so
// its steps build on each other. The second reruns the dialog while a separate database connection
// changes the same row.
class SeasonRoadTest : public MainWindowFixture
{
protected:
    // The heating season's four values as stored, "month/day-month/day".
    static QString StoredHeating()
    {
        // Reads the current project afresh on every call, so a comparison after the dialog closes
        // sees the stored rows and not a value remembered by the test.
        TDM_Project& project = TDM_Project::Current();
        const auto value = [&](const char* key) {
            return project.QueryString(CSQLStatement(QStringLiteral("select paramvalue from tbl_config where paramkey = ?"),
                                                     {QLatin1String(key)}));
        };
        // The stored text goes in without padding or month names: 10, 1, 5 and 1 give "10/1-5/1".
        return QStringLiteral("%1/%2-%3/%4")
            .arg(value("heat_beginmonth"), value("heat_beginday"), value("heat_endmonth"), value("heat_endday"));
    }
    // Gives the shared helper a short name inside the steps, where it is called with the text
    // shown in the list, such as "11月", not with an index.
    static void Choose(QComboBox* list, const QString& text) { ChooseInList(list, text); }
    void OpenSeasons(const std::function<void(TSeasonForm&)>& step)
    {
        // The step has to be registered before the action is triggered, because it acts on the
        // dialog that the action opens. It must also end the dialog itself, here by clicking
        // Button1 or Button2. A step still pending afterwards means that no TSeasonForm came up.
        CModalSteps steps;
        steps.On<TSeasonForm>(step);
        Trigger("Action_Season");
        EXPECT_EQ(steps.Pending(), 0) << "the dialog did not open";
    }
};

TEST_F(SeasonRoadTest, TheSeasonsChosenBesideTheDesignTypeBoundTheMonthlyHeating)
{
    OpenSmallProject();
    const QAction* season = m_window->Action(QStringLiteral("Action_Season"));
    ASSERT_NE(season, nullptr);
    EXPECT_TRUE(season->isEnabled());
    const QAction* designTypes = m_window->Action(QStringLiteral("Action_HeatingLoadMonthlyCalculation"));
    // Guards the first() below, which must not be called on an empty list.
    ASSERT_FALSE(designTypes->associatedObjects().isEmpty());
    const auto* menu = qobject_cast<const QMenu*>(designTypes->associatedObjects().first());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(const_cast<QAction*>(season))) << "beside the design types";
    EXPECT_EQ(StoredHeating(), QStringLiteral("10/1-5/1"));

    // Heating from 15 November to 15 March.
    OpenSeasons([&](TSeasonForm& form) {
        // Dates[1] holds the heating lists: index 0 is the begin month, 1 the end month, 2 the
        // begin day and 3 the end day. Both months come before both days, so the choices below go
        // 0, 2, 1, 3 to read as 11/15 to 3/15.
        EXPECT_EQ(form.Dates[1][0]->currentText(), QStringLiteral("10月"));
        Choose(form.Dates[1][0], QStringLiteral("11月"));
        Choose(form.Dates[1][2], QStringLiteral("15日"));
        Choose(form.Dates[1][1], QStringLiteral("3月"));
        Choose(form.Dates[1][3], QStringLiteral("15日"));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    EXPECT_EQ(StoredHeating(), QStringLiteral("11/15-3/15"));

    // "取消" keeps them.
    OpenSeasons([&](TSeasonForm& form) {
        // A reopened dialog must start from the dates just confirmed, not from the project's first
        // ones.
        EXPECT_EQ(form.Dates[1][3]->currentText(), QStringLiteral("15日"));
        // Had Button2 stored this choice, the check below would read "8/15-3/15".
        Choose(form.Dates[1][0], QStringLiteral("8月"));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    });
    EXPECT_EQ(StoredHeating(), QStringLiteral("11/15-3/15"));

    Trigger("Action_HeatingLoadMonthlyCalculation");
    Select(Node(3, QStringLiteral("房间1"))->TreeItem());
    // Emptied first so that the indexes used below count from this calculation's own output.
    CSysOutputManage::Instance().ClearOutput(-1);
    CModalSteps list;
    // Closes the result form as soon as it appears; the test needs only the lines written to the
    // load output.
    list.On<TViewMaxLoadForm>([](TViewMaxLoadForm& form) { form.reject(); });
    Trigger("ToolButton1");
    const QStringList lines = CSysOutputManage::Instance().Lines(SysOutputLoad);
    // Stops the test before lines[1] and lines[2] are read from a shorter list.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("制热季节11月15日至3月15日"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("制热季节（11月15日至3月15日）："))) << lines[2].toStdString();
}

// Another running copy of the program wrote the heating season while the dialog was open here: 确定
// writes only the dates chosen here. The other copy's date stays, told; a date chosen there and here
// is asked about, Enter keeping the file's.
TEST_F(SeasonRoadTest, TheDialogWritesOnlyTheDatesChosenInIt)
{
    OpenSmallProject();
    constexpr int kOverwrite = 6, kKeep = 7;
    const struct
    {
        const char* what;
        const char* heatingBegin; // chosen here; none for none
        int answer;               // to the question; 0 where none may come
        const char* heating;      // stored afterwards
    } cases[] = {
        {"the cooling season chosen here", nullptr, 0, "11/1-5/1"},
        {"the heating season chosen here too, Enter", "12月", kKeep, "11/1-5/1"},
        {"the heating season chosen here too, 覆盖", "12月", kOverwrite, "12/1-5/1"},
    };
    // The other copy confirms its date through a connection of its own.
    const auto elsewhere = [](const char* month) {
        // A named connection leaves Qt's default one alone.
        const QString name = QStringLiteral("other_running_copy");
        {
            // The inner block ends the lives of the query and the database handle before
            // removeDatabase, which requires that nothing still uses the connection.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(TDM_Project::Current().ProjectCon.FileName());
            ASSERT_TRUE(other.open());
            QSqlQuery query(other);
            EXPECT_TRUE(query.exec(QStringLiteral("update tbl_config set paramvalue = '%1' where paramkey = 'heat_beginmonth'")
                                       .arg(QLatin1String(month))))
                << query.lastError().text().toStdString();
            other.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the begin month back to 10, since the case before left 11 or 12 in the file. Each
        // dialog therefore opens showing 10月1日.
        elsewhere("10");
        const SWritingOver settled = StoredBesideAnotherCopy(*m_dialogs, c.answer, [&] {
            OpenSeasons([&](TSeasonForm& form) {
                // Written only once the dialog is open, so the dialog still shows 10 while the
                // file already holds 11.
                elsewhere("11");
                Choose(form.Dates[0][0], QStringLiteral("6月"));
                // Without a choice here the heating date is untouched and the file's 11 stays.
                // With 12月 chosen, three values differ: 10 shown, 11 in the file, 12 entered; the
                // answer then decides between 11 and 12.
                if (c.heatingBegin)
                    Choose(form.Dates[1][0], QString::fromUtf8(c.heatingBegin));
                QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
            });
        });
        EXPECT_EQ(StoredHeating(), QString::fromUtf8(c.heating));
        // The cooling month is expected in all the cases: keeping the file's heating date must not
        // drop the other date chosen in the same dialog.
        EXPECT_EQ(TDM_Project::Current().QueryString(
                      CSQLStatement("select paramvalue from tbl_config where paramkey = 'cool_beginmonth'")),
                  QStringLiteral("6"));
        ASSERT_EQ(settled.Asked, c.answer != 0);
        if (c.answer) {
            // Checked for both answers, as the default button belongs to the question and not to
            // the reply given.
            EXPECT_EQ(settled.DefaultButton, 2) << "Enter would write over the other copy's date";
            EXPECT_TRUE(settled.Question.contains(QStringLiteral("制热季节开始：显示时为10月1日，文件中现为11月1日，此处输入12月1日")))
                << settled.Question.toStdString();
        } else {
            EXPECT_TRUE(settled.Notice.contains(QStringLiteral("制热季节开始 10月1日 → 11月1日"))) << settled.Notice.toStdString();
        }
    }
}

} // namespace
