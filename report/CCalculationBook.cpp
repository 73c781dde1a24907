/*
 * Lays out the calculation book as one main report with the cover and the ticked sections hung
 * below it as sub-reports. OutputCalculationBook resets the state of the run, lets Assemble add
 * the parts in their fixed order, and sorts what can go wrong into three cases: a stop, a missing
 * template and any other failure. Reports are created through NewReport, which puts them in
 * ReportList, while the main report merely refers to them. SectionCounter and m_firstSection are
 * shared by all parts, so the order in which sections are built decides their numerals and which
 * one gets the first header.
 */
#include "report/CCalculationBook.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CBaseData.h"
#include "calc/LoadFigureNotes.h"
#include "calc/ResultByType.h"
#include "calc/RoomDesignState.h"
#include "model/CRoom.h"
#include "model/CProjectData.h"
#include "model/NameTables.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "report/CHeatingLoadBookBase.h"
#include "report/COutputParams.h"
#include "report/engine/CQORReport.h"

#include <QFileInfo>
#include <exception>

namespace {
// Upper end of the range CoolingDesignType tests; the lower end is 0.
constexpr int kLastCoolingDesignType = 5;

bool Stopped()
{
    return CCalMsgOutput::IsCurrentStopped();
}

// The panel gets only the fixed line; the actual message appears in the box alone, and not at all
// when there is no tool object.
void ReportFailure(const QString& message)
{
    CCalculateHostBase::PostOutputLine(CCalculateHostBase::ErrorCategory, CCalculationBook::FailureLine());
    if (CTool::Exists())
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), message, 6, 1);
}
} // namespace

CCalculationBook::CCalculationBook(CCalculate_Manager& manager)
    : m_manager(manager), m_options(COutputParams::Current())
{
}

// The main report goes first: its sub-report list holds the others without owning them.
CCalculationBook::~CCalculationBook()
{
    // Cleared by hand because members are destroyed in reverse order of declaration, which would
    // delete the detail reports before the main report that refers to them.
    ReportList.Clear();
    DetailReportList.Clear();
}

CQORReport* CCalculationBook::OutputCalculationBook()
{
    // A second call numbers from "一" again; the reports of the first stay in ReportList until the
    // book is destroyed.
    SectionCounter = 0;
    m_firstSection = true;
    m_missingTemplate.clear();
    m_failure.reset();
    try {
        BookReport = NewReport("lib/Report/main.grf");
        BookReport->m_Landscape = true;
        // Must be loaded before Assemble, as NewSectionReport reads its keys.
        m_landscape.LoadRegistrySection(QStringLiteral("Landscape"));
        Assemble();
        // A stopped book goes back as it is, without the room warnings, the notes on the cover or
        // the hiding of unused columns.
        if (Stopped())
            return BookReport;
    } catch (const Exception& e) {
        // A book without the layout of a section is no book: one word on the file, nothing made.
        if (!m_missingTemplate.isEmpty()) {
            // A path in m_missingTemplate tells a missing template from other exceptions.
            // TemplateReadable is called here for its message; the reports made so far stay in
            // ReportList and go with the book.
            TemplateReadable(m_missingTemplate);
            BookReport = nullptr;
            return nullptr;
        }
        // Any other failure keeps the sections added before it, and control goes on to the
        // warnings and notes below.
        m_failure = e.Message();
        ReportFailure(*m_failure);
    } catch (const std::exception& e) {
        m_failure = QString::fromLocal8Bit(e.what());
        ReportFailure(*m_failure);
    }
    // The sections calculated their rooms one by one: what the rooms lacked is said here.
    m_manager.ReportRoomWarnings();
    // Still null when loading the main template itself raised, since the assignment was then never
    // reached.
    if (BookReport) {
        MarkIncompleteAtHead();
        BookReport->HideUnusedColumns(true);
    }
    return BookReport;
}

// Each section is built as the argument of AddSection, so its builder runs only when the option is
// ticked, and a stop during the building is noticed before the section is added. The first false
// from AddSection ends the assembly.
void CCalculationBook::Assemble()
{
    // Added directly and not through AddSection, so the first header is left for the first section
    // after the cover.
    BookReport->AddSubReport(BuildCoverSection());
    if (m_options.IsOutput(10) && !AddSection(BuildProjectInfoSection()))
        return;
    if (m_options.IsOutput(19) && !AddSection(BuildWeatherSection()))
        return;
    if (m_options.IsOutput(38) && !AddSection(BuildIndoorDesignSection()))
        return;
    if (m_options.IsOutput(67) && !AddSection(BuildEnvelopeSection()))
        return;
    if (m_options.IsOutput(79) && !AddSection(BuildFormulaSection()))
        return;
    if (m_options.IsOutput(80)) {
        // The part's page takes its number even when no table follows it, and then says why.
        CQORReport* part = BuildSubtitlePage(QStringLiteral("负荷详细计算参数"));
        BuildDetailedInputTables();
        // A stop can leave the list empty as well, and the note would then give a wrong reason.
        if (DetailReportList.Count() == 0 && !Stopped())
            part->AddReportNote(EmptyDetailNote());
        for (int i = 0; i < DetailReportList.Count(); ++i)
            if (!AddSection(DetailReportList.Get(i)))
                return;
    }
    if (m_options.IsOutput(192) && !AddSection(BuildLoadStatisticsSection()))
        return;
    if (m_options.IsOutput(310)) {
        const bool engineering = CProjectData::Current().Unit != 0;
        // The page takes its numeral and its place before the hourly tables are built, so the note
        // on rooms held back is appended to its title afterwards.
        CQORReport* part = BuildSubtitlePage(QStringLiteral("负荷逐时数据 单位:%1")
                                                 .arg(engineering ? QStringLiteral("kcal/h") : QStringLiteral("W")));
        CQORReport* hourly = BuildHourlyLoadSection();
        // Known once the section's rooms were calculated.
        if (const QString note = IncompleteNote(); !note.isEmpty())
            part->SetReportParameter(QStringLiteral("subtitle"), part->Parameter(QStringLiteral("subtitle")) + note);
        if (!AddSection(hourly))
            return;
    }
    if (m_options.IsOutput(457) && !AddSection(BuildConditionAnalysisSection()))
        return;
    if (m_options.IsOutput(467) && !AddSection(BuildStoreyGroupSection()))
        return;
    if (m_options.IsOutput(468) && !AddSection(BuildReturnAirSystemSection()))
        return;
    if (m_options.IsOutput(469) && !AddSection(BuildFreshAirSystemSection()))
        return;
    if (m_options.IsOutput(613) && !AddSection(BuildRemarksSection()))
        return;
}

// A null report means the section has nothing to print and the assembly goes on; only a stop gives
// false. A report dropped by a stop is still owned by its list.
bool CCalculationBook::AddSection(CQORReport* report)
{
    if (Stopped())
        return false;
    if (!report)
        return true;
    if (m_firstSection) {
        report->SetFirstHeaderProperty();
        m_firstSection = false;
    }
    BookReport->AddSubReport(report);
    return true;
}

// Goes into the book without the stop check of AddSection, and therefore has to do the
// first-header step itself.
CQORReport* CCalculationBook::BuildSubtitlePage(const QString& caption)
{
    CQORReport* page = NewReport("lib/Report/subtitle.grf");
    page->m_CellExportFlag = false;
    page->SetReportParameter(QStringLiteral("subtitle"), NumberedTitle(caption));
    BookReport->AddSubReport(page);
    if (m_firstSection) {
        page->SetFirstHeaderProperty();
        m_firstSection = false;
    }
    return page;
}

bool CCalculationBook::TemplateReadable(const QString& path)
{
    if (QFileInfo(path).isReadable())
        return true;
    if (CTool::Exists())
        CTool::Current().ShowMessageBox(
            QStringLiteral("错误"),
            QStringLiteral("计算书模板文件“%1”不存在或无法读取，未生成计算书。").arg(path), 6, 1);
    return false;
}

QString CCalculationBook::TemplatePath(const QString& relativePath)
{
    const QString path = CProgramFolder::Resolve(relativePath);
    if (!QFileInfo(path).isReadable()) {
        // Recorded before raising: OutputCalculationBook recognises the case by this field and
        // tells the user there, once.
        m_missingTemplate = path;
        throw Exception(QStringLiteral("计算书模板%1不存在或无法读取").arg(path));
    }
    return path;
}

// An empty string gives a report without a template; a null pointer is not allowed, as the first
// character is read.
CQORReport* CCalculationBook::NewReport(const char* templatePath)
{
    // Resolved before the report is created, so a missing template leaves no empty report in the
    // list.
    const QString path = *templatePath ? TemplatePath(QString::fromLatin1(templatePath)) : QString();
    auto* report = new CQORReport;
    // Handed to the list before loading, so a report whose template fails to load is still deleted
    // with the book.
    ReportList.Add(report);
    if (!path.isEmpty())
        report->LoadReportTemplate(path);
    return report;
}

CQORReport* CCalculationBook::NewSectionReport(const char* templatePath, const char* landscapeKey)
{
    CQORReport* report = NewReport(templatePath);
    // Only the value 1 switches to landscape and turns the page break flag off; otherwise the
    // report keeps what its template gave it.
    if (m_landscape.ReadRegistryInt(QString::fromLatin1(landscapeKey)) == 1) {
        report->m_Landscape = true;
        report->m_PageBreakFlag = false;
    }
    return report;
}

QString CCalculationBook::IncompleteNote() const
{
    // The manager's count at this moment, so ask only after the rooms were calculated. Three
    // refused rooms give "（计算未完成：3个房间的输入数据无效，未计入）".
    const int rooms = m_manager.InvalidRoomCount();
    return rooms > 0 ? QStringLiteral("（计算未完成：%1个房间的输入数据无效，未计入）").arg(rooms) : QString();
}

QString CCalculationBook::FailureNote() const
{
    // Starts with a line break because it is joined behind IncompleteNote in the notice;
    // IncompleteReasons trims it off.
    return m_failure ? QStringLiteral("\n计算书不完整：生成时发生异常（%1），其后的部分没有输出。").arg(*m_failure)
                     : QString();
}

QString CCalculationBook::FailureLine()
{
    return QStringLiteral("系统发生异常，请与我们联系,谢谢!!!");
}

QStringList CCalculationBook::IncompleteReasons() const
{
    QStringList reasons;
    if (m_failure)
        reasons << FailureNote().trimmed();
    // The names and the mark are filled in by one two-argument call, which replaces both places in
    // a single pass, so a room name containing "%3" is printed as it stands.
    if (const QStringList& rooms = m_manager.InvalidRooms(); !rooms.isEmpty())
        reasons << QStringLiteral("计算书不完整：%1个房间的输入数据无效（%2），其负荷未计入，未计入其负荷的合计标有“%3”。")
                       .arg(rooms.size())
                       .arg(rooms.join(QStringLiteral("、")), LoadFigureNotes::IncompleteMark(true));
    return reasons;
}

// Runs after the assembly, when the refused rooms and any failure are known. Sub-report 0 is the
// cover because Assemble adds it before everything else. A whole book has no reasons and gets no
// note.
void CCalculationBook::MarkIncompleteAtHead()
{
    // The cover, else the book's own page when even the cover failed.
    CQORReport* head = BookReport->SubReportCount() > 0 ? BookReport->SubReport(0) : BookReport;
    for (const QString& reason : IncompleteReasons())
        head->AddReportNote(reason);
}

QString CCalculationBook::NumberedTitle(const QString& caption)
{
    // With SectionCounter at 0 the title begins "一、" and the counter becomes 1. Each call uses up
    // a numeral, so a title made for a section that is then not printed leaves a gap.
    const QString title = QStringLiteral("%1、%2").arg(ChineseNumeral(SectionCounter + 1), caption);
    ++SectionCounter;
    return title;
}

bool CCalculationBook::CoolingDesignType()
{
    const int designType = CurrentDesignType();
    return designType >= 0 && designType <= kLastCoolingDesignType;
}

QString CCalculationBook::RoomCaption(const CBaseData& room)
{
    // An entry whose element is not a CRoom keeps its plain caption.
    const auto* element = dynamic_cast<const CRoom*>(room.GetElement());
    const int designType = CurrentDesignType();
    return element && !RoomDesignedFor(*element, designType) ? room.Caption + NotDesignedRoomNote(designType)
                                                             : room.Caption;
}

QString CCalculationBook::RoomPath(const CBaseData& building, const CBaseData& storey, const CBaseData& room)
{
    return building.Caption + QStringLiteral("~") + storey.Caption + QStringLiteral("~") + RoomCaption(room);
}

void CCalculationBook::Progress(const QString& text)
{
    if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent())
        progress->SetCalcMessage(text);
}

std::unique_ptr<CHeatingLoadBookBase> CCalculationBook::BuildHeatingLoadBook(CCalculate_Manager& manager)
{
    // The caller owns the book; it does not enter any report list here. Without an implementation
    // Create gives null, and that is passed on.
    std::unique_ptr<CHeatingLoadBookBase> book = CHeatingLoadBookBase::Create();
    if (book)
        book->BuildReport(manager);
    return book;
}
