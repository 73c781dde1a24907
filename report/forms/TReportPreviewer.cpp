#include "report/forms/TReportPreviewer.h"

#include "calc/CCalMsgOutput.h"
#include "report/forms/TTQORPreviewForm_5.h"

#include <memory>

void TReportPreviewer::ShowPreview(CQORReport& report)
{
    auto form = std::make_unique<TTQORPreviewForm_5>();
    form->SetReport(&report);
    // The report is the end of a run: its progress window gives the input to the preview.
    CCalMsgOutput::FinishCurrent();
    form->exec();
}
