#include "project/CSystemGlobalData.h"

#include "cad/model/CADInfoFile.h"
#include "cad/model/CCADInfo.h"
#include "climate/CLIB_WeatherParameter.h"
#include "climate/CScheduleRules.h"
#include "model/CActionState.h"
#include "model/CElementManage.h"
#include "model/CMaterialParamNameList.h"
#include "model/CNodeClipboard.h"
#include "model/CNodeData.h"
#include "model/CNodeStateKeep.h"
#include "model/CNodeTreeView.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CRoomOccupationCache.h"
#include "model/CStorey.h"
#include "model/CSysRegistry.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitCursor.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"
#include "project/CProjectFileCopy.h"
#include "project/CProjectLifecycleHostBase.h"
#include "project/CProjectOpenLock.h"
#include "upgrade/CSlabLinkRepair.h"
#include "upgrade/CWallLinkRepair.h"
#include "upgrade/ProjectDatabaseUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int kFolderType = 30;
constexpr int kStoreyType = 2;

CNodeTreeView* MainTreeView()
{
    if (!CTreeView2DB::Exists())
        return nullptr;
    CProjectTreeHostBase* host = CTreeView2DB::Current().Host();
    return host ? host->MainTreeView() : nullptr;
}

void ClearMainTreeView()
{
    if (CNodeTreeView* view = MainTreeView())
        view->Clear();
}

// Why the project cannot be opened where it lies; empty when it can. A file the user may not read
// is named as such. An open project is backed up, upgraded and saved in place and its database
// keeps its journal beside it, so the file and its folder must both take writes. One without any write
// permission counts as read-only also for a user whom the system would let write it anyway: the mark is the
// owner's wish.
QString ReadOnlyReason(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return QString();
    // Not read-only but closed to this user: the cause the user must act on is another.
    if (file.isFile() && !file.isReadable())
        return QStringLiteral(
                   "没有读取工程文件“%1”的权限，工程没有打开。\n请让文件的所有者或管理员给您读写它的权限，"
                   "或打开您自己的副本。")
            .arg(QDir::toNativeSeparators(path));
    const auto readOnly = [](const QFileInfo& info) {
        const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        return !info.isWritable() || !(info.permissions() & anyWrite);
    };
    if (!readOnly(file) && !readOnly(QFileInfo(file.absolutePath())))
        return QString();
    return QStringLiteral("工程文件或其所在文件夹是只读的，无法打开工程“%1”。\n"
                          "打开工程时要备份、升级并保存它，工程文件和它所在的文件夹都必须可以写入。"
                          "请取消只读属性，或把工程复制到可以写入的文件夹后再打开。")
        .arg(QDir::toNativeSeparators(path));
}

// A trigger runs on the program's own writes (one that empties a table on every save would lose
// the project) and a view can stand for a table the program reads; the program makes neither, so a
// project holding one is not opened. Empty when there is none.
QString ForeignObjectsReason(CDbConnection& connection, const QString& path)
{
    CDbQuery query(connection);
    OpenQueryGuarded(query, CSQLStatement("select type, name from sqlite_master where type in ('trigger', 'view') "
                                          "order by type, name"));
    QStringList objects;
    for (query.First(); !query.Eof(); query.Next())
        objects << QStringLiteral("%1“%2”")
                       .arg(query.AsString(QStringLiteral("type")) == QLatin1String("trigger") ? QStringLiteral("触发器")
                                                                                                : QStringLiteral("视图"),
                            query.AsString(QStringLiteral("name")));
    if (objects.isEmpty())
        return QString();
    return QStringLiteral("工程文件“%1”含有不是本程序建立的数据库对象：%2。\n"
                          "它们可能在保存时改动或删除工程数据，工程没有打开，文件没有改动。")
        .arg(QDir::toNativeSeparators(path), objects.join(QStringLiteral("、")));
}

// An exchange file is XML written for other programs; its root element names it.
bool IsExchangeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(256).contains("<VLZXML");
}

double Z0Of(CNodeData* node)
{
    CElementBase* element = node->LoadElement();
    if (!element)
        return 0;
    double x, y, z, x0, y0, z0;
    element->GetCoordinates(x, y, z, x0, y0, z0);
    return z0;
}

// Adds the heights of the above-ground storeys below the node, in child order, until the storey
// captioned stopCaption; true once it was reached.
bool SumStoreyHeights(CNodeData* parent, const QString& stopCaption, double& sum)
{
    for (int i = 0; i < parent->ChildCount(); ++i) {
        CNodeData* child = parent->Child(i);
        if (child->Type() == kFolderType) {
            if (SumStoreyHeights(child, stopCaption, sum))
                return true;
        } else if (child->Type() == kStoreyType) {
            if (child->Caption() == stopCaption)
                return true;
            if (auto* storey = dynamic_cast<CStorey*>(child->LoadElement());
                storey && storey->IsBelowGroundStorey == 0)
                sum += storey->StoreyHeight;
        }
    }
    return false;
}
} // namespace

bool CCurRunSolInfo::ContainsId(int roomId) const
{
    if (!CSystemGlobalData::Exists() || !CSystemGlobalData::Current().Host())
        return false;
    const QList<int>* rooms = CSystemGlobalData::Current().Host()->SchemeRooms(SchemeName);
    return rooms && rooms->lastIndexOf(roomId) >= 0;
}

CSystemGlobalData::CSystemGlobalData()
{
    CProjectData::SetCurrent(&m_projectData);
    CProjectData::SetHost(&m_dataHost);
}

CSystemGlobalData::~CSystemGlobalData()
{
    if (CProjectData::Host() == &m_dataHost)
        CProjectData::SetHost(nullptr);
}

QString CSystemGlobalData::CadFileName(const QString& projectPath)
{
    return CadInfoFilePath(projectPath);
}

QString CSystemGlobalData::ProjectNameOf(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    const int dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.left(dot);
}

QString CSystemGlobalData::OpenRefusal(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    bool missing = false;
    if (const QString problem = CRegularFile::PathProblem(path, &missing); !problem.isEmpty())
        return missing ? QStringLiteral("工程文件“%1”不存在，无法打开。").arg(shown)
                       : QStringLiteral("无法打开工程文件“%1”：%2。").arg(shown, problem);
    if (IsExchangeFile(path))
        return QStringLiteral("“%1”是工程交换文件（*.vlzx），是写给其它程序读取的工程数据，不是工程文件，"
                              "无法作为工程打开。请选择工程文件（*.VLZ）。")
            .arg(shown);
    if (const QString reason = ReadOnlyReason(path); !reason.isEmpty())
        return reason;
    CDbConnection connection(QStringLiteral("ProjectFileCheck"));
    try {
        connection.Open(path);
    } catch (const Exception& e) {
        return e.Message();
    }
    if (const QString reason = NotAProjectFileReason(connection); !reason.isEmpty())
        return reason;
    return ForeignObjectsReason(connection, path);
}

void CSystemGlobalData::ShowMessage(const QString& message)
{
    CTool::Current().ShowMessage(message);
}

void CSystemGlobalData::SayOfSave(const QString& note)
{
    if (note.isEmpty())
        return;
    m_saveNotes << note;
    if (m_host)
        m_host->AddWarning(note);
}

void CSystemGlobalData::OpenProject(const QString& path, int& storedVersion, bool created)
{
    storedVersion = -1;
    // A file that is no project is refused while the open project stays open.
    if (!path.isEmpty()) {
        // Opened while edits of it wait to be written, here or in another running copy of the
        // program, the project would be shown, calculated and printed without them: they land
        // first, or the opening is refused naming them, the open project staying open.
        CWaitingWritesFirst::Land(path, QStringLiteral("打开工程"));
        if (const QString reason = OpenRefusal(path); !reason.isEmpty())
            throw Exception(reason);
        // Open in another running copy, the user chooses; a run that only reads the project for
        // itself, a project just made and the project open here (its own lock) ask nothing.
        if (m_recordActive && !created && !(IsProjectOpen() && CRegularFile::SameFile(path, m_projectFilePath)) &&
            !CProjectOpenLock::MayOpen(path))
            throw COpeningDeclined(QStringLiteral("工程“%1”没有打开：它已在另一个运行中的本程序中打开。")
                                       .arg(QDir::toNativeSeparators(path)));
    }
    // Every road out of the project passes here: a page the user goes back to mend keeps it open.
    if (!CloseOpenPage())
        return;
    // The progress window ends on every way out, also when no window was begun.
    struct SEndProgress
    {
        ~SEndProgress()
        {
            if (CTool::Exists())
                CTool::Current().EndProgress();
        }
    } endProgress;

    try {
        CloseProject();
        if (path.isEmpty()) {
            EnterNoProjectState();
        } else if (!LoadProject(path, storedVersion, created)) {
            ShowMessage(QString::fromUtf8(NewerProjectMessage));
            CloseProject();
            EnterNoProjectState();
        }
    } catch (...) {
        // Nothing of a half-loaded project is saved: closing without the load mark skips the save.
        m_loaded = false;
        CloseProject();
        EnterNoProjectState();
        CTool::Current().StepProgress(1);
        if (m_host)
            m_host->RefreshMainWindow();
        throw;
    }

    if (m_loaded && m_host)
        m_host->LoadOutputConfig(m_projectFolder);
    CTool::Current().StepProgress(1);
    if (m_host)
        m_host->RefreshMainWindow();
}

bool CSystemGlobalData::CloseOpenPage()
{
    return !m_host || m_host->CloseOpenPage();
}

void CSystemGlobalData::CloseProject()
{
    if (m_host)
        m_host->CloseOpenPage();
    m_saveNotes.clear();
    if (IsProjectOpen() && m_loaded)
        SaveProject(true);

    if (m_host) {
        m_host->ClearMessages();
        // What the closing save wrote is said after the project's lines are gone.
        for (const QString& note : std::as_const(m_saveNotes))
            m_host->AddWarning(note);
        m_host->CloseSearch();
    }
    m_saveNotes.clear();
    CMaterialParamNameList::Current().ClearAll();
    ClearMainTreeView();
    if (m_host)
        m_host->ClearElementToolbar();
    DesignType = -1;

    // Nothing of the closed project may reach the next one: pending default values go to the
    // project they were made in, while its connection is still open.
    TInitalizationManage::Current().Clear();
    if (CNodeClipboard::Exists())
        CNodeClipboard::Current().Clear();
    if (m_host)
        m_host->ClearHistory();
    if (CRoomOccupationCache::Exists())
        ClearRoomOccupationCache();
    if (CTreeView2DB::Exists())
        CTreeView2DB::Current().Root().ClearChildren();
    CCADInfo::Global().Clear();
    m_cadFile.Forget();
    m_runFile.Forget();
    TDM_Project::Current().ProjectCon.Close();
    m_openLock.reset();

    m_loaded = false;
    m_failedRunFile.clear();
    m_projectFilePath.clear();
    m_projectName.clear();
    m_projectFolder.clear();
}

void CSystemGlobalData::EnterNoProjectState()
{
    CWaitCursor wait;
    if (m_host) {
        m_host->SetCaption(QString::fromUtf8(ProductCaption));
        m_host->SetLibraryMenuCaption(QStringLiteral("系统参数库(&R)"));
        m_host->SetPathCaption(QString());
        m_host->SetWeatherActionVisible(true);
        m_host->EnableProjectActions(false);
    }
    TDM_SysParam& sys = TDM_SysParam::Current();
    TInitalizationManage::Current().Load(sys.Initialization);
    CMaterialParamNameList::Current().SetDataSet(&sys.MaterialParamTable);
    ClearMainTreeView();
    if (m_host)
        m_host->HideCurrentBuildingActions();
    m_projectFilePath.clear();
    m_projectName.clear();
    m_projectFolder.clear();
}

bool CSystemGlobalData::LoadProject(const QString& path, int& storedVersion, bool created)
{
    if (m_host) {
        m_host->SetLibraryMenuCaption(QStringLiteral("工程参数库(&R)"));
        m_host->SetWeatherActionVisible(false);
    }
    CProjectFileCopy::RemoveStaleCopies(path);
    TDM_Project& dm = TDM_Project::Current();
    QString upgradeNotice;
    {
        CWaitCursor wait;
        m_openLock = std::make_unique<CProjectOpenLock>(path);
        dm.ProjectCon.Open(path);
        const QFileInfo info(path);
        m_projectFolder = QDir::toNativeSeparators(info.absolutePath());
        if (!m_projectFolder.endsWith(QDir::separator()))
            m_projectFolder += QDir::separator();
        m_projectName = ProjectNameOf(path);
        m_projectFilePath = path;

        if (UpgradeProjectDatabase(dm.ProjectCon, dm.Query, storedVersion, created, &upgradeNotice, m_rollingBackup) >= 1)
            return false;
        const QString repaired = RepairLinks();
        if (CElementManage::Exists()) {
            CDbTransaction transaction(dm.ProjectCon);
            CDbQuery query(dm.ProjectCon);
            CElementManage::Current().MarkElementIds(query);
            transaction.Commit();
        }
        // Said once the file is read to the end of what the opening writes: "工程照常打开" holds then.
        for (const QString& notice : {upgradeNotice, repaired})
            if (!notice.isEmpty() && m_host)
                m_host->AddWarning(notice);

        TInitalizationManage::Current().Load(dm.Initialization);
        CMaterialParamNameList::Current().SetDataSet(&dm.MaterialParamTable);
        m_projectData.DataSet = &dm.ProjectParameter;
        m_projectData.LoadProjectData();
        if (CLIB_WeatherParameter::Exists())
            CLIB_WeatherParameter::Current().Load();
        if (m_host)
            m_host->LoadProjectWeather();
    }

    CTool& tool = CTool::Current();
    tool.BeginProgress(false, 5, QStringLiteral("正在装载工程..."));
    tool.StepProgress(1);
    if (m_host)
        m_host->LoadEnergyCheckSettings();
    tool.StepProgress(1);
    if (m_host)
        m_host->LoadOutputParams();
    tool.StepProgress(1);

    if (m_host)
        m_host->SetCaption(QString::fromUtf8(ProjectCaptionFormat).arg(path));
    CTreeView2DB& tree = CTreeView2DB::Current();
    tree.LoadTree();
    ReportMissingDaySchedules();
    if (ReadCadModel() == 0)
        ShowMessage(CCADInfo::Global().LoadError());
    else if (const QString note = CCADInfo::Global().ReadingNote(); !note.isEmpty() && m_host)
        m_host->AddReadingNote(note, [note] {
            // The model may have been read again since: only this reading was shown.
            if (CCADInfo::Global().ReadingNote() == note)
                CCADInfo::Global().Guessed().Shown();
        });
    CheckDesignType();
    if (m_host)
        m_host->FillCurrentBuildingActions();
    tool.StepProgress(1);

    if (CNodeTreeView* view = MainTreeView(); view && view->Selected() && m_host)
        m_host->UpdateNodeActions(view->Selected());

    m_loaded = true;
    // Only a project that opened is offered as the last one at the next start.
    if (m_recordActive)
        CSysRegistry().WriteValue(QStringLiteral("ActiveProjectName"), path);
    return true;
}

QString CSystemGlobalData::RepairLinks()
{
    TDM_Project& dm = TDM_Project::Current();
    try {
        CDbTransaction transaction(dm.ProjectCon);
        const QString walls = CWallLinkRepair::Notice(CWallLinkRepair::Run(dm.Query));
        const QString slabs = CSlabLinkRepair::Notice(CSlabLinkRepair::Run(dm.Query));
        transaction.Commit();
        return walls.isEmpty() || slabs.isEmpty() ? walls + slabs : walls + QLatin1Char('\n') + slabs;
    } catch (const Exception& e) {
        // A convenience, not a condition of opening: what it would mend the runs name one by one.
        // Where the disk could not take back what was begun either, the file is read again only
        // once it can (the next opening with room finishes the rollback).
        try {
            OpenQueryGuarded(dm.Query, CSQLStatement(QStringLiteral("select count(*) from sqlite_master")));
            dm.Query.Close();
        } catch (const Exception& unreadable) {
            throw Exception(QStringLiteral("工程没有打开，工程文件未作任何修改：") + unreadable.Message());
        }
        return QStringLiteral(
                   "打开工程时未能改正邻室不在所邻楼层的内墙、楼板和地板，工程照常打开，工程文件未作修改，"
                   "计算时将逐一指出这些元素：") +
               e.Message();
    }
}

void CSystemGlobalData::ReportMissingDaySchedules()
{
    CDbQuery query(TDM_Project::Current().ProjectCon);
    const QStringList missing = CScheduleRules(query).MissingDaySchedules();
    if (missing.isEmpty())
        return;
    constexpr int kShown = 20;
    QString text = QStringLiteral("以下时间表引用的日时间表不存在，计算用到这些日子时，使用这些时间表的房间不予计算，请检查并改正：\n");
    text += missing.mid(0, kShown).join(QLatin1Char('\n'));
    if (missing.size() > kShown)
        text += QStringLiteral("\n……共%1处").arg(missing.size());
    CTool::Current().ShowMessageBox(QStringLiteral("工程异常"), text, 6, 1);
}

void CSystemGlobalData::SaveProject(bool waitingAsked)
{
    if (!IsProjectOpen() || !m_loaded)
        return;
    CWaitCursor wait;
    // Every part is tried, and what failed is told in one message naming the file: a full disk
    // fails them alike, the open page's edit first.
    QString dataFailure;
    if (m_host)
        m_host->CommitCurrentEditor(&dataFailure);
    QStringList failures;
    QString parametersFailure;
    try {
        m_projectData.SaveProjectData(&parametersFailure);
    } catch (const Exception& e) {
        failures << e.Message();
    }
    if (dataFailure.isEmpty())
        dataFailure = parametersFailure;
    if (!dataFailure.isEmpty())
        failures.prepend(QStringLiteral("工程数据未能写入%1：%2")
                             .arg(QDir::toNativeSeparators(m_projectFilePath), dataFailure));
    if (m_host)
        m_host->FillCurrentBuildingActions();
    if (const QString failure = WriteCadModel(); !failure.isEmpty())
        failures << failure;
    // Confirmed writes another program kept from the file go now, or are named again.
    if (!waitingAsked)
        for (const CDbTransactions::SRefusal& refusal : CDbTransactions::Flush(true))
            failures << refusal.Describe();
    if (failures.isEmpty())
        return;
    // A save that failed is an error box, whatever failed.
    CTool::Current().ShowMessageBox(
        QStringLiteral("错误"),
        failures.size() > 1 && CFileWriteError::DiskFull(m_projectFilePath)
            ? QStringLiteral("磁盘空间不足，工程“%1”未能保存（工程数据和CAD模型文件都没有写入）。"
                             "请腾出磁盘空间后再保存。")
                  .arg(QDir::toNativeSeparators(m_projectFilePath))
            : failures.join(QLatin1Char('\n')),
        6, 1);
}

void CSystemGlobalData::SetDesignType(int designType)
{
    if (designType == DesignType || !CloseOpenPage())
        return;
    // A type chosen over another (not the one an opening project brings) leaves none of the other's
    // results on show.
    if (m_host && DesignType >= 0)
        m_host->ClearRunResults();
    // Both copies of the type change before the tree reselects: the page shown then is laid out for it.
    DesignType = designType;
    m_projectData.DesignType = designType;
    if (m_host)
        m_host->RefreshMainWindow();

    if (CTreeView2DB::Exists()) {
        CTreeView2DB& tree = CTreeView2DB::Current();
        if (CProjectTreeHostBase* treeHost = tree.Host()) {
            // The rows the user opened stay open.
            CNodeStateKeep keep(CNodeStateKeep::EKeep::Rows);
            treeHost->ReloadTreeView();
        }
        CNodeData* node = RememberedNode();
        CTreeItem* item = node && node->TreeItem() ? node->TreeItem() : tree.Root().TreeItem();
        if (item && item->View())
            item->View()->Select(item);
    }

    if (m_host)
        m_host->BuildElementToolbar(designType);

    const bool daily = designType == 5 || designType == 8;
    if (daily && m_host && !m_host->HasAnnualWeather())
        CTool::Current().ShowMessageBox(QStringLiteral("注意"),
                                        CLIB_WeatherParameter::MissingYearText(), 6, 0,
                                        QStringLiteral("确定"), QStringLiteral("取消"));
}

CNodeData* CSystemGlobalData::RememberedNode() const
{
    if (!CTreeView2DB::Exists())
        return nullptr;
    CNodeData& root = CTreeView2DB::Current().Root();
    bool isNumber = false;
    const int nodeId = m_projectData.NodeFullPath.toInt(&isNumber);
    CNodeData* node = isNumber ? root.FindNodeById(nodeId) : nullptr;
    return node ? node : &root;
}

void CSystemGlobalData::RememberSelected(const CNodeData& node)
{
    if (RememberedNode() != &node)
        m_projectData.NodeFullPath = QString::number(node.NodeId());
}

void CSystemGlobalData::ChooseDesignType(int designType)
{
    if (designType == DesignType || !CloseOpenPage())
        return;
    // The project's first: a program ended before the project closes would otherwise reopen it in
    // the type it had, and a type the file refuses (another program reading it, a full disk) is
    // not shown, so that the screen and the file name one type.
    if (IsProjectOpen()) {
        QString failure;
        CTool::ExecQuery(TDM_Project::Current().ProjectParameter,
                         CSQLStatement("update ProjectParameter set DesignType = ?", {designType}), failure);
        if (!failure.isEmpty()) {
            CTool::Current().ShowMessageBox(
                QStringLiteral("设计类型"),
                QStringLiteral("设计类型没有改为“%1”，工程中仍是“%2”：\n%3")
                    .arg(DesignTypeName(designType), DesignTypeName(DesignType), failure),
                6, 1);
            return;
        }
    }
    SetDesignType(designType);
}

bool CSystemGlobalData::CheckDesignType()
{
    SetDesignType(m_projectData.DesignType);
    if (m_host) {
        if (DesignType >= 0 && DesignType <= 8)
            m_host->CheckDesignTypeAction(DesignType);
        m_host->EnableProjectActions(true);
    }
    return true;
}

bool CSystemGlobalData::IsElementTypeUsed(int type, int designType)
{
    if (type == 0)
        return true;
    if (type < 0 || type > kFolderType || designType < 0 || designType > 8)
        return false;
    return CActionState::IsElementTypeUsed(type, designType, CElementManage::Current());
}

bool CSystemGlobalData::CanAddElement(const CTreeItem* item, int type)
{
    if (!item || type < 0 || type > kFolderType)
        return false;
    if (type == kFolderType)
        return true;
    const CTreeItem* above = item;
    while (above && above->Type() == kFolderType)
        above = above->Parent();
    const int placeType = above ? above->Type() : item->Type();
    return placeType == kFolderType || placeType == CElementManage::Current().GetParentType(type);
}

QString CSystemGlobalData::GetTreePath(const CTreeItem* item)
{
    QStringList captions;
    for (; item; item = item->Parent()) {
        if (item->Type() != 0 && item->Type() != kFolderType)
            captions.prepend(item->Text());
    }
    return captions.join(QLatin1Char('~'));
}

double CSystemGlobalData::GetElevation(const CTreeItem* item) const
{
    CNodeData* node = item ? item->Node() : nullptr;
    if (!node)
        return 0;
    double elevation = Z0Of(node);
    CNodeData* building = node->GetBuildingNode();
    if (m_projectData.Coordinate != 0) {
        elevation += m_projectData.Z0;
        if (building)
            elevation += Z0Of(building);
        for (CNodeData* above = node->Parent(); above && above != building; above = above->Parent()) {
            if (above->Type() != 0)
                elevation += Z0Of(above);
        }
    }
    if (elevation < 1e-11) {
        elevation = 0;
        if (building)
            SumStoreyHeights(building, node->Caption(), elevation);
    }
    return elevation;
}
