// The heating-load book of the office demonstration from the main window: its project total
// against the "最大负荷" heating total of the same project, the dialog's ticks written back, and no
// book under another design type.
#include "app/CProgramStart.h"
#include "app/TVoro_Main.h"
#include "calc/CCalMsgOutput.h"
#include "calc/forms/TMsgOutputForm.h"
#include "model/CElementBase.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"
#include "report/CHLDReport.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CReportPreviewBase.h"
#include "report/forms/THLReport_SetForm.h"
#include "tests/app/TestApplication.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CFakeToolDialogs.h"
#include "tests/support/CTestProgramFolder.h"
#include "tools/CDemoProject.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TViewMaxLoadForm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {
// Design type the office project is written under. The book is expected only while it is in force:
// one test switches to another type and expects no further report.
constexpr int kHeatingDetailed = 6;
constexpr int kProjectTotal = 83; // Toal总

// Keeps the cells of every previewed report, and its lines as the CSV export prints them.
class RecordingPreview : public CReportPreviewBase
{
public:
    // Stands in for the on-screen preview: every cell is copied as text while the report is at
    // hand, so tests can read the rows after the call has returned. Reports grows on each call,
    // but Printed grows only when both the export and the reading back succeed, so an index into
    // one fits the other only if no export failed.
    void ShowPreview(CQORReport& report) override
    {
        QList<QStringList> rows;
        for (int row = 0; row < report.RecordCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < report.FieldCount(); ++column)
                cells << report.Cell(row, column);
            rows << cells;
        }
        Reports << rows;
        // Each report is exported to this same path, so the text has to be read back within the
        // call, before another report uses the name.
        const QString file = m_folder.filePath(QStringLiteral("book.csv"));
        QFile printed(file);
        // The order of the operands matters: the file is opened only after the export has reported
        // success.
        if (report.ExportReport(file, static_cast<int>(ReportExportType::Csv), nullptr) &&
            printed.open(QIODevice::ReadOnly))
            Printed << QString::fromUtf8(printed.readAll());
    }
    QList<QList<QStringList>> Reports;
    QStringList Printed;

private:
    // Lives as long as the preview and removes its directory when destroyed, so the exported book
    // leaves nothing behind.
    QTemporaryDir m_folder;
};

// Runs the real program start and main window on a freshly written office project, with message
// boxes and previews replaced by recorders. Tests drive the window or the dialog, then compare
// three places that must agree: the recorded report, the output panel and the project database.
class HeatingBookRoadTest : public ::testing::Test
{
protected:
    // The order counts: the project file has to exist before the window receives its path, and the
    // window is made before the program starts. A failed ASSERT here skips the test body but not
    // TearDown, which copes with members that are still null.
    void SetUp() override
    {
        EnsureTestApplication();
        ASSERT_TRUE(m_folder.AddLibrary(QStringLiteral("librozadizo.so")));
        m_projectPath = m_folder.File(QStringLiteral("User/office.VLZ"));
        CDemoProject::WriteOffice(m_projectPath, kHeatingDetailed, std::make_unique<CFakeToolDialogs>());
        auto dialogs = std::make_unique<CFakeToolDialogs>();
        // The plain pointer is taken before the move, which empties the unique_ptr. It does not
        // own the object; tests use it to read the messages recorded.
        m_dialogs = dialogs.get();
        m_start = std::make_unique<CProgramStart>(std::move(dialogs));
        m_window = std::make_unique<TVoro_Main>();
        ASSERT_TRUE(m_start->Start());
        // The path is given before the window is shown, and the check after show() expects the
        // project to be open by then.
        m_window->SetCommandLine({m_projectPath});
        m_window->show();
        ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
        // It is handed to nothing here: the tests rely on its construction alone to make reports
        // arrive in it.
        m_preview = std::make_unique<RecordingPreview>();
    }
    // Releases in the reverse order of SetUp, so the window is gone before the program start it
    // was built upon.
    void TearDown() override
    {
        m_preview.reset();
        m_window.reset();
        m_start.reset();
    }

    // The "最大负荷" total of the project node, read from the load tab.
    double MaximumLoadTotal(const QString& label)
    {
        m_window->MainTreeView()->Select(m_window->MainTreeView()->TopItem(0));
        // The command may open the load list modally, and then trigger() does not return until the
        // list closes. The timer keeps firing inside that nested event loop and rejects the list;
        // any other modal widget fails the cast and is left alone.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* list = qobject_cast<TViewMaxLoadForm*>(QApplication::activeModalWidget()))
                list->reject();
        });
        closer.start(1);
        m_window->Action(QStringLiteral("ToolButton1"))->trigger();
        // The first line beginning with the label wins. From "label: -52000.00  index" the part
        // after the colon is taken and trimmed, and its first word, "-52000.00", is converted;
        // text that is no number gives 0.
        for (const QString& line : CSysOutputManage::Instance().Lines(SysOutputLoad))
            if (line.startsWith(label))
                return line.section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toDouble();
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and the caller goes on with 0.
        ADD_FAILURE() << "no line " << label.toStdString();
        return 0;
    }

    CTestProgramFolder m_folder;
    QString m_projectPath;
    std::unique_ptr<CProgramStart> m_start;
    std::unique_ptr<TVoro_Main> m_window;
    std::unique_ptr<RecordingPreview> m_preview;
    CFakeToolDialogs* m_dialogs = nullptr;
};

TEST_F(HeatingBookRoadTest, ProjectTotalEqualsTheMaximumLoadTotal)
{
    const double total = MaximumLoadTotal(QStringLiteral("总采暖负荷"));
    // Heating loads are negative here. The bound also rejects the 0 returned for a missing or
    // unreadable line, which would make the comparison below meaningless.
    EXPECT_LT(total, -1000.0);

    THLReport_SetForm dialog;
    dialog.show();
    dialog.FlatButton2Click();
    ASSERT_EQ(m_preview->Reports.size(), 1);
    const QList<QStringList>& rows = m_preview->Reports[0];
    // Guards the access to the first and last rows below as well as the size of the book.
    ASSERT_GT(rows.size(), 10);
    const QStringList& last = rows.back();
    EXPECT_EQ(last[76], QStringLiteral("大楼汇总"));
    // Two figures rounded to hundredths may differ by 0.01; the extra 0.001 absorbs binary
    // rounding.
    EXPECT_NEAR(last[kProjectTotal].toDouble(), total, 0.011);
    // Every row names a room; directions follow the walls.
    EXPECT_TRUE(rows[0][3].contains(QStringLiteral("\n["))) << rows[0][3].toStdString();
}

// The book's run checks the envelope again: its lines replace those of "最大负荷", one per
// element judged, each naming its room by building, storey and room.
TEST_F(HeatingBookRoadTest, TheBookWritesEachThermalCheckLineOnce)
{
    // Called for its side effect, filling the thermal check panel; the total itself is not needed.
    MaximumLoadTotal(QStringLiteral("总采暖负荷"));
    const QStringList checked = CSysOutputManage::Instance().Lines(SysOutputThermalCheck);
    // Without this, two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(checked.isEmpty());
    THLReport_SetForm dialog;
    dialog.show();
    dialog.FlatButton2Click();
    ASSERT_EQ(m_preview->Reports.size(), 1);
    const QStringList lines = CSysOutputManage::Instance().Lines(SysOutputThermalCheck);
    // Equality covers order and count: lines appended instead of replaced would double the list.
    EXPECT_EQ(lines, checked);
    const QString building = m_window->MainTreeView()->TopItem(0)->Item(0)->Text();
    // Besides the two lines that say once what the weather lacks and where it is typed.
    EXPECT_EQ(lines.filter(QStringLiteral("气象参数")).size(), 2);
    for (const QString& line : lines)
        if (!line.contains(QStringLiteral("气象参数"))) {
            // Exactly two separators after the opening bracket give the three parts
            // "[building~storey~room".
            EXPECT_TRUE(line.startsWith(QStringLiteral("[%1~").arg(building)) && line.count(QLatin1Char('~')) == 2)
                << line.toStdString();
        }
}

// Under the rows of each room, storey and building, and of the whole project, a row of its own
// sums what it holds, under one caption; an element row shows no index, and no line of the printed
// book names two levels.
TEST_F(HeatingBookRoadTest, EachLevelIsSummedInARowOfItsOwnUnderOneCaption)
{
    // The step is queued before the command, because trigger() blocks while the dialog is modal.
    // Pending() being 0 afterwards proves that the dialog did appear.
    CModalSteps steps;
    steps.On<THLReport_SetForm>([](THLReport_SetForm& dialog) {
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        QTest::mouseClick(dialog.BMPButton1, Qt::LeftButton);
    });
    m_window->Action(QStringLiteral("act_HeatReport"))->trigger();
    EXPECT_EQ(steps.Pending(), 0);
    ASSERT_EQ(m_preview->Reports.size(), 1);
    constexpr int kCaption = 3, kArea = 6, kQTotal = 17, kIndex = 94;
    const QString building = m_window->MainTreeView()->TopItem(0)->Item(0)->Text();
    // What the rows of each level sum to so far: elements, rooms, storeys, buildings.
    double sums[4] = {};
    // Indexed by level, 1 for a room to 4 for the project; entry 0 stays unused because element
    // rows are not counted.
    int summaries[5] = {};
    for (const QStringList& row : m_preview->Reports[0]) {
        const QString caption = row[kCaption];
        const double total = row[kQTotal].toDouble();
        // The level is read from the caption alone, and the first match wins. Whatever matches
        // none of the four is taken as an element row, level 0.
        const int level = caption.endsWith(QStringLiteral("合计"))         ? 1
                          : caption == row[1]                              ? 2
                          : caption == building + QStringLiteral("总计")   ? 3
                          : caption == QStringLiteral("大楼汇总")           ? 4
                                                                           : 0;
        SCOPED_TRACE(caption.toStdString());
        if (level == 0) {
            EXPECT_EQ(row.value(kIndex), QString()) << "an element row has no index";
            sums[0] += total;
            continue;
        }
        // Relies on each summary following the rows it sums. Elements of -800 and -1200 make
        // sums[0] -2000; the room row must show that, then sums[0] returns to 0 and -2000 is added
        // to sums[1] for the storey. Passing on the row's own total keeps rounding differences
        // from piling up through the levels.
        EXPECT_NEAR(total, sums[level - 1], 0.1);
        EXPECT_LT(total, -1000.0);
        // The index is load over area: -2000 on 40 gives -50. The tolerance is half a hundredth
        // plus a small margin.
        EXPECT_NEAR(row.value(kIndex).toDouble(), total / row[kArea].toDouble(), 0.006);
        sums[level - 1] = 0;
        // The project has no level above it, and sums[4] would lie past the end of the array.
        if (level < 4)
            sums[level] += total;
        ++summaries[level];
    }
    // The loop would also pass on a book with no summary rows at all, so the counts are checked
    // separately.
    EXPECT_EQ(summaries[1], 8) << "eight rooms";
    EXPECT_EQ(summaries[2], 2) << "two storeys";
    EXPECT_EQ(summaries[3], 1) << "one building";
    EXPECT_EQ(summaries[4], 1) << "the project";

    ASSERT_EQ(m_preview->Printed.size(), 1);
    const QString printed = m_preview->Printed[0];
    // The leading line break ties the match to the start of a line, so the scan begins at the
    // table's heading and leaves out what is printed above it.
    const qsizetype table = printed.indexOf(QStringLiteral("\n围护结构,"));
    ASSERT_GE(table, 0);
    for (const QString& line : printed.mid(table + 1).split(QLatin1Char('\n'))) {
        int levels = 0;
        for (const char* word : {"合计", "小计", "总计", "汇总"})
            levels += line.count(QString::fromUtf8(word));
        EXPECT_LE(levels, 1) << line.toStdString();
    }
}

TEST_F(HeatingBookRoadTest, TicksAreWrittenBackAndOtherDesignTypesGiveNoBook)
{
    THLReport_SetForm dialog;
    dialog.show();
    TCheckTreeView& tree = *dialog.CheckTreeView1;
    QTreeWidgetItem* project = tree.topLevelItem(0);
    ASSERT_NE(project, nullptr);
    // The project row carries no element, unlike the building row below it.
    EXPECT_EQ(dialog.ItemOf(project), nullptr);
    QTreeWidgetItem* building = project->child(0);
    ASSERT_NE(dialog.ItemOf(building), nullptr);
    QTreeWidgetItem* storey = building->child(0);
    // With a single storey, unticking it would clear the building instead of leaving it partly
    // ticked.
    ASSERT_GE(building->childCount(), 2);
    // Unticking one storey leaves the building partly ticked; the building stores 2.
    tree.SetCheck(storey, true);
    EXPECT_EQ(TCheckTreeView::State(building), 2);
    EXPECT_GE(dialog.StoreChanges(), 3);
    // Read from the database rather than the tree, to prove that the state 2 was really stored.
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select bOutputHL from Building")));
    EXPECT_EQ(query.FieldByName(QStringLiteral("bOutputHL")).toInt(), 2);
    // Stored: a second store writes nothing.
    EXPECT_EQ(dialog.StoreChanges(), 0);

    dialog.FlatButton2Click();
    ASSERT_EQ(m_preview->Reports.size(), 1);
    const QString storeyCaption = storey->text(0);
    // The slash ends the storey's name, so another storey whose name merely begins the same way is
    // not matched.
    for (const QStringList& row : m_preview->Reports[0])
        EXPECT_FALSE(row[1].startsWith(storeyCaption + QLatin1Char('/'))) << row[1].toStdString();

    // The design type changes while the same dialog is still open. The count includes the book
    // made above, so it must stay at 1.
    m_window->Action(QStringLiteral("Action_ACLoadDetailedCalculation"))->trigger();
    dialog.FlatButton2Click();
    EXPECT_EQ(m_preview->Reports.size(), 1) << "no book under the detailed cooling type";
}

TEST_F(HeatingBookRoadTest, WithoutATickedRoomTheDialogSaysSoAndCalculatesNothing)
{
    int progressWindows = 0;
    // Counts the progress windows but still builds the real form, so a calculation that did start
    // would run normally. The lambda refers to a local variable and must be replaced before the
    // test returns.
    CCalMsgOutput::SetFormFactory([&progressWindows](QObject* owner) -> std::unique_ptr<CMsgOutputFormBase> {
        ++progressWindows;
        return std::make_unique<TMsgOutputForm>(qobject_cast<QWidget*>(owner));
    });
    CModalSteps steps;
    QStringList notices;
    steps.On<THLReport_SetForm>([&](THLReport_SetForm& dialog) {
        TCheckTreeView& tree = *dialog.CheckTreeView1;
        QTreeWidgetItem* project = tree.topLevelItem(0);
        // A click on the project's box unticks everything (a partly ticked box too).
        for (int i = 0; i < 2 && TCheckTreeView::State(project) != 0; ++i)
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(project).center());
        EXPECT_EQ(TCheckTreeView::State(project), 0);
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        // Copied while the dialog is still open, so only messages raised up to this point are
        // compared.
        for (const auto& box : m_dialogs->MessageBoxes)
            notices << box.message;
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog) << "the dialog stays for the ticks";
        QTest::mouseClick(dialog.BMPButton1, Qt::LeftButton);
    });
    // Drops messages recorded earlier, so that the comparison below sees just those of this
    // command.
    m_dialogs->MessageBoxes.clear();
    m_window->Action(QStringLiteral("act_HeatReport"))->trigger();
    // Puts the ordinary form factory back before progressWindows goes out of scope.
    TMsgOutputForm::Install();
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(notices, QStringList{QStringLiteral("没有勾选任何房间，请先勾选要输出的房间。")});
    EXPECT_EQ(progressWindows, 0) << "nothing was calculated";
    EXPECT_TRUE(m_preview->Reports.isEmpty());
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select count(*) from Room where bOutputHL <> 0")));
    EXPECT_EQ(query.Field(0).toInt(), 0) << "the ticks taken away are stored";
}

TEST_F(HeatingBookRoadTest, TicksWrittenByOkStandWhenTheDialogIsLeftByEsc)
{
    CModalSteps steps;
    steps.On<THLReport_SetForm>([&](THLReport_SetForm& dialog) {
        TCheckTreeView& tree = *dialog.CheckTreeView1;
        QTreeWidgetItem* project = tree.topLevelItem(0);
        // One click may tick a partly ticked box instead of clearing it, so a second is allowed;
        // the limit keeps a box that never clears from looping forever.
        for (int i = 0; i < 2 && TCheckTreeView::State(project) != 0; ++i)
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(project).center());
        CDbQuery q0(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(q0, CSQLStatement(QStringLiteral("select bOutputHL from Building")));
        fprintf(stderr, "DBG before %s modal %d\n", qPrintable(q0.Field(0).toString()), dialog.isModal());
        q0.Close();
        // Nothing is ticked, so no book is due, yet this click must still store the cleared ticks
        // before Escape leaves the dialog.
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        CDbQuery q1(TDM_Project::Current().ProjectCon);
        OpenQueryGuarded(q1, CSQLStatement(QStringLiteral("select bOutputHL from Building")));
        fprintf(stderr, "DBG after ok %s\n", qPrintable(q1.Field(0).toString()));
        q1.Close();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        fprintf(stderr, "DBG visible %d\n", dialog.isVisible());
    });
    m_window->Action(QStringLiteral("act_HeatReport"))->trigger();
    EXPECT_EQ(steps.Pending(), 0);
    // The file and the building's element in memory, which a later save of its page writes, agree.
    CNodeData* building = CTreeView2DB::Current().Root().Child(0)->Child(0);
    ASSERT_NE(building, nullptr);
    ASSERT_NE(building->LoadElement(), nullptr);
    CDbQuery query(TDM_Project::Current().ProjectCon);
    OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select bOutputHL from Building")));
    // Agreement alone could mean that both still hold the old tick, so the next check also
    // requires the stored value to be 0.
    EXPECT_EQ(query.Field(0).toString(), building->LoadElement()->GetAttribute(QStringLiteral("bOutputHL")));
    EXPECT_EQ(query.Field(0).toInt(), 0);
}

} // namespace
