// What the user confirmed reaches the files, by the roads a hand takes on the demonstration: a
// commit another program refuses is told with its cause and lands once the file is free; one a
// full disk refuses is told and can be confirmed again; what an editor opened from another dialog
// confirmed stands however the outer dialog closes; 基础材料 keeps every 保存.
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/WeatherExchangeSteps.h"

#include "bulk/TBatchRoom.h"
#include "bulk/TPageTabs.h"
#include "library/CMatInOut.h"
#include "library/forms/TBaseEdit.h"
#include "library/forms/TBaseMaterialForm.h"
#include "library/forms/TExchange_WeatherDataForm.h"
#include "library/forms/TExportMaterials.h"
#include "library/forms/TGuideMaterials.h"
#include "library/forms/TLIB_LayeredForms.h"
#include "library/forms/TLIB_WeatherDataForm.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TTLibManageForm.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "library/forms/TTMaterial_BaseForm.h"
#include "library/TDataModule2.h"
#include "pages/TRoomForm.h"
#include "pages/TSelectivityFram.h"
#include "app/TOpenProject.h"
#include "app/TProjectInfoFields.h"
#include "app/TProjectSurveyForm.h"
#include "model/CSysRegistry.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CAnotherProgram.h"
#include "tests/support/CFullDiskVfs.h"
#include "tests/support/CReaderElsewhere.h"
#include "tests/support/ConnectionState.h"
#include "tests/support/TreeRowClicks.h"
#include "tests/support/ValueOnDisk.h"
#include "widgets/TBMPButton.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TControlEdit.h"
#include "widgets/TWaitingWritesIndicator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

namespace confirmed_writes {
const QString kWall = QStringLiteral("240粘土砖墙+50模塑聚苯板外保温");
constexpr int kOutsideWall = 0;
constexpr int kSystemRoot = 0;
constexpr int kLater = 7;  // "稍后写入"
constexpr int kRetry = 6;  // "重试"

void Click(QWidget* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// A number typed over a box's text, as a hand does.
void Type(QWidget* box, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(box);
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The wall of the name under the root of a library editor's tree, clicked.
void ClickWall(TLIB_OutsideWallForm& form, int root)
{
    QTreeWidget* tree = form.MetrailTree1->TreeView1;
    ClickTreeRow(tree, ItemBelow(tree->topLevelItem(root), kWall));
}

// The system's wall of the name in the library manager clicked and its coefficient typed.
void TypeSystemWallK(TTLibManageForm& manager, const QString& k)
{
    QTreeWidget* tree = manager.TMaterialTreeFrame1->TreeView1;
    QTreeWidgetItem* system = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == QStringLiteral("系统数据"))
            system = tree->topLevelItem(i);
    ClickTreeRow(tree, ItemBelow(system, kWall));
    Type(manager.RecordFrame->ControlOf(QStringLiteral("K_S")), k);
}

// A read another program holds on a file: its lock stays until Release.
using CReader = CAnotherProgram;

class ConfirmedWritesRoad : public DemoWindowFixture
{
protected:
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        // The program does not wait for the other program's read: a refusal comes at once.
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlQuery(QSqlDatabase::database(name, false)).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    }

    QString SysData() const { return TDM_SysParam::Current().ADOConnection2.FileName(); }
    QString SysParam() const { return TDM_SysParam::Current().ADOConnection1.FileName(); }
    static QString WallK(const QString& file)
    {
        return OnDisk(file, QStringLiteral("select K_S from OutsideWall_Lib where Name = '%1'").arg(kWall));
    }
    // The connections hold no transaction and no write waits.
    static QStringList HeldBack()
    {
        QStringList held;
        for (const QString& name : QSqlDatabase::connectionNames())
            if (InTransaction(name))
                held << name;
        if (CDbTransactions::HasKept())
            held << QStringLiteral("kept writes");
        return held;
    }
    bool Told(const QString& words) const
    {
        for (const auto& box : m_dialogs->MessageBoxes)
            if (box.message.contains(words))
                return true;
        for (const QString& message : m_dialogs->Messages)
            if (message.contains(words))
                return true;
        return false;
    }
    void UseLibraryManager()
    {
        QFile config(m_folder.File(QStringLiteral("lib/config.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write("[lib]\nmode=new\n");
    }
    void WallEditor(const std::function<void(TLIB_OutsideWallForm&)>& step)
    {
        CModalSteps steps;
        steps.On<TLIB_OutsideWallForm>([&](TLIB_OutsideWallForm& form) {
            CRejectAtEnd guard(form);
            step(form);
        });
        ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_OutsidWall"))));
        EXPECT_EQ(steps.Pending(), 0);
    }
    // An exchange file of one outside wall of the name and coefficient, written from the project.
    QString ExchangeFile(const QString& name, const QString& k)
    {
        TDM_Project::Current().ExecSQL(
            CSQLStatement(QStringLiteral("insert into OutsideWall_Lib (Name, catergory, K_S) values (?, '导入', ?)"),
                          {name, k}));
        const QString path = m_folder.File(QStringLiteral("User/%1.wq").arg(name));
        TExportMaterials exporter;
        exporter.SetLibraryKind(kOutsideWall);
        exporter.ComboBox1->setCurrentIndex(0);
        exporter.ComboBox1Change();
        exporter.Export(path);
        TDM_Project::Current().ExecSQL(
            CSQLStatement(QStringLiteral("delete from OutsideWall_Lib where Name = ?"), {name}));
        return path;
    }
    // 导入到系统库 of the open editor, its file chosen and its 确定 pressed; after with the dialog
    // still open.
    void Import(TLIB_BaseForm& form, const QString& file, const std::function<void(TGuideMaterials&)>& after = {})
    {
        m_dialogs->FileAnswers = {file};
        CModalSteps steps;
        steps.On<TGuideMaterials>([&](TGuideMaterials& guide) {
            CRejectAtEnd guard(guide);
            Click(guide.BMPButton2);
            Click(guide.FlatButton2);
            if (after)
                after(guide);
        });
        Click(form.ImportButton);
        EXPECT_EQ(steps.Pending(), 0);
    }

    CFullDiskVfs m_disk; // every database the program opens passes it
};

struct SRefusalRoad
{
    const char* Name;
    std::function<QString()> File;
    // Confirms a change through the program; full: the disk is full from the confirmation on, and
    // given room again once the refusal was told.
    std::function<void(bool full)> Confirm;
    // What the file holds once the change reached it, under a reader and on a full disk.
    std::function<QString()> Written;
    QString Expected;
    QString ExpectedFull;
    // What the program holds before the other program reads.
    std::function<void()> Prepare = {};
};


// A commit refused by another program's read or by a full disk, by the roads that confirm: the
// cause is told, nothing confirmed is lost, no transaction is left open and the next 保存 writes.
TEST_F(ConfirmedWritesRoad, ARefusedCommitIsToldAndWhatWasConfirmedReachesTheFile)
{
    const auto editWall = [this](int root, const QString& k, bool full) {
        WallEditor([&](TLIB_OutsideWallForm& form) {
            ClickWall(form, root);
            Type(form.Fields->ControlOf(QStringLiteral("K_S")), k);
            if (full)
                m_disk.Fill(false); // the commit writes into the database, the edit fitted the journal
            // Told, and kept to be written once there is room.
            Click(form.FlatButton2);
            EXPECT_FALSE(form.isVisible());
        });
    };
    const std::vector<SRefusalRoad> roads = {
        {"外墙 确定 on a system record", [this] { return SysData(); },
         [&, this](bool full) { editWall(kSystemRoot, full ? QStringLiteral("1.1") : QStringLiteral("1.5"), full); },
         [this] { return WallK(SysData()); }, QStringLiteral("1.5"), QStringLiteral("1.1")},
        {"外墙 确定 on the project's record", [this] { return m_projectPath; },
         [&, this](bool full) { editWall(ProjectRoot, full ? QStringLiteral("1.15") : QStringLiteral("1.2"), full); },
         [this] { return WallK(m_projectPath); }, QStringLiteral("1.2"), QStringLiteral("1.15")},
        {"外墙编辑 保存", [this] { return SysData(); },
         [this](bool full) {
             UseLibraryManager();
             CModalSteps steps;
             steps.On<TTLibManageForm>([&](TTLibManageForm& manager) {
                 CRejectAtEnd guard(manager);
                 TypeSystemWallK(manager, full ? QStringLiteral("1.25") : QStringLiteral("1.3"));
                 if (full)
                     m_disk.Fill(); // its statements find no room: told, and nothing taken for saved
                 Click(manager.BMPButton3);
                 if (full) {
                     m_disk.Free();
                     Click(manager.BMPButton3);
                 }
                 Click(manager.BMPButton2);
                 EXPECT_FALSE(manager.isVisible());
             });
             ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("Action_OutsidWall"))));
             EXPECT_EQ(steps.Pending(), 0);
             QFile::remove(m_folder.File(QStringLiteral("lib/config.ini")));
         },
         [this] { return WallK(SysData()); }, QStringLiteral("1.3"), QStringLiteral("1.25")},
        {"导入到系统库", [this] { return SysData(); },
         [this](bool full) {
             const QString file = ExchangeFile(full ? QStringLiteral("满盘导入墙") : QStringLiteral("导入墙"), QStringLiteral("0.25"));
             WallEditor([&](TLIB_OutsideWallForm& form) {
                 if (full)
                     m_disk.Fill(false);
                 Import(form, file, {});
                 Click(form.FlatButton3);
             });
         },
         [this] {
             return OnDisk(SysData(), QStringLiteral("select group_concat(Name || '=' || K_S) from OutsideWall_Lib "
                                                      "where Name like '%导入墙'"));
         },
         QStringLiteral("导入墙=0.25"), QStringLiteral("导入墙=0.25,满盘导入墙=0.25")},
        {"工程概况 确定", [this] { return m_projectPath; },
         [this](bool full) {
             CModalSteps steps;
             steps.On<TProjectSurveyForm>([&](TProjectSurveyForm& dialog) {
                 CRejectAtEnd guard(dialog);
                 Type(dialog.Fields->Edits[1], full ? QStringLiteral("B-8") : QStringLiteral("B-7")); // 工程编号
                 if (full)
                     m_disk.Fill(false);
                 Click(dialog.Button2);
                 EXPECT_FALSE(dialog.isVisible());
             });
             ASSERT_TRUE(m_user->Run(QStringLiteral("Action_ProjectSummary")));
             EXPECT_EQ(steps.Pending(), 0);
         },
         [this] { return OnDisk(m_projectPath, QStringLiteral("select ProjectNumber from ProjectParameter")); },
         QStringLiteral("B-7"), QStringLiteral("B-8")},
        {"打开工程 closing", [this] { return SysParam(); },
         [this](bool full) {
             if (full)
                 m_disk.Fill();
             CModalSteps steps;
             steps.On<TOpenProject>([](TOpenProject& dialog) {
                 CRejectAtEnd guard(dialog);
                 Click(dialog.FlatButton3);
             });
             ASSERT_TRUE(m_user->Run(QStringLiteral("Action_OpenProject")));
             EXPECT_EQ(steps.Pending(), 0);
             if (full) {
                 // Told; the next closing of the dialog writes the list.
                 m_disk.Free();
                 steps.On<TOpenProject>([](TOpenProject& dialog) {
                     CRejectAtEnd guard(dialog);
                     Click(dialog.FlatButton3);
                 });
                 ASSERT_TRUE(m_user->Run(QStringLiteral("Action_OpenProject")));
             }
         },
         [this] {
             return OnDisk(SysParam(), QStringLiteral("select count(*) from RegistryTable where KeyValue like '%gone.VLZ'"));
         },
         QStringLiteral("0"), QStringLiteral("0"),
         [this] {
             // A recent project that is gone leaves the list as the dialog closes.
             CSysRegistry().InsertValue(QStringLiteral("ProjectFileName"), m_folder.File(QStringLiteral("User/gone.VLZ")));
         }},
    };
    // A notice that tells as done what was kept to wait for the file, without saying it waits.
    const auto toldAsDone = [this] {
        QStringList told = m_dialogs->Messages;
        for (const auto& box : m_dialogs->MessageBoxes)
            told << box.message;
        QStringList done;
        for (const QString& message : told)
            if (!message.contains(QStringLiteral("尚未写入")) &&
                (message.contains(QStringLiteral("成功")) || message.startsWith(QStringLiteral("已导入")) ||
                 message.startsWith(QStringLiteral("已复制")) || message.startsWith(QStringLiteral("已添加"))))
                done << message;
        return done;
    };
    for (const SRefusalRoad& road : roads) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::string(road.Name) + (full ? " on a full disk" : " under another program's read"));
            if (road.Prepare)
                road.Prepare();
            m_dialogs->MessageBoxes.clear();
            m_dialogs->Messages.clear();
            if (full) {
                // The refusal's question answered "稍后写入"; room again, the next 保存 writes what waited.
                m_dialogs->DefaultAnswer = kLater;
                road.Confirm(true);
                m_dialogs->DefaultAnswer = 6;
                EXPECT_TRUE(Told(QStringLiteral("磁盘空间不足"))) << "the cause is told";
                EXPECT_TRUE(toldAsDone().isEmpty()) << "told as done while it waits: " << toldAsDone().join('\n').toStdString();
                m_disk.Free();
                ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Save")));
                EXPECT_EQ(road.Written(), road.ExpectedFull);
            } else {
                std::optional<CReader> reader(std::in_place, road.File());
                // Every question takes its second answer: the refusal's is "稍后写入".
                m_dialogs->DefaultAnswer = kLater;
                road.Confirm(false);
                m_dialogs->DefaultAnswer = 6;
                EXPECT_TRUE(Told(QStringLiteral("数据库正被其他程序占用"))) << "the cause is told";
                EXPECT_TRUE(Told(road.File())) << "the file is named";
                EXPECT_TRUE(toldAsDone().isEmpty()) << "told as done while it waits: " << toldAsDone().join('\n').toStdString();
                reader.reset();
                // The next 保存 writes what waited.
                ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Save")));
                EXPECT_EQ(road.Written(), road.Expected);
            }
            EXPECT_EQ(HeldBack(), QStringList());
        }
    }
    // A retry the moment the other program lets go writes at once.
    {
        CReader reader(SysData());
        m_dialogs->MessageBoxAnswers = {kRetry};
        m_dialogs->WhileShown = [&reader] { reader.Release(); };
        editWall(kSystemRoot, QStringLiteral("1.6"), false);
        m_dialogs->WhileShown = {};
        EXPECT_EQ(WallK(SysData()), QStringLiteral("1.6"));
        EXPECT_EQ(HeldBack(), QStringList());
    }
}

// Closing the project while a confirmed write waits for another program asks once, at the closing of
// the file, and 重试 once the other program is gone writes it.
TEST_F(ConfirmedWritesRoad, ClosingTheProjectWithAWriteWaitingAsksOnce)
{
    CReader reader(m_projectPath);
    m_dialogs->DefaultAnswer = kLater;
    WallEditor([&](TLIB_OutsideWallForm& form) {
        ClickWall(form, ProjectRoot);
        Type(form.Fields->ControlOf(QStringLiteral("K_S")), QStringLiteral("1.35"));
        Click(form.FlatButton2);
    });
    m_dialogs->DefaultAnswer = 6;
    m_dialogs->MessageBoxes.clear();
    m_dialogs->MessageBoxAnswers = {7}; // 重试
    m_dialogs->WhileShown = [&reader] { reader.Release(); };
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_CloseProject")));
    m_dialogs->WhileShown = {};
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_TRUE(m_dialogs->MessageBoxes[0].message.contains(QStringLiteral("即将关闭")))
        << m_dialogs->MessageBoxes[0].message.toStdString();
    EXPECT_EQ(WallK(m_projectPath), QStringLiteral("1.35"));
}

// A 确定 on the project while a write already waits on the system data: 重试 tries the project again
// and asks about it alone; the system data's write stays waiting, and both land once the readers go.
TEST_F(ConfirmedWritesRoad, ARetryTriesOnlyTheFileTheConfirmationWrote)
{
    const QString systemFile = QFileInfo(SysData()).fileName();
    std::optional<CReader> systemReader(std::in_place, SysData());
    m_dialogs->DefaultAnswer = kLater;
    WallEditor([&](TLIB_OutsideWallForm& form) {
        ClickWall(form, kSystemRoot);
        Type(form.Fields->ControlOf(QStringLiteral("K_S")), QStringLiteral("1.5"));
        Click(form.FlatButton2);
    });
    ASSERT_EQ(CDbTransactions::Waiting().size(), 1u);
    std::optional<CReaderElsewhere> projectReader(std::in_place, m_projectPath);
    ASSERT_TRUE(projectReader->Reading());
    m_dialogs->MessageBoxes.clear();
    m_dialogs->MessageBoxAnswers = {kRetry, kLater};
    WallEditor([&](TLIB_OutsideWallForm& form) {
        ClickWall(form, ProjectRoot);
        Type(form.Fields->ControlOf(QStringLiteral("K_S")), QStringLiteral("1.2"));
        Click(form.FlatButton2);
        EXPECT_FALSE(form.isVisible());
    });
    m_dialogs->DefaultAnswer = 6;
    EXPECT_TRUE(m_dialogs->MessageBoxAnswers.isEmpty());
    const QStringList asked = m_dialogs->MessagesOf(QStringLiteral("修改尚未写入"));
    ASSERT_EQ(asked.size(), 2);
    for (const QString& question : asked) {
        EXPECT_TRUE(question.contains(QFileInfo(m_projectPath).fileName())) << question.toStdString();
        EXPECT_FALSE(question.contains(systemFile)) << question.toStdString();
    }
    EXPECT_EQ(CDbTransactions::Waiting().size(), 2u);
    systemReader.reset();
    projectReader.reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return WallK(SysData()) == QStringLiteral("1.5") && WallK(m_projectPath) == QStringLiteral("1.2"); }, 5000));
    EXPECT_TRUE(CDbTransactions::Waiting().empty());
}

// 工程概况's 确定 refused by another program's read is kept as any dialog's 确定: it waits, shown, and
// lands once the reader leaves, without a 保存.
TEST_F(ConfirmedWritesRoad, TheProjectSummaryRefusedWaitsAndLandsOnceTheReaderLeaves)
{
    std::optional<CReaderElsewhere> reader(std::in_place, m_projectPath);
    ASSERT_TRUE(reader->Reading());
    m_dialogs->DefaultAnswer = kLater;
    CModalSteps steps;
    steps.On<TProjectSurveyForm>([&](TProjectSurveyForm& dialog) {
        CRejectAtEnd guard(dialog);
        Type(dialog.Fields->Edits[1], QStringLiteral("B-7")); // 工程编号
        Click(dialog.Button2);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_ProjectSummary")));
    EXPECT_EQ(steps.Pending(), 0);
    m_dialogs->DefaultAnswer = 6;
    const auto waiting = CDbTransactions::Waiting();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].Where, QStringList{QStringLiteral("工程概况")});
    reader.reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return OnDisk(m_projectPath, QStringLiteral("select ProjectNumber from ProjectParameter")) == QStringLiteral("B-7"); },
        5000));
    EXPECT_TRUE(CDbTransactions::Waiting().empty());
}

// The office of the example: 大堂 is 9 m long.
class WaitingWritesShown : public ConfirmedWritesRoad
{
protected:
    void SetUp() override
    {
        Office = true;
        ConfirmedWritesRoad::SetUp();
    }
    TWaitingWritesIndicator* Shown() const
    {
        return m_window->findChild<TWaitingWritesIndicator*>(QStringLiteral("WaitingWrites"));
    }
};

// While a confirmed write waits for another program, the main window's status bar says so, naming the
// file and where the edits were made, a page's edit that joins it included, until it lands.
TEST_F(WaitingWritesShown, AWriteWaitingIsShownInTheMainWindowUntilItLands)
{
    TWaitingWritesIndicator* shown = Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isVisible());
    std::optional<CReaderElsewhere> reader(std::in_place, m_projectPath);
    ASSERT_TRUE(reader->Reading());
    m_dialogs->DefaultAnswer = kLater;
    WallEditor([&](TLIB_OutsideWallForm& form) {
        ClickWall(form, ProjectRoot);
        Type(form.Fields->ControlOf(QStringLiteral("K_S")), QStringLiteral("1.5"));
        Click(form.FlatButton2);
    });
    m_dialogs->DefaultAnswer = 6;
    QApplication::processEvents();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->Text().contains(QStringLiteral("demo.VLZ")) && shown->Text().contains(QStringLiteral("“外墙”")))
        << shown->Text().toStdString();
    EXPECT_TRUE(shown->toolTip().contains(m_projectPath)) << shown->toolTip().toStdString();

    // 大堂 长 9 → 11 on its page, written as the tree moves on: it joins what waits.
    m_user->ClickItem(Item(3, QStringLiteral("大堂")));
    auto* page = qobject_cast<TRoomForm*>(m_window->OpenPage());
    ASSERT_NE(page, nullptr);
    Type(page->SelectivityFram1->Edit_Length, QStringLiteral("11"));
    m_user->ClickItem(Item(3, QStringLiteral("办公室101")));
    QApplication::processEvents();
    EXPECT_TRUE(shown->Text().contains(QStringLiteral("大堂”"))) << shown->Text().toStdString();
    EXPECT_EQ(OnDisk(m_projectPath, QStringLiteral("select Length from Room where Name = '大堂'")), QStringLiteral("9"));

    reader->Release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown->isVisible(); }, 5000)) << "not gone once the write landed";
    EXPECT_EQ(WallK(m_projectPath), QStringLiteral("1.5"));
    EXPECT_EQ(OnDisk(m_projectPath, QStringLiteral("select Length from Room where Name = '大堂'")), QStringLiteral("11"));
}

// The program's records of what waited, as a run killed while writes waited leaves them (its lock let go):
// the next start names them, in a box and in the message panel, once.
class WritesLostByAKilledRun : public ConfirmedWritesRoad
{
protected:
    void SetUp() override
    {
        BeforeOpening = [this](const QString& project) {
            const QDir folder(CWaitingWritesRecord::FolderIn(m_folder.Path()));
            ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
            QFile(folder.filePath(QStringLiteral("4242-killed.lock"))).open(QIODevice::WriteOnly);
            QFile text(folder.filePath(QStringLiteral("4242-killed.txt")));
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write(QStringLiteral("%1\t数据库文件“%1”：在“外墙”中所做的修改\n").arg(project).toUtf8());
        };
        ConfirmedWritesRoad::SetUp();
        QApplication::processEvents();
    }
};

TEST_F(WritesLostByAKilledRun, TheNextStartNamesThem)
{
    ASSERT_TRUE(Told(QStringLiteral("在“外墙”中所做的修改")));
    EXPECT_TRUE(Told(m_projectPath));
    EXPECT_TRUE(Told(QStringLiteral("没有写入文件，已经丢失")));
    EXPECT_TRUE(CSysOutputManage::Instance().Lines(SysOutputWarning).join(QLatin1Char('\n')).contains(QStringLiteral("“外墙”")));
    EXPECT_TRUE(CWaitingWritesRecord::TakeLost(CWaitingWritesRecord::FolderIn(m_folder.Path())).isEmpty()) << "named again";
}

// An outer dialog's exit, as a hand takes it.
struct SExit
{
    const char* Name;
    std::function<void(QDialog&)> Take;
};

// The exits of a dialog: its button of the caption (取消, or 关闭 where it has no 取消 that ends it),
// Esc and the close box.
std::vector<SExit> Exits(const QString& button)
{
    return {{"button",
             [button](QDialog& dialog) {
                 for (auto* widget : dialog.findChildren<TBMPButton*>())
                     if (widget->isVisible() && widget->Caption().trimmed() == button) {
                         Click(widget);
                         return;
                     }
                 ADD_FAILURE() << "no button " << button.toStdString();
             }},
            {"Esc", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
            {"close box", [](QDialog& dialog) { dialog.close(); }}};
}

// The system's wall of the name in a library editor used as a picker: its coefficient typed and 确定.
void ConfirmWallInEditor(TLIB_OutsideWallForm& form, const QString& k)
{
    ClickWall(form, kSystemRoot);
    Type(form.Fields->ControlOf(QStringLiteral("K_S")), k);
    Click(form.FlatButton2);
    EXPECT_FALSE(form.isVisible());
}

// The same in the library manager: typed, 保存, then 确定.
void SaveWallInManager(TTLibManageForm& manager, const QString& k)
{
    TypeSystemWallK(manager, k);
    Click(manager.BMPButton3);
    Click(manager.BMPButton1);
    EXPECT_FALSE(manager.isVisible());
}

// What an editor opened from another dialog confirmed (its 确定, the manager's 保存, an import, the
// weather exchange) stands whichever way the outer dialog is left.
TEST_F(ConfirmedWritesRoad, WhatAnInnerDialogConfirmedStandsHoweverTheOuterIsLeft)
{
    struct SNested
    {
        const char* Name;
        QString OuterButton;
        // Opens the outer dialog, runs the inner one confirming value inside it, then leaves the
        // outer dialog by the exit.
        std::function<void(const QString& value, const SExit& exit)> Run;
        std::function<QString()> Written;
    };
    const auto batchRow = [this](const QString& value, const SExit& exit, bool manager) {
        CModalSteps steps;
        steps.On<TBatchRoom>([&](TBatchRoom& dialog) {
            CRejectAtEnd guard(dialog);
            for (QToolButton* tab : dialog.AdvPageControl2->findChildren<QToolButton*>())
                if (tab->text() == QStringLiteral("外墙"))
                    QTest::mouseClick(tab, Qt::LeftButton);
            QCheckBox* check = dialog.RowCheck(9, QStringLiteral("EleMaterialEdit1"));
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
            CModalSteps inner;
            if (manager)
                inner.On<TTLibManageForm>([&](TTLibManageForm& form) {
                    CRejectAtEnd innerGuard(form);
                    SaveWallInManager(form, value);
                });
            else
                inner.On<TLIB_OutsideWallForm>([&](TLIB_OutsideWallForm& form) {
                    CRejectAtEnd innerGuard(form);
                    ConfirmWallInEditor(form, value);
                });
            Click(dialog.RowButton(9, QStringLiteral("EleMaterialEdit1")));
            EXPECT_EQ(inner.Pending(), 0);
            exit.Take(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        if (manager)
            UseLibraryManager();
        ASSERT_TRUE(m_user->Run(QStringLiteral("atc_BatchAlter")));
        EXPECT_EQ(steps.Pending(), 0);
        QFile::remove(m_folder.File(QStringLiteral("lib/config.ini")));
    };
    const auto wallK = [this] { return WallK(SysData()); };
    const std::vector<SNested> nested = {
        {"批量修改, the wall editor's 确定", QStringLiteral("关闭"),
         [&](const QString& value, const SExit& exit) { batchRow(value, exit, false); }, wallK},
        {"批量修改, the library manager's 保存", QStringLiteral("关闭"),
         [&](const QString& value, const SExit& exit) { batchRow(value, exit, true); }, wallK},
        {"外墙, 导入到系统库", QStringLiteral("取消"),
         [this](const QString& value, const SExit& exit) {
             const QString file = ExchangeFile(QStringLiteral("导入墙") + value, QStringLiteral("0.25"));
             WallEditor([&](TLIB_OutsideWallForm& form) {
                 Import(form, file);
                 exit.Take(form);
                 EXPECT_FALSE(form.isVisible());
             });
         },
         [this] {
             return OnDisk(SysData(), QStringLiteral("select count(*) from OutsideWall_Lib where Name like '导入墙%'"));
         }},
    };
    int round = 0;
    for (const SNested& road : nested)
        for (const SExit& exit : Exits(road.OuterButton)) {
            SCOPED_TRACE(std::string(road.Name) + ", left by " + exit.Name);
            const QString value = QString::number(1.1 + 0.1 * ++round);
            const QString before = road.Written();
            // The project holds a record of the wall's name: the pick keeps it (使用原工程材料).
            m_dialogs->SelectAnswers = {2};
            road.Run(value, exit);
            m_dialogs->SelectAnswers.clear();
            const QString written = road.Written();
            if (QString(road.Name).contains(QStringLiteral("导入")))
                EXPECT_EQ(written.toInt(), before.toInt() + 1);
            else
                EXPECT_EQ(written, value);
            EXPECT_EQ(HeldBack(), QStringList());
        }

    // The weather library is the system data's, edited without a project: its exchange from the
    // release data stands too.
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_CloseProject")));
    const QString tianjin = QStringLiteral("select Latitude from WeatherData where City = '天津' order by rowid limit 1");
    const QString released = OnDisk(m_folder.File(QStringLiteral("IssueData/SysData.dat")), tianjin);
    ASSERT_NE(released, QStringLiteral("(unread)"));
    for (const SExit& exit : Exits(QStringLiteral("取消"))) {
        SCOPED_TRACE(std::string("气象数据, 交换数据, left by ") + exit.Name);
        TDM_SysParam::Current().ADOQuery1.SetSQL(CSQLStatement("update WeatherData set Latitude = 1 where City = '天津'"));
        TDM_SysParam::Current().ADOQuery1.ExecSQL();
        m_dialogs->SelectAnswers = {0}; // 覆盖已有系统气象资料
        CModalSteps steps;
        steps.On<TLIB_WeatherDataForm>([&](TLIB_WeatherDataForm& form) {
            CRejectAtEnd guard(form);
            ExchangeTianjin(form);
            exit.Take(form);
            EXPECT_FALSE(form.isVisible());
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Weather")));
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(OnDisk(SysData(), tianjin), released);
        EXPECT_EQ(HeldBack(), QStringList());
    }
}

// 基础材料 keeps every 保存 at 关闭: opened twice, and after 材料编辑 opened the material database.
TEST_F(ConfirmedWritesRoad, TheBaseMaterialEditorKeepsEverySaveAtClose)
{
    const QString materials = TDataModule2::Current().DatabasePath();
    QString name;
    const auto saveConductivity = [&](const QString& value) {
        CModalSteps steps;
        steps.On<TBaseMaterialForm>([&](TBaseMaterialForm& form) {
            CRejectAtEnd guard(form);
            QTreeWidgetItem* material = form.TreeView1->topLevelItem(0);
            while (material && material->childCount() > 0)
                material = material->child(0);
            ASSERT_NE(material, nullptr);
            name = material->text(0);
            ClickTreeRow(form.TreeView1, material);
            Type(form.Edit3, value);
            Click(form.BMPButton5);
            Click(form.BMPButton2);
            EXPECT_FALSE(form.isVisible());
        });
        ASSERT_TRUE(m_user->ChooseMenuItem(m_window->Action(QStringLiteral("act_base_material"))));
        EXPECT_EQ(steps.Pending(), 0);
    };
    const auto stored = [&] {
        return OnDisk(materials, QStringLiteral("select lamda from Material where Name = '%1'").arg(name));
    };
    saveConductivity(QStringLiteral("2.22"));
    EXPECT_EQ(stored(), QStringLiteral("2.22"));
    saveConductivity(QStringLiteral("2.5"));
    EXPECT_EQ(stored(), QStringLiteral("2.5")) << "the second opening";
    // 材料编辑 of the wall editor, looked at and closed.
    WallEditor([](TLIB_OutsideWallForm& form) {
        ClickWall(form, kSystemRoot);
        CModalSteps layers;
        layers.On<TBaseEdit>([](TBaseEdit& editor) { editor.close(); });
        Click(form.LayerButton);
        EXPECT_EQ(layers.Pending(), 0);
        Click(form.FlatButton3);
    });
    saveConductivity(QStringLiteral("1.99"));
    EXPECT_EQ(stored(), QStringLiteral("1.99")) << "after 材料编辑";
    EXPECT_EQ(HeldBack(), QStringList());
}
} // namespace confirmed_writes
