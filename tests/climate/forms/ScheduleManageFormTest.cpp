// The schedule manager on the project's schedules: a day profile edited with the profile editor,
// the hour value and the range "设置"; a rectangle of the month-by-day-type grid filled from the
// strip; both stored at the form's store points.
#include "climate/CDayScheduleData.h"
#include "climate/CScheduleData.h"
#include "climate/forms/TScheduleManageForm.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/climate/forms/ScheduleFormsFixture.h"
#include "tests/support/WritingOverQuestion.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TWorkTime.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <utility>

namespace {

const QString OfficeWeekday = QStringLiteral("办公人员-公共建筑节能标准_0");

class ScheduleManageForm : public ScheduleFormsFixture
{
protected:
    void SetUp() override
    {
        ScheduleFormsFixture::SetUp();
        m_form = std::make_unique<TScheduleManageForm>();
        m_form->SetDataSet(&m_project.Schedule);
        m_form->show();
    }
    void TearDown() override
    {
        m_form.reset();
        ScheduleFormsFixture::TearDown();
    }
    static int Row(const QListWidget* list, const QString& text)
    {
        const auto items = list->findItems(text, Qt::MatchExactly);
        return items.isEmpty() ? -1 : list->row(items.first());
    }
    double Hour(const QString& day, int hour)
    {
        return Real(QStringLiteral("select Value_%1 from DaySchedule where DayScheduleName=?").arg(hour), {day});
    }
    static void Press(QWidget* widget, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
    {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    // The stored type of the schedule and its day-schedule name of a month and day type.
    QString Stored(const QString& schedule, int month, int day)
    {
        CScheduleData stored;
        stored.DataSet = &m_project.Schedule;
        if (!stored.LoadByName(schedule))
            return QStringLiteral("missing");
        CTool::OpenQuery(m_project.Schedule, CSQLStatement("select * from WeekSchedule "));
        stored.LoadWeekSchedules();
        return QString::number(stored.ScheduleType) + QLatin1Char(' ') + stored.DayNames[month][day];
    }

    std::unique_ptr<TScheduleManageForm> m_form;
};

TEST_F(ScheduleManageForm, DayProfileEditedByMouseHourAndRangeIsStoredOnLeavingThePage)
{
    TScheduleManageForm& form = *m_form;
    ASSERT_EQ(form.Pages->currentIndex(), TScheduleManageForm::SchedulePage) << "opens on the schedules";
    form.FlatTabControl1->setCurrentIndex(TScheduleManageForm::DayPage);
    form.ListBox1->setCurrentRow(Row(form.ListBox1, OfficeWeekday));
    ASSERT_EQ(form.DaySchedule(form.CurrentDaySchedule())->Name, OfficeWeekday);
    const double shipped = Hour(OfficeWeekday, 5);
    ASSERT_NE(shipped, 40.0);

    // A click at a quarter of the value area's height in hour 3's column sets it to 25 %.
    const QRect area = form.WorkTime_Edit->ValueArea();
    const int column = form.WorkTime_Edit->ColumnWidth();
    Press(form.WorkTime_Edit, {area.left() + 3 * column + column / 2, area.top() + area.height() * 3 / 4});
    const float clicked = form.WorkTime_Edit->Values[3];
    EXPECT_NEAR(clicked, 25.0, 1.0);
    EXPECT_EQ(form.CSpinEdit1->value(), 3) << "the clicked hour becomes the edited one";

    // The hour value box, then a value out of range, which sets the hour to 0.
    form.CSpinEdit1->setValue(5);
    form.ControlEdit1->setText(QStringLiteral("40"));
    form.ControlEdit1Change();
    form.CSpinEdit1->setValue(6);
    form.ControlEdit1->setText(QStringLiteral("150"));
    form.ControlEdit1Change();

    // "设置" over 8..10, then refused values that change nothing.
    form.CSpinEdit2->setValue(8);
    form.CSpinEdit3->setValue(10);
    form.ControlEdit2->setText(QStringLiteral("75"));
    form.Button7Click();
    for (const char* refused : {"150", "abc"}) {
        form.ControlEdit2->setText(QString::fromLatin1(refused));
        form.Button7Click();
    }
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 2);
    for (const auto& box : Dialogs().MessageBoxes) {
        EXPECT_EQ(box.caption, QStringLiteral("警告"));
        EXPECT_EQ(box.message, QStringLiteral("请输入正确的数字(0~100)"));
    }
    EXPECT_EQ(form.StringGrid2->item(1, 9)->text(), QStringLiteral("75"));
    EXPECT_EQ(Hour(OfficeWeekday, 5), shipped) << "nothing is written before a store point";

    // Leaving the page stores first; showing the stored values afterwards keeps the edits.
    form.FlatTabControl1->setCurrentIndex(TScheduleManageForm::SchedulePage);
    EXPECT_NEAR(Hour(OfficeWeekday, 3), clicked, 1e-4);
    EXPECT_EQ(Hour(OfficeWeekday, 5), 40.0);
    EXPECT_EQ(Hour(OfficeWeekday, 6), 0.0);
    for (int hour = 8; hour <= 10; ++hour)
        EXPECT_EQ(Hour(OfficeWeekday, hour), 75.0) << hour;
    EXPECT_EQ(form.WorkTime_Edit->Values[9], 75.0f);
    EXPECT_EQ(form.DaySchedule(form.CurrentDaySchedule())->Values[5], 40.0f);
}

// Another running copy of the program wrote hours of the day schedule on show here: leaving the page
// writes only the hours changed here. The other copy's hour stays, told, and is shown; an hour changed
// both there and here is asked about, Enter keeping the file's.
TEST_F(ScheduleManageForm, LeavingTheDayPageWritesOnlyTheHoursChangedHere)
{
    constexpr int kOverwrite = 6, kKeep = 7;
    const double shipped3 = Hour(OfficeWeekday, 3), shipped9 = Hour(OfficeWeekday, 9);
    ASSERT_NE(shipped3, 50.0);
    ASSERT_NE(shipped9, 50.0);
    const struct
    {
        const char* what;
        int otherHour; // set to 50 % by the other copy while the page was shown
        int answer;    // to the question; 0 where none may come
        double hour3;  // in the file afterwards; below 0: as clicked here
        double hour9;
    } cases[] = {
        {"another hour", 9, 0, -1, 50},
        {"the hour clicked here, Enter", 3, kKeep, 50, shipped9},
        {"the hour clicked here, 覆盖", 3, kOverwrite, -1, shipped9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("update DaySchedule set Value_3 = ?, Value_9 = ? where DayScheduleName = ?"),
             {shipped3, shipped9, OfficeWeekday});
        TScheduleManageForm form;
        form.SetDataSet(&m_project.Schedule);
        form.show();
        QTest::mouseClick(form.FlatTabControl1, Qt::LeftButton, {},
                          form.FlatTabControl1->tabRect(TScheduleManageForm::DayPage).center());
        QListWidgetItem* item = form.ListBox1->item(Row(form.ListBox1, OfficeWeekday));
        form.ListBox1->scrollToItem(item);
        QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {}, form.ListBox1->visualItemRect(item).center());
        ASSERT_EQ(form.DaySchedule(form.CurrentDaySchedule())->Name, OfficeWeekday);
        {
            CDbConnection other(QStringLiteral("other copy"));
            other.Open(m_project.ProjectCon.FileName());
            CDbQuery query(other);
            query.SetSQL(CSQLStatement(
                QStringLiteral("update DaySchedule set Value_%1 = 50 where DayScheduleName = '%2'").arg(c.otherHour).arg(OfficeWeekday)));
            query.ExecSQL();
        }
        const QRect area = form.WorkTime_Edit->ValueArea();
        const int column = form.WorkTime_Edit->ColumnWidth();
        Press(form.WorkTime_Edit, {area.left() + 3 * column + column / 2, area.top() + area.height() * 3 / 4});
        const float clicked = form.WorkTime_Edit->Values[3];
        ASSERT_NEAR(clicked, 25.0, 1.0);
        const SWritingOver settled = StoredBesideAnotherCopy(Dialogs(), c.answer, [&] {
            QTest::mouseClick(form.FlatTabControl1, Qt::LeftButton, {},
                              form.FlatTabControl1->tabRect(TScheduleManageForm::SchedulePage).center());
        });
        ASSERT_EQ(form.Pages->currentIndex(), TScheduleManageForm::SchedulePage);

        EXPECT_NEAR(Hour(OfficeWeekday, 3), c.hour3 < 0 ? clicked : c.hour3, 1e-4);
        EXPECT_EQ(Hour(OfficeWeekday, 9), c.hour9);
        ASSERT_EQ(settled.Asked, c.answer != 0);
        if (c.answer) {
            EXPECT_EQ(settled.DefaultButton, 2) << "Enter would write over the other copy's value";
            EXPECT_TRUE(settled.Question.contains(QStringLiteral("日时间表“%1”").arg(OfficeWeekday)) &&
                        settled.Question.contains(QStringLiteral("3:00～4:00：显示时为%1，文件中现为50，此处输入").arg(shipped3)))
                << settled.Question.toStdString();
        } else {
            EXPECT_TRUE(settled.Notice.contains(QStringLiteral("9:00～10:00 %1 → 50").arg(shipped9))) << settled.Notice.toStdString();
        }
        // What the editor shows is what the file holds: shown again, nothing is written over.
        EXPECT_EQ(form.WorkTime_Edit->Values[9], static_cast<float>(c.hour9));
        form.close();
    }
}

TEST_F(ScheduleManageForm, RectangleFilledFromTheStripIsStoredInTheTwelveWeekRowsOnClosing)
{
    const struct
    {
        const char* name;
        bool closeBox;
        int result;
    } cases[] = {{"确定", false, mrOk}, {"close box", true, mrCancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TScheduleManageForm form;
        form.SetDataSet(&m_project.Schedule);
        form.SetPresetName(OfficePeople);
        form.show();
        ASSERT_EQ(form.SelectedSchedule(), OfficePeople);
        CScheduleData shipped = *form.Schedule(form.CurrentSchedule());
        const int id = shipped.ID;

        // Rows 0 to 2 (the design day of the year, of each month, Monday) over all twelve months.
        form.StringGrid1->setCurrentCell(2, 0);
        form.StringGrid1->setRangeSelected(QTableWidgetSelectionRange(0, 0, 2, 11), true);
        int night = -1;
        for (int i = 0; form.DaySchedule(i); ++i)
            if (form.DaySchedule(i)->Name == OfficeNight)
                night = i;
        ASSERT_GE(night, 0);
        form.ScrollBar1->setValue(night / TScheduleManageForm::StripSize);
        TWorkTime* profile = form.WorkTime[night % TScheduleManageForm::StripSize];
        Press(profile, profile->rect().center());
        Press(profile, profile->rect().center(), QEvent::MouseButtonRelease);
        EXPECT_EQ(form.StringGrid1->item(1, 4)->text(), OfficeNight);
        form.RadioGroup1Items->button(1)->click();

        if (c.closeBox)
            form.reject();
        else
            form.Button9->click();
        EXPECT_EQ(form.result(), c.result);

        CScheduleData stored;
        stored.DataSet = &m_project.Schedule;
        ASSERT_TRUE(stored.LoadByName(OfficePeople));
        EXPECT_EQ(stored.ID, id);
        EXPECT_EQ(stored.ScheduleType, 1);
        CTool::OpenQuery(m_project.Schedule, CSQLStatement("select * from WeekSchedule "));
        stored.LoadWeekSchedules();
        for (int month = 0; month < CScheduleData::Months; ++month) {
            SCOPED_TRACE(month + 1);
            // The design day of the year is read in January and July only: its other cells are
            // not offered and keep their names.
            const bool designDay = month == 0 || month == 6;
            EXPECT_EQ(stored.DayNames[month][0] == OfficeNight, designDay);
            EXPECT_EQ(stored.DayNames[month][1], OfficeNight);
            EXPECT_EQ(stored.DayNames[month][2], OfficeNight);
            EXPECT_EQ(stored.DayNames[month][3], QStringLiteral("办公人员-公共建筑节能标准_2")) << "Tuesday stays";
        }
        // Back to the shipped names for the next case.
        shipped.DataSet = &m_project.Schedule;
        ASSERT_TRUE(shipped.Save(shipped.Name));
    }
}

TEST_F(ScheduleManageForm, YearGridCellsShowTheirWholeDayNamesAtAnySize)
{
    TScheduleManageForm& form = *m_form;
    form.FlatTabControl1->setCurrentIndex(1);
    QTableWidget* grid = form.StringGrid1;
    const QFontMetrics metrics(grid->font());
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (const QSize size : {QSize(1600, 1000), form.minimumSizeHint()}) {
        SCOPED_TRACE(size.width());
        form.resize(size);
        QCoreApplication::processEvents();
        int named = 0;
        for (int day = 0; day < grid->rowCount(); ++day) {
            for (int month = 0; month < grid->columnCount(); ++month) {
                const QString name = grid->item(day, month)->text();
                if (name.isEmpty())
                    continue;
                ++named;
                const QRect text = metrics.boundingRect(QRect(0, 0, grid->columnWidth(month) - margin, 10000),
                                                        Qt::TextWordWrap, name);
                EXPECT_LE(text.width(), grid->columnWidth(month) - margin) << qPrintable(name);
                EXPECT_LE(text.height(), grid->rowHeight(day)) << qPrintable(name);
            }
        }
        EXPECT_GT(named, 100);
    }
}

// Days dragged over take the name of a profile clicked in the strip, reached with the wheel over
// it: a name longer than those shown moves no row, so a second drag at the same place takes the
// same days (逐月设计日 and 星期一, not the days below them).
TEST_F(ScheduleManageForm, ANameFilledInMovesNoRowSoTheSameDragTakesTheSameDays)
{
    const QString closed = QStringLiteral("办公人员-公共建筑节能标准_休息日");
    Exec(QStringLiteral("insert into DaySchedule (DayScheduleName) values (?)"), {closed});
    TScheduleManageForm form;
    form.SetDataSet(&m_project.Schedule);
    form.SetPresetName(OfficePeople);
    form.resize(1600, 1000); // as large as a screen of 1600 x 1000 holds it
    form.show();
    QCoreApplication::processEvents();
    QTableWidget* grid = form.StringGrid1;
    QWidget* view = grid->viewport();
    const auto centre = [grid](int day, int month) { return grid->visualRect(grid->model()->index(day, month)).center(); };
    const QPoint from = centre(1, 0), to = centre(2, 2);
    const auto drag = [&] {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
        return ranges.size() == 1 ? std::pair(ranges[0].topRow(), ranges[0].bottomRow()) : std::pair(-1, -1);
    };
    const auto rowTops = [grid] {
        QList<int> tops;
        for (int day = 0; day < grid->rowCount(); ++day)
            tops << grid->rowViewportPosition(day);
        return tops;
    };
    ASSERT_TRUE(view->rect().contains(to)) << "both rows in sight, so that the drag scrolls nothing";
    ASSERT_EQ(drag(), std::pair(1, 2));
    const QList<int> tops = rowTops();

    int index = 0;
    while (form.DaySchedule(index + 1))
        ++index;
    ASSERT_EQ(form.DaySchedule(index)->Name, closed);
    TWorkTime* profile = form.WorkTime[index % TScheduleManageForm::StripSize];
    // The wheel over the strip turns it a page of three profiles a notch.
    while (form.ScrollBar1->value() < index / TScheduleManageForm::StripSize) {
        const int page = form.ScrollBar1->value();
        QWheelEvent notch(QPointF(10, 10), profile->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(profile, &notch);
        ASSERT_EQ(form.ScrollBar1->value(), page + 1);
    }
    ASSERT_EQ(form.SLabel[index % TScheduleManageForm::StripSize]->text(), closed);
    QTest::mouseClick(profile, Qt::LeftButton, {}, profile->rect().center());
    ASSERT_EQ(grid->item(2, 2)->text(), closed);

    EXPECT_EQ(rowTops(), tops);
    EXPECT_EQ(drag(), std::pair(1, 2));
}

TEST_F(ScheduleManageForm, ScheduleChosenByMouseOrKeysIsShownAndItsEditsAreStoredWhenLeft)
{
    TScheduleManageForm& form = *m_form;
    QListWidget* list = form.ListBox2;
    ASSERT_GE(list->count(), 5);
    ASSERT_EQ(form.CurrentSchedule(), 0);
    auto clickRow = [&](int row, bool twice) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    // Each edit takes the type not shown and names Monday of the month after the day schedule
    // of the strip's second profile.
    auto edit = [&](int month) {
        const int type = 1 - form.RadioGroup1Items->checkedId();
        QAbstractButton* radio = form.RadioGroup1Items->button(type);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        QTableWidgetItem* cell = form.StringGrid1->item(2, month);
        QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, {},
                          form.StringGrid1->visualItemRect(cell).center());
        EXPECT_EQ(form.StringGrid1->currentItem(), cell);
        QTest::mouseClick(form.WorkTime[1], Qt::LeftButton, {}, form.WorkTime[1]->rect().center());
        EXPECT_EQ(cell->text(), form.SLabel[1]->text());
        return QString::number(type) + QLatin1Char(' ') + cell->text();
    };
    const struct
    {
        const char* way;
        int from;
        int to;
    } moves[] = {{"click", 0, 3}, {"Down", 3, 4},     {"double click", 4, 1},
                 {"Up", 1, 0},    {"day page", 0, 0}, {"close box", 0, -1}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.way);
        ASSERT_EQ(form.CurrentSchedule(), move.from);
        const QString name = list->item(move.from)->text();
        const int month = 1 + static_cast<int>(&move - moves);
        const QString edited = edit(month);
        EXPECT_NE(Stored(name, month, 2), edited) << "held in the controls until the schedule is left";

        const QLatin1String way(move.way);
        if (way == QLatin1String("click") || way == QLatin1String("double click")) {
            clickRow(move.to, way == QLatin1String("double click"));
        } else if (way == QLatin1String("day page")) {
            QTest::mouseClick(form.FlatTabControl1, Qt::LeftButton, {},
                              form.FlatTabControl1->tabRect(TScheduleManageForm::DayPage).center());
            EXPECT_EQ(form.Pages->currentIndex(), TScheduleManageForm::DayPage);
            QTest::mouseClick(form.FlatTabControl1, Qt::LeftButton, {},
                              form.FlatTabControl1->tabRect(TScheduleManageForm::SchedulePage).center());
        } else if (way == QLatin1String("close box")) {
            form.close();
            EXPECT_FALSE(form.isVisible());
        } else {
            QTest::keyClick(list, way == QLatin1String("Down") ? Qt::Key_Down : Qt::Key_Up);
        }
        EXPECT_EQ(Stored(name, month, 2), edited);
        if (move.to < 0)
            continue;
        ASSERT_EQ(form.CurrentSchedule(), move.to);
        EXPECT_TRUE(list->item(move.to)->isSelected());
        EXPECT_EQ(form.SelectedSchedule(), list->item(move.to)->text());
        const CScheduleData& shown = *form.Schedule(move.to);
        EXPECT_EQ(form.RadioGroup1Items->checkedId(), shown.ScheduleType);
        for (int day = 0; day < CScheduleData::DayTypes; ++day)
            for (int m = 0; m < CScheduleData::Months; ++m)
                ASSERT_EQ(form.StringGrid1->item(day, m)->text(), shown.DayNames[m][day]) << m << ' ' << day;
    }
}

// Another running copy of the program assigned day schedules of the schedule on show here: leaving it
// writes only the cells changed here. The other copy's July Monday stays, told and shown; a cell
// changed there and here is asked about, Enter keeping the file's.
TEST_F(ScheduleManageForm, LeavingAScheduleWritesOnlyTheCellsChangedHere)
{
    constexpr int kOverwrite = 6, kKeep = 7, kMonday = 2, kMarch = 2, kJuly = 6;
    const struct
    {
        const char* what;
        int otherMonth; // whose Monday the other copy gave the night profile while the schedule was shown
        int answer;     // to the question; 0 where none may come
        bool marchHere; // March's Monday as assigned here afterwards, else the other copy's
    } cases[] = {
        {"July elsewhere", kJuly, 0, true},
        {"March elsewhere too, Enter", kMarch, kKeep, false},
        {"March elsewhere too, 覆盖", kMarch, kOverwrite, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TScheduleManageForm form;
        form.SetDataSet(&m_project.Schedule);
        form.show();
        ASSERT_EQ(form.CurrentSchedule(), 0);
        const QString name = form.ListBox2->item(0)->text();
        const QString march = Stored(name, kMarch, kMonday), july = Stored(name, kJuly, kMonday);
        {
            CDbConnection other(QStringLiteral("other copy"));
            other.Open(m_project.ProjectCon.FileName());
            CDbQuery query(other);
            query.SetSQL(CSQLStatement(QStringLiteral("update WeekSchedule set DaySchedule_Monday = ? where ID = "
                                                      "(select WeekSchedule_%1 from Schedule where Name = ?)")
                                           .arg(c.otherMonth + 1),
                                       {OfficeNight, name}));
            query.ExecSQL();
        }
        QTableWidgetItem* cell = form.StringGrid1->item(kMonday, kMarch);
        QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, {}, form.StringGrid1->visualItemRect(cell).center());
        // A profile of the strip other than March's and the other copy's.
        int profile = 0;
        while (profile < TScheduleManageForm::StripSize &&
               (form.SLabel[profile]->text() == OfficeNight || form.SLabel[profile]->text() == march.section(QLatin1Char(' '), 1)))
            ++profile;
        ASSERT_LT(profile, TScheduleManageForm::StripSize);
        QTest::mouseClick(form.WorkTime[profile], Qt::LeftButton, {}, form.WorkTime[profile]->rect().center());
        const QString assigned = cell->text();
        ASSERT_EQ(assigned, form.SLabel[profile]->text());
        const SWritingOver settled = StoredBesideAnotherCopy(Dialogs(), c.answer, [&] {
            QTest::mouseClick(form.FlatTabControl1, Qt::LeftButton, {},
                              form.FlatTabControl1->tabRect(TScheduleManageForm::DayPage).center());
        });

        const QString type = march.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
        EXPECT_EQ(Stored(name, kMarch, kMonday), type + (c.marchHere ? assigned : OfficeNight));
        EXPECT_EQ(Stored(name, kJuly, kMonday), c.otherMonth == kJuly ? type + OfficeNight : july);
        ASSERT_EQ(settled.Asked, c.answer != 0);
        if (c.answer) {
            EXPECT_EQ(settled.DefaultButton, 2) << "Enter would write over the other copy's value";
            EXPECT_TRUE(settled.Question.contains(QStringLiteral("时间表“%1”").arg(name)) &&
                        settled.Question.contains(QStringLiteral("3月星期一：显示时为%1，文件中现为%2，此处输入%3")
                                                    .arg(march.section(QLatin1Char(' '), 1), OfficeNight, assigned)))
                << settled.Question.toStdString();
        } else {
            EXPECT_TRUE(settled.Notice.contains(QStringLiteral("7月星期一 %1 → %2").arg(july.section(QLatin1Char(' '), 1), OfficeNight))) << settled.Notice.toStdString();
        }
        // Shown again, the schedule is as the file holds it.
        QTest::mouseClick(form.FlatTabControl1, Qt::LeftButton, {},
                          form.FlatTabControl1->tabRect(TScheduleManageForm::SchedulePage).center());
        EXPECT_EQ(type + form.StringGrid1->item(kMonday, kJuly)->text(), Stored(name, kJuly, kMonday));
        form.close();
        Exec(QStringLiteral("update WeekSchedule set DaySchedule_Monday = ? where ID = (select WeekSchedule_3 from Schedule where Name = ?)"),
             {march.section(QLatin1Char(' '), 1), name});
        Exec(QStringLiteral("update WeekSchedule set DaySchedule_Monday = ? where ID = (select WeekSchedule_7 from Schedule where Name = ?)"),
             {july.section(QLatin1Char(' '), 1), name});
    }
}

TEST_F(ScheduleManageForm, ScheduleRenamedInTheFormReachesTheProgramsScheduleNames)
{
    // The default values name schedules by ID; new elements take the name the list holds then.
    const int id = m_project.QueryInt(CSQLStatement("select ID from Schedule where Name=?", {OfficePeople}));
    EXPECT_EQ(m_names.GetScheduleNameById(id), OfficePeople);
    m_form->ListBox2->setCurrentRow(Row(m_form->ListBox2, OfficePeople));
    Dialogs().InputAnswers = {QStringLiteral("办公人员")};
    m_form->Button2Click();
    EXPECT_EQ(m_form->SelectedSchedule(), QStringLiteral("办公人员"));
    m_form->Button9->click();
    EXPECT_EQ(m_names.GetScheduleNameById(id), QStringLiteral("办公人员"));
}

// A new day schedule drawn by mouse in the modal form: it is chosen and in view once added; a
// press sets whole percents and a drag sets every bar it crosses; the hour value box shows the
// value of its hour in the day schedule shown, also after another day schedule or a range.
TEST_F(ScheduleManageForm, ANewDayScheduleIsDrawnByMouseInWholePercents)
{
    m_form.reset();
    const QString drawn = QStringLiteral("画出的日时间表");
    TScheduleManageForm form;
    form.SetDataSet(&m_project.Schedule);
    form.resize(1366, 700);
    CModalSteps steps;
    QList<float> values;
    QStringList boxes;
    steps.On<TScheduleManageForm>([&](TScheduleManageForm& f) {
        CRejectAtEnd guard(f);
        QTest::mouseClick(f.FlatTabControl1, Qt::LeftButton, {},
                          f.FlatTabControl1->tabRect(TScheduleManageForm::DayPage).center());
        ASSERT_EQ(f.Pages->currentIndex(), TScheduleManageForm::DayPage);
        Dialogs().InputAnswers = {drawn};
        QTest::mouseClick(f.Button4, Qt::LeftButton);
        const int added = f.ListBox1->count() - 1;
        ASSERT_EQ(f.ListBox1->item(added)->text(), drawn);
        EXPECT_EQ(f.ListBox1->currentRow(), added);
        EXPECT_EQ(f.CurrentDaySchedule(), added);
        EXPECT_TRUE(f.ListBox1->viewport()->rect().contains(f.ListBox1->visualItemRect(f.ListBox1->item(added))));

        TWorkTime& editor = *f.WorkTime_Edit;
        const QRect area = editor.ValueArea();
        const int column = editor.ColumnWidth();
        ASSERT_GE(area.height(), 100);
        // The middle of the pixel row of a whole percent, in the middle of an hour's column.
        const auto at = [&](int hour, int percent) {
            const double bottom = area.top() + area.height();
            return QPoint(area.left() + hour * column + column / 2,
                          qRound(bottom - 0.5 - percent * area.height() / 100.0));
        };
        QTest::mousePress(&editor, Qt::LeftButton, {}, at(2, 30));
        QTest::mouseMove(&editor, at(5, 60));
        QTest::mouseMove(&editor, at(9, 60) + QPoint(0, -area.height())); // above the area: 100
        QTest::mouseRelease(&editor, Qt::LeftButton, {}, at(9, 60) + QPoint(0, -area.height()));
        QTest::mouseMove(&editor, at(12, 80)); // no button held: nothing changes
        for (float value : editor.Values)
            values << value;
        EXPECT_EQ(f.CSpinEdit1->value(), 9);
        boxes << f.ControlEdit1->text();

        // Hour 4 by the spin box's keys, then another day schedule chosen by a click.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(f.CSpinEdit1, Qt::Key_Down);
        ASSERT_EQ(f.CSpinEdit1->value(), 4);
        boxes << f.ControlEdit1->text();
        const int office = Row(f.ListBox1, OfficeWeekday);
        f.ListBox1->scrollToItem(f.ListBox1->item(office));
        QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {},
                          f.ListBox1->visualItemRect(f.ListBox1->item(office)).center());
        ASSERT_EQ(f.CurrentDaySchedule(), office);
        boxes << f.ControlEdit1->text() << QString::number(f.DaySchedule(office)->Values[4], 'f', 2);
        // A range over the hour.
        f.ControlEdit2->setText(QStringLiteral("15"));
        QTest::mouseClick(f.Button7, Qt::LeftButton);
        boxes << f.ControlEdit1->text();
        QTest::mouseClick(f.Button8, Qt::LeftButton);
    });
    form.exec();
    EXPECT_EQ(steps.Pending(), 0);
    ASSERT_EQ(values.size(), 24);
    const QList<float> expected = {0, 0, 30, 40, 50, 60, 70, 80, 90, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(values, expected);
    ASSERT_EQ(boxes.size(), 5);
    EXPECT_EQ(boxes[0], QStringLiteral("100.00"));
    EXPECT_EQ(boxes[1], QStringLiteral("50.00"));
    EXPECT_EQ(boxes[2], boxes[3]) << "the value of the day schedule shown";
    EXPECT_EQ(boxes[4], QStringLiteral("15.00"));
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(Hour(drawn, hour), expected[hour]) << hour;
}

} // namespace
