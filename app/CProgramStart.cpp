#include "app/CProgramStart.h"

#include "bulk/CRoomUseApplier.h"
#include "cad/model/CCADInfo.h"
#include "calc/CRunTimeMgr.h"
#include "calc/forms/TMsgOutputForm.h"
#include "climate/CLIB_WeatherParameter.h"
#include "lang/CMultiLanguage.h"
#include "lang/forms/CLgFormAttacher.h"
#include "library/TDataModule2.h"
#include "model/CCopyFollower.h"
#include "model/CElementManage.h"
#include "model/CMaterialParamNameList.h"
#include "model/CNodeClipboard.h"
#include "model/CRecordNames.h"
#include "model/CRoomOccupationCache.h"
#include "model/CRoomSchemesBase.h"
#include "model/CTreeEdit.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "platform/core/CToolDialogsBase.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "platform/ui/CCancelUndo.h"
#include "platform/ui/CDoubleClickRest.h"
#include "platform/ui/CDropDownListStyle.h"
#include "platform/ui/CWheelGuard.h"
#include "platform/ui/TApplication.h"
#include "project/CStoreyDrawingCopy.h"
#include "project/CSystemGlobalData.h"
#include "report/COutputParams.h"
#include "report/forms/TReportPreviewer.h"
#include "widgets/CWaitNoteWindow.h"

CProgramStart::CProgramStart(std::unique_ptr<CToolDialogsBase> dialogs)
    : m_tool(std::make_unique<CTool>(std::move(dialogs)))
{
    // From the program folder in use, which may be the per-user copy; before any window exists.
    GetMultiLanguage().ReadLanguageConfig(CProgramFolder::Resolve(QStringLiteral("lg")));
}

CProgramStart::~CProgramStart()
{
    CRoomSchemesBase::SetOnChanged({});
    CCopyFollower::Install({});
    m_waitNotes.reset();
    m_global.reset();
    m_clipboard.reset();
    m_schemes.reset();
    m_tree.reset();
    m_roomUseApplier.reset();
    m_roomUses.reset();
    m_names.reset();
    m_outputParams.reset();
    m_defaults.reset();
    m_previewer.reset();
    m_weather.reset();
    m_project.reset();
    m_registry.reset();
    m_materials.reset();
    m_sysParam.reset();
    // Every connection has closed: nothing waits any more.
    m_waitingWrites.reset();
    m_tool.reset();
}

void CProgramStart::PrepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("didivov"));
    // Not Qt's display name: the window system would repeat it after every caption.
    TApplication::SetTitle(QString::fromUtf8(CSystemGlobalData::ProductCaption));
    TApplication::LoadQtTranslations();
    CLgFormAttacher::Install();
}

bool CProgramStart::Start(QWidget* mainWindow)
{
    // What waits is recorded record by record, named as the user enters it.
    CRecordNames::Install();
    m_waitingWrites = std::make_unique<CWaitingWritesRecord>(CWaitingWritesRecord::FolderIn(CProgramFolder::Path()));
    m_sysParam = std::make_unique<TDM_SysParam>();
    if (!m_sysParam->DataModuleCreate())
        return false;
    m_materials = std::make_unique<TDataModule2>();
    m_registry = std::make_unique<CElementManage>();
    m_registry->LoadElementTypes(m_sysParam->ElementBasePerformance);
    m_project = std::make_unique<TDM_Project>();
    m_weather = std::make_unique<CLIB_WeatherParameter>(&m_project->WeatherParameter);
    m_previewer = std::make_unique<TReportPreviewer>();
    m_defaults = std::make_unique<TInitalizationManage>();
    m_names = std::make_unique<CMaterialParamNameList>();
    m_roomUses = std::make_unique<CRoomOccupationCache>();
    m_roomUseApplier = std::make_unique<CRoomUseApplier>();
    m_tree = std::make_unique<CTreeView2DB>();
    m_schemes = std::make_unique<CRunTimeMgr>();
    m_clipboard = std::make_unique<CNodeClipboard>();
    // The copied rooms are in the project file at once; so are their outlines, once the copy stands.
    CCopyFollower::Install([](const CNodeData& source, CNodeData& copy, bool mirrored) {
        if (CStoreyDrawingCopy::NodeCopied(source, copy, CCADInfo::Global(), mirrored))
            CTreeEdit::OnCommit([] { CSystemGlobalData::Current().SaveCadModel(); });
    });
    // The rooms a tree edit deleted or moved are out of the project file at once; so are their
    // places in the operating schemes, once the edit stands.
    CRoomSchemesBase::SetOnChanged([] {
        if (CSystemGlobalData::Exists())
            CSystemGlobalData::Current().SaveRunSchemes();
    });
    m_outputParams = std::make_unique<COutputParams>();
    m_global = std::make_unique<CSystemGlobalData>();
    m_waitNotes = std::make_unique<CWaitNoteWindow>(mainWindow);
    TMsgOutputForm::Install();
    CWheelGuard::Install();
    CCancelUndo::Install();
    CDoubleClickRest::Install();
    CDropDownListStyle::Install();
    return true;
}
