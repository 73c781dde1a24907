// Every road that copies a database or reads it apart from the program's own connection writes first
// what waits to be written to it: with the other program gone and 重试 pressed, what the road made holds
// the confirmed value; with 取消 the road is not taken, and the user is told what waits and on which file.
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/ProgramApplication.h"

#include "app/TNewModuleForm.h"
#include "app/TNewProject.h"
#include "app/TOpenProject.h"
#include "app/TProjectInfoFields.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "model/CNodeData.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "pages/TElementParamEdit.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CFileLock.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "project/CProjectTemplates.h"
#include "project/CSystemGlobalData.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CReaderElsewhere.h"
#include "tests/support/CWaitingElsewhere.h"
#include "tests/support/ChooseInList.h"
#include "tests/support/ValueOnDisk.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <optional>

namespace waiting_writes_first {
const QString kWall = QStringLiteral("240粘土砖墙+50模塑聚苯板外保温");
constexpr int kRetry = 6;
constexpr int kCancel = 2;

// A name typed over a box's text through the input method, as Chinese is.
void TypeName(QLineEdit* box, const QString& name)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(name);
    QApplication::sendEvent(box, &typed);
}

QString WallK(const QString& file)
{
    return ValueOnDisk(file, QStringLiteral("select K_S from OutsideWall_Lib where Name = '%1'").arg(kWall));
}

class WaitingWritesFirst : public DemoWindowFixture
{
protected:
    // The program does not wait for the other program's read: a refusal comes at once. Again after a
    // road opened a file anew.
    static void Impatient()
    {
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlQuery(QSqlDatabase::database(name, false)).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    }
    void TearDown() override
    {
        m_reader.reset();
        CDbTransactions::Flush(true);
        DemoWindowFixture::TearDown();
    }

    // The wall's K confirmed in 外墙 while another program reads the file: the write waits.
    void ConfirmWhileRead(CDbConnection& connection, const QString& k)
    {
        m_reader.emplace(connection.FileName());
        ASSERT_TRUE(m_reader->Reading());
        const int scope = CDbTransactions::OpenScope(QStringLiteral("外墙"));
        CDbQuery query(connection);
        query.SetSQL({"update OutsideWall_Lib set K_S = ? where Name = ?", {k, kWall}});
        query.ExecSQL();
        ASSERT_EQ(CDbTransactions::Confirm(scope).size(), 1u);
        CDbTransactions::CloseScope(scope);
        ASSERT_TRUE(CDbTransactions::HasKept());
    }
    // 退出 unless done, then the program started anew on the same program folder with the command line, its
    // dialogs answering as before; opening is called just before it starts.
    void Restart(const QStringList& commandLine, const std::function<void()>& opening)
    {
        if (m_window->isVisible())
            ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Exit")));
        ASSERT_FALSE(m_window->isVisible());
        auto dialogs = std::make_unique<CFakeToolDialogs>();
        dialogs->DefaultAnswer = m_dialogs->DefaultAnswer;
        dialogs->WhileShown = m_dialogs->WhileShown;
        m_user.reset();
        m_window.reset();
        m_start.reset();
        m_dialogs = dialogs.get();
        m_start = std::make_unique<CProgramStart>(std::move(dialogs));
        opening();
        ShowWindow(commandLine);
        m_window->resize(1366, 768);
        QApplication::setActiveWindow(m_window.get());
        m_user.emplace(*m_window);
    }
    bool Asked(const QString& file) const
    {
        for (const auto& box : m_dialogs->MessageBoxes)
            if (box.caption == QStringLiteral("修改尚未写入") && box.message.contains(QStringLiteral("在“外墙”中所做的修改")) &&
                box.message.contains(file))
                return true;
        return false;
    }

    // 新建工程 of a blank project by hand, its weather taken as offered.
    void MakeNewProject(const QString& name)
    {
        CModalSteps steps;
        steps.On<TNewProject>([&](TNewProject& dialog) {
            CRejectAtEnd close(dialog);
            dialog.SaveLocation = m_folder.File(QStringLiteral("User"));
            TypeName(dialog.Edit1, name);
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        steps.On<TProject_WeatherParamInput>(
            [](TProject_WeatherParamInput& form) { QTest::mouseClick(form.BMPButton1, Qt::LeftButton); });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_NewProject")));
    }
    QString NewProjectFile(const QString& name) const { return m_folder.File(QStringLiteral("User/%1/%1.VLZ").arg(name)); }

    std::optional<CReaderElsewhere> m_reader;
};

TEST_F(WaitingWritesFirst, EveryRoadThatCopiesOrReadsTheFileWritesWhatWaitsFirst)
{
    struct SRoad
    {
        const char* Name;
        // The write waits on the system data, else on the project.
        bool System;
        // Takes the road by hand; name: what it makes is named so.
        std::function<void(const QString& name)> Take;
        // The wall's K in what the road made.
        std::function<QString(const QString& name)> Made;
        // A road that reads through the program's own connection asks nothing: it reads what waits.
        bool Asks = true;
        // What Made answers for a road not taken; the file untouched where the road works on it.
        bool WorksOnTheProject = false;
    };
    const auto project = [] { return CSystemGlobalData::Current().ProjectFilePath(); };
    const auto copyOf = [this](const QString& name) { return m_folder.File(QStringLiteral("User/%1.VLZ").arg(name)); };
    const auto newProject = [this](const QString& name) { return NewProjectFile(name); };
    const std::vector<SRoad> roads = {
        {"合并工程", false, [this](const QString&) { ASSERT_TRUE(m_user->Run(QStringLiteral("Action_MergePrj"))); },
         [project](const QString&) { return WallK(project()); }, true, true},
        {"导出工程交换文件", false, [this](const QString&) { ASSERT_TRUE(m_user->Run(QStringLiteral("Action_XML"))); },
         [project](const QString&) {
             QFile file(project().chopped(4) + QStringLiteral(".vlzx"));
             if (!file.open(QIODevice::ReadOnly))
                 return QStringLiteral("(unread)");
             const QString xml = QString::fromUtf8(file.readAll());
             const int wall = xml.indexOf(QStringLiteral("Name=\"%1\"").arg(kWall));
             const int k = xml.indexOf(QStringLiteral("K_S=\""), wall);
             return wall < 0 || k < 0 ? QStringLiteral("(none)") : xml.mid(k + 5, xml.indexOf(QLatin1Char('"'), k + 5) - k - 5);
         },
         false},
        {"生成模板", false,
         [this](const QString& name) {
             CModalSteps steps;
             steps.On<TNewModuleForm>([&](TNewModuleForm& form) {
                 CRejectAtEnd close(form);
                 TypeName(form.Edit1, name);
                 QTest::mouseClick(form.Button1, Qt::LeftButton);
             });
             ASSERT_TRUE(m_user->Run(QStringLiteral("Action_MakeCurrentProjectToModule")));
             EXPECT_EQ(steps.Pending(), 0);
         },
         [](const QString& name) { return WallK(CProjectTemplates::FileOf(name)); }},
        {"另存为", false,
         [&](const QString& name) {
             m_dialogs->FileAnswers = {copyOf(name)};
             ASSERT_TRUE(m_user->Run(QStringLiteral("Action_SaveAs")));
         },
         [&](const QString& name) { return WallK(copyOf(name)); }},
        {"新建工程", true, [this](const QString& name) { MakeNewProject(name); },
         [&](const QString& name) { return WallK(newProject(name)); }},
    };
    int made = 0;
    for (const SRoad& road : roads) {
        for (const int answer : {kCancel, kRetry}) {
            SCOPED_TRACE(std::string(road.Name) + (answer == kRetry ? " 重试 once the other program left" : " 取消"));
            const QString name = QStringLiteral("等待写入%1").arg(++made);
            const QString k = QStringLiteral("1.") + QString::number(made) + QLatin1Char('3');
            Impatient();
            CDbConnection& connection = road.System ? TDM_SysParam::Current().ADOConnection2 : TDM_Project::Current().ProjectCon;
            const QString file = connection.FileName();
            const QString before = WallK(file);
            ASSERT_NO_FATAL_FAILURE(ConfirmWhileRead(connection, k));
            m_dialogs->MessageBoxes.clear();
            m_dialogs->DefaultAnswer = answer;
            if (answer == kRetry)
                m_dialogs->WhileShown = [this] { m_reader.reset(); };
            road.Take(name);
            m_dialogs->WhileShown = {};
            m_dialogs->DefaultAnswer = 6;
            QStringList boxes;
            for (const auto& box : m_dialogs->MessageBoxes)
                boxes << box.caption + QStringLiteral("：") + box.message;
            const std::string told = boxes.join(QStringLiteral("\n")).toStdString();
            if (!road.Asks) {
                EXPECT_EQ(road.Made(name), k) << "what the road made lacks the confirmed value\n" << told;
            } else if (answer == kRetry) {
                EXPECT_EQ(road.Made(name), k) << "what the road made lacks the confirmed value\n" << told;
            } else {
                EXPECT_TRUE(Asked(file)) << "what waits is not named\n" << told;
                EXPECT_EQ(road.Made(name), road.WorksOnTheProject ? before : QStringLiteral("(unread)"))
                    << "the road was taken without what waits\n" << told;
                EXPECT_TRUE(CDbTransactions::HasKept()) << "what waits was given up";
            }
            m_reader.reset();
            EXPECT_TRUE(CDbTransactions::Flush(true).empty());
            EXPECT_EQ(WallK(file), k) << "the confirmed write did not land in its own file";
        }
    }
}

// 另存为 while a confirmed write waits for another program asks its question (重试 or 取消) first, the
// open page on show behind it: no failed save is told before it.
TEST_F(WaitingWritesFirst, SaveAsAsksItsQuestionFirstWithThePageOnShow)
{
    Impatient();
    CNodeData& root = CTreeView2DB::Current().Root();
    ASSERT_GT(root.ChildCount(), 0);
    m_user->ClickItem(root.Child(0)->TreeItem());
    ASSERT_NE(m_window->OpenPage(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ConfirmWhileRead(TDM_Project::Current().ProjectCon, QStringLiteral("1.7")));
    m_dialogs->MessageBoxes.clear();
    m_dialogs->DefaultAnswer = kCancel;
    bool pageShown = false;
    m_dialogs->WhileShown = [&] {
        if (m_dialogs->MessageBoxes.size() == 1)
            pageShown = m_window->OpenPage() != nullptr && m_window->OpenPage()->isVisible();
    };
    m_dialogs->FileAnswers = {m_folder.File(QStringLiteral("User/另存.VLZ"))};
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_SaveAs")));
    m_dialogs->WhileShown = {};
    m_dialogs->DefaultAnswer = 6;
    QStringList boxes;
    for (const auto& box : m_dialogs->MessageBoxes)
        boxes << box.caption + QStringLiteral("：") + box.message;
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(m_dialogs->MessageBoxes[0].caption, QStringLiteral("修改尚未写入"))
        << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("“外墙”")) && boxes[0].contains(QStringLiteral("重试")) &&
                boxes[0].contains(TDM_Project::Current().ProjectCon.FileName()))
        << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes.filter(QStringLiteral("错误：")).isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_TRUE(pageShown) << "the page went blank behind the question";
    EXPECT_NE(m_window->OpenPage(), nullptr);
}
} // namespace waiting_writes_first

namespace waiting_writes_first {
// Another running copy of the program keeps its confirmed edit of the system data waiting for a
// reader: a blank project made here copies the defaults from that file, so it waits for the edit to
// land (重试 once the other copy wrote it) or is not made, naming what waits and where.
TEST_F(WaitingWritesFirst, ANewProjectWaitsForWritesAnotherRunningCopyKeepsWaitingOnTheSystemData)
{
    const QString sysData = TDM_SysParam::Current().ADOConnection2.FileName();
    const QDir records(CWaitingWritesRecord::FolderIn(CProgramFolder::Path()));
    ASSERT_TRUE(QDir().mkpath(records.path()));
    const QString base = records.filePath(QStringLiteral("999999-elsewhere"));
    int made = 0;
    for (const int answer : {kCancel, kRetry}) {
        SCOPED_TRACE(answer == kRetry ? "重试 once the other copy wrote it" : "取消");
        const QString k = answer == kRetry ? QStringLiteral("1.77") : QStringLiteral("1.66");
        CFileLock running(base + QStringLiteral(".lock"));
        ASSERT_EQ(running.TryLock(), CFileLock::EState::Locked);
        {
            QFile text(base + QStringLiteral(".txt"));
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write((sysData + QStringLiteral("\t数据库文件“%1”：在“外墙”中所做的修改\n").arg(sysData)).toUtf8());
        }
        m_dialogs->MessageBoxes.clear();
        m_dialogs->DefaultAnswer = answer;
        m_dialogs->WhileShown = [&] {
            if (answer != kRetry || !running.IsLocked())
                return;
            // The other copy's write lands, and its record goes.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other_copy"));
            other.setDatabaseName(sysData);
            ASSERT_TRUE(other.open());
            ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("update OutsideWall_Lib set K_S = %1 where Name = '%2'").arg(k, kWall)));
            other.close();
            QFile::remove(base + QStringLiteral(".txt"));
            running.Unlock(true);
        };
        const QString name = QStringLiteral("他处等待%1").arg(++made);
        MakeNewProject(name);
        m_dialogs->WhileShown = {};
        m_dialogs->DefaultAnswer = 6;
        QSqlDatabase::removeDatabase(QStringLiteral("other_copy"));
        QStringList boxes;
        for (const auto& box : m_dialogs->MessageBoxes)
            boxes << box.caption + QStringLiteral("：") + box.message;
        const std::string told = boxes.join(QStringLiteral("\n")).toStdString();
        if (answer == kRetry) {
            EXPECT_EQ(WallK(NewProjectFile(name)), k) << "the new project lacks the other copy's confirmed value\n" << told;
        } else {
            EXPECT_TRUE(Asked(sysData)) << "what waits in the other copy is not named\n" << told;
            EXPECT_FALSE(QFileInfo::exists(NewProjectFile(name))) << "made without what waits\n" << told;
        }
        QFile::remove(base + QStringLiteral(".txt"));
    }
}
} // namespace waiting_writes_first

namespace waiting_writes_first {
// 打开工程 shows the open project's parameters while an edit of them waits for another program's read:
// it reads them as confirmed, asks nothing and keeps the project in its list.
TEST_F(WaitingWritesFirst, TheOpenProjectsPreviewShowsWhatWaitsAndKeepsItListed)
{
    Impatient();
    CDbConnection& project = TDM_Project::Current().ProjectCon;
    const QString file = project.FileName();
    m_reader.emplace(file);
    ASSERT_TRUE(m_reader->Reading());
    const int scope = CDbTransactions::OpenScope(QStringLiteral("工程概况"));
    CDbQuery query(project);
    query.SetSQL({"update ProjectParameter set ProjectName = ?", {QStringLiteral("等待写入的名称")}});
    query.ExecSQL();
    ASSERT_EQ(CDbTransactions::Confirm(scope).size(), 1u);
    CDbTransactions::CloseScope(scope);
    ASSERT_TRUE(CDbTransactions::HasKept());

    m_dialogs->MessageBoxes.clear();
    m_dialogs->DefaultAnswer = kCancel;
    QStringList listed;
    QString shown;
    CModalSteps steps;
    steps.On<TOpenProject>([&](TOpenProject& dialog) {
        CRejectAtEnd close(dialog);
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            listed << dialog.ComboBox1->itemText(i);
        shown = dialog.Fields->Edits[0]->text();
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_OpenProject")));
    m_dialogs->DefaultAnswer = 6;
    // Asked, at most, whether to try the waiting write again: never whether to read the file.
    for (const auto& box : m_dialogs->MessageBoxes)
        EXPECT_FALSE(box.message.contains(QStringLiteral("读取该文件"))) << box.message.toStdString();
    EXPECT_TRUE(listed.contains(file)) << listed.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(shown, QStringLiteral("等待写入的名称"));
    EXPECT_TRUE(CDbTransactions::HasKept());
    m_reader.reset();
    EXPECT_TRUE(CDbTransactions::Flush(true).empty());
    EXPECT_EQ(ValueOnDisk(file, QStringLiteral("select ProjectName from ProjectParameter")), QStringLiteral("等待写入的名称"));
}
} // namespace waiting_writes_first

namespace waiting_writes_first {
// Another running copy of the program as this one sees it: its record of a confirmed edit of the
// wall's K in a project, waiting for a reader there, held while that copy runs. Land writes the edit
// and lets the record go, as that copy does within a second of the file being free.
class COtherCopy
{
public:
    COtherCopy(const QString& project, const QString& k)
        : m_copy(QDir(CWaitingWritesRecord::FolderIn(CProgramFolder::Path())).filePath(QStringLiteral("999999-elsewhere")),
                 project),
          m_edit(QStringLiteral("update OutsideWall_Lib set K_S = %1 where Name = '%2'").arg(k, kWall))
    {
    }
    // In any thread.
    void Land() { m_copy.Land(m_edit); }
    void LandAfter(int milliseconds) { m_copy.LandAfter(milliseconds, m_edit); }

private:
    CWaitingElsewhere m_copy;
    QString m_edit;
};

// With the program's own application object, whose exception display shows a refused command.
class OpeningBesideAnotherCopy : public WaitingWritesFirst
{
protected:
    void SetUp() override
    {
        if (!EnsureProgramApplication())
            GTEST_SKIP() << "the program's application object is needed: run the case alone";
        WaitingWritesFirst::SetUp();
    }
};

// A second copy of the program keeps the wall's K of project pB, confirmed there, waiting for a
// reader: each road that opens pB here waits for it to land and opens pB with it, or names what
// waits, where and in which copy, and leaves pB shut, the open project open and pB in the list.
TEST_F(OpeningBesideAnotherCopy, EveryRoadThatOpensAProjectWaitsForWhatAnotherCopyKeepsWaitingOnIt)
{
    const QString pristine = m_folder.File(QStringLiteral("User/pristine.VLZ"));
    ASSERT_TRUE(QFile::copy(m_projectPath, pristine));
    const QString pB = m_folder.File(QStringLiteral("User/pB.VLZ"));
    const QString before = WallK(pristine);
    ASSERT_NE(before, QStringLiteral("1.5"));
    TOpenProject::RememberRecent(pB);

    // Each road opens pB by hand, calling opening just before the step that opens it; the start's
    // project starts the program anew on it.
    using Opening = std::function<void()>;
    const auto openDialog = [this](const std::function<void(TOpenProject&)>& choose, const Opening& opening) {
        CModalSteps steps;
        steps.On<TOpenProject>([&](TOpenProject& dialog) {
            CRejectAtEnd close(dialog);
            choose(dialog);
            opening();
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_OpenProject")));
        EXPECT_EQ(steps.Pending(), 0);
    };
    const std::vector<std::pair<const char*, std::function<void(const Opening&)>>> roads = {
        {"打开工程, the project chosen in its list",
         [&](const Opening& opening) {
             openDialog([&](TOpenProject& dialog) { ChooseInList(dialog.ComboBox1, pB); }, opening);
         }},
        {"打开工程, the project chosen with …",
         [&](const Opening& opening) {
             openDialog(
                 [&](TOpenProject& dialog) {
                     m_dialogs->FileAnswers = {pB};
                     QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton);
                 },
                 opening);
         }},
        {"the project the program starts on", [&](const Opening& opening) { Restart({pB}, opening); }},
    };
    enum class EOther { KeepsItWaiting, LandsMeanwhile, LandsBeforeRetry };
    for (const auto& [road, take] : roads)
        for (const EOther other : {EOther::KeepsItWaiting, EOther::LandsMeanwhile, EOther::LandsBeforeRetry}) {
            SCOPED_TRACE(std::string(road) + (other == EOther::KeepsItWaiting  ? ", the other copy keeps it waiting: 取消"
                                              : other == EOther::LandsMeanwhile ? ", it lands while this copy waits"
                                                                                : ", it lands, then 重试"));
            if (CSystemGlobalData::Current().ProjectFilePath() != m_projectPath)
                CSystemGlobalData::Current().OpenProject(m_projectPath);
            QFile::remove(pB);
            ASSERT_TRUE(QFile::copy(pristine, pB));
            COtherCopy copy(pB, QStringLiteral("1.5"));
            m_dialogs->MessageBoxes.clear();
            m_dialogs->DefaultAnswer = other == EOther::KeepsItWaiting ? kCancel : kRetry;
            if (other == EOther::LandsBeforeRetry)
                m_dialogs->WhileShown = [&copy] { copy.Land(); };
            take([&] {
                if (other == EOther::LandsMeanwhile)
                    copy.LandAfter(500);
            });
            QApplication::processEvents();
            m_dialogs->WhileShown = {};
            m_dialogs->DefaultAnswer = 6;
            QString shown;
            const bool asked = CWaitingElsewhere::Named(*m_dialogs, pB, &shown);
            const std::string told = shown.toStdString();
            const QString open = CSystemGlobalData::Current().ProjectFilePath();
            if (other == EOther::KeepsItWaiting) {
                EXPECT_TRUE(asked) << "what the other copy keeps waiting is not named\n" << told;
                EXPECT_NE(open, pB) << "opened without what the other copy keeps waiting";
                EXPECT_TRUE(shown.contains(QStringLiteral("打开工程没有进行"))) << told;
                EXPECT_TRUE(m_user->RecentProjects().contains(pB)) << "left the list of projects";
            } else {
                EXPECT_EQ(asked, other == EOther::LandsBeforeRetry) << told;
                EXPECT_EQ(open, pB) << told;
                CDbQuery query(TDM_Project::Current().ProjectCon);
                query.SetSQL({"select K_S from OutsideWall_Lib where Name = ?", {kWall}});
                query.Open();
                EXPECT_EQ(query.Field(0).toString(), QStringLiteral("1.5")) << "opened without the other copy's edit";
                query.Close();
            }
        }
}
} // namespace waiting_writes_first

namespace waiting_writes_first {
// The node selected last, which the project remembers as it closes, and what its page shows without
// a key pressed are no edits of the user's: 退出 while another program reads the project names only
// the confirmed edit waiting for it, which lands with 重试 once the reader left, and with nothing
// waiting asks nothing.
TEST_F(WaitingWritesFirst, TheRememberedSelectionIsNoEditAtExit)
{
    for (const bool editWaits : {false, true}) {
        SCOPED_TRACE(editWaits ? "an edit of 外墙 waits" : "nothing waits");
        if (!m_window->isVisible())
            Restart({m_projectPath}, [] {});
        Impatient();
        CDbConnection& project = TDM_Project::Current().ProjectCon;
        if (editWaits)
            ASSERT_NO_FATAL_FAILURE(ConfirmWhileRead(project, QStringLiteral("1.5")));
        else
            m_reader.emplace(m_projectPath);
        ASSERT_TRUE(m_reader->Reading());
        if (editWaits) {
            // Kept beside the program meanwhile, for a start after a kill to name: the record and its
            // values as the user enters them.
            QString recorded;
            for (const QFileInfo& text : QDir(CWaitingWritesRecord::FolderIn(CProgramFolder::Path()))
                                             .entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
                QFile file(text.filePath());
                if (file.open(QIODevice::ReadOnly))
                    recorded += QString::fromUtf8(file.readAll());
            }
            EXPECT_TRUE(recorded.contains(QStringLiteral("外墙“%1”：夏季传热系数K ").arg(kWall)) &&
                        recorded.contains(QStringLiteral(" → 1.5")))
                << recorded.toStdString();
        }
        // The building, whose page shows its storeys' 3.3 m over the 3 m stored: shown, not typed.
        m_user->ShowEveryRow();
        CTreeItem* building = CTreeView2DB::Current().Root().Child(0)->TreeItem();
        ASSERT_NE(building, nullptr);
        m_user->ClickItem(building);
        const QString place = CSystemGlobalData::GetTreePath(building);
        m_dialogs->MessageBoxes.clear();
        m_dialogs->DefaultAnswer = 7; // 重试 of the closing file's question
        m_dialogs->WhileShown = [this] { m_reader.reset(); };
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Exit")));
        m_dialogs->WhileShown = {};
        m_dialogs->DefaultAnswer = 6;
        QStringList boxes;
        for (const auto& box : m_dialogs->MessageBoxes)
            boxes << box.caption + QStringLiteral("：") + box.message;
        const QString told = boxes.join(QLatin1Char('\n'));
        EXPECT_FALSE(told.contains(place)) << "the selection named as an edit\n" << told.toStdString();
        if (editWaits) {
            EXPECT_TRUE(told.contains(QStringLiteral("在“外墙”中所做的修改"))) << told.toStdString();
            EXPECT_EQ(WallK(m_projectPath), QStringLiteral("1.5"));
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << told.toStdString();
        }
        m_reader.reset();
    }
}
} // namespace waiting_writes_first
