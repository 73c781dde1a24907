// The project commands of the main window: open, save, save as, close, the project summary and
// the exchange file; the operating schemes loaded and saved with the project.
#include "app/TOpenProject.h"
#include "app/TProjectSurveyForm.h"
#include "app/TVoro_Main.h"
#include "cad/model/CCADInfo.h"
#include "calc/CRunTimeMgr.h"
#include "model/CTreeView2DB.h"
#include "model/ProjectWritesLanded.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/Exception.h"
#include "project/CProjectOpenLock.h"
#include "project/CProjectSaveAs.h"
#include "project/CSystemGlobalData.h"
#include "report/CXmlSDB.h"
#include "widgets/ModalResult.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QScopeGuard>

void TVoro_Main::Action_OpenProjectExecute()
{
    TOpenProject dialog(this);
    if (dialog.exec() != mrOk)
        return;
    Action(QStringLiteral("N31"))->setEnabled(true);
    const QString fileName = dialog.ComboBox1->currentText();
    if (fileName.isEmpty())
        return;
    // The open page is committed, or let go, as the project closes.
    int version = 0;
    CSystemGlobalData& global = CSystemGlobalData::Current();
    // A file that did not open leaves the list, unless only writes waiting for it kept it shut.
    bool listed = false;
    const auto forgetFailed = qScopeGuard([&] {
        if (!listed)
            TOpenProject::ForgetRecent(fileName);
    });
    try {
        global.OpenProject(fileName, version);
    } catch (const COpeningDeclined&) {
        // The user chose so, told why.
        listed = true;
        return;
    } catch (const CWritesWaitFirst&) {
        listed = true;
        throw;
    }
    listed = global.IsProjectOpen();
    WarnAboutOldWeather(version);
    OfferUseLoads();
}

// The save commits the open page itself, so that a page it cannot write is told with the rest.
void TVoro_Main::Action_SaveExecute()
{
    CSystemGlobalData::Current().SaveProject();
}

void TVoro_Main::Action_SaveAsExecute()
{
    CSystemGlobalData& global = CSystemGlobalData::Current();
    QString fileName = global.ProjectFilePath();
    // The project's own question (CProjectSaveAs) names what a copy replaces.
    if (!CTool::Current().GetSaveFileName(QStringLiteral("工程另存为"), QStringLiteral("工程文件(*.VLZ)"),
                                          fileName, [](const QString&, int) { return true; }))
        return;
    // The copy takes the open page's edits, or the user lets them go first; the page then shows
    // what the project holds while the copy asks its questions.
    if (!global.CloseOpenPage())
        return;
    ShowElementEditor(m_treeView.Selected());
    // Writes another program keeps waiting are the copy's one question (重试 or 取消), not a failed
    // save told first.
    global.SaveProject(true);
    // The CAD model, the operating schemes and the plug-in settings go with the database, and a
    // copy that fails leaves the open project open instead of opening a half-made one.
    if (!CProjectSaveAs::Run(fileName))
        return;
    if (global.IsProjectOpen())
        TOpenProject::RememberRecent(global.ProjectFilePath());
}

void TVoro_Main::Action_CloseProjectExecute()
{
    CSystemGlobalData::Current().OpenProject(QString());
    if (CSystemGlobalData::Current().IsProjectOpen())
        return;
    CCADInfo::Global().Clear();
    Action(QStringLiteral("N31"))->setEnabled(false);
}

void TVoro_Main::Action_ProjectSummaryExecute()
{
    TProjectSurveyForm form(this);
    CProjectData& data = CSystemGlobalData::Current().ProjectData();
    const int unit = data.Unit;
    form.LoadFromData(data);
    if (form.exec() != mrOk)
        return;
    // The load results on show are in the unit of their run: they follow the unit chosen.
    if (data.Unit != unit)
        RefreshLoadSummary();
}

void TVoro_Main::Action_XMLExecute()
{
    if (!CommitCurrentEditor())
        return;
    CSystemGlobalData& global = CSystemGlobalData::Current();
    global.SaveProject();
    // The file is written from the project as this copy reads it: another copy's confirmed edits first.
    if (!ProjectWritesLanded(QStringLiteral("另存为vlzx文件")))
        return;
    CXmlSDB writer;
    if (writer.ExportProjectXml(CTreeView2DB::Current().Root(), global.ProjectFilePath(), QStringLiteral("0")))
        CTool::Current().ShowMessage(QStringLiteral("成功导出vlzx文件，可到工程目录查看。"));
}

void TVoro_Main::ClearRunSchemes()
{
    if (CRunTimeMgr::Exists())
        CRunTimeMgr::Current().Clear();
}

bool TVoro_Main::LoadRunSchemeFile(const QString& fileName, QString&)
{
    // The reader tells the user itself why a file was refused.
    if (!CRunTimeMgr::Exists())
        return true;
    if (!CRunTimeMgr::Current().LoadSchemeFile(fileName))
        return false;
    if (const QString note = CRunTimeMgr::Current().ReadingNote(); !note.isEmpty())
        AddReadingNote(note, [note] {
            // The schemes may have been read again since: only this reading was shown.
            if (CRunTimeMgr::Exists() && CRunTimeMgr::Current().ReadingNote() == note)
                CRunTimeMgr::Current().ReadingNoteShown();
        });
    return true;
}

QString TVoro_Main::SaveRunSchemeFile(const QString& fileName)
{
    // A project that never had a scheme gets no file; one whose schemes were all deleted keeps an
    // empty one.
    if (!CRunTimeMgr::Exists() || (CRunTimeMgr::Current().Count() == 0 && !QFileInfo::exists(fileName)))
        return QString();
    // Rooms deleted since leave their schemes: the file is refused when it names one.
    if (const auto rooms = CRunTimeMgr::ProjectRoomIds())
        CRunTimeMgr::Current().KeepRooms(*rooms);
    return CRunTimeMgr::Current().SaveSchemeFile(fileName);
}

QByteArray TVoro_Main::RunSchemeBytes()
{
    if (!CRunTimeMgr::Exists())
        return QByteArray();
    if (const auto rooms = CRunTimeMgr::ProjectRoomIds())
        CRunTimeMgr::Current().KeepRooms(*rooms);
    try {
        return CRunTimeMgr::Current().SchemeFileBytes();
    } catch (const Exception&) {
        // Names that read back from no code: the write says so; until then they count as changed.
        return CRunTimeMgr::Current().PlanState();
    }
}

const QList<int>* TVoro_Main::SchemeRooms(const QString& schemeName)
{
    const RunTimeSys* scheme = CRunTimeMgr::Exists() ? CRunTimeMgr::Current().GetScheme(schemeName) : nullptr;
    return scheme ? &scheme->RoomIds : nullptr;
}
