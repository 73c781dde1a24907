#include "app/TProjectSurveyForm.h"

#include "app/TProjectInfoFields.h"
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

void TProjectSurveyForm::LoadFromData(const CProjectData& data)
{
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
