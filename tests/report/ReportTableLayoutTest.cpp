// Tables of the shipped templates laid out with the widest values they hold: numbers and hour heads
// never break, tables span the page, and preview, PDF and TIF show the same pages.
#include "platform/core/CTool.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CReportFlow.h"
#include "report/engine/CReportPaginator.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/CFakeToolDialogs.h"
#include "tests/support/CTestProgramFolder.h"

#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {
constexpr double kCellPadding = 0.8; // table cells carry an inset; band texts none

QString Shipped(const QString& name)
{
    return QDir(GeneratedProgramFolder()).filePath(QStringLiteral("lib/Report/") + name);
}

// A text that must print on one line: a number or an hour ("-16450.26", "10:00").
bool Unbreakable(const QString& text)
{
    static const QRegularExpression hour(QStringLiteral("^\\d{1,2}:\\d{2}$"));
    return CReportFlow::IsNumber(text) || hour.match(text).hasMatch();
}

// The widest hourly cell: a whole number centred in ten characters, as the hourly tables write it.
const QString kWidestHour = QStringLiteral(" -999999  ");
const QString kWidestReal = QStringLiteral("-999999.99");

class ReportTableLayout : public ::testing::Test
{
protected:
    ReportTableLayout() : m_tool(std::make_unique<CFakeToolDialogs>()) { EnsureGuiApplication(); }

    // The template with every field declared, rows of the value each field gets.
    std::unique_ptr<CQORReport> Filled(const QString& templateName, const std::function<QString(const QString&)>& value,
                                       int rows = 3)
    {
        auto report = std::make_unique<CQORReport>();
        report->LoadReportTemplate(Shipped(templateName));
        const QStringList fields = report->ReportObject().FieldNames();
        EXPECT_FALSE(fields.isEmpty()) << templateName.toStdString();
        for (const QString& field : fields)
            report->AddReportField(field);
        // A field that gets no text stays unused, and its column hidden.
        for (int r = 0; r < rows; ++r)
            for (int f = 0; f < fields.size(); ++f)
                if (const QString text = value(fields.at(f)); !text.isEmpty())
                    report->SetReportCell(r, f, text);
        return report;
    }

    CTool m_tool;
    QTemporaryDir m_out;
};
} // namespace

TEST_F(ReportTableLayout, NoNumberOrHourBreaksInTheHourlyStatisticsAndMaterialTables)
{
    const auto hourly = [](const QString& field) {
        if (field == QLatin1String("Name"))
            return QStringLiteral("十二月三十一日  示例办公楼~一层~会议室102");
        if (field == QLatin1String("Field2"))
            return QStringLiteral("\t%1").arg(QStringLiteral("夏季室内湿负荷(g/h)"), -24);
        if (field == QLatin1String("MaxValue"))
            return kWidestReal;
        if (field == QLatin1String("MaxTime"))
            return QStringLiteral("23:00");
        return kWidestHour;
    };
    const auto statistics = [](const QString& field) {
        if (field == QLatin1String("Name"))
            return QStringLiteral("十二月  示例办公楼~一层~会议室102");
        if (field == QLatin1String("Room_Use"))
            return QStringLiteral("高档办公室、设计室");
        if (field.startsWith(QLatin1String("MaxTime")))
            return QStringLiteral("23:00");
        return kWidestReal;
    };
    const auto materials = [](const QString& field) {
        static const QStringList texts = {"Type", "Name", "InsulationMaterials", "GlassType", "FrameType"};
        if (texts.contains(field))
            return QStringLiteral("200蒸压加气混凝土砌块墙(B06)");
        return QStringLiteral("12320.05");
    };
    const struct
    {
        const char* templateName;
        std::function<QString(const QString&)> value;
    } cases[] = {
        {"AirConditionLoadDetailedData.grf", hourly},
        {"AirConditionLoadDetailedData_Data.grf", hourly},
        {"AirDACLoadItemizedEstimation.grf", statistics},
        {"AirDACLoadIntelligentEstimation.grf", statistics},
        {"AirDetailedConditionLoadTotalData.grf", statistics},
        {"AirDetailedMonthlyConditionLoadTotalData.grf", statistics},
        {"HeatingLoadDetailedCalculation.grf", statistics},
        {"Wall_Lab.grf", materials},
        {"Glass_Lab.grf", materials},
    };
    for (const auto& c : cases) {
        for (const bool landscape : {true, false}) {
            const QString name = QString::fromLatin1(c.templateName) + (landscape ? " landscape" : " portrait");
            auto report = Filled(QString::fromLatin1(c.templateName), c.value);
            report->m_Landscape = landscape;
            report->ApplyPrintSettings();
            const QList<CReportPage> pages = CReportPaginator::Paginate(report->ReportObject());
            int numbers = 0;
            for (const CReportPage& page : pages) {
                for (const CReportPage::SItem& item : page.items) {
                    if (item.padding < kCellPadding / 2 || item.lines.isEmpty())
                        continue;
                    const QString text = item.lines.join(QString());
                    if (!Unbreakable(text))
                        continue;
                    EXPECT_EQ(item.lines.size(), 1) << name.toStdString() << ": " << item.lines.join('|').toStdString();
                    // Nothing leaves the sheet.
                    EXPECT_LE(item.rect.right(), page.size.width() - 5) << name.toStdString();
                    numbers += item.font.bold ? 0 : 1; // the column titles are bold
                }
            }
            // Every number of every row was laid out once (parts of a wide table repeat only the names).
            int expected = 0;
            for (const auto& column : report->ReportObject().Columns())
                expected += Unbreakable(c.value(column.dataField).trimmed()) ? 3 : 0;
            EXPECT_EQ(numbers, expected) << name.toStdString();
        }
    }
}

TEST_F(ReportTableLayout, AHourlyTableWithEveryOtherHourSpansThePage)
{
    auto report = Filled(QStringLiteral("AirConditionLoadDetailedData.grf"), [](const QString& field) {
        if (field == QLatin1String("Name") || field == QLatin1String("Field2"))
            return QStringLiteral("示例办公楼~一层~办公室101");
        const int hour = field.section(QLatin1Char(':'), 0, 0).toInt();
        return field.contains(QLatin1Char(':')) && hour % 2 == 0 ? QStringLiteral("12400") : QString();
    });
    report->HideUnusedColumns(false);
    report->m_Landscape = true;
    report->ApplyPrintSettings();
    const QList<CReportPage> pages = CReportPaginator::Paginate(report->ReportObject());
    ASSERT_EQ(pages.size(), 1);
    double right = 0;
    QStringList heads;
    for (const CReportPage::SItem& item : pages.first().items)
        if (item.padding > 0) {
            right = std::max(right, item.rect.right());
            if (!item.background.isEmpty())
                heads << item.lines.join('|');
        }
    EXPECT_NEAR(right, 297 - 15, 0.5);
    EXPECT_TRUE(heads.contains(QStringLiteral("10:00")));
    EXPECT_FALSE(heads.contains(QStringLiteral("11:00")));
}

TEST_F(ReportTableLayout, PreviewPdfAndTifShowTheSamePagesWithBandsAcrossATurnedPage)
{
    // A book: a portrait section, two landscape sections without a break between them (as the book
    // sets them), a portrait one; the second is drawn upright and printed turned.
    CTemplateFolder templates;
    auto book = std::make_unique<CQORReport>();
    book->LoadReportTemplate(Shipped(QStringLiteral("main.grf")));
    std::vector<std::unique_ptr<CQORReport>> sections;
    const struct
    {
        const char* templateName;
        bool landscape;
    } parts[] = {{"Weather.grf", false}, {"IndoorDesignParam.grf", true}, {"EncloseParam.grf", true},
                 {"Loadformula.grf", false}};
    for (const auto& part : parts) {
        auto section = std::make_unique<CQORReport>();
        section->LoadReportTemplate(Shipped(QString::fromLatin1(part.templateName)));
        section->SetReportParameter(QStringLiteral("subtitle"), QString::fromLatin1(part.templateName));
        const QStringList fields = section->ReportObject().FieldNames();
        for (const QString& field : fields)
            section->AddReportField(field);
        for (int r = 0; r < 12; ++r)
            for (int f = 0; f < fields.size(); ++f)
                section->SetReportCell(r, f, f == 0 ? QStringLiteral("房间%1").arg(r) : QStringLiteral("26.00"));
        section->m_Landscape = part.landscape;
        section->m_PageBreakFlag = !part.landscape;
        book->AddSubReport(section.get());
        sections.push_back(std::move(section));
    }
    book->ApplyPrintSettings();
    const QList<CReportPage> preview = CReportPaginator::Paginate(book->ReportObject());

    // A workbook export in between leaves nothing behind that changes the pages.
    ASSERT_TRUE(book->ExportReport(m_out.filePath(QStringLiteral("book.xlsx")), static_cast<int>(ReportExportType::Xls),
                                   nullptr));
    const QString pdf = m_out.filePath(QStringLiteral("book.pdf"));
    ASSERT_TRUE(book->ExportReport(pdf, static_cast<int>(ReportExportType::Pdf), nullptr));
    const QString tif = m_out.filePath(QStringLiteral("book.tif"));
    ASSERT_TRUE(book->ExportReport(tif, static_cast<int>(ReportExportType::Tif), nullptr));
    EXPECT_EQ(PdfPageCount(pdf), preview.size());
    EXPECT_EQ(QImageReader(tif).imageCount(), preview.size());
    for (int p = 0; p < preview.size(); ++p) {
        const QSizeF size = PdfPageSize(pdf, p + 1);
        EXPECT_EQ(size.width() > size.height(), preview.at(p).landscape) << p + 1;
        const QString text = PdfText(pdf, p + 1, p + 1).simplified().remove(QLatin1Char(' '));
        const QString laidOut = preview.at(p).Texts().join(QString()).simplified().remove(QLatin1Char(' '));
        EXPECT_EQ(text.size(), laidOut.size()) << p + 1;
    }

    // The upright-drawn section printed turned: its page header and footer span its table.
    for (const CReportPage& page : preview) {
        if (!page.landscape || !page.Texts().contains(QStringLiteral("IndoorDesignParam.grf")))
            continue;
        double tableRight = 0;
        double bandRight = 0;
        for (const CReportPage::SItem& item : page.items) {
            double& right = item.padding > 0 ? tableRight : bandRight;
            right = std::max(right, item.rect.right());
        }
        EXPECT_NEAR(bandRight, tableRight, 0.5);
        EXPECT_NEAR(tableRight, 297 - 15, 0.5);
    }
}
