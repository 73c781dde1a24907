#include "app/TProjectSurveyForm.h"

#include "app/TProjectInfoFields.h"
#include "model/CProjectData.h"
#include "platform/core/CTool.h"
#include "widgets/DialogFace.h"
#include "widgets/ModalResult.h"
#include "widgets/OkCancelRow.h"
#include "widgets/TBMPButton.h"

#include <QVBoxLayout>

TProjectSurveyForm::TProjectSurveyForm(QWidget* owner) : TProgramDialog(owner, CancelUndoes)
{
    setObjectName(QStringLiteral("ProjectSurveyForm"));
    setWindowTitle(QStringLiteral("工程概况"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    ApplyDialogFace(this);

    Fields = new TProjectInfoFields(this);
    const SOkCancelRow buttons =
        MakeOkCancelRow(this, {.OkName = QStringLiteral("Button2"), .CancelName = QStringLiteral("Button3"),
                               .CancelResult = mrCancel});
    Button2 = buttons.Ok;
    Button2->SetModalResult(mrOk);
    Button3 = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Fields);
    layout->addLayout(buttons.Row);
}

void TProjectSurveyForm::LoadFromData(CProjectData& data)
{
    m_data = &data;
    Fields->LoadFromData(data);
}

void TProjectSurveyForm::SaveToData(CProjectData& data) const
{
    Fields->SaveToData(data);
}

void TProjectSurveyForm::reject()
{
    done(mrCancel);
}

void TProjectSurveyForm::done(int result)
{
    if (result == mrOk && m_data) {
        // A statement the file refuses leaves the project as it was and the dialog open on what was typed.
        TProjectInfoFields before;
        before.LoadFromData(*m_data);
        SaveToData(*m_data);
        QString failure;
        m_data->SaveProjectData(&failure);
        if (!failure.isEmpty()) {
            before.SaveToData(*m_data);
            CTool::Current().ShowMessageBox(QStringLiteral("错误"), failure, 6, 1);
            return;
        }
    }
    TProgramDialog::done(result);
}
