// The output options dialog: where each setting is stored, the landscape keys, the option tree and
// its defaults, the day grids and the per-level flags of the drop-down tree.
#include "model/CRegistry.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/ui/CCancelUndo.h"
#include "report/forms/TOutputParamSet.h"
#include "tests/app/TestApplication.h"
#include "tests/report/BookFixture.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TCheckPopupTree.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QMouseEvent>
#include <QTest>
#include <QPushButton>
#include <QTreeWidgetItemIterator>

namespace {
// Drives the output options dialog over a small project of one building, one storey and two rooms,
// and checks what its widgets do to the stored data. A test opens the dialog, works its controls
// by calls or simulated mouse events, and then compares the widgets with the objects in memory and
// with the rows in the project database. Those rows are read by plain SQL through the project's
// own connection, so they also show what an open dialog has written and may still give up. Tests
// of 取消 install CCancelUndo first and open the dialog with open() instead of the shared helper.
// Message boxes and file choices take their answers from queues that must be filled before the
// click that asks.
class OutputParamSetTest : public BookFixture
{
protected:
    // The application object must exist before a widget is made, and the base fixture must be set
    // up before nodes are hung under its root. Show() comes last, when the whole tree of nodes is
    // there.
    void SetUp() override
    {
        EnsureTestApplication();
        BookFixture::SetUp();
        Building = Make(&Root(), 1);
        Storey = Make(Building, 2);
        Rooms[0] = Make(Storey, 3);
        Rooms[1] = Make(Storey, 3);
        Show();
    }
    // Shows the dialog without a blocking loop, so the test goes on while it is open. Handling the
    // pending events first lets visibility and cell positions be read straight away. The caller
    // owns the dialog.
    std::unique_ptr<TOutputParamSet> Open()
    {
        auto dialog = std::make_unique<TOutputParamSet>();
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    QString Registry(const QString& key)
    {
        return m_project.QueryString(CSQLStatement("select f_value from tbl_registry where f_key = ?", {key}));
    }
    // Counting rows tells a key that was never written apart from one stored with an empty value,
    // which the text alone may not show.
    int Registered(const QString& key)
    {
        return m_project.QueryInt(CSQLStatement("select count(*) from tbl_registry where f_key = ?", {key}));
    }
    // Reads a single design type's column. Flags of other design types sit in other columns of the
    // same row and need their own query.
    int Flag(int id)
    {
        return m_project.QueryInt(CSQLStatement("select IsACLoadCalculation_Output from OutputOption where ID = ?", {id}));
    }
    // Makes the option current without a mouse event. The id must be one the tree shows, since
    // OptionItem gives null for the others.
    void Select(TOutputParamSet& dialog, int optionId)
    {
        dialog.CheckTreeView1->setCurrentItem(dialog.OptionItem(optionId));
    }
    // A click on the first option whose caption holds the text.
    void ClickSection(TOutputParamSet& dialog, const QString& caption)
    {
        // The search runs in tree order and stops at the first match, so a caption held by several
        // options picks the topmost. A failed ASSERT leaves only this helper; the calling test
        // carries on.
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(dialog.CheckTreeView1); *it && !found; ++it)
            if ((*it)->text(0).contains(caption))
                found = *it;
        ASSERT_NE(found, nullptr) << caption.toStdString();
        // The item has to be scrolled into view first: its rectangle is in viewport coordinates,
        // and a click outside the viewport would not reach it.
        dialog.CheckTreeView1->scrollToItem(found);
        QTest::mouseClick(dialog.CheckTreeView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                          dialog.CheckTreeView1->visualItemRect(found).center());
        // Lets the page change and the new layout settle before the caller asks what is visible or
        // where a cell lies.
        QApplication::processEvents();
    }

    CNodeData* Building = nullptr;
    CNodeData* Storey = nullptr;
    CNodeData* Rooms[2] = {};
};
} // namespace

TEST_F(OutputParamSetTest, EverySettingIsStoredWhereTheProgramReadsIt)
{
    // A project that holds none of the keys yet: they are added, not lost.
    m_project.ExecSQL(CSQLStatement("delete from tbl_registry where f_key in "
                                    "('maxtime','ShowZeroRow','DetailedPrintStype','PrintAllBuilding')"));
    // An interval stored as 0 is taken as the least, one hour: the same hour would print over and over.
    m_parameters.HourInterval = 0;
    auto dialog = Open();
    // The stored 0 is already shown as 1 here. The box is not touched afterwards, so the 1
    // expected for HourInterval below is this corrected value, written back by accept().
    EXPECT_EQ(dialog->ControlEdit2->AsInt(), 1);
    dialog->RadioGroup2->SetItemIndex(1);
    dialog->RadioGroup3->SetItemIndex(1);
    dialog->RadioGroup4->SetItemIndex(1);
    dialog->RadioButton6->setChecked(true);
    // The position in the list is the hour itself: index 7 is stored as TimeBeginning 7, and index
    // 19 below as TimeEnd 19.
    dialog->ComboBox1->setCurrentIndex(7);
    dialog->ComboBox2->setCurrentIndex(19);
    dialog->ControlEdit1->setText(QStringLiteral("5"));
    dialog->RadioGroup6->SetItemIndex(1);
    dialog->RadioGroup8->SetItemIndex(1);
    dialog->CheckBox5->setChecked(false);
    dialog->CheckBox6->setChecked(true);
    dialog->accept();

    // The stored values are read while this table is being built, so it has to stand after
    // accept(). All are compared as text, and the two Output_Head keys hold the words TRUE and
    // FALSE where the other keys hold digits.
    const struct
    {
        const char* setting;
        QString stored;
        QString expected;
    } rows[] = {
        {"InRoomDesignParamType", QString::number(m_parameters.InRoomDesignParamType), "1"},
        {"StatisticsType", QString::number(m_parameters.StatisticsType), "1"},
        {"StatisticalStyle", QString::number(m_parameters.StatisticalStyle), "1"},
        {"TimePeriodType", QString::number(m_parameters.TimePeriodType), "1"},
        {"TimeBeginning", QString::number(m_parameters.TimeBeginning), "7"},
        {"TimeEnd", QString::number(m_parameters.TimeEnd), "19"},
        {"HourfromMaximumLoad", QString::number(m_parameters.HourfromMaximumLoad), "5"},
        {"HourInterval", QString::number(m_parameters.HourInterval), "1"},
        {"maxtime", Registry(QStringLiteral("maxtime")), "24"},
        {"MaxTime()", QString::number(CProjectData::MaxTime()), "24"},
        {"ShowZeroRow", Registry(QStringLiteral("ShowZeroRow")), "1"},
        {"DetailedPrintStype", Registry(QStringLiteral("DetailedPrintStype")), "1"},
        {"PrintAllBuilding", Registry(QStringLiteral("PrintAllBuilding")), "1"},
        {"Output_Head_Winter", Registry(QStringLiteral("Output_Head_Winter")), "FALSE"},
        {"Output_Head_RoomDetail", Registry(QStringLiteral("Output_Head_RoomDetail")), "TRUE"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.stored, row.expected) << row.setting;

    // Shown again, the dialog reads what was stored.
    auto again = Open();
    EXPECT_EQ(again->RadioGroup6->ItemIndex(), 1);
    EXPECT_EQ(again->ComboBox2->currentIndex(), 19);
    EXPECT_FALSE(again->CheckBox5->isChecked());
    // isHidden() asks about the group itself. isVisible() would also be false whenever the page
    // around it is not the current one.
    EXPECT_FALSE(again->RadioGroup6->isHidden());
}

TEST_F(OutputParamSetTest, ASectionsLandscapeKeyIsMadeWhenFirstSelectedAndFollowsTheBox)
{
    // With the keys gone, the 0 found after the first selection can only have been written by
    // selecting the section.
    m_project.ExecSQL(CSQLStatement("delete from tbl_registry where f_key like 'Landscape%'"));
    auto dialog = Open();
    Select(*dialog, 10);
    EXPECT_EQ(Registry(QStringLiteral("Landscape_ProjectInfo")), QStringLiteral("0"));
    EXPECT_TRUE(dialog->Panel3->isVisible());
    EXPECT_FALSE(dialog->PageControl1->isVisible());
    // The key follows at once, with no 确定 in between, so the dialog holds written but unconfirmed
    // data while it is open.
    dialog->CheckBox4->click();
    EXPECT_EQ(Registry(QStringLiteral("Landscape_ProjectInfo")), QStringLiteral("1"));

    // The detailed parameters have neither settings nor a landscape box.
    Select(*dialog, 80);
    EXPECT_FALSE(dialog->Panel3->isVisible());
    EXPECT_EQ(Registered(QStringLiteral("Landscape_DetailCal")), 0);
    Select(*dialog, 38);
    EXPECT_EQ(dialog->PageControl1->currentWidget(), dialog->TabSheet2);

    // The box now belongs to section 38. The button then gives its state to the key of every
    // section, including sections not selected so far, whose keys were deleted at the start.
    dialog->CheckBox4->setChecked(true);
    dialog->BMPButton1Click();
    for (const char* key : TOutputParamSet::SectionKeys())
        EXPECT_EQ(Registry(QStringLiteral("Landscape_") + QString::fromUtf8(key)), QStringLiteral("1")) << key;
}

TEST_F(OutputParamSetTest, TheTreeShowsTheOptionsOfTheDesignTypeAndOnlyOkKeepsTheirFlags)
{
    const int before70 = Flag(70);
    const int before67 = Flag(67);
    // Cancel goes first because it must leave the flags as they were. The other way round, the
    // values taken before the loop would be out of date for the second pass.
    for (const bool ok : {false, true}) {
        auto dialog = Open();
        EXPECT_NE(dialog->OptionItem(52), nullptr);
        EXPECT_EQ(dialog->OptionItem(63), nullptr); // heating only
        ASSERT_NE(dialog->ArrowButtons[0], nullptr);
        ASSERT_NE(dialog->ArrowButtons[1], nullptr); // the detailed parameters have their arrow

        // The second argument is the state the option is leaving, not the one it gets: true here
        // ends in flag 0, while the tests that pass false end in flag 1.
        dialog->CheckTreeView1->SetCheck(dialog->OptionItem(70), true);
        // State 2 means partly on. Option 67 takes it as a result of 70 going off, and 确定 stores
        // it as 2 as well.
        EXPECT_EQ(TCheckTreeView::State(dialog->OptionItem(67)), 2);
        QTest::mouseClick(ok ? dialog->FlatButton2 : dialog->FlatButton3, Qt::LeftButton);
        EXPECT_EQ(Flag(70), ok ? 0 : before70);
        EXPECT_EQ(Flag(67), ok ? 2 : before67);
    }

    // The defaults come back from the system data.
    auto restored = Open();
    // The answer is queued before the call because the question is asked during it. With 6 the
    // restoring goes ahead.
    Dialogs().MessageBoxAnswers << 6;
    restored->Button1Click();
    EXPECT_EQ(Flag(70), 1);
    EXPECT_EQ(TCheckTreeView::State(restored->OptionItem(70)), 1);
    EXPECT_EQ(Dialogs().MessageBoxes.last().message,
              QStringLiteral("将把计算书的全部输出选项（本窗口中的每一项）恢复为缺省值，当前的选择将丢失。是否继续?"));
}

// Another running copy of the program set an option since the project was opened here: the dialog
// shows it as the file holds it, and a flag ticked here is written beside it.
TEST_F(OutputParamSetTest, TheDialogShowsWhatAnotherCopySetAndWritesOnlyWhatWasTickedHere)
{
    // Memory and file both hold 1/1 after this load. The other connection then changes only the
    // file, so the two disagree when the dialog opens.
    m_project.ExecSQL(CSQLStatement("update OutputOption set IsACLoadCalculation_Output = 1, IsHeatingLoadCalculation_Output = 1 where ID = 70"));
    m_options.LoadOutputParams();
    {
        // The second connection lives only in this block and is gone before the dialog opens and
        // writes.
        CDbConnection other(QStringLiteral("other copy"));
        other.Open(m_project.ProjectCon.FileName());
        CDbQuery query(other);
        query.SetSQL(CSQLStatement("update OutputOption set IsACLoadCalculation_Output = 0, IsHeatingLoadCalculation_Output = 0 "
                                   "where ID = 70"));
        // ExecSQL returns the number of rows changed. Anything but 1 would mean the other copy's
        // change never happened and the rest proves nothing.
        ASSERT_EQ(query.ExecSQL(), 1);
    }
    auto dialog = Open();
    // The state is 0 although memory was loaded with 1, so opening the dialog has read the table
    // again.
    EXPECT_EQ(TCheckTreeView::State(dialog->OptionItem(70)), 0);
    dialog->CheckTreeView1->SetCheck(dialog->OptionItem(70), false); // ticked
    QTest::mouseClick(dialog->FlatButton2, Qt::LeftButton);
    // The tick sets only the flag of the current design type. The heating flag keeps the other
    // copy's 0 and does not go back to the 1 loaded at the start.
    EXPECT_EQ(m_project.QueryString(CSQLStatement(
                  "select IsACLoadCalculation_Output || '/' || IsHeatingLoadCalculation_Output from OutputOption where ID = 70")),
              QStringLiteral("1/0"));
}

TEST_F(OutputParamSetTest, CancelLeavesTheOptionsInMemoryAsStoredAndDefaultsComeBackWhileOpen)
{
    CCancelUndo::Install();
    const bool before = m_options.IsOutput(70);
    // The option must start ticked, because the SetCheck call below unticks it, and the restored
    // default is a tick too.
    ASSERT_TRUE(before);
    // The second pass needs the state the first one started from, so it also relies on the first
    // cancel having put everything back.
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore);
        auto dialog = std::make_unique<TOutputParamSet>();
        dialog->open();
        QApplication::processEvents();
        dialog->CheckTreeView1->SetCheck(dialog->OptionItem(70), true);
        // A tick changes the options in memory at once, before 确定. That is why cancelling has to
        // put back memory as well as the file.
        ASSERT_NE(m_options.IsOutput(70), before);
        if (restore) {
            // The defaults are written beside what the dialog already holds uncommitted (a
            // section's landscape key, as its check box writes it).
            CRegistry().WriteRegistryString(QString(), QStringLiteral("Landscape_cover"), QStringLiteral("1"));
            Dialogs().MessageBoxAnswers << 6;
            QTest::mouseClick(dialog->Button1, Qt::LeftButton);
            EXPECT_EQ(Flag(70), 1);
            EXPECT_TRUE(m_options.IsOutput(70));
        }
        QTest::mouseClick(dialog->FlatButton3, Qt::LeftButton);
        // What a book made next reads is what the file holds.
        EXPECT_EQ(m_options.IsOutput(70), before);
        EXPECT_EQ(Flag(70) != 0, before);
        // Were this still set, a later save could write flags the user had given up.
        EXPECT_FALSE(m_options.Modified);
    }
}

// 恢复缺省值 once 封面 was unticked and kept: the tree shows 封面 ticked as the defaults say, and so
// do the file and the dialog opened again after 确定.
TEST_F(OutputParamSetTest, RestoringTheDefaultsTicksTheCoverOnScreenAndInTheFile)
{
    CCancelUndo::Install();
    constexpr int kCover = 1;
    const auto open = [] {
        auto dialog = std::make_unique<TOutputParamSet>();
        dialog->open();
        QApplication::processEvents();
        return dialog;
    };
    {
        auto dialog = open();
        QTreeWidget* tree = dialog->CheckTreeView1;
        // The click is aimed at the tick picture. A click on the caption, as ClickSection makes
        // it, selects the section instead.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, dialog->CheckTreeView1->PictureRect(dialog->OptionItem(kCover)).center());
        QTest::mouseClick(dialog->FlatButton2, Qt::LeftButton);
    }
    // Proves that the unticked cover was really kept. Otherwise the ticks found after restoring
    // could simply be the old ones.
    ASSERT_EQ(Flag(kCover), 0);
    {
        auto dialog = open();
        ASSERT_EQ(TCheckTreeView::State(dialog->OptionItem(kCover)), 0);
        Dialogs().MessageBoxAnswers << 6;
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        EXPECT_EQ(TCheckTreeView::State(dialog->OptionItem(kCover)), 1) << "on screen";
        QTest::mouseClick(dialog->FlatButton2, Qt::LeftButton);
    }
    EXPECT_EQ(Flag(kCover), 1);
    // The temporary dialog lives until the end of the whole expression, so the item is still valid
    // while its state is read.
    EXPECT_EQ(TCheckTreeView::State(open()->OptionItem(kCover)), 1) << "opened again";
}

TEST_F(OutputParamSetTest, DayGridsShowTheMonthAndCopyItsPattern)
{
    // The design type is set before the options are loaded and the dialog is opened, so that both
    // work with type 5.
    m_parameters.DesignType = 5;
    m_options.LoadOutputParams();
    auto dialog = Open();
    QTableWidget* grid = dialog->StringGrid1;
    dialog->ComboBox3->setCurrentIndex(1); // February: 28 days
    // Days run row by row, seven to a row: row 3, column 6 is 3 * 7 + 6 = 27 counted from zero,
    // the 28th.
    EXPECT_EQ(grid->item(3, 6)->text(), QStringLiteral("28"));
    EXPECT_TRUE(grid->item(4, 0)->text().isEmpty());
    EXPECT_EQ(grid->item(4, 0)->flags(), Qt::NoItemFlags);
    dialog->ToggleDay(grid, 4, 0); // no day: nothing happens
    m_parameters.DayCheck.fill(1);
    dialog->ToggleDay(grid, 0, 0);
    // DayCheck counts the days of the year from zero. January takes 0 to 30, so 1 February is 31.
    EXPECT_EQ(m_parameters.DayCheck[31], 0);
    EXPECT_EQ(grid->item(0, 0)->foreground().color(), QColor(Qt::red));

    // The pattern goes by day of the month. February has only the 1st off, so the 1st goes off in
    // the other months, the 2nd to the 28th stay on, and days February lacks are set to 0.
    dialog->ApplyToOtherMonths(grid);
    EXPECT_EQ(m_parameters.DayCheck[0], 0);  // 1 January
    EXPECT_EQ(m_parameters.DayCheck[1], 1);  // 2 January
    EXPECT_EQ(m_parameters.DayCheck[28], 0); // 29 January: February has none
    EXPECT_EQ(m_parameters.DayCheck[30], 0); // 31 January
    // 1 March is 31 + 28 = 59, so adding 27 gives the 28th.
    EXPECT_EQ(m_parameters.DayCheck[59 + 27], 1); // 28 March
    EXPECT_EQ(m_parameters.DayCheck[59 + 28], 0); // 29 March

    // The selection takes in the empty fifth row on purpose. Its first cell would work out as 31 +
    // 28 = 59, which is 1 March, now 0 from the copied pattern, so a write past the month's end
    // would show.
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 4, 6), true);
    dialog->SetSelectedDays(grid, true);
    EXPECT_EQ(m_parameters.DayCheck[31], 1);
    EXPECT_EQ(m_parameters.DayCheck[59], 0); // 1 March is not in the grid
}

TEST_F(OutputParamSetTest, TheDialogKeepsItsWidthAndDayGridsSelectWithCtrlAndAMove)
{
    m_parameters.DesignType = 5;
    m_options.LoadOutputParams();
    auto dialog = Open();
    const int width = dialog->width();
    ClickSection(*dialog, QStringLiteral("封面")); // no settings page
    EXPECT_FALSE(dialog->PageControl1->isVisible());
    EXPECT_EQ(dialog->width(), width);
    ClickSection(*dialog, QStringLiteral("逐时数据"));
    ASSERT_TRUE(dialog->StringGrid1->isVisible());
    EXPECT_EQ(dialog->width(), width);

    QTableWidget* grid = dialog->StringGrid1;
    const auto cell = [grid](int row, int column) { return grid->visualRect(grid->model()->index(row, column)).center(); };
    // This click sets the corner from which the moves with Ctrl stretch the selection.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell(0, 1));
    // The event is built by hand so that it carries a modifier but no pressed button. sendEvent
    // handles it before returning, so the selection can be checked on the next line.
    const auto move = [grid](QPoint at, Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(grid->viewport(), &event);
    };
    move(cell(3, 4), Qt::NoModifier); // a plain move selects nothing more
    ASSERT_EQ(grid->selectedRanges().size(), 1);
    EXPECT_EQ(grid->selectedRanges().first().rowCount() * grid->selectedRanges().first().columnCount(), 1);
    // Two moves show that the selection is redrawn from the clicked cell and does not pile up. The
    // first reaches column 0, but the end result is rows 0 to 2 and columns 1 to 3, from (0, 1) to
    // (2, 3).
    move(cell(2, 0), Qt::ControlModifier);
    move(cell(2, 3), Qt::ControlModifier);
    ASSERT_EQ(grid->selectedRanges().size(), 1);
    const QTableWidgetSelectionRange range = grid->selectedRanges().first();
    EXPECT_EQ(range.topRow(), 0);
    EXPECT_EQ(range.leftColumn(), 1);
    EXPECT_EQ(range.bottomRow(), 2);
    EXPECT_EQ(range.rightColumn(), 3);
}

TEST_F(OutputParamSetTest, BothDayGridsShowTheWholeWeekAndTakeADoubleClickOnItsLastDay)
{
    m_parameters.DesignType = 5;
    m_options.LoadOutputParams();
    auto dialog = Open();
    for (const auto& [caption, grid] : {std::pair{QStringLiteral("逐时数据"), dialog->StringGrid1},
                                        std::pair{QStringLiteral("统计数据"), dialog->StringGrid2}}) {
        ClickSection(*dialog, caption);
        ASSERT_TRUE(grid->isVisible()) << caption.toStdString();
        // The whole rectangle of each cell has to fit in the viewport, so even a partly cut last
        // column or row fails.
        for (int row = 0; row < TOutputParamSet::DayRows; ++row)
            for (int column = 0; column < TOutputParamSet::DayColumns; ++column)
                EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(row, column))))
                    << caption.toStdString() << " row " << row << " column " << column;
        // 7 January, the last day of the first week.
        auto& days = grid == dialog->StringGrid1 ? m_parameters.DayCheck : m_parameters.DayCheck_Total;
        days.fill(1);
        const QPoint seventh = grid->visualRect(grid->model()->index(0, 6)).center();
        // A double click: the first click, then the second as the system reports it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, seventh);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, seventh);
        // The day went from 1 to 0, so the click and double click together count as one change.
        // Two changes would have brought it back to 1.
        EXPECT_EQ(days[6], 0) << caption.toStdString();
        EXPECT_EQ(days[5], 1) << caption.toStdString();
    }
}

TEST_F(OutputParamSetTest, TheDayGridsNameTheirTwoColours)
{
    m_parameters.DesignType = 5;
    m_options.LoadOutputParams();
    auto dialog = Open();
    for (const auto& [caption, grid] : {std::pair{QStringLiteral("逐时数据"), dialog->StringGrid1},
                                        std::pair{QStringLiteral("统计数据"), dialog->StringGrid2}}) {
        SCOPED_TRACE(caption.toStdString());
        ClickSection(*dialog, caption);
        ASSERT_TRUE(grid->isVisible());
        // The label is looked up by object name under the grid's own parent, so each grid needs a
        // legend on its own page.
        const auto* legend = grid->parentWidget()->findChild<QLabel*>(QStringLiteral("DayLegend"));
        ASSERT_NE(legend, nullptr);
        EXPECT_TRUE(legend->isVisible());
        const QString blue = QStringLiteral("<span style=\"color:#0000ff\">蓝色</span>日期：输出");
        const QString red = QStringLiteral("<span style=\"color:#ff0000\">红色</span>日期：不输出");
        EXPECT_TRUE(legend->text().contains(blue)) << legend->text().toStdString();
        EXPECT_TRUE(legend->text().contains(red)) << legend->text().toStdString();
        // A day double-clicked into the output takes the colour the legend gives it, and back.
        auto& days = grid == dialog->StringGrid1 ? m_parameters.DayCheck : m_parameters.DayCheck_Total;
        days.fill(0);
        const QPoint third = grid->visualRect(grid->model()->index(0, 2)).center();
        // Starting from 0, the first round turns the day on and blue, the second off and red
        // again, so the order of the pairs matters.
        for (const auto& [flag, colour] : {std::pair{1, QColor(0, 0, 255)}, std::pair{0, QColor(255, 0, 0)}}) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, third);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, third);
            EXPECT_EQ(days[2], flag);
            EXPECT_EQ(grid->item(0, 2)->foreground().color(), colour);
        }
        // Both values are in the parent's coordinates. A legend reaching below the parent's edge
        // would be cut off although isVisible() is true.
        EXPECT_TRUE(legend->geometry().bottom() <= legend->parentWidget()->rect().bottom());
    }
}

TEST_F(OutputParamSetTest, TickingAStoreyForHeatingStatisticsWritesItAndItsRooms)
{
    m_parameters.DesignType = 6;
    m_options.LoadOutputParams();
    // All three flags are cleared and written to the table for the storey and its rooms, so a 1
    // found at the end can only come from the dialog.
    Element<CStorey>(Storey).IsOutputLoadStatisticsData = 0;
    Element<CStorey>(Storey).HIsOutputLoadStatisticsData = 0;
    Element<CStorey>(Storey).HIsOutputLoadHourlyData = 0;
    Element<CStorey>(Storey).UpdateRecord();
    for (CNodeData* room : Rooms) {
        Element<CRoom>(room).IsOutputLoadStatisticsData = 0;
        Element<CRoom>(room).HIsOutputLoadStatisticsData = 0;
        Element<CRoom>(room).HIsOutputLoadHourlyData = 0;
        Element<CRoom>(room).UpdateRecord();
    }
    auto dialog = Open();
    dialog->MyClick(2);
    ASSERT_TRUE(dialog->PopupTree->isVisible());
    QTreeWidgetItem* storeyItem = nullptr;
    // Tree items carry the node id, while the rows checked at the end are found by the element id.
    // The two must not be mixed up.
    for (QTreeWidgetItemIterator it(dialog->PopupTree); *it; ++it)
        if (TCheckPopupTree::NodeIdOf(*it) == Storey->NodeId())
            storeyItem = *it;
    ASSERT_NE(storeyItem, nullptr);
    dialog->PopupTree->SetCheck(storeyItem, false);
    dialog->PopupTree->hide();
    dialog->accept();

    for (CNodeData* node : {Storey, Rooms[0], Rooms[1]}) {
        const QString table = node == Storey ? QStringLiteral("Storey") : QStringLiteral("Room");
        // The order is heating statistics, plain statistics, heating hourly data. Only the first
        // becomes 1, for the storey and for both rooms, although just the storey was ticked.
        EXPECT_EQ(m_project.QueryString(CSQLStatement(
                      QStringLiteral("select HIsOutputLoadStatisticsData || '/' || IsOutputLoadStatisticsData || '/' "
                                     "|| HIsOutputLoadHourlyData from %1 where ID = ?")
                          .arg(table),
                      {node->GetElementId()})),
                  QStringLiteral("1/0/0"))
            << table.toStdString();
    }
}

TEST_F(OutputParamSetTest, PrintingTheBookKeepsTheLoadsOfTheMessagePanelAndClearsOnlyItsWarningsAndErrors)
{
    CSysOutputManage& panel = CSysOutputManage::Instance();
    // The panel is a single shared object, so lines left by another test would change the counts.
    // It is cleared again at the end for the same reason.
    panel.ClearOutput(SysOutputAll);
    for (const char* line : {"大楼1 夏季总冷负荷 1200W", "楼层1 夏季总冷负荷 1200W"})
        panel.AddOutputLine(SysOutputLoad, QString::fromUtf8(line));
    panel.AddOutputLine(SysOutputWarning, QStringLiteral("上次计算的警告"));
    panel.AddOutputLine(SysOutputError, QStringLiteral("上次计算的错误"));
    OnlySections({10});
    auto dialog = Open();
    // The click goes near the left edge, at half the button's height, where the round mark is. The
    // next check makes sure it took effect.
    QTest::mouseClick(dialog->RadioGroup1->Button(1), Qt::LeftButton, {}, QPoint(6, dialog->RadioGroup1->Button(1)->height() / 2));
    ASSERT_EQ(dialog->RadioGroup1->ItemIndex(), 1);
    // The name is given without an ending, yet the file looked for afterwards is book.pdf, so the
    // ending is added during the output.
    Dialogs().FileAnswers << QFileInfo(m_project.ProjectCon.FileName()).absolutePath() + QStringLiteral("/book");
    Dialogs().FilterAnswers << 1;
    QTest::mouseClick(dialog->Button2, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(QFileInfo(m_project.ProjectCon.FileName()).absolutePath() + QStringLiteral("/book.pdf")));
    EXPECT_EQ(panel.TabCaption(SysOutputLoad), QStringLiteral("负荷信息[2]"));
    EXPECT_EQ(panel.Count(SysOutputWarning), 0);
    EXPECT_EQ(panel.Count(SysOutputError), 0);
    panel.ClearOutput(SysOutputAll);
}

// 输出 that made no book keeps nothing: refused before it starts (a daily type without a year) or
// with its file choice given up, the options ticked stay the dialog's, which 取消 gives up.
TEST_F(OutputParamSetTest, AnOutputThatMadeNoBookKeepsNoOptionWhenTheDialogIsCancelled)
{
    CCancelUndo::Install();
    // The option's row, every design type's flag.
    const auto option = [this] {
        CDbQuery query(m_project.ProjectCon);
        OpenQueryGuarded(query, CSQLStatement("select * from OutputOption where ID = 70"));
        QStringList values;
        for (int i = 0; i < query.FieldCount(); ++i)
            values << query.Field(i).toString();
        return values;
    };
    const QStringList before = option();
    const struct
    {
        const char* why;
        int designType;
        int mode; // 0 preview, 1 data file
    } cases[] = {{"refused", 5, 0}, {"no file chosen", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_parameters.DesignType = c.designType;
        m_options.LoadOutputParams();
        // Assigned, not appended: the refused case asks for no file and leaves its answer unused,
        // which would otherwise pile up. An empty name stands for a choice given up.
        Dialogs().FileAnswers = {QString()};
        Dialogs().FileDialogs.clear();
        auto dialog = std::make_unique<TOutputParamSet>();
        dialog->open();
        QApplication::processEvents();
        ASSERT_NE(dialog->OptionItem(70), nullptr);
        dialog->CheckTreeView1->SetCheck(dialog->OptionItem(70), true);
        QTest::mouseClick(dialog->RadioGroup1->Button(c.mode), Qt::LeftButton);
        QTest::mouseClick(dialog->Button2, Qt::LeftButton); // 输出
        // The row must differ at this point. Only then does its equality after 取消 show that a
        // write was taken back, and not that nothing was written.
        ASSERT_NE(option(), before) << "the options are stored before the run";
        // The refused preview never gets as far as a file choice, while the data file case must
        // have asked for one.
        EXPECT_EQ(Dialogs().FileDialogs.isEmpty(), c.mode == 0);
        QTest::mouseClick(dialog->FlatButton3, Qt::LeftButton);
        EXPECT_EQ(option(), before);
    }
}

// A project without the sections' landscape keys (the demonstration) has its dialog write the first
// section's key as it opens. 恢复缺省值 writes the defaults beside it at once, as another program
// would never be blamed for, the tree showing them; 确定 keeps them, 取消 gives them up.
TEST_F(OutputParamSetTest, TheDefaultsComeBackBesideWhatOpeningWroteAndGoWithTheDialog)
{
    CCancelUndo::Install();
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "确定" : "取消");
        m_project.ExecSQL(CSQLStatement("delete from tbl_registry where f_key like 'Landscape%'"));
        // With the flag at 0 and the default at 1, the restoring shows. It is written before the
        // dialog opens, so 取消 has to come back to this 0.
        m_project.ExecSQL(CSQLStatement("update OutputOption set IsACLoadCalculation_Output = 0 where ID = 70"));
        auto dialog = std::make_unique<TOutputParamSet>();
        dialog->open();
        QApplication::processEvents();
        ASSERT_EQ(Registered(QStringLiteral("Landscape_cover")), 1) << "written as the dialog opened";
        // Emptied so that the count below covers this click alone: exactly one box, the question
        // itself, and no further message about the restoring.
        Dialogs().MessageBoxes.clear();
        Dialogs().MessageBoxAnswers << 6; // 是否继续?
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1) << Dialogs().MessageBoxes.last().message.toStdString();
        EXPECT_EQ(Flag(70), 1);
        EXPECT_EQ(TCheckTreeView::State(dialog->OptionItem(70)), 1);
        QTest::mouseClick(ok ? dialog->FlatButton2 : dialog->FlatButton3, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Flag(70), ok ? 1 : 0);
    }
}
