// The schedule exchange of the manager: schedules with their day schedules copied from another
// project, overwrites asked about once per name; a partner file that is missing.
#include "climate/CScheduleData.h"
#include "climate/forms/TImportDayScheduleForm.h"
#include "climate/forms/TImportScheduleForm.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CFileLock.h"
#include "tests/support/CWaitingElsewhere.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "platform/ui/CCancelUndo.h"
#include "tests/climate/forms/ScheduleFormsFixture.h"
#include "tests/support/CReaderElsewhere.h"
#include "tests/support/ValueOnDisk.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {


class ScheduleImportForm : public ScheduleFormsFixture
{
protected:
    // Another project: the blank one with three new day schedules, two new schedules and changes
    // to a shipped schedule and a shipped day schedule.
    QString WritePartner()
    {
        const QString path = m_folder.File(QStringLiteral("User/Other.VLZ"));
        EXPECT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Project/ProjectModule.dat")), path));
        CDbConnection connection(QStringLiteral("partner"));
        connection.Open(path);
        CDbQuery query(connection);
        for (const char* day : {"甲日", "乙日", "丙日"}) {
            query.SetSQL(CSQLStatement("insert into DaySchedule (DayScheduleName, Value_0) values (?, 10)",
                                       {QString::fromUtf8(day)}));
            query.ExecSQL();
        }
        query.SetSQL(CSQLStatement("update DaySchedule set Value_0=55 where DayScheduleName=?", {OfficeNight}));
        query.ExecSQL();
        const struct
        {
            const char* name;
            const char* day;
        } schedules[] = {{"新时间表1", "甲日"}, {"新时间表2", "乙日"}};
        for (const auto& s : schedules) {
            CScheduleData schedule;
            schedule.DataSet = &query;
            schedule.Name = QString::fromUtf8(s.name);
            for (auto& month : schedule.DayNames) {
                month.fill(QString::fromUtf8(s.day));
                month[8] = OfficeNight; // Sunday: a day schedule both projects hold
                month[9] = QStringLiteral("缺失日"); // holiday: a day schedule that is gone
            }
            EXPECT_TRUE(schedule.Insert());
        }
        // The shipped office schedule names a day schedule only the partner holds.
        query.SetSQL(CSQLStatement("update WeekSchedule set DaySchedule_Monday='丙日' where ID in (select "
                                   "WeekSchedule_1 from Schedule where Name=?)",
                                   {OfficePeople}));
        query.ExecSQL();
        return path;
    }
    static void Select(QListWidget* list, const QStringList& names)
    {
        for (const QString& name : names) {
            const auto items = list->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << name.toStdString();
            items.first()->setSelected(true);
        }
    }
    int Count(const QString& sql, const QVariantList& values = {})
    {
        return m_project.QueryInt(CSQLStatement(sql, values));
    }
    // The day schedules chosen in the project's list with the mouse, copied with ">>" into the system
    // data, the form open as a dialog opened in another.
    void CopyDays(TImportDayScheduleForm& form, const QStringList& names)
    {
        form.ListBox1->addItems(ProjectColumn(QStringLiteral("select DayScheduleName from DaySchedule")));
        ASSERT_TRUE(form.LoadPartner());
        form.open();
        for (const QString& name : names) {
            const auto items = form.ListBox1->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << name.toStdString();
            form.ListBox1->scrollToItem(items.first());
            QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              form.ListBox1->visualItemRect(items.first()).center());
        }
        Dialogs().MessageBoxes.clear();
        Dialogs().Messages.clear();
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QTest::mouseClick(form.Button2, Qt::LeftButton); // 关闭
    }
};

TEST_F(ScheduleImportForm, SchedulesFromAnotherProjectTakeTheirDaySchedulesEachAskedOnce)
{
    const QString partner = WritePartner();
    TImportScheduleForm form(m_project.Schedule);
    form.ListBox1->addItems(ProjectColumn(QStringLiteral("select Name from Schedule")));
    ASSERT_TRUE(form.LoadPartner());
    EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral("系统数据")) << "a project is open";
    Dialogs().FileAnswers = {partner};
    form.ComboBox1->setCurrentIndex(1);
    form.ComboBox1Change(1);
    ASSERT_EQ(form.ListBox2->count(), 18) << "the blank project's 16 and the two new ones";

    // The office schedule is declined; the shared day schedule is overwritten.
    Select(form.ListBox2, {OfficePeople, QStringLiteral("新时间表1"), QStringLiteral("新时间表2")});
    Dialogs().MessageBoxAnswers = {2, 6};
    form.Button3Click();

    QStringList shown;
    for (const auto& box : Dialogs().MessageBoxes)
        shown << QStringLiteral("%1|%2|%3|%4").arg(box.caption, box.message).arg(box.style).arg(box.icon);
    EXPECT_EQ(
        shown,
        QStringList({QStringLiteral("信息|发现已经存在%1\n是否覆盖? |9|2").arg(OfficePeople),
                     QStringLiteral("信息|发现已经存在日时间表%1\n是否覆盖? |9|2").arg(OfficeNight),
                     QStringLiteral("成功复制|复制了2条数据到%1|6|2").arg(m_project.ProjectCon.FileName())}));

    EXPECT_EQ(Count("select count(*) from DaySchedule where DayScheduleName in ('甲日', '乙日')"), 2);
    EXPECT_EQ(Count("select count(*) from DaySchedule where DayScheduleName = '丙日'"), 0)
        << "a declined schedule brings none of its day schedules";
    EXPECT_EQ(Count("select count(*) from DaySchedule where coalesce(DayScheduleName, '') in ('', '缺失日')"), 0)
        << "a day schedule the source lacks is not made up";
    EXPECT_EQ(Real("select Value_0 from DaySchedule where DayScheduleName=?", {OfficeNight}), 55.0);
    EXPECT_EQ(Count("select count(*) from WeekSchedule where DaySchedule_Monday='丙日'"), 0);
    EXPECT_EQ(Count("select count(*) from WeekSchedule where DaySchedule_Monday='甲日' and "
                    "DaySchedule_Sunday=?",
                    {OfficeNight}),
              12);
    EXPECT_EQ(Count("select count(*) from Schedule where Name like '新时间表_'"), 2);
    EXPECT_EQ(form.ListBox1->count(), 18) << "the copied names join the project's list";
}

// A day schedule kept at its question leaves the schedules copied naming the target's day of that
// name: the notice says which, and under which schedules.
TEST_F(ScheduleImportForm, ADaySchedulesKeptUnderTheCopiedSchedulesAreNamed)
{
    const QString partner = WritePartner();
    TImportScheduleForm form(m_project.Schedule);
    form.ListBox1->addItems(ProjectColumn(QStringLiteral("select Name from Schedule")));
    ASSERT_TRUE(form.LoadPartner());
    Dialogs().FileAnswers = {partner};
    form.ComboBox1->setCurrentIndex(1);
    form.ComboBox1Change(1);
    Select(form.ListBox2, {QStringLiteral("新时间表1"), QStringLiteral("新时间表2")});
    Dialogs().MessageBoxAnswers = {2};
    form.Button3Click();

    ASSERT_EQ(Dialogs().MessageBoxes.size(), 2);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("发现已经存在日时间表%1\n是否覆盖? ").arg(OfficeNight));
    EXPECT_EQ(Dialogs().MessageBoxes[1].message,
              QStringLiteral("复制了2条数据到%1\n下列日时间表保留了目标中原有的内容，复制来的时间表使用的是它们，"
                             "而不是来源中的同名日时间表：\n日时间表“%2”（时间表“新时间表1”、“新时间表2”）")
                  .arg(m_project.ProjectCon.FileName(), OfficeNight));
    EXPECT_NE(Real("select Value_0 from DaySchedule where DayScheduleName=?", {OfficeNight}), 55.0);
}

// Chosen with the mouse and copied with ">>": the notice names the number copied and the file they
// went into.
TEST_F(ScheduleImportForm, ACopyNamesTheNumberOfRecordsAndTheFileWritten)
{
    TImportDayScheduleForm form(m_project.Schedule);
    form.ListBox1->addItems(ProjectColumn(QStringLiteral("select DayScheduleName from DaySchedule")));
    ASSERT_TRUE(form.LoadPartner());
    form.show();
    ASSERT_GE(form.ListBox1->count(), 2);
    for (int row : {0, 1}) {
        const QRect rect = form.ListBox1->visualItemRect(form.ListBox1->item(row));
        QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton,
                          row == 0 ? Qt::NoModifier : Qt::ControlModifier, rect.center());
    }
    ASSERT_EQ(form.ListBox1->selectedItems().size(), 2);
    Dialogs().MessageBoxAnswers = {6, 6};
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_EQ(Dialogs().MessageBoxes.last().caption, QStringLiteral("成功复制"));
    EXPECT_EQ(Dialogs().MessageBoxes.last().message,
              QStringLiteral("复制了2条数据到%1").arg(form.PartnerFile()));
}

// ">>" copies a day schedule as the project's file holds it: an edit a dialog around the exchange
// wrote and nobody confirmed, which its 取消 gives up, stays out of the system data, and so does a
// day schedule only that edit made, named; the notice says so.
TEST_F(ScheduleImportForm, ACopyTakesWhatTheFileHoldsNotADialogsUnconfirmedEdit)
{
    CCancelUndo::Install();
    const double filed =
        Real(QStringLiteral("select Value_0 from DaySchedule where DayScheduleName=?"), {OfficeNight});
    const int around = CDbTransactions::OpenScope(QStringLiteral("房间用途"));
    Exec(QStringLiteral("update DaySchedule set Value_0 = 77 where DayScheduleName=?"), {OfficeNight});
    Exec(QStringLiteral("insert into DaySchedule (DayScheduleName, Value_0) values ('新日', 5)"));
    TImportDayScheduleForm form(m_project.Schedule);
    Dialogs().DefaultAnswer = 6; // 覆盖
    ASSERT_NO_FATAL_FAILURE(CopyDays(form, {OfficeNight, QStringLiteral("新日")}));
    const QString partner = form.PartnerFile();
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    const QString notice = Dialogs().MessageBoxes.last().message;
    EXPECT_TRUE(notice.startsWith(QStringLiteral("复制了1条数据到")) &&
                notice.contains(QStringLiteral("“房间用途”中尚未确认的修改没有复制")) &&
                notice.contains(QStringLiteral("“新日”只在“房间用途”尚未确认的修改中")))
        << notice.toStdString();
    EXPECT_EQ(
        ValueOnDisk(
            partner,
            QStringLiteral("select Value_0 from DaySchedule where DayScheduleName='%1'").arg(OfficeNight))
            .toDouble(),
        filed);
    EXPECT_EQ(
        ValueOnDisk(partner, QStringLiteral("select count(*) from DaySchedule where DayScheduleName='新日'")),
        QStringLiteral("0"));
    EXPECT_EQ(Real(QStringLiteral("select Value_0 from DaySchedule where DayScheduleName=?"), {OfficeNight}),
              77.0)
        << "the edit is the dialog's still";
    CDbTransactions::CloseScope(around);
}

// A copy whose write another program keeps waiting is not told as done: the notice says it is not in
// the file yet, naming it; it lands once the file is free.
TEST_F(ScheduleImportForm, ACopyWaitingForTheFileIsNotToldAsDone)
{
    CCancelUndo::Install();
    const int around = CDbTransactions::OpenScope(QStringLiteral("房间用途"));
    TImportDayScheduleForm form(m_project.Schedule);
    const QString partner = form.PartnerFile();
    std::optional<CReaderElsewhere> reader(std::in_place, partner);
    ASSERT_TRUE(reader->Reading());
    Dialogs().DefaultAnswer = 7; // 稍后写入
    // Confirmed before: the copy changes the system's day schedule.
    Exec(QStringLiteral("update DaySchedule set Value_0 = 66 where DayScheduleName=?"), {OfficeNight});
    CDbTransactions::Confirm(around);
    Dialogs().MessageBoxAnswers = {6}; // 覆盖
    ASSERT_NO_FATAL_FAILURE(CopyDays(form, {OfficeNight}));
    Dialogs().DefaultAnswer = 6;
    const auto told =
        std::find_if(Dialogs().MessageBoxes.begin(), Dialogs().MessageBoxes.end(), [](const auto& box) {
            return box.message.startsWith(QStringLiteral("复制了1条数据到"));
        });
    ASSERT_NE(told, Dialogs().MessageBoxes.end());
    EXPECT_NE(told->caption, QStringLiteral("成功复制"));
    EXPECT_TRUE(told->message.contains(QStringLiteral("尚未写入文件")) && told->message.contains(partner))
        << told->message.toStdString();
    reader.reset();
    EXPECT_TRUE(CDbTransactions::Flush(true).empty());
    EXPECT_EQ(
        ValueOnDisk(
            partner,
            QStringLiteral("select Value_0 from DaySchedule where DayScheduleName='%1'").arg(OfficeNight))
            .toDouble(),
        66.0);
    CDbTransactions::CloseScope(around);
}

// The partner is a file another running copy of the program keeps a confirmed edit of waiting on
// (its record held while it runs): the system data, listed as the exchange opens, or another project
// chosen with "其它工程数据". Asked, 取消 takes no partner, naming what waits and where (the form
// closes, or the partner listed before stays, the choice showing it); 重试 once the other copy wrote
// it lists the partner with that edit.
TEST_F(ScheduleImportForm, APartnerAnotherRunningCopyKeepsWritesWaitingOnIsTakenOnlyWithThem)
{
    const QString other = WritePartner();
    const QDir records(CWaitingWritesRecord::FolderIn(CProgramFolder::Path()));
    ASSERT_TRUE(QDir().mkpath(records.path()));
    const QString base = records.filePath(QStringLiteral("999999-elsewhere"));
    const QString landed = QStringLiteral("他处确认的日");
    constexpr int kRetry = 6, kCancel = 2;
    for (const bool chosen : {false, true}) {
        for (const int answer : {kCancel, kRetry}) {
            SCOPED_TRACE(std::string(chosen ? "其它工程数据" : "系统数据") + (answer == kRetry ? " 重试" : " 取消"));
            TImportDayScheduleForm form(m_project.Schedule);
            form.show();
            const QString file = chosen ? other : form.PartnerFile();
            if (chosen)
                ASSERT_TRUE(form.LoadPartner());
            const QStringList before = [&] {
                QStringList names;
                for (int row = 0; row < form.ListBox2->count(); ++row)
                    names << form.ListBox2->item(row)->text();
                return names;
            }();
            CWaitingElsewhere elsewhere(base, file, QStringLiteral("日时间表"));
            CFileLock& running = elsewhere.Lock();
            ASSERT_TRUE(running.IsLocked());
            Dialogs().MessageBoxes.clear();
            Dialogs().DefaultAnswer = answer;
            Dialogs().WhileShown = [&] {
                if (answer != kRetry || !running.IsLocked())
                    return;
                // The other copy's write lands, and its record goes.
                {
                    CDbConnection copy(QStringLiteral("other_copy"));
                    copy.Open(file);
                    CDbQuery query(copy);
                    query.SetSQL(CSQLStatement("insert into DaySchedule (DayScheduleName, Value_0) values (?, 3)", {landed}));
                    query.ExecSQL();
                }
                QFile::remove(base + QStringLiteral(".txt"));
                running.Unlock(true);
            };
            bool taken = false;
            if (chosen) {
                Dialogs().FileAnswers = {file};
                form.ComboBox1->setCurrentIndex(1);
                form.ComboBox1Change(1);
                taken = form.ComboBox1->currentIndex() == 1;
            } else {
                taken = form.LoadPartner();
            }
            Dialogs().WhileShown = {};
            Dialogs().DefaultAnswer = 6;
            QFile::remove(base + QStringLiteral(".txt"));
            QStringList boxes;
            for (const auto& box : Dialogs().MessageBoxes)
                boxes << box.caption + QStringLiteral("：") + box.message;
            const std::string told = boxes.join(QLatin1Char('\n')).toStdString();
            QStringList listed;
            for (int row = 0; row < form.ListBox2->count(); ++row)
                listed << form.ListBox2->item(row)->text();
            if (answer == kRetry) {
                EXPECT_TRUE(taken) << told;
                EXPECT_TRUE(listed.contains(landed)) << "listed without the other copy's confirmed edit\n" << told;
                continue;
            }
            EXPECT_FALSE(taken) << told;
            EXPECT_TRUE(std::any_of(Dialogs().MessageBoxes.cbegin(), Dialogs().MessageBoxes.cend(), [&](const auto& box) {
                return box.caption == QStringLiteral("修改尚未写入") && box.message.contains(file) &&
                       box.message.contains(QStringLiteral("另一个运行中的本程序"));
            })) << "what waits in the other copy is not named\n" << told;
            if (chosen) {
                EXPECT_TRUE(form.isVisible());
                EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
                EXPECT_EQ(listed, before) << "the partner listed before went";
            } else {
                EXPECT_FALSE(form.isVisible());
                EXPECT_EQ(form.result(), mrCancel);
            }
        }
    }
}

TEST_F(ScheduleImportForm, MissingPartnerIsToldAndClosesTheForm)
{
    const struct
    {
        const char* name;
        bool projectOpen;
        QString file; // chosen in the file dialog; empty for the release data
    } cases[] = {
        {"release data", false, QString()},
        {"other project", true, QStringLiteral("/nonexistent/其它.VLZ")},
    };
    QFile::remove(m_folder.File(QStringLiteral("IssueData/SysData.dat")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs().MessageBoxes.clear();
        TImportDayScheduleForm form(c.projectOpen ? m_project.Schedule : m_sysParam.Schedule);
        form.show();
        if (c.file.isEmpty()) {
            EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("发行数据"));
            EXPECT_FALSE(form.LoadPartner());
        } else {
            ASSERT_TRUE(form.LoadPartner());
            Dialogs().FileAnswers = {c.file};
            form.ComboBox1->setCurrentIndex(1);
            form.ComboBox1Change(1);
        }
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes.first().caption, QStringLiteral("错误"));
        EXPECT_EQ(Dialogs().MessageBoxes.first().message,
                  QStringLiteral("系统找不到文件\n") + form.PartnerFile());
        EXPECT_TRUE(form.PartnerFile().endsWith(c.file.isEmpty() ? QStringLiteral("IssueData/SysData.dat") : c.file));
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), mrCancel);
    }
}

TEST_F(ScheduleImportForm, ReleaseDataIsASourceOnly)
{
    TImportDayScheduleForm form(m_sysParam.Schedule);
    ASSERT_TRUE(form.LoadPartner());
    EXPECT_EQ(form.GroupBox1->title(), QStringLiteral("系统数据"));
    EXPECT_FALSE(form.Button1->isEnabled()) << "nothing is copied into the release data";
    EXPECT_GT(form.ListBox2->count(), 0);
}

} // namespace
