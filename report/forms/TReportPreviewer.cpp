#include "report/forms/TReportPreviewer.h"

#include "calc/CCalMsgOutput.h"
#include "report/forms/TTQORPreviewForm_5.h"

#include <QApplication>
#include <QPointer>
#include <memory>

void TReportPreviewer::ShowPreview(CQORReport& report)
{
    auto form = std::make_unique<TTQORPreviewForm_5>();
    form->SetReport(&report);
    // The report is the end of a run: its progress window gives the input to the preview.
    CCalMsgOutput::FinishCurrent();
    // Over the dialog that asked for it (the output dialog), which is in front again when the
    // preview closes, not left behind the main window.
    const QPointer<QWidget> owner = QApplication::activeModalWidget();
    if (owner)
        form->setParent(owner, form->windowFlags());
    form->exec();
    form.reset();
    if (owner) {
        owner->raise();
        owner->activateWindow();
    }
}
