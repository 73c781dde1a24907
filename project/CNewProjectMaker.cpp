#include "project/CNewProjectMaker.h"

#include "library/CConstructionLayers.h"
#include "model/CMaterialParamNameList.h"
#include "model/CProjectData.h"
#include "model/CRoomLineage.h"
#include "model/CRoomOccupationCache.h"
#include "model/CSysRegistry.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"
#include "platform/core/SqlName.h"
#include "project/CProjectFileCopy.h"
#include "project/CProjectLifecycleHostBase.h"
#include "project/CProjectTemplates.h"
#include "project/CReplacedProject.h"
#include "project/CStagedFiles.h"
#include "project/CSystemGlobalData.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <iterator>

namespace {

const CNewProjectMaker::LibraryDefault kLibraries[] = {
    {"BasementWall_Lib", "BasementWallName", true},
    {"BlindStorey_Lib", "BlindStoreyName", true},
    {"Ceiling_Lib", "CeilingName", true},
    {"Floor_Lib", "FloorName", true},
    {"GapWall_Lib", "GapWallName", true},
    {"GlassCurtainWall_Lib", "GlassCurtainWallName", true},
    {"GlassRoof_Lib", "GlassRoofName", true},
    {"Ground_Lib", "GroundName", true},
    {"InsideDoor_Lib", "InsideDoorName", true},
    {"InsideWall_Lib", "InsideWallName", true},
    {"InsideWindow_Lib", "InsideWindowName", true},
    {"OutsideDoor_Lib", "OutsideDoorName", true},
    {"OutsideWall_Lib", "OutsideWallName", true},
    {"OutsideWindow_Lib", "OutsideWindowName", true},
    {"ProjectionFloor_Lib", "ProjectionFloorName", false},
    {"Roof_Lib", "RoofName", false},
    {"SkyWindow_Lib", "SkyWindowName", true},
    {"RoomOccupation", "RoomUse", false},
    {"StoreyOccupation", "StoreyUse", false},
};

void ShowError(const QString& caption, const QString& text)
{
    CTool::Current().ShowMessageBox(caption, text, 6, 1);
}

// The columns both the project's and the system's table have.
QStringList SharedColumns(CDbQuery& query, const QString& table)
{
    auto columns = [&](const QString& schema) {
        QStringList names;
        OpenQueryGuarded(query,
                         CSQLStatement(QStringLiteral("pragma %1.table_info(\"%2\")").arg(schema, table)));
        for (query.First(); !query.Eof(); query.Next())
            names << query.AsString(QStringLiteral("name"));
        query.Close();
        return names;
    };
    const QStringList project = columns(QStringLiteral("main"));
    const QStringList system = columns(QStringLiteral("sys"));
    if (project.isEmpty() || system.isEmpty())
        throw Exception(QStringLiteral("工程或系统数据库缺少数据表%1，无法初始化新工程").arg(table));
    QStringList shared;
    for (const QString& name : project)
        if (system.contains(name, Qt::CaseInsensitive))
            shared << name;
    return shared;
}

// The names for the text of a statement, separated by commas.
QString ColumnList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << QuoteSqlName(name);
    return quoted.join(QLatin1Char(','));
}

// The ID a default value names; -1 when the value is not a whole number.
qint64 DefaultId(const QString& value)
{
    bool ok = false;
    const qint64 id = value.trimmed().toLongLong(&ok);
    return ok ? id : -1;
}

void CopyWholeTable(CDbQuery& query, const QString& table)
{
    const QString columns = ColumnList(SharedColumns(query, table));
    ExecQueryGuarded(query, CSQLStatement(QStringLiteral("delete from main.%1").arg(table)));
    ExecQueryGuarded(
        query,
        CSQLStatement(QStringLiteral("insert into main.%1 (%2) select %2 from sys.%1").arg(table, columns)));
}

// Copies the default record; returns the ID it has in the project.
qint64 CopyDefaultRecord(CDbQuery& query, const CNewProjectMaker::LibraryDefault& library, qint64 id)
{
    const QString table = QString::fromLatin1(library.Table);
    QStringList columns = SharedColumns(query, table);
    const QString all = ColumnList(columns);
    if (library.Envelope) {
        ExecQueryGuarded(query, CSQLStatement(QStringLiteral("delete from main.%1").arg(table)));
        ExecQueryGuarded(query, CSQLStatement(QStringLiteral("insert into main.%1 (%2) select %2 from sys.%1 "
                                                             "where ID = ?")
                                                  .arg(table, all),
                                              {id}));
        return id;
    }
    // A project record of the same name takes the system record's values and keeps its ID.
    OpenQueryGuarded(query,
                     CSQLStatement(QStringLiteral("select m.ID from main.%1 m, sys.%1 s where s.ID = ? "
                                                  "and m.Name = s.Name order by m.ID")
                                       .arg(table),
                                   {id}));
    if (!query.Eof()) {
        const qint64 projectId = query.Field(0).toLongLong();
        query.Close();
        columns.removeIf(
            [](const QString& c) { return c.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0; });
        const QString rest = ColumnList(columns);
        ExecQueryGuarded(query,
                         CSQLStatement(QStringLiteral("update main.%1 set (%2) = (select %2 from sys.%1 "
                                                      "where ID = ?) where ID = ?")
                                           .arg(table, rest),
                                       {id, projectId}));
        return projectId;
    }
    query.Close();
    OpenQueryGuarded(
        query, CSQLStatement(QStringLiteral("select count(*) from main.%1 where ID = ?").arg(table), {id}));
    const bool idTaken = query.Field(0).toInt() > 0;
    query.Close();
    if (!idTaken) {
        ExecQueryGuarded(query, CSQLStatement(QStringLiteral("insert into main.%1 (%2) select %2 from sys.%1 "
                                                             "where ID = ?")
                                                  .arg(table, all),
                                              {id}));
        return id;
    }
    columns.removeIf(
        [](const QString& c) { return c.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0; });
    const QString rest = ColumnList(columns);
    ExecQueryGuarded(query, CSQLStatement(QStringLiteral("insert into main.%1 (%2) select %2 from sys.%1 "
                                                         "where ID = ?")
                                              .arg(table, rest),
                                          {id}));
    OpenQueryGuarded(query, CSQLStatement("select last_insert_rowid()"));
    const qint64 newId = query.Field(0).toLongLong();
    query.Close();
    return newId;
}

} // namespace

const CNewProjectMaker::LibraryDefault* CNewProjectMaker::LibraryDefaults(int& count)
{
    count = static_cast<int>(std::size(kLibraries));
    return kLibraries;
}

QString CNewProjectMaker::DefaultLocation()
{
    const QString user = CProgramFolder::Resolve(QStringLiteral("User"));
    if (QFileInfo(user).isDir() || QDir().mkpath(user))
        return QDir::cleanPath(CProgramFolder::OfferedPlace(user));
    return QDir::cleanPath(CProgramFolder::OfferedPlace(CProgramFolder::Path()));
}

QString CNewProjectMaker::ProjectFile(const QString& folder, const QString& fileName)
{
    return folder + QLatin1Char('/') + fileName + QStringLiteral(".VLZ");
}

QString CNewProjectMaker::UnusedName(const QString& location, const QString& stem)
{
    const auto used = [&location](const QString& name) {
        return CReplacedProject(ProjectFile(location + QLatin1Char('/') + name, name)).Exists();
    };
    QString name = stem;
    for (int n = 1; used(name); ++n)
        name = stem + QString::number(n);
    return name;
}

QString CNewProjectMaker::MissingLibraryDefault(const QString& sysDataPath)
{
    CDbConnection connection(QStringLiteral("NewProjectDefaultsCheck"));
    connection.Open(sysDataPath);
    CDbQuery query(connection);
    auto valueOf = [&](const QString& name) {
        OpenQueryGuarded(query, CSQLStatement("select I_Value from Initialization where I_Name = ?", {name}));
        const QString value = query.Eof() ? QString() : query.Field(0).toString();
        query.Close();
        return value;
    };
    QString missing;
    for (const LibraryDefault& library : kLibraries) {
        const QString name = QString::fromLatin1(library.DefaultName);
        const QString value = valueOf(name);
        const qint64 id = DefaultId(value);
        int found = 0;
        if (id >= 0) {
            OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select count(*) from %1 where ID = ?")
                                                      .arg(QString::fromLatin1(library.Table)),
                                                  {id}));
            found = query.Field(0).toInt();
            query.Close();
        }
        if (found == 0) {
            missing = QStringLiteral("系统数据库的%1中没有缺省值%2所指的记录（ID：%3），无法新建空工程。\n"
                                     "请在系统参数库中重新设置该缺省值。")
                          .arg(QString::fromLatin1(library.Table), name,
                               value.isEmpty() ? QStringLiteral("空") : value);
            break;
        }
    }
    connection.Close();
    return missing;
}

void CNewProjectMaker::InitProjectFromSystemData(const QString& sysDataPath)
{
    TDM_Project& dm = TDM_Project::Current();
    if (!dm.ProjectCon.IsOpen())
        return;
    // The layers of each construction copied come from the system data too: a construction without
    // them opens empty in the layer editor.
    CDbConnection system(QStringLiteral("NewProjectSystemLayers"));
    system.Open(sysDataPath);
    CDbQuery query(dm.ProjectCon);
    ExecQueryGuarded(query, CSQLStatement("attach database ? as sys", {sysDataPath}));
    try {
        CDbTransaction transaction(dm.ProjectCon);
        for (const char* table : {"Initialization", "Schedule", "DaySchedule", "WeekSchedule"})
            CopyWholeTable(query, QString::fromLatin1(table));
        CProgressScope progress(static_cast<int>(std::size(kLibraries)),
                                QStringLiteral("正在初始化材料数据..."));
        for (const LibraryDefault& library : kLibraries) {
            const QString name = QString::fromLatin1(library.DefaultName);
            OpenQueryGuarded(
                query, CSQLStatement("select I_Value from main.Initialization where I_Name = ?", {name}));
            const qint64 id = query.Eof() ? -1 : DefaultId(query.Field(0).toString());
            query.Close();
            OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select count(*) from sys.%1 where ID = ?")
                                                      .arg(QString::fromLatin1(library.Table)),
                                                  {id}));
            const bool present = query.Field(0).toInt() > 0;
            query.Close();
            if (!present)
                throw Exception(QStringLiteral("系统数据库的%1中没有缺省值%2所指的记录，无法初始化新工程")
                                    .arg(QString::fromLatin1(library.Table), name));
            const qint64 projectId = CopyDefaultRecord(query, library, id);
            CConstructionLayers::Copy(system.Name(), static_cast<int>(id), dm.ProjectCon.Name(),
                                      static_cast<int>(projectId), CConstructionLayers::KindOfTable(QString::fromLatin1(library.Table)));
            if (projectId != id)
                ExecQueryGuarded(query,
                                 CSQLStatement("update main.Initialization set I_Value = ? where I_Name = ?",
                                               {QString::number(projectId), name}));
            progress.Step();
        }
        transaction.Commit();
    } catch (...) {
        query.Close();
        ExecQueryGuarded(query, CSQLStatement("detach database sys"));
        throw;
    }
    query.Close();
    ExecQueryGuarded(query, CSQLStatement("detach database sys"));
}

QString CNewProjectMaker::SourceOf(const CNewProjectRequest& request)
{
    return request.FromTemplate ? CProjectTemplates::FileOf(request.TemplateName)
                                : CProgramFolder::Resolve(QStringLiteral("Project/ProjectModule.dat"));
}

bool CNewProjectMaker::MayCreate(const CNewProjectRequest& request)
{
    if (request.FileName.trimmed().isEmpty())
        return false;
    CSystemGlobalData& global = CSystemGlobalData::Current();
    const CReplacedProject old(ProjectFile(request.Folder, request.FileName));
    if (global.IsProjectOpen() && old.Holds(global.ProjectFilePath())) {
        ShowError(QStringLiteral("工程正在使用"), QStringLiteral("工程正在使用，请先关闭工程!!!"));
        return false;
    }
    // Replaced under another program, the project would take that program's next writes into a
    // file no longer there.
    if (const QString elsewhere = old.OpenElsewhere(QStringLiteral("覆盖")); !elsewhere.isEmpty()) {
        ShowError(QStringLiteral("工程正在使用"), elsewhere);
        return false;
    }
    if (request.FromTemplate) {
        const QString problem = CProjectTemplates::NameProblem(request.TemplateName);
        if (!problem.isEmpty()) {
            ShowError(QStringLiteral("错误"), problem);
            return false;
        }
    }
    const QString source = SourceOf(request);
    if (!QFileInfo(source).isFile()) {
        ShowError(QStringLiteral("错误"),
                  request.FromTemplate ? QStringLiteral("模板文件%1不存在，无法新建工程").arg(source)
                                       : QStringLiteral("空白工程文件%1不存在，无法新建工程").arg(source));
        return false;
    }
    // Checked before anything is touched: a blank project must not be made with a default that
    // names no record.
    if (!request.FromTemplate) {
        // The defaults are copied from the system data as confirmed: what waits for another program
        // goes first.
        const QString sysData = TDM_SysParam::Current().SysDataPath();
        try {
            CWaitingWritesFirst::Land(sysData, QStringLiteral("新建工程"));
        } catch (const Exception& e) {
            ShowError(QStringLiteral("修改尚未写入"), e.Message());
            return false;
        }
        const QString missing = MissingLibraryDefault(sysData);
        if (!missing.isEmpty()) {
            ShowError(QStringLiteral("错误"), missing);
            return false;
        }
    }
    return true;
}

CNewProjectMaker::Result CNewProjectMaker::Create(const CNewProjectRequest& request,
                                                  const std::function<void(CProjectData&)>& fillParameters)
{
    if (!MayCreate(request))
        return Result::Refused;
    CSystemGlobalData& global = CSystemGlobalData::Current();
    const QString file = ProjectFile(request.Folder, request.FileName);
    const CReplacedProject old(file);
    const QString source = SourceOf(request);
    const QString sysData = TDM_SysParam::Current().SysDataPath();
    if (!QFileInfo(request.Folder).isDir() && !QDir().mkdir(request.Folder)) {
        ShowError(QStringLiteral("错误"), QStringLiteral("无法创建文件夹"));
        return Result::Refused;
    }
    const bool replacing = old.Exists();
    // Temporary files of the folder go with the old project: they are kept with it.
    const QString temp = QStringLiteral("temp");
    QString kept;
    if (replacing) {
        if (!old.Confirm(QStringLiteral("新工程")))
            return Result::Refused;
        QString reason;
        if (!old.Keep(QDateTime::currentDateTime(), {temp}, kept, reason)) {
            ShowError(QStringLiteral("错误"),
                      QStringLiteral("无法备份原工程“%1”，原工程未作任何修改，新工程没有建立。\n%2")
                          .arg(request.FileName, reason));
            return Result::Refused;
        }
        global.OpenProject(QString());
    } else {
        CSysRegistry().InsertValue(QStringLiteral("ProjectFileName"), file);
    }
    // Whatever stops the new project once the old one was kept, the user learns where it is.
    try {
        // The old project stays whole until the new database lies complete beside it.
        CStagedFiles files;
        QString message;
        // The new project is the user's file, not a copy of the program's: it takes the
        // permissions the user gives new files, so a team's shared folder stays shared.
        if (!files.StageDatabase(source, file, message, CStagedFiles::EPermissions::New))
            throw Exception(QStringLiteral("无法新建工程，原有文件未作任何修改。\n%1").arg(message));
        if (replacing) {
            // The old project's CAD model and operating schemes would otherwise load as the new one's.
            for (const QString& oldFile : old.Files())
                files.StageRemoval(oldFile);
        }
        if (!files.Commit(message))
            throw Exception(QStringLiteral("无法新建工程：%1").arg(message));
        if (replacing)
            QDir(request.Folder + QLatin1Char('/') + temp).removeRecursively();

        int storedVersion = 0;
        global.OpenProject(file, storedVersion, true);
        if (global.ProjectFilePath() != file)
            throw Exception(QStringLiteral("新工程%1未能打开").arg(file));
        // A new project is dated the day it is made; the dialog's date, when given, replaces it.
        global.ProjectData().DesignDate = QDate::currentDate();
        if (fillParameters)
            fillParameters(global.ProjectData());
        global.ProjectData().SaveProjectData();

        // The template's rooms are rooms of another file.
        if (request.FromTemplate)
            CRoomLineage::ForgetRecords();
        if (!request.FromTemplate) {
            InitProjectFromSystemData(sysData);
            TInitalizationManage::Current().Load(TDM_Project::Current().Initialization);
            // Library rows read while the project opened are stale now.
            ClearRoomOccupationCache();
            if (CMaterialParamNameList::Exists())
                CMaterialParamNameList::Current().ClearAll();
        }
        // Nothing is written over what the template or the system library holds: the blank file
        // already holds the program's values, and a template's or a typed use's are the user's.
        if (CProjectLifecycleHostBase* host = global.Host())
            host->RefreshMainWindow();
    } catch (const Exception& failure) {
        if (kept.isEmpty())
            throw;
        throw Exception(QStringLiteral("%1\n原有的同名工程已完整备份在“%2”。")
                            .arg(failure.Message(), QDir::toNativeSeparators(kept)));
    }
    if (!kept.isEmpty())
        CTool::Current().ShowMessageBox(
            QStringLiteral("新建工程"),
            QStringLiteral("已新建工程“%1”。原有的同名工程已完整备份在“%2”，可从那里打开。")
                .arg(request.FileName, QDir::toNativeSeparators(kept)),
            6, 2);
    return request.FromTemplate ? Result::Template : Result::Blank;
}
