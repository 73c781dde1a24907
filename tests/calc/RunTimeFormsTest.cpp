// The scheme manager "运行方案管理", the operating-hours editor "运行方案配置" and the date-range
// dialog "时间段设置".
#include "tests/calc/CalcFixture.h"

#include "calc/CRunTimeMgr.h"
#include "calc/CSchemePlugInBase.h"
#include "calc/forms/TLoadCalculationForm.h"
#include "calc/forms/TSetRunTimeModule.h"
#include "calc/forms/TTSetRunTimeCopyLevels.h"
#include "tests/app/TestApplication.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CFileSizeLimit.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {
// An output plug-in that records what the scheme manager asks of it.
class FakeSchemePlugIn : public CSchemePlugInBase
{
public:
    // Name() and Index() return these two values: the name is the plug-in's label, and the index
    // is what the host is told when the plug-in is chosen, independent of its place in the list.
    FakeSchemePlugIn(const QString& name, int index) : m_name(name), m_index(index) {}

    QString Name() const override { return m_name; }
    int Index() const override { return m_index; }
    void OutPutOrMainForm(int mode) override { Calls << QStringLiteral("mode %1").arg(mode); }
    // Returns the answer the test has set, so false plays a user who cancels the settings. The
    // call is recorded either way.
    bool RunConfig() override
    {
        Calls << QStringLiteral("config");
        return ConfigAnswer;
    }
    bool HasReport() const override { return false; }
    CQORReport* GetReport() override { return nullptr; }
    // Records the call first and then hands over to Ran, so a test can look at the form, the
    // schemes and the progress window while the run is still going on.
    void RunExe() override
    {
        Calls << QStringLiteral("run");
        Ran(*this);
    }

    QStringList Calls;
    bool ConfigAnswer = true;
    // Starts as a function that does nothing, because calling an empty std::function throws.
    std::function<void(FakeSchemePlugIn&)> Ran = [](FakeSchemePlugIn&) {};

private:
    QString m_name;
    int m_index;
};

// The calculation host with output plug-ins and the scheme selection of the program.
class SchemeDialogHost : public FakeCalcHost
{
public:
    std::vector<CSchemePlugInBase*> SchemePlugIns() const override { return PlugIns; }
    void SetSchemePlugInIndex(int index) override { PlugInIndex = index; }
    QString SchemeName() const override { return Name; }
    void SetSchemeName(const QString& name) override { Name = name; }

    // Plain pointers without ownership: the tests put plug-ins from their own stack here, and the
    // dialog reads the list when it opens, so fill it before Open().
    std::vector<CSchemePlugInBase*> PlugIns;
    // Stays -1 until the dialog chooses a plug-in.
    int PlugInIndex = -1;
    QString Name;
};

// Counts the hours of the year whose flag is exactly 1. A day switched on fully adds 24.
int OnHours(const std::array<unsigned char, RunTimeSys::HourCount>& flags)
{
    return static_cast<int>(std::count(flags.begin(), flags.end(), 1));
}
} // namespace

// Drives the operating-hours editor without showing it: the tests call its handlers directly and
// then read the grid, the hour boxes and the flags of the year. Messages land in the fake dialogs
// of m_tool.
class RunTimeEditorTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestApplication(); }

    // The cast holds because m_tool is built with a CFakeToolDialogs below.
    CFakeToolDialogs& Dialogs() { return static_cast<CFakeToolDialogs&>(m_tool.Dialogs()); }
    // Reads the cell's item without a null check, so row and column must lie in the grid. Cells
    // outside the month have an item too, with empty text.
    QString DayAt(int row, int column) const { return m_editor->TimeGrid->item(row, column)->text(); }
    // Adds the day to the selection and keeps the days selected before. DayCell gives the column
    // as x and the row as y. The hour boxes are brought up to date by a separate call to
    // RefreshHourBoxes().
    void Select(int dayNumber)
    {
        const QPoint cell = m_editor->DayCell(dayNumber);
        m_editor->TimeGrid->setRangeSelected(QTableWidgetSelectionRange(cell.y(), cell.x(), cell.y(), cell.x()), true);
    }

    CTool m_tool{std::make_unique<CFakeToolDialogs>()};
    // Members are built before SetUp() runs, and a widget needs the application object first, so
    // the initializer creates the application itself.
    std::unique_ptr<TSetRunTimeModule> m_editor = [] {
        EnsureTestApplication();
        return std::make_unique<TSetRunTimeModule>();
    }();
};

TEST_F(RunTimeEditorTest, AMonthBeginningOnSundayFillsSixRows)
{
    // 1 January is a Sunday: day 1 in the last column, day 31 on the sixth row, Tuesday.
    m_editor->ts1Change(0);
    EXPECT_EQ(DayAt(0, 6), QStringLiteral("1"));
    EXPECT_EQ(DayAt(0, 5), QString());
    EXPECT_EQ(DayAt(1, 0), QStringLiteral("2"));
    // A day's cell is its number less one plus the column of day 1, counted in rows of seven from
    // Monday. Day 31 gives 30 + 6 = 36: row 5, column 1. For 28 February it is 27 + 2 = 29: row 4,
    // column 1.
    EXPECT_EQ(DayAt(5, 1), QStringLiteral("31"));
    EXPECT_EQ(DayAt(5, 2), QString());
    EXPECT_EQ(m_editor->TimeGrid->item(0, 0)->flags() & Qt::ItemIsSelectable, 0) << "empty cells take no selection";
    // February begins on a Wednesday and ends on row 4.
    m_editor->ts1Change(1);
    EXPECT_EQ(DayAt(0, 2), QStringLiteral("1"));
    EXPECT_EQ(DayAt(4, 1), QStringLiteral("28"));
    EXPECT_EQ(m_editor->TimeGrid->horizontalHeaderItem(6)->text(), QStringLiteral("星期日"));
}

TEST_F(RunTimeEditorTest, SelectedDaysShareTheHourBoxes)
{
    m_editor->ts1Change(0);
    EXPECT_TRUE(m_editor->HourBoxes[8]->isHidden()) << "no day selected";
    // Hour 8 is now on for day 3 and off for day 2. Selected days that disagree gray the box,
    // while hour 9, off on both, leaves its box unchecked.
    m_editor->DayFlags(3)[8] = 1;
    Select(2);
    Select(3);
    m_editor->RefreshHourBoxes();
    EXPECT_EQ(m_editor->CollectSelectedDays(), (QList<int>{2, 3}));
    EXPECT_FALSE(m_editor->HourBoxes[8]->isHidden());
    EXPECT_EQ(m_editor->HourBoxes[8]->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(m_editor->HourBoxes[9]->checkState(), Qt::Unchecked);

    // A click on the grayed box switches the hour on for both days, and the next click switches it
    // off for both.
    m_editor->HourBoxes[8]->click();
    EXPECT_EQ(m_editor->HourBoxes[8]->checkState(), Qt::Checked);
    EXPECT_EQ(m_editor->DayFlags(2)[8], 1);
    EXPECT_EQ(m_editor->DayFlags(3)[8], 1);
    m_editor->HourBoxes[8]->click();
    EXPECT_EQ(m_editor->HourBoxes[8]->checkState(), Qt::Unchecked) << "a click never grays a box";
    EXPECT_EQ(m_editor->DayFlags(2)[8] + m_editor->DayFlags(3)[8], 0);

    // The picture button switches every hour of the selected days on, then off.
    m_editor->BitBtn4Click();
    // Two selected days of 24 hours.
    EXPECT_EQ(OnHours(m_editor->Flags), 48);
    m_editor->BitBtn4Click();
    EXPECT_EQ(OnHours(m_editor->Flags), 0);
}

TEST_F(RunTimeEditorTest, WholeMonthWeekdaysAndWeekendSelections)
{
    m_editor->ts1Change(0);
    m_editor->btnWeekdayButtonClick();
    // January has Sundays on 1, 8, 15, 22 and 29 and Saturdays on 7, 14, 21 and 28: nine weekend
    // days, which leaves 22 of 31.
    EXPECT_EQ(m_editor->CollectSelectedDays().size(), 22) << "January: 2nd Monday to 31st Tuesday";
    m_editor->btnWeekendButtonClick();
    EXPECT_EQ(m_editor->CollectSelectedDays().first(), 1);
    // Nine and not 31: the weekend button replaces the weekday selection instead of adding to it.
    EXPECT_EQ(m_editor->CollectSelectedDays().size(), 9);
    // The button works as a switch: a partly selected month becomes fully selected, and a fully
    // selected one is cleared, which also hides the hour boxes and their label.
    m_editor->Button3Click();
    EXPECT_EQ(m_editor->CollectSelectedDays().size(), 31);
    m_editor->Button3Click();
    EXPECT_TRUE(m_editor->CollectSelectedDays().isEmpty());
    EXPECT_TRUE(m_editor->HourBoxes[0]->isHidden());
    EXPECT_TRUE(m_editor->Label1->isHidden());
}

TEST_F(RunTimeEditorTest, CopyingAMonthSaysSoOnlyWhenDaysWereCopied)
{
    m_editor->Flags.fill(1);
    m_editor->ts1Change(0);
    const auto before = m_editor->Flags;
    // The first day lies after the last, so the range is empty: the flags stay as they are and the
    // message is not the one for success.
    m_editor->ApplyToOtherMonths(100, 50);
    EXPECT_EQ(m_editor->Flags, before);
    ASSERT_EQ(Dialogs().Messages.size(), 1);
    EXPECT_NE(Dialogs().Messages[0], QStringLiteral("应用成功！！"));

    m_editor->SpeedButton2Click();
    // The year begins and ends on a Sunday, so it has 53 Sundays and 52 Saturdays, 105 days that
    // this button switches off.
    EXPECT_EQ(OnHours(m_editor->Flags), (365 - 105) * 24);
    std::fill_n(m_editor->DayFlags(2), 24, 0); // January's first Monday now off
    m_editor->ApplyToOtherMonths(0, 364);
    // Copying takes the month's first Monday for working days and its first Sunday for weekends.
    // Both are off here, so one changed Monday empties the whole year.
    EXPECT_EQ(OnHours(m_editor->Flags), 0);
    EXPECT_EQ(Dialogs().Messages.last(), QStringLiteral("应用成功！！"));
}

TEST_F(RunTimeEditorTest, TheDateRangeStartsAsTheWholeYear)
{
    TTSetRunTimeCopyLevels range;
    EXPECT_EQ(range.FirstDay(), 0);
    EXPECT_EQ(range.LastDay(), 364);
    EXPECT_EQ(range.cbb4->currentText(), QStringLiteral("31日"));
    range.cbb3->setCurrentIndex(1);
    range.cbb3Change();
    EXPECT_EQ(range.cbb4->count(), 28);
    // Days count from 0 for 1 January. February's 28 days replace the 31 listed before and the
    // choice falls on the last: 31 + 27 = 58.
    EXPECT_EQ(range.LastDay(), 58);
    range.cbb1->setCurrentIndex(2);
    range.cbb1Change();
    range.cbb2->setCurrentIndex(4);
    // Index 4 is 5 March, after the 59 days of January and February.
    EXPECT_EQ(range.FirstDay(), 59 + 4);
}

// The dialog on the calculation fixture's tree (B1/S1: R1, R2, R3 in a folder; B1/S2: R4; B2/S3:
// R5, R6).
class SchemeManagerTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        CalcFixture::SetUp();
        SetDesignType(5);
        Show();
    }

    // Builds a fresh dialog and runs its show handler without a modal loop. The schemes live in
    // m_schemes, so they survive a second call, which the report test uses to have the dialog read
    // new plug-ins.
    void Open()
    {
        m_form = std::make_unique<TLoadCalculationForm>();
        m_form->FormShow();
    }
    // Gives null for a node that is not in the tree. State() and Tick() use the result unchecked,
    // so they need a node the tree shows.
    QTreeWidgetItem* ItemOf(const CNodeData* node) const
    {
        for (QTreeWidgetItem* item : CBulkTree::Items(*m_form->CheckTreeView1))
            if (CBulkTree::NodeOf(item) == node)
                return item;
        return nullptr;
    }
    // 0 is unchecked, 1 checked and 2 partly checked.
    int State(const CNodeData* node) const { return TCheckTreeView::State(ItemOf(node)); }
    // A click on the node's box.
    void Tick(const CNodeData* node)
    {
        QTreeWidgetItem* item = ItemOf(node);
        // The flag says whether the box is checked now, and SetCheck turns it over: false checks
        // an empty box, true clears a checked one.
        m_form->CheckTreeView1->SetCheck(item, TCheckTreeView::State(item) == 1);
        m_form->CheckTreeView1ManualStatueChanged();
    }
    void AddScheme(const QString& name)
    {
        // The answer must be queued before the click, because the click asks for the name and
        // takes it at once.
        Dialogs().InputAnswers << name;
        m_form->bmpbtnAddNewModelNameClick();
    }

    SchemeDialogHost m_dialogHost;
    CRunTimeMgr m_schemes;
    // Hides CalcFixture::m_form, the progress window, which the tests reach by its qualified name.
    // Declared last, the dialog is destroyed before the schemes and the host.
    std::unique_ptr<TLoadCalculationForm> m_form;
};

TEST_F(SchemeManagerTest, NewSchemesAreSelectedAndNamesUniqueIgnoringCase)
{
    Open();
    EXPECT_EQ(m_form->cbbModelName->count(), 0);
    EXPECT_EQ(State(B1), 0);
    AddScheme(QStringLiteral(" Office "));
    AddScheme(QStringLiteral(" OFFICE "));
    Dialogs().InputAnswers << QString(); // cancelled
    m_form->bmpbtnAddNewModelNameClick();
    AddScheme(QStringLiteral("   "));
    // Of four attempts only the first adds a scheme. The same name in capitals brings the one
    // message box; cancelling and a name of blanks pass silently.
    ASSERT_EQ(m_schemes.Count(), 1);
    EXPECT_EQ(m_schemes.SchemeAt(0)->Name, QStringLiteral(" Office ")) << "blanks are kept";
    EXPECT_EQ(m_form->cbbModelName->currentText(), QStringLiteral(" Office "));
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("使用了相同的模式名称"));

    // A rename onto another scheme's name is ignored; a change of letter case is not.
    AddScheme(QStringLiteral("Hall"));
    // One answer for each of the two rename clicks below. They act on "Hall", since a new scheme
    // becomes the selected one.
    Dialogs().InputAnswers << QStringLiteral(" office ") << QStringLiteral("HALL");
    m_form->bmpbtnUpdateModelNameClick();
    EXPECT_EQ(m_schemes.SchemeAt(1)->Name, QStringLiteral("Hall"));
    m_form->bmpbtnUpdateModelNameClick();
    EXPECT_EQ(m_schemes.SchemeAt(1)->Name, QStringLiteral("HALL"));
    EXPECT_EQ(m_schemes.ListName(1), QStringLiteral("HALL"));
    EXPECT_EQ(m_form->cbbModelName->currentText(), QStringLiteral("HALL"));
}

TEST_F(SchemeManagerTest, TicksAreStoredOnSaveWithEachRoomInOneSchemeOnly)
{
    Open();
    AddScheme(QStringLiteral("甲"));
    EXPECT_FALSE(m_form->BMPButton2->isEnabled());
    Tick(R1);
    Tick(R4);
    // S1 holds three rooms and only R1 is ticked; S2 holds R4 alone and is therefore fully
    // checked.
    EXPECT_EQ(State(S1), 2) << "partly checked";
    EXPECT_EQ(State(S2), 1);
    EXPECT_TRUE(m_form->BMPButton2->isEnabled());
    EXPECT_TRUE(m_form->BMPButton2Click());
    // Only rooms are stored: the id of S2 is left out although its box is checked.
    EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, (QList<int>{R1->NodeId(), R4->NodeId()}));
    EXPECT_FALSE(m_form->BMPButton2->isEnabled());

    // A second scheme may not take R1.
    AddScheme(QStringLiteral("乙"));
    EXPECT_EQ(State(R1), 0);
    Tick(S1);
    // Ticking S1 ticks R1, R2 and R3. R1 belongs to the first scheme, so the save is refused as a
    // whole and R2 and R3 are not stored either.
    EXPECT_FALSE(m_form->BMPButton2Click());
    EXPECT_TRUE(m_schemes.SchemeAt(1)->RoomIds.isEmpty());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("同一房间只能添加到一个运行方案中")));
    EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(R1->Caption() + QStringLiteral("（甲）")));
    Tick(R1);
    EXPECT_TRUE(m_form->BMPButton2Click());
    EXPECT_EQ(m_schemes.SchemeAt(1)->RoomIds.size(), 2);

    // Pending ticks are dropped by "重置" and by choosing another scheme.
    Tick(R5);
    m_form->BMPButton3Click();
    EXPECT_EQ(State(R5), 0);
    m_form->cbbModelName->setCurrentIndex(0);
    m_form->cbbModelNameChange();
    EXPECT_EQ(State(R1), 1);
    EXPECT_EQ(State(R2), 0);
}

TEST_F(SchemeManagerTest, DeletingSelectsTheFirstScheme)
{
    Open();
    for (const char* name : {"一", "二", "三"})
        AddScheme(QString::fromUtf8(name));
    // 2 declines the question and 6 confirms it. Five answers are queued but four are used, as the
    // last click finds no scheme to delete.
    Dialogs().MessageBoxAnswers << 2 << 6 << 6 << 6 << 6;
    m_form->bmpbtnDeleteModelClick();
    EXPECT_EQ(m_schemes.Count(), 3) << "declined";
    EXPECT_EQ(Dialogs().MessageBoxes.last().caption, QStringLiteral("删除方案"));
    EXPECT_EQ(Dialogs().MessageBoxes.last().message,
              QStringLiteral("确认删除方案“%1”？").arg(m_form->cbbModelName->currentText()));
    EXPECT_EQ(Dialogs().MessageBoxes.last().defaultButton, 2) << "Enter keeps";
    m_form->bmpbtnDeleteModelClick();
    EXPECT_EQ(m_schemes.Count(), 2);
    // The newest scheme, "三", was selected and is the one deleted; the selection then goes to the
    // first, not to its neighbour.
    EXPECT_EQ(m_form->cbbModelName->currentText(), QStringLiteral("一"));
    m_form->bmpbtnDeleteModelClick();
    m_form->bmpbtnDeleteModelClick();
    EXPECT_EQ(m_schemes.Count(), 0);
    EXPECT_EQ(m_form->cbbModelName->currentIndex(), -1);
    m_form->bmpbtnDeleteModelClick();
    EXPECT_EQ(Dialogs().MessageBoxes.size(), 4) << "nothing to delete, nothing asked";

    m_form->bmpbtnOutputClick();
    EXPECT_EQ(Dialogs().Messages.last(), QStringLiteral("请先设置方案"));
    EXPECT_TRUE(Dialogs().FileDialogs.isEmpty());
}

// "汇总输出" offers its file beside the project, not in the program folder.
TEST_F(SchemeManagerTest, TheSummaryIsOfferedBesideTheProject)
{
    Open();
    AddScheme(QStringLiteral("甲"));
    QTest::mouseClick(m_form->bmpbtnOutput, Qt::LeftButton);
    ASSERT_EQ(Dialogs().FileDialogs.size(), 1);
    EXPECT_EQ(QDir::cleanPath(Dialogs().FileDialogs.first().proposed),
              QDir::cleanPath(m_folder.File("User")));
}

// "汇总输出" replaced a summary of the name chosen unasked: the question names the file the name
// gives (".CSV" in place of the extension typed), and "否" keeps it.
TEST_F(SchemeManagerTest, TheSummaryOntoAFileThereAsksNamingIt)
{
    Open();
    AddScheme(QStringLiteral("甲"));
    const QString summary = m_folder.File(QStringLiteral("User/sum.CSV"));
    CFileSizeLimit::Write(summary, "the summary saved before");
    // The name typed ends in ".txt", but the dialog puts ".CSV" in its place and so meets the file
    // written above.
    Dialogs().FileAnswers = {m_folder.File(QStringLiteral("User/sum.txt"))};
    Dialogs().MessageBoxAnswers = {7};
    QTest::mouseClick(m_form->bmpbtnOutput, Qt::LeftButton);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("文件已经存在，是否覆盖?\n") + summary);
    EXPECT_EQ(Dialogs().MessageBoxes[0].defaultButton, 2);
    EXPECT_EQ(CFileSizeLimit::Read(summary), "the summary saved before");
}

TEST_F(SchemeManagerTest, TheHoursEditorChangesTheSchemeOnlyOnOk)
{
    Open();
    AddScheme(QStringLiteral("甲"));
    // The reference stays good over both edits, as the editor's result goes into this same scheme
    // object.
    const RunTimeSys& scheme = *m_schemes.SchemeAt(0);
    {
        CModalSteps steps;
        // The step must be registered before the click, because the modal editor holds the click
        // until it is closed. Pending() at 0 afterwards shows that the editor did open.
        steps.On<TSetRunTimeModule>([](TSetRunTimeModule& editor) {
            editor.SpeedButton2Click();
            editor.Button2->click();
        });
        m_form->bmpbtnSchemeSetClick();
        EXPECT_EQ(steps.Pending(), 0);
    }
    // Button2 leaves without storing, so the default plan of eleven hours on each day remains.
    EXPECT_EQ(OnHours(scheme.HourFlags), 365 * 11);
    {
        CModalSteps steps;
        steps.On<TSetRunTimeModule>([](TSetRunTimeModule& editor) {
            EXPECT_EQ(editor.DisplayedMonth(), 0);
            editor.SpeedButton2Click();
            editor.Button1->click();
        });
        m_form->bmpbtnSchemeSetClick();
        EXPECT_EQ(steps.Pending(), 0);
    }
    // Button1 is OK: the 105 weekend days are now off, which leaves 260 × 11 = 2860 hours.
    EXPECT_EQ(OnHours(scheme.HourFlags), (365 - 105) * 11);
}

TEST_F(SchemeManagerTest, AReportRunsTheChosenPlugInOnTheStoredRooms)
{
    Open();
    AddScheme(QStringLiteral("甲"));
    EXPECT_EQ(m_form->RadioGroup3->Count(), 0);
    m_form->BMPButton1Click();
    EXPECT_EQ(Dialogs().Messages.last(), QStringLiteral("请在右侧选择方案输出类型!!!"));

    FakeSchemePlugIn areas(QStringLiteral("房间面积"), 3);
    FakeSchemePlugIn energy(QStringLiteral("建筑日能耗"), 5);
    m_dialogHost.PlugIns = {&areas, &energy};
    Open();
    ASSERT_EQ(m_form->RadioGroup3->Count(), 2);
    EXPECT_EQ(m_form->RadioGroup3->ItemIndex(), 0);
    m_form->RadioGroup3->SetItemIndex(1);

    // Pending ticks are stored before the plug-in runs; it reports with the progress window up.
    Tick(R2);
    // These checks run inside RunExe(), while the result buffer and the progress window of the
    // report still exist.
    energy.Ran = [this](FakeSchemePlugIn&) {
        EXPECT_EQ(m_schemes.SchemeAt(0)->RoomIds, QList<int>{R2->NodeId()});
        EXPECT_NE(CCalResultBuffer::GetCurrent(), nullptr);
        EXPECT_EQ(CalcFixture::m_form.Caption, QStringLiteral("负荷计算"));
        EXPECT_FALSE(CalcFixture::m_form.CancelEnabled);
    };
    m_form->BMPButton1Click();
    EXPECT_EQ(energy.Calls, (QStringList{QStringLiteral("mode 2"), QStringLiteral("config"), QStringLiteral("run")}));
    // The host gets the plug-in's own Index(), 5, and not its position in the list, 1.
    EXPECT_EQ(m_dialogHost.PlugInIndex, 5);
    EXPECT_EQ(m_dialogHost.Name, QStringLiteral("甲"));
    EXPECT_FALSE(m_form->BMPButton2->isEnabled());

    // Cancelled settings run nothing; any other plug-in reports in mode 1.
    m_form->RadioGroup3->SetItemIndex(0);
    areas.ConfigAnswer = false;
    m_form->BMPButton1Click();
    // The list ends at "config": with the settings cancelled, RunExe() is not reached.
    EXPECT_EQ(areas.Calls, (QStringList{QStringLiteral("mode 1"), QStringLiteral("config")}));
}
