#include "tests/model/ModelFixture.h"

#include "cad/model/CADInfoFile.h"
#include "cad/model/CCADInfo.h"
#include "model/CElementManage.h"
#include "model/CInsideWall.h"
#include "model/CMaterialParamNameList.h"
#include "model/CNodeClipboard.h"
#include "model/CNodeData.h"
#include "model/CNodeTreeView.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CRoom.h"
#include "model/CRoomOccupationCache.h"
#include "model/CStorey.h"
#include "model/CSysRegistry.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/Exception.h"
#include "project/CProjectLifecycleHostBase.h"
#include "project/CSystemGlobalData.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/ForeignTextFiles.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
class FakeTreeHost : public CProjectTreeHostBase
{
public:
    CNodeTreeView* MainTreeView() override { return &View; }
    bool IsElementTypeUsed(int type) override { return CSystemGlobalData::Current().IsElementTypeUsed(type); }
    void HideOpenPage() override {}
    void ReloadTreeView() override { CTreeView2DB::Current().FillTreeView(View, nullptr, true); }
    void OpenWithShell(const QString&) override {}

    CNodeTreeView View;
};

// The main window and the subsystems above as the lifecycle sees them.
class FakeLifecycleHost : public CProjectLifecycleHostBase
{
public:
    void ClearHistory() override { ++HistoryClears; }
    void ClearMessages() override { Warnings.clear(); }
    void AddWarning(const QString& text) override { Warnings << text; }
    // The window calls shown once the note was on the screen; the test does when it says.
    void AddReadingNote(const QString& text, const std::function<void()>& shown) override
    {
        Warnings << text;
        Shown = shown;
    }
    void SetCaption(const QString& caption) override { Caption = caption; }
    void SetLibraryMenuCaption(const QString& caption) override { MenuCaption = caption; }
    void EnableProjectActions(bool enabled) override { ProjectActions = enabled; }
    void BuildElementToolbar(int designType) override { ToolbarBuilds << designType; }
    void CheckDesignTypeAction(int designType) override { CheckedAction = designType; }
    bool HasAnnualWeather() override { return AnnualWeather; }
    void LoadOutputConfig(const QString& folder) override { OutputConfigFolders << folder; }
    bool LoadRunSchemeFile(const QString& fileName, QString& message) override
    {
        if (RunFileReadable)
            return true;
        message = QStringLiteral("运行方案文件已损坏");
        return false;
    }
    QString SaveRunSchemeFile(const QString& fileName) override
    {
        SavedRunFiles << fileName;
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly))
            file.write("saved");
        return QString();
    }
    const QList<int>* SchemeRooms(const QString& name) override
    {
        return name == QStringLiteral("方案1") ? &Rooms : nullptr;
    }

    QString Caption;
    QString MenuCaption;
    bool ProjectActions = false;
    QList<int> ToolbarBuilds;
    int CheckedAction = -1;
    bool AnnualWeather = true;
    QStringList OutputConfigFolders;
    bool RunFileReadable = true;
    QStringList SavedRunFiles;
    QList<int> Rooms{5, 7};
    int HistoryClears = 0;
    QStringList Warnings;
    std::function<void()> Shown;
};

QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class ProjectLifecycleTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_registry.LoadElementTypes(m_sysParam.ElementBasePerformance);
        m_store.SetHost(&m_treeHost);
        m_global.SetHost(&m_host);
        m_global.OpenProject(QString()); // the state without a project, as at start
    }

    // A fresh copy of the blank project under the name (which may start with a folder of User).
    QString NewProject(const QString& fileName)
    {
        const QString path = m_folder.File(QStringLiteral("User/") + fileName);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Project/ProjectModule.dat")), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // Runs statements on a closed project file.
    void Alter(const QString& path, const QStringList& statements)
    {
        CDbConnection con(QStringLiteral("LifecycleAlter"));
        con.Open(path);
        CDbQuery query(con);
        for (const QString& sql : statements)
            ExecQueryGuarded(query, CSQLStatement(sql));
        query.Close();
        con.Close();
    }
    QString ActiveProject()
    {
        QString value;
        CSysRegistry().ReadValue(QStringLiteral("ActiveProjectName"), value);
        return value;
    }
    CNodeData* Make(CNodeData* parent, int type)
    {
        CNodeData* node = parent->CreateChild(type, QString(), nullptr, 0);
        EXPECT_NE(node, nullptr) << "type " << type;
        return node;
    }

    CElementManage m_registry;
    TInitalizationManage m_defaults;
    CMaterialParamNameList m_names;
    CRoomOccupationCache m_roomUses;
    FakeTreeHost m_treeHost;
    CTreeView2DB m_store;
    CNodeClipboard m_clipboard;
    FakeLifecycleHost m_host;
    CSystemGlobalData m_global;
};

TEST_F(ProjectLifecycleTest, OpensAProjectAndClosesItAgain)
{
    const QString path = NewProject(QStringLiteral("a.b.VLZ"));
    Dialogs().ProgressSteps = 0;
    Dialogs().OpenProgress = 0;
    int version = 0;
    m_global.OpenProject(path, version);

    EXPECT_TRUE(m_global.IsProjectOpen());
    EXPECT_EQ(m_global.ProjectFilePath(), path);
    EXPECT_EQ(m_global.ProjectName(), QStringLiteral("a"));
    EXPECT_EQ(m_global.ProjectFolder(), m_folder.File(QStringLiteral("User/")));
    EXPECT_EQ(m_host.Caption, QStringLiteral("DID-IVOV V4.0 工程文件:") + path + QStringLiteral(" "));
    EXPECT_EQ(m_host.MenuCaption, QStringLiteral("工程参数库(&R)"));
    EXPECT_TRUE(m_host.ProjectActions);
    EXPECT_EQ(version, 59);
    EXPECT_EQ(ActiveProject(), path);
    EXPECT_EQ(m_global.DesignType, m_global.ProjectData().DesignType);
    EXPECT_EQ(m_host.CheckedAction, m_global.DesignType);
    EXPECT_EQ(m_host.OutputConfigFolders, QStringList{m_global.ProjectFolder()});
    ASSERT_EQ(m_treeHost.View.TopCount(), 1);
    EXPECT_EQ(Dialogs().ProgressSteps, 5);
    EXPECT_EQ(Dialogs().OpenProgress, 0);
    EXPECT_TRUE(Dialogs().Messages.isEmpty()) << Dialogs().Messages.join('\n').toStdString();
    EXPECT_EQ(m_names.DataSet(), &m_project.MaterialParamTable);

    m_global.ProjectData().ProjectName = QStringLiteral("办公楼");
    m_global.OpenProject(QString());
    EXPECT_FALSE(m_global.IsProjectOpen());
    EXPECT_TRUE(m_global.ProjectName().isEmpty());
    EXPECT_TRUE(m_global.ProjectFolder().isEmpty());
    EXPECT_EQ(m_global.DesignType, -1);
    EXPECT_EQ(m_host.Caption, QStringLiteral("DID-IVOV V4.0"));
    EXPECT_EQ(m_host.MenuCaption, QStringLiteral("系统参数库(&R)"));
    EXPECT_FALSE(m_host.ProjectActions);
    EXPECT_EQ(m_treeHost.View.TopCount(), 0);
    EXPECT_FALSE(m_project.ProjectCon.IsOpen());
    EXPECT_EQ(m_names.DataSet(), &m_sysParam.MaterialParamTable);
    // Closing saved the project parameters.
    m_global.OpenProject(path);
    EXPECT_EQ(m_global.ProjectData().ProjectName, QStringLiteral("办公楼"));
}

// A file that is no project is refused before the open project is closed: it stays open as it was.
// A project that fails while it loads leaves the program without a project.
TEST_F(ProjectLifecycleTest, AFailedOpenKeepsTheOpenProjectOrReturnsToTheStateWithoutOne)
{
    const QString good = NewProject(QStringLiteral("Good.VLZ"));
    const QString noTree = NewProject(QStringLiteral("NoTree.VLZ"));
    Alter(noTree, {QStringLiteral("drop table tbl_tree")});
    const auto write = [this](const char* name, const QByteArray& bytes) {
        const QString path = m_folder.File(QStringLiteral("User/") + QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString garbage = write("Garbage.VLZ", QByteArray(4096, 'x'));
    const QString exchange = write("Good.vlzx", "<?xml version=\"1.0\"?>\n<VLZXML>\n<Project/>\n</VLZXML>\n");
    const QString empty = write("Empty.VLZ", QByteArray());
    const QString missing = m_folder.File(QStringLiteral("User/Missing.VLZ"));
    const QString folder = m_folder.File(QStringLiteral("User/Folder.VLZ"));
    QDir().mkpath(folder);
    const struct
    {
        QString path;
        QString says;
    } refused[] = {
        {missing, QStringLiteral("工程文件“%1”不存在，无法打开。")},
        {folder, QStringLiteral("无法打开工程文件“%1”：这是一个文件夹，不是文件。")},
        {garbage, QStringLiteral("无法打开数据库 %1\n文件不是有效的数据库")},
        {exchange, QStringLiteral("“%1”是工程交换文件（*.vlzx）")},
        {empty, QStringLiteral("“%1”不是工程文件（文件是空的，或其中没有工程数据），无法打开。")},
    };

    m_global.OpenProject(good);
    ASSERT_TRUE(m_global.IsProjectOpen());
    m_global.ProjectData().ProjectName = QStringLiteral("未保存的名称");
    for (const auto& bad : refused) {
        SCOPED_TRACE(bad.path.toStdString());
        const QByteArray before = Digest(bad.path);
        try {
            m_global.OpenProject(bad.path);
            ADD_FAILURE() << "opened";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(bad.says.arg(QDir::toNativeSeparators(bad.path))))
                << e.Message().toStdString();
        }
        EXPECT_EQ(m_global.ProjectFilePath(), good);
        EXPECT_TRUE(m_project.ProjectCon.IsOpen());
        EXPECT_EQ(m_host.MenuCaption, QStringLiteral("工程参数库(&R)"));
        EXPECT_TRUE(m_host.ProjectActions);
        EXPECT_EQ(m_global.ProjectData().ProjectName, QStringLiteral("未保存的名称"));
        EXPECT_EQ(Digest(bad.path), before);
        EXPECT_FALSE(QFileInfo::exists(CadInfoFilePath(bad.path)));
    }

    // The user reads why in Chinese first; SQLite's own words may follow for support.
    const QByteArray before = Digest(noTree);
    const int progress = Dialogs().OpenProgress;
    try {
        m_global.OpenProject(noTree);
        ADD_FAILURE() << "opened";
    } catch (const Exception& e) {
        EXPECT_GE(e.Message().at(0).unicode(), 0x4e00u) << e.Message().toStdString();
    }
    EXPECT_FALSE(m_global.IsProjectOpen());
    EXPECT_EQ(m_global.DesignType, -1);
    EXPECT_FALSE(m_project.ProjectCon.IsOpen());
    EXPECT_EQ(m_host.MenuCaption, QStringLiteral("系统参数库(&R)"));
    EXPECT_FALSE(m_host.ProjectActions);
    EXPECT_EQ(m_store.Root().ChildCount(), 0);
    EXPECT_EQ(m_names.DataSet(), &m_sysParam.MaterialParamTable);
    EXPECT_GT(m_defaults.GetCount(), 0);
    EXPECT_EQ(ActiveProject(), good);
    EXPECT_LE(Dialogs().OpenProgress, progress); // no progress window left open
    // Nothing of the half-loaded project was saved into it when it was abandoned.
    EXPECT_FALSE(QFileInfo::exists(CadInfoFilePath(noTree)));
    EXPECT_EQ(Digest(noTree), before);
    // The program is usable again, and the open project was saved when it was closed.
    m_global.OpenProject(good);
    EXPECT_TRUE(m_global.IsProjectOpen());
    EXPECT_EQ(m_global.ProjectData().ProjectName, QStringLiteral("未保存的名称"));
}

TEST_F(ProjectLifecycleTest, ANewerProjectIsRefusedUntouched)
{
    const QString path = NewProject(QStringLiteral("Newer.VLZ"));
    Alter(path, {QStringLiteral("update tbl_registry set f_value = '99' where f_key = 'prjversion'"),
                 QStringLiteral("update tbl_registry set f_value = '99' where f_key = 'BeOpenLowVersion'"),
                 QStringLiteral("delete from OutputOption where ID >= 613")});
    const QByteArray before = Digest(path);
    const QString previous = NewProject(QStringLiteral("Previous.VLZ"));
    m_global.OpenProject(previous);

    int version = 0;
    m_global.OpenProject(path, version);

    EXPECT_EQ(version, 99);
    EXPECT_TRUE(Dialogs().Messages.contains(QString::fromUtf8(CSystemGlobalData::NewerProjectMessage)));
    EXPECT_FALSE(m_global.IsProjectOpen());
    EXPECT_EQ(m_global.DesignType, -1);
    EXPECT_FALSE(m_project.ProjectCon.IsOpen());
    EXPECT_EQ(m_host.Caption, QStringLiteral("DID-IVOV V4.0"));
    EXPECT_EQ(Digest(path), before);
    EXPECT_FALSE(QFileInfo::exists(CadInfoFilePath(path)));
    // No backup either: nothing was about to be written.
    EXPECT_TRUE(
        QDir(m_folder.File(QStringLiteral("User/Backup"))).entryList({QStringLiteral("Newer*")}).isEmpty());
    EXPECT_EQ(ActiveProject(), previous);
}

// The project is backed up, upgraded and saved where it lies: one that cannot be written there is
// refused before anything is written, with the reason the user can act on.
TEST_F(ProjectLifecycleTest, AProjectThatCannotBeWrittenIsRefusedUntouched)
{
    const QString previous = NewProject(QStringLiteral("Previous.VLZ"));
    m_global.OpenProject(previous);
    const QString readOnlyFile = NewProject(QStringLiteral("File/ReadOnly.VLZ"));
    const QString inReadOnlyFolder = NewProject(QStringLiteral("Folder/Locked.VLZ"));
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions open = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QString lockedFolder = QFileInfo(inReadOnlyFolder).path();
    ASSERT_TRUE(QFile::setPermissions(readOnlyFile, readable));
    ASSERT_TRUE(QFile::setPermissions(lockedFolder, open));
    struct SUnlock
    {
        QString Folder;
        ~SUnlock() { QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } unlock{lockedFolder};

    for (const QString& path : {readOnlyFile, inReadOnlyFolder}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = Digest(path);
        try {
            m_global.OpenProject(path);
            ADD_FAILURE() << "the project was opened";
        } catch (const Exception& e) {
            EXPECT_TRUE(
                e.Message().startsWith(QStringLiteral("工程文件或其所在文件夹是只读的，无法打开工程“%1”。")
                                           .arg(QDir::toNativeSeparators(path))))
                << e.Message().toStdString();
        }
        EXPECT_EQ(m_global.ProjectFilePath(), previous) << "the open project stays open";
        EXPECT_EQ(Digest(path), before);
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(path).fileName()})
            << "no backup, CAD model or journal";
        EXPECT_EQ(ActiveProject(), previous);
    }
}

// The rolling backup at opening is a safety net: when it cannot be made the project still opens,
// and the message panel says that this opening has no backup.
TEST_F(ProjectLifecycleTest, AFailedRollingBackupIsAWarningAndTheProjectOpens)
{
    const QString path = NewProject(QStringLiteral("Blocked/Blocked.VLZ"));
    QFile blocker(QFileInfo(path).path() + QStringLiteral("/Backup"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    m_global.OpenProject(path);
    EXPECT_TRUE(m_global.IsProjectOpen());
    ASSERT_EQ(m_host.Warnings.size(), 1);
    EXPECT_TRUE(m_host.Warnings[0].startsWith(QStringLiteral("打开工程时未能备份工程文件")))
        << m_host.Warnings[0].toStdString();
    EXPECT_TRUE(Dialogs().Messages.isEmpty()) << Dialogs().Messages.join('\n').toStdString();
    EXPECT_EQ(ActiveProject(), path);
}

// A project made before the parent links were indexed gets its indexes when it opens. With no room
// for them the opening said only that the disk was full, and the rolling backup it had taken stayed
// beside the project, taking the room the next opening needed (and a killed opening left it the
// same way). The opening says the project stayed closed and leaves nothing; with room, the next
// opening opens it and leaves its one backup.
TEST_F(ProjectLifecycleTest, AnOpeningWithoutRoomForItsIndexesStaysClosedAndLeavesNothing)
{
    const QString path = NewProject(QStringLiteral("Full/Unindexed.VLZ"));
    QStringList drops;
    {
        CDbConnection con(QStringLiteral("LifecycleIndexes"));
        con.Open(path);
        CDbQuery query(con);
        OpenQueryGuarded(query, "select name from sqlite_master where type = 'index' and name like 'idx_%'");
        for (query.First(); !query.Eof(); query.Next())
            drops << QStringLiteral("drop index \"%1\"").arg(query.Field(0).toString());
    }
    ASSERT_FALSE(drops.isEmpty());
    Alter(path, drops << QStringLiteral("vacuum"));
    const QByteArray before = Digest(path);
    const auto entries = [&] {
        QStringList found;
        QDirIterator it(QFileInfo(path).path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(QFileInfo(path).path()).relativeFilePath(it.next());
        found.sort();
        return found;
    };
    {
        CFileSizeLimit full(static_cast<rlim_t>(QFileInfo(path).size()));
        try {
            m_global.OpenProject(path);
            ADD_FAILURE() << "the project was opened";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("工程没有打开，工程文件未作任何修改："))) << e.Message().toStdString();
        }
    }
    EXPECT_FALSE(m_global.IsProjectOpen());
    EXPECT_EQ(Digest(path), before);
    EXPECT_EQ(entries().join(QLatin1Char(' ')).toStdString(), "Unindexed.VLZ");

    m_global.OpenProject(path);
    EXPECT_TRUE(m_global.IsProjectOpen());
    EXPECT_EQ(QDir(QFileInfo(path).path() + QStringLiteral("/Backup")).entryList({QStringLiteral("*.vlz")}).size(), 1);
}

TEST_F(ProjectLifecycleTest, FilesThatFailedToLoadAreNotOverwrittenBySaving)
{
    const QString path = NewProject(QStringLiteral("Damaged.VLZ"));
    const QString cadFile = CadInfoFilePath(path);
    const QString runFile = CProjectData::RunFileName(path);
    for (const QString& file : {cadFile, runFile}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("not what it should be");
    }
    const QByteArray cadBefore = Digest(cadFile);
    const QByteArray runBefore = Digest(runFile);
    m_host.RunFileReadable = false;

    m_global.OpenProject(path);
    ASSERT_TRUE(m_global.IsProjectOpen());
    EXPECT_EQ(Dialogs().Messages.size(), 2) << Dialogs().Messages.join('\n').toStdString();
    m_global.SaveProject();
    m_global.OpenProject(QString());

    EXPECT_EQ(Digest(cadFile), cadBefore);
    EXPECT_EQ(Digest(runFile), runBefore);
    EXPECT_TRUE(m_host.SavedRunFiles.isEmpty());

    // Once the files read well, saving writes them again: the scheme file as the program makes it,
    // the CAD model once it was changed.
    m_host.RunFileReadable = true;
    QFile::remove(cadFile);
    m_global.OpenProject(path);
    auto* storey = new CADStoreyInfo;
    storey->storeyId = 1;
    CCADInfo::Global().Add(storey);
    m_global.OpenProject(QString());
    EXPECT_EQ(m_host.SavedRunFiles, QStringList{runFile});
    EXPECT_TRUE(QFileInfo::exists(cadFile));
}

// A CAD file another program wrote, GBK's "墙" beside a drawing named in UTF-8 only: "墙" is read in
// GBK, as the file's names mostly are, the drawing's name in UTF-8, and the message panel says so
// when the project opens; the closing save writes the file in GBK and says that too, after the
// project's lines are gone; opened again, the file reads one way only.
TEST_F(ProjectLifecycleTest, ACadFileWhoseTextsReadInTwoCodesIsNamedAtOpeningAndAtItsSave)
{
    const QString path = NewProject(QStringLiteral("Codes.VLZ"));
    const QString cadFile = CadInfoFilePath(path);
    {
        // 会议室.dxf in UTF-8, which GBK does not read; 墙 in GBK, "ǽ" in UTF-8.
        QFile file(cadFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ForeignTextFiles::CadFile(QByteArray("会议室.dxf"), QByteArray("\xC7\xBD")));
    }
    m_global.OpenProject(path);
    ASSERT_TRUE(m_global.IsProjectOpen());
    EXPECT_TRUE(Dialogs().Messages.isEmpty()) << Dialogs().Messages.join('\n').toStdString();
    EXPECT_EQ(m_host.Warnings, QStringList{QStringLiteral("CAD模型文件%1的文字按GBK编码读取，其中“会议室.dxf”按UTF-8编码读取。")
                                               .arg(cadFile)});
    EXPECT_EQ(CCADInfo::Global().Get(0)->rooms.Get(0)->name, QStringLiteral("墙"));

    m_global.OpenProject(QString());
    EXPECT_EQ(m_host.Warnings,
              QStringList{QStringLiteral("CAD模型文件%1已按GBK编码保存，其中的文字按打开时所读的写入。").arg(cadFile)});
    m_global.OpenProject(path);
    EXPECT_TRUE(m_host.Warnings.isEmpty()) << m_host.Warnings.join('\n').toStdString();
    m_global.OpenProject(QString());
    EXPECT_TRUE(m_host.Warnings.isEmpty()) << m_host.Warnings.join('\n').toStdString();
}

// A text of the CAD file read by a guess ("Café" in UTF-8 among GBK, which GBK reads as "Caf茅")
// is written back in its own bytes by every save until the user was shown the note: the file reads
// as it did, the note with it. Once shown and left as read, the save writes it as the user saw it
// and says so, and the file opens silently.
TEST_F(ProjectLifecycleTest, ACadTextReadByAGuessKeepsItsBytesUntilTheUserWasShownIt)
{
    const QString path = NewProject(QStringLiteral("Guess.VLZ"));
    const QString cadFile = CadInfoFilePath(path);
    const QByteArray cafe("Caf\xC3\xA9");
    {
        QFile file(cadFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ForeignTextFiles::CadFile(QByteArray("\xD2\xBB\xB2\xE3.dxf"), cafe)); // 一层.dxf in GBK
    }
    const QString note =
        QStringLiteral("CAD模型文件%1的文字按GBK编码读取，其中“Café”按UTF-8编码读取（按GBK编码则读作“Caf茅”）。").arg(cadFile);
    const auto fileBytes = [&cadFile] {
        QFile file(cadFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (int opening = 0; opening < 2; ++opening) {
        m_global.OpenProject(path);
        ASSERT_TRUE(m_global.IsProjectOpen());
        EXPECT_EQ(m_host.Warnings, QStringList{note});
        EXPECT_EQ(CCADInfo::Global().Get(0)->rooms.Get(0)->name, QStringLiteral("Café"));
        m_global.SaveProject();
        m_global.OpenProject(QString());
        EXPECT_TRUE(m_host.Warnings.isEmpty()) << m_host.Warnings.join('\n').toStdString();
        EXPECT_TRUE(fileBytes().contains(cafe));
    }

    m_global.OpenProject(path);
    ASSERT_TRUE(m_host.Shown);
    m_host.Shown();
    m_global.OpenProject(QString());
    EXPECT_EQ(m_host.Warnings,
              QStringList{QStringLiteral("CAD模型文件%1已按GBK编码保存，其中的文字按打开时所读的写入。").arg(cadFile)});
    EXPECT_FALSE(fileBytes().contains(cafe));
    m_global.OpenProject(path);
    EXPECT_TRUE(m_host.Warnings.isEmpty()) << m_host.Warnings.join('\n').toStdString();
    EXPECT_EQ(CCADInfo::Global().Get(0)->rooms.Get(0)->name, QStringLiteral("Café"));
}

// A disk that takes no more bytes failed the project data and then the drawing, each with a
// message of its own and its own words: one save tells what it could not write in one message.
TEST_F(ProjectLifecycleTest, ASaveThatCannotWriteTellsItInOneMessage)
{
    const QString path = NewProject(QStringLiteral("Full.VLZ"));
    m_global.OpenProject(path);
    ASSERT_TRUE(m_global.IsProjectOpen());
    Dialogs().Messages.clear();
    Dialogs().MessageBoxes.clear();
    m_global.ProjectData().ProjectName = QStringLiteral("改过的名称");
    auto* storey = new CADStoreyInfo;
    storey->storeyId = 1;
    CCADInfo::Global().Add(storey);
    {
        CFileSizeLimit full;
        m_global.SaveProject();
    }
    EXPECT_TRUE(Dialogs().Messages.isEmpty()) << Dialogs().Messages.join(QStringLiteral("\n---\n")).toStdString();
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    // An error box, with its icon.
    EXPECT_EQ(Dialogs().MessageBoxes.first().caption, QStringLiteral("错误"));
    EXPECT_EQ(Dialogs().MessageBoxes.first().icon, 1);
    const QString message = Dialogs().MessageBoxes.first().message;
    EXPECT_TRUE(message.startsWith(QStringLiteral("工程数据未能写入%1：").arg(QDir::toNativeSeparators(path))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(CadInfoFilePath(path))) << message.toStdString();
    m_global.OpenProject(QString());
}

TEST_F(ProjectLifecycleTest, NothingOfOneProjectReachesTheNext)
{
    const QString first = NewProject(QStringLiteral("First.VLZ"));
    const QString second = NewProject(QStringLiteral("Second.VLZ"));
    m_global.OpenProject(first);
    CNodeData* building = Make(&m_store.Root(), 1);
    ASSERT_NE(building, nullptr);
    m_treeHost.ReloadTreeView();
    m_clipboard.CopyNode(building->TreeItem());
    ASSERT_EQ(m_clipboard.Mode(), 0);
    m_defaults.SetValue(QStringLiteral("DesignerName"), QStringLiteral("张工"));
    const int historyClears = m_host.HistoryClears;

    m_global.OpenProject(second);

    EXPECT_EQ(m_clipboard.Mode(), -1);
    EXPECT_GT(m_host.HistoryClears, historyClears);
    EXPECT_EQ(m_roomUses.Count(), 0);
    EXPECT_NE(m_defaults.GetInitValue(QStringLiteral("DesignerName")), QStringLiteral("张工"));
    EXPECT_EQ(m_store.Root().ChildCount(), 0);
    // The pending default went to the project it was made in.
    m_global.OpenProject(first);
    EXPECT_EQ(m_defaults.GetInitValue(QStringLiteral("DesignerName")), QStringLiteral("张工"));
    EXPECT_EQ(m_store.Root().ChildCount(), 1);
}

TEST_F(ProjectLifecycleTest, DesignTypeSwitch)
{
    m_global.OpenProject(NewProject(QStringLiteral("Types.VLZ")));
    CNodeData* building = Make(&m_store.Root(), 1);
    m_global.ProjectData().NodeFullPath = QString::number(building->NodeId());
    const int builds = m_host.ToolbarBuilds.size();
    m_global.SetDesignType(m_global.DesignType);
    EXPECT_EQ(m_host.ToolbarBuilds.size(), builds);

    m_host.AnnualWeather = false;
    const int current = m_global.DesignType;
    m_global.SetDesignType(current == 5 ? 8 : 5);
    const int daily = m_global.DesignType;
    EXPECT_TRUE(daily == 5 || daily == 8);
    EXPECT_EQ(m_global.ProjectData().DesignType, daily);
    EXPECT_EQ(m_host.ToolbarBuilds.last(), daily);
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_EQ(Dialogs().MessageBoxes.last().caption, QStringLiteral("注意"));
    // As the refused run says: what is missing and where to load it.
    EXPECT_EQ(Dialogs().MessageBoxes.last().message,
              QStringLiteral("缺少全年气象参数,请到气象参数中配置.\n全年逐时气象数据在“气象参数”的"
                             "“8760h逐时气象数据”一栏用“...”载入（.qsw或EPW文件）。"));
    ASSERT_NE(m_treeHost.View.Selected(), nullptr);
    EXPECT_EQ(m_treeHost.View.Selected()->Node(), building);

    // A node id that no node has selects the project.
    m_global.ProjectData().NodeFullPath = QStringLiteral("99999");
    m_global.SetDesignType(3);
    ASSERT_NE(m_treeHost.View.Selected(), nullptr);
    EXPECT_EQ(m_treeHost.View.Selected()->Node(), &m_store.Root());
}

TEST_F(ProjectLifecycleTest, ElementTypesUsedWithoutAProject)
{
    EXPECT_TRUE(CSystemGlobalData::IsElementTypeUsed(0, -1));
    EXPECT_FALSE(CSystemGlobalData::IsElementTypeUsed(3, -1));
    EXPECT_FALSE(CSystemGlobalData::IsElementTypeUsed(31, 3));
    EXPECT_TRUE(CSystemGlobalData::IsElementTypeUsed(3, 3));
    EXPECT_FALSE(m_global.IsElementTypeUsed(3)); // no project open
}

TEST_F(ProjectLifecycleTest, TreePathPlacementAndElevation)
{
    m_global.OpenProject(NewProject(QStringLiteral("Tree.VLZ")));
    m_global.SetDesignType(3);
    CNodeData* building = Make(&m_store.Root(), 1);
    CNodeData* storey1 = Make(building, 2);
    CNodeData* below = Make(building, 2);
    CNodeData* folder = Make(building, 30);
    CNodeData* storey2 = Make(folder, 2);
    CNodeData* storey3 = Make(building, 2);
    CNodeData* storeyFolder = Make(storey1, 30);
    CNodeData* room = Make(storeyFolder, 3);
    ASSERT_TRUE(building && storey1 && below && folder && storey2 && storey3 && storeyFolder && room);
    m_treeHost.ReloadTreeView();

    EXPECT_EQ(CSystemGlobalData::GetTreePath(room->TreeItem()), QStringLiteral("大楼1~楼层1~房间1"));
    EXPECT_EQ(CSystemGlobalData::GetTreePath(nullptr), QString());

    EXPECT_TRUE(CSystemGlobalData::CanAddElement(storey1->TreeItem(), 3));
    EXPECT_TRUE(CSystemGlobalData::CanAddElement(storeyFolder->TreeItem(), 3));
    EXPECT_FALSE(CSystemGlobalData::CanAddElement(building->TreeItem(), 3));
    EXPECT_TRUE(CSystemGlobalData::CanAddElement(room->TreeItem(), 30));
    EXPECT_FALSE(CSystemGlobalData::CanAddElement(nullptr, 3));

    const auto storey = [](CNodeData* node) { return dynamic_cast<CStorey*>(node->LoadElement()); };
    for (CNodeData* node : {storey1, below, storey2, storey3})
        storey(node)->Coord.Z0 = 0;
    storey(storey1)->StoreyHeight = 3.0;
    storey(below)->StoreyHeight = 4.0;
    storey(below)->IsBelowGroundStorey = 1;
    storey(storey2)->StoreyHeight = 3.6;
    m_global.ProjectData().Coordinate = 0;
    EXPECT_DOUBLE_EQ(m_global.GetElevation(storey3->TreeItem()), 6.6);

    storey(storey3)->Coord.Z0 = 4.5;
    EXPECT_DOUBLE_EQ(m_global.GetElevation(storey3->TreeItem()), 4.5);
}

TEST_F(ProjectLifecycleTest, OperatingSchemeSelection)
{
    CCurRunSolInfo selection;
    selection.SchemeName = QStringLiteral("方案1");
    EXPECT_TRUE(selection.ContainsId(7));
    EXPECT_FALSE(selection.ContainsId(6));
    selection.SchemeName = QStringLiteral("方案2");
    EXPECT_FALSE(selection.ContainsId(7));
}
} // namespace

namespace {
// "type:caption" of every node below the node, in tree order, indented by depth.
void Describe(const CNodeData& node, int depth, QStringList& out)
{
    for (int i = 0; i < node.ChildCount(); ++i) {
        const CNodeData* child = node.Child(i);
        out << QString(depth, ' ') + QStringLiteral("%1:%2:%3")
                                         .arg(child->Type())
                                         .arg(child->Caption())
                                         .arg(child->GetElementId());
        Describe(*child, depth + 1, out);
    }
}
} // namespace

// A tree built through the node operations survives save, close and reopen: the same nodes and the
// same element rows.
TEST_F(ProjectLifecycleTest, ATreeBuiltThroughTheNodesComesBackAfterReopening)
{
    const QString path = NewProject(QStringLiteral("Tree.VLZ"));
    m_global.OpenProject(path);
    ASSERT_TRUE(m_global.IsProjectOpen());
    CNodeData& root = CTreeView2DB::Current().Root(); // the project node
    ASSERT_EQ(root.Caption(), QStringLiteral("工程"));
    CNodeData* building = Make(&root, 1);
    for (int s = 0; s < 2; ++s) {
        CNodeData* storey = Make(building, 2);
        for (int r = 0; r < 2; ++r) {
            CNodeData* room = Make(storey, 3);
            CNodeData* wall = Make(room, 9);
            Make(wall, 10);
            Make(room, 4);
            Make(room, 21);
        }
    }
    QStringList before;
    Describe(root, 0, before);
    const QStringList tables = {"Building",      "Storey", "Room", "OutsideWall",
                                "OutsideWindow", "People", "Floor"};
    QStringList rowsBefore;
    for (const QString& table : tables)
        rowsBefore << table + QStringLiteral("=") +
                          QString::number(m_project.QueryInt({"select count(*) from " + table}));
    m_global.SaveProject();
    m_global.OpenProject(QString());
    ASSERT_FALSE(m_global.IsProjectOpen());

    m_global.OpenProject(path);
    QStringList after;
    Describe(CTreeView2DB::Current().Root(), 0, after);
    EXPECT_EQ(after, before);
    QStringList rowsAfter;
    for (const QString& table : tables)
        rowsAfter << table + QStringLiteral("=") +
                         QString::number(m_project.QueryInt({"select count(*) from " + table}));
    EXPECT_EQ(rowsAfter, rowsBefore);
    EXPECT_EQ(rowsAfter.first(), QStringLiteral("Building=1"));
    EXPECT_EQ(rowsAfter.at(2), QStringLiteral("Room=4"));
    EXPECT_TRUE(Dialogs().Messages.isEmpty()) << Dialogs().Messages.join('\n').toStdString();
}

// A project brought forward without ID marks had its new IDs counted from the largest row left, so
// deleting the last rooms first gave their IDs again while an inside wall still named one of them
// as its adjacent room. Opened, it gets marks above every ID its rows and references hold.
TEST_F(ProjectLifecycleTest, AProjectWithoutIdMarksNeverHandsOutAnIdStillNamed)
{
    const QString path = NewProject(QStringLiteral("Marks.VLZ"));
    m_global.OpenProject(path);
    CNodeData* storey = Make(Make(&CTreeView2DB::Current().Root(), 1), 2);
    QList<int> rooms;
    for (int r = 0; r < 4; ++r)
        rooms << Make(storey, CRoom::TypeCode)->GetElementId();
    Make(storey->Child(0), CInsideWall::TypeCode);
    m_global.OpenProject(QString());
    const QString gone = QStringLiteral("%1,%2").arg(rooms[2]).arg(rooms[3]);
    Alter(path,
          {QStringLiteral("delete from tbl_registry where f_key like 'ElementIDMark_%'"),
           QStringLiteral("update InsideWall set AdjacentRoomID = %1").arg(rooms[3]),
           QStringLiteral("delete from tbl_tree where f_imageindex = 3 and f_elementid in (%1)").arg(gone),
           QStringLiteral("delete from Room where ID in (%1)").arg(gone)});

    m_global.OpenProject(path);
    ASSERT_TRUE(m_global.IsProjectOpen());
    EXPECT_EQ(m_project.QueryInt({"select f_value from tbl_registry where f_key = 'ElementIDMark_Room'"}),
              rooms[3]);
    EXPECT_EQ(m_project.QueryInt({"select f_value from tbl_registry where f_key = 'ElementIDMark_Building'"}),
              m_project.QueryInt({"select max(ID) from Building"}));
    CNodeData* reopened = CTreeView2DB::Current().Root().Child(0)->Child(0);
    const int added = Make(reopened, CRoom::TypeCode)->GetElementId();
    EXPECT_GT(added, rooms[3]);
}

// A trigger runs on the program's own writes and a view can stand for a table: a project holding
// either is refused before anything is written, and what it holds is named.
TEST_F(ProjectLifecycleTest, AProjectWithATriggerOrAViewIsRefusedUntouched)
{
    const QString previous = NewProject(QStringLiteral("Previous.VLZ"));
    m_global.OpenProject(previous);
    const struct
    {
        const char* file;
        const char* statement;
        const char* named;
    } cases[] = {
        {"Trigger.VLZ", "create trigger wipe after update on ProjectParameter begin delete from Room; end",
         "触发器“wipe”"},
        {"View.VLZ", "create view Rooms as select * from Room", "视图“Rooms”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = NewProject(QString::fromLatin1(c.file));
        Alter(path, {QString::fromLatin1(c.statement)});
        const QByteArray before = Digest(path);
        try {
            m_global.OpenProject(path);
            ADD_FAILURE() << "the project was opened";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("工程文件“%1”含有不是本程序建立的数据库对象：%2。")
                                                   .arg(QDir::toNativeSeparators(path), QString::fromUtf8(c.named))))
                << e.Message().toStdString();
        }
        EXPECT_EQ(m_global.ProjectFilePath(), previous) << "the open project stays open";
        EXPECT_EQ(Digest(path), before);
        EXPECT_TRUE(QDir(m_folder.File(QStringLiteral("User/Backup")))
                        .entryList({QString::fromLatin1(c.file).section('.', 0, 0) + QLatin1Char('*')})
                        .isEmpty());
        EXPECT_EQ(ActiveProject(), previous);
    }
}

// Nodes whose data the calculation would pass over are named when the project opens.
TEST_F(ProjectLifecycleTest, NodesThatDoNotMatchTheirRowsAreNamedAtOpen)
{
    const QString path = NewProject(QStringLiteral("Mismatch.VLZ"));
    m_global.OpenProject(path);
    CNodeData* storey = Make(Make(&m_store.Root(), 1), 2);
    CNodeData* lobby = Make(storey, 3);
    Make(lobby, 4);
    Make(storey, 3);
    CNodeData* meeting = Make(storey, 3);
    const QString lobbyPath = lobby->GetFullPath(QStringLiteral("~"));
    const QString meetingPath = meeting->GetFullPath(QStringLiteral("~"));
    const int lobbyNode = lobby->NodeId();
    const int meetingRow = meeting->GetElementId();
    m_global.OpenProject(QString());
    Alter(path, {QStringLiteral("update tbl_tree set f_imageindex = 9 where f_nodeid = %1").arg(lobbyNode),
                 QStringLiteral("delete from Room where ID = %1").arg(meetingRow)});
    Dialogs().MessageBoxes.clear();

    m_global.OpenProject(path);
    EXPECT_TRUE(m_global.IsProjectOpen());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    const CFakeToolDialogs::SMessageBox& box = Dialogs().MessageBoxes[0];
    EXPECT_EQ(box.caption, QStringLiteral("工程异常"));
    // The node typed as a wall under its storey, once (not its people below it), and the room
    // without its row; the sound room is not named.
    EXPECT_TRUE(box.message.contains(lobbyPath + QStringLiteral("：外墙不能位于楼层之下"))) << box.message.toStdString();
    EXPECT_TRUE(box.message.contains(meetingPath + QStringLiteral("：房间的数据记录(ID：%1)不存在").arg(meetingRow)))
        << box.message.toStdString();
    EXPECT_EQ(box.message.split(QLatin1Char('\n')).size(), 3) << box.message.toStdString();
}

// Two nodes naming one element row (one room counted twice, another left out) and a week row naming
// a day schedule that does not exist (its days' loads dropped) are named when the project opens.
TEST_F(ProjectLifecycleTest, ARowOfTwoNodesAndAMissingDayScheduleAreNamedAtOpen)
{
    const QString path = NewProject(QStringLiteral("Twice.VLZ"));
    m_global.OpenProject(path);
    CNodeData* storey = Make(Make(&m_store.Root(), 1), 2);
    CNodeData* first = Make(storey, 3);
    CNodeData* second = Make(storey, 3);
    const QString firstPath = first->GetFullPath(QStringLiteral("~"));
    const QString secondPath = second->GetFullPath(QStringLiteral("~"));
    const int secondNode = second->NodeId();
    const int firstRow = first->GetElementId();
    m_global.OpenProject(QString());
    // The July row of the first schedule names a Monday that is not there.
    Alter(path, {QStringLiteral("update tbl_tree set f_elementid = %1 where f_nodeid = %2").arg(firstRow).arg(secondNode),
                 QStringLiteral("update WeekSchedule set DaySchedule_Monday = '没有的日程' where ID = "
                                "(select WeekSchedule_7 from Schedule order by ID limit 1)")});
    const QString schedule = [&] {
        CDbConnection con(QStringLiteral("LifecycleRead"));
        con.Open(path);
        CDbQuery query(con);
        OpenQueryGuarded(query, CSQLStatement("select Name from Schedule order by ID limit 1"));
        const QString name = query.Field(0).toString();
        query.Close();
        con.Close();
        return name;
    }();
    Dialogs().MessageBoxes.clear();

    m_global.OpenProject(path);
    EXPECT_TRUE(m_global.IsProjectOpen());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 2);
    const QString nodes = Dialogs().MessageBoxes[0].message;
    EXPECT_TRUE(nodes.contains(secondPath + QStringLiteral("：与%1使用同一个房间数据记录(ID：%2)，计算时会重复计入")
                                               .arg(firstPath)
                                               .arg(firstRow)))
        << nodes.toStdString();
    EXPECT_EQ(nodes.split(QLatin1Char('\n')).size(), 2) << nodes.toStdString();
    const CFakeToolDialogs::SMessageBox& days = Dialogs().MessageBoxes[1];
    EXPECT_EQ(days.caption, QStringLiteral("工程异常"));
    EXPECT_TRUE(days.message.contains(
        QStringLiteral("时间表“%1”使用的日时间表“没有的日程”不存在（7月等）").arg(schedule)))
        << days.message.toStdString();
}

// Inside walls that an earlier paste left naming a room of another storey by its number, which every
// heating run refused, are linked when the project opens to the room of that name in their own storey,
// or hold the name alone, and the warnings name each; a sound wall is left alone, and the next opening
// finds nothing to say.
TEST_F(ProjectLifecycleTest, WallsNamingARoomOfAnotherStoreyAreLinkedInTheirOwnAtOpen)
{
    const QString path = NewProject(QStringLiteral("Walls.VLZ"));
    m_global.OpenProject(path);
    CNodeData* building = Make(&CTreeView2DB::Current().Root(), 1);
    CNodeData* ground = Make(building, 2);
    CNodeData* upper = Make(building, 2);
    const auto room = [this](CNodeData* storey, const QString& name) {
        CNodeData* node = Make(storey, CRoom::TypeCode);
        EXPECT_TRUE(node->RenameNode(name));
        return node;
    };
    CNodeData* corridor = room(ground, QStringLiteral("走廊"));
    CNodeData* guest = room(ground, QStringLiteral("客房"));
    CNodeData* store = room(ground, QStringLiteral("库房"));
    CNodeData* corridorAbove = room(upper, QStringLiteral("走廊"));
    CNodeData* guestAbove = room(upper, QStringLiteral("客房"));
    const auto wall = [this](CNodeData* in, const CNodeData* beyond) {
        CNodeData* node = Make(in, CInsideWall::TypeCode);
        auto* element = dynamic_cast<CInsideWall*>(node->LoadElement());
        element->AdjacentRoomID = beyond->GetElementId();
        element->AdjacentRoomName = beyond->Caption();
        EXPECT_EQ(element->UpdateRecord(), 1);
        return node->GetElementId();
    };
    const int toCorridor = wall(guestAbove, corridor);
    const int toGuest = wall(corridorAbove, guest);
    const int toStore = wall(guestAbove, store);
    const int sound = wall(guest, corridor);
    const QString below = ground->Caption(), here = upper->Caption();
    const QString upperPath = QStringLiteral("%1~%2~").arg(building->Caption(), here);
    const QString corridorAbovePath = upperPath + corridorAbove->Caption(), guestAbovePath = upperPath + guestAbove->Caption();
    const QStringList expected = {QString::number(corridorAbove->GetElementId()) + QStringLiteral("|走廊"),
                                  QString::number(guestAbove->GetElementId()) + QStringLiteral("|客房"),
                                  QStringLiteral("-1|库房"),
                                  QString::number(corridor->GetElementId()) + QStringLiteral("|走廊")};
    m_global.OpenProject(QString());
    m_host.Warnings.clear();

    m_global.OpenProject(path);
    ASSERT_TRUE(m_global.IsProjectOpen());
    QStringList links;
    for (const int id : {toCorridor, toGuest, toStore, sound})
        links << m_project.QueryString({QStringLiteral("select AdjacentRoomID || '|' || AdjacentRoomName from InsideWall "
                                                       "where ID = ?"),
                                        {id}});
    EXPECT_EQ(links, expected);
    ASSERT_EQ(m_host.Warnings.size(), 1);
    const QStringList lines = m_host.Warnings[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << m_host.Warnings[0].toStdString();
    EXPECT_TRUE(lines.contains(guestAbovePath + QStringLiteral("~内墙1：指定的邻室“走廊”在楼层“%1”，不在所在楼层“%2”，已改为本楼层的“走廊”")
                                                    .arg(below, here)))
        << m_host.Warnings[0].toStdString();
    EXPECT_TRUE(lines.contains(corridorAbovePath + QStringLiteral("~内墙1：指定的邻室“客房”在楼层“%1”，不在所在楼层“%2”，已改为本楼层的“客房”")
                                                       .arg(below, here)))
        << m_host.Warnings[0].toStdString();
    EXPECT_TRUE(lines.contains(guestAbovePath + QStringLiteral("~内墙2：指定的邻室“库房”在楼层“%1”，不在所在楼层“%2”，所在楼层“%2”没有名为“库房”的房间，邻室只保留名称“库房”")
                                                    .arg(below, here)))
        << m_host.Warnings[0].toStdString();

    m_global.OpenProject(QString());
    m_host.Warnings.clear();
    m_global.OpenProject(path);
    EXPECT_TRUE(m_host.Warnings.isEmpty()) << m_host.Warnings.join('\n').toStdString();
}

// Floor slabs and floors naming a room they do not lie against, as copies of an earlier version left
// them (a floor of a copied storey naming the room two storeys below that its source's floor names) or
// a wrong pick (a floor slab naming a room beneath it), are linked when the project opens to the room
// that lies beyond them, the room of their own room's name beyond them whose floor names the same room
// first, or hold the name alone, and the warnings name each; a sound floor is left alone, and the next
// opening finds nothing to say.
TEST_F(ProjectLifecycleTest, SlabsNamingARoomTheyDoNotLieAgainstAreLinkedAtOpen)
{
    const QString path = NewProject(QStringLiteral("Slabs.VLZ"));
    m_global.OpenProject(path);
    CNodeData* building = Make(&CTreeView2DB::Current().Root(), 1);
    QList<CNodeData*> storeys;
    for (int i = 0; i < 3; ++i)
        storeys << Make(building, 2);
    const auto room = [this](CNodeData* storey, const QString& name) {
        CNodeData* node = Make(storey, CRoom::TypeCode);
        EXPECT_TRUE(node->RenameNode(name));
        return node;
    };
    CNodeData* lobby = room(storeys[0], QStringLiteral("大堂"));
    CNodeData* office = room(storeys[0], QStringLiteral("办公室101"));
    CNodeData* source = room(storeys[1], QStringLiteral("办公室201"));
    CNodeData* copy = room(storeys[2], QStringLiteral("办公室201"));
    const auto slab = [this](CNodeData* in, int kind, const CNodeData* beyond) {
        CNodeData* node = Make(in, kind);
        CElementBase* element = node->LoadElement();
        element->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(beyond->GetElementId()));
        element->SetAttribute(QStringLiteral("AdjacentRoomName"), beyond->Caption());
        EXPECT_EQ(element->UpdateRecord(), 1);
        return node->GetElementId();
    };
    const int sound = slab(source, 21, lobby);
    const int copied = slab(copy, 21, lobby);
    const int picked = slab(source, 16, office);
    const QString path1 =
        QStringLiteral("%1~%2~").arg(building->Caption(), storeys[1]->Caption()) + source->Caption();
    const QString path2 =
        QStringLiteral("%1~%2~").arg(building->Caption(), storeys[2]->Caption()) + copy->Caption();
    const int lobbyId = lobby->GetElementId(), sourceId = source->GetElementId();
    const QString first = storeys[0]->Caption(), second = storeys[1]->Caption(),
                  third = storeys[2]->Caption();
    m_global.OpenProject(QString());
    m_host.Warnings.clear();

    m_global.OpenProject(path);
    ASSERT_TRUE(m_global.IsProjectOpen());
    const auto link = [this](const char* table, int id) {
        return m_project.QueryString(
            {QStringLiteral(
                 "select AdjacentRoomID || '|' || AdjacentRoomName || '|' || %1 from %2 where ID = ?")
                 .arg(QLatin1String(QByteArray(table) == "Floor" ? "AdjacentRoomStoryName"
                                                                 : "AdjacentRoomStoreyName"),
                      QLatin1String(table)),
             {id}});
    };
    EXPECT_EQ(link("Floor", sound), QStringLiteral("%1|大堂|").arg(lobbyId));
    EXPECT_EQ(link("Floor", copied), QStringLiteral("%1|办公室201|%2").arg(sourceId).arg(second));
    EXPECT_EQ(link("Ceiling", picked), QStringLiteral("-1|办公室101|%1").arg(third));
    ASSERT_EQ(m_host.Warnings.size(), 1);
    const QStringList lines = m_host.Warnings[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << m_host.Warnings[0].toStdString();
    EXPECT_TRUE(lines.contains(
        path2 + QStringLiteral("~地板1：指定的邻室“大堂”在楼层“%1”，地板的邻室应在楼下的楼层“%2”，"
                               "已改为楼下的楼层“%2”的“办公室201”")
                    .arg(first, second)))
        << m_host.Warnings[0].toStdString();
    EXPECT_TRUE(lines.contains(
        path1 + QStringLiteral("~楼板1：指定的邻室“办公室101”在楼层“%1”，楼板的邻室应在楼上的楼层“%2”，"
                               "楼上的楼层“%2”没有名为“办公室101”的房间，邻室只保留名称“办公室101”")
                    .arg(first, third)))
        << m_host.Warnings[0].toStdString();

    m_global.OpenProject(QString());
    m_host.Warnings.clear();
    m_global.OpenProject(path);
    EXPECT_TRUE(m_host.Warnings.isEmpty()) << m_host.Warnings.join('\n').toStdString();
}

// Copies of an earlier version renamed by their storey (办公室301 over 办公室201, 办公室401 over
// 办公室301), each floor naming the room of 一层 its source's floor names, are linked at opening to the
// room right below them whose floor names that room, as copies that kept their names are.
TEST_F(ProjectLifecycleTest, FloorsOfCopiesRenamedByTheirStoreyAreLinkedAtOpen)
{
    const QString path = NewProject(QStringLiteral("Renamed.VLZ"));
    m_global.OpenProject(path);
    CNodeData* building = Make(&CTreeView2DB::Current().Root(), 1);
    QList<QList<CNodeData*>> rooms;
    const QStringList names[] = {{QStringLiteral("大堂"), QStringLiteral("办公室101")},
                                 {QStringLiteral("办公室201"), QStringLiteral("办公室202")},
                                 {QStringLiteral("办公室301"), QStringLiteral("办公室302")},
                                 {QStringLiteral("办公室401"), QStringLiteral("办公室402")}};
    for (const QStringList& storeyRooms : names) {
        CNodeData* storey = Make(building, 2);
        rooms << QList<CNodeData*>();
        for (const QString& name : storeyRooms) {
            CNodeData* room = Make(storey, CRoom::TypeCode);
            EXPECT_TRUE(room->RenameNode(name));
            rooms.last() << room;
        }
    }
    QList<int> floors[4];
    for (int s = 1; s < 4; ++s)
        for (int r = 0; r < 2; ++r) {
            CElementBase* floor = Make(rooms[s][r], 21)->LoadElement();
            floor->SetAttribute(QStringLiteral("AdjacentRoomID"), QString::number(rooms[0][r]->GetElementId()));
            floor->SetAttribute(QStringLiteral("AdjacentRoomName"), rooms[0][r]->Caption());
            EXPECT_EQ(floor->UpdateRecord(), 1);
            floors[s] << floor->ID;
        }
    QList<int> ids[4];
    for (int s = 0; s < 4; ++s)
        for (const CNodeData* room : rooms[s])
            ids[s] << room->GetElementId();
    m_global.OpenProject(QString());
    m_host.Warnings.clear();

    m_global.OpenProject(path);
    ASSERT_TRUE(m_global.IsProjectOpen());
    for (int s = 1; s < 4; ++s)
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(m_project.QueryInt({QStringLiteral("select AdjacentRoomID from Floor where ID = ?"), {floors[s][r]}}),
                      ids[s - 1][r])
                << names[s][r].toStdString();
    ASSERT_EQ(m_host.Warnings.size(), 1);
    EXPECT_EQ(m_host.Warnings[0].count(QStringLiteral("已改为")), 4) << m_host.Warnings[0].toStdString();
}

// The link repair of the opening that could not be written (a full disk) said the project opened as
// usual and then left it closed. Where the disk takes back what the repair began, the project opens
// as it is and the warnings say what was not mended; where it cannot even do that, the opening says
// the project stayed closed and never that it opened; with room again, the next opening mends it all.
TEST_F(ProjectLifecycleTest, ALinkRepairThatCannotBeWrittenSaysWhetherTheProjectOpened)
{
    const QString path = NewProject(QStringLiteral("Full/Links.VLZ"));
    m_global.OpenProject(path);
    CNodeData* building = Make(&CTreeView2DB::Current().Root(), 1);
    CNodeData* below = Make(Make(building, 2), CRoom::TypeCode);
    ASSERT_TRUE(below->RenameNode(QStringLiteral("通往东侧楼梯间的公共走廊")));
    CNodeData* room = Make(Make(building, 2), CRoom::TypeCode);
    const int belowId = below->GetElementId();
    // Walls of the room above naming the corridor beneath by its number alone, as earlier pastes left
    // them: each takes the corridor's name, and the file grows.
    constexpr int kWalls = 150;
    auto* wall = dynamic_cast<CInsideWall*>(Make(room, CInsideWall::TypeCode)->LoadElement());
    wall->AdjacentRoomID = belowId;
    ASSERT_EQ(wall->UpdateRecord(), 1);
    const int first = wall->ID;
    m_global.OpenProject(QString());
    QStringList copies{
        QStringLiteral("create temp table w as select * from InsideWall where ID = %1").arg(first)};
    for (int i = 1; i < kWalls; ++i)
        copies << QStringLiteral("update w set ID = %1").arg(first + i)
               << QStringLiteral("insert into InsideWall select * from w");
    Alter(path, copies);
    const qint64 size = QFileInfo(path).size();
    const auto linked = [this](int id) {
        return m_project.QueryString(
            {QStringLiteral("select count(*) from InsideWall where AdjacentRoomID = ?"), {id}});
    };
    m_host.Warnings.clear();
    {
        CFileSizeLimit full(static_cast<rlim_t>(size));
        m_global.OpenProject(path);
    }
    EXPECT_TRUE(m_global.IsProjectOpen());
    ASSERT_EQ(m_host.Warnings.size(), 1) << m_host.Warnings.join('\n').toStdString();
    EXPECT_TRUE(m_host.Warnings[0].startsWith(
        QStringLiteral("打开工程时未能改正邻室不在所邻楼层的内墙、楼板和地板，工程照常打开，"
                       "工程文件未作修改")))
        << m_host.Warnings[0].toStdString();
    EXPECT_EQ(linked(belowId), QString::number(kWalls));

    m_global.OpenProject(QString());
    m_host.Warnings.clear();
    {
        CFileSizeLimit full(static_cast<rlim_t>(size - 1));
        try {
            m_global.OpenProject(path);
            ADD_FAILURE() << "the project was opened";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("工程没有打开，工程文件未作任何修改：")))
                << e.Message().toStdString();
        }
    }
    EXPECT_FALSE(m_global.IsProjectOpen());
    EXPECT_TRUE(m_host.Warnings.filter(QStringLiteral("工程照常打开")).isEmpty())
        << m_host.Warnings.join('\n').toStdString();

    m_global.OpenProject(path);
    ASSERT_TRUE(m_global.IsProjectOpen());
    EXPECT_EQ(linked(-1), QString::number(kWalls));
}

// What a save-as or save ended before its files were moved into place left beside the project goes
// when the project opens; other files named alike stay.
TEST_F(ProjectLifecycleTest, CopiesLeftByAnEndedSaveGoWhenTheProjectOpens)
{
    const QString path = NewProject(QStringLiteral("Left/示例工程.VLZ"));
    const QDir folder = QFileInfo(path).dir();
    const QStringList stale{"示例工程.VLZ.aB3dE9", "示例工程.qcd.Zz9Yy8", "示例工程.run.Q1w2E3"};
    const QStringList kept{"示例工程.VLZ.bak", "示例工程.VLZ.aB3dE9x", "其他.VLZ.aB3dE9"};
    for (const QString& name : stale + kept) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left");
    }
    m_global.OpenProject(path);
    ASSERT_TRUE(m_global.IsProjectOpen());
    for (const QString& name : stale)
        EXPECT_FALSE(folder.exists(name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(folder.exists(name)) << name.toStdString();
}

// A damaged project file is refused with a message and left as it was, or it opens; it never
// brings the program down.
TEST_F(ProjectLifecycleTest, DamagedProjectFilesAreRefusedUnchangedOrOpen)
{
    QByteArray pristine;
    {
        QFile file(NewProject(QStringLiteral("Pristine.VLZ")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pristine = file.readAll();
    }
    const int page =
        (static_cast<unsigned char>(pristine[16]) << 8) | static_cast<unsigned char>(pristine[17]);
    const int size = static_cast<int>(pristine.size());
    ASSERT_GT(size, 4 * page);
    const auto truncated = [&](int length) { return pristine.left(length); };
    const auto flipped = [&](int offset, unsigned char bits) {
        QByteArray bytes = pristine;
        bytes[offset] = static_cast<char>(bytes[offset] ^ bits);
        return bytes;
    };
    const struct
    {
        const char* name;
        QByteArray bytes;
    } variants[] = {
        {"empty", truncated(0)},
        {"half a header", truncated(50)},
        {"the header only", truncated(100)},
        {"the first page only", truncated(page)},
        {"half the file", truncated(size / 2)},
        {"without the last page", truncated(size - page)},
        {"without the last byte", truncated(size - 1)},
        {"magic", flipped(0, 0x20)},
        {"page size", flipped(16, 0x01)},
        {"write version", flipped(18, 0x80)},
        {"page count", flipped(30, 0x40)},
        {"freelist", flipped(36, 0x10)},
        {"schema format", flipped(44, 0x04)},
        {"text encoding", flipped(59, 0x02)},
        {"schema page type", flipped(100, 0x08)},
        {"schema cell count", flipped(104, 0x01)},
        {"schema cell pointer", flipped(109, 0x40)},
        {"second page type", flipped(page, 0x02)},
        {"a middle page", flipped(size / 2 + 7, 0xff)},
        {"the last page", flipped(size - page + 9, 0x10)},
    };
    int n = 0;
    for (const auto& variant : variants) {
        SCOPED_TRACE(variant.name);
        const QString path = m_folder.File(QStringLiteral("User/Damaged%1.VLZ").arg(++n));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(variant.bytes);
        }
        const QByteArray before = Digest(path);
        try {
            m_global.OpenProject(path);
            EXPECT_TRUE(m_global.IsProjectOpen());
            m_global.OpenProject(QString());
        } catch (const Exception& e) {
            EXPECT_FALSE(e.Message().isEmpty());
            EXPECT_FALSE(m_global.IsProjectOpen());
            EXPECT_EQ(Digest(path), before);
        }
    }
}
