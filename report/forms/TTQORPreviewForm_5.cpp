/*
 * Shows a report's laid-out pages in a dialog and lets the user print or export them. The
 * constructor builds the tool bar, the page label and the viewer, and SetReport then fills the
 * viewer with the paginated report. Page changes come back through the viewer's PageChanged
 * signal, which keeps the label in step. Printing uses the pages already laid out, while export
 * goes back to the report object, so the report passed to SetReport has to outlive the use of this
 * window.
 */
#include "report/forms/TTQORPreviewForm_5.h"

#include "calc/CCalculateHostBase.h"
#include "platform/core/CTool.h"
#include "project/CSystemGlobalData.h"
#include "report/CCalculateAndOutput.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CReportPaginator.h"
#include "report/forms/TReportPrintViewer.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
}

TTQORPreviewForm_5::TTQORPreviewForm_5(QWidget* parent) : TProgramDialog(parent, NoCancel)
{
    setObjectName(QStringLiteral("TQORPreviewForm_5"));
    setWindowTitle(QStringLiteral("报表预览"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Maximised where a window manager honours it; without one the window still shows a page.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 0.9);
    setWindowState(Qt::WindowMaximized);
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC")});
    font.setPixelSize(13);
    setFont(font);

    GRPrintViewer1 = new TReportPrintViewer;
    GRPrintViewer1->setObjectName(QStringLiteral("GRPrintViewer1"));
    auto* scroll = new QScrollArea;
    scroll->setWidget(GRPrintViewer1);
    scroll->setWidgetResizable(true);

    auto* bar = new QToolBar;
    bar->addAction(QStringLiteral("打印"), this, &TTQORPreviewForm_5::PrintPages);
    bar->addAction(QStringLiteral("导出"), this, &TTQORPreviewForm_5::ExportPages);
    bar->addSeparator();
    bar->addAction(QStringLiteral("首页"), this, [this] { GRPrintViewer1->SetCurrentPage(0); });
    // The page buttons do no range check of their own: on the first page this passes -1, and the
    // viewer clamps the index to its pages.
    bar->addAction(QStringLiteral("上一页"), this,
                   [this] { GRPrintViewer1->SetCurrentPage(GRPrintViewer1->CurrentPage() - 1); });
    bar->addAction(QStringLiteral("下一页"), this,
                   [this] { GRPrintViewer1->SetCurrentPage(GRPrintViewer1->CurrentPage() + 1); });
    bar->addAction(QStringLiteral("末页"), this,
                   [this] { GRPrintViewer1->SetCurrentPage(GRPrintViewer1->PageCount() - 1); });
    bar->addSeparator();
    // 1.25 and 0.8 are reciprocals, so one step in followed by one step out comes back to the same
    // zoom.
    bar->addAction(QStringLiteral("放大"), this, [this] { GRPrintViewer1->ZoomBy(1.25); });
    bar->addAction(QStringLiteral("缩小"), this, [this] { GRPrintViewer1->ZoomBy(0.8); });
    bar->addAction(QStringLiteral("适合页面"), this, [this] { GRPrintViewer1->ZoomToFit(); });
    bar->addSeparator();
    m_pageLabel = new QLabel;
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    bar->addAction(QStringLiteral("关闭"), this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);
    connect(GRPrintViewer1, &TReportPrintViewer::PageChanged, this, &TTQORPreviewForm_5::ShowPageNumber);
    // No report is set yet, and a count of 0 leaves the label blank.
    ShowPageNumber(0, 0);
}

void TTQORPreviewForm_5::SetReport(CQORReport* report)
{
    m_report = report;
    // Offered as the export's name: the report's title in the project's folder.
    const QString folder = CSystemGlobalData::Exists() ? CSystemGlobalData::Current().ProjectFolder() : QString();
    const QString title = report && !report->Title().isEmpty() ? report->Title() : QStringLiteral("报表");
    m_exportName = folder.isEmpty() ? title : QDir(folder).filePath(title);
    // Points into the report and is not owned here; a null report gives the viewer an empty page
    // list instead.
    m_reportObject = report ? &report->ReportObject() : nullptr;
    GRPrintViewer1->SetPages(m_reportObject ? CReportPaginator::Paginate(*m_reportObject)
                                            : QList<CReportPage>());
    GRPrintViewer1->ZoomToFit();
}

void TTQORPreviewForm_5::ShowPageNumber(int index, int count)
{
    // The index is 0-based and shown from 1, so index 0 of 3 reads as page 1 of 3.
    m_pageLabel->setText(count > 0 ? QStringLiteral(" 第 %1 页 / 共 %2 页 ").arg(index + 1).arg(count)
                                   : QString());
}

void TTQORPreviewForm_5::PrintPages()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    GRPrintViewer1->Print(printer);
}

void TTQORPreviewForm_5::ExportPages()
{
    if (!m_report)
        return;
    // The dialog works on copies, so cancelling, or choosing a filter without an export type,
    // leaves the remembered name and filter untouched for the next export.
    QString fileName = m_exportName;
    int filterIndex = m_exportFilter;
    if (!CCalculateAndOutput::ChooseDataFile(fileName, filterIndex))
        return;
    const int type = CCalculateAndOutput::DataFileExportType(filterIndex);
    if (type == 0)
        return;
    m_exportName = fileName;
    m_exportFilter = filterIndex;
    const QString target = CCalculateAndOutput::DataFilePath(fileName, filterIndex);
    // Paired with the restore right after the export, before the message box opens, so that the
    // box does not appear under a wait cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = m_report->ExportReport(target, type, nullptr);
    QGuiApplication::restoreOverrideCursor();
    // A failure has been told by the export; a success is said on screen too, the message panel
    // lying behind this window.
    if (written) {
        const QString title = m_report->Title().isEmpty() ? QStringLiteral("报表") : m_report->Title();
        // Both texts go into one arg call, which fills the places in a single pass: a "%2" inside
        // the report's title is not taken for the path's place.
        const QString text = QStringLiteral("%1已导出到%2").arg(title, QDir::toNativeSeparators(target));
        CCalculateHostBase::PostOutputLine(CCalculateHostBase::OtherCategory, text);
        CTool::Current().ShowMessageBox(QStringLiteral("导出成功"), text, 6, 2);
    }
}
