#include "platform/core/CTool.h"
#include "report/engine/CQORReport.h"
#include "platform/core/CGbkCodec.h"
#include "report/engine/CReportConfig.h"
#include "report/engine/CReportPaginator.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/CFakeToolDialogs.h"
#include "tests/support/CFileSizeLimit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A report of rooms with one sub-report of constructions, both with Chinese text.
class ReportExport : public ::testing::Test
{
protected:
    ReportExport() : m_tool(std::make_unique<CFakeToolDialogs>()) { EnsureGuiApplication(); }
    CFakeToolDialogs& Dialogs() { return static_cast<CFakeToolDialogs&>(m_tool.Dialogs()); }

    void SetUp() override
    {
        m_rooms = Report(RoomTemplateXml(), {"Room", "Load", "Note"});
        m_rooms->SetReportParameter(QStringLiteral("ProjectName"), QStringLiteral("科研楼"));
        const char* rooms[][3] = {{"101 办公室", "1250.50", "朝南"}, {"102 会议室", "980", "含,逗号"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                m_rooms->SetReportCell(r, c, QString::fromUtf8(rooms[r][c]));
        m_walls = Construction(QStringLiteral("加气混凝土外墙"), QStringLiteral("0.65"));
        m_rooms->AddSubReport(m_walls.get());
    }

    std::unique_ptr<CQORReport> Report(const QString& xml, std::initializer_list<const char*> fields)
    {
        auto report = std::make_unique<CQORReport>();
        report->LoadReportTemplate(m_templates.Write(QStringLiteral("t%1.grf").arg(m_count++), xml));
        for (const char* field : fields)
            report->AddReportField(QString::fromLatin1(field));
        return report;
    }
    std::unique_ptr<CQORReport> Construction(const QString& name, const QString& k)
    {
        auto report = Report(ConstructionTemplateXml(), {"Name", "K"});
        report->SetReportCell(0, 0, name).SetReportCell(0, 1, k);
        return report;
    }
    QString Export(CQORReport& report, ReportExportType type, const QString& name,
                   const CReportConfig* settings = nullptr)
    {
        const QString file = m_out.filePath(name);
        EXPECT_TRUE(report.ExportReport(file, static_cast<int>(type), settings)) << name.toStdString();
        return file;
    }

    CTool m_tool;
    CTemplateFolder m_templates;
    QTemporaryDir m_out;
    int m_count = 0;
    std::unique_ptr<CQORReport> m_rooms;
    std::unique_ptr<CQORReport> m_walls;
};
} // namespace

TEST_F(ReportExport, EveryFormatCarriesTheReportAndItsSubReport)
{
    const QString txt =
        QString::fromUtf8(ReadAll(Export(*m_rooms, ReportExportType::Txt, QStringLiteral("r.txt"))));
    EXPECT_EQ(txt, QStringLiteral(
                       "科研楼冷负荷汇总\n房间名称\t冷负荷 (W)\t备注\n101 办公室\t1250.50\t朝南\n"
                       "102 会议室\t980\t含,逗号\n\n外墙构造\n构造名称\t传热系数\n加气混凝土外墙\t0.65\n\n"));

    const QByteArray csv = ReadAll(Export(*m_rooms, ReportExportType::Csv, QStringLiteral("r.csv")));
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(
        QString::fromUtf8(csv.mid(3)),
        QStringLiteral(
            "科研楼冷负荷汇总\r\n房间名称,冷负荷 (W),备注\r\n101 办公室,1250.50,朝南\r\n"
            "102 "
            "会议室,980,\"含,逗号\"\r\n\r\n外墙构造\r\n构造名称,传热系数\r\n加气混凝土外墙,0.65\r\n\r\n"));

    const QString htm =
        QString::fromUtf8(ReadAll(Export(*m_rooms, ReportExportType::Htm, QStringLiteral("r.htm"))));
    EXPECT_TRUE(htm.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(htm.contains(QStringLiteral("<p>科研楼冷负荷汇总</p>")));
    EXPECT_TRUE(htm.contains(QStringLiteral("<th>房间名称</th><th>冷负荷<br>(W)</th><th>备注</th>")));
    EXPECT_TRUE(htm.contains(
        QStringLiteral("<tr><td>101 办公室</td><td class=\"n\">1250.50</td><td>朝南</td></tr>")));
    EXPECT_TRUE(htm.contains(QStringLiteral("<td>加气混凝土外墙</td><td class=\"n\">0.65</td>")));

    const QString rtf = RtfText(ReadAll(Export(*m_rooms, ReportExportType::Rtf, QStringLiteral("r.rtf"))));
    EXPECT_TRUE(rtf.contains(QStringLiteral("科研楼冷负荷汇总\n")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("房间名称|冷负荷\n(W)|备注|\n")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("101 办公室|1250.50|朝南|\n")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("外墙构造\n")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("加气混凝土外墙|0.65|\n")));

    const SWorkbook book = ReadWorkbook(Export(*m_rooms, ReportExportType::Xls, QStringLiteral("r.xlsx")));
    ASSERT_EQ(book.sheets, (QStringList{"房间负荷", "围护结构"}));
    EXPECT_EQ(book.cells[0].value("A1"), QStringLiteral("科研楼冷负荷汇总"));
    EXPECT_EQ(book.cells[0].value("B2"), QStringLiteral("冷负荷\n(W)"));
    EXPECT_EQ(book.cells[0].value("A3"), QStringLiteral("101 办公室"));
    EXPECT_EQ(book.cells[0].value("B3").toDouble(), 1250.5);
    EXPECT_EQ(book.cells[0].value("C4"), QStringLiteral("含,逗号"));
    EXPECT_EQ(book.cells[1].value("A1"), QStringLiteral("外墙构造"));
    EXPECT_EQ(book.cells[1].value("A3"), QStringLiteral("加气混凝土外墙"));
    EXPECT_EQ(book.cells[1].value("B3").toDouble(), 0.65);

    const QString pdf = Export(*m_rooms, ReportExportType::Pdf, QStringLiteral("r.pdf"));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const QString text = PdfText(pdf);
    for (const char* expected : {"科研楼冷负荷汇总", "房间名称", "101 办公室", "1250.50", "含,逗号",
                                 "外墙构造", "加气混凝土外墙", "0.65", "第1页 共1页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    QImageReader tif(Export(*m_rooms, ReportExportType::Tif, QStringLiteral("r.tif")));
    EXPECT_EQ(tif.imageCount(), 1);
    const QImage page = tif.read();
    EXPECT_EQ(page.size(), QSize(1240, 1754)); // A4 at 150 dpi
    int dark = 0;                              // the caption, 15 mm below the top edge
    for (int y = 88; y < 142; ++y)
        for (int x = 300; x < 940; ++x)
            dark += page.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 200);
}

// An area the book centres in its column ("         15.00          ") is one number in the data files.
TEST_F(ReportExport, DataFilesHoldNumbersWithoutTheirCentringBlanks)
{
    auto report = Construction(QStringLiteral("  加气混凝土外墙"), QStringLiteral("         15.00          "));
    const QString txt = QString::fromUtf8(ReadAll(Export(*report, ReportExportType::Txt, QStringLiteral("pad.txt"))));
    EXPECT_TRUE(txt.contains(QStringLiteral("\n加气混凝土外墙\t15.00\n"))) << txt.toStdString();
    const QString csv = QString::fromUtf8(ReadAll(Export(*report, ReportExportType::Csv, QStringLiteral("pad.csv"))));
    EXPECT_TRUE(csv.contains(QStringLiteral("\n加气混凝土外墙,15.00\r\n"))) << csv.toStdString();
}

TEST_F(ReportExport, TheDegreeSignShowsOnThePdfPageAndStaysInItsText)
{
    // The report font, WenQuanYi Micro Hei, holds an empty glyph for ℃.
    const auto darkPixels = [this](const QString& cell, const QString& name) {
        auto report = Construction(cell, QStringLiteral("0.65"));
        const QString pdf = Export(*report, ReportExportType::Pdf, name);
        EXPECT_TRUE(PdfText(pdf).contains(cell)) << name.toStdString();
        const QImage page(PdfPageToPng(pdf, 1, 150));
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += page.pixelColor(x, y).lightness() < 160;
        return dark;
    };
    const int with = darkPixels(QStringLiteral("室内温度(℃)"), QStringLiteral("sign.pdf"));
    const int without = darkPixels(QStringLiteral("室内温度()"), QStringLiteral("nosign.pdf"));
    EXPECT_GT(with - without, 30) << with << " " << without;
}

TEST_F(ReportExport, ANoteIsALineOfItsOwnAcrossThePageInEveryOutput)
{
    const QString note = QStringLiteral("工程中没有定义空调系统，负荷按楼层统计。");
    m_rooms->AddReportNote(note);
    const QList<CReportPage> pages = CReportPaginator::Paginate(m_rooms->ReportObject());
    const CReportPage::SItem* line = nullptr;
    const CReportPage::SItem* firstRow = nullptr;
    for (const CReportPage::SItem& item : pages.first().items) {
        if (item.lines.join(QString()) == note)
            line = &item;
        if (!firstRow && item.lines.join(QString()) == QStringLiteral("101 办公室"))
            firstRow = &item;
    }
    ASSERT_NE(line, nullptr);
    ASSERT_NE(firstRow, nullptr);
    EXPECT_NEAR(line->rect.width(), 180, 0.5); // A4 upright less the margins of 15 mm
    EXPECT_LT(line->rect.bottom(), firstRow->rect.top());

    const QString txt =
        QString::fromUtf8(ReadAll(Export(*m_rooms, ReportExportType::Txt, QStringLiteral("note.txt"))));
    EXPECT_TRUE(txt.startsWith(QStringLiteral("科研楼冷负荷汇总\n") + note + QStringLiteral("\n房间名称"))) << txt.toStdString();
    QBuffer html;
    html.open(QIODevice::WriteOnly);
    ASSERT_TRUE(m_rooms->WriteHtmlReport(html, QString(), QStringLiteral("程序")));
    EXPECT_TRUE(CGbkCodec::FromGbk(html.data()).contains(QStringLiteral("<p>%1</p>").arg(note)));
}

TEST_F(ReportExport, WorkbookSheetsFollowTheExportSettings)
{
    auto second = Construction(QStringLiteral("内墙"), QStringLiteral("1.50"));
    auto third = Construction(QStringLiteral("屋面"), QStringLiteral("0.45"));
    auto grandchild = Construction(QStringLiteral("楼板"), QStringLiteral("2.00"));
    m_rooms->AddSubReport(second.get());
    m_rooms->AddSubReport(third.get());
    third->AddSubReport(grandchild.get());
    grandchild->SubReportControl()->newSheet = true;

    struct Case
    {
        const char* newSheet; // null: no settings at all
        const char* sameAsPrint;
        bool sheetsExpected;
        bool sameAsPrintExpected;
    };
    const Case cases[] = {
        {nullptr, nullptr, true, false}, {"1", "2", true, false},  {"01", "1", true, true},
        {"abc", " 1x", false, true},     {"0", "0", false, false},
    };
    m_rooms->m_Landscape = true;
    for (const Case& c : cases) {
        CReportConfig settings;
        if (c.newSheet) {
            settings.m_Values.Set(QStringLiteral("ExportNewSheet"), QString::fromLatin1(c.newSheet));
            settings.m_Values.Set(QStringLiteral("SameAsPrint"), QString::fromLatin1(c.sameAsPrint));
        }
        const QString file = Export(*m_rooms, ReportExportType::Xls, QStringLiteral("s.xlsx"),
                                    c.newSheet ? &settings : nullptr);
        for (CQORReport* child : {m_walls.get(), second.get(), third.get()})
            EXPECT_EQ(child->SubReportControl()->newSheet, c.sheetsExpected) << c.newSheet;
        EXPECT_TRUE(grandchild->SubReportControl()->newSheet) << "only direct sub-reports are switched";
        const SWorkbook book = ReadWorkbook(file);
        // The grandchild keeps its own sheet in every case.
        EXPECT_EQ(book.sheets.size(), c.sheetsExpected ? 5 : 2)
            << c.newSheet << " " << book.sheets.join(',').toStdString();
        const QString setup =
            QString::fromUtf8(RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), file,
                                                                QStringLiteral("xl/worksheets/sheet1.xml")}));
        EXPECT_EQ(setup.contains(QStringLiteral("orientation=\"landscape\"")), c.sameAsPrintExpected)
            << c.sameAsPrint;
    }
}

TEST_F(ReportExport, PartsWithoutCellExportStayOutOfTheWorkbookOnly)
{
    auto subtitle = Construction(QStringLiteral("小标题"), QString());
    subtitle->m_CellExportFlag = false;
    m_rooms->AddSubReport(subtitle.get());

    const SWorkbook book = ReadWorkbook(Export(*m_rooms, ReportExportType::Xls, QStringLiteral("c.xlsx")));
    EXPECT_EQ(book.sheets.size(), 2);
    for (const auto& cells : book.cells)
        for (const QString& value : cells)
            EXPECT_NE(value, QStringLiteral("小标题"));
    // The switches are back after the export: the next text export has the part.
    EXPECT_TRUE(subtitle->SubReportControl()->cellExport);
    EXPECT_TRUE(subtitle->SubReportControl()->pageBreak);
    EXPECT_TRUE(QString::fromUtf8(ReadAll(Export(*m_rooms, ReportExportType::Txt, QStringLiteral("c.txt"))))
                    .contains(QStringLiteral("小标题")));
}

TEST_F(ReportExport, WorkbookTextCellsHoldTheirTextAloneAndKeepTheIndentOfThePage)
{
    // Cells padded for the page: an item caption after a tab in a fixed width, an indented line,
    // a number centred in blanks.
    const char* cells[][3] = {{"\t总冷负荷(全热)                 ", "    20    ", " "},
                              {"   续：外墙冷负荷", "-12.50", "朝南  "}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            m_rooms->SetReportCell(r, c, QString::fromUtf8(cells[r][c]));
    const QString file = Export(*m_rooms, ReportExportType::Xls, QStringLiteral("t.xlsx"));
    const SWorkbook book = ReadWorkbook(file);
    EXPECT_EQ(book.cells[0].value("A3"), QStringLiteral("总冷负荷(全热)"));
    EXPECT_EQ(book.cells[0].value("B3").toDouble(), 20);
    EXPECT_EQ(book.cells[0].value("A4"), QStringLiteral("续：外墙冷负荷"));
    EXPECT_EQ(book.cells[0].value("B4").toDouble(), -12.5);
    EXPECT_EQ(book.cells[0].value("C4"), QStringLiteral("朝南"));
    // The page's indent is the cell format's.
    const QString styles = QString::fromUtf8(
        RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/styles.xml")}));
    EXPECT_TRUE(styles.contains(QStringLiteral("indent=\"1\""))) << styles.toStdString();
}

TEST_F(ReportExport, WorkbookValuesPrintedWithTheirUnitAreNumbersThatShowTheUnit)
{
    // A column that mixes the units its rows were entered in; names that begin with a number stay
    // text.
    const char* cells[][3] = {{"15.00 W/m²", "10.00 m³/(h·人)", "101 办公室"},
                              {"120 W", "2.5 次/h", "3 F"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            m_rooms->SetReportCell(r, c, QString::fromUtf8(cells[r][c]));
    const QString file = Export(*m_rooms, ReportExportType::Xls, QStringLiteral("u.xlsx"));
    const SWorkbook book = ReadWorkbook(file);
    const struct
    {
        const char* cell;
        const char* value;
    } expected[] = {{"A3", "15"}, {"B3", "10"}, {"C3", "101 办公室"}, {"A4", "120"}, {"B4", "2.5"}, {"C4", "3 F"}};
    for (const auto& e : expected)
        EXPECT_EQ(book.cells[0].value(QString::fromLatin1(e.cell)), QString::fromUtf8(e.value)) << e.cell;
    const QString styles = QString::fromUtf8(
        RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/styles.xml")}));
    for (const char* format : {"0.00 &quot;W/m²&quot;", "0.00 &quot;m³/(h·人)&quot;", "0 &quot;W&quot;",
                               "0.0 &quot;次/h&quot;"})
        EXPECT_TRUE(styles.contains(QString::fromUtf8(format))) << format << "\n" << styles.toStdString();
}

TEST_F(ReportExport, AFailedExportIsReportedAndWritesNothing)
{
    const QString missingFolder = m_out.filePath(QStringLiteral("no/such/folder/"));
    for (int type = 1; type <= 7; ++type) {
        Dialogs().MessageBoxes.clear();
        const QString file = missingFolder + QStringLiteral("r.out");
        EXPECT_FALSE(m_rooms->ExportReport(file, type, nullptr)) << type;
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1) << type;
        EXPECT_EQ(Dialogs().MessageBoxes.first().caption, QStringLiteral("错误"));
        EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(file)) << type;
        EXPECT_FALSE(QFile::exists(file));
    }
    // The switches of a failed workbook export are back too.
    EXPECT_TRUE(m_walls->SubReportControl()->cellExport);
    EXPECT_TRUE(m_walls->SubReportControl()->pageBreak);

    // A folder standing where the file should go stays as it is.
    const QString folder = m_out.filePath(QStringLiteral("taken.pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(m_rooms->ExportReport(folder, static_cast<int>(ReportExportType::Pdf), nullptr));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    Dialogs().MessageBoxes.clear();
    EXPECT_FALSE(m_rooms->ExportReport(m_out.filePath(QStringLiteral("r.doc")), 9, nullptr));
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QStringLiteral("不支持的导出类型9")));
}

// The text outputs of a small report stay in the write buffer until the commit: when the disk then
// takes no more, the file exported before stays whole and the message names the cause.
TEST_F(ReportExport, AFailedWriteOfEveryOutputKeepsTheOldFile)
{
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        Dialogs().MessageBoxes.clear();
        const QString file = m_out.filePath(QStringLiteral("old%1.out").arg(type));
        CFileSizeLimit::Write(file, "an older export");
        {
            CFileSizeLimit full;
            EXPECT_FALSE(m_rooms->ExportReport(file, type, nullptr));
        }
        EXPECT_EQ(CFileSizeLimit::Read(file), "an older export");
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_TRUE(
            Dialogs().MessageBoxes.first().message.contains(QStringLiteral("文件超过了系统允许的大小")))
            << Dialogs().MessageBoxes.first().message.toStdString();
    }
}

// A workbook that the full disk stopped was told three times in two wordings: the spreadsheet
// library's English lines on the error stream, then the message. The message alone tells it.
TEST_F(ReportExport, AWorkbookThatCannotBeWrittenIsToldOnceInChinese)
{
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_NONBLOCK), 0);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(pipe[1], STDERR_FILENO);
    {
        CFileSizeLimit full;
        EXPECT_FALSE(m_rooms->ExportReport(m_out.filePath(QStringLiteral("full.xlsx")),
                                           static_cast<int>(ReportExportType::Xls), nullptr));
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(pipe[1]);
    char printed[4096] = {};
    const ssize_t length = ::read(pipe[0], printed, sizeof printed - 1);
    ::close(pipe[0]);
    EXPECT_LE(length, 0) << printed;
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QStringLiteral("文件超过了系统允许的大小")))
        << Dialogs().MessageBoxes.first().message.toStdString();
}

TEST(ReportConfig, IntegersReadAsAtolReadsThem)
{
    CReportConfig settings;
    const char* cases[][2] = {{"1", "1"},  {"01", "1"},  {"  7", "7"}, {"-3x", "-3"},
                              {"+4", "4"}, {"abc", "0"}, {"", "0"}};
    for (const auto& c : cases) {
        settings.m_Values.Set(QStringLiteral("k"), QString::fromLatin1(c[0]));
        EXPECT_EQ(GetReportConfigInt(&settings, QStringLiteral("k"), 5), QString::fromLatin1(c[1]).toInt())
            << c[0];
    }
    EXPECT_EQ(GetReportConfigInt(&settings, QStringLiteral("absent"), 5), 5);
    EXPECT_EQ(GetReportConfigInt(nullptr, QStringLiteral("k"), 5), 5);
}
