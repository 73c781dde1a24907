#include "app/CMainCalcHost.h"
#include "app/TVoro_Main.h"
#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/CRunTimeMgr.h"
#include "calc/RunMayStart.h"
#include "calc/forms/TLoadCalculationForm.h"
#include "model/CMaterialParamNameList.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "model/ProjectWritesLanded.h"
#include "platform/core/CCsvFile.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitCursor.h"
#include "platform/core/Exception.h"
#include "plugin/CPlugManage.h"
#include "project/CSystemGlobalData.h"
#include "report/COutputParams.h"
#include "report/forms/CLoadCurveDisplay.h"
#include "report/forms/THLReport_SetForm.h"
#include "report/forms/TOutputParamSet.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/ModalResult.h"
#include "widgets/TLoadTypeChooseForm.h"
#include "widgets/TSysOutputPanel.h"
#include "widgets/TViewMaxLoadForm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QProcess>
#include <QSettings>

namespace {
constexpr int kDailyACDesignType = 5;

int GlobalDesignType()
{
    return CSystemGlobalData::Exists() ? CSystemGlobalData::Current().DesignType : -1;
}

// The first line of the load category: the unit system the totals are printed in, and the unit of
// the figures that name none. Where moisture and air volumes stand among the loads (design types 2
// to 5), the head names their units too, which their lines name again.
QString LoadHeader(int designType)
{
    const bool engineering = CProjectData::Current().Unit != 0;
    const QString load = engineering ? QStringLiteral("kcal/h") : QStringLiteral("W");
    const QString system = engineering ? QStringLiteral("工程单位制") : QStringLiteral("国际单位制");
    const bool moistureAndAir = designType >= 2 && designType <= 5;
    return QStringLiteral("====================%1====================")
        .arg(moistureAndAir ? QStringLiteral("%1：负荷%2，湿负荷g/h，风量m^3/h").arg(system, load)
                            : QStringLiteral("%1[%2]").arg(system, load));
}

// The folder of the condition-analysis program, as its installer records it: the user's settings
// first, then the machine's. Empty when neither names one.
QString ConditionAnalysisFolder()
{
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings settings(QSettings::NativeFormat, scope, QStringLiteral("QOR"), QStringLiteral("Path"));
        settings.setFallbacksEnabled(false);
        const QString folder = settings.value(QStringLiteral("DOVOVoravoPath")).toString();
        if (!folder.isEmpty())
            return folder;
    }
    return QString();
}
} // namespace

void TVoro_Main::Aa(QAction* sender)
{
    if (sender && CSystemGlobalData::Exists()) {
        const int designType = sender->data().toInt();
        if (designType != CSystemGlobalData::Current().DesignType) {
            sender->setChecked(true);
            CSystemGlobalData::Current().ChooseDesignType(designType);
            // A page the user went back to mend keeps the design type it was shown in; a type the
            // file refused leaves the page of the node selected shown as before.
            if (CSystemGlobalData::Current().DesignType != designType) {
                CheckDesignTypeAction(CSystemGlobalData::Current().DesignType);
                if (!OpenPage())
                    ShowElementEditor(m_treeView.Selected());
            }
        }
    }
    if (QAction* schemes = Action(QStringLiteral("act_LoadCalculation")))
        schemes->setEnabled(GlobalDesignType() == kDailyACDesignType);
}

void TVoro_Main::ToolButton1Click()
{
    if (!CommitCurrentEditor())
        return;
    if (!RunMayStart())
        return;
    CNodeDataBuffer nodeBuffer;
    CCalResultBuffer resultBuffer;
    CCalMsgOutput progress(QStringLiteral("正在计算最大负荷"), this);
    CSysOutputManage& output = CSysOutputManage::Instance();
    // What opening the project noted stays till the user clears it.
    output.ClearCommandOutput(SysOutputAll);
    m_loadSummaryNodeId = -1;
    CTreeItem* item = SelectedItem();
    if (!item)
        return;

    if (WriteLoadSummary(item, progress)) {
        progress.Finish();
        TViewMaxLoadForm form;
        form.SetLines(output.Lines(output.ShownCategory()));
        form.exec();
    }
    ShowElementEditor(item);
}

bool TVoro_Main::WriteLoadSummary(CTreeItem* item, CCalMsgOutput& progress)
{
    CSysOutputManage& output = CSysOutputManage::Instance();
    CCalculate_Manager manager;
    output.ClearOutput(SysOutputLoad);
    output.SetSubject(item->Text());
    output.AddOutputLine(SysOutputLoad, LoadHeader(GlobalDesignType()));
    {
        CSysOutputManage::UpdateScope suspended(output);
        manager.OutputLoadSummary(item);
    }
    if (output.Count(SysOutputWarning) > output.NoteCount(SysOutputWarning))
        CTool::Current().ShowMessage(
            QStringLiteral("负荷计算过程中有警告信息，\n请查看软件下方给出的具体信息，确保负荷准确性。"));
    m_messagePanel->ShowCategory(SysOutputLoad);
    QListView* list = m_messagePanel->SysOutputInfoListBox;
    if (list->model() && list->model()->rowCount() > 0)
        list->setCurrentIndex(list->model()->index(0, 0));
    progress.SetCalcMessage(QStringLiteral("准备输出"));
    if (progress.IsStopped()) {
        output.ClearOutput(SysOutputLoad);
        return false;
    }
    m_loadSummaryNodeId = item->Node() ? item->Node()->NodeId() : -1;
    return true;
}

void TVoro_Main::RefreshLoadSummary()
{
    CSysOutputManage& output = CSysOutputManage::Instance();
    // Another command may have filled the tab since: only "最大负荷" results start with the header.
    if (m_loadSummaryNodeId < 0 || output.Count(SysOutputLoad) == 0 || !CTreeView2DB::Exists() ||
        !output.LineText(SysOutputLoad, 0).startsWith(QStringLiteral("====================")))
        return;
    CNodeData* node = CTreeView2DB::Current().Root().FindNodeById(m_loadSummaryNodeId);
    CTreeItem* item = node ? node->TreeItem() : nullptr;
    // Results in a unit no longer chosen, of a node that may be gone, would be misread, and so
    // would results without what a refused page holds.
    if (!item || !RunMayStart() || !CommitCurrentEditor()) {
        output.ClearOutput(SysOutputLoad);
        m_loadSummaryNodeId = -1;
        return;
    }
    {
        CNodeDataBuffer nodeBuffer;
        CCalResultBuffer resultBuffer;
        CCalMsgOutput progress(QStringLiteral("正在计算最大负荷"), this);
        output.ClearCommandOutput(SysOutputAll);
        if (!WriteLoadSummary(item, progress))
            m_loadSummaryNodeId = -1;
    }
    ShowElementEditor(SelectedItem());
}

void TVoro_Main::ToolButton2Click()
{
    if (!CommitCurrentEditor())
        return;
    if (!RunMayStart())
        return;
    CTreeItem* item = SelectedItem();
    {
        CNodeDataBuffer nodeBuffer;
        CCalResultBuffer resultBuffer;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), this);
        if (item) {
            CCalculate_Manager manager;
            // The load tab keeps the last "最大负荷": the curves write nothing of their own there.
            // The heating curves check the envelope again: its lines replace the last run's.
            CSysOutputManage::Instance().ClearOutput(SysOutputThermalCheck);
            // Owned by the application: the progress window disables the main window meanwhile.
            CLoadCurveDisplay display(nullptr);
            manager.ShowLoadCurves(item);
            m_messagePanel->ShowCategory(SysOutputLoad);
        }
    }
    ShowElementEditor(item);
}

void TVoro_Main::ToolButton3Click()
{
    if (!CommitCurrentEditor())
        return;
    if (CTreeItem* item = SelectedItem()) {
        CWaitCursor wait;
        CCalculate_Manager manager;
        CSysOutputManage::Instance().ClearOutput(SysOutputThermalCheck);
        manager.CheckMinThermalResistance(item);
        m_messagePanel->ShowCategory(SysOutputWarning);
    }
    // Switching away and back refills the list also when the check tab was shown already.
    m_messagePanel->ShowCategory(SysOutputThermalCheck);
    ShowElementEditor(SelectedItem());
}

void TVoro_Main::testoutputClick()
{
    if (!CommitCurrentEditor())
        return;
    CNodeDataBuffer nodeBuffer;
    CCalResultBuffer resultBuffer;
    CTreeItem* item = SelectedItem();
    if (!item || !RunMayStart())
        return;

    CCalMsgOutput progress(QStringLiteral("正在计算负荷"), this);
    const QString path = CProgramFolder::Path() + QStringLiteral("out~.csv");
    CCalculate_Manager manager;
    CSysOutputManage& output = CSysOutputManage::Instance();
    output.SetSubject(item->Text());
    {
        CSysOutputManage::UpdateScope suspended(output);
        QStringList lines;
        manager.WriteHourlyResultTable(item, lines);
        CCsvFile::Write(path, lines);
        OpenWithShell(path);
    }
    ShowElementEditor(item);
}

void TVoro_Main::act_LoadCalculationExecuteExecute()
{
    if (GlobalDesignType() != kDailyACDesignType)
        return;
    // The dialogs below write their settings into the project before they run: another copy's
    // confirmed edits of it land first, or those writes would hold them back till the dialog closes.
    if (!CommitCurrentEditor() || !ProjectWritesLanded(QStringLiteral("计算")))
        return;
    CSystemGlobalData::Current().TakeRunSchemesWrittenElsewhere();
    const QByteArray planBefore = CRunTimeMgr::Current().PlanState();
    {
        // The scheme mode lasts exactly as long as the dialog, also when an exception leaves it.
        struct SSchemeMode
        {
            SSchemeMode() { CSystemGlobalData::Current().CurRunSolInfo.Mode = 1; }
            ~SSchemeMode() { CSystemGlobalData::Current().CurRunSolInfo.Mode = 0; }
        } schemeMode;
        TLoadCalculationForm form(this);
        form.exec();
    }
    // The book tool reads the schemes from their file: it is written as soon as the user leaves
    // the manager on other schemes, as the rooms' own edits are.
    if (CRunTimeMgr::Current().PlanState() != planBefore)
        CSystemGlobalData::Current().SaveRunSchemes();
    // The runs gave the elements they read back: the page takes its room's element again.
    ShowElementEditor(SelectedItem());
}

void TVoro_Main::act_HeatReportExecute()
{
    if (!CommitCurrentEditor() || !ProjectWritesLanded(QStringLiteral("计算")))
        return;
    {
        THLReport_SetForm form;
        form.exec();
    }
    ShowElementEditor(SelectedItem());
}

void TVoro_Main::Action_OutputAndSetExecute()
{
    if (!CommitCurrentEditor() || !ProjectWritesLanded(QStringLiteral("计算")))
        return;
    if (CMaterialParamNameList::Exists())
        CMaterialParamNameList::Current().ClearAll();
    {
        // Plug-ins ask through GetPlugPath whether they run for the dialog.
        PlugManage().OutputDialogFlag = 1;
        TOutputParamSet OutputParamSet(this);
        OutputParamSet.exec();
        PlugManage().OutputDialogFlag = 0;
    }
    ShowElementEditor(SelectedItem());
}

void TVoro_Main::LoadOutputParams()
{
    if (COutputParams::Exists())
        COutputParams::Current().LoadOutputParams();
}

void TVoro_Main::Action_RetailDesign_AirCaseExecute()
{
    if (!CommitCurrentEditor())
        return;
    ExportConditionAnalysis();
    // Building the calculation gave the elements it read back: the page takes its element again.
    ShowElementEditor(SelectedItem());
}

void TVoro_Main::ExportConditionAnalysis()
{
    if (!RunMayStart())
        return;
    TLoadTypeChooseForm chooser;
    if (chooser.exec() != mrOk)
        return;
    const int loadType = chooser.ComboBox1->currentIndex();

    const QString projectFolder =
        QFileInfo(CSystemGlobalData::Current().ProjectFilePath()).absolutePath() + '/';
    const QString inputFile = projectFolder + QStringLiteral("system_id.txt");
    const QString answerFile = projectFolder + QStringLiteral("return_id.txt");
    CTreeItem* projectItem = m_treeView.TopItem(0);
    if (!projectItem)
        return;
    bool exported = false;
    QString failure;
    QString days;
    {
        CNodeDataBuffer nodeBuffer;
        CCalResultBuffer resultBuffer;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), this);
        CCalculate_Manager manager;
        manager.SetConditionLoadType(loadType);
        manager.BuildCalcStructureFrom(projectItem);
        if (progress.IsStopped())
            return;
        exported = manager.ExportConditionAnalysisFile(inputFile, &failure);
        days = manager.ConditionDaysNote();
        if (progress.IsStopped() && failure.isEmpty())
            return;
    }
    // The progress window is gone before the notices; the notice says which of the two holds.
    if (!exported) {
        CTool::Current().ShowMessageBox(
            QStringLiteral("信息"), QStringLiteral("您还没有完整地划分系统或者无法创建系统文件! \n") + failure, 6, 0);
        return;
    }
    // The file stands on its own: the user can hand it to the program on another machine.
    // The daily type says which days the file's loads are of.
    const QString written = QStringLiteral("\n文件已保存到%1").arg(QDir::toNativeSeparators(inputFile)) +
                            (days.isEmpty() ? QString() : QLatin1Char('\n') + days);
    // The file is written: the missing program is told as a notice, not as an error.
    const QString programFolder = ConditionAnalysisFolder();
    if (programFolder.isEmpty()) {
        CTool::Current().ShowMessageBox(QStringLiteral("信息"),
                                        QStringLiteral("本机没有安装相关软件") + written, 6, 0);
        return;
    }
    const QString program = QDir(programFolder).filePath(QStringLiteral("DOVOVoravo.exe"));
    if (!QFileInfo::exists(program)) {
        CTool::Current().ShowMessageBox(
            QStringLiteral("信息"), QStringLiteral("对不起，您的机器上没有安装此项功能!") + written, 6, 0);
        return;
    }
    QProcess::startDetached(program,
                            {QStringLiteral("/m"), QDir::toNativeSeparators(inputFile), QStringLiteral("/r"),
                             QDir::toNativeSeparators(answerFile)},
                            programFolder);
}

void TVoro_Main::CreateCalculateHost()
{
    m_calcHost = std::make_unique<CMainCalcHost>(CSysOutputManage::Instance(), this);
}
