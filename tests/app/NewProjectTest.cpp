#include "app/TNewModuleForm.h"
#include "app/TNewProject.h"
#include "climate/forms/TProject_WeatherParamInput.h"
#include "library/forms/TBaseEdit.h"
#include "library/forms/TLIB_LayeredForms.h"
#include "library/forms/TMetrailTree.h"
#include "model/CNodeData.h"
#include "model/COutsideWall.h"
#include "model/CProjectData.h"
#include "model/CSysRegistry.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "project/CNewProjectMaker.h"
#include "project/CProjectTemplates.h"
#include "project/CSystemGlobalData.h"
#include "tests/app/CProjectHeldElsewhere.h"
#include "tests/app/CQuestionAnswers.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CReaderElsewhere.h"
#include "tests/support/NewFilePermissions.h"
#include "tools/CDemoProject.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QListWidget>
#include <QMap>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Answers the modal dialogs the commands open: each handler gets its dialog type; any other modal
// dialog (the weather dialog, say) is cancelled.
class CModalDriver
{
public:
    CModalDriver()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    std::function<void(TNewProject&)> OnNewProject;
    std::function<void(TNewModuleForm&)> OnNewModule;
    int NewProjectDialogs = 0;
    int NewModuleDialogs = 0;
    QStringList Cancelled; // the other modal dialogs, by title and message

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<TNewProject*>(modal)) {
            ++NewProjectDialogs;
            if (OnNewProject)
                OnNewProject(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        } else if (auto* form = qobject_cast<TNewModuleForm*>(modal)) {
            ++NewModuleDialogs;
            if (OnNewModule)
                OnNewModule(*form);
            if (form->isVisible())
                form->reject();
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            // Named, so that a project that did not open says which box stood in its way.
            const auto* box = qobject_cast<QMessageBox*>(other);
            Cancelled << other->windowTitle() + (box ? QStringLiteral(": ") + box->text() : QString());
            other->reject();
        }
    }

    QTimer m_timer;
};

int CountIn(const QString& databaseFile, const QString& sql, const QVariantList& values = {})
{
    CDbConnection connection(QStringLiteral("NewProjectTestRead"));
    connection.Open(databaseFile);
    CDbQuery query(connection);
    OpenQueryGuarded(query, CSQLStatement(sql, values));
    const int count = query.Field(0).toInt();
    query.Close();
    connection.Close();
    return count;
}

// Types the text into the box as a hand does: a click, all of it selected, the text through the input
// method, as Chinese is typed.
void TypeInto(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(box, &typed);
}

class NewProjectTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp(); // makes the application the driver's timer needs
        m_modal = std::make_unique<CModalDriver>();
        ASSERT_TRUE(m_location.isValid());
    }

    // Runs New, filling the dialog with the name under m_location (blank project unless a
    // template is named) and pressing OK; shown again, the project not made, the dialog holds the
    // name and is cancelled.
    void RunNew(const QString& name, const QString& templateName = QString())
    {
        int shown = 0;
        Driver().OnNewProject = [&](TNewProject& dialog) {
            if (shown++ > 0) {
                EXPECT_EQ(dialog.Edit1->text(), name);
                QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
                return;
            }
            dialog.SaveLocation = m_location.path();
            dialog.Edit1->setText(name);
            dialog.ControlEdit2->setText(QStringLiteral(" 办公楼工程 "));
            dialog.ControlEdit5->setText(QStringLiteral("张工"));
            if (!templateName.isEmpty()) {
                dialog.ComboBox1->setCurrentText(templateName);
                dialog.SetRadioGroup2Index(1);
            }
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        };
        Trigger("Action_NewProject");
    }

    QString FileOf(const QString& name) const
    {
        return m_location.path() + '/' + name + '/' + name + QStringLiteral(".VLZ");
    }

    QTemporaryDir m_location;
    std::unique_ptr<CModalDriver> m_modal;
    CModalDriver& Driver() { return *m_modal; }
};

TEST_F(NewProjectTest, BlankProjectTakesTheSystemDefaultsAndTheTypedParameters)
{
    ShowWindow();
    RunNew(QStringLiteral("新工程"));

    const QString file = FileOf(QStringLiteral("新工程"));
    CSystemGlobalData& global = CSystemGlobalData::Current();
    ASSERT_TRUE(global.IsProjectOpen()) << Driver().Cancelled.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QFileInfo(global.ProjectFilePath()).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
    EXPECT_EQ(global.ProjectData().ProjectName, QStringLiteral(" 办公楼工程 ")) << "kept as typed";
    EXPECT_EQ(global.ProjectData().Designer, QStringLiteral("张工"));
    EXPECT_TRUE(m_window->Action(QStringLiteral("N31"))->isEnabled());

    const QString sysData = TDM_SysParam::Current().SysDataPath();
    int count = 0;
    const CNewProjectMaker::LibraryDefault* libraries = CNewProjectMaker::LibraryDefaults(count);
    for (int i = 0; i < count; ++i) {
        const QString table = QString::fromLatin1(libraries[i].Table);
        const QString id = TDM_Project::Current().QueryString(
            CSQLStatement("select I_Value from Initialization where I_Name = ?",
                          {QString::fromLatin1(libraries[i].DefaultName)}));
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(TDM_Project::Current().QueryInt(
                      CSQLStatement(QStringLiteral("select count(*) from %1 where ID = ?").arg(table), {id})),
                  1)
            << "the default names a record of the new project";
        if (libraries[i].Envelope) {
            EXPECT_EQ(TDM_Project::Current().QueryInt(
                          CSQLStatement(QStringLiteral("select count(*) from %1").arg(table))),
                      1)
                << "only the default record";
        }
    }
    EXPECT_EQ(TDM_Project::Current().QueryInt(CSQLStatement("select count(*) from Initialization")),
              CountIn(sysData, QStringLiteral("select count(*) from Initialization")));
    EXPECT_EQ(TDM_Project::Current().QueryInt(CSQLStatement("select count(*) from Schedule")),
              CountIn(sysData, QStringLiteral("select count(*) from Schedule")));
    QStringList recent;
    CSysRegistry().ReadValues(QStringLiteral("ProjectFileName"), recent);
    EXPECT_TRUE(recent.contains(file));

    // A building added with the tree commands is kept in the new file.
    CNodeData* building = CTreeView2DB::Current().Root().CreateChild(1, QString(), nullptr, 0);
    ASSERT_NE(building, nullptr);
    const QString caption = building->Caption();
    global.OpenProject(QString());
    global.OpenProject(file);
    EXPECT_NE(CTreeView2DB::Current().Root().FindNodeByCaption(1, caption), nullptr);
    EXPECT_EQ(global.ProjectData().ProjectName, QStringLiteral(" 办公楼工程 "));
}

// The room and storey uses of a new project are those of the system library, every value alike:
// otherwise picking a use from the system data on a room's page asks which of two to keep.
TEST_F(NewProjectTest, TheUsesOfANewProjectAreThoseOfTheSystemLibrary)
{
    ShowWindow();
    RunNew(QStringLiteral("用途"));
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen()) << Driver().Cancelled.join(QLatin1Char('\n')).toStdString();
    // Every value of every use by name, as "column=value" in the system table's column order.
    const auto uses = [](const QString& file, const QString& table, const QStringList& columns) {
        CDbConnection connection(QStringLiteral("NewProjectTestUses"));
        connection.Open(file);
        QMap<QString, QStringList> rows;
        {
            CDbQuery query(connection);
            OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select * from %1").arg(table)));
            for (query.First(); !query.Eof(); query.Next()) {
                QStringList values;
                for (const QString& column : columns)
                    values << column + '=' + query.FieldByName(column).toString();
                rows.insert(query.AsString(QStringLiteral("Name")), values);
            }
        }
        connection.Close();
        return rows;
    };
    const QString sysData = TDM_SysParam::Current().SysDataPath();
    for (const QString& table : {QStringLiteral("RoomOccupation"), QStringLiteral("StoreyOccupation")}) {
        SCOPED_TRACE(table.toStdString());
        QStringList columns;
        {
            CDbConnection connection(QStringLiteral("NewProjectTestColumns"));
            connection.Open(sysData);
            CDbQuery query(connection);
            OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select * from %1 where 1<>1").arg(table)));
            columns = query.FieldNames();
            columns.removeAll(QStringLiteral("ID"));
        }
        const QMap<QString, QStringList> system = uses(sysData, table, columns);
        const QMap<QString, QStringList> project =
            uses(CSystemGlobalData::Current().ProjectFilePath(), table, columns);
        ASSERT_FALSE(system.isEmpty());
        EXPECT_EQ(project.keys(), system.keys());
        for (auto it = system.cbegin(); it != system.cend(); ++it)
            EXPECT_EQ(project.value(it.key()).join(QStringLiteral(", ")).toStdString(),
                      it.value().join(QStringLiteral(", ")).toStdString())
                << it.key().toStdString();
    }
}

// A new project's constructions carried no layers: the layer editor opened empty on the default
// wall and on its 创建副本, and a user could not thicken its insulation without copying the record
// again from the system data. Each construction comes with the layers of the system's record.
TEST_F(NewProjectTest, TheDefaultWallOfANewProjectAndItsCopyOpenWithTheirLayers)
{
    ShowWindow();
    RunNew(QStringLiteral("分层"));
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen()) << Driver().Cancelled.join(QLatin1Char('\n')).toStdString();
    const int id = TDM_Project::Current().QueryInt(
        CSQLStatement("select I_Value from Initialization where I_Name = 'OutsideWallName'"));
    QStringList layers;
    {
        CDbConnection connection(QStringLiteral("NewProjectTestLayers"));
        connection.Open(TDM_SysParam::Current().SysDataPath());
        CDbQuery query(connection);
        OpenQueryGuarded(query, CSQLStatement("select Name from Material_detail where StructID = ? and Type = 0 "
                                              "order by ItemIndex",
                                              {id}));
        for (query.First(); !query.Eof(); query.Next())
            layers << query.Field(0).toString();
    }
    ASSERT_GE(layers.size(), 3);
    m_modal.reset(); // the editor's window is answered below

    TLIB_OutsideWallForm form;
    form.show();
    QTreeWidget* tree = form.MetrailTree1->TreeView1;
    QTreeWidgetItem* wall = form.RecordItem(1, id);
    ASSERT_NE(wall, nullptr);
    for (QTreeWidgetItem* up = wall->parent(); up; up = up->parent())
        tree->expandItem(up);
    tree->scrollToItem(wall);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(wall).center());
    // The layers as the editor lists them, by the names of their materials.
    const auto shownLayers = [&form] {
        QStringList shown;
        CModalSteps steps;
        steps.On<TBaseEdit>([&shown](TBaseEdit& editor) {
            CRejectAtEnd guard(editor);
            for (int row = 0; row < editor.ListBox1->count(); ++row)
                shown << editor.ListBox1->item(row)->text();
            editor.close();
        });
        QTest::mouseClick(form.LayerButton, Qt::LeftButton);
        EXPECT_EQ(steps.Pending(), 0);
        return shown;
    };
    QList<int> records;
    for (const char* record : {"the default wall", "its 创建副本"}) {
        SCOPED_TRACE(record);
        records << form.RecordId();
        const QStringList shown = shownLayers();
        ASSERT_EQ(shown.size(), layers.size()) << shown.join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < layers.size(); ++i)
            EXPECT_TRUE(shown[i].contains(layers[i])) << shown[i].toStdString() << " / " << layers[i].toStdString();
        QTest::mouseClick(form.MetrailTree1->ToolBar1->widgetForAction(form.MetrailTree1->Action_clone), Qt::LeftButton);
    }
    EXPECT_EQ(records.first(), id);
    EXPECT_NE(records.last(), id);
    QTest::mouseClick(form.FlatButton3, Qt::LeftButton);
}

TEST_F(NewProjectTest, RefusalsLeaveEverythingAsItWas)
{
    ShowWindow();
    RunNew(QStringLiteral("甲"));
    const QString file = FileOf(QStringLiteral("甲"));
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), file);

    // The open project's own name: told, and it stays open.
    m_dialogs->MessageBoxes.clear();
    RunNew(QStringLiteral("甲"));
    ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty());
    EXPECT_EQ(m_dialogs->MessageBoxes.first().caption, QStringLiteral("工程正在使用"));
    EXPECT_EQ(CSystemGlobalData::Current().ProjectFilePath(), file);

    // A folder two levels down is not made: the dialog comes back with what was typed.
    m_dialogs->MessageBoxes.clear();
    const QString folder = m_location.path() + QStringLiteral("/无/乙");
    int shown = 0;
    Driver().OnNewProject = [&](TNewProject& dialog) {
        if (shown++ > 0) {
            EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("乙"));
            EXPECT_EQ(dialog.Edit2->text(), folder);
            EXPECT_EQ(dialog.ControlEdit2->text(), QStringLiteral("综合楼"));
            QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
            return;
        }
        dialog.SaveLocation = m_location.path() + QStringLiteral("/无");
        dialog.Edit1->setText(QStringLiteral("乙"));
        dialog.ControlEdit2->setText(QStringLiteral("综合楼"));
        dialog.FlatButton2->click();
    };
    Trigger("Action_NewProject");
    EXPECT_EQ(shown, 2);
    ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty());
    EXPECT_EQ(m_dialogs->MessageBoxes.first().message, QStringLiteral("无法创建文件夹"));
    EXPECT_EQ(CSystemGlobalData::Current().ProjectFilePath(), file);

    // Cancelled dialog.
    Driver().OnNewProject = [](TNewProject& dialog) {
        QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
    };
    Trigger("Action_NewProject");
    EXPECT_EQ(Driver().NewProjectDialogs, 5);
    EXPECT_EQ(CSystemGlobalData::Current().ProjectFilePath(), file);
}

TEST_F(NewProjectTest, OverwriteAsksAndReplacesTheOldProjectFiles)
{
    ShowWindow();
    RunNew(QStringLiteral("丙"));
    const QString file = FileOf(QStringLiteral("丙"));
    const QString folder = QFileInfo(file).path();
    CTreeView2DB::Current().Root().CreateChild(1, QString(), nullptr, 0);
    CSystemGlobalData::Current().OpenProject(QString());
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("temp")));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("CAD")));
    for (const char* name : {"temp/x.txt", "丙.dat", "丙.rst", "丙.qcd", "丙.run", "丙.VLZ-journal", "CAD/一层.dxf",
                             "OutPutConfig.data"}) {
        QFile stray(folder + '/' + QString::fromUtf8(name));
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    }

    // Declined: the old project is untouched.
    m_dialogs->MessageBoxAnswers = {2};
    RunNew(QStringLiteral("丙"));
    EXPECT_EQ(m_dialogs->MessageBoxes.last().caption, QStringLiteral("工程已经存在"));
    EXPECT_EQ(m_dialogs->MessageBoxes.last().defaultButton, 2) << "Enter keeps the project";
    EXPECT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_EQ(CountIn(file, QStringLiteral("select count(*) from Building")), 1);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/丙.dat")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Backup")));

    // Accepted: a fresh project, without the old files, and no second recent-project row.
    m_dialogs->MessageBoxAnswers = {6};
    RunNew(QStringLiteral("丙"));
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), file);
    EXPECT_EQ(CTreeView2DB::Current().Root().FindNodeByCaption(1, QString()), nullptr);
    EXPECT_EQ(TDM_Project::Current().QueryInt(CSQLStatement("select count(*) from Building")), 0);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/temp")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/丙.dat")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/丙.rst")));
    // The old CAD model and operating schemes would otherwise become the blank project's own.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/丙.qcd")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/丙.run")));
    EXPECT_TRUE(m_dialogs->Messages.isEmpty()) << m_dialogs->Messages.join('\n').toStdString();
    // They are whole in the backup, which the notice names.
    const QStringList kept = QDir(folder + QStringLiteral("/Backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(kept.size(), 1);
    const QDir backup(folder + QStringLiteral("/Backup/") + kept.first());
    EXPECT_EQ(CountIn(backup.filePath(QStringLiteral("丙.VLZ")), QStringLiteral("select count(*) from Building")), 1);
    // With the journal of a write cut short, the folder's drawings and settings it opens with and
    // the temporary files that went with it.
    for (const char* name :
         {"丙.dat", "丙.rst", "丙.qcd", "丙.run", "丙.VLZ-journal", "CAD/一层.dxf", "OutPutConfig.data", "temp/x.txt"})
        EXPECT_TRUE(backup.exists(QString::fromUtf8(name))) << name;
    EXPECT_EQ(m_dialogs->MessageBoxes.last().caption, QStringLiteral("新建工程"));
    EXPECT_TRUE(m_dialogs->MessageBoxes.last().message.contains(QDir::toNativeSeparators(backup.path())))
        << m_dialogs->MessageBoxes.last().message.toStdString();
    QStringList recent;
    CSysRegistry().ReadValues(QStringLiteral("ProjectFileName"), recent);
    EXPECT_EQ(recent.count(file), 1);
}

// A project is there whatever the letters of its database's suffix, and also when only its CAD
// model or schemes are left: either is asked about, Enter keeps it, and 覆盖 keeps it in Backup.
TEST_F(NewProjectTest, AProjectSpelledOtherwiseOrWithoutItsDatabaseIsAskedAboutAndKept)
{
    ShowWindow();
    RunNew(QStringLiteral("丁"));
    const QString folder = QFileInfo(FileOf(QStringLiteral("丁"))).path();
    CSystemGlobalData::Current().OpenProject(QString());
    ASSERT_TRUE(QFile::rename(FileOf(QStringLiteral("丁")), folder + QStringLiteral("/丁.vlz")));
    const struct
    {
        const char* what;
        QStringList files; // of the old project, beside the database of the new one's name
    } cases[] = {
        {"database spelled .vlz", {QStringLiteral("丁.vlz"), QStringLiteral("丁.qcd")}},
        {"CAD model left alone", {QStringLiteral("丁.qcd")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.files.contains(QStringLiteral("丁.vlz")))
            QFile::remove(folder + QStringLiteral("/丁.vlz"));
        for (const QString& name : c.files) {
            QFile file(folder + '/' + name);
            if (!file.exists())
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QDir(folder + QStringLiteral("/Backup")).removeRecursively();
        m_dialogs->MessageBoxAnswers = {2};
        m_dialogs->MessageBoxes.clear();
        RunNew(QStringLiteral("丁"));
        ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty());
        EXPECT_EQ(m_dialogs->MessageBoxes.first().caption, QStringLiteral("工程已经存在"));
        EXPECT_EQ(m_dialogs->MessageBoxes.first().defaultButton, 2);
        for (const QString& name : c.files)
            EXPECT_TRUE(QFile::exists(folder + '/' + name)) << name.toStdString();

        m_dialogs->MessageBoxAnswers = {6};
        RunNew(QStringLiteral("丁"));
        ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), FileOf(QStringLiteral("丁")));
        const QStringList kept =
            QDir(folder + QStringLiteral("/Backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(kept.size(), 1);
        for (const QString& name : c.files) {
            EXPECT_FALSE(QFile::exists(folder + '/' + name)) << name.toStdString();
            EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Backup/") + kept.first() + '/' + name))
                << name.toStdString();
        }
        CSystemGlobalData::Current().OpenProject(QString());
        QFile::remove(FileOf(QStringLiteral("丁")));
    }
}

// A new project is the user's file: it takes the permissions the user gives new files, so that a
// teammate in a group-writable folder can open it too.
TEST_F(NewProjectTest, ANewProjectTakesTheUsersPermissionsForNewFiles)
{
    ShowWindow();
    const mode_t saved = ::umask(022);
    int n = 0;
    for (const SUmaskCase& c : UmaskCases()) {
        SCOPED_TRACE(c.Mask);
        ::umask(c.Mask);
        const QString name = QStringLiteral("共享工程%1").arg(++n);
        RunNew(name);
        ::umask(022);
        ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), FileOf(name));
        EXPECT_EQ(UnixPermissions(FileOf(name)), c.Permissions);
    }
    ::umask(saved);
}

// Lowers the size of file this process may write, so that a copy fails part way as on a full disk.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
};

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The old project is replaced only once a copy of it is whole: a copy the disk refuses keeps it.
TEST_F(NewProjectTest, ReplacingAProjectKeepsItWhenItsCopyCannotBeWrittenAndDatesTheNewOne)
{
    ShowWindow();
    RunNew(QStringLiteral("己"));
    const QString file = FileOf(QStringLiteral("己"));
    const QString folder = QFileInfo(file).path();
    CTreeView2DB::Current().Root().CreateChild(1, QString(), nullptr, 0);
    CSystemGlobalData::Current().OpenProject(QString());
    const QByteArray before = Bytes(file);
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    CNewProjectRequest request;
    request.FileName = QStringLiteral("己");
    request.Folder = folder;
    m_dialogs->MessageBoxAnswers = {6};
    {
        CFileSizeLimit limit(16 * 1024); // the project is far larger
        EXPECT_EQ(CNewProjectMaker::Create(request, nullptr), CNewProjectMaker::Result::Refused);
    }
    EXPECT_TRUE(m_dialogs->MessageBoxes.last().message.startsWith(QStringLiteral("无法备份原工程“己”，原工程未作任何修改")))
        << m_dialogs->MessageBoxes.last().message.toStdString();
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(CountIn(file, QStringLiteral("select count(*) from Building")), 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries) << "no part left";

    // Made without a dialog to date it, a new project carries the day it was made.
    m_dialogs->MessageBoxAnswers = {6};
    ASSERT_EQ(CNewProjectMaker::Create(request, nullptr), CNewProjectMaker::Result::Blank);
    EXPECT_EQ(CSystemGlobalData::Current().ProjectData().DesignDate, QDate::currentDate());
    EXPECT_EQ(TDM_Project::Current().QueryString(CSQLStatement("select DesignDate from ProjectParameter")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// A template name becomes a file name in the template folder; one that is not a plain file name
// would reach files elsewhere, such as the blank project itself.
TEST_F(NewProjectTest, TemplateNamesThatAreNotPlainFileNamesReachNoFile)
{
    ShowWindow();
    for (const QString& name :
         {QStringLiteral("a/b"), QStringLiteral("../Project/ProjectModule"), QStringLiteral(".."),
          QStringLiteral("."), QStringLiteral("a\\b"), QStringLiteral(" "), QStringLiteral("行一\n行二"),
          QString(300, QLatin1Char('x'))}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(CProjectTemplates::NameProblem(name).isEmpty());
        EXPECT_TRUE(CProjectTemplates::FileOf(name).isEmpty());
    }
    for (const QString& name : {QStringLiteral("Bob's"), QStringLiteral("a..b"), QStringLiteral("办公楼 v2")})
        EXPECT_TRUE(CProjectTemplates::NameProblem(name).isEmpty()) << name.toStdString();

    QString message;
    EXPECT_FALSE(CProjectTemplates::Make(
        QStringLiteral("../外面"), m_folder.File(QStringLiteral("Project/ProjectModule.dat")), message));
    EXPECT_TRUE(message.contains(QStringLiteral("不能用作文件名"))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(m_folder.File(QStringLiteral("外面.MDU"))));
    EXPECT_FALSE(CProjectTemplates::Exists(QStringLiteral("../外面")));

    // A stored row that names the blank project is neither offered nor used.
    const QString outside = QStringLiteral("../Project/ProjectModule");
    ExecQueryGuarded(TDM_SysParam::Current().Module,
                     CSQLStatement("insert into ModuleData (Name, Date) values (?, '')", {outside}));
    EXPECT_FALSE(CProjectTemplates::List().contains(outside));
    CNewProjectRequest request;
    request.FileName = QStringLiteral("庚");
    request.Folder = m_location.filePath(QStringLiteral("庚"));
    request.FromTemplate = true;
    request.TemplateName = outside;
    EXPECT_EQ(CNewProjectMaker::Create(request, nullptr), CNewProjectMaker::Result::Refused);
    ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty());
    EXPECT_TRUE(m_dialogs->MessageBoxes.last().message.contains(QStringLiteral("不能用作文件名")));
    EXPECT_FALSE(QFile::exists(CNewProjectMaker::ProjectFile(request.Folder, request.FileName)));
}

TEST_F(NewProjectTest, MissingDefaultLibraryRecordStopsBeforeAnythingIsMade)
{
    ShowWindow();
    {
        CDbConnection connection(QStringLiteral("NewProjectTestBreak"));
        connection.Open(TDM_SysParam::Current().SysDataPath());
        CDbQuery query(connection);
        ExecQueryGuarded(query,
                         CSQLStatement("delete from Roof_Lib where ID = (select cast(I_Value as integer) "
                                       "from Initialization where I_Name = 'RoofName')"));
        query.Close();
        connection.Close();
    }
    RunNew(QStringLiteral("丁"));
    ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty());
    EXPECT_TRUE(m_dialogs->MessageBoxes.last().message.contains(QStringLiteral("Roof_Lib")))
        << m_dialogs->MessageBoxes.last().message.toStdString();
    EXPECT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_FALSE(QFile::exists(FileOf(QStringLiteral("丁"))));
}

TEST_F(NewProjectTest, TemplatesAreMadeListedAndUsed)
{
    OpenSmallProject();
    const QString source = m_projectPath;

    // An empty name is refused in the dialog; a taken name asks again; quotes are kept.
    QStringList typed = {QString(), QStringLiteral("Bob's")};
    Driver().OnNewModule = [&](TNewModuleForm& form) {
        while (!typed.isEmpty() && form.isVisible()) {
            form.Edit1->setText(typed.takeFirst());
            form.Button1->click();
        }
    };
    Trigger("Action_MakeCurrentProjectToModule");
    EXPECT_TRUE(m_dialogs->Messages.contains(QStringLiteral("请输入模板名称!!!")));
    EXPECT_EQ(m_dialogs->MessageBoxes.last().caption, QStringLiteral("成功"));
    EXPECT_TRUE(CProjectTemplates::Exists(QStringLiteral("Bob's")));
    EXPECT_TRUE(QFile::exists(CProjectTemplates::FileOf(QStringLiteral("Bob's"))));

    m_dialogs->Messages.clear();
    typed = {QStringLiteral("bob's")}; // the table compares names without case
    Trigger("Action_MakeCurrentProjectToModule");
    EXPECT_TRUE(m_dialogs->Messages.contains(QStringLiteral("重名，请重新输入!!!")));
    EXPECT_EQ(Driver().NewModuleDialogs, 3) << "the dialog comes back after the duplicate, then is closed";

    // A row whose file is gone, and a second row of the same name.
    ExecQueryGuarded(
        TDM_SysParam::Current().Module,
        CSQLStatement("insert into ModuleData (Name, Date) values ('已删除', ''), ('Bob''s', '')"));
    TNewProject dialog;
    dialog.FormShow();
    ASSERT_EQ(dialog.ComboBox1->count(), 1);
    EXPECT_EQ(dialog.ComboBox1->itemText(0), QStringLiteral("Bob's"));
    EXPECT_TRUE(dialog.RadioGroup2->isEnabled());
    EXPECT_FALSE(CProjectTemplates::Exists(QStringLiteral("已删除"))) << "the stale row is gone for good";

    // A project from the template keeps the template's tree and tables.
    RunNew(QStringLiteral("戊"), QStringLiteral("Bob's"));
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), FileOf(QStringLiteral("戊")));
    EXPECT_NE(Node(3, QStringLiteral("房间1")), nullptr);
    EXPECT_EQ(TDM_Project::Current().QueryInt(CSQLStatement("select count(*) from OutsideWall_Lib")),
              CountIn(source, QStringLiteral("select count(*) from OutsideWall_Lib")));
}

// What a template holds is what the project made from it holds: a room's winter humidity of 30 %, its
// heating tolerances, noise, air speed and outdoor-air states, a lamp's coefficient, the building's
// height and the project's own room use, every value as typed, nothing set back to the program's.
TEST_F(NewProjectTest, AProjectFromATemplateHoldsEveryValueTheTemplateHolds)
{
    OpenSmallProject();
    CNodeData* room = Node(3, QStringLiteral("房间1"));
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->CreateChild(5, QString(), nullptr, 0), nullptr);
    const struct
    {
        const char* table;
        const char* column;
        const char* typed;
    } values[] = {
        {"Room", "WinterACRH", "30"},
        {"Room", "SummerACTemperature", "25"},
        {"Room", "RHVariation_Heating", "10"},
        {"Room", "TemperatureVariation_Heating", "1"},
        {"Room", "Noise", "45"},
        {"Room", "MaximumAirVelocity", "0.25"},
        {"Room", "NewWind_Temp_St", "28"},
        {"Room", "NewWind_Temp_Wt", "16"},
        {"Room", "NewWind_Humidity_Sh", "70"},
        {"Room", "NewWind_Humidity_Wh", "35"},
        {"Lighting", "SimultaneousUseCoefficient", "0.8"},
        {"Building", "BuildingHeight", "42.5"},
        {"RoomOccupation", "SummerACTemperature", "25"},
        {"RoomOccupation", "WinterACRH", "50"},
        {"RoomOccupation", "Noise", "45"},
        {"RoomOccupation", "MaximumAirVelocity", "0.25"},
        {"RoomOccupation", "RHVariation_Heating", "10"},
        {"RoomOccupation", "TemperatureVariation_Heating", "1"},
    };
    for (const auto& v : values)
        ExecQueryGuarded(TDM_Project::Current().Query,
                         CSQLStatement(QStringLiteral("update %1 set %2 = %3")
                                           .arg(QString::fromLatin1(v.table), QString::fromLatin1(v.column),
                                                QString::fromLatin1(v.typed))));
    Driver().OnNewModule = [](TNewModuleForm& form) {
        form.Edit1->setText(QStringLiteral("湿度30"));
        form.Button1->click();
    };
    Trigger("Action_MakeCurrentProjectToModule");
    ASSERT_TRUE(CProjectTemplates::Exists(QStringLiteral("湿度30")));

    RunNew(QStringLiteral("从模板"), QStringLiteral("湿度30"));
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), FileOf(QStringLiteral("从模板")))
        << Driver().Cancelled.join(QLatin1Char('\n')).toStdString();
    for (const auto& v : values) {
        const QString table = QString::fromLatin1(v.table);
        const QString column = QString::fromLatin1(v.column);
        EXPECT_EQ(TDM_Project::Current().QueryInt(
                      CSQLStatement(QStringLiteral("select count(*) from %1 where %2 <> ?").arg(table, column),
                                    {QString::fromLatin1(v.typed).toDouble()})),
                  0)
            << v.table << "." << v.column << " is not " << v.typed << " everywhere";
        EXPECT_GT(TDM_Project::Current().QueryInt(CSQLStatement(QStringLiteral("select count(*) from %1").arg(table))), 0)
            << v.table;
    }
}

// A template of 工程单位制 whose 建设单位, 计算人, 校对人 and 审定人 were typed: choosing it in 新建工程
// shows them in the boxes the user left empty, and the unit, so that what the dialog shows is what the
// project holds; a box typed over keeps what was typed, and 空工程 gives back empty boxes.
TEST_F(NewProjectTest, ChoosingATemplateShowsItsUnitAndPeopleAndTheProjectKeepsThem)
{
    OpenSmallProject();
    CProjectData& data = CSystemGlobalData::Current().ProjectData();
    data.Unit = 1;
    data.Owner = QStringLiteral("某建设单位");
    data.Designer = QStringLiteral("张工");
    data.Checker = QStringLiteral("李工");
    data.Examiner = QStringLiteral("王工");
    data.SaveProjectData();
    Driver().OnNewModule = [](TNewModuleForm& form) {
        form.Edit1->setText(QStringLiteral("工程单位"));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    };
    Trigger("Action_MakeCurrentProjectToModule");
    ASSERT_TRUE(CProjectTemplates::Exists(QStringLiteral("工程单位")));

    const auto radio = [](QWidget& dialog, const QString& text) {
        for (QRadioButton* button : dialog.findChildren<QRadioButton*>())
            if (button->text() == text)
                return button;
        return static_cast<QRadioButton*>(nullptr);
    };
    // On its round mark, as a hand clicks a choice.
    const auto choose = [&](QWidget& dialog, const QString& text) {
        QRadioButton* button = radio(dialog, text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    };
    const auto boxes = [](TNewProject& dialog) {
        return QStringList{dialog.ControlEdit4->text(), dialog.ControlEdit5->text(), dialog.ControlEdit6->text(),
                           dialog.ControlEdit7->text()};
    };
    QStringList shown, blank;
    bool engineering = false, international = false;
    Driver().OnNewProject = [&](TNewProject& dialog) {
        dialog.SaveLocation = m_location.path();
        dialog.Edit1->setText(QStringLiteral("从工程单位模板"));
        dialog.ComboBox1->setCurrentText(QStringLiteral("工程单位"));
        choose(dialog, QStringLiteral("模板"));
        shown = boxes(dialog);
        engineering = radio(dialog, QStringLiteral("工程单位制"))->isChecked();
        choose(dialog, QStringLiteral("空工程"));
        blank = boxes(dialog);
        international = radio(dialog, QStringLiteral("国际单位制"))->isChecked();
        choose(dialog, QStringLiteral("模板"));
        TypeInto(dialog.ControlEdit5, QStringLiteral("赵工"));
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
    };
    Trigger("Action_NewProject");
    EXPECT_EQ(shown, (QStringList{QStringLiteral("某建设单位"), QStringLiteral("张工"), QStringLiteral("李工"),
                                  QStringLiteral("王工")}));
    EXPECT_TRUE(engineering);
    EXPECT_EQ(blank, QStringList(4));
    EXPECT_TRUE(international);
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), FileOf(QStringLiteral("从工程单位模板")))
        << Driver().Cancelled.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TDM_Project::Current().QueryString(CSQLStatement(
                  "select Unit || ',' || Owner || ',' || Designer || ',' || Checker || ',' || Examiner from ProjectParameter")),
              QStringLiteral("1,某建设单位,赵工,李工,王工"));
}

// The demonstration (winter humidity 30 %) saved as a template: the project made from it gives the
// template's own 冬季总热负荷(全热) under design type 3, −46,123.25 W.
TEST_F(NewProjectTest, AProjectFromTheDemonstrationsTemplateGivesItsWinterLoad)
{
    ShowWindow();
    CSystemGlobalData::Current().OpenProject(m_folder.File(QStringLiteral("User/示例工程/示例工程.VLZ")));
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    Driver().OnNewModule = [](TNewModuleForm& form) {
        form.Edit1->setText(QStringLiteral("示例模板"));
        form.Button1->click();
    };
    Trigger("Action_MakeCurrentProjectToModule");
    RunNew(QStringLiteral("示例模板工程"), QStringLiteral("示例模板"));
    const QString file = FileOf(QStringLiteral("示例模板工程"));
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), file)
        << Driver().Cancelled.join(QLatin1Char('\n')).toStdString();
    CSystemGlobalData::Current().OpenProject(QString());
    QProcess tool;
    tool.start(BookTool(), {file, m_location.filePath(QStringLiteral("book.txt")), QStringLiteral("--type"),
                            QStringLiteral("3"), QStringLiteral("--summary"), QStringLiteral("--bin"), m_folder.Path()});
    ASSERT_TRUE(tool.waitForFinished(120000));
    const QString summary = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(summary.contains(QStringLiteral("冬季总热负荷(全热): -46123.25 ")))
        << summary.toStdString() << QString::fromUtf8(tool.readAllStandardError()).toStdString();
}

// The system library's default use typed 25 °C, 50 %, 45 dB and 0.25 m/s (and heating tolerances of
// 1 °C and 10 %) is what a blank project's use holds, as typed.
TEST_F(NewProjectTest, ABlankProjectTakesTheSystemLibrarysUseAsTyped)
{
    ShowWindow();
    const QString sysData = TDM_SysParam::Current().SysDataPath();
    const QString typed = QStringLiteral("SummerACTemperature = 25, WinterACRH = 50, Noise = 45, MaximumAirVelocity = 0.25, "
                                         "RHVariation_Heating = 10, TemperatureVariation_Heating = 1");
    {
        CDbConnection connection(QStringLiteral("NewProjectTestSystemUse"));
        connection.Open(sysData);
        CDbQuery query(connection);
        ExecQueryGuarded(query, CSQLStatement(QStringLiteral("update RoomOccupation set %1 where Name = '办公室'").arg(typed)));
    }
    RunNew(QStringLiteral("空工程"));
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), FileOf(QStringLiteral("空工程")))
        << Driver().Cancelled.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TDM_Project::Current().QueryString(CSQLStatement(
                  "select SummerACTemperature || ',' || WinterACRH || ',' || Noise || ',' || MaximumAirVelocity || ',' || "
                  "RHVariation_Heating || ',' || TemperatureVariation_Heating from RoomOccupation where Name = '办公室'")),
              QStringLiteral("25.0,50.0,45.0,0.25,10.0,1.0"));
}

// 生成模板 whose listing another program's read of the system data refuses is told with the cause
// and leaves no file behind that no list shows or removes.
TEST_F(NewProjectTest, ATemplateTheSystemDataRefusesLeavesNoFile)
{
    OpenSmallProject();
    CReaderElsewhere reader(TDM_SysParam::Current().SysParamPath());
    ASSERT_TRUE(reader.Reading());
    Driver().OnNewModule = [](TNewModuleForm& form) {
        form.Edit1->setText(QStringLiteral("标准层模板"));
        form.Button1->click();
    };
    Trigger("Action_MakeCurrentProjectToModule");
    ASSERT_FALSE(m_dialogs->MessageBoxes.isEmpty());
    EXPECT_TRUE(m_dialogs->MessageBoxes.last().message.contains(QStringLiteral("模板“标准层模板”未能保存")))
        << m_dialogs->MessageBoxes.last().message.toStdString();
    EXPECT_NE(m_dialogs->MessageBoxes.last().caption, QStringLiteral("成功"));
    reader.Release();
    EXPECT_FALSE(CProjectTemplates::Exists(QStringLiteral("标准层模板")));
    EXPECT_FALSE(QFile::exists(CProjectTemplates::FileOf(QStringLiteral("标准层模板"))));
}

TEST_F(NewProjectTest, TheDialogKeepsItsButtonsOnTheScreenOverAWindowReachingPastIt)
{
    ShowWindow();
    const QRect desk = m_window->screen()->availableGeometry();
    // The window's lower half lies below the screen: centred on it, the dialog's buttons would too.
    m_window->setGeometry(desk.left(), desk.top() + desk.height() / 2, desk.width(), desk.height());
    QApplication::processEvents();
    QStringList outside;
    Driver().OnNewProject = [&](TNewProject& dialog) {
        for (QWidget* button : std::initializer_list<QWidget*>{dialog.FlatButton2, dialog.FlatButton3})
            if (!desk.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                outside << static_cast<TBMPButton*>(button)->Caption();
        if (dialog.height() < dialog.minimumSizeHint().height())
            outside << QStringLiteral("the rows");
        QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
    };
    Trigger("Action_NewProject");
    EXPECT_EQ(Driver().NewProjectDialogs, 1);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char(' ')).toStdString();
}

TEST_F(NewProjectTest, DialogFormsTheFolderAndHandsOverWhatWasTyped)
{
    ShowWindow();
    TNewProject dialog;
    dialog.FormShow();
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("未命名工程"));
    EXPECT_FALSE(dialog.RadioGroup2->isEnabled()) << "no template installed";
    EXPECT_FALSE(dialog.ComboBox1->isEnabled());
    EXPECT_EQ(dialog.RadioGroup2Index(), 0);

    const struct
    {
        const char* location;
        const char* folder;
    } cases[] = {{"D:\\", "D:\\A"}, {"/", "/A"}, {"/work", "/work/A"}};
    for (const auto& c : cases) {
        dialog.SaveLocation = QString::fromLatin1(c.location);
        dialog.Edit1->clear(); // typed anew: the folder follows every change of the name
        dialog.Edit1->setText(QStringLiteral("A"));
        EXPECT_EQ(dialog.Edit2->text(), QString::fromLatin1(c.folder)) << c.location;
    }

    // A cancelled browser leaves the location at the folder shown before.
    dialog.open();
    dialog.Edit1->setText(QStringLiteral("A"));
    dialog.BrowseFolder = [](const QString&) { return QString(); };
    QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton);
    dialog.Edit1->setText(QStringLiteral("B"));
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("/work/A/B"));
    dialog.BrowseFolder = [](const QString&) { return QStringLiteral("/data"); };
    QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton);
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("/data/B"));

    // OK with blanks only does nothing.
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(227, 236, 238));
    dialog.Edit1->setText(QStringLiteral("   "));
    QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 2);

    // The name proposed is one no project under the location has, by its file or a companion.
    const struct
    {
        QStringList files; // under the location
        const char* proposed;
    } taken[] = {
        {{}, "未命名工程"},
        {{QStringLiteral("未命名工程/")}, "未命名工程"}, // an empty folder holds no project
        {{QStringLiteral("未命名工程/未命名工程.VLZ")}, "未命名工程1"},
        {{QStringLiteral("未命名工程/未命名工程.qcd")}, "未命名工程1"},
        {{QStringLiteral("未命名工程/未命名工程.VLZ"), QStringLiteral("未命名工程1/未命名工程1.run")}, "未命名工程2"},
    };
    dialog.open();
    for (const auto& c : taken) {
        QTemporaryDir location;
        for (const QString& name : c.files) {
            QDir(location.path()).mkpath(QFileInfo(location.filePath(name)).path());
            if (!name.endsWith(QLatin1Char('/')))
                QFile(location.filePath(name)).open(QIODevice::WriteOnly);
        }
        dialog.SaveLocation = location.path();
        dialog.FormShow();
        EXPECT_EQ(dialog.Edit1->text(), QString::fromUtf8(c.proposed)) << c.files.join(' ').toStdString();
        EXPECT_EQ(dialog.Edit2->text(), location.filePath(QString::fromUtf8(c.proposed)));
    }
    // Browsed to another folder, the name proposed is proposed anew; one typed stays.
    QTemporaryDir used;
    QDir(used.path()).mkpath(QStringLiteral("未命名工程"));
    QFile(used.filePath(QStringLiteral("未命名工程/未命名工程.VLZ"))).open(QIODevice::WriteOnly);
    dialog.BrowseFolder = [&used](const QString&) { return used.path(); };
    QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton);
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("未命名工程1"));
    dialog.Edit1->setText(QStringLiteral("办公楼"));
    QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton);
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("办公楼"));
    dialog.close();

    dialog.ControlEdit3->setText(QStringLiteral(" 001 "));
    dialog.DateTimePicker1->setDate(QDate(2024, 5, 6));
    dialog.RadioGroup1->findChildren<QRadioButton*>().at(1)->setChecked(true);
    CProjectData data;
    dialog.GetProjectData(data);
    EXPECT_EQ(data.ProjectNumber, QStringLiteral(" 001 "));
    EXPECT_EQ(data.DesignDate, QDate(2024, 5, 6));
    EXPECT_EQ(data.Unit, 1);
}

// The project made last time under the name the dialog proposes (1 storey, 2 rooms, its drawing
// and schemes beside it), and 新建工程 run from its button over it with the program's own message
// boxes.
class NewProjectOverAProject : public MainWindowFixture
{
protected:
    NewProjectOverAProject() { RealDialogs = true; }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        CSystemGlobalData::Current().OpenProject(QString());
        m_projectFolder = CNewProjectMaker::DefaultLocation() + QStringLiteral("/未命名工程");
        ASSERT_TRUE(QDir().mkpath(m_projectFolder.path()));
        for (const char* suffix : {".VLZ", ".qcd", ".run", ".dat", ".rst"}) {
            const QString file = QStringLiteral("未命名工程") + QString::fromLatin1(suffix);
            if (file.endsWith(QStringLiteral(".VLZ")))
                ASSERT_TRUE(QFile::copy(m_projectPath, m_projectFolder.filePath(file)));
            else
                WriteBytes(m_projectFolder.filePath(file), QByteArray("old ") + suffix);
            m_old.insert(file, Bytes(m_projectFolder.filePath(file)));
        }
        m_user = std::make_unique<MainWindowUser>(*m_window);
    }

    static void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The project's own files now, by name.
    QMap<QString, QByteArray> Files(const QDir& folder) const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : folder.entryList(QDir::Files))
            files.insert(name, Bytes(folder.filePath(name)));
        return files;
    }

    QStringList Backups() const
    {
        return QDir(m_projectFolder.filePath(QStringLiteral("Backup"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // 新建工程 from its button, the name the dialog proposed noted, "未命名工程" typed over it and 确定
    // clicked; the question answered (an empty button: Enter), and after 覆盖 the notice and the
    // weather form that follows a blank project (确定); kept, the dialog comes back with the name
    // typed, and is cancelled.
    void NewOver(const QString& answer)
    {
        CModalSteps steps;
        steps.On<TNewProject>([this](TNewProject& dialog) {
            CRejectAtEnd close(dialog);
            m_proposed = dialog.Edit1->text();
            TypeInto(dialog.Edit1, QStringLiteral("未命名工程"));
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        });
        CQuestionAnswers answers;
        answers.Answer(answer);
        const bool replaced = answer == QStringLiteral("覆盖");
        if (replaced) {
            answers.Answer();
            steps.On<TProject_WeatherParamInput>(
                [](TProject_WeatherParamInput& form) { QTest::mouseClick(form.BMPButton1, Qt::LeftButton); });
        } else {
            steps.On<TNewProject>([](TNewProject& dialog) {
                CRejectAtEnd close(dialog);
                EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("未命名工程")) << "what was typed is kept";
                QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
            });
        }
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_NewProject")));
        EXPECT_EQ(steps.Pending(), 0);
        EXPECT_EQ(answers.Pending(), 0);
        m_texts = answers.Texts;
        m_defaults = answers.Defaults;
    }

    QDir m_projectFolder;
    QMap<QString, QByteArray> m_old;
    std::unique_ptr<MainWindowUser> m_user;
    QString m_proposed;
    QStringList m_texts;
    QStringList m_defaults;
};

TEST_F(NewProjectOverAProject, EnterOrCancelKeepsTheProjectAndItsFiles)
{
    for (const QString& answer : {QString(), QStringLiteral("取消")}) {
        SCOPED_TRACE(answer.isEmpty() ? "Enter" : "取消");
        ASSERT_NO_FATAL_FAILURE(NewOver(answer));
        EXPECT_EQ(m_proposed, QStringLiteral("未命名工程1")) << "the name in use is not proposed";
        ASSERT_EQ(m_texts.size(), 1);
        EXPECT_TRUE(m_texts[0].contains(QStringLiteral("已有工程“未命名工程”（未命名工程.VLZ、未命名工程.qcd、未命名工程.run、未命名工程.dat、未命名工程.rst），含1个楼层、2个房间")))
            << m_texts[0].toStdString();
        EXPECT_EQ(m_defaults[0], QStringLiteral("取消"));
        EXPECT_EQ(Files(m_projectFolder), m_old) << "byte for byte";
        EXPECT_FALSE(m_projectFolder.exists(QStringLiteral("Backup")));
        EXPECT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
    }
}

// A project another program has open (a second copy of the program) is never replaced: the
// refusal says so, naming the program's process, before the question, and every file stays. The
// dialog stays open with what was typed; its 确定 once the other program closed the project goes on
// to the question.
TEST_F(NewProjectOverAProject, AProjectOpenInAnotherProgramIsNotReplaced)
{
    const QString file = m_projectFolder.filePath(QStringLiteral("未命名工程.VLZ"));
    std::optional<CProjectHeldElsewhere> other(std::in_place, file);
    ASSERT_TRUE(other->Held());
    const qint64 process = other->Process();
    CModalSteps steps;
    steps.On<TNewProject>([&](TNewProject& dialog) {
        CRejectAtEnd close(dialog);
        TypeInto(dialog.Edit1, QStringLiteral("未命名工程"));
        TypeInto(dialog.ControlEdit2, QStringLiteral("综合办公楼"));
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
        EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("未命名工程"));
        EXPECT_EQ(dialog.ControlEdit2->text(), QStringLiteral("综合办公楼"));
        other.reset();
        QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    // The project kept, the dialog comes back as it was left.
    steps.On<TNewProject>([](TNewProject& dialog) {
        CRejectAtEnd close(dialog);
        EXPECT_EQ(dialog.ControlEdit2->text(), QStringLiteral("综合办公楼"));
        QTest::mouseClick(dialog.FlatButton3, Qt::LeftButton);
    });
    CQuestionAnswers answers;
    answers.Answer(); // the refusal
    answers.Answer(); // whether to replace the project: Enter keeps it
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_NewProject")));
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_EQ(answers.Pending(), 0);
    ASSERT_EQ(answers.Texts.size(), 2);
    EXPECT_EQ(answers.Texts[0], QStringLiteral("工程“未命名工程”（%1）正在被另一个程序打开（进程%2），不能覆盖。\n"
                                               "请先在那个程序中关闭这个工程，再重试。")
                                    .arg(QDir::toNativeSeparators(file))
                                    .arg(process));
    EXPECT_TRUE(answers.Texts[1].contains(QStringLiteral("已有工程“未命名工程”"))) << answers.Texts[1].toStdString();
    EXPECT_EQ(Files(m_projectFolder), m_old) << "byte for byte";
    EXPECT_FALSE(m_projectFolder.exists(QStringLiteral("Backup")));
    EXPECT_FALSE(CSystemGlobalData::Current().IsProjectOpen());
}

TEST_F(NewProjectOverAProject, OverwritingKeepsTheOldProjectWholeInBackupAndSaysWhere)
{
    ASSERT_NO_FATAL_FAILURE(NewOver(QStringLiteral("覆盖")));
    const QString file = m_projectFolder.filePath(QStringLiteral("未命名工程.VLZ"));
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), file);
    EXPECT_EQ(TDM_Project::Current().QueryInt(CSQLStatement("select count(*) from Room")), 0);
    EXPECT_EQ(m_projectFolder.entryList({QStringLiteral("未命名工程.*")}, QDir::Files), QStringList{QStringLiteral("未命名工程.VLZ")})
        << "the old drawing and schemes are not the new project's";
    ASSERT_EQ(Backups().size(), 1);
    const QDir first(m_projectFolder.filePath(QStringLiteral("Backup/") + Backups()[0]));
    EXPECT_EQ(Files(first), m_old) << "the old project whole, under its own names";
    ASSERT_EQ(m_texts.size(), 2);
    EXPECT_TRUE(m_texts[1].contains(QDir::toNativeSeparators(first.path()))) << m_texts[1].toStdString();
    // The new project's own opening copies nothing beside it.
    EXPECT_EQ(QDir(m_projectFolder.filePath(QStringLiteral("Backup"))).entryList(QDir::Files), QStringList());

    // Replaced again, in the same second or not, the first copy stays as it was.
    CSystemGlobalData::Current().OpenProject(QString());
    const QByteArray blank = Bytes(file);
    ASSERT_NO_FATAL_FAILURE(NewOver(QStringLiteral("覆盖")));
    EXPECT_TRUE(m_texts.value(0).contains(QStringLiteral("含0个楼层、0个房间"))) << m_texts.value(0).toStdString();
    ASSERT_EQ(Backups().size(), 2);
    EXPECT_EQ(Files(first), m_old);
    for (const QString& name : Backups()) {
        if (name == first.dirName())
            continue;
        EXPECT_EQ(Bytes(m_projectFolder.filePath(QStringLiteral("Backup/") + name + QStringLiteral("/未命名工程.VLZ"))),
                  blank);
    }
}

} // namespace

namespace {

using DemoProjectTest = MainWindowFixture;

TEST_F(DemoProjectTest, OfficeDemonstrationOpensInTheMainWindow)
{
    const QString path = m_folder.File(QStringLiteral("User/示例工程.VLZ"));
    // The writer brings its own program objects: it runs before the program starts, as at build time.
    m_start.reset();
    CDemoProject::WriteOffice(path, 3, std::make_unique<CFakeToolDialogs>());
    auto dialogs = std::make_unique<CFakeToolDialogs>();
    m_dialogs = dialogs.get();
    m_start = std::make_unique<CProgramStart>(std::move(dialogs));
    ShowWindow({path});
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), path);
    CNodeData* building = Node(1, CDemoProject::OfficeCaption());
    ASSERT_NE(building, nullptr);
    ASSERT_EQ(building->ChildCount(), 2) << "two storeys";
    QList<int> directions;
    int rooms = 0;
    for (CNodeData* storey : {building->Child(0), building->Child(1)})
        for (int i = 0; i < storey->ChildCount(); ++i, ++rooms)
            for (int j = 0; j < storey->Child(i)->ChildCount(); ++j)
                if (auto* wall = dynamic_cast<COutsideWall*>(storey->Child(i)->Child(j)->LoadElement()))
                    directions << wall->Direction;
    EXPECT_EQ(rooms, 8);
    for (int direction : {1, 3, 5, 7})
        EXPECT_TRUE(directions.contains(direction)) << direction;
    EXPECT_EQ(TDM_Project::Current().QueryString(CSQLStatement("select City from WeatherParameter")),
              QStringLiteral("北京"));
    EXPECT_TRUE(m_dialogs->MessageBoxes.isEmpty() && m_dialogs->Messages.isEmpty());
}

// The demonstration is written into the program folder at build time: the system parameters
// shipped with it named the build machine's path as the last project.
TEST_F(DemoProjectTest, WritingTheDemonstrationNamesNoProjectOfTheProgram)
{
    ASSERT_TRUE(m_start->Start());
    for (const char* name : {"ActiveProjectName", "ProjectFileName"})
        ASSERT_TRUE(CSysRegistry().WriteValues(QString::fromLatin1(name), {}));
    m_start.reset();
    CDemoProject::WriteOffice(m_folder.File(QStringLiteral("User/示例工程.VLZ")), 3,
                              std::make_unique<CFakeToolDialogs>());
    m_start = std::make_unique<CProgramStart>(std::make_unique<CFakeToolDialogs>());
    ASSERT_TRUE(m_start->Start());
    QString last;
    EXPECT_EQ(CSysRegistry().ReadValue(QStringLiteral("ActiveProjectName"), last), 0) << last.toStdString();
    QStringList recent;
    CSysRegistry().ReadValues(QStringLiteral("ProjectFileName"), recent);
    EXPECT_EQ(recent, QStringList());
}

// Office equipment heats the rooms, windows leak air in winter and the demonstration is dated.
TEST_F(DemoProjectTest, OfficeDemonstrationIsABelievableOffice)
{
    const QString path = m_folder.File(QStringLiteral("User/示例工程.VLZ"));
    m_start.reset();
    CDemoProject::WriteOffice(path, 3, std::make_unique<CFakeToolDialogs>());
    m_start = std::make_unique<CProgramStart>(std::make_unique<CFakeToolDialogs>());
    ShowWindow({path});
    ASSERT_EQ(CSystemGlobalData::Current().ProjectFilePath(), path);
    TDM_Project& project = TDM_Project::Current();
    const auto count = [&](const char* sql) { return project.QueryInt(CSQLStatement(sql)); };
    // GB 50189: 15 W/m² of electronic equipment in office buildings, as office equipment.
    EXPECT_EQ(count("select count(*) from ElectronicEquipment"), 8) << "one per room";
    EXPECT_EQ(count("select count(*) from ElectronicEquipment where EleCatMethod = 3 and PowerDensity = 15"), 8);
    EXPECT_EQ(count("select count(*) from ElectricEquipment"), 0) << "no motors in the offices";
    // Windows of 1.5 m x 1.8 m opening by one sash of 0.75 m x 1.8 m: 2 x (0.75 + 1.8) = 5.1 m.
    EXPECT_GT(count("select count(*) from OutsideWindow"), 0);
    EXPECT_EQ(count("select count(*) from OutsideWindow where abs(ApertureLength - 5.1) > 1e-9"), 0);
    EXPECT_EQ(CProjectData::Current().DesignDate, QDate::currentDate());
}

} // namespace
