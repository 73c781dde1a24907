// didivov_book <project.VLZ> <out.pdf|.xlsx|.txt|.csv|.rtf> [--type N] [--summary] [--heating-book]
//              [--bin DIR]
//
// Writes the calculation book of a project without a window: opens the project as the program does,
// makes design type N current when given (in memory only; the project file keeps its own), and
// runs the calculate-and-output road of "输出" with the project's output options into the file,
// whose extension chooses the format. Questions are answered "no" except the one about replacing
// the output file. With --summary the load summary of the whole project ("最大负荷") of the same
// design type follows on the output stream, one line each, after the book is written.
// --heating-book writes the heating-load book of the whole project under design type 6
// ("采暖负荷计算报表") in place of the calculation book. The program folder is DIR of --bin, else
// the tool's own folder when it is one (the tool is built into the program folder, so a copied
// folder uses its own data), else the build's; a folder the user may not write is worked from as
// the program does, through the per-user copy of its data.
//
// Messages are Chinese, on the error stream: what opening the project noted (an upgrade gone on
// after a killed one, texts of its files read in two codes or by a guess), the warnings and errors
// of the run, one line each, then one line for the outcome (the book saved, saved incomplete, or
// not written, with the cause).
// A run that leaves the project file as it was adds no backup copy of it; one that changed it backs
// it up as the program's opening does. A project only read is not written: the tool reads one that
// another program reads meanwhile. Where another running program of the same program folder keeps
// confirmed writes to the project waiting, the tool waits a few seconds for them to land, else says
// which and writes no book.
//
// Exit status: 0 the book was written whole and no error was reported; 1 anything else: the book
// was not written, or written incomplete (its cover says so), an error was reported, the project or
// the program folder was refused; 2 wrong arguments (an unknown option, an option without its value,
// a format or design type the tool does not know, not two files).
#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/CRunTimeMgr.h"
#include "climate/CLIB_WeatherParameter.h"
#include "model/CElementManage.h"
#include "model/CMaterialParamNameList.h"
#include "model/CUserDataRules.h"
#include "model/CNodeClipboard.h"
#include "model/CNodeData.h"
#include "model/CNodeTreeView.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CRoomOccupationCache.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "model/TDM_SysParam.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CPrivateTempFolder.h"
#include "platform/core/CProgramFiles.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"
#include "platform/core/CToolDialogsBase.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "platform/core/Exception.h"
#include "plugin/CPlugHostFunctions.h"
#include "plugin/CPlugManage.h"
#include "plugin/CPlugReportItem.h"
#include "project/CProjectLifecycleHostBase.h"
#include "project/CSystemGlobalData.h"
#include "report/CCalculateAndOutput.h"
#include "report/CCalculationBook.h"
#include "report/COutputParams.h"
#include "report/CHeatingLoadBookBase.h"
#include "report/COutputRunHostBase.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CReportPreviewBase.h"
#include "upgrade/CDeferredRollingBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kHeatingDetailed = 6;

// One line for each message, a cause of several lines among them, so that every line the tool
// prints says whose it is.
// False when the error output did not take it (full, or closed).
bool Print(const QString& text)
{
    const QString line = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    return std::fprintf(stderr, "didivov_book: %s\n", qPrintable(line)) >= 0 && std::fflush(stderr) == 0;
}

// A standard stream that was closed keeps its number, read-only on the null device: a file the
// tool opens never takes it (and the lines meant for the stream), and printing there fails.
void KeepStandardStreams()
{
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (::fcntl(stream, F_GETFD) < 0 && errno == EBADF && ::open("/dev/null", O_RDONLY) != stream)
            std::_Exit(1);
}

// The window's notice after warnings points below its window; a terminal has printed them above.
QString TerminalWarningsNotice()
{
    return QStringLiteral("负荷计算过程中有警告信息（见上面以“警告：”开头的行），请核对后再使用这些负荷。");
}

// The dialogs of a run without a window: the save dialog takes the file named on the command
// line, the question about replacing it says yes, every other question no. What they would show
// is printed at the end of the run, before its outcome, except what the outcome's line says.
class CBookToolDialogs : public CToolDialogsBase
{
public:
    CBookToolDialogs(const QString& target, int filterIndex) : m_target(target), m_filterIndex(filterIndex) {}
    ~CBookToolDialogs() override { Flush(); }

    int BeginProgress(bool, int, const QString&) override { return 1; }
    int StepProgress(int) override { return 1; }
    int EndProgress() override { return 1; }
    int Input(const QString& prompt, QString&, int, const QString&) override { return Decline(prompt); }
    int InputList(const QStringList& labels, QStringList&, int, const QString&) override
    {
        return Decline(labels.join(QLatin1Char(' ')));
    }
    int Select(const QString& title, const QStringList&, int) override
    {
        Decline(title);
        return -1;
    }
    int ShowInfor(const QString& caption, const QString& message, int style, int, const QString&, const QString&,
                  int) override
    {
        if (caption == QStringLiteral("文件已存在"))
            return 6;
        if (caption == QStringLiteral("错误"))
            m_entries.push_back({message, message});
        else
            m_entries.push_back({caption + QStringLiteral("：") + message, QString()});
        return style == 6 ? 6 : 2;
    }
    // A plain message tells of a failure; the notice that warnings were written is no failure
    // (they are printed one by one).
    void ShowMessage(const QString& message) override
    {
        if (message == CCalculateAndOutput::WarningsNotice())
            m_entries.push_back({TerminalWarningsNotice(), QString()});
        else
            m_entries.push_back({message, message});
    }
    bool GetOpenFileName(const QString& title, const QString&, QString&) override { return Decline(title) == 6; }
    bool GetSaveFileName(const QString& title, const QString&, QString&) override { return Decline(title) == 6; }
    bool GetSaveFileNameAndFilter(const QString&, const QString&, QString& fileName, int& filterIndex) override
    {
        fileName = m_target;
        filterIndex = m_filterIndex;
        return true;
    }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

    // The failures told so far, also those an outcome's line took over.
    int Errors() const { return m_errors; }
    // The failures not yet printed, taken for the outcome's line.
    QStringList TakeErrors()
    {
        QStringList errors;
        for (auto it = m_entries.begin(); it != m_entries.end();)
            if (!it->Error.isEmpty()) {
                errors << it->Error;
                ++m_errors;
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        return errors;
    }
    // The failures an outcome's line names in its own words.
    void DropNamedIn(const QString& text)
    {
        for (auto it = m_entries.begin(); it != m_entries.end();)
            if (!it->Error.isEmpty() && text.contains(it->Error)) {
                ++m_errors;
                it = m_entries.erase(it);
            } else {
                ++it;
            }
    }
    void Flush()
    {
        for (const SEntry& entry : m_entries) {
            if (!entry.Error.isEmpty())
                ++m_errors;
            Print(entry.Line);
        }
        m_entries.clear();
    }

private:
    struct SEntry
    {
        QString Line;
        QString Error; // the message of a failure; empty for a notice
    };
    int Decline(const QString& text)
    {
        m_entries.push_back({text, QString()});
        return 2;
    }
    QString m_target;
    int m_filterIndex;
    std::vector<SEntry> m_entries;
    int m_errors = 0;
};

// The main window as the project, the calculation and the book see it: a tree view, a message
// panel kept as lines, and the output options loaded with the project.
class CBookToolHost : public CProjectTreeHostBase,
                      public CProjectLifecycleHostBase,
                      public CCalculateHostBase,
                      public COutputRunHostBase
{
public:
    // CProjectTreeHostBase
    CNodeTreeView* MainTreeView() override { return &m_view; }
    bool IsElementTypeUsed(int type) override
    {
        return CSystemGlobalData::Current().IsElementTypeUsed(type);
    }
    void HideOpenPage() override {}
    void ReloadTreeView() override { CTreeView2DB::Current().FillTreeView(m_view, nullptr, true); }
    // CProjectLifecycleHostBase: what opening the project notes is printed at once, before the run
    // that follows: an upgrade gone on, texts read by a guess.
    void AddWarning(const QString& text) override { Print(QStringLiteral("警告：") + text); }
    void AddReadingNote(const QString& text, const std::function<void()>& shown) override
    {
        if (Print(QStringLiteral("警告：") + text) && shown)
            shown();
    }
    // A run without a window does nothing but its run: the run refuses a daily type without annual
    // weather itself, and the same notice at the switch of type would say it twice.
    bool HasAnnualWeather() override { return true; }
    void LoadOutputParams() override { COutputParams::Current().LoadOutputParams(); }
    // The output plug-ins chosen for the project, as the program's dialog would tick them.
    void LoadOutputConfig(const QString& projectFolder) override
    {
        if (CPlugManage::Exists())
            if (const QString problem = CPlugManage::Current().LoadOutputConfig(projectFolder); !problem.isEmpty())
                AddWarning(problem);
    }
    // The project's operating schemes, which the daily type's summary and book count the hours of
    // as the program does; the file is read only.
    void ClearRunSchemes() override { m_schemes.Clear(); }
    bool LoadRunSchemeFile(const QString& fileName, QString&) override
    {
        if (!m_schemes.LoadSchemeFile(fileName))
            return false;
        if (!m_schemes.ReadingNote().isEmpty())
            AddReadingNote(m_schemes.ReadingNote(), [this] { m_schemes.ReadingNoteShown(); });
        return true;
    }
    // CCalculateHostBase
    bool IsSchemeMode() const override { return false; }
    bool SchemeContainsId(int) const override { return false; }
    double GetElevation(const CNodeData& storeyNode) const override
    {
        return CSystemGlobalData::Current().GetElevation(storeyNode.TreeItem());
    }
    void AddMessage(const QString& text) override
    {
        ++m_messages;
        Print(text);
    }
    void AddOutputLine(int category, const QString& text) override
    {
        if (category < 0 || category >= static_cast<int>(m_lines.size()))
            return;
        QStringList& lines = m_lines[static_cast<size_t>(category)];
        // A warning is printed once, however often the run meets it, as the window lists it.
        if (category == 0 && lines.contains(text))
            return;
        lines << text;
    }
    // COutputRunHostBase
    void ClearOutput() override
    {
        for (QStringList& lines : m_lines)
            lines.clear();
    }
    int WarningCount() const override { return static_cast<int>(m_lines[0].size()); }
    void OpenWithShell(const QString&) override {}
    std::vector<COutputPlugInBase*> PlugIns() override
    {
        m_plugIns.clear();
        if (CPlugManage::Exists())
            m_plugIns = CPlugReportItem::ForDesignType(CPlugManage::Current(), CSystemGlobalData::Current().DesignType);
        std::vector<COutputPlugInBase*> items;
        for (const auto& item : m_plugIns)
            items.push_back(item.get());
        return items;
    }

    // The lines of a category of the message panel.
    const QStringList& Lines(int category) const { return m_lines[static_cast<size_t>(category)]; }

    // Prints the warnings and errors; true when there was no error.
    bool Report() const
    {
        for (const QString& line : m_lines[0])
            Print(QStringLiteral("警告：") + line);
        // The window's line for a failed assembly; the outcome's line names the failure.
        int errors = 0;
        for (const QString& line : m_lines[1])
            if (line != CCalculationBook::FailureLine()) {
                Print(QStringLiteral("错误：") + line);
                ++errors;
            }
        return errors == 0 && m_messages == 0;
    }

private:
    CNodeTreeView m_view;
    CRunTimeMgr m_schemes;
    std::vector<std::unique_ptr<CPlugReportItem>> m_plugIns;
    std::array<QStringList, 6> m_lines;
    int m_messages = 0;
};

int FilterIndexOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (int index = 1; index <= 5; ++index)
        if (CCalculateAndOutput::DataFileExtension(index) == QLatin1Char('.') + suffix)
            return index;
    return 0;
}

// The "最大负荷" lines of the project node, as the main window's command writes them.
void PrintLoadSummary(CBookToolHost& host)
{
    constexpr int kLoadCategory = 3;
    CNodeDataBuffer nodeBuffer;
    CCalResultBuffer resultBuffer;
    CCalMsgOutput progress(QStringLiteral("正在计算最大负荷"), nullptr);
    CCalculate_Manager manager;
    manager.OutputLoadSummary(host.MainTreeView()->TopItem(0));
    for (const QString& line : host.Lines(kLoadCategory))
        std::printf("%s\n", line.toUtf8().constData());
}

// Writes every report the heating-load book would preview into the target instead.
class CExportingPreview : public CReportPreviewBase
{
public:
    CExportingPreview(const QString& target, int exportType) : m_target(target), m_exportType(exportType) {}
    void ShowPreview(CQORReport& report) override { Written = report.ExportReport(m_target, m_exportType, nullptr); }
    bool Written = false;

private:
    QString m_target;
    int m_exportType;
};

// The heating-load book of the whole project into the target; false when it has no rows or was
// not written. incomplete: why the book written is not whole.
bool WriteHeatingBook(CBookToolHost& host, const QString& target, int filterIndex, QStringList& incomplete)
{
    CExportingPreview preview(target, CCalculateAndOutput::DataFileExportType(filterIndex));
    CNodeDataBuffer nodeBuffer;
    CCalResultBuffer resultBuffer;
    CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
    CCalculate_Manager manager;
    manager.BuildCalcStructureFrom(host.MainTreeView()->TopItem(0));
    const std::unique_ptr<CHeatingLoadBookBase> book = CCalculationBook::BuildHeatingLoadBook(manager);
    incomplete = book ? book->IncompleteReasons() : QStringList();
    return preview.Written;
}

bool IsProgramFolder(const QString& folder)
{
    return QFileInfo(CProgramFolder::ResolveIn(folder, QStringLiteral("System/SysParam.dat"))).isFile();
}

QString ChooseProgramFolder(const QString& given)
{
    if (!given.isEmpty())
        return given;
    const QString own = QCoreApplication::applicationDirPath();
    return IsProgramFolder(own) ? own : QStringLiteral(DIDIVOV_BIN_DIR);
}

// The outcome of a failure in one line: what failed with the causes the run told, else the
// generic text.
void PrintFailure(CBookToolDialogs& dialogs, const QString& what, const QString& generic)
{
    const QStringList errors = dialogs.TakeErrors();
    dialogs.Flush();
    Print(errors.isEmpty() ? generic : what + errors.join(QStringLiteral("；")));
}

// The last lines of a book written: where it was saved, or that it is incomplete and why, and the
// summary when asked; the exit status, 0 only for a whole book of a run without errors.
int TellWritten(CBookToolDialogs& dialogs, CBookToolHost& host, bool summary, const QString& book, const QString& shown,
                const QStringList& incomplete, bool clean)
{
    dialogs.Flush();
    if (incomplete.isEmpty())
        Print(book + QStringLiteral("已保存到%1").arg(shown));
    else
        Print(incomplete.join(QString()) + QStringLiteral("已保存到%1，文件开头注明了这一点。").arg(shown));
    if (summary)
        PrintLoadSummary(host);
    return clean && dialogs.Errors() == 0 && incomplete.isEmpty() ? 0 : 1;
}

struct SBookRequest
{
    QString Project;
    QString Target;
    int FilterIndex = 0;
    int DesignType = -1;
    bool Summary = false;
    bool HeatingBook = false;
    // Off when the project file was kept aside to be backed up only if the run changes it.
    bool RollingBackupOnOpen = true;
};

int WriteBook(const SBookRequest& request)
{
    auto ownDialogs = std::make_unique<CBookToolDialogs>(request.Target, request.FilterIndex);
    CBookToolDialogs& dialogs = *ownDialogs;
    CTool tool(std::move(ownDialogs));
    TDM_SysParam sysParam;
    if (!sysParam.DataModuleCreate())
        return 1;
    CElementManage registry;
    registry.LoadElementTypes(sysParam.ElementBasePerformance);
    TDM_Project projectModule;
    CLIB_WeatherParameter weather(&projectModule.WeatherParameter);
    TInitalizationManage defaults;
    CMaterialParamNameList names;
    CRoomOccupationCache roomUses;
    COutputParams options;
    CPlugManage plugs;
    for (const QString& note : plugs.Notes())
        Print(note);
    CPlugHostFunctions::Register();
    CBookToolHost host;
    CTreeView2DB tree;
    tree.SetHost(&host);
    CNodeClipboard clipboard;
    CSystemGlobalData global;
    global.SetHost(&host);
    global.SetRollingBackupOnOpen(request.RollingBackupOnOpen);
    global.SetRecordActiveProject(false);

    global.OpenProject(request.Project);
    if (!global.IsProjectOpen()) {
        PrintFailure(dialogs, QStringLiteral("无法打开工程："), QStringLiteral("无法打开工程%1").arg(request.Project));
        return 1;
    }
    if (request.DesignType >= 0)
        global.SetDesignType(request.DesignType);
    const QString shown = QDir::toNativeSeparators(request.Target);
    if (request.HeatingBook) {
        QStringList incomplete;
        const bool written = WriteHeatingBook(host, request.Target, request.FilterIndex, incomplete);
        const bool clean = host.Report();
        if (!written) {
            PrintFailure(dialogs, QStringLiteral("采暖负荷计算书未能写入："),
                         QStringLiteral("采暖负荷计算书未能写入%1").arg(shown));
            return 1;
        }
        return TellWritten(dialogs, host, request.Summary, QStringLiteral("采暖负荷计算书"), shown, incomplete, clean);
    }
    CCalculateAndOutput run(host, nullptr);
    run.SetNamesWrittenFile(false);
    run.Run(CCalculateAndOutput::DataFile);
    // A refused run has said why, once.
    if (run.LastOutcome() == CCalculateAndOutput::Outcome::Refused)
        return 1;
    const bool clean = host.Report();
    if (run.LastOutcome() != CCalculateAndOutput::Outcome::Written) {
        PrintFailure(dialogs, QStringLiteral("计算书未能写入："), QStringLiteral("计算书未能写入%1").arg(shown));
        return 1;
    }
    const QStringList incomplete = run.IncompleteReasons();
    dialogs.DropNamedIn(incomplete.join(QString()));
    return TellWritten(dialogs, host, request.Summary, QStringLiteral("计算书"), shown, incomplete, clean);
}

const char* const Usage = "用法：didivov_book <工程文件.VLZ> <计算书.pdf|.xlsx|.txt|.csv|.rtf> [--type N] [--summary] "
                          "[--heating-book] [--bin 目录]";

void PrintHelp()
{
    std::printf("%s\n\n"
                "不打开窗口，按工程的输出设置计算并写出计算书，格式由输出文件的扩展名决定。\n\n"
                "  --type N        按设计类型N（0到8）计算，工程文件保留它自己的设计类型\n"
                "  --summary       写出计算书后，在标准输出上列出整个工程的“最大负荷”\n"
                "  --heating-book  改为写出设计类型6的采暖负荷计算报表\n"
                "  --bin 目录      使用该程序目录的数据（默认为本工具所在的程序目录）\n"
                "  -h, --help      显示本说明\n\n"
                "退出状态：0 计算书完整写出且没有错误；1 计算书未写出、写出但不完整、报告了错误，"
                "或工程、程序目录被拒绝；2 参数有误。\n",
                Usage);
}

// How long the tool waits for another program's confirmed writes to reach the project file: they
// land within a second of the file being free.
constexpr int kWaitForWritesElsewhereMs = 5000;

// Another running program's confirmed writes to the project that wait to be written would be missing
// from the book: waited for a moment, else said, and no book is made without them.
bool NoWritesWaitElsewhere(const QString& project)
{
    const QString folder = CWaitingWritesRecord::FolderIn(CProgramFolder::Path());
    const QStringList now = CWaitingWritesRecord::WaitingElsewhere(folder, project);
    if (now.isEmpty())
        return true;
    Print(QStringLiteral("另一个运行中的程序有已确认的修改还没有写入工程文件，等待它们写入……"));
    QStringList waiting = CWaitingWritesRecord::WaitingElsewhereAfter(folder, project, kWaitForWritesElsewhereMs);
    if (waiting.isEmpty())
        return true;
    Print(QStringLiteral("计算书没有写出：另一个运行中的程序中以下已确认的修改还没有写入工程文件，计算书要在它们写入之后才能写出：%1。"
                         "请关闭正在读取该文件的程序，待这些修改写入后再运行。")
              .arg(waiting.replaceInStrings(QRegularExpression(QStringLiteral("^\\s+")), QString()).join(QStringLiteral("；"))));
    return false;
}

// Wrong arguments: the cause and the usage line; exit status 2.
int UsageError(const QString& cause)
{
    Print(cause);
    std::fprintf(stderr, "%s\n", Usage);
    return 2;
}

// The options and files of the command line; false with the cause for wrong ones.
struct SArguments
{
    QStringList Files;
    QString Type;
    QString Bin;
    bool TypeGiven = false;
    bool Summary = false;
    bool HeatingBook = false;
    bool Help = false;
};

bool ParseArguments(const QStringList& arguments, SArguments& parsed, QString& error)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QStringLiteral("--") ) {
            parsed.Files << arguments.mid(i + 1);
            break;
        }
        if (!argument.startsWith(QLatin1Char('-')) || argument == QStringLiteral("-")) {
            parsed.Files << argument;
            continue;
        }
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        const bool inlineValue = argument.contains(QLatin1Char('='));
        if (name == QStringLiteral("-h") || name == QStringLiteral("--help")) {
            parsed.Help = true;
        } else if (name == QStringLiteral("--summary") && !inlineValue) {
            parsed.Summary = true;
        } else if (name == QStringLiteral("--heating-book") && !inlineValue) {
            parsed.HeatingBook = true;
        } else if (name == QStringLiteral("--type") || name == QStringLiteral("--bin")) {
            QString value = argument.section(QLatin1Char('='), 1);
            if (!inlineValue) {
                if (i + 1 >= arguments.size()) {
                    error = QStringLiteral("选项%1后缺少取值").arg(name);
                    return false;
                }
                value = arguments.at(++i);
            }
            (name == QStringLiteral("--type") ? parsed.Type : parsed.Bin) = value;
            parsed.TypeGiven = parsed.TypeGiven || name == QStringLiteral("--type");
        } else {
            error = QStringLiteral("不认识的选项“%1”").arg(argument);
            return false;
        }
    }
    return true;
}

// Qt's choice of platform ("-platform xcb", QT_QPA_PLATFORM) is no concern of a tool that opens no
// window: one without a display aborted the run. It always works offscreen.
std::vector<char*> WithoutPlatformChoice(int argc, char* argv[])
{
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (i > 0 && (argument == "-platform" || argument == "--platform")) {
            ++i;
            continue;
        }
        kept.push_back(argv[i]);
    }
    kept.push_back(nullptr);
    return kept;
}
} // namespace

int main(int argc, char* argv[])
{
    KeepStandardStreams();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<char*> kept = WithoutPlatformChoice(argc, argv);
    int count = static_cast<int>(kept.size()) - 1;
    QGuiApplication app(count, kept.data());
    SArguments arguments;
    if (QString error; !ParseArguments(app.arguments().mid(1), arguments, error))
        return UsageError(error);
    if (arguments.Help) {
        PrintHelp();
        return 0;
    }
    if (arguments.Files.size() != 2)
        return UsageError(QStringLiteral("需要两个文件：工程文件和要写出的计算书，给出了%1个").arg(arguments.Files.size()));
    SBookRequest request;
    request.Target = QFileInfo(arguments.Files.at(1)).absoluteFilePath();
    request.FilterIndex = FilterIndexOf(request.Target);
    if (request.FilterIndex == 0)
        return UsageError(QStringLiteral("不支持的输出格式：%1（可用.pdf、.xlsx、.txt、.csv或.rtf）").arg(arguments.Files.at(1)));
    if (arguments.TypeGiven) {
        bool ok = false;
        request.DesignType = arguments.Type.toInt(&ok);
        if (!ok || request.DesignType < 0 || request.DesignType > 8)
            return UsageError(QStringLiteral("--type 取0到8，给出的是“%1”").arg(arguments.Type));
    }
    request.Summary = arguments.Summary;
    request.HeatingBook = arguments.HeatingBook;
    if (request.HeatingBook)
        request.DesignType = kHeatingDetailed;
    request.Project = QFileInfo(arguments.Files.at(0)).absoluteFilePath();
    if (const QString problem = CRegularFile::PathProblem(request.Project); !problem.isEmpty()) {
        Print(QStringLiteral("无法打开工程%1：%2").arg(QDir::toNativeSeparators(request.Project), problem));
        return 1;
    }
    const QString programFolder = ChooseProgramFolder(arguments.Bin);
    if (!IsProgramFolder(programFolder)) {
        Print(QStringLiteral("程序目录%1中没有System/SysParam.dat").arg(QDir::toNativeSeparators(programFolder)));
        return 1;
    }
    CProgramFolder::SetPath(QFileInfo(programFolder).absoluteFilePath());
    if (QString error; !CProgramFolder::PrepareWritable(CUserDataRules::Rules(), error, Print)) {
        Print(error);
        return 1;
    }
    // Told once printed: a kill before leaves it to the next run, and so does an error output that
    // did not take it.
    bool printed = true;
    for (const QString& line : CProgramFolder::DataNotice())
        printed = Print(line) && printed;
    if (printed)
        CProgramFolder::DataNoticeTold();
    // As the window's message panel names them: a file a section of the book needs.
    if (const QString missing = CProgramFiles::MissingNote(); !missing.isEmpty())
        Print(QStringLiteral("警告：") + missing);
    CPrivateTempFolder::RemoveLeftovers();
    if (!NoWritesWaitElsewhere(request.Project))
        return 1;
    CDeferredRollingBackup backup(request.Project);
    request.RollingBackupOnOpen = !backup.IsKept();
    int status = 1;
    try {
        status = WriteBook(request);
    } catch (const Exception& e) {
        Print(e.Message());
    }
    if (QString reason; !backup.Finish(reason))
        Print(QStringLiteral("工程文件在这次运行中有改动，但未能备份改动前的文件：%1").arg(reason));
    return status;
}
