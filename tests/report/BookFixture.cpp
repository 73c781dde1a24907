/*
 * Prepares a project in which a whole calculation book can be laid out without a window, and turns
 * the finished book into plain strings that tests compare. SetUp makes m_parameters the current
 * project data and loads the weather and output options. Tests then grow a tree, adjust flags and
 * call Assemble, which fills m_manager, m_book and m_bookReport. The readers of titles, sections
 * and rows work on that last report, so they need an Assemble first.
 */
#include "tests/report/BookFixture.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "model/CBuilding.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "report/CCalculationBook.h"
#include "report/COutputParam.h"
#include "report/engine/CQORReport.h"

#include <optional>

BookFixture::BookFixture() = default;
// Defined here because the header only forward-declares the manager and book, and their unique_ptr
// members need complete types to be destroyed.
BookFixture::~BookFixture() = default;

void BookFixture::SetUp()
{
    CProjectData::SetCurrent(&m_parameters);
    m_parameters.DesignType = 3;
    ProjectTreeFixture::SetUp();
    // The factory captures this, so TearDown has to clear it before the fixture goes away.
    CCalMsgOutput::SetFormFactory([this](QObject*) -> std::unique_ptr<CMsgOutputFormBase> {
        return std::make_unique<FakeMsgOutputForm>(m_form);
    });
    m_weather = std::make_unique<CLIB_WeatherParameter>(&m_project.WeatherParameter);
    m_weather->Load();
    m_options.LoadOutputParams();
    // As the output dialog stores it before every book: a report per node of the detailed hourly loads.
    m_project.ExecSQL(
        CSQLStatement(QStringLiteral("update tbl_registry set f_value = '1' where f_key = 'DetailedPrintStype'")));
}

void BookFixture::TearDown()
{
    // The book was built on *m_manager and therefore goes first.
    m_book.reset();
    m_manager.reset();
    CCalMsgOutput::SetFormFactory(nullptr);
    CProjectData::SetCurrent(nullptr);
    ProjectTreeFixture::TearDown();
}

CNodeData* BookFixture::Building(const QString& name, bool statistics)
{
    CNodeData* node = Make(&Root(), 1, name);
    auto& building = Element<CBuilding>(node);
    building.Name = name;
    building.IsOutputLoadStatisticsData = statistics ? 1 : 0;
    building.UpdateRecord();
    return node;
}

CNodeData* BookFixture::Storey(CNodeData* building, const QString& name, bool statistics)
{
    CNodeData* node = Make(building, 2, name);
    auto& storey = Element<CStorey>(node);
    storey.Name = name;
    storey.IsOutputLoadStatisticsData = statistics ? 1 : 0;
    storey.UpdateRecord();
    return node;
}

CNodeData* BookFixture::Room(CNodeData* storey, const QString& name, double area, bool statistics)
{
    CNodeData* node = Make(storey, 3, name);
    auto& room = Element<CRoom>(node);
    room.IsLWInputArea = 1;
    room.Area = area;
    room.IsOutputLoadCalculationParameter = 1;
    room.ACRoomQuantity = 1;
    room.IsOutputLoadStatisticsData = statistics ? 1 : 0;
    room.UpdateRecord();
    return node;
}

QString BookFixture::Path(const CNodeData* node)
{
    QStringList captions;
    // A node without a parent adds no caption, so the root is left out: storey F1 of building A
    // gives "A~F1". Null gives an empty string.
    for (; node && node->Parent(); node = node->Parent())
        captions.prepend(node->Caption());
    return captions.join(QLatin1Char('~'));
}

void BookFixture::SetDesignType(int designType)
{
    m_parameters.DesignType = designType;
    m_options.LoadOutputParams();
}

void BookFixture::SetFlags(const std::vector<int>& ids, int flag)
{
    // The design type picks the column, so call SetDesignType first; flags of the other types stay
    // untouched. A column name cannot be bound as a parameter, hence arg().
    const QString column = QString::fromLatin1(COutputParam::FlagColumns()[static_cast<size_t>(m_parameters.DesignType)]);
    for (int id : ids)
        m_project.ExecSQL(CSQLStatement(QStringLiteral("update OutputOption set %1 = ? where ID = ?").arg(column),
                                        {flag, id}));
    m_options.LoadOutputParams();
}

void BookFixture::OnlySections(const std::vector<int>& ids)
{
    // Clears just the numbered entries; options below them, such as 193, keep their flags.
    for (int id : SectionOptions)
        SetFlags({id}, 0);
    SetFlags(ids, 1);
}

void BookFixture::ChooseFirstMonthAndDay()
{
    m_parameters.MonthCheck.fill(0);
    m_parameters.MonthCheck[0] = 1;
    m_parameters.MonthCheck_Total = m_parameters.MonthCheck;
    m_parameters.DayCheck.fill(0);
    m_parameters.DayCheck[0] = 1;
    m_parameters.DayCheck_Total = m_parameters.DayCheck;
}

CQORReport* BookFixture::Assemble(CRoomLoadEngineBase* engine)
{
    Show();
    // Replacing the manager below destroys the old one, so the old book must be gone by then.
    m_book.reset();
    m_manager = std::make_unique<CCalculate_Manager>();
    if (engine)
        m_manager->SetRoomEngine(engine);
    m_manager->BuildCalcStructureFrom(m_host.View.TopItem(0));
    m_book = std::make_unique<CCalculationBook>(*m_manager);
    // Declared before progress, so it outlives the run and ends when Assemble returns.
    std::optional<CCalResultBuffer> pool;
    if (engine)
        pool.emplace(m_parameters.DesignType);
    // The return reads m_bookReport while progress still exists, which relies on the constructor
    // having run the callback.
    CCalMsgOutput progress(QStringLiteral("正在计算并输出负荷"), nullptr,
                           [this] { m_bookReport = m_book->OutputCalculationBook(); });
    return m_bookReport;
}

QStringList BookFixture::Titles() const
{
    QStringList titles;
    for (int i = 0; i < m_bookReport->SubReportCount(); ++i) {
        const CQORReport* section = m_bookReport->SubReport(i);
        if (section->HasParameter(QStringLiteral("DesignTypeName")))
            titles << QStringLiteral("封面");
        else if (section->HasParameter(QStringLiteral("subtitle")))
            titles << section->Parameter(QStringLiteral("subtitle"));
        else
            titles << section->ReportObject().Title();
    }
    return titles;
}

CQORReport* BookFixture::Section(const QString& caption) const
{
    for (int i = 0; i < m_bookReport->SubReportCount(); ++i) {
        CQORReport* section = m_bookReport->SubReport(i);
        // The separator keeps a longer caption with the same ending from matching: "一、建筑概况" fits
        // "建筑概况".
        if (section->Parameter(QStringLiteral("subtitle")).endsWith(QStringLiteral("、") + caption))
            return section;
    }
    return nullptr;
}

QString BookFixture::Rows(const CQORReport& report)
{
    QStringList rows;
    for (int r = 0; r < report.RecordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < report.FieldCount(); ++c)
            cells << report.Cell(r, c);
        // Trailing empty cells are dropped, inner ones kept: "a", "", "b", "" becomes "a,,b".
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows << cells.join(QLatin1Char(','));
    }
    return rows.join(QLatin1Char('|'));
}

int BookFixture::AddRecord(const QString& table, const QString& columns, const QVariantList& values)
{
    // One mark per value, so three values give "?,?,?"; columns must name as many.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    m_project.ExecSQL(CSQLStatement(
        QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns, marks.join(QLatin1Char(','))), values));
    // This is the new row's ID only if the insert received the table's highest one.
    return m_project.QueryInt(CSQLStatement(QStringLiteral("select max(ID) from %1").arg(table)));
}
