#include "calc/CCalculateHostBase.h"
#include "platform/core/CTool.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CReportPaginator.h"
#include "report/forms/TReportPreviewer.h"
#include "report/forms/TReportPrintViewer.h"
#include "report/forms/TTQORPreviewForm_5.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/CFakeToolDialogs.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "test_report_forms";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

// The main window's message panel as the preview reaches it.
class PanelHost : public CCalculateHostBase
{
public:
    bool IsSchemeMode() const override { return false; }
    bool SchemeContainsId(int) const override { return false; }
    double GetElevation(const CNodeData&) const override { return 0; }
    void AddMessage(const QString&) override {}
    void AddOutputLine(int category, const QString& text) override
    {
        Lines << QString::number(category) + QLatin1Char(':') + text;
    }
    QStringList Lines;
};

class PreviewForm : public ::testing::Test
{
protected:
    PreviewForm() : m_tool(std::make_unique<CFakeToolDialogs>()) { EnsureApplication(); }

    void SetUp() override
    {
        m_report.LoadReportTemplate(m_templates.Write(QStringLiteral("rooms.grf"), RoomTemplateXml()));
        m_report.AddReportField(QStringLiteral("Room")).AddReportField(QStringLiteral("Load"));
        for (int r = 0; r < 90; ++r)
            m_report.SetReportCell(r, 0, QStringLiteral("房间%1").arg(r + 1)).SetReportCellInt(r, 1, 500 + r);
    }
    QAction* Action(TTQORPreviewForm_5& form, const QString& text)
    {
        for (QAction* action : form.findChild<QToolBar*>()->actions())
            if (action->text() == text)
                return action;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }

    CFakeToolDialogs& Dialogs() { return static_cast<CFakeToolDialogs&>(m_tool.Dialogs()); }
    // A click on the tool bar's button of the action.
    void Click(TTQORPreviewForm_5& form, const QString& text)
    {
        QWidget* button = form.findChild<QToolBar*>()->widgetForAction(Action(form, text));
        ASSERT_NE(button, nullptr) << text.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    CTool m_tool;
    PanelHost m_panel;
    CTemplateFolder m_templates;
    CQORReport m_report;
};
} // namespace

TEST_F(PreviewForm, ShowsThePagesAndPrintsThemAsLaidOut)
{
    TTQORPreviewForm_5 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("报表预览"));
    form.SetReport(&m_report);
    form.resize(800, 600);
    form.show();
    TReportPrintViewer* viewer = form.GRPrintViewer1;
    const int pages = CReportPaginator::Paginate(m_report.ReportObject()).size();
    ASSERT_GE(pages, 2);
    EXPECT_EQ(viewer->PageCount(), pages);

    Action(form, QStringLiteral("末页"))->trigger();
    EXPECT_EQ(viewer->CurrentPage(), pages - 1);
    Action(form, QStringLiteral("下一页"))->trigger();
    EXPECT_EQ(viewer->CurrentPage(), pages - 1);
    Action(form, QStringLiteral("首页"))->trigger();
    Action(form, QStringLiteral("上一页"))->trigger();
    EXPECT_EQ(viewer->CurrentPage(), 0);

    // The page fits the window and shows ink.
    const QImage image = viewer->PageImage();
    EXPECT_LE(image.deviceIndependentSize().height(), viewer->height());
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 100);
    Action(form, QStringLiteral("放大"))->trigger();
    EXPECT_GT(viewer->PageImage().deviceIndependentSize().height(), image.deviceIndependentSize().height());

    QTemporaryDir out;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(viewer->Print(printer));
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    EXPECT_EQ(PdfPageCount(printed), pages);
    const QString exported = out.filePath(QStringLiteral("exported.pdf"));
    ASSERT_TRUE(m_report.ExportReport(exported, static_cast<int>(ReportExportType::Pdf), nullptr));
    EXPECT_EQ(PdfText(printed), PdfText(exported));
}

TEST_F(PreviewForm, PreviewReportOpensAModalWindowAndReturnsWhenItCloses)
{
    TReportPreviewer previewer;
    m_report.m_Landscape = true;
    QString title;
    int pages = 0;
    QSize size;
    double pageHeight = 0;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TTQORPreviewForm_5*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        title = form->windowTitle();
        pages = form->GRPrintViewer1->PageCount();
        EXPECT_TRUE(form->GRPrintViewer1->Pages().first().landscape);
        size = form->size();
        pageHeight = form->GRPrintViewer1->PageImage().deviceIndependentSize().height();
        form->close();
    });
    m_report.PreviewReport();
    EXPECT_EQ(title, QStringLiteral("报表预览"));
    // Without a window manager to maximise it, the window still opens large enough to read a page.
    EXPECT_GE(size.width(), 600) << size.width() << "x" << size.height();
    EXPECT_GE(size.height(), 400) << size.width() << "x" << size.height();
    EXPECT_GE(pageHeight, 300);
    EXPECT_GE(pages, 2);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TTQORPreviewForm_5*>(widget), nullptr) << "the window is destroyed";
}

TEST_F(PreviewForm, ExportsTheShownReportInTheChosenFormatWithItsExtension)
{
    TTQORPreviewForm_5 form;
    form.SetReport(&m_report);
    form.show();
    const int pages = form.GRPrintViewer1->PageCount();
    QTemporaryDir out;
    const struct
    {
        const char* typed;
        int filter;
        const char* written;
        QByteArray start;
    } cases[] = {
        {"rooms", 1, "rooms.pdf", "%PDF"},
        {"rooms.xlsx", 2, "rooms.xlsx", "PK"},
        {"rooms", 3, "rooms.txt", QByteArray()},
        {"rooms.CSV", 4, "rooms.CSV", "\xEF\xBB\xBF"},
        {"rooms", 5, "rooms.rtf", "{\\rtf"},
    };
    for (const auto& c : cases) {
        Dialogs().FileAnswers << out.filePath(QString::fromLatin1(c.typed));
        Dialogs().FilterAnswers << c.filter;
        Click(form, QStringLiteral("导出"));
        const QByteArray bytes = ReadAll(out.filePath(QString::fromLatin1(c.written)));
        EXPECT_TRUE(bytes.startsWith(c.start)) << c.written;
        if (c.filter >= 3) {
            EXPECT_TRUE((c.filter == 5 ? RtfText(bytes) : QString::fromUtf8(bytes)).contains(QStringLiteral("房间90")))
                << c.written;
        }
    }
    EXPECT_EQ(Dialogs().FileDialogs.last().filter.count(QStringLiteral(";;")), 4);
    // Every file written is named in the message panel, under "其它信息".
    ASSERT_EQ(m_panel.Lines.size(), 5);
    EXPECT_EQ(m_panel.Lines.last(), QStringLiteral("5:房间负荷已导出到") + out.filePath(QStringLiteral("rooms.rtf")));
    EXPECT_EQ(PdfPageCount(out.filePath(QStringLiteral("rooms.pdf"))), pages);
    EXPECT_TRUE(PdfText(out.filePath(QStringLiteral("rooms.pdf"))).contains(QStringLiteral("房间90")));
    // Each is said on screen too, the message panel lying behind the preview.
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 5);
    for (const auto& box : Dialogs().MessageBoxes)
        EXPECT_EQ(box.caption, QStringLiteral("导出成功"));
    EXPECT_EQ(Dialogs().MessageBoxes.last().message, QStringLiteral("房间负荷已导出到") + out.filePath(QStringLiteral("rooms.rtf")));
    Dialogs().MessageBoxes.clear();

    // An existing file is replaced only on yes; a cancelled choice writes nothing.
    const QString pdf = out.filePath(QStringLiteral("rooms.pdf"));
    WriteFile(pdf, "old");
    for (const int answer : {7, 6}) {
        Dialogs().FileAnswers << out.filePath(QStringLiteral("rooms"));
        Dialogs().FilterAnswers << 1;
        Dialogs().MessageBoxAnswers << answer;
        Click(form, QStringLiteral("导出"));
        ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
        EXPECT_EQ(Dialogs().MessageBoxes.last().caption, answer == 7 ? QStringLiteral("文件已存在") : QStringLiteral("导出成功"));
        EXPECT_EQ(ReadAll(pdf) == "old", answer == 7);
    }
    Dialogs().FileAnswers << QString();
    Click(form, QStringLiteral("导出"));
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("rooms"))));
    // The refused replacement named nothing.
    EXPECT_EQ(m_panel.Lines.size(), 6);
}
