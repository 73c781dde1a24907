/*
 * Carries one run from the choice of an output file to the finished preview, data file or Word
 * document. Run checks that the run may start, clears what the last run left and opens the buffers
 * and the progress window, whose work is CalculateAndOutput. That settles the target first, then
 * builds the calculation structure, has the book laid out from it, adds the plug-ins' reports and
 * hands the whole to Output. m_outcome records how far this got, and Run reads it after the window
 * has closed to decide whether a written file is opened or named. The static file-name helpers all
 * rest on one table of formats.
 */
#include "report/CCalculateAndOutput.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/RunMayStart.h"
#include "model/CNodeTreeView.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "report/CCalculationBook.h"
#include "report/COutputParams.h"
#include "report/COutputPlugInBase.h"
#include "report/COutputRunHostBase.h"
#include "report/engine/CQORReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Filter is UTF-8 and Extension Latin-1, and the readers below decode them so. The position in the
// table is the filter index less one, so reordering entries changes what a filter index means.
struct SDataFormat
{
    const char* Filter;
    const char* Extension;
    ReportExportType Type;
};
// The workbook is written as .xlsx: that is what the export makes.
constexpr SDataFormat kDataFormats[] = {{"PDF文件(*.pdf)", ".pdf", ReportExportType::Pdf},
                                        {"Excel工作簿(*.xlsx)", ".xlsx", ReportExportType::Xls},
                                        {"文本文件(*.txt)", ".txt", ReportExportType::Txt},
                                        {"CSV文件(*.csv)", ".csv", ReportExportType::Csv},
                                        {"RTF文件(*.rtf)", ".rtf", ReportExportType::Rtf}};
constexpr int kDataFormatCount = static_cast<int>(std::size(kDataFormats));

// Filter indexes count from 1: index 2 gives kDataFormats[1], the .xlsx entry, while 0 or 6 gives
// null, which the callers turn into an empty extension or export type 0.
const SDataFormat* FormatOf(int filterIndex)
{
    if (filterIndex < 1 || filterIndex > kDataFormatCount)
        return nullptr;
    return &kDataFormats[filterIndex - 1];
}

bool Stopped()
{
    return CCalMsgOutput::IsCurrentStopped();
}

// Without a progress window the text is dropped, so callers need no check of their own.
void Progress(const QString& text)
{
    if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
        progress->SetCalcMessage(text);
}

// The folder of the open project database, with its trailing separator.
CTreeItem* ProjectItem()
{
    // Null when there is no host or no view; CalculateAndOutput then skips building the structure.
    CProjectTreeHostBase* host = CTreeView2DB::Current().Host();
    CNodeTreeView* view = host ? host->MainTreeView() : nullptr;
    return view ? view->TopItem(0) : nullptr;
}
} // namespace

CCalculateAndOutput::CCalculateAndOutput(COutputRunHostBase& host, QObject* owner) : m_host(host), m_owner(owner)
{
}

QString CCalculateAndOutput::DataFileFilter()
{
    QStringList filters;
    for (const SDataFormat& format : kDataFormats)
        filters << QString::fromUtf8(format.Filter);
    // Two semicolons are Qt's separator between name filters.
    return filters.join(QStringLiteral(";;"));
}

QString CCalculateAndOutput::DataFileExtension(int filterIndex)
{
    const SDataFormat* format = FormatOf(filterIndex);
    return format ? QString::fromLatin1(format->Extension) : QString();
}

int CCalculateAndOutput::DataFileExportType(int filterIndex)
{
    const SDataFormat* format = FormatOf(filterIndex);
    return format ? static_cast<int>(format->Type) : 0;
}

QString CCalculateAndOutput::DataFilePath(const QString& fileName, int filterIndex)
{
    return EnsureSuffix(fileName, DataFileExtension(filterIndex));
}

bool CCalculateAndOutput::ChooseDataFile(QString& fileName, int& filterIndex)
{
    // The callback turns the typed name into the file that will really be written, so the
    // overwrite question is about that one: "book" with filter 1 is asked about as "book.pdf".
    return CTool::Current().GetSaveFileNameAndFilter(
        QStringLiteral("导出到文件"), DataFileFilter(), fileName, filterIndex,
        CTool::Replacing([](const QString& chosen, int chosenFilter) {
            return QStringList{DataFilePath(chosen, chosenFilter)};
        }));
}

// Tries UnName.doc, then UnName-1.doc, UnName-2.doc and so on, and only tests the paths without
// creating anything. The name is appended directly, so projectFolder must end with its separator.
QString CCalculateAndOutput::WordDocumentPath(const QString& projectFolder)
{
    // The document is replaced once the new one is whole, never removed before: a failed write
    // leaves the last one.
    const auto replaceable = [](const QString& path) {
        // A folder that happens to bear the name fails isFile and is passed over like a
        // write-protected document.
        const QFileInfo info(path);
        return !info.exists() || (info.isFile() && info.isWritable());
    };
    QString target = projectFolder + QStringLiteral("UnName.doc");
    for (int n = 1; !replaceable(target); ++n)
        target = projectFolder + QStringLiteral("UnName-%1.doc").arg(n);
    return target;
}

QString CCalculateAndOutput::WarningsNotice()
{
    return QStringLiteral("负荷计算过程中有警告信息，\n请查看软件下方给出的具体信息，确保负荷准确性。");
}

void CCalculateAndOutput::Run(int mode)
{
    m_mode = mode;
    m_outcome = Outcome::NotRun;
    if (!RunMayStart()) {
        m_outcome = Outcome::Refused;
        return;
    }
    // The book prints the options another copy set since they were read.
    if (COutputParams::Exists())
        COutputParams::Current().LoadAgainIfWritten();
    // Cleared here because a run cancelled at the file choice never reaches the book, and would
    // otherwise still report the last run's reasons.
    m_incompleteNote.clear();
    m_incompleteReasons.clear();
    m_host.ClearOutput();
    {
        // The block ends the run's objects in reverse order: the progress window first, then the
        // result pool, then the node buffer. The window's work uses both buffers, so they must be
        // declared before it.
        CNodeDataBuffer nodeBuffer;
        CCalResultBuffer resultPool;
        CCalMsgOutput progress(QStringLiteral("正在计算并输出负荷"), m_owner,
                               [this] { CalculateAndOutput(); });
    }
    // After the progress window: the written file is opened or named.
    if (m_outcome != Outcome::Written)
        return;
    if (m_mode == WordDocument)
        m_host.OpenWithShell(m_target);
    else if (m_mode == DataFile && m_namesWrittenFile) {
        CCalculateHostBase::PostOutputLine(CCalculateHostBase::OtherCategory, QStringLiteral("计算书已保存到%1")
                                                               .arg(QDir::toNativeSeparators(m_target)));
        // An incomplete book is saved, but not as a success.
        const bool whole = m_incompleteReasons.isEmpty();
        // An incomplete book adds its note behind the path and changes the caption from
        // information to warning; the line in the message panel is the same in both cases.
        CTool::Current().ShowMessageBox(
            whole ? QStringLiteral("信息") : QStringLiteral("警告"),
            QStringLiteral("计算书已保存到%1").arg(QDir::toNativeSeparators(m_target)) + m_incompleteNote, 6,
            whole ? 2 : 0);
    }
}

// The target is settled before anything is calculated, so declining costs no waiting time.
// Everything after that works on local objects, and the output must be finished before this method
// returns.
void CCalculateAndOutput::CalculateAndOutput()
{
    if (!ChooseTarget()) {
        m_outcome = Outcome::Cancelled;
        return;
    }
    // The book reads the manager's structure: it goes first.
    CCalculate_Manager manager;
    if (CTreeItem* project = ProjectItem())
        manager.BuildCalcStructureFrom(project);
    // The book keeps a reference to the manager, so the manager is declared first and destroyed
    // last. The report returned belongs to the book and is gone with it.
    CCalculationBook book(manager);
    CQORReport* report = book.OutputCalculationBook();
    // Copied before the null check and before the book is destroyed, since Run and
    // IncompleteReasons need them later.
    m_incompleteNote = book.IncompleteNote() + book.FailureNote();
    m_incompleteReasons = book.IncompleteReasons();
    if (!report) {
        // The book has said why it could not be made.
        m_outcome = Outcome::Failed;
        return;
    }
    // Set in advance, so that each early return below already carries the right outcome; Output
    // replaces it.
    m_outcome = Outcome::Stopped;
    if (Stopped())
        return;
    AddPlugInReports(*report);
    if (Stopped())
        return;
    m_host.SaveOutputConfig();
    if (m_host.WarningCount() > 0)
        CTool::Current().ShowMessage(WarningsNotice());
    Progress(QStringLiteral("数据已经计算，正在输出，可能需要花费较长时间，请耐心等候!!!"));
    if (Stopped())
        return;
    // The last stop check has passed, and Output makes none, so the button is switched off before
    // writing starts.
    if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
        progress->DisableCancel();
    Output(*report);
}

// Leaves in m_target the path the user agreed to. False means the user declined, which
// CalculateAndOutput records as Cancelled.
bool CCalculateAndOutput::ChooseTarget()
{
    if (m_mode == DataFile) {
        // The dialog starts from the project database's own path each time, while m_filterIndex
        // still holds the choice of the last run of this object.
        m_fileName = QFileInfo(TDM_Project::Current().ProjectCon.FileName()).absoluteFilePath();
        if (!ChooseDataFile(m_fileName, m_filterIndex))
            return false;
        m_target = DataFilePath(m_fileName, m_filterIndex);
        return true;
    }
    if (m_mode == WordDocument) {
        // The question names the document the run writes: a plain one that cannot be replaced
        // gives way to a numbered one, which may be the user's too.
        m_target = WordDocumentPath(TDM_Project::Current().ProjectFolder());
        return CTool::Current().ConfirmReplace({m_target}, QStringLiteral("文件已存在，是否覆盖?"));
    }
    // A preview writes no file, so TargetPath must not go on naming that of an earlier run.
    m_target.clear();
    return true;
}

// The reports go behind the book's own sections in the order of the host's list. A stop leaves the
// remaining plug-ins with the output flag they had.
void CCalculateAndOutput::AddPlugInReports(CQORReport& book)
{
    for (COutputPlugInBase* plugIn : m_host.PlugIns()) {
        if (Stopped())
            return;
        if (!plugIn->IsTicked()) {
            plugIn->SetOutputFlag(false);
            continue;
        }
        plugIn->SetOutputFlag(true);
        // The plug-in runs before GetReport is asked for its result. That report does not enter
        // the book's ReportList, so the book does not delete it.
        plugIn->OutPutOrMainForm(0);
        Progress(QStringLiteral("正在处理%1报表").arg(plugIn->ItemName()));
        book.AddSubReport(plugIn->GetReport());
    }
}

void CCalculateAndOutput::Output(CQORReport& book)
{
    switch (m_mode) {
    case DataFile:
        // Same name and filter as in ChooseTarget, hence the same path the user was asked about.
        m_target = DataFilePath(m_fileName, m_filterIndex);
        m_outcome = book.ExportReport(m_target, DataFileExportType(m_filterIndex), nullptr) ? Outcome::Written
                                                                                            : Outcome::Failed;
        break;
    case WordDocument:
        if (QString reason; WriteWordDocument(book, reason)) {
            m_outcome = Outcome::Written;
        } else {
            m_outcome = Outcome::Failed;
            CTool::Current().ShowMessageBox(QStringLiteral("错误"),
                                            QStringLiteral("无法写入文件%1：%2").arg(m_target, reason), 6, 1);
        }
        break;
    // Any mode other than the two file modes is shown as a preview.
    default:
        book.PreviewReport();
        m_outcome = Outcome::Previewed;
        break;
    }
}

bool CCalculateAndOutput::WriteWordDocument(CQORReport& book, QString& reason)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so each return
    // before that leaves the existing document as it was.
    QSaveFile file(m_target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        reason = CFileWriteError::Reason(file);
        return false;
    }
    if (!book.WriteHtmlReport(file, CProgramFolder::Resolve(QStringLiteral("lib/Report/normal.sty")),
                              QStringLiteral("DID-IVOV空调负荷计算及分析软件"))) {
        // Read before cancelWriting, which sets an error of its own on the file and would hide the
        // real cause.
        reason = CFileWriteError::Reason(file);
        file.cancelWriting();
        return false;
    }
    return CFileCommit::Commit(file, reason);
}
