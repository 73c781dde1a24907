#include "tests/app/MainWindowFixture.h"

#include "app/TOpenProject.h"
#include "app/TProjectInfoFields.h"
#include "app/TProjectSurveyForm.h"
#include "cad/model/CADStoreyInfo.h"
#include "cad/model/CCADInfo.h"
#include "model/CActionState.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CSysRegistry.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/ui/TApplication.h"
#include "project/CSystemGlobalData.h"
#include "tests/app/MainWindowUser.h"
#include "tests/app/ProgramApplication.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CHotJournal.h"
#include "tests/upgrade/COldSchema.h"
#include "tests/upgrade/MisleadingVersionTags.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Every caption of the project tree, depth first, indented by level.
QStringList TreeCaptions()
{
    QStringList captions;
    std::function<void(const CNodeData&, int)> walk = [&](const CNodeData& node, int level) {
        for (int i = 0; i < node.ChildCount(); ++i) {
            captions << QString(level * 2, QLatin1Char(' ')) + node.Child(i)->Caption();
            walk(*node.Child(i), level + 1);
        }
    };
    walk(CTreeView2DB::Current().Root(), 0);
    return captions;
}

// Records what loading the project parameters does to the program around them.
class RecordingDataHost : public CProjectDataHost
{
public:
    QString ProjectFilePath() const override { return m_path; }
    void ShowCoordinateMode(bool) override { Calls << QStringLiteral("coordinates"); }
    void ClearRunSchemes() override { Calls << QStringLiteral("clear schemes"); }
    void LoadRunSchemeFile(const QString&) override { Calls << QStringLiteral("load schemes"); }
    void SaveRunSchemeFile(const QString&) override { Calls << QStringLiteral("save schemes"); }

    QString m_path;
    QStringList Calls;
};

class ProjectCommandsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ShowWindow();
        ASSERT_TRUE(m_temp.isValid());
    }
    // A blank project of that name in its own folder under the temporary folder.
    QString BlankProject(const QString& name)
    {
        QDir(m_temp.path()).mkpath(name);
        const QString path = m_temp.filePath(name + '/' + name + ".VLZ");
        EXPECT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Project/ProjectModule.dat")), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // Runs the action while the test script answers the modal dialog it shows.
    template <typename Dialog, typename Script> void TriggerWithDialog(const char* action, Script script)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            script(*dialog);
            if (dialog->isVisible())
                dialog->done(mrCancel);
        });
        Trigger(action);
        EXPECT_TRUE(seen) << action;
    }
    CSystemGlobalData& Global() { return CSystemGlobalData::Current(); }

    QTemporaryDir m_temp;
};

TEST_F(ProjectCommandsTest, SaveAsCopiesTheWholeProjectAndTheCopyReopensAsSaved)
{
    const QString original = BlankProject(QStringLiteral("原工程"));
    const QString folder = QFileInfo(original).absolutePath();
    Write(CProjectData::RunFileName(original), "运行方案1\n1 2 3\n");
    Write(folder + "/OutPutConfig.data", "插件A\n");
    Global().OpenProject(original);
    ASSERT_TRUE(Global().IsProjectOpen());

    CNodeData& root = CTreeView2DB::Current().Root();
    m_window->AddElementUnderNode(root.TreeItem(), 1);
    ASSERT_EQ(root.ChildCount(), 1);
    CNodeData* building = root.Child(0);
    m_window->AddElementUnderNode(building->TreeItem(), 2);
    ASSERT_EQ(building->ChildCount(), 1);
    CNodeData* storey = building->Child(0);
    m_window->AddElementUnderNode(storey->TreeItem(), 3);
    m_window->AddElementUnderNode(storey->TreeItem(), 3);
    const QStringList tree = TreeCaptions();
    ASSERT_GE(tree.size(), 5);
    const int storeyId = storey->GetElementId();
    auto* cadStorey = new CADStoreyInfo;
    cadStorey->storeyId = storeyId;
    CCADInfo::Global().Add(cadStorey);

    // Typed without extension, into another folder.
    QDir(m_temp.path()).mkpath(QStringLiteral("副本"));
    const QString copy = m_temp.filePath(QStringLiteral("副本/副本.VLZ"));
    m_dialogs->FileAnswers << m_temp.filePath(QStringLiteral("副本/副本"));
    Trigger("Action_SaveAs");
    EXPECT_EQ(Global().ProjectFilePath(), copy);
    EXPECT_EQ(Read(CSystemGlobalData::CadFileName(copy)), Read(CSystemGlobalData::CadFileName(original)));
    EXPECT_EQ(Read(CProjectData::RunFileName(copy)), "运行方案1\n1 2 3\n");
    EXPECT_EQ(Read(m_temp.filePath(QStringLiteral("副本/OutPutConfig.data"))), "插件A\n");

    Trigger("Action_CloseProject");
    EXPECT_FALSE(Global().IsProjectOpen());
    EXPECT_EQ(CCADInfo::Global().Count(), 0);
    EXPECT_TRUE(TreeCaptions().isEmpty());
    EXPECT_FALSE(m_window->Action(QStringLiteral("N31"))->isEnabled());

    // Reopened through the open dialog's browse button.
    m_dialogs->FileAnswers << copy;
    TriggerWithDialog<TOpenProject>("Action_OpenProject", [](TOpenProject& dialog) {
        QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton);
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
    });
    ASSERT_EQ(Global().ProjectFilePath(), copy);
    EXPECT_EQ(TreeCaptions(), tree);
    ASSERT_EQ(CCADInfo::Global().Count(), 1);
    EXPECT_NE(CCADInfo::Global().FindStorey(storeyId), nullptr);
    EXPECT_TRUE(m_window->Action(QStringLiteral("N31"))->isEnabled());

    // Saving the copy keeps its operating schemes although nothing here edits them.
    Trigger("Action_Save");
    EXPECT_EQ(Read(CProjectData::RunFileName(copy)), "运行方案1\n1 2 3\n");
    // The recent list now offers the copy.
    QStringList recent;
    CSysRegistry().ReadValues(QStringLiteral("ProjectFileName"), recent);
    EXPECT_EQ(recent, QStringList{copy});
}

// A project saved under a new name is offered by 打开工程 of the project menu, chosen as the project
// opened last.
TEST_F(ProjectCommandsTest, SaveAsOffersTheCopyInTheOpenDialog)
{
    Global().OpenProject(BlankProject(QStringLiteral("原工程")));
    ASSERT_TRUE(Global().IsProjectOpen());
    const QString copy = m_temp.filePath(QStringLiteral("另存工程.VLZ"));
    m_dialogs->FileAnswers << copy;
    Trigger("Action_SaveAs");
    ASSERT_EQ(Global().ProjectFilePath(), copy);
    Trigger("Action_CloseProject");

    QStringList listed;
    QString chosen;
    TriggerWithDialog<TOpenProject>("Action_OpenProject", [&](TOpenProject& dialog) {
        for (int i = 0; i < dialog.ComboBox1->count(); ++i)
            listed << dialog.ComboBox1->itemText(i);
        chosen = dialog.ComboBox1->currentText();
        QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
    });
    EXPECT_EQ(listed, QStringList{copy});
    EXPECT_EQ(chosen, copy);
}

// The project saved over was left in the middle of a write by a program that ended: its journal
// must not be played back onto the copy.
TEST_F(ProjectCommandsTest, SaveAsOverAProjectLeftMidWriteGivesACopyOfTheOpenProject)
{
    const QString original = BlankProject(QStringLiteral("源"));
    const QString target = BlankProject(QStringLiteral("目标"));
    {
        // Rooms of its own, which a journal played back would bring into the copy.
        CDbConnection connection(QStringLiteral("SaveAsTarget"));
        connection.Open(target);
        CDbQuery query(connection);
        for (int i = 0; i < 20; ++i)
            ExecQueryGuarded(query, CSQLStatement("insert into Room (Name) values ('目标的房间')"));
    }
    CHotJournal::Leave(target);
    Global().OpenProject(original);
    CNodeData& root = CTreeView2DB::Current().Root();
    m_window->AddElementUnderNode(root.TreeItem(), 1);
    m_window->AddElementUnderNode(root.Child(0)->TreeItem(), 2);
    CNodeData* storey = root.Child(0)->Child(0);
    for (int i = 0; i < 3; ++i)
        m_window->AddElementUnderNode(storey->TreeItem(), 3);
    const QStringList tree = TreeCaptions();

    m_dialogs->FileAnswers << target;
    m_dialogs->MessageBoxAnswers << 6; // "是否覆盖?"
    Trigger("Action_SaveAs");
    ASSERT_EQ(Global().ProjectFilePath(), target);
    EXPECT_EQ(TreeCaptions(), tree);
    EXPECT_EQ(TDM_Project::Current().QueryInt(CSQLStatement("select count(*) from Room")), 3);
    EXPECT_EQ(TDM_Project::Current().QueryInt(CSQLStatement("select count(*) from sqlite_master where name = "
                                                            "'HotJournalPad'")),
              0);
    OpenQueryGuarded(TDM_Project::Current().Query, CSQLStatement("PRAGMA integrity_check"));
    EXPECT_EQ(TDM_Project::Current().Query.Field(0).toString(), QStringLiteral("ok"));
}

TEST_F(ProjectCommandsTest, SaveAsThatStopsLeavesFilesAndTheOpenProjectAlone)
{
    const QString original = BlankProject(QStringLiteral("甲"));
    const QString other = BlankProject(QStringLiteral("乙"));
    Write(other, "乙的数据");
    Global().OpenProject(original);
    const QString folder = QFileInfo(original).absolutePath();
    const struct
    {
        QString answer;
        int overwrite; // answer to "是否覆盖?"; 0 when it must not be asked
        QString told;  // the message shown instead, when one is
    } cases[] = {
        {original, 0, {}},                  // the open project's own name
        {folder + "/./甲", 0, {}},          // the same file, spelt otherwise
        {folder + "/甲.vlz", 0,              // the same project in other letters
         QStringLiteral("“%1”与正在使用的工程“%2”只是字母大小写不同，是同一个工程，不能另存为它。")
             .arg(QDir::toNativeSeparators(folder + "/甲.vlz"), QDir::toNativeSeparators(original))},
        {other, 2, {}},                     // an existing file, not replaced
        {QString(), 0, {}},                 // cancelled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        m_dialogs->MessageBoxes.clear();
        m_dialogs->FileAnswers << c.answer;
        if (c.overwrite)
            m_dialogs->MessageBoxAnswers << c.overwrite;
        Trigger("Action_SaveAs");
        EXPECT_EQ(Global().ProjectFilePath(), original);
        EXPECT_TRUE(QFileInfo(original).size() > 0);
        EXPECT_FALSE(QFile::exists(folder + "/甲.vlz"));
        EXPECT_EQ(Read(other), "乙的数据");
        EXPECT_EQ(m_dialogs->MessageBoxes.size(), c.overwrite || !c.told.isEmpty() ? 1 : 0);
        if (!c.told.isEmpty() && !m_dialogs->MessageBoxes.isEmpty())
            EXPECT_EQ(m_dialogs->MessageBoxes[0].message, c.told);
        if (c.overwrite && !m_dialogs->MessageBoxes.isEmpty()) {
            EXPECT_EQ(m_dialogs->MessageBoxes[0].message,
                      QStringLiteral("“%1”中已有工程“乙”（乙.VLZ），其内容无法读取。\n覆盖将以工程“甲”的副本取代它，"
                                     "原工程（工程文件、CAD模型和运行方案）先完整备份到工程文件夹的Backup中。\n是否覆盖?")
                          .arg(QDir::toNativeSeparators(QFileInfo(other).path())));
            EXPECT_EQ(m_dialogs->MessageBoxes[0].defaultButton, 2) << "Enter keeps";
        }
    }
}

// A design type chosen in its menu is in the project file at once: a program that ends before the
// project closes reopens it in that type.
TEST_F(ProjectCommandsTest, ADesignTypeChosenIsWrittenIntoTheProjectAtOnce)
{
    OpenSmallProject();
    MainWindowUser user(*m_window);
    const auto stored = [this] {
        CDbConnection connection(QStringLiteral("DesignTypeRead"));
        connection.OpenReadOnly(m_projectPath);
        CDbQuery query(connection);
        OpenQueryGuarded(query, CSQLStatement("select DesignType from ProjectParameter"));
        const int designType = query.Field(0).toInt();
        query.Close();
        return designType;
    };
    const int first = Global().DesignType;
    ASSERT_EQ(stored(), first);
    for (const int designType : {first == 6 ? 3 : 6, first}) {
        SCOPED_TRACE(designType);
        ASSERT_TRUE(user.ChooseMenuItem(m_window->Action(CActionState::DesignTypeActionName(designType))));
        ASSERT_EQ(Global().DesignType, designType);
        EXPECT_EQ(stored(), designType);
    }
}

TEST_F(ProjectCommandsTest, OpenDialogPreviewLeavesTheOpenProjectAlone)
{
    const QString openPath = BlankProject(QStringLiteral("打开的"));
    const QString otherPath = BlankProject(QStringLiteral("别的"));
    {
        CDbConnection connection(QStringLiteral("prepare"));
        connection.Open(otherPath);
        CDbQuery query(connection);
        for (const char* sql :
             {"update ProjectParameter set ProjectName = '别的工程', Unit = 1, Coordinate = 1",
              "insert into tbl_registry (f_key, f_value) values ('maxtime', '8')"}) {
            query.SetSQL(CSQLStatement(sql));
            query.ExecSQL();
        }
    }
    Global().OpenProject(openPath);
    CProjectData& data = Global().ProjectData();
    data.ProjectName = QStringLiteral("尚未保存的名称");
    const int maxTime = CProjectData::MaxTime();
    CSysRegistry().WriteValues(QStringLiteral("ProjectFileName"),
                               {otherPath, m_temp.filePath("已删除.VLZ"), openPath});
    CSysRegistry().WriteValue(QStringLiteral("ActiveProjectName"), otherPath);

    CProjectDataHost* programHost = CProjectData::Host();
    RecordingDataHost recorder;
    recorder.m_path = openPath;
    CProjectData::SetHost(&recorder);
    {
        TOpenProject dialog(m_window.get());
        dialog.show();
        EXPECT_EQ(dialog.ComboBox1->count(), 2); // the deleted file is dropped
        EXPECT_EQ(dialog.ComboBox1->currentText(), otherPath);
        EXPECT_EQ(dialog.Fields->Edits[0]->text(), QStringLiteral("别的工程"));
        EXPECT_EQ(dialog.Fields->UnitIndex(), 1);
        dialog.ComboBox1->setCurrentIndex(dialog.ComboBox1->findText(openPath));
        EXPECT_NE(dialog.Fields->Edits[0]->text(), QStringLiteral("别的工程"));
        dialog.done(mrCancel);
    }
    CProjectData::SetHost(programHost);
    EXPECT_TRUE(recorder.Calls.isEmpty()) << recorder.Calls.join(", ").toStdString();
    EXPECT_EQ(CProjectData::MaxTime(), maxTime);
    EXPECT_EQ(data.ProjectName, QStringLiteral("尚未保存的名称"));
    EXPECT_EQ(Global().ProjectFilePath(), openPath);
    QStringList recent;
    CSysRegistry().ReadValues(QStringLiteral("ProjectFileName"), recent);
    EXPECT_EQ(recent.size(), 2);
    EXPECT_FALSE(recent.contains(m_temp.filePath("已删除.VLZ")));
}

TEST_F(ProjectCommandsTest, OpenDialogTellsThatOldFormatsCannotBeConverted)
{
    m_dialogs->FileAnswers << m_temp.filePath(QStringLiteral("旧工程.QOR"));
    int entries = -1;
    TriggerWithDialog<TOpenProject>("Action_OpenProject", [&](TOpenProject& dialog) {
        dialog.FlatButton1->click();
        entries = dialog.ComboBox1->count();
    });
    EXPECT_EQ(entries, 0);
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    EXPECT_TRUE(m_dialogs->MessageBoxes[0].message.contains(QStringLiteral("VoroConvert.exe")));
    EXPECT_FALSE(Global().IsProjectOpen());
}

// A file that is no database, chosen with "..." or picked from the recent projects, is named and
// leaves the list at once, the project shown before staying selected; the open project keeps its
// tree, its selection and its page.
TEST_F(ProjectCommandsTest, AFileThatIsNoProjectLeavesTheListAndTheOpenProjectAsItIs)
{
    OpenSmallProject();
    MainWindowUser user(*m_window);
    CTreeItem* room = Item(3, QStringLiteral("房间1"));
    user.ClickItem(room);
    QTreeWidgetItem* roomRow = m_window->TreeWidget()->currentItem();
    ASSERT_NE(roomRow, nullptr);
    ASSERT_NE(m_window->OpenPage(), nullptr);
    const QString chosen = m_temp.filePath(QStringLiteral("坏文件.VLZ"));
    const QString stale = m_temp.filePath(QStringLiteral("旧工程.VLZ"));
    for (const QString& file : {chosen, stale})
        Write(file, QByteArray("这是一个文本文件，不是工程。\n"));
    CSysRegistry().WriteValues(QStringLiteral("ProjectFileName"), {m_projectPath, stale});
    CSysRegistry().WriteValue(QStringLiteral("ActiveProjectName"), m_projectPath);
    m_dialogs->FileAnswers = {chosen};
    m_dialogs->MessageBoxes.clear();

    const auto entries = [](const QComboBox& box) {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    };
    QStringList afterChoice;
    QStringList afterPick;
    QString selectedAfterChoice;
    QString selectedAfterPick;
    QString nameShown;
    CModalSteps steps;
    steps.On<TOpenProject>([&](TOpenProject& dialog) {
        QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton); // ...
        afterChoice = entries(*dialog.ComboBox1);
        selectedAfterChoice = dialog.ComboBox1->currentText();
        // The stale entry picked with the arrow keys.
        const bool below = dialog.ComboBox1->findText(stale) > dialog.ComboBox1->currentIndex();
        dialog.ComboBox1->setFocus();
        QTest::keyClick(dialog.ComboBox1, below ? Qt::Key_Down : Qt::Key_Up);
        afterPick = entries(*dialog.ComboBox1);
        selectedAfterPick = dialog.ComboBox1->currentText();
        nameShown = dialog.Fields->Edits[0]->text();
        QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton); // 取消
    });
    ASSERT_TRUE(user.Run(QStringLiteral("Action_OpenProject")));
    EXPECT_EQ(steps.Pending(), 0);

    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 2);
    EXPECT_EQ(m_dialogs->MessageBoxes[0].message,
              QStringLiteral("无法打开数据库 %1\n文件不是有效的数据库").arg(chosen));
    EXPECT_EQ(m_dialogs->MessageBoxes[1].message,
              QStringLiteral("无法打开数据库 %1\n文件不是有效的数据库").arg(stale));
    EXPECT_FALSE(afterChoice.contains(chosen)) << afterChoice.join(", ").toStdString();
    EXPECT_EQ(selectedAfterChoice.toStdString(), m_projectPath.toStdString());
    EXPECT_EQ(afterPick.join(", ").toStdString(), m_projectPath.toStdString());
    EXPECT_EQ(selectedAfterPick.toStdString(), m_projectPath.toStdString());
    EXPECT_EQ(nameShown, Global().ProjectData().ProjectName);
    QStringList recent;
    CSysRegistry().ReadValues(QStringLiteral("ProjectFileName"), recent);
    EXPECT_EQ(recent.join(", ").toStdString(), m_projectPath.toStdString());

    EXPECT_EQ(Global().ProjectFilePath(), m_projectPath);
    EXPECT_EQ(m_window->TreeWidget()->currentItem(), roomRow);
    for (QTreeWidgetItem* up = roomRow->parent(); up; up = up->parent())
        EXPECT_TRUE(up->isExpanded()) << up->text(0).toStdString();
    EXPECT_NE(m_window->OpenPage(), nullptr);
}

// The stored no-date day shows as an empty date, and a date left empty is stored as that day.
TEST_F(ProjectCommandsTest, ADateNeverSetShowsEmptyAndStaysUnset)
{
    TProjectInfoFields fields;
    const struct
    {
        QDate stored;
        const char* shown;
        QDate saved;
    } cases[] = {
        {CProjectData::NoDate(), "", CProjectData::NoDate()},
        {QDate(2024, 5, 6), "2024年5月6日", QDate(2024, 5, 6)},
        {QDate(), "", CProjectData::NoDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        CProjectData data;
        data.DesignDate = c.stored;
        fields.LoadFromData(data);
        EXPECT_EQ(fields.DateTimePicker1->text().trimmed(), QString::fromUtf8(c.shown));
        data.DesignDate = QDate(2000, 1, 1);
        fields.SaveToData(data);
        EXPECT_EQ(data.DesignDate, c.saved);
    }
}

TEST_F(ProjectCommandsTest, ProjectSummaryWritesTheRowOnOkOnly)
{
    const QString path = BlankProject(QStringLiteral("概况"));
    {
        CDbConnection connection(QStringLiteral("prepare"));
        connection.Open(path);
        CDbQuery query(connection);
        query.SetSQL(CSQLStatement("update ProjectParameter set Unit = 5, ProjectName = '旧名称'"));
        query.ExecSQL();
    }
    Global().OpenProject(path);
    const struct
    {
        int result;
        const char* name;
        int unit;
    } cases[] = {{mrCancel, "旧名称", 5}, {mrOk, "Bob's 工程", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerWithDialog<TProjectSurveyForm>("Action_ProjectSummary", [&](TProjectSurveyForm& form) {
            // A stored unit other than 0 and 1 shows as the last item.
            EXPECT_TRUE(form.Fields->Units[1]->isChecked());
            // The face of the program's dialogs, 15658211 as 0x00BBGGRR.
            EXPECT_EQ(form.palette().color(QPalette::Window), QColor(227, 236, 238));
            form.Fields->Edits[0]->setText(QStringLiteral("Bob's 工程"));
            QTest::mouseClick(c.result == mrOk ? form.Button2 : form.Button3, Qt::LeftButton);
            EXPECT_FALSE(form.isVisible());
        });
        Global().OpenProject(QString());
        Global().OpenProject(path);
        EXPECT_EQ(Global().ProjectData().ProjectName, QString::fromUtf8(c.name));
        EXPECT_EQ(Global().ProjectData().Unit, c.unit);
    }
}

// The exchange file is written beside the open project, and the user is told where to find it.
TEST_F(ProjectCommandsTest, ExchangeFileIsWrittenIntoTheProjectFolder)
{
    const QString path = BlankProject(QStringLiteral("交换"));
    Global().OpenProject(path);
    CNodeData& root = CTreeView2DB::Current().Root();
    m_window->AddElementUnderNode(root.TreeItem(), 1);
    ASSERT_EQ(root.ChildCount(), 1);
    Trigger("Action_XML");
    EXPECT_EQ(m_dialogs->Messages, QStringList{QStringLiteral("成功导出vlzx文件，可到工程目录查看。")});
    const QByteArray file = Read(m_temp.filePath(QStringLiteral("交换/交换.vlzx")));
    EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\"?>\n<VLZXML>")) << file.left(100).toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("<Building key=\"Building%1\" Name=\"%2\"")
                                  .arg(root.Child(0)->GetElementId())
                                  .arg(root.Child(0)->Caption())
                                  .toUtf8()));
}

} // namespace

namespace {
// The program's own message boxes and file dialogs, as a user meets them.
class OpenDialogRealBoxesTest : public ProjectCommandsTest
{
protected:
    OpenDialogRealBoxesTest() { RealDialogs = true; }
};
} // namespace

// A recent entry that is not a database: its preview fails once the dialog is on screen, the box
// names the cause in Chinese alone, and afterwards the dialog still has its row of 确定 and 取消.
TEST_F(OpenDialogRealBoxesTest, ARecentFileThatIsNoDatabaseLeavesTheDialogWhole)
{
    const QString garbage = m_temp.filePath(QStringLiteral("坏的.VLZ"));
    Write(garbage, QByteArray(4096, 'x'));
    CSysRegistry().WriteValues(QStringLiteral("ProjectFileName"), {garbage});
    CSysRegistry().WriteValue(QStringLiteral("ActiveProjectName"), garbage);

    QString boxText;
    bool dialogOnScreen = false;
    QRect dialogRect;
    QList<QRect> buttons;
    bool buttonsShown = false;
    CModalSteps steps;
    steps.On<QMessageBox>([&](QMessageBox& box) {
        boxText = box.text();
        // Run inside the dialog's show event, the box came before the dialog's window was shown, and
        // under a window manager the dialog then lost its last row.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TOpenProject*>(widget))
                dialogOnScreen = dialog->windowHandle() && dialog->windowHandle()->isVisible();
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == QMessageBox::AcceptRole)
                QTest::mouseClick(button, Qt::LeftButton);
    });
    steps.On<TOpenProject>([&](TOpenProject& dialog) {
        dialogRect = dialog.rect();
        buttonsShown = dialog.FlatButton2->isVisible() && dialog.FlatButton3->isVisible();
        buttons = {QRect(dialog.FlatButton2->mapTo(&dialog, QPoint()), dialog.FlatButton2->size()),
                   QRect(dialog.FlatButton3->mapTo(&dialog, QPoint()), dialog.FlatButton3->size())};
        QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
    });
    MainWindowUser user(*m_window);
    ASSERT_TRUE(user.Run(QStringLiteral("Action_OpenProject")));
    EXPECT_EQ(steps.Pending(), 0);

    EXPECT_EQ(boxText, QStringLiteral("无法打开数据库 %1\n文件不是有效的数据库").arg(garbage));
    EXPECT_TRUE(dialogOnScreen);
    EXPECT_TRUE(buttonsShown);
    for (const QRect& button : buttons)
        EXPECT_TRUE(dialogRect.contains(button)) << button.x() << ',' << button.y();
    EXPECT_FALSE(Global().IsProjectOpen());
}

namespace {
// The refusal of a project reaches the user through the program's exception display, as in the
// program: a window test whose command raises needs the program's application object.
class RefusedProjectTest : public ProjectCommandsTest
{
protected:
    void SetUp() override
    {
        if (!EnsureProgramApplication())
            GTEST_SKIP() << "the program's application object is needed: run the case alone";
        ProjectCommandsTest::SetUp();
    }
};
} // namespace

// A project whose tables are at schema 44 but whose version tag no upgrade step covers used to be
// stamped 57 without its steps, and one tagged 57 was opened as it was; both then failed at every
// run: the window refuses them, byte for byte unchanged, and says why.
TEST_F(RefusedProjectTest, AProjectWhoseVersionTagItsTablesDoNotBearOutIsRefusedUnchanged)
{
    const QString path = BlankProject(QStringLiteral("旧版本"));
    {
        CDbConnection connection(QStringLiteral("schema44"));
        connection.Open(path);
        COldSchema::DowngradeProject(connection, 44);
    }
    MainWindowUser user(*m_window);
    for (const SMisleadingVersionTag& tagged : MisleadingVersionTags()) {
        SCOPED_TRACE(tagged.Tag.toStdString());
        {
            CDbConnection connection(QStringLiteral("tag"));
            connection.Open(path);
            CDbQuery query(connection);
            query.SetSQL(CSQLStatement("update tbl_registry set f_value = ? where f_key = 'prjversion'",
                                       {tagged.Tag}));
            query.ExecSQL();
        }
        const QByteArray before = Read(path);
        m_dialogs->MessageBoxes.clear();
        m_dialogs->FileAnswers = {path};
        CModalSteps steps;
        steps.On<TOpenProject>([](TOpenProject& dialog) {
            QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton);
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        ASSERT_TRUE(user.Run(QStringLiteral("Action_OpenProject")));
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_FALSE(Global().IsProjectOpen());
        EXPECT_EQ(Read(path), before);
        EXPECT_FALSE(QFileInfo::exists(m_temp.filePath(QStringLiteral("旧版本/Backup"))));
        ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty());
        EXPECT_TRUE(m_dialogs->MessageBoxes.last().message.contains(tagged.Expected()))
            << m_dialogs->MessageBoxes.last().message.toStdString();
    }
}

// The exchange file of the open project, chosen in 打开工程 as a hand does, is no project: the box
// says what the file is, the path leaves the list of recent projects at once, and 确定 opens the
// project still selected, the open one, with its tree.
TEST_F(RefusedProjectTest, AnExchangeFileIsRefusedAndTheOpenProjectStaysOpen)
{
    const QString path = BlankProject(QStringLiteral("交换"));
    Global().OpenProject(path);
    m_window->AddElementUnderNode(CTreeView2DB::Current().Root().TreeItem(), 1);
    const QStringList tree = TreeCaptions();
    ASSERT_EQ(tree.size(), 1);
    MainWindowUser user(*m_window);
    ASSERT_TRUE(user.Run(QStringLiteral("Action_XML")));
    const QString exchange = m_temp.filePath(QStringLiteral("交换/交换.vlzx"));
    ASSERT_TRUE(QFileInfo::exists(exchange));
    const QByteArray before = Read(exchange);
    CSysRegistry().WriteValues(QStringLiteral("ProjectFileName"), {path});

    m_dialogs->MessageBoxes.clear();
    m_dialogs->FileAnswers = {exchange};
    CModalSteps steps;
    steps.On<TOpenProject>([](TOpenProject& dialog) {
        QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton); // ...
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton); // 确定
    });
    ASSERT_TRUE(user.Run(QStringLiteral("Action_OpenProject")));
    EXPECT_EQ(steps.Pending(), 0);

    EXPECT_EQ(Global().ProjectFilePath(), path);
    EXPECT_EQ(TreeCaptions(), tree);
    EXPECT_EQ(m_window->TreeWidget()->topLevelItemCount(), 1) << "the window still shows the project";
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 1);
    for (const auto& box : m_dialogs->MessageBoxes)
        EXPECT_TRUE(box.message.startsWith(
            QStringLiteral("“%1”是工程交换文件（*.vlzx）").arg(QDir::toNativeSeparators(exchange))))
            << box.message.toStdString();
    QStringList recent;
    CSysRegistry().ReadValues(QStringLiteral("ProjectFileName"), recent);
    EXPECT_EQ(recent, QStringList{path});
    EXPECT_EQ(Read(exchange), before);
}
