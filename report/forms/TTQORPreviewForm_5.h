#pragma once
#include "platform/ui/TProgramDialog.h"

class QLabel;
class CQORReport;
class CReportTemplate;
class TReportPrintViewer;

// The report preview window "报表预览": the pages of one report tree, page by page, zoomed to fit
// the window, printed or exported to a file (PDF, XLSX, TXT, CSV, RTF) from its tool bar. Created for
// one preview and destroyed after it.
class TTQORPreviewForm_5 : public TProgramDialog
{
    Q_OBJECT
public:
    explicit TTQORPreviewForm_5(QWidget* parent = nullptr);

    // Lays the report out and shows its first page.
    void SetReport(CQORReport* report);
    CQORReport* Report() const { return m_report; }

    TReportPrintViewer* GRPrintViewer1 = nullptr;

private:
    void PrintPages();
    // "导出": the file and its format chosen in the save dialog, the format's extension added to the
    // name unless it has it, an existing file replaced only when the user agrees; the file written
    // is named in the message panel ("其它信息").
    void ExportPages();
    void ShowPageNumber(int index, int count);

    CQORReport* m_report = nullptr;
    CReportTemplate* m_reportObject = nullptr;
    QLabel* m_pageLabel = nullptr;
    QString m_exportName;
    int m_exportFilter = 1;
};
